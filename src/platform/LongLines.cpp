#include "platform/LongLines.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace LongLines {

namespace {

// Block state of a paragraph that continues the one before it without a line end.
constexpr int kRunsOn = 0x4C4C;
// Set on a box whose paragraphs hold several lines, parted by line separators.
constexpr const char* kPackedProperty = "qorvPackedLines";

// Where to cut a piece that starts at `from` of a line ending at `end`.
qsizetype cutAt(const QString& text, qsizetype from, qsizetype end)
{
    const qsizetype hard = from + kLongLine;
    if (hard >= end)
        return end;
    // After a blank in the last eighth of the piece, as a wrap would.
    for (qsizetype i = hard; i > hard - kLongLine / 8; --i)
        if (text[i - 1] == u' ' || text[i - 1] == u'\t' || text[i - 1] == u'\u3000')
            return i;
    // Else between two characters as the user sees them, looked for close by.
    constexpr qsizetype kAround = 32;
    const qsizetype start = std::max(from, hard - kAround);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + start,
                                  qsizetype(std::min(end, hard + kAround) - start));
    graphemes.setPosition(hard - start);
    if (graphemes.isAtBoundary())
        return hard;
    const qsizetype before = graphemes.toPreviousBoundary();
    return before > 0 ? start + before : hard;
}

// Backspace and Delete at a cut take the character beyond it, as anywhere
// else in the line, and leave the cut where it is.
class CutKeys : public QObject {
public:
    static constexpr const char* kName = "LongLinesCutKeys";
    explicit CutKeys(QPlainTextEdit* box) : QObject(box) { setObjectName(QLatin1String(kName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* box = static_cast<QPlainTextEdit*>(parent());
        if (watched != box || box->isReadOnly())
            return false;
        QTextCursor c = box->textCursor();
        if (c.hasSelection())
            return false;
        const QTextBlock block = c.block();
        if (key->key() == Qt::Key_Backspace && c.atBlockStart() && block.userState() == kRunsOn &&
            block.previous().length() > 1) {
            c.movePosition(QTextCursor::PreviousCharacter);
            c.deletePreviousChar();
            c.movePosition(QTextCursor::NextCharacter);
            box->setTextCursor(c);
            return true;
        }
        if (key->key() == Qt::Key_Delete && c.atBlockEnd() && block.next().userState() == kRunsOn &&
            block.next().length() > 1) {
            c.movePosition(QTextCursor::NextCharacter);
            c.deleteChar();
            c.movePosition(QTextCursor::PreviousCharacter);
            box->setTextCursor(c);
            return true;
        }
        return false;
    }
};

}  // namespace

void SetBoxText(QPlainTextEdit& box, const QString& text)
{
    // Normal texts go in as they are.
    bool longLine = false;
    qsizetype lines = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        longLine = longLine || end - start > kLongLine;
        ++lines;
        start = end + 1;
    }
    // A text of its own line separators keeps one paragraph a line, so that they come back as they were.
    const bool pack = lines > kManyLines && !text.contains(QChar::LineSeparator);
    box.setProperty(kPackedProperty, pack);
    if (!longLine && !pack) {
        box.setPlainText(text);
        return;
    }

    QString pieces;
    pieces.reserve(text.size() + text.size() / kLongLine + 1);
    std::vector<bool> runsOn;  // one per paragraph of `pieces`
    qsizetype paragraph = 0;   // characters in the last paragraph of `pieces`
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (pack && !runsOn.empty() && paragraph + 1 + (end - start) <= kLongLine) {
            pieces += QChar::LineSeparator;
            pieces += QStringView(text).mid(start, end - start);
            paragraph += 1 + end - start;
            start = end + 1;
            continue;
        }
        qsizetype from = start;
        bool first = true;
        do {
            const qsizetype cut = cutAt(text, from, end);
            if (!runsOn.empty())
                pieces += u'\n';
            pieces += QStringView(text).mid(from, cut - from);
            runsOn.push_back(!first);
            paragraph = cut - from;
            first = false;
            from = cut;
        } while (from < end);
        start = end + 1;
    }
    box.setPlainText(pieces);
    pieces = QString();
    if (!box.findChild<QObject*>(QLatin1String(CutKeys::kName), Qt::FindDirectChildrenOnly))
        box.installEventFilter(new CutKeys(&box));
    QTextBlock block = box.document()->firstBlock();
    for (size_t i = 0; i < runsOn.size() && block.isValid(); ++i, block = block.next())
        if (runsOn[i])
            block.setUserState(kRunsOn);
}

QString BoxText(const QPlainTextEdit& box)
{
    const QTextDocument* doc = box.document();
    const bool packed = box.property(kPackedProperty).toBool();
    QString text;
    text.reserve(doc->characterCount());
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (block != doc->firstBlock() && block.userState() != kRunsOn)
            text += u'\n';
        const qsizetype from = text.size();
        text += block.text();
        if (packed)
            std::replace(text.begin() + from, text.end(), QChar(QChar::LineSeparator), QChar(u'\n'));
    }
    return text;
}

}  // namespace LongLines
