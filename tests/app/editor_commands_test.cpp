/*
 * Runs the edit commands in a shown window and works the modal dialogs they open. A command does
 * not return until its dialog has closed, so each test first arranges the user's actions with
 * whenShown() and then calls runCommand(). A timer polls for the expected dialog, fills it in and
 * presses a button, after which the test checks the document, the preview or the messages. The
 * names of the dialogs met are collected in opened, which lets tests check their number and order.
 */
#include "app/AppCommands.h"
#include "app/EditorCommands.h"
#include "app/MainWindow.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct EditorCommands : ::testing::Test, ScriptedApp {
    MainWindow w{doc, state, services};
    // Object names in the order the dialogs were met; whenShown() adds one just before it acts.
    std::vector<QString> opened;

    void SetUp() override
    {
        InstallAppCommands(w);
        InstallEditorCommands(w);
        w.show();
    }

    // Acts on the modal dialog `name` once its exec() has started; a dialog
    // that never comes, or another one, is failed and closed so nothing blocks.
    void whenShown(const QString& name, std::function<void(QDialog*)> act, int tries = 100)
    {
        // The timer fires after this call has returned, so name, act and tries are copied. With
        // the default of 100 retries at 10 ms each, the wait lasts about a second.
        QTimer::singleShot(10, [=, this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d && d->isVisible() && d->objectName() == name) {
                opened.push_back(name);
                EXPECT_EQ(d->parentWidget(), &w);
                EXPECT_TRUE(d->isModal());
                act(d);
                return;
            }
            // Retries while no modal dialog is visible. A visible dialog with another name fails
            // at once, since waiting would not turn it into the right one.
            if (tries > 0 && (!d || !d->isVisible())) {
                whenShown(name, act, tries - 1);
                return;
            }
            ADD_FAILURE() << "expected " << name.toStdString() << ", got "
                          << (d ? d->objectName().toStdString() : std::string("nothing"));
            // Rejecting ends the dialog's exec(), so the blocked runCommand() can return and the
            // test goes on to report.
            if (d)
                d->reject();
        });
    }
};

// Searches by type as well as object name, so a widget of another type under that name also counts
// as missing. The failure names the widget.
template <typename T>
T* Find(QDialog* d, const char* name)
{
    T* c = d->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void Press(QDialog* d, const char* name) { Find<QPushButton>(d, name)->click(); }

}  // namespace

TEST_F(EditorCommands, EachEditCommandOpensItsDialogAndOkReachesThePreview)
{
    struct Case {
        Command command;
        const char* dialog;
        // Runs twice in each case, before cancel and before OK, so it sets fixed values and
        // toggles nothing.
        std::function<void(QDialog*)> edit;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {Command::EditTitle, "frmTitle",
         [](QDialog* d) { Find<QPlainTextEdit>(d, "txtTitle")->setPlainText(QStringLiteral("新しいタイトル")); },
         [&] { EXPECT_EQ(w.previewElements().txtT.text, QStringLiteral("新しいタイトル")); }},
        {Command::EditIndex, "frmSong",
         [](QDialog* d) {
             // The editor takes plain \n, while the preview is expected to hold \r\n: the line
             // breaks are converted on the way.
             Find<QPlainTextEdit>(d, "txtSong")->setPlainText(QStringLiteral("曲一\n曲二"));
             Find<QRadioButton>(d, "optC")->setChecked(true);
         },
         [&] { EXPECT_EQ(w.previewElements().txtAC.text, QStringLiteral("曲一\r\n曲二")); }},
        {Command::EditStandard, "frmHyoujun",
         [](QDialog* d) { Find<QComboBox>(d, "cmbWaku")->setCurrentIndex(0); },
         [&] { EXPECT_EQ(w.previewElements().Line[0].style, LineStyle::Solid); }},
        {Command::EditTimeSource, "frmTandS",
         [](QDialog* d) { Find<QComboBox>(d, "cmbTime")->setEditText(QStringLiteral("74min")); },
         [&] { EXPECT_TRUE(w.previewElements().Label4.text.contains(QStringLiteral("Time:74min"))); }},
        {Command::EditRear, "frmRear",
         [](QDialog* d) {
             Find<QLineEdit>(d, "txtRear")->setText(QStringLiteral("背"));
             Find<QComboBox>(d, "cmbSeal")->setCurrentIndex(2);
         },
         [&] {
             EXPECT_TRUE(w.previewElements().Label2.visible);
             EXPECT_EQ(w.previewElements().Label2.text, QStringLiteral("背"));
         }},
        {Command::EditShape, "frmKeijou", [](QDialog* d) { Find<QRadioButton>(d, "optMini")->setChecked(true); },
         [&] { EXPECT_EQ(doc.SealShape, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(w.hasCommandHandler(c.command));
        // Taken anew for each case, because what earlier cases confirmed with OK stays in the
        // document.
        const LabelDocument before = doc;
        // "取消" first: nothing changes.
        whenShown(QString::fromLatin1(c.dialog), [&](QDialog* d) {
            c.edit(d);
            Press(d, "cmdNG");
        });
        w.runCommand(c.command);
        EXPECT_EQ(doc, before);
        whenShown(QString::fromLatin1(c.dialog), [&](QDialog* d) {
            c.edit(d);
            Press(d, "cmdOK");
        });
        w.runCommand(c.command);
        // Compared with the same copy as after the cancel, so the change must come from the OK
        // run.
        EXPECT_NE(doc, before);
        c.check();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Six cases, each opened once for cancel and once for OK.
    EXPECT_EQ(opened.size(), 12u);
    // Each dialog was destroyed on closing.
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty());
}

TEST_F(EditorCommands, IndexHeaderOpensTimeAndSourceThenTheIndex)
{
    ASSERT_TRUE(w.hasCommandHandler(Command::IndexHeader));
    whenShown(QStringLiteral("frmTandS"), [&](QDialog* d) {
        Find<QComboBox>(d, "cmbSource")->setEditText(QStringLiteral("MD"));
        // Arranged before OK is pressed, because the same command goes on to open frmSong without
        // returning to the test.
        whenShown(QStringLiteral("frmSong"), [&](QDialog* song) {
            Find<QPlainTextEdit>(song, "txtSong")->setPlainText(QStringLiteral("一曲目"));
            Press(song, "cmdOK");
        });
        Press(d, "cmdOK");
    });
    w.runCommand(Command::IndexHeader);
    EXPECT_EQ(opened, (std::vector<QString>{"frmTandS", "frmSong"}));
    EXPECT_EQ(doc.SourceName, QStringLiteral("MD"));
    EXPECT_EQ(doc.IndexText, QStringLiteral("一曲目"));
}

TEST_F(EditorCommands, FontEditorsUseTheirOwnCommonDialogOnTheSharedBackend)
{
    dialogs.steps = {[&](CommonDialogProperties& c) {
        // The editor passes its own property object, so a colour chosen here does not pass through
        // the window's common dialog.
        EXPECT_NE(&c, &w.commonDialog());
        c.Color = 0x000000FF;
        return true;
    }};
    whenShown(QStringLiteral("frmHyoujun"), [](QDialog* d) {
        // The scripted colour dialog answers during the click, so the new colour is already there
        // when OK is pressed.
        Press(d, "cmdColor");
        Press(d, "cmdOK");
    });
    w.runCommand(Command::EditStandard);
    EXPECT_EQ(dialogs.calls, std::vector<int>{3});
    EXPECT_EQ(doc.BaseColor, 0x000000FF);
}

// Every layout run with a face that has no stand-in shows one "Font Error":
// the messages count the runs.
TEST_F(EditorCommands, EachEditorCloseLaysThePreviewOutOnce)
{
    // The default face is missing as well, so the base font has nothing to fall back on.
    fonts.missing = {doc.BaseFontName, kDefaultFace};
    doc.IndexFontName = QStringLiteral("ＭＳ 明朝");  // the index editor itself has nothing to say
    // About 300 ms, long enough for the message of that first layout to arrive before the loop
    // clears the list.
    for (int i = 0; i < 30; ++i)
        QTest::qWait(10);  // the first layout, once the window is on screen
    struct Case {
        Command command;
        const char* dialog;
        // Expected layouts, one for each editor closed: IndexHeader opens two editors in a row,
        // hence 2.
        size_t runs;
    };
    for (const Case& c : {Case{Command::EditShape, "frmKeijou", 1}, Case{Command::EditRear, "frmRear", 1},
                          Case{Command::IndexHeader, "frmTandS", 2}}) {
        messages.shown.clear();
        // The reference to c stays valid because runCommand() returns, with the dialog closed,
        // before the loop moves on.
        whenShown(QString::fromLatin1(c.dialog), [this, &c](QDialog* d) {
            // Arranged for this command alone; with the others no second dialog comes and the wait
            // would end as a failure.
            if (c.command == Command::IndexHeader)
                whenShown(QStringLiteral("frmSong"), [](QDialog* song) { song->reject(); });
            // Closed by cancelling, so the layout is expected even when nothing was edited.
            d->reject();
        });
        w.runCommand(c.command);
        w.activateWindow();  // the window manager hands the focus back, as late as it may
        // Leaves time for a surplus layout caused by the returning focus, which would show as one
        // message too many.
        for (int i = 0; i < 30; ++i)
            QTest::qWait(10);
        EXPECT_EQ(messages.shown.size(), c.runs) << c.dialog;
        for (const ShownMessage& m : messages.shown)
            EXPECT_EQ(m.title, QStringLiteral("Font Error"));
    }
}
