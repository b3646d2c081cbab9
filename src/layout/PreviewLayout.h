#pragma once

#include "document/LabelDocument.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>

class FontCatalogue;
class MessageService;

// The named elements of the main window's preview. RedrawPreview only sets
// their properties; PreviewPainter draws them.
enum class LineStyle { None, Solid, Dash, Dot, DashDot, DashDotDot };
enum class TextAlign { Left, Center, Right };

struct LineElement {
    LineStyle style = LineStyle::Solid;
    QPointF p1;
    QPointF p2;
};

struct TextElement {
    bool visible = true;
    bool isTextArea = false;  // text areas draw above the lines and labels
    TextAlign align = TextAlign::Left;
    QRectF rect;                  // millimetres
    QString face = kDefaultFace;  // the stored name; the catalogue maps it
    double size = 9;
    bool bold = false;
    bool italic = false;
    qint32 foreColor = SystemColor::WindowText;
    qint32 backColor = kWhite;
    bool opaque = true;
    QString text;
};

struct PreviewElements {
    std::array<LineElement, 9> Line;  // Line1 .. Line9
    TextElement Label1, Label2, Label3, Label4, lblDamy;
    TextElement txtT, txtTC, txtTR;
    TextElement txtA, txtAC, txtAR;

    // As the window is designed, before the first layout.
    static PreviewElements DesignState();

    // Element by its object name, or nullptr.
    const TextElement* text(const QString& name) const;
    // The text elements in drawing order with their names.
    std::array<std::pair<const char*, const TextElement*>, 11> texts() const;
};

// Lays the whole sheet out again from the document. A face that cannot be
// applied is answered with the "Font Error" message (once per run) and the
// element's face field in the document becomes "ＭＳ Ｐゴシック".
void RedrawPreview(LabelDocument& doc, PreviewElements& el, const FontCatalogue& fonts, MessageService& messages);

LineStyle FrameStyleOf(qint16 frameLineStyle);
