#pragma once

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
