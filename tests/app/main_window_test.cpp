#include "app/AppCommands.h"
#include "app/MainWindow.h"
#include "app/PreviewCanvas.h"
#include "app/Shutdown.h"
#include "document/LabelFile.h"
#include "support/DarkPalette.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct QuitFixture : ::testing::Test {
    QTemporaryDir dir;
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    ScriptedMessages messages;
    int databaseClosed = 0;

    void SetUp() override
    {
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        doc.TitleText = QStringLiteral("終了前");
    }
    bool quit()
    {
        return RunQuitSteps(doc, state, messages, [this] { ++databaseClosed; });
    }
};

}  // namespace

TEST_F(QuitFixture, AskingAndWritingTheBackupWhateverTheAnswer)
{
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
        messages.shown.clear();
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        QFile::remove(dir.filePath("backup.mdc"));
        messages.answers = {answer};
        EXPECT_EQ(quit(), answer == MsgAnswer::Ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("本当に終了しますか？"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Qorv終了確認"));
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(ReadBytes(dir.filePath("backup.mdc")), LabelFile::Serialize(doc));
        // The name comes back: after a cancelled quit, Save offers the open file.
        EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
        EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
        EXPECT_EQ(state.FileDialogMode, QStringLiteral("保存"));
    }
    EXPECT_EQ(databaseClosed, 2);
}

TEST_F(QuitFixture, AUtf8BackupIsWrittenSilently)
{
    doc.TitleText = QStringLiteral("Café");
    messages.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(quit());
    ASSERT_EQ(messages.shown.size(), 1u);  // the question only
    EXPECT_TRUE(ReadBytes(dir.filePath("backup.mdc")).startsWith("\xEF\xBB\xBF"));
}

TEST_F(QuitFixture, UnwritableBackupIsReportedAndQuittingStillWorks)
{
    state.CurrentDir = DirWithSeparator(dir) + "vanished/";
    messages.answers = {MsgAnswer::Ok};
    EXPECT_TRUE(quit());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("バックアップ")));
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("vanished")));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Exclamation);
}

TEST(MainWindow, ShowsTheSheetAndMapsClicksToElements)
{
    ScriptedApp app;
    app.doc.TitleText = QStringLiteral("タイトル");
    app.doc.SealCount = 2;
    MainWindow w(app.doc, app.state, app.services);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();  // the first layout runs once the window is on screen
    EXPECT_EQ(w.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ﾎﾟﾙｶ･ｽﾀｼﾞｵ QORV95 Ver2.2"));
    EXPECT_EQ(w.previewElements().txtT.text, QStringLiteral("タイトル"));

    PreviewCanvas* canvas = w.canvas();
    const double s = canvas->pixelsPerMm();
    // The whole sheet, the MD seal captions and the banner fit.
    EXPECT_GE(canvas->width(), int(135.5 * s));
    EXPECT_GE(canvas->height(), int(120.9 * s));
    EXPECT_GE(w.width() - canvas->width(), 0);

    struct Case {
        QPointF mm;
        const char* element;
    };
    const Case cases[] = {
        {{100, 20}, "txtT"}, {{40, 60}, "txtA"},   {{80, 43}, "Label1"}, {{80, 48}, "Label2"},
        {{20, 7}, "Label3"}, {{20, 12}, "Label4"}, {{100, 110}, ""},     {{2, 2}, ""},
    };
    QSignalSpy spy(&w, &MainWindow::previewElementClicked);
    for (const auto& c : cases)
        EXPECT_EQ(canvas->elementAt(c.mm * s), QString::fromLatin1(c.element)) << c.element;

    // Edits reach the preview at the next redraw.
    app.doc.TitleAlign = 2;
    app.doc.TitleText = QStringLiteral("右");
    w.redrawPreview();
    EXPECT_EQ(canvas->elementAt(QPointF(100, 20) * s), QStringLiteral("txtTR"));
    EXPECT_EQ(w.previewElements().txtTR.text, QStringLiteral("右"));
}

TEST(ActivationTracker, OnlyAReturnFromAnOwnWindowCounts)
{
    QWindow main, dialog;
    ActivationTracker t;
    EXPECT_FALSE(t.focusChanged(&main, &main, 0));     // first focus: the window shows and draws itself
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 10));  // a dialog opens
    EXPECT_TRUE(t.focusChanged(&main, &main, 20));     // and hands the focus back
    EXPECT_FALSE(t.focusChanged(nullptr, &main, 30));  // another program takes the focus
    EXPECT_FALSE(t.focusChanged(&main, &main, 40));    // and gives it back: no redraw
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 50));
    EXPECT_FALSE(t.focusChanged(nullptr, &main, 60));  // the dialog closes, focus briefly nowhere
    EXPECT_TRUE(t.focusChanged(&main, &main, 70));
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 80));
    EXPECT_FALSE(t.focusChanged(nullptr, &main, 90));  // the user left for another program from a dialog
    EXPECT_FALSE(t.focusChanged(&main, &main, 5000));  // and came back much later, to the main window
}

TEST(MainWindow, FollowsTheDesktopThemeExceptForTheSheet)
{
    DarkDesktop dark;
    ScriptedApp app;
    MainWindow window(app.doc, app.state, app.services);
    InstallAppCommands(window);
    window.show();
    const QColor themeWindow = DarkDesktopPalette().color(QPalette::Window);
    EXPECT_EQ(window.palette().color(QPalette::Window), themeWindow);
    EXPECT_EQ(window.menuBar()->palette().color(QPalette::Window), themeWindow);
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        EXPECT_EQ(bar->palette().color(QPalette::Window), themeWindow);
    // The sheet is white paper.
    auto* canvas = window.findChild<PreviewCanvas*>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->grab().toImage().pixel(2, 2), qRgb(255, 255, 255));
}

TEST(ActivationTracker, MessageBoxesAndMenusAreNoWindowToComeBackFrom)
{
    QWidget mainWidget;
    QDialog dialog;
    QMessageBox box;
    QMenu menu;
    QWindow marked;
    marked.setProperty(ActivationTracker::kPassing, true);
    for (QWidget* w :
         {&mainWidget, static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&box), static_cast<QWidget*>(&menu)})
        w->winId();
    const QWindow* main = mainWidget.windowHandle();
    const QWindow* own = dialog.windowHandle();
    ASSERT_TRUE(main && own && box.windowHandle() && menu.windowHandle());
    EXPECT_TRUE(ActivationTracker::IsPassing(box.windowHandle()));
    EXPECT_TRUE(ActivationTracker::IsPassing(menu.windowHandle()));
    EXPECT_TRUE(ActivationTracker::IsPassing(&marked));
    EXPECT_FALSE(ActivationTracker::IsPassing(own));

    ActivationTracker t;
    EXPECT_FALSE(t.focusChanged(main, main, 0));
    const QWindow* passingWindows[] = {box.windowHandle(), menu.windowHandle(), &marked};
    for (const QWindow* passing : passingWindows) {
        EXPECT_FALSE(t.focusChanged(passing, main, 10));  // a message over the main window
        EXPECT_FALSE(t.focusChanged(main, main, 20));     // closed: no return, no new layout
        EXPECT_FALSE(t.focusChanged(passing, main, 30));
        EXPECT_FALSE(t.focusChanged(nullptr, main, 40));  // gone, the focus nowhere for a moment
        EXPECT_FALSE(t.focusChanged(main, main, 50));
    }
    // A message over a dialog: the dialog's closing still counts.
    EXPECT_FALSE(t.focusChanged(own, main, 100));
    EXPECT_FALSE(t.focusChanged(box.windowHandle(), main, 110));
    EXPECT_FALSE(t.focusChanged(own, main, 120));
    EXPECT_TRUE(t.focusChanged(main, main, 130));
}

TEST(ActivationTracker, ADialogsCloseCountsOnceWhoeverSeesItFirst)
{
    QWindow main, dialog;
    ActivationTracker t;
    t.focusChanged(&main, &main, 0);
    // The command lays out first, then the focus comes back.
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 10));
    EXPECT_TRUE(t.dialogClosed(&dialog));
    EXPECT_FALSE(t.focusChanged(&main, &main, 20));
    // The focus comes back first (through nothing), then the command asks.
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 30));
    EXPECT_FALSE(t.focusChanged(nullptr, &main, 40));
    EXPECT_TRUE(t.focusChanged(&main, &main, 50));
    EXPECT_FALSE(t.dialogClosed(&dialog));
    // The focus never comes back: the command's layout is the only one, and a
    // later return from another dialog counts as usual.
    QWindow other;
    EXPECT_FALSE(t.focusChanged(&dialog, &main, 60));
    EXPECT_TRUE(t.dialogClosed(&dialog));
    EXPECT_FALSE(t.focusChanged(&other, &main, 70));
    EXPECT_TRUE(t.focusChanged(&main, &main, 80));
}

namespace {

// Real message boxes over the main window, each closed as soon as it shows.
class BoxMessages : public MessageService {
public:
    QWidget* parent = nullptr;
    int shown = 0;
    bool exposedBehind = true;  // the main window was on screen at every message

    MsgAnswer show(const QString&, const QString& title, MsgButtons, MsgIcon) override
    {
        if (++shown > 5)
            return MsgAnswer::Ok;  // a loop: stop it, the test has failed
        exposedBehind = exposedBehind && parent->windowHandle() && parent->windowHandle()->isExposed();
        QMessageBox box(parent);
        box.setWindowTitle(title);
        QTimer::singleShot(20, &box, &QMessageBox::accept);
        box.exec();
        return MsgAnswer::Ok;
    }
};

void Settle()
{
    for (int i = 0; i < 30; ++i)
        QTest::qWait(10);
}

}  // namespace

TEST(MainWindow, AFaceWithNoStandInBringsOneMessageOverTheShownWindow)
{
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    BoxMessages messages;
    FakeFontCatalogue fonts;
    fonts.missing = {doc.BaseFontName, kDefaultFace};  // not even the fallback
    ScriptedDialogBackend dialogs;
    AppServices services{messages, fonts, dialogs};
    MainWindow w(doc, state, services);
    messages.parent = &w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Settle();
    EXPECT_EQ(messages.shown, 1);
    EXPECT_TRUE(messages.exposedBehind);
    EXPECT_EQ(doc.BaseFontName, kDefaultFace);
    // Drawn in the platform's default face.
    EXPECT_EQ(fonts.font(kDefaultFace, 9, false, false).family(), QFont().family());
}

TEST(MainWindow, FirstSizeIsCutToTheScreen)
{
    const QMargins frame(4, 28, 4, 4);
    const QSize wanted(578, 700);
    struct Case {
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        // 1280 x 1024 at scale 1: as wanted, at 5, 45.
        {{0, 0, 1280, 1024}, {5, 45, 578, 700}},
        // 1920 x 1200 at scale 2, a panel of 24 at the top: 960 x 576 left.
        {{0, 24, 960, 576}, {5, 24 + 28, 578, 576 - 32}},
        // Narrower than the window, on a second screen to the right.
        {{1280, 0, 400, 300}, {1280 + 4, 28, 400 - 8, 300 - 32}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::FirstGeometry(wanted, c.available, frame), c.expected) << c.available.width();
}

TEST(MainWindow, ASmallWindowScrollsTheSheetAndClicksStillReachTheElements)
{
    ScriptedApp app;
    app.doc.IndexText = QStringLiteral("1. 一曲目");
    MainWindow w(app.doc, app.state, app.services);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    EXPECT_LE(w.frameGeometry().bottom(), w.screen()->availableGeometry().bottom() + 1);

    w.resize(300, 200);
    QCoreApplication::processEvents();
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("PreviewScroll"));
    ASSERT_NE(scroll, nullptr);
    PreviewCanvas* canvas = w.canvas();
    EXPECT_EQ(scroll->widget(), canvas);
    const double s = canvas->pixelsPerMm();
    EXPECT_GE(canvas->width(), int(135.5 * s));  // the sheet keeps its full size
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());

    // Scrolled down to the index: a click there opens the index editor's element.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    const QPoint at = (QPointF(40, 100) * s).toPoint();
    ASSERT_TRUE(scroll->viewport()->rect().contains(canvas->mapTo(scroll->viewport(), at)));
    QSignalSpy spy(&w, &MainWindow::previewElementClicked);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("txtA"));

    // What the viewport shows is the sheet painted there: the card's left edge.
    const QImage shown = scroll->viewport()->grab().toImage();
    const QPoint edge = canvas->mapTo(scroll->viewport(), (QPointF(5, 100) * s).toPoint());
    bool lineSeen = false;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            lineSeen = lineSeen || shown.pixelColor(edge + QPoint(dx, dy)) != QColor(Qt::white);
    EXPECT_TRUE(lineSeen);
}
