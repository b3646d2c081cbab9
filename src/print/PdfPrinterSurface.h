#pragma once

#include "print/DevicePrinterSurface.h"
#include "print/FontSubset.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class FontCatalogue;
class QTextLayout;

// The glyphs of one face that Qt shaped and placed for a text.
struct PdfGlyphRun {
    int face;                     // index into m_faces
    std::vector<quint16> glyphs;  // glyph numbers of the face
    std::vector<QPointF> at;      // baseline points on the page, device pixels
    // What each glyph stands for here: the characters of its cluster on the
    // cluster's first glyph, nothing on the others.
    std::vector<QString> text;
    double sizePx;
    double boldOffsetPx;  // > 0: bold made up by a second, shifted pass
    bool obliqued;        // italic made up by slanting
};
// A text of the page.
struct PdfTextOp {
    std::vector<PdfGlyphRun> runs;
    QColor color;
    std::optional<QRectF> clip;
};

// Writes the pages straight into a PDF: lines, boxes and their
// hatches as vectors, texts as the glyphs Qt shapes and places (measured
// exactly as on Qt's PDF writer, so lines break the same), each face embedded
// once as a TrueType subset with its used glyphs' Unicode texts. A face
// without TrueType outlines cannot be embedded this way: the page then comes
// out empty and `needsQtWriter()` tells the caller to print it with Qt's writer.
class PdfPrinterSurface : public PagePrinterSurface<PdfTextOp> {
public:
    PdfPrinterSurface(const FontCatalogue& fonts, const QPageSize& paper, QPointF offsetMm, const QString& title);

    // After EndDoc: the file (empty when Qt's writer must print the page).
    const QByteArray& pdf() const { return m_pdf; }
    bool needsQtWriter() const { return m_needsQtWriter; }

    // The resolution pages are laid out in, that of Qt's PDF writer.
    static constexpr int kDpi = 1200;

protected:
    void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) override;
    void finishDocument() override;

private:
    using GlyphRun = PdfGlyphRun;
    using TextOp = PdfTextOp;

    struct Face {
        QRawFont raw;
        std::set<quint16> used;
        QHash<char32_t, quint16> cmap;  // the face's character map, as far as asked
        FaceStyle style;
        // The face's tables straight from its mapped file, when fontconfig names it;
        // else each table is copied out of the font engine.
        FontTableReader tables;
        std::shared_ptr<QFile> file;
    };

    int faceOf(const QRawFont& raw);
    // The glyph the face's map gives the code point at `at` of the line (0 for none).
    quint16 glyphOf(Face& face, qsizetype at, qsizetype length, const QString& line);
    // Fills each run's texts from the characters of the line.
    void nameGlyphs(std::vector<GlyphRun>& runs, const QString& line, const QTextLayout& layout, QPointF baseline,
                    double lineAscent);

    // The page's drawing operators; the hatches it fills with, by style and colour, get resource numbers. A glyph
    // that stands for other characters than its face's map says, or for none, is marked with what it stands for.
    QByteArray content(const std::vector<Op>& ops, const std::vector<FontSubset>& subsets,
                       const std::vector<std::map<quint16, QString>>& named,
                       std::map<std::pair<int, QRgb>, int>& patterns) const;
    class PageContent;

    QPageSize m_paper;
    QPointF m_offsetMm;
    QString m_title;
    std::vector<Face> m_faces;
    QByteArray m_pdf;
    bool m_needsQtWriter = false;
};
