#pragma once

#include <QString>
#include <QStringList>

// Texts split into lines, by one of the rules for what ends a line.
namespace LineSplit {

enum class Rule {
    // Our own label texts (the boxes write CR LF): a CR LF pair or a lone CR
    // ends a line; an LF alone stays inside its line. An empty text is one
    // empty line; a text ending in a line end has an empty last line.
    CarriageReturn,
    // Files from other programs: an LF or a CR LF pair ends a line, a line
    // end at the very end leaves no empty line after it, and a lone CR ends
    // lines only in a text without any LF (old Mac files).
    LineFeedOrOldMac,
    // What a printer surface prints: an LF ends a line and every CR is
    // dropped, as no CR is printable. An empty text is one empty line; a text
    // ending in an LF has an empty last line.
    LineFeedDroppingCr,
};

// The lines of `text` without their ends.
QStringList Split(const QString& text, Rule rule);

}  // namespace LineSplit
