#include "print/FontSubset.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

quint16 u16(const QByteArray& b, qsizetype at) { return quint16((quint8(b[at]) << 8) | quint8(b[at + 1])); }
qint16 s16(const QByteArray& b, qsizetype at) { return qint16(u16(b, at)); }
quint32 u32(const QByteArray& b, qsizetype at) { return (quint32(u16(b, at)) << 16) | u16(b, at + 2); }

void put16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xff);
}
void put32(QByteArray& b, qsizetype at, quint32 v)
{
    put16(b, at, quint16(v >> 16));
    put16(b, at + 2, quint16(v & 0xffff));
}
void append16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}
void append32(QByteArray& b, quint32 v)
{
    append16(b, quint16(v >> 16));
    append16(b, quint16(v & 0xffff));
}

quint32 checksum(const QByteArray& b)
{
    QByteArray padded = b;
    while (padded.size() % 4)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

// Composite glyph flags.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

// Offsets of the component glyph numbers inside a composite glyph's data;
// nullopt when the data runs short.
std::optional<std::vector<qsizetype>> componentOffsets(const QByteArray& glyph)
{
    std::vector<qsizetype> offsets;
    qsizetype at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            return std::nullopt;
        const quint16 flags = u16(glyph, at);
        offsets.push_back(at + 2);
        at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            at += 2;
        else if (flags & kHaveXYScale)
            at += 4;
        else if (flags & kHaveTwoByTwo)
            at += 8;
        if (!(flags & kMoreComponents))
            break;
    }
    if (at > glyph.size())
        return std::nullopt;
    return offsets;
}

}  // namespace

FaceStyle ReadFaceStyle(const FontTableReader& table)
{
    FaceStyle style;
    const QByteArray head = table("head");
    if (head.size() >= 54) {
        style.bold = u16(head, 44) & 1;
        style.italic = u16(head, 44) & 2;
    }
    const QByteArray os2 = table("OS/2");
    if (os2.size() >= 64) {
        style.weightClass = u16(os2, 4);
        if (u16(os2, 0) != 0xffff) {
            const quint16 selection = u16(os2, 62);
            style.bold = selection & 32;
            style.italic = selection & (512 | 1);
        }
    }
    const QByteArray post = table("post");
    if (post.size() >= 16)
        style.fixedPitch = u32(post, 12) != 0;
    return style;
}

int FontSubset::newGlyph(quint16 old) const
{
    const auto it = std::lower_bound(oldGlyph.begin(), oldGlyph.end(), old);
    return it != oldGlyph.end() && *it == old ? int(it - oldGlyph.begin()) : -1;
}

std::optional<FontSubset> SubsetTrueTypeFont(const FontTableReader& table, const std::vector<quint16>& used)
{
    // CFF outlines, and variable faces (whose instance the outlines alone do not give).
    if (!table("CFF ").isEmpty() || !table("CFF2").isEmpty() || !table("fvar").isEmpty())
        return std::nullopt;
    const QByteArray head = table("head");
    const QByteArray hhea = table("hhea");
    const QByteArray maxp = table("maxp");
    const QByteArray hmtx = table("hmtx");
    const QByteArray loca = table("loca");
    const QByteArray glyf = table("glyf");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || glyf.isEmpty() || loca.isEmpty())
        return std::nullopt;
    const int numGlyphs = u16(maxp, 4);
    const int numMetrics = u16(hhea, 34);
    const bool longLoca = s16(head, 50) == 1;
    if (numGlyphs == 0 || numMetrics == 0 || numMetrics > numGlyphs ||
        loca.size() < qsizetype(numGlyphs + 1) * (longLoca ? 4 : 2) ||
        hmtx.size() < numMetrics * 4 + (numGlyphs - numMetrics) * 2)
        return std::nullopt;

    auto glyphData = [&](int g) -> std::optional<QByteArray> {
        const quint32 from = longLoca ? u32(loca, qsizetype(g) * 4) : quint32(u16(loca, qsizetype(g) * 2)) * 2;
        const quint32 to = longLoca ? u32(loca, g * 4 + 4) : quint32(u16(loca, g * 2 + 2)) * 2;
        if (to < from || to > quint32(glyf.size()))
            return std::nullopt;
        return glyf.mid(from, to - from);
    };

    // The glyphs with every component of the composite ones.
    std::vector<quint16> todo = used;
    todo.push_back(0);
    std::vector<bool> taken(size_t(numGlyphs), false);
    std::map<quint16, QByteArray> glyphs;
    while (!todo.empty()) {
        const quint16 g = todo.back();
        todo.pop_back();
        if (g >= numGlyphs)
            return std::nullopt;
        if (taken[g])
            continue;
        taken[g] = true;
        const auto data = glyphData(g);
        if (!data)
            return std::nullopt;
        if (data->size() >= 10 && s16(*data, 0) < 0) {
            const auto offsets = componentOffsets(*data);
            if (!offsets)
                return std::nullopt;
            for (qsizetype at : *offsets)
                todo.push_back(u16(*data, at));
        }
        glyphs.emplace(g, *data);
    }

    FontSubset subset;
    for (const auto& [g, data] : glyphs)
        subset.oldGlyph.push_back(g);
    QByteArray newGlyf, newLoca, newHmtx;
    for (const auto& [g, data] : glyphs) {
        QByteArray copy = data;
        if (copy.size() >= 10 && s16(copy, 0) < 0) {
            const std::vector<qsizetype> offsets = componentOffsets(copy).value_or(std::vector<qsizetype>());
            for (qsizetype at : offsets)
                put16(copy, at, quint16(subset.newGlyph(u16(copy, at))));
        }
        append32(newLoca, quint32(newGlyf.size()));
        newGlyf.append(copy);
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
        const int m = std::min<int>(g, numMetrics - 1);
        const quint16 adv = u16(hmtx, qsizetype(m) * 4);
        const qint16 lsb = g < numMetrics ? s16(hmtx, g * 4 + 2)
                                          : s16(hmtx, numMetrics * 4 + (g - numMetrics) * 2);
        append16(newHmtx, adv);
        append16(newHmtx, quint16(lsb));
        subset.advance.push_back(adv);
    }
    append32(newLoca, quint32(newGlyf.size()));

    const int count = int(glyphs.size());
    QByteArray newHead = head.left(54);
    put32(newHead, 8, 0);   // checkSumAdjustment, set below
    put16(newHead, 50, 1);  // long loca offsets
    QByteArray newHhea = hhea.left(36);
    put16(newHhea, 34, quint16(count));
    QByteArray newMaxp = maxp;
    put16(newMaxp, 4, quint16(count));

    subset.unitsPerEm = std::max<int>(16, u16(head, 18));
    subset.xMin = s16(head, 36);
    subset.yMin = s16(head, 38);
    subset.xMax = s16(head, 40);
    subset.yMax = s16(head, 42);
    subset.ascent = s16(hhea, 4);
    subset.descent = s16(hhea, 6);
    subset.capHeight = subset.ascent;
    const QByteArray os2 = table("OS/2");
    if (os2.size() >= 90 && u16(os2, 0) >= 2)
        subset.capHeight = s16(os2, 88);
    const QByteArray post = table("post");
    if (post.size() >= 16) {
        subset.italicAngle = s16(post, 4);  // whole degrees of the 16.16 value
        subset.fixedPitch = u32(post, 12) != 0;
    }

    std::map<QByteArray, QByteArray> tables{{"head", newHead}, {"hhea", newHhea}, {"maxp", newMaxp},
                                            {"hmtx", newHmtx}, {"loca", newLoca}, {"glyf", newGlyf}};
    // The hinting programs, so that a viewer that hints draws as the face would.
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        const QByteArray t = table(tag);
        if (!t.isEmpty())
            tables.emplace(QByteArray(tag), t);
    }

    const quint16 numTables = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((2u << entrySelector) <= numTables)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    QByteArray font;
    append32(font, 0x00010000);
    append16(font, numTables);
    append16(font, searchRange);
    append16(font, entrySelector);
    append16(font, quint16(numTables * 16 - searchRange));
    quint32 offset = 12 + 16 * numTables;
    for (const auto& [tag, data] : tables) {
        font.append(tag);
        append32(font, checksum(data));
        append32(font, offset);
        append32(font, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~3);
    }
    qsizetype headAt = 0;
    for (const auto& [tag, data] : tables) {
        if (tag == "head")
            headAt = font.size();
        font.append(data);
        while (font.size() % 4)
            font.append('\0');
    }
    put32(font, headAt + 8, 0xB1B0AFBAu - checksum(font));
    subset.program = font;
    return subset;
}
