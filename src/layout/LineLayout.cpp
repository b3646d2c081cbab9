#include "layout/LineLayout.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LineLayout {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

qsizetype trimmedEnd(const QString& s, qsizetype from, qsizetype to)
{
    while (to > from && isSpace(s[to - 1]))
        --to;
    return to;
}

// No line of the sheet holds more characters than this.
constexpr qsizetype kLineChars = 4096;

class Setter {
public:
    Setter(double width, double height, const Metrics& m, std::vector<Line>& out)
        : m_width(width), m_height(height), m_m(m), m_out(out)
    {}

    bool full() const { return m_top >= m_height; }

    // How much of a paragraph can still show; the rest need not be measured
    // at all (a 16 MiB title would take seconds to shape).
    qsizetype reach() const
    {
        if (m_m.pitch <= 0)
            return std::numeric_limits<qsizetype>::max();
        const double lines = std::ceil((m_height - m_top) / m_m.pitch) + 1;
        return lines * kLineChars < double(std::numeric_limits<int>::max())
                   ? qsizetype(lines) * kLineChars
                   : std::numeric_limits<qsizetype>::max();
    }

    void put(const QString& text) { put(text, text.isEmpty() ? 0.0 : m_m.advance(text)); }
    void put(const QString& text, double width)
    {
        m_out.push_back({text, width, m_top});
        m_top += m_m.pitch;
    }

    // One paragraph, no line break in it.
    void paragraph(const QString& p)
    {
        const double whole = p.isEmpty() ? 0.0 : p.size() > kLineChars ? m_width + 1 : m_m.advance(p);
        if (whole <= m_width) {
            put(p, whole);
            return;
        }
        // Break opportunities, each the start of a segment.
        std::vector<qsizetype> breaks;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, p);
        for (qsizetype b = finder.toNextBoundary(); b > 0 && b < p.size(); b = finder.toNextBoundary())
            breaks.push_back(b);
        breaks.push_back(p.size());

        qsizetype lineStart = 0;
        qsizetype segStart = 0;
        double lineWidth = 0;  // of the segments taken, trailing spaces included
        for (qsizetype end : breaks) {
            const QString seg = p.mid(segStart, end - segStart);
            const double visible = m_m.advance(p.mid(segStart, trimmedEnd(p, segStart, end) - segStart));
            if (segStart > lineStart && lineWidth + visible > m_width) {
                put(p.mid(lineStart, trimmedEnd(p, lineStart, segStart) - lineStart));
                if (full())
                    return;
                lineStart = segStart;
                lineWidth = 0;
            }
            if (segStart == lineStart && visible > m_width) {
                // A word wider than the area: as many characters as fit on each line.
                segStart = breakWord(p, segStart, end);
                if (full())
                    return;
                lineStart = segStart;
                lineWidth = segStart < end ? m_m.advance(p.mid(segStart, end - segStart)) : 0;
                segStart = end;
                continue;
            }
            lineWidth += m_m.advance(seg);
            segStart = end;
        }
        if (lineStart < p.size()) {
            // Trailing spaces stay with the last line as long as they fit.
            const QString last = p.mid(lineStart);
            const double width = last.size() > kLineChars ? m_width + 1 : m_m.advance(last);
            if (width <= m_width)
                put(last, width);
            else
                put(p.mid(lineStart, trimmedEnd(p, lineStart, p.size()) - lineStart));
        }
    }

private:
    // Emits full lines of [from, to) and returns where the rest, which fits, starts.
    qsizetype breakWord(const QString& p, qsizetype from, qsizetype to)
    {
        QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, p);
        chars.setPosition(from);
        qsizetype start = from;
        qsizetype fitEnd = from;
        while (true) {
            const qsizetype rest = trimmedEnd(p, start, to) - start;
            if (rest <= kLineChars && m_m.advance(p.mid(start, rest)) <= m_width)
                return start;
            // Grow the line one character at a time while it fits.
            chars.setPosition(start);
            qsizetype next = chars.toNextBoundary();
            fitEnd = next;  // at least one character
            while (next > 0 && next < to) {
                next = chars.toNextBoundary();
                if (next < 0 || next > to || m_m.advance(p.mid(start, next - start)) > m_width)
                    break;
                fitEnd = next;
            }
            put(p.mid(start, fitEnd - start));
            if (full())
                return to;
            start = fitEnd;
            while (start < to && isSpace(p[start]))
                ++start;
            if (start >= to)
                return to;
        }
    }

    double m_width;
    double m_height;
    const Metrics& m_m;
    std::vector<Line>& m_out;
    double m_top = 0;
};

}  // namespace

std::vector<Line> Lay(const QString& text, double width, double height, const Metrics& metrics)
{
    std::vector<Line> lines;
    if (height <= 0)
        return lines;
    Setter setter(width, height, metrics, lines);
    qsizetype start = 0;
    // The next CR and LF, each found again only once passed, and looked for
    // only as far as the area can still show: a text of one line of millions
    // of characters is looked through once, and only where it shows.
    qsizetype nextCr = -1, nextLf = -1;
    // `found` is the character's place, or where the look for it stopped.
    auto nextAfter = [&text](qsizetype found, qsizetype from, qsizetype within, char16_t c) {
        if (found >= from && (found == text.size() || text[found] == c || found - from >= within))
            return found;
        const qsizetype begin = std::max(found, from);
        const qsizetype to = within < text.size() - from ? from + within : text.size();
        const qsizetype at = QStringView(text).mid(begin, to - begin).indexOf(QChar(c));
        return at < 0 ? to : begin + at;
    };
    while (start <= text.size()) {
        const qsizetype reach = setter.reach();
        const qsizetype within = reach < text.size() ? reach + 1 : text.size();
        nextCr = nextAfter(nextCr, start, within, u'\r');
        nextLf = nextAfter(nextLf, start, within, u'\n');
        qsizetype i = std::min(nextCr, nextLf);
        qsizetype length = std::min(i - start, reach);
        if (length < i - start && text[start + length].isLowSurrogate())
            --length;  // never split a character
        setter.paragraph(text.mid(start, length));
        if (setter.full())
            break;
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') {
            // The paragraph's lines held more than kLineChars each: where it ends, after all.
            nextCr = nextAfter(nextCr, start, text.size(), u'\r');
            nextLf = nextAfter(nextLf, start, text.size(), u'\n');
            i = std::min(nextCr, nextLf);
        }
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace LineLayout
