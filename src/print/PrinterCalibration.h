#pragma once

#include <QPointF>
#include <QString>

class QSettings;

// How far a printer places the page off: kept per printer name in the user's
// settings, added to printer output only (never to PDF files).
namespace PrinterCalibration {

inline constexpr double kLimitMm = 10;  // either way
inline constexpr double kStepMm = 0.1;

// The user's settings of the program.
QSettings& UserSettings();

// The offset kept for the printer, (0, 0) when none; values out of range are clamped.
QPointF Offset(QSettings& settings, const QString& printerName);
void SetOffset(QSettings& settings, const QString& printerName, QPointF offsetMm);

// A value clamped to the limits and rounded to the step.
double Clamp(double mm);

}  // namespace PrinterCalibration
