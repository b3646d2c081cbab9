#pragma once

#include "document/LabelDocument.h"

#include <QPointF>
#include <QString>
#include <functional>

class FontCatalogue;
class PrinterSurface;
class QPrinter;

// The sheet on the printer chosen in the print dialog. On a CUPS queue the
// page goes to the scheduler as a PDF through libcups, so every refusal is
// seen; elsewhere Qt's own printer engine draws it. The origin is the
// printable area's corner the printer reports, moved by `offsetMm`; 100 mm on
// the sheet are 100 mm on paper. Throws PrinterError.
struct PrinterJob {
    QString title;     // the job's name in the queue
    QPointF offsetMm;  // the printer's calibration
};

// Both return the id of the job the scheduler took, 0 where none is known.
int PrintSheetOnPrinter(const LabelDocument& doc, const FontCatalogue& fonts, QPrinter& printer,
                        const PrinterJob& job);

// Any drawing (it ends the document) on the printer, the same way.
int PrintOnPrinter(const std::function<void(PrinterSurface&)>& draw, const FontCatalogue& fonts, QPrinter& printer,
                   const PrinterJob& job);

// The corner of the printable area from the paper's corner, in millimetres,
// as the printer reports it for its paper and orientation.
QPointF PrintableCornerMm(const QPrinter& printer);

// Whether prints on this printer go through libcups.
bool PrintsThroughCups(const QPrinter& printer);

// Why the printing system does not answer; empty when it does, or when this
// machine has none.
QString PrintSystemFailure();
