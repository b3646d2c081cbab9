// The manual in the interface language, and the English manual beside the Japanese one.
#include "app/HelpViewer.h"
#include "platform/FontDialog.h"
#include "support/InterfaceLanguage.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QXmlStreamReader>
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

// Every English translation of the program, by its Japanese source.
QHash<QString, QString> EnglishTexts()
{
    QHash<QString, QString> english;
    const QDir folder(QStringLiteral(QORV_TRANSLATIONS_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*_en.ts")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                english.insert(source, xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    return english;
}

// The first cell of each row of the manual's message table.
QStringList MessageCells(const QString& manual)
{
    const qsizetype start = manual.indexOf(QStringLiteral("<a name=\"messages\">"));
    const QString table = manual.mid(start, manual.indexOf(QStringLiteral("</table>"), start) - start);
    QStringList cells;
    for (const auto& m : QRegularExpression(QStringLiteral("<tr><td>(.*?)</td>")).globalMatch(table))
        cells << m.captured(1);
    return cells;
}

const char* const kJapaneseChar = "[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]";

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

// The English manual quotes the messages as an English user sees them (the
// Japanese text may follow in brackets), and names no button in Japanese.
TEST(HelpManual, TheEnglishManualQuotesTheProgramsEnglish)
{
    const QHash<QString, QString> english = EnglishTexts();
    ASSERT_FALSE(english.isEmpty()) << QORV_TRANSLATIONS_DIR;
    const QStringList japaneseCells = MessageCells(Manual(QStringLiteral(":/help/Qorv95.html")));
    const QString manual = Manual(QStringLiteral(":/help/Qorv95.en.html"));
    const QStringList englishCells = MessageCells(manual);
    ASSERT_FALSE(japaneseCells.isEmpty());
    ASSERT_EQ(englishCells.size(), japaneseCells.size());
    for (qsizetype i = 0; i < japaneseCells.size(); ++i) {
        const QString& japanese = japaneseCells[i];
        ASSERT_TRUE(english.contains(japanese)) << "not a message of the program: " << japanese.toStdString();
        const QString shown = english.value(japanese);
        const QStringList allowed = {shown, shown + QStringLiteral(" (") + japanese + QLatin1Char(')')};
        EXPECT_TRUE(allowed.contains(englishCells[i]))
            << englishCells[i].toStdString() << " is not " << shown.toStdString();
    }
    // Kana and kanji: a name to read, not a sample character such as ～.
    const QRegularExpression japaneseChar(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff61}-\\x{ff9f}]"));
    for (const auto& m : QRegularExpression(QStringLiteral("\"([^\"<>]*)\"")).globalMatch(manual)) {
        const QString quoted = m.captured(1);
        if (quoted != QStringLiteral("ＭＳ Ｐゴシック")) {  // a face name stays as the label file has it
            EXPECT_FALSE(quoted.contains(japaneseChar)) << quoted.toStdString();
        }
    }
}

// A line break of the source between two Japanese characters shows as a
// space in the help window.
TEST(HelpManual, TheJapaneseManualBreaksNoSentenceWithASpace)
{
    const QStringList lines = Manual(QStringLiteral(":/help/Qorv95.html")).split(u'\n');
    ASSERT_GT(lines.size(), 10);
    const QRegularExpression endsJapanese(
        QStringLiteral("%1(</?(a|b|code)[^>]*>)*\\s*$").arg(QLatin1String(kJapaneseChar)));
    const QRegularExpression startsJapanese(
        QStringLiteral("^\\s*(</?(a|b|code)[^>]*>)*%1").arg(QLatin1String(kJapaneseChar)));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_FALSE(lines[i].contains(endsJapanese) && lines[i + 1].contains(startsJapanese))
            << "line " << i + 1 << ": " << lines[i].right(20).toStdString() << " / "
            << lines[i + 1].left(20).toStdString();
}
