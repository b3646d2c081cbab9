/*
 * Each reader runs a command-line program on the PDF, waits up to 60 s and turns the output into
 * values a test can compare. A program that cannot start gives an empty list, -1 or a null image.
 * The rendered page then goes to the dark-pixel checks, which look for ruled lines in pixel
 * coordinates, while word boxes stay in points.
 */
#pragma once

// Reading PDFs back with poppler-utils: words with their boxes, and pages as images.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// An inch is 72 points or 25.4 mm, so 10 mm is about 28.35 points.
inline constexpr double kPtPerMm = 72.0 / 25.4;

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};

inline bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // The text is the last group of the pattern but the first field of PdfWord.
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The first page in grey at `dpi`.
inline int PdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// With -singlefile the output is the stem plus .png, with no page number, which is the name loaded
// below. At 300 dpi, 10 mm spans about 118 pixels.
inline QImage RasterisePdf(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
             QStringLiteral("1"), pdf, stem});
    p.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Points outside the image count as light, so a scan may run over the edge; grey 159 is dark, 160
// is not.
inline bool Dark(const QImage& img, int x, int y, int threshold = 160)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < threshold;
}

// Rows (or columns) near `around` that hold a dark run at least `minRun` long
// along the other axis, between `from` and `to`: where a line lies.
inline bool DarkRowNear(const QImage& img, int around, int from, int to, double minShare)
{
    for (int y = around - 2; y <= around + 2; ++y) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            dark += Dark(img, x, y) ? 1 : 0;
        // Dark pixels need not adjoin, so broken lines can pass: from 100 to 300 with a share of
        // 0.5 takes 100 of them.
        if (dark >= minShare * (to - from))
            return true;
    }
    return false;
}

// The same test with the axes swapped: around is an x, from and to are y values, and to is
// excluded.
inline bool DarkColumnNear(const QImage& img, int around, int from, int to, double minShare)
{
    for (int x = around - 2; x <= around + 2; ++x) {
        int dark = 0;
        for (int y = from; y < to; ++y)
            dark += Dark(img, x, y) ? 1 : 0;
        if (dark >= minShare * (to - from))
            return true;
    }
    return false;
}
