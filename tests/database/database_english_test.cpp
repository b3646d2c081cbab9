// The database dialog and its messages under an English interface.
#include "database/AccessConversionPrompt.h"
#include "database/AccessFile.h"
#include "database/DataBaseDialog.h"
#include "database/DbTestSupport.h"
#include "document/LabelDocument.h"
#include "support/InterfaceLanguage.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Members are built from top to bottom, so dir has to stay above path, which is derived from it.
// No file exists at path until a test creates one, and the missing file is itself the starting
// point of one test. messages supplies the scripted answers and collects the texts shown.
struct EnglishDatabase : ::testing::Test {
    InterfaceLanguageScope english{"en_US.UTF-8"};
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
};

}  // namespace

TEST_F(EnglishDatabase, TheDialogSpeaksEnglishAndEveryTextFits)
{
    // Stops the test at once when the scope reports nothing installed, as the text comparisons
    // below would then fail for a reason unrelated to the dialog.
    ASSERT_GT(english.installed, 0);
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, {}));
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Database"));
    // Pairs a widget's object name with its expected text. The caption is expected to hold only
    // the file name, although Open receives the full path.
    const std::pair<const char*, const char*> texts[] = {
        {"Label1", "Title:"},          {"Label2", "Search for ="},
        {"Command5", "Search"},        {"Command1", "Find Next"},
        {"Command2", "Add Record"},    {"Command3", "Load Record"},
        {"Command4", "Delete Record"}, {"lblCaption", "Database file=Qorvdb.mdb"},
    };
    for (const auto& [name, text] : texts) {
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        // The two widget classes declare text() separately, so each needs its own cast. A name
        // that belongs to neither class counts as a failure instead of passing unchecked.
        if (auto* label = qobject_cast<QLabel*>(w))
            EXPECT_EQ(label->text(), QLatin1String(text)) << name;
        else if (auto* button = qobject_cast<QPushButton*>(w))
            EXPECT_EQ(button->text(), QLatin1String(text)) << name;
        else
            ADD_FAILURE() << name;
        // The places stay those of the Japanese dialog: the English must fit into them.
        EXPECT_LE(w->sizeHint().width(), w->width()) << name;
    }
    EXPECT_EQ(dialog->findChild<QToolButton*>(QStringLiteral("cmdFirst"))->toolTip(),
              QStringLiteral("First record"));
}

TEST_F(EnglishDatabase, MessagesSpeakEnglish)
{
    // Nothing has been created at path here, so Open has to ask; the scripted No makes it return
    // null after exactly one message.
    messages.answers = {MsgAnswer::No};
    EXPECT_EQ(DataBaseDialog::Open(doc, messages, path, {}), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("The label database \"Qorvdb.mdb\" does not exist.\n%1\n\n"
                                                     "Create an empty label database here?")
                                          .arg(path));

    // A file of the Windows program is offered for conversion.
    QFile access(path);
    ASSERT_TRUE(access.open(QIODevice::WriteOnly));
    QByteArray header(0x800, '\0');
    // The explicit length 20 is needed because the literal starts with a zero byte, where a length
    // taken from the string would end. It covers 4 leading bytes, 15 of text and 1 closing zero,
    // so replacing 20 bytes keeps the header at 0x800.
    header.replace(0, 20, QByteArray("\0\1\0\0Standard Jet DB\0", 20));
    access.write(header);
    // Closing flushes the buffered header, so the check that follows reads the complete file from
    // disk.
    access.close();
    ASSERT_NE(AccessKindOfFile(path), AccessKind::None);
    // The question about the missing file is still recorded; without clearing it, the count of one
    // below would not hold.
    messages.shown.clear();
    messages.answers = {MsgAnswer::No};
    EXPECT_FALSE(OfferAccessConversion(messages, path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Qorvdb.mdb is an Access database of the Windows version. Convert it to this "
                             "program's format? (The original file is kept as Qorvdb.access.mdb.)"));
}

// A failing mdbtools program is told in English, without its own lines.
TEST_F(EnglishDatabase, AFailingAccessToolIsToldInEnglishWithoutItsOwnText)
{
    QTemporaryDir tools;
    const QString tables = tools.filePath(QStringLiteral("mdb-tables"));
    QFile script(tables);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its own complaint to stderr and exits with 1. The expected reason contains
    // that exit code but nothing of the stderr line.
    script.write("#!/bin/sh\necho \"Couldn't open database.\" >&2\nexit 1\n");
    script.close();
    // The owner needs the execute bit, or the script could not be started and the exit code would
    // never be reached.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MdbTools t;
    t.tablesProgram = tables;
    const auto read = ListAccessTables(FixturePath(QStringLiteral("access/Qorvdb_jet4.mdb")), AccessKind::Jet4, t);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().reason, QStringLiteral("mdb-tables failed (exit code 1). The file may be damaged."));
}

TEST_F(EnglishDatabase, AnEditOfADeletedRecordIsToldInEnglish)
{
    ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
    // The row has to exist before the dialog opens, so that there is a stored record to edit and
    // then to lose.
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db,
             QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES ('One', 'Tracks', 'Spine')"));
    });
    std::unique_ptr<DataBaseDialog> dialog(DataBaseDialog::Open(doc, messages, path, {}));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("Edited"));
    // Deletes the record over a separate connection after the text was changed but before it is
    // stored, so the dialog still holds an edit for a row that is gone.
    WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("DELETE FROM Label_Index")); });
    // True is expected although the original row is missing, because the title is kept by adding a
    // new record.
    EXPECT_TRUE(dialog->storePendingEdit());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral(
                  "The record shown had been deleted by another program.\nThe changed title was added as "
                  "a new last record, with that record's index and spine title."));
}
