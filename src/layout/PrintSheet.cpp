#include "layout/PrintSheet.h"

#include "document/Numbers.h"
#include "layout/SheetGeometry.h"
#include "platform/PrinterSurface.h"
#include "platform/QtPrinterSurface.h"

#include <QBuffer>
#include <QPdfWriter>

namespace {

void applyFont(PrinterSurface& s, const QString& face, qint16 size, qint16 bold, qint16 italic)
{
    s.SetFontName(face);
    s.SetFontSize(size);
    s.SetFontBold(bold != 0);
    s.SetFontItalic(italic != 0);
}

}  // namespace

QStringList CutIntoPrintLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    lines << text.mid(start);
    return lines;
}

void PrintTextBlock(PrinterSurface& s, const QString& text, double x0, double y0, double width, int align)
{
    if (align < 0 || align > 2)
        return;
    s.SetCurrentX(x0);
    s.SetCurrentY(y0);
    for (const QString& line : CutIntoPrintLines(text)) {
        double x = x0;
        if (align != 0) {
            const double free = width - s.TextWidth(line);
            x = x0 + Numbers::RoundHalfEven(align == 1 ? free / 2 : free);
        }
        s.SetCurrentX(x);
        s.Print(line, false);
    }
}

void PrintSheet(const LabelDocument& doc, PrinterSurface& s)
{
    const SealRow& row = SheetGeometry::Row(doc.SealShape);
    const double W = row.SealTextWidth, H = row.SealTextHeight;
    using namespace SheetGeometry;

    s.SetScaleMode(PrinterSurface::Millimetre);
    // A style no entry names (0, or above 6) prints no frame lines, as the
    // preview shows them.
    const bool named = doc.FrameLineStyle >= 1 && doc.FrameLineStyle <= 6;
    s.SetDrawStyle(named ? doc.FrameLineStyle - 1 : int(PrinterSurface::Transparent));
    for (const FrameLine& l : FrameLines(row))
        s.Line(l.from.x(), l.from.y(), l.to.x(), l.to.y());
    s.SetDrawStyle(PrinterSurface::Solid);

    applyFont(s, doc.BaseFontName, doc.BaseFontSize, doc.BaseFontBold, doc.BaseFontItalic);
    s.SetForeColor(doc.BaseColor);
    if (doc.SealCount == 1 || doc.SealCount == 2) {
        s.SetCurrentX(kMdSealLeft);
        s.SetCurrentY(row.MdSealTop1);
        s.Print(doc.RearTitle, true);
    }
    if (doc.SealCount == 2) {
        s.SetCurrentX(kMdSealLeft);
        s.SetCurrentY(row.MdSealTop2);
        s.Print(doc.RearTitle, true);
    }
    s.SetCurrentX(kInnerLeft);
    s.SetCurrentY(kHeader1Top);
    s.Print(QStringLiteral("Title: ") + doc.RearTitle, true);
    s.SetCurrentX(kInnerLeft);
    s.SetCurrentY(kHeader2Top);
    s.Print(QStringLiteral("Index  / Time:") + doc.DiscTime + QStringLiteral(" / Source:") + doc.SourceName, true);
    s.Line(kRuleLeft, kRule1Y, kRuleRight, kRule1Y);
    s.Line(kRuleLeft, kRule2Y, kRuleRight, kRule2Y);

    if (doc.TitleBackColor != kWhite && doc.TitleBackColor != SystemColor::WindowBackground) {
        s.SetForeColor(doc.TitleBackColor);
        s.SetFillColor(doc.TitleBackColor);
        s.SetFillStyle(0);
        s.FilledBox(kTitleLeft, kTitleTop, kTitleLeft + W, kTitleTop + H);
    }

    applyFont(s, doc.TitleFontName, doc.TitleFontSize, doc.TitleFontBold, doc.TitleFontItalic);
    s.SetForeColor(doc.TitleColor);
    PrintTextBlock(s, doc.TitleText, kTitleLeft, kTitleTop + double(doc.TitleOffsetMm), W, doc.TitleAlign);

    // The index font goes on in this order: bold, italic, face, size.
    s.SetFontBold(doc.IndexFontBold != 0);
    s.SetFontItalic(doc.IndexFontItalic != 0);
    s.SetFontName(doc.IndexFontName);
    s.SetFontSize(doc.IndexFontSize);
    s.SetForeColor(doc.IndexColor);
    PrintTextBlock(s, doc.IndexText, kInnerLeft, kIndexTop, kInnerWidth, doc.IndexAlign);

    s.EndDoc();
}

void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPagedPaintDevice& device)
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Qorv95"));
        writer.setTitle(doc.RearTitle);
        writer.setPageLayout(QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QtPrinterSurface surface(writer, fonts, originMm);
        PrintSheet(doc, surface);
    }
    buffer.close();
    if (bytes.isEmpty())
        throw PrinterError(QStringLiteral("PDF を作れませんでした。"));
    return bytes;
}
