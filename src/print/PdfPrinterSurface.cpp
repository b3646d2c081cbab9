/*
 * Records what is drawn and at the end writes it as a PDF file, each face cut down to its used
 * glyphs. drawText() lays out a line, files its glyphs under a face and notes the text each stands
 * for. finishDocument() subsets the faces, names the glyphs across the sheets, turns the ops into
 * operators through PageContent, then adds fonts, hatches and the page tree. The contents need the
 * subsets and names first, and the hatches are known only once the contents are written. If a face
 * cannot be subset, m_needsQtWriter is set and no file is made here.
 */
#include "print/PdfPrinterSurface.h"

#include "fonts/FontCatalogue.h"
#include "platform/SystemColors.h"
#include "print/QtPrinterSurface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <tuple>
#ifdef QORV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Numbers as PDF writes them: no exponent, no locale, at most three decimals.
template <typename Out>
void appendNum(Out& out, double v)
{
    // Without this, -0.0002 would come out as -0, and infinities and NaN as words that PDF does
    // not know.
    if (std::abs(v) < 0.0005 || !std::isfinite(v)) {
        out += '0';
        return;
    }
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
    qsizetype n = end - buf;
    // The format writes three decimals, so the trimming stops at the point at the latest and zeros
    // before it stay: 12.500 gives 12.5 and 100.000 gives 100.
    while (buf[n - 1] == '0')
        --n;
    if (buf[n - 1] == '.')
        --n;
    out.append(buf, n);
}

QByteArray num(double v)
{
    QByteArray out;
    appendNum(out, v);
    return out;
}

// Four hex digits of a 16-bit value: a glyph of a two-byte font, a UTF-16 unit.
template <typename Out>
void appendHex4(Out& out, unsigned v)
{
    // The width is fixed, with leading zeros: 0x1F gives 001F. Bits above the lowest 16 are
    // dropped.
    static constexpr char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(hex, 4);
}

QByteArray hex4(unsigned v)
{
    QByteArray out;
    appendHex4(out, v);
    return out;
}

// A glyph of a two-byte font as a hex string: <0A1F>.
template <typename Out>
void appendGlyph(Out& out, unsigned v)
{
    out += '<';
    appendHex4(out, v);
    out += '>';
}

// The page's operators, written piece by piece into one growing string
// (thousands of small appends: a QByteArray's cost several times as much).
struct Operators {
    std::string out;
    void put(double v) { appendNum(out, v); }
    void put(int v)
    {
        char buf[16];
        out.append(buf, size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
    }
    void put(const char* s) { out += s; }
    void put(char c) { out += c; }
    // Components from 0 to 1, without an operator: the caller adds RG for strokes or rg for fills.
    void put(const QColor& c) { write(c.redF(), ' ', c.greenF(), ' ', c.blueF()); }
    // Only adds the rectangle to the path; the caller appends the operator that paints it or clips
    // to it.
    void put(const QRectF& r) { write(r.x(), ' ', r.y(), ' ', r.width(), ' ', r.height(), " re"); }
    template <typename... T>
    void write(const T&... parts)
    {
        (put(parts), ...);
    }
};

// Low surrogates are skipped, so a character outside the basic plane counts once although it takes
// two QChars.
qsizetype codePoints(const QString& s)
{
    return std::count_if(s.begin(), s.end(), [](QChar c) { return !c.isLowSurrogate(); });
}

// Big-endian and without a byte order mark: the letter A gives 0041. Callers whose string needs
// the mark write FEFF in front.
QByteArray utf16Hex(const QString& s)
{
    QByteArray out;
    for (QChar c : s)
        appendHex4(out, c.unicode());
    return out;
}

// Fast deflate: level 6 costs three times the instructions for a few per cent of the size.
constexpr int kCompression = 1;

QByteArray deflate(const QByteArray& data)
{
    return qCompress(data, kCompression).mid(4);  // qCompress puts the length in front of the zlib stream
}

// The 8 × 8 tile of a hatch as Qt's patterns draw it, one byte a row, a set
// bit where the tile stays clear (an image mask paints its zeros).
QByteArray hatchMask(int fillStyle)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    {
        // The block around the painter ends it before the pixels are read.
        QPainter p(&tile);
        p.fillRect(QRect(0, 0, 8, 8), QBrush(Qt::black, FillBrushStyle(fillStyle)));
    }
    QByteArray rows;
    for (int y = 0; y < 8; ++y) {
        // The leftmost pixel goes into the highest bit: if only pixel 0 is clear, the row is 0x80.
        // A row is exactly one byte, so the mask is the 8 bytes that addPatterns() states as its
        // length.
        unsigned bits = 0;
        for (int x = 0; x < 8; ++x)
            if (qGray(tile.pixel(x, y)) >= 128)
                bits |= 0x80u >> x;
        rows.append(char(bits));
    }
    return rows;
}

// A PostScript name of the face for the subset's name.
QByteArray psName(const QRawFont& raw, int index)
{
    // The result is written straight after a slash, so spaces, control characters, characters
    // beyond ASCII and PDF's delimiters are left out. Family Noto Sans with style Bold gives
    // NotoSansBold; a name wholly in Japanese leaves nothing and becomes Face with the index.
    QByteArray name;
    for (QChar c : raw.familyName() + raw.styleName())
        if (c.unicode() > 32 && c.unicode() < 127 && !QByteArrayView("()<>[]{}/%#").contains(char(c.unicode())))
            name.append(char(c.unicode()));
    return name.isEmpty() ? "Face" + QByteArray::number(index) : name;
}

// Six capital letters that differ from subset to subset of a face, as subsets are named.
QByteArray subsetTag(const std::vector<quint16>& glyphs, const QByteArray& name)
{
    // FNV-1a over the name and the old glyph numbers, so the same glyphs of the same face give the
    // same tag in each run.
    quint32 h = 2166136261u;
    auto mix = [&h](quint8 b) { h = (h ^ b) * 16777619u; };
    for (char c : name)
        mix(quint8(c));
    for (quint16 g : glyphs) {
        mix(quint8(g >> 8));
        mix(quint8(g));
    }
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag.append(char('A' + h % 26));
        h /= 26;
        // Three letters divide h by 26 * 26 * 26 = 17576 and leave it below 2^18. The
        // multiplication spreads it over 32 bits again for the other three.
        if (i == 2)
            h ^= h * 2654435761u;
    }
    return tag;
}

// Maps new glyph numbers, which are also the codes in the page contents, to their text, so that a
// viewer can search and copy.
QByteArray toUnicodeCMap(const std::vector<std::pair<int, QString>>& entries)
{
    QByteArray m =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so 250 go out as 100, 100 and 50.
    for (size_t from = 0; from < entries.size(); from += 100) {
        const size_t to = std::min(entries.size(), from + 100);
        m += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i)
            m += '<' + hex4(unsigned(entries[i].first)) + "> <" + utf16Hex(entries[i].second) + ">\n";
        m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return m;
}

// The objects of the file, numbered from 1 in the order they are added.
class PdfObjects {
public:
    // Gives out a number before the body exists, so that objects can refer to ones written later,
    // as a page does to its parent. set() must supply the body before file() runs.
    int reserve()
    {
        m_objects.emplace_back();
        return int(m_objects.size());
    }
    void set(int number, QByteArray body) { m_objects[size_t(number - 1)] = std::move(body); }
    int add(QByteArray body)
    {
        const int n = reserve();
        set(n, std::move(body));
        return n;
    }
    enum class Packing { Deflated, Stored };
    int addStream(const QByteArray& dict, const QByteArray& data, const QByteArray& extra = {},
                  Packing packing = Packing::Deflated)
    {
        const bool deflated = packing == Packing::Deflated;
        // /Length has to count the bytes as stored, so it is taken from the packed data.
        const QByteArray packed = deflated ? deflate(data) : data;
        return add("<< " + dict + (dict.isEmpty() ? "" : " ") + extra + (deflated ? "/Filter /FlateDecode " : "") +
                   "/Length " + QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream");
    }
    QByteArray file(int catalog, int info) const
    {
        // The bytes above 127 in the second line tell other programs that the file is binary.
        QByteArray out = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
        std::vector<qsizetype> offsets;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            // Offsets count from the first byte of the file. The header takes 9 + 6 = 15 bytes, so
            // object 1 starts at 15.
            offsets.push_back(out.size());
            out += QByteArray::number(qulonglong(i) + 1) + " 0 obj\n" + m_objects[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        // Entry 0 heads the list of free objects, so the table and /Size count one more than the
        // objects held.
        out += "xref\n0 " + QByteArray::number(qulonglong(m_objects.size()) + 1) + "\n0000000000 65535 f \n";
        // An entry must be exactly 20 bytes, hence the ten digits and the space before the line
        // end: offset 15 gives 0000000015 00000 n.
        for (qsizetype at : offsets)
            out += QByteArray::number(qlonglong(at)).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_objects.size()) + 1) + " /Root " +
               QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
               QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
        return out;
    }

private:
    std::vector<QByteArray> m_objects;
};

QByteArray ref(int n) { return QByteArray::number(n) + " 0 R"; }

quint32 be32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// The tables of face `index` of a mapped sfnt or collection file, without copying them.
FontTableReader mappedTables(const uchar* data, qint64 size, int index)
{
    // Whatever does not fit in the file gives an empty reader, which the caller has to test before
    // calling it.
    if (size < 12)
        return {};
    // A plain sfnt has its directory at 0. A collection lists the directories after a 12-byte
    // header, so the offset for index 2 is at byte 12 + 4 * 2 = 20.
    quint32 at = 0;
    if (be32(data) == 0x74746366) {  // 'ttcf'
        if (size < 12 + 4 * (index + 1) || int(be32(data + 8)) <= index)
            return {};
        at = be32(data + 12 + qsizetype(4) * index);
    }
    if (qint64(at) + 12 > size)
        return {};
    const int count = (data[at + 4] << 8) | data[at + 5];
    if (qint64(at) + 12 + qint64(16) * count > size)
        return {};
    std::map<QByteArray, std::pair<quint32, quint32>> tables;
    for (int i = 0; i < count; ++i) {
        const uchar* rec = data + at + 12 + qsizetype(16) * i;
        const quint32 offset = be32(rec + 8), length = be32(rec + 12);
        // Added in 64 bits: both values are 32 bits wide, and their sum could wrap round and pass
        // the check.
        if (qint64(offset) + length > size)
            return {};
        tables[QByteArray(reinterpret_cast<const char*>(rec), 4)] = {offset, length};
    }
    // The reader holds the bare pointer, and the tables it returns point into the mapping. They
    // are valid only while the file stays mapped, which is why the QFile has to be kept beside the
    // reader.
    return [data, tables](const char* tag) {
        const auto it = tables.find(QByteArray(tag, 4));
        if (it == tables.end())
            return QByteArray();
        return QByteArray::fromRawData(reinterpret_cast<const char*>(data) + it->second.first,
                                       qsizetype(it->second.second));
    };
}

// A font file of this list holding the face whose head table is `head`.
std::shared_ptr<QFile> faceFileAmong(const QStringList& paths, const QByteArray& head, FontTableReader& tables)
{
    // A file without a match is let go at the end of its turn, and its mapping with it. On a match
    // the reader and the file go out together; `tables` is written only then.
    for (const QString& path : paths) {
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            continue;
        const uchar* data = file->map(0, file->size());
        if (!data)
            continue;
        // A collection states its number of faces, of which at most 64 are tried; another file
        // counts as one face.
        const int faces = file->size() >= 12 && be32(data) == 0x74746366
                              ? int(std::min<quint32>(be32(data + 8), 64))
                              : 1;
        for (int index = 0; index < faces; ++index) {
            FontTableReader reader = mappedTables(data, file->size(), index);
            // Family and style may fit several files. The head table holds a checksum of the whole
            // font, so comparing its bytes tells versions of a font apart.
            if (reader && reader("head") == head) {
                tables = std::move(reader);
                return file;
            }
        }
    }
    return {};
}

// The file of the face, found through fontconfig by its family and style and
// taken only when its head table is the engine's own.
std::shared_ptr<QFile> openFaceFile(const QRawFont& raw, FontTableReader& tables)
{
#ifdef QORV_HAVE_FONTCONFIG
    const QByteArray head = raw.fontTable("head");
    const QByteArray family = raw.familyName().toUtf8();
    const QByteArray style = raw.styleName().toUtf8();
    // The style narrows the search only when the face names one. Only file paths are asked for,
    // not the index in a collection, so faceFileAmong() goes through the faces itself.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    if (!style.isEmpty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    QStringList paths;
    for (int i = 0; found && i < found->nfont; ++i) {
        // The string belongs to the pattern, so it is copied into a QString before the set is
        // destroyed.
        FcChar8* path = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
            paths << QString::fromUtf8(reinterpret_cast<const char*>(path));
    }
    if (found)
        FcFontSetDestroy(found);
    return faceFileAmong(paths, head, tables);
#else
    Q_UNUSED(raw);
    Q_UNUSED(tables);
    return {};
#endif
}

}  // namespace

PdfPrinterSurface::PdfPrinterSurface(const FontCatalogue& fonts, const QPageSize& paper, QPointF offsetMm,
                                     const QString& title)
    : PagePrinterSurface(fonts, kDpi), m_paper(paper), m_offsetMm(offsetMm), m_title(title)
{}

// Returns an index into m_faces, which stays right as the list grows. A known face is recognised
// by family, style and head table, not by size, so a face used in several sizes shares one entry
// and one subset.
int PdfPrinterSurface::faceOf(const QRawFont& raw)
{
    // Every glyph run asks: the same engine first, the table copies only for another one.
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].raw == raw)
            return int(i);
    const QByteArray head = raw.fontTable("head");
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const QRawFont& known = m_faces[i].raw;
        if (known.familyName() == raw.familyName() && known.styleName() == raw.styleName() &&
            known.fontTable("head") == head)
            return int(i);
    }
    Face face;
    face.raw = raw;
    // Without a matching file the tables come from the engine, through a copy of the QRawFont that
    // the lambda keeps.
    face.file = openFaceFile(raw, face.tables);
    if (!face.file)
        face.tables = [raw](const char* tag) { return raw.fontTable(tag); };
    face.style = ReadFaceStyle(face.tables);
    m_faces.push_back(std::move(face));
    return int(m_faces.size() - 1);
}

quint16 PdfPrinterSurface::glyphOf(Face& face, qsizetype at, qsizetype length, const QString& line)
{
    // `length` is 2 for a surrogate pair and 1 otherwise, as nameGlyphs() splits the line.
    const char32_t c = length == 2 ? QChar::surrogateToUcs4(line[at], line[at + 1]) : line[at].unicode();
    if (const auto it = face.cmap.constFind(c); it != face.cmap.constEnd())
        return *it;
    const QList<quint32> glyphs = face.raw.glyphIndexesForString(line.mid(at, length));
    // Anything but exactly one glyph counts as 0. nameGlyphs() then sees a mismatch and takes its
    // slower way, unless the run drew glyph 0 there too.
    const quint16 glyph = glyphs.size() == 1 ? quint16(glyphs[0]) : 0;
    face.cmap.insert(c, glyph);
    return glyph;
}

// Fills in the text of each run so that a code point goes to one glyph at most; a glyph may get
// several code points or none. PageContent and glyphNames() later build the searchable text from
// this.
void PdfPrinterSurface::nameGlyphs(std::vector<GlyphRun>& runs, const QString& line, const QTextLayout& layout,
                                   QPointF baseline, double lineAscent)
{
    std::vector<std::pair<qsizetype, qsizetype>> points;  // where each code point starts, and its length
    for (qsizetype i = 0; i < line.size();) {
        // A surrogate without its partner counts as a point of its own, so the pieces cover the
        // line without gaps.
        const qsizetype n = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2
                                                                                                             : 1;
        points.emplace_back(i, n);
        i += n;
    }
    size_t glyphs = 0;
    for (GlyphRun& run : runs) {
        run.text.assign(run.glyphs.size(), QString());
        glyphs += run.glyphs.size();
    }
    // Mostly each glyph is, in order, what its face's map gives for the next code point.
    if (glyphs == points.size()) {
        // k runs on across the runs, so their glyphs together are compared with the code points in
        // order. Equal counts alone prove nothing: a ligature and a character drawn as two glyphs
        // cancel out.
        size_t k = 0;
        bool oneToOne = true;
        for (GlyphRun& run : runs) {
            Face& face = m_faces[size_t(run.face)];
            for (size_t j = 0; oneToOne && j < run.glyphs.size(); ++j, ++k) {
                oneToOne = glyphOf(face, points[k].first, points[k].second, line) == run.glyphs[j];
                if (oneToOne)
                    run.text[j] = line.mid(points[k].first, points[k].second);
            }
        }
        if (oneToOne)
            return;
        // The texts set before the mismatch must go, because the code below appends and would
        // double them.
        for (GlyphRun& run : runs)
            std::fill(run.text.begin(), run.text.end(), QString());
    }
    // Else (ligatures, marks, right to left, glyphs no map leads to) by the glyphs each code point's cluster drew.
    std::map<std::pair<int, quint16>, std::vector<std::pair<size_t, size_t>>> drawn;
    // Lists the places of each glyph as pairs of run and index within the run.
    for (size_t r = 0; r < runs.size(); ++r)
        for (size_t j = 0; j < runs[r].glyphs.size(); ++j)
            drawn[{runs[r].face, runs[r].glyphs[j]}].emplace_back(r, j);
    for (const auto& [at, length] : points) {
        std::optional<std::pair<size_t, size_t>> first;
        for (const QGlyphRun& run : layout.glyphRuns(int(at), int(length))) {
            const int f = faceOf(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
                const auto found = drawn.find({f, quint16(indexes[i])});
                if (found == drawn.end())
                    continue;
                // The same glyph may stand several times in the line: the one at this place.
                const QPointF p = baseline +
                                  QPointF(positions[i].x(), positions[i].y() - lineAscent) / fontScale();
                // p comes from the same formula that drawText() used for the stored positions, so
                // the right glyph lies at a distance of about zero.
                const auto nearest = std::min_element(found->second.begin(), found->second.end(),
                                                      [&](const auto& a, const auto& b) {
                                                          return QLineF(runs[a.first].at[a.second], p).length() <
                                                                 QLineF(runs[b.first].at[b.second], p).length();
                                                      });
                // Of the glyphs found for a code point, the earliest in run order takes its text.
                // If f and i both lead to one ligature glyph, it collects fi; if a letter leads to
                // a base and a mark, the mark stays without text.
                if (!first || *nearest < *first)
                    first = *nearest;
            }
        }
        if (first)
            runs[first->first].text[first->second] += line.mid(at, length);
    }
}

// Records a line as one TextOp and enters its glyphs as used. The op joins m_page last, so an
// exception on the way leaves no half line on the page.
void PdfPrinterSurface::drawText(double x, double y, const QString& line, const FontState& font, qint32 color)
{
    const QFont& qf = qfont(font);
    const QPointF topLeft = toDevice(x, y);
    // Glyphs are placed by their baseline, so the ascent is added to the top. Dividing by
    // fontScale() brings the font's measure to device pixels.
    const QPointF baseline(topLeft.x(), topLeft.y() + metrics(font).ascent() / fontScale());
    const std::shared_ptr<const QTextLayout> laid = lineLayout(font, line);
    const QTextLayout& layout = *laid;
    if (layout.lineCount() < 1)
        return;
    const QTextLine textLine = layout.lineAt(0);
    const double lineAscent = textLine.ascent();
    const bool wantBold = qf.weight() >= QFont::Bold;
    const bool wantItalic = qf.style() != QFont::StyleNormal;

    TextOp op{{}, ResolveColor(color), clipOnDevice()};
    // The layout hands its runs over in the order of a hash: put them in the order of the line.
    QList<QGlyphRun> runs = layout.glyphRuns();
    // Sorts by place, with glyph number and count to settle ties, so that the same line gives the
    // same order whatever the hash did.
    auto firstAt = [](const QGlyphRun& r) {
        const QList<QPointF> p = r.positions();
        const QList<quint32> g = r.glyphIndexes();
        return std::make_tuple(p.isEmpty() ? 0.0 : p.front().x(), p.isEmpty() ? 0.0 : p.front().y(),
                               g.isEmpty() ? 0u : g.front(), g.size());
    };
    std::stable_sort(runs.begin(), runs.end(),
                     [&](const QGlyphRun& a, const QGlyphRun& b) { return firstAt(a) < firstAt(b); });
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        // What Qt gives when it could load no face (it has no family to ask for).
        if (raw.pixelSize() <= 0)
            throw PrinterError(QCoreApplication::translate("PrinterSurface",
                                                           "フォント「%1」を %2 ポイントで読み込めませんでした。")
                                   .arg(font.face, QString::number(font.size)));
        GlyphRun g;
        // The lookup may add a face to m_faces, so the reference is taken only after it.
        g.face = faceOf(raw);
        Face& face = m_faces[size_t(g.face)];
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            g.glyphs.push_back(quint16(indexes[i]));
            // Layout positions count from the top of the line; taking off its ascent makes them
            // relative to the baseline.
            g.at.push_back(baseline + QPointF(positions[i].x(), positions[i].y() - lineAscent) / fontScale());
            face.used.insert(quint16(indexes[i]));
        }
        g.sizePx = raw.pixelSize() / fontScale();
        // Qt's writer makes up a missing bold with a second pass half a stroke to the left.
        const bool madeUpBold = wantBold && !face.style.bold && !face.style.fixedPitch &&
                                face.style.weightClass < 750;
        // 0 means no second pass. A face that is bold already, has a fixed pitch or a weight class
        // of 750 or more gets none.
        g.boldOffsetPx = madeUpBold ? 0.5 * raw.lineThickness() / fontScale() : 0;
        // Slanted only when the face is not italic itself; moveTo() does it in the text matrix.
        g.obliqued = wantItalic && !face.style.italic;
        op.runs.push_back(std::move(g));
    }
    // Needs the runs complete and in line order, because it first compares them with the
    // characters one by one.
    nameGlyphs(op.runs, line, layout, baseline, lineAscent);
    m_page.emplace_back(std::move(op));
}

// One page's operators, with the graphics state they leave behind (-1 for not known).
class PdfPrinterSurface::PageContent {
public:
    // The references must outlive this object. The hatch map is shared between pages and grows
    // here as new hatches turn up; the subsets and names are only read.
    PageContent(double pxPerMm, const std::vector<FontSubset>& subsets,
                const std::vector<std::map<quint16, QString>>& named,
                std::map<std::pair<int, QRgb>, int>& patterns)
        : m_pxPerMm(pxPerMm), m_subsets(subsets), m_named(named), m_patterns(patterns)
    {
        m_c.out.reserve(32768);
    }

    // Millimetres of the sheet in device pixels from the offset on, PDF's points upwards.
    void begin(double ptPerPx, double pageHeight, QPointF origin)
    {
        // The first matrix scales pixels to points and turns y to run downwards, so y = 0 lands at
        // the top edge. The second moves the origin and is itself counted in pixels, because it
        // applies inside the first.
        m_c.write(ptPerPx, " 0 0 ", -ptPerPx, " 0 ", pageHeight, " cm\n");
        m_c.write("1 0 0 1 ", origin.x(), ' ', origin.y(), " cm\n");
        m_c.write(QtPrinterSurface::kLineWidthMm * m_pxPerMm, " w 0 J 0 j\n");
    }

    void line(const LineOp& l)
    {
        setStroke(l.style, l.color);
        m_c.write(l.p1.x(), ' ', l.p1.y(), " m ", l.p2.x(), ' ', l.p2.y(), " l S\n");
    }

    void box(const BoxOp& b)
    {
        // Style 0 fills solid, 1 leaves the inside unpainted, and 2 or more are hatches. The fill
        // comes before the outline, which would otherwise be half covered.
        if (b.fillStyle == 0) {
            setFill(b.fill);
            m_c.write(b.rect, " f\n");
        } else if (b.fillStyle >= 2) {
            const auto key = std::make_pair(b.fillStyle, b.fill.rgb());
            // A hatch is one resource for each pair of style and colour. A new pair gets the next
            // number, while for a known one emplace() changes nothing and returns the old entry.
            // addPatterns() uses the same number for the resource name.
            const auto it = m_patterns.emplace(key, int(m_patterns.size()) + 1).first;
            m_c.write("/Pattern cs /P", it->second, " scn ", b.rect, " f\n");
            // The pattern has replaced the fill colour, so the next solid fill must write its
            // colour again even if it was the last one set.
            m_fill = -1;
        }
        if (b.style != Transparent) {
            setStroke(b.style, b.color);
            m_c.write(b.rect, " S\n");
        }
    }

    void text(const TextOp& t)
    {
        // A clip can be taken back only by restoring a state saved before it, hence q here and Q
        // at the end.
        if (t.clip)
            m_c.write("q ", *t.clip, " W n\n");
        setFill(t.color);
        for (const GlyphRun& run : t.runs) {
            showRun(run, 0);
            if (run.boldOffsetPx > 0) {
                // The glyphs are drawn twice, and the empty ActualText keeps the second pass out
                // of copied and searched text.
                m_c.put("/Span << /ActualText () >> BDC\n");
                showRun(run, run.boldOffsetPx);
                m_c.put("EMC\n");
            }
        }
        if (t.clip) {
            m_c.put("Q\n");
            // Q brings back the colours and dashes from before q, while these fields hold what was
            // set inside. Forgetting them makes the next op write its own.
            m_dashStyle = -1;
            m_stroke = m_fill = -1;
        }
    }

    QByteArray bytes() const { return QByteArray(m_c.out.data(), qsizetype(m_c.out.size())); }

private:
    void setStroke(int style, const QColor& color)
    {
        // Dash lengths come in millimetres and go out in pixels. An empty pattern gives [] 0 d, a
        // solid line.
        if (m_dashStyle != style) {
            m_c.put('[');
            bool first = true;
            for (double mm : DashPatternMm(style)) {
                m_c.write(first ? "" : " ", mm * m_pxPerMm);
                first = false;
            }
            m_c.put("] 0 d\n");
            m_dashStyle = style;
        }
        if (m_stroke != qint64(color.rgb())) {
            m_c.write(color, " RG\n");
            m_stroke = color.rgb();
        }
    }

    void setFill(const QColor& color)
    {
        if (m_fill != qint64(color.rgb())) {
            m_c.write(color, " rg\n");
            m_fill = color.rgb();
        }
    }

    // Whether the glyph at `i` stands for other characters than its name says.
    bool marked(const GlyphRun& run, size_t i) const
    {
        // The /ToUnicode map gives a glyph one text for the whole document. A place where the
        // glyph stands for something else needs its own ActualText, and so does glyph 0, which
        // never has a name.
        const std::map<quint16, QString>& names = m_named[size_t(run.face)];
        const auto it = names.find(run.glyphs[i]);
        return it == names.end() ? !run.text[i].isEmpty() || run.glyphs[i] == 0 : it->second != run.text[i];
    }

    // Glyphs and adjustments collect in one array until a new matrix or marked content ends it;
    // calling this with an array open adds nothing.
    void openArray()
    {
        if (!m_inArray)
            m_c.put('[');
        m_inArray = true;
    }

    void closeArray()
    {
        if (m_inArray)
            m_c.put("] TJ\n");
        m_inArray = false;
    }

    // A new text matrix where the glyph does not follow on the pen's line
    // close by, else an adjustment inside the open array.
    void moveTo(const GlyphRun& run, const std::optional<QPointF>& pen, QPointF at)
    {
        if (!pen || std::abs(pen->y() - at.y()) > 0.001 || std::abs(pen->x() - at.x()) > run.sizePx * 4) {
            closeArray();
            // The font is selected at size 1, so the matrix carries the size. Its negative fourth
            // value undoes the page's flip, or the glyphs would stand on their heads. An obliqued
            // run of size 50 gives 50 0 15 -50 and then the position.
            for (const double v :
                 {run.sizePx, 0.0, run.obliqued ? 0.3 * run.sizePx : 0.0, -run.sizePx, at.x(), at.y()})
                m_c.write(v, ' ');
            m_c.put("Tm\n");
            return;
        }
        // TJ subtracts its numbers, in thousandths of the size. At size 50, with the pen at 130
        // and the glyph wanted at 125, this is 5 * 1000 / 50 = 100, which pulls the glyph to the
        // left.
        const double adjust = (pen->x() - at.x()) * 1000 / run.sizePx;
        if (std::abs(adjust) >= 0.01) {
            openArray();
            m_c.put(adjust);
        }
    }

    // The run's glyphs, moved left by `shift` (the second pass of a made-up bold).
    void showRun(const GlyphRun& run, double shift)
    {
        const FontSubset& subset = m_subsets[size_t(run.face)];
        // Font names count from 1 and faces from 0; finishDocument() names the resources in the
        // same way.
        m_c.write("BT /F", run.face + 1, " 1 Tf\n");
        std::optional<QPointF> pen;  // where the next glyph would stand without adjustment
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            // The second pass of a made-up bold stands for nothing as a whole.
            const bool span = shift == 0 && marked(run, i);
            if (span) {
                // Marked content operators cannot stand inside an array, so it is closed before
                // BDC and again before EMC.
                closeArray();
                m_c.write("/Span << /ActualText <FEFF", utf16Hex(run.text[i]).constData(), "> >> BDC\n");
            }
            const QPointF at = run.at[i] - QPointF(shift, 0);
            // drawText() entered the run's glyphs in the face's used set, from which the subset
            // was made, so the number is found and can index the advances.
            const int g = subset.newGlyph(run.glyphs[i]);
            moveTo(run, pen, at);
            openArray();
            appendGlyph(m_c.out, unsigned(g));
            // Rounded as addFont() rounds the widths, so that the pen stands where a viewer's
            // does: 1139 units of 2048 make 556.15 and count as 556. With exact advances here,
            // small errors would add up along the line.
            const double advance = double(std::lround(subset.advance[size_t(g)] * 1000.0 / subset.unitsPerEm));
            pen = QPointF(at.x() + advance * run.sizePx / 1000, at.y());
            if (span) {
                closeArray();
                m_c.put("EMC\n");
            }
        }
        closeArray();
        m_c.put("ET\n");
    }

    Operators m_c;
    const double m_pxPerMm;
    const std::vector<FontSubset>& m_subsets;
    const std::vector<std::map<quint16, QString>>& m_named;
    std::map<std::pair<int, QRgb>, int>& m_patterns;
    int m_dashStyle = -1;
    // 64 bits wide because opaque white, 0xFFFFFFFF, would equal -1 in a 32-bit int.
    qint64 m_stroke = -1, m_fill = -1;
    bool m_inArray = false;  // an open [...] TJ
};

QByteArray PdfPrinterSurface::content(const std::vector<Op>& ops, const std::vector<FontSubset>& subsets,
                                      const std::vector<std::map<quint16, QString>>& named,
                                      std::map<std::pair<int, QRgb>, int>& patterns) const
{
    // Each page needs a fresh object, because a PDF page starts from the default graphics state
    // and inherits no colour or dash from the one before.
    PageContent page(pxPerMmX(), subsets, named, patterns);
    page.begin(72.0 / kDpi, m_paper.sizePoints().height(), toDevice(m_offsetMm.x(), m_offsetMm.y()));
    for (const Op& op : ops) {
        if (const auto* l = std::get_if<LineOp>(&op))
            page.line(*l);
        else if (const auto* b = std::get_if<BoxOp>(&op))
            page.box(*b);
        else if (const auto* t = std::get_if<TextOp>(&op))
            page.text(*t);
    }
    return page.bytes();
}

namespace {

// Each glyph named by what it stood for first, one character rather than several; never .notdef.
template <typename Sheets>
std::vector<std::map<quint16, QString>> glyphNames(const Sheets& sheets, size_t faces)
{
    // Goes over the sheets before any contents are written, since marked() and the /ToUnicode maps
    // must work from the same names.
    std::vector<std::map<quint16, QString>> named(faces);
    for (const auto& sheet : sheets)
        for (const auto& op : sheet)
            if (const auto* t = std::get_if<PdfTextOp>(&op))
                for (const PdfGlyphRun& run : t->runs)
                    for (size_t i = 0; i < run.glyphs.size(); ++i) {
                        if (run.glyphs[i] == 0 || run.text[i].isEmpty())
                            continue;
                        const auto [it, added] = named[size_t(run.face)].emplace(run.glyphs[i], run.text[i]);
                        // A glyph met first for two characters and later for one takes the single
                        // character; otherwise the first name stays. Places that differ from the
                        // final name get an ActualText through marked().
                        if (!added && codePoints(it->second) > 1 && codePoints(run.text[i]) == 1)
                            it->second = run.text[i];
                    }
    return named;
}

// One face as a Type0 font over its subset, with its widths and texts; its object.
int addFont(PdfObjects& objects, const FontSubset& s, const QByteArray& name,
            const std::map<quint16, QString>& named)
{
    // PDF takes these measures in thousandths of the font size, whatever the units of the face.
    auto units = [&s](int v) { return QByteArray::number(qlonglong(std::lround(v * 1000.0 / s.unitsPerEm))); };
    // Glyph outlines shrink by a quarter at most: deflating them was the slowest step of the end.
    const int file = objects.addStream({}, s.program, "/Length1 " + QByteArray::number(s.program.size()) + ' ',
                                       PdfObjects::Packing::Stored);
    // Flag 4 marks the font as symbolic, and 5 adds the bit for fixed pitch.
    const int descriptor = objects.add(
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(s.fixedPitch ? 5 : 4) +
        " /FontBBox [" + units(s.xMin) + ' ' + units(s.yMin) + ' ' + units(s.xMax) + ' ' + units(s.yMax) +
        "] /ItalicAngle " + QByteArray::number(s.italicAngle) + " /Ascent " + units(s.ascent) + " /Descent " +
        units(s.descent) + " /CapHeight " + units(s.capHeight) + " /StemV 80 /FontFile2 " + ref(file) + " >>");
    // One width for each new glyph, from 0 on without gaps. Under Identity-H and the identity
    // glyph map, the codes in the contents are the subset's own glyph numbers.
    QByteArray widths;
    for (size_t g = 0; g < s.advance.size(); ++g)
        widths += (g ? " " : "") + units(s.advance[g]);
    const int cidFont = objects.add("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                    " /FontDescriptor " +
                                    ref(descriptor) + " /CIDToGIDMap /Identity /W [0 [" + widths + "]] >>");
    std::vector<std::pair<int, QString>> texts;
    for (const auto& [glyph, text] : named) {
        const int g = s.newGlyph(glyph);
        if (g >= 0 && !text.isEmpty())
            texts.emplace_back(g, text);
    }
    std::sort(texts.begin(), texts.end());
    const int toUnicode = objects.addStream({}, toUnicodeCMap(texts));
    return objects.add("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                       " /Encoding /Identity-H /DescendantFonts [" + ref(cidFont) + "] /ToUnicode " +
                       ref(toUnicode) + " >>");
}

// Qt's hatch tiles, by style and colour, anchored at the sheet's origin; their resource entries.
QByteArray addPatterns(PdfObjects& objects, const std::map<std::pair<int, QRgb>, int>& patterns, double tile,
                       QPointF originPt)
{
    QByteArray resources;
    for (const auto& [key, number] : patterns) {
        const int mask = objects.add(
            "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true"
            " /BitsPerComponent 1 /Length 8 >>\nstream\n" +
            hatchMask(key.first) + "\nendstream");
        // An image fills the unit square with its first row at the top. This matrix enlarges it to
        // 8 by 8 and puts that row at y = 0; the pattern's matrix then flips y, so the rows run
        // down the page.
        Operators fillTile;
        fillTile.write(QColor::fromRgb(key.second), " rg 8 0 0 -8 0 8 cm /M Do\n");
        const QByteArray draw = QByteArray::fromStdString(fillTile.out);
        // A pattern's matrix starts from the page's own space and not from the scaling that
        // begin() sets up, which is why tile and origin come in points.
        const int pattern = objects.add(
            "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8"
            " /Matrix [" +
            num(tile) + " 0 0 " + num(-tile) + ' ' + num(originPt.x()) + ' ' + num(originPt.y()) +
            "] /Resources << /XObject << /M " + ref(mask) + " >> >> /Length " + QByteArray::number(draw.size()) +
            " >>\nstream\n" + draw + "endstream");
        resources += "/P" + QByteArray::number(number) + ' ' + ref(pattern) + ' ';
    }
    return resources;
}

// The pages, each with its contents and the shared resources, under the catalog.
void addPageTree(PdfObjects& objects, int catalog, int pages, const std::vector<int>& pageObjects,
                 const std::vector<int>& contents, int resources, QSize size)
{
    QByteArray kids;
    for (size_t i = 0; i < pageObjects.size(); ++i) {
        // The page numbers were reserved in sheet order, so entry i pairs with contents[i].
        objects.set(pageObjects[i], "<< /Type /Page /Parent " + ref(pages) + " /MediaBox [0 0 " +
                                        QByteArray::number(size.width()) + ' ' +
                                        QByteArray::number(size.height()) + "] /Contents " + ref(contents[i]) +
                                        " /Resources " + ref(resources) + " >>");
        kids += (i ? " " : "") + ref(pageObjects[i]);
    }
    objects.set(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                           QByteArray::number(qulonglong(pageObjects.size())) + " >>");
    objects.set(catalog, "<< /Type /Catalog /Pages " + ref(pages) + " >>");
}

int addInfo(PdfObjects& objects, const QString& title)
{
    // Taken in UTC to agree with the Z written after it.
    const QByteArray date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    return objects.add("<< /Title <FEFF" + utf16Hex(title) +
                       "> /Creator (Qorv95) /Producer (Qorv95)"
                       " /CreationDate (D:" +
                       date + "Z) >>");
}

}  // namespace

void PdfPrinterSurface::finishDocument()
{
    // The faces are all subset before the pages are taken and any object is made. Subset i belongs
    // to face i, an order PageContent relies on when it indexes by the run's face.
    std::vector<FontSubset> subsets;
    for (const Face& face : m_faces) {
        auto subset = SubsetTrueTypeFont(face.tables, std::vector<quint16>(face.used.begin(), face.used.end()));
        if (!subset) {
            // A single face without a subset gives up the whole document, since its text could not
            // be shown. The pages are still taken, and their ops dropped.
            m_needsQtWriter = true;
            takePages();
            return;
        }
        subsets.push_back(std::move(*subset));
    }

    const std::vector<std::vector<Op>> sheets = takePages();
    PdfObjects objects;
    // Numbers are handed out before the bodies exist: catalog 1, page tree 2, then the pages. With
    // two sheets these are 3 and 4, and the contents start at 5.
    const int catalog = objects.reserve();
    const int pages = objects.reserve();
    std::vector<int> pageObjects;
    pageObjects.reserve(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i)
        pageObjects.push_back(objects.reserve());
    const std::vector<std::map<quint16, QString>> named = glyphNames(sheets, m_faces.size());
    // content() fills this sheet by sheet, so addPatterns() has to wait for the last one.
    std::map<std::pair<int, QRgb>, int> patterns;
    std::vector<int> contents;
    contents.reserve(sheets.size());
    for (const std::vector<Op>& sheet : sheets)
        contents.push_back(objects.addStream({}, content(sheet, subsets, named, patterns)));

    QByteArray fontResources;
    for (size_t i = 0; i < subsets.size(); ++i) {
        const FontSubset& s = subsets[i];
        const QByteArray face = psName(m_faces[i].raw, int(i));
        const int font = addFont(objects, s, subsetTag(s.oldGlyph, face) + '+' + face, named[i]);
        fontResources += "/F" + QByteArray::number(qulonglong(i) + 1) + ' ' + ref(font) + ' ';
    }
    const double ptPerPx = 72.0 / kDpi;
    const QPointF origin = toDevice(m_offsetMm.x(), m_offsetMm.y());
    const double tile = pxPerMmX() / 8 * ptPerPx;  // Qt's hatch tile is 8 pattern pixels a millimetre
    // PDF counts y from the foot of the page, so the origin's distance from the top is taken off
    // the height.
    const QByteArray patternResources = addPatterns(objects, patterns, tile,
                                                    QPointF(origin.x() * ptPerPx,
                                                            m_paper.sizePoints().height() - origin.y() * ptPerPx));

    // The pages share one resource dictionary: the faces and hatches of them all.
    const int resources = objects.add("<< /ProcSet [/PDF /Text /ImageB] /Font << " + fontResources +
                                      ">> /Pattern << " + patternResources + ">> >>");
    addPageTree(objects, catalog, pages, pageObjects, contents, resources, m_paper.sizePoints());
    // The info object is added while the arguments are worked out, before file() goes through the
    // list, so it is in the file too.
    m_pdf = objects.file(catalog, addInfo(objects, m_title));
}
