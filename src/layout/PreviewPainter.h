#pragma once

#include "layout/PreviewLayout.h"

#include <QImage>
#include <QPalette>
#include <QSizeF>

class QPainter;
class FontCatalogue;

// Draws the preview elements at full size: lines first, then the labels and
// the banner, then the opaque text areas. Long lines wrap, what falls below
// an element's box is cut off.
namespace PreviewPainter {

// What the canvas must show: the sheet, the MD seal captions and the banner.
QSizeF CanvasSizeMm();

void Paint(QPainter& p, const PreviewElements& el, double pxPerMm, const FontCatalogue& fonts,
           const QPalette& palette);

// The whole canvas as an image at the given resolution.
QImage Render(const PreviewElements& el, double dpi, const FontCatalogue& fonts, const QPalette& palette);

}  // namespace PreviewPainter
