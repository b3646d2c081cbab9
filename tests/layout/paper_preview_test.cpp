// The printed page against the preview, both rasterised at 254 dpi (10 pixels
// to the millimetre): the same text rows, and long texts kept inside the same
// areas.
#include "fonts/FontCatalogue.h"
#include "layout/PreviewLayout.h"
#include "layout/PreviewPainter.h"
#include "layout/PrintSheet.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 254;
int px(double mm) { return int(std::lround(mm * 10)); }

// Rows with ink between x0 and x1 mm, from y0 to y1 mm, as runs [start, end) in pixels.
std::vector<std::pair<int, int>> inkBands(const QImage& img, double x0, double x1, double y0, double y1)
{
    std::vector<std::pair<int, int>> bands;
    int start = -1;
    for (int y = px(y0); y <= px(y1); ++y) {
        bool ink = false;
        for (int x = px(x0); x < px(x1) && !ink; ++x)
            ink = Dark(img, x, y);
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            bands.emplace_back(start, y);
            start = -1;
        }
    }
    if (start >= 0)
        bands.emplace_back(start, px(y1) + 1);
    return bands;
}

int inkIn(const QImage& img, double x0, double x1, double y0, double y1)
{
    int n = 0;
    for (int y = px(y0); y < px(y1); ++y)
        for (int x = px(x0); x < px(x1); ++x)
            n += Dark(img, x, y) ? 1 : 0;
    return n;
}

struct PaperPreviewFixture : ::testing::Test {
    QTemporaryDir dir;
    SystemFontCatalogue fonts;
    ScriptedMessages messages;
    LabelDocument doc = FullLabel(20);
    QImage paper, preview;

    void SetUp() override
    {
        if (!HavePoppler())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        // Only the texts and the two rules: no frame lines, no title background.
        doc.FrameLineStyle = 6;
        doc.TitleBackColor = kWhite;
        doc.SealShape = 0;
    }
    void render()
    {
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        WriteBytes(pdf, RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4)));
        paper = RasterisePdf(pdf, kDpi);
        PreviewElements el = PreviewElements::DesignState();
        RedrawPreview(doc, el, fonts, messages);
        QPalette pal = QGuiApplication::palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        pal.setColor(QPalette::Window, Qt::white);
        preview = PreviewPainter::Render(el, kDpi, fonts, pal).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(paper.isNull());
        ASSERT_FALSE(preview.isNull());
    }
    // The text rows of an area agree to 0.2 mm, row for row.
    void expectSameRows(const char* what, double x0, double x1, double y0, double y1, size_t atLeast)
    {
        const auto p = inkBands(paper, x0, x1, y0, y1);
        const auto s = inkBands(preview, x0, x1, y0, y1);
        EXPECT_GE(p.size(), atLeast) << what;
        ASSERT_EQ(p.size(), s.size()) << what;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].first, s[i].first, 2) << what << " row " << i;
            EXPECT_NEAR(p[i].second, s[i].second, 2) << what << " row " << i;
        }
    }
};

}  // namespace

TEST_F(PaperPreviewFixture, TheIndexRowsStandWhereThePreviewShowsThem)
{
    render();
    // Above and below the row the middle line crosses, which the paper draws across the index.
    expectSameRows("index, upper half", 5.5, 74.5, 15.5, 56.3, 12);
    expectSameRows("index, lower half", 5.5, 74.5, 59.8, 108.5, 7);
    expectSameRows("title", 75.5, 126.5, 5.5, 40.5, 2);
    expectSameRows("header lines", 5.5, 74.5, 5.5, 9.9, 1);
}

TEST_F(PaperPreviewFixture, LongTextsStayInsideTheSameAreas)
{
    doc.TitleText = QStringLiteral("Midnight Mix\r\n") +
                    QStringLiteral(
                        "とても長いタイトルの行が折り返して続き、ずっと下まで止まらずに流れていきます。")
                        .repeated(6);
    doc.TitleAlign = 1;
    doc.RearTitle = QStringLiteral("背表紙のとても長い題名が見出しの幅を超えてタイトル・シールまで届きそうになる");
    QStringList tracks;
    for (int i = 1; i <= 40; ++i)
        tracks << QStringLiteral("%1 とても長い曲の名前がインデックスの幅を超えて折り返す Track %1")
                      .arg(i, 2, 10, QLatin1Char('0'));
    doc.IndexText = tracks.join(QStringLiteral("\r\n"));
    render();
    for (const QImage* img : {&paper, &preview}) {
        const char* which = img == &paper ? "paper" : "preview";
        // The spine header stops before the title seal and above rule 1.
        EXPECT_EQ(inkIn(*img, 74.7, 75.4, 5.0, 9.9), 0) << which << ": header into the title seal";
        EXPECT_EQ(inkIn(*img, 5.5, 74.5, 9.6, 9.9), 0) << which << ": header into rule 1";
        // The title stops at its block's bottom, above the MD seal captions.
        EXPECT_EQ(inkIn(*img, 75.2, 127, 40.6, 41.4), 0) << which << ": title past the seal's bottom";
        EXPECT_EQ(inkIn(*img, 127.1, 136, 5.0, 40.5), 0) << which << ": title past the seal's right edge";
        // The index stops at the card's bottom.
        EXPECT_EQ(inkIn(*img, 5.0, 75.0, 108.6, 118.0), 0) << which << ": index below the card";
        // The MD seal captions wrap inside their 60 mm.
        EXPECT_EQ(inkIn(*img, 135.6, 140, 41.5, 51.0), 0) << which << ": captions past their width";
    }
    expectSameRows("index", 5.5, 74.5, 15.5, 56.3, 11);
    expectSameRows("title", 75.5, 126.5, 5.5, 40.5, 8);
    expectSameRows("header 1", 5.5, 74.5, 5.5, 9.5, 1);
    expectSameRows("first caption", 75.5, 135.5, 41.5, 46.0, 1);
}

// The Japanese faces have no bold of their own: bold is made up when drawing,
// and must be on screen and in the print preview as it is on paper.
TEST_F(PaperPreviewFixture, MadeUpBoldShowsOnScreenAsOnPaper)
{
    doc.TitleText = QStringLiteral("Midnight Mix\r\n夜のタイトル");
    doc.TitleFontSize = 14;
    doc.TitleFontBold = -1;
    render();
    QImage printPreview = RenderPageImage([this](PrinterSurface& s) { PrintSheet(doc, s); }, fonts,
                                          QSizeF(210, 297), QPointF(0, 0), kDpi)
                              .convertToFormat(QImage::Format_Grayscale8);
    const int onPaper = inkIn(paper, 75.5, 126.5, 5.5, 40.5);
    doc.TitleFontBold = 0;
    render();
    const int regular = inkIn(paper, 75.5, 126.5, 5.5, 40.5);
    ASSERT_GT(onPaper, regular * 11 / 10) << "the paper shows no bold at all";
    doc.TitleFontBold = -1;
    render();
    for (const auto& [which, img] :
         {std::pair<const char*, const QImage*>{"preview", &preview}, {"print preview", &printPreview}}) {
        const int ink = inkIn(*img, 75.5, 126.5, 5.5, 40.5);
        EXPECT_GT(ink, (onPaper + regular) / 2)
            << which << " (paper " << onPaper << ", regular " << regular << ")";
        EXPECT_LT(ink, onPaper * 6 / 5) << which << " (paper " << onPaper << ", regular " << regular << ")";
    }
}
