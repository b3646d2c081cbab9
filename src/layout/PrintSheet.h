#pragma once

#include "document/LabelDocument.h"
#include "platform/QtPrinterSurface.h"

#include <QByteArray>
#include <QPageSize>
#include <QStringList>

class FontCatalogue;
class PrinterSurface;
class QPagedPaintDevice;
class QPrinter;

// Draws the sheet on the surface in millimetres and ends the document. Answers
// no failure itself: a PrinterError leaves at the failing step.
void PrintSheet(const LabelDocument& doc, PrinterSurface& surface);

// A text cut into lines after each LF, the line break staying at the end of
// its line; the text after the last LF is the last line, empty when the text
// ends with a line break.
QStringList CutIntoPrintLines(const QString& text);

// Prints one text block: lines from (x0, y0) down, each aligned by its own
// width inside `width` with the offset rounded to whole units, a half going
// to the even neighbour. Nothing for an alignment other than 0, 1 or 2.
void PrintTextBlock(PrinterSurface& surface, const QString& text, double x0, double y0,
                    double width, int align);

// The sheet on a printer or another paged device (throws PrinterError).
void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPagedPaintDevice& device);
// On a QPrinter, whose part of the surface comes with print support.
inline void PrintSheetOn(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer)
{
    QtPrinterSurface surface(printer, fonts);
    PrintSheet(doc, surface);
}

// The sheet as the bytes of a one-page PDF whose page corner is the origin
// (throws PrinterError).
QByteArray RenderSheetPdf(const LabelDocument& doc, const FontCatalogue& fonts, const QPageSize& pageSize);
