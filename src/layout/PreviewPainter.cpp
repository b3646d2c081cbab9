/*
 * Draws the preview elements with a QPainter, scaling their millimetres by s pixels per
 * millimetre. Render makes an image, works out s from the resolution and calls Paint, which can
 * also be given a painter directly. Each text goes through drawText, which clips and fills its
 * box, and then drawLaidOut, which breaks and aligns the lines. What is drawn later covers what
 * came before, so the order of calls in Paint is the stacking order.
 */
#include "layout/PreviewPainter.h"

#include "fonts/FontCatalogue.h"
#include "layout/LineLayout.h"
#include "layout/SheetFont.h"
#include "layout/SheetGeometry.h"
#include "platform/SystemColors.h"

#include <QPainter>
#include <cmath>

namespace PreviewPainter {

namespace {

constexpr qint32 kBannerGreen = 0x0080FF80;

// Leaves about a millimetre beyond both edges: 136.5 - 135.5 = 1.0 and 122.0 - 120.9 = 1.1.
QSizeF sheetExtent()
{
    // MD seal captions reach 135.5 mm to the right, the banner 120.9 mm down.
    return QSizeF(136.5, 122.0);
}

QPen linePen(LineStyle style, const QColor& color, double pxPerMm)
{
    // One pixel at 96 dpi, scaled with the resolution: at 300 dpi pxPerMm is about 11.81, which
    // gives 3.125 and so 3 pixels. Never below 1, so that lines do not vanish at small scales.
    const double width = std::max(1.0, std::round(pxPerMm * 25.4 / 96.0));
    // The dash patterns below count in pen widths: at width 3, {6, 3} draws 18 pixels and leaves
    // 9. The flat cap keeps dashes from reaching into the gaps.
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    switch (style) {
    case LineStyle::None: pen.setStyle(Qt::NoPen); break;
    case LineStyle::Solid: break;
    case LineStyle::Dash: pen.setDashPattern({6, 3}); break;
    case LineStyle::Dot: pen.setDashPattern({1, 2}); break;
    case LineStyle::DashDot: pen.setDashPattern({6, 2, 1, 2}); break;
    case LineStyle::DashDotDot: pen.setDashPattern({6, 2, 1, 2, 1, 2}); break;
    }
    return pen;
}

// Sets the text into the box through the same line layout as the print:
// the same breaks, the same pitch; alignment is exact here.
void drawLaidOut(QPainter& p, const TextElement& t, double s, const QFont& font)
{
    // Lines are set in millimetres, before s comes in, so the breaks do not change with the scale.
    const SheetFont sheetFont(font);
    const QRectF& area = t.rect;
    for (const LineLayout::Line& line :
         LineLayout::Lay(t.text, area.width(), area.height(), sheetFont.metrics())) {
        const double free = area.width() - line.width;
        const double x = area.left() + (t.align == TextAlign::Left     ? 0.0
                                        : t.align == TextAlign::Center ? free / 2
                                                                       : free);
        sheetFont.draw(p, s, x, area.top() + line.top, line.text);
    }
}

void drawText(QPainter& p, const TextElement& t, double s, const FontCatalogue& fonts, const QPalette& pal)
{
    if (!t.visible || t.rect.width() <= 0 || t.rect.height() <= 0)
        return;
    const QRectF box(t.rect.left() * s, t.rect.top() * s, t.rect.width() * s, t.rect.height() * s);
    p.save();
    p.setClipRect(box);
    // Filled even when there is no text: lblDamy is a plain coloured block that the layout gives
    // no text.
    if (t.opaque)
        p.fillRect(box, ResolveColor(t.backColor, pal));
    if (!t.text.isEmpty()) {
        p.setPen(ResolveColor(t.foreColor, pal));
        drawLaidOut(p, t, s, fonts.font(t.face, t.size, t.bold, t.italic));
    }
    p.restore();
}

}  // namespace

QSizeF CanvasSizeMm() { return sheetExtent(); }

void Paint(QPainter& p, const PreviewElements& el, double s, const FontCatalogue& fonts, const QPalette& pal)
{
    p.save();
    const QColor lineColor = ResolveColor(SystemColor::WindowText, pal);
    for (const LineElement& l : el.Line) {
        if (l.style == LineStyle::None)
            continue;
        p.setPen(linePen(l.style, lineColor, s));
        // Pixel centres, so one-pixel lines stay sharp.
        auto px = [s](double mm) { return std::floor(mm * s) + 0.5; };
        // For example, 10 mm at s = 3.78 gives floor(37.8) + 0.5 = 37.5.
        p.drawLine(QPointF(px(l.p1.x()), px(l.p1.y())), QPointF(px(l.p2.x()), px(l.p2.y())));
    }
    for (const TextElement* t : {&el.lblDamy, &el.Label1, &el.Label2, &el.Label3, &el.Label4})
        drawText(p, *t, s, fonts, pal);

    // The banner belongs to no PreviewElements, so the layout cannot move or hide it. Drawn here,
    // it lies above the labels and below the text areas.
    TextElement banner;
    banner.rect = SheetGeometry::BannerRect();
    banner.face = QStringLiteral("Times New Roman");
    banner.size = 24;
    banner.backColor = kBannerGreen;
    banner.text = QStringLiteral("Qorv95 v2.2");  // fixed, whatever this version is
    drawText(p, banner, s, fonts, pal);

    for (const TextElement* t : {&el.txtT, &el.txtTC, &el.txtTR, &el.txtA, &el.txtAC, &el.txtAR})
        drawText(p, *t, s, fonts, pal);
    p.restore();
}

QImage Render(const PreviewElements& el, double dpi, const FontCatalogue& fonts, const QPalette& pal)
{
    // At 96 dpi s is about 3.78, and the canvas of 136.5 x 122 mm becomes 516 x 462 pixels,
    // rounded up so that no edge is lost.
    const double s = dpi / 25.4;
    const QSizeF mm = CanvasSizeMm();
    QImage image(int(std::ceil(mm.width() * s)), int(std::ceil(mm.height() * s)), QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    Paint(p, el, s, fonts, pal);
    p.end();
    return image;
}

}  // namespace PreviewPainter
