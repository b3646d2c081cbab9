/*
 * Checks how several label sheets are placed on pages and printed as one document. Compose turns a
 * list of labels, a paper and a wanted number per page into a page and a downward shift for each
 * set, and Print or CollectionPdf draws by that layout. The first tests read the layout itself and
 * the calls kept by a recording surface; the fixture's tests write PDFs into a temporary folder
 * and compare word positions read back with pdftotext. A single printed sheet serves as the
 * reference wherever positions are compared. The last test measures the drawn sheet against the
 * extent that the margin rule relies on.
 */
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "layout/SheetCollection.h"
#include "layout/SheetExport.h"
#include "print/PrinterSurface.h"
#include "print/RecordingPrinterSurface.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

#include <QPageSize>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using SheetCollection::Compose;
using SheetCollection::kHalfPageMm;

// The three parts are the size, the margins and the origin, in mm. With the last two left empty,
// the lower set ends at 148.5 + 109 = 257.5 mm, well inside the 297.
const SheetCollection::Paper kA4{{210, 297}, {}, {}};
// 257.5 mm would end above the lower edge of this paper as well, yet the cases below expect one
// set a page here, with `moved` false. So this paper is not a case of the margin rule.
const SheetCollection::Paper kLetter{{215.9, 279.4}, {}, {}};

// The titles run from Set1 to Setn, so a page that holds the wrong set differs in its words from
// the expected one.
std::vector<LabelDocument> Sets(int n)
{
    std::vector<LabelDocument> sets;
    for (int i = 0; i < n; ++i) {
        LabelDocument d = FullLabel(12);
        d.TitleText = QStringLiteral("Set%1").arg(i + 1);
        sets.push_back(d);
    }
    return sets;
}

// Reads the words of one page with their boxes, in points and with y growing downwards. Pages
// count from 1, and the same number is given as first and last page so that no other page's words
// get in. The call blocks until the tool ends, for at most 60 seconds.
std::vector<PdfWord> PageWords(const QString& pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    static const QRegularExpression re(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        // The text is the fifth capture but the first member of PdfWord; the four coordinates
        // follow in the order in which they are matched.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// Looks for the same text in a box of the same size, lowered by dyPt. Both y edges take the shift
// and both x edges must stay, each within 0.01 pt, so a word that was scaled or moved sideways is
// not found.
bool HasWordAt(const std::vector<PdfWord>& words, const PdfWord& w, double dyPt)
{
    for (const PdfWord& o : words)
        if (o.text == w.text && std::abs(o.xMin - w.xMin) < 0.01 && std::abs(o.yMin - (w.yMin + dyPt)) < 0.01 &&
            std::abs(o.xMax - w.xMax) < 0.01 && std::abs(o.yMax - (w.yMax + dyPt)) < 0.01)
            return true;
    return false;
}

// `pages` is the expected page count and also tells the test which arrangement to expect: fewer
// pages than sets means that pages are shared.
struct CountCase {
    const char* name;
    SheetCollection::Paper paper;
    int perPage;
    int sets;
    int pages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PageCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PageCount, SetsFillPagesTwoOrOneAtATime)
{
    const CountCase& c = GetParam();
    const auto layout = Compose(Sets(c.sets), c.paper, c.perPage);
    EXPECT_EQ(layout.pages, c.pages);
    ASSERT_EQ(layout.places.size(), size_t(c.sets));
    for (int i = 0; i < c.sets; ++i) {
        // When pages are shared, odd indexes are the lower halves. With 3 sets on 2 pages, set 1
        // is on page 0 shifted by half a page and set 2 opens page 1 unshifted. Otherwise set i is
        // alone on page i.
        const bool lower = c.pages < c.sets && i % 2 == 1;
        EXPECT_EQ(layout.places[size_t(i)].page, c.pages < c.sets ? i / 2 : i) << i;
        EXPECT_EQ(layout.places[size_t(i)].shiftMm, lower ? kHalfPageMm : 0.0) << i;
        EXPECT_FALSE(layout.places[size_t(i)].moved) << i;
    }
}

// The names become part of the test names, so each must be unique in this list.
INSTANTIATE_TEST_SUITE_P(Collection, PageCount,
                         ::testing::Values(CountCase{"A4_1", kA4, 2, 1, 1}, CountCase{"A4_2", kA4, 2, 2, 1},
                                           CountCase{"A4_3", kA4, 2, 3, 2}, CountCase{"A4_100", kA4, 2, 100, 50},
                                           CountCase{"A4_OneAPage", kA4, 1, 3, 3},
                                           CountCase{"Letter_3", kLetter, 2, 3, 3},
                                           CountCase{"Letter_100", kLetter, 2, 100, 100}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Collection, ASetThatWouldCrossThePrintersMarginGoesToTheNextPage)
{
    // 5 mm origin + 148.5 + 109 of the sheet = 262.5 mm, below a 40 mm margin's 257.
    const SheetCollection::Paper paper{{210, 297}, {5, 5, 5, 40}, {5, 5}};
    const auto layout = Compose(Sets(3), paper, 2);
    EXPECT_EQ(layout.pages, 3);
    EXPECT_FALSE(layout.places[0].moved);
    EXPECT_TRUE(layout.places[1].moved);
    // The second set has opened page 1, so the third would be that page's lower one; it crosses
    // the same margin and moves on to page 2.
    EXPECT_TRUE(layout.places[2].moved);
    for (const auto& p : layout.places)
        EXPECT_EQ(p.shiftMm, 0.0);
    // A narrower margin lets the lower half be used.
    const auto fits = Compose(Sets(2), SheetCollection::Paper{{210, 297}, {5, 5, 5, 30}, {5, 5}}, 2);
    // With a 30 mm margin the printable part ends at 297 - 30 = 267 mm, below the 262.5 mm that
    // the lower set reaches.
    EXPECT_EQ(fits.pages, 1);
    EXPECT_FALSE(fits.places[1].moved);
}

// Records one sheet alone and then the same label twice on one A4, and compares the two recordings
// call by call.
TEST(Collection, TheLowerSetIsTheSingleSheetMovedDownAsAWhole)
{
    LabelDocument doc = FullLabel(20);
    RecordingPrinterSurface single;
    PrintSheet(doc, single);
    RecordingPrinterSurface both;
    SheetCollection::Print({doc, doc}, Compose({doc, doc}, kA4, 2), both);
    EXPECT_EQ(both.endDocs, 1);
    EXPECT_EQ(both.newPages, 0);
    // These counts are asserted because the loops below pair calls by index: call i of the lower
    // set is found at the single sheet's count plus i.
    ASSERT_EQ(both.lines.size(), 2 * single.lines.size());
    ASSERT_EQ(both.boxes.size(), 2 * single.boxes.size());
    ASSERT_EQ(both.texts.size(), 2 * single.texts.size());
    const size_t nl = single.lines.size(), nb = single.boxes.size(), nt = single.texts.size();
    for (size_t i = 0; i < nl; ++i) {
        const auto &a = single.lines[i], &b = both.lines[nl + i];
        // The upper set is drawn first and without a shift, so its calls match the single sheet's
        // at the same index.
        EXPECT_EQ(both.lines[i].y1, a.y1);
        EXPECT_DOUBLE_EQ(b.x1, a.x1);
        EXPECT_DOUBLE_EQ(b.x2, a.x2);
        EXPECT_DOUBLE_EQ(b.y1, a.y1 + kHalfPageMm);
        EXPECT_DOUBLE_EQ(b.y2, a.y2 + kHalfPageMm);
        EXPECT_EQ(b.style, a.style);
    }
    for (size_t i = 0; i < nb; ++i) {
        EXPECT_DOUBLE_EQ(both.boxes[nb + i].y1, single.boxes[i].y1 + kHalfPageMm);
        EXPECT_DOUBLE_EQ(both.boxes[nb + i].y2, single.boxes[i].y2 + kHalfPageMm);
        EXPECT_EQ(both.boxes[nb + i].fillColor, single.boxes[i].fillColor);
    }
    for (size_t i = 0; i < nt; ++i) {
        const auto &a = single.texts[i], &b = both.texts[nt + i];
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.font, a.font);
        EXPECT_DOUBLE_EQ(b.x, a.x);
        EXPECT_DOUBLE_EQ(b.y, a.y + kHalfPageMm);
        // Both clips are dereferenced next, so the test has to stop here if either is missing.
        ASSERT_TRUE(b.clip && a.clip);
        // The clip has to move down together with its text, or the lower set's texts would be cut
        // off at the upper set's place.
        EXPECT_EQ(*b.clip, a.clip->translated(0, kHalfPageMm));
    }
}

struct CollectionPdfFixture : ::testing::Test {
    QTemporaryDir dir;
    SystemFontCatalogue fonts;
    // A skip in SetUp also keeps the test's body from running, so the tests need no check of their
    // own for the tools.
    void SetUp() override
    {
        if (!HavePoppler())
            GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    }
    // Returns the full path, which the PDF helpers take. The loops below reuse names, so a file
    // has to be read before the next write to the same name.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }
};

TEST_F(CollectionPdfFixture, EveryWordOfTheLowerSetStandsHalfAnA4Lower)
{
    LabelDocument doc = FullLabel(20);
    const QString one = write(QStringLiteral("one.pdf"), SheetExport::Pdf(doc, fonts));
    const QString two = write(QStringLiteral("two.pdf"), SheetExport::CollectionPdf({doc, doc}, fonts, 2));
    EXPECT_EQ(PdfPageCount(two), 1);
    const std::vector<PdfWord> single = PageWords(one, 1);
    const std::vector<PdfWord> page = PageWords(two, 1);
    // Without this, an empty word list would let the loop below pass without comparing anything.
    ASSERT_GT(single.size(), 20u);
    EXPECT_EQ(page.size(), 2 * single.size());
    for (const PdfWord& w : single) {
        EXPECT_TRUE(HasWordAt(page, w, 0)) << w.text.toStdString();
        // Half a page is 148.5 mm, about 420.9 pt, and pdftotext gives its boxes in points.
        EXPECT_TRUE(HasWordAt(page, w, kHalfPageMm * kPtPerMm)) << w.text.toStdString();
    }
}

TEST_F(CollectionPdfFixture, PagesOfOneTwoThreeAndAHundredSets)
{
    // Columns are sets, A4 pages and Letter pages: A4 takes half the sets rounded up, so 3 sets
    // need 2 pages, while Letter takes a page for each.
    for (const auto& [sets, a4, letter] : {std::tuple{1, 1, 1}, {2, 1, 2}, {3, 2, 3}, {100, 50, 100}}) {
        const auto docs = Sets(sets);
        EXPECT_EQ(PdfPageCount(write(QStringLiteral("a4.pdf"), SheetExport::CollectionPdf(docs, fonts, 2))), a4)
            << sets;
        EXPECT_EQ(PdfPageCount(write(QStringLiteral("letter.pdf"),
                                     SheetExport::CollectionPdf(docs, fonts, 2, QPageSize(QPageSize::Letter)))),
                  letter)
            << sets;
    }
}

TEST_F(CollectionPdfFixture, OnLetterEachSetStandsWhereTheSinglePrintPutsIt)
{
    const auto docs = Sets(3);
    const QPageSize letter(QPageSize::Letter);
    const QString all = write(QStringLiteral("all.pdf"), SheetExport::CollectionPdf(docs, fonts, 2, letter));
    for (int i = 0; i < 3; ++i) {
        const QString one = write(QStringLiteral("one.pdf"), SheetExport::Pdf(docs[size_t(i)], fonts, letter));
        const std::vector<PdfWord> single = PageWords(one, 1);
        // Pages count from 1 and sets from 0, so set i is looked for on page i + 1.
        const std::vector<PdfWord> page = PageWords(all, i + 1);
        EXPECT_EQ(page.size(), single.size());
        for (const PdfWord& w : single)
            EXPECT_TRUE(HasWordAt(page, w, 0)) << i << ' ' << w.text.toStdString();
    }
}

}  // namespace

namespace {

// Qt's writer (a printer, the print-to-file PDF, a face only it can embed) takes the pages too.
TEST_F(CollectionPdfFixture, QtsWriterTakesEveryPageAndAnImageOnlyOne)
{
    const auto docs = Sets(3);
    const auto layout = Compose(docs, kA4, 2);
    const QString qt = write(QStringLiteral("qt.pdf"),
                             RenderPdf([&](PrinterSurface& s) { SheetCollection::Print(docs, layout, s); },
                                       QStringLiteral("t"), fonts, QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       {}));
    EXPECT_EQ(PdfPageCount(qt), 2);
    const QString own = write(QStringLiteral("own.pdf"), SheetExport::CollectionPdf(docs, fonts, 2));
    // Page 2 holds the third set alone, so this also shows that the page break came at the right
    // place in both files.
    const std::vector<PdfWord> a = PageWords(own, 2), b = PageWords(qt, 2);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    for (const PdfWord& w : a)
        EXPECT_TRUE(std::any_of(b.begin(), b.end(), [&](const PdfWord& o) {
            // Two different writers made these files, so the positions may differ by up to half a
            // point, about 0.18 mm.
            return o.text == w.text && std::abs(o.yMin - w.yMin) < 0.5 && std::abs(o.xMin - w.xMin) < 0.5;
        })) << w.text.toStdString();
    // The layout has two pages and an image can hold one, so the second page has to end in an
    // error instead of being drawn over the first.
    EXPECT_THROW(RenderPageImage([&](PrinterSurface& s) { SheetCollection::Print(docs, layout, s); }, fonts,
                                 {210, 297}, {}, 20),
                 PrinterError);
}

}  // namespace

namespace {

// The margin rule is only as good as the extent: nothing the sheet draws reaches beyond it.
TEST(Collection, TheExtentHoldsEverythingTheSheetDraws)
{
    // Runs all nine pairs of shape and count, since the extent is worked out from the label and
    // has to hold for each of them.
    for (const qint16 shape : {qint16(0), qint16(1), qint16(2)})
        for (const qint16 seals : {qint16(0), qint16(1), qint16(2)}) {
            LabelDocument doc = FullLabel(200);
            doc.SealShape = shape;
            doc.SealCount = seals;
            RecordingPrinterSurface s;
            PrintSheet(doc, s);
            const QPointF extent = SheetCollection::SheetExtentMm(doc);
            double right = 0, bottom = 0;
            for (const auto& l : s.lines) {
                // Both ends count, as a line may be drawn in either direction.
                right = std::max({right, l.x1, l.x2});
                bottom = std::max({bottom, l.y1, l.y2});
            }
            for (const auto& b : s.boxes) {
                right = std::max({right, b.x1, b.x2});
                bottom = std::max({bottom, b.y1, b.y2});
            }
            for (const auto& t : s.texts)
                if (t.clip) {
                    // A clip's right edge includes a rounding allowance that is not part of the
                    // sheet, so it is taken off before comparing. Texts without a clip are left
                    // out.
                    right = std::max(right, t.clip->right() - kRoundingAllowanceMm);
                    bottom = std::max(bottom, t.clip->bottom());
                }
            EXPECT_LE(right, extent.x() + 1e-4) << shape << ' ' << seals;
            EXPECT_LE(bottom, extent.y() + 1e-4) << shape << ' ' << seals;
            // The bottom must also reach 104 mm; otherwise a sheet that drew little or nothing
            // would pass the two upper limits.
            EXPECT_GE(bottom, 104.0) << shape << ' ' << seals;
        }
}

}  // namespace
