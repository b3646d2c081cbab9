#include "app/AppCommands.h"
#include "app/MainWindow.h"
#include "app/PreviewCanvas.h"
#include "app/Shutdown.h"
#include "document/LabelFile.h"
#include "support/DarkPalette.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    ScriptedMessages messages;
    FakeFontCatalogue fonts;
    ScriptedDialogBackend dialogs;
    AppServices services{messages, fonts, dialogs};
    doc.TitleText = QStringLiteral("タイトル");
    doc.SealCount = 2;
    MainWindow w(doc, state, services);
    w.show();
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
    doc.TitleAlign = 2;
    doc.TitleText = QStringLiteral("右");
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
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    ScriptedMessages messages;
    FakeFontCatalogue fonts;
    ScriptedDialogBackend dialogs;
    AppServices services{messages, fonts, dialogs};
    MainWindow window(doc, state, services);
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
