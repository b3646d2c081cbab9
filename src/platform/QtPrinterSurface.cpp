/*
 * Collects a page as draw operations and paints them in one go when the document ends. The draw
 * methods turn millimetres into device pixels and store each operation in m_page with its colour,
 * font and clip already resolved, so later changes to those don't reach it. Measuring and drawing
 * text share a one-entry font cache and so work with the same enlarged font. finishDocument()
 * opens the painter, shifts its origin, replays m_page in drawing order and throws PrinterError
 * when a step fails.
 */
#include "platform/QtPrinterSurface.h"

#include "platform/FontCatalogue.h"
#include "platform/SystemColors.h"
#include "platform/TextRun.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Dash patterns in millimetres (on, off, ...), so they look the same at any resolution.
QList<qreal> dashesMm(int style)
{
    switch (style) {
    case PrinterSurface::Dash: return {2.0, 1.0};
    case PrinterSurface::Dot: return {0.3, 0.7};
    case PrinterSurface::DashDot: return {2.0, 0.7, 0.3, 0.7};
    case PrinterSurface::DashDotDot: return {2.0, 0.7, 0.3, 0.7, 0.3, 0.7};
    default: return {};
    }
}

Qt::BrushStyle brushStyle(int fillStyle)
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

}  // namespace

// The font scale is the whole number that lifts the device to at least 7200 dpi: 1200 dpi gives 6,
// 96 dpi gives 75. The inner max keeps a device that reports 0 dpi from dividing by zero.
QtPrinterSurface::QtPrinterSurface(QPaintDevice& device, const FontCatalogue& fonts, QPointF offsetMm)
    : m_device(device), m_fonts(fonts), m_pxPerMmX(device.logicalDpiX() / 25.4),
      m_pxPerMmY(device.logicalDpiY() / 25.4), m_offsetMm(offsetMm),
      m_fontScale(std::max(1, int(std::ceil(7200.0 / std::max(1, device.logicalDpiY())))))
{}

double QtPrinterSurface::deviceDpi() const { return m_device.logicalDpiX(); }

// The returned font holds only until a call with another font overwrites the cache, so TextOp
// keeps a copy. m_cachedState starts empty and so differs from any font, which makes the first
// call fill the cache.
const QFont& QtPrinterSurface::qfont(const FontState& font)
{
    if (m_cachedState != font) {
        m_cachedFont = m_fonts.font(font.face, font.size * m_fontScale, font.bold, font.italic);
        // Glyph advances as designed, not snapped to the device grid.
        m_cachedFont.setHintingPreference(QFont::PreferNoHinting);
        m_cachedMetrics.emplace(m_cachedFont, &m_device);
        m_cachedState = font;
    }
    return m_cachedFont;
}

const QFontMetricsF& QtPrinterSurface::metrics(const FontState& font)
{
    // Called for its side effect: it rebuilds m_cachedMetrics when the font has changed.
    qfont(font);
    return *m_cachedMetrics;
}

QPointF QtPrinterSurface::toDevice(double xMm, double yMm) const
{
    return QPointF(xMm * m_pxPerMmX, yMm * m_pxPerMmY);
}

double QtPrinterSurface::measureMm(const FontState& font, const QString& line)
{
    return metrics(font).horizontalAdvance(line) / m_fontScale / m_pxPerMmX;
}

double QtPrinterSurface::lineHeightMm(const FontState& font)
{
    return metrics(font).lineSpacing() / m_fontScale / m_pxPerMmY;
}

void QtPrinterSurface::drawLine(double x1, double y1, double x2, double y2, const Pen& pen)
{
    if (pen.style == Transparent)
        return;
    m_page.emplace_back(LineOp{toDevice(x1, y1), toDevice(x2, y2), pen.style, ResolveColor(pen.color)});
}

void QtPrinterSurface::drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                               int fillStyle)
{
    // A transparent pen doesn't drop the box as it drops a line, since the fill may still show.
    // normalized() lets the corners come in either order.
    const QRectF rect = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
    m_page.emplace_back(BoxOp{rect, pen.style, ResolveColor(pen.color), ResolveColor(fillColor), fillStyle});
}

void QtPrinterSurface::drawText(double x, double y, const QString& line, const FontState& font, qint32 color)
{
    const QPointF topLeft = toDevice(x, y);
    // y is the top of the line, but text is painted from its baseline, so the ascent, scaled back
    // to device pixels, is added.
    const double ascent = metrics(font).ascent() / m_fontScale;
    std::optional<QRectF> clip;
    if (clipMm())
        clip = QRectF(toDevice(clipMm()->left(), clipMm()->top()),
                      toDevice(clipMm()->right(), clipMm()->bottom()));
    m_page.emplace_back(
        TextOp{QPointF(topLeft.x(), topLeft.y() + ascent), line, qfont(font), ResolveColor(color), clip});
}

void QtPrinterSurface::paint(QPainter& p, const Op& op) const
{
    const double widthPx = kLineWidthMm * m_pxPerMmX;
    auto pen = [&](int style, const QColor& color) {
        if (style == Transparent)
            return QPen(Qt::NoPen);
        QPen made(color, widthPx, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const QList<qreal> mm = dashesMm(style);
        if (!mm.isEmpty()) {
            QList<qreal> units;  // Qt counts dashes in pen widths
            // With the 0.1 mm pen a 2.0 mm dash becomes 20 units.
            for (qreal v : mm)
                units << v / kLineWidthMm;
            made.setDashPattern(units);
        }
        return made;
    };
    if (const auto* l = std::get_if<LineOp>(&op)) {
        p.setPen(pen(l->style, l->color));
        p.setBrush(Qt::NoBrush);
        p.drawLine(l->p1, l->p2);
    } else if (const auto* b = std::get_if<BoxOp>(&op)) {
        QBrush brush(b->fill, brushStyle(b->fillStyle));
        // Qt's hatch tiles are 8 by 8 pixels, so dividing by 8 makes a tile 1 mm wide: at 600 dpi,
        // 23.6 pixels per mm scale it by about 2.95.
        if (b->fillStyle >= 2)  // hatch lines about 1 mm apart
            brush.setTransform(QTransform::fromScale(m_pxPerMmX / 8.0, m_pxPerMmY / 8.0));
        p.setPen(pen(b->style, b->color));
        p.setBrush(brush);
        p.drawRect(b->rect);
    } else if (const auto* t = std::get_if<TextOp>(&op)) {
        p.save();
        // The clip is in page pixels, so it has to be set before the painter moves to the baseline
        // and shrinks to the font's scale.
        if (t->clip)
            p.setClipRect(*t->clip, Qt::IntersectClip);
        p.translate(t->baseline);
        p.scale(1.0 / m_fontScale, 1.0 / m_fontScale);
        p.setPen(t->color);
        DrawTextRun(p, t->font, QPointF(0, 0), t->text);
        p.restore();
    }
}

void QtPrinterSurface::finishDocument()
{
    QPointF originMm = m_offsetMm;
    if (m_printableCornerMm)
        originMm += m_printableCornerMm();
    // Painted from the paper's corner (a PDF has no unprintable margin).
    struct Restore {
        std::function<void()> restore;
        ~Restore()
        {
            if (restore)
                restore();
        }
    } fullPage{m_paintFullPage ? m_paintFullPage() : std::function<void()>()};
    // Declared after fullPage and so destroyed before it: the painter is gone by the time the
    // restore runs, also when a throw leaves the function.
    QPainter p;
    if (!p.begin(&m_device))
        throw PrinterError(QCoreApplication::translate("PrinterSurface", "印刷を始められませんでした。"));
    p.translate(toDevice(originMm.x(), originMm.y()));
    p.setRenderHint(QPainter::Antialiasing);
    for (const Op& op : m_page)
        paint(p, op);
    m_page.clear();
    if (!p.end())
        throw PrinterError(QCoreApplication::translate("PrinterSurface", "印刷を終えられませんでした。"));
    if (m_deviceFailed && m_deviceFailed())
        throw PrinterError(
            QCoreApplication::translate("PrinterSurface", "プリンターが印刷を受け付けませんでした。"));
}
