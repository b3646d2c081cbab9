#include "EditorTestSupport.h"
#include "editors/IndexDialog.h"
#include "editors/TitleDialog.h"
#include "platform/BoxText.h"
#include "platform/LongLines.h"
#include "support/InputMethod.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>

namespace {

using LongLineEditors = EditorFixture;

// One line of `chars` characters with blanks, kana, a surrogate pair and a combining mark.
QString longLine(qsizetype chars)
{
    const QString piece = QStringLiteral("夏の日 Summer 𠮷野家 ｶﾞ\u3099 ");
    QString s;
    while (s.size() < chars)
        s += piece;
    s.truncate(chars);
    return s;
}

// The box must not hold the line as one paragraph: that one would be laid out whole.
void ExpectLaidOutInPieces(QPlainTextEdit* box)
{
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->document()->blockCount(), 1);
    for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next()) {
        ASSERT_LE(b.length() - 1, LongLines::kLongLine);
        const QTextBlock next = b.next();
        if (!next.isValid() || next.text().isEmpty() || b.text().isEmpty())
            continue;
        // Never inside a character as the user sees it (a surrogate pair, a base with its marks).
        const QString around = b.text().right(8) + next.text().left(8);
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around);
        graphemes.setPosition(int(std::min<qsizetype>(8, b.text().size())));
        EXPECT_TRUE(graphemes.isAtBoundary()) << b.blockNumber();
    }
}

}  // namespace

TEST_F(LongLineEditors, AVeryLongTitleOrIndexLineComesBackAsItWas)
{
    const QString line = longLine(1 << 20);
    doc.TitleText = QStringLiteral("一行目\r\n") + line + QStringLiteral("\r\n") + line.left(5000);
    // No blank to cut after: marks and surrogate pairs everywhere.
    QString noBlanks;
    while (noBlanks.size() < 20000)
        noBlanks += QStringLiteral("ｶﾞ\u3099𠮷あ\u0301");
    doc.IndexText = line + QStringLiteral("\r\n") + noBlanks;
    const LabelDocument before = doc;
    {
        TitleDialog d(doc, services);
        d.show();
        ExpectLaidOutInPieces(Child<QPlainTextEdit>(&d, "txtTitle"));
        Click(&d, "cmdOK");
    }
    {
        IndexDialog d(doc, services);
        d.show();
        ExpectLaidOutInPieces(Child<QPlainTextEdit>(&d, "txtSong"));
        Click(&d, "cmdOK");
    }
    EXPECT_TRUE(doc.TitleText == before.TitleText);
    EXPECT_TRUE(doc.IndexText == before.IndexText);
}

TEST(LongLines, EditsInsideALongLineKeepItOneLine)
{
    QPlainTextEdit box;
    const QString line = longLine(3 * LongLines::kLongLine + 100);
    LongLines::SetBoxText(box, QStringLiteral("a\n") + line + QStringLiteral("\nb"));
    ASSERT_GT(box.document()->blockCount(), 4);

    // Typing at the start of the second piece: the line stays one line.
    const QTextBlock second = box.document()->findBlockByNumber(2);
    QTextCursor c(second);
    c.insertText(QStringLiteral("X"));
    const qsizetype cut = second.position() - 2 - 1;  // in the line, where the piece began
    QString expected = line;
    expected.insert(cut, u'X');
    EXPECT_EQ(LongLines::BoxText(box), QStringLiteral("a\n") + expected + QStringLiteral("\nb"));

    // Enter in the middle of a piece is a real line end.
    QTextCursor mid(box.document()->findBlockByNumber(3));
    mid.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    mid.insertBlock();
    const QString text = LongLines::BoxText(box);
    EXPECT_EQ(text.count(u'\n'), 3);
    EXPECT_EQ(QString(text).remove(u'\n'), QStringLiteral("a") + expected + QStringLiteral("b"));

    // Normal texts go in as they are, line for line.
    LongLines::SetBoxText(box, QStringLiteral("一\n\n二\n"));
    EXPECT_EQ(box.document()->blockCount(), 4);
    EXPECT_EQ(LongLines::BoxText(box), QStringLiteral("一\n\n二\n"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("一\n\n二\n"));
}

TEST(LongLines, BackspaceAndDeleteAtACutTakeTheCharacterBeyondIt)
{
    QPlainTextEdit box;
    QString line;
    while (line.size() < 2 * LongLines::kLongLine + 10)
        line += QStringLiteral("abcdefghij");
    LongLines::SetBoxText(box, line);
    const QTextBlock second = box.document()->findBlockByNumber(1);
    ASSERT_TRUE(second.isValid());
    const qsizetype cut = second.position() - 1;  // in the line

    QTextCursor c(second);
    box.setTextCursor(c);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QString expected = line;
    expected.remove(cut - 1, 1);
    EXPECT_EQ(LongLines::BoxText(box), expected);

    c = QTextCursor(box.document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    box.setTextCursor(c);
    QTest::keyClick(&box, Qt::Key_Delete);
    expected.remove(cut - 1, 1);
    EXPECT_EQ(LongLines::BoxText(box), expected);
    EXPECT_GT(box.document()->blockCount(), 2);  // the cut stays
}

namespace {

// `count` short lines ("1", "12", "", …), CR LF between them.
QString shortLines(int count, const QString& lineEnd = QStringLiteral("\r\n"))
{
    QString s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += lineEnd;
        s += QString::number(i % 100).left(i % 3);
    }
    return s;
}

// Many lines must not cost a paragraph each, and no paragraph may be long.
void ExpectFewParagraphs(QPlainTextEdit* box, qsizetype chars)
{
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->document()->blockCount(), 2 * chars / LongLines::kLongLine + 2);
    for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next())
        ASSERT_LE(b.length() - 1, LongLines::kLongLine);
}

}  // namespace

TEST_F(LongLineEditors, ManyShortLinesComeBackAsTheyWere)
{
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"short lines", shortLines(200'000)},
        {"a long line among them", shortLines(20'000) + QStringLiteral("\r\n") + longLine(50'000) +
                                       QStringLiteral("\r\n") + shortLines(20'000) + QStringLiteral("\r\n")},
        {"lone CR and LF", shortLines(10'000, QStringLiteral("\r")) + QStringLiteral("\n") +
                               shortLines(10'000, QStringLiteral("\n")) + QStringLiteral("\r\n\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.TitleText = c.text;
        doc.IndexText = c.text;
        {
            TitleDialog d(doc, services);
            d.show();
            ExpectFewParagraphs(Child<QPlainTextEdit>(&d, "txtTitle"), c.text.size());
            Click(&d, "cmdOK");
        }
        {
            IndexDialog d(doc, services);
            d.show();
            ExpectFewParagraphs(Child<QPlainTextEdit>(&d, "txtSong"), c.text.size());
            Click(&d, "cmdOK");
        }
        EXPECT_TRUE(doc.TitleText == c.text);
        EXPECT_TRUE(doc.IndexText == c.text);
    }
}

TEST(LongLines, EditsAmongManyLinesKeepTheLines)
{
    QPlainTextEdit box;
    const QString text = shortLines(10'000, QStringLiteral("\n"));
    LongLines::SetBoxText(box, text);
    ASSERT_LT(box.document()->blockCount(), 100);
    EXPECT_EQ(LongLines::BoxText(box), text);

    // Typing, a line end and joining two lines, as in any box.
    QTextCursor c(box.document()->findBlockByNumber(3));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
    const qsizetype at = c.position();
    c.insertText(QStringLiteral("X"));
    c.insertBlock();
    QString expected = text;
    expected.insert(at, QStringLiteral("X\n"));
    EXPECT_EQ(LongLines::BoxText(box), expected);
    c.deletePreviousChar();
    c.deletePreviousChar();
    c.deletePreviousChar();  // and the character before "X"
    expected.remove(at - 1, 3);
    EXPECT_EQ(LongLines::BoxText(box), expected);

    // A text's own line separators come back as they were.
    const QString separators = text + QChar(QChar::LineSeparator) + QStringLiteral("end");
    LongLines::SetBoxText(box, separators);
    EXPECT_EQ(LongLines::BoxText(box), separators);
    // And a short text after a packed one goes in line for line.
    LongLines::SetBoxText(box, QStringLiteral("一\n二"));
    EXPECT_EQ(box.document()->blockCount(), 2);
    EXPECT_EQ(LongLines::BoxText(box), QStringLiteral("一\n二"));
}

TEST(BoxText, LineEndsBecomeTheBoxsAndBack)
{
    const struct {
        QString stored, box, back;
    } cases[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("一"), QStringLiteral("一"), QStringLiteral("一")},
        {QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n"), QStringLiteral("a\r\nb\r\n")},
        {QStringLiteral("a\rb\nc\r"), QStringLiteral("a\nb\nc\n"), QStringLiteral("a\r\nb\r\nc\r\n")},
        {QStringLiteral("\r\r\n\n\r"), QStringLiteral("\n\n\n\n"), QStringLiteral("\r\n\r\n\r\n\r\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToBoxText(c.stored), c.box) << c.stored.toStdString();
        EXPECT_EQ(FromBoxText(c.box), c.back) << c.stored.toStdString();
        EXPECT_EQ(FromBoxText(c.box, c.box, c.stored), c.stored);
    }
}

// A text goes into the box with any of its line ends taken as the box's own.
TEST(LongLines, CrLfLoneCrAndLoneLfAllEndALine)
{
    QStringList hundredChars;
    for (int i = 0; i < 200; ++i)
        hundredChars << QString(100, QChar(u'a' + i % 26));
    const QString line = longLine(10'000);
    const struct {
        const char* what;
        QString text;
        int blocks;  // -1: packed, fewer than 100
    } cases[] = {
        {"a short text", QStringLiteral("a\rb\r\nc\n\r"), 5},
        {"many characters, few lines", hundredChars.join(u'\r'), 200},
        {"many lines", shortLines(10'000, QStringLiteral("\r")) + QStringLiteral("\n") + shortLines(10'000), -1},
        {"a long line", QStringLiteral("一\r") + line + QStringLiteral("\r\n二"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit box;
        LongLines::SetBoxText(box, c.text);
        EXPECT_EQ(LongLines::BoxText(box), ToBoxText(c.text));
        if (c.blocks < 0)
            EXPECT_LT(box.document()->blockCount(), 100);
        else
            EXPECT_EQ(box.document()->blockCount(), c.blocks);
        EXPECT_EQ(LongLines::StoredText(box, c.text), c.text);
    }
}

// 了解 gives back the text as it was stored while the box holds its lines, and the box's lines with CR LF
// once they changed: by typing, by the word an input method was composing, or by the program.
TEST_F(LongLineEditors, OkGivesBackWhatTheBoxHolds)
{
    // Lone LFs, a lone CR and more lines than a paragraph each.
    const QString text = shortLines(6000, QStringLiteral("\n")) + QStringLiteral("\r末");
    const QString crLf = FromBoxText(ToBoxText(text));
    const struct {
        const char* what;
        std::function<void(QPlainTextEdit*)> change;
        QString stored;
    } cases[] = {
        {"untouched", [](QPlainTextEdit*) {}, text},
        {"typed and taken back",
         [](QPlainTextEdit* box) {
             Type(box, QStringLiteral("x"));
             QTest::keyClick(box, Qt::Key_Backspace);
         },
         text},
        {"typed", [](QPlainTextEdit* box) { Type(box, QStringLiteral("x")); }, crLf + QStringLiteral("x")},
        {"composed", [](QPlainTextEdit* box) { Compose(box, QStringLiteral("かぜ")); },
         crLf + QStringLiteral("かぜ")},
        {"replaced", [](QPlainTextEdit* box) { box->setPlainText(QStringLiteral("新\n二")); },
         QStringLiteral("新\r\n二")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.TitleText = text;
        doc.IndexText = text;
        TitleDialog title(doc, services);
        IndexDialog index(doc, services);
        for (auto [dialog, name] : {std::pair<QDialog*, const char*>{&title, "txtTitle"}, {&index, "txtSong"}}) {
            dialog->show();
            auto* box = Child<QPlainTextEdit>(dialog, name);
            box->setFocus();
            box->moveCursor(QTextCursor::End);
            c.change(box);
            Click(dialog, "cmdOK");
        }
        EXPECT_TRUE(doc.TitleText == c.stored);
        EXPECT_TRUE(doc.IndexText == c.stored);
    }
}
