#include "EditorTestSupport.h"
#include "editors/IndexDialog.h"
#include "editors/TitleDialog.h"
#include "platform/BoxText.h"
#include "platform/LongLines.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>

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
