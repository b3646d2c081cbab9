#pragma once

#include "print/PrinterSurfaceBase.h"

#include <QList>
#include <functional>
#include <vector>

// Keeps every call and everything drawn, in millimetres, for tests and
// benchmarks. Text widths and line heights come from a simple model unless
// replaced; any call can be made to fail.
class RecordingPrinterSurface : public PrinterSurfaceBase {
public:
    struct Call {
        QString op;  // the surface's name: "ScaleMode", "Line", "Print", ...
        QList<double> values;
        QString text;
    };
    struct DrawnLine {
        double x1, y1, x2, y2;
        int style;
        qint32 color;
    };
    struct DrawnBox {
        double x1, y1, x2, y2;
        int style;
        qint32 color;
        qint32 fillColor;
        int fillStyle;
    };
    struct DrawnText {
        double x, y;
        QString text;
        FontState font;
        qint32 color;
        std::optional<QRectF> clip;  // millimetres
    };

    std::vector<Call> calls;
    std::vector<DrawnLine> lines;
    std::vector<DrawnBox> boxes;
    std::vector<DrawnText> texts;
    int endDocs = 0;
    int newPages = 0;

    // Half an em per character, one em per line, unless replaced.
    std::function<double(const FontState&, const QString&)> measure;
    std::function<double(const FontState&)> lineHeight;
    // Asked before each call runs; true makes that call fail.
    std::function<bool(const Call&)> failWhen;

    static double EmMm(const FontState& f) { return f.size * 25.4 / 72.0; }
    // The calls named `op`, in order.
    std::vector<Call> callsOf(const QString& op) const;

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
    void Print(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    void SetClip(double x1, double y1, double x2, double y2) override;
    void ResetClip() override;
    void NewPage() override;
    void EndDoc() override;

protected:
    double deviceDpi() const override { return 600; }
    double measureMm(const FontState& font, const QString& line) override;
    double lineHeightMm(const FontState& font) override;
    void drawLine(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                 int fillStyle) override;
    void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) override;
    void breakPage() override { ++newPages; }
    void finishDocument() override { ++endDocs; }

private:
    void record(Call call);
};
