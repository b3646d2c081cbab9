// The interface in the user's language: English for an English user, the
// Japanese the texts are written in for everyone else; and every translation
// the program carries is complete.
#include "app/AppCommands.h"
#include "app/MainWindow.h"
#include "app/Shutdown.h"
#include "editors/DiscDialogs.h"
#include "editors/StandardDialog.h"
#include "editors/TitleDialog.h"
#include "platform/Localisation.h"
#include "support/InterfaceLanguage.h"
#include "support/ScriptedApp.h"
#include "support/ScriptedEditors.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks what a user reads in the menus, the quit question and the editors for several values of
// LANGUAGE, and that the translation files have no gaps. Each Texts value holds one language
// setting with the texts expected under it, and Cases() lists them. The first test sets the
// language for each case, builds the windows anew and compares their texts with that case. The
// second test needs no window: it reads the .ts files themselves as XML.
struct Texts {
    const char* language;  // LANGUAGE as the user set it
    // False for any language that falls back to the Japanese texts, German included. The checks
    // without an exact English text compare against this flag.
    bool translated;
    // The main window.
    QStringList menuTitles;
    QString newEntry, quitEntry, printSetupEntry, loadTip;
    // The title editor.
    QString titleCaption, ok, cancel, modify, bold, offsetLabel, offsetRefusal;
    // The lists of the rear and standard editors.
    QString noSeal, solidLine;
};

QString U(const char* text) { return QString::fromUtf8(text); }

const QString kJapaneseQuitQuestion = U("本当に終了しますか？");
const QString kJapaneseQuitTitle = U("Qorv終了確認");

// True for empty text as well. "&File" passes, while "&F/ﾌｧｲﾙ" fails at its first half-width kana.
bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
}

// The three Japanese cases differ in the language alone. The values are matched to the fields of
// Texts by position, and nearly all are strings, so two swapped lines would still compile. The
// pointer is kept and not copied: pass a literal.
Texts Japanese(const char* language)
{
    return {
        language,
        false,
        {U("&F/ﾌｧｲﾙ"), U("&E/編集"), U("&P/印刷"), U("&H/ﾍﾙﾌﾟ")},
        U("&N/新規"),
        U("&Q/終了"),
        U("&3/プリンタの設定"),
        U("読み込み"),
        U("ﾀｲﾄﾙの設定"),
        U("了解"),
        U("取消"),
        U("字変更"),
        U("ﾎﾞｰﾙﾄﾞ体"),
        U("文字位置調整（上からのmm）:"),
        U("文字位置調整（上からのmm）に入力された「abc」は使えません。\n0から30までの数値を入力してください。"),
        U("無し"),
        U("実線")};
}

std::vector<Texts> Cases()
{
    // The last case has the list form of LANGUAGE, with British English first and plain English
    // after it.
    return {
        Japanese(""),             // the tests' C.UTF-8
        Japanese("ja_JP.UTF-8"),  // a Japanese user
        Japanese("de_DE.UTF-8"),  // any other language keeps the Japanese texts
        {"en_GB:en",
         true,
         {U("&File"), U("&Edit"), U("&Print"), U("&Help")},
         U("&New"),
         U("&Quit"),
         U("Print &Setup"),
         U("Load a label file"),
         U("Title Settings"),
         U("OK"),
         U("Cancel"),
         U("Font..."),
         U("Bold"),
         U("Text offset (mm from top):"),
         U("\"abc\" cannot be used as the text offset (mm from top).\nEnter a number from 0 to 30."),
         U("None"),
         U("Solid")},
    };
}

QAction* Entry(MainWindow& window, const char* name)
{
    // ASSERT macros work only in functions that return void, so a missing entry is recorded with
    // EXPECT and its name.
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Collects the text of every label below the widget, for a label that is looked up by what it says
// and not by an object name.
QStringList LabelTexts(QWidget& w)
{
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

}  // namespace

TEST(InterfaceLanguage, MenusMessagesAndEditorsSpeakTheUsersLanguage)
{
    for (const Texts& c : Cases()) {
        SCOPED_TRACE(c.language);
        // Declared ahead of the windows and dialogs of this round, so it is destroyed after them
        // and the language holds for their whole life.
        InterfaceLanguageScope language(c.language);
        // A translation may be installed for the English case only; "de_DE.UTF-8" must install
        // none.
        EXPECT_EQ(language.installed > 0, c.translated);

        ScriptedApp app;
        {
            MainWindow window(app.doc, app.state, app.services);
            InstallAppCommands(window);
            // The program's name is no text to translate.
            EXPECT_EQ(window.windowTitle(), kMainCaption);
            QStringList titles;
            for (QAction* a : window.menuBar()->actions())
                titles << a->text();
            // Comparing whole lists also catches a menu that is missing, added or out of order.
            EXPECT_EQ(titles, c.menuTitles);
            EXPECT_EQ(Entry(window, "mnuNew")->text(), c.newEntry);
            EXPECT_EQ(Entry(window, "mnuQuit")->text(), c.quitEntry);
            EXPECT_EQ(Entry(window, "mnuPrintset")->text(), c.printSetupEntry);
            QToolBar* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
            ASSERT_NE(toolbar, nullptr);
            auto* load = toolbar->findChild<QAction*>(QStringLiteral("Load"));
            ASSERT_NE(load, nullptr);
            EXPECT_EQ(load->toolTip(), c.loadTip);
            // The action's text stays "Load" in every language; only its tip is translated.
            EXPECT_EQ(load->text(), QStringLiteral("Load"));
            // Every entry, not only the ones above, has its text.
            for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
                for (QAction* a : menu->actions()) {
                    // A separator usually has no text, and empty text counts as ASCII, which would
                    // fail the Japanese cases.
                    if (a->isSeparator())
                        continue;
                    const QString text = a->text();
                    const bool ascii = std::all_of(text.begin(), text.end(),
                                                   [](QChar ch) { return ch.unicode() < 0x80; });
                    // This works both ways: an English entry must be ASCII throughout, and a
                    // Japanese one needs at least one other character. A new entry named just
                    // "PDF" would therefore fail in the Japanese cases.
                    EXPECT_EQ(ascii, c.translated) << text.toStdString();
                }
            }
        }

        const QTemporaryDir dir;
        app.state.CurrentDir = DirWithSeparator(dir);
        app.state.CurrentFileName = QStringLiteral("disc.mdc");
        // Cancel is the scripted answer to the quit question, so the steps must return false after
        // this single message.
        app.messages.answers = {MsgAnswer::Cancel};
        EXPECT_FALSE(RunQuitSteps(app.doc, app.state, app.messages, [] {}));
        ASSERT_EQ(app.messages.shown.size(), 1u);
        // Their English is the quit steps' own: English means another text, in Latin letters.
        const ShownMessage& question = app.messages.shown[0];
        // In the Japanese cases the text must match exactly. In the English case it only has to
        // differ here and be ASCII below.
        EXPECT_EQ(question.text != kJapaneseQuitQuestion, c.translated) << question.text.toStdString();
        EXPECT_EQ(question.title != kJapaneseQuitTitle, c.translated) << question.title.toStdString();
        EXPECT_TRUE(!c.translated || (IsAscii(question.text) && IsAscii(question.title)));

        // Has a message list of its own, so the quit question shown above is not counted in the
        // check for one message below.
        ScriptedEditors editors;
        {
            TitleDialog title(editors.doc, editors.services);
            EXPECT_EQ(title.windowTitle(), c.titleCaption);
            for (const auto& [name, text] :
                 {std::pair{"cmdOK", c.ok}, {"cmdNG", c.cancel}, {"cmdModify", c.modify}, {"chkBold", c.bold}}) {
                auto* button = title.findChild<QAbstractButton*>(QString::fromLatin1(name));
                ASSERT_NE(button, nullptr) << name;
                EXPECT_EQ(button->text(), text) << name;
            }
            EXPECT_TRUE(LabelTexts(title).contains(c.offsetLabel)) << LabelTexts(title).join(u'|').toStdString();
            // Not a number, so OK must refuse it. The expected refusal quotes this same "abc", so
            // the two have to be changed together.
            title.findChild<QLineEdit*>(QStringLiteral("txtTPos"))->setText(QStringLiteral("abc"));
            title.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            ASSERT_EQ(editors.messages.shown.size(), 1u);
            EXPECT_EQ(editors.messages.shown[0].text, c.offsetRefusal);
        }
        {
            // The combo boxes are checked by their first item only, as a sample of each list.
            RearDialog rear(editors.doc);
            EXPECT_EQ(rear.findChild<QComboBox*>(QStringLiteral("cmbSeal"))->itemText(0), c.noSeal);
            StandardDialog standard(editors.doc, editors.services);
            EXPECT_EQ(standard.findChild<QComboBox*>(QStringLiteral("cmbWaku"))->itemText(0), c.solidLine);
            // The sources are stored in the label as chosen: never translated.
            TimeSourceDialog timeSource(editors.doc);
            EXPECT_EQ(timeSource.findChild<QComboBox*>(QStringLiteral("cmbSource"))->itemText(2), U("ｶｾｯﾄ"));
        }
    }
}

// A translation left unfinished or empty shows the Japanese text in the
// middle of an English window.
TEST(InterfaceLanguage, EveryTranslationIsFinished)
{
    const QDir folder(QStringLiteral(QORV_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << QORV_TRANSLATIONS_DIR;
    // Counted over all files, so that files in which no translation is found cannot pass as
    // complete.
    int messages = 0;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        // Carries the text from a source element to the translation that follows it, to name the
        // message in a failure.
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // Read before the element's text, because readElementText() moves the reader on to
                // the end tag, where the attributes are gone.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // A text with a count has one form per number ("1 track", "2 tracks").
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                ++messages;
                // An unfinished entry fails even when it has text. An empty one fails only without
                // a type, so entries marked in another way, such as vanished ones, may be empty.
                if (type == QLatin1String("unfinished"))
                    ADD_FAILURE() << name.toStdString() << ": \"" << source.toStdString()
                                  << "\" is left unfinished";
                else if (text.isEmpty() && type.isEmpty())
                    ADD_FAILURE() << name.toStdString() << ": \"" << source.toStdString()
                                  << "\" has an empty translation";
            }
        }
        // Malformed XML also ends the loop above, so without this check a file broken half-way
        // would count as read to its end.
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    EXPECT_GT(messages, 0);
}
