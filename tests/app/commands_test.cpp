/*
 * Checks that the menus, the toolbar and clicks on the preview each start the right command, and
 * that the commands for new, save, load, about, help and quit do their work. Most tests share a
 * fixture that builds a main window over scripted services and installs the real handlers. Tests
 * of the routes into a command then replace handlers with recorders and compare the list of
 * commands run; tests of a command itself leave its real handler in place. Where a command opens a
 * modal dialog, the steps for that dialog must be handed to OnModal before the command runs, since
 * the command does not return until the dialog has closed.
 */
#include "app/AppCommands.h"
#include "app/HelpViewer.h"
#include "app/MainWindow.h"
#include "app/MenuToolbar.h"
#include "app/PreviewCanvas.h"
#include "document/LabelFile.h"
#include "platform/FontDialog.h"
#include "support/Modal.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The label, the state and the services come from the ScriptedApp base, which is built before the
// window and destroyed after it, so the window's use of them stays valid.
struct CommandFixture : ::testing::Test, ScriptedApp {
    QTemporaryDir dir;
    // Declared after dir, so the window is destroyed first, while the temporary folder still
    // exists.
    std::unique_ptr<MainWindow> window;
    // Commands caught by the recorders, in the order they ran. Tests clear it before each action
    // they look at.
    std::vector<Command> ran;

    void SetUp() override
    {
        // The current folder is kept with its closing separator, since file names are put straight
        // after it.
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        window = std::make_unique<MainWindow>(doc, state, services);
        // Installed before a test calls recordOthers() or recordAll(), whose recorders then take
        // the place of these handlers.
        InstallAppCommands(*window);
        window->show();
    }
    // The commands that other subsystems build: record them instead.
    void recordOthers()
    {
        // Each handler gets its own copy of c; a reference would outlive the loop variable.
        for (Command c :
             {Command::SaveCsv, Command::LoadCsv, Command::ImportTracks, Command::ImportCd, Command::Database,
              Command::EditStandard, Command::EditTitle, Command::EditTimeSource, Command::EditRear,
              Command::EditIndex, Command::EditShape, Command::Print, Command::PrintSetup, Command::SavePdf,
              Command::SavePng, Command::PrintPreview, Command::Calibrate, Command::PrintCollection})
            window->setCommandHandler(c, [this, c] { ran.push_back(c); });
    }
    // Also replaces the handlers that InstallAppCommands provides, so a test can go through every
    // menu entry and button without a dialog opening or the window closing.
    void recordAll()
    {
        recordOthers();
        for (Command c : {Command::New, Command::Save, Command::Load, Command::Quit, Command::About, Command::Help,
                          Command::IndexHeader})
            window->setCommandHandler(c, [this, c] { ran.push_back(c); });
    }
    // Gives null when there is no such toolbar, so callers check it before use.
    QToolBar* toolbar() const { return window->findChild<QToolBar*>(QStringLiteral("Toolbar1")); }
};

// One line of a menu. An entry without a command stands for a separator.
struct ExpectedEntry {
    const char* name;
    const char* caption;
    std::optional<Command> command;
};
struct ExpectedMenu {
    const char* name;
    const char* caption;
    std::vector<ExpectedEntry> entries;
};

const std::vector<ExpectedMenu>& ExpectedMenus()
{
    // Built on the first call and shared afterwards, so the references handed out stay valid
    // between calls. The order of menus and entries is part of what is tested.
    static const std::vector<ExpectedMenu> menus = {
        {"mnuFile",
         "&F/ﾌｧｲﾙ",
         {{"mnuNew", "&N/新規", Command::New},
          {"mnuSave", "&S/保存", Command::Save},
          {"mnuLode", "&L/読込", Command::Load},
          {"mnuSaveCSV", "&C/CSV保存", Command::SaveCsv},
          {"mnuLoadCSV", "&V/CSV読込", Command::LoadCsv},
          {"mnuImportTracks", "&T/曲目ﾘｽﾄ取込...", Command::ImportTracks},
          {"mnuImportCd", "&R/CDから取込...", Command::ImportCd},
          {"mnuSavePDF", "&P/ＰＤＦ保存", Command::SavePdf},
          {"mnuSavePNG", "&G/ＰＮＧ保存", Command::SavePng},
          {"mnuDB", "&D/データベース操作", Command::Database},
          {"mnuD", "", std::nullopt},
          {"mnuQuit", "&Q/終了", Command::Quit}}},
        {"mnuEdit",
         "&E/編集",
         {{"mnuHyoujun", "&M/標準文字と枠線", Command::EditStandard},
          {"mnuTitle", "&I/ﾀｲﾄﾙ名", Command::EditTitle},
          {"mnuTandS", "&J/時間と音源", Command::EditTimeSource},
          {"mnuBack", "&B/背表紙とMDシール数", Command::EditRear},
          {"mnuIndex", "&N/ｲﾝﾃﾞｯｸｽ", Command::EditIndex},
          {"mnuKeijou", "&K/ﾀｲﾄﾙ･ｼｰﾙ形状", Command::EditShape}}},
        {"mnuPrint",
         "&P/印刷",
         {{"mnuPrint2", "&2/印刷", Command::Print},
          {"mnuPrintset", "&3/プリンタの設定", Command::PrintSetup},
          {"mnuPreview", "&4/印刷プレビュー", Command::PrintPreview},
          {"mnuCalibrate", "&5/印刷位置の補正...", Command::Calibrate},
          {"mnuCollection", "&6/まとめて印刷...", Command::PrintCollection}}},
        {"mnuHelp",
         "&H/ﾍﾙﾌﾟ",
         {{"mnuAbout", "&A/QORVについて", Command::About}, {"mnuQorvhelp", "&H/QORVヘルプ", Command::Help}}},
    };
    return menus;
}

}  // namespace

TEST_F(CommandFixture, MenusHaveEveryEntryInOrderAndRunItsCommand)
{
    recordAll();
    const QList<QAction*> bar = window->menuBar()->actions();
    // The sizes must agree before the loop, which uses one index for both lists. The same is done
    // for the entries of each menu below.
    ASSERT_EQ(bar.size(), qsizetype(ExpectedMenus().size()));
    for (size_t m = 0; m < ExpectedMenus().size(); ++m) {
        const ExpectedMenu& want = ExpectedMenus()[m];
        QMenu* menu = bar[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QLatin1String(want.name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(want.caption));
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(want.entries.size())) << want.name;
        for (size_t i = 0; i < want.entries.size(); ++i) {
            const ExpectedEntry& e = want.entries[i];
            QAction* a = actions[qsizetype(i)];
            EXPECT_EQ(a->objectName(), QLatin1String(e.name));
            // Ties the two facts together: an entry is a separator exactly when the table gives it
            // no command.
            EXPECT_EQ(a->isSeparator(), !e.command.has_value()) << e.name;
            EXPECT_EQ(a->text(), QString::fromUtf8(e.caption)) << e.name;
            EXPECT_TRUE(a->shortcuts().isEmpty()) << e.name;  // access keys only
            // Emptied for each entry, so the comparison below sees what this one trigger ran and
            // would also notice a command that ran twice.
            ran.clear();
            a->trigger();
            if (e.command)
                EXPECT_EQ(ran, std::vector<Command>{*e.command}) << e.name;
            else
                EXPECT_TRUE(ran.empty());
        }
    }
}

TEST_F(CommandFixture, ToolbarButtonsInOrderWithCaptionKeyTipAndPicture)
{
    recordAll();
    QToolBar* bar = toolbar();
    ASSERT_NE(bar, nullptr);
    // On the right, in a strip that scrolls it where the window is too short.
    auto* strip = window->findChild<QToolBar*>(QStringLiteral("Toolbar1Strip"));
    ASSERT_NE(strip, nullptr);
    // The bar sits inside the strip, not directly in the window, so it is the strip whose place at
    // the right edge is checked.
    EXPECT_TRUE(strip->isAncestorOf(bar));
    EXPECT_EQ(window->toolBarArea(strip), Qt::RightToolBarArea);
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(bar->isMovable());
    // The width is given in units of 1440 to the inch and turned into pixels: at 96 dots per inch,
    // 930 * 96 / 1440 = 62.
    EXPECT_EQ(bar->width(), qRound(930 * window->logicalDpiX() / 1440.0));

    // caption is what the user reads and key is what selects the command. They can differ: the
    // button captioned Index has the key Song.
    struct Button {
        const char* caption;
        const char* key;
        const char* tip;
        int picture;
        Command command;
    };
    // Picture numbers are not button positions. They run from 1 to 9 and go on at 11, so Print
    // Set, the tenth button, has picture 11.
    const Button want[] = {
        {"Load", "Load", "読み込み", 1, Command::Load},
        {"Save", "Save", "保存", 2, Command::Save},
        {"Font", "Font", "標準文字", 3, Command::EditStandard},
        {"Title", "Title", "題目", 4, Command::EditTitle},
        {"Disk Time", "Time", "時間と音源", 5, Command::EditTimeSource},
        {"Rear", "Rear", "背表紙とラベル数", 6, Command::EditRear},
        {"Index", "Song", "曲名（インデックス）", 7, Command::EditIndex},
        {"Style", "Style", "形状", 8, Command::EditShape},
        {"Print", "Print", "挿絵無し印刷", 9, Command::Print},
        {"Print Set", "PrintS", "印刷設定", 11, Command::PrintSetup},
        {"Database", "Database", "データベース", 12, Command::Database},
        {"Help", "Help", "ヘルプ", 13, Command::Help},
        {"Quit", "Quit", "終了", 14, Command::Quit},
    };
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 13);
    for (int i = 0; i < 13; ++i) {
        const Button& b = want[i];
        QAction* a = actions[i];
        EXPECT_FALSE(a->isSeparator());
        EXPECT_EQ(a->text(), QString::fromUtf8(b.caption));
        // The key travels in the action's data, apart from the caption, so a caption can change
        // without changing the command.
        EXPECT_EQ(a->data().toString(), QLatin1String(b.key));
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(b.tip));
        EXPECT_EQ(a->property("picture").toInt(), b.picture);
        EXPECT_FALSE(a->icon().isNull());
        // Every button shows in full on the toolbar, none pushed into an overflow.
        QWidget* button = bar->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << b.caption;
        // Both values are in the toolbar's own coordinates, so this fails for a button that
        // reaches below the end of the bar.
        EXPECT_LE(button->geometry().bottom(), bar->height()) << b.caption;
        // A real click, dispatched by the key.
        ran.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ran, std::vector<Command>{b.command}) << b.caption;
    }

    for (int n = 1; n <= ImageList1::kCount; ++n) {
        const QIcon icon = ImageList1::picture(n);
        EXPECT_FALSE(icon.isNull()) << n;
        EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32)) << n;
    }
    // Pictures count from 1. A number on either side of the range gives an empty icon.
    EXPECT_TRUE(ImageList1::picture(0).isNull());
    EXPECT_TRUE(ImageList1::picture(15).isNull());
}

// A larger desktop font widens the toolbar to its captions; a window too short
// for every button (a large scale factor) scrolls the toolbar, and no button
// goes into an overflow menu.
TEST(Toolbar, CaptionsWholeAndEveryButtonReachableAtAnyFontAndHeight)
{
    // The font belongs to the whole application, so the old one is kept: each size starts from it,
    // and it is put back at the end for the tests that follow.
    const QFont before = QApplication::font();
    for (int points : {9, 12, 16}) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
        // A new window for each size, so that the toolbar is built and laid out under the font
        // just set.
        ScriptedApp app;
        MainWindow window(app.doc, app.state, app.services);
        InstallAppCommands(window);
        // Low enough that the buttons do not fit at the smallest size tried either, so the scroll
        // bar is needed in each round.
        window.resize(500, 260);
        window.show();
        // Lets waiting layout events run first; the positions and sizes read below would otherwise
        // not be settled.
        QCoreApplication::processEvents();
        QToolBar* bar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        ASSERT_NE(bar, nullptr);
        auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("Toolbar1Scroll"));
        ASSERT_NE(scroll, nullptr);
        const QFontMetrics metrics(bar->font());
        int bottom = 0;
        for (QAction* a : bar->actions()) {
            QWidget* button = bar->widgetForAction(a);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << points << " " << a->text().toStdString();
            // The button must hold its whole caption in the toolbar's font with at least 4 pixels
            // to spare.
            EXPECT_GE(button->width(), metrics.horizontalAdvance(a->text()) + 4) << points;
            bottom = std::max(bottom, button->geometry().bottom());
        }
        EXPECT_LE(bottom, bar->height()) << points;
        // The bar keeps its full height and is taller than the part in view. That is what makes
        // the scroll area scroll, where a squeezed bar would hide buttons.
        EXPECT_GT(bar->height(), scroll->viewport()->height()) << points;
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << points;
        // The last button can be scrolled into view.
        scroll->ensureWidgetVisible(bar->widgetForAction(bar->actions().last()));
        // The view starts at the top, so a value above 0 shows that it had to move to reach the
        // last button.
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << points;
    }
    QApplication::setFont(before);
}

TEST(ToolbarDispatch, KeysAreComparedExactly)
{
    EXPECT_EQ(CommandForToolbarKey(QStringLiteral("Song")), Command::EditIndex);
    EXPECT_EQ(CommandForToolbarKey(QStringLiteral("Time")), Command::EditTimeSource);
    EXPECT_EQ(CommandForToolbarKey(QStringLiteral("PrintS")), Command::PrintSetup);
    // Near misses: captions in place of keys, a lower-case first letter and a blank at the end.
    // Each must give no command, with no trimming or folding of case.
    for (const char* none : {"Index", "Disk Time", "song", "Print Set", "", "Load "})
        EXPECT_FALSE(CommandForToolbarKey(QString::fromUtf8(none)).has_value()) << none;
}

TEST_F(CommandFixture, PreviewClicksOpenTheirEditors)
{
    // The recorders matter here: real editors would open dialogs and hold up the test.
    recordOthers();
    struct Case {
        const char* element;
        std::vector<Command> commands;
    };
    // A click can run several commands in turn: Label4 runs the time and source editor and then
    // the index editor. An empty list means that a click on that element does nothing.
    const Case cases[] = {
        {"txtT", {Command::EditTitle}},
        {"txtTC", {Command::EditTitle}},
        {"txtTR", {Command::EditTitle}},
        {"txtA", {Command::EditIndex}},
        {"txtAC", {Command::EditIndex}},
        {"txtAR", {Command::EditIndex}},
        {"Label1", {Command::EditRear}},
        {"Label2", {Command::EditRear}},
        {"Label3", {Command::EditRear}},
        {"Label4", {Command::EditTimeSource, Command::EditIndex}},
        {"Label5", {}},
        {"lblDamy", {}},
        {"Line1", {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        // Sends the window's signal directly, so this loop tests the step from element name to
        // command without depending on where the element lies in the preview.
        emit window->previewElementClicked(QString::fromUtf8(c.element));
        EXPECT_EQ(ran, c.commands) << c.element;
    }

    // A real click on the index header, whose first dialog the user cancelled.
    ran.clear();
    PreviewCanvas* canvas = window->canvas();
    // Positions on the label are in millimetres, and the scale of the canvas turns them into
    // pixels, so the click lands on the header at whatever size the preview has.
    const QPoint header = (QPointF(20, 12) * canvas->pixelsPerMm()).toPoint();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, header);
    // The recorders report nothing back, yet both commands ran: the second does not wait for a
    // success of the first.
    EXPECT_EQ(ran, (std::vector<Command>{Command::EditTimeSource, Command::EditIndex}));

    // Pressed on the header but released on the index: no click.
    ran.clear();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, header);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier,
                        (QPointF(40, 60) * canvas->pixelsPerMm()).toPoint());
    EXPECT_TRUE(ran.empty());
}

TEST_F(CommandFixture, NewResetsTheLabelSetAndKeepsTheDirectory)
{
    doc.TitleText = QStringLiteral("古いタイトル");
    doc.SealShape = 2;
    state.FileDialogMode = QStringLiteral("読込");
    // The preview is first made to show the old title. Without this the empty title found later
    // would not prove a redraw.
    window->redrawPreview();
    ASSERT_EQ(window->previewElements().txtT.text, QStringLiteral("古いタイトル"));
    const QString dirBefore = state.CurrentDir;
    // Taken before the command runs, as New overwrites doc; it is compared with the backup at the
    // end.
    const QByteArray before = LabelFile::Serialize(doc);
    window->runCommand(Command::New);
    // Comparing the saved form covers everything that goes into a label file without naming the
    // fields here.
    EXPECT_EQ(LabelFile::Serialize(doc), LabelFile::Serialize(DefaultLabelDocument()));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("new.mdc"));
    EXPECT_EQ(state.CurrentDir, dirBefore);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window->previewElements().txtT.text.isEmpty());  // redrawn at once
    // The label set thrown away is in backup.mdc, as the manual promises; nothing else is written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("backup.mdc")});
    EXPECT_EQ(ReadBytes(dir.filePath("backup.mdc")), before);
}

TEST_F(CommandFixture, NewWhoseBackupFailsAsksFirst)
{
    doc.TitleText = QStringLiteral("古いタイトル");
    // This folder does not exist, so writing the backup is bound to fail.
    state.CurrentDir = DirWithSeparator(dir) + QStringLiteral("vanished/");
    // Cancel comes first because it must leave the label untouched. Ok then clears the title, and
    // no round after it needs the old one.
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
        messages.shown.clear();
        messages.answers = {answer};
        window->runCommand(Command::New);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(
            messages.shown[0].text.startsWith(QStringLiteral("バックアップファイルを書き込めませんでした。")));
        // The message has to give both the file that failed and the reason, so the user can judge
        // whether to go on.
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("vanished/backup.mdc")));
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("保存先のフォルダがありません。")));
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OkCancel);
        // Ok goes ahead without a backup and empties the title; Cancel keeps the label as it was.
        EXPECT_EQ(doc.TitleText, answer == MsgAnswer::Ok ? QString() : QStringLiteral("古いタイトル"));
    }
}

TEST_F(CommandFixture, AboutBox)
{
    // Set inside the dialog steps and checked at the end. If no dialog opened, the steps would not
    // run, and their checks would pass unnoticed.
    bool seen = false;
    OnModal([&](QDialog* about) {
        seen = true;
        EXPECT_EQ(about->objectName(), QStringLiteral("frmAbout"));
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(about->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
        const Qt::WindowFlags f = about->windowFlags();
        // Masks all four hints at once, so a single one of them being set fails the check.
        EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint));
        // No title bar of the window manager, whose buttons some window managers
        // draw whatever the hints say; the box shows its caption itself.
        EXPECT_TRUE(f & Qt::FramelessWindowHint);
        auto* bar = about->findChild<QLabel*>(QStringLiteral("CaptionBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), QStringLiteral("About"));
        // The bar must lie along the top edge and span the box, leaving at most a pixel of frame
        // at the top and two across the width.
        EXPECT_LE(bar->y(), 1);
        EXPECT_GE(bar->width(), about->width() - 2);
        // The box has no title bar to drag, so its own bar must move it. Pressed at (20, 5) and
        // moved to (50, 25), it has to shift by (30, 20).
        const QPoint from = about->pos();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 5));
        // Built by hand so that the left button counts as held during the move and the position on
        // the screen is given along with the one in the bar.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 25), bar->mapToGlobal(QPointF(50, 25)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 25));
        EXPECT_EQ(about->pos(), from + QPoint(30, 20));
        for (QLabel* l : about->findChildren<QLabel*>()) {
            if (l != bar) {
                // The other labels must start below the bar, so that it covers none of them.
                EXPECT_GE(l->y(), bar->geometry().bottom()) << l->objectName().toStdString();
            }
        }
        // Both are looked for by content, the caption by its text and the icon by having a
        // picture, so neither label needs a particular name.
        bool caption = false, icon = false;
        for (QLabel* l : about->findChildren<QLabel*>()) {
            if (l->text() == QStringLiteral("ﾎﾟﾙｶ･ｽﾀｼﾞｵ QORV95 Ver2.2"))
                caption = l->palette().color(QPalette::Window) == QColor(0xC0, 0xFF, 0xC0);
            if (!l->pixmap().isNull())
                icon = true;
        }
        EXPECT_TRUE(caption);
        EXPECT_TRUE(icon);
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("了解"));
        EXPECT_TRUE(ok->isDefault());
        // The button belongs in the lower left quarter of the box: its centre is left of the
        // middle and below it.
        EXPECT_LT(ok->geometry().center().x(), about->width() / 2);
        EXPECT_GT(ok->geometry().center().y(), about->height() / 2);
        QTest::keyClick(about, Qt::Key_Return);  // the default button closes it
        EXPECT_FALSE(about->isVisible());
    });
    window->runCommand(Command::About);
    EXPECT_TRUE(seen);
}

TEST_F(CommandFixture, F1AndTheHelpCommandOpenOneHelpWindowWithTheManual)
{
    // The viewer already exists as a child of the window before help is first asked for; it is
    // also the way to reach the help window below.
    auto* viewer = window->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    // The old help file name is mapped to a page in the program's resources, so help does not need
    // a file on disk.
    EXPECT_EQ(HelpViewer::documentFor(QStringLiteral("Qorv95.hlp")),
              QUrl(QStringLiteral("qrc:/help/Qorv95.html")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/Qorv95.html")));

    QTest::keyClick(window->canvas(), Qt::Key_F1);
    HelpDialog* help = viewer->dialog();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->browser()->toPlainText();
    // A sample of words from different parts of the manual, to show that the page has really
    // loaded and not just that a window opened.
    for (const char* topic : {"新規", "保存", "CSV", "backup.mdc", "切り取り線", "2.1", "1.0", "データベース",
                              "ﾌｧｲﾙ選択", "プリンタの設定", "存在しないフォント名"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;

    window->runCommand(Command::Help);
    EXPECT_EQ(viewer->dialog(), help);  // the same window, brought to the front
    // Counts the help windows under the main window, so a second one made by the command would be
    // noticed even if the viewer pointed to the first.
    EXPECT_EQ(window->findChildren<HelpDialog*>().size(), 1);
    help->close();
}

TEST_F(CommandFixture, F1InAModalDialogOpensTheHelpAboveIt)
{
    bool helpShown = false;
    OnModal([&](QDialog* about) {
        // Nested because F1 is pressed while the about box is open. The steps for the help window
        // have to be in place before the key is sent.
        OnModal([&](QDialog* help) {
            // The help must have the open dialog as its parent, not the main window. A window
            // outside the modal dialog would be blocked by it.
            helpShown = qobject_cast<HelpDialog*>(help) != nullptr && help->parentWidget() == about;
        });
        QTest::keyClick(about, Qt::Key_F1);
        EXPECT_TRUE(about->isVisible());  // F1 does not close the dialog it was pressed in
    });
    window->runCommand(Command::About);
    EXPECT_TRUE(helpShown);
}

TEST_F(CommandFixture, TheFontDialogsHelpOpensTheManualAtTheFontPage)
{
    const FontChoice start{QStringLiteral("ＭＳ Ｐゴシック"), 9};
    // Help can be reached by the button and by F1 in the face box. Both must lead to the same
    // place in the manual.
    for (bool byButton : {true, false}) {
        FontDialog font(fonts, start, DialogFlag::FontPrinterFonts | DialogFlag::FontShowHelp, window.get());
        QUrl shown;
        OnModal([&](QDialog* d) {
            // Makes sure that the steps run on the font dialog itself before they press anything
            // in it.
            ASSERT_EQ(d, &font);
            OnModal([&](QDialog* help) {
                if (auto* h = qobject_cast<HelpDialog*>(help))
                    shown = h->browser()->source();
            });
            if (byButton)
                font.helpButton()->click();
            else
                QTest::keyClick(font.faceBox(), Qt::Key_F1);
            EXPECT_TRUE(font.isVisible());  // the help opens above it
            // Ends the exec() below, which would otherwise go on waiting for the user.
            font.reject();
        });
        font.exec();
        // The part after # picks the place within the manual. If no help window opened, shown
        // stays empty and this fails.
        EXPECT_EQ(shown, QUrl(QStringLiteral("qrc:/help/Qorv95.html#font"))) << byButton;
    }
    QFile manual(QStringLiteral(":/help/Qorv95.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // An address with a missing anchor would still open the manual, only not at the font page. So
    // the anchor must be in the text, right before that heading.
    EXPECT_TRUE(
        QString::fromUtf8(manual.readAll()).contains(QStringLiteral("<a name=\"font\"></a>フォントの画面")));
}

TEST_F(CommandFixture, QuitAsksTheMainWindowToClose)
{
    // The answer is set in advance, because Quit asks its question before runCommand returns.
    messages.answers = {MsgAnswer::Cancel};
    window->runCommand(Command::Quit);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("本当に終了しますか？"));
    // The backup is there even though the user chose to stay, so it does not depend on the answer.
    EXPECT_TRUE(QFile::exists(dir.filePath("backup.mdc")));

    messages.answers = {MsgAnswer::Ok};
    window->runCommand(Command::Quit);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CommandFixture, SaveAndLoadGoThroughTheFileSelectionDialog)
{
    doc.TitleText = QStringLiteral("保存する");
    bool saw = false;
    // The steps are in place before Save runs. They take the name offered by the dialog and press
    // its button, as a user accepting the current file would.
    OnModal([&](QDialog* d) {
        saw = d->objectName() == QStringLiteral("frmFilesel");
        EXPECT_EQ(state.FileDialogMode, QStringLiteral("保存"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtFName"))->text(), QStringLiteral("disc1.mdc"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runCommand(Command::Save);
    EXPECT_TRUE(saw);
    // The file must hold exactly the serialized label, with nothing added on the way through the
    // dialog.
    EXPECT_EQ(ReadBytes(dir.filePath("disc1.mdc")), LabelFile::Serialize(doc));

    // Changed in memory only. The file still has the earlier title, so its return after Load
    // proves that the file was read.
    doc.TitleText = QStringLiteral("変更後");
    OnModal([&](QDialog* d) {
        // One dialog serves both commands, and the mode in the shared state decides which it is.
        // It must have gone from saving to loading by now.
        EXPECT_EQ(state.FileDialogMode, QStringLiteral("読込"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtMess"))->text(),
                  QStringLiteral("読込するﾌｧｲﾙを選択"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runCommand(Command::Load);
    EXPECT_EQ(doc.TitleText, QStringLiteral("保存する"));
    EXPECT_TRUE(messages.shown.empty());
}
