// Paths holding shell, SQL and URI metacharacters are only ever used as paths.
#include "database/DbTestSupport.h"
#include "database/LabelDatabase.h"
#include "document/CsvExchange.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// Each is a folder name and the stem of the files in it.
const QString kNames[] = {
    QStringLiteral("it's"),
    QStringLiteral("say \"hi\""),
    QStringLiteral("a;touch pwned;b"),
    QStringLiteral("$(touch pwned)"),
    QStringLiteral("`touch pwned`"),
    QStringLiteral("a|touch pwned"),
    QStringLiteral("a&touch pwned&"),
    QStringLiteral("what?mode=rwc"),
    QStringLiteral("#hash"),
    QStringLiteral("100%"),
    QStringLiteral("%41%2e%00"),
    QStringLiteral("with  spaces "),
    QStringLiteral("日本語 のフォルダ"),
    QStringLiteral("';DROP TABLE Label_Index;--"),
    QStringLiteral("all '\";$(touch pwned)|&?#% 日本"),
};

std::set<QString> FilesUnder(const QString& root)
{
    std::set<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

bool PwnedIn(const QString& dir, bool recursive)
{
    QDirIterator it(dir, {QStringLiteral("pwned")}, QDir::AllEntries | QDir::Hidden | QDir::System,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    return it.hasNext();
}

}  // namespace

TEST(MetacharacterPaths, LabelCsvAndDatabaseFilesGoExactlyWhereNamed)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // A shell started by mistake would run in the current directory.
    const QString startDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.path()));
    std::set<QString> expected;
    for (const QString& name : kNames) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QDir(base.path()).mkdir(name));
        const QString dir = base.filePath(name) + QLatin1Char('/');

        // Label file: save and load it back.
        LabelDocument doc = DefaultLabelDocument();
        // The files write a double quote as U+FF02: keep it out of the texts.
        QString text = name;
        text.replace(QLatin1Char('"'), QChar(0xFF02));
        doc.TitleText = QStringLiteral("題 ") + text;
        doc.IndexText = QStringLiteral("1. ") + text;
        EditorState state;
        state.CurrentDir = dir;
        state.CurrentFileName = name + QStringLiteral(".mdc");
        ASSERT_TRUE(LabelFile::SaveLabelFile(doc, state).ok());
        LabelDocument loaded = DefaultLabelDocument();
        const auto outcome = LabelFile::LoadLabelFile(loaded, state);
        ASSERT_TRUE(outcome.ok()) << outcome.error().reason.toStdString();
        EXPECT_EQ(loaded, doc);
        EXPECT_EQ(ReadBytes(dir + state.CurrentFileName), LabelFile::Serialize(doc));

        // CSV file: export and import it back.
        const QString csv = dir + name + QStringLiteral(".csv");
        ASSERT_TRUE(FileWrite::WriteAtomically(csv, CsvExchange::Export(doc.TitleText, doc.IndexText)));
        const auto imported = CsvExchange::ImportFile(csv, QStringLiteral("\r\n"));
        ASSERT_TRUE(imported) << imported.error().reason.toStdString();
        EXPECT_EQ(imported->title, doc.TitleText);
        EXPECT_EQ(imported->index, doc.IndexText);

        // Label database in that folder: create, open, add, open again.
        const QString db = dir + kDatabaseFileName;
        ASSERT_TRUE(LabelDatabase::createEmpty(db).ok());
        {
            auto r = LabelDatabase::open(db);
            ASSERT_TRUE(r) << r.error().reason.toStdString();
            const auto added = (*r)->add({name, name, name});
            ASSERT_TRUE(added) << added.error().reason.toStdString();
        }
        {
            auto r = LabelDatabase::open(db);
            ASSERT_TRUE(r) << r.error().reason.toStdString();
            EXPECT_EQ((*r)->size(), 1);
            EXPECT_EQ((*r)->currentTitle(), name);
        }
        EXPECT_EQ(StoredTitles(db), QStringList{name});

        expected.insert(name + QLatin1Char('/') + name + QStringLiteral(".mdc"));
        expected.insert(name + QLatin1Char('/') + name + QStringLiteral(".csv"));
        expected.insert(name + QLatin1Char('/') + kDatabaseFileName);
    }
    ASSERT_TRUE(QDir::setCurrent(startDir));
    // Nothing went anywhere else: no stray database made from a misread URI,
    // no temporary file left, and no command ran.
    EXPECT_EQ(FilesUnder(base.path()), expected);
    EXPECT_FALSE(PwnedIn(base.path(), true));
    EXPECT_FALSE(PwnedIn(startDir, false));
    EXPECT_FALSE(PwnedIn(QDir::tempPath(), false));
    EXPECT_FALSE(PwnedIn(QDir::homePath(), false));
}
