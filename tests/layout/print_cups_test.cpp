// Prints through a real CUPS queue (cups-pdf) and reads back what arrived.
// scripts/test.sh sets the queue up; without one the test is skipped.
#include "layout/PrintSheet.h"
#include "platform/FontCatalogue.h"
#include "support/PdfTools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString envOr(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The PDF cups-pdf wrote for our job: newest file naming the job, once its size settles.
QString waitForArrival(const QString& dir, const QString& job, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    qint64 lastSize = -1;
    QString last;
    while (timer.elapsed() < timeoutMs) {
        const QFileInfoList found = QDir(dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        for (const QFileInfo& f : found) {
            if (!f.fileName().contains(job))
                continue;
            if (f.filePath() == last && f.size() == lastSize && f.size() > 0)
                return last;
            last = f.filePath();
            lastSize = f.size();
            break;
        }
        QThread::msleep(250);
    }
    return {};
}

}  // namespace

TEST(CupsPrint, TheSheetArrivesThroughARealQueueWithItsFrameLines)
{
    const QString queue = envOr("QORV_CUPS_QUEUE", QStringLiteral("Qorv95-PDF"));
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/test.sh sets one up)";
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString outDir = envOr("QORV_CUPS_PDF_DIR", QDir::homePath() + QStringLiteral("/PDF"));

    QPrinter printer(info, QPrinter::HighResolution);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString job = QStringLiteral("qorv95-test-%1").arg(QCoreApplication::applicationPid());
    printer.setDocName(job);

    LabelDocument doc = DefaultLabelDocument();
    doc.FrameLineStyle = 1;
    doc.SealShape = 0;
    doc.TitleText = QStringLiteral("CUPS");
    SystemFontCatalogue fonts;
    ASSERT_NO_THROW(PrintSheetOn(doc, fonts, printer));

    const QString arrived = waitForArrival(outDir, job, 60000);
    ASSERT_FALSE(arrived.isEmpty()) << "nothing arrived in " << outDir.toStdString();
    const QImage page = RasterisePdf(arrived, 254);  // 10 pixels per millimetre
    QFile::remove(arrived);
    ASSERT_FALSE(page.isNull());

    // Our origin is the printable area's corner.
    const QPointF origin = printer.pageRect(QPrinter::Millimeter).topLeft();
    auto px = [](double mm) { return int(std::lround(mm * 10)); };
    const double ox = origin.x(), oy = origin.y();
    EXPECT_TRUE(DarkRowNear(page, px(oy + 5), px(ox + 5.2), px(ox + 126.8), 0.98)) << "line 1";
    EXPECT_TRUE(DarkColumnNear(page, px(ox + 5), px(oy + 5.2), px(oy + 108.8), 0.98)) << "line 2";
    EXPECT_TRUE(DarkColumnNear(page, px(ox + 127), px(oy + 5.2), px(oy + 40.8), 0.98)) << "line 6";
    EXPECT_TRUE(DarkRowNear(page, px(oy + 109), px(ox + 5.2), px(ox + 74.8), 0.98)) << "line 5";
    EXPECT_FALSE(DarkRowNear(page, px(oy + 130), px(ox + 5), px(ox + 127), 0.1)) << "below the sheet";
}
