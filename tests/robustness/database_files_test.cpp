// Label database files that are damaged or cannot be written: a clear
// message naming the file, no crash, and the file left as it was.
#include "app/DatabaseCommands.h"
#include "app/MainWindow.h"
#include "database/DataBaseDialog.h"
#include "database/DbTestSupport.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A database of several pages, so that half of it is a real cut.
void MakeDatabase(const QString& path, int records)
{
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    WithRawConnection(path, [&](QSqlDatabase& db) {
        // One transaction for all the rows; otherwise SQLite would commit each INSERT separately,
        // which is much slower.
        Exec(db, QStringLiteral("BEGIN"));
        for (int i = 0; i < records; ++i)
            Exec(db, QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"),
                 {QStringLiteral("題 %1").arg(i), QString(1000, QChar(u'曲')), QStringLiteral("背 %1").arg(i)});
        Exec(db, QStringLiteral("COMMIT"));
    });
}

// English words of the engine left in a message the user reads. The path,
// and the names the program's own messages use, are allowed.
QString EnglishIn(QString text, const QString& path)
{
    // The path goes first, since a temporary folder's name contains Latin letters that would count
    // as English.
    text.remove(path);
    for (const char* allowed : {"SQLite", "Label_Index", "Qorvdb.mdb"})
        text.remove(QLatin1String(allowed));
    // Finds the first run of four or more ASCII letters: "disk" is reported, while "OK" is too
    // short to count.
    const auto m = QRegularExpression(QStringLiteral("[A-Za-z]{4,}")).match(text);
    return m.hasMatch() ? m.captured() : QString();
}

// The path must be in the form the message uses, which is why callers pass an absolute one.
void ExpectClearWarning(const ShownMessage& m, const QString& path)
{
    EXPECT_TRUE(m.text.contains(path)) << m.text.toStdString();
    EXPECT_EQ(EnglishIn(m.text, path), QString()) << m.text.toStdString();
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
}

// A way to damage a file. `make` gets the valid bytes by const reference and returns a new array,
// so the cases do not affect each other.
struct DamagedCase {
    const char* name;
    std::function<QByteArray(const QByteArray& valid)> make;
};

// Returns n bytes that depend only on the seed, so a failing case can be repeated exactly. n must
// not be negative.
QByteArray Random(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(n, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// The first 100 bytes of an SQLite file are its header. Cases that keep them get past a check of
// the header alone, so the damage must be noticed further in. The overwriting cases keep the
// file's length; the cuts shorten it.
const DamagedCase kDamaged[] = {
    {"garbage", [](const QByteArray& valid) { return Random(int(valid.size()), 1); }},
    {"garbage after the SQLite header",
     [](const QByteArray& valid) { return valid.left(100) + Random(int(valid.size()) - 100, 2); }},
    {"pages overwritten with garbage",
     [](const QByteArray& valid) {
         QByteArray b = valid;
         // Replaces bytes 4096 to 12287 and leaves the header and the rest as they were.
         b.replace(4096, 8192, Random(8192, 3));
         return b;
     }},
    {"a page near the end overwritten",
     [](const QByteArray& valid) {
         QByteArray b = valid;
         // With 4096-byte pages this is the third page from the end, which may be noticed only
         // when that part is read.
         b.replace(b.size() - 3 * 4096, 4096, Random(4096, 5));
         return b;
     }},
    {"cut to half", [](const QByteArray& valid) { return valid.left(valid.size() / 2); }},
    {"cut to its header", [](const QByteArray& valid) { return valid.left(100); }},
    {"cut to a few bytes", [](const QByteArray& valid) { return valid.left(6); }},
};

}  // namespace

// A damaged file may be refused on opening or reported once it is used; both pass. What may not
// happen is silence, a changed file or a changed document.
TEST(DamagedDatabaseFiles, RefusedByNameAndLeftAsTheyWere)
{
    QTemporaryDir dir;
    const QString validPath = dir.filePath(QStringLiteral("valid.mdb"));
    MakeDatabase(validPath, 200);
    const QByteArray valid = ReadBytes(validPath);
    // 40 * 4096 is 163840 bytes, so the offsets used in the damage cases lie well inside the file.
    ASSERT_GT(valid.size(), 40 * 4096);

    const QString path = dir.filePath(kDatabaseFileName);
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.make(valid);
        WriteBytes(path, bytes);
        LabelDocument doc = DefaultLabelDocument();
        const LabelDocument before = doc;
        ScriptedMessages messages;
        // A null result means that opening was refused. Otherwise the unique_ptr owns the dialog.
        std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, {}));
        if (dialog) {
            // A cut SQLite can only notice on reading: reading must say so.
            dialog->moveLast();
            // Every title begins with this character, so on an intact file the search would find a
            // record.
            dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("題"));
            dialog->searchFirst();
            dialog->addRecord();
            // The dialog goes before the file is compared and the folder listed, so whatever
            // closing writes or leaves behind is seen too.
            dialog.reset();
        }
        // Has to stop the test, because shown[0] is read next.
        ASSERT_FALSE(messages.shown.empty()) << "opened without a word";
        ExpectClearWarning(messages.shown[0], QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(doc, before);
        // The two files are valid.mdb and the damaged one; a journal would be a third.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "a journal was left behind";
    }
}

// The file is intact when opened and damaged afterwards. A record that cannot be read must give a
// message and still be counted, not vanish as if somebody had deleted it.
TEST(DamagedDatabaseFiles, DamageFoundLaterIsReportedNotTakenForDeletedRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kDatabaseFileName);
    MakeDatabase(path, 200);
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, {}));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(messages.shown.empty());

    // Another program damages the last page, and counts a change so that
    // SQLite reads the file again.
    {
        // This block closes the file at its end, so the damage is written out before the dialog
        // reads again.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray header = f.read(100);
        // The change counter is a big-endian number at byte 24 of the header. The number at byte
        // 92 must match it for SQLite to rely on the page count in the header, so both get the
        // same new value: a counter of 5 becomes 6 in both places.
        const quint32 counter = qFromBigEndian<quint32>(header.constData() + 24) + 1;
        qToBigEndian(counter, header.data() + 24);
        qToBigEndian(counter, header.data() + 92);
        f.seek(0);
        f.write(header);
        f.seek(f.size() - 4096);
        f.write(Random(4096, 6));
    }
    // This is the title of the last of the 200 records, numbered from 0.
    dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("題 199"));
    dialog->searchFirst();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("壊れています")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(dialog->database().size(), 200);
    // Cleared so that the count of one below belongs to moveLast alone.
    messages.shown.clear();
    dialog->moveLast();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("壊れています")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(dialog->database().size(), 200);
}

// Goes through the window's command instead of calling Open directly, and expects only the warning
// and no dialog left among the window's children.
TEST(DamagedDatabaseFiles, TheDatabaseCommandOpensNoDialog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kDatabaseFileName);
    WriteBytes(path, Random(8192, 4));
    ScriptedApp app;
    MainWindow window(app.doc, app.state, app.services);
    InstallDatabaseCommands(window, path);
    window.show();
    window.runCommand(Command::Database);
    EXPECT_TRUE(window.findChildren<DataBaseDialog*>().isEmpty());
    ASSERT_EQ(app.messages.shown.size(), 1u);
    ExpectClearWarning(app.messages.shown[0], path);
    window.runCommand(Command::Database);  // asked again: the same answer, no stale dialog
    EXPECT_EQ(app.messages.shown.size(), 2u);
}

namespace {

// A folder whose files cannot be written, even by root: as root a small
// tmpfs remounted read-only, otherwise a file without write permission.
class ReadOnlyPlace {
public:
    // Only notes the folder, which must already exist, as a mount needs a mount point. put() does
    // the work.
    explicit ReadOnlyPlace(const QString& dir) : m_dir(dir) {}
    ~ReadOnlyPlace()
    {
        // A plain umount fails while something there is still in use. MNT_DETACH then takes the
        // mount out of the tree at once and finishes when the last use ends.
        if (m_mounted && umount(m_dir.toLocal8Bit().constData()) != 0)
            umount2(m_dir.toLocal8Bit().constData(), MNT_DETACH);
    }

    // Puts a copy of `source` there as `name` and makes it read-only.
    // Empty on success, else why it could not be done.
    QString put(const QString& source, const QString& name)
    {
        const QByteArray dir = m_dir.toLocal8Bit();
        m_path = QDir(m_dir).filePath(name);
        // Permission bits do not stop root from writing, so root needs a read-only mount instead.
        if (geteuid() == 0) {
            if (mount("tmpfs", dir.constData(), "tmpfs", 0, "size=4m") != 0)
                return QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(strerror(errno));
            // Set before the copy, so the destructor unmounts even if a later step fails.
            m_mounted = true;
            if (!QFile::copy(source, m_path))
                return QStringLiteral("cannot copy");
            // A remount changes the flags of the existing mount, so source and type can be null.
            // It has to follow the copy, which needs a writable place.
            if (mount(nullptr, dir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return QStringLiteral("cannot remount read-only: ") + QString::fromLocal8Bit(strerror(errno));
        } else {
            // Here only the file is protected; its folder keeps its own permissions.
            if (!QFile::copy(source, m_path) ||
                !QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
                return QStringLiteral("cannot make the copy read-only");
        }
        return {};
    }
    QString path() const { return m_path; }

private:
    QString m_dir;
    // Empty until put() is called, and set even when put() then fails.
    QString m_path;
    // True once put() has mounted a tmpfs that the destructor must unmount.
    bool m_mounted = false;
};

}  // namespace

TEST(ReadOnlyDatabase, ReadsAndSaysSoOnEveryWrite)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.mdb"));
    MakeDatabase(source, 3);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    // Declared after `dir` and so destroyed before it: the mount is gone by the time the temporary
    // folder is deleted.
    ReadOnlyPlace place(dir.filePath(QStringLiteral("ro")));
    const QString failed = place.put(source, kDatabaseFileName);
    if (!failed.isEmpty())
        GTEST_SKIP() << failed.toStdString();
    const QString path = place.path();
    // The place really is read-only for this process.
    {
        QFile probe(path);
        ASSERT_FALSE(probe.open(QIODevice::ReadWrite));
    }
    const QByteArray bytes = ReadBytes(path);

    std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, {}));
    // Refusing to open the file is also accepted, if it is said clearly and the file is unchanged.
    // The steps below need an open dialog.
    if (!dialog) {
        ASSERT_EQ(messages.shown.size(), 1u);
        ExpectClearWarning(messages.shown[0], path);
        EXPECT_EQ(ReadBytes(path), bytes);
        return;
    }
    ASSERT_TRUE(messages.shown.empty());
    auto* text1 = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // Expects exactly one message and then clears the list, so each action is counted by itself. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto expectOneWarning = [&](const char* action) {
        SCOPED_TRACE(action);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("読み取り専用")))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(EnglishIn(messages.shown[0].text, path), QString()) << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
        messages.shown.clear();
    };

    // Reading works.
    dialog->moveLast();
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("題 2"));
    // Copies the record on screen into the document, which is changed again below before adding.
    dialog->loadRecord();
    EXPECT_EQ(doc.TitleText, QStringLiteral("題 2"));
    dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("題 1"));
    dialog->searchFirst();
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("題 1"));
    EXPECT_TRUE(messages.shown.empty());

    // Adding: said, and nothing pretends to have been stored.
    doc.TitleText = QStringLiteral("新しい題");
    dialog->addRecord();
    expectOneWarning("add");
    EXPECT_EQ(dialog->database().size(), 3);
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("題 1"));

    // Deleting: said, and the record stays.
    dialog->deleteRecord();
    expectOneWarning("delete");
    EXPECT_EQ(dialog->database().size(), 3);
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("題 1"));

    // An edit of the title: said on moving away, and kept on screen.
    text1->setPlainText(QStringLiteral("直した題"));
    // Moving away tries to store the edit first. When that fails the dialog stays on the record,
    // so the typed text is not lost.
    dialog->moveNext();
    expectOneWarning("store");
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("直した題"));
    // The edit is still not stored, so closing tries again and warns a second time.
    dialog->close();
    expectOneWarning("close");
    dialog.reset();

    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(StoredTitles(path),
              (QStringList{QStringLiteral("題 0"), QStringLiteral("題 1"), QStringLiteral("題 2")}));
}

// The folder's name has characters special to a shell, to SQL and to a file URI. If any layer
// interpreted them, the database would land elsewhere or a file named pwned would appear; %41, for
// one, would decode to "A".
TEST(DatabaseCommand, WorksInAWorkingDirectoryFullOfMetacharacters)
{
    QTemporaryDir base;
    const QString name = QStringLiteral("it's \"$(touch pwned)\";|&?mode=rwc#%41 日本語");
    ASSERT_TRUE(QDir(base.path()).mkdir(name));
    // The working directory belongs to the whole process, so it is kept here and put back below
    // for the tests that follow.
    const QString startDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.filePath(name)));
    const QString expected = QDir::current().absoluteFilePath(kDatabaseFileName);
    {
        ScriptedApp app;
        MainWindow window(app.doc, app.state, app.services);
        InstallDatabaseCommands(window, QString());  // the bare name, in the working directory
        app.messages.answers = {MsgAnswer::Yes};     // create it
        window.runCommand(Command::Database);
        // The only message is the question whether to create the file, and it must give the full
        // path although only the bare name is used.
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_TRUE(app.messages.shown[0].text.contains(expected)) << app.messages.shown[0].text.toStdString();
        const auto open = window.findChildren<DataBaseDialog*>();
        ASSERT_EQ(open.size(), 1);
        // The same name serves as a title, so its quotes also have to survive being stored.
        app.doc.TitleText = name;
        open.first()->addRecord();
        EXPECT_EQ(app.messages.shown.size(), 1u);
        open.first()->close();
    }
    ASSERT_TRUE(QDir::setCurrent(startDir));
    EXPECT_EQ(StoredTitles(expected), QStringList{name});
    // Lists hidden files and subfolders too, so a stray file anywhere under the base folder makes
    // the comparison fail.
    QDirIterator all(base.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList files;
    while (all.hasNext())
        files << all.next();
    EXPECT_EQ(files, QStringList{expected});
    // The listing covers only the base folder, so the starting directory is checked separately.
    EXPECT_FALSE(QFileInfo::exists(startDir + QStringLiteral("/pwned")));
}
