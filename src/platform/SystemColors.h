#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Turns a stored colour value into a colour to draw with: RGB 0x00BBGGRR, or
// a system-colour reference. References resolve from the fixed table of the
// Windows standard colours (window text black, window white, button face
// light grey...), never from the desktop's palette: a label looks, prints and
// exports the same under a dark desktop theme as anywhere else.
QColor ResolveColor(qint32 value);

// For drawing code that passes its widget's palette: the palette is not consulted.
inline QColor ResolveColor(qint32 value, const QPalette&) { return ResolveColor(value); }

// The Windows standard colour of a system-colour index (0 to 29); black for
// an index Windows does not know.
QColor StandardSystemColor(int index);

// A palette of the standard colours, for windows whose colours are fixed
// (the yellow editors): their texts stay black on a dark desktop.
QPalette StandardPalette();

// The fixed yellows of the editors and the file selector: the window, and
// the paler one behind the field captions.
inline const QColor kEditorYellow(255, 255, 0);
inline const QColor kEditorPaleYellow(255, 255, 128);

// The stored value of an RGB colour.
qint32 ColorValue(const QColor& color);
