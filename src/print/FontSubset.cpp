/*
 * Cuts a TrueType face down to a chosen set of glyphs and writes them as a complete sfnt, working
 * from table bytes that a callback hands over. The source tables are read and their sizes checked,
 * the glyphs are gathered with their components, glyf, loca and hmtx are rewritten under new
 * numbers, the metrics are copied, and the tables are joined under a fresh directory. The later
 * steps index by the counts and sizes checked at the start, so that check has to come first. A
 * failure while reading or gathering ends the whole subset with nullopt.
 */
#include "print/FontSubset.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// Big-endian reads, as sfnt stores its fields; the caller makes sure that the bytes exist. The
// quint8 casts keep a byte of 0x80 or more from spreading its sign: 0x01 0xF4 reads as 256 + 244 =
// 500.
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

// The sfnt checksum: the sum of the big-endian 32-bit words, wrapping at 2^32. A short tail counts
// as if filled up with zeros, so the bytes 00 00 00 01 02 give 0x00000001 + 0x02000000 =
// 0x02000001.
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
    // The component records start after the ten-byte glyph header.
    qsizetype at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            return std::nullopt;
        const quint16 flags = u16(glyph, at);
        offsets.push_back(at + 2);
        // Two arguments follow, a word or a byte each, then at most one form of scale. With flags
        // 0x0021 at 10, the glyph number is at 12 and the next record at 10 + 4 + 4 = 18.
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
    // The loop checks only the four bytes that open a record; this catches a last record whose
    // arguments or scale run past the end.
    if (at > glyph.size())
        return std::nullopt;
    return offsets;
}

// The face's tables a subset is made of, checked for the sizes it reads.
struct SourceTables {
    QByteArray head, hhea, maxp, hmtx, loca, glyf;
    int numGlyphs = 0;
    int numMetrics = 0;
    bool longLoca = false;

    // Glyph g's outline data; nullopt when loca points outside glyf.
    std::optional<QByteArray> glyph(int g) const
    {
        // loca has one entry more than there are glyphs, so entry g + 1 is the end of glyph g. The
        // short form stores offsets halved: 150 means byte 300. Equal offsets give an empty
        // outline, as for a space.
        const quint32 from = longLoca ? u32(loca, qsizetype(g) * 4) : quint32(u16(loca, qsizetype(g) * 2)) * 2;
        const quint32 to = longLoca ? u32(loca, g * 4 + 4) : quint32(u16(loca, g * 2 + 2)) * 2;
        if (to < from || to > quint32(glyf.size()))
            return std::nullopt;
        return glyf.mid(from, to - from);
    }
};

// A negative contour count marks a composite glyph. An empty outline counts as simple.
bool isComposite(const QByteArray& glyph) { return glyph.size() >= 10 && s16(glyph, 0) < 0; }

std::optional<SourceTables> readSourceTables(const FontTableReader& table)
{
    // CFF outlines, and variable faces (whose instance the outlines alone do not give).
    if (!table("CFF ").isEmpty() || !table("CFF2").isEmpty() || !table("fvar").isEmpty())
        return std::nullopt;
    SourceTables t;
    t.head = table("head");
    t.hhea = table("hhea");
    t.maxp = table("maxp");
    t.hmtx = table("hmtx");
    t.loca = table("loca");
    t.glyf = table("glyf");
    if (t.head.size() < 54 || t.hhea.size() < 36 || t.maxp.size() < 6 || t.glyf.isEmpty() || t.loca.isEmpty())
        return std::nullopt;
    t.numGlyphs = u16(t.maxp, 4);
    t.numMetrics = u16(t.hhea, 34);
    t.longLoca = s16(t.head, 50) == 1;
    // hmtx holds numMetrics pairs of advance and side bearing, then a bare bearing for each glyph
    // left: 3 metrics for 5 glyphs take 3 * 4 + 2 * 2 = 16 bytes. At least one pair is needed,
    // because the glyphs left borrow the last advance.
    if (t.numGlyphs == 0 || t.numMetrics == 0 || t.numMetrics > t.numGlyphs ||
        t.loca.size() < qsizetype(t.numGlyphs + 1) * (t.longLoca ? 4 : 2) ||
        t.hmtx.size() < t.numMetrics * 4 + (t.numGlyphs - t.numMetrics) * 2)
        return std::nullopt;
    return t;
}

// The glyphs used, glyph 0 and every component of the composite ones, by
// their number in the face.
std::optional<std::map<quint16, QByteArray>> collectGlyphs(const SourceTables& source,
                                                           const std::vector<quint16>& used)
{
    // A work list instead of recursion, as a component may be composite itself. Glyph 0, the
    // lowest number, also becomes glyph 0 of the subset.
    std::vector<quint16> todo = used;
    todo.push_back(0);
    std::vector<bool> taken(size_t(source.numGlyphs), false);
    std::map<quint16, QByteArray> glyphs;
    while (!todo.empty()) {
        const quint16 g = todo.back();
        todo.pop_back();
        if (g >= source.numGlyphs)
            return std::nullopt;
        // Repeats, shared components and composites that lead back to themselves end here, so the
        // loop finishes.
        if (taken[g])
            continue;
        taken[g] = true;
        const auto data = source.glyph(g);
        if (!data)
            return std::nullopt;
        if (isComposite(*data)) {
            const auto offsets = componentOffsets(*data);
            if (!offsets)
                return std::nullopt;
            for (qsizetype at : *offsets)
                todo.push_back(u16(*data, at));
        }
        glyphs.emplace(g, *data);
    }
    return glyphs;
}

// The subset's glyf, loca and hmtx, its glyphs numbered anew in the face's order.
struct GlyphTables {
    QByteArray glyf, loca, hmtx;
};

GlyphTables writeGlyphTables(const SourceTables& source, const std::map<quint16, QByteArray>& glyphs,
                             FontSubset& subset)
{
    // The list must be complete before a glyph is written: newGlyph() searches it, and a composite
    // may name a component with a higher number. The map yields the ascending order that search
    // needs.
    for (const auto& [g, data] : glyphs)
        subset.oldGlyph.push_back(g);
    GlyphTables out;
    const int numMetrics = source.numMetrics;
    for (const auto& [g, data] : glyphs) {
        QByteArray copy = data;
        if (isComposite(copy)) {
            const std::vector<qsizetype> offsets = componentOffsets(copy).value_or(std::vector<qsizetype>());
            for (qsizetype at : offsets)
                put16(copy, at, quint16(subset.newGlyph(u16(copy, at))));
        }
        append32(out.loca, quint32(out.glyf.size()));
        out.glyf.append(copy);
        while (out.glyf.size() % 4)
            out.glyf.append('\0');
        // Glyphs from numMetrics on share the last advance. With numMetrics 3, glyph 4 takes the
        // advance at 2 * 4 = 8 and the bearing at 3 * 4 + (4 - 3) * 2 = 14.
        const int m = std::min<int>(g, numMetrics - 1);
        const quint16 adv = u16(source.hmtx, qsizetype(m) * 4);
        const qint16 lsb = g < numMetrics ? s16(source.hmtx, g * 4 + 2)
                                          : s16(source.hmtx, numMetrics * 4 + (g - numMetrics) * 2);
        // Each glyph gets a full pair, which is why the new hhea counts as many metrics as glyphs.
        append16(out.hmtx, adv);
        append16(out.hmtx, quint16(lsb));
        subset.advance.push_back(adv);
    }
    // The closing offset gives the last glyph its end.
    append32(out.loca, quint32(out.glyf.size()));
    return out;
}

// What the PDF's font descriptor needs from the face.
void readMetrics(const SourceTables& source, const FontTableReader& table, FontSubset& subset)
{
    // Widths are later divided by this, so a zero in head must not get through.
    subset.unitsPerEm = std::max<int>(16, u16(source.head, 18));
    subset.xMin = s16(source.head, 36);
    subset.yMin = s16(source.head, 38);
    subset.xMax = s16(source.head, 40);
    subset.yMax = s16(source.head, 42);
    subset.ascent = s16(source.hhea, 4);
    subset.descent = s16(source.hhea, 6);
    subset.capHeight = subset.ascent;
    const QByteArray os2 = table("OS/2");
    if (os2.size() >= 90 && u16(os2, 0) >= 2)
        subset.capHeight = s16(os2, 88);
    const QByteArray post = table("post");
    if (post.size() >= 16) {
        // The upper half alone rounds downwards: -12.5 gives -13.
        subset.italicAngle = s16(post, 4);  // whole degrees of the 16.16 value
        subset.fixedPitch = u32(post, 12) != 0;
    }
}

// An sfnt of the tables, in tag order, with its directory and checksum adjustment.
QByteArray assembleFont(const std::map<QByteArray, QByteArray>& tables)
{
    const quint16 numTables = quint16(tables.size());
    quint16 entrySelector = 0;
    // Finds the largest power of two not above numTables, for the directory's binary search
    // fields. Nine tables give entrySelector 3, searchRange 16 * 8 = 128 and a rest of 144 - 128 =
    // 16.
    while ((2u << entrySelector) <= numTables)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    QByteArray font;
    append32(font, 0x00010000);
    append16(font, numTables);
    append16(font, searchRange);
    append16(font, entrySelector);
    append16(font, quint16(numTables * 16 - searchRange));
    // Offsets are rounded up to four just as the loop below pads, while the directory keeps the
    // true length: a head of 54 bytes takes up 56.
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
    // Brings the checksum of the whole file to 0xB1B0AFBA. The sum must be taken with this field
    // still zero, so head has to come in with it cleared.
    put32(font, headAt + 8, 0xB1B0AFBAu - checksum(font));
    return font;
}

}  // namespace

// OS/2 overrides head unless its version is 0xffff. A missing or short table leaves the earlier or
// default value standing.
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
            // Bit 5 is bold; bit 0 is italic and bit 9 oblique.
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
    // oldGlyph ascends, so the place found is the new number: in {0, 5, 9}, 9 gives 2 and 7 gives
    // -1.
    const auto it = std::lower_bound(oldGlyph.begin(), oldGlyph.end(), old);
    return it != oldGlyph.end() && *it == old ? int(it - oldGlyph.begin()) : -1;
}

std::optional<FontSubset> SubsetTrueTypeFont(const FontTableReader& table, const std::vector<quint16>& used)
{
    const auto source = readSourceTables(table);
    if (!source)
        return std::nullopt;
    const auto glyphs = collectGlyphs(*source, used);
    if (!glyphs)
        return std::nullopt;

    FontSubset subset;
    // Also fills oldGlyph and advance in the subset.
    GlyphTables glyphTables = writeGlyphTables(*source, *glyphs, subset);
    const int count = int(glyphs->size());
    QByteArray newHead = source->head.left(54);
    put32(newHead, 8, 0);   // checkSumAdjustment, set by assembleFont
    put16(newHead, 50, 1);  // long loca offsets
    QByteArray newHhea = source->hhea.left(36);
    put16(newHhea, 34, quint16(count));
    // The other limits stay those of the face; as upper bounds they still hold for fewer glyphs.
    QByteArray newMaxp = source->maxp;
    put16(newMaxp, 4, quint16(count));
    readMetrics(*source, table, subset);

    std::map<QByteArray, QByteArray> tables{{"head", newHead},
                                            {"hhea", newHhea},
                                            {"maxp", newMaxp},
                                            {"hmtx", std::move(glyphTables.hmtx)},
                                            {"loca", std::move(glyphTables.loca)},
                                            {"glyf", std::move(glyphTables.glyf)}};
    // The hinting programs, so that a viewer that hints draws as the face would.
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        const QByteArray t = table(tag);
        if (!t.isEmpty())
            tables.emplace(QByteArray(tag), t);
    }
    subset.program = assembleFont(tables);
    return subset;
}
