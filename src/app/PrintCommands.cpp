#include "app/PrintCommands.h"

#include "app/CalibrationDialog.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PrintPreviewDialog.h"
#include "app/PrinterCalibration.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "document/NativeName.h"
#include "layout/CalibrationPage.h"
#include "layout/PrintFailure.h"
#include "layout/PrintSheet.h"
#include "layout/PrinterJob.h"
#include "platform/Messages.h"
#include "platform/PrinterSurface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <utility>

namespace {

// The hourglass for the length of the command; a message box or a file
// dialog on the way gets the normal pointer.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    void resume()
    {
        if (!m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }

private:
    bool m_on = true;
};

QString text(const char* source) { return QCoreApplication::translate("PrintCommands", source); }

bool printersInstalled(const PrintCommandOptions& o)
{
    return o.printersInstalled ? o.printersInstalled() : !QPrinterInfo::availablePrinters().isEmpty();
}

// No printer at all (whatever the set-up chose then), or a printer set to a
// PDF file that has no file yet.
bool needsPdfFile(const QPrinter& printer, const PrintCommandOptions& o)
{
    if (!printersInstalled(o))
        return true;
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

// "Print to File (PDF)" of the set-up: the old file stays until the new one is whole.
Result<void> printIntoSetUpPdf(MainWindow& w, const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QByteArray pdf = RenderSheetPdf(w.document(), w.fonts(), layout.pageSize(), layout.orientation(),
                                          QPointF());
    return FileWrite::WriteAtomically(printer.outputFileName(), pdf);
}

Result<void> printIntoChosenPdf(MainWindow& w, const QPrinter& printer, WaitCursor& wait)
{
    // Its own component, so the main one's CancelError and file name stay as they are.
    CommonDialog dialog(w.services().dialogs);
    dialog.DialogTitle = text(QT_TRANSLATE_NOOP("PrintCommands", "PDFファイルに印刷"));
    dialog.Filter = text(QT_TRANSLATE_NOOP("PrintCommands", "PDFﾌｧｲﾙ(*.pdf)|*.pdf"));
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.FileName = ProposedPdfPath(w.editorState());
    wait.release();
    const DialogResult<QString> chosen = dialog.saveFile();
    if (chosen.failed())
        return Failure{FailureKind::Printer, QString(),
                       text(QT_TRANSLATE_NOOP("PrintCommands", "保存先を選べませんでした。"))};
    if (!chosen.choice())
        return {};
    wait.resume();
    const QPageLayout layout = printer.pageLayout();
    const QByteArray pdf = RenderSheetPdf(w.document(), w.fonts(), layout.pageSize(), layout.orientation(),
                                          QPointF());
    if (const auto written = FileWrite::WriteAtomically(dialog.FileName, pdf); !written) {
        wait.release();
        w.messages().show(FailureText(written.error().during(
                              text(QT_TRANSLATE_NOOP("PrintCommands", "PDFファイルを保存できませんでした。")))),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    return {};
}

void showPrinterError(MainWindow& w)
{
    w.messages().show(PrinterErrorText(), QString(), MsgButtons::Ok, MsgIcon::None);
}

QSettings& settingsOf(const PrintCommandOptions& o)
{
    return o.settings ? *o.settings : PrinterCalibration::UserSettings();
}

QPointF calibrationOf(const QPrinter& printer, const PrintCommandOptions& o)
{
    return PrinterCalibration::Offset(settingsOf(o), printer.printerName());
}

int runDialog(const PrintCommandOptions& o, QDialog& d) { return o.runDialog ? o.runDialog(d) : d.exec(); }

// Where the page goes: a printer (calibrated), or a PDF file (as it stands).
bool printsOnPrinter(const QPrinter& printer, const PrintCommandOptions& o)
{
    return printersInstalled(o) && printer.outputFormat() == QPrinter::NativeFormat;
}

QString paperName(const QPrinter& printer) { return printer.pageLayout().pageSize().name(); }

}  // namespace

QString PrinterErrorText() { return text(QT_TRANSLATE_NOOP("PrintCommands", "プリンターのエラーです。")); }

QString ProposedPdfPath(const EditorState& state) { return ProposedExportPath(state, QStringLiteral("pdf")); }

QString ProposedExportPath(const EditorState& state, const QString& ext)
{
    QString base = QFileInfo(state.CurrentFileName).completeBaseName();
    if (base.isEmpty())
        base = QFileInfo(kNewFileName).completeBaseName();
    return state.CurrentDir + base + u'.' + ext;
}

// The queue shows the title as text: a name that is not UTF-8 or holds a
// newline as the file list shows it.
QString PrintJobTitle(const EditorState& state)
{
    return state.CurrentFileName.isEmpty() ? kNewFileName : NativeName::Display(state.CurrentFileName);
}

void RunPrintCommand(MainWindow& w, const PrintCommandOptions& options)
{
    WaitCursor wait;
    const auto backup = LabelFile::WriteBackup(w.document(), w.editorState(), true);
    if (!backup) {
        // The sheet matters more than the copy: say so, then print all the same.
        wait.release();
        w.messages().show(text(QT_TRANSLATE_NOOP("PrintCommands", "%1\n印刷はこのまま続けます。"))
                              .arg(FailureText(backup.error())),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        wait.resume();
    }
    const auto printed = Printed([&]() -> Result<void> {
        QPrinter* printer = w.services().printer;
        if (!printer)
            return Failure{FailureKind::Printer, QString(),
                           text(QT_TRANSLATE_NOOP("PrintCommands", "プリンターがありません。"))};
        if (needsPdfFile(*printer, options))
            return printIntoChosenPdf(w, *printer, wait);
        if (options.makeSurface) {
            PrintSheet(w.document(), *options.makeSurface(*printer));
        } else if (printer->outputFormat() == QPrinter::PdfFormat) {
            return printIntoSetUpPdf(w, *printer);
        } else {
            const PrinterJob job{PrintJobTitle(w.editorState()), calibrationOf(*printer, options)};
            PrintSheetOnPrinter(w.document(), w.fonts(), *printer, job);
        }
        return {};
    });
    if (!printed) {
        wait.release();
        showPrinterError(w);
    }
}

void RunPrinterSetupCommand(MainWindow& w)
{
    // Cancel and failures alike leave the printer as it was, without a word.
    (void)w.commonDialog().setupPrinter();
}

void RunPrintPreviewCommand(MainWindow& w, const PrintCommandOptions& options)
{
    QPrinter* printer = w.services().printer;
    if (!printer) {
        showPrinterError(w);
        return;
    }
    const bool onPrinter = printsOnPrinter(*printer, options);
    const QPointF origin = onPrinter ? PrintableCornerMm(*printer) + calibrationOf(*printer, options) : QPointF();
    const QSizeF pageMm = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QString info = onPrinter
                             ? text(QT_TRANSLATE_NOOP("PrintCommands",
                                                      "プリンター: %1　用紙: %2　原点: 右へ %3 mm、下へ %4 mm"))
                                   .arg(printer->printerName(), paperName(*printer),
                                        QString::number(origin.x(), 'f', 1), QString::number(origin.y(), 'f', 1))
                             : text(QT_TRANSLATE_NOOP("PrintCommands", "PDFファイル　用紙: %1　原点: 用紙の左上"))
                                   .arg(paperName(*printer));
    LabelDocument& doc = w.document();
    const FontCatalogue& fonts = w.fonts();
    PrintPreviewDialog dialog(
        &w,
        [&](double dpi) {
            return Printed([&] {
                       return RenderPageImage([&doc](PrinterSurface& s) { PrintSheet(doc, s); }, fonts, pageMm,
                                              origin, dpi);
                   })
                .valueOr(QImage());
        },
        info);
    if (runDialog(options, dialog) == QDialog::Accepted)
        RunPrintCommand(w, options);
}

void RunCalibrateCommand(MainWindow& w, const PrintCommandOptions& options)
{
    QPrinter* printer = w.services().printer;
    if (!printer || !printsOnPrinter(*printer, options)) {
        w.messages().show(text(QT_TRANSLATE_NOOP(
                              "PrintCommands",
                              "補正できるプリンターがありません。\n"
                              "「プリンタの設定」でプリンターを選んでください（PDF には補正は効きません）。")),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const QString name = printer->printerName();
    auto printPage = [&w, printer, &options](QPointF offset) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto printed = Printed([&] {
            if (options.makeSurface)
                PrintCalibrationPage(*options.makeSurface(*printer));
            else
                PrintOnPrinter(PrintCalibrationPage, w.fonts(), *printer,
                               PrinterJob{text(QT_TRANSLATE_NOOP("PrintCommands", "Qorv95 印刷位置の補正")),
                                          offset});
        });
        QApplication::restoreOverrideCursor();
        if (!printed)
            showPrinterError(w);
    };
    CalibrationDialog dialog(&w, name, PrintableCornerMm(*printer), calibrationOf(*printer, options), printPage);
    if (runDialog(options, dialog) == QDialog::Accepted)
        PrinterCalibration::SetOffset(settingsOf(options), name, dialog.offset());
}

void InstallPrintCommands(MainWindow& window) { InstallPrintCommands(window, PrintCommandOptions{}); }

void InstallPrintCommands(MainWindow& window, PrintCommandOptions options)
{
    window.setCommandHandler(Command::Print, [&window, options] { RunPrintCommand(window, options); });
    window.setCommandHandler(Command::PrintSetup, [&window] { RunPrinterSetupCommand(window); });
    window.setCommandHandler(Command::PrintPreview,
                             [&window, options] { RunPrintPreviewCommand(window, options); });
    // The last handler takes the options over; the others copied them.
    window.setCommandHandler(Command::Calibrate,
                             [&window, options = std::move(options)] { RunCalibrateCommand(window, options); });
    // The calibration is also reached from the printer set-up, for the printer just chosen.
    window.services().dialogs.setPrinterSetupFollowUp(text(
                                                          QT_TRANSLATE_NOOP("PrintCommands", "位置の補正(&C)...")),
                                                      [&window] { window.runCommand(Command::Calibrate); });
    InstallExportCommands(window);
}
