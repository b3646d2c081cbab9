#pragma once

#include "print/PrinterSurfaceBase.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class FontCatalogue;
class QPaintDevice;

// Dash patterns in millimetres (on, off, ...), so they look the same at any resolution.
QList<qreal> DashPatternMm(int drawStyle);
// The brush pattern of a fill style; none for transparent.
Qt::BrushStyle FillBrushStyle(int fillStyle);

// What the surfaces that lay the page out in a device's pixels share: texts
// measured through the fonts on that device, millimetres turned into its
// pixels, and the lines and boxes kept as operations until the page is done.
class DevicePrinterSurface : public PrinterSurfaceBase {
public:
    DevicePrinterSurface(const DevicePrinterSurface&) = delete;
    DevicePrinterSurface& operator=(const DevicePrinterSurface&) = delete;

protected:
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

    // Measures on `device`.
    DevicePrinterSurface(const FontCatalogue& fonts, const QPaintDevice& device);
    // Measures as on a device of `dpi` that the surface does not have (a file written by hand).
    DevicePrinterSurface(const FontCatalogue& fonts, int dpi);

    double deviceDpi() const override;
    double measureMm(const FontState& font, const QString& line) override;
    double lineHeightMm(const FontState& font) override;

    // The font and its metrics on the device, kept while the font stays the same.
    const QFont& qfont(const FontState& font);
    const QFontMetricsF& metrics(const FontState& font);
    // A line laid out in the font on the device, glyphs kept: the one its
    // width was measured from when it was measured last in this font.
    std::shared_ptr<const QTextLayout> lineLayout(const FontState& font, const QString& line);
    QPointF toDevice(double xMm, double yMm) const;
    // Where texts show, in device pixels; nullopt for everywhere.
    std::optional<QRectF> clipOnDevice() const;
    LineOp lineOp(double x1, double y1, double x2, double y2, const Pen& pen) const;
    BoxOp boxOp(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor, int fillStyle) const;

    const QPaintDevice& device() const { return m_device; }
    double pxPerMmX() const { return m_pxPerMmX; }
    double pxPerMmY() const { return m_pxPerMmY; }
    // Qt rounds a font to whole device pixels (10 pt at 1200 dpi came out
    // 10.02 pt); fonts are made this many times larger and drawn scaled down,
    // so sizes are exact to a hundredth of a point. Of the current font: a
    // very large one is made less large (FontScaleFor).
    double fontScale() const { return m_cachedScale; }

private:
    const FontCatalogue& m_fonts;
    QImage m_standIn;  // the device measured on when there is none
    const QPaintDevice& m_device;
    double m_pxPerMmX;
    double m_pxPerMmY;
    int m_fontScale;
    double m_cachedScale;
    std::optional<FontState> m_cachedState;
    QFont m_cachedFont;
    std::optional<QFontMetricsF> m_cachedMetrics;
    // Widths in mm of the lines measured in the current font, and the
    // layouts of the last few of them.
    static constexpr qsizetype kMaxRememberedWidths = 4096;
    static constexpr qsizetype kMaxRememberedLayouts = 64;
    QHash<QString, double> m_widths;
    QHash<QString, std::shared_ptr<const QTextLayout>> m_layouts;
};

// The page as a list of operations, texts in the form the surface paints them
// from; a transparent line is left out.
template <class TextOp>
class PagePrinterSurface : public DevicePrinterSurface {
protected:
    using DevicePrinterSurface::DevicePrinterSurface;
    using Op = std::variant<LineOp, BoxOp, TextOp>;

    void drawLine(double x1, double y1, double x2, double y2, const Pen& pen) override
    {
        if (pen.style != Transparent)
            m_page.emplace_back(lineOp(x1, y1, x2, y2, pen));
    }
    void drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                 int fillStyle) override
    {
        m_page.emplace_back(boxOp(x1, y1, x2, y2, pen, fillColor, fillStyle));
    }
    void breakPage() override
    {
        m_donePages.push_back(std::move(m_page));
        m_page.clear();
    }
    // Every page, the current one last.
    std::vector<std::vector<Op>> takePages()
    {
        std::vector<std::vector<Op>> pages = std::move(m_donePages);
        m_donePages.clear();
        pages.push_back(std::move(m_page));
        m_page.clear();
        return pages;
    }

    std::vector<Op> m_page;
    std::vector<std::vector<Op>> m_donePages;
};
