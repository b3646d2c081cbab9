// The font dialog with the real IPA fonts, alone and behind the title
// editor; ctest runs it under a Japanese and a C locale, since the font
// database names its families after the locale.
#include "document/LabelDocument.h"
#include "editors/FontEditing.h"
#include "editors/TitleDialog.h"
#include "fonts/FontCatalogue.h"
#include "platform/CommonDialog.h"
#include "platform/FontDialog.h"
#include "platform/QtCommonDialog.h"
#include "support/AnsweredBackend.h"
#include "support/LocaleScope.h"
#include "support/Scripted.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each dialog is opened from `start`: SetUp gives it the flags, and a test calls set() for the
// face, size and style before it builds a dialog from start.font() and start.Flags. Changing
// `start` later does not serve a dialog already built, so tests that need other values build
// another one.
struct FontDialogFixture : ::testing::Test {
    SystemFontCatalogue fonts;
    ScriptedDialogBackend backend;
    CommonDialogProperties start;

    void SetUp() override
    {
        // Under a Japanese locale the database knows these only by their
        // Japanese names; four different faces show that all four are there.
        QSet<QString> shown;
        for (const char* family : {"IPAPGothic", "IPAGothic", "IPAMincho", "IPAPMincho"})
            shown.insert(QFontInfo(QFont(QString::fromLatin1(family))).family());
        // A missing family resolves to some other font. If both Gothic faces were missing and fell
        // back to the same font, the set would hold three names instead of four, and the test
        // stops before its checks mislead.
        ASSERT_EQ(shown.size(), 4) << "install fonts-ipafont-gothic and fonts-ipafont-mincho";
        start.Flags = DialogFlag::FontPrinterFonts | DialogFlag::FontShowHelp;
    }
    void set(const QString& face, float size, bool bold, bool italic)
    {
        start.FontName = face;
        start.FontSize = size;
        start.FontBold = bold;
        start.FontItalic = italic;
    }
    // A list can have a current item that is not selected, so both are asked for. An empty string
    // means that the dialog points at no row.
    static QString current(const QListWidget* list)
    {
        return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text() : QString();
    }
    // Dark pixels of the sample as drawn.
    static int ink(FontDialog& d)
    {
        // Renders the label as it would appear on screen and counts pixels with a grey value under
        // 128. The count means something only against another count from the same dialog and
        // sample text.
        const QImage img = d.sampleLabel()->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    }
    static QImage sampleImage(FontDialog& d) { return d.sampleLabel()->grab().toImage(); }
};

// The name the font database gives a family under this run's locale.
QString Shown(const char* family) { return QFontInfo(QFont(QString::fromLatin1(family))).family(); }

}  // namespace

TEST_F(FontDialogFixture, UntouchedValuesComeBackExactlyAsGiven)
{
    const QString pGothic = Shown("IPAPGothic");
    struct Case {
        QString face;
        float size;
        bool bold;
        bool italic;
        // The row the list should have selected; empty where the face has no row.
        QString listed;
        QString note;
    };
    const QString standIn = QStringLiteral("Windows の書体です。%1 で表示・印刷します。");
    const Case cases[] = {
        // The default title: a bold face whose stand-in has no bold style.
        {QStringLiteral("ＭＳ Ｐゴシック"), 12, true, false, QStringLiteral("ＭＳ Ｐゴシック"),
         standIn.arg(pGothic)},
        {QStringLiteral("ＭＳ 明朝"), 10.5f, false, true, QStringLiteral("ＭＳ 明朝"),
         standIn.arg(Shown("IPAMincho"))},
        {QStringLiteral("MS Gothic"), 10.25f, true, true, QStringLiteral("MS Gothic"),
         standIn.arg(Shown("IPAGothic"))},
        // A family stored under its English name opens on the name the desktop lists.
        {QStringLiteral("IPAPGothic"), 9, false, false, pGothic, QString()},
        {QStringLiteral("IPA Pゴシック"), 72, true, false, pGothic, QString()},
        // Not installed: shown and handed back as it stands.
        {QStringLiteral("存在しない書体"), 9, true, false, QString(),
         QStringLiteral("この書体はこのコンピュータにありません。")},
    };
    for (const Case& c : cases) {
        set(c.face, c.size, c.bold, c.italic);
        FontDialog d(fonts, start.font(), start.Flags);
        d.show();
        EXPECT_EQ(d.faceBox()->text(), c.face);
        EXPECT_EQ(current(d.faceList()), c.listed) << c.face.toStdString();
        EXPECT_EQ(d.standInNote()->text(), c.note) << c.face.toStdString();
        // The sample draws with the stand-in.
        if (!c.listed.isEmpty()) {
            const QString drawn = c.note.isEmpty() ? c.listed : QFontInfo(QFont(fonts.familyFor(c.face))).family();
            EXPECT_EQ(QFontInfo(d.sampleLabel()->font()).family(), drawn) << c.face.toStdString();
        }
        // Bold counts 2 and italic 1, which gives the row in the style list: regular 0, italic 1,
        // bold 2, both 3. The 10.5 point case is italic only and so expects entry 1.
        EXPECT_EQ(d.styleBox()->text(), FontDialog::StyleNames().at((c.bold ? 2 : 0) + (c.italic ? 1 : 0)));
        EXPECT_EQ(d.sizeBox()->text(), QString::number(double(c.size)));
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.okButton()->click();
        ASSERT_EQ(d.result(), int(QDialog::Accepted));
        const FontChoice back = d.choice();
        // The spelling given must come back, not the listed one. IPAPGothic may be listed under
        // its Japanese name, yet a confirmed dialog that nobody touched must not rename the stored
        // face.
        EXPECT_EQ(back.name, c.face);
        EXPECT_EQ(back.size, c.size);  // exactly, 10.25 too
        EXPECT_EQ(back.bold, c.bold) << c.face.toStdString();
        EXPECT_EQ(back.italic, c.italic) << c.face.toStdString();
    }
}

TEST_F(FontDialogFixture, ListsWindowsFacesAndInstalledFamiliesWithEveryStyleAndNoEffects)
{
    set(QStringLiteral("ＭＳ Ｐゴシック"), 9, false, false);
    FontDialog d(fonts, start.font(), start.Flags);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("フォント"));
    QStringList faces;
    for (int i = 0; i < d.faceList()->count(); ++i)
        faces << d.faceList()->item(i)->text();
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS PGothic"})
        EXPECT_TRUE(faces.contains(QString::fromUtf8(face))) << face;
    for (const char* family : {"IPAPGothic", "IPAGothic", "IPAMincho", "IPAPMincho"})
        EXPECT_TRUE(faces.contains(Shown(family))) << family;
    EXPECT_EQ(faces.indexOf(QStringLiteral("ＭＳ Ｐゴシック")), 0);  // the Windows faces first
    // removeDuplicates returns how many entries it dropped, so 0 means that no name is listed
    // twice.
    EXPECT_EQ(faces.removeDuplicates(), 0);

    QStringList styles;
    for (int i = 0; i < d.styleList()->count(); ++i)
        styles << d.styleList()->item(i)->text();
    EXPECT_EQ(styles, (QStringList{QStringLiteral("標準"), QStringLiteral("斜体"), QStringLiteral("太字"),
                                   QStringLiteral("太字 斜体")}));
    EXPECT_TRUE(d.findChildren<QCheckBox*>().isEmpty());  // no strike-out, no underline
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(d.helpButton()->text(), QStringLiteral("ヘルプ"));
    EXPECT_TRUE(d.helpButton()->isVisible());

    start.Flags = DialogFlag::FontPrinterFonts;  // no Help button asked for
    FontDialog plain(fonts, start.font(), start.Flags);
    plain.show();
    // The dialog had to be shown first: a button in a hidden window is never visible, and the
    // check would then pass whatever the flags say.
    EXPECT_FALSE(plain.helpButton()->isVisible());
}

// One entry per face: no foundry twins, no full-width twin of a Windows name,
// no generic family; a face typed in another case is that face.
TEST_F(FontDialogFixture, EachFaceIsListedOnceAndMatchedWhateverItsCase)
{
    set(QStringLiteral("ＭＳ Ｐゴシック"), 9, false, false);
    FontDialog d(fonts, start.font(), start.Flags);
    d.show();
    QSet<QString> folded;
    for (int i = 0; i < d.faceList()->count(); ++i) {
        const QString face = d.faceList()->item(i)->text();
        // The font database writes a family as "Name [Foundry]" when several foundries supply it,
        // so a closing bracket gives such a twin away.
        EXPECT_FALSE(face.endsWith(u']')) << face.toStdString();
        for (const char* generic : {"Monospace", "Sans Serif", "Serif"})
            EXPECT_NE(face, QString::fromLatin1(generic));
        // NFKC turns full-width letters into plain ones and case folding then lowers them: "ＭＳ
        // Ｐゴシック" becomes "ms pゴシック". Two rows with the same key would be one face in two
        // spellings. "MS PGothic" keeps a key of its own, since Latin and katakana do not fold
        // together.
        const QString key = face.normalized(QString::NormalizationForm_KC).toCaseFolded();
        EXPECT_FALSE(folded.contains(key)) << face.toStdString();
        folded.insert(key);
    }
    EXPECT_TRUE(folded.contains(QStringLiteral("ms ui gothic")));

    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "install fonts-liberation";
    d.faceBox()->selectAll();
    QTest::keyClicks(d.faceBox(), QStringLiteral("arial"));
    EXPECT_EQ(current(d.faceList()), QStringLiteral("Arial"));
    EXPECT_EQ(d.standInNote()->text(), QStringLiteral("Windows の書体です。%1 で表示・印刷します。")
                                           .arg(QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family()));
    EXPECT_TRUE(fonts.isAvailable(QStringLiteral("arial")));
    d.okButton()->click();
    // The listed spelling comes back, not the "arial" that was typed.
    EXPECT_EQ(d.choice().name, QStringLiteral("Arial"));
}

// A face typed in another width or case (half-width "MS", a full-width
// space, half-width katakana) finds the listed face, and OK hands back the
// list's own name.
TEST_F(FontDialogFixture, AFaceTypedInAnotherWidthIsTheListedOne)
{
    struct Case {
        const char* typed;
        const char* listed;
    };
    // Each spelling differs from its row in width, case or both. The last one even differs in
    // length, because half-width ｺﾞ is two characters where the listed ゴ is one.
    const Case cases[] = {
        {"MS 明朝", "ＭＳ 明朝"},
        {"ms pゴシック", "ＭＳ Ｐゴシック"},
        {"ＭＳ　明朝", "ＭＳ 明朝"},
        {"MS ｺﾞｼｯｸ", "ＭＳ ゴシック"},
    };
    set(QStringLiteral("ＭＳ Ｐゴシック"), 12, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FontDialog d(fonts, start.font(), start.Flags);
        d.show();
        d.faceBox()->selectAll();
        // Commits the text in one step, as an input method does, and replaces the selected name.
        // Key clicks would bring the characters in one at a time and take another path through the
        // line edit.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.typed));
        QCoreApplication::sendEvent(d.faceBox(), &commit);
        EXPECT_EQ(current(d.faceList()), QString::fromUtf8(c.listed));
        EXPECT_NE(d.standInNote()->text(), QStringLiteral("この書体はこのコンピュータにありません。"));
        d.okButton()->click();
        EXPECT_EQ(d.choice().name, QString::fromUtf8(c.listed));
    }
}

TEST_F(FontDialogFixture, ChoicesComeBackAsShown)
{
    set(QStringLiteral("ＭＳ Ｐゴシック"), 12, true, false);
    FontDialog d(fonts, start.font(), start.Flags);
    d.show();
    const QString mincho = Shown("IPAMincho");
    // value(0) gives null when the family is not listed, where first() on an empty list would not
    // be allowed. Row -1 then clears the choice, and the next check fails with a readable message
    // instead of a crash.
    d.faceList()->setCurrentRow(d.faceList()->findItems(mincho, Qt::MatchExactly).value(0)
                                    ? d.faceList()->row(d.faceList()->findItems(mincho, Qt::MatchExactly).first())
                                    : -1);
    EXPECT_EQ(d.faceBox()->text(), mincho);
    d.styleList()->setCurrentRow(3);
    EXPECT_EQ(d.styleBox()->text(), QStringLiteral("太字 斜体"));
    d.sizeBox()->selectAll();
    QTest::keyClicks(d.sizeBox(), QStringLiteral("10.5"));
    // Typing a size that the list offers also moves the list to it.
    EXPECT_EQ(current(d.sizeList()), QStringLiteral("10.5"));
    d.okButton()->click();
    FontChoice back = d.choice();
    EXPECT_EQ(back.name, mincho);
    EXPECT_EQ(back.size, 10.5f);
    EXPECT_TRUE(back.bold);
    EXPECT_TRUE(back.italic);

    // A face typed in another case takes the listed name; the list follows typing.
    FontDialog typed(fonts, start.font(), start.Flags);
    typed.show();
    typed.faceBox()->selectAll();
    QTest::keyClicks(typed.faceBox(), QStringLiteral("ms p"));
    // The unfinished name already finds its row, but the box has to stay open for more typing.
    // Were it overwritten with the full name here, the next keys would land behind that name and
    // make a face that is not listed. "ＭＳ Ｐゴシック" stands first and would begin with "ms p" too if
    // widths were folded, yet the half-width entry is the one expected.
    EXPECT_EQ(current(typed.faceList()), QStringLiteral("MS PGothic"));
    QTest::keyClicks(typed.faceBox(), QStringLiteral("gothic"));
    typed.sizeList()->setCurrentRow(0);
    EXPECT_EQ(typed.sizeBox()->text(), QStringLiteral("8"));
    typed.okButton()->click();
    back = typed.choice();
    EXPECT_EQ(back.name, QStringLiteral("MS PGothic"));
    // After OK the box itself shows the listed spelling in place of the typed "ms pgothic".
    EXPECT_EQ(typed.faceBox()->text(), QStringLiteral("MS PGothic"));
    EXPECT_EQ(back.size, 8.0f);
}

TEST_F(FontDialogFixture, SizesThatCannotBeUsedKeepOkOff)
{
    set(QStringLiteral("ＭＳ Ｐゴシック"), 9, false, false);
    FontDialog d(fonts, start.font(), start.Flags);
    d.show();
    // Keys that would make the size unusable are not taken.
    struct Case {
        const char* typed;
        const char* shown;
        bool ok;
    };
    // Two separate defences are covered. Keys that cannot belong to a size never reach the box:
    // "1e3" loses its e and becomes 13, and "10,5" loses the comma and becomes 105 where the
    // locale writes a period. Text that is a number but out of range, such as 0, 0.5 or 40000,
    // stays visible and only switches OK off.
    const Case cases[] = {
        {"", "", false},     {"0", "0", false},     {"abc", "", false},     {"40000", "40000", false},
        {"1e3", "13", true}, {"10,5", "105", true}, {"10.5", "10.5", true}, {"0.5", "0.5", false},
    };
    for (const Case& c : cases) {
        d.sizeBox()->clear();
        QTest::keyClicks(d.sizeBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(d.sizeBox()->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(d.okButton()->isEnabled(), c.ok) << c.typed;
    }
    // Puts a usable size back and checks that OK returns, so the blank face below is the only
    // thing that can switch it off again.
    d.sizeBox()->clear();
    QTest::keyClicks(d.sizeBox(), QStringLiteral("11"));
    EXPECT_TRUE(d.okButton()->isEnabled());
    d.faceBox()->clear();
    // A name made of spaces counts as no name.
    QTest::keyClicks(d.faceBox(), QStringLiteral(" "));
    EXPECT_FALSE(d.okButton()->isEnabled());
}

// A user whose locale writes a decimal comma may type it; the period works too.
TEST_F(FontDialogFixture, ASizeTakesTheUsersDecimalComma)
{
    // Declared ahead of the dialogs so that they are built, typed into and read under the German
    // locale.
    const LocaleScope german("de_DE.UTF-8");
    ASSERT_TRUE(german.set()) << "the locale is missing: scripts/setup.sh --test";
    set(QStringLiteral("ＭＳ Ｐゴシック"), 9, false, false);
    for (const char* typed : {"10,5", "10.5"}) {
        FontDialog d(fonts, start.font(), start.Flags);
        d.show();
        d.sizeBox()->clear();
        QTest::keyClicks(d.sizeBox(), QString::fromLatin1(typed));
        // The separator stays as typed; the box does not rewrite a period into a comma or the
        // other way round.
        EXPECT_EQ(d.sizeBox()->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(d.okButton()->isEnabled()) << typed;
        d.okButton()->click();
        // 10.5 has an exact float value, so plain equality is enough.
        EXPECT_EQ(d.choice().size, 10.5f) << typed;
    }
}

// The full-width digits an input method commits are a size like any other.
TEST_F(FontDialogFixture, ASizeTakesFullWidthDigits)
{
    struct Case {
        const char* locale;
        const char* typed;
        float size;
    };
    // The separators follow the locale: a full-width period for the Japanese one and a full-width
    // comma for the German one, both meaning 10.5.
    const Case cases[] = {
        {"ja_JP.UTF-8", "１２", 12.0f},
        {"ja_JP.UTF-8", "１０．５", 10.5f},
        {"de_DE.UTF-8", "１０，５", 10.5f},
    };
    set(QStringLiteral("ＭＳ Ｐゴシック"), 9, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        const LocaleScope scope(c.locale);
        ASSERT_TRUE(scope.set()) << "the locale is missing: scripts/setup.sh --test";
        FontDialog d(fonts, start.font(), start.Flags);
        d.show();
        // Without the selection the committed digits would join the 9 already in the box instead
        // of replacing it.
        d.sizeBox()->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.typed));
        QCoreApplication::sendEvent(d.sizeBox(), &commit);
        // The box keeps the full-width characters; only the size handed back is turned into a
        // number.
        EXPECT_EQ(d.sizeBox()->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(d.okButton()->isEnabled());
        d.okButton()->click();
        EXPECT_EQ(d.choice().size, c.size);
    }
}

TEST_F(FontDialogFixture, StylesTheFaceLacksAreDrawnSynthetically)
{
    // IPA P Gothic has a regular style only.
    ASSERT_EQ(QFontDatabase::styles(Shown("IPAPGothic")).size(), 1);
    set(QStringLiteral("ＭＳ Ｐゴシック"), 20, false, false);
    FontDialog d(fonts, start.font(), start.Flags);
    d.show();
    const int regular = ink(d);
    const QImage upright = sampleImage(d);
    // Guards against an empty sample, against which the comparisons below would prove little.
    EXPECT_GT(regular, 100);
    d.styleList()->setCurrentRow(2);  // 太字
    EXPECT_TRUE(d.sampleLabel()->font().bold());
    // Asks for over a tenth more dark pixels, in whole numbers: with 200 for the regular face, the
    // bold one needs at least 221. A bare "more" could be met by a few stray edge pixels.
    EXPECT_GT(ink(d), regular * 11 / 10);  // emboldened
    d.styleList()->setCurrentRow(1);       // 斜体
    EXPECT_TRUE(d.sampleLabel()->font().italic());
    // Slanting moves pixels without having to add any, so the pictures are compared and not their
    // dark pixel counts.
    EXPECT_NE(sampleImage(d), upright);  // slanted
    // The styles must be made from the same face, not borrowed from another family that happens to
    // have them.
    EXPECT_EQ(QFontInfo(d.sampleLabel()->font()).family(), Shown("IPAPGothic"));
}

TEST_F(FontDialogFixture, ThroughTheComponentCancelLeavesEveryPropertyAsItWas)
{
    bool confirm = false;
    AnsweredBackend answered(fonts, nullptr);
    // Stands in for the user when the component opens its dialog. `confirm` is captured by
    // reference, so each step below changes the answer without a new backend. The cast holds
    // because this test asks the component for nothing but fonts.
    answered.answer = [&confirm](QDialog& dialog) {
        auto& font = static_cast<FontDialog&>(dialog);
        font.show();
        font.styleList()->setCurrentRow(1);  // 斜体
        (confirm ? font.okButton() : font.cancelButton())->click();
        return font.result();
    };
    CommonDialog cd(answered);
    cd.Flags = DialogFlag::FontPrinterFonts | DialogFlag::FontShowHelp;
    cd.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    cd.FontSize = 12;
    cd.FontBold = true;

    // Cancelled first, then confirmed on the same component.
    struct Step {
        bool confirm;
        bool chosen;
        bool bold;
        bool italic;
    };
    // Both steps pick the italic row, which is italic without bold. Cancelled, the component keeps
    // bold on and italic off; confirmed, the same pick turns bold off and italic on. Cancelling
    // has to come first, while the starting values are still there to be kept.
    const Step steps[] = {
        {false, false, true, false},
        {true, true, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.confirm);
        confirm = step.confirm;
        const DialogResult<FontChoice> result = cd.chooseFont();
        EXPECT_FALSE(result.failed());
        // Cancelling is not a failure: it is told apart by a result that holds no choice.
        EXPECT_EQ(result.choice().has_value(), step.chosen);
        EXPECT_EQ(cd.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(cd.FontSize, 12.0f);
        EXPECT_EQ(cd.FontBold, step.bold);
        EXPECT_EQ(cd.FontItalic, step.italic);
    }
}

TEST_F(FontDialogFixture, TheTitleEditorKeepsItsFontWhenTheDialogIsConfirmedUntouched)
{
    // Counts how often the font dialog opened. It is set back to 0 in each pass, so the check for
    // 1 shows that one click on the button opened exactly one dialog.
    int shown = 0;
    AnsweredBackend dialogs(fonts, nullptr);
    dialogs.answer = [&shown](QDialog& dialog) {
        auto& font = static_cast<FontDialog&>(dialog);
        font.show();
        ++shown;
        font.okButton()->click();
        return font.result();
    };
    ScriptedMessages messages;
    const EditorServices services{messages, fonts, dialogs};

    struct Case {
        QString face;
        qint16 size;
        // The document stores these flags as numbers, -1 for on and 0 for off, and the cases keep
        // to that form so the round trip can be compared exactly.
        qint16 bold;
        qint16 italic;
    };
    const Case cases[] = {
        {kDefaultFace, 12, -1, 0},  // the default title, bold
        {QStringLiteral("ＭＳ 明朝"), 9, 0, -1},
        {QStringLiteral("IPAPGothic"), 10, -1, -1},
    };
    for (const Case& c : cases) {
        LabelDocument doc = DefaultLabelDocument();
        doc.TitleFontName = c.face;
        doc.TitleFontSize = c.size;
        doc.TitleFontBold = c.bold;
        doc.TitleFontItalic = c.italic;
        // A copy of the whole document, so a change to another field on the way through both
        // dialogs is noticed as well as one to the font.
        const LabelDocument before = doc;
        TitleDialog d(doc, services);
        d.show();
        d.font().cmdModify->click();
        EXPECT_EQ(shown, 1);
        shown = 0;
        EXPECT_EQ(d.font().txtFont->text(), c.face);
        EXPECT_EQ(d.font().chkBold->isChecked(), c.bold == -1) << c.face.toStdString();
        EXPECT_EQ(d.font().chkItalic->isChecked(), c.italic == -1) << c.face.toStdString();
        EXPECT_EQ(d.font().sampleBold(), c.bold != 0);
        ASSERT_TRUE(d.store());
        // Equality covers how a value is stored, not just what it means: a bold flag that came
        // back as 1 would still count as on but would no longer equal -1.
        EXPECT_EQ(doc, before) << c.face.toStdString();
        EXPECT_TRUE(messages.shown.empty());  // no "Font Error"
    }
}
