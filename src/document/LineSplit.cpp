/*
 * Cuts a text into lines by the rule the caller passes: Split picks one of three helpers, which
 * share no state.
 */
#include "document/LineSplit.h"

namespace LineSplit {

namespace {

QStringList splitAtCarriageReturns(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // The LF of a pair goes with its CR, so "a\r\nb\r" gives "a", "b" and an empty last line.
        if (i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

QStringList splitAtLineFeeds(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // One line that still holds a CR has old Mac ends: "a\rb\r" lost its last CR above and now
    // gives "a" and "b".
    if (lines.size() == 1 && lines.front().contains(u'\r'))
        lines = lines.front().split(u'\r');
    return lines;
}

QStringList splitDroppingCr(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        l.remove(u'\r');
    return lines;
}

}  // namespace

QStringList Split(const QString& text, Rule rule)
{
    switch (rule) {
    case Rule::CarriageReturn: return splitAtCarriageReturns(text);
    case Rule::LineFeedOrOldMac: return splitAtLineFeeds(text);
    case Rule::LineFeedDroppingCr: break;
    }
    return splitDroppingCr(text);
}

}  // namespace LineSplit
