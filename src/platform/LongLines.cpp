#include "platform/LongLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <vector>

namespace LongLines {

namespace {

// Block state of a paragraph that continues the one before it without a line end.
constexpr int kRunsOn = 0x4C4C;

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
    qsizetype i = hard;
    while (i > from + 1 && (text[i].isLowSurrogate() || text[i].isMark()))
        --i;
    return i;
}

}  // namespace

void SetBoxText(QPlainTextEdit& box, const QString& text)
{
    // Normal texts go in as they are.
    bool longLine = false;
    for (qsizetype start = 0; start <= text.size() && !longLine;) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        longLine = end - start > kLongLine;
        start = end + 1;
    }
    if (!longLine) {
        box.setPlainText(text);
        return;
    }

    QString pieces;
    pieces.reserve(text.size() + text.size() / kLongLine + 1);
    std::vector<bool> runsOn;  // one per paragraph of `pieces`
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        qsizetype from = start;
        bool first = true;
        do {
            const qsizetype cut = cutAt(text, from, end);
            if (!runsOn.empty())
                pieces += u'\n';
            pieces += QStringView(text).mid(from, cut - from);
            runsOn.push_back(!first);
            first = false;
            from = cut;
        } while (from < end);
        start = end + 1;
    }
    box.setPlainText(pieces);
    QTextBlock block = box.document()->firstBlock();
    for (size_t i = 0; i < runsOn.size() && block.isValid(); ++i, block = block.next())
        block.setUserState(runsOn[i] ? kRunsOn : -1);
}

QString BoxText(const QPlainTextEdit& box)
{
    const QTextDocument* doc = box.document();
    QString text;
    text.reserve(doc->characterCount());
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (block != doc->firstBlock() && block.userState() != kRunsOn)
            text += u'\n';
        text += block.text();
    }
    return text;
}

}  // namespace LongLines
