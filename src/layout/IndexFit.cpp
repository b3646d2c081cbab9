#include "layout/IndexFit.h"

#include "fonts/FontCatalogue.h"
#include "layout/LineLayout.h"
#include "layout/SheetFont.h"
#include "layout/SheetGeometry.h"

#include <QFont>

namespace IndexFit {

namespace {

// Rounding in the sums of line pitches.
constexpr double kSlackMm = 1e-6;

}  // namespace

int FirstCut(const QString& text, const QFont& font)
{
    const SheetFont sheetFont(font);
    const LineLayout::Metrics metrics = sheetFont.metrics();
    const double pitch = metrics.pitch;
    const double width = SheetGeometry::kInnerWidth;
    const double height = SheetGeometry::kIndexHeight;
    double top = 0;
    int paragraph = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const double room = height - top;
        if (pitch <= 0 || pitch > room + kSlackMm)
            return paragraph;
        // One line more than the room: a paragraph that needs it is cut.
        const auto lines = LineLayout::Lay(text.mid(start, i - start), width, room + pitch, metrics);
        const double used = double(lines.size()) * pitch;
        if (used > room + kSlackMm)
            return paragraph;
        top += used;
        ++paragraph;
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return -1;
}

int FirstCut(const QString& text, const QString& face, qint16 size, bool bold, bool italic,
             const FontCatalogue& fonts)
{
    return FirstCut(text, fonts.font(face, size, bold, italic));
}

qint16 LargestSize()
{
    // A line is at least its size high: 72 points to the inch.
    return qint16(SheetGeometry::kIndexHeight / 25.4 * 72);
}

}  // namespace IndexFit
