#include "platform/SystemColors.h"

#include <QGuiApplication>

QColor ResolveColor(qint32 value, const QPalette& pal)
{
    const quint32 v = quint32(value);
    if (!(v & 0x80000000u))
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    // Windows system-colour indices; "window" there is the content background (Base).
    switch (v & 0xFF) {
    case 1: return pal.color(QPalette::Window);  // desktop
    case 2:
    case 3: return pal.color(QPalette::Highlight);        // captions
    case 4: return pal.color(QPalette::Window);           // menu
    case 5: return pal.color(QPalette::Base);             // window background
    case 6: return pal.color(QPalette::Dark);             // window frame
    case 7: return pal.color(QPalette::WindowText);       // menu text
    case 8: return pal.color(QPalette::Text);             // window text
    case 9: return pal.color(QPalette::HighlightedText);  // caption text
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Mid);
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);
    case 21: return pal.color(QPalette::Shadow);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Text);
    }
}

QColor ResolveColor(qint32 value) { return ResolveColor(value, QGuiApplication::palette()); }

qint32 ColorValue(const QColor& c)
{
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}
