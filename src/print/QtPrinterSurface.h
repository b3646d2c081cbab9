#pragma once

#include "print/DevicePrinterSurface.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

class FontCatalogue;
class QPaintDevice;
class QPainter;
class QPrinter;

// A text of the page, painted with Qt's own text drawing.
struct QtTextOp {
    QPointF baseline;
    QString text;
    QFont font;
    double fontScale;  // how many times larger the font is than it prints
    QColor color;
    std::optional<QRectF> clip;
};

// Prints on a QPrinter (a real printer or a PDF file), a QPdfWriter or an
// image of the page (the print preview), in the device's own pixels, so millimetres and point sizes come out
// exact. The page is kept until EndDoc and only then painted, so a print that fails half-way sends nothing to the
// printer.
class QtPrinterSurface : public PagePrinterSurface<QtTextOp> {
public:
    // On a printer the origin is the corner of the printable area the printer
    // reports; `offsetMm` moves it further (a printer's calibration).
    QtPrinterSurface(QPaintDevice& device, const FontCatalogue& fonts, QPointF offsetMm = {});
    // The same on a QPrinter, which adds the printable area's corner, the
    // painting from the paper's corner and the printer's own failure. Defined
    // in the print-support part of platform/.
    QtPrinterSurface(QPrinter& printer, const FontCatalogue& fonts, QPointF offsetMm = {});

    // Hairline width of lines and box outlines.
    static constexpr double kLineWidthMm = 0.1;

protected:
    void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) override;
    void finishDocument() override;

private:
    void paint(QPainter& p, const Op& op) const;

    QPaintDevice& m_device;
    QPointF m_offsetMm;
    // Set for a QPrinter: the printable area's corner in millimetres; paints
    // from the paper's corner until the returned restore runs; whether the
    // printer refused the page.
    std::function<QPointF()> m_printableCornerMm;
    std::function<std::function<void()>()> m_paintFullPage;
    std::function<bool()> m_deviceFailed;
};
