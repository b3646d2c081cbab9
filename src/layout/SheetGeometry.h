#pragma once

#include <QPointF>
#include <QRectF>
#include <QtGlobal>
#include <array>

// The sheet in millimetres, origin top left, x right, y down. Preview and
// print both take every coordinate from here.
enum class SealShapeKind { Horizontal, Vertical, Mini };

struct SealRow {
    float SealRight;
    float SealBottom;
    float SealTextWidth;
    float SealTextHeight;
    float MdSealTop1;
    float MdSealTop2;
};

struct FrameLine {
    QPointF from;
    QPointF to;
};

namespace SheetGeometry {

// 0 is Horizontal, 1 Vertical, every other value Mini.
SealShapeKind ShapeOf(qint16 sealShape);
const SealRow& Row(qint16 sealShape);
// The form as designed, before any label is shown: the horizontal seal.
const SealRow& DesignedRow();

inline constexpr float kCardLeft = 5, kCardTop = 5, kCardRight = 75, kCardBottom = 109;
inline constexpr float kMiddleY = 57, kMiddleLeft = 0, kMiddleRight = 80;
inline constexpr float kInnerLeft = 5.5f, kInnerWidth = 69;
inline constexpr float kHeader1Top = 5.5f, kHeader2Top = 10.5f, kHeaderHeight = 4;
inline constexpr float kRule1Y = 10, kRule2Y = 15, kRuleLeft = 5.5f, kRuleRight = 74.5f;
inline constexpr float kIndexTop = 15.5f, kIndexHeight = 93;
inline constexpr float kTitleLeft = 75.5f, kTitleTop = 5.5f;
inline constexpr float kMdSealLeft = 75.5f, kMdSealWidth = 60;
inline constexpr float kMdSealHeight = 4.498f;  // 255 twips

// The seven frame lines, in their fixed order and direction.
std::array<FrameLine, 7> FrameLines(const SealRow& row);

// The areas texts are set into, on screen and on paper.
inline constexpr QRectF Header1Rect() { return QRectF(kInnerLeft, kHeader1Top, kInnerWidth, kHeaderHeight); }
inline constexpr QRectF Header2Rect() { return QRectF(kInnerLeft, kHeader2Top, kInnerWidth, kHeaderHeight); }
inline constexpr QRectF IndexAreaRect() { return QRectF(kInnerLeft, kIndexTop, kInnerWidth, kIndexHeight); }
inline constexpr QRectF MdSealCaptionRect(double top)
{
    return QRectF(kMdSealLeft, top, kMdSealWidth, kMdSealHeight);
}
// The title's area below its offset; no height once the offset passes the block.
inline QRectF TitleAreaRect(const SealRow& row, double offsetMm)
{
    return QRectF(kTitleLeft, kTitleTop + offsetMm, row.SealTextWidth,
                  offsetMm < row.SealTextHeight ? row.SealTextHeight - offsetMm : 0.0);
}

// The title's coloured block above its offset.
inline QRectF TitleOffsetRect(const SealRow& row, double offsetMm)
{
    return QRectF(kTitleLeft, kTitleTop, row.SealTextWidth, offsetMm);
}

// The banner of the main window, which nothing moves.
inline constexpr QRectF BannerRect() { return QRectF(76.2, 97.4, 46.8, 23.5); }

}  // namespace SheetGeometry
