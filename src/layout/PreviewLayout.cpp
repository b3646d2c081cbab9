/*
 * Turns a label document into the positions, styles, fonts and texts of the preview elements,
 * without drawing anything. DesignState gives the starting values, and RedrawPreview then runs one
 * Layout over the elements: frame, captions and headers, title, index, all measured from the same
 * SealRow. Elements are changed in place, so whatever a step does not set keeps its value from
 * before. The document is changed too: a face the catalogue does not have is replaced there by
 * kDefaultFace.
 */
#include "layout/PreviewLayout.h"

#include "fonts/FontCatalogue.h"
#include "layout/SheetGeometry.h"
#include "layout/SheetHeaders.h"
#include "platform/Messages.h"

using namespace SheetGeometry;

// A redraw that starts from this state keeps these values wherever it sets nothing, for example
// the size of an element whose document size cannot be drawn.
PreviewElements PreviewElements::DesignState()
{
    PreviewElements e;
    const SealRow& row = DesignedRow();
    for (auto& l : e.Line)
        l.style = LineStyle::Solid;
    // Both captions start hidden on the first seal's place; placeCaptionsAndHeaders moves Label2
    // to MdSealTop2 when there are two seals.
    for (TextElement* t : {&e.Label1, &e.Label2}) {
        t->rect = MdSealCaptionRect(row.MdSealTop1);
        t->visible = false;
    }
    e.Label3.rect = Header1Rect();
    e.Label4.rect = Header2Rect();
    e.lblDamy.visible = false;
    e.lblDamy.rect = TitleOffsetRect(row, 0);
    const std::pair<TextElement*, TextAlign> areas[] = {
        {&e.txtT, TextAlign::Left}, {&e.txtTC, TextAlign::Center}, {&e.txtTR, TextAlign::Right},
        {&e.txtA, TextAlign::Left}, {&e.txtAC, TextAlign::Center}, {&e.txtAR, TextAlign::Right},
    };
    for (auto [t, align] : areas) {
        t->isTextArea = true;
        t->align = align;
        t->visible = false;
    }
    // The three areas of a group share one rectangle and differ only in alignment, so no more than
    // one of them should be visible at a time.
    for (TextElement* t : {&e.txtT, &e.txtTC, &e.txtTR})
        t->rect = TitleAreaRect(row, 0);
    for (TextElement* t : {&e.txtA, &e.txtAC, &e.txtAR})
        t->rect = IndexAreaRect();
    e.txtT.visible = true;
    e.txtA.visible = true;
    return e;
}

// The order is the one PreviewPainter::Paint draws in: the block, the labels, then the text areas.
// The pointers lead into this object and are valid only as long as it is.
std::array<std::pair<const char*, const TextElement*>, 11> PreviewElements::texts() const
{
    return {{{"lblDamy", &lblDamy},
             {"Label1", &Label1},
             {"Label2", &Label2},
             {"Label3", &Label3},
             {"Label4", &Label4},
             {"txtT", &txtT},
             {"txtTC", &txtTC},
             {"txtTR", &txtTR},
             {"txtA", &txtA},
             {"txtAC", &txtAC},
             {"txtAR", &txtAR}}};
}

// Compares the whole name, case included. The result points into this object, as in texts().
const TextElement* PreviewElements::text(const QString& name) const
{
    for (auto [n, t] : texts())
        if (name == QLatin1String(n))
            return t;
    return nullptr;
}

// The numbers are the document's own and start at 1: 3 gives Dot here, while PrintSheet passes 3 -
// 1 = 2 to the surface.
LineStyle FrameStyleOf(qint16 s)
{
    switch (s) {
    case 1: return LineStyle::Solid;
    case 2: return LineStyle::Dash;
    case 3: return LineStyle::Dot;
    case 4: return LineStyle::DashDot;
    case 5: return LineStyle::DashDotDot;
    default: return LineStyle::None;  // 0 (nothing chosen), 6 (transparent), above
    }
}

namespace {

// Made anew for each redraw, so m_messageShown allows one font message per RedrawPreview, however
// many faces fail.
class Layout {
public:
    Layout(LabelDocument& doc, const FontCatalogue& fonts, MessageService& messages)
        : m_doc(doc), m_fonts(fonts), m_messages(messages)
    {}

    // Applies a face; on failure the element keeps its face and the document's
    // face field for that element falls back to the default.
    void setFace(TextElement& t, QString& faceField)
    {
        // faceField refers to the document's own field. After a failure the next element using the
        // same field therefore asks for kDefaultFace: if the base face fails at Label1, Label3
        // already gets the default.
        if (m_fonts.isAvailable(faceField)) {
            t.face = faceField;
            return;
        }
        if (!m_messageShown) {
            m_messageShown = true;
            m_messages.show(kFontErrorText, kFontErrorTitle, MsgButtons::Ok, MsgIcon::None);
        }
        faceField = kDefaultFace;
    }

    void setFont(TextElement& t, QString& faceField, qint16 size, qint16 bold, qint16 italic)
    {
        setFace(t, faceField);
        // A size that cannot be drawn leaves the element's former size. Unlike the face, the
        // document's size field is not changed.
        if (IsDrawablePointSize(size))
            t.size = size;
        t.bold = bold != 0;
        t.italic = italic != 0;
    }

    // All four labels take the base font through here. The background colour is not touched.
    void setBaseFont(TextElement& t)
    {
        setFont(t, m_doc.BaseFontName, m_doc.BaseFontSize, m_doc.BaseFontBold, m_doc.BaseFontItalic);
        t.foreColor = m_doc.BaseColor;
    }

    // The seven frame lines in the document's style, and the two rules under the headers.
    void placeFrame(PreviewElements& el, const SealRow& row) const
    {
        const LineStyle frame = FrameStyleOf(m_doc.FrameLineStyle);
        const auto lines = FrameLines(row);
        // FrameLines supplies entries 0 to 6 of Line; 7 and 8 are the header rules set below.
        for (int i = 0; i < 7; ++i) {
            el.Line[i].style = frame;
            el.Line[i].p1 = lines[i].from;
            el.Line[i].p2 = lines[i].to;
        }
        // The rules stay solid whatever the frame's style, as PrintSheet also goes back to Solid
        // before it draws them.
        el.Line[7] = {LineStyle::Solid, {kRuleLeft, kRule1Y}, {kRuleRight, kRule1Y}};
        el.Line[8] = {LineStyle::Solid, {kRuleLeft, kRule2Y}, {kRuleRight, kRule2Y}};
    }

    // The MD seals' captions (as many as the document has seals) and the two headers.
    void placeCaptionsAndHeaders(PreviewElements& el, const SealRow& row)
    {
        // Hidden first, so that a count going from 2 to 1 takes the second caption away. A count
        // other than 1 or 2 shows neither.
        el.Label1.visible = false;
        el.Label2.visible = false;
        el.Label3.visible = true;
        if (m_doc.SealCount == 1 || m_doc.SealCount == 2) {
            el.Label1.rect = MdSealCaptionRect(row.MdSealTop1);
            setBaseFont(el.Label1);
            el.Label1.text = m_doc.RearTitle;
            el.Label1.visible = true;
        }
        if (m_doc.SealCount == 2) {
            el.Label2.rect = MdSealCaptionRect(row.MdSealTop2);
            setBaseFont(el.Label2);
            el.Label2.text = m_doc.RearTitle;
            el.Label2.visible = true;
        }
        el.Label3.rect = Header1Rect();
        setBaseFont(el.Label3);
        el.Label3.text = TitleHeaderText(m_doc);

        el.Label4.rect = Header2Rect();
        setBaseFont(el.Label4);
        el.Label4.text = IndexHeaderText(m_doc);
    }

    // The block above the title's offset, and the title in the area of its alignment.
    void placeTitle(PreviewElements& el, const SealRow& row)
    {
        const double offset = m_doc.TitleOffsetMm;
        // The block covers only the strip that the offset leaves free above the title, so an
        // offset of 0 or less needs none.
        if (offset > 0) {
            el.lblDamy.visible = true;
            el.lblDamy.backColor = m_doc.TitleBackColor;
            el.lblDamy.rect = TitleOffsetRect(row, offset);
        } else {
            el.lblDamy.visible = false;
        }

        TextElement* titles[] = {&el.txtT, &el.txtTC, &el.txtTR};
        // An alignment outside 0 to 2 has no area to index. All three keep what the last redraw
        // gave them, while the block above has already been set.
        if (m_doc.TitleAlign < 0 || m_doc.TitleAlign > 2)
            return;
        TextElement& t = *titles[m_doc.TitleAlign];
        // Hides the other two, or a change of alignment would leave the old text standing beside
        // the new one.
        for (TextElement* other : titles)
            other->visible = other == &t;
        t.rect = TitleAreaRect(row, offset);
        setFont(t, m_doc.TitleFontName, m_doc.TitleFontSize, m_doc.TitleFontBold, m_doc.TitleFontItalic);
        t.foreColor = m_doc.TitleColor;
        t.backColor = m_doc.TitleBackColor;
        t.text = m_doc.TitleText;
    }

    // Works as placeTitle does, but with no offset and no background: backColor keeps the value
    // the element already has.
    void placeIndex(PreviewElements& el)
    {
        TextElement* indexes[] = {&el.txtA, &el.txtAC, &el.txtAR};
        if (m_doc.IndexAlign < 0 || m_doc.IndexAlign > 2)
            return;
        TextElement& t = *indexes[m_doc.IndexAlign];
        for (TextElement* other : indexes)
            other->visible = other == &t;
        t.rect = IndexAreaRect();
        setFont(t, m_doc.IndexFontName, m_doc.IndexFontSize, m_doc.IndexFontBold, m_doc.IndexFontItalic);
        t.foreColor = m_doc.IndexColor;
        t.text = m_doc.IndexText;
    }

private:
    // Not const, because setFace writes the default face back into it.
    LabelDocument& m_doc;
    const FontCatalogue& m_fonts;
    MessageService& m_messages;
    bool m_messageShown = false;
};

}  // namespace

void RedrawPreview(LabelDocument& doc, PreviewElements& el, const FontCatalogue& fonts, MessageService& messages)
{
    // The four steps write to separate elements and separate document fields, so they do not
    // depend on each other's order. They share this one Layout for the sake of its message flag.
    Layout layout(doc, fonts, messages);
    const SealRow& row = Row(doc.SealShape);
    layout.placeFrame(el, row);
    layout.placeCaptionsAndHeaders(el, row);
    layout.placeTitle(el, row);
    layout.placeIndex(el);
}
