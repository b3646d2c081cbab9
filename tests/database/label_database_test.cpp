/*
 * Drives the label database and its dialog from outside and checks the outcome in the dialog's
 * widgets, in the label document and in the file, which is read over a connection of its own. With
 * the fixture, a test fills the file through createWith or raw SQL, calls open() and then works
 * the controls by object name. The raw connection also plays the other program that changes, locks
 * or damages the file while the dialog has it open. Tests outside the fixture build the main
 * window as well and go through its close, its quit steps and termination signals. Except where a
 * missing file is the subject, the file is made before the dialog opens, and a test that makes it
 * anew destroys the old dialog first.
 */
#include "app/DatabaseCommands.h"
#include "app/MainWindow.h"
#include "app/SessionEnd.h"
#include "database/DataBaseDialog.h"
#include "database/DbTestSupport.h"
#include "document/LabelFile.h"
#include "platform/LongLines.h"
#include "support/EscapeKey.h"
#include "support/InputMethod.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"

#include "platform/Twips.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <set>

#include <csignal>
#include <cstdlib>

namespace {

// Whether the search ran; `hit` says whether it found a record.
bool Found(const Result<SearchResult>& searched, bool& hit)
{
    // A search that failed leaves `hit` untouched, so callers assert the return value before they
    // look at `hit`; "no match" and "could not search" stay apart.
    if (!searched)
        return false;
    // Any outcome other than Found clears `hit`, so a value left from an earlier search cannot
    // pass for a match.
    hit = *searched == SearchResult::Found;
    return true;
}

// Member order matters: `path` is computed from `dir`, so `dir` comes first. `dialog` comes last
// and is therefore destroyed first, while the document, the messages, the redraw counter its
// callback writes to and the folder still exist.
struct DatabaseFixture : ::testing::Test {
    QTemporaryDir dir;
    // This only forms a name inside the temporary folder. No file is there until createWith or a
    // raw connection makes one.
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    // Raised by the callback handed to the dialog; a test reads it to see that a load asked for
    // exactly one redraw.
    int redraws = 0;
    std::unique_ptr<DataBaseDialog> dialog;

    // Makes an empty label database and adds one record for each title, in list order. Index and
    // Rear are derived from the title: "一枚目" gets "一枚目 の曲" and "一枚目 の背", so a later check can tell
    // which record a value came from. A failed assertion leaves only this function, not the test
    // that called it.
    void createWith(const QStringList& titles)
    {
        ASSERT_TRUE(LabelDatabase::createEmpty(path).ok());
        WithRawConnection(path, [&](QSqlDatabase& db) {
            for (const QString& t : titles)
                Exec(db, QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"),
                     {t, t + QStringLiteral(" の曲"), t + QStringLiteral(" の背")});
        });
    }
    // Replaces the dialog and returns it, or null when Open gave none. Open runs before reset()
    // deletes the previous dialog, so for a moment both can exist; tests that remake the file at
    // the same path therefore reset the dialog themselves beforehand.
    DataBaseDialog* open()
    {
        dialog.reset(DataBaseDialog::Open(doc, messages, path, [this] { ++redraws; }));
        return dialog.get();
    }
    // The box reports line ends as "\n" whatever the record holds, so compare with StoredTitles or
    // currentTitle() when CR LF matters. A dialog must be open.
    QString text1() const { return dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(); }
    // Replaces the whole text of the box and nothing else. The file changes only when a later
    // step, such as a move, a search or a load, stores the edit.
    void typeTitle(const QString& t)
    {
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(t);
    }
    // Looks the button up by its base class, so one helper serves whatever kind of button carries
    // the name. A name that is not in the dialog gives a null pointer here, and a disabled button
    // ignores the click.
    void click(const char* name) { dialog->findChild<QAbstractButton*>(QLatin1String(name))->click(); }
    void setSearch(const QString& s) { dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(s); }
};

// The program's window over an empty label database in a folder of its own.
struct DatabaseApp : ScriptedApp {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Qorvdb.mdb"));

    // The current folder is set to the temporary one, which is where the tests later look for
    // backup.mdc.
    DatabaseApp()
    {
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("a.mdc");
    }
};

}  // namespace

// With a larger desktop font the dialog grows until every text and its caption fit.
TEST_F(DatabaseFixture, ALargerDesktopFontGrowsTheDialogToItsTexts)
{
    // The font belongs to the whole application, so it is kept here and put back at the end;
    // otherwise later tests in this process would measure with the larger one.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(12);
    // Set before the dialog is made, so that its first layout already works with the larger font.
    QApplication::setFont(large);
    createWith({});
    ASSERT_TRUE(open());
    const QFontMetrics metrics(dialog->font());
    EXPECT_GE(dialog->width(), CaptionWidth(dialog->windowTitle(), dialog->font()));
    // The pattern is anchored and case-sensitive: it takes Label1 and Label2 but neither DataLabel
    // nor lblCaption.
    for (QLabel* l : dialog->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label"))))
        EXPECT_GE(l->width(), metrics.horizontalAdvance(l->text())) << l->objectName().toStdString();
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        EXPECT_GE(b->width(), metrics.horizontalAdvance(b->text()) + 8) << b->objectName().toStdString();
        EXPECT_GE(b->height(), metrics.height()) << b->objectName().toStdString();
        EXPECT_LE(b->geometry().right(), dialog->width()) << b->objectName().toStdString();
    }
    // The dialog goes before the font is restored, so the change back does not reach it.
    dialog.reset();
    QApplication::setFont(before);
}

TEST_F(DatabaseFixture, DialogLayout)
{
    createWith({});
    ASSERT_TRUE(open());
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmDataBase"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("データベース操作"));
    EXPECT_FALSE(dialog->isModal());
    // Pixels per twip: 1440 twips make an inch. At 96 dpi this is 1/15, so the dialog's 6210 by
    // 1815 twips become 414 by 121 pixels.
    const double px = dialog->logicalDpiX() / 1440.0;
    // Rounds position and size to the nearest pixel, each number on its own, so a right edge is
    // the rounded left plus the rounded width. At 96 dpi Text1 at (960, 120, 5175, 495) gives (64,
    // 8, 345, 33).
    auto at = [px](int l, int t, int w, int h) {
        return QRect(int(l * px + 0.5), int(t * px + 0.5), int(w * px + 0.5), int(h * px + 0.5));
    };
    EXPECT_EQ(dialog->size(), at(0, 0, 6210, 1815).size());
    const std::tuple<const char*, QRect, QString> controls[] = {
        {"Label1", at(120, 120, 735, 255), QStringLiteral("タイトル:")},
        {"Text1", at(960, 120, 5175, 495), {}},
        {"DataLabel", at(960, 720, 5175, 285), {}},
        {"Label2", at(120, 1080, 1095, 255), QStringLiteral("検索文字 =")},
        {"Text2", at(1320, 1080, 2055, 270), {}},
        {"Command5", at(3600, 1080, 1215, 255), QStringLiteral("検索開始")},
        {"Command1", at(4920, 1080, 1215, 255), QStringLiteral("次を検索")},
        {"Command2", at(120, 1440, 1935, 255), QStringLiteral("データベース追加")},
        {"Command3", at(2160, 1440, 1935, 255), QStringLiteral("データベース読込")},
        {"Command4", at(4200, 1440, 1935, 255), QStringLiteral("データベース削除")},
    };
    // Controls are looked up by object name, so the names are part of what is checked. Labels get
    // a looser geometry check than the rest because their width depends on the font.
    for (const auto& [name, rect, caption] : controls) {
        QWidget* w = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        if (qobject_cast<QLabel*>(w)) {
            // Labels keep their place and may widen to fit, short of the next control.
            EXPECT_EQ(w->pos(), rect.topLeft()) << name;
            EXPECT_EQ(w->height(), rect.height()) << name;
            // A label may be narrower than its nominal width as long as its text still fits, hence
            // the smaller of the two as the lower limit.
            EXPECT_GE(w->width(), std::min(rect.width(), w->sizeHint().width())) << name;
            // Which neighbour limits the label depends on its row. Label1, at 120 twips from the
            // top, must end before Text1 at 960; Label2, at 1080, must end before Text2 at 1320.
            // At 96 dpi those limits are 64 and 88 pixels.
            EXPECT_LT(w->geometry().right(),
                      rect.top() < 1000 * px ? at(960, 0, 0, 0).left() : at(1320, 0, 0, 0).left())
                << name;
        } else {
            EXPECT_EQ(w->geometry(), rect) << name;
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), caption) << name;
        }
    }
    // The caption gives the file's name without its folder, although the dialog was opened with
    // the full path.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblCaption"))->text(),
              QStringLiteral("データベースファイル=Qorvdb.mdb"));
}

TEST_F(DatabaseFixture, AddSearchMoveLoadDelete)
{
    createWith({});
    ASSERT_TRUE(open());
    // An empty file opens without a current record, and the title box is empty to match.
    EXPECT_FALSE(dialog->database().hasCurrent());
    EXPECT_TRUE(text1().isEmpty());

    // Nothing current: load and delete do nothing.
    const LabelDocument before = doc;
    click("Command3");
    click("Command4");
    // Comparing the whole document shows that no field was touched, and the unchanged counter
    // shows that no redraw was asked for either.
    EXPECT_EQ(doc, before);
    EXPECT_EQ(redraws, 0);

    // With all three texts cleared, the add has to supply placeholders. They go into the document
    // as well as the new record, so the label and the database agree afterwards.
    doc.TitleText.clear();
    doc.IndexText.clear();
    doc.RearTitle.clear();
    click("Command2");
    EXPECT_EQ(doc.TitleText, QStringLiteral("No Title"));
    EXPECT_EQ(doc.IndexText, QStringLiteral("No Index"));
    EXPECT_EQ(doc.RearTitle, QStringLiteral("No Rear Title"));
    EXPECT_EQ(text1(), QStringLiteral("No Title"));

    // The document keeps CR LF inside a title. Below, the box shows the same break as "\n" while
    // the file keeps CR LF.
    doc.TitleText = QStringLiteral("冬の\r\nうた");
    doc.IndexText = QStringLiteral("1. 雪");
    doc.RearTitle = QStringLiteral("冬");
    click("Command2");
    click("Command2");  // twice: no check for doubles
    EXPECT_EQ(text1(), QStringLiteral("冬の\nうた"));
    // Read straight from the file: records stand in the order they were added, and the second
    // click really stored a second copy.
    EXPECT_EQ(StoredTitles(path), (QStringList{QStringLiteral("No Title"), QStringLiteral("冬の\r\nうた"),
                                               QStringLiteral("冬の\r\nうた")}));

    // An edit in Text1 is stored when another record becomes current.
    click("cmdFirst");
    EXPECT_EQ(text1(), QStringLiteral("No Title"));
    // Typed with "\n" but stored with CR LF, as the check after the move shows. The move to the
    // next record is what writes the edit.
    typeTitle(QStringLiteral("春の\nうた"));
    click("cmdNext");
    EXPECT_EQ(text1(), QStringLiteral("冬の\nうた"));
    EXPECT_EQ(StoredTitles(path).first(), QStringLiteral("春の\r\nうた"));

    // Search: found becomes current; not found stays put.
    setSearch(QStringLiteral("春"));
    // The current record is at position 1 and the match is at 0, so this search has to start from
    // the first record rather than go on from the current one.
    click("Command5");
    EXPECT_EQ(dialog->database().currentPosition(), 0);
    setSearch(QStringLiteral("夏"));
    // A search without a match leaves the position at 0 instead of clearing it or going to an end.
    click("Command5");
    EXPECT_EQ(dialog->database().currentPosition(), 0);
    setSearch(QString());
    // From position 0 each of these clicks goes one record further, to 1 and then 2. The third
    // finds nothing beyond the last record and stays at 2, so find-next does not wrap round to the
    // start.
    click("Command1");
    EXPECT_EQ(dialog->database().currentPosition(), 1);
    click("Command1");
    EXPECT_EQ(dialog->database().currentPosition(), 2);
    click("Command1");
    EXPECT_EQ(dialog->database().currentPosition(), 2);

    // Load: a pending edit is stored first, and is what is loaded.
    click("cmdFirst");
    doc.TitleFontName = QStringLiteral("ＭＳ 明朝");
    // Copied after the font name was changed, so the comparison below also proves that a load
    // replaces the three texts and leaves the other settings of the label alone.
    LabelDocument expected = doc;
    typeTitle(QStringLiteral("読み込む題"));
    click("Command3");
    expected.TitleText = QStringLiteral("読み込む題");
    // Index and spine title come from the record stored first, which still holds its placeholders;
    // only its title was edited since.
    expected.IndexText = QStringLiteral("No Index");
    expected.RearTitle = QStringLiteral("No Rear Title");
    EXPECT_EQ(doc, expected);
    EXPECT_EQ(redraws, 1);

    // Delete: at once, then the first record; after the last one nothing is current.
    click("cmdLast");
    // Deletes the record at position 2 of three. The first record becomes current, not the
    // neighbour of the deleted one.
    click("Command4");
    EXPECT_EQ(dialog->database().currentPosition(), 0);
    EXPECT_EQ(text1(), QStringLiteral("読み込む題"));
    click("Command4");
    // Two records were left, so the second of these clicks removes the last one and nothing is
    // current afterwards.
    click("Command4");
    EXPECT_FALSE(dialog->database().hasCurrent());
    EXPECT_TRUE(text1().isEmpty());
    EXPECT_TRUE(StoredTitles(path).isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DatabaseFixture, LiteralSearch)
{
    // The titles come with near misses. Read as a LIKE pattern, "50%_off" would also match "5000
    // off"; read as a wildcard, "a*b" would also match "a?b" and "ab". Full-width and half-width
    // forms stand beside their ordinary counterparts for the same reason.
    const QStringList titles = {
        QStringLiteral("O'Brien"),     QStringLiteral("50%_off"),
        QStringLiteral("5000 off"),    QStringLiteral("a*b"),
        QStringLiteral("a?b"),         QStringLiteral("ab"),
        QStringLiteral("back\\slash"), QStringLiteral("';DROP TABLE x;--"),
        QStringLiteral("Hello World"), QStringLiteral("ＡＢＣ"),
        QStringLiteral("abc"),         QStringLiteral("ｶﾀｶﾅ"),
        QStringLiteral("カタカナ"),    QStringLiteral("ZZ Top"),
    };
    createWith(titles);
    // Gives the DROP TABLE text in the titles a real table to hit. If a search text were ever run
    // as SQL, the schema comparison at the end would show it.
    WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("CREATE TABLE x (y)")); });
    // sqlite_master lists the tables, indexes and triggers of the file with the SQL that made
    // them, so equal lists mean an unchanged structure. The fixed sort order keeps two readings
    // comparable.
    const auto schema = [this] {
        QStringList rows;
        WithRawConnection(path, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
            while (q.next())
                rows << QStringLiteral("%1|%2|%3|%4")
                            .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString());
        });
        return rows;
    };
    const QStringList schemaBefore = schema();
    // Three entries: the table x and two that were there from createEmpty. The number guards
    // against an empty list, which would make the later comparison pass without meaning.
    ASSERT_EQ(schemaBefore.size(), 3) << schemaBefore.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(open());
    // Each search text comes with the full list of titles it must find. Case is ignored for ASCII
    // letters only: "ABC" finds "abc", but full-width "ａｂｃ" does not find "ＡＢＣ", and half-width
    // and full-width kana stay different.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("O'Brien"), {QStringLiteral("O'Brien")}},
        {QStringLiteral("50%_off"), {QStringLiteral("50%_off")}},
        {QStringLiteral("%"), {QStringLiteral("50%_off")}},
        {QStringLiteral("_"), {QStringLiteral("50%_off")}},
        {QStringLiteral("*"), {QStringLiteral("a*b")}},
        {QStringLiteral("?"), {QStringLiteral("a?b")}},
        {QStringLiteral("\\"), {QStringLiteral("back\\slash")}},
        {QStringLiteral("';DROP TABLE x;--"), {QStringLiteral("';DROP TABLE x;--")}},
        {QStringLiteral("hello WORLD"), {QStringLiteral("Hello World")}},
        {QStringLiteral("ABC"), {QStringLiteral("abc")}},
        {QStringLiteral("ＡＢＣ"), {QStringLiteral("ＡＢＣ")}},
        {QStringLiteral("ａｂｃ"), {}},
        {QStringLiteral("ｶﾀｶﾅ"), {QStringLiteral("ｶﾀｶﾅ")}},
        {QStringLiteral("zz top"), {QStringLiteral("ZZ Top")}},
        {QStringLiteral("ZZ"), {QStringLiteral("ZZ Top")}},
    };
    // This refers into the dialog, so it must not be used after the dialog is reset below.
    LabelDatabase& db = dialog->database();
    for (const auto& [needle, expected] : cases) {
        QStringList found;
        bool hit = false;
        ASSERT_TRUE(Found(db.findFirst(needle), hit));
        // The size limit ends the loop even if find-next kept reporting the same record: with 14
        // titles it stops at 15 entries, and the comparison then fails instead of the test
        // hanging.
        while (hit && found.size() <= titles.size()) {
            found << db.currentTitle();
            // Goes on from the current record, so the title has to be taken before this call moves
            // away from it.
            ASSERT_TRUE(Found(db.findNext(needle), hit));
        }
        EXPECT_EQ(found, expected) << needle.toStdString();
    }
    // Closing the dialog first means that the file is compared as the dialog leaves it, after
    // anything it may write on the way out.
    dialog.reset();
    EXPECT_EQ(schema(), schemaBefore);
    EXPECT_EQ(StoredTitles(path), titles);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DatabaseFixture, MissingFileAsksBeforeCreating)
{
    // The answer has to be in place before open(), because the question comes up inside that call.
    messages.answers = {MsgAnswer::No};
    // After No there is neither a dialog nor a file: nothing is created before the user has
    // agreed.
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Qorvdb.mdb")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("作成しますか")));
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);

    messages.answers = {MsgAnswer::Yes};
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(QFile::exists(path));
    // The list of shown messages was not cleared, so 2 means exactly one more question.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(dialog->database().size(), 0);
    click("Command2");
    // The document's title is read after the add. If the add had put a placeholder there, the
    // record would hold the same text.
    EXPECT_EQ(StoredTitles(path), QStringList{doc.TitleText});
}

TEST_F(DatabaseFixture, FilesThatAreNotALabelDatabaseAreRefusedByName)
{
    // `make` writes the file for one case and `says` is a piece of text that the refusal must
    // contain, so that the message names the actual cause.
    struct Case {
        const char* name;
        std::function<void()> make;
        QString says;
    };
    // The cases get closer to a valid file step by step: not SQLite at all, SQLite without the
    // table, and the table without one column. In the first, the explicit length of 20 is needed
    // because the bytes contain zeros, and a plain C string would end at the first of them.
    const Case cases[] = {
        {"an Access file",
         [&] { WriteBytes(path, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4096, 'x')); },
         QStringLiteral("SQLite")},
        {"SQLite without the table",
         [&] {
             WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("CREATE TABLE other (a)")); });
         },
         QStringLiteral("Label_Index")},
        {"the table without Rear",
         [&] {
             WithRawConnection(path, [](QSqlDatabase& db) {
                 Exec(db, QStringLiteral("CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT)"));
             });
         },
         QStringLiteral("Rear")},
    };
    for (const Case& c : cases) {
        // The cases share one path, so the file of the previous case goes first; otherwise CREATE
        // TABLE would run against what was left there.
        QFile::remove(path);
        c.make();
        // Taken between making and opening the file. The last check of the loop compares against
        // it to show that a refused file is not altered by a single byte.
        const QByteArray bytes = ReadBytes(path);
        messages.shown.clear();
        EXPECT_EQ(open(), nullptr) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        // The user must be told the full path here, not just the file name, to know which file was
        // refused.
        EXPECT_TRUE(messages.shown[0].text.contains(path)) << c.name;
        EXPECT_TRUE(messages.shown[0].text.contains(c.says))
            << c.name << ": " << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation) << c.name;
        EXPECT_EQ(ReadBytes(path), bytes) << c.name;
    }
}

TEST_F(DatabaseFixture, FieldsWithNoValueLoadAsEmpty)
{
    createWith({});
    WithRawConnection(path, [](QSqlDatabase& db) {
        // Only the title is given, so Index and Rear have no value in this record.
        Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES ('題だけ')"));
    });
    ASSERT_TRUE(open());
    click("Command3");
    EXPECT_EQ(doc.TitleText, QStringLiteral("題だけ"));
    // A null QString equals an empty one, so this accepts either form.
    EXPECT_EQ(doc.IndexText, QString());
    EXPECT_EQ(doc.RearTitle, QString());
}

TEST_F(DatabaseFixture, AnotherProgramsChangesAreSkippedWithoutError)
{
    createWith({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    ASSERT_TRUE(open());
    WithRawConnection(path, [](QSqlDatabase& db) {
        // The dialog took its set of records as 1, 2, 3, 4. The file now holds 1, 3 and 他, and the
        // dialog has not been told.
        Exec(db, QStringLiteral("DELETE FROM Label_Index WHERE Title IN ('2', '4')"));
        Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES ('他')"));
    });
    // Position 1 was record "2", which is gone, so the move passes over it to "3" without a
    // message.
    click("cmdNext");
    EXPECT_EQ(text1(), QStringLiteral("3"));
    // A title changed elsewhere is searched as it is now.
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db, QStringLiteral("UPDATE Label_Index SET Title = '改名' WHERE Title = '1'"));
    });
    setSearch(QStringLiteral("改名"));
    click("Command5");
    // The current record was "3", and the title was changed after the dialog opened. The search
    // must go back to the first record and compare with the file's present title.
    EXPECT_EQ(text1(), QStringLiteral("改名"));
    setSearch(QStringLiteral("3"));
    click("Command5");
    EXPECT_EQ(text1(), QStringLiteral("3"));
    click("cmdLast");
    EXPECT_EQ(text1(), QStringLiteral("3"));  // a record added elsewhere is not in the set
    // Going backwards passes over the deleted "2" in the same way as going forwards did.
    click("cmdPrevious");
    EXPECT_EQ(text1(), QStringLiteral("改名"));

    // The current record disappears: loading skips it quietly; an edit of
    // it is kept as a new record, and said so.
    click("cmdLast");
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db, QStringLiteral("DELETE FROM Label_Index WHERE Title = '3'"));
    });
    const LabelDocument before = doc;
    // The current record no longer exists. The document must stay as it is, and the dialog moves
    // to a record that still does, here the only one left of its set.
    click("Command3");
    EXPECT_EQ(doc, before);
    EXPECT_EQ(text1(), QStringLiteral("改名"));
    EXPECT_TRUE(messages.shown.empty());
    // The apostrophe would break any SQL statement made by pasting the title into its text.
    typeTitle(QStringLiteral("改名'"));
    WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("DELETE FROM Label_Index")); });
    // The move tries to store the edit, finds its record gone and adds it as a new one. That
    // leaves one record in the set and one message shown.
    click("cmdFirst");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(dialog->database().size(), 1);
    EXPECT_EQ(text1(), QStringLiteral("改名'"));
    WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("DELETE FROM Label_Index")); });
    // The same loss without a pending edit: there is nothing to rescue, so no record is added,
    // none is current and no second message appears.
    click("cmdFirst");
    EXPECT_FALSE(dialog->database().hasCurrent());
    doc.TitleText = QStringLiteral("新");
    click("Command2");
    // Adding still works after the set has run empty, and the new record becomes current.
    EXPECT_EQ(dialog->database().size(), 1);
    EXPECT_EQ(text1(), QStringLiteral("新"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(DatabaseFixture, SearchSeesWhatAnotherProgramCommittedAfterTheTitlesWereRead)
{
    createWith({QStringLiteral("古い題"), QStringLiteral("別の題")});
    ASSERT_TRUE(open());
    // Called before the outside changes so that whatever it prepares for searching is out of date
    // by the time the searches run.
    ASSERT_TRUE(dialog->database().prepareSearch());
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db, QStringLiteral("UPDATE Label_Index SET Title = '新しい題' WHERE Title = '古い題'"));
        Exec(db, QStringLiteral("DELETE FROM Label_Index WHERE Title = '別の題'"));
    });
    // Starts as true, so the first EXPECT_FALSE passes only if the search really wrote its result.
    bool found = true;
    // The old title would still match if the search trusted what was read earlier; the file now
    // has another title in that record.
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("古い")), found));
    EXPECT_FALSE(found);
    // This record is gone altogether, so matching it from memory would make a deleted record
    // current.
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("別の")), found));
    EXPECT_FALSE(found);
    // The opposite direction: a title that did not exist when the search was prepared must be
    // found.
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("新しい")), found));
    EXPECT_TRUE(found);
    EXPECT_EQ(dialog->database().currentTitle(), QStringLiteral("新しい題"));
}

TEST_F(DatabaseFixture, TwoProgramsAddingAtOnceLoseNothing)
{
    createWith({});
    // Both programs open the file and wait for the same signal before adding,
    // so their first writes meet: one of them has to wait for the other's
    // lock, at once and again and again. A few hundred records each are enough
    // for that; which one gets the lock first, and how often, is the engine's.
    constexpr int kEach = 150;
    // The start signal is the appearance of this file. Only its name is settled here; it must not
    // exist until both adders are ready.
    const QString go = dir.filePath(QStringLiteral("go"));
    QProcess a, b;
    // The arguments are the database, a prefix for the titles, the number of records and the file
    // to wait for. Different prefixes keep the two programs' titles apart.
    a.start(QStringLiteral(QORV_DB_ADDER), {path, QStringLiteral("A"), QString::number(kEach), go});
    b.start(QStringLiteral(QORV_DB_ADDER), {path, QStringLiteral("B"), QString::number(kEach), go});
    for (QProcess* p : {&a, &b}) {
        // waitForReadyRead may return with only part of a line, so it is repeated until a whole
        // line can be read. A timeout of 30 seconds fails the test.
        while (!p->canReadLine())
            ASSERT_TRUE(p->waitForReadyRead(30000)) << "the adder did not open the database";
        ASSERT_EQ(p->readLine(), QByteArray("ready\n"));
    }
    // Written only after both have reported ready. Otherwise one could finish its adds before the
    // other had opened the file, and the two would not compete for the lock.
    WriteBytes(go, "go");
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList titles = StoredTitles(path);
    // Total and distinct titles are both checked against 300: a lost record lowers the first, and
    // a record stored twice in place of another lowers the second.
    EXPECT_EQ(titles.size(), 2 * kEach);
    const std::set<QString> distinct(titles.begin(), titles.end());
    EXPECT_EQ(distinct.size(), size_t(2 * kEach));
    // Numbering starts at 0, so the last titles are "A-149" and "B-149".
    const QString last = QString::number(kEach - 1);
    EXPECT_TRUE(distinct.count(QStringLiteral("A-") + last) && distinct.count(QStringLiteral("B-") + last));
}

// A table made by another tool, without AUTOINCREMENT, hands a deleted
// record's rowid out again: the record set must not hold it twice.
TEST_F(DatabaseFixture, ARowidHandedOutAgainIsInTheSetOnce)
{
    // In such a table SQLite gives a new row the highest rowid in use plus one. With 1, 2, 3
    // stored and 3 deleted, the next insert gets 3 again, a number that the dialog's set still
    // holds.
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db, QStringLiteral("CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT, Rear TEXT)"));
        for (const char* t : {"1", "2", "3"})
            Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES (?)"), {QString::fromLatin1(t)});
    });
    ASSERT_TRUE(open());
    WithRawConnection(path, [](QSqlDatabase& db) {
        // Deleted behind the dialog's back, so its set still contains the old third record when
        // the add brings the same rowid.
        Exec(db, QStringLiteral("DELETE FROM Label_Index WHERE Title = '3'"));
    });
    doc.TitleText = QStringLiteral("新");
    click("Command2");
    ASSERT_TRUE(messages.shown.empty());
    // Appending without looking would give 4 entries here, two of them for the same row.
    EXPECT_EQ(dialog->database().size(), 3);
    // Walking the set shows every record once: 1, 2, 新.
    QStringList walked;
    click("cmdFirst");
    // One step more than there are records. The fourth reading must repeat "2:新", which shows that
    // the walk ends at the last record.
    for (int i = 0; i < 4; ++i) {
        walked << QStringLiteral("%1:%2").arg(dialog->database().currentPosition()).arg(text1());
        click("cmdNext");
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("0:1"), QStringLiteral("1:2"), QStringLiteral("2:新"),
                                   QStringLiteral("2:新")}));
}

// A 追加 that the file refuses leaves the label set as it was: no placeholders.
TEST_F(DatabaseFixture, AFailedAddLeavesTheLabelSetAlone)
{
    createWith({QStringLiteral("既存")});
    // The trigger rejects every insert but leaves reading alone, so the dialog opens normally and
    // only the add fails. It is part of the file, so the dialog's own connection meets it too.
    WithRawConnection(path, [](QSqlDatabase& db) {
        Exec(db,
             QStringLiteral(
                 "CREATE TRIGGER refuse BEFORE INSERT ON Label_Index BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    });
    ASSERT_TRUE(open());
    // Two texts are empty and one is filled, so placeholders would be due for title and index but
    // not for the spine title.
    doc.TitleText.clear();
    doc.IndexText.clear();
    doc.RearTitle = QStringLiteral("背");
    const LabelDocument before = doc;
    click("Command2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("データベースに追加できませんでした。")));
    // The engine's own wording must not reach the user; "refused" is the text the trigger raises.
    EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("refused")))
        << messages.shown[0].text.toStdString();
    // The placeholders were needed for the attempt, yet the document must not show them when
    // nothing was stored.
    EXPECT_EQ(doc, before);
    EXPECT_EQ(dialog->database().size(), 1);

    // Once it is stored, the placeholders go into the label set.
    WithRawConnection(path, [](QSqlDatabase& db) { Exec(db, QStringLiteral("DROP TRIGGER refuse")); });
    messages.shown.clear();
    click("Command2");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc.TitleText, QStringLiteral("No Title"));
    EXPECT_EQ(doc.IndexText, QStringLiteral("No Index"));
    // A text that was already filled is kept; only empty ones get a placeholder.
    EXPECT_EQ(doc.RearTitle, QStringLiteral("背"));
    EXPECT_EQ(StoredTitles(path), (QStringList{QStringLiteral("既存"), QStringLiteral("No Title")}));
}

TEST(DatabaseCommand, OneModelessDialogClosedByQuitStoringTheEdit)
{
    // Declared before the window, so it is destroyed after it: the window is built on the
    // document, state and services held here.
    DatabaseApp app;
    ASSERT_TRUE(LabelDatabase::createEmpty(app.path).ok());
    MainWindow window(app.doc, app.state, app.services);
    InstallDatabaseCommands(window, app.path);
    window.show();

    window.runCommand(Command::Database);
    // Run twice on purpose: the second call must bring back the dialog that is already open rather
    // than make another.
    window.runCommand(Command::Database);
    const auto open = window.findChildren<DataBaseDialog*>();
    // The dialog is found as a child of the window, so the window owns it and the test holds a
    // plain pointer that it must not delete.
    ASSERT_EQ(open.size(), 1);
    DataBaseDialog* d = open.first();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());

    app.doc.TitleText = QStringLiteral("保存前");
    d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    // Changed between add and load. The preview can show 保存前 again only if the load brought it
    // back from the record and redrew the window.
    app.doc.TitleText = QStringLiteral("読み込み後");
    d->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(window.previewElements().txtT.text, QStringLiteral("保存前"));  // redrawn by the load

    d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("終了時に保存"));
    // The answer is set before close(), which asks its question during the call. The edit typed
    // above is still pending at that point, and closing has to write it.
    app.messages.answers = {MsgAnswer::Ok};
    window.close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(StoredTitles(app.path), QStringList{QStringLiteral("終了時に保存")});
}

TEST_F(DatabaseFixture, SearchWorksOnAFileKeptInUtf16)
{
    // Another tool may have made the file with UTF-16 text.
    WithRawConnection(path, [](QSqlDatabase& db) {
        // SQLite settles a file's text encoding when the first table is created, so this must come
        // before CREATE TABLE.
        Exec(db, QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        Exec(db, QStringLiteral("CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT, Rear TEXT)"));
        for (const char* t : {"一枚目", "Best of 曲集", "三枚目"})
            Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES (?)"), {QString::fromUtf8(t)});
    });
    ASSERT_TRUE(open());
    // The search texts cover a character outside ASCII, ASCII letters in another case, and a
    // mixture of the two. They must work when the stored text is not UTF-8.
    for (const QString& needle : {QStringLiteral("曲"), QStringLiteral("BEST"), QStringLiteral("of 曲")}) {
        bool hit = false;
        ASSERT_TRUE(Found(dialog->database().findFirst(needle), hit));
        EXPECT_TRUE(hit) << needle.toStdString();
        EXPECT_EQ(dialog->database().currentTitle(), QStringLiteral("Best of 曲集"));
        // Goes back to "一枚目", which none of the search texts match, so the next title check passes
        // only if that search moved to its record.
        ASSERT_TRUE(dialog->database().moveFirst());
    }
}

// A long title is searched in the file rather than in memory, the one on
// screen too, in either text encoding of the file, and edited ones as well.
TEST_F(DatabaseFixture, LongTitlesAreSearchedAsShortOnes)
{
    // The padding is 300,000 characters long. In the first title 21,845 characters of three bytes
    // fill 65,535 bytes, so the "H" is the last byte of the first 64 KiB and "ello World" lies
    // behind it. A search that read in blocks without joining them would miss it.
    const QString pad = QStringLiteral("長い").repeated(150'000);
    // 21,845 three-byte characters: "Hello World" crosses the 64 KiB mark of its UTF-8.
    const QStringList titles = {
        QStringLiteral("長").repeated(21'845) + QStringLiteral("Hello World") + pad,
        QStringLiteral("short Hello"),
        pad + QStringLiteral("ＡＢＣ end"),
        QStringLiteral("ZZ Top") + pad,
    };
    // The numbers are positions in `titles`. "zz top長い長" runs from the short word into the
    // padding, "い長い" lies within the padding and so misses only the short title, and "Hello
    // Worlds" fails on its very last letter.
    const std::pair<QString, QList<int>> cases[] = {
        {QStringLiteral("hello WORLD"), {0}},  {QStringLiteral("hello"), {0, 1}},
        {QStringLiteral("ＡＢＣ END"), {2}},   {QStringLiteral("ａｂｃ"), {}},
        {QStringLiteral("zz top長い長"), {3}}, {QStringLiteral("い長い"), {0, 2, 3}},
        {QStringLiteral("Hello Worlds"), {}},
    };
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
        // The dialog has the file open, so it goes before the file is removed and made again in
        // the other encoding.
        dialog.reset();
        QFile::remove(path);
        WithRawConnection(path, [&](QSqlDatabase& db) {
            if (utf16)
                Exec(db, QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
            Exec(db, QStringLiteral("CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT, Rear TEXT)"));
            for (const QString& t : titles)
                Exec(db, QStringLiteral("INSERT INTO Label_Index (Title) VALUES (?)"), {t});
        });
        ASSERT_TRUE(open());
        LabelDatabase& db = dialog->database();
        for (const auto& [needle, expected] : cases) {
            QList<int> found;
            bool hit = false;
            ASSERT_TRUE(Found(db.findFirst(needle), hit));
            while (hit && found.size() <= titles.size()) {
                // indexOf compares whole titles and gives -1 when none is equal, so a shortened or
                // altered title fails the comparison too.
                found << int(titles.indexOf(db.currentTitle()));
                ASSERT_TRUE(Found(db.findNext(needle), hit));
            }
            EXPECT_EQ(found, expected) << needle.toStdString();
        }
        // An edit of a long title is searched as stored.
        click("cmdLast");
        // Adds at the end instead of replacing the text, so the stored title has to be the long
        // original plus the new word.
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->moveCursor(QTextCursor::End);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->insertPlainText(QStringLiteral("Omega"));
        // Moving away stores the edit and leaves the first record current, so the search below has
        // to travel to the fourth.
        click("cmdFirst");
        bool hit = false;
        // Starts in the old text and ends in the new word, in capitals, so it matches only the
        // title as it was stored after the edit.
        ASSERT_TRUE(Found(db.findFirst(QStringLiteral("長いOMEGA")), hit));
        EXPECT_TRUE(hit);
        EXPECT_EQ(db.currentTitle(), titles[3] + QStringLiteral("Omega"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The search finds a title as it was edited in the dialog, not as it was read.
TEST_F(DatabaseFixture, SearchFindsATitleEditedInTheDialog)
{
    createWith({QStringLiteral("一枚目"), QStringLiteral("二枚目")});
    ASSERT_TRUE(open());
    bool hit = false;
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("一枚目")), hit));  // the titles read
    ASSERT_TRUE(hit);
    typeTitle(QStringLiteral("Edited Title"));
    click("cmdNext");
    // Makes sure the edit has reached the file before the searches run; without that, their
    // results would say nothing about out-of-date titles.
    ASSERT_EQ(StoredTitles(path), (QStringList{QStringLiteral("Edited Title"), QStringLiteral("二枚目")}));
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("edited")), hit));
    EXPECT_TRUE(hit);
    EXPECT_EQ(dialog->database().currentTitle(), QStringLiteral("Edited Title"));
    // The title read by the first search no longer exists, so it must not match from memory.
    ASSERT_TRUE(Found(dialog->database().findFirst(QStringLiteral("一枚目")), hit));
    EXPECT_FALSE(hit);
    EXPECT_TRUE(messages.shown.empty());
}

// Logout and shutdown: the program ends through the quit steps without the
// question, keeping the backup and the database dialog's pending edit.
TEST(DatabaseCommand, TerminationSignalsEndTheProgramThroughTheQuitSteps)
{
    // Each signal gets a fresh program, window and folder, so the counters and the stored file
    // start from nothing.
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        DatabaseApp app;
        ASSERT_TRUE(LabelDatabase::createEmpty(app.path).ok());
        MainWindow window(app.doc, app.state, app.services);
        InstallDatabaseCommands(window, app.path);
        int quits = 0;
        // The callback stands where the program would end and only counts, which lets the test
        // process live on and look at the results.
        SessionEnd sessionEnd(window, [&quits] { ++quits; });
        window.show();
        window.runCommand(Command::Database);
        DataBaseDialog* d = window.findChild<DataBaseDialog*>();
        ASSERT_NE(d, nullptr);
        app.doc.TitleText = QStringLiteral("題");
        d->addRecord();
        // Left unstored on purpose. The record holds 題 until the quit steps write this edit.
        d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("直した題"));

        // By default either signal would kill the process. That the test goes on at all shows that
        // sessionEnd takes them over.
        ASSERT_EQ(raise(signal), 0);
        // Lets events run for up to 5 seconds, 500 turns of 10 ms, because the quit steps happen
        // in the event loop and not inside raise().
        for (int i = 0; i < 500 && quits == 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(sessionEnd.signalsReceived(), 1);
        EXPECT_TRUE(app.messages.shown.empty());  // no question
        EXPECT_FALSE(window.isVisible());
        // The backup holds the label document, whose title is still 題; the title edited in the
        // dialog goes to the database alone.
        EXPECT_EQ(ReadBytes(app.dir.filePath(QStringLiteral("backup.mdc"))), LabelFile::Serialize(app.doc));
        EXPECT_EQ(StoredTitles(app.path), QStringList{QStringLiteral("直した題")});
    }
}

// A program still there after the quit steps of a first signal ends at the
// second one, by that signal.
TEST(DatabaseCommandDeathTest, ASecondSignalAfterTheQuitStepsEndsTheProgram)
{
    // In this style the child process starts the test program anew instead of continuing from a
    // fork, which suits a program that may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The ways out are told apart: exit code 2 means the quit steps had not run exactly once after
    // the first signal, and 3 means the second signal did not end the process within its 5
    // seconds. Only death by SIGTERM itself passes.
    EXPECT_EXIT(
        {
            DatabaseApp app;
            MainWindow window(app.doc, app.state, app.services);
            int quits = 0;
            SessionEnd sessionEnd(window, [&quits] { ++quits; });  // a quit that does not end it
            window.show();
            raise(SIGTERM);
            for (int i = 0; i < 500 && quits == 0; ++i)
                QTest::qWait(10);
            if (quits != 1)
                std::_Exit(2);
            raise(SIGTERM);
            for (int i = 0; i < 500; ++i)
                QTest::qWait(10);
            std::_Exit(3);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// A session that ends while adding or opening waits for another program's
// lock: the wait ends as if cancelled, no "in use" box waits for an answer,
// and the program still ends through the quit steps.
TEST(DatabaseCommand, ASessionEndDuringAWaitEndsTheWaitAndTheProgram)
{
    // The wait can occur in two places: while a record is added in an open dialog, and while the
    // dialog is still being opened.
    enum class During { Adding, Opening };
    for (const During during : {During::Adding, During::Opening}) {
        SCOPED_TRACE(during == During::Adding ? "adding" : "opening");
        DatabaseApp app;
        ASSERT_TRUE(LabelDatabase::createEmpty(app.path).ok());
        MainWindow window(app.doc, app.state, app.services);
        InstallDatabaseCommands(window, app.path);
        int quits = 0;
        SessionEnd sessionEnd(window, [&quits] { ++quits; });
        window.show();
        DataBaseDialog* d = nullptr;
        // For adding, the dialog must be open before the other side takes its lock; for opening,
        // there must be no dialog yet.
        if (during == During::Adding) {
            window.runCommand(Command::Database);
            d = window.findChild<DataBaseDialog*>();
            ASSERT_NE(d, nullptr);
        }
        app.doc.TitleText = QStringLiteral("題");
        auto other = std::make_unique<Holder>(app.path);
        // The signal comes while the wait lets events through.
        QTimer::singleShot(50, [] { raise(SIGTERM); });
        // Either call blocks in its wait for the lock, which is why the timer was started
        // beforehand. The call returns once the signal has ended the wait.
        if (during == During::Adding)
            d->addRecord();
        else
            window.runCommand(Command::Database);
        for (int i = 0; i < 500 && quits == 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(quits, 1);
        // Neither the "in use" message nor the quit question may appear, since nobody would be
        // there to answer at the end of a session.
        EXPECT_TRUE(app.messages.shown.empty()) << app.messages.shown.front().text.toStdString();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(ReadBytes(app.dir.filePath(QStringLiteral("backup.mdc"))), LabelFile::Serialize(app.doc));
        QTest::qWait(0);  // the closed dialog goes
        // Holds for both cases: an open dialog is gone after one round of events, and an
        // interrupted opening leaves none behind.
        EXPECT_EQ(window.findChild<DataBaseDialog*>(), nullptr);
        // The lock is released before the file is read. The empty list then shows that the
        // interrupted add stored nothing, even partially.
        other.reset();
        EXPECT_TRUE(StoredTitles(app.path).isEmpty());
    }
}

// Another program deletes the record whose title is being edited: the edit
// is kept as a new record with that record's index and spine title, and the
// user is told so.
TEST_F(DatabaseFixture, AnEditOfARecordDeletedElsewhereIsKeptAsANewRecord)
{
    const QString told = QStringLiteral(
        "表示していたレコードは、ほかのプログラムによって削除されていました。\n"
        "変更したタイトルは、そのレコードのインデックスと背タイトルとともに、"
        "新しいレコードとして最後に追加しました。");
    // `act` is one way of storing the pending edit, and `shownAfter` is what the title box must
    // show when it is done. All of them have to rescue the edit alike.
    struct Case {
        const char* what;
        std::function<void(DatabaseFixture&)> act;
        QString shownAfter;
    } cases[] = {
        {"moving on", [](DatabaseFixture& f) { f.click("cmdNext"); }, QStringLiteral("直した題")},
        {"searching", [](DatabaseFixture& f) { f.click("Command5"); }, QStringLiteral("直した題")},
        {"loading", [](DatabaseFixture& f) { f.click("Command3"); }, QStringLiteral("直した題")},
        {"closing", [](DatabaseFixture& f) { EXPECT_TRUE(f.dialog->storePendingEdit()); },
         QStringLiteral("直した題")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.reset();
        QFile::remove(path);
        messages.shown.clear();
        createWith({QStringLiteral("一枚目"), QStringLiteral("二枚目")});
        ASSERT_TRUE(open());
        typeTitle(QStringLiteral("直した題"));
        WithRawConnection(path, [](QSqlDatabase& db) {
            // The file is new, so rowid 1 is the record inserted first, the one being edited.
            Exec(db, QStringLiteral("DELETE FROM Label_Index WHERE rowid = 1"));
        });
        c.act(*this);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, told);
        EXPECT_EQ(messages.shown[0].title, QString());
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
        // The rescued record comes last, after the one that survived, rather than taking the place
        // of the deleted one.
        EXPECT_EQ(StoredTitles(path), (QStringList{QStringLiteral("二枚目"), QStringLiteral("直した題")}));
        WithRawConnection(path, [](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT \"Index\", Rear FROM Label_Index WHERE Title = '直した題'"));
            // A failed assertion leaves only this lambda; the checks after it in the loop still
            // run.
            ASSERT_TRUE(q.next());
            // The values derived in createWith show that index and spine title come from the
            // deleted record and not from the label document.
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("一枚目 の曲"));
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("一枚目 の背"));
        });
        EXPECT_EQ(dialog->database().size(), 2);
        EXPECT_EQ(text1(), c.shownAfter);
        // Stored once: moving on again stores nothing more.
        click("cmdFirst");
        // The second move must not rescue the edit once more, which would give a third record and
        // a second message.
        EXPECT_EQ(StoredTitles(path).size(), 2);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    // The document is not reset between cases, so the values from the loading case are still here
    // after the loop.
    EXPECT_EQ(doc.TitleText, QStringLiteral("直した題"));  // what the load took
    EXPECT_EQ(doc.IndexText, QStringLiteral("一枚目 の曲"));
}

TEST_F(DatabaseFixture, AVeryLongTitleShowsInPiecesAndIsStoredWhole)
{
    QString line;
    while (line.size() < 300000)
        line += QStringLiteral("長いタイトル Long title ");
    // Two lines as far as the record is concerned: one of at least 300,000 characters and a short
    // one after CR LF.
    const QString title = line + QStringLiteral("\r\n二行目");
    createWith({title, QStringLiteral("次")});
    ASSERT_TRUE(open());
    auto* text1 = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // More than two blocks for two lines, so the long line is split for display.
    EXPECT_GT(text1->document()->blockCount(), 2);
    // A block's length includes its separator, hence the minus one before comparing with the
    // limit.
    EXPECT_LE(text1->document()->firstBlock().length() - 1, LongLines::kLongLine);
    EXPECT_EQ(dialog->database().currentTitle(), title);

    // Typing at the end of the long line and moving on stores the whole title.
    QTextCursor c(text1->document()->findBlockByNumber(text1->document()->blockCount() - 2));
    // The cursor stands in the last block but one. The last block is 二行目, so this is the final
    // piece of the long line and its end is the end of that line.
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("!"));
    click("cmdNext");
    click("cmdFirst");
    // The pieces are joined again without a break between them, the typed mark sits just before
    // the CR LF, and the real line end is still there.
    EXPECT_EQ(dialog->database().currentTitle(), line + QStringLiteral("!\r\n二行目"));
    click("Command3");
    EXPECT_EQ(doc.TitleText, line + QStringLiteral("!\r\n二行目"));
}

TEST_F(DatabaseFixture, ALoneCarriageReturnShowsAsALineEnd)
{
    createWith({QStringLiteral("一\r二"), QStringLiteral("次")});
    ASSERT_TRUE(open());
    auto* text1 = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text1->document()->blockCount(), 2);
    EXPECT_EQ(text1->toPlainText(), QStringLiteral("一\n二"));

    // Moving on without an edit leaves the record as it was; an edit stores CR LF.
    click("cmdNext");
    click("cmdFirst");
    // The box showed "\n", yet the record still has its single CR: moving on compares or writes
    // nothing of the displayed form unless there was an edit.
    EXPECT_EQ(dialog->database().currentTitle(), QStringLiteral("一\r二"));
    QTextCursor c(text1->document()->lastBlock());
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("!"));
    click("cmdNext");
    click("cmdFirst");
    // Once the title is edited it is written as a whole from the box, so the old lone CR becomes
    // CR LF as well.
    EXPECT_EQ(dialog->database().currentTitle(), QStringLiteral("一\r\n二!"));
}

TEST_F(DatabaseFixture, EscapeDoesNotCloseTheDialog)
{
    createWith({QStringLiteral("一枚目")});
    ASSERT_TRUE(open());
    dialog->show();
    // Tries Escape with the focus in each named control, a multi-line box, a line box and a
    // button, since each may treat the key differently. The macro is needed because a fatal
    // failure inside the helper would otherwise leave only the helper.
    ASSERT_NO_FATAL_FAILURE(ExpectEscapeKeepsOpen(dialog.get(), {"Text1", "Text2", "Command5"}));
}

// A word still being composed in the title box (its pre-edit, outside the
// box's text) is committed and stored by whatever stores the edit: the close
// box, which moves no focus, the moves, the search, the add and the load.
TEST_F(DatabaseFixture, AWordBeingComposedIsStoredWithTheEdit)
{
    struct Case {
        const char* action;
        QStringList stored;
    };
    // The expected titles are the same for every action. For cmdFirst and cmdPrevious the first
    // record is already current, so the edit must be stored even though the move leads nowhere.
    const Case cases[] = {
        {"close", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"cmdNext", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"cmdPrevious", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"cmdFirst", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"cmdLast", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"Command5", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
        {"Command3", {QStringLiteral("一枚目のかぜ"), QStringLiteral("二枚目")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        dialog.reset();
        QFile::remove(path);
        createWith({QStringLiteral("一枚目"), QStringLiteral("二枚目")});
        ASSERT_TRUE(open());
        dialog->show();
        auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        // Focus and a visible dialog come first, because composition belongs to the box that has
        // the input focus.
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        CommitText(box, QStringLiteral("の"));
        Compose(box, QStringLiteral("かぜ"));
        // Confirms the starting point: "の" was committed and is part of the text, while "かぜ" is
        // still being composed and missing from it. The action itself has to commit the word, or
        // the stored title would end at "の".
        ASSERT_EQ(text1(), QStringLiteral("一枚目の"));
        if (std::string(c.action) == "close")
            dialog->close();
        else
            click(c.action);
        EXPECT_EQ(StoredTitles(path), c.stored);
        EXPECT_TRUE(messages.shown.empty());
    }
}
