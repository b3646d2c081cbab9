#include "fonts/FontCatalogue.h"
#include "layout/PreviewPainter.h"
#include "layout/SheetFont.h"
#include "support/DarkPalette.h"
#include "support/Scripted.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <gtest/gtest.h>

namespace {

bool isDark(QRgb c) { return qGray(c) < 128; }

struct PainterFixture : ::testing::Test {
    LabelDocument doc = DefaultLabelDocument();
    PreviewElements el = PreviewElements::DesignState();
    FakeFontCatalogue fonts;
    ScriptedMessages messages;
    QPalette pal = QGuiApplication::palette();

    QImage render(double dpi = 96)
    {
        RedrawPreview(doc, el, fonts, messages);
        return PreviewPainter::Render(el, dpi, fonts, pal);
    }
    static int px(double mm, double dpi = 96) { return int(std::floor(mm * dpi / 25.4)); }
    // Dark pixels along a horizontal line at y mm between x0 and x1 mm.
    static int darkAlongX(const QImage& img, double y, double x0, double x1, double dpi = 96)
    {
        int n = 0;
        for (int x = px(x0, dpi); x <= px(x1, dpi); ++x)
            n += isDark(img.pixel(x, px(y, dpi)));
        return n;
    }
};

}  // namespace

TEST_F(PainterFixture, FrameLinesStandAtTheirMillimetres)
{
    doc.FrameLineStyle = 1;
    const QImage img = render();
    EXPECT_EQ(img.width(), int(std::ceil(136.5 * 96 / 25.4)));
    // Top edge over the seal to 127 mm, seal bottom at 41 mm.
    EXPECT_GT(darkAlongX(img, 5, 6, 126), 370);
    EXPECT_GT(darkAlongX(img, 41, 76, 126), 180);
    // Rules are solid and lie inside the card.
    EXPECT_GT(darkAlongX(img, 10, 6, 74), 250);
    // Nothing right of the seal at the top edge.
    EXPECT_EQ(darkAlongX(img, 5, 128, 135), 0);
}

TEST_F(PainterFixture, IndexAreaHidesTheMiddleLineAndStylesDiffer)
{
    doc.FrameLineStyle = 1;
    QImage img = render();
    EXPECT_EQ(darkAlongX(img, 57, 6, 74), 0);      // behind the opaque index area
    EXPECT_GT(darkAlongX(img, 57, 0.3, 4.7), 10);  // left of the card

    // The five visible styles are told apart by how much of the line is inked.
    std::vector<int> inked;
    for (qint16 style = 1; style <= 5; ++style) {
        doc.FrameLineStyle = style;
        img = render();
        inked.push_back(darkAlongX(img, 5, 6, 74));
    }
    for (size_t i = 0; i < inked.size(); ++i)
        for (size_t j = i + 1; j < inked.size(); ++j)
            EXPECT_NE(inked[i], inked[j]) << i + 1 << " vs " << j + 1;
    doc.FrameLineStyle = 6;
    EXPECT_EQ(darkAlongX(render(), 5, 6, 74), 0);
}

TEST_F(PainterFixture, TitleBackgroundFillsTheBlockAndLongTextIsCutOff)
{
    doc.TitleBackColor = 0x000000FF;  // red
    doc.TitleOffsetMm = 10;
    doc.TitleText = QString(2000, u'W');
    const QImage img = render();
    const QColor filler = img.pixelColor(px(100), px(8));
    EXPECT_EQ(filler, QColor(255, 0, 0));  // the offset band is the filler
    // Nothing of the title runs on below the seal.
    for (double y = 47; y < 56; y += 0.5)
        EXPECT_EQ(darkAlongX(img, y, 76, 126), 0) << y;
}

TEST_F(PainterFixture, TheSheetLooksTheSameOnADarkDesktop)
{
    doc.RearTitle = QStringLiteral("Rear");
    doc.TitleText = QStringLiteral("Heading");
    doc.IndexText = QStringLiteral("First");
    doc.TitleBackColor = SystemColor::WindowBackground;
    const QImage light = render();
    QImage dark;
    {
        DarkDesktop theme;
        pal = QGuiApplication::palette();
        dark = render();
    }
    EXPECT_EQ(dark, light);
    // Frame lines and texts in window text, black; the title block in window background, white.
    EXPECT_GT(darkAlongX(dark, 57, 1, 79), 0);
    EXPECT_EQ(dark.pixel(px(110), px(30)), qRgb(255, 255, 255));
}

TEST_F(PainterFixture, BoldShowsAlsoInAFaceWithNoBoldOfItsOwn)
{
    // IPAPGothic has a regular style only: its bold is made by drawing.
    fonts.drawFamily = QStringLiteral("IPAPGothic");
    if (!QFontDatabase::families().contains(fonts.drawFamily))
        GTEST_SKIP() << "IPAPGothic is not installed";
    doc.TitleText = QStringLiteral("真夜中のミニディスク");
    auto ink = [this](qint16 bold) {
        doc.TitleFontBold = bold;
        const QImage img = render(192);
        int n = 0;
        for (int y = 0; y < px(40, 192); ++y)
            for (int x = px(76, 192); x < px(127, 192); ++x)
                n += isDark(img.pixel(x, y));
        return n;
    };
    const int regular = ink(0);
    EXPECT_GT(regular, 500);
    EXPECT_GT(ink(-1), regular * 5 / 4);
}

// Qt measures ascents of 16384 pixels or more wrongly and loads no face from
// 65536 pixels to the em: the preview's fonts measure in proportion to any size.
TEST(SheetFontSizes, MeasureInProportionToTheSize)
{
    SystemFontCatalogue fonts;
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QString text = QStringLiteral("真夜中 Mix");
    const SheetFont small(fonts.font(face, 20, false, false));
    for (const double points : {300.0, 700.0, 2160.0}) {
        SCOPED_TRACE(points);
        const SheetFont large(fonts.font(face, points, false, false));
        EXPECT_NEAR(large.ascentMm() / points, small.ascentMm() / 20, 1e-3 * small.ascentMm() / 20);
        EXPECT_NEAR(large.lineSpacingMm() / points, small.lineSpacingMm() / 20, 1e-3 * small.lineSpacingMm() / 20);
        EXPECT_NEAR(large.advanceMm(text) / points, small.advanceMm(text) / 20, 1e-3 * small.advanceMm(text) / 20);
    }
}
