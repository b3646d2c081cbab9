#pragma once

#include <QString>
#include <QtGlobal>

class FontCatalogue;
class QFont;

// Whether an index stands whole in the card's index area, set as the card
// sets it (LineLayout: wrapped lines count).
namespace IndexFit {

// The first paragraph of `text` that does not stand whole in the index
// area in `font`, -1 when every one does.
int FirstCut(const QString& text, const QFont& font);
// The same in the label's index face at `size` points.
int FirstCut(const QString& text, const QString& face, qint16 size, bool bold, bool italic,
             const FontCatalogue& fonts);

// No line of a larger size than this fits the area's height at all.
qint16 LargestSize();

}  // namespace IndexFit
