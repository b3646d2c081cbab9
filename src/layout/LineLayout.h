#pragma once

#include <QString>
#include <functional>
#include <vector>

// How the texts of the sheet are set into their areas, on screen and on paper
// alike: cut into paragraphs at the line breaks, each wrapped at the area's
// width, one line pitch apart, and kept only as far as the area's bottom.
namespace LineLayout {

// Widths and the line pitch of one font, in millimetres.
struct Metrics {
    std::function<double(const QString& run)> advance;  // a run without line breaks
    double pitch = 0;
};

struct Line {
    QString text;  // without its line break; a wrapped line without the spaces it broke at
    double width;  // the advance of `text`, what alignment works with
    double top;    // from the area's top: line k stands k pitches down
};

// CR LF, a lone LF and a lone CR each end a paragraph; an empty text is one
// empty line. Words wrap at the break opportunities of the text; a word wider
// than the area breaks between characters, at least one on each line. The
// lines whose top lies above `height` are kept (the last one may reach past
// the bottom, where the area cuts it); laying out stops at the first one below.
std::vector<Line> Lay(const QString& text, double width, double height, const Metrics& metrics);

}  // namespace LineLayout
