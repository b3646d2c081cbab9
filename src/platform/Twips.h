#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

// Window layouts given in twips (1/1440 inch), turned into pixels through
// the screen's logical DPI.
inline double LogicalDpi(const QWidget* w)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

inline int Twips(int twips, const QWidget* w) { return qRound(twips * LogicalDpi(w) / 1440.0); }

inline QRect TwipsRect(int left, int top, int width, int height, const QWidget* w)
{
    return QRect(Twips(left, w), Twips(top, w), Twips(width, w), Twips(height, w));
}
