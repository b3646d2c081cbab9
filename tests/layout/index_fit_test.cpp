/*
 * Checks that IndexFit::FirstCut gives the zero-based number of the first text line not wholly on
 * the card, or -1 when all fit. The expected values come from LineLayout itself: WholeLines counts
 * how many short numbered lines fit, and the table's texts are built around that count.
 */
#include "fonts/FontCatalogue.h"
#include "layout/IndexFit.h"
#include "layout/LineLayout.h"
#include "layout/SheetFont.h"
#include "layout/SheetGeometry.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// How many lines of `text` the card shows whole, laid out as the card lays it.
int WholeLines(const QString& text, const QFont& font)
{
    const SheetFont sheetFont(font);
    int whole = 0;
    for (const LineLayout::Line& l :
         LineLayout::Lay(text, SheetGeometry::kInnerWidth, SheetGeometry::kIndexHeight, sheetFont.metrics())) {
        // Lay also returns a line whose top is inside the area but whose bottom is past it, so the
        // bottom is tested here; 1e-6 absorbs rounding.
        if (l.top + sheetFont.lineSpacingMm() <= SheetGeometry::kIndexHeight + 1e-6)
            ++whole;
    }
    return whole;
}

// No break follows the last line, since that would add an empty one.
QString Lines(int count, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(line);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// The index's first line not wholly on the card, by the card's own layout:
// a wrapped line takes its lines.
TEST(IndexFit, FirstLineCutOffTheCard)
{
    SystemFontCatalogue fonts;
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QFont nine = fonts.font(face, 9, false, false);
    const int shown = WholeLines(Lines(200, QStringLiteral("Short")), nine);
    ASSERT_GT(shown, 10);
    // Below 40, the hundred-line case is sure to overflow.
    ASSERT_LT(shown, 40);

    const QString longTitle = QStringLiteral(
        "A title long enough to wrap over more than one line of the card, "
        "since it goes on and on and on and on and on");
    struct {
        const char* name;
        QString text;
        int cut;
    } cases[] = {
        {"every line whole", Lines(shown, QStringLiteral("Short")), -1},
        {"one line more", Lines(shown + 1, QStringLiteral("Short")), shown},
        {"a hundred", Lines(100, QStringLiteral("Short")), shown},
        {"wrapped lines count", longTitle + QStringLiteral("\r\n") + Lines(shown, QStringLiteral("Short")),
         -2},  // worked out below
        {"empty", QString(), -1},
    };
    for (auto& c : cases) {
        if (c.cut == -2) {
            const SheetFont sheetFont(nine);
            // The height of 1000 keeps the card's bottom from cutting the title's rows short.
            const auto wrapped = LineLayout::Lay(longTitle, SheetGeometry::kInnerWidth, 1000, sheetFont.metrics());
            ASSERT_GT(wrapped.size(), 1u);
            c.cut = shown - int(wrapped.size()) + 1;
        }
        EXPECT_EQ(IndexFit::FirstCut(c.text, nine), c.cut) << c.name;
        EXPECT_EQ(IndexFit::FirstCut(c.text, face, 9, false, false, fonts), c.cut) << c.name;
    }
    // Smaller type holds more.
    EXPECT_EQ(IndexFit::FirstCut(Lines(shown + 1, QStringLiteral("Short")), face, 8, false, false, fonts), -1);
    EXPECT_EQ(IndexFit::FirstCut(QStringLiteral("x"), face, IndexFit::LargestSize() + 1, false, false, fonts), 0)
        << "no line of a size past the largest fits";
}
