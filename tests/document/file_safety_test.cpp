// Writes and reads meet things that are not regular files, links others put
// in place, folders that cannot be written, and give Japanese reasons only.

#include "document/CsvExchange.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "support/TempDir.h"
#include "support/TempLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// English words of the system left in a reason the user reads.
QString EnglishIn(const QString& text)
{
    QString t = text;
    t.remove(QStringLiteral("MiB"));
    const auto m = QRegularExpression(QStringLiteral("[A-Za-z]{4,}")).match(t);
    return m.hasMatch() ? m.captured() : QString();
}

bool IsFifo(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool IsCharDevice(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Runs `body` in a child process that is killed after a few seconds: a read
// that blocks on a pipe must fail the test, not hang it. The child's exit
// code is body's result.
int InChildWithin(int seconds, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(unsigned(seconds));
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

struct FileSafety : TempLabelFixture {
    void SetUp() override
    {
        TempLabelFixture::SetUp();
        doc.TitleText = QStringLiteral("タイトル");
    }
    QString at(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(FileSafety, WritesRefuseTargetsThatAreNoRegularFiles)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(at("pipe.mdc")).constData(), 0644), 0);
    // A node like /dev/null, made here so that nothing of the system is at stake.
    const bool device = mknod(QFile::encodeName(at("null.mdc")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_TRUE(QFile::link(at("pipe.mdc"), at("to-pipe.mdc")));
    QStringList targets = {QStringLiteral("pipe.mdc"), QStringLiteral("to-pipe.mdc")};
    if (device)
        targets << QStringLiteral("null.mdc");
    const QStringList before = entries();

    for (const QString& name : targets) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        const auto written = FileWrite::WriteAtomically(path, QByteArray("data"));
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().kind, FailureKind::NotAFile);
        EXPECT_EQ(written.error().path, path);
        EXPECT_TRUE(written.error().reason.contains(QStringLiteral("通常のファイルではない")))
            << written.error().reason.toStdString();
        // Through the label file, the CSV export and the backup alike.
        state.CurrentFileName = name;
        const auto saved = LabelFile::SaveLabelFile(doc, state);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(FailureText(saved.error()).contains(path));
    }
    EXPECT_TRUE(IsFifo(at("pipe.mdc")));
    if (device) {
        EXPECT_TRUE(IsCharDevice(at("null.mdc")));
    }
    EXPECT_EQ(entries(), before);  // nothing replaced, no temporary left

    ASSERT_EQ(mkfifo(QFile::encodeName(at("backup.mdc")).constData(), 0644), 0);
    const auto backup = LabelFile::WriteBackup(doc, state, true);
    ASSERT_FALSE(backup.ok());
    EXPECT_TRUE(backup.error().reason.contains(QStringLiteral("通常のファイルではない")));
    EXPECT_TRUE(IsFifo(at("backup.mdc")));
}

TEST_F(FileSafety, ALinkedLabelFileIsWrittenThroughToItsTarget)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("real.mdc"));
    WriteBytes(target, "old");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(target, at("disc1.mdc")));
    ASSERT_TRUE(LabelFile::SaveLabelFile(doc, state).ok());
    EXPECT_TRUE(QFileInfo(at("disc1.mdc")).isSymLink());
    EXPECT_EQ(ReadBytes(target), LabelFile::Serialize(doc));
    EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup);
}

// A link planted as backup.mdc in a shared folder must not lead the backup
// onto another file.
TEST_F(FileSafety, TheBackupReplacesALinkInsteadOfFollowingIt)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath(QStringLiteral("secret"));
    WriteBytes(secret, "do not touch");
    ASSERT_TRUE(QFile::link(secret, at("backup.mdc")));
    ASSERT_TRUE(LabelFile::WriteBackup(doc, state, true).ok());
    EXPECT_EQ(ReadBytes(secret), QByteArray("do not touch"));
    const QFileInfo backup(at("backup.mdc"));
    EXPECT_FALSE(backup.isSymLink());
    EXPECT_TRUE(backup.isFile());
    EXPECT_EQ(ReadBytes(at("backup.mdc")), LabelFile::Serialize(doc));

    // A link that points nowhere is replaced as well.
    QFile::remove(at("backup.mdc"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("gone")), at("backup.mdc")));
    ASSERT_TRUE(LabelFile::WriteBackup(doc, state, false).ok());
    EXPECT_FALSE(QFileInfo(at("backup.mdc")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("gone"))));
}

// A named pipe would block the program until something writes to it.
TEST_F(FileSafety, ReadsRefuseNamedPipesBeforeOpeningThem)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(at("pipe.mdc")).constData(), 0644), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(at("pipe.csv")).constData(), 0644), 0);
    const QString pipe = at("pipe.mdc");
    const int result = InChildWithin(5, [&] {
        state.CurrentFileName = QStringLiteral("pipe.mdc");
        LabelDocument d = doc;
        const auto loaded = LabelFile::LoadLabelFile(d, state);
        if (loaded.ok() || !loaded.error().reason.contains(QStringLiteral("通常のファイルではありません")) ||
            !LabelFile::LoadFailureText(loaded.error()).contains(pipe) || !(d == doc))
            return 1;
        const auto csv = CsvExchange::ImportFile(at("pipe.csv"), QStringLiteral("\r\n"));
        if (csv || !csv.error().reason.contains(QStringLiteral("通常のファイルではありません")))
            return 2;
        return 0;
    });
    EXPECT_EQ(result, 0) << (result == -SIGALRM ? "the read blocked on the pipe" : "wrong outcome");
}

TEST_F(FileSafety, ReasonsAreJapaneseAndTellTheRealCause)
{
    // A path longer than the system takes is too long, not a missing folder.
    QString longDir = dir.path();
    while (longDir.size() < 4200)
        longDir += QStringLiteral("/abcdefghijklmnopqrstuvwxyz0123456789");
    const auto tooLong = FileWrite::WriteAtomically(longDir + QStringLiteral("/x.mdc"), "x");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_TRUE(tooLong.error().reason.contains(QStringLiteral("長すぎます")))
        << tooLong.error().reason.toStdString();
    const auto readLong = FileWrite::ReadWhole(longDir + QStringLiteral("/x.mdc"), 100);
    ASSERT_FALSE(readLong.ok());
    EXPECT_TRUE(readLong.error().reason.contains(QStringLiteral("長すぎます")))
        << readLong.error().reason.toStdString();

    const QString longName = at(QString(300, u'n').toLatin1().constData());
    const auto nameTooLong = FileWrite::WriteAtomically(longName, "x");
    ASSERT_FALSE(nameTooLong.ok());
    EXPECT_TRUE(nameTooLong.error().reason.contains(QStringLiteral("長すぎます")))
        << nameTooLong.error().reason.toStdString();

    // Every reason a write or read gives here is Japanese.
    WriteBytes(at("file"), "x");
    for (const auto& r : {tooLong.error().reason, readLong.error().reason, nameTooLong.error().reason,
                          FileWrite::WriteAtomically(at("file/under"), "x").error().reason,
                          FileWrite::ReadWhole(at("file/under"), 100).error().reason,
                          FileWrite::ReadWhole(at("missing"), 100).error().reason})
        EXPECT_EQ(EnglishIn(r), QString()) << r.toStdString();
}

// As an ordinary user: the file may be written, its folder may not, so it
// cannot be replaced safely. The reason must say the folder.
TEST_F(FileSafety, AWritableFileInAReadOnlyFolderNamesTheFolder)
{
    const QString folder = at("ro");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString file = folder + QStringLiteral("/disc.mdc");
    WriteBytes(file, "old");
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    chmod(QFile::encodeName(file).constData(), 0666);
    chmod(QFile::encodeName(folder).constData(), 0555);
    const int result = InChildWithin(10, [&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 3;
        const auto written = FileWrite::WriteAtomically(file, "new");
        if (written.ok())
            return 1;
        std::fprintf(stderr, "%s\n", written.error().reason.toUtf8().constData());
        return written.error().reason.contains(QStringLiteral("フォルダに書き込みが許可されていません")) &&
                       EnglishIn(written.error().reason).isEmpty()
                   ? 0
                   : 2;
    });
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(file), QByteArray("old"));
}

// A read takes up to its limit and no more, also from a file whose size the
// system does not tell (the files of /proc say 0).
TEST_F(FileSafety, AReadStopsAtItsLimit)
{
    const qint64 limit = qint64{1024} * 1024;
    const QString tooLarge = QStringLiteral("ファイルが大きすぎます（1 MiB を超えています）。");
    WriteBytes(at("limit"), QByteArray(qsizetype(limit), 'x'));
    WriteBytes(at("over"), QByteArray(qsizetype(limit + 1), 'x'));
    const auto whole = FileWrite::ReadWhole(at("limit"), limit);
    ASSERT_TRUE(whole.ok()) << whole.error().reason.toStdString();
    EXPECT_EQ(whole->size(), limit);
    const auto over = FileWrite::ReadWhole(at("over"), limit);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().reason, tooLarge);

    const QString unsized = QStringLiteral("/proc/self/status");
    ASSERT_EQ(QFileInfo(unsized).size(), 0);
    ASSERT_TRUE(FileWrite::ReadWhole(unsized, limit).ok());
    const auto unsizedOver = FileWrite::ReadWhole(unsized, 16);
    ASSERT_FALSE(unsizedOver.ok());
    EXPECT_TRUE(unsizedOver.error().reason.contains(QStringLiteral("大きすぎます")))
        << unsizedOver.error().reason.toStdString();
}
