// A program killed while it adds records never corrupts the label database
// nor loses a record whose add it was told had succeeded.
#include "database/DbTestSupport.h"
#include "database/LabelDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString TitleOf(int round, int n) { return QStringLiteral("回%1-%2 O'Brien").arg(round).arg(n); }

// Adds records until killed, writing one byte to `out` once the file is open
// and one after each add that returned true. Runs in the forked child.
[[noreturn]] void AddUntilKilled(const QString& path, int round, int out)
{
    auto r = LabelDatabase::open(path);
    if (!r)
        _exit(3);
    const char opened = 0;
    if (write(out, &opened, 1) != 1)
        _exit(5);
    for (int n = 0;; ++n) {
        const QString t = TitleOf(round, n);
        if (!(*r)->add({t, QString(300, QChar(u'曲')) + t, t}))
            _exit(4);
        const char one = 1;
        if (write(out, &one, 1) != 1)
            _exit(5);
    }
}

QString IntegrityCheck(const QString& path)
{
    QString result;
    WithRawConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
            result = q.value(0).toString();
        else
            result = QStringLiteral("failed: ") + q.lastError().text();
    });
    return result;
}

}  // namespace

TEST(KilledDatabaseWrites, NeverCorruptNorLoseACommittedRecord)
{
    QTemporaryDir dir;
    const QString seed = dir.filePath(QStringLiteral("seed.mdb"));
    ASSERT_TRUE(LabelDatabase::createEmpty(seed).ok());
    WithRawConnection(seed, [](QSqlDatabase& db) {
        for (int i = 0; i < 50; ++i)
            Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES (?)"),
                 {QStringLiteral("元 %1").arg(i)});
    });
    // The program works on a copy, as a user's file would be.
    const QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    ASSERT_TRUE(QFile::copy(seed, path));

    constexpr int kRounds = 200;
    QRandomGenerator random(7);  // fixed, so a failure can be repeated
    QElapsedTimer clock;
    clock.start();
    int stored = 50;
    int roundsWithWrites = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            AddUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);
        // Kill it among the writes, however long opening took.
        char opened = 1;
        ASSERT_EQ(read(fds[0], &opened, 1), 1) << "the child could not open the file, round " << round;
        // Every other round waits for a first commit, so that however slow the
        // disk, half the kills land among committed writes.
        int committed = 0;
        if (round % 2 == 0) {
            char first = 0;
            ASSERT_EQ(read(fds[0], &first, 1), 1) << "the child stopped before its first add, round " << round;
            committed = 1;
        }
        usleep(useconds_t(random.bounded(2000, 40000)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child ended by itself with " << WEXITSTATUS(status) << " in round " << round;
        char buffer[4096];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
            committed += int(got);
        close(fds[0]);
        roundsWithWrites += committed > 0;

        ASSERT_EQ(IntegrityCheck(path), QStringLiteral("ok")) << "round " << round;
        const QStringList titles = StoredTitles(path);
        // Every reported add is there; at most one more was committed
        // before its report could be written.
        ASSERT_GE(titles.size(), stored + committed) << "round " << round;
        ASSERT_LE(titles.size(), stored + committed + 1) << "round " << round;
        const std::set<QString> have(titles.begin(), titles.end());
        for (int n = 0; n < committed; ++n)
            ASSERT_TRUE(have.count(TitleOf(round, n))) << TitleOf(round, n).toStdString();
        stored = int(titles.size());
    }
    // Most kills must have landed among the writes, not before the first one.
    EXPECT_GE(roundsWithWrites, kRounds / 2);
    std::printf("%d rounds (%d killed after a commit) in %lld ms, %d records stored\n", kRounds, roundsWithWrites,
                clock.elapsed(), stored);
}
