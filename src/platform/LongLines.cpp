#include "platform/LongLines.h"

#include "platform/BoxText.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace LongLines {

namespace {

// Block state of a paragraph that continues the one before it without a line end.
constexpr int kRunsOn = 0x4C4C;
// Set on a box whose paragraphs hold several lines, parted by line separators.
constexpr const char* kPackedProperty = "qorvPackedLines";
// False on a box whose text has not changed since SetBoxText, as long as its
// watch (a child of that name) follows the box's document.
constexpr const char* kTouchedProperty = "qorvTouched";
constexpr const char* kWatchName = "LongLinesWatch";

QObject* watchOf(const QPlainTextEdit& box)
{
    QObject* watch = box.findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    return watch && watch->parent() == &box && watch->property("document").value<QObject*>() == box.document()
               ? watch
               : nullptr;
}

// From now on, any change of the box's text marks it touched.
void watchChanges(QPlainTextEdit& box)
{
    if (!watchOf(box)) {
        delete box.findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
        auto* watch = new QObject(&box);
        watch->setObjectName(QLatin1String(kWatchName));
        watch->setProperty("document", QVariant::fromValue<QObject*>(box.document()));
        QObject::connect(box.document(), &QTextDocument::contentsChanged, watch,
                         [&box] { box.setProperty(kTouchedProperty, true); });
    }
    box.setProperty(kTouchedProperty, false);
}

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

// Where the line from `start` ends, and where the next one starts. A text
// of CRs needs a look at each character: millions of short lines must not
// cost two searches each.
class LineScanner {
public:
    explicit LineScanner(const QString& text)
        : m_text(text), m_chars(text.constData()), m_size(text.size()), m_cr(text.contains(u'\r'))
    {}

    qsizetype size() const { return m_size; }
    bool hasCr() const { return m_cr; }

    std::pair<qsizetype, qsizetype> lineFrom(qsizetype start) const
    {
        qsizetype end = start;
        if (!m_cr) {
            end = m_text.indexOf(u'\n', start);
            if (end < 0)
                end = m_size;
        } else {
            while (end < m_size && m_chars[end] != u'\r' && m_chars[end] != u'\n')
                ++end;
        }
        const qsizetype next = end +
                               (end + 1 < m_size && m_chars[end] == u'\r' && m_chars[end + 1] == u'\n' ? 2 : 1);
        return std::pair{end, next};
    }

private:
    const QString& m_text;
    const QChar* const m_chars;
    const qsizetype m_size;
    const bool m_cr;
};

// How many lines the text has, and whether one is longer than a box line takes.
struct TextShape {
    bool longLine = false;
    qsizetype lines = 0;
};

TextShape shapeOf(const LineScanner& scan)
{
    TextShape shape;
    for (qsizetype start = 0; start <= scan.size();) {
        const auto [end, next] = scan.lineFrom(start);
        shape.longLine = shape.longLine || end - start > kLongLine;
        ++shape.lines;
        start = next;
    }
    return shape;
}

// The box's paragraphs written one at a time, the last held until the next begins.
class ParagraphWriter {
public:
    explicit ParagraphWriter(QTextDocument* doc) : m_cursor(doc) { m_cursor.beginEditBlock(); }

    void begin(bool continues)
    {
        if (!m_runsOn.empty()) {
            m_cursor.insertText(m_paragraph);
            m_cursor.insertBlock();
            m_paragraph.resize(0);
        }
        m_runsOn.push_back(continues);
    }
    bool empty() const { return m_runsOn.empty(); }
    qsizetype held() const { return m_paragraph.size(); }
    QString& paragraph() { return m_paragraph; }

    // One per paragraph: whether it continues the one before without a line end.
    std::vector<bool> finish()
    {
        m_cursor.insertText(m_paragraph);
        m_cursor.endEditBlock();
        return std::move(m_runsOn);
    }

private:
    QTextCursor m_cursor;
    QString m_paragraph;
    std::vector<bool> m_runsOn;
};

// Straight into the box's document, a paragraph at a time: a copy of the
// whole text beside the box's own would double what the box costs. Long
// lines are cut; with `pack`, short lines share a paragraph.
std::vector<bool> writeParagraphs(QTextDocument* doc, const QString& text, const LineScanner& scan, bool pack)
{
    ParagraphWriter out(doc);
    for (qsizetype start = 0; start <= scan.size();) {
        const auto [end, next] = scan.lineFrom(start);
        if (pack && !out.empty() && out.held() + 1 + (end - start) <= kLongLine) {
            out.paragraph() += QChar::LineSeparator;
            out.paragraph() += QStringView(text).mid(start, end - start);
            start = next;
            continue;
        }
        qsizetype from = start;
        bool first = true;
        do {
            const qsizetype cut = cutAt(text, from, end);
            out.begin(!first);
            out.paragraph() += QStringView(text).mid(from, cut - from);
            first = false;
            from = cut;
        } while (from < end);
        start = next;
    }
    return out.finish();
}

void markRunsOn(QPlainTextEdit& box, const std::vector<bool>& runsOn)
{
    QTextBlock block = box.document()->firstBlock();
    for (size_t i = 0; i < runsOn.size() && block.isValid(); ++i, block = block.next())
        if (runsOn[i])
            block.setUserState(kRunsOn);
}

}  // namespace

void SetBoxText(QPlainTextEdit& box, const QString& text)
{
    const LineScanner scan(text);
    const TextShape shape = shapeOf(scan);
    // Normal texts go in as they are. A text of its own line separators keeps
    // one paragraph a line, so that they come back as they were.
    const bool pack = shape.lines > kManyLines && !text.contains(QChar::LineSeparator);
    box.setProperty(kPackedProperty, pack);
    // A large one with CRs goes in line by line too, rather than copied first with the box's line ends.
    if (!shape.longLine && !pack && (!scan.hasCr() || scan.size() <= kLongLine)) {
        box.setPlainText(ToBoxText(text));
        watchChanges(box);
        return;
    }

    box.setPlainText(QString());
    QTextDocument* doc = box.document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    const std::vector<bool> runsOn = writeParagraphs(doc, text, scan, pack);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    if (!box.findChild<QObject*>(QLatin1String(CutKeys::kName), Qt::FindDirectChildrenOnly))
        box.installEventFilter(new CutKeys(&box));
    markRunsOn(box, runsOn);
    watchChanges(box);
}

namespace {

// A text of megabytes written into fresh memory takes a page fault every
// 4 KiB; where the system gives huge pages on request, it takes far fewer.
void preferHugePages(QString& text)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr qsizetype kWorthIt = 4 << 20;
    const qsizetype bytes = text.capacity() * qsizetype(sizeof(QChar));
    if (bytes < kWorthIt)
        return;
    const auto page = qsizetype(sysconf(_SC_PAGESIZE));
    char* const begin = reinterpret_cast<char*>(text.data());
    const auto misaligned = qsizetype(reinterpret_cast<std::uintptr_t>(begin) % std::uintptr_t(page));
    const qsizetype skip = misaligned ? page - misaligned : 0;
    const qsizetype length = (bytes - skip) / page * page;
    if (length > 0)
        madvise(begin + skip, size_t(length), MADV_HUGEPAGE);  // only a hint: a refusal costs nothing
#else
    (void)text;
#endif
}

// The box's text with CR LF (or "\n") between its lines, in one pass of
// plain writes: millions of short lines must not cost a call each.
QString joined(const QPlainTextEdit& box, bool crLf)
{
    const QTextDocument* doc = box.document();
    const bool packed = box.property(kPackedProperty).toBool();
    const qsizetype chars = doc->characterCount();
    // A line end takes at most two characters where the box has one.
    QString text(crLf && packed ? 2 * chars : chars + (crLf ? doc->blockCount() : 0), Qt::Uninitialized);
    preferHugePages(text);
    QChar* out = text.data();
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (block != doc->firstBlock() && block.userState() != kRunsOn) {
            if (crLf)
                *out++ = u'\r';
            *out++ = u'\n';
        }
        const QString part = block.text();
        if (!packed) {
            std::memcpy(static_cast<void*>(out), part.constData(), size_t(part.size()) * sizeof(QChar));
            out += part.size();
            continue;
        }
        for (const QChar c : part) {
            const bool end = c == QChar(QChar::LineSeparator);
            out[0] = end ? QChar(crLf ? u'\r' : u'\n') : c;
            out[1] = u'\n';
            out += 1 + (end && crLf);
        }
    }
    text.truncate(out - text.constData());
    if (text.capacity() - text.size() > text.size() / 8)
        text.squeeze();
    return text;
}

// How many characters `a` and `b` have in common from their starts.
qsizetype commonStart(const QChar* a, const QChar* b, qsizetype n)
{
    constexpr qsizetype kChunk = 256;
    qsizetype k = 0;
    while (k + kChunk <= n && std::memcmp(a + k, b + k, kChunk * sizeof(QChar)) == 0)
        k += kChunk;
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

// Whether `typed` (CR LF line ends) has the lines of `stored` (CR LF, lone
// CR or lone LF), as the box showed them. The box holds no CR of its own:
// Qt takes one typed or pasted as a line end.
bool sameLines(QStringView typed, QStringView stored)
{
    const qsizetype n = typed.size(), m = stored.size();
    qsizetype i = 0, j = 0;
    while (true) {
        const qsizetype k = commonStart(typed.data() + i, stored.data() + j, std::min(n - i, m - j));
        i += k;
        j += k;
        if (i == n && j == m)
            return true;
        if (i + 1 < n && typed[i] == u'\r' && typed[i + 1] == u'\n' && j < m && stored[j] == u'\n' &&
            (j == 0 || stored[j - 1] != u'\r')) {
            i += 2;  // a lone LF
            ++j;
        } else if (i < n && typed[i] == u'\n' && i > 0 && typed[i - 1] == u'\r' && j > 0 &&
                   stored[j - 1] == u'\r' && (j == m || stored[j] != u'\n')) {
            ++i;  // a lone CR
        } else {
            return false;
        }
    }
}

}  // namespace

QString BoxText(const QPlainTextEdit& box) { return joined(box, false); }

QString StoredText(const QPlainTextEdit& box, const QString& stored)
{
    if (watchOf(box) && box.property(kTouchedProperty) == QVariant(false))
        return stored;
    QString typed = joined(box, true);
    if (sameLines(typed, stored))
        return stored;
    return typed;
}

}  // namespace LongLines
