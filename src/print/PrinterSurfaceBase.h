#pragma once

#include "document/LabelDocument.h"
#include "print/PrinterSurface.h"

#include <QColor>
#include <QRectF>
#include <optional>

// What the surfaces share: the unit, the pen, fill and font settings, the
// current position and how a printed text moves it. Subclasses measure and
// draw; everything reaches them in millimetres.
class PrinterSurfaceBase : public PrinterSurface {
public:
    struct FontState {
        QString face = kDefaultFace;
        double size = 9;
        bool bold = false;
        bool italic = false;
        bool operator==(const FontState&) const = default;
    };

    void SetScaleMode(int mode) override;
    void SetDrawStyle(int style) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void FilledBox(double x1, double y1, double x2, double y2) override;
    void SetFontName(const QString& face) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool on) override;
    void SetFontItalic(bool on) override;
    void SetForeColor(qint32 color) override;
    void SetFillColor(qint32 color) override;
    void SetFillStyle(int style) override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override;
    double CurrentY() const override;
    void Print(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void SetClip(double x1, double y1, double x2, double y2) override;
    void ResetClip() override;
    void SetSheetOffset(double xMm, double yMm) override;
    void NewPage() override;
    void EndDoc() override;

    int drawStyle() const { return m_drawStyle; }
    qint32 foreColor() const { return m_foreColor; }
    qint32 fillColor() const { return m_fillColor; }
    int fillStyle() const { return m_fillStyle; }
    const FontState& fontState() const { return m_font; }

protected:
    struct Pen {
        int style;
        qint32 color;
    };
    // Resolution of the device, for ScaleMode 3 (pixels).
    virtual double deviceDpi() const = 0;
    virtual double measureMm(const FontState& font, const QString& line) = 0;
    virtual double lineHeightMm(const FontState& font) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const Pen& pen) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                         int fillStyle) = 0;
    // One line of text, no line break in it, top-left corner at (x, y).
    virtual void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) = 0;
    virtual void breakPage() = 0;
    virtual void finishDocument() = 0;
    // Where texts show, in millimetres; nullopt for everywhere.
    const std::optional<QRectF>& clipMm() const { return m_clipMm; }

private:
    double toMm(double v) const { return v * m_mmPerUnit; }
    void newLine();

    double m_mmPerUnit = 25.4 / 1440.0;
    int m_drawStyle = Solid;
    qint32 m_foreColor = 0;
    qint32 m_fillColor = 0;
    int m_fillStyle = 1;  // transparent, until a fill is chosen
    FontState m_font;
    double m_xMm = 0;
    double m_yMm = 0;
    std::optional<QRectF> m_clipMm;  // with the offset
    double m_offsetXMm = 0;
    double m_offsetYMm = 0;
};
