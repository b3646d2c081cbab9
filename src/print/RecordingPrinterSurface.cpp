/*
 * Logs each overridden call with its arguments, then passes it to PrinterSurfaceBase, which calls
 * back drawLine, drawBox and drawText with the results. A test thus sees two sides: calls holds
 * what the caller asked for, in the caller's own unit, while lines, boxes and texts hold what came
 * out, in millimetres. Logging comes first throughout, and a call that failWhen rejects does not
 * reach the base class. SetSheetOffset and the reading of the current position are not logged.
 */
#include "print/RecordingPrinterSurface.h"

#include <QCoreApplication>
#include <utility>

std::vector<RecordingPrinterSurface::Call> RecordingPrinterSurface::callsOf(const QString& op) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

// Stores the call before asking failWhen, so a failing call is still the last entry in calls. The
// predicate gets a reference into that vector and must not add to it. The exception leaves before
// the caller's base-class step, so the surface's state stays as it was.
void RecordingPrinterSurface::record(Call call)
{
    calls.push_back(std::move(call));
    if (failWhen && failWhen(calls.back()))
        throw PrinterError(
            QCoreApplication::translate("PrinterSurface", "%1 に失敗しました。").arg(calls.back().op));
}

void RecordingPrinterSurface::SetScaleMode(int mode)
{
    record({QStringLiteral("ScaleMode"), {double(mode)}, {}});
    PrinterSurfaceBase::SetScaleMode(mode);
}

void RecordingPrinterSurface::SetDrawStyle(int style)
{
    record({QStringLiteral("DrawStyle"), {double(style)}, {}});
    PrinterSurfaceBase::SetDrawStyle(style);
}

void RecordingPrinterSurface::Line(double x1, double y1, double x2, double y2)
{
    // At the default unit of 25.4 / 1440 mm, a coordinate of 1440 is logged as 1440 and stands for
    // 25.4 mm.
    record({QStringLiteral("Line"), {x1, y1, x2, y2}, {}});
    PrinterSurfaceBase::Line(x1, y1, x2, y2);
}

void RecordingPrinterSurface::FilledBox(double x1, double y1, double x2, double y2)
{
    record({QStringLiteral("FilledBox"), {x1, y1, x2, y2}, {}});
    PrinterSurfaceBase::FilledBox(x1, y1, x2, y2);
}

void RecordingPrinterSurface::SetFontName(const QString& face)
{
    record({QStringLiteral("FontName"), {}, face});
    PrinterSurfaceBase::SetFontName(face);
}

void RecordingPrinterSurface::SetFontSize(double points)
{
    record({QStringLiteral("FontSize"), {points}, {}});
    PrinterSurfaceBase::SetFontSize(points);
}

void RecordingPrinterSurface::SetFontBold(bool on)
{
    record({QStringLiteral("FontBold"), {on ? 1.0 : 0.0}, {}});
    PrinterSurfaceBase::SetFontBold(on);
}

void RecordingPrinterSurface::SetFontItalic(bool on)
{
    record({QStringLiteral("FontItalic"), {on ? 1.0 : 0.0}, {}});
    PrinterSurfaceBase::SetFontItalic(on);
}

void RecordingPrinterSurface::SetForeColor(qint32 color)
{
    // A double holds every 32-bit integer exactly, so the colour can be compared without rounding.
    record({QStringLiteral("ForeColor"), {double(color)}, {}});
    PrinterSurfaceBase::SetForeColor(color);
}

void RecordingPrinterSurface::SetFillColor(qint32 color)
{
    record({QStringLiteral("FillColor"), {double(color)}, {}});
    PrinterSurfaceBase::SetFillColor(color);
}

void RecordingPrinterSurface::SetFillStyle(int style)
{
    record({QStringLiteral("FillStyle"), {double(style)}, {}});
    PrinterSurfaceBase::SetFillStyle(style);
}

void RecordingPrinterSurface::SetCurrentX(double x)
{
    record({QStringLiteral("CurrentX"), {x}, {}});
    PrinterSurfaceBase::SetCurrentX(x);
}

void RecordingPrinterSurface::SetCurrentY(double y)
{
    record({QStringLiteral("CurrentY"), {y}, {}});
    PrinterSurfaceBase::SetCurrentY(y);
}

void RecordingPrinterSurface::Print(const QString& text, bool endLine)
{
    // The text is logged whole, including its line breaks; drawText gets it one line at a time.
    record({QStringLiteral("Print"), {endLine ? 1.0 : 0.0}, text});
    PrinterSurfaceBase::Print(text, endLine);
}

double RecordingPrinterSurface::TextWidth(const QString& text)
{
    record({QStringLiteral("TextWidth"), {}, text});
    return PrinterSurfaceBase::TextWidth(text);
}

double RecordingPrinterSurface::TextHeight(const QString& text)
{
    record({QStringLiteral("TextHeight"), {}, text});
    return PrinterSurfaceBase::TextHeight(text);
}

void RecordingPrinterSurface::SetClip(double x1, double y1, double x2, double y2)
{
    record({QStringLiteral("Clip"), {x1, y1, x2, y2}, {}});
    PrinterSurfaceBase::SetClip(x1, y1, x2, y2);
}

void RecordingPrinterSurface::ResetClip()
{
    record({QStringLiteral("ResetClip"), {}, {}});
    PrinterSurfaceBase::ResetClip();
}

void RecordingPrinterSurface::NewPage()
{
    // newPages is counted in breakPage, so a rejected call leaves it unchanged.
    record({QStringLiteral("NewPage"), {}, {}});
    PrinterSurfaceBase::NewPage();
}

void RecordingPrinterSurface::EndDoc()
{
    record({QStringLiteral("EndDoc"), {}, {}});
    PrinterSurfaceBase::EndDoc();
}

double RecordingPrinterSurface::measureMm(const FontState& font, const QString& line)
{
    // The model counts UTF-16 units, so a surrogate pair is two characters. At 9 points an em is 9
    // * 25.4 / 72 = 3.175 mm, and four characters come to 6.35 mm.
    return measure ? measure(font, line) : EmMm(font) * 0.5 * double(line.size());
}

double RecordingPrinterSurface::lineHeightMm(const FontState& font)
{
    return lineHeight ? lineHeight(font) : EmMm(font);
}

void RecordingPrinterSurface::drawLine(double x1, double y1, double x2, double y2, const Pen& pen)
{
    lines.push_back({x1, y1, x2, y2, pen.style, pen.color});
}

void RecordingPrinterSurface::drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                                      int fillStyle)
{
    boxes.push_back({x1, y1, x2, y2, pen.style, pen.color, fillColor, fillStyle});
}

void RecordingPrinterSurface::drawText(double x, double y, const QString& line, const FontState& font,
                                       qint32 color)
{
    // The clip in force is copied, so a later SetClip or ResetClip does not change this entry.
    texts.push_back({x, y, line, font, color, clipMm()});
}
