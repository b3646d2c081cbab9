/*
 * Runs the CSV save and load commands through a real main window while file dialogs and message
 * boxes are scripted. A test queues the answer for the next dialog, runs a command, and then
 * compares the bytes on disk, the label document, the recorded messages and the title on the
 * preview. The queued answer copies the dialog's properties before changing them, so a test can
 * check what the user was offered. Document, state and window live through the whole test, so a
 * later step starts from what an earlier one left.
 */
#include "app/CsvCommands.h"
#include "app/MainWindow.h"
#include "document/CsvExchange.h"
#include "document/TextCodec.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ScriptedApp is a base class, so its doc, state and services exist before the window member binds
// to them and outlive it.
struct CsvCommands : ::testing::Test, ScriptedApp {
    QTemporaryDir dir;
    MainWindow window{doc, state, services};
    QString csvPath;
    std::vector<CommonDialogProperties> seen;  // the properties as each dialog was shown

    void SetUp() override
    {
        state.LineBreak = QStringLiteral("\r\n");
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        csvPath = dir.filePath(QStringLiteral("disc1.csv"));
        doc.TitleText = QStringLiteral("夏の\r\nアルバム");
        doc.IndexText = QStringLiteral("1. 海\r\n2. 空");
        // The commands have to be installed before a test calls runCommand() for them.
        InstallCsvCommands(window);
        // Draws the title set above, which gives the tests a known starting picture: a title
        // changed later shows up only after another redraw.
        window.redrawPreview();
    }
    // The next dialog chooses `path`, or cancels when it is empty.
    void choose(const QString& path)
    {
        // The step runs later, inside runCommand(), so it holds its own copy of the path. The
        // properties are recorded before FileName is overwritten; seen therefore keeps the
        // proposed name, not the chosen one.
        dialogs.steps.push_back([this, path](CommonDialogProperties& d) {
            seen.push_back(d);
            if (path.isEmpty())
                return false;
            d.FileName = path;
            return true;
        });
    }
    // Reads the text held by the preview, not doc.TitleText, so comparing the two tells whether a
    // command has redrawn.
    QString shownTitle() const { return window.previewElements().txtT.text; }
};

}  // namespace

TEST_F(CsvCommands, ExportWritesTheFileAndRedraws)
{
    // The new text takes 41 bytes in CP932 (18 for the title line, 23 for the index line). A write
    // that did not truncate the file would leave a tail of this longer one.
    WriteBytes(csvPath, "old content that is longer than the new one ..........................");
    window.commonDialog().Flags = DialogFlag::ColorRgbInit |
                                  DialogFlag::ColorPreventFullOpen;  // left by an earlier use
    choose(csvPath);
    doc.TitleText = QStringLiteral("新しい題");  // not yet on the preview
    window.runCommand(Command::SaveCsv);

    ASSERT_EQ(seen.size(), 1u);
    // The open dialog is recorded as 1 in the import test, so 2 proves that the save dialog was
    // used.
    EXPECT_EQ(dialogs.calls, std::vector<int>{2});
    EXPECT_EQ(seen[0].DialogTitle, QStringLiteral("CSVﾌｧｲﾙの保存"));
    EXPECT_EQ(seen[0].Filter, QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV"));
    EXPECT_EQ(seen[0].DefaultExt, QStringLiteral("CSV"));
    EXPECT_EQ(seen[0].FileName, QStringLiteral("disc1.csv"));
    EXPECT_FALSE(seen[0].CancelError);
    EXPECT_EQ(seen[0].Flags, 0);  // no options: the existing file is replaced without a question
    // Each line of a text becomes one quoted field and "---" closes the block: the two index lines
    // give two fields and the marker on one row.
    EXPECT_EQ(ReadBytes(csvPath),
              *TextCodec::EncodeCp932(QStringLiteral("\"新しい題\",\"---\"\r\n\"1. 海\",\"2. 空\",\"---\"\r\n")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shownTitle(), QStringLiteral("新しい題"));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
}

TEST_F(CsvCommands, ExportAsUtf8TellsOnceAndNamesTheCharacters)
{
    doc.TitleText = QStringLiteral("さくら〜春");
    choose(csvPath);
    window.runCommand(Command::SaveCsv);
    EXPECT_TRUE(messages.shown.empty());
    // The wave dash is written as 81 60, so the whole title fits CP932 and the export has nothing
    // to tell.
    EXPECT_TRUE(ReadBytes(csvPath).startsWith("\"\x82\xb3\x82\xad\x82\xe7\x81\x60\x8f\x74\",\"---\"\r\n"));

    // The ë occurs twice in the index, yet the message expected below names it once.
    doc.IndexText = QStringLiteral("1. Noël\r\n2. Noël");
    choose(csvPath);
    window.runCommand(Command::SaveCsv);
    EXPECT_TRUE(ReadBytes(csvPath).startsWith("\xEF\xBB\xBF"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral(
            "ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。\n") +
        csvPath + QStringLiteral("\n次の文字が Shift_JIS（コードページ 932）で書けないためです：「ë」(U+00EB)\n")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(shownTitle(), QStringLiteral("さくら〜春"));  // redrawn as usual
}

TEST_F(CsvCommands, ExportFailuresAreToldAndCancelIsSilent)
{
    choose(QString());
    window.runCommand(Command::SaveCsv);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(csvPath));

    // A missing folder makes the write fail for every user, whereas removed permissions would not
    // stop root.
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/x.csv"));
    choose(unwritable);
    window.runCommand(Command::SaveCsv);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("no such folder")));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);

    // No step is queued here: the dialog itself fails, which is told to the user, unlike a cancel.
    dialogs.failNext = true;
    window.runCommand(Command::SaveCsv);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Exclamation);
}

TEST_F(CsvCommands, ImportReplacesOnlyTitleAndIndex)
{
    WriteBytes(csvPath, QStringLiteral("\"読み込んだ\",\"題\",\"---\"\r\n\"曲A\",\"---\"\r\n").toUtf8());
    // Comparing a whole copy with just two fields changed also catches an import that touches some
    // other setting of the label.
    LabelDocument expected = doc;
    expected.TitleText = QStringLiteral("読み込んだ\r\n題");
    expected.IndexText = QStringLiteral("曲A");
    choose(csvPath);
    window.runCommand(Command::LoadCsv);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(dialogs.calls, std::vector<int>{1});
    EXPECT_EQ(seen[0].DialogTitle, QStringLiteral("CSVﾌｧｲﾙの読込"));
    EXPECT_EQ(seen[0].Filter, QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV"));
    EXPECT_EQ(seen[0].DefaultExt, QStringLiteral("CSV"));
    EXPECT_EQ(seen[0].FileName, QStringLiteral("disc1.csv"));
    EXPECT_TRUE(seen[0].CancelError);
    EXPECT_EQ(doc, expected);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(shownTitle(), QStringLiteral("読み込んだ\r\n題"));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
}

TEST_F(CsvCommands, ImportOfTheTitleBlockAloneEmptiesTheIndexSilently)
{
    const QString before = shownTitle();
    // The file ends after the title's marker, so there is no index block at all. The import still
    // takes the title and empties the index, but shows no message and does not redraw.
    WriteBytes(csvPath, "\"only\",\"title\",\"---\"\r\n");
    choose(csvPath);
    window.runCommand(Command::LoadCsv);
    EXPECT_EQ(doc.TitleText, QStringLiteral("only\r\ntitle"));
    EXPECT_EQ(doc.IndexText, QString());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shownTitle(), before);  // no redraw

    // A marker alone in the index block is a field: the import ends as usual.
    WriteBytes(csvPath, "\"t\",\"---\"\r\n\"---\"\r\n");
    choose(csvPath);
    window.runCommand(Command::LoadCsv);
    EXPECT_EQ(doc.TitleText, QStringLiteral("t")) << seen.size();
    // One message in total: the first import added none, so this one belongs to the second.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
    EXPECT_EQ(shownTitle(), QStringLiteral("t"));
}

TEST_F(CsvCommands, ImportFailuresLeaveTheLabelSetAlone)
{
    const LabelDocument before = doc;
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no file
    };
    const Case cases[] = {
        {"no field at all", "\r\n  \r\n"},
        {"no marker", "\"a\",\"b\""},
        {"missing file", {}},
    };
    for (const Case& c : cases) {
        // Removes the file of the previous round; otherwise the last case would find one to read.
        QFile::remove(csvPath);
        if (!c.bytes.isEmpty())
            WriteBytes(csvPath, c.bytes);
        messages.shown.clear();
        choose(csvPath);
        window.runCommand(Command::LoadCsv);
        EXPECT_EQ(doc, before) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。")))
            << c.name;
        EXPECT_TRUE(messages.shown[0].text.contains(csvPath)) << c.name;
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation) << c.name;
    }
}

TEST_F(CsvCommands, ImportCancelIsSilentAndCancelErrorStaysOn)
{
    const LabelDocument before = doc;
    choose(QString());
    window.runCommand(Command::LoadCsv);
    EXPECT_EQ(doc, before);
    EXPECT_TRUE(messages.shown.empty());

    // The component keeps CancelError: a later export's cancel is still silent.
    choose(QString());
    // Changed without a redraw, so a cancelled export that redrew anyway would show this title.
    doc.TitleText = QStringLiteral("まだ描かない");
    window.runCommand(Command::SaveCsv);
    EXPECT_TRUE(seen.back().CancelError);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(shownTitle(), QStringLiteral("まだ描かない"));
}
