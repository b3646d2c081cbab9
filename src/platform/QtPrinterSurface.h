#pragma once

#include "platform/PrinterSurfaceBase.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class FontCatalogue;
class QPaintDevice;
class QPainter;
class QPrinter;

// Prints on a QPrinter (a real printer or a PDF file), a QPdfWriter or an
// image of the page (the print preview), in the device's own pixels, so millimetres and point sizes come out
// exact. The page is kept until EndDoc and only then painted, so a print that fails half-way sends nothing to the
// printer.
class QtPrinterSurface : public PrinterSurfaceBase {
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
    double deviceDpi() const override;
    double measureMm(const FontState& font, const QString& line) override;
    double lineHeightMm(const FontState& font) override;
    void drawLine(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                 int fillStyle) override;
    void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) override;
    void finishDocument() override;

private:
    struct LineOp {
        QPointF p1, p2;
        int style;
        QColor color;
    };
    struct BoxOp {
        QRectF rect;
        int style;
        QColor color;
        QColor fill;
        int fillStyle;
    };
    struct TextOp {
        QPointF baseline;
        QString text;
        QFont font;
        QColor color;
        std::optional<QRectF> clip;
    };
    using Op = std::variant<LineOp, BoxOp, TextOp>;

    // The font and its metrics on the device, kept while the font stays the same.
    const QFont& qfont(const FontState& font);
    const QFontMetricsF& metrics(const FontState& font);
    QPointF toDevice(double xMm, double yMm) const;
    void paint(QPainter& p, const Op& op) const;

    QPaintDevice& m_device;
    const FontCatalogue& m_fonts;
    double m_pxPerMmX;
    double m_pxPerMmY;
    QPointF m_offsetMm;
    // Qt rounds a font to whole device pixels (10 pt at 1200 dpi came out
    // 10.02 pt); fonts are made this many times larger and drawn scaled down,
    // so sizes are exact to a hundredth of a point.
    int m_fontScale;
    std::vector<Op> m_page;
    std::optional<FontState> m_cachedState;
    QFont m_cachedFont;
    std::optional<QFontMetricsF> m_cachedMetrics;
    // Set for a QPrinter: the printable area's corner in millimetres; paints
    // from the paper's corner until the returned restore runs; whether the
    // printer refused the page.
    std::function<QPointF()> m_printableCornerMm;
    std::function<std::function<void()>()> m_paintFullPage;
    std::function<bool()> m_deviceFailed;
};
