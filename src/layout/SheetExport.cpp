/*
 * Turns label sets into PDF or PNG bytes in memory. Both PDF functions draw on PdfPrinterSurface
 * first and, if that surface then asks for Qt's writer, discard the result and draw everything
 * again through Qt. Png goes through the preview's elements and painter instead of the print
 * drawing.
 */
#include "layout/SheetExport.h"

#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "layout/PrintSheet.h"
#include "layout/SheetCollection.h"
#include "print/PdfPrinterSurface.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPalette>

namespace SheetExport {

QByteArray Pdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& paper, QPointF offsetMm)
{
    PdfPrinterSurface surface(fonts, paper, offsetMm, doc.RearTitle);
    PrintSheet(doc, surface);
    // Asked only after the drawing, once the surface has been given all the text and faces.
    if (!surface.needsQtWriter())
        return surface.pdf();
    // A face only Qt's writer can embed: the whole page through it.
    return RenderSheetPdf(doc, fonts, paper, QPageLayout::Portrait, offsetMm);
}

QByteArray CollectionPdf(const std::vector<LabelDocument>& sets, const FontCatalogue& fonts, int perPage,
                         const QPageSize& paper, QPointF offsetMm)
{
    // With empty margins the whole paper height counts: on A4 with no offset a lower set ends at
    // 148.5 + 109 = 257.5 of 297 mm.
    const SheetCollection::Layout layout =
        SheetCollection::Compose(sets, {paper.size(QPageSize::Millimeter), {}, offsetMm}, perPage);
    const QString title = sets.empty() ? QString() : sets.front().RearTitle;
    PdfPrinterSurface surface(fonts, paper, offsetMm, title);
    SheetCollection::Print(sets, layout, surface);
    if (!surface.needsQtWriter())
        return surface.pdf();
    // Reuses the same layout, so the second drawing puts each set on the same page as the first.
    return RenderPdf([&](PrinterSurface& s) { SheetCollection::Print(sets, layout, s); }, title, fonts, paper,
                     QPageLayout::Portrait, offsetMm);
}

// The document is taken by value, so whatever the redraw does to it stays away from the caller's.
std::optional<QByteArray> Png(LabelDocument doc, const FontCatalogue& fonts, MessageService& messages, int dpi,
                              QString& error)
{
    PreviewElements elements = PreviewElements::DesignState();
    RedrawPreview(doc, elements, fonts, messages);
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, Qt::white);
    const QImage image = PreviewPainter::Render(elements, dpi, fonts, palette);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A null image fails before the writer is tried; on success `error` is left untouched.
    if (image.isNull() || !writer.write(image)) {
        // The image library's own words mean nothing to the user.
        error = QCoreApplication::translate("SheetExport", "画像を PNG 形式に変換できません");
        return std::nullopt;
    }
    return png;
}

}  // namespace SheetExport
