#include "layout/LineLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One millimetre per character, one per line.
const LineLayout::Metrics kOnePerChar{[](const QString& run) { return double(run.size()); }, 1.0};

QStringList texts(const std::vector<LineLayout::Line>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << l.text;
    return out;
}

}  // namespace

TEST(LineLayout, ParagraphsWrappingAndTheAreasBottom)
{
    struct Case {
        const char* text;
        double width, height;
        QStringList lines;
    };
    const Case cases[] = {
        // Line breaks: CR LF, a lone LF or CR; an empty text is one empty line.
        {"", 10, 10, {""}},
        {"a", 10, 10, {"a"}},
        {"a\r\nb", 10, 10, {"a", "b"}},
        {"a\r\n", 10, 10, {"a", ""}},
        {"a\nb\r", 10, 10, {"a", "b", ""}},
        {"\r\n\r\n", 10, 10, {"", "", ""}},
        {"a\rb\n\rc\r\r\nd", 10, 10, {"a", "b", "", "c", "", "d"}},
        {"\n\r\n\rab\n", 10, 10, {"", "", "", "ab", ""}},
        // Words wrap; the spaces they break at go; a line's own trailing spaces stay.
        {"aaa bbb", 5, 10, {"aaa", "bbb"}},
        {"aa   bb", 3, 10, {"aa", "bb"}},
        {"aa bb  ", 10, 10, {"aa bb  "}},
        {"aa bb      ", 6, 10, {"aa bb"}},
        {"aaaa bb   ", 4, 10, {"aaaa", "bb"}},
        {"aaaa bb  ", 4, 10, {"aaaa", "bb  "}},
        {"one two three", 7, 10, {"one two", "three"}},
        // A word wider than the area breaks between characters.
        {"abcdefgh", 3, 10, {"abc", "def", "gh"}},
        {"x abcdefgh", 3, 10, {"x", "abc", "def", "gh"}},
        // Japanese breaks between characters.
        {"あいうえお", 2, 10, {"あい", "うえ", "お"}},
        // Lines whose top lies inside the area: tops 0, 1, 2, 3 in 3.5.
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", 10, 3.5, {"1", "2", "3", "4"}},
        {"abcdefghij", 2, 2, {"ab", "cd"}},
        {"1\r\n2", 10, 1, {"1"}},
        {"1", 10, 0, {}},
        // At least one character a line, even when none fits.
        {"abc", 0.5, 10, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto lines = LineLayout::Lay(text, c.width, c.height, kOnePerChar);
        EXPECT_EQ(texts(lines), c.lines) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(lines[i].top, double(i)) << c.text;
            EXPECT_DOUBLE_EQ(lines[i].width, double(lines[i].text.size())) << c.text;
        }
    }
}

TEST(LineLayout, LongTextsStopAtTheBottomWithoutMeasuringTheRest)
{
    int measured = 0;
    const LineLayout::Metrics counting{[&](const QString& run) {
                                           measured += int(run.size());
                                           return double(run.size());
                                       },
                                       1.0};
    QStringList tracks;
    for (int i = 0; i < 2000; ++i)
        tracks << QStringLiteral("%1 track").arg(i);
    const auto lines = LineLayout::Lay(tracks.join(QStringLiteral("\r\n")), 69, 27.5, counting);
    EXPECT_EQ(lines.size(), 28u);
    EXPECT_LT(measured, 28 * 12);
}

TEST(LineLayout, AHugeParagraphIsMeasuredOnlyAsFarAsItCanShow)
{
    // 16 Mi characters in one line, in words and as one word.
    for (const QString& unit : {QStringLiteral("ab "), QStringLiteral("x")}) {
        SCOPED_TRACE(unit.toStdString());
        const QString huge = unit.repeated((16 << 20) / unit.size());
        qsizetype longest = 0;
        const LineLayout::Metrics counting{[&longest](const QString& run) {
                                               longest = std::max(longest, run.size());
                                               return double(run.size());
                                           },
                                           1.0};
        const auto lines = LineLayout::Lay(huge, 10, 3.5, counting);
        EXPECT_EQ(texts(lines), texts(LineLayout::Lay(huge.left(200), 10, 3.5, kOnePerChar)));
        EXPECT_LE(longest, 5 * 4096);  // the four lines that can show, and one more
    }
}

// A paragraph is looked at only as far as the area can show; where its lines
// take more characters than that (characters of no width), the next
// paragraph is still found after it.
TEST(LineLayout, TheParagraphAfterOneOfCharactersWithoutWidth)
{
    const LineLayout::Metrics noWidth{[](const QString&) { return 0.0; }, 1.0};
    const QString wide = QString(30'000, u'x');
    for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        SCOPED_TRACE(end.toStdString());
        const auto lines = LineLayout::Lay(wide + end + QStringLiteral("b\r\nc"), 10, 3.5, noWidth);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(lines[0].text.startsWith(u'x'));
        EXPECT_EQ(lines[1].text, QStringLiteral("b"));
        EXPECT_EQ(lines[2].text, QStringLiteral("c"));
    }
}
