#pragma once

#include "document/LabelDocument.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <vector>

class PrinterSurface;

// Many label sets on few pages: each drawn by PrintSheet as it stands,
// moved down as a whole into the lower half of the page.
namespace SheetCollection {

// The second set of a page stands this far below the first: half of A4, so the
// page can be cut in half along a line no element crosses.
inline constexpr double kHalfPageMm = 148.5;
// Paper at least this tall takes two sets (A4 and longer; Letter takes one).
inline constexpr double kTwoUpPaperHeightMm = 297.0 - 0.5;

// The page the sets are printed on: the paper, the margins the printer
// cannot print in, and where the sheet's origin lies from the paper's corner.
struct Paper {
    QSizeF sizeMm;
    QMarginsF unprintableMm;
    QPointF originMm;
};

struct Place {
    int page;        // from 0
    double shiftMm;  // down from the page's sheet origin
    bool moved;      // would have crossed the unprintable margin lower on the page before
};

struct Layout {
    std::vector<Place> places;  // one per set, in order
    int pages = 0;
    bool twoUp = false;  // whether the paper takes two sets at all
};

// The lowest and rightmost millimetre any element of the set reaches.
QPointF SheetExtentMm(const LabelDocument& doc);

// Where each set goes; `perPage` 1 or 2.
Layout Compose(const std::vector<LabelDocument>& sets, const Paper& paper, int perPage);

// Draws every set at its place and ends the document. `reached` is told
// each set before it is drawn, with its page (a failure leaves from there).
void Print(const std::vector<LabelDocument>& sets, const Layout& layout, PrinterSurface& surface,
           const std::function<void(int set, int page)>& reached = {});

}  // namespace SheetCollection
