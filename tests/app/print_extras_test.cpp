// ＰＤＦ保存, ＰＮＧ保存, 印刷プレビュー and 印刷位置の補正.
#include "app/CalibrationDialog.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "app/PrintPreviewDialog.h"
#include "fonts/FontCatalogue.h"
#include "layout/PrintSheet.h"
#include "layout/SheetExport.h"
#include "print/CalibrationPage.h"
#include "print/PrinterCalibration.h"
#include "print/RecordingPrinterSurface.h"
#include "support/CalibrationInk.h"
#include "support/InputMethod.h"
#include "support/Labels.h"
#include "support/LocaleScope.h"
#include "support/PdfTools.h"
#include "support/PrintingApp.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ExtrasFixture : ::testing::Test, PdfPrintingApp<SystemFontCatalogue> {
    // The settings live in a file in the test's own folder, so the user's are neither read nor
    // changed. The folder belongs to a base class and is therefore made before this member.
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    PrintCommandOptions options;

    void SetUp() override
    {
        openWindow();
        // Only a pointer is handed over; the settings belong to the fixture and have to outlive
        // the commands that use them.
        options.settings = &settings;
        options.printersInstalled = [] { return true; };
    }
    void install() { InstallPrintCommands(*window, options); }
    struct Asked {
        QString DialogTitle, FileName, DefaultExt;
        DialogFlags Flags;
    };
    // What the last answered save dialog was asked. Each answer overwrites it, so check it before
    // the next one is used.
    Asked seen;
    // The save dialog answers with `name` in the label's folder, and keeps what it was asked.
    void answerSave(const QString& name)
    {
        // The name is captured by value because the step runs later, when the command opens its
        // dialog.
        dialogs.steps.push_back([this, name](CommonDialogProperties& d) {
            // Copied before the answer replaces FileName; afterwards the proposed path would be
            // lost.
            seen = {d.DialogTitle, d.FileName, d.DefaultExt, d.Flags};
            d.FileName = dir.filePath(name);
            return true;
        });
    }
};

}  // namespace

TEST_F(ExtrasFixture, SavePdfAndPngWriteWhatTheBatchToolWrites)
{
    install();
    answerSave(QStringLiteral("out.pdf"));
    window->runCommand(Command::SavePdf);
    EXPECT_EQ(seen.DialogTitle, QStringLiteral("ＰＤＦ保存"));
    EXPECT_EQ(seen.FileName, dir.filePath(QStringLiteral("disc1.pdf")));
    EXPECT_EQ(seen.DefaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(messages.shown.empty());
    if (HavePoppler()) {
        // The word has to stand in the right place, not just exist: 5.5 mm from the left and top
        // edges, about 15.6 points. The tolerance is 0.3 points across and 0.05 down.
        bool title = false;
        for (const PdfWord& w : PdfWords(dir.filePath(QStringLiteral("out.pdf"))))
            title = title || (w.text == QStringLiteral("Title:") && std::abs(w.xMin - 5.5 * kPtPerMm) < 0.3 &&
                              std::abs(w.yMin - 5.5 * kPtPerMm) < 0.05);
        EXPECT_TRUE(title);
    }

    answerSave(QStringLiteral("out.png"));
    window->runCommand(Command::SavePng);
    EXPECT_EQ(seen.DialogTitle, QStringLiteral("ＰＮＧ保存"));
    EXPECT_EQ(seen.FileName, dir.filePath(QStringLiteral("disc1.png")));
    // The expected image gets a message recorder of its own, so messages.shown holds only what the
    // command reported.
    ScriptedMessages quiet;
    QString error;
    const auto expected = SheetExport::Png(doc, fonts, quiet, SheetExport::kDefaultPngDpi, error);
    ASSERT_TRUE(expected.has_value());
    // The comparison is byte for byte, so the command must use the same resolution and the same
    // encoding as the direct export.
    EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("out.png"))), *expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExtrasFixture, SavePdfAndPngAskBeforeReplacingAFile)
{
    install();
    for (Command c : {Command::SavePdf, Command::SavePng}) {
        answerSave(QStringLiteral("out"));
        window->runCommand(c);
        // Compared for equality, so a further flag would fail the test just as a missing overwrite
        // prompt would.
        EXPECT_EQ(seen.Flags, DialogFlags(DialogFlag::FileOverwritePrompt));
    }
}

TEST_F(ExtrasFixture, ExportsCancelledOrUnwritable)
{
    install();
    for (Command c : {Command::SavePdf, Command::SavePng}) {
        const char* what = c == Command::SavePdf ? "PDFファイル" : "PNGファイル";
        // The round before ends with one message, which would spoil both the check for silence and
        // the count below.
        messages.shown.clear();
        dialogs.steps.push_back([](CommonDialogProperties&) { return false; });
        window->runCommand(c);
        EXPECT_TRUE(messages.shown.empty()) << what;
        // The folder "gone" does not exist, so the export fails after the user has chosen a file.
        answerSave(QStringLiteral("gone/out.x"));
        window->runCommand(c);
        ASSERT_EQ(messages.shown.size(), 1u) << what;
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(what) +
                                                      QStringLiteral("を保存できませんでした。")));
        EXPECT_TRUE(messages.shown[0].text.contains(dir.filePath(QStringLiteral("gone/out.x"))));
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExtrasFixture, ThePreviewShowsThePrintedPageAndPrintsFromThere)
{
    int shown = 0;
    QImage page;
    // The dialog's answer is read through a reference, so the test changes it to Accepted later
    // without installing the commands again.
    int answer = QDialog::Rejected;
    // Stands in for running the dialog modally, which would wait for a user. The preview is
    // examined here because it is known to exist only during this call.
    options.runDialog = [&](QDialog& d) {
        ++shown;
        auto* preview = qobject_cast<PrintPreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        if (preview) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmPreview"));
            EXPECT_NE(d.findChild<QPushButton*>(QStringLiteral("cmdPrint")), nullptr);
            // The zoom is set before the page is taken, so the image does not depend on the zoom
            // the dialog opens with.
            preview->setZoom(100);
            page = preview->shownPage();
        }
        return answer;
    };
    install();
    window->runCommand(Command::PrintPreview);
    EXPECT_EQ(shown, 1);
    // Closing the preview without accepting must not print.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("printed.pdf"))));
    ASSERT_FALSE(page.isNull());
    // The whole A4 page, the frame's top edge 5 mm down from the corner (a PDF's origin).
    const double pxPerMm = page.width() / 210.0;
    EXPECT_NEAR(page.height() / pxPerMm, 297, 1);
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // For a page 840 pixels wide the scale is 4 pixels per mm: the edge is looked for around row
    // 20, from column 40 up to 480, and more than 120 dark pixels are needed. The rows above and
    // below are counted too, so rounding by one pixel does not miss the line.
    const int y = int(std::lround(5 * pxPerMm));
    int dark = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int x = int(10 * pxPerMm); x < int(120 * pxPerMm); ++x)
            dark += qGray(grey.pixel(x, y + dy)) < 200 ? 1 : 0;
    EXPECT_GT(dark, int(30 * pxPerMm));  // dash-dot: more than a quarter inked

    // The same preview again, now accepted, which must send the sheet to the printer's file.
    answer = QDialog::Accepted;
    window->runCommand(Command::PrintPreview);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size(), 1000);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExtrasFixture, ThePrinterSetUpLeadsOnToTheCalibration)
{
    install();
    EXPECT_EQ(dialogs.followUpCaption, QStringLiteral("位置の補正(&C)..."));
    // Stops the test here if no follow-up was set, since the next step calls it.
    ASSERT_TRUE(dialogs.followUp);
    // It runs the calibration command for the printer just set up: a PDF file here.
    dialogs.followUp();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("補正できるプリンターがありません。")));
}

TEST_F(ExtrasFixture, CalibrationIsForPrintersOnly)
{
    bool opened = false;
    options.runDialog = [&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    };
    install();
    // A printer set to a PDF file takes no calibration.
    PrinterCalibration::SetOffset(settings, printer.printerName(), QPointF(3, 4));
    window->runCommand(Command::Calibrate);
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("補正できるプリンターがありません。")));
    // ...nor does what it prints.
    messages.shown.clear();
    window->runCommand(Command::Print);
    EXPECT_TRUE(messages.shown.empty());
    if (HavePoppler()) {
        // The stored offset would move the word 4 mm down, from 5.5 to 9.5 mm, far beyond the
        // tolerance of 0.05 points. Finding it at 5.5 mm shows the offset was not applied.
        bool title = false;
        for (const PdfWord& w : PdfWords(dir.filePath(QStringLiteral("printed.pdf"))))
            title = title || (w.text == QStringLiteral("Title:") && std::abs(w.yMin - 5.5 * kPtPerMm) < 0.05);
        EXPECT_TRUE(title);
    }
}

TEST(PrinterCalibrationSettings, KeptPerPrinterClampedAndRounded)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // A printer with nothing stored has no shift.
    EXPECT_EQ(PrinterCalibration::Offset(settings, QStringLiteral("none yet")), QPointF(0, 0));
    // Values are rounded to tenths: 1.26 becomes 1.3 and -0.34 becomes -0.3. The slash in the name
    // matters because QSettings takes it as a group separator, yet this printer and "Office" must
    // keep separate values.
    PrinterCalibration::SetOffset(settings, QStringLiteral("Office/Laser 2"), QPointF(1.26, -0.34));
    // Beyond the limits on both axes: 12 becomes 10 and -30 becomes -10.
    PrinterCalibration::SetOffset(settings, QStringLiteral("Office"), QPointF(12, -30));
    PrinterCalibration::SetOffset(settings, QStringLiteral("事務所のプリンター"), QPointF(0.1, 0.2));
    // A second object on the same file reads the values back. Within one process Qt shows it the
    // first one's changes at once, so no sync() is needed.
    QSettings again(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    const QPointF laser = PrinterCalibration::Offset(again, QStringLiteral("Office/Laser 2"));
    EXPECT_DOUBLE_EQ(laser.x(), 1.3);
    EXPECT_DOUBLE_EQ(laser.y(), -0.3);
    EXPECT_EQ(PrinterCalibration::Offset(again, QStringLiteral("Office")), QPointF(10, -10));
    EXPECT_EQ(PrinterCalibration::Offset(again, QStringLiteral("事務所のプリンター")), QPointF(0.1, 0.2));
    // NaN compares false with both limits, so a plain range check would let it through. It has to
    // become 0.
    EXPECT_EQ(PrinterCalibration::Clamp(std::nan("")), 0);
}

TEST(CalibrationDialogTest, BoxesInStepsAndATestPrintWithTheTypedOffset)
{
    // Collects the offset of each test print, so both their number and their values can be
    // checked.
    std::vector<QPointF> printed;
    CalibrationDialog dialog(nullptr, QStringLiteral("Qorv95-PDF"), QPointF(0, 0), QPointF(0.5, -1),
                             [&](QPointF o) { printed.push_back(o); });
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmCalibrate"));
    auto* x = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("txtOffsetX"));
    auto* y = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("txtOffsetY"));
    ASSERT_TRUE(x && y);
    EXPECT_EQ(dialog.offset(), QPointF(0.5, -1));
    EXPECT_DOUBLE_EQ(x->singleStep(), 0.1);
    EXPECT_DOUBLE_EQ(x->minimum(), -10);
    EXPECT_DOUBLE_EQ(x->maximum(), 10);
    // Beyond the maximum, so the box holds 10.
    x->setValue(12);
    // Three steps of 0.1 up from -1 give -0.7.
    y->stepBy(3);
    EXPECT_EQ(dialog.offset(), QPointF(10, -0.7));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdTestPrint"))->click();
    ASSERT_EQ(printed.size(), 1u);
    // The test print gets the values now in the boxes, although the dialog has not been accepted
    // yet.
    EXPECT_EQ(printed[0], QPointF(10, -0.7));
    for (const char* name : {"cmdOK", "cmdNG"})
        EXPECT_NE(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
}

// The boxes show the period and take the user's decimal comma as well.
TEST(CalibrationDialogTest, BoxesTakeTheUsersDecimalComma)
{
    struct Case {
        const char* locale;
        const char* typed;
        double value;
    };
    // A comma and a period both count as the decimal sign under the German locale, and full-width
    // digits, signs and separators are read like their ASCII forms.
    const Case cases[] = {
        {"de_DE.UTF-8", "1,5", 1.5},       {"de_DE.UTF-8", "-2.5", -2.5},  {"C.UTF-8", "0.7", 0.7},
        {"ja_JP.UTF-8", "－１．５", -1.5}, {"de_DE.UTF-8", "２，５", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        // Set before the dialog is made, so its boxes are created under this locale.
        const LocaleScope scope(c.locale);
        ASSERT_TRUE(scope.set()) << "the locale is missing: scripts/setup.sh --test";
        CalibrationDialog dialog(nullptr, QStringLiteral("Qorv95-PDF"), QPointF(0, 0), QPointF(0.5, 0),
                                 [](QPointF) {});
        auto* x = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("txtOffsetX"));
        ASSERT_TRUE(x);
        // Shown with a period even where the user's locale writes a comma.
        EXPECT_EQ(x->text(), QStringLiteral("0.5 mm"));
        // Selects the number without its unit, so the committed text replaces 0.5 instead of being
        // added to it.
        x->selectAll();
        // What an input method commits: QTest types ASCII only.
        CommitText(x, QString::fromUtf8(c.typed));
        // Makes the box read its text now; otherwise that would wait for Enter or the loss of
        // focus.
        x->interpretText();
        EXPECT_DOUBLE_EQ(dialog.offset().x(), c.value);
    }
}

TEST(CalibrationPageTest, RulersEveryTenMillimetresAndAHundredMillimetreSquare)
{
    RecordingPrinterSurface s;
    PrintCalibrationPage(s);
    EXPECT_EQ(s.endDocs, 1);
    // Looks for a line with exactly these ends in this direction; the same line drawn from the
    // other end does not count.
    auto has = [&](double x1, double y1, double x2, double y2) {
        for (const auto& l : s.lines)
            if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)
                return true;
        return false;
    };
    // Nineteen marks on each ruler, from 0 to 180 mm, each 4 mm long. The mark at 5 mm checked
    // below is only 2 mm long.
    for (int mm = 0; mm <= 180; mm += 10) {
        EXPECT_TRUE(has(mm, 0, mm, 4)) << mm;
        EXPECT_TRUE(has(0, mm, 4, mm)) << mm;
    }
    EXPECT_TRUE(has(5, 0, 5, 2));
    // The four sides run round the square from corner (10, 10) by way of (110, 110) and back, each
    // 100 mm long.
    EXPECT_TRUE(has(10, 10, 110, 10));
    EXPECT_TRUE(has(110, 10, 110, 110));
    EXPECT_TRUE(has(110, 110, 10, 110));
    EXPECT_TRUE(has(10, 110, 10, 10));
}

TEST(CalibrationPageTest, ItsTextsStayInsideTheSquare)
{
    const CalibrationInk ink = DrawCalibrationPage();
    ASSERT_FALSE(ink.page.isNull());
    // Without this, a page on which no text was drawn at all would pass the check for ink outside
    // the square.
    EXPECT_GT(ink.inside, 500) << "the texts are printed";
    EXPECT_EQ(ink.outside, 0) << "a text runs over the square's right edge";
}
