// The reasons the label database gives are Japanese and say what happened.
#include "database/DbTestSupport.h"
#include "database/LabelDatabase.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns the first run of four or more ASCII letters, or an empty string when there is none. The
// name SQLite is taken out first because a Japanese reason may contain it; "disk I/O error" would
// give "disk".
QString EnglishIn(QString text)
{
    text.remove(QStringLiteral("SQLite"));
    const auto m = QRegularExpression(QStringLiteral("[A-Za-z]{4,}")).match(text);
    return m.hasMatch() ? m.captured() : QString();
}

// A failed ASSERT here returns from this helper only; the calling test is marked as failed but
// runs on.
void MakeDatabase(const QString& path, int records)
{
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    WithRawConnection(path, [&](QSqlDatabase& db) {
        for (int i = 0; i < records; ++i)
            Exec(db, QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"),
                 {QStringLiteral("題 %1").arg(i), QStringLiteral("曲"), QStringLiteral("背")});
    });
}

// Runs `body` as an ordinary user in a child; its exit code comes back.
int AsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group. A run that is not root skips both calls.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        // _exit ends the child on the spot, so the copy of the caller's QTemporaryDir that came
        // with the fork never deletes the folder the parent still uses.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 99 marks a child ended by a signal and 90 a failed change of user, both apart from the small
    // codes the body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace

TEST(DatabaseReasons, ADatabaseInAReadOnlyFolderIsNotCalledReadOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString path = folder + QStringLiteral("/Qorvdb.mdb");
    MakeDatabase(path, 2);
    // QTemporaryDir gives its folder to the owner alone, so it is opened up for the other user to
    // pass through. The file itself is writable and only its folder is not, which keeps SQLite
    // from creating its journal there.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    chmod(QFile::encodeName(path).constData(), 0666);
    chmod(QFile::encodeName(folder).constData(), 0555);
    // Only the exit code returns from the child: 1 when the open failed, 2 when the add succeeded,
    // 3 when the reason has the wrong words. The reason is printed to standard error because a
    // variable set in the child would not reach the parent.
    const int result = AsOrdinaryUser([&] {
        auto r = LabelDatabase::open(path);
        if (!r)
            return 1;
        const auto added = (*r)->add({QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("r")});
        if (added)
            return 2;
        const QString reason = added.error().reason;
        std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
        if (reason.contains(QStringLiteral("読み取り専用です")) || !reason.contains(QStringLiteral("フォルダ")) ||
            !EnglishIn(reason).isEmpty())
            return 3;
        return 0;
    });
    // Without write permission on the folder QTemporaryDir could not delete the file in it.
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(result, 0);
}

TEST(DatabaseReasons, ADatabaseDeletedWhileOpenIsSaidToBeGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    MakeDatabase(path, 2);
    auto r = LabelDatabase::open(path);
    ASSERT_TRUE(r);
    // On a POSIX system the open connection keeps the removed file alive, so the add has to notice
    // that the path no longer leads to it.
    ASSERT_TRUE(QFile::remove(path));
    const auto added = (*r)->add({QStringLiteral("t"), QStringLiteral("i"), QStringLiteral("r")});
    ASSERT_FALSE(added);
    const QString reason = added.error().reason;
    EXPECT_FALSE(reason.contains(QStringLiteral("読み取り専用です"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("削除"))) << reason.toStdString();
    EXPECT_EQ(EnglishIn(reason), QString()) << reason.toStdString();
}

TEST(DatabaseReasons, FilesFromANewerSqliteOrAnotherToolAreNotCalledBroken)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"newer reader and writer version",
         [](const QString& p) {
             MakeDatabase(p, 1);
             QByteArray b = ReadBytes(p);
             // Bytes 18 and 19 of a SQLite header hold the file format versions. SQLite knows 1
             // and 2 (WAL), so 3 can only come from something newer.
             b[18] = 3;
             b[19] = 3;
             WriteBytes(p, b);
         },
         "新しい版"},
        {"newer writer version",
         [](const QString& p) {
             MakeDatabase(p, 1);
             QByteArray b = ReadBytes(p);
             // Byte 18 keeps its value: this byte alone must be enough to have the file refused.
             b[19] = 3;
             WriteBytes(p, b);
         },
         "新しい版"},
        {"newer schema format",
         [](const QString& p) {
             MakeDatabase(p, 1);
             QByteArray b = ReadBytes(p);
             // The low byte of the big-endian schema format number at offset 44; the known formats
             // end at 4.
             b[47] = 5;
             WriteBytes(p, b);
         },
         "新しい版"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'_'));
        c.make(path);
        const auto r = LabelDatabase::open(path);
        ASSERT_FALSE(r) << c.name;
        EXPECT_FALSE(r.error().reason.contains(QStringLiteral("壊れて")))
            << c.name << r.error().reason.toStdString();
        EXPECT_TRUE(r.error().reason.contains(QString::fromUtf8(c.says)))
            << c.name << r.error().reason.toStdString();
        EXPECT_EQ(EnglishIn(r.error().reason), QString()) << r.error().reason.toStdString();
    }

    // A table without rowids, made by another tool: no engine text reaches the user.
    const QString path = dir.filePath(QStringLiteral("norowid.mdb"));
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db,
             QStringLiteral(
                 "CREATE TABLE Label_Index (Title TEXT PRIMARY KEY, \"Index\" TEXT, Rear TEXT) WITHOUT ROWID"));
    });
    const auto r = LabelDatabase::open(path);
    ASSERT_FALSE(r);
    // EnglishIn finds nothing in an empty reason either, so the next check would pass without a
    // text.
    EXPECT_FALSE(r.error().reason.isEmpty());
    EXPECT_EQ(EnglishIn(r.error().reason), QString()) << r.error().reason.toStdString();
}

// A named pipe would hold the engine until someone writes to it.
TEST(DatabaseReasons, ANamedPipeIsRefusedBeforeItIsOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    // The open runs in a child because it might block. SIGALRM then ends the child after five
    // seconds, WIFEXITED is false, and the test fails instead of hanging.
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(5);
        const auto r = LabelDatabase::open(path);
        _exit(!r && r.error().reason.contains(QStringLiteral("通常のファイルではありません")) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "blocked or not refused";
}
