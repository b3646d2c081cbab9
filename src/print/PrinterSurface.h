#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

// A failure of the printer surface: an operation it cannot do, or a printer
// that cannot take the page. The Print command answers it.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// The printer drawing surface the sheet is printed on. Coordinates are in the
// unit ScaleMode chose (twips until then), origin at the top left of the
// printable area. Every operation may throw PrinterError.
class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;

    enum ScaleModeCode { Twip = 1, Point = 2, Pixel = 3, Inch = 5, Millimetre = 6, Centimetre = 7 };
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent.
    enum DrawStyleCode { Solid = 0, Dash, Dot, DashDot, DashDotDot, Transparent };

    virtual void SetScaleMode(int mode) = 0;
    virtual void SetDrawStyle(int style) = 0;
    // A line in ForeColor and DrawStyle.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // The box with these two corners, outlined in ForeColor and filled by FillColor/FillStyle.
    virtual void FilledBox(double x1, double y1, double x2, double y2) = 0;

    virtual void SetFontName(const QString& face) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    // Colours are stored values: RGB 0x00BBGGRR or a system-colour reference.
    virtual void SetForeColor(qint32 color) = 0;
    virtual void SetFillColor(qint32 color) = 0;
    // 0 solid, 1 transparent, 2 to 7 hatch patterns.
    virtual void SetFillStyle(int style) = 0;

    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;

    // Prints at the current position (top-left corner of the text). A line
    // break inside or at the end moves to the start of the next line, one line
    // height lower; endLine adds one more such move after the text.
    virtual void Print(const QString& text, bool endLine) = 0;
    // Width of the widest line of the text; line breaks do not count.
    virtual double TextWidth(const QString& text) = 0;
    // Height of the text's lines, one line height of the current font each.
    virtual double TextHeight(const QString& text) = 0;

    // Texts printed from now on show only inside this box (lines and boxes
    // are never cut); ResetClip shows everything again.
    virtual void SetClip(double x1, double y1, double x2, double y2) = 0;
    virtual void ResetClip() = 0;

    // Moves everything drawn from now on this far, in millimetres (a sheet of a
    // collection lower on its page); the positions set and read stay the sheet's own.
    virtual void SetSheetOffset(double xMm, double yMm) = 0;
    // Ends the page; what follows goes on a new one, in the same unit, pen and font.
    virtual void NewPage() = 0;
    // Ends the document and releases the page.
    virtual void EndDoc() = 0;
};
