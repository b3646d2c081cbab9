// Qt's own texts in Japanese, and a proportional face for menus and dialogs.
#include "platform/Localisation.h"
#include "platform/QtCommonDialog.h"
#include "support/AnsweredBackend.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Walks every button box below the dialog, however deeply nested, and keeps Qt's order of boxes
// and buttons. Two calls on an unchanged dialog therefore give equal lists, which the comparison
// of `afterChange` with `shown` relies on.
QStringList ButtonTexts(QDialog& dialog)
{
    QStringList texts;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
    return texts;
}

}  // namespace

TEST(Localisation, QtsOwnTextsAreJapaneseAndThePrinterSetUpConfirmsWithOk)
{
    // An assertion, not an expectation: without the catalogue each text below would stay English
    // and the failures would hide the cause.
    ASSERT_TRUE(InstallQtTranslation(*qApp)) << "install qt6-translations-l10n";
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // The English text is the lookup key, so it has to match Qt's source string to the letter,
    // line break included. A failed lookup returns the key itself, hence the inequality check
    // below; `%1` must survive translation because the file name is put in there.
    const QString replace = QCoreApplication::translate("QFileDialog",
                                                        "%1 already exists.\nDo you want to replace it?");
    EXPECT_TRUE(replace.contains(QStringLiteral("%1")));
    EXPECT_NE(replace, QStringLiteral("%1 already exists.\nDo you want to replace it?"));

    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    QStringList shown, afterChange;
    QString title;
    // Stands in for the user while `setupPrinter()` runs. It captures the locals by reference, so
    // they have to be declared before it and outlive that call.
    backend.answer = [&](QDialog& dialog) {
        dialog.show();
        title = dialog.windowTitle();
        shown = ButtonTexts(dialog);
        // Another printer chosen in the dialog keeps the set-up's button.
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            printers && printers->count() > 1)
            printers->setCurrentIndex((printers->currentIndex() + 1) % printers->count());
        // With fewer than two printers nothing was switched and this is merely a second reading.
        // With three printers and the last one current, (2 + 1) % 3 picks index 0.
        afterChange = ButtonTexts(dialog);
        return int(QDialog::Rejected);
    };
    CommonDialog cd(backend);
    const PrinterSetupResult result = cd.setupPrinter();
    // A rejected dialog is neither an error nor a choice, so both have to be false.
    EXPECT_FALSE(result.failed());
    EXPECT_FALSE(result.choice());
    EXPECT_TRUE(shown.contains(QStringLiteral("OK"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("キャンセル"))) << shown.join(u'|').toStdString();
    // Searching the joined string finds the word inside a longer button text too;
    // `QStringList::contains` would only match a whole text.
    EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("印刷")));
    EXPECT_EQ(afterChange, shown);
    EXPECT_EQ(title, QStringLiteral("プリンタの設定"));
}

// Qt's Japanese leaves parts of the printer set-up in English; ours fills them.
// Margins and pages per sheet, which the print never uses, are not offered.
TEST(Localisation, ThePrinterSetUpIsJapaneseThroughAndOffersNoUnusedPageSettings)
{
    ASSERT_TRUE(InstallQtTranslation(*qApp)) << "install qt6-translations-l10n";
    struct Text {
        const char* context;
        const char* source;
        const char* japanese;
    };
    const Text texts[] = {
        {"QPrintSettingsOutput", "Pages", "ページ指定"},
        {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
        {"QPrintSettingsOutput", "Off", "しない"},
        {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
        {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
        {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source), QString::fromUtf8(t.japanese)) << t.source;
    // Qt's own translation still answers what it has.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));

    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    QString duplexTitle;
    bool propertiesShown = false, marginsShown = true, perSheetShown = true;
    backend.answer = [&](QDialog& dialog) {
        dialog.show();
        if (auto* duplex = dialog.findChild<QGroupBox*>(QStringLiteral("duplex")))
            duplexTitle = duplex->title();
        auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        if (properties && properties->isEnabled()) {
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (!w->inherits("QPrintPropertiesDialog") || !w->isVisible())
                        continue;
                    propertiesShown = true;
                    auto* margin = w->findChild<QWidget*>(QStringLiteral("topMargin"));
                    auto* perSheet = w->findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup"));
                    marginsShown = margin && margin->isVisibleTo(w);
                    perSheetShown = perSheet && perSheet->isVisibleTo(w);
                    static_cast<QDialog*>(w)->reject();
                }
            });
            properties->click();
        }
        return int(QDialog::Rejected);
    };
    CommonDialog cd(backend);
    cd.setupPrinter();
    EXPECT_EQ(duplexTitle, QStringLiteral("両面印刷"));
    if (!propertiesShown)
        GTEST_SKIP() << "no printer whose properties Qt shows";
    EXPECT_FALSE(marginsShown);
    EXPECT_FALSE(perSheetShown);
}

// LANGUAGE's first language we have texts for decides, then the first locale
// variable set; only English is offered beside the Japanese the texts are written in.
TEST(Localisation, TheUsersLanguageChoosesTheInterfaceLanguage)
{
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "", "", "ja"},
        {"", "", "", "C.UTF-8", "ja"},
        {"", "", "", "en_US.UTF-8", "en"},
        {"", "", "", "ja_JP.UTF-8", "ja"},
        {"", "", "", "de_DE.UTF-8", "ja"},
        {"", "", "en_GB.UTF-8", "ja_JP.UTF-8", "en"},
        {"", "C", "en_GB.UTF-8", "", "ja"},
        {"", "en_US.UTF-8", "ja_JP.UTF-8", "", "en"},
        {"ja:en", "", "", "en_US.UTF-8", "ja"},
        {"en:ja", "", "", "ja_JP.UTF-8", "en"},
        // the first entry we have texts for counts
        {"fr:en", "", "", "fr_FR.UTF-8", "en"},
        {"de_DE:ja:en", "", "", "en_US.UTF-8", "ja"},
        {"fr", "", "", "en_US.UTF-8", "en"},
        {"fr", "", "", "fr_FR.UTF-8", "ja"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = qgetenv(names[i]);
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i)
            qputenv(names[i], values[i]);
        EXPECT_EQ(InterfaceLanguage(), QString::fromLatin1(c.expected))
            << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
    }
    for (int i = 0; i < 4; ++i)
        qputenv(names[i], saved[i]);
}

// One proportional face with Japanese for the interface, whatever its language:
// a fixed-width face, or one that leaves the Japanese to a fallback, gives way.
TEST(Localisation, TheInterfaceFaceIsProportionalAndHasJapanese)
{
    const QFont before = QApplication::font();
    const QString pGothic = QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family();
    const QString pMincho = QFontInfo(QFont(QStringLiteral("IPAPMincho"))).family();
    struct Case {
        const char* language;
        const char* desktop;
        int size;
        QString expected;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "IPAGothic", 9, pGothic},  // what a Japanese locale gives
        {"C.UTF-8", "DejaVu Sans", 10, pGothic},   // C and de_DE: IPAGothic for the Japanese
        {"de_DE.UTF-8", "DejaVu Sans", 10, pGothic},
        {"en_US.UTF-8", "DejaVu Sans", 12, pGothic},  // the editors' boxes hold Japanese texts
        {"ja_JP.UTF-8", "IPAPMincho", 10, pMincho},   // a proportional face with Japanese stays
    };
    const QByteArray savedLanguage = qgetenv("LANGUAGE");
    for (const Case& c : cases) {
        qputenv("LANGUAGE", c.language);
        QApplication::setFont(QFont(QString::fromLatin1(c.desktop), c.size));
        ChooseInterfaceFont();
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), c.expected) << c.language << " " << c.desktop;
        EXPECT_EQ(QApplication::font().pointSize(), c.size) << c.language << " " << c.desktop;
    }
    qputenv("LANGUAGE", savedLanguage);
    QApplication::setFont(before);
}

// A desktop theme such as qt6ct sets its font only once the event loop runs,
// after the start-up chose the face: a fixed-width font set then gives way too.
TEST(Localisation, AFixedWidthFaceSetLaterByTheDesktopGivesWayToo)
{
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ChooseInterfaceFont();
    const QString proportional = QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family();
    QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 11));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), proportional);
    EXPECT_EQ(QApplication::font().pointSize(), 11);
    EXPECT_EQ(QFontInfo(QLabel(QStringLiteral("ラベル")).font()).family(), proportional);
    const QString mincho = QFontInfo(QFont(QStringLiteral("IPAPMincho"))).family();
    QApplication::setFont(QFont(QStringLiteral("IPAPMincho"), 12));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), mincho);
    QApplication::setFont(before);
}

// A theme such as qt6ct also gives the menus and tool buttons its font, by
// class: through QApplication::setFont those give way as well.
TEST(Localisation, TheFontsAThemeGaveTheMenusAndToolButtonsGiveWayToo)
{
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The function passed in is how the replacement gets applied. `QApplication::setFont` without
    // a class name also drops the fonts set by class, which `QGuiApplication::setFont` does not
    // touch.
    ChooseInterfaceFont([](const QFont& font) { QApplication::setFont(font); });
    for (const char* className : {"QMenu", "QMenuBar", "QToolButton"})
        QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 10), className);
    // Sets the general font only and leaves the three class fonts fixed-width, so the checks below
    // pass only if the replacement clears those too.
    QGuiApplication::setFont(QFont(QStringLiteral("IPAGothic"), 10));
    const QString proportional = QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), proportional);
    for (const char* className : {"QMenu", "QMenuBar", "QToolButton"})
        EXPECT_EQ(QFontInfo(QApplication::font(className)).family(), proportional) << className;
    ChooseInterfaceFont();
    QApplication::setFont(before);
}
