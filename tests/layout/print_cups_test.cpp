// Prints through a real CUPS queue (cups-pdf) and reads back what arrived;
// refused jobs, a vanished queue and a scheduler that is not there are told.
// scripts/test.sh sets the queue up; without one the tests are skipped.
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "app/PrinterCalibration.h"
#include "layout/PrinterJob.h"
#include "platform/FontCatalogue.h"
#include "platform/PrinterSurface.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/PrintingApp.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A variable that is set but empty counts as unset.
QString envOr(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

QString queueName() { return envOr("QORV_CUPS_QUEUE", QStringLiteral("Qorv95-PDF")); }

// False covers a program that cannot be started, one that runs longer than 30 seconds, a crash and
// a non-zero exit code, so callers can skip or fail on a single check.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The PDF cups-pdf wrote for our job: newest file naming the job, once its size settles.
QString waitForArrival(const QString& dir, const QString& job, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    qint64 lastSize = -1;
    QString last;
    while (timer.elapsed() < timeoutMs) {
        // QDir::Time sorts newest first, so the first name that contains the job is the latest
        // file.
        const QFileInfoList found = QDir(dir).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        for (const QFileInfo& f : found) {
            if (!f.fileName().contains(job))
                continue;
            // The file may still be growing, so it is accepted only when two polls in a row see
            // the same path and the same non-zero size. Sizes of 0, 8192 and 8192 return on the
            // third poll.
            if (f.filePath() == last && f.size() == lastSize && f.size() > 0)
                return last;
            last = f.filePath();
            lastSize = f.size();
            break;
        }
        QThread::msleep(250);
    }
    // The empty string tells the caller that nothing settled in time.
    return {};
}

struct CupsFixture : ::testing::Test, PrintingApp<SystemFontCatalogue> {
    // Members are destroyed in reverse order, so the window goes before the services it refers to,
    // and those go before the printer they point to.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> window;
    QSettings settings{dir.filePath(QStringLiteral("calibration.ini")), QSettings::IniFormat};
    QString outDir;
    QString jobStem;

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests can rely on an
        // existing queue and a PDF reader.
        if (QPrinterInfo::printerInfo(queueName()).isNull())
            GTEST_SKIP() << "no CUPS queue " << queueName().toStdString() << " (scripts/test.sh sets one up)";
        if (!HavePoppler())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        outDir = envOr("QORV_CUPS_PDF_DIR", QDir::homePath() + QStringLiteral("/PDF"));
        // The process id keeps this run's files and jobs apart from those of earlier runs in the
        // same output folder.
        jobStem = QStringLiteral("qorv95-test-%1").arg(QCoreApplication::applicationPid());
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = jobStem + QStringLiteral(".mdc");
        // Solid lines and shape 0 fix what the sheet test measures: a seal that ends at 127 mm
        // across and 41 mm down.
        doc.FrameLineStyle = 1;
        doc.SealShape = 0;
        usePrinter(queueName());
    }
    void usePrinter(const QString& name)
    {
        // The old window must go first, since it holds a reference to the services and through
        // them the pointer to the printer replaced below.
        window.reset();
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        services = std::make_unique<AppServices>(AppServices{messages, fonts, dialogs, printer.get()});
        window = std::make_unique<MainWindow>(doc, state, *services);
        PrintCommandOptions options;
        // The check for installed printers is answered here, so each test reaches the printing
        // itself.
        options.printersInstalled = [] { return true; };
        options.settings = &settings;
        InstallPrintCommands(*window, options);
    }
    void expectPrinterMessage()
    {
        // ASSERT leaves only this helper, which is enough to protect the access to shown[0].
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("プリンターのエラーです。"));
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    }
};

}  // namespace

TEST_F(CupsFixture, TheSheetArrivesWithItsFrameLinesAtTheirMillimetresAndItsJobName)
{
    // With another output format Qt would write a file itself and the queue would never see the
    // job.
    ASSERT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    ASSERT_TRUE(PrintsThroughCups(*printer));
    // The calibration is for this printer's paper, and it moves the page.
    PrinterCalibration::SetOffset(settings, queueName(), QPointF(1.5, -0.5));
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());

    const QString arrived = waitForArrival(outDir, jobStem, 60000);
    ASSERT_FALSE(arrived.isEmpty()) << "nothing named " << jobStem.toStdString() << " arrived in "
                                    << outDir.toStdString();
    const QImage page = RasterisePdf(arrived, 254);  // 10 pixels per millimetre
    // Removed before the checks, so a failing one leaves no file behind; the page is already in
    // memory.
    QFile::remove(arrived);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 2100);  // A4, not scaled

    // cups-pdf's printable area starts at the paper's corner: the frame lines
    // stand at their own millimetres (±0.2 mm) plus the calibration.
    auto px = [](double mm) { return int(std::lround(mm * 10)); };
    const double ox = 1.5, oy = -0.5;
    EXPECT_TRUE(DarkRowNear(page, px(oy + 5), px(ox + 5.2), px(ox + 126.8), 0.98)) << "line 1";
    EXPECT_TRUE(DarkColumnNear(page, px(ox + 5), px(oy + 5.2), px(oy + 108.8), 0.98)) << "line 2";
    EXPECT_TRUE(DarkColumnNear(page, px(ox + 127), px(oy + 5.2), px(oy + 40.8), 0.98)) << "line 6";
    EXPECT_TRUE(DarkRowNear(page, px(oy + 109), px(ox + 5.2), px(ox + 74.8), 0.98)) << "line 5";
    // 100 mm stay 100 mm: line 2 is 104 mm long.
    EXPECT_FALSE(Dark(page, px(ox + 5), px(oy + 109.6)));
    EXPECT_FALSE(Dark(page, px(ox + 5), px(oy + 4.4)));
    EXPECT_FALSE(DarkRowNear(page, px(oy + 130), px(ox + 5), px(ox + 127), 0.1)) << "below the sheet";
}

// What the scheduler keeps of a job: its attributes by name, as text.
std::map<std::string, std::string> jobAttributes(int id)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    // The job's owner sees its name.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    std::map<std::string, std::string> out;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Separators between attribute groups have no name and would give a null key.
        if (!ippGetName(a))
            continue;
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        out[ippGetName(a)] = value;
    }
    ippDelete(response);
    return out;
}

TEST_F(CupsFixture, TheJobCarriesItsNameCopiesPaperAndTheDialogsOptions)
{
    // Two copies, because one is the usual default and would not show that the setting arrived.
    printer->setCopyCount(2);
    // An option the print dialog would set: hold the job, so it can be read back.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    printer->printEngine()->setProperty(kCupsOptions, QStringList{"job-hold-until", "indefinite"});
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());

    // The held job counts as active, so it is found by its title among the queue's active jobs. If
    // none matches, or the query fails, id stays 0 and the assertion below stops the test.
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queueName().toUtf8().constData(), 0,
                               CUPS_WHICHJOBS_ACTIVE);
    int id = 0;
    for (int i = 0; i < n; ++i)
        if (QString::fromUtf8(jobs[i].title) == state.CurrentFileName)
            id = jobs[i].id;
    cupsFreeJobs(n, jobs);
    ASSERT_GT(id, 0) << "no held job named " << state.CurrentFileName.toStdString();
    const auto attrs = jobAttributes(id);
    // The job is held indefinitely and would stay in the queue, so it is cancelled and purged as
    // soon as its attributes are read, before any check.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queueName().toUtf8().constData(), id, 1);
    // A missing attribute reads as "(none)", which makes a failed comparison legible.
    auto attr = [&attrs](const char* name) {
        const auto it = attrs.find(name);
        return it == attrs.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(attr("job-name"), state.CurrentFileName.toStdString());
    EXPECT_EQ(attr("copies"), "2");
    // cups-pdf prints to the paper's edges: its A4 is the borderless one.
    EXPECT_EQ(attr("media").rfind("iso_a4_210x297mm", 0), 0u) << attr("media");
    EXPECT_EQ(attr("print-scaling"), "none");
    EXPECT_EQ(attr("job-hold-until"), "indefinite");
}

TEST_F(CupsFixture, AQueueThatRejectsJobsGivesThePrinterMessage)
{
    if (!run(QStringLiteral("cupsreject"), {queueName()}))
        GTEST_SKIP() << "cupsreject needs the scheduler's administrator (scripts/test.sh runs as root)";
    // The destructor opens the queue again however the test ends; otherwise later tests would
    // print to a queue that still rejects jobs.
    struct Accept {
        ~Accept() { run(QStringLiteral("cupsaccept"), {queueName()}); }
    } acceptAgain;
    window->runCommand(Command::Print);
    expectPrinterMessage();
    // The failure path must also take back any wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CupsFixture, AQueueRemovedAfterTheSetUpGivesThePrinterMessage)
{
    // A queue of its own, so that removing it does not take the shared one from the other tests.
    const QString gone = jobStem + QStringLiteral("-gone");
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), gone, QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/"), QStringLiteral("-E")}))
        GTEST_SKIP() << "lpadmin needs the scheduler's administrator (scripts/test.sh runs as root)";
    QPrinterInfo info;
    // A new queue may not be listed at once; it is looked up at most 20 times, 100 ms apart, about
    // two seconds.
    for (int i = 0; i < 20 && info.isNull(); ++i, QThread::msleep(100))
        info = QPrinterInfo::printerInfo(gone);
    ASSERT_FALSE(info.isNull());
    usePrinter(gone);
    // Makes sure the printer is really bound to the new queue; with any other, the removal below
    // would prove nothing.
    ASSERT_EQ(printer->printerName(), gone);
    ASSERT_TRUE(run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone}));
    window->runCommand(Command::Print);
    expectPrinterMessage();
}

TEST_F(CupsFixture, AMissingSchedulerGivesThePrinterMessage)
{
    // Only this process looks for the scheduler where none runs.
    qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("no-cupsd.sock"))));
    // Passing null drops the server name CUPS has remembered, so the variable is read again. The
    // same call after qunsetenv brings back the normal scheduler, before the checks, so that later
    // tests find it.
    cupsSetServer(nullptr);
    window->runCommand(Command::Print);
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    expectPrinterMessage();
}
