/*
 * Checks how a 32-bit colour value becomes a QColor and what the standard palette holds, with and
 * without a dark desktop. A value with its top bit set is an index into a fixed table of system
 * colours, and other values are plain RGB. The expected colours are the same under both themes, so
 * a result that followed the desktop's own palette would fail.
 */
#include "platform/SystemColors.h"
#include "support/DarkPalette.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>

TEST(SystemColors, ReferencesResolveToTheWindowsStandardColoursOnAnyDesktop)
{
    // Windows' standard scheme, by index.
    const quint32 standard[] = {
        0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
        0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0,
        0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xFFFFE1, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x000080, 0xC0C0C0,
    };
    for (bool dark : {false, true}) {
        // Holds the dark theme for one pass: it is destroyed at the end of the loop body, and the
        // light pass leaves it empty.
        std::optional<DarkDesktop> theme;
        if (dark)
            theme.emplace();
        for (int i = 0; i < int(std::size(standard)); ++i) {
            // The table is in QRgb order, red high, so 0x000080 is navy, while plain values passed
            // to ResolveColor have red in the low byte.
            const QColor expected = QColor::fromRgb(QRgb(standard[i]));
            EXPECT_EQ(ResolveColor(qint32(0x80000000u | quint32(i))), expected) << i << " dark " << dark;
            EXPECT_EQ(ResolveColor(qint32(0x80000000u | quint32(i)), QApplication::palette()), expected) << i;
        }
        EXPECT_EQ(ResolveColor(qint32(0x80000008u)), QColor(0, 0, 0));           // window text
        EXPECT_EQ(ResolveColor(qint32(0x80000005u)), QColor(255, 255, 255));     // window
        EXPECT_EQ(ResolveColor(qint32(0x8000000Fu)), QColor(0xC0, 0xC0, 0xC0));  // button face
        EXPECT_EQ(ResolveColor(qint32(0x800000FFu)), QColor(0, 0, 0));           // no such index
        EXPECT_EQ(ResolveColor(0x00332211), QColor(0x11, 0x22, 0x33));           // RGB, red low
    }
}

TEST(SystemColors, TheStandardPaletteKeepsTextsBlackOnADarkDesktop)
{
    DarkDesktop dark;
    const QPalette p = StandardPalette();
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(p.color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(p.color(QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(p.color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(p.color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(p.color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}
