#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Turns a stored colour value into a colour to draw with: RGB 0x00BBGGRR, or
// a system-colour reference resolved from the palette at drawing time.
QColor ResolveColor(qint32 value, const QPalette& palette);
QColor ResolveColor(qint32 value);  // the application palette

// The stored value of an RGB colour.
qint32 ColorValue(const QColor& color);
