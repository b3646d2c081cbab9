#pragma once

#include "document/LabelDocument.h"
#include "print/QtPrinterSurface.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>

class FontCatalogue;
class PrinterSurface;
class QPaintDevice;
class QPrinter;

// Draws the sheet on the surface in millimetres and ends the document. Answers
// no failure itself: a PrinterError leaves at the failing step.
void PrintSheet(const LabelDocument& doc, PrinterSurface& surface);

// Prints a text into its area as the preview shows it: set into lines by
// LineLayout, each aligned by its own width with the offset rounded to whole
// units (a half going to the even neighbour), cut off at the area's top and
// bottom and, horizontally, `kRoundingAllowanceMm` beyond its sides, as far as
// the rounding can take a line. Nothing for an alignment other than 0, 1 or 2.
inline constexpr double kRoundingAllowanceMm = 0.5;
void PrintTextInArea(PrinterSurface& surface, const QString& text, const QRectF& area, int align);

// The sheet on a printer, a PDF writer or an image (throws PrinterError).
void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPaintDevice& device);
// On a QPrinter, whose part of the surface comes with print support.
inline void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer)
{
    QtPrinterSurface surface(printer, fonts);
    PrintSheet(doc, surface);
}

// The sheet as the bytes of a one-page PDF whose page corner is the origin
// (throws PrinterError).
QByteArray RenderSheetPdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& pageSize);
// The same on a page of that size and orientation, the origin `originMm` from
// the page's corner.
QByteArray RenderSheetPdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& pageSize,
                          QPageLayout::Orientation orientation, QPointF originMm);

// Whatever `draw` puts on a surface (it ends the document), as a one-page PDF.
using SurfaceDrawing = std::function<void(PrinterSurface&)>;
QByteArray RenderPdf(const SurfaceDrawing& draw, const QString& title, const FontCatalogue& fonts,
                     const QPageSize& pageSize, QPageLayout::Orientation orientation, QPointF originMm);

// The same page as an image at `dpi`, white paper of `pageMm`, drawn by the
// print's own surface (throws PrinterError).
QImage RenderPageImage(const SurfaceDrawing& draw, const FontCatalogue& fonts, QSizeF pageMm, QPointF originMm,
                       double dpi);
