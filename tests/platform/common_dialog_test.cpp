#include "platform/FontDialog.h"
#include "platform/QtCommonDialog.h"
#include "platform/SystemColors.h"
#include "support/AnsweredBackend.h"
#include "support/DarkPalette.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>

using Result = CommonDialog::Result;

TEST(CommonDialog, CancelAndCancelErrorRules)
{
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);

    // Save cancelled, CancelError off: a normal return with an empty FileName.
    cd.FileName = QStringLiteral("/tmp/out.csv");
    EXPECT_EQ(cd.Action(CommonDialog::SaveFile), Result::Cancelled);
    EXPECT_TRUE(cd.FileName.isEmpty());
    EXPECT_FALSE(CommonDialog::isFailure(Result::Cancelled));

    // Colour and font cancelled: every property as it was, even if the dialog
    // had changed them on the way.
    cd.Color = 0x00112233;
    cd.FontName = QStringLiteral("ＭＳ 明朝");
    cd.FontSize = 10.5f;
    cd.FontBold = true;
    backend.steps.push_back([](CommonDialog& d) {
        d.Color = 0x00FFFFFF;
        return false;
    });
    backend.steps.push_back([](CommonDialog& d) {
        d.FontName = QStringLiteral("Other");
        d.FontSize = 20;
        d.FontBold = false;
        return false;
    });
    EXPECT_EQ(cd.Action(CommonDialog::Color_), Result::Cancelled);
    EXPECT_EQ(cd.Action(CommonDialog::Font), Result::Cancelled);
    EXPECT_EQ(cd.Color, 0x00112233);
    EXPECT_EQ(cd.FontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_FLOAT_EQ(cd.FontSize, 10.5f);
    EXPECT_TRUE(cd.FontBold);

    // CancelError on: a cancel is a failure, and the setting stays for every
    // later use of the same component (exports, printer set-up).
    cd.CancelError = true;
    for (int action : {1, 2, 3, 4, 5}) {
        const Result r = cd.Action(action);
        EXPECT_EQ(r, Result::CancelledWithError) << action;
        EXPECT_TRUE(CommonDialog::isFailure(r));
        EXPECT_TRUE(cd.CancelError);
    }

    // A dialog that cannot be shown is a failure whatever CancelError says.
    cd.CancelError = false;
    backend.failNext = true;
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Failed);
    EXPECT_EQ(cd.Action(0), Result::Failed);
    EXPECT_EQ(cd.Action(6), Result::Failed);
    EXPECT_EQ(backend.calls, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 5, 5}));
}

TEST(CommonDialog, ConfirmedChoicesComeBackInTheProperties)
{
    QTemporaryDir dir;
    ScriptedDialogBackend backend;
    CommonDialog cd(backend);
    cd.DefaultExt = QStringLiteral("CSV");
    backend.steps.push_back([&](CommonDialog& d) {
        d.FileName = dir.filePath("titles");
        return true;
    });
    backend.steps.push_back([](CommonDialog& d) {
        d.FontSize = 10.5f;
        d.FontItalic = true;
        return true;
    });
    EXPECT_EQ(cd.Action(CommonDialog::SaveFile), Result::Ok);
    EXPECT_EQ(cd.FileName, dir.filePath("titles.CSV"));
    EXPECT_EQ(cd.Action(CommonDialog::Font), Result::Ok);
    EXPECT_FLOAT_EQ(cd.FontSize, 10.5f);
    EXPECT_TRUE(cd.FontItalic);

    // Opening an existing file without extension takes it as it is.
    const QString plain = dir.filePath("README");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    backend.steps.push_back([&](CommonDialog& d) {
        d.FileName = plain;
        return true;
    });
    EXPECT_EQ(cd.Action(CommonDialog::OpenFile), Result::Ok);
    EXPECT_EQ(cd.FileName, plain);
}

TEST(CommonDialog, DefaultExtAppliesOnlyToNamesWithoutExtension)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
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

TEST(QtCommonDialog, FilterBecomesQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"CSVﾌｧｲﾙ(*.CSV)|*.CSV", {QStringLiteral("CSVﾌｧｲﾙ(*.CSV) (*.CSV *.csv)")}},
        {"Text|*.txt;*.Log|All|*",
         {QStringLiteral("Text (*.txt *.TXT *.Log *.log *.LOG)"), QStringLiteral("All (*)")}},
        {"", {}},
        {"no pattern", {}},
        {"Empty|", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtCommonDialogBackend::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(QtCommonDialog, ColourDialogStartsOnTheGivenColourWithoutCustomColours)
{
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Flags = 5;
    cd.Color = qint32(0x80000005);  // window background: shown resolved, white on any desktop
    DarkDesktop dark;
    QColor shown;
    bool customHidden = false, basicShown = false;
    backend.answer = [&](QDialog& dialog) {
        auto& colour = static_cast<QColorDialog&>(dialog);
        dialog.show();
        shown = colour.currentColor();
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            if (l->text() == QColorDialog::tr("&Custom colors"))
                customHidden = !l->isVisible() && l->buddy() && !l->buddy()->isVisible();
            if (l->text() == QColorDialog::tr("&Basic colors"))
                basicShown = l->isVisible();
        }
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->text() == QColorDialog::tr("&Add to Custom Colors"))
                customHidden = customHidden && !b->isVisible();
        }
        colour.setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog.hide();
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(cd.Action(CommonDialog::Color_), Result::Ok);
    EXPECT_EQ(shown, QColor(255, 255, 255));
    EXPECT_TRUE(customHidden);
    EXPECT_TRUE(basicShown);
    EXPECT_EQ(cd.Color, 0x00332211);  // red in the low byte

    backend.answer = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(cd.Action(CommonDialog::Color_), Result::Cancelled);
    EXPECT_EQ(cd.Color, 0x00332211);
}

TEST(QtCommonDialog, FontDialogListsTheCataloguesFacesAndGivesARealSize)
{
    FakeFontCatalogue fonts;
    fonts.listed = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝"), fonts.drawFamily};
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Flags = 6;
    cd.FontName = QStringLiteral("ＭＳ Ｐゴシック");  // drawn by its stand-in
    struct Case {
        float size;
        bool bold;
        bool italic;
        const char* shown;
        const char* typed;
        float back;
    };
    const Case cases[] = {
        {9, false, false, "9", "10.5", 10.5f},
        {10.5f, true, false, "10.5", "", 10.5f},
        {12, false, true, "12", "8", 8},
        {0, true, true, "9", "", 9},
    };
    for (const Case& c : cases) {
        cd.FontSize = c.size;
        cd.FontBold = c.bold;
        cd.FontItalic = c.italic;
        QString shown, style, face;
        QStringList listed;
        bool helpShown = false;
        backend.answer = [&](QDialog& dialog) {
            auto* font = qobject_cast<FontDialog*>(&dialog);
            if (!font)
                return int(QDialog::Rejected);
            dialog.show();
            shown = font->txtSize->text();
            style = font->txtStyle->text();
            face = font->lstFace->currentItem() ? font->lstFace->currentItem()->text() : QString();
            for (int i = 0; i < font->lstFace->count(); ++i)
                listed << font->lstFace->item(i)->text();
            helpShown = font->cmdHelp->isVisible();
            if (*c.typed) {
                font->txtSize->selectAll();
                QTest::keyClicks(font->txtSize, QString::fromUtf8(c.typed));
            }
            font->cmdOK->click();
            return font->result();
        };
        EXPECT_EQ(cd.Action(CommonDialog::Font), Result::Ok);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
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
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    backend.answer = [&](QDialog& dialog) {
        auto& file = static_cast<QFileDialog&>(dialog);
        title = file.windowTitle();
        filters = file.nameFilters();
        hidesDetails = file.testOption(QFileDialog::HideNameFilterDetails);
        mode = file.acceptMode();
        file.selectFile(dir.filePath("chosen"));
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(cd.Action(CommonDialog::SaveFile), Result::Ok);
    EXPECT_EQ(title, QStringLiteral("CSV保存"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("CSVﾌｧｲﾙ(*.CSV) (*.CSV *.csv)")});
    EXPECT_TRUE(hidesDetails);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(cd.FileName, dir.filePath("chosen.CSV"));
}

// The user chose the name in the dialog: replacing an existing file asks
// nothing (and no English question of Qt's), unless the caller asks for it.
TEST(QtCommonDialog, SaveDialogAsksBeforeReplacingOnlyWithTheFlag)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("disc1.CSV"), "old");
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    bool confirms = true;
    backend.answer = [&](QDialog& dialog) {
        confirms = !static_cast<QFileDialog&>(dialog).testOption(QFileDialog::DontConfirmOverwrite);
        return int(QDialog::Rejected);
    };
    for (int flags : {0, QtCommonDialogBackend::kFileOverwritePrompt}) {
        cd.Flags = flags;
        cd.FileName = dir.filePath("disc1.CSV");
        (void)cd.Action(CommonDialog::SaveFile);
        EXPECT_EQ(confirms, flags != 0) << flags;
    }
}

TEST(QtCommonDialog, PrinterSetupWorksOnTheOnePrinter)
{
    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    QPrinter* shownFor = nullptr;
    int answer = QDialog::Accepted;
    backend.answer = [&](QDialog& dialog) {
        shownFor = static_cast<QPrintDialog&>(dialog).printer();
        return answer;
    };
    CommonDialog cd(backend);
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Ok);
    EXPECT_EQ(shownFor, &printer);
    answer = QDialog::Rejected;
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Cancelled);

    AnsweredBackend none(fonts, nullptr);
    none.answer = backend.answer;
    CommonDialog noPrinter(none);
    EXPECT_EQ(noPrinter.Action(CommonDialog::PrinterSetup), Result::Failed);
}

TEST(QtCommonDialog, PrinterSetupLeadsOnToItsFollowUpOnlyThroughItsButton)
{
    FakeFontCatalogue fonts;
    QPrinter printer;
    AnsweredBackend backend(fonts, &printer);
    int followUps = 0;
    bool closedFirst = false;
    QDialog* shown = nullptr;
    backend.setPrinterSetupFollowUp(QStringLiteral("位置の補正(&C)..."), [&] {
        ++followUps;
        closedFirst = shown && shown->result() == QDialog::Accepted;
    });
    enum class Press { FollowUp, Ok, Cancel } press = Press::FollowUp;
    backend.answer = [&](QDialog& dialog) {
        shown = &dialog;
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
        return dialog.result();
    };
    CommonDialog cd(backend);
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Ok);  // the button confirms the set-up
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(closedFirst);
    press = Press::Ok;
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Ok);
    press = Press::Cancel;
    EXPECT_EQ(cd.Action(CommonDialog::PrinterSetup), Result::Cancelled);
    EXPECT_EQ(followUps, 1);
}
