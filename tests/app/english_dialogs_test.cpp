// The platform dialogs and the file selector under an English user's language.
#include "app/FileSelectDialog.h"
#include "platform/FontDialog.h"
#include "platform/WaitIndicator.h"
#include "support/InterfaceLanguage.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The language scope is a member, so it is in force before a test body builds its first widget and
// ends with the fixture. Widgets made in a test therefore take their texts in English.
struct EnglishInterface : ::testing::Test {
    InterfaceLanguageScope english{"en_GB:en"};

    // With no translation installed, the texts would stay Japanese and every comparison would fail
    // for a misleading reason. A fatal failure here skips the test body.
    void SetUp() override { ASSERT_GT(english.installed, 0); }

    // Finds a child by type and object name. A missing child is recorded as a failure and gives an
    // empty string, so the remaining checks still run.
    template <class T>
    static QString text(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c ? c->text() : QString();
    }
};

}  // namespace

TEST_F(EnglishInterface, TheFontDialogSpeaksEnglish)
{
    FakeFontCatalogue fonts;
    // The help flag is passed because the test reads the help button. Bold without italic is
    // expected to read "Bold"; row 3 of the style list is the combined style.
    FontDialog d(fonts, FontChoice{QStringLiteral("ＭＳ 明朝"), 9, true, false}, DialogFlag::FontShowHelp);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Font"));
    EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d.helpButton()->text(), QStringLiteral("Help"));
    EXPECT_EQ(d.styleBox()->text(), QStringLiteral("Bold"));
    EXPECT_EQ(d.styleList()->item(3)->text(), QStringLiteral("Bold Italic"));
    // All label texts are gathered and searched; the ampersand marks the shortcut key and is part
    // of the text.
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("&Font:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("&Size:"))) << labels.join(u'|').toStdString();
    // What was chosen stays the stored value: the style in English changes nothing.
    EXPECT_EQ(d.choice(), (FontChoice{QStringLiteral("ＭＳ 明朝"), 9, true, false}));
}

TEST_F(EnglishInterface, TheWaitDialogSpeaksEnglish)
{
    QWidget parent;
    QtWaitIndicator wait(&parent);
    // Passes the waiting time at which the dialog is due, so the test need not sleep.
    EXPECT_TRUE(wait.waiting(WaitIndicator::kDialogAfterMs));
    ASSERT_NE(wait.dialog(), nullptr);
    EXPECT_EQ(wait.dialog()->labelText(), QStringLiteral("Waiting…"));
    const QList<QPushButton*> buttons = wait.dialog()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Cancel"));
    wait.finished();
}

TEST_F(EnglishInterface, TheFileSelectorSpeaksEnglishAndStoresTheSameState)
{
    QTemporaryDir dir;
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    state.CurrentDir = DirWithSeparator(dir);
    state.CurrentFileName = QStringLiteral("disc1.mdc");
    state.FileDialogMode = kModeSave;
    ScriptedMessages messages;
    ScriptedVolumes volumes;
    {
        FileSelectDialog d(doc, state, messages, volumes);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select File"));
        EXPECT_EQ(text<QLabel>(&d, "Label1"), QStringLiteral("File name:"));
        EXPECT_EQ(text<QLabel>(&d, "Label3"), QStringLiteral("Folders:"));
        EXPECT_EQ(text<QLineEdit>(&d, "txtMess"), QStringLiteral("Choose the file to save"));
        EXPECT_EQ(text<QPushButton>(&d, "cmdOk"), QStringLiteral("OK"));
        EXPECT_EQ(text<QPushButton>(&d, "cmdNG"), QStringLiteral("Cancel"));
        // An empty name makes OK refuse, which brings up a translated message without writing a
        // file.
        d.findChild<QLineEdit*>(QStringLiteral("txtFName"))->clear();
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Please enter a file name."));
    }
    // The mode is a stored value, never translated.
    EXPECT_EQ(state.FileDialogMode, kModeSave);

    // Only the mode differs from the first dialog, so the changed prompt comes from it.
    state.FileDialogMode = kModeLoad;
    FileSelectDialog load(doc, state, messages, volumes);
    EXPECT_EQ(text<QLineEdit>(&load, "txtMess"), QStringLiteral("Choose the file to load"));
}
