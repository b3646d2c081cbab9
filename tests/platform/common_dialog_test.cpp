/*
 * Checks the common dialog object in two layers. The CommonDialog tests run it on a scripted
 * backend whose queued steps change the properties and then confirm or decline, which shows what a
 * cancel, a failure or a choice leaves behind. The QtCommonDialog tests let the backend build the
 * real Qt dialogs, but hand each one to an `answer` function that inspects it, acts as the user
 * and returns the dialog's result. Both layers look at the returned result as well as at the
 * properties or the printer afterwards. An answer or step has to be in place before the request
 * that uses it.
 */
#include "platform/FontDialog.h"
#include "platform/QtCommonDialog.h"
#include "platform/SystemColors.h"
#include "support/AnsweredBackend.h"
#include "support/DarkPalette.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>

namespace {

// Every property set to something other than its default.
CommonDialogProperties AllSet()
{
    CommonDialogProperties p;
    p.DialogTitle = QStringLiteral("CSVﾌｧｲﾙの保存");
    p.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    p.DefaultExt = QStringLiteral("CSV");
    p.FileName = QStringLiteral("/tmp/out.csv");
    p.FileNames = {QStringLiteral("/tmp/a.csv"), QStringLiteral("/tmp/b.csv")};
    // With this off, a declined request comes back as a plain cancel and not as a failure.
    p.CancelError = false;
    p.Color = 0x00112233;
    p.Flags = DialogFlag::ColorRgbInit | DialogFlag::ColorPreventFullOpen;
    p.FontName = QStringLiteral("ＭＳ 明朝");
    p.FontSize = 10.5f;
    p.FontBold = true;
    p.FontItalic = true;
    return p;
}

// A user who changes every property on the way, then gives `confirm`.
ScriptedDialogBackend::Step ChangeEverything(bool confirm)
{
    // Each value differs from the one in AllSet, so a property that wrongly keeps the dialog's
    // change shows up in the comparison. `confirm` is captured by value because the step runs
    // after this function has returned.
    return [confirm](CommonDialogProperties& d) {
        d.DialogTitle = QStringLiteral("other");
        d.Filter = QStringLiteral("All|*");
        d.DefaultExt = QStringLiteral("txt");
        d.FileName = QStringLiteral("/tmp/other.txt");
        d.FileNames = {QStringLiteral("/tmp/other.txt")};
        // The step turns this on while the dialog runs. The cancel test still expects a plain
        // cancel, so the setting from before the request is the one that counts.
        d.CancelError = true;
        d.Color = 0x00FFFFFF;
        d.Flags = DialogFlag::OpenMultiSelect;
        d.FontName = QStringLiteral("Other");
        d.FontSize = 20;
        d.FontBold = false;
        d.FontItalic = false;
        return confirm;
    };
}

// Whether a request came back as a plain cancel, a failure, or a choice.
enum class Came { Choice, Cancel, CancelledWithError, NotShown };

// Looks at the failure first, because a result without a choice can be a failure or a plain
// cancel. Only when neither failure is reported does a missing choice mean Cancel.
template <typename T>
Came HowItCame(const DialogResult<T>& r)
{
    if (r.failure() == DialogFailure::Cancelled)
        return Came::CancelledWithError;
    if (r.failure() == DialogFailure::NotShown)
        return Came::NotShown;
    return r.choice() ? Came::Choice : Came::Cancel;
}

// The five requests, by the scripted backend's action code.
Came Request(CommonDialog& cd, int action)
{
    // The codes are the ones the backend notes in `calls`, which lets the tests compare the
    // requests made with the dialogs that were reached. Choosing several files has no code here
    // and is tested by a direct call.
    switch (action) {
    case 1: return HowItCame(cd.openFile());
    case 2: return HowItCame(cd.saveFile());
    case 3: return HowItCame(cd.chooseColor());
    case 4: return HowItCame(cd.chooseFont());
    default: return HowItCame(cd.setupPrinter());
    }
}

}  // namespace

// Whatever a cancelled dialog did on the way, the properties come back as
// they were; the file requests only empty the file names.
TEST(CommonDialog, ACancelLeavesEveryPropertyAsItWas)
{
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);
    for (int action : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(action);
        cd.properties() = AllSet();
        // One step is queued for each request, directly before it, so each round is answered by
        // its own step.
        backend.steps.push_back(ChangeEverything(false));
        EXPECT_EQ(Request(cd, action), Came::Cancel);
        CommonDialogProperties expected = AllSet();
        // Codes 1 and 2 are opening and saving. After a cancel, neither the name set beforehand
        // nor the one the step put in may remain.
        if (action <= 2) {
            expected.FileName.clear();
            expected.FileNames.clear();
        }
        EXPECT_TRUE(cd.properties() == expected);
    }
    // Each request reached the backend exactly once and as the right kind of dialog.
    EXPECT_EQ(backend.calls, (std::vector<int>{1, 2, 3, 4, 5}));
}

// A confirmed dialog changes only the properties its choice comes back in.
TEST(CommonDialog, AConfirmedChoiceChangesOnlyItsOwnProperties)
{
    QTemporaryDir dir;
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);
    // Has to hold the same font values as ChangeEverything, since both the expected properties and
    // the returned choice are checked against it.
    const FontChoice other{QStringLiteral("Other"), 20, false, false};
    // `expect` applies to a fresh AllSet just the changes that the request may make. Whatever else
    // the step changed must not be seen afterwards.
    struct Case {
        int action;
        std::function<void(CommonDialogProperties&)> expect;
    };
    const Case cases[] = {
        {1,
         [](CommonDialogProperties& p) {
             p.FileName = QStringLiteral("/tmp/other.txt");  // has an extension: taken as it is
             // Opening one file also puts it into the list as its only entry. Saving leaves the
             // list alone, so the next case changes FileName only.
             p.FileNames = {p.FileName};
         }},
        {2, [](CommonDialogProperties& p) { p.FileName = QStringLiteral("/tmp/other.txt"); }},
        {3, [](CommonDialogProperties& p) { p.Color = 0x00FFFFFF; }},
        {4,
         [&](CommonDialogProperties& p) {
             p.FontName = other.name;
             p.FontSize = other.size;
             p.FontBold = other.bold;
             p.FontItalic = other.italic;
         }},
        {5, [](CommonDialogProperties&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        cd.properties() = AllSet();
        backend.steps.push_back(ChangeEverything(true));
        EXPECT_EQ(Request(cd, c.action), Came::Choice);
        CommonDialogProperties expected = AllSet();
        c.expect(expected);
        EXPECT_TRUE(cd.properties() == expected);
    }

    // The typed choices are the values the properties hold.
    cd.properties() = AllSet();
    backend.steps.push_back(ChangeEverything(true));
    EXPECT_EQ(cd.chooseFont().choice(), other);
    backend.steps.push_back(ChangeEverything(true));
    // The choice is the same number that the Color property takes, with no conversion between
    // them.
    EXPECT_EQ(cd.chooseColor().choice(), 0x00FFFFFF);
}

// No step is queued in this test, and each request is expected to count as cancelled. The flag
// must still be on after each failure, so that the next cancel fails as well.
TEST(CommonDialog, CancelErrorMakesEveryCancelAFailureAndStays)
{
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);
    cd.CancelError = true;
    for (int action : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(Request(cd, action), Came::CancelledWithError);
        EXPECT_TRUE(cd.CancelError);
    }

    // A dialog that cannot be shown is a failure whatever CancelError says.
    for (bool cancelError : {false, true}) {
        cd.CancelError = cancelError;
        // Set anew before each request, so that both the printer set-up and the save dialog are
        // tried in the failing state.
        backend.failNext = true;
        EXPECT_EQ(Request(cd, 5), Came::NotShown);
        backend.failNext = true;
        EXPECT_EQ(Request(cd, 2), Came::NotShown);
    }
    // The four requests that could not be shown are listed too, after the five cancels: the
    // backend was asked each time.
    EXPECT_EQ(backend.calls, (std::vector<int>{1, 2, 3, 4, 5, 5, 2, 5, 2}));
}

TEST(CommonDialog, FileChoicesTakeTheDefaultExtensionUnlessTheyExist)
{
    QTemporaryDir dir;
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);
    cd.DefaultExt = QStringLiteral("CSV");
    // The step plays a user who types a name without an extension. No such file exists, so
    // `titles` becomes `titles.CSV`, in the returned choice and in the property alike.
    backend.steps.push_back([&](CommonDialogProperties& d) {
        d.FileName = dir.filePath("titles");
        return true;
    });
    EXPECT_EQ(cd.saveFile().choice(), dir.filePath("titles.CSV"));
    EXPECT_EQ(cd.FileName, dir.filePath("titles.CSV"));

    // Opening an existing file without extension takes it as it is.
    const QString plain = dir.filePath("README");
    // The file has to be on the disk before the request, because its existence is what keeps the
    // extension from being added. Its content plays no part.
    WriteBytes(plain, "");
    backend.steps.push_back([&](CommonDialogProperties& d) {
        d.FileName = plain;
        return true;
    });
    EXPECT_EQ(cd.openFile().choice(), plain);
    EXPECT_EQ(cd.FileName, plain);
    // The list is filled even when a single file is opened, so a caller can read either property.
    EXPECT_EQ(cd.FileNames, QStringList{plain});

    // Several files: each its own, the first in FileName.
    const QStringList several = {plain, dir.filePath("missing")};
    backend.steps.push_back([&](CommonDialogProperties& d) {
        d.FileNames = several;
        return true;
    });
    // The rule is applied to each file by itself: README exists and stays, `missing` does not and
    // gets the extension.
    EXPECT_EQ(cd.openFiles().choice(), (QStringList{plain, dir.filePath("missing.CSV")}));
    EXPECT_EQ(cd.FileName, plain);
}

TEST(CommonDialog, DefaultExtAppliesOnlyToNamesWithoutExtension)
{
    // `path` and `ext` go in and `expected` comes out, without a dialog or a backend.
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
    // An extension that is already there stays, even if it is a different one. A dot in a folder's
    // name does not count as one, a leading dot in the default is not doubled, and an empty
    // default adds nothing. An empty path, or one that ends in a slash, has no file name to extend
    // and comes back unchanged.
    const Case cases[] = {
        {"/d/titles", "CSV", "/d/titles.CSV"},
        {"/d/titles.csv", "CSV", "/d/titles.csv"},
        {"/d/titles.txt", "CSV", "/d/titles.txt"},
        {"/d.x/titles", "CSV", "/d.x/titles.CSV"},
        {"/d/titles", ".CSV", "/d/titles.CSV"},
        {"/d/titles", "", "/d/titles"},
        {"", "CSV", ""},
        {"/d/", "CSV", "/d/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonDialog::WithDefaultExt(QString::fromUtf8(c.path), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.expected))
            << c.path << " " << c.ext;
}

// The filter text alternates between a description and its patterns, separated by bars, with
// semicolons between patterns. Each pair becomes one Qt filter, which is the description followed
// by the patterns in brackets.
TEST(QtCommonDialog, FilterBecomesQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Each pattern is followed by its lower-case and upper-case forms, leaving out those already
    // listed: `*.Log` gives three, `*.CSV` gives two and `*` stays one. A description without
    // patterns gives no filter at all, as does an empty text.
    const Case cases[] = {
        {"CSVﾌｧｲﾙ(*.CSV)|*.CSV", {QStringLiteral("CSVﾌｧｲﾙ(*.CSV) (*.CSV *.csv)")}},
        {"Text|*.txt;*.Log|All|*",
         {QStringLiteral("Text (*.txt *.TXT *.Log *.log *.LOG)"), QStringLiteral("All (*)")}},
        {"", {}},
        {"no pattern", {}},
        {"Empty|", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtCommonDialogBackend::NameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(QtCommonDialog, ColourDialogStartsOnTheGivenColourWithoutCustomColours)
{
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Flags = DialogFlag::ColorRgbInit | DialogFlag::ColorPreventFullOpen;
    // The high bit marks a system colour, with its index in the low bits. The cast is needed
    // because the literal does not fit a signed 32-bit number.
    cd.Color = qint32(0x80000005);  // window background: shown resolved, white on any desktop
    // Puts a dark palette in force while the dialog is shown, so a colour taken from the desktop
    // would not come out as the white expected below.
    DarkDesktop dark;
    QColor shown;
    bool customHidden = false, basicShown = false;
    backend.answer = [&](QDialog& dialog) {
        auto& colour = static_cast<QColorDialog&>(dialog);
        // A child widget counts as visible only once its window is shown, so the visibility checks
        // below need this first.
        dialog.show();
        shown = colour.currentColor();
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            // Qt's own labels are found through the same translation call that the dialog uses, so
            // the search works in any interface language. The label's buddy is the colour grid
            // that belongs to it, and it has to be hidden too.
            if (l->text() == QColorDialog::tr("&Custom colors"))
                customHidden = !l->isVisible() && l->buddy() && !l->buddy()->isVisible();
            if (l->text() == QColorDialog::tr("&Basic colors"))
                basicShown = l->isVisible();
        }
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->text() == QColorDialog::tr("&Add to Custom Colors"))
                customHidden = customHidden && !b->isVisible();
        }
        // Set after `shown` was read, so the starting colour and the choice are checked
        // separately.
        colour.setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog.hide();
        return int(QDialog::Accepted);
    };
    // Red 0x11 goes into the low byte, green 0x22 into the next and blue 0x33 above them, which
    // gives 0x00332211.
    EXPECT_EQ(cd.chooseColor().choice(), 0x00332211);
    EXPECT_EQ(shown, QColor(255, 255, 255));
    EXPECT_TRUE(customHidden);
    EXPECT_TRUE(basicShown);
    EXPECT_EQ(cd.Color, 0x00332211);  // red in the low byte

    backend.answer = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(HowItCame(cd.chooseColor()), Came::Cancel);
    // The colour chosen in the first round survives the cancelled second one.
    EXPECT_EQ(cd.Color, 0x00332211);
}

TEST(QtCommonDialog, FontDialogListsTheCataloguesFacesAndGivesARealSize)
{
    FakeFontCatalogue fonts;
    // The dialog has to offer exactly these faces in this order, including the family that is used
    // for drawing.
    fonts.listed = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝"), fonts.drawFamily};
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Flags = DialogFlag::FontPrinterFonts | DialogFlag::FontShowHelp;
    cd.FontName = QStringLiteral("ＭＳ Ｐゴシック");  // drawn by its stand-in
    // `shown` is the text the size box must start with, `typed` is what the user enters, where an
    // empty text leaves the box alone, and `back` is the size that must be stored afterwards.
    struct Case {
        float size;
        bool bold;
        bool italic;
        const char* shown;
        const char* typed;
        float back;
    };
    // The last case starts from size 0, which is no usable size: the box shows 9, and confirming
    // without typing stores 9.
    const Case cases[] = {
        {9, false, false, "9", "10.5", 10.5f},
        {10.5f, true, false, "10.5", "", 10.5f},
        {12, false, true, "12", "8", 8},
        {0, true, true, "9", "", 9},
    };
    // The same dialog object goes through all the cases and only size and style are set anew, so
    // the face name has to survive each round.
    for (const Case& c : cases) {
        cd.FontSize = c.size;
        cd.FontBold = c.bold;
        cd.FontItalic = c.italic;
        QString shown, style, face;
        QStringList listed;
        bool helpShown = false;
        backend.answer = [&](QDialog& dialog) {
            auto* font = qobject_cast<FontDialog*>(&dialog);
            // A dialog of another type is declined, which makes the check for a choice below fail
            // instead of using a null pointer.
            if (!font)
                return int(QDialog::Rejected);
            dialog.show();
            shown = font->sizeBox()->text();
            style = font->styleBox()->text();
            // The list may have no current row. The face then stays empty and the comparison below
            // reports it.
            face = font->faceList()->currentItem() ? font->faceList()->currentItem()->text() : QString();
            for (int i = 0; i < font->faceList()->count(); ++i)
                listed << font->faceList()->item(i)->text();
            helpShown = font->helpButton()->isVisible();
            if (*c.typed) {
                // Selecting everything makes the typed text replace the old one; otherwise 10.5
                // would be typed next to the 9 already there.
                font->sizeBox()->selectAll();
                QTest::keyClicks(font->sizeBox(), QString::fromUtf8(c.typed));
            }
            // Pressing the button goes the way a user would, so the dialog's own handling of OK
            // runs before its result is read.
            font->okButton()->click();
            return font->result();
        };
        EXPECT_EQ(HowItCame(cd.chooseFont()), Came::Choice);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        // The style names are ordered so that italic adds 1 and bold adds 2: bold alone is entry
        // 2, and both together are entry 3.
        EXPECT_EQ(style, FontDialog::StyleNames().at((c.bold ? 2 : 0) + (c.italic ? 1 : 0)));
        EXPECT_EQ(face, QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(listed, fonts.listed);
        EXPECT_TRUE(helpShown);
        EXPECT_FLOAT_EQ(cd.FontSize, c.back);
        EXPECT_EQ(cd.FontBold, c.bold);
        EXPECT_EQ(cd.FontItalic, c.italic);
        // The stand-in kept: the stored face stays, so the file keeps its Windows face.
        EXPECT_EQ(cd.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
    }
}

TEST(QtCommonDialog, FileDialogGetsTitleFiltersAndProposedName)
{
    QTemporaryDir dir;
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.DialogTitle = QStringLiteral("CSV保存");
    cd.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    cd.DefaultExt = QStringLiteral("CSV");
    cd.FileName = dir.filePath("disc1.CSV");
    QString title;
    QStringList filters;
    bool hidesDetails = false;
    // This and the variables above start with values that fail the checks, so the test cannot pass
    // if the answer is never called.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    backend.answer = [&](QDialog& dialog) {
        auto& file = static_cast<QFileDialog&>(dialog);
        title = file.windowTitle();
        filters = file.nameFilters();
        // The description already names its pattern. Hiding the details keeps the dialog from
        // showing the added pattern list after it.
        hidesDetails = file.testOption(QFileDialog::HideNameFilterDetails);
        mode = file.acceptMode();
        // The user replaces the proposed disc1.CSV by a name without an extension, and it comes
        // back as chosen.CSV.
        file.selectFile(dir.filePath("chosen"));
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(cd.saveFile().choice(), dir.filePath("chosen.CSV"));
    EXPECT_EQ(title, QStringLiteral("CSV保存"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("CSVﾌｧｲﾙ(*.CSV) (*.CSV *.csv)")});
    EXPECT_TRUE(hidesDetails);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(cd.FileName, dir.filePath("chosen.CSV"));
}

// The folder shown is listed without reading its files: a file is typed by
// its name, whatever its first bytes say (a link to /proc/kmsg would block).
TEST(QtCommonDialog, FileDialogTypesFilesByTheirNamesOnly)
{
    QTemporaryDir dir;
    // In both files the name and the content contradict each other: this one starts like a PDF but
    // has no extension, the next one has the extension and plain text inside. The type reported
    // therefore tells which of the two was used.
    WriteBytes(dir.filePath("document"), "%PDF-1.4\n");
    WriteBytes(dir.filePath("sheet.pdf"), "no PDF at all");
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    QString unnamed, named;
    backend.answer = [&](QDialog& dialog) {
        const QAbstractFileIconProvider* icons = static_cast<QFileDialog&>(dialog).iconProvider();
        // An ASSERT returns without a value, which is not possible in a function that returns an
        // int, so the pointer is checked again before use.
        EXPECT_NE(icons, nullptr);
        if (icons) {
            unnamed = icons->type(QFileInfo(dir.filePath("document")));
            named = icons->type(QFileInfo(dir.filePath("sheet.pdf")));
        }
        return int(QDialog::Rejected);
    };
    (void)cd.openFile();
    // The type descriptions can be translated, so the expected texts are taken from Qt's database
    // instead of being written out here.
    const QMimeDatabase mimes;
    EXPECT_EQ(unnamed.toStdString(),
              mimes.mimeTypeForName(QStringLiteral("application/octet-stream")).comment().toStdString());
    EXPECT_EQ(named.toStdString(),
              mimes.mimeTypeForName(QStringLiteral("application/pdf")).comment().toStdString());
}

// The user chose the name in the dialog: replacing an existing file asks
// nothing (and no English question of Qt's), unless the caller asks for it.
TEST(QtCommonDialog, SaveDialogAsksBeforeReplacingOnlyWithTheFlag)
{
    QTemporaryDir dir;
    // The proposed name belongs to a file that really exists, the situation in which a save dialog
    // could ask.
    WriteBytes(dir.filePath("disc1.CSV"), "old");
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    bool confirms = true;
    backend.answer = [&](QDialog& dialog) {
        // Qt's option is the negative one, so it is turned round here: `confirms` is true when the
        // dialog would ask.
        confirms = !static_cast<QFileDialog&>(dialog).testOption(QFileDialog::DontConfirmOverwrite);
        return int(QDialog::Rejected);
    };
    for (DialogFlags flags : {DialogFlags(), DialogFlags(DialogFlag::FileOverwritePrompt)}) {
        cd.Flags = flags;
        // Set again in each round because a cancelled file request empties the name.
        cd.FileName = dir.filePath("disc1.CSV");
        (void)cd.saveFile();
        // The first round has no flags and must not ask; the second has the prompt flag and must.
        EXPECT_EQ(confirms, flags != DialogFlags()) << flags.toInt();
    }
}

TEST(QtCommonDialog, PrinterSetupWorksOnTheOnePrinter)
{
    QTemporaryDir dir;
    FakeFontCatalogue fonts;
    QPrinter printer;
    printer.setOutputFileName(dir.filePath("first.pdf"));
    AnsweredBackend backend(fonts, &printer);
    QString shownWith;
    int answer = QDialog::Accepted;
    backend.answer = [&](QDialog& dialog) {
        // The answer works on the printer that the dialog holds. Whether the settings reach
        // `printer` is checked only after the request has returned.
        QPrinter* shown = static_cast<QPrintDialog&>(dialog).printer();
        shownWith = shown->outputFileName();
        shown->setOutputFileName(dir.filePath("chosen.pdf"));  // what the user chose
        // `answer` is captured by reference, so changing the variable later turns the same
        // function into a cancelling user.
        return answer;
    };
    CommonDialog cd(backend);
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Choice);
    // The dialog starts from the one printer's settings, and the printer takes the choice.
    EXPECT_EQ(shownWith, dir.filePath("first.pdf"));
    EXPECT_EQ(printer.outputFileName(), dir.filePath("chosen.pdf"));
    answer = QDialog::Rejected;
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Cancel);

    AnsweredBackend none(fonts, nullptr);
    // The same answer is given here, so the different outcome comes from the absent printer alone:
    // the request fails as not shown.
    none.answer = backend.answer;
    CommonDialog noPrinter(none);
    EXPECT_EQ(HowItCame(noPrinter.setupPrinter()), Came::NotShown);
}

// Qt's dialog writes into the printer it is shown for as the user picks a
// printer or a paper; a cancel must leave the one printer as it was.
TEST(QtCommonDialog, ACancelledPrinterSetupKeepsThePdfFileAndThePaper)
{
    QTemporaryDir dir;
    FakeFontCatalogue fonts;
    QPrinter printer(QPrinter::HighResolution);
    // The file name, paper, orientation and copy count all differ from what the answer sets below,
    // so a change that gets through is noticed for each of them.
    printer.setOutputFileName(dir.filePath("labels.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(3);
    AnsweredBackend backend(fonts, &printer);
    backend.answer = [&](QDialog& dialog) {
        QPrinter* shown = static_cast<QPrintDialog&>(dialog).printer();
        // (Where a queue is installed, Qt's dialog puts its copy on it until it is shown.)
        EXPECT_EQ(shown->outputFileName(), dir.filePath("labels.pdf"));
        EXPECT_EQ(shown->pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(shown->copyCount(), 3);
        // An empty file name also makes QPrinter leave PDF output where a native printer is
        // available, which is why the output format is checked after the cancel too.
        shown->setOutputFileName(QString());
        shown->setPageSize(QPageSize(QPageSize::Letter));
        shown->setPageOrientation(QPageLayout::Portrait);
        shown->setCopyCount(1);
        return int(QDialog::Rejected);
    };
    CommonDialog cd(backend);
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Cancel);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), dir.filePath("labels.pdf"));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.copyCount(), 3);
}

TEST(QtCommonDialog, PrinterSetupLeadsOnToItsFollowUpOnlyThroughItsButton)
{
    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    int followUps = 0;
    bool closedFirst = false;
    QDialog* shown = nullptr;
    // The follow-up notes how often it ran and whether the dialog was already accepted by then. It
    // reads the dialog through `shown`, so it has to be called while that dialog still exists.
    backend.setPrinterSetupFollowUp(QStringLiteral("位置の補正(&C)..."), [&] {
        ++followUps;
        closedFirst = shown && shown->result() == QDialog::Accepted;
    });
    // Chooses how the answer closes the dialog. The answer captures it by reference, so one
    // function serves all three rounds.
    enum class Press { FollowUp, Ok, Cancel } press = Press::FollowUp;
    backend.answer = [&](QDialog& dialog) {
        shown = &dialog;
        // The button is found by its object name, which therefore has to stay the same as in the
        // code that creates it.
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdFollowUp"));
        EXPECT_TRUE(button);
        if (button) {
            EXPECT_EQ(button->text(), QStringLiteral("位置の補正(&C)..."));
        }
        if (press == Press::FollowUp && button)
            button->click();
        else if (press == Press::Ok)
            dialog.accept();
        else if (press == Press::Cancel)
            dialog.reject();
        // Returns what the button or call has left in the dialog, so the follow-up button itself
        // has to accept it for the first request to count as a choice.
        return dialog.result();
    };
    CommonDialog cd(backend);
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Choice);  // the button confirms the set-up
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(closedFirst);
    press = Press::Ok;
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Choice);
    press = Press::Cancel;
    EXPECT_EQ(HowItCame(cd.setupPrinter()), Came::Cancel);
    // Still one after the OK and the cancel: neither way of closing the dialog starts the
    // follow-up.
    EXPECT_EQ(followUps, 1);
}
