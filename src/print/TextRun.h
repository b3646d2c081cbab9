#pragma once

#include <QPointF>
#include <QString>

class QFont;
class QPainter;

// Draws one line of text with its baseline's start at `at`, in the painter's
// pen colour. On raster devices Qt draws large or scaled glyphs as outlines
// and then drops the bold it makes up for a face that has none (the Japanese
// stand-in faces): there the outline is thickened instead, so that an
// image of the page (the print preview) shows the weight the paper has.
void DrawTextRun(QPainter& p, const QFont& font, QPointF at, const QString& text);
