/*
 * Runs PrintSheet against a surface that records instead of drawing, then checks the recorded
 * calls, texts, lines and boxes in millimetres. The fixture holds the document and the surface; a
 * test changes the document, may replace the surface's measure, lineHeight or failWhen function,
 * and calls print(). Records add up from one print to the next, so loops empty the surface first;
 * assigning a new Rec() also drops the replaced functions, which then have to be set again. The
 * last test checks the recording surface itself, on whose units, positions and limits the others
 * depend.
 */
#include "layout/PrintSheet.h"
#include "print/RecordingPrinterSurface.h"

#include <QStringList>
#include <gtest/gtest.h>

using Rec = RecordingPrinterSurface;

namespace {

struct PrintFixture : ::testing::Test {
    LabelDocument doc = DefaultLabelDocument();
    Rec s;
    // Adds to what the surface already holds; a second print in one test needs the old records
    // cleared first.
    void print() { PrintSheet(doc, s); }

    // Texts drawn at a left edge, in order.
    std::vector<Rec::DrawnText> textsAt(double x) const
    {
        std::vector<Rec::DrawnText> out;
        // Comparing doubles exactly works for the edges asked for here, 5.5 and 75.5, which binary
        // floating point holds without rounding.
        for (const auto& t : s.texts)
            if (t.x == x)
                out.push_back(t);
        return out;
    }
    // Matches the whole drawn text, so a wrapped line is found by its own part, and "Title: 背"
    // does not count as "背".
    std::vector<Rec::DrawnText> textsNamed(const QString& text) const
    {
        std::vector<Rec::DrawnText> out;
        for (const auto& t : s.texts)
            if (t.text == text)
                out.push_back(t);
        return out;
    }
};

}  // namespace

TEST_F(PrintFixture, StepsRunInTheirOrder)
{
    doc.TitleText = QStringLiteral("T");
    doc.IndexText = QStringLiteral("I");
    doc.TitleBackColor = 0;
    doc.SealCount = 1;
    print();
    QStringList ops;
    for (const auto& c : s.calls)
        ops << c.op;
    const QStringList font = {"FontName", "FontSize", "FontBold", "FontItalic", "ForeColor"};
    // A text of one line: its line pitch and width, then cut to its area.
    const QStringList oneLine = {"TextHeight", "TextWidth", "Clip", "CurrentX", "CurrentY", "Print", "ResetClip"};
    QStringList expected = {"ScaleMode", "DrawStyle"};
    for (int i = 0; i < 7; ++i)
        expected << "Line";
    // The second DrawStyle ends the frame's style before anything else is drawn; otherwise the
    // rules would take it over.
    expected << "DrawStyle" << font;
    // An empty caption is still placed and printed, but its width is never asked for, unlike the
    // texts of one line below.
    expected << "TextHeight"
             << "Clip"
             << "CurrentX"
             << "CurrentY"
             << "Print"
             << "ResetClip";  // MD seal 1, empty
    expected << oneLine;      // header line 1
    expected << oneLine;      // header line 2
    expected << "Line"
             << "Line";  // rules
    expected << "ForeColor"
             << "FillColor"
             << "FillStyle"
             << "FilledBox";
    expected << font << oneLine;  // title, left aligned
    // The index font goes on in its own order.
    expected << "FontBold"
             << "FontItalic"
             << "FontName"
             << "FontSize"
             << "ForeColor";
    expected << oneLine << "EndDoc";
    EXPECT_EQ(ops, expected);
    // The unit is chosen before any position is given, since coordinates are read in the unit in
    // force.
    EXPECT_EQ(s.calls[0].values, QList<double>{6});
    EXPECT_EQ(s.endDocs, 1);
}

TEST_F(PrintFixture, EachShapeUsesItsRow)
{
    struct Case {
        qint16 shape;
        double right, bottom, md1, md2, boxRight, boxBottom;
    };
    // The box ends half a millimetre inside the frame's right and bottom lines, and the second
    // caption stands 5 mm under the first. Shape 7 has no row of its own and gets the values of
    // shape 2.
    const Case cases[] = {
        {0, 127, 41, 41.5, 46.5, 126.5, 40.5},
        {1, 111, 57, 57.5, 62.5, 110.5, 56.5},
        {2, 111, 23, 57.5, 62.5, 110.5, 22.5},
        {7, 111, 23, 57.5, 62.5, 110.5, 22.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        s = Rec();
        doc.SealShape = c.shape;
        doc.SealCount = 2;
        doc.FrameLineStyle = 1;
        doc.TitleBackColor = 0;
        doc.RearTitle = QStringLiteral("背");
        print();
        // The shape moves just the right edge and the bottom of the block on the right; the other
        // coordinates are the same for all cases.
        const double expected[7][4] = {
            {5, 5, c.right, 5},
            {5, 5, 5, 109},
            {75, 5, 75, 109},
            {0, 57, 80, 57},
            {5, 109, 75, 109},
            {c.right, 5, c.right, c.bottom},
            {75, c.bottom, c.right, c.bottom},
        };
        // The two header rules follow in the same list, so the frame is its first seven entries.
        ASSERT_GE(s.lines.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const auto& l = s.lines[i];
            EXPECT_EQ(QList<double>({l.x1, l.y1, l.x2, l.y2}),
                      QList<double>(std::begin(expected[i]), std::end(expected[i])))
                << "frame line " << i + 1;
            EXPECT_EQ(l.style, PrinterSurface::Solid);
            EXPECT_EQ(l.color, 0) << "the surface's own foreground colour";
        }
        // The title block has the same left edge, but captions are printed before it, so the first
        // two texts here are the captions.
        const auto seals = textsAt(75.5);
        ASSERT_GE(seals.size(), 2u);
        EXPECT_EQ(seals[0].y, c.md1);
        EXPECT_EQ(seals[1].y, c.md2);
        ASSERT_EQ(s.boxes.size(), 1u);
        EXPECT_EQ(QList<double>({s.boxes[0].x1, s.boxes[0].y1, s.boxes[0].x2, s.boxes[0].y2}),
                  QList<double>({75.5, 5.5, c.boxRight, c.boxBottom}));
    }
}

TEST_F(PrintFixture, TitleBackgroundOnlyForColoursOtherThanWhite)
{
    struct Case {
        qint32 color;
        bool box;
    };
    // A system colour is judged by what it stands for: the window background counts as white and
    // gets no box, the window text does not. The box still receives the colour as the document
    // stores it, reference or not.
    const Case cases[] = {{kWhite, false},
                          {SystemColor::WindowBackground, false},
                          {0, true},
                          {0x00FF0000, true},
                          {SystemColor::WindowText, true}};
    for (const auto& c : cases) {
        s = Rec();
        doc.TitleBackColor = c.color;
        doc.TitleColor = 0x000000FF;
        doc.TitleText = QStringLiteral("題");
        print();
        ASSERT_EQ(s.boxes.size(), c.box ? 1u : 0u) << std::hex << c.color;
        if (c.box) {
            EXPECT_EQ(s.boxes[0].color, c.color);
            EXPECT_EQ(s.boxes[0].fillColor, c.color);
            EXPECT_EQ(s.boxes[0].fillStyle, 0);
            EXPECT_EQ(s.boxes[0].style, PrinterSurface::Solid);
        }
        // The title itself is in its own colour, over the box.
        EXPECT_EQ(textsNamed(QStringLiteral("題")).at(0).color, 0x000000FF);
    }
}

TEST_F(PrintFixture, HeaderLinesRulesAndSealCaptionsInTheStandardFont)
{
    doc.BaseFontName = QStringLiteral("ＭＳ 明朝");
    doc.BaseFontSize = 11;
    doc.BaseFontBold = 1;
    doc.BaseColor = 0x00123456;
    doc.RearTitle = QStringLiteral("背表紙");
    // With both fields empty the second header line keeps its bare labels, which makes the
    // expected text fixed.
    doc.DiscTime.clear();
    doc.SourceName.clear();
    print();
    const auto headers = textsAt(5.5);
    ASSERT_GE(headers.size(), 2u);
    EXPECT_EQ(headers[0].text, QStringLiteral("Title: 背表紙"));
    EXPECT_EQ(headers[0].y, 5.5);
    EXPECT_EQ(headers[1].text, QStringLiteral("Index  / Time: / Source:"));
    EXPECT_EQ(headers[1].y, 10.5);
    for (const auto& h : {headers[0], headers[1]}) {
        EXPECT_EQ(h.font, (Rec::FontState{QStringLiteral("ＭＳ 明朝"), 11, true, false}));
        EXPECT_EQ(h.color, 0x00123456);
    }
    ASSERT_EQ(s.lines.size(), 9u);
    // Entries 7 and 8 come after the seven frame lines. They take the standard font's colour,
    // while the frame keeps the surface's own.
    for (int i : {7, 8}) {
        EXPECT_EQ(s.lines[i].style, PrinterSurface::Solid);
        EXPECT_EQ(s.lines[i].color, 0x00123456);
        EXPECT_EQ(s.lines[i].x1, 5.5);
        EXPECT_EQ(s.lines[i].x2, 74.5);
        EXPECT_EQ(s.lines[i].y1, i == 7 ? 10 : 15);
    }
}

TEST_F(PrintFixture, SealCountDecidesTheCaptions)
{
    doc.RearTitle = QStringLiteral("背");
    // A count of 3 prints no caption at all rather than being cut down to 2. The header holds the
    // same title behind its label, so it is not counted.
    for (auto [count, captions] : {std::pair{0, 0u}, {1, 1u}, {2, 2u}, {3, 0u}}) {
        s = Rec();
        doc.SealCount = qint16(count);
        print();
        EXPECT_EQ(textsNamed(QStringLiteral("背")).size(), captions) << count;
    }
}

TEST_F(PrintFixture, FrameLineStyleChoosesTheDrawStyle)
{
    struct Case {
        qint16 frame;
        int drawStyle;
    };
    // 0 (no entry chosen) and values above 6 print no frame lines, as the
    // preview shows them, instead of failing the whole print.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {0, 5}, {7, 5}, {-1, 5}, {32767, 5}};
    // Frames 1 to 6 map to the draw style one lower; values outside that range get style 5, the
    // same as frame 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        s = Rec();
        doc.FrameLineStyle = c.frame;
        doc.TitleText = QStringLiteral("題");
        ASSERT_NO_THROW(print());
        // A frame that does not show is still sent as seven lines; the draw style hides them, so
        // the number of lines stays 9.
        ASSERT_EQ(s.lines.size(), 9u);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(s.lines[i].style, c.drawStyle);
        // The rules have to be solid whatever the frame's style, or they would vanish together
        // with a hidden frame.
        EXPECT_EQ(s.lines[7].style, PrinterSurface::Solid);
        EXPECT_EQ(s.lines[8].style, PrinterSurface::Solid);
        EXPECT_EQ(textsNamed(QStringLiteral("題")).size(), 1u);
        EXPECT_EQ(s.endDocs, 1);
    }
}

TEST_F(PrintFixture, AlignedOffsetsAreWholeMillimetresHalfToEven)
{
    // Widths chosen so the free space is exact.
    s.measure = [](const Rec::FontState&, const QString& line) {
        QString t = line;
        t.remove(u'\r');
        t.remove(u'\n');
        return t.isEmpty() ? 0.0 : t.toDouble();
    };
    struct Case {
        int align;
        QString width;
        double x;
    };
    // Alignment 1 halves the free space of the 51 mm block and 2 takes all of it, before rounding.
    // In the last case the text ends at 126.9 mm, 0.4 past the block's edge at 126.5.
    const Case cases[] = {
        {1, "30", 75.5 + 10},                     // free 21: 10.5 goes to 10
        {1, "28", 75.5 + 12},                     // free 23: 11.5 goes to 12
        {1, "30.4", 75.5 + 10},                   // free 20.6: 10.3
        {2, "30.5", 75.5 + 20},                   // free 20.5 goes to 20
        {2, "29.5", 75.5 + 22},                   // free 21.5 goes to 22
        {0, "30", 75.5},        {1, "51", 75.5},  // exactly as wide as the block
        {2, "50.4", 75.5 + 1},                    // 0.6 free goes to 1: within the rounding allowance of the cut
    };
    for (const auto& c : cases) {
        // Clearing the texts alone keeps the measure function, which a new Rec() would lose.
        s.texts.clear();
        doc.TitleAlign = qint16(c.align);
        doc.TitleText = c.width;
        print();
        const auto t = textsNamed(c.width);
        ASSERT_EQ(t.size(), 1u) << c.width.toStdString();
        EXPECT_DOUBLE_EQ(t[0].x, c.x) << c.align << " " << c.width.toStdString();
        EXPECT_FLOAT_EQ(t[0].y, 5.5f);
    }
}

TEST_F(PrintFixture, TitleLinesGoDownOneLineHeightEachAlignedByTheirOwnWidth)
{
    s.lineHeight = [](const Rec::FontState&) { return 4.25; };
    doc.TitleAlign = 2;
    // The offset moves the first line from 5.5 down to 15.5 mm.
    doc.TitleOffsetMm = 10;
    doc.TitleText = QStringLiteral("ab\r\nabcd\r\n");
    doc.RearTitle = QStringLiteral("背");
    doc.IndexText = QStringLiteral("曲");
    print();
    const auto ab = textsNamed(QStringLiteral("ab"));
    const auto abcd = textsNamed(QStringLiteral("abcd"));
    ASSERT_EQ(ab.size(), 1u);
    ASSERT_EQ(abcd.size(), 1u);
    const double em = Rec::EmMm(ab[0].font);
    EXPECT_DOUBLE_EQ(ab[0].y, 15.5);
    EXPECT_DOUBLE_EQ(abcd[0].y, 15.5 + 4.25);
    // A character is half an em wide on this surface, so "ab" takes one em and "abcd" two; being
    // right aligned, the longer line starts further left.
    EXPECT_DOUBLE_EQ(ab[0].x, 75.5 + std::nearbyint(51 - 1.0 * em));
    EXPECT_DOUBLE_EQ(abcd[0].x, 75.5 + std::nearbyint(51 - 2.0 * em));
    // The trailing line break gives one more, empty, line: it is placed and
    // printed, and draws nothing.
    std::vector<QString> printed;
    // The calls are searched rather than the texts, because an empty text is recorded as a call
    // but not as a drawn text.
    for (const auto& c : s.calls)
        if (c.op == "Print")
            printed.push_back(c.text);
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(std::vector<QString>(printed.end() - 4, printed.end()),
              (std::vector<QString>{"ab", "abcd", "", "曲"}));
    EXPECT_EQ(s.texts.size(), 6u);  // caption, 2 headers, 2 title lines, index
}

TEST_F(PrintFixture, IndexBlockUsesTheIndexFontAndStopsAtTheAreasBottom)
{
    // Half the size as line height gives the 10 pt index font lines of exactly 5 mm.
    s.lineHeight = [](const Rec::FontState& f) { return f.size / 2; };
    doc.IndexFontName = QStringLiteral("Arial");
    doc.IndexFontSize = 10;
    doc.IndexFontBold = 1;
    doc.IndexFontItalic = 1;
    doc.IndexColor = 0x0000FF00;
    doc.IndexAlign = 1;
    QStringList tracks;
    // Two digits keep the names distinct, from track00 to track29.
    for (int i = 0; i < 30; ++i)
        tracks << QStringLiteral("track%1").arg(i, 2, 10, QLatin1Char('0'));
    doc.IndexText = tracks.join(QStringLiteral("\r\n"));
    print();
    // Lines start every 5 mm while their top lies inside the 93 mm area: 19 of them.
    for (int i = 0; i < 30; ++i) {
        const auto t = textsNamed(tracks[i]);
        if (i >= 19) {
            EXPECT_TRUE(t.empty()) << i;
            continue;
        }
        ASSERT_EQ(t.size(), 1u);
        EXPECT_DOUBLE_EQ(t[0].y, 15.5 + 5.0 * i);
        EXPECT_EQ(t[0].font, (Rec::FontState{QStringLiteral("Arial"), 10, true, true}));
        EXPECT_EQ(t[0].color, 0x0000FF00);
        // Cut at the area's bottom, and at its sides as far as a rounded offset reaches.
        ASSERT_TRUE(t[0].clip.has_value());
        // The sides lie half a millimetre outside the text area of 5.5 to 74.5, as rounding can
        // move a line by that much; top and bottom have no such allowance.
        EXPECT_EQ(*t[0].clip, QRectF(QPointF(5.0, 15.5), QPointF(75.0, 108.5)));
    }
}

TEST_F(PrintFixture, LongTextsWrapInsideTheirAreasAsOnScreen)
{
    s.lineHeight = [](const Rec::FontState&) { return 3.0; };
    // Two millimetres per character in any font, so the wrapping can be counted by hand.
    s.measure = [](const Rec::FontState&, const QString& t) { return 2.0 * double(t.size()); };
    doc.SealCount = 1;
    doc.SealShape = 0;
    doc.RearTitle = QString(40, u'背');  // 80 mm: wider than every area it goes into
    doc.TitleAlign = 1;
    doc.TitleOffsetMm = 0;
    doc.TitleText = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    print();
    struct Expect {
        QString text;
        double x, y;
        QRectF clip;
    };
    // In the header, "Title: " takes 14 mm and 27 characters 54, together 68 of the 69 mm; one
    // more would need 70. That leaves 13 of the 40 characters for the next line.
    const Expect expected[] = {
        // The MD seal caption: 30 characters fit its 60 mm; the next line starts
        // 3 mm lower, inside its 4.5 mm height, and shows cut off.
        {QString(30, u'背'), 75.5, 41.5, QRectF(QPointF(75.0, 41.5), QPointF(136.0, 41.5 + 4.498))},
        {QString(10, u'背'), 75.5, 44.5, QRectF(QPointF(75.0, 41.5), QPointF(136.0, 41.5 + 4.498))},
        // "Title: " and 27 characters in 69 mm; the rest begins 3 mm lower, inside the 4 mm header.
        {QStringLiteral("Title: ") + QString(27, u'背'), 5.5, 5.5, QRectF(QPointF(5.0, 5.5), QPointF(75.0, 9.5))},
        {QString(13, u'背'), 5.5, 8.5, QRectF(QPointF(5.0, 5.5), QPointF(75.0, 9.5))},
    };
    for (const Expect& e : expected) {
        const auto t = textsNamed(e.text);
        ASSERT_FALSE(t.empty()) << e.text.toStdString();
        EXPECT_FLOAT_EQ(t[0].x, e.x) << e.text.toStdString();
        EXPECT_FLOAT_EQ(t[0].y, e.y) << e.text.toStdString();
        ASSERT_TRUE(t[0].clip.has_value());
        EXPECT_FLOAT_EQ(t[0].clip->top(), e.clip.top());
        EXPECT_FLOAT_EQ(t[0].clip->bottom(), e.clip.bottom());
        EXPECT_FLOAT_EQ(t[0].clip->left(), e.clip.left());
        EXPECT_FLOAT_EQ(t[0].clip->right(), e.clip.right());
    }
    // The title wraps at word boundaries in its 51 mm (25 characters), each
    // line centred by its own width; the 35 mm block takes 12 lines at most.
    const QStringList titleLines = {"one two three four five", "six seven eight nine ten", "eleven twelve"};
    for (int i = 0; i < titleLines.size(); ++i) {
        const auto t = textsNamed(titleLines[i]);
        ASSERT_EQ(t.size(), 1u) << titleLines[i].toStdString();
        EXPECT_FLOAT_EQ(t[0].y, 5.5f + 3.0f * float(i));
        const double width = 2.0 * double(titleLines[i].size());
        // With 46 mm the free space is 5, half is 2.5, and the line starts 2 mm in; with 48 mm it
        // is 1.5, which also rounds to 2.
        EXPECT_DOUBLE_EQ(t[0].x, 75.5 + std::nearbyint((51 - width) / 2));
    }
}

TEST_F(PrintFixture, AlignmentOutsideTheCodesPrintsNothingOfThatText)
{
    doc.TitleText = QStringLiteral("題");
    doc.IndexText = QStringLiteral("曲");
    doc.TitleAlign = 3;
    doc.IndexAlign = -1;
    // An alignment code outside 0 to 2 drops that text alone; the print still runs to its end.
    print();
    EXPECT_TRUE(textsNamed(QStringLiteral("題")).empty());
    EXPECT_TRUE(textsNamed(QStringLiteral("曲")).empty());
    EXPECT_EQ(s.endDocs, 1);
}

TEST_F(PrintFixture, TextsOfAnyLengthPrint)
{
    // A 16-bit counter once stopped texts of 32766 characters or more.
    for (qsizetype n : {32765, 32766, 40000}) {
        s = Rec();
        // Without spaces there are no word boundaries, so these texts have to be broken inside the
        // word.
        doc.TitleText = QString(n, u'あ');
        doc.IndexText = QString(n, u'i');
        ASSERT_NO_THROW(print()) << n;
        // Wrapped into their areas, as far as their bottoms.
        ASSERT_FALSE(textsAt(75.5).empty());
        for (const auto& t : s.texts) {
            if (t.text.startsWith(u'あ')) {
                // What counts is a line's top: it may start just above the area's bottom and be
                // cut there.
                EXPECT_LT(t.y, 5.5 + 35);
                EXPECT_TRUE(doc.TitleText.startsWith(t.text));
            }
            if (t.text.startsWith(u'i')) {
                EXPECT_LT(t.y, 15.5 + 93);
            }
        }
    }
}

TEST_F(PrintFixture, AFailureLeavesAtOnceWithoutEndingTheDocument)
{
    for (const char* failing : {"ScaleMode", "Line", "Print", "FilledBox", "TextWidth", "EndDoc"}) {
        s = Rec();
        // A black background makes sure that a filled box is drawn, so the failure set for it can
        // happen.
        doc.TitleBackColor = 0;
        doc.TitleAlign = 1;
        // Set after the reset, since the new surface comes without it.
        s.failWhen = [&](const Rec::Call& c) { return c.op == failing; };
        EXPECT_THROW(print(), PrinterError) << failing;
        // The failing call is recorded before it throws, and nothing may follow it, not even the
        // end of a clip.
        EXPECT_EQ(s.calls.back().op, QString::fromLatin1(failing));
        EXPECT_EQ(s.endDocs, 0);
    }
}

TEST(RecordingSurface, PositionsUnitsAndLimits)
{
    Rec s;
    s.lineHeight = [](const Rec::FontState&) { return 5.0; };
    // Twips until a unit is chosen.
    s.SetCurrentX(1440);
    s.SetScaleMode(PrinterSurface::Millimetre);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 25.4);
    s.SetCurrentX(10);
    s.SetCurrentY(20);
    s.Print(QStringLiteral("ab"), false);  // half an em per character
    // Without a line break at the end, x moves on by the text's width, two half ems, and y stays.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 10 + Rec::EmMm(s.fontState()));
    EXPECT_DOUBLE_EQ(s.CurrentY(), 20);
    s.Print(QStringLiteral("x\r\nyy"), true);
    // The earlier "ab" is the first entry, "x" the second and "yy" the third. The final break then
    // takes y from 25 to 30.
    ASSERT_EQ(s.texts.size(), 3u);
    EXPECT_DOUBLE_EQ(s.texts[2].x, 0);  // a new line starts at the left edge
    EXPECT_DOUBLE_EQ(s.texts[2].y, 25);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 30);
    s.Print(QStringLiteral("lone\nLF"), false);  // a lone LF breaks the line too
    EXPECT_DOUBLE_EQ(s.CurrentY(), 35);
    // The widest line counts, not the sum: "abcd" is two ems, "ab" one, and the break at the end
    // adds nothing.
    EXPECT_DOUBLE_EQ(s.TextWidth(QStringLiteral("abcd\r\nab\r\n")), 2 * Rec::EmMm(s.fontState()));
    s.SetScaleMode(PrinterSurface::Centimetre);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 3.5);

    // The values on either side of the accepted draw styles 0 to 5; fill styles run from 0 to 7.
    for (int bad : {-1, 6})
        EXPECT_THROW(s.SetDrawStyle(bad), PrinterError) << bad;
    for (int bad : {0, 4, 8})
        EXPECT_THROW(s.SetScaleMode(bad), PrinterError) << bad;
    for (int bad : {-1, 8})
        EXPECT_THROW(s.SetFillStyle(bad), PrinterError) << bad;
    s.SetFontSize(0);  // keeps the size before
    EXPECT_EQ(s.fontState().size, 9);
}
