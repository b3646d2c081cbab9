#pragma once

// The calibration page drawn at 10 pixels to the millimetre, with the dark
// pixels inside its square's text area and those to the right of the square.

#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "print/CalibrationPage.h"
#include "support/PdfTools.h"

#include <QImage>

struct CalibrationInk {
    QImage page;
    int inside = 0;
    int outside = 0;
};

inline CalibrationInk DrawCalibrationPage()
{
    SystemFontCatalogue fonts;
    const double dpi = 254;  // 10 pixels to the millimetre
    CalibrationInk ink;
    ink.page = RenderPageImage([](PrinterSurface& s) { PrintCalibrationPage(s); }, fonts, QSizeF(210, 297),
                               QPointF(0, 0), dpi);
    for (int y = 120; y < 1080; ++y) {
        for (int x = 110; x < 1095; ++x)
            ink.inside += Dark(ink.page, x, y) ? 1 : 0;
        for (int x = 1106; x < 1800; ++x)
            ink.outside += Dark(ink.page, x, y) ? 1 : 0;
    }
    return ink;
}
