/*
 * Draws the label sheet on a PrinterSurface and delivers it to a paint device, as PDF bytes or as
 * an image. PrintSheet sets font, colour and line style on the surface step by step, and
 * PrintTextInArea measures and prints with whatever is set at that moment, so the order of the
 * calls matters. RenderPdf and RenderPageImage take any drawing and do not end the document
 * themselves; the drawing has to call EndDoc, as PrintSheet does.
 */
#include "layout/PrintSheet.h"

#include "document/Numbers.h"
#include "layout/LineLayout.h"
#include "layout/SheetGeometry.h"
#include "layout/SheetHeaders.h"
#include "print/PrinterSurface.h"
#include "print/QtPrinterSurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace {

void applyFont(PrinterSurface& s, const QString& face, qint16 size, qint16 bold, qint16 italic)
{
    s.SetFontName(face);
    s.SetFontSize(size);
    s.SetFontBold(bold != 0);
    s.SetFontItalic(italic != 0);
}

}  // namespace

void PrintTextInArea(PrinterSurface& s, const QString& text, const QRectF& area, int align)
{
    if (align < 0 || align > 2 || area.width() <= 0 || area.height() <= 0)
        return;
    // Widths and line height come from the surface's current font, so the caller must set the font
    // before calling.
    const LineLayout::Metrics metrics{[&s](const QString& run) { return s.TextWidth(run); },
                                      s.TextHeight(QStringLiteral("X"))};
    const std::vector<LineLayout::Line> lines = LineLayout::Lay(text, area.width(), area.height(), metrics);
    // Rounding moves a line by at most half a millimetre, hence the allowance at the sides. Top
    // and bottom need none, as line.top is not rounded.
    s.SetClip(area.left() - kRoundingAllowanceMm, area.top(), area.right() + kRoundingAllowanceMm, area.bottom());
    for (const LineLayout::Line& line : lines) {
        double x = area.left();
        if (align != 0) {
            const double free = area.width() - line.width;
            // In an area 60 wide, a centred line of 45 leaves 15 free, and 7.5 becomes 8; a line
            // of 47 leaves 13, and 6.5 becomes 6.
            x += Numbers::RoundHalfEven(align == 1 ? free / 2 : free);
        }
        s.SetCurrentX(x);
        s.SetCurrentY(area.top() + line.top);
        s.Print(line.text, false);
    }
    // Without this the rules and boxes drawn next would be cut to this text's area.
    s.ResetClip();
}

void PrintSheet(const LabelDocument& doc, PrinterSurface& s)
{
    const SealRow& row = SheetGeometry::Row(doc.SealShape);
    const double width = row.SealTextWidth, height = row.SealTextHeight;
    using namespace SheetGeometry;

    s.SetScaleMode(PrinterSurface::Millimetre);
    // A style no entry names (0, or above 6) prints no frame lines, as the
    // preview shows them.
    const bool named = doc.FrameLineStyle >= 1 && doc.FrameLineStyle <= 6;
    // The surface counts styles from 0 and the document from 1, so 1 becomes 0 and 6 becomes 5.
    s.SetDrawStyle(named ? doc.FrameLineStyle - 1 : int(PrinterSurface::Transparent));
    for (const FrameLine& l : FrameLines(row))
        s.Line(l.from.x(), l.from.y(), l.to.x(), l.to.y());
    // The header rules below must not take on the frame's style.
    s.SetDrawStyle(PrinterSurface::Solid);

    // Stays in force for both captions and both headers, up to the title's own font.
    applyFont(s, doc.BaseFontName, doc.BaseFontSize, doc.BaseFontBold, doc.BaseFontItalic);
    s.SetForeColor(doc.BaseColor);
    if (doc.SealCount == 1 || doc.SealCount == 2)
        PrintTextInArea(s, doc.RearTitle, MdSealCaptionRect(row.MdSealTop1), 0);
    if (doc.SealCount == 2)
        PrintTextInArea(s, doc.RearTitle, MdSealCaptionRect(row.MdSealTop2), 0);
    PrintTextInArea(s, TitleHeaderText(doc), Header1Rect(), 0);
    PrintTextInArea(s, IndexHeaderText(doc), Header2Rect(), 0);
    s.Line(kRuleLeft, kRule1Y, kRuleRight, kRule1Y);
    s.Line(kRuleLeft, kRule2Y, kRuleRight, kRule2Y);

    // White and the window background count as plain paper and get no box. Otherwise the box
    // covers the row's full text area from kTitleTop, whatever the title's offset, and comes
    // before the title so that the text lies on it.
    if (doc.TitleBackColor != kWhite && doc.TitleBackColor != SystemColor::WindowBackground) {
        s.SetForeColor(doc.TitleBackColor);
        s.SetFillColor(doc.TitleBackColor);
        s.SetFillStyle(0);
        s.FilledBox(kTitleLeft, kTitleTop, kTitleLeft + width, kTitleTop + height);
    }

    applyFont(s, doc.TitleFontName, doc.TitleFontSize, doc.TitleFontBold, doc.TitleFontItalic);
    // Set again, since the box may have left the background colour as the foreground.
    s.SetForeColor(doc.TitleColor);
    PrintTextInArea(s, doc.TitleText, TitleAreaRect(row, doc.TitleOffsetMm), doc.TitleAlign);

    // The index font goes on in this order: bold, italic, face, size.
    s.SetFontBold(doc.IndexFontBold != 0);
    s.SetFontItalic(doc.IndexFontItalic != 0);
    s.SetFontName(doc.IndexFontName);
    s.SetFontSize(doc.IndexFontSize);
    s.SetForeColor(doc.IndexColor);
    PrintTextInArea(s, doc.IndexText, IndexAreaRect(), doc.IndexAlign);

    // Has to come last, after everything on the page.
    s.EndDoc();
}

void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPaintDevice& device)
{
    QtPrinterSurface surface(device, fonts);
    PrintSheet(doc, surface);
}

QByteArray RenderSheetPdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& pageSize)
{
    return RenderSheetPdf(doc, fonts, pageSize, QPageLayout::Portrait, QPointF());
}

QByteArray RenderSheetPdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& pageSize,
                          QPageLayout::Orientation orientation, QPointF originMm)
{
    // The drawing holds doc by reference; RenderPdf calls it before returning, so doc is still
    // there.
    return RenderPdf([&doc](PrinterSurface& s) { PrintSheet(doc, s); }, doc.RearTitle, fonts, pageSize,
                     orientation, originMm);
}

QByteArray RenderPdf(const SurfaceDrawing& draw, const QString& title, const FontCatalogue& fonts,
                     const QPageSize& pageSize, QPageLayout::Orientation orientation, QPointF originMm)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the surface and then the writer, which completes the PDF in the
        // buffer. Only after that can the buffer be closed and the bytes be checked.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Qorv95"));
        writer.setTitle(title);
        // No margins, so that originMm counts from the corner of the page itself.
        writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QtPrinterSurface surface(writer, fonts, originMm);
        draw(surface);
    }
    buffer.close();
    if (bytes.isEmpty())
        throw PrinterError(QCoreApplication::translate("PrintSheet", "PDF を作れませんでした。"));
    return bytes;
}

QImage RenderPageImage(const SurfaceDrawing& draw, const FontCatalogue& fonts, QSizeF pageMm, QPointF originMm,
                       double dpi)
{
    const double pxPerMm = dpi / 25.4;
    // An A4 page of 210 x 297 mm at 96 dpi gives 794 x 1123 pixels. At least 1 each way, because
    // an image of zero size would be null.
    QImage image(std::max(1, int(std::lround(pageMm.width() * pxPerMm))),
                 std::max(1, int(std::lround(pageMm.height() * pxPerMm))), QImage::Format_RGB32);
    // Checked before the fill and the drawing, for instance when the memory for a large page
    // cannot be had.
    if (image.isNull())
        throw PrinterError(QCoreApplication::translate("PrintSheet", "ページの画像を作れませんでした。"));
    // Stores the resolution in the image, which counts in dots per metre: 96 dpi becomes 3780.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QtPrinterSurface surface(image, fonts, originMm);
    draw(surface);
    return image;
}
