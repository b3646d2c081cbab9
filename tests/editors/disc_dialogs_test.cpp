/*
 * Drives three small dialogs, for disc time and source, rear title with seal count, and seal
 * shape, against the label document held by the test fixture. A dialog is built on that document,
 * its child widgets are found by object name, and clicks or key presses work it. OK or Return
 * writes the choices back, while cmdNG or closing the window leaves the document as it was. The
 * document lives through a whole test, so later blocks start from what earlier ones stored and
 * their order matters.
 */
#include "EditorTestSupport.h"
#include "editors/DiscDialogs.h"
#include "platform/Twips.h"

namespace {

using DiscDialogs = EditorFixture;

// Lists the texts in index order, so comparing the result also pins the positions that
// setCurrentIndex relies on in these tests.
QStringList Entries(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// x() and y() are relative to the parent widget, so the comparison holds meaning while both
// buttons share one parent.
void ExpectSideBySide(QWidget* d)
{
    QWidget* ok = Child<QWidget>(d, "cmdOK");
    QWidget* ng = Child<QWidget>(d, "cmdNG");
    EXPECT_EQ(ok->y(), ng->y());
    EXPECT_LT(ok->x(), ng->x());
}

}  // namespace

TEST_F(DiscDialogs, TimeAndSourceKeepAnyText)
{
    // A full copy lets the later comparison notice a change to fields this dialog does not show,
    // too.
    const LabelDocument before = doc;
    {
        TimeSourceDialog d(doc);
        d.show();
        EXPECT_EQ(d.objectName(), QStringLiteral("frmTandS"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("時間と音源の設定"));
        auto* time = Child<QComboBox>(&d, "cmbTime");
        auto* source = Child<QComboBox>(&d, "cmbSource");
        EXPECT_EQ(Entries(time), (QStringList{"30min", "45min", "60min", "74min"}));
        EXPECT_EQ(Entries(source),
                  (QStringList{"CD", "DAT", "ｶｾｯﾄ", "MD", "DCC", "GM音源", "ﾚｺｰﾄﾞ", "ﾁｭｰﾅｰ", "生録音", "ｵｰﾌﾟﾝ"}));
        EXPECT_EQ(source->itemText(2), QString::fromUtf16(u"\uFF76\uFF7E\uFF6F\uFF84"));  // half-width
        // A combo box selects its first entry when filled. If that stayed, an empty document would
        // show "30min" here and OK would store it.
        EXPECT_EQ(time->currentText(), QString());
        EXPECT_EQ(source->currentText(), QString());
        EXPECT_TRUE(Child<QPushButton>(&d, "cmdOK")->isDefault());
        ExpectSideBySide(&d);
        EXPECT_EQ(Background(&d), QColor(255, 255, 0));
        EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("時間:"))), QColor(255, 255, 0));
        EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("音源:"))), QColor(255, 255, 0));
        Click(&d, "cmdOK");
    }
    EXPECT_EQ(doc, before);  // two empty texts

    {
        TimeSourceDialog d(doc);
        d.show();
        auto* time = Child<QComboBox>(&d, "cmbTime");
        // "80min" is not in the list: the box must take free text as well as its entries.
        Type(time->lineEdit(), QStringLiteral("80min"));
        Child<QComboBox>(&d, "cmbSource")->setCurrentIndex(2);
        time->lineEdit()->setFocus();
        // QDialog rejects on Escape by default; this dialog has to stay open, with the typed text
        // kept for the Return that follows.
        QTest::keyClick(time->lineEdit(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(time->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        // An editable combo box by default adds typed text to its list on Return, which would make
        // this 5.
        EXPECT_EQ(time->count(), 4);
    }
    EXPECT_EQ(doc.DiscTime, QStringLiteral("80min"));
    EXPECT_EQ(doc.SourceName, QStringLiteral("ｶｾｯﾄ"));

    doc.SourceName = QStringLiteral("友人のLP");
    {
        TimeSourceDialog d(doc);
        EXPECT_EQ(Child<QComboBox>(&d, "cmbTime")->currentText(), QStringLiteral("80min"));
        EXPECT_EQ(Child<QComboBox>(&d, "cmbSource")->currentText(), QStringLiteral("友人のLP"));
        // Closing the window counts as cancelling, so this "74min" is dropped and "80min" stays in
        // the document.
        Child<QComboBox>(&d, "cmbTime")->setEditText(QStringLiteral("74min"));
        d.close();
    }
    EXPECT_EQ(doc.DiscTime, QStringLiteral("80min"));
}

TEST_F(DiscDialogs, RearTitleAndSealCount)
{
    {
        RearDialog d(doc);
        d.show();
        EXPECT_EQ(d.objectName(), QStringLiteral("frmRear"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("背表紙の設定"));
        auto* seal = Child<QComboBox>(&d, "cmbSeal");
        EXPECT_FALSE(seal->isEditable());
        EXPECT_EQ(Entries(seal), (QStringList{"無し", "１枚", "２枚"}));
        // The list index is the seal count itself: a fresh document shows index 1, one seal, and
        // index 0 chosen below is stored as 0.
        EXPECT_EQ(seal->currentText(), QStringLiteral("１枚"));
        ExpectSideBySide(&d);
        EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("ﾀｲﾄﾙ:"))), QColor(255, 255, 128));
        EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("MDｼｰﾙ数:"))), QColor(255, 255, 128));
        seal->setCurrentIndex(0);
        auto* rear = Child<QLineEdit>(&d, "txtRear");
        rear->setFocus();
        Type(rear, QStringLiteral("背表紙"));
        QTest::keyClick(rear, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(doc.RearTitle, QStringLiteral("背表紙"));
    EXPECT_EQ(doc.SealCount, 0);

    {
        RearDialog d(doc);
        Child<QComboBox>(&d, "cmbSeal")->setCurrentIndex(2);
        Child<QLineEdit>(&d, "txtRear")->setText(QStringLiteral("捨てる"));
        Click(&d, "cmdNG");
    }
    EXPECT_EQ(doc.RearTitle, QStringLiteral("背表紙"));
    EXPECT_EQ(doc.SealCount, 0);

    // A count from a damaged file selects nothing and stays unless a count is chosen.
    doc.SealCount = 7;
    {
        RearDialog d(doc);
        EXPECT_EQ(Child<QComboBox>(&d, "cmbSeal")->currentIndex(), -1);
        Click(&d, "cmdOK");
    }
    // The box has no selection here, so writing its index back unchecked would store -1 in place
    // of 7.
    EXPECT_EQ(doc.SealCount, 7);
    RearDialog d(doc);
    Child<QComboBox>(&d, "cmbSeal")->setCurrentIndex(2);
    Click(&d, "cmdOK");
    EXPECT_EQ(doc.SealCount, 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DiscDialogs, SealShape)
{
    // A null choose leaves the selection as the dialog set it up, which shows what plain
    // acceptance stores.
    struct Case {
        qint16 stored;
        const char* selected;
        const char* choose;
        qint16 after;
    };
    // Values other than 0 and 1 select optMini. Unlike the seal count, an odd shape is not
    // preserved: 5 accepted untouched becomes 2. With -1, choosing optTate stores 1.
    const Case cases[] = {
        {0, "optYoko", "optTate", 1}, {1, "optTate", "optYoko", 0},  {2, "optMini", nullptr, 2},
        {5, "optMini", nullptr, 2},   {-1, "optMini", "optTate", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        doc.SealShape = c.stored;
        ShapeDialog d(doc);
        d.show();
        EXPECT_EQ(d.objectName(), QStringLiteral("frmKeijou"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("形状の設定"));
        EXPECT_TRUE(Child<QRadioButton>(&d, c.selected)->isChecked());
        if (c.choose)
            Child<QRadioButton>(&d, c.choose)->setChecked(true);
        // Escape must neither close the dialog nor undo the choice, since the Return after it
        // still stores the case's expected value.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(doc.SealShape, c.after);
    }
    // The last case left 1 in the document. Choosing optYoko would store 0, so finding 1 after
    // cmdNG proves the choice was discarded.
    ShapeDialog d(doc);
    d.show();
    struct Caption {
        const char* name;
        const char* text;
    };
    // Naming Caption in the first entry gives the braced list its element type; bare braces
    // throughout could not be deduced.
    for (const Caption& c :
         {Caption{"optYoko", "横長シール"}, {"optTate", "縦長シール"}, {"optMini", "ミニシール"}})
        EXPECT_EQ(Child<QRadioButton>(&d, c.name)->text(), QString::fromUtf8(c.text));
    EXPECT_LT(Child<QWidget>(&d, "optYoko")->y(), Child<QWidget>(&d, "optTate")->y());
    EXPECT_LT(Child<QWidget>(&d, "optTate")->y(), Child<QWidget>(&d, "optMini")->y());
    ExpectColumn(&d, {"cmdOK", "cmdNG"});
    EXPECT_GT(Child<QWidget>(&d, "cmdOK")->x(), Child<QWidget>(&d, "optYoko")->x());
    EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("ﾀｲﾄﾙ･ｼｰﾙの形状:"))), QColor(255, 255, 0));
    Child<QRadioButton>(&d, "optYoko")->setChecked(true);
    Click(&d, "cmdNG");
    EXPECT_EQ(doc.SealShape, 1);
}

// Every dialog is at least as wide as its caption needs, at the desktop's
// font and at a larger one, and its texts are whole.
TEST_F(DiscDialogs, CaptionsAndTextsAreWholeAtAnyDesktopFont)
{
    // The font is application-wide, so it has to be put back at the end or later tests would run
    // with 16 points.
    const QFont before = QApplication::font();
    for (int points : {9, 12, 16}) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
        // Built after the font is set, so the layout is worked out from the new size.
        TimeSourceDialog d(doc);
        d.show();
        EXPECT_GE(d.width(), CaptionWidth(d.windowTitle(), d.font())) << points;
        const QFontMetrics metrics(d.font());
        for (QLabel* l : d.findChildren<QLabel*>())
            EXPECT_GE(l->width(), metrics.horizontalAdvance(l->text())) << points;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            EXPECT_GE(b->width(), metrics.horizontalAdvance(b->text())) << points;
    }
    QApplication::setFont(before);
}

// A box holds 32,767 characters of one line at most: a text the user did not
// change goes back whole and byte for byte, one that was changed as the box holds it.
TEST_F(DiscDialogs, AnUneditedSpineTimeOrSourceComesBackByteForByte)
{
    // The first text is 17 characters repeated 5000 times, 85,000 in all, far beyond what the box
    // holds. The others carry line ends and a tab, which a one-line box may not keep as they are.
    const QString texts[] = {QStringLiteral("長い背表紙 Long spine ").repeated(5000),
                             QStringLiteral("一\r\n二\r三\n"), QStringLiteral("tab\there")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        doc.RearTitle = text;
        doc.DiscTime = text;
        doc.SourceName = text;
        {
            RearDialog d(doc);
            d.show();
            Click(&d, "cmdOK");
        }
        {
            TimeSourceDialog d(doc);
            d.show();
            Click(&d, "cmdOK");
        }
        // A plain truth check keeps a failure from printing 85,000 characters.
        EXPECT_TRUE(doc.RearTitle == text);
        EXPECT_TRUE(doc.DiscTime == text);
        EXPECT_TRUE(doc.SourceName == text);
    }
    // Chosen from the list, or typed, it is what the box holds.
    doc.SourceName = QStringLiteral("長い").repeated(20'000);
    {
        TimeSourceDialog d(doc);
        d.show();
        // The stored source is 40,000 characters long; a choice from the list must win over
        // handing that text back unchanged.
        Child<QComboBox>(&d, "cmbSource")->setCurrentIndex(0);
        Click(&d, "cmdOK");
    }
    EXPECT_EQ(doc.SourceName, QStringLiteral("CD"));
    {
        RearDialog d(doc);
        d.show();
        auto* rear = Child<QLineEdit>(&d, "txtRear");
        // Passing false moves the cursor without selecting, so "!" is appended to the loop's last
        // text, the short one with the tab.
        rear->end(false);
        Type(rear, QStringLiteral("!"));
        Click(&d, "cmdOK");
        // Compared with the box and not with the earlier text, because an edited title is stored
        // in the form the box gives it.
        EXPECT_EQ(doc.RearTitle, rear->text());
        EXPECT_TRUE(doc.RearTitle.endsWith(u'!'));
    }
}
