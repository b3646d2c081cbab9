#include "platform/SystemColors.h"

#include <array>

namespace {

// Windows' standard colour scheme, by system-colour index (0xRRGGBB).
constexpr std::array<quint32, 30> kStandard = {
    0xC0C0C0,  //  0 scroll bar
    0x008080,  //  1 desktop
    0x000080,  //  2 active caption
    0x808080,  //  3 inactive caption
    0xC0C0C0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x000080,  // 13 highlight
    0xFFFFFF,  // 14 highlighted text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0x000080,  // 25 hot-tracked item
    0xA6CAF0,  // 26 active caption gradient
    0xC0C0C0,  // 27 inactive caption gradient
    0x000080,  // 28 menu highlight
    0xC0C0C0,  // 29 menu bar
};

}  // namespace

QColor StandardSystemColor(int index)
{
    if (index < 0 || index >= int(kStandard.size()))
        return QColor(0, 0, 0);
    return QColor::fromRgb(QRgb(kStandard[size_t(index)]));
}

QColor ResolveColor(qint32 value)
{
    const quint32 v = quint32(value);
    if (!(v & 0x80000000u))
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    return StandardSystemColor(int(v & 0xFF));
}

QPalette StandardPalette()
{
    auto c = [](int index) { return StandardSystemColor(index); };
    // window text, button, light, dark, mid, text, bright text, base, window
    QPalette pal(c(8), c(15), c(20), c(16), QColor(0xA0, 0xA0, 0xA0), c(8), c(14), c(5), c(15));
    pal.setColor(QPalette::ButtonText, c(18));
    pal.setColor(QPalette::Highlight, c(13));
    pal.setColor(QPalette::HighlightedText, c(14));
    pal.setColor(QPalette::ToolTipBase, c(24));
    pal.setColor(QPalette::ToolTipText, c(23));
    pal.setColor(QPalette::PlaceholderText, c(17));
    pal.setColor(QPalette::Shadow, c(21));
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, c(17));
    return pal;
}

qint32 ColorValue(const QColor& c)
{
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}
