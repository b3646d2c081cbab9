// Under a file-size limit (ulimit -f) a write fails with its reason: neither
// program is ended by SIGXFSZ half-way through a file, the old file stays and
// no temporary is left.
#include "document/LabelFile.h"
#include "support/Labels.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs the batch tool and the window program as child processes whose files may not grow past 64
// bytes, and checks that each one reports the failed write and leaves the test's folder as it was.
// The fixture writes a label, and start() sets the limit in the child alone, so the test process
// can still write input files longer than that. Each test lists the folder before it starts a
// program and compares the listing after the program has ended.
constexpr rlim_t kLimitBytes = 64;

// The Japanese text is what stderr must hold, since start() sets the child's language to Japanese.
const QString kLimitReason = QStringLiteral("ファイルの大きさの上限を超えました。");

struct LimitedRun : ::testing::Test {
    QTemporaryDir dir;
    QString label;

    void SetUp() override
    {
        label = dir.filePath(QStringLiteral("full.mdc"));
        WriteBytes(label, LabelFile::Serialize(FullLabel()));
        // Made before a test takes its first listing, so .home stands in both listings and what a
        // program caches below it changes neither.
        QDir().mkpath(home());
    }
    QString home() const { return dir.filePath(QStringLiteral(".home")); }
    QString at(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList entries() const
    {
        // Hidden and system entries are listed too, so a leftover temporary with a leading dot
        // shows up. The order by name lets two listings be compared as they are.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The program with the limit set between fork and exec, its caches and
    // settings in the test's folder.
    void start(QProcess& p, const QString& program, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Set over the inherited environment, so the tester's own language does not decide which
        // text is compared.
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.setChildProcessModifier([] {
            // An ignored signal stays ignored across exec. Without this reset, a test runner that
            // ignores SIGXFSZ would pass that on, and the test could not tell whether the program
            // deals with the signal itself.
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it
            // Soft and hard limit are equal, so an unprivileged program cannot raise its limit
            // again. The limit counts for files and not for pipes: a message on stderr may be
            // longer than 64 bytes.
            const rlimit limit{kLimitBytes, kLimitBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(program, args);
    }
};

// Whether the process has its own handler for SIGTERM yet (/proc/PID/status).
bool CatchesTerm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // SigCgt is a hexadecimal mask with signal n at bit n - 1. SIGTERM is 15, so a mask of 4000
    // shifted right by 14 gives 1. The 7 is the length of the key "SigCgt:".
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

}  // namespace

TEST_F(LimitedRun, EveryOutputOfTheBatchToolFailsWithTheReason)
{
    const QString playlist = at("list.m3u");
    WriteBytes(playlist, "#EXTM3U\n#EXTINF:185,Artist - A rather long title for the limit\na.mp3\n");
    const struct {
        const char* out;
        QStringList args;
    } cases[] = {
        {"out.mdc", {QStringLiteral("convert"), label, at("out.mdc")}},
        {"out.pdf", {QStringLiteral("pdf"), label, at("out.pdf")}},
        {"out.png", {QStringLiteral("png"), label, at("out.png")}},
        {"tracks.mdc", {QStringLiteral("tracks"), playlist, QStringLiteral("-o"), at("tracks.mdc")}},
    };
    // Each output exists beforehand with three bytes of content, so the listing below already
    // includes it and a lost or half-replaced file is noticed.
    for (const auto& c : cases)
        WriteBytes(at(c.out), "old");
    const QStringList before = entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcess p;
        start(p, QStringLiteral(QORV_BATCH), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The exit code has a meaning only after a normal exit, so a program ended by a signal
        // stops the test here.
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(at(c.out)) && err.contains(kLimitReason)) << err.toStdString();
        EXPECT_EQ(ReadBytes(at(c.out)), QByteArray("old"));
    }
    EXPECT_EQ(entries(), before);
}

// The program ends its session (SIGTERM) by writing the backup: under the
// limit that write fails, is told on stderr, and the program ends normally.
TEST_F(LimitedRun, TheProgramTellsAFailedBackupAndEnds)
{
    const QStringList before = entries();
    QProcess p;
    start(p, QStringLiteral(QORV_APP), {label});
    ASSERT_TRUE(p.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    // Until the program has its own handler, SIGTERM would end it at once and no backup would be
    // tried. The handler is looked for every 20 ms, for at most 60 seconds.
    while (!CatchesTerm(p.processId()) && p.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(p.state(), QProcess::Running)
        << "ended before its window was up: " << p.exitStatus() << " " << p.exitCode();
    ASSERT_TRUE(CatchesTerm(p.processId()));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal: " << err.toStdString();
    EXPECT_TRUE(err.contains(LabelFile::CannotWriteBackupText()) && err.contains(kLimitReason))
        << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("backup.mdc")));
    EXPECT_EQ(entries(), before);
}
