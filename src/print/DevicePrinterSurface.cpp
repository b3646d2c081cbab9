/*
 * Turns fonts, lengths and shapes given in millimetres into the pixels of one device, real or
 * stood in for by a tiny image. Fonts are made several times too large and measured at that size,
 * and the results are divided by the same factor. One font is current at a time: qfont switches
 * it, and the remembered widths and layouts belong to it alone. A line measured for the layout can
 * so be drawn later without being shaped again.
 */
#include "print/DevicePrinterSurface.h"

#include "fonts/FontCatalogue.h"
#include "platform/SystemColors.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

// QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 600 dpi becomes 23622.
// Only the resolution matters, so one pixel is enough.
QImage standIn(int dpi)
{
    QImage image(1, 1, QImage::Format_RGB32);
    const int dpm = int(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

}  // namespace

QList<qreal> DashPatternMm(int drawStyle)
{
    switch (drawStyle) {
    case PrinterSurface::Dash: return {2.0, 1.0};
    case PrinterSurface::Dot: return {0.3, 0.7};
    case PrinterSurface::DashDot: return {2.0, 0.7, 0.3, 0.7};
    case PrinterSurface::DashDotDot: return {2.0, 0.7, 0.3, 0.7, 0.3, 0.7};
    default: return {};
    }
}

// Style 1, like any number outside 0 to 7, ends in the default and fills nothing.
Qt::BrushStyle FillBrushStyle(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// The font scale brings the vertical resolution up to at least 7200 dpi: 600 dpi gives 12, 1200
// gives 6, and 7200 or more gives 1. The inner max keeps a device that reports 0 from dividing by
// zero.
DevicePrinterSurface::DevicePrinterSurface(const FontCatalogue& fonts, const QPaintDevice& device)
    : m_fonts(fonts), m_device(device), m_pxPerMmX(device.logicalDpiX() / 25.4),
      m_pxPerMmY(device.logicalDpiY() / 25.4),
      m_fontScale(std::max(1, int(std::ceil(7200.0 / std::max(1, device.logicalDpiY()))))),
      m_cachedScale(m_fontScale)
{}

// m_device refers to this object's own m_standIn, so the image must be declared, and thereby
// initialised, before it.
DevicePrinterSurface::DevicePrinterSurface(const FontCatalogue& fonts, int dpi)
    : m_fonts(fonts), m_standIn(standIn(dpi)), m_device(m_standIn), m_pxPerMmX(m_standIn.logicalDpiX() / 25.4),
      m_pxPerMmY(m_standIn.logicalDpiY() / 25.4),
      m_fontScale(std::max(1, int(std::ceil(7200.0 / std::max(1, m_standIn.logicalDpiY()))))),
      m_cachedScale(m_fontScale)
{}

double DevicePrinterSurface::deviceDpi() const { return m_device.logicalDpiX(); }

// Everything cached depends on the font, so a change replaces scale, font and metrics together and
// empties both tables. The scale comes first, as the font is made with it. The first call always
// builds, since m_cachedState is still empty.
const QFont& DevicePrinterSurface::qfont(const FontState& font)
{
    if (m_cachedState != font) {
        m_cachedScale = FontScaleFor(font.size, m_device.logicalDpiY(), m_fontScale);
        m_cachedFont = m_fonts.font(font.face, font.size * m_cachedScale, font.bold, font.italic);
        // Glyph advances as designed, not snapped to the device grid.
        m_cachedFont.setHintingPreference(QFont::PreferNoHinting);
        m_cachedMetrics.emplace(m_cachedFont, &m_device);
        m_cachedState = font;
        m_widths.clear();
        m_layouts.clear();
    }
    return m_cachedFont;
}

const QFontMetricsF& DevicePrinterSurface::metrics(const FontState& font)
{
    qfont(font);
    return *m_cachedMetrics;
}

QPointF DevicePrinterSurface::toDevice(double xMm, double yMm) const
{
    return QPointF(xMm * m_pxPerMmX, yMm * m_pxPerMmY);
}

std::optional<QRectF> DevicePrinterSurface::clipOnDevice() const
{
    if (!clipMm())
        return std::nullopt;
    return QRectF(toDevice(clipMm()->left(), clipMm()->top()), toDevice(clipMm()->right(), clipMm()->bottom()));
}

namespace {

// Characters with which a laid-out line might not measure as QFontMetricsF
// does: tabs go to tab stops, controls, separators, invisible marks and
// right-to-left text take other paths.
bool measuresAsLaidOut(const QString& line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xAD || (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) ||
            (u >= 0x2060 && u <= 0x206F) || u == 0xFEFF || u == 0xFFFC)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return false;
        default: break;
        }
    }
    return true;
}

std::shared_ptr<QTextLayout> laidOut(const QString& line, const QFont& font, const QPaintDevice& device)
{
    auto layout = std::make_shared<QTextLayout>(line, font, &device);
    layout->setCacheEnabled(true);  // keeps the glyphs for the glyph runs
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

}  // namespace

double DevicePrinterSurface::measureMm(const FontState& font, const QString& line)
{
    // Makes the font current, and with it the widths and layouts remembered for it.
    const QFontMetricsF& m = metrics(font);
    // The layout measures a line, then the print measures it again to move
    // on and shapes it into glyphs: shaping it once is enough (each shaping
    // loads every glyph afresh at the sizes of the sheet).
    if (const auto it = m_widths.constFind(line); it != m_widths.constEnd())
        return *it;
    double px = 0;
    if (!line.isEmpty() && measuresAsLaidOut(line)) {
        // One unbroken line advances exactly as far as the metrics measure.
        auto layout = laidOut(line, m_cachedFont, m_device);
        px = layout->lineAt(0).horizontalAdvance();
        // A full table is emptied whole, which costs only repeated shaping. Layouts already handed
        // out live on through their shared_ptr.
        if (m_layouts.size() >= kMaxRememberedLayouts)
            m_layouts.clear();
        m_layouts.insert(line, std::move(layout));
    } else {
        px = m.horizontalAdvance(line);
    }
    // Undoes the font scale, then converts pixels: at 600 dpi with scale 12, 2834.6 px are 10 mm.
    const double width = px / m_cachedScale / m_pxPerMmX;
    if (m_widths.size() >= kMaxRememberedWidths)
        m_widths.clear();
    m_widths.insert(line, width);
    return width;
}

// qfont runs first because it drops the layouts of another font; one found afterwards fits. A line
// not found is laid out for this call and not remembered.
std::shared_ptr<const QTextLayout> DevicePrinterSurface::lineLayout(const FontState& font, const QString& line)
{
    const QFont& f = qfont(font);
    if (const auto it = m_layouts.constFind(line); it != m_layouts.constEnd())
        return *it;
    return laidOut(line, f, m_device);
}

// Heights use the vertical resolution and widths the horizontal one, as a device's two can differ.
double DevicePrinterSurface::lineHeightMm(const FontState& font)
{
    return metrics(font).lineSpacing() / m_cachedScale / m_pxPerMmY;
}

DevicePrinterSurface::LineOp DevicePrinterSurface::lineOp(double x1, double y1, double x2, double y2,
                                                          const Pen& pen) const
{
    return LineOp{toDevice(x1, y1), toDevice(x2, y2), pen.style, ResolveColor(pen.color)};
}

DevicePrinterSurface::BoxOp DevicePrinterSurface::boxOp(double x1, double y1, double x2, double y2, const Pen& pen,
                                                        qint32 fillColor, int fillStyle) const
{
    // The corners may come in any order: (110, 110) to (10, 10) gives the same box as the reverse,
    // with positive width and height.
    const QRectF rect = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
    return BoxOp{rect, pen.style, ResolveColor(pen.color), ResolveColor(fillColor), fillStyle};
}
