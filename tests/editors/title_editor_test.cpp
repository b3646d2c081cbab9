/*
 * Drives TitleDialog through its named widgets and checks what it shows, what it asks of the user
 * and what it writes to the label document. The tests share the fixture's document, its services
 * and its recorders of messages, common dialogs and missing fonts. A typical test sets stored
 * fields, builds the dialog from the document, types into boxes or clicks buttons, then compares
 * the document, the sample and the recorded messages. Common dialogs are played by queued steps,
 * which must be in place before the button is clicked. Several tests open a second dialog on the
 * same document to see how a stored value is shown again.
 */
#include "EditorTestSupport.h"
#include "document/Numbers.h"
#include "editors/TitleDialog.h"
#include "layout/PreviewLayout.h"
#include "support/DarkPalette.h"
#include "support/InputMethod.h"
#include "support/LocaleScope.h"

namespace {

using TitleEditor = EditorFixture;

const QString kFace = QStringLiteral("ＭＳ 明朝");

}  // namespace

TEST_F(TitleEditor, OpensOnTheDocumentWithItsControlsAndLook)
{
    // Stored lines end in CR LF, while toPlainText() gives bare line feeds, so the same text is
    // expected below with "\n" between its two lines.
    doc.TitleText = QStringLiteral("一行目\r\n二行目");
    doc.TitleFontName = kFace;
    doc.TitleFontSize = 14;
    // Flags are stored as -1 for set and 0 for clear. Other non-zero values are odd input with a
    // test of their own further down.
    doc.TitleFontBold = -1;
    doc.TitleFontItalic = 0;
    doc.TitleAlign = 1;
    doc.TitleOffsetMm = 12.5f;
    // Colours are stored with red in the lowest byte: 0x000000FF must reach the sample as
    // QColor(255, 0, 0), and 0x00FF0000 as QColor(0, 0, 255). Two different pure colours show a
    // swap of the bytes, or of text and background, at once.
    doc.TitleColor = 0x000000FF;
    doc.TitleBackColor = 0x00FF0000;
    // Copied before the dialog is built, because the constructor itself can write to the document
    // (it resets a missing face). The comparison after show() proves that opening on good values
    // changes nothing.
    const LabelDocument before = doc;
    TitleDialog d(doc, services);
    d.show();

    EXPECT_EQ(d.objectName(), QStringLiteral("frmTitle"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾀｲﾄﾙの設定"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(Child<QPlainTextEdit>(&d, "txtTitle")->toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->text(), kFace);
    EXPECT_EQ(Child<QLineEdit>(&d, "txtSize")->text(), QStringLiteral("14"));
    EXPECT_TRUE(Child<QCheckBox>(&d, "chkBold")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&d, "chkItalic")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(&d, "optC")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(&d, "txtTPos")->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc, before);

    QLabel* sample = Child<QLabel>(&d, "lblSample");
    EXPECT_EQ(sample->text(), QStringLiteral("Sample サンプル"));
    EXPECT_EQ(d.font().sampleFace(), kFace);
    EXPECT_EQ(d.font().sampleSize(), 14);
    EXPECT_TRUE(sample->font().bold());
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(0, 0, 255));

    struct Caption {
        const char* name;
        const char* text;
    };
    // Only the first entry names its type: the element type of the braced list is deduced from it,
    // and the bare pairs after it convert to Caption. Without that name the loop would not
    // compile.
    for (const Caption& c : {Caption{"cmdOK", "了解"},
                             {"cmdModify", "字変更"},
                             {"cmdColor", "表色変"},
                             {"cmdBColor", "裏色変"},
                             {"cmdNG", "取消"},
                             {"chkBold", "ﾎﾞｰﾙﾄﾞ体"},
                             {"chkItalic", "ｲﾀﾘｯｸ体"},
                             {"optL", "左"},
                             {"optC", "中央"},
                             {"optR", "右"}})
        EXPECT_EQ(Child<QAbstractButton>(&d, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    ExpectColumn(&d, {"cmdOK", "cmdModify", "cmdColor", "cmdBColor", "cmdNG"});
    // A default button would take an Enter pressed in a line edit and could end the dialog, so
    // none may be one, whichever buttons are added later.
    for (QPushButton* b : d.findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();

    EXPECT_EQ(Background(&d), QColor(255, 255, 0));
    for (const char* text : {"ﾀｲﾄﾙ:", "ﾌｫﾝﾄ:", "ｻｲｽﾞ:", "位置:"})
        EXPECT_EQ(Background(LabelWithText(&d, QString::fromUtf8(text))), QColor(255, 255, 128)) << text;
    EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("文字位置調整（上からのmm）:"))), QColor(255, 255, 0));
    EXPECT_EQ(Background(Child<QWidget>(&d, "chkBold")), SystemWindowColor());

    // The title box spans the top; the offset box is at the bottom left, the sample at the bottom right.
    QWidget* title = Child<QWidget>(&d, "txtTitle");
    QWidget* tpos = Child<QWidget>(&d, "txtTPos");
    // The places are compared with each other and not with pixel values, so the check holds
    // whatever font or style sets the widget sizes.
    EXPECT_LT(title->y(), Child<QWidget>(&d, "txtFont")->y());
    EXPECT_LT(Child<QWidget>(&d, "txtFont")->y(), Child<QWidget>(&d, "chkBold")->y());
    EXPECT_LT(Child<QWidget>(&d, "chkBold")->y(), tpos->y());
    EXPECT_LT(tpos->x(), sample->x());
}

TEST_F(TitleEditor, OkStoresEveryFieldAndCancelOrCloseStoresNothing)
{
    // The OK pass comes first and changes the shared document, so each pass starts again from the
    // default one. "close box" names no widget; it is a marker for calling close() instead of
    // clicking.
    for (const char* closing : {"cmdOK", "cmdNG", "close box"}) {
        SCOPED_TRACE(closing);
        doc = DefaultLabelDocument();
        const LabelDocument before = doc;
        // The steps are used in the order of the clicks: cmdColor takes the first and cmdBColor
        // the second. Returning true stands for the user accepting, which hands the changed Color
        // back to the dialog.
        dialogs.steps = {[](CommonDialogProperties& c) {
                             c.Color = 0x000080FF;
                             return true;
                         },
                         [](CommonDialogProperties& c) {
                             c.Color = 0x00C0FFC0;
                             return true;
                         }};
        TitleDialog d(doc, services);
        d.show();
        auto* title = Child<QPlainTextEdit>(&d, "txtTitle");
        title->setFocus();
        Type(title, QStringLiteral("上"));
        QTest::keyClick(title, Qt::Key_Return);  // a new line, not the end of the dialog
        Type(title, QStringLiteral("下"));
        EXPECT_TRUE(d.isVisible());
        Retype(Child<QLineEdit>(&d, "txtFont"), kFace);
        Retype(Child<QLineEdit>(&d, "txtSize"), QStringLiteral("20"));
        Child<QCheckBox>(&d, "chkBold")->setChecked(false);
        Child<QCheckBox>(&d, "chkItalic")->setChecked(true);
        Child<QRadioButton>(&d, "optR")->setChecked(true);
        Retype(Child<QLineEdit>(&d, "txtTPos"), QStringLiteral("7.25"));
        Click(&d, "cmdColor");
        Click(&d, "cmdBColor");
        // Accepted colours reach the sample at once, but they must get to the document through OK
        // alone; the two other ways of closing check that below.
        EXPECT_EQ(d.font().sampleColor(), 0x000080FF);
        EXPECT_EQ(d.font().sampleBackColor(), 0x00C0FFC0);

        if (QByteArray(closing) == "close box")
            d.close();
        else
            Click(&d, closing);
        // Rejected is 0, which is also what result() gives before a dialog has ended. The hidden
        // window is therefore what shows that Cancel or the close box really ended it.
        EXPECT_FALSE(d.isVisible());
        if (QByteArray(closing) != "cmdOK") {
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_EQ(doc, before);
            continue;
        }
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The Return typed above is a line feed in the box and becomes CR LF when the text is
        // stored.
        EXPECT_EQ(doc.TitleText, QStringLiteral("上\r\n下"));
        EXPECT_EQ(doc.TitleFontName, kFace);
        EXPECT_EQ(doc.TitleFontSize, 20);
        EXPECT_EQ(doc.TitleFontBold, 0);
        EXPECT_EQ(doc.TitleFontItalic, -1);
        EXPECT_EQ(doc.TitleAlign, 2);
        // 7.25 has an exact binary form, so plain equality on the float is enough here.
        EXPECT_EQ(doc.TitleOffsetMm, 7.25f);
        EXPECT_EQ(doc.TitleColor, 0x000080FF);
        EXPECT_EQ(doc.TitleBackColor, 0x00C0FFC0);
    }
}

// OK rounds a size to a whole number, with halves going to the even neighbour, and limits the
// offset to the range 0 to 30 without a message. The second dialog then shows the stored number,
// not the text that was typed.
TEST_F(TitleEditor, SizesAndOffsetsAreConvertedAndShownAgain)
{
    struct Case {
        const char* size;
        qint16 stored;
        const char* offset;
        float mm;
        const char* shown;
    };
    // The halves tell the rounding rule apart from others: 10.5 gives 10 and 8.5 gives 8, yet 11.5
    // gives 12. Offset 45 is cut to 30 and -2 is raised to 0. Spaces, a leading zero and an
    // exponent are accepted, so " 09 " gives 9 and "1.5e1" gives 15.
    const Case cases[] = {
        {"10.5", 10, "45", 30.0f, "30"},
        {"11.5", 12, "-2", 0.0f, "0"},
        {"8.5", 8, "12.5", 12.5f, "12.5"},
        {" 09 ", 9, "0.1", 0.1f, "0.1"},
        {"1.5e1", 15, "29.99999", 29.99999f, "29.99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        {
            TitleDialog d(doc, services);
            Retype(Child<QLineEdit>(&d, "txtSize"), QString::fromLatin1(c.size));
            Retype(Child<QLineEdit>(&d, "txtTPos"), QString::fromLatin1(c.offset));
            Click(&d, "cmdOK");
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_EQ(doc.TitleFontSize, c.stored);
        // Exact equality is intended: the typed text must give the same float as the literal, also
        // for 0.1 and 29.99999, which have no exact binary form. Showing it again must not add
        // digits that come from a wider type.
        EXPECT_EQ(doc.TitleOffsetMm, c.mm);
        TitleDialog again(doc, services);
        EXPECT_EQ(Child<QLineEdit>(&again, "txtSize")->text(), QString::number(c.stored));
        EXPECT_EQ(Child<QLineEdit>(&again, "txtTPos")->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Under a comma-decimal locale the boxes take the file's "2.5" and the user's
// "2,5" alike, show the file's form and store the value; a locale that writes
// a period refuses the comma.
TEST_F(TitleEditor, TheBoxesTakeTheFileFormAndTheUsersDecimalComma)
{
    struct Case {
        const char* locale;
        const char* size;
        const char* offset;
        std::optional<float> mm;  // nullopt: refused
        qint16 stored;
    };
    // In the refused row the stored size is never compared, because the loop goes on to the next
    // case before that check.
    const Case cases[] = {
        {"de_DE.UTF-8", "10,5", "2,5", 2.5f, 10},   {"de_DE.UTF-8", "11.5", "2.5", 2.5f, 12},
        {"tr_TR.UTF-8", "11,5", "0,25", 0.25f, 12}, {"tr_TR.UTF-8", "9", "12.5", 12.5f, 9},
        {"C.UTF-8", "12", "2,5", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.size + " " + c.offset);
        const LocaleScope scope(c.locale);
        // The test stops when the locale is not installed, since the boxes would otherwise be read
        // under another decimal sign and the results would mean nothing. The scope lives to the
        // end of the pass, so the second dialog opens under the same locale.
        ASSERT_TRUE(scope.set()) << "the locale is missing: scripts/setup.sh --test";
        doc.TitleOffsetMm = 2.5f;
        doc.TitleFontSize = 14;
        messages.shown.clear();
        const LabelDocument before = doc;
        {
            TitleDialog d(doc, services);
            // The loaded number is shown with a period even where the locale writes a comma; "2,5"
            // is understood when typed but never put in the box by the dialog.
            EXPECT_EQ(Child<QLineEdit>(&d, "txtTPos")->text(), QStringLiteral("2.5"));
            Retype(Child<QLineEdit>(&d, "txtSize"), QString::fromLatin1(c.size));
            Retype(Child<QLineEdit>(&d, "txtTPos"), QString::fromLatin1(c.offset));
            Click(&d, "cmdOK");
        }
        if (!c.mm) {
            // The size 12 typed in this case is valid, but it must not be stored either: one
            // refused box leaves the whole document as it was, with size 14.
            EXPECT_EQ(doc, before);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.startsWith(
                QStringLiteral("文字位置調整（上からのmm）に入力された「2,5」")));
            continue;
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(doc.TitleOffsetMm, *c.mm);
        EXPECT_EQ(doc.TitleFontSize, c.stored);
        TitleDialog again(doc, services);
        EXPECT_EQ(Child<QLineEdit>(&again, "txtTPos")->text(), Numbers::FormatSingle(*c.mm));
    }
}

// An input method commits full-width digits, signs, stops and spaces: the
// boxes read them as their ASCII forms and the document gets the number.
TEST_F(TitleEditor, TheBoxesTakeFullWidthNumbersFromAnInputMethod)
{
    struct Case {
        const char* locale;
        const char* size;
        const char* offset;
        qint16 stored;
        float mm;
    };
    // The rules for ASCII input hold after the conversion: "１０．５" is 10.5 and stored as 10, "－１"
    // is -1 and raised to 0, and "１１，５" is 11.5 under a comma locale and stored as 12.
    const Case cases[] = {
        {"ja_JP.UTF-8", "１４", "５", 14, 5.0f},         {"ja_JP.UTF-8", "１０．５", "２．５", 10, 2.5f},
        {"ja_JP.UTF-8", "　１２　", "＋３", 12, 3.0f},   {"ja_JP.UTF-8", "9", "－１", 9, 0.0f},
        {"de_DE.UTF-8", "１１，５", "２，５", 12, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.size + " " + c.offset);
        const LocaleScope scope(c.locale);
        ASSERT_TRUE(scope.set()) << "the locale is missing: scripts/setup.sh --test";
        doc.TitleOffsetMm = 1.0f;
        doc.TitleFontSize = 20;
        messages.shown.clear();
        {
            TitleDialog d(doc, services);
            for (const char* box : {"txtSize", "txtTPos"}) {
                auto* e = Child<QLineEdit>(&d, box);
                // A commit replaces the selection. Without it the new digits would join the loaded
                // number, 20 in the size box, instead of taking its place.
                e->selectAll();
                // The std::string makes this a comparison of characters; two const char pointers
                // would be compared by address.
                CommitText(e, QString::fromUtf8(box == std::string("txtSize") ? c.size : c.offset));
            }
            Click(&d, "cmdOK");
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(doc.TitleFontSize, c.stored);
        EXPECT_EQ(doc.TitleOffsetMm, c.mm);
        TitleDialog again(doc, services);
        EXPECT_EQ(Child<QLineEdit>(&again, "txtTPos")->text(), Numbers::FormatSingle(c.mm));
    }
}

// 了解 stores the word still being composed in the title box.
TEST_F(TitleEditor, OkStoresTheWordBeingComposed)
{
    doc.TitleText = QStringLiteral("はるの");
    {
        TitleDialog d(doc, services);
        d.show();
        auto* box = Child<QPlainTextEdit>(&d, "txtTitle");
        box->setFocus();
        // Composition happens at the cursor, so it is moved behind the stored text first;
        // otherwise the word would not land after "はるの".
        box->moveCursor(QTextCursor::End);
        // Text under composition is not yet part of the box's document, so toPlainText() alone
        // would miss it. OK has to bring the word in before it reads the box.
        Compose(box, QStringLiteral("かぜ"));
        Click(&d, "cmdOK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(doc.TitleText, QStringLiteral("はるのかぜ"));
}

TEST_F(TitleEditor, RefusesSizesAndOffsetsThatAreNoNumbers)
{
    struct Case {
        const char* size;
        const char* offset;
        const char* box;
    };
    // Each row has one bad box, and its last column is the start of the expected message, which
    // names that box. 32768 is one more than a qint16 holds, 0.5 rounds to the even 0 and is
    // refused like 0 itself, and 1e40 is beyond the range of a float.
    const Case cases[] = {
        {"abc", "0", "ｻｲｽﾞ"},        {"", "0", "ｻｲｽﾞ"},          {"32768", "0", "ｻｲｽﾞ"},
        {"-40000", "0", "ｻｲｽﾞ"},     {"0", "0", "ｻｲｽﾞ"},         {"0.5", "0", "ｻｲｽﾞ"},
        {"-3", "0", "ｻｲｽﾞ"},         {"１２ａ", "0", "ｻｲｽﾞ"},  // full-width is read as ASCII: "12a"
        {"12", "x", "文字位置調整"}, {"12", "", "文字位置調整"}, {"12", "1e40", "文字位置調整"},
    };
    // One copy serves all the cases, because a refusal must leave the shared document untouched
    // for the next case.
    const LabelDocument before = doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.offset);
        messages.shown.clear();
        TitleDialog d(doc, services);
        d.show();
        Retype(Child<QLineEdit>(&d, "txtSize"), QString::fromUtf8(c.size));
        Retype(Child<QLineEdit>(&d, "txtTPos"), QString::fromUtf8(c.offset));
        // A valid change beside the refused number: it must not slip into the document when
        // another box is turned down.
        Child<QPlainTextEdit>(&d, "txtTitle")->setPlainText(QStringLiteral("変更"));
        Click(&d, "cmdOK");
        // The dialog stays open after the message, so the user can correct the number without
        // typing the rest again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(doc, before);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.box)))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].title, QString());
    }
    // "字変更" refuses the same sizes before the font dialog is shown.
    messages.shown.clear();
    TitleDialog d(doc, services);
    Retype(Child<QLineEdit>(&d, "txtSize"), QStringLiteral("大"));
    Click(&d, "cmdModify");
    // The size is read before the common dialog is opened. A refused one leaves no recorded call,
    // one message that quotes the typed text, and the box as the user left it.
    EXPECT_TRUE(dialogs.calls.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("「大」")));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtSize")->text(), QStringLiteral("大"));
}

// The font button first reads the boxes, hands them to the font dialog, and keeps that reading
// even when the user cancels: "09" comes back as "9" and the sample takes the typed face, size and
// styles. The document still waits for OK.
TEST_F(TitleEditor, FontDialogCancelledRewritesTheBoxesAndMovesThemToTheSample)
{
    TitleDialog d(doc, services);
    Retype(Child<QLineEdit>(&d, "txtFont"), kFace);
    Retype(Child<QLineEdit>(&d, "txtSize"), QStringLiteral("09"));
    Child<QCheckBox>(&d, "chkBold")->setChecked(false);
    Child<QCheckBox>(&d, "chkItalic")->setChecked(true);
    // Typing alone leaves the sample as it was loaded.
    EXPECT_EQ(d.font().sampleFace(), kDefaultFace);
    EXPECT_EQ(d.font().sampleSize(), 12);

    // These checks run inside the step, at the moment the dialog would be shown. They would pass
    // unnoticed if the step were never run, which is why the recorded calls are compared after the
    // click.
    dialogs.steps = {[&](CommonDialogProperties& c) {
        EXPECT_EQ(c.Flags, 6);
        EXPECT_EQ(c.FontName, kFace);
        EXPECT_EQ(c.FontSize, 9.0f);
        EXPECT_FALSE(c.FontBold);
        EXPECT_TRUE(c.FontItalic);
        return false;
    }};
    const LabelDocument before = doc;
    Click(&d, "cmdModify");
    EXPECT_EQ(dialogs.calls, std::vector<int>{4});
    ASSERT_EQ(dialogs.shownFor.size(), 1u);
    // Compares addresses: the properties handed over must be those of this dialog's own CMDialog1,
    // not a copy or a component shared with another editor.
    EXPECT_EQ(dialogs.shownFor[0], &d.font().CMDialog1.properties());  // the dialog's own component
    EXPECT_EQ(Child<QLineEdit>(&d, "txtSize")->text(), QStringLiteral("9"));
    EXPECT_EQ(d.font().sampleFace(), kFace);
    EXPECT_EQ(d.font().sampleSize(), 9);
    EXPECT_FALSE(d.font().sampleBold());
    EXPECT_TRUE(d.font().sampleItalic());
    EXPECT_EQ(doc, before);
}

// Box and sample keep the fraction that the font dialog returned; rounding waits until OK, where
// 10.5 becomes 10 as it does for a typed size.
TEST_F(TitleEditor, HalfPointSizeFromTheFontDialogIsShownAndStoredRounded)
{
    TitleDialog d(doc, services);
    dialogs.steps = {[](CommonDialogProperties& c) {
        c.FontName = QStringLiteral("Arial");
        c.FontSize = 10.5f;
        c.FontBold = false;
        c.FontItalic = true;
        return true;
    }};
    Click(&d, "cmdModify");
    EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->text(), QStringLiteral("Arial"));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtSize")->text(), QStringLiteral("10.5"));
    EXPECT_FALSE(Child<QCheckBox>(&d, "chkBold")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&d, "chkItalic")->isChecked());
    EXPECT_EQ(d.font().sampleSize(), 10.5);
    EXPECT_DOUBLE_EQ(Child<QLabel>(&d, "lblSample")->font().pointSizeF(), 10.5);
    Click(&d, "cmdOK");
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("Arial"));
    EXPECT_EQ(doc.TitleFontSize, 10);
    EXPECT_EQ(doc.TitleFontBold, 0);
    EXPECT_EQ(doc.TitleFontItalic, -1);
}

TEST_F(TitleEditor, ColourDialogsStartOnTheSampleAndACancelKeepsIt)
{
    doc.TitleColor = 0x00112233;
    doc.TitleBackColor = SystemColor::WindowBackground;
    TitleDialog d(doc, services);
    // Collects the colour that each dialog starts with, text colour first, so both can be compared
    // after the clicks.
    std::vector<qint32> handed;
    dialogs.steps = {[&](CommonDialogProperties& c) {
                         handed.push_back(c.Color);
                         EXPECT_EQ(c.Flags, 5);
                         return false;
                     },
                     [&](CommonDialogProperties& c) {
                         handed.push_back(c.Color);
                         EXPECT_EQ(c.Flags, 5);
                         return false;
                     }};
    Click(&d, "cmdColor");
    Click(&d, "cmdBColor");
    EXPECT_EQ(dialogs.calls, (std::vector<int>{3, 3}));
    // The system colour is handed on as the same value that was stored, not turned into the RGB it
    // stands for. After the cancel it is stored again unchanged, so the label goes on following
    // the system colour.
    EXPECT_EQ(handed, (std::vector<qint32>{0x00112233, SystemColor::WindowBackground}));
    Click(&d, "cmdOK");
    EXPECT_EQ(doc.TitleColor, 0x00112233);
    EXPECT_EQ(doc.TitleBackColor, SystemColor::WindowBackground);

    // A dialog that cannot be shown is told, and the sample keeps its colour.
    TitleDialog again(doc, services);
    // The failure applies to the next dialog asked for. The single message expected after it also
    // shows that the two cancelled dialogs above gave none.
    dialogs.failNext = true;
    Click(&again, "cmdColor");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("色の設定画面を開けませんでした。"));
    EXPECT_EQ(again.font().sampleColor(), 0x00112233);
}

// A missing face is replaced while the dialog is being built, in the document as well as in the
// box and the sample. This is the one change that Cancel does not undo, since it was made before
// the user could decide.
TEST_F(TitleEditor, MissingFaceIsResetAtOnceAndKeptAfterCancel)
{
    fonts.missing = {QStringLiteral("消えた書体")};
    doc.TitleFontName = QStringLiteral("消えた書体");
    {
        TitleDialog d(doc, services);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Font Error"));
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->text(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(d.font().sampleFace(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(doc.TitleFontName, QStringLiteral("ＭＳ Ｐゴシック"));
        Click(&d, "cmdNG");
    }
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("ＭＳ Ｐゴシック"));

    // A missing face typed without "字変更" is stored; the next opening resets it.
    {
        TitleDialog d(doc, services);
        Retype(Child<QLineEdit>(&d, "txtFont"), QStringLiteral("消えた書体"));
        Click(&d, "cmdOK");
    }
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("消えた書体"));
    TitleDialog d(doc, services);
    // The recorder is never cleared in this test, so 2 counts the first opening and this one. The
    // dialog in between, opened on a face that exists and closed with a missing one, must add
    // none.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("ＭＳ Ｐゴシック"));
}

// The sample and the check boxes read the flags differently: the sample takes any non-zero value
// as set, a check box only -1. Opening leaves the odd values alone, and OK then writes what the
// widgets show.
TEST_F(TitleEditor, OddStoredValuesAreShownWithoutMessages)
{
    doc.TitleFontBold = 1;  // not -1
    doc.TitleFontItalic = 5;
    doc.TitleAlign = 3;
    doc.TitleFontSize = 0;  // the sample cannot take it
    const LabelDocument before = doc;
    TitleDialog d(doc, services);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc, before);
    EXPECT_TRUE(d.font().sampleBold());
    EXPECT_TRUE(d.font().sampleItalic());
    EXPECT_FALSE(Child<QCheckBox>(&d, "chkBold")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&d, "chkItalic")->isChecked());
    EXPECT_EQ(d.font().sampleSize(), FontEditing::kDefaultSampleSize);
    for (const char* opt : {"optL", "optC", "optR"})
        EXPECT_FALSE(Child<QRadioButton>(&d, opt)->isChecked()) << opt;
    // OK refuses the loaded size 0, so a valid one is needed before the rest can be stored.
    Retype(Child<QLineEdit>(&d, "txtSize"), QStringLiteral("12"));
    Click(&d, "cmdOK");
    EXPECT_EQ(doc.TitleFontBold, 0);
    EXPECT_EQ(doc.TitleFontItalic, 0);
    // With no alignment button chosen, 2 is stored, the same value as for optR.
    EXPECT_EQ(doc.TitleAlign, 2);
}

TEST_F(TitleEditor, EscapeAndEnterOutsideTheTitleBoxDoNotCloseIt)
{
    const LabelDocument before = doc;
    TitleDialog d(doc, services);
    d.show();
    QLineEdit* face = Child<QLineEdit>(&d, "txtFont");
    face->setFocus();
    QTest::keyClick(face, Qt::Key_Return);
    QTest::keyClick(face, Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // An unfinished dialog and a rejected one both give 0 here, so the visibility check before it
    // is the one that proves Escape did not close the dialog.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(doc, before);
    // A focused button answers Enter.
    QPushButton* ok = Child<QPushButton>(&d, "cmdOK");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(TitleEditor, OnADarkDesktopTheSampleAndTheTextsKeepTheStandardColours)
{
    // Set up before the dialog is built, so that the constructor and show() already meet the dark
    // palette, and kept until the dialog is gone.
    DarkDesktop dark;
    doc.TitleColor = SystemColor::WindowText;
    doc.TitleBackColor = SystemColor::WindowBackground;
    TitleDialog d(doc, services);
    d.show();
    QLabel* sample = Child<QLabel>(&d, "lblSample");
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Black texts on the yellow dialog, not the theme's light ones.
    EXPECT_EQ(Child<QCheckBox>(&d, "chkBold")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Child<QRadioButton>(&d, "optL")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(Background(&d), QColor(255, 255, 0));
}

// A text the user did not edit goes back as it was stored, whatever its line ends.
TEST_F(TitleEditor, AnUneditedTitleComesBackByteForByte)
{
    // The box alone cannot give these back: it turns each kind of line end into a line feed, and
    // toPlainText() returns a no-break space as a plain one. The stored string must therefore be
    // kept unless the user edits the text.
    const QString texts[] = {QStringLiteral("一\n二"), QStringLiteral("一\r二"), QStringLiteral("一\r\n二\n三\r"),
                             QStringLiteral("no\u00a0break")};
    for (const QString& text : texts) {
        doc.TitleText = text;
        TitleDialog d(doc, services);
        Click(&d, "cmdOK");
        EXPECT_EQ(doc.TitleText, text) << text.toStdString();
    }
    // An edit gives the box's lines with CR LF.
    doc.TitleText = QStringLiteral("一\n二");
    TitleDialog d(doc, services);
    QPlainTextEdit* box = Child<QPlainTextEdit>(&d, "txtTitle");
    box->moveCursor(QTextCursor::End);
    Type(box, QStringLiteral("三"));
    Click(&d, "cmdOK");
    // One typed character is enough to take the whole text from the box, so the old bare line feed
    // between the first two characters becomes CR LF too.
    EXPECT_EQ(doc.TitleText, QStringLiteral("一\r\n二三"));
}
