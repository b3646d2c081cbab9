/*
 * Runs the print, printer set-up and calibration commands through a window with scripted dialogs
 * and messages, and checks the files written, the messages shown and the editor's state
 * afterwards. A test first adjusts the printer, the document or the options, then calls install(),
 * which hands the options to the window, and then runs commands. Answers are queued in
 * dialogs.steps before the command that uses them; dialogs.calls and messages.shown are read after
 * it. A few tests need no command: they check the proposed PDF path, the job's title, the text for
 * a failed job, and the watch that asks about a job until it ends.
 */
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "document/LabelFile.h"
#include "document/NativeName.h"
#include "print/RecordingPrinterSurface.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/PrintingApp.h"
#include "support/Scripted.h"
#include "support/SmallFileSystem.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>

namespace {

bool WaitCursorShowing()
{
    // Qt returns null when no override cursor is set, so the pointer is tested before its shape is
    // read.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Window, document, printer, messages and dialogs come from PdfPrintingApp; this adds the command
// options and what a recording surface notes during a print. GoogleTest makes a new fixture for
// each test, so changed options do not carry over.
struct PrintCommandFixture : ::testing::Test, PdfPrintingApp<FakeFontCatalogue> {
    // A printer is installed unless a test says otherwise, whatever this machine has.
    PrintCommandOptions options{.printersInstalled = [] { return true; },
                                .makeSurface = {},
                                .settings = nullptr,
                                .runDialog = {},
                                .schedulerFailure = {},
                                .lookAtJob = {},
                                .jobTiming = {},
                                .databasePath = {}};

    // What the surface saw when the print began.
    bool backupBeforeDrawing = false;
    // Both flags are set from inside the print, because once the command has returned the cursor
    // is back to normal and the order of backup and drawing can no longer be seen.
    bool hourglassWhileDrawing = false;
    // The surface operation that is to fail, by its recorded name. Left empty, it matches no named
    // operation and the print runs through.
    QString failOn;

    void SetUp() override
    {
        // The check after a print expects save mode. Starting in load mode means that check can
        // pass only if the print itself changed the mode.
        state.FileDialogMode = kModeLoad;
        openWindow();
    }
    // Call it after the last change to options: no test here relies on a later change reaching the
    // handlers. The printer is different, since some tests switch it between two commands.
    void install() { InstallPrintCommands(*window, options); }
    // No queue chosen, whatever this machine's scheduler has (an empty file name
    // alone puts Qt's printer on the machine's default queue).
    void chooseNoQueue()
    {
        printer.setOutputFileName(QString());
        // The order matters: clearing the file name makes Qt go back to the native format, so the
        // PDF format has to be set after it.
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    // Swaps the real printer for a surface that records its calls, so a failure can be placed at a
    // named operation and no PDF is written. The lambdas hold the fixture's this pointer, so they
    // must not be used after the fixture is gone.
    void useRecordingSurface()
    {
        options.makeSurface = [this](QPrinter&) {
            auto s = std::make_unique<RecordingPrinterSurface>();
            // The hook that decides on failures also serves as an observer. At ScaleMode it looks
            // at the disk and the cursor, then still answers whether this call is to fail.
            s->failWhen = [this](const RecordingPrinterSurface::Call& c) {
                if (c.op == QLatin1String("ScaleMode")) {
                    backupBeforeDrawing = QFileInfo::exists(dir.filePath(QStringLiteral("backup.mdc")));
                    hourglassWhileDrawing = WaitCursorShowing();
                }
                // failOn is read at the time of the call, so a test can change it between two
                // prints without building new options.
                return c.op == failOn;
            };
            return s;
        };
    }
    // The backup is compared with the document as it is now, so a test must not change doc between
    // the print and this check. Folder and file name must be the label's again, although the
    // backup went out as backup.mdc; otherwise the next save would go to the wrong file.
    void expectBackupAndStateRestored()
    {
        EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("backup.mdc"))), LabelFile::Serialize(doc));
        EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
        EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
        // Of the three state fields checked here, this is the one that does not return to its
        // value from SetUp.
        EXPECT_EQ(state.FileDialogMode, kModeSave);
        // An override cursor applies to the whole application, so one left on the stack would keep
        // the hourglass showing everywhere.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

}  // namespace

TEST_F(PrintCommandFixture, PrintsOnTheRunsPrinterAfterTheBackup)
{
    install();
    ASSERT_TRUE(window->hasCommandHandler(Command::Print));
    ASSERT_TRUE(window->hasCommandHandler(Command::PrintSetup));
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    expectBackupAndStateRestored();
    // With Poppler the words of the page are read back. Without it only the file's size can tell
    // that something was drawn.
    if (HavePoppler()) {
        bool found = false;
        for (const PdfWord& w : PdfWords(dir.filePath(QStringLiteral("printed.pdf"))))
            found = found || w.text == QStringLiteral("Title:");
        EXPECT_TRUE(found);
    } else {
        EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size(), 1000);
    }
}

TEST_F(PrintCommandFixture, AUtf8BackupBeforePrintingIsWrittenSilently)
{
    // The é is what turns this backup into UTF-8. The bytes EF BB BF looked for below are its byte
    // order mark, and the change of encoding must not bring up a message.
    doc.TitleText = QStringLiteral("Café");
    useRecordingSurface();
    install();
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("backup.mdc"))).startsWith("\xEF\xBB\xBF"));
    expectBackupAndStateRestored();
}

TEST_F(PrintCommandFixture, BackupComesFirstAndTheHourglassShowsWhilePrinting)
{
    useRecordingSurface();
    // One print that succeeds, one that breaks while drawing and one that breaks at the very end.
    // All three must leave the same backup, state and cursor behind.
    for (const QString& fail : {QString(), QStringLiteral("Line"), QStringLiteral("EndDoc")}) {
        SCOPED_TRACE(fail.toStdString());
        // A backup left by the round before would satisfy the check made at ScaleMode, even if
        // this round wrote its own too late.
        QFile::remove(dir.filePath(QStringLiteral("backup.mdc")));
        messages.shown.clear();
        failOn = fail;
        // Cleared for the same reason: a true from an earlier round would hide a print that never
        // reached ScaleMode.
        backupBeforeDrawing = hourglassWhileDrawing = false;
        install();
        window->runCommand(Command::Print);
        EXPECT_TRUE(backupBeforeDrawing);
        EXPECT_TRUE(hourglassWhileDrawing);
        expectBackupAndStateRestored();
        if (fail.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // The failed operation is named in the second line. For the round with Line the text
            // ends in "Line に失敗しました。".
            EXPECT_EQ(messages.shown[0].text,
                      QStringLiteral("プリンターのエラーです。\n%1 に失敗しました。").arg(fail));
            EXPECT_EQ(messages.shown[0].title, QString());  // the application's title
            EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
        }
    }
}

TEST_F(PrintCommandFixture, AFrameStyleOfNoEntryPrintsInsteadOfFailing)
{
    // No frame style has the number 0. The sheet must still reach the file, with no message.
    doc.FrameLineStyle = 0;
    install();
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("printed.pdf"))));
}

TEST_F(PrintCommandFixture, APrinterThatCannotPrintGivesThePrinterMessageAndNoPage)
{
    // The folder "missing" does not exist, so the PDF cannot be created there.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
    install();
    window->runCommand(Command::Print);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The printer's line, then the file and why.
    const QStringList lines = messages.shown[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << messages.shown[0].text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("プリンターのエラーです。"));
    EXPECT_EQ(lines[1], dir.filePath(QStringLiteral("missing/printed.pdf")));
    // The reason only has to be present; its wording is left open.
    EXPECT_FALSE(lines[2].isEmpty());
    expectBackupAndStateRestored();
    // The print must not create the folder to make room for its file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

TEST_F(PrintCommandFixture, AnUnwritableBackupIsReportedAndTheSheetStillPrints)
{
    // The folder is never created, so writing the backup fails while the printer's own file, in
    // the test's folder, can still be written.
    state.CurrentDir = DirWithSeparator(dir) + QStringLiteral("vanished/");
    install();
    window->runCommand(Command::Print);
    // One message only, about the backup. It carries the exclamation icon, while a printer failure
    // is shown without an icon.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("バックアップファイルを書き込めませんでした。")));
    EXPECT_TRUE(messages.shown[0].text.contains(dir.filePath(QStringLiteral("vanished/backup.mdc"))));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    // The shared check cannot be used here because there is no backup to compare, so name and
    // cursor are checked one by one.
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size(), 1000);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintCommandFixture, WithoutAPrinterTheSheetGoesIntoAChosenPdf)
{
    chooseNoQueue();
    options.printersInstalled = [] { return false; };
    // The main component's settings are not the PDF dialog's business.
    window->commonDialog().CancelError = true;
    window->commonDialog().FileName = QStringLiteral("keep.csv");
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    struct {
        QString FileName, DefaultExt, Filter;
        // Starts as true, so the check for false below passes only if the dialog was really asked
        // and had the setting off.
        bool CancelError = true;
    } seen;
    bool pointerNormal = false;
    // This step runs in the middle of the print, the one moment at which the cursor under the open
    // dialog can be seen. The hourglass has to be off while the user picks a file.
    dialogs.steps.push_back([&](CommonDialogProperties& d) {
        seen = {d.FileName, d.DefaultExt, d.Filter, d.CancelError};
        pointerNormal = QApplication::overrideCursor() == nullptr;
        d.FileName = chosen;
        return true;
    });
    install();
    window->runCommand(Command::Print);
    // The question for a PDF file is recorded as call 2; the print dialog of the set-up is
    // recorded as 5 in a later test.
    EXPECT_EQ(dialogs.calls, std::vector<int>{2});
    // The proposal is the label's own path with the ending changed: disc1.mdc gives disc1.pdf in
    // the same folder.
    EXPECT_EQ(seen.FileName, dir.filePath(QStringLiteral("disc1.pdf")));
    EXPECT_EQ(seen.DefaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(seen.Filter.contains(QStringLiteral("*.pdf")));
    EXPECT_FALSE(seen.CancelError);
    EXPECT_TRUE(pointerNormal);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_GT(QFileInfo(chosen).size(), 1000);
    // The PDF question must not write its answer into the window's own dialog, whose settings
    // other commands use. Both values set above are still there.
    EXPECT_TRUE(window->commonDialog().CancelError);
    EXPECT_EQ(window->commonDialog().FileName, QStringLiteral("keep.csv"));
    expectBackupAndStateRestored();
}

TEST_F(PrintCommandFixture, WithoutAPrinterEveryPrintAsksEvenAfterTheSetUpChoseAFile)
{
    // What the print dialog leaves on a machine with no printer: a PDF file.
    const QString setUpFile = dir.filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(setUpFile);
    options.printersInstalled = [] { return false; };
    install();
    // Two rounds, because the file chosen in the first must not become the printer's target for
    // the second. The second must ask again and propose disc1.pdf, not chosen.pdf.
    for (int round = 0; round < 2; ++round) {
        QString proposed;
        // The step refers to this round's proposed, so it must be used up by the command below,
        // before the variable goes out of scope.
        dialogs.steps.push_back([&](CommonDialogProperties& d) {
            proposed = d.FileName;
            d.FileName = dir.filePath(QStringLiteral("chosen.pdf"));
            return true;
        });
        window->runCommand(Command::Print);
        EXPECT_EQ(proposed, dir.filePath(QStringLiteral("disc1.pdf")));
    }
    EXPECT_EQ(dialogs.calls, (std::vector<int>{2, 2}));
    // The file named in the set-up must not be written by either print.
    EXPECT_FALSE(QFileInfo::exists(setUpFile));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chosen.pdf"))).size(), 1000);
    EXPECT_TRUE(messages.shown.empty());
}

// "Print to File (PDF)" of the set-up on a full disk: the old PDF stays, the print fails aloud.
TEST_F(PrintCommandFixture, PrintToFileOnAFullDiskKeepsTheOldPdf)
{
    // The disk has room for the short old file but not for the new sheet, so the write fails part
    // of the way.
    const SmallFileSystem disk("size=12k");
    // Where such a file system cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString target = disk.dir().filePath(QStringLiteral("sheet.pdf"));
    const QByteArray previous = "%PDF-1.4 the previous sheet\n";
    WriteBytes(target, previous);
    printer.setOutputFileName(target);
    options.printersInstalled = [] { return true; };
    install();
    window->runCommand(Command::Print);
    EXPECT_EQ(ReadBytes(target), previous);
    // Hidden and system entries are listed too, so a partly written temporary file left under a
    // dotted name would show up here.
    EXPECT_EQ(QDir(disk.dir().path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"sheet.pdf"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("プリンターのエラーです。\n") + target + u'\n'))
        << messages.shown[0].text.toStdString();
}

TEST_F(PrintCommandFixture, ThePdfFallbackCancelledOrUnwritable)
{
    chooseNoQueue();
    options.printersInstalled = [] { return false; };
    install();
    // Cancel: nothing written, nothing said.
    dialogs.steps.push_back([](CommonDialogProperties&) { return false; });
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    // The whole folder is searched, so a PDF under a name other than the proposed one would be
    // noticed as well.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}), QStringList());
    // A folder that is not there: the file is named in the message.
    const QString bad = dir.filePath(QStringLiteral("gone/x.pdf"));
    dialogs.steps.push_back([&](CommonDialogProperties& d) {
        d.FileName = bad;
        return true;
    });
    window->runCommand(Command::Print);
    ASSERT_EQ(messages.shown.size(), 1u);
    // A print failure like any other: the printer's line, then the file and why.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("プリンターのエラーです。\n") + bad + u'\n'))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    // A dialog that cannot be shown fails the print.
    messages.shown.clear();
    // No step is queued for this print. The dialog itself fails, which must be reported, unlike a
    // cancel, which stays silent.
    dialogs.failNext = true;
    window->runCommand(Command::Print);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("プリンターのエラーです。\n保存先を選べませんでした。"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintCommandFixture, ProposedPdfNameFollowsTheLabel)
{
    EditorState s;
    s.CurrentDir = QStringLiteral("/labels/");
    // Only the last ending is replaced, so my.disc.mdc keeps its inner dot and becomes
    // my.disc.pdf. A label that has no name yet is proposed as new.pdf.
    for (auto [name, pdf] : {std::pair{"disc1.mdc", "/labels/disc1.pdf"},
                             {"my.disc.mdc", "/labels/my.disc.pdf"},
                             {"", "/labels/new.pdf"}}) {
        s.CurrentFileName = QString::fromUtf8(name);
        EXPECT_EQ(ProposedPdfPath(s), QString::fromUtf8(pdf));
    }
}

// The queue shows the label's name as the file list does.
TEST_F(PrintCommandFixture, TheJobIsNamedReadably)
{
    EditorState s;
    // The first of each pair is the name as bytes on disk. Shift_JIS bytes come out as readable
    // kana, a line break is shown as a backslash and an n so that the title stays on one line, and
    // an empty name becomes new.mdc.
    for (auto [name, title] : {std::pair<QByteArray, const char*>{"disc1.mdc", "disc1.mdc"},
                               {"\x83\x65\x83\x58\x83\x67.mdc", "テスト.mdc"},
                               {"two\nlines.mdc", "two\\nlines.mdc"},
                               {"", "new.mdc"}}) {
        s.CurrentFileName = NativeName::Decode(name);
        EXPECT_EQ(PrintJobTitle(s), QString::fromUtf8(title));
    }
}

TEST_F(PrintCommandFixture, PrinterSetupShowsThePrintDialogAndIgnoresCancelAndFailure)
{
    install();
    dialogs.steps.push_back([](CommonDialogProperties&) { return true; });
    window->runCommand(Command::PrintSetup);
    dialogs.steps.push_back([](CommonDialogProperties&) { return false; });
    window->runCommand(Command::PrintSetup);
    // Cancel is tried once with the setting as it stands and once with it on; neither may lead to
    // a message.
    window->commonDialog().CancelError = true;  // left on by a CSV import
    dialogs.steps.push_back([](CommonDialogProperties&) { return false; });
    window->runCommand(Command::PrintSetup);
    dialogs.failNext = true;
    window->runCommand(Command::PrintSetup);
    EXPECT_EQ(dialogs.calls, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_TRUE(messages.shown.empty());
    // The set-up prints nothing, so unlike Print it must not write a backup either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("backup.mdc"))));
}

TEST_F(PrintCommandFixture, ASchedulerThatDoesNotAnswerIsAPrinterFailureNotAMissingPrinter)
{
    const QString why = QStringLiteral(
        "印刷システムのスケジューラー（localhost）につながりません。止まっているか、起動していません。");
    // On its own this would lead to the PDF question. The scheduler's failure set next has to win
    // over it.
    options.printersInstalled = [] { return false; };
    options.schedulerFailure = [why] { return why; };
    bool calibrationShown = false;
    options.runDialog = [&](QDialog&) {
        calibrationShown = true;
        return int(QDialog::Rejected);
    };
    install();
    // No queue chosen: neither the PDF dialog nor "no printer", but why.
    chooseNoQueue();
    window->runCommand(Command::Print);
    window->runCommand(Command::Calibrate);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(calibrationShown);
    // One message from Print and one from Calibrate, both with the same text.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("プリンターのエラーです。\n") + why);
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        EXPECT_EQ(shown.icon, MsgIcon::None);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A file chosen in the set-up does not need the scheduler.
    messages.shown.clear();
    // The printer is changed after install() and the scheduler still fails, so the command has to
    // look at the printer's output file when it runs.
    printer.setOutputFileName(dir.filePath(QStringLiteral("set-up.pdf")));
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("set-up.pdf"))).size(), 1000);
}

TEST(PrintJobFailureTextTest, TheQueueTheJobAndThePrintersReason)
{
    using Kind = PrintJobState::Kind;
    // A reason is added as a line of its own. With an empty reason, as for the cancelled job, the
    // text ends after the sentence, with no trailing line break.
    const struct {
        Kind kind;
        const char* reason;
        const char* text;
    } cases[] = {
        {Kind::Aborted, "The paper tray is jammed",
         "プリンターのエラーです。\nプリンター Office の印刷ジョブ 7 は中止されました。\nThe paper tray is jammed"},
        {Kind::Cancelled, "", "プリンターのエラーです。\nプリンター Office の印刷ジョブ 7 は取り消されました。"},
        {Kind::Stopped, "Paused",
         "プリンターのエラーです。\nプリンター Office が止まっています。印刷ジョブ 7 は待っています。\nPaused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintJobFailureText(QStringLiteral("Office"), 7, {c.kind, QString::fromUtf8(c.reason)}),
                  QString::fromUtf8(c.text));
}

TEST(PrintJobWatchTest, TellsOnceWhenTheJobDidNotPrintAndEndsInBoundedLooks)
{
    using Kind = PrintJobState::Kind;
    // Each case lists the states the job reports, the most looks allowed, whether the owner is
    // told, and the looks really made. Waiting, Waiting, Aborted ends at the third look out of ten
    // and is told. Waiting alone uses up its four looks and stays silent.
    const struct {
        std::vector<Kind> answers;  // the last one repeats
        int looks;
        bool told;
        int asked;
    } cases[] = {
        {{Kind::Waiting, Kind::Waiting, Kind::Aborted}, 10, true, 3},
        {{Kind::Cancelled}, 10, true, 1},
        {{Kind::Waiting, Kind::Stopped}, 10, true, 2},
        {{Kind::Waiting, Kind::Printed}, 10, false, 2},
        {{Kind::Waiting}, 4, false, 4},  // still waiting when the watch gives up: the queue has it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        QObject owner;
        // The look may be called on a thread other than the owner's, so its counter is guarded.
        // The told list needs no lock, since the callback is checked to run on the owner's thread.
        std::mutex m;
        int asked = 0;
        std::vector<PrintJobState> told;
        QPointer<PrintJobWatch> watch = PrintJobWatch::Start(
            &owner, QStringLiteral("Office"), 7,
            [&](const QString& queue, int job, const PrintJobState& end) {
                EXPECT_EQ(queue, QStringLiteral("Office"));
                EXPECT_EQ(job, 7);
                EXPECT_EQ(QThread::currentThread(), owner.thread());
                told.push_back(end);
            },
            [&](const QString&, int) {
                std::lock_guard<std::mutex> lock(m);
                // The index stops at the last answer. With Waiting and Stopped, look 0 gets
                // Waiting, look 1 gets Stopped, and any further look would get Stopped again and
                // make the count wrong.
                const Kind k = c.answers[std::min<size_t>(size_t(asked), c.answers.size() - 1)];
                ++asked;
                return PrintJobState{k, QStringLiteral("reason")};
            },
            PrintJobTiming{0, c.looks});
        // No event loop is running, so the test turns it by hand until the watch has deleted
        // itself. The bound makes a watch that never ends fail the test instead of hanging it.
        for (int i = 0; watch && i < 100000; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents() does not carry out deleteLater() when no event loop is running, so
            // deferred deletions are sent explicitly. Without this the QPointer might never become
            // null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(watch.isNull()) << "the watch ends";
        std::lock_guard<std::mutex> lock(m);
        // An exact count: after a final state, or after the last allowed look, the job must not be
        // asked about again.
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(told.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(told[0].kind, c.answers.back());
            EXPECT_EQ(told[0].reason, QStringLiteral("reason"));
        }
    }
}
