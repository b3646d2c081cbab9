/*
 * Queues texts as drawing operations and paints the finished pages on a Qt device when the
 * document ends. Each text is stored in m_page in device pixels, with its own font, colour and
 * clip, so later changes of those settings do not touch it. finishDocument then takes the pages,
 * opens a painter and hands each operation to paint in the order it was queued. A device that
 * cannot start, turn the page or finish raises PrinterError.
 */
#include "print/QtPrinterSurface.h"

#include "platform/SystemColors.h"
#include "print/TextRun.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>

QtPrinterSurface::QtPrinterSurface(QPaintDevice& device, const FontCatalogue& fonts, QPointF offsetMm)
    : PagePrinterSurface(fonts, device), m_device(device), m_offsetMm(offsetMm)
{}

void QtPrinterSurface::drawText(double x, double y, const QString& line, const FontState& font, qint32 color)
{
    const QFont& qf = qfont(font);  // first: it makes the font's scale current
    const QPointF topLeft = toDevice(x, y);
    // The caller gives the top-left corner, while Qt draws from the baseline. The metrics belong
    // to the enlarged font, so the ascent is divided back: with a scale of 4, an ascent of 120
    // moves the baseline down 30 device pixels.
    const double ascent = metrics(font).ascent() / fontScale();
    m_page.emplace_back(QtTextOp{QPointF(topLeft.x(), topLeft.y() + ascent), line, qf, fontScale(),
                                 ResolveColor(color), clipOnDevice()});
}

void QtPrinterSurface::paint(QPainter& p, const Op& op) const
{
    const double widthPx = kLineWidthMm * pxPerMmX();
    auto pen = [&](int style, const QColor& color) {
        if (style == Transparent)
            return QPen(Qt::NoPen);
        QPen made(color, widthPx, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const QList<qreal> mm = DashPatternMm(style);
        if (!mm.isEmpty()) {
            QList<qreal> units;  // Qt counts dashes in pen widths
            // A dash of 1 mm becomes 10 units at the line width of 0.1 mm.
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
        QBrush brush(b->fill, FillBrushStyle(b->fillStyle));
        // Qt's pattern tiles are 8 pixels wide and high, hence the division by 8.
        if (b->fillStyle >= 2)  // hatch lines about 1 mm apart
            brush.setTransform(QTransform::fromScale(pxPerMmX() / 8.0, pxPerMmY() / 8.0));
        p.setPen(pen(b->style, b->color));
        p.setBrush(brush);
        p.drawRect(b->rect);
    } else if (const auto* t = std::get_if<QtTextOp>(&op)) {
        p.save();
        if (t->clip)
            p.setClipRect(*t->clip, Qt::IntersectClip);
        // Moving before scaling keeps the baseline at its device position; the shrinking then
        // applies to the glyphs alone.
        p.translate(t->baseline);
        p.scale(1.0 / t->fontScale, 1.0 / t->fontScale);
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
    // Declared after fullPage, so it is destroyed first: the page mode goes back only once
    // painting is over, also when an exception leaves the function.
    QPainter p;
    if (!p.begin(&m_device))
        throw PrinterError(QCoreApplication::translate("PrinterSurface", "印刷を始められませんでした。"));
    p.translate(toDevice(originMm.x(), originMm.y()));
    p.setRenderHint(QPainter::Antialiasing);
    const std::vector<std::vector<Op>> pages = takePages();
    for (size_t i = 0; i < pages.size(); ++i) {
        // The break comes before each page but the first, so no blank page follows the last.
        if (i > 0) {
            // Only a printer or a PDF writer has more than one page.
            auto* paged = dynamic_cast<QPagedPaintDevice*>(&m_device);
            if (!paged || !paged->newPage())
                throw PrinterError(
                    QCoreApplication::translate("PrinterSurface", "次のページを始められませんでした。"));
        }
        for (const Op& op : pages[i])
            paint(p, op);
    }
    if (!p.end())
        throw PrinterError(QCoreApplication::translate("PrinterSurface", "印刷を終えられませんでした。"));
    if (m_deviceFailed && m_deviceFailed())
        throw PrinterError(
            QCoreApplication::translate("PrinterSurface", "プリンターが印刷を受け付けませんでした。"));
}
