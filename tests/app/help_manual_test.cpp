// The manual in the interface language, and the English manual beside the Japanese one.
#include "app/HelpViewer.h"
#include "platform/FontDialog.h"
#include "support/InterfaceLanguage.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

QString Manual(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> Matches(const QString& text, const char* pattern)
{
    QSet<QString> found;
    for (const auto& m : QRegularExpression(QString::fromLatin1(pattern)).globalMatch(text))
        found.insert(m.captured(1));
    return found;
}

struct HelpShown {
    QUrl page;
    QString top;  // the line at the top of what the help window shows
};

// F1 in a window that names a help topic, as the font dialog does.
HelpShown HelpForTopic(const char* topic)
{
    QWidget main;
    HelpViewer viewer(QStringLiteral("Qorv95.hlp"), &main);
    QDialog window(&main);
    window.setProperty("helpTopic", QString::fromLatin1(topic));
    window.show();
    QTest::keyClick(&window, Qt::Key_F1);
    HelpDialog* help = viewer.dialog();
    if (!help)
        return {};
    QTextBrowser* browser = help->browser();
    QCoreApplication::processEvents();
    const QString top = browser->cursorForPosition(QPoint(4, 4)).block().text();
    return {browser->source(), top};
}

}  // namespace

TEST(HelpManual, TheInterfaceLanguageChoosesTheManual)
{
    const std::tuple<const char*, const char*> cases[] = {
        {"en", "qrc:/help/Qorv95.en.html"},
        {"ja", "qrc:/help/Qorv95.html"},
        {"de", "qrc:/help/Qorv95.html"},  // no manual in that language
    };
    for (const auto& [language, url] : cases)
        EXPECT_EQ(HelpViewer::documentFor(QStringLiteral("Qorv95.hlp"), QString::fromLatin1(language)),
                  QUrl(QString::fromLatin1(url)))
            << language;
    EXPECT_EQ(HelpViewer::documentFor(QStringLiteral("Qorv95.hlp")),
              QUrl(QStringLiteral("qrc:/help/Qorv95.html")));
}

TEST(HelpManual, AWindowsHelpTopicLandsOnItsSectionInTheInterfaceLanguage)
{
    const char* font = FontDialog::kHelpTopic;
    {
        const InterfaceLanguageScope english("en_US.UTF-8");
        const HelpShown shown = HelpForTopic(font);
        EXPECT_EQ(shown.page, QUrl(QStringLiteral("qrc:/help/Qorv95.en.html#font")));
        EXPECT_EQ(shown.top, QStringLiteral("The font dialog"));
        EXPECT_EQ(HelpForTopic("database").top, QStringLiteral("The label database"));
    }
    const HelpShown shown = HelpForTopic(font);
    EXPECT_EQ(shown.page, QUrl(QStringLiteral("qrc:/help/Qorv95.html#font")));
    EXPECT_EQ(shown.top, QStringLiteral("フォントの画面"));
}

TEST(HelpManual, TheEnglishManualHasEverySectionOfTheJapaneseOne)
{
    const QString japanese = Manual(QStringLiteral(":/help/Qorv95.html"));
    const QString english = Manual(QStringLiteral(":/help/Qorv95.en.html"));
    ASSERT_FALSE(japanese.isEmpty());
    ASSERT_FALSE(english.isEmpty());
    EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">")));

    const char* anchor = "<a name=\"([^\"]+)\">";
    const QSet<QString> japaneseAnchors = Matches(japanese, anchor);
    const QSet<QString> englishAnchors = Matches(english, anchor);
    EXPECT_TRUE(japaneseAnchors.contains(QString::fromLatin1(FontDialog::kHelpTopic)));
    EXPECT_EQ(englishAnchors, japaneseAnchors);
    // Links lead to anchors of their own manual.
    for (const QString& manual : {japanese, english})
        for (const QString& target : Matches(manual, "href=\"#([^\"]+)\""))
            EXPECT_TRUE(Matches(manual, anchor).contains(target)) << target.toStdString();

    // The same sections, lists and tables: a translation, not a summary.
    for (const char* element : {"<h2", "<h3", "<p", "<li", "<tr", "<table", "<code", "href=\"#"})
        EXPECT_EQ(english.count(QString::fromLatin1(element)), japanese.count(QString::fromLatin1(element)))
            << element;
    // Nothing left in Japanese but the names a user meets as they are (faces, menu entry, messages).
    QString prose = english;
    for (const char* quoted : {"<[^>]*>", "\"[^\"]*\"", "\\([^)]*\\)", "ＭＳ Ｐゴシック", "[～∥－￠￡￢＼―]"})
        prose.remove(QRegularExpression(QString::fromUtf8(quoted)));
    const QRegularExpression japaneseText(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    EXPECT_FALSE(prose.contains(japaneseText)) << prose.mid(prose.indexOf(japaneseText) - 40, 80).toStdString();
}
