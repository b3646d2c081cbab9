// The sheet's own PDF writer against Qt's: valid files, the same texts, the
// same page when rasterised, subset fonts, and Qt's writer for what it cannot embed.
#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "layout/SheetExport.h"
#include "print/FontSubset.h"
#include "print/PdfPrinterSurface.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Runs an external tool to its end, waiting at most 60 seconds, and returns its standard output
// followed by its standard error, so a caller can search one string for results and warnings
// alike. A crash is reported through exitCode as -1, which keeps it apart from a normal exit with
// 0.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

bool have(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// Pixels whose grey differs by more than a quarter: anti-aliasing moves a few, a misplaced stroke many.
int differingPixels(const QImage& a, const QImage& b)
{
    // Pages of unequal size count as wholly different, which also keeps the scan lines below from
    // being read past the end of the smaller image. If the first image is null the result is 0, so
    // callers have to rule that out themselves.
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        // The scan lines are read as one byte to a pixel, so both images must be 8-bit greyscale.
        // With the threshold of 64, grey 255 against 191 still passes and 255 against 190 counts.
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(int(pa[x]) - int(pb[x])) > 64 ? 1 : 0;
    }
    return n;
}

// Shows that a page has something on it: two blank pages would pass differingPixels with a count
// of 0.
int darkPixels(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.constScanLine(y)[x] < 192 ? 1 : 0;
    return n;
}

// Text of a PDF in a form that two writers can be compared by. The -layout switch pads with spaces
// by position, and pdftotext ends a page with a form feed; collapsing runs of white space and
// trimming removes both. Both tildes are folded into one, so this cannot tell them apart;
// TheTextReadsBackAsDrawn reads the text without that folding.
QString normalisedText(const QString& pdf)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Qt's writer names a glyph by the lowest code point that leads to it (〜 for the ～ of the text).
    return text.replace(space, QStringLiteral(" ")).replace(QChar(0x301C), QChar(0xFF5E)).trimmed();
}

// Draws straight onto the sheet's own surface, without the fallback to Qt's writer. The check on
// needsQtWriter comes after the drawing, when the faces used are known: a drawing that needed the
// fallback fails here. The offset shifts the page and serves AMisplacedPageFailsTheComparison.
QByteArray ownPdf(const SurfaceDrawing& draw, const FontCatalogue& fonts, QPointF offsetMm = {})
{
    PdfPrinterSurface surface(fonts, QPageSize(QPageSize::A4), offsetMm, QStringLiteral("題名"));
    draw(surface);
    EXPECT_FALSE(surface.needsQtWriter());
    return surface.pdf();
}

// The reference for ownPdf: the same drawing with the same title, page size and no offset, so that
// any difference comes from the writer.
QByteArray qtPdf(const SurfaceDrawing& draw, const FontCatalogue& fonts)
{
    return RenderPdf(draw, QStringLiteral("題名"), fonts, QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QPointF());
}

// A text in a face at a size, bold and italic as asked.
SurfaceDrawing textIn(const QString& face, bool bold, bool italic, QString text = {})
{
    if (text.isEmpty())
        text = QStringLiteral("真夜中のミニディスク Midnight Mix ÀÉÎõü fi 12:34");
    // Captures by value, because the drawing is run after this function has returned and its
    // parameters are gone.
    return [=](PrinterSurface& s) {
        s.SetScaleMode(PrinterSurface::Millimetre);
        s.SetFontName(face);
        s.SetFontSize(14);
        s.SetFontBold(bold);
        s.SetFontItalic(italic);
        s.SetForeColor(0x00402080);
        s.SetCurrentX(10);
        s.SetCurrentY(10);
        s.Print(text, true);
        // The same text again at a second size, so one file uses the face at both 14 and 6 points.
        s.SetFontSize(6);
        s.Print(text, true);
        s.EndDoc();
    };
}

struct PdfWriterFixture : ::testing::Test {
    QTemporaryDir dir;
    SystemFontCatalogue fonts;

    // A skip in SetUp keeps the test body from running, so tests on this fixture can call the
    // tools without checking again. The plain TEST cases further down need none of them and run
    // regardless.
    void SetUp() override
    {
        if (!HavePoppler() || !have("pdffonts"))
            GTEST_SKIP() << "poppler-utils is not installed";
    }
    // Writes into the fixture's temporary directory, which goes away with the test. The loops
    // below reuse the names ours.pdf and qt.pdf, so a path stands for the bytes last written under
    // it and must be checked before the next round.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }
    // The file is well-formed as far as qpdf (or else pdfinfo) can tell.
    void expectValid(const QString& path)
    {
        int code = 0;
        const QString said = have("qpdf") ? run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code)
                                          : run(QStringLiteral("pdfinfo"), {path}, &code);
        EXPECT_EQ(code, 0) << said.toStdString();
        // Searched as well as the exit code, since run also returns what the tool wrote to
        // standard error.
        EXPECT_FALSE(said.contains(QStringLiteral("WARNING"))) << said.toStdString();
    }
    // Every face embedded as a subset with its Unicode map.
    void expectSubsetFonts(const QString& path)
    {
        const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
        // pdffonts prints two heading lines before its first font, so three lines mean at least
        // one face, and the loop starts at index 2. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_GE(lines.size(), 3) << "no fonts";
        for (qsizetype i = 2; i < lines.size(); ++i) {
            // A matching row reads like "ABCDEF+Name CID TrueType Identity-H yes yes yes": six
            // capitals and a plus sign mark a subset, and the three columns say embedded, subset
            // and with a Unicode map.
            EXPECT_TRUE(lines[i].contains(
                QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ +CID TrueType +Identity-H +yes +yes +yes"))))
                << lines[i].toStdString();
        }
    }
    // Ours and Qt's look alike at 150 dpi and read the same.
    void expectSamePage(const QString& ours, const QString& qts, int allowed)
    {
        const QImage a = RasterisePdf(ours, 150);
        const QImage b = RasterisePdf(qts, 150);
        // Must come before the pixel count, which would be 0 for a null first image. A null second
        // image needs no such check, as its size differs and the whole page then counts as
        // different.
        ASSERT_FALSE(a.isNull());
        // An A4 page at 150 dpi is about 1240 by 1754 pixels, some 2.2 million, so an allowance of
        // 150 is a tiny share of it.
        EXPECT_LE(differingPixels(a, b), allowed) << ours.toStdString();
        EXPECT_GT(darkPixels(a), 0);
        EXPECT_EQ(normalisedText(ours).toStdString(), normalisedText(qts).toStdString());
    }
};

// Paths of the labels to compare: those in the fixture directory itself, not its subdirectories,
// and the benchmarks' labels where they are found. QORV_FIXTURE_DIR must expand to a string
// literal, because the relative paths are joined to it at compile time.
QStringList labelFiles()
{
    QStringList files;
    for (QDirIterator it(QStringLiteral(QORV_FIXTURE_DIR), {QStringLiteral("*.mdc")}, QDir::Files); it.hasNext();)
        files << it.next();
    // The benchmarks' labels, beside the repository (or its worktree) as bench/ finds them.
    QStringList peerDirs{qEnvironmentVariable("BENCH_PEERS"),
                         QStringLiteral(QORV_FIXTURE_DIR "/../../../shared/bench-peers"),
                         QStringLiteral(QORV_FIXTURE_DIR "/../../../../shared/bench-peers")};
    // The first directory holding label_20.mdc is used and ends the search, with the environment
    // variable tried first. label_2000.mdc is optional there. An empty entry, as from an unset
    // variable, is passed over.
    for (const QString& peers : peerDirs) {
        if (peers.isEmpty() || !QFileInfo::exists(peers + QStringLiteral("/label_20.mdc")))
            continue;
        for (const QString& name : {QStringLiteral("label_20.mdc"), QStringLiteral("label_2000.mdc")})
            if (QFileInfo::exists(peers + u'/' + name))
                files << QFileInfo(peers + u'/' + name).canonicalFilePath();
        break;
    }
    // Directories are listed in no fixed order; sorting makes the labels run in the same order
    // each time on one machine.
    files.sort();
    return files;
}

}  // namespace

// Sends whole labels through both exports and compares the results. The labels are the files found
// plus variants built in code, for combinations of style, colour and frame that the files may not
// have.
TEST_F(PdfWriterFixture, EveryLabelComesOutAsQtsWriterPrintsIt)
{
    std::vector<std::pair<QString, LabelDocument>> labels;
    for (const QString& path : labelFiles()) {
        // A new document for each file, so no value read from one label is left standing in the
        // next.
        LabelDocument doc = DefaultLabelDocument();
        if (LabelFile::ParseBytes(ReadBytes(path), doc).ok())
            labels.emplace_back(QFileInfo(path).fileName(), doc);
    }
    // Files that fail to parse are passed over above, so this minimum keeps the test from
    // succeeding on the built variants alone.
    ASSERT_GE(labels.size(), 3u);
    LabelDocument bold = FullLabel();
    // Both -1 and 1 are used here as a set flag, so the writers have to agree on either value.
    bold.TitleFontBold = -1;
    bold.TitleFontItalic = -1;
    bold.IndexFontItalic = 1;
    bold.BaseFontBold = 1;
    bold.TitleColor = 0x000000C0;
    bold.IndexColor = SystemColor::WindowFrame;
    labels.emplace_back(QStringLiteral("bold and italic"), bold);
    // The preview tests tell styles 1 to 5 apart by their ink and find no line at the top edge for
    // style 6, so the last round compares a sheet whose frame does not show there.
    for (int style = 1; style <= 6; ++style) {
        LabelDocument framed = FullLabel();
        framed.FrameLineStyle = qint16(style);
        framed.TitleFontName = QStringLiteral("Arial");
        framed.TitleFontBold = -1;
        labels.emplace_back(QStringLiteral("frame %1").arg(style), framed);
    }

    for (const auto& [name, doc] : labels) {
        SCOPED_TRACE(name.toStdString());
        const QString ours = file(QStringLiteral("ours.pdf"), SheetExport::Pdf(doc, fonts));
        const QString qts = file(QStringLiteral("qt.pdf"), RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4)));
        expectValid(ours);
        expectSubsetFonts(ours);
        expectSamePage(ours, qts, 150);
        // An independent check, since the page comparison would pass if both writers lost the
        // title. Lines of a title are parted by a carriage return and the first one is enough;
        // simplified collapses its spaces as normalisedText does, so "A  B\rC" is looked up as "A
        // B".
        if (!doc.TitleText.isEmpty()) {
            EXPECT_TRUE(normalisedText(ours).contains(doc.TitleText.section(u'\r', 0, 0).simplified()))
                << normalisedText(ours).toStdString();
        }
    }
}

TEST_F(PdfWriterFixture, FacesStylesHatchesAndClipsComeOutAsQtsWriterDrawsThem)
{
    std::vector<std::pair<QString, SurfaceDrawing>> drawings;
    // Bit 0 of style is bold and bit 1 italic, so 0 to 3 give regular, bold, italic and both:
    // sixteen drawings from four faces.
    for (const QString& face : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝"),
                                QStringLiteral("Arial"), QStringLiteral("Courier New")})
        for (int style = 0; style < 4; ++style)
            drawings.emplace_back(QStringLiteral("%1 %2").arg(face).arg(style),
                                  textIn(face, style & 1, style & 2));
    drawings.emplace_back(QStringLiteral("boxes lines clips"), [](PrinterSurface& s) {
        s.SetScaleMode(PrinterSurface::Millimetre);
        // Boxes are 18 mm wide and start 22 mm apart, so box 5 spans 120 to 138 mm. The number
        // also serves as the draw style, for the border and the slanting line below it. Only fill
        // styles 0 and 1 occur here: the hatches differ in Qt's PDF and have their own test.
        for (int box = 0; box <= 5; ++box) {
            s.SetFillStyle(box % 2);
            s.SetFillColor(box == 2 ? SystemColor::WindowText : qint32(0x00204080 + box * 0x10));
            s.SetForeColor(box % 2 ? qint32(0x000000FF) : SystemColor::WindowFrame);
            s.SetDrawStyle(box);
            s.FilledBox(10 + box * 22, 20, 28 + box * 22, 60.5);
            s.Line(10 + box * 22, 70, 28 + box * 22, 95);
        }
        // The text starts at 15 mm, left of the clip's edge at 20, so its beginning is cut off as
        // well as its lower part.
        s.SetClip(20, 100, 60, 104);  // the text's lower part is cut off
        s.SetCurrentX(15);
        s.SetCurrentY(100);
        s.SetFontSize(20);
        s.Print(QStringLiteral("切り取られた文字 Clipped"), false);
        // Has to come before the next text, which stands at 120 mm, below the clip's end at 104,
        // and would not show at all.
        s.ResetClip();
        s.SetCurrentX(15);
        s.SetCurrentY(120);
        s.Print(QStringLiteral("全部見える"), false);
        s.EndDoc();
    });
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name.toStdString());
        const QString ours = file(QStringLiteral("ours.pdf"), ownPdf(draw, fonts));
        const QString qts = file(QStringLiteral("qt.pdf"), qtPdf(draw, fonts));
        expectValid(ours);
        expectSubsetFonts(ours);
        // The faces keep their own hinted outlines (Qt's writer redraws them unhinted):
        // large text differs at a few more edges.
        expectSamePage(ours, qts, 400);
    }
}

TEST_F(PdfWriterFixture, HatchesAreTheRasterSurfacesOneMillimetreTiles)
{
    // Qt's PDF writer drops the brush's scale (its hatch lines stand 0.17 mm
    // apart): the page image of the print's own surface shows them as meant.
    const SurfaceDrawing draw = [](PrinterSurface& s) {
        s.SetScaleMode(PrinterSurface::Millimetre);
        // Fill styles 2 to 7 are placed by their own number: fill 2 spans 54 to 72 mm and fill 7
        // spans 164 to 182 mm. The measuring loop below works out the same places again, so both
        // must change together.
        for (int fill = 2; fill <= 7; ++fill) {
            s.SetFillStyle(fill);
            s.SetFillColor(fill == 3 ? SystemColor::WindowText : qint32(0x00000080 + fill * 0x10));
            s.SetDrawStyle(PrinterSurface::Transparent);
            s.FilledBox(10 + fill * 22, 20, 28 + fill * 22, 60);
        }
        s.EndDoc();
    };
    const int dpi = 200;  // a whole number of device pixels to a hatch's pixel would be 203.2
    const QString ours = file(QStringLiteral("ours.pdf"), ownPdf(draw, fonts));
    expectValid(ours);
    const QImage a = RasterisePdf(ours, dpi);
    // Converted to one grey byte a pixel, as ink and crossings read both images that way and with
    // the same coordinates.
    const QImage b =
        RenderPageImage(draw, fonts, QSizeF(210, 297), QPointF(), dpi).convertToFormat(QImage::Format_Grayscale8);
    // 200 / 25.4 is about 7.87 pixels, so a tile of one millimetre is just under eight pixels
    // wide.
    const double pxPerMm = dpi / 25.4;
    // For looking at a failure by eye. hatch-qt.png holds the raster surface's page image, not a
    // page from Qt's PDF writer.
    if (qEnvironmentVariableIsSet("QORV_KEEP_PDFS")) {
        a.save(QStringLiteral("/tmp/hatch-ours.png"));
        b.save(QStringLiteral("/tmp/hatch-qt.png"));
    }
    for (int fill = 2; fill <= 7; ++fill) {
        SCOPED_TRACE(fill);
        // Inside each box: about the same share of ink, and as many lines across
        // it and down it (their direction and spacing; the tiles' phase may differ).
        const QRect box = QRectF(QPointF((11 + fill * 22) * pxPerMm, 21 * pxPerMm),
                                 QPointF((27 + fill * 22) * pxPerMm, 59 * pxPerMm))
                              .toRect();
        // Adds up darkness instead of counting dark pixels, so the grey edges of an anti-aliased
        // line count for their share.
        auto ink = [&box](const QImage& img) {
            qint64 sum = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    sum += 255 - img.constScanLine(y)[x];
            return double(sum);
        };
        // The most lines met along one of eight neighbouring scans (one may run along a line).
        auto crossings = [&box](const QImage& img, bool across) {
            int most = 0;
            // Eight neighbouring scans reach over a whole tile of 7.87 pixels, so the result does
            // not hang on where the tiles happen to begin.
            for (int offset = 0; offset < 8; ++offset) {
                int n = 0;
                bool dark = false;
                const int count = across ? box.width() : box.height();
                for (int i = 0; i < count; ++i) {
                    const int x = across ? box.left() + i : box.center().x() + offset;
                    const int y = across ? box.center().y() + offset : box.top() + i;
                    const bool now = img.constScanLine(y)[x] < 160;
                    // Counts a line where light turns to dark, however thick it is: light, dark,
                    // dark, light, dark gives 2. A scan that begins on a line counts that one too,
                    // since dark starts out false.
                    n += now && !dark ? 1 : 0;
                    dark = now;
                }
                most = std::max(most, n);
            }
            return most;
        };
        // Tells an empty hatch apart from one that is merely too light for the ratio below.
        EXPECT_GT(ink(a), 0);
        EXPECT_NEAR(ink(a) / ink(b), 1.0, 0.4);
        // Across counts along a row and the other along a column, so a hatch turned the wrong way
        // shows up even where its ink is right. One line more or less is allowed, as a different
        // phase can move a line past the end of the scan.
        for (bool across : {true, false})
            EXPECT_NEAR(crossings(a, across), crossings(b, across), 1) << across;
    }
}

// A line is measured from the layout that is then drawn, shaped once: its
// width must be the font metrics' to the last bit, or lines would break
// elsewhere than on Qt's writer and the preview.
TEST(PdfWriterMeasures, EveryLineAsTheFontMetricsDo)
{
    SystemFontCatalogue fonts;
    // Nothing is drawn on this image: it lends the metrics its resolution, which is set to the
    // surface's.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(PdfPrinterSurface::kDpi / 0.0254));
    device.setDotsPerMeterY(int(PdfPrinterSurface::kDpi / 0.0254));
    // Measuring is done with a font enlarged by this whole factor and the width divided by it
    // afterwards, so the working resolution is at least 7200 dots to the inch. A kDpi of 600, for
    // example, would give 12.
    const int scale = int(std::ceil(7200.0 / PdfPrinterSurface::kDpi));
    const QString lines[] = {
        QStringLiteral("真夜中のミニディスク Midnight Mix Vol.1"),
        QStringLiteral("01 夜明けのスキャット  "),       // trailing spaces
        QStringLiteral("office affluent fi fl"),         // ligatures
        QStringLiteral("ｱｲｳｴｵ か\u3099 ♪★→①㈱ 한글 😀"),  // half-width, combining, fallback faces
        QStringLiteral("Tab\there"),                     // measured by the metrics alone
        QStringLiteral("שלום עולם"),                     // right to left, likewise
        QStringLiteral("　"),
    };
    struct Font {
        const char* face;
        double size;
        bool bold, italic;
    };
    const Font faces[] = {{"ＭＳ Ｐゴシック", 9, false, false},
                          {"ＭＳ 明朝", 14, true, false},
                          {"Times New Roman", 12, false, true},
                          {"Arial", 7.5, true, true}};
    for (const Font& f : faces) {
        // A new surface for each face, so its first pass starts with nothing measured. The font
        // then stays as set through both passes.
        PdfPrinterSurface surface(fonts, QPageSize(QPageSize::A4), {}, QString());
        surface.SetScaleMode(PrinterSurface::Millimetre);
        surface.SetFontName(QString::fromUtf8(f.face));
        surface.SetFontSize(f.size);
        surface.SetFontBold(f.bold);
        surface.SetFontItalic(f.italic);
        QFont font = fonts.font(QString::fromUtf8(f.face), f.size * scale, f.bold, f.italic);
        // Without hinting, advances are not fitted to the pixel grid, so the enlarged font's width
        // can be divided back to the real size.
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(font, &device);
        for (int pass = 0; pass < 2; ++pass) {  // measured afresh, then remembered
            for (const QString& line : lines) {
                SCOPED_TRACE(std::string(f.face) + ": " + line.toStdString());
                // EXPECT_DOUBLE_EQ allows four units in the last place, so the expected value must
                // be reached in the same way as the surface's. The resolution is read back from
                // the device because it was set in whole dots per metre and may not return exactly
                // as kDpi.
                EXPECT_DOUBLE_EQ(surface.TextWidth(line),
                                 metrics.horizontalAdvance(line) / scale / (device.logicalDpiX() / 25.4));
            }
        }
    }
}

// Qt loads no face beyond 65535 pixels to the em and measures ascents of 16384
// pixels or more wrongly: every size still draws as large as it says, on both writers.
TEST_F(PdfWriterFixture, TextOfEverySizeStandsAsLargeAsItsSize)
{
    // Builds a drawing of a single letter at 5 mm from the left and top. The size is captured by
    // value because the drawing outlives this call.
    auto letterAt = [](double points) {
        return SurfaceDrawing([points](PrinterSurface& s) {
            s.SetScaleMode(PrinterSurface::Millimetre);
            s.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
            s.SetFontSize(points);
            s.SetCurrentX(5);
            s.SetCurrentY(5);
            s.Print(QStringLiteral("H"), true);
            s.EndDoc();
        });
    };
    struct Box {
        double top, height, width;  // each a share of the size
    };
    auto boxOf = [&](const QByteArray& pdf, double points) {
        const std::vector<PdfWord> words = PdfWords(file(QStringLiteral("size.pdf"), pdf));
        EXPECT_EQ(words.size(), 1u) << points;
        // EXPECT_EQ lets the test go on after a failure, so front must not be reached with no
        // words.
        if (words.empty())
            return Box{0, 0, 0};
        const PdfWord& w = words.front();
        // Takes off the 5 mm, about 14.2 points, at which the letter was placed, then divides by
        // the size. That makes boxes from different sizes directly comparable.
        return Box{(w.yMin - 5 * kPtPerMm) / points, (w.yMax - w.yMin) / points, (w.xMax - w.xMin) / points};
    };
    for (const bool qts : {false, true}) {
        SCOPED_TRACE(qts ? "Qt's writer" : "ours");
        auto pdf = [&](double points) {
            return qts ? qtPdf(letterAt(points), fonts) : ownPdf(letterAt(points), fonts);
        };
        // Each writer is held to its own 20-point letter, so a constant difference between the two
        // does not matter here.
        const Box small = boxOf(pdf(20), 20);
        // At 7200 dots to the inch, the least that the measuring test works with, a point is 100
        // pixels: 300 points are 30,000 pixels to the em and 680 are 68,000, beyond the limit of
        // 65535.
        for (const double points : {100.0, 300.0, 680.0, 700.0}) {
            SCOPED_TRACE(points);
            const Box large = boxOf(pdf(points), points);
            EXPECT_NEAR(large.top, small.top, 0.01);
            EXPECT_NEAR(large.height, small.height, 0.01);
            EXPECT_NEAR(large.width, small.width, 0.01);
        }
    }
    // Measured in proportion too, as far as the sizes go that draw at all.
    PdfPrinterSurface surface(fonts, QPageSize(QPageSize::A4), {}, QString());
    surface.SetScaleMode(PrinterSurface::Millimetre);
    surface.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    surface.SetFontSize(20);
    const double height = surface.TextHeight(QStringLiteral("X")) / 20;
    const double width = surface.TextWidth(QStringLiteral("真夜中 Mix")) / 20;
    // 2160 points are 30 inches, taller than an A4 page, so that size is measured but not drawn.
    // The tolerance is a thousandth of the expected value.
    for (const double points : {300.0, 700.0, 2160.0}) {
        SCOPED_TRACE(points);
        surface.SetFontSize(points);
        EXPECT_NEAR(surface.TextHeight(QStringLiteral("X")) / points, height, height * 1e-3);
        EXPECT_NEAR(surface.TextWidth(QStringLiteral("真夜中 Mix")) / points, width, width * 1e-3);
    }
}

// Copying text out of the page gives what was drawn, whichever glyph drew it.
TEST_F(PdfWriterFixture, TheTextReadsBackAsDrawn)
{
    struct Case {
        const char* face;
        bool bold;
        QStringList lines;
    };
    const Case cases[] = {
        // One glyph for both tildes; a missing glyph's box beside an emoji.
        {"ＭＳ Ｐゴシック", false, {QStringLiteral("波～線 題名"), QStringLiteral("波〜線 背表紙")}},
        {"ＭＳ Ｐゴシック", false, {QStringLiteral("A😀B한C"), QStringLiteral("한😀")}},
        {"ＭＳ 明朝", true, {QStringLiteral("〜 太字 ～"), QStringLiteral("～〜")}},  // a second pass for the bold
        {"Arial", false, {QStringLiteral("office fi"), QStringLiteral("か\u3099 が")}},  // ligatures, marks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        // Capturing the case by reference is enough here, as the drawing is used up within this
        // round of the loop.
        const SurfaceDrawing draw = [&c](PrinterSurface& s) {
            s.SetScaleMode(PrinterSurface::Millimetre);
            s.SetFontName(QString::fromUtf8(c.face));
            s.SetFontSize(14);
            s.SetFontBold(c.bold);
            for (qsizetype i = 0; i < c.lines.size(); ++i) {
                s.SetCurrentX(10);
                // Lines stand 20 mm apart, at 10 and 30 mm, well clear of each other at 14 points,
                // so pdftotext reports them as separate lines in this order.
                s.SetCurrentY(10 + 20 * double(i));
                s.Print(c.lines[i], true);
            }
            s.EndDoc();
        };
        const QString ours = file(QStringLiteral("text.pdf"), ownPdf(draw, fonts));
        expectValid(ours);
        QStringList read = run(QStringLiteral("pdftotext"), {ours, QStringLiteral("-")}).split(u'\n');
        // Trimming also takes off the form feed at the end of the page; what is then empty is
        // dropped. The rest must match exactly in content and order, with the two tildes kept
        // apart.
        for (QString& line : read)
            line = line.trimmed();
        read.removeAll(QString());
        EXPECT_EQ(read, c.lines);
    }
}

// Tests the comparison itself: if its limits let a small shift through, the other page tests would
// prove little.
TEST_F(PdfWriterFixture, AMisplacedPageFailsTheComparison)
{
    // The comparison above must see a shift of a fifth of a millimetre.
    const SurfaceDrawing draw = textIn(QStringLiteral("ＭＳ Ｐゴシック"), false, false);
    const QString qts = file(QStringLiteral("qt.pdf"), qtPdf(draw, fonts));
    const QString exact = file(QStringLiteral("exact.pdf"), ownPdf(draw, fonts));
    // At 150 dpi, 0.2 mm is about 1.2 pixels. The shift must give more than 600 differing pixels,
    // above both limits in use, 150 for labels and 400 for the faces.
    const QString shifted = file(QStringLiteral("shifted.pdf"), ownPdf(draw, fonts, QPointF(0.2, 0)));
    EXPECT_LE(differingPixels(RasterisePdf(exact, 150), RasterisePdf(qts, 150)), 150);
    EXPECT_GT(differingPixels(RasterisePdf(shifted, 150), RasterisePdf(qts, 150)), 600);
}

TEST_F(PdfWriterFixture, TheSameLabelGivesTheSameBytes)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z]*\\)"));
    // Removes the creation date, which changes with the clock. Latin-1 maps each byte to one
    // character and back, so the compressed streams come through the search unaltered.
    auto undated = [](QByteArray b) { return QString::fromLatin1(b).remove(date).toLatin1(); };
    const LabelDocument doc = FullLabel();
    const QByteArray first = SheetExport::Pdf(doc, fonts);
    EXPECT_EQ(undated(SheetExport::Pdf(doc, fonts)), undated(first));
    EXPECT_TRUE(first.startsWith("%PDF-1.4"));
    EXPECT_TRUE(first.contains("/FlateDecode"));
}

TEST_F(PdfWriterFixture, AFaceWithoutTrueTypeOutlinesGoesThroughQtsWriter)
{
    const QString otf = QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
    if (!QFileInfo::exists(otf))
        GTEST_SKIP() << "no OpenType CFF face installed (fonts-urw-base35)";
    const QRawFont cff(otf, 12);
    ASSERT_TRUE(cff.isValid());
    // The subsetter answers with nothing for this face, which is what makes the label below depend
    // on the other writer.
    EXPECT_FALSE(SubsetTrueTypeFont([&cff](const char* tag) { return cff.fontTable(tag); }, {1, 2}));

    LabelDocument doc = FullLabel();
    doc.TitleFontName = QStringLiteral("Nimbus Sans");
    doc.TitleText = QStringLiteral("Nimbus Title");
    const QString ours = file(QStringLiteral("ours.pdf"), SheetExport::Pdf(doc, fonts));
    const QString qts = file(QStringLiteral("qt.pdf"), RenderSheetPdf(doc, fonts, QPageSize(QPageSize::A4)));
    expectValid(ours);
    EXPECT_TRUE(run(QStringLiteral("pdffonts"), {ours}).contains(QStringLiteral("NimbusSans")));
    EXPECT_FALSE(ReadBytes(ours).contains("/Producer (Qorv95)"));  // Qt's writer made it
    // Both files come from Qt's writer this time, so not one pixel may differ by more than the
    // threshold.
    expectSamePage(ours, qts, 0);
}

TEST(FontSubset, KeepsTheOutlinesOfTheGlyphsAndTheirComponents)
{
    const QRawFont face = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    if (!face.isValid() || face.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // Accented letters are composites of a base letter and an accent in this face.
    const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("Aé中ǅ"));
    std::vector<quint16> used(glyphs.begin(), glyphs.end());
    const auto subset = SubsetTrueTypeFont([&face](const char* tag) { return face.fontTable(tag); }, used);
    ASSERT_TRUE(subset);
    // Glyph 0 is the missing-glyph box in a TrueType font and has to stay first after renumbering.
    EXPECT_EQ(subset->oldGlyph.front(), 0);
    EXPECT_GT(subset->oldGlyph.size(), used.size());  // the components came along
    EXPECT_LT(subset->program.size(), face.fontTable("glyf").size() / 20);

    // Loads the subset as a font of its own, so Qt has to accept the rebuilt tables before any
    // outline is compared.
    const QRawFont cut(subset->program, face.pixelSize());
    ASSERT_TRUE(cut.isValid());
    for (quint16 old : used) {
        const int g = subset->newGlyph(old);
        // Stops before the cast to an unsigned index below, where the -1 of a glyph that was not
        // kept would become a huge number.
        ASSERT_GE(g, 0);
        const QPainterPath a = face.pathForGlyph(old);
        const QPainterPath b = cut.pathForGlyph(quint32(g));
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a.boundingRect(), b.boundingRect()) << old;
        EXPECT_EQ(a.elementCount(), b.elementCount()) << old;
        EXPECT_EQ(face.advancesForGlyphIndexes(QList<quint32>{old}),
                  cut.advancesForGlyphIndexes(QList<quint32>{quint32(g)}));
    }
    // A glyph that was not asked for, and is no component of one that was, has no new number.
    EXPECT_EQ(subset->newGlyph(9999), -1);
}

TEST(FontSubset, RefusesTablesThatDoNotHoldTogether)
{
    const QRawFont face = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    if (!face.isValid() || face.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // Makes a table source that returns the first third of the named table and the others whole,
    // so a refusal can be traced to that one table.
    auto cutShort = [&face](const char* which) {
        return [&face, which](const char* tag) {
            QByteArray t = face.fontTable(tag);
            return qstrcmp(tag, which) == 0 ? t.left(t.size() / 3) : t;
        };
    };
    // The accented letter is there for its components, so that composite glyphs are followed as
    // well as simple ones.
    const std::vector<quint16> used{1, 2, 3, quint16(face.glyphIndexesForString(QStringLiteral("é")).value(0))};
    for (const char* table : {"loca", "hmtx", "head", "hhea"})
        EXPECT_FALSE(SubsetTrueTypeFont(cutShort(table), used)) << table;
    // The tables are whole here, but the glyph asked for lies beyond the end of the face.
    EXPECT_FALSE(SubsetTrueTypeFont([&face](const char* tag) { return face.fontTable(tag); }, {60000}));
    // A variable face: its outlines alone are not the instance Qt draws.
    EXPECT_FALSE(SubsetTrueTypeFont(
        [&face](const char* tag) {
            return qstrcmp(tag, "fvar") == 0 ? QByteArray(16, '\1') : face.fontTable(tag);
        },
        used));
    // The control for the cases above: the same glyphs with undamaged tables give a subset, so the
    // refusals came from what was changed.
    EXPECT_TRUE(SubsetTrueTypeFont([&face](const char* tag) { return face.fontTable(tag); }, used));
}
