#pragma once

#include <QString>

class QPlainTextEdit;

// A multi-line text box lays out a whole paragraph whenever it lays out any
// of it, so one line of megabytes takes seconds to show. A line longer than
// kLongLine goes into the box as pieces of at most kLongLine characters, each
// its own paragraph, marked as running on from the one before; the box then
// lays out only what it shows. Reading the box joins the pieces again.
// Pieces are cut after a blank where there is one close by, else between two
// characters as the user sees them (never inside a surrogate pair, never
// between a base and its marks). Likewise a text of more than kManyLines
// lines would cost a paragraph (some 470 bytes) a line: its short lines go
// in together, parted by line separators, up to kLongLine characters a
// paragraph. SetBoxText takes CR LF, a lone CR and a lone LF each as a line
// end; BoxText gives "\n".
namespace LongLines {

inline constexpr qsizetype kLongLine = 4096;
inline constexpr qsizetype kManyLines = 4096;

void SetBoxText(QPlainTextEdit& box, const QString& text);
QString BoxText(const QPlainTextEdit& box);
// What a box loaded with SetBoxText(stored) gives back to be
// stored: `stored` itself while the box holds its lines unchanged (its line
// ends stay as they were, byte for byte), else the box's text with CR LF.
// An untouched box is not read at all.
QString StoredText(const QPlainTextEdit& box, const QString& stored);

}  // namespace LongLines
