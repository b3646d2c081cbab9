/*
 * Holds the pen, fill, font, clip and current position between calls and turns the caller's units
 * into millimetres for the device's drawing functions. The position is kept without the sheet
 * offset, which is added only as something is drawn or a clip is set. Settings apply to later
 * calls, so unit, font and colours must be set before the drawing that needs them.
 */
#include "print/PrinterSurfaceBase.h"

#include "document/LineSplit.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

// Print, TextWidth and TextHeight all split here, so measured and printed lines agree.
QStringList splitLines(const QString& text) { return LineSplit::Split(text, LineSplit::Rule::LineFeedDroppingCr); }

}  // namespace

void PrinterSurfaceBase::SetScaleMode(int mode)
{
    double mmPerUnit = 0;
    switch (mode) {
    case Twip: mmPerUnit = 25.4 / 1440.0; break;
    case Point: mmPerUnit = 25.4 / 72.0; break;
    // A pixel depends on the device: at 1200 dpi it is about 0.021 mm.
    case Pixel: mmPerUnit = 25.4 / deviceDpi(); break;
    case Inch: mmPerUnit = 25.4; break;
    case Millimetre: mmPerUnit = 1; break;
    case Centimetre: mmPerUnit = 10; break;
    default:
        throw PrinterError(
            QCoreApplication::translate("PrinterSurface", "座標の単位 %1 は使えません。").arg(mode));
    }
    // Reached only for a known mode; a refused one leaves the earlier unit in force.
    m_mmPerUnit = mmPerUnit;
}

void PrinterSurfaceBase::SetDrawStyle(int style)
{
    if (style < Solid || style > Transparent)
        throw PrinterError(QCoreApplication::translate("PrinterSurface", "線の種類 %1 は使えません。").arg(style));
    m_drawStyle = style;
}

void PrinterSurfaceBase::Line(double x1, double y1, double x2, double y2)
{
    drawLine(toMm(x1) + m_offsetXMm, toMm(y1) + m_offsetYMm, toMm(x2) + m_offsetXMm, toMm(y2) + m_offsetYMm,
             Pen{m_drawStyle, m_foreColor});
}

void PrinterSurfaceBase::FilledBox(double x1, double y1, double x2, double y2)
{
    drawBox(toMm(x1) + m_offsetXMm, toMm(y1) + m_offsetYMm, toMm(x2) + m_offsetXMm, toMm(y2) + m_offsetYMm,
            Pen{m_drawStyle, m_foreColor}, m_fillColor, m_fillStyle);
}

void PrinterSurfaceBase::SetFontName(const QString& face) { m_font.face = face; }

void PrinterSurfaceBase::SetFontSize(double points)
{
    // A size of nothing keeps the size before, as the preview does.
    if (points > 0)
        m_font.size = points;
}

void PrinterSurfaceBase::SetFontBold(bool on) { m_font.bold = on; }
void PrinterSurfaceBase::SetFontItalic(bool on) { m_font.italic = on; }
void PrinterSurfaceBase::SetForeColor(qint32 color) { m_foreColor = color; }
void PrinterSurfaceBase::SetFillColor(qint32 color) { m_fillColor = color; }

void PrinterSurfaceBase::SetFillStyle(int style)
{
    if (style < 0 || style > 7)
        throw PrinterError(
            QCoreApplication::translate("PrinterSurface", "塗りつぶしの種類 %1 は使えません。").arg(style));
    m_fillStyle = style;
}

void PrinterSurfaceBase::SetCurrentX(double x) { m_xMm = toMm(x); }
void PrinterSurfaceBase::SetCurrentY(double y) { m_yMm = toMm(y); }
// Since the position is held in millimetres, changing the unit does not move it: 25.4 mm reads as
// 1440 in twips and as 1 in inches.
double PrinterSurfaceBase::CurrentX() const { return m_xMm / m_mmPerUnit; }
double PrinterSurfaceBase::CurrentY() const { return m_yMm / m_mmPerUnit; }

void PrinterSurfaceBase::newLine()
{
    // Back to the sheet's left edge, not to where the text began.
    m_xMm = 0;
    m_yMm += lineHeightMm(m_font);
}

void PrinterSurfaceBase::Print(const QString& text, bool endLine)
{
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            newLine();
        const QString& line = lines[i];
        // An empty line draws nothing, but its break has already moved the position down.
        if (line.isEmpty())
            continue;
        drawText(m_xMm + m_offsetXMm, m_yMm + m_offsetYMm, line, m_font, m_foreColor);
        // Moves past the text, so the next Print without a break continues on the same line.
        m_xMm += measureMm(m_font, line);
    }
    if (endLine)
        newLine();
}

double PrinterSurfaceBase::TextWidth(const QString& text)
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        if (!line.isEmpty())
            widest = std::max(widest, measureMm(m_font, line));
    return widest / m_mmPerUnit;
}

double PrinterSurfaceBase::TextHeight(const QString& text)
{
    return double(splitLines(text).size()) * lineHeightMm(m_font) / m_mmPerUnit;
}

void PrinterSurfaceBase::SetClip(double x1, double y1, double x2, double y2)
{
    // The corners may come in any order. The offset is fixed into the box here, so a later
    // SetSheetOffset does not move a clip already set.
    m_clipMm = QRectF(QPointF(toMm(x1), toMm(y1)), QPointF(toMm(x2), toMm(y2)))
                   .normalized()
                   .translated(m_offsetXMm, m_offsetYMm);
}

void PrinterSurfaceBase::ResetClip() { m_clipMm.reset(); }

void PrinterSurfaceBase::SetSheetOffset(double xMm, double yMm)
{
    // Replaces the earlier offset rather than adding to it.
    m_offsetXMm = xMm;
    m_offsetYMm = yMm;
}

void PrinterSurfaceBase::NewPage() { breakPage(); }

void PrinterSurfaceBase::EndDoc() { finishDocument(); }
