// A full disk never passes for a successful save: the previous file stays
// byte for byte, and no temporary file is left behind.
#include "document/CsvExchange.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "support/SmallFileSystem.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

LabelDocument Big()
{
    LabelDocument d = DefaultLabelDocument();
    d.TitleText = QStringLiteral("満杯");
    d.IndexText = QString(30000, QChar(u'曲'));  // about 60 KB in CP932
    return d;
}

// The three writers of the program, each given a directory to write into.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const QString& dir)> write;  // true when it reported success
};

const Writer kWriters[] = {
    {"label file", "disc.mdc",
     [](const QString& dir) {
         EditorState s;
         s.CurrentDir = dir;
         s.CurrentFileName = QStringLiteral("disc.mdc");
         return LabelFile::SaveLabelFile(Big(), s).ok();
     }},
    {"backup", "backup.mdc",
     [](const QString& dir) {
         EditorState s;
         s.CurrentDir = dir;
         s.CurrentFileName = QStringLiteral("disc.mdc");
         return LabelFile::WriteBackup(Big(), s, true).ok();
     }},
    {"CSV", "disc.csv",
     [](const QString& dir) {
         const LabelDocument d = Big();
         return FileWrite::WriteAtomically(dir + QStringLiteral("disc.csv"),
                                           CsvExchange::Export(d.TitleText, d.IndexText))
             .ok();
     }},
};

const QByteArray kPrevious = "previous content\r\n";

void expectIntactAndClean(const QString& dir, const Writer& w)
{
    EXPECT_EQ(ReadBytes(dir + QString::fromLatin1(w.file)), kPrevious) << w.name;
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1) << w.name;
}

}  // namespace

TEST(FullDisk, FileSizeLimitIsReportedAndKeepsThePreviousFile)
{
    for (const Writer& w : kWriters) {
        QTemporaryDir dir;
        const QString d = DirWithSeparator(dir);
        WriteBytes(d + QString::fromLatin1(w.file), kPrevious);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit lim{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &lim);
            _exit(w.write(d) ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << w.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << w.name << ": the write reported success";
        expectIntactAndClean(d, w);
    }
}

// A real full file system: a small tmpfs, which needs root (as in CI).
TEST(FullDisk, SmallFileSystemIsReportedAndKeepsThePreviousFile)
{
    const SmallFileSystem disk("size=32k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString d = disk.dir().path() + QStringLiteral("/");
    for (const Writer& w : kWriters) {
        WriteBytes(d + QString::fromLatin1(w.file), kPrevious);
        EXPECT_FALSE(w.write(d)) << w.name << ": the write reported success";
        expectIntactAndClean(d, w);
        QFile::remove(d + QString::fromLatin1(w.file));
    }
}
