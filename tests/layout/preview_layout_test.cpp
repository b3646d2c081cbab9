/*
 * Checks where RedrawPreview places the lines, captions and text areas of a label, in millimetres,
 * and how it carries texts, fonts, colours and alignment over to them. A test changes a few fields
 * of the default document, calls redraw() and reads the elements, the messages or the document
 * itself. Elements keep their state between two redraws of one test, and several tests use this to
 * see what an unusable value leaves behind.
 */
#include "layout/PreviewLayout.h"
#include "layout/SheetGeometry.h"
#include "support/Scripted.h"

#include <gtest/gtest.h>

namespace {

struct LayoutFixture : ::testing::Test {
    LabelDocument doc = DefaultLabelDocument();
    PreviewElements el = PreviewElements::DesignState();
    FakeFontCatalogue fonts;
    ScriptedMessages messages;
    // The document is an output too: a redraw that meets a missing face writes the default face
    // back into doc.
    void redraw() { RedrawPreview(doc, el, fonts, messages); }
};

QRectF R(double x, double y, double w, double h) { return QRectF(x, y, w, h); }

}  // namespace

TEST_F(LayoutFixture, EachShapeTakesItsRow)
{
    // right and bottom are the seal's outer lines; w and h are the title area, set in by half a
    // millimetre on each side. Shape 0 gives 127 - 75 - 1 = 51 wide and 41 - 5 - 1 = 35 high. md1
    // is bottom + 0.5 and md2 lies 5 further down: 41.5 and 46.5.
    struct Case {
        qint16 shape;
        double right, bottom, w, h, md1, md2;
    };
    const Case cases[] = {
        {0, 127, 41, 51, 35, 41.5, 46.5},  {1, 111, 57, 35, 51, 57.5, 62.5},
        {2, 111, 23, 35, 17, 57.5, 62.5},  {7, 111, 23, 35, 17, 57.5, 62.5},  // any other value is Mini
        {-1, 111, 23, 35, 17, 57.5, 62.5},
    };
    for (const auto& c : cases) {
        doc.SealShape = c.shape;
        doc.SealCount = 2;
        redraw();
        // Only the seal's right and bottom follow the shape. The card's edges at x 5 and 75 and y
        // 5 and 109, and the middle line at y 57, must stay put.
        const QPointF expected[7][2] = {
            {{5, 5}, {c.right, 5}},
            {{5, 5}, {5, 109}},
            {{75, 5}, {75, 109}},
            {{0, 57}, {80, 57}},
            {{5, 109}, {75, 109}},
            {{c.right, 5}, {c.right, c.bottom}},
            {{75, c.bottom}, {c.right, c.bottom}},
        };
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(el.Line[i].p1, expected[i][0]) << "shape " << c.shape << " Line" << i + 1;
            EXPECT_EQ(el.Line[i].p2, expected[i][1]) << "shape " << c.shape << " Line" << i + 1;
        }
        EXPECT_EQ(el.txtT.rect, R(75.5, 5.5, c.w, c.h)) << c.shape;
        EXPECT_EQ(el.Label1.rect.topLeft(), QPointF(75.5, c.md1));
        EXPECT_EQ(el.Label2.rect.topLeft(), QPointF(75.5, c.md2));
        // The caption width is the same for each shape, although the seal itself is 52 or 36 wide.
        EXPECT_EQ(el.Label1.rect.width(), 60);
    }
}

TEST_F(LayoutFixture, FixedPartsOfTheCard)
{
    doc.RearTitle = QStringLiteral("背表紙");
    doc.DiscTime = QStringLiteral("74min");
    doc.SourceName = QStringLiteral("CD");
    redraw();
    EXPECT_EQ(el.Label3.rect, R(5.5, 5.5, 69, 4));
    EXPECT_EQ(el.Label4.rect, R(5.5, 10.5, 69, 4));
    EXPECT_EQ(el.Label3.text, QStringLiteral("Title: 背表紙"));
    EXPECT_EQ(el.Label4.text, QStringLiteral("Index  / Time:74min / Source:CD"));
    EXPECT_EQ(el.txtA.rect, R(5.5, 15.5, 69, 93));
    EXPECT_EQ(el.Line[7].p1, QPointF(5.5, 10));
    EXPECT_EQ(el.Line[7].p2, QPointF(74.5, 10));
    EXPECT_EQ(el.Line[8].p1, QPointF(5.5, 15));
    EXPECT_EQ(el.Line[8].p2, QPointF(74.5, 15));

    // Emptied fields must leave the bare prefixes, with nothing remaining from the first redraw.
    doc.RearTitle.clear();
    doc.DiscTime.clear();
    doc.SourceName.clear();
    redraw();
    EXPECT_EQ(el.Label3.text, QStringLiteral("Title: "));
    EXPECT_EQ(el.Label4.text, QStringLiteral("Index  / Time: / Source:"));
}

TEST_F(LayoutFixture, SealCountShowsTheCaptions)
{
    struct Case {
        qint16 count;
        bool first, second;
    };
    // Count 3 comes right after 2, when both captions are visible, so it proves that an unknown
    // count hides them and does not merely leave them as they were.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, false}};
    doc.RearTitle = QStringLiteral("MD seal");
    for (const auto& c : cases) {
        doc.SealCount = c.count;
        redraw();
        EXPECT_EQ(el.Label1.visible, c.first) << c.count;
        EXPECT_EQ(el.Label2.visible, c.second) << c.count;
        EXPECT_TRUE(el.Label3.visible);
        if (c.first) {
            EXPECT_EQ(el.Label1.text, QStringLiteral("MD seal"));
        }
    }
}

TEST_F(LayoutFixture, TitleOffsetMovesTheTextNotTheBackground)
{
    doc.TitleBackColor = 0x00C0FFFF;
    redraw();
    EXPECT_FALSE(el.lblDamy.visible);
    EXPECT_EQ(el.txtT.rect, R(75.5, 5.5, 51, 35));

    // The offset is taken from the top of the area: 5.5 + 10 = 15.5, and 35 - 10 = 25 of height
    // remain, so the bottom edge stays at 40.5. The filler covers the 10 that the text area gave
    // up.
    doc.TitleOffsetMm = 10;
    redraw();
    EXPECT_TRUE(el.lblDamy.visible);
    EXPECT_EQ(el.lblDamy.rect, R(75.5, 5.5, 51, 10));
    EXPECT_EQ(el.lblDamy.backColor, 0x00C0FFFF);
    EXPECT_EQ(el.txtT.rect, R(75.5, 15.5, 51, 25));
    EXPECT_EQ(el.txtT.backColor, 0x00C0FFFF);

    // Mini with an offset beyond its 17 mm block: the area has no height, nothing fails.
    doc.SealShape = 2;
    doc.TitleOffsetMm = 25;
    redraw();
    // 17 - 25 would be -8; the height stops at 0.
    EXPECT_EQ(el.txtT.rect.height(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LayoutFixture, FrameLineStyles)
{
    struct Case {
        qint16 style;
        LineStyle expected;
    };
    // Style 6 follows style 5, so None has to be set actively: an unknown style removes the frame,
    // whereas an unknown alignment code changes nothing.
    const Case cases[] = {{0, LineStyle::None}, {1, LineStyle::Solid},   {2, LineStyle::Dash},
                          {3, LineStyle::Dot},  {4, LineStyle::DashDot}, {5, LineStyle::DashDotDot},
                          {6, LineStyle::None}, {9, LineStyle::None}};
    for (const auto& c : cases) {
        doc.FrameLineStyle = c.style;
        redraw();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(el.Line[i].style, c.expected) << c.style;
        // The two rules inside the card do not follow the frame style, not even when the frame is
        // hidden.
        EXPECT_EQ(el.Line[7].style, LineStyle::Solid);
        EXPECT_EQ(el.Line[8].style, LineStyle::Solid);
    }
}

TEST_F(LayoutFixture, AlignmentChoosesOneAreaAndAnUnknownCodeLeavesThemAlone)
{
    doc.TitleText = QStringLiteral("first");
    doc.TitleAlign = 1;
    doc.IndexAlign = 2;
    redraw();
    EXPECT_FALSE(el.txtT.visible);
    EXPECT_TRUE(el.txtTC.visible);
    EXPECT_FALSE(el.txtTR.visible);
    EXPECT_TRUE(el.txtAR.visible);
    EXPECT_FALSE(el.txtA.visible);
    EXPECT_EQ(el.txtTC.text, QStringLiteral("first"));

    // Code 3 names no area, so the centred one stays visible and does not receive the new text
    // either. The first redraw is needed to give it a state that can be kept.
    doc.TitleText = QStringLiteral("second");
    doc.TitleAlign = 3;
    redraw();
    EXPECT_TRUE(el.txtTC.visible);
    EXPECT_EQ(el.txtTC.text, QStringLiteral("first"));
}

TEST_F(LayoutFixture, FontsAndColoursReachTheElements)
{
    doc.TitleFontName = QStringLiteral("ＭＳ Ｐ明朝");
    doc.TitleFontSize = 14;
    // Flags count as set when they are not zero: -1 here and 1 for the index both give bold.
    doc.TitleFontBold = -1;
    doc.TitleFontItalic = 0;
    doc.TitleColor = 255;
    doc.IndexFontBold = 1;
    doc.IndexColor = 32768;
    doc.BaseFontItalic = 1;
    doc.BaseColor = 0x00FF0000;
    redraw();
    EXPECT_EQ(el.txtT.face, QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(el.txtT.size, 14);
    EXPECT_TRUE(el.txtT.bold);
    EXPECT_EQ(el.txtT.foreColor, 255);
    EXPECT_TRUE(el.txtA.bold);
    EXPECT_EQ(el.txtA.foreColor, 32768);
    EXPECT_EQ(el.txtA.backColor, kWhite);
    EXPECT_TRUE(el.Label3.italic);
    EXPECT_EQ(el.Label4.foreColor, 0x00FF0000);
}

TEST_F(LayoutFixture, MissingFaceResetsTheFailingElementsFaceOnce)
{
    struct Case {
        const char* name;
        QString LabelDocument::*field;
    };
    const Case cases[] = {
        {"title", &LabelDocument::TitleFontName},
        {"index", &LabelDocument::IndexFontName},
        {"standard", &LabelDocument::BaseFontName},
    };
    for (const auto& c : cases) {
        doc = DefaultLabelDocument();
        el = PreviewElements::DesignState();
        messages.shown.clear();
        doc.*c.field = QStringLiteral("No Such Face");
        fonts.missing = {QStringLiteral("No Such Face")};
        // Copied after the missing face is set but before the redraw, so the comparison below
        // shows every field the redraw touches.
        const LabelDocument before = doc;
        redraw();
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Font Error"));
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(doc.*c.field, QStringLiteral("ＭＳ Ｐゴシック")) << c.name;
        // Only that field changed.
        LabelDocument expected = before;
        expected.*c.field = QStringLiteral("ＭＳ Ｐゴシック");
        EXPECT_EQ(doc, expected) << c.name;
        // The next activation brings no message again.
        redraw();
        EXPECT_EQ(messages.shown.size(), 1u) << c.name;
    }
}

TEST_F(LayoutFixture, SeveralMissingFacesGiveOneMessage)
{
    doc.TitleFontName = QStringLiteral("Gone A");
    doc.IndexFontName = QStringLiteral("Gone B");
    fonts.missing = {QStringLiteral("Gone A"), QStringLiteral("Gone B")};
    redraw();
    // Both names are repaired in the same redraw, but the user is told only once.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(doc.TitleFontName, kDefaultFace);
    EXPECT_EQ(doc.IndexFontName, kDefaultFace);
    // The failed setting keeps the element's previous face.
    EXPECT_EQ(el.txtT.face, kDefaultFace);
}

TEST_F(LayoutFixture, SizesWindowsRefusesKeepThePreviousSize)
{
    // The first redraw puts 20 into the element. Size 0 is then refused without a message, and 20
    // must survive; without that first step the test could not tell a kept size from the default.
    doc.TitleFontSize = 20;
    redraw();
    doc.TitleFontSize = 0;
    redraw();
    EXPECT_EQ(el.txtT.size, 20);
    EXPECT_TRUE(messages.shown.empty());
}
