/*
 * Holds the measurements that depend on the seal shape and builds the frame from them. Row maps a
 * stored shape number to one of three constant rows, and FrameLines joins that row's right and
 * bottom edges to the fixed card edges.
 */
#include "layout/SheetGeometry.h"

namespace SheetGeometry {

namespace {
// The text block starts at (75.5, 5.5) and ends half a millimetre inside the seal: here 75.5 + 51
// = 126.5 against 127, and 5.5 + 35 = 40.5 against 41.
constexpr SealRow kHorizontal{127, 41, 51, 35, 41.5f, 46.5f};
constexpr SealRow kVertical{111, 57, 35, 51, 57.5f, 62.5f};
constexpr SealRow kMini{111, 23, 35, 17, 57.5f, 62.5f};
}  // namespace

SealShapeKind ShapeOf(qint16 sealShape)
{
    switch (sealShape) {
    case 0: return SealShapeKind::Horizontal;
    case 1: return SealShapeKind::Vertical;
    default: return SealShapeKind::Mini;
    }
}

const SealRow& Row(qint16 sealShape)
{
    switch (ShapeOf(sealShape)) {
    case SealShapeKind::Horizontal: return kHorizontal;
    case SealShapeKind::Vertical: return kVertical;
    case SealShapeKind::Mini: break;
    }
    return kMini;
}

const SealRow& DesignedRow() { return kHorizontal; }

std::array<FrameLine, 7> FrameLines(const SealRow& r)
{
    const double right = r.SealRight, bottom = r.SealBottom;
    return {{
        {{kCardLeft, kCardTop}, {right, kCardTop}},
        {{kCardLeft, kCardTop}, {kCardLeft, kCardBottom}},
        {{kCardRight, kCardTop}, {kCardRight, kCardBottom}},
        {{kMiddleLeft, kMiddleY}, {kMiddleRight, kMiddleY}},
        {{kCardLeft, kCardBottom}, {kCardRight, kCardBottom}},
        {{right, kCardTop}, {right, bottom}},
        {{kCardRight, bottom}, {right, bottom}},
    }};
}

}  // namespace SheetGeometry
