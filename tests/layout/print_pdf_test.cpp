/*
 * Renders the label sheet to real PDF files and measures them with poppler's tools: word boxes
 * give text positions and sizes in points, rasterised pages show lines and boxes as dark pixels.
 * The fixture fills a document and names one PDF in a temporary directory; render() writes it, and
 * word() and RasterisePdf read it back, so a test has to write the file before it looks. Some
 * tests print through a QPrinter instead, to check the page origin and what a failed print leaves
 * behind.
 */
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "print/PrinterSurface.h"
#include "print/QtPrinterSurface.h"
#include "support/DarkPalette.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct PdfFixture : ::testing::Test {
    QTemporaryDir dir;
    SystemFontCatalogue fonts;
    LabelDocument doc = DefaultLabelDocument();
    QString pdf;

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so nothing tries to read a PDF
        // without the tools.
        if (!HavePoppler())
            GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
        pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        doc.BaseFontSize = 9;
        doc.TitleFontSize = 12;
        doc.TitleFontBold = 0;
        doc.IndexFontSize = 11;  // 10.98 pt when rounded to 1200 dpi pixels
        doc.RearTitle = QStringLiteral("Rear");
        doc.TitleText = QStringLiteral("Heading");
        doc.IndexText = QStringLiteral("First\r\nSecond");
        doc.FrameLineStyle = 1;
    }
    void render() { WriteBytes(pdf, RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4))); }
    // The n-th occurrence of a word, top to bottom as printed.
    PdfWord word(const QString& text, int n = 0)
    {
        // n goes down on matching words alone, because the right operand runs only when the text
        // is equal: word("Rear", 1) passes the first Rear with n at 1 and returns the second with
        // n at 0.
        for (const PdfWord& w : PdfWords(pdf))
            if (w.text == text && n-- == 0)
                return w;
        // This records a failure without stopping the test, so the caller goes on with an empty
        // word.
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
};

}  // namespace

TEST_F(PdfFixture, TextsStandAtTheirMillimetresInTheirPointSizes)
{
    doc.TitleAlign = 1;
    render();
    const PdfWord title = word(QStringLiteral("Title:"));
    EXPECT_NEAR(title.xMin, 5.5 * kPtPerMm, 0.3);
    EXPECT_NEAR(title.yMin, 5.5 * kPtPerMm, 0.05);
    EXPECT_NEAR(title.yMax - title.yMin, 9, 0.005);  // 9 pt, not 8.5 or 11.3
    const PdfWord index = word(QStringLiteral("Index"));
    EXPECT_NEAR(index.yMin, 10.5 * kPtPerMm, 0.05);
    const PdfWord seal = word(QStringLiteral("Rear"), 1);  // the MD seal caption after the header
    EXPECT_NEAR(seal.xMin, 75.5 * kPtPerMm, 0.3);
    EXPECT_NEAR(seal.yMin, 41.5 * kPtPerMm, 0.05);

    const PdfWord heading = word(QStringLiteral("Heading"));
    EXPECT_NEAR(heading.yMax - heading.yMin, 12, 0.005);
    EXPECT_NEAR(heading.yMin, 5.5 * kPtPerMm, 0.05);
    // Centred with a whole-millimetre offset from the block's left edge.
    const double offsetMm = heading.xMin / kPtPerMm - 75.5;
    const double widthMm = (heading.xMax - heading.xMin) / kPtPerMm;
    // The offset is rounded to a whole millimetre with halves going to the even one: a heading 20
    // mm wide leaves 31 mm of the 51, half is 15.5, and it starts 16 mm in.
    EXPECT_NEAR(offsetMm, std::nearbyint((51 - widthMm) / 2), 0.15);

    const PdfWord first = word(QStringLiteral("First"));
    const PdfWord second = word(QStringLiteral("Second"));
    // The tolerance is tighter than the 0.02 pt between 11 and 10.98, so a size rounded to whole
    // device pixels fails here.
    EXPECT_NEAR(first.yMax - first.yMin, 11, 0.005);
    EXPECT_NEAR(first.yMin, 15.5 * kPtPerMm, 0.05);
    // One line height of an 11 pt face lower: more than the size, less than twice.
    EXPECT_GT(second.yMin - first.yMin, 11);
    EXPECT_LT(second.yMin - first.yMin, 22);
}

TEST_F(PdfFixture, FrameLinesAreTheirLengthOnThePage)
{
    doc.TitleBackColor = 0;  // a black box over the title block
    render();
    const int dpi = 254;  // 10 pixels per millimetre
    const QImage page = RasterisePdf(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // A4 at its full 210 mm shows that the page was not scaled, which the pixel positions below
    // rely on.
    EXPECT_EQ(page.width(), int(std::lround(210 * 10.0)));
    // Line 1 from x 5 to 127 at y 5; nothing left of it.
    EXPECT_TRUE(DarkRowNear(page, 50, 52, 1268, 0.99));
    EXPECT_FALSE(DarkRowNear(page, 50, 0, 45, 0.1));
    EXPECT_FALSE(DarkRowNear(page, 50, 1275, 1400, 0.1));
    // Line 3, x 75 from y 5 to 109: 104 mm long, not a millimetre more.
    EXPECT_TRUE(DarkColumnNear(page, 750, 420, 1088, 0.99));  // below the box
    // Half a millimetre below the line's end at 109 mm.
    EXPECT_FALSE(Dark(page, 750, 1095));
    // The middle line runs from x 0.
    EXPECT_TRUE(DarkRowNear(page, 570, 1, 798, 0.9));
    // The black box fills (75.5, 5.5) to (126.5, 40.5).
    EXPECT_TRUE(Dark(page, 1000, 300, 60));
    EXPECT_FALSE(Dark(page, 1000, 420));
}

TEST_F(PdfFixture, UnnamedFrameStylesDrawNoFrame)
{
    for (qint16 frame : {qint16(0), qint16(6), qint16(9)}) {
        doc.FrameLineStyle = frame;
        render();
        const QImage page = RasterisePdf(pdf, 254);
        EXPECT_FALSE(DarkRowNear(page, 50, 52, 1268, 0.2)) << frame;
        EXPECT_FALSE(DarkColumnNear(page, 50, 200, 1088, 0.2)) << frame;
        // The rule runs from 5.5 to 74.5 mm at y 10. Finding it proves that the sheet was printed,
        // so the missing frame is not just an empty page.
        EXPECT_TRUE(DarkRowNear(page, 100, 60, 740, 0.99)) << "rule 1 stays, frame " << frame;
    }
}

TEST_F(PdfFixture, APrinterSetToAPdfFileHasThePageCornerAsOrigin)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Were the margins part of the origin, the title would start at 25.5 mm instead of 5.5.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    PrintSheetOn(doc, fonts, printer);
    const PdfWord title = word(QStringLiteral("Title:"));
    EXPECT_NEAR(title.xMin, 5.5 * kPtPerMm, 0.3);
    EXPECT_NEAR(title.yMin, 5.5 * kPtPerMm, 0.05);
}

TEST_F(PdfFixture, APrinterThatCannotStartFails)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The directory "missing" is never created, so the printer cannot open its output.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/sheet.pdf")));
    EXPECT_THROW(PrintSheetOn(doc, fonts, printer), PrinterError);
}

TEST_F(PdfFixture, APageThatFailedHalfWayIsNotSent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    {
        // The surface lives in a block of its own, because the checks below are about what remains
        // once it has been destroyed.
        QtPrinterSurface surface(printer, fonts);
        surface.SetScaleMode(PrinterSurface::Millimetre);
        surface.Line(5, 5, 100, 5);
        surface.Print(QStringLiteral("drawn before the failure"), true);
        // Draw styles end at 5, so this throws with a line and a text already on the page.
        EXPECT_THROW(surface.SetDrawStyle(9), PrinterError);
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);
}

TEST_F(PdfFixture, TheSameSheetUnderALightAndADarkDesktop)
{
    // Every colour of the default label is a system-colour reference.
    doc = DefaultLabelDocument();
    doc.RearTitle = QStringLiteral("Rear");
    doc.TitleText = QStringLiteral("Heading");
    doc.IndexText = QStringLiteral("First");
    doc.TitleBackColor = SystemColor::WindowBackground;
    // Two renders may carry different creation times, so the date is cut out before comparing.
    // Latin-1 turns each byte into one character, which keeps the binary parts comparable.
    auto withoutDates = [](const QByteArray& bytes) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(bytes).remove(date);
    };
    const QByteArray light = RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4));
    QByteArray dark;
    {
        // The theme lasts for this block, so the second render happens under it and the checks
        // after it do not.
        DarkDesktop theme;
        dark = RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4));
    }
    EXPECT_EQ(withoutDates(dark), withoutDates(light));

    // Equal bytes would also result from two equally unreadable sheets, so the dark one is looked
    // at as well.
    WriteBytes(pdf, dark);
    const QImage page = RasterisePdf(pdf, 100);
    const double dpmm = 100 / 25.4;
    // "Title: Rear" in black on white paper: dark pixels in its line.
    int inked = 0;
    // At 100 dpi a millimetre is about 3.94 pixels, so the header line covers pixel rows 21 to 36.
    const int y0 = int(5.5 * dpmm), y1 = int(9.5 * dpmm);
    for (int y = y0; y < y1; ++y)
        for (int x = int(5.5 * dpmm); x < int(25 * dpmm); ++x)
            inked += Dark(page, x, y, 100);
    EXPECT_GT(inked, 20);
    EXPECT_FALSE(Dark(page, int(100 * dpmm), int(100 * dpmm)));  // the paper stays white
}
