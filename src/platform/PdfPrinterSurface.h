#pragma once

#include "platform/FontSubset.h"
#include "platform/PrinterSurfaceBase.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class FontCatalogue;

// Writes the page straight into a one-page PDF: lines, boxes and their
// hatches as vectors, texts as the glyphs Qt shapes and places (measured
// exactly as on Qt's PDF writer, so lines break the same), each face embedded
// once as a TrueType subset with its used glyphs' Unicode texts. A face
// without TrueType outlines cannot be embedded this way: the page then comes
// out empty and `needsQtWriter()` tells the caller to print it with Qt's writer.
class PdfPrinterSurface : public PrinterSurfaceBase {
public:
    PdfPrinterSurface(const FontCatalogue& fonts, const QPageSize& paper, QPointF offsetMm, const QString& title);

    // After EndDoc: the file (empty when Qt's writer must print the page).
    const QByteArray& pdf() const { return m_pdf; }
    bool needsQtWriter() const { return m_needsQtWriter; }

    // The resolution pages are laid out in, that of Qt's PDF writer.
    static constexpr int kDpi = 1200;

protected:
    double deviceDpi() const override { return kDpi; }
    double measureMm(const FontState& font, const QString& line) override;
    double lineHeightMm(const FontState& font) override;
    void drawLine(double x1, double y1, double x2, double y2, const Pen& pen) override;
    void drawBox(double x1, double y1, double x2, double y2, const Pen& pen, qint32 fillColor,
                 int fillStyle) override;
    void drawText(double x, double y, const QString& line, const FontState& font, qint32 color) override;
    void finishDocument() override;

private:
    struct LineOp {
        QPointF p1, p2;
        int style;
        QColor color;
    };
    struct BoxOp {
        QRectF rect;
        int style;
        QColor color;
        QColor fill;
        int fillStyle;
    };
    struct GlyphRun {
        int face;                     // index into m_faces
        std::vector<quint16> glyphs;  // glyph numbers of the face
        std::vector<QPointF> at;      // baseline points on the page, device pixels
        double sizePx;
        double boldOffsetPx;  // > 0: bold made up by a second, shifted pass
        bool obliqued;        // italic made up by slanting
    };
    struct TextOp {
        std::vector<GlyphRun> runs;
        QColor color;
        std::optional<QRectF> clip;
    };
    using Op = std::variant<LineOp, BoxOp, TextOp>;

    struct Face {
        QRawFont raw;
        std::set<quint16> used;
        std::map<quint16, QString> text;  // what each used glyph stands for
        FaceStyle style;
        // The face's tables straight from its mapped file, when fontconfig names it;
        // else each table is copied out of the font engine.
        FontTableReader tables;
        std::shared_ptr<QFile> file;
    };

    const QFont& qfont(const FontState& font);
    const QFontMetricsF& metrics(const FontState& font);
    QPointF toDevice(double xMm, double yMm) const;
    int faceOf(const QRawFont& raw);

    // The page's drawing operators; the hatches it fills with, by style and colour, get resource numbers.
    QByteArray content(const std::vector<FontSubset>& subsets,
                       std::map<std::pair<int, QRgb>, int>& patterns) const;

    const FontCatalogue& m_fonts;
    QPageSize m_paper;
    QPointF m_offsetMm;
    QString m_title;
    QImage m_device;  // stands for the PDF writer's device when measuring
    double m_pxPerMm;
    int m_fontScale;
    std::vector<Op> m_page;
    std::vector<Face> m_faces;
    std::optional<FontState> m_cachedState;
    QFont m_cachedFont;
    std::optional<QFontMetricsF> m_cachedMetrics;
    QByteArray m_pdf;
    bool m_needsQtWriter = false;
};
