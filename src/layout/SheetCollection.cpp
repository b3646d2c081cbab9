/*
 * Places label sets on pages and then draws them. Compose works only with measurements: it walks
 * the sets in order and gives each a page and a downward shift, using SheetExtentMm to see whether
 * a set still fits in the lower half. Print follows that layout, turning pages and shifting the
 * sheet before each PrintSheet call, so layout and sets must be in the same order.
 */
#include "layout/SheetCollection.h"

#include "layout/PrintSheet.h"
#include "layout/SheetGeometry.h"
#include "print/PrinterSurface.h"

#include <algorithm>

namespace SheetCollection {

QPointF SheetExtentMm(const LabelDocument& doc)
{
    using namespace SheetGeometry;
    const SealRow& row = Row(doc.SealShape);
    // For the horizontal seal, right is max(80, 135.5, 126.5, 127) = 135.5 and bottom is max(109,
    // 40.5, 41, 50.998) = 109.
    double right = std::max({double(kMiddleRight), double(kMdSealLeft + kMdSealWidth),
                             double(kTitleLeft + row.SealTextWidth), double(row.SealRight)});
    double bottom = std::max({double(kCardBottom), double(kTitleTop + row.SealTextHeight), double(row.SealBottom),
                              double(row.MdSealTop2 + kMdSealHeight)});
    return {right, bottom};
}

Layout Compose(const std::vector<LabelDocument>& sets, const Paper& paper, int perPage)
{
    Layout layout;
    // Any perPage above 1 counts as two, and paper that is too short turns two-up off whatever was
    // asked.
    layout.twoUp = perPage >= 2 && paper.sizeMm.height() >= kTwoUpPaperHeightMm;
    const double printableBottom = paper.sizeMm.height() - paper.unprintableMm.bottom();
    bool lowerFree = false;  // the lower half of the last page is still empty
    for (const LabelDocument& doc : sets) {
        // Pages count from 0, so the current count is the index of the page about to be opened.
        Place place{layout.pages, 0, false};
        if (lowerFree) {
            const double bottom = paper.originMm.y() + kHalfPageMm + SheetExtentMm(doc).y();
            // The tolerance lets a set ending exactly on the margin fit despite floating-point
            // rounding. On A4 with the origin at y = 5 and a 12 mm bottom margin, 5 + 148.5 + 109
            // = 262.5 is within 285.
            if (bottom <= printableBottom + 1e-6) {
                place = Place{layout.pages - 1, kHalfPageMm, false};
                lowerFree = false;
                layout.places.push_back(place);
                continue;
            }
            place.moved = true;
        }
        ++layout.pages;
        // A moved set takes the upper half of its new page, so the next set tries the half below
        // it. Three sets that fit two-up get pages 0, 0 and 1.
        lowerFree = layout.twoUp;
        layout.places.push_back(place);
    }
    return layout;
}

void Print(const std::vector<LabelDocument>& sets, const Layout& layout, PrinterSurface& surface,
           const std::function<void(int set, int page)>& reached)
{
    // PrintSheet ends the document after its set; this surface ends it after the last.
    class Sheet : public PrinterSurface {
    public:
        explicit Sheet(PrinterSurface& s) : m_s(s) {}
        void SetScaleMode(int mode) override { m_s.SetScaleMode(mode); }
        void SetDrawStyle(int style) override { m_s.SetDrawStyle(style); }
        void Line(double x1, double y1, double x2, double y2) override { m_s.Line(x1, y1, x2, y2); }
        void FilledBox(double x1, double y1, double x2, double y2) override { m_s.FilledBox(x1, y1, x2, y2); }
        void SetFontName(const QString& face) override { m_s.SetFontName(face); }
        void SetFontSize(double points) override { m_s.SetFontSize(points); }
        void SetFontBold(bool on) override { m_s.SetFontBold(on); }
        void SetFontItalic(bool on) override { m_s.SetFontItalic(on); }
        void SetForeColor(qint32 color) override { m_s.SetForeColor(color); }
        void SetFillColor(qint32 color) override { m_s.SetFillColor(color); }
        void SetFillStyle(int style) override { m_s.SetFillStyle(style); }
        void SetCurrentX(double x) override { m_s.SetCurrentX(x); }
        void SetCurrentY(double y) override { m_s.SetCurrentY(y); }
        double CurrentX() const override { return m_s.CurrentX(); }
        double CurrentY() const override { return m_s.CurrentY(); }
        void Print(const QString& text, bool endLine) override { m_s.Print(text, endLine); }
        double TextWidth(const QString& text) override { return m_s.TextWidth(text); }
        double TextHeight(const QString& text) override { return m_s.TextHeight(text); }
        void SetClip(double x1, double y1, double x2, double y2) override { m_s.SetClip(x1, y1, x2, y2); }
        void ResetClip() override { m_s.ResetClip(); }
        void SetSheetOffset(double xMm, double yMm) override { m_s.SetSheetOffset(xMm, yMm); }
        void NewPage() override { m_s.NewPage(); }
        // Swallowed, because passing it on would end the document after the first set.
        void EndDoc() override {}

    private:
        PrinterSurface& m_s;
    } sheet(surface);

    int page = 0;
    // Stops at the shorter of the two lists, so a set without a place is not drawn.
    for (size_t i = 0; i < sets.size() && i < layout.places.size(); ++i) {
        const Place& place = layout.places[i];
        // The surface starts on page 0, so pages 0, 0, 1 need one NewPage, before the third set.
        for (; page < place.page; ++page)
            surface.NewPage();
        if (reached)
            reached(int(i), place.page);
        // Set for each set, even when 0, so an upper set does not keep the shift of the lower one
        // before it.
        surface.SetSheetOffset(0, place.shiftMm);
        PrintSheet(sets[i], sheet);
    }
    surface.SetSheetOffset(0, 0);
    surface.EndDoc();
}

}  // namespace SheetCollection
