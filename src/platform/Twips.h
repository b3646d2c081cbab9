#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Window layouts given in twips (1/1440 inch), turned into pixels at a
// logical DPI. Every place is positive, so rounding half up is all it needs.
inline int TwipsToPixels(int twips, double dpi) { return qRound(twips * dpi / 1440.0); }

// The logical DPI of the widget's screen; 96 without one.
inline double LogicalDpi(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

inline int Twips(int twips, const QWidget* w) { return TwipsToPixels(twips, LogicalDpi(w)); }

inline QRect TwipsRect(int left, int top, int width, int height, const QWidget* w)
{
    return QRect(Twips(left, w), Twips(top, w), Twips(width, w), Twips(height, w));
}

// The client width a window needs for the window manager to show its caption
// whole: the text in the bold face title bars use, beside an icon and three
// buttons of about a line's height each, and the bar's margins.
inline int CaptionWidth(const QString& caption, const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(caption) + 4 * metrics.height() * 3 / 2 + 24;
}
