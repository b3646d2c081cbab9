// Every write of the program meets a failing system call in turn (libfiu's
// POSIX wrappers, aimed at the test's folder by support/fiu_watch.cpp): the
// open of the temporary file, a write (also one that writes less than asked),
// its fsync, its close, the rename and the fsync of the folder. Each time the
// previous file stays byte for byte, no temporary is left, the user is told
// the reason of that call, and nothing passes for a success.
#include "app/CsvCommands.h"
#include "app/FileMessages.h"
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "app/Shutdown.h"
#include "database/AccessImport.h"
#include "database/DataBaseDialog.h"
#include "database/LabelDatabase.h"
#include "document/FailureReasons.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "support/InjectedFailures.h"
#include "support/Labels.h"
#include "support/PrintingApp.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The expected text comes from the same table the program uses, so the tests check which errno
// reaches the user, not its wording. The EACCES step of Steps() spells its text out instead.
QString WriteReason(int error) { return FailureReasons::ForErrno(error, FailureReasons::Access::Write); }

// The nth call of `step` on the folder fails with `error` (fiu_watch's plan).
QString Fail(const char* step, int nth, int error)
{
    // Fail("write", 2, ENOSPC) gives "write:2:28" on Linux. Several entries are joined by a space
    // into one plan; a short write carries error 0 because it does not fail, and a count of 0
    // stands for every such call.
    return QStringLiteral("%1:%2:%3").arg(QLatin1String(step)).arg(nth).arg(error);
}

// One failing call and the reason the user must read.
struct Step {
    const char* what;
    QString plan;
    QString reason;
};

// The failures that a write through a temporary file can meet, in the order of its calls. In the
// short-write step the first write takes only a part, so the one that carries on is the second,
// and that one finds the disk full.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"open, not allowed", Fail("open", 1, EACCES),
         QStringLiteral("保存先のフォルダに書き込みが許可されていません（ファイルを安全に置き換えるには、"
                        "フォルダへの書き込みの許可が必要です）。")},
        {"open, too many files", Fail("open", 1, EMFILE), WriteReason(EMFILE)},
        {"write", Fail("write", 1, ENOSPC), WriteReason(ENOSPC)},
        {"short write, then a failing one", Fail("short", 1, 0) + u' ' + Fail("write", 2, ENOSPC),
         WriteReason(ENOSPC)},
        {"fsync", Fail("fsync", 1, EIO), WriteReason(EIO)},
        {"close", Fail("close", 1, EDQUOT), WriteReason(EDQUOT)},
        {"rename", Fail("rename", 1, EBUSY), WriteReason(EBUSY)},
        {"fsync of the folder", Fail("dirfsync", 1, EIO), WriteReason(EIO)},
    };
    return steps;
}

const QByteArray kPrevious = "previous content, longer than nothing\r\n";

// The folder's entries, hidden ones too: a temporary left would show here.
QStringList Entries(const QString& dir)
{
    // System brings in broken links and special files as well. QDir sorts by name unless told
    // otherwise, so two listings can be compared as they are.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What one write reported, in the same shape for window commands, direct calls and the batch tool,
// so that EveryStep can judge them all alike.
struct Told {
    bool succeeded = false;
    QString text;   // what the user read of the failure
    int fired = 0;  // how many planned failures were made
};

// Joins the test to a running application whose window, label, messages and scripted dialogs the
// writers use. The failures are aimed at `out` alone, so what the tests keep in `dir` neither
// meets a failure nor uses up a planned one.
struct Injected : ::testing::Test, PdfPrintingApp<SystemFontCatalogue> {
    QTemporaryDir out;  // the folder the failures are aimed at; the label is elsewhere
    // `dir` belongs to a base class and so exists before this member is built from it.
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test goes on without the
        // wrappers and passes for having met a failure.
        if (!InjectedFailures::Available())
            GTEST_SKIP() << InjectedFailures::WhyNot();
        openWindow();
        PrintCommandOptions options;
        options.settings = &settings;
        // Answers for the machine, so that the print commands do not depend on the printers set up
        // on it.
        options.printersInstalled = [] { return true; };
        InstallPrintCommands(*window, options);
        InstallCsvCommands(*window);
    }
    // The plan is not part of the fixture object and would outlive it. Clearing it here covers a
    // test that left early.
    void TearDown() override { InjectedFailures::Plan({}, {}); }

    QString target(const char* name) const { return out.filePath(QString::fromUtf8(name)); }

    // What the messages told after the first `asked` (questions of the command).
    Told told(size_t asked = 0) const
    {
        // Silence counts as success. A failure is exactly one more message than `asked`, an
        // exclamation with OK alone. Anything else yields a text in parentheses that matches no
        // expected reason, so the comparison in the caller fails and shows the number of messages.
        Told t;
        t.succeeded = messages.shown.size() == asked;
        if (messages.shown.size() == asked + 1 && messages.shown[asked].icon == MsgIcon::Exclamation &&
            messages.shown[asked].buttons == MsgButtons::Ok)
            t.text = messages.shown[asked].text;
        else if (!t.succeeded)
            t.text = QStringLiteral("(%1 messages, or not an exclamation with OK)").arg(messages.shown.size());
        return t;
    }
    // A command whose save dialog answers `path`.
    Told command(Command c, const QString& path)
    {
        // The answer is queued before the command runs, and it keeps its own copy of the path
        // because the dialog calls it later.
        dialogs.steps.push_back([path](CommonDialogProperties& d) {
            d.FileName = path;
            return true;
        });
        // Messages of an earlier round would otherwise be counted by told().
        messages.shown.clear();
        window->runCommand(c);
        return told();
    }
};

// A write path of the program: the file it writes in the folder, the
// heading of its message, and the write itself.
struct Writer {
    const char* name;
    const char* file;
    // The first line of the expected message; EveryStep adds the path and the reason, each on its
    // own line.
    QString heading;
    std::function<Told(Injected&, const QString& path, const QString& plan)> write;
};

// A write made in this process, under the plan.
template <class F>
auto InProcess(F write)
{
    // The plan is in force only around the write itself, so the checks that follow can read the
    // folder undisturbed. The count is taken while the plan still stands, before the empty plan
    // replaces it.
    return [write](Injected& f, const QString& path, const QString& plan) {
        InjectedFailures::Plan(f.out.path(), plan);
        Told t = write(f, path);
        t.fired = InjectedFailures::Fired();
        InjectedFailures::Plan({}, {});
        return t;
    };
}

// A direct call shows no message box. FailureText makes the text from the error, and it has to
// have the same three lines as the message of a window.
template <class T>
Told FromOutcome(const T& r)
{
    return r ? Told{true, {}} : Told{false, FailureText(r.error())};
}

const std::vector<Writer>& InProcessWriters()
{
    static const std::vector<Writer> writers = {
        // As frmFilesel saves.
        {"保存", "disc.mdc", QStringLiteral("ラベルファイルを保存できませんでした。"),
         InProcess([](Injected& f, const QString& path) {
             f.messages.shown.clear();
             const bool saved = SaveAndReport(f.doc, LabelFile::StateFor(path), f.messages);
             Told t = f.told();
             // Either sign of success counts: a save that returned true fails the test even if it
             // also showed an error.
             t.succeeded = t.succeeded || saved;
             return t;
         })},
        // As every close request writes it, after its question.
        {"backup", "backup.mdc", QStringLiteral("バックアップファイルを書き込めませんでした。"),
         InProcess([](Injected& f, const QString& path) {
             // The state names disc.mdc although the file watched is backup.mdc in the same
             // folder: the backup does not take its name from CurrentFileName.
             EditorState s = LabelFile::StateFor(path);
             s.CurrentFileName = QStringLiteral("disc.mdc");
             f.messages.shown.clear();
             // Answers the question that comes first. That question is message number one, so
             // told(1) looks for the failure in the second. The backup is expected to be tried
             // although the user cancelled.
             f.messages.answers = {MsgAnswer::Cancel};
             RunQuitSteps(f.doc, s, f.messages, {}, QuitQuestion::Ask);
             return f.told(1);
         })},
        // The document's own, as the batch tool and the print use them.
        {"SaveLabelFile", "disc.mdc", QStringLiteral("ラベルファイルを保存できませんでした。"),
         InProcess([](Injected& f, const QString& path) {
             return FromOutcome(LabelFile::SaveLabelFile(f.doc, LabelFile::StateFor(path)));
         })},
        {"CSV保存", "disc.csv", QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。"),
         InProcess([](Injected& f, const QString& path) { return f.command(Command::SaveCsv, path); })},
        {"ＰＤＦ保存", "disc.pdf", QStringLiteral("PDFファイルを保存できませんでした。"),
         InProcess([](Injected& f, const QString& path) { return f.command(Command::SavePdf, path); })},
        {"ＰＮＧ保存", "disc.png", QStringLiteral("PNGファイルを保存できませんでした。"),
         InProcess([](Injected& f, const QString& path) { return f.command(Command::SavePng, path); })},
    };
    return writers;
}

// Runs `w` once for every step, into a file that exists and into a new one.
void EveryStep(Injected& f, const Writer& w)
{
    // Each writer goes through eight steps twice, 16 rounds in all. A round sets up the file,
    // lists the folder, writes under the plan and then compares the report, the file and the
    // folder with what was there before.
    for (const Step& s : Steps()) {
        for (const bool existing : {true, false}) {
            const std::string where = std::string(w.name) + ", " + s.what +
                                      (existing ? ", over a file" : ", a new file");
            const QString path = f.target(w.file);
            // Clears away what the round before put there, so that the second pass really starts
            // without a file.
            QFile::remove(path);
            if (existing)
                WriteBytes(path, kPrevious);
            // Taken after the old file is in place, so the listing holds that file when there is
            // one and would differ by a temporary left behind.
            const QStringList before = Entries(f.out.path());
            const Told told = w.write(f, path, s.plan);
            // A plan that was never met would say nothing about the failure. The count may be
            // above one: the short-write step plans two events.
            EXPECT_GE(told.fired, 1) << where << ": the planned failure was never met";
            EXPECT_FALSE(told.succeeded) << where << ": reported as written";
            // Compared as UTF-8 std::string so that a mismatch prints as readable text.
            EXPECT_EQ(told.text.toStdString(), (w.heading + u'\n' + path + u'\n' + s.reason).toStdString())
                << where;
            // The last step is the hard one: when the sync of the folder fails, the rename has
            // already happened. The writer must then bring the old content back, or take the new
            // file away if there was none before.
            if (existing)
                EXPECT_TRUE(ReadBytes(path) == kPrevious) << where << ": the previous file changed";
            else
                EXPECT_FALSE(QFileInfo::exists(path)) << where << ": the new file is there";
            EXPECT_EQ(Entries(f.out.path()).join(u' ').toStdString(), before.join(u' ').toStdString())
                << where << ": something was left";
        }
    }
}

}  // namespace

TEST_F(Injected, EveryWriteOfTheWindowsFailsSafely)
{
    // Six writers with 16 rounds each make 96 rounds.
    for (const Writer& w : InProcessWriters())
        EveryStep(*this, w);
}

// The batch tool as a script meets the same: exit 1, the message on
// standard error, nothing on standard output.
TEST_F(Injected, EveryOutputOfTheBatchToolFailsSafely)
{
    // The label is kept outside `out`: reading it meets no failure, and the folder under test
    // holds nothing but the output.
    const QString label = dir.filePath(QStringLiteral("full.mdc"));
    WriteBytes(label, LabelFile::Serialize(FullLabel()));
    const QString list = FixturePath(QStringLiteral("tracks/disc.csv"));
    auto batch = [](const QStringList& args) {
        // InjectedFailures::Plan works on this process, so the tool gets its plan through the
        // environment and leaves the number of failures made in the report file.
        return [args](Injected& f, const QString& path, const QString& plan) {
            const QString report = f.dir.filePath(QStringLiteral("fired"));
            // A report from the round before would pass for this one's if the tool wrote none.
            QFile::remove(report);
            QProcess p;
            p.setProcessEnvironment(InjectedFailures::ChildEnvironment(f.out.path(), plan, report));
            // The copy leaves `args` as it was for the next round; OUT gives way to this round's
            // path.
            QStringList a = args;
            a.replaceInStrings(QStringLiteral("OUT"), path);
            p.start(QStringLiteral(QORV_BATCH), a);
            p.waitForFinished(60000);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            const QString said = QString::fromUtf8(p.readAllStandardOutput());
            Told t;
            // Only a normal exit with code 1 and an empty standard output is a reported failure. A
            // crash, another code or a line of output counts as success here and so fails the
            // test.
            t.succeeded = p.exitStatus() != QProcess::NormalExit || p.exitCode() != 1 || !said.isEmpty();
            const QString prefix = QStringLiteral("qorv95-batch: ");
            // Takes off the tool's name and the final newline, which leaves the same three lines
            // as a message box. Output of another form is kept whole, so it shows up in the failed
            // comparison.
            t.text = err.startsWith(prefix) && err.endsWith(u'\n') ? err.mid(prefix.size()).chopped(1) : err;
            t.fired = ReadBytes(report).trimmed().toInt();
            return t;
        };
    };
    const std::vector<Writer> writers = {
        {"pdf", "disc.pdf", QStringLiteral("PDFファイルを保存できませんでした。"),
         batch({QStringLiteral("pdf"), label, QStringLiteral("OUT")})},
        {"png", "disc.png", QStringLiteral("PNG 画像を保存できませんでした。"),
         batch({QStringLiteral("png"), label, QStringLiteral("OUT")})},
        {"convert", "disc.mdc", QStringLiteral("ラベルファイルを保存できませんでした。"),
         batch({QStringLiteral("convert"), label, QStringLiteral("OUT")})},
        {"tracks -o", "disc.mdc", QStringLiteral("ラベルファイルを保存できませんでした。"),
         batch({QStringLiteral("tracks"), list, QStringLiteral("-o"), QStringLiteral("OUT")})},
    };
    // Four commands with 16 rounds each start the tool 64 times.
    for (const Writer& w : writers)
        EveryStep(*this, w);
}

// A write that the system takes in pieces is carried on to the end.
TEST_F(Injected, ShortWritesAreCarriedOnToTheEnd)
{
    const QString path = target("big.mdc");
    WriteBytes(path, kPrevious);
    // 3,145,745 bytes, far more than the other tests write. The letters repeat from a to z, so a
    // piece written at the wrong place shifts the pattern and shows in the comparison.
    QByteArray data(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char('a' + i % 26);
    // Two writes in a row are cut short, and then the fourth. All three must fire, which shows
    // that the writer went on calling after the first two and carried on once more after a write
    // that was not cut.
    InjectedFailures::Plan(out.path(),
                           Fail("short", 1, 0) + u' ' + Fail("short", 2, 0) + u' ' + Fail("short", 4, 0));
    const auto written = FileWrite::WriteAtomically(path, data);
    EXPECT_EQ(InjectedFailures::Fired(), 3);
    // Ends the plan before the file is read back and the folder is listed.
    InjectedFailures::Plan({}, {});
    EXPECT_TRUE(written.ok()) << (written ? std::string() : written.error().reason.toStdString());
    EXPECT_EQ(ReadBytes(path), data);
    EXPECT_EQ(Entries(out.path()), QStringList{QStringLiteral("big.mdc")});
}

namespace {

// The codes used below are SQLite's own: 10 is an I/O error, 13 a full disk and 14 a file that
// cannot be opened. An errno does not reach the user here, only the code that SQLite makes of it.
QString SqliteReason(int code) { return FailureReasons::ForSqlite(code); }

// The database's own writes (SQLite's journal and the file itself) under the
// same failures; SQLite renames nothing and passes over a failed close.
struct DbStep {
    const char* what;
    QString plan;
    QString reason;
};

// The dialog test picks steps 2 and 4 by their position, so a new step belongs at the end.
const std::vector<DbStep>& DbSteps()
{
    // The syncs follow a commit with a rollback journal: the journal, its header, then the
    // database file. By the third one the new pages are already in the database, and only a
    // rollback from the journal brings back the bytes the test compares.
    static const std::vector<DbStep> steps = {
        {"open of the journal", Fail("open", 1, EMFILE), SqliteReason(14)},
        {"write", Fail("write", 1, EIO), SqliteReason(10)},
        {"write, disk full", Fail("write", 1, ENOSPC), SqliteReason(13)},
        {"short write, then a failing one", Fail("short", 1, 0) + u' ' + Fail("write", 2, ENOSPC),
         SqliteReason(13)},
        {"fsync of the journal", Fail("fsync", 1, EIO), SqliteReason(10)},
        {"fsync of the journal's header", Fail("fsync", 2, EIO), SqliteReason(10)},
        {"fsync of the database", Fail("fsync", 3, EIO), SqliteReason(10)},
    };
    return steps;
}

struct DbOperation {
    const char* name;
    std::function<Result<void>(LabelDatabase&)> run;
};

// The order matters because each round ends with one run that succeeds. From three records, seven
// adds lead to ten, the stores keep ten, and seven deletes lead back to three. With delete first,
// the records would run out.
const DbOperation kDbOperations[] = {
    {"add",
     [](LabelDatabase& db) {
         return db.add({QStringLiteral("新"), QStringLiteral("曲"), QStringLiteral("背")});
     }},
    {"store",
     [](LabelDatabase& db) {
         static int n = 0;  // a title it does not have yet: the same one again writes nothing
         auto stored = db.storeTitle(QStringLiteral("直した題 %1").arg(++n));
         // storeTitle returns a value on success; it is dropped here so that the three operations
         // share one result type.
         return stored.ok() ? Result<void>{} : Result<void>(stored.error());
     }},
    {"delete", [](LabelDatabase& db) { return db.deleteCurrent(); }},
};

}  // namespace

TEST_F(Injected, EveryWriteOfTheDatabaseFailsSafely)
{
    const QString path = target("Qorvdb.mdb");
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    {
        // The inner block closes this connection before the rounds start, since each round opens
        // its own.
        auto db = LabelDatabase::open(path);
        ASSERT_TRUE(db.ok());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE((*db)->add({QStringLiteral("題 %1").arg(i), QStringLiteral("曲"), QString()}).ok());
    }
    for (const DbOperation& op : kDbOperations) {
        for (const DbStep& s : DbSteps()) {
            const std::string where = std::string(op.name) + ", " + s.what;
            // A fresh connection for each round, so that nothing a failed operation leaves in
            // memory can help or hinder the next one.
            auto opened = LabelDatabase::open(path);
            ASSERT_TRUE(opened.ok()) << where;
            LabelDatabase& db = **opened;
            // store and delete act on the current record, so the set is put on a known one first.
            ASSERT_TRUE(db.moveLast().ok());
            const qsizetype size = db.size();
            const QString title = db.currentTitle();
            // Read after the open and the move, so only the operation itself can account for a
            // difference.
            const QByteArray before = ReadBytes(path);
            const QStringList entries = Entries(out.path());

            InjectedFailures::Plan(out.path(), s.plan);
            const Result<void> r = op.run(db);
            const int fired = InjectedFailures::Fired();
            // From here on system calls work again: the reads below and the second run of the
            // operation must not meet the plan.
            InjectedFailures::Plan({}, {});
            EXPECT_GE(fired, 1) << where << ": the planned failure was never met";
            ASSERT_FALSE(r.ok()) << where << ": reported as done";
            EXPECT_EQ(r.error().reason.toStdString(), s.reason.toStdString()) << where;
            EXPECT_EQ(r.error().path, path) << where;
            EXPECT_TRUE(ReadBytes(path) == before) << where << ": the file changed";
            EXPECT_EQ(Entries(out.path()).join(u' ').toStdString(), entries.join(u' ').toStdString())
                << where << ": something was left";
            // The record set must not run ahead of the file: a failed add leaves the count, and a
            // failed store the old title.
            EXPECT_EQ(db.size(), size) << where;
            EXPECT_EQ(db.currentTitle(), title) << where;
            // The file and the record set go on working.
            EXPECT_TRUE(op.run(db).ok()) << where;
        }
    }
}

namespace {

// The conversion needs these command line tools; where one is missing from the path, the tests
// that convert are skipped.
bool HaveMdbTools()
{
    for (const char* tool : {"mdb-export", "mdb-count", "mdb-tables"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// The conversion in place works on a copy of these bytes, while the batch import reads the sample
// itself.
const QString kAccessSample = FixturePath(QStringLiteral("access/Qorvdb_jet4.mdb"));

// The Access conversion: a new SQLite file under a temporary name, then two
// renames and the sync of the folder (SQLite's own syncs of the folder, which
// it passes over, come first: the plan fails them all).
std::vector<DbStep> ConversionSteps(const QString& firstRename, const QString& secondRename)
{
    // A failed rename is told in two lines, what could not be named and then the system's reason.
    // The import has one rename only and passes an empty second text, so its folder sync is
    // reported under the first.
    return {
        {"open of the new file", Fail("open", 1, EMFILE), SqliteReason(14)},
        {"write", Fail("write", 1, ENOSPC), SqliteReason(13)},
        {"short write, then a failing one", Fail("short", 1, 0) + u' ' + Fail("write", 2, ENOSPC),
         SqliteReason(13)},
        {"fsync", Fail("fsync", 1, EIO), SqliteReason(10)},
        {"first rename", Fail("rename", 1, EBUSY), firstRename + u'\n' + WriteReason(EBUSY)},
        {"second rename", Fail("rename", 2, EBUSY), secondRename + u'\n' + WriteReason(EBUSY)},
        {"fsync of the folder", Fail("dirfsync", 0, EIO),
         (secondRename.isEmpty() ? firstRename : secondRename) + u'\n' + WriteReason(EIO)},
    };
}

}  // namespace

TEST_F(Injected, TheAccessConversionFailsSafely)
{
    if (!HaveMdbTools())
        GTEST_SKIP() << "mdbtools is not installed (Debian package mdbtools)";
    const QString path = target("Qorvdb.mdb");
    const QByteArray access = ReadBytes(kAccessSample);
    ASSERT_FALSE(access.isEmpty());
    for (const DbStep& s :
         ConversionSteps(QStringLiteral("元のファイルの名前を「Qorvdb.access.mdb」に変えられませんでした。"),
                         QStringLiteral("変換したデータベースに名前を付けられませんでした。"))) {
        // Each round starts from the Access file again. If a round had converted it, the next
        // would find a SQLite file there.
        WriteBytes(path, access);
        const QStringList entries = Entries(out.path());
        InjectedFailures::Plan(out.path(), s.plan);
        const auto r = ConvertAccessInPlace(path, MdbTools{});
        const int fired = InjectedFailures::Fired();
        InjectedFailures::Plan({}, {});
        EXPECT_GE(fired, 1) << s.what << ": the planned failure was never met";
        ASSERT_FALSE(r.ok()) << s.what << ": reported as done";
        EXPECT_EQ(r.error().reason.toStdString(), s.reason.toStdString()) << s.what;
        // The first rename moves the Access file aside and the second gives the new database its
        // name. When the second or the sync after it fails, the first has to be undone for these
        // bytes to be found at the path again.
        EXPECT_TRUE(ReadBytes(path) == access) << s.what << ": the Access file changed";
        EXPECT_EQ(Entries(out.path()).join(u' ').toStdString(), entries.join(u' ').toStdString())
            << s.what << ": something was left";
    }
    // And then it converts.
    EXPECT_TRUE(ConvertAccessInPlace(path, MdbTools{}).ok());
}

TEST_F(Injected, TheBatchToolsAccessImportFailsSafely)
{
    if (!HaveMdbTools())
        GTEST_SKIP() << "mdbtools is not installed (Debian package mdbtools)";
    const QString path = target("new.mdb");
    const QString report = dir.filePath(QStringLiteral("fired"));
    for (const DbStep& s :
         ConversionSteps(QStringLiteral("データベースファイルの名前を付けられませんでした。"), QString())) {
        if (s.plan.startsWith(QStringLiteral("rename:2")))
            continue;  // one rename only: the new file is not there yet
        QFile::remove(report);
        // The import writes a new file, so the folder starts empty and must be empty again after
        // each failure.
        QFile::remove(path);
        QProcess p;
        p.setProcessEnvironment(InjectedFailures::ChildEnvironment(out.path(), s.plan, report));
        p.start(QStringLiteral(QORV_BATCH), {QStringLiteral("import-access"), kAccessSample, path});
        p.waitForFinished(60000);
        EXPECT_GE(ReadBytes(report).trimmed().toInt(), 1) << s.what << ": the planned failure was never met";
        EXPECT_EQ(p.exitCode(), 1) << s.what;
        // A script may read standard output, so a failed import must leave nothing there.
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray()) << s.what;
        // The tool names both files in the first line; the reason follows and takes two lines
        // itself when a rename or the folder's sync failed.
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).toStdString(),
                  QStringLiteral("qorv95-batch: 「%1」をラベルデータベース「%2」に変換できませんでした。\n%3\n")
                      .arg(kAccessSample, path, s.reason)
                      .toStdString())
            << s.what;
        EXPECT_EQ(Entries(out.path()), QStringList()) << s.what << ": something was left";
    }
}

// The database dialog tells each failure, and the record set and the label
// set stay as they were.
TEST_F(Injected, TheDatabaseDialogTellsEachFailure)
{
    const QString path = target("Qorvdb.mdb");
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    {
        auto db = LabelDatabase::open(path);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE((*db)->add({QStringLiteral("既存"), QStringLiteral("曲"), QString()}).ok());
    }
    struct Action {
        const char* name;
        QString heading;
        std::function<void(DataBaseDialog&)> run;
    };
    // Makes an action that presses the button with the given object name, as the user would.
    auto click = [](const char* button) {
        return [button](DataBaseDialog& d) { d.findChild<QAbstractButton*>(QLatin1String(button))->click(); };
    };
    const Action actions[] = {
        {"追加", QStringLiteral("データベースに追加できませんでした。"), click("Command2")},
        {"an edited title, then 読込", QStringLiteral("タイトルの変更をデータベースに保存できませんでした。"),
         [](DataBaseDialog& d) {
             // The edit alone is not what is tested: pressing 読込 with a changed title first has to
             // store that title. When this fails, the label set must not be loaded either, which
             // the comparison of `doc` checks.
             d.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("直した"));
             d.findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
         }},
        {"削除", QStringLiteral("レコードを削除できませんでした。"), click("Command4")},
    };
    for (const Action& a : actions) {
        // One full disk while writing and one I/O error in the journal's sync, which give two
        // different reasons (codes 13 and 10). The remaining steps are covered by the test of the
        // database itself.
        for (const DbStep& s : {DbSteps()[2], DbSteps()[4]}) {
            const std::string where = std::string(a.name) + ", " + s.what;
            // Copies of the label set and the file from before the dialog opens, so that opening
            // it is covered by the comparison too.
            const LabelDocument before = doc;
            const QByteArray file = ReadBytes(path);
            std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, [] {}));
            ASSERT_NE(dialog, nullptr);
            const qsizetype size = dialog->database().size();
            // Cleared after the dialog is open, so that told() counts only what the action says.
            // It expects exactly one message, so a question before the failure would fail the
            // test.
            messages.shown.clear();
            InjectedFailures::Plan(out.path(), s.plan);
            a.run(*dialog);
            const int fired = InjectedFailures::Fired();
            InjectedFailures::Plan({}, {});
            EXPECT_GE(fired, 1) << where << ": the planned failure was never met";
            // Unlike the messages for written files, this one has no line with the path: the
            // heading is followed by the reason.
            EXPECT_EQ(told().text.toStdString(), (a.heading + u'\n' + s.reason).toStdString()) << where;
            EXPECT_EQ(dialog->database().size(), size) << where;
            EXPECT_TRUE(doc == before) << where << ": the label set changed";
            dialog.reset();  // destroyed, not closed: it stores nothing more
            EXPECT_TRUE(ReadBytes(path) == file) << where << ": the file changed";
        }
    }
}
