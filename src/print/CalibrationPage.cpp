/*
 * Draws one fixed test sheet, in millimetres, on the surface it is given: two rulers from the
 * origin, a square at a known distance from it, and text inside the square that says what to
 * measure. Scale, pen and font are state of the surface, so they are set before the first drawing
 * call and hold for the calls after it.
 */
#include "print/CalibrationPage.h"

#include "document/LabelDocument.h"
#include "print/PrinterSurface.h"

#include <QCoreApplication>
#include <QString>

using namespace CalibrationPage;

void PrintCalibrationPage(PrinterSurface& s)
{
    s.SetScaleMode(PrinterSurface::Millimetre);
    s.SetDrawStyle(PrinterSurface::Solid);
    s.SetForeColor(0);
    s.SetFontName(kDefaultFace);
    s.SetFontSize(7);
    s.SetFontBold(false);
    s.SetFontItalic(false);
    // The rulers lie on the origin's edges: what a printer cuts off is missing from them.
    s.Line(0, 0, kRulerLengthMm, 0);
    s.Line(0, 0, 0, kRulerLengthMm);
    for (int mm = 0; mm <= int(kRulerLengthMm); mm += 5) {
        // Multiples of 10 get a 4 mm tick, the steps between 2 mm: 15 draws 2 mm and no number, 20
        // draws 4 mm and "20".
        const double tick = mm % 10 == 0 ? 4 : 2;
        s.Line(mm, 0, mm, tick);
        s.Line(0, mm, tick, mm);
        if (mm % 10 == 0 && mm > 0) {
            s.SetCurrentX(mm + 0.5);
            s.SetCurrentY(2.2);
            s.Print(QString::number(mm), false);
            s.SetCurrentX(2.2);
            s.SetCurrentY(mm + 0.5);
            s.Print(QString::number(mm), false);
        }
    }
    const double a = kSquareFromMm, b = kSquareFromMm + kSquareSizeMm;
    s.Line(a, a, b, a);
    s.Line(b, a, b, b);
    s.Line(b, b, a, b);
    s.Line(a, b, a, a);
    s.SetFontSize(10);
    s.SetCurrentX(a + 5);
    s.SetCurrentY(a + 5);
    s.Print(QCoreApplication::translate("CalibrationPage", "Qorv95 印刷位置の補正"), true);
    // Short lines: a text across the square's edges would hide them.
    for (const char* line : {QT_TRANSLATE_NOOP("CalibrationPage", "四角の一辺は 100 mm、左上の角は"),
                             QT_TRANSLATE_NOOP("CalibrationPage", "原点から右へ 10 mm、下へ 10 mm です。"),
                             QT_TRANSLATE_NOOP("CalibrationPage", "用紙の左上から四角の左辺と上辺までを"),
                             QT_TRANSLATE_NOOP("CalibrationPage", "測り、ずれを入力してください。")}) {
        // Only X is set for each line; Y follows from the Print before it.
        s.SetCurrentX(a + 5);
        s.Print(QCoreApplication::translate("CalibrationPage", line), true);
    }
    s.EndDoc();
}
