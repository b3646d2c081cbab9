// What replacing a file keeps of the old one (its mode, owner and other names),
// what it leaves in the folder, and the names it can take.

#include "document/CsvExchange.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "support/TempDir.h"
#include "support/TempLabel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

struct stat StatOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(Native(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The exit code of `body` run in a child process, or minus the signal that ended it.
int InChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// Runs `body` in a child as the ordinary user `uid` (group `gid`, no others).
int AsUser(uid_t uid, gid_t gid, const std::function<int()>& body)
{
    return InChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            return 100;
        return body();
    });
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr uid_t kDaemon = 1;  // a second ordinary user, "daemon" on Debian

QString NameOf(uid_t uid)
{
    const passwd* p = getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

const QRegularExpression kOurTemporary(QStringLiteral("^\\.qorv95-[A-Za-z0-9]{1,10}\\.tmp$"));

struct FileReplace : TempLabelFixture {
    void SetUp() override
    {
        TempLabelFixture::SetUp();
        doc.TitleText = QStringLiteral("新しいタイトル");
        ::chmod(Native(dir.path()).constData(), 0755);  // for the child that runs as another user
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    QStringList entries(const QString& folder = {}) const
    {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void plant(const QString& name, mode_t mode, uid_t uid = ::geteuid(), gid_t gid = ::getegid())
    {
        WriteBytes(at(name), "old");
        ASSERT_EQ(::chown(Native(at(name)).constData(), uid, gid), 0);
        ASSERT_EQ(::chmod(Native(at(name)).constData(), mode), 0);
    }
};

struct UmaskScope {
    explicit UmaskScope(mode_t mask) : saved(::umask(mask)) {}
    ~UmaskScope() { ::umask(saved); }
    mode_t saved;
};

}  // namespace

// A name as long as the folder takes, and a path one byte short of what the
// system takes, are saved; the temporary never makes either too long.
TEST_F(FileReplace, NamesAndPathsUpToTheLimitsAreSaved)
{
    QString deep = dir.path();
    while (deep.size() + 51 <= 3900)  // leaves a last name of 194 to 244 bytes
        deep += u'/' + QString(50, u'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString atPathLimit = deep + u'/' + QString(4095 - deep.size() - 1 - 4, u'p') + QStringLiteral(".mdc");
    ASSERT_EQ(Native(atPathLimit).size(), 4095);
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a name of 255 bytes", at(QString(251, u'n') + QStringLiteral(".mdc"))},
        {"83 Japanese characters", at(QString(83, u'曲') + QStringLiteral(".mdc"))},
        {"a path of 4,095 bytes", atPathLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QFileInfo(c.path).absolutePath();
        const QStringList before = entries(folder);
        const EditorState at = LabelFile::StateFor(c.path);
        for (int round = 0; round < 2; ++round) {  // new, then replaced
            const auto saved = LabelFile::SaveLabelFile(doc, at);
            ASSERT_TRUE(saved.ok()) << FailureText(saved.error()).toStdString();
        }
        LabelDocument back = DefaultLabelDocument();
        ASSERT_TRUE(LabelFile::LoadLabelFile(back, at).ok());
        EXPECT_EQ(back.TitleText, doc.TitleText);
        EXPECT_EQ(entries(folder).size(), before.size() + 1);  // the file itself, nothing else
    }

    // One byte over the folder's limit: the reason gives the limit and the name's length.
    const auto over = FileWrite::WriteAtomically(at(QString(252, u'n') + QStringLiteral(".mdc")), "x");
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().reason,
              QStringLiteral("ファイル名が長すぎます（このフォルダでは名前は 255 バイトまでで、この名前は 256 "
                             "バイトです）。"));
}

// The new file has the old one's read and write bits as far as the umask
// allows, and never an execute, set-id or sticky bit: not from a backup.mdc
// that someone planted with mode 6777 either.
TEST_F(FileReplace, TheNewFileKeepsOnlyTheReadAndWriteBitsWithinTheUmask)
{
    const struct {
        mode_t old;
        mode_t mask;
        mode_t expected;
    } cases[] = {
        {06777, 022, 0644}, {06777, 077, 0600}, {0666, 022, 0644}, {0640, 022, 0640},
        {0600, 0, 0600},    {01755, 022, 0644}, {0664, 002, 0664}, {0622, 0, 0622},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("old %1, umask %2").arg(c.old, 0, 8).arg(c.mask, 0, 8).toStdString());
        const UmaskScope umask(c.mask);
        plant(QStringLiteral("disc1.mdc"), c.old);
        ASSERT_TRUE(LabelFile::SaveLabelFile(doc, state).ok());
        EXPECT_EQ(StatOf(at(QStringLiteral("disc1.mdc"))).st_mode & 07777, c.expected);

        plant(QStringLiteral("backup.mdc"), c.old);
        EditorState s = state;
        ASSERT_TRUE(LabelFile::WriteBackup(doc, s, true).ok());
        EXPECT_EQ(StatOf(at(QStringLiteral("backup.mdc"))).st_mode & 07777, c.expected);
    }
    // A new file gets what the umask leaves.
    const UmaskScope umask(027);
    ASSERT_TRUE(FileWrite::WriteAtomically(at(QStringLiteral("new.csv")), "x").ok());
    EXPECT_EQ(StatOf(at(QStringLiteral("new.csv"))).st_mode & 07777, mode_t(0640));
}

// As root: a backup.mdc planted by another user with mode 6777 becomes a
// file of root's own without the set-id bits, and a user's label file that
// root saves stays the user's.
TEST_F(FileReplace, RootsBackupIsItsOwnAndAUsersFileStaysTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    const UmaskScope umask(022);
    plant(QStringLiteral("backup.mdc"), 06777, kNobody, kNogroup);
    ASSERT_TRUE(LabelFile::WriteBackup(doc, state, true).ok());
    const struct stat backup = StatOf(at(QStringLiteral("backup.mdc")));
    EXPECT_EQ(backup.st_uid, 0u);
    EXPECT_EQ(backup.st_mode & 07777, mode_t(0644));
    EXPECT_EQ(ReadBytes(at(QStringLiteral("backup.mdc"))), LabelFile::Serialize(doc));

    plant(QStringLiteral("disc1.mdc"), 0640, kNobody, kNogroup);
    ASSERT_TRUE(LabelFile::SaveLabelFile(doc, state).ok());
    const struct stat saved = StatOf(at(QStringLiteral("disc1.mdc")));
    EXPECT_EQ(saved.st_uid, kNobody);
    EXPECT_EQ(saved.st_gid, kNogroup);
    EXPECT_EQ(saved.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(ReadBytes(at(QStringLiteral("disc1.mdc"))), LabelFile::Serialize(doc));
}

// Replacing a file with other names would leave them with the old content;
// replacing one of another owner would make it the user's. Neither is done:
// the file stays as it was, and the reason says why.
TEST_F(FileReplace, AFileWithOtherNamesIsNotReplaced)
{
    plant(QStringLiteral("disc1.mdc"), 0644);
    ASSERT_EQ(::link(Native(at(QStringLiteral("disc1.mdc"))).constData(),
                     Native(at(QStringLiteral("other.mdc"))).constData()),
              0);
    const QStringList before = entries();
    const auto saved = LabelFile::SaveLabelFile(doc, state);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().reason,
              QStringLiteral("このファイルにはほかの名前（ハードリンク）もあります。置き換えるとほかの名前に古い"
                             "内容が残るため、上書きしません。別の名前で保存してください。"));
    EXPECT_EQ(saved.error().action, LabelFile::CannotSaveText());
    EXPECT_EQ(ReadBytes(at(QStringLiteral("disc1.mdc"))), QByteArray("old"));
    EXPECT_EQ(StatOf(at(QStringLiteral("other.mdc"))).st_nlink, 2u);
    EXPECT_EQ(entries(), before);
    // The CSV export alike; the backup is the program's own name and is replaced.
    ASSERT_FALSE(CsvExchange::ExportFile(at(QStringLiteral("other.mdc")), QStringLiteral("t"), QString()).ok());
    EditorState s = state;
    ASSERT_EQ(::link(Native(at(QStringLiteral("disc1.mdc"))).constData(),
                     Native(at(QStringLiteral("backup.mdc"))).constData()),
              0);
    ASSERT_TRUE(LabelFile::WriteBackup(doc, s, true).ok());
    EXPECT_EQ(ReadBytes(at(QStringLiteral("disc1.mdc"))), QByteArray("old"));
    EXPECT_EQ(ReadBytes(at(QStringLiteral("backup.mdc"))), LabelFile::Serialize(doc));
}

TEST_F(FileReplace, AnOrdinaryUserDoesNotTakeOverAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users and to run as one";
    // A folder everyone may write to, without the sticky bit.
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0777), 0);
    plant(QStringLiteral("daemons.mdc"), 0666, kDaemon, kNogroup);
    const QString path = at(QStringLiteral("daemons.mdc"));
    const QString reason = QStringLiteral(
                               "このファイルはほかのユーザー（%1）のものです。置き換えると持ち主が変わる"
                               "ため、上書きしません。別の名前で保存してください。")
                               .arg(NameOf(kDaemon));
    const QStringList before = entries();
    const int result = AsUser(kNobody, kNogroup, [&] {
        const auto written = FileWrite::WriteAtomically(path, "new");
        if (written.ok())
            return 1;
        std::fprintf(stderr, "%s\n", written.error().reason.toUtf8().constData());
        return written.error().reason == reason ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
    EXPECT_EQ(StatOf(path).st_uid, kDaemon);
    EXPECT_EQ(entries(), before);
}

// The user's own file is saved as ever; one in a group the user is not in
// (given to the user by chown alone) takes the user's group, and that group
// gets no more access than everyone else has.
TEST_F(FileReplace, AnOrdinaryUsersOwnFileIsSavedWithAGroupOfTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users and to run as one";
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 0777), 0);
    const struct {
        const char* name;
        gid_t gid;
        mode_t old, expected;
    } cases[] = {
        {"mine.mdc", kNogroup, 0664, 0664},
        {"roots-group.mdc", 0, 0660, 0600},
        {"roots-group-readable.mdc", 0, 0664, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plant(QString::fromLatin1(c.name), c.old, kNobody, c.gid);
        const QString path = at(QString::fromLatin1(c.name));
        EXPECT_EQ(AsUser(kNobody, kNogroup,
                         [&] {
                             ::umask(002);
                             return FileWrite::WriteAtomically(path, "new").ok() ? 0 : 1;
                         }),
                  0);
        EXPECT_EQ(ReadBytes(path), QByteArray("new"));
        const struct stat st = StatOf(path);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNogroup);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
}

// In a sticky folder (like /tmp) only a file's owner may replace it: the
// reason names that rule and the owner, for a chosen file and the backup alike.
TEST_F(FileReplace, AStickyFolderIsNamedAsTheReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users and to run as one";
    ASSERT_EQ(::chmod(Native(dir.path()).constData(), 01777), 0);
    plant(QStringLiteral("disc1.mdc"), 0666, kDaemon, kNogroup);
    plant(QStringLiteral("backup.mdc"), 0666, kDaemon, kNogroup);
    const QString reason = QStringLiteral(
                               "このフォルダでは、ほかのユーザーのファイルは置き換えられません（フォルダに"
                               "スティッキービットが付いていて、このファイルは %1 のものです）。")
                               .arg(NameOf(kDaemon));
    const QStringList before = entries();
    const int result = AsUser(kNobody, kNogroup, [&] {
        const auto saved = LabelFile::SaveLabelFile(doc, state);
        EditorState s = state;
        const auto backup = LabelFile::WriteBackup(doc, s, true);
        for (const auto& outcome : {saved, backup}) {
            if (outcome.ok())
                return 1;
            std::fprintf(stderr, "%s\n", outcome.error().reason.toUtf8().constData());
            if (outcome.error().reason != reason)
                return 2;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(at(QStringLiteral("disc1.mdc"))), QByteArray("old"));
    EXPECT_EQ(ReadBytes(at(QStringLiteral("backup.mdc"))), QByteArray("old"));
    EXPECT_EQ(entries(), before);
}

// A save killed half-way leaves a temporary that tells itself apart from
// every file of the user's; the next write into the folder removes it once it
// is a day old, and nothing else.
TEST_F(FileReplace, TemporariesOfKilledSavesAreOursAndGoAfterADay)
{
    plant(QStringLiteral("disc1.mdc"), 0644);
    const QStringList before = entries();
    // The file-size limit ends the child half-way through its write, as kill -9 would.
    const int result = InChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return FileWrite::WriteAtomically(at(QStringLiteral("disc1.mdc")), QByteArray(1 << 16, 'x')).ok() ? 0 : 1;
    });
    ASSERT_EQ(result, -SIGXFSZ);
    EXPECT_EQ(ReadBytes(at(QStringLiteral("disc1.mdc"))), QByteArray("old"));
    QStringList left = entries();
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1);
    const QString temporary = left.front();
    EXPECT_TRUE(kOurTemporary.match(temporary).hasMatch()) << temporary.toStdString();

    // Beside it: names close to ours, and things of ours that are no files of ours.
    const QStringList others = {
        QStringLiteral(".qorv95-ABCDEFGHIJK.tmp"),  // one letter too many
        QStringLiteral(".qorv95-.tmp"),
        QStringLiteral(".qorv95-abc_de.tmp"),
        QStringLiteral(".qorv95-abcdef.tmp.mdc"),
        QStringLiteral("qorv95-abcdef.tmp"),
        QStringLiteral("disc1.mdc.Ab12Cd"),  // what another program's temporary may look like
        QStringLiteral(".qorv95-fresh.tmp"),
    };
    for (const QString& name : others)
        WriteBytes(at(name), "keep");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".qorv95-folder.tmp")));
    QTemporaryDir elsewhere;
    WriteBytes(elsewhere.filePath(QStringLiteral("target")), "keep");
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), at(QStringLiteral(".qorv95-link.tmp"))));
    const bool root = ::geteuid() == 0;
    if (root)
        plant(QStringLiteral(".qorv95-nobodys.tmp"), 0644, kNobody, kNogroup);
    // Two days old, all but the fresh one.
    const timespec old[2] = {{::time(nullptr) - 2 * 24 * 3600, 0}, {::time(nullptr) - 2 * 24 * 3600, 0}};
    for (const QString& name : entries())
        if (name != QStringLiteral(".qorv95-fresh.tmp") && name != QStringLiteral("disc1.mdc")) {
            ASSERT_EQ(::utimensat(AT_FDCWD, Native(at(name)).constData(), old, AT_SYMLINK_NOFOLLOW), 0);
        }
    const QStringList planted = entries();

    ASSERT_TRUE(FileWrite::WriteAtomically(at(QStringLiteral("other.csv")), "x").ok());
    QStringList expected = planted;
    expected.removeOne(temporary);
    expected << QStringLiteral("other.csv");
    expected.sort();
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(ReadBytes(elsewhere.filePath(QStringLiteral("target"))), QByteArray("keep"));
}

// What the readers refuse (over 16 MiB) is not written: not as the label
// file, the backup or the CSV file. Up to that size all is written and read back.
TEST_F(FileReplace, WhatCannotBeReadBackIsNotWritten)
{
    plant(QStringLiteral("disc1.mdc"), 0644);
    plant(QStringLiteral("backup.mdc"), 0644);
    plant(QStringLiteral("disc1.csv"), 0644);
    const qint64 limit = FileWrite::kMaxTextFileBytes;
    LabelDocument empty = DefaultLabelDocument();
    const qint64 rest = LabelFile::Serialize(empty).size();
    const QString reason = QStringLiteral(
        "ファイルが大きすぎます（16 MiB を超え、読み込めなくなるため、書き込みません）。"
        "文字を減らしてください。");

    LabelDocument big = DefaultLabelDocument();
    big.TitleText = QString(qsizetype(limit - rest + 1), u'a');
    ASSERT_EQ(LabelFile::Serialize(big).size(), limit + 1);
    const auto saved = LabelFile::SaveLabelFile(big, state);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().reason, reason);
    EXPECT_EQ(saved.error().kind, FailureKind::TooLong);
    EditorState s = state;
    const auto backup = LabelFile::WriteBackup(big, s, true);
    ASSERT_FALSE(backup.ok());
    EXPECT_EQ(backup.error().reason, reason);
    EXPECT_EQ(backup.error().action, LabelFile::CannotWriteBackupText());
    const auto csv = CsvExchange::ExportFile(at(QStringLiteral("disc1.csv")), QString(limit / 2, u'曲'),
                                             QString());
    ASSERT_FALSE(csv.ok());
    EXPECT_EQ(csv.error().reason, reason);
    for (const char* name : {"disc1.mdc", "backup.mdc", "disc1.csv"})
        EXPECT_EQ(ReadBytes(at(QString::fromLatin1(name))), QByteArray("old")) << name;

    big.TitleText.chop(1);  // exactly the limit
    ASSERT_TRUE(LabelFile::SaveLabelFile(big, state).ok());
    LabelDocument back = DefaultLabelDocument();
    ASSERT_TRUE(LabelFile::LoadLabelFile(back, state).ok());
    EXPECT_EQ(back.TitleText.size(), big.TitleText.size());
}
