#pragma once

class PrinterSurface;

// The page that shows how far a printer places things off: rulers along the
// top and the left edge from the origin, a tick every 10 mm (numbered every
// 10) and every 5 mm, and a 100 mm square from (10, 10) to (110, 110). Ends
// the document. Throws PrinterError.
void PrintCalibrationPage(PrinterSurface& surface);

namespace CalibrationPage {
inline constexpr double kRulerLengthMm = 180;
inline constexpr double kSquareFromMm = 10;
inline constexpr double kSquareSizeMm = 100;
}  // namespace CalibrationPage
