/*
 * Checks the index dialog and the dialog for standard text and frame line by working their widgets
 * and comparing `doc` before and after. Both load the document when built and write it on "了解";
 * the index dialog also replaces a missing face at once, without waiting for a button. The
 * functions in `dialogs.steps` play the user in the colour dialog: they must be set before the
 * click, edit the properties they are handed and return true to accept. Messages collect in
 * `messages.shown`, so a count covers the whole test up to that point.
 */
#include "EditorTestSupport.h"
#include "editors/IndexDialog.h"
#include "editors/StandardDialog.h"

namespace {

using IndexEditor = EditorFixture;
using StandardEditor = EditorFixture;

}  // namespace

TEST_F(IndexEditor, OpensStoresAndCancels)
{
    // The document holds CR LF while the box gives plain LF, so loading and storing both have to
    // convert.
    doc.IndexText = QStringLiteral("1. 曲A\r\n2. 曲B");
    doc.IndexAlign = 2;
    doc.IndexColor = 0x00008000;
    const LabelDocument before = doc;
    IndexDialog d(doc, services);
    d.show();
    EXPECT_EQ(d.objectName(), QStringLiteral("frmSong"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ｲﾝﾃﾞｯｸｽの設定 "));
    auto* song = Child<QPlainTextEdit>(&d, "txtSong");
    EXPECT_EQ(song->toPlainText(), QStringLiteral("1. 曲A\n2. 曲B"));
    EXPECT_EQ(song->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Alignment is stored as a number: the 2 set above checks the right button, and choosing the
    // left one later stores 0.
    EXPECT_TRUE(Child<QRadioButton>(&d, "optR")->isChecked());
    EXPECT_EQ(Child<QLabel>(&d, "lblSample")->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(Child<QPushButton>(&d, "cmdColor")->text(), QStringLiteral("色変更"));
    // The title dialog has this button for the background colour. The index dialog has none, and
    // its sample stays white.
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdBColor")), nullptr);
    ExpectColumn(&d, {"cmdOK", "cmdModify", "cmdColor", "cmdNG"});
    EXPECT_EQ(Background(&d), QColor(255, 255, 0));
    for (const char* text : {"ﾌｫﾝﾄ:", "ｻｲｽﾞ:", "ｲﾝﾃﾞｯｸｽ:", "位置:"})
        EXPECT_EQ(Background(LabelWithText(&d, QString::fromUtf8(text))), QColor(255, 255, 128)) << text;

    // Enter in the index box is a new line; changing the colour then "取消" stores nothing.
    song->moveCursor(QTextCursor::End);
    QTest::keyClick(song, Qt::Key_Return);
    Type(song, QStringLiteral("3. 曲C"));
    dialogs.steps = {[](CommonDialogProperties& c) {
        c.Color = 0x00FF00FF;
        return true;
    }};
    Click(&d, "cmdColor");
    EXPECT_TRUE(d.isVisible());
    Click(&d, "cmdNG");
    EXPECT_EQ(doc, before);

    // `d` is hidden but still exists. `e` loads the document afresh, so it starts without the line
    // and the colour that `d` dropped, and the same edits are made again to see them stored.
    IndexDialog e(doc, services);
    e.show();
    auto* song2 = Child<QPlainTextEdit>(&e, "txtSong");
    song2->moveCursor(QTextCursor::End);
    QTest::keyClick(song2, Qt::Key_Return);
    Type(song2, QStringLiteral("3. 曲C"));
    Child<QCheckBox>(&e, "chkBold")->setChecked(true);
    Child<QRadioButton>(&e, "optL")->setChecked(true);
    dialogs.steps = {[](CommonDialogProperties& c) {
        c.Color = 0x00FF00FF;
        return true;
    }};
    Click(&e, "cmdColor");
    Click(&e, "cmdOK");
    // The text was edited, so it is rebuilt from the box and its LF line ends become CR LF, the
    // new one included.
    EXPECT_EQ(doc.IndexText, QStringLiteral("1. 曲A\r\n2. 曲B\r\n3. 曲C"));
    EXPECT_EQ(doc.IndexFontBold, 1);  // the box's state, not -1
    EXPECT_EQ(doc.IndexFontItalic, 0);
    EXPECT_EQ(doc.IndexAlign, 0);
    EXPECT_EQ(doc.IndexColor, 0x00FF00FF);

    // A third dialog shows that the stored values load again: bold as 1 checks the box and makes
    // the sample bold, and the CR LF text comes back as three lines.
    IndexDialog again(doc, services);
    EXPECT_TRUE(Child<QCheckBox>(&again, "chkBold")->isChecked());
    EXPECT_TRUE(again.font().sampleBold());
    EXPECT_EQ(Child<QPlainTextEdit>(&again, "txtSong")->toPlainText(), QStringLiteral("1. 曲A\n2. 曲B\n3. 曲C"));
    Child<QPlainTextEdit>(&again, "txtSong")->clear();
    Click(&again, "cmdOK");
    // An emptied box stores an empty text, with no line end left over.
    EXPECT_EQ(doc.IndexText, QString());
}

TEST_F(IndexEditor, SizesOddValuesAndTheMissingFace)
{
    // Halves go to the even neighbour: 8.5 is stored as 8, but 9.5 as 10. A whole size such as 72
    // passes unchanged.
    for (auto [typed, stored] : {std::pair{"8.5", 8}, {"9.5", 10}, {"72", 72}}) {
        IndexDialog d(doc, services);
        Retype(Child<QLineEdit>(&d, "txtSize"), QString::fromLatin1(typed));
        Click(&d, "cmdOK");
        EXPECT_EQ(doc.IndexFontSize, stored) << typed;
    }

    // In this dialog values other than 0 and 1 still count as set: 2 and -1 both check their box,
    // and "了解" writes them back as 1. The title dialog differs, as there a stored 1 leaves the box
    // unchecked.
    doc.IndexFontBold = 2;
    doc.IndexFontItalic = -1;
    // 3 matches none of the alignment numbers. It leaves the left button unchecked and is stored
    // as 2 by "了解".
    doc.IndexAlign = 3;
    doc.IndexFontSize = 0;
    {
        IndexDialog d(doc, services);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(Child<QCheckBox>(&d, "chkBold")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(&d, "chkItalic")->isChecked());
        // A font cannot have size 0, so the sample takes the default size instead, and no message
        // appears for it.
        EXPECT_EQ(d.font().sampleSize(), FontEditing::kDefaultSampleSize);
        EXPECT_FALSE(Child<QRadioButton>(&d, "optL")->isChecked());
        // Typed so that "了解" has a usable size to store in place of the 0.
        Retype(Child<QLineEdit>(&d, "txtSize"), QStringLiteral("9"));
        Click(&d, "cmdOK");
    }
    EXPECT_EQ(doc.IndexFontBold, 1);
    EXPECT_EQ(doc.IndexFontItalic, 1);
    EXPECT_EQ(doc.IndexAlign, 2);

    fonts.missing = {QStringLiteral("Gone")};
    // The title gets the same missing face, so a reset that reached beyond the dialog's own field
    // would be noticed.
    doc.IndexFontName = QStringLiteral("Gone");
    doc.TitleFontName = QStringLiteral("Gone");
    IndexDialog d(doc, services);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Font Error"));
    Click(&d, "cmdNG");
    // The reset face survives "取消", because it is written when the dialog opens and not together
    // with the boxes.
    EXPECT_EQ(doc.IndexFontName, kDefaultFace);
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("Gone"));  // only the index's face
}

TEST_F(StandardEditor, OpensOnTheDefaultsWithItsControlsAndLook)
{
    StandardDialog d(doc, services);
    d.show();
    EXPECT_EQ(d.objectName(), QStringLiteral("frmHyoujun"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("標準文字と枠線の設定"));
    auto* waku = Child<QComboBox>(&d, "cmbWaku");
    EXPECT_TRUE(waku->isEditable());
    QStringList entries;
    for (int i = 0; i < waku->count(); ++i)
        entries << waku->itemText(i);
    EXPECT_EQ(entries, (QStringList{"実線", "鎖線", "点線", "一点鎖線", "二点鎖線", "透明"}));
    // The stored code is the index of the entry plus one: a fresh document holds 3 and opens on
    // index 2, "点線". That leaves 0 for a line that is none of the entries.
    EXPECT_EQ(waku->currentText(), QStringLiteral("点線"));
    EXPECT_EQ(Child<QLineEdit>(&d, "txtFont")->text(), kDefaultFace);
    EXPECT_EQ(Child<QLineEdit>(&d, "txtSize")->text(), QStringLiteral("9"));
    EXPECT_TRUE(Child<QPushButton>(&d, "cmdOK")->isDefault());
    EXPECT_EQ(Child<QPushButton>(&d, "cmdColor")->text(), QStringLiteral("色変更"));
    ExpectColumn(&d, {"cmdOK", "cmdModify", "cmdColor", "cmdNG"});
    EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("ﾌｫﾝﾄ:"))), QColor(255, 255, 128));
    EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("ｻｲｽﾞ:"))), QColor(255, 255, 128));
    EXPECT_EQ(Background(LabelWithText(&d, QStringLiteral("枠線:"))), QColor(255, 255, 0));
    // Size below the face, bold to its right, italic under bold, frame line, then the sample.
    QWidget* size = Child<QWidget>(&d, "txtSize");
    QWidget* bold = Child<QWidget>(&d, "chkBold");
    QWidget* italic = Child<QWidget>(&d, "chkItalic");
    EXPECT_GT(size->y(), Child<QWidget>(&d, "txtFont")->y());
    EXPECT_GT(bold->x(), size->x());
    EXPECT_EQ(italic->x(), bold->x());
    EXPECT_GT(italic->y(), bold->y());
    EXPECT_GT(waku->y(), italic->y());
    EXPECT_GT(Child<QWidget>(&d, "lblSample")->y(), waku->y());
}

TEST_F(StandardEditor, FrameLineChoicesTypedTextAndOddCodes)
{
    // Where `typed` is set, `choose` is not used and the text goes in by keyboard; otherwise the
    // entry with that index is selected.
    struct Case {
        int choose;
        const char* typed;
        qint16 stored;
        const char* reopened;
    };
    // Index 5 is stored as 6 and index 0 as 1. Typed text is stored as 0 even when it spells an
    // entry, as "実線" does, and the text itself is lost: the dialog reopens with an empty box.
    const Case cases[] = {
        {5, nullptr, 6, "透明"},
        {0, nullptr, 1, "実線"},
        {-1, "太線", 0, ""},
        {-1, "実線", 0, ""},
    };
    // The cases build on each other. The third opens with code 1 stored, so its 0 shows that typed
    // text clears the old code and does not leave it in place.
    for (const Case& c : cases) {
        {
            StandardDialog d(doc, services);
            auto* waku = Child<QComboBox>(&d, "cmbWaku");
            if (c.typed) {
                waku->lineEdit()->selectAll();
                Type(waku->lineEdit(), QString::fromUtf8(c.typed));
                EXPECT_EQ(waku->count(), 6);  // typing adds no entry
            } else {
                waku->setCurrentIndex(c.choose);
            }
            Click(&d, "cmdOK");
        }
        EXPECT_EQ(doc.FrameLineStyle, c.stored) << c.choose;
        StandardDialog again(doc, services);
        EXPECT_EQ(Child<QComboBox>(&again, "cmbWaku")->currentText(), QString::fromUtf8(c.reopened));
    }
    // Both codes lie outside 1 to 6. They select nothing and cause no message, and "了解" replaces
    // them with 0.
    for (qint16 odd : {qint16(7), qint16(-1)}) {
        doc.FrameLineStyle = odd;
        StandardDialog d(doc, services);
        EXPECT_EQ(Child<QComboBox>(&d, "cmbWaku")->currentIndex(), -1);
        EXPECT_EQ(Child<QComboBox>(&d, "cmbWaku")->currentText(), QString());
        EXPECT_TRUE(messages.shown.empty());
        Click(&d, "cmdOK");
        EXPECT_EQ(doc.FrameLineStyle, 0);
    }
}

TEST_F(StandardEditor, EnterStoresAndClosesEscapeDoesNothing)
{
    // Line edits, the combo box and a check box handle keys differently, so Enter and Escape are
    // tried from each of them.
    for (const char* box : {"txtFont", "txtSize", "cmbWaku", "chkBold"}) {
        SCOPED_TRACE(box);
        doc = DefaultLabelDocument();
        StandardDialog d(doc, services);
        d.show();
        Child<QCheckBox>(&d, "chkBold")->setChecked(true);
        Child<QComboBox>(&d, "cmbWaku")->setCurrentIndex(0);
        QWidget* w = Child<QWidget>(&d, box);
        // In an editable combo box the inner line edit receives the typing, so the keys have to be
        // sent there.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            w = combo->lineEdit();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // Entry 0 is already selected in the box, but the document keeps its default 3 until the
        // dialog is accepted.
        EXPECT_EQ(doc.FrameLineStyle, 3);
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(doc.BaseFontBold, 1);
        EXPECT_EQ(doc.FrameLineStyle, 1);
    }
    // A refused size keeps the dialog open on Enter too.
    StandardDialog d(doc, services);
    d.show();
    auto* size = Child<QLineEdit>(&d, "txtSize");
    Retype(size, QStringLiteral("x"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // The list is not cleared in this test, so a count of one also means that the four passes
    // above showed no message.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(StandardEditor, ColourThenCancelLeavesTheDocument)
{
    doc.BaseColor = 0x00123456;
    const LabelDocument before = doc;
    StandardDialog d(doc, services);
    // The expectation inside the step checks that the colour dialog opens on the stored colour. It
    // would be skipped silently if the step did not run; the sample's new colour below shows that
    // it did.
    dialogs.steps = {[](CommonDialogProperties& c) {
        EXPECT_EQ(c.Color, 0x00123456);
        c.Color = 0x000000FF;
        return true;
    }};
    Click(&d, "cmdColor");
    // The lowest byte of the number is red, so 0x000000FF gives (255, 0, 0).
    EXPECT_EQ(Child<QLabel>(&d, "lblSample")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A list choice is added to the colour change, so "取消" has two edits to drop.
    Child<QComboBox>(&d, "cmbWaku")->setCurrentIndex(5);
    Click(&d, "cmdNG");
    EXPECT_EQ(doc, before);

    StandardDialog e(doc, services);
    dialogs.steps = {[](CommonDialogProperties& c) {
        c.Color = 0x000000FF;
        return true;
    }};
    Click(&e, "cmdColor");
    Click(&e, "cmdOK");
    EXPECT_EQ(doc.BaseColor, 0x000000FF);
}

TEST_F(StandardEditor, AnEntryChosenFromTheListAfterTypingIsStored)
{
    // Typing, then choosing from the list the entry the box was on before.
    StandardDialog d(doc, services);
    d.show();
    auto* waku = Child<QComboBox>(&d, "cmbWaku");
    // The test needs the box to start on the entry chosen later. Typing does not move
    // currentIndex, and choosing index 2 again does not change it, so Qt emits no
    // currentIndexChanged. Code listening only to that signal would still take the typed text as
    // the last word and store 0 instead of 3.
    ASSERT_EQ(waku->currentIndex(), 2);
    waku->lineEdit()->selectAll();
    Type(waku->lineEdit(), QStringLiteral("太線"));
    waku->showPopup();
    QAbstractItemView* list = waku->view();
    // The row is marked in the popup's own list and taken with Return, as a user would do it.
    // Calling setCurrentIndex on the combo box would bypass the path under test.
    list->setCurrentIndex(waku->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(waku->currentText(), QStringLiteral("点線"));
    Click(&d, "cmdOK");
    EXPECT_EQ(doc.FrameLineStyle, 3);
}

// When editing ends, an editable QComboBox by itself selects an entry whose text equals the typed
// text. Here that would pick index 0 and store 1, so the expected 0 shows that the dialog tells
// typing from choosing.
TEST_F(StandardEditor, TypingAnEntrysNameSelectsNoEntry)
{
    // Leaving the box (focus moves to "了解") and Enter both end the typing.
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "focus out");
        // Set again in both passes, because the first one ends with 0 stored and the second needs
        // a code that the typing has to replace.
        doc.FrameLineStyle = 3;
        StandardDialog d(doc, services);
        d.show();
        auto* waku = Child<QComboBox>(&d, "cmbWaku");
        waku->lineEdit()->setFocus();
        waku->lineEdit()->selectAll();
        Type(waku->lineEdit(), QStringLiteral("実線"));
        if (enter) {
            QTest::keyClick(waku->lineEdit(), Qt::Key_Return);
        } else {
            // Emitted by hand, so the case does not depend on the test window being active and on
            // a real change of focus. Nothing has closed the dialog yet, so "了解" still has to be
            // clicked.
            emit waku->lineEdit()->editingFinished();
            Click(&d, "cmdOK");
        }
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(doc.FrameLineStyle, 0);
    }
}

TEST_F(IndexEditor, AnUneditedIndexComesBackByteForByte)
{
    // One text has bare LF ends, the other a bare CR and a CR LF. Rebuilding either from the box
    // would give CR LF throughout, so an untouched box must hand back the stored text itself.
    for (const QString& text : {QStringLiteral("1. 曲\n2. 曲"), QStringLiteral("1. 曲\r2. 曲\r\n")}) {
        doc.IndexText = text;
        IndexDialog d(doc, services);
        Click(&d, "cmdOK");
        EXPECT_EQ(doc.IndexText, text) << text.toStdString();
    }
}
