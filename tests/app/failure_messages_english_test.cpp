// The messages of failed file, database and track-list work under an English
// interface, as the program installs its translations; Japanese otherwise.
#include "app/FileMessages.h"
#include "app/PrintCommands.h"
#include "app/Shutdown.h"
#include "database/LabelDatabase.h"
#include "document/LabelFile.h"
#include "support/InterfaceLanguage.h"
#include "support/Scripted.h"
#include "support/TempDir.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

// The texts hold the messages shown on screen first, then failure texts that never reached a
// message box. Titles exist for the shown ones alone, so the two lists differ in length: seven
// texts and three titles when all goes as expected.
struct Shown {
    QStringList texts;
    QStringList titles;
};

// A load of a missing file, a quit whose backup cannot be written (a named
// pipe holds its name), a database that cannot be created, a track list
// that does not exist, the printer's message and a job the printer gave up.
Shown FailEverything(const QTemporaryDir& dir)
{
    // A fresh document, state and message list on each call, so the run in one language leaves
    // nothing for the next.
    ScriptedMessages messages;
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    EXPECT_FALSE(LoadAndReport(doc, state, DirWithSeparator(dir), QStringLiteral("none.mdc"), messages));
    state.CurrentDir = DirWithSeparator(dir);
    // The quit goes ahead although the backup fails. It adds two messages, the question and then
    // the failure, which is the order the expected table relies on.
    EXPECT_TRUE(RunQuitSteps(doc, state, messages, {}));
    // The name is already held by the named pipe, so creation stops at the existing file.
    const auto created = LabelDatabase::createEmpty(dir.filePath(QStringLiteral("backup.mdc")));
    EXPECT_FALSE(created.ok());
    const auto read = Tracks::ReadSource(dir.filePath(QStringLiteral("none.cue")));
    EXPECT_FALSE(read.ok());
    Shown s;
    for (const auto& m : messages.shown) {
        s.texts << m.text;
        s.titles << m.title;
    }
    s.texts << FailureText(created.error()) << FailureText(read.error()) << PrinterErrorText()
            << PrintJobFailureText(QStringLiteral("Office"), 7,
                                   {PrintJobState::Kind::Aborted, QStringLiteral("The paper tray is jammed")});
    return s;
}

}  // namespace

TEST(FailureMessages, EnglishForAnEnglishUserAndJapaneseForEveryoneElse)
{
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("backup.mdc"));
    // The pipe must exist before FailEverything() runs, since it blocks both the backup and the
    // new database. Unlike a read-only file, it does so for root too.
    ASSERT_EQ(mkfifo(QFile::encodeName(backup).constData(), 0644), 0);
    const QString missing = dir.filePath(QStringLiteral("none.mdc"));
    const QString cue = dir.filePath(QStringLiteral("none.cue"));
    struct Text {
        QString english, japanese;
    };
    // Rows are compared by index, so they must stay in the order in which FailEverything()
    // collects its texts. The paper tray sentence is the same in both columns: it is the printer's
    // own reason, passed on untranslated.
    const Text texts[] = {
        {QStringLiteral("Could not load the label file.\n%1\nThe file does not exist.").arg(missing),
         QStringLiteral("ラベルファイルを読み込めませんでした。\n%1\nファイルがありません。").arg(missing)},
        {QStringLiteral("Do you really want to quit?"), QStringLiteral("本当に終了しますか？")},
        {QStringLiteral("Could not write the backup file.\n%1\n"
                        "Not a regular file (a device, a named pipe or the like); it is not overwritten.")
             .arg(backup),
         QStringLiteral("バックアップファイルを書き込めませんでした。\n%1\n"
                        "通常のファイルではないため（デバイスや名前付きパイプなど）、上書きしません。")
             .arg(backup)},
        {QStringLiteral("%1\nA file with the same name already exists.").arg(backup),
         QStringLiteral("%1\n同じ名前のファイルがすでにあります。").arg(backup)},
        {QStringLiteral("Could not load the track list.\n%1\nThe file does not exist.").arg(cue),
         QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n%1\nファイルがありません。").arg(cue)},
        {QStringLiteral("Printer error."), QStringLiteral("プリンターのエラーです。")},
        {QStringLiteral("Printer error.\nPrint job 7 on printer Office was aborted.\nThe paper tray is jammed"),
         QStringLiteral(
             "プリンターのエラーです。\nプリンター Office の印刷ジョブ 7 は中止されました。\nThe paper tray is jammed")},
    };
    // Runs every failure again for each language, because a text is made in the language in force
    // at that moment.
    auto check = [&](bool english) {
        const Shown s = FailEverything(dir);
        // Checked first and fatally, since the loop below indexes both lists up to the table's
        // length.
        ASSERT_EQ(s.texts.size(), qsizetype(std::size(texts)));
        for (std::size_t i = 0; i < std::size(texts); ++i)
            EXPECT_EQ(s.texts[qsizetype(i)], english ? texts[i].english : texts[i].japanese) << i;
        // Title 1 belongs to the quit question, the second message shown. value() gives an empty
        // string if there are fewer titles, so a short list fails the check without an invalid
        // access.
        EXPECT_EQ(s.titles.value(1), english ? QStringLiteral("Quit Qorv") : QStringLiteral("Qorv終了確認"));
    };
    {
        // The scope ends with this block, so the check after it runs in Japanese again.
        InterfaceLanguageScope english{"en_US.UTF-8"};
        ASSERT_GT(english.installed, 0);
        check(true);
    }
    check(false);
}

// The track count agrees with its number in English; Japanese has one form.
TEST(FailureMessages, TheTrackCountAgreesWithItsNumber)
{
    Tracks::TrackList list;
    const auto text = [&list](int count) {
        // assign() replaces the whole list, so each call has exactly count tracks, whatever the
        // call before left.
        list.tracks.assign(count, {QStringLiteral("T"), {}, 1000, 0, 0, {}});
        return Tracks::FitText(list);
    };
    EXPECT_TRUE(text(1).startsWith(QStringLiteral("1 曲、合計"))) << text(1).toStdString();
    EXPECT_TRUE(text(2).startsWith(QStringLiteral("2 曲、合計"))) << text(2).toStdString();
    // Created halfway through on purpose: the two checks above need the Japanese text, those below
    // the English one.
    InterfaceLanguageScope english("en_US.UTF-8");
    ASSERT_GT(english.installed, 0);
    EXPECT_TRUE(text(1).startsWith(QStringLiteral("1 track,"))) << text(1).toStdString();
    EXPECT_TRUE(text(2).startsWith(QStringLiteral("2 tracks,"))) << text(2).toStdString();
}

// What the readers say of a broken file is the program's own text, never
// Qt's English one, in either language.
TEST(FailureMessages, TrackListReadersSpeakTheUsersLanguage)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray content;
        const char* japanese;
        const char* english;
    } cases[] = {
        {"mismatch.xml", "<metadata>\n<release>\n<title>x</release>\n",
         "3 行目: XML として読めません（18 文字目の書き方が正しくありません）。",
         "Line 3: Cannot be read as XML (not well-formed at character 18)."},
        {"entities.xml", "<!DOCTYPE m [<!ENTITY a \"aa\">]>\n<m>&a;</m>\n",
         "1 行目: XML として読めません（DTD があります。MusicBrainz のファイルにはありません）。",
         "Line 1: Cannot be read as XML (it has a DTD, which no MusicBrainz file has)."},
        {"deep.json", QByteArray("[").repeated(100),
         "1 行目: JSON として読めません（入れ子が 64 段を超えています）。",
         "Line 1: Cannot be read as JSON (nested more than 64 levels deep)."},
        {"track.cue", "FILE \"a.wav\" WAVE\n  TRACK 100 AUDIO\n", "2 行目: TRACK の番号は 01 から 99 です: 100",
         "Line 2: TRACK numbers go from 01 to 99: 100"},
    };
    auto check = [&](bool english) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = dir.filePath(QLatin1String(c.name));
            WriteBytes(path, c.content);
            const auto read = Tracks::ReadSource(path);
            ASSERT_FALSE(read.ok());
            const QString text = FailureText(read.error());
            // Only the end is compared, but with the line break before it, so the reader's reason
            // must fill the whole last part with no other text in front.
            EXPECT_TRUE(text.endsWith(u'\n' + QString::fromUtf8(english ? c.english : c.japanese)))
                << text.toStdString();
        }
    };
    {
        InterfaceLanguageScope english{"en_US.UTF-8"};
        ASSERT_GT(english.installed, 0);
        check(true);
    }
    check(false);
}
