#include "app/PrintCommands.h"

#include "app/MainWindow.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "layout/PrintSheet.h"
#include "platform/Messages.h"
#include "platform/PrinterSurface.h"
#include "platform/QtPrinterSurface.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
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

const QString kPdfDialogTitle = QStringLiteral("PDFファイルに印刷");
const QString kPdfFilter = QStringLiteral("PDFﾌｧｲﾙ(*.pdf)|*.pdf");

bool printersInstalled(const PrintCommandOptions& o)
{
    return o.printersInstalled ? o.printersInstalled() : !QPrinterInfo::availablePrinters().isEmpty();
}

// A printer set to a PDF file that has no file yet, or no printer at all.
bool needsPdfFile(const QPrinter& printer, const PrintCommandOptions& o)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName().isEmpty();
    return !printersInstalled(o);
}

void printIntoChosenPdf(MainWindow& w, const QPrinter& printer, WaitCursor& wait)
{
    // Its own component, so the main one's CancelError and file name stay as they are.
    CommonDialog dialog(w.services().dialogs);
    dialog.DialogTitle = kPdfDialogTitle;
    dialog.Filter = kPdfFilter;
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.FileName = ProposedPdfPath(w.editorState());
    wait.release();
    const CommonDialog::Result result = dialog.Action(CommonDialog::SaveFile);
    if (CommonDialog::isFailure(result))
        throw PrinterError(QStringLiteral("保存先を選べませんでした。"));
    if (dialog.FileName.isEmpty())
        return;
    wait.resume();
    const QByteArray pdf = RenderSheetPdf(w.document(), w.fonts(), printer.pageLayout().pageSize());
    if (const auto failure = FileWrite::WriteAtomically(dialog.FileName, pdf)) {
        wait.release();
        w.messages().show(QStringLiteral("PDFファイルを保存できませんでした。\n%1\n%2")
                              .arg(QFileInfo(failure->path).absoluteFilePath(), failure->reason),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

}  // namespace

QString ProposedPdfPath(const EditorState& state)
{
    QString base = QFileInfo(state.CurrentFileName).completeBaseName();
    if (base.isEmpty())
        base = QFileInfo(kNewFileName).completeBaseName();
    return state.CurrentDir + base + QStringLiteral(".pdf");
}

void RunPrintCommand(MainWindow& w, const PrintCommandOptions& options)
{
    WaitCursor wait;
    const auto backup = LabelFile::WriteBackup(w.document(), w.editorState(), true);
    if (backup.failure) {
        // The sheet matters more than the copy: say so, then print all the same.
        wait.release();
        w.messages().show(QStringLiteral("バックアップファイルを書き込めませんでした。\n%1\n%2\n印刷はこのまま続けます。")
                              .arg(QFileInfo(backup.failure->path).absoluteFilePath(), backup.failure->reason),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        wait.resume();
    }
    try {
        QPrinter* printer = w.services().printer;
        if (!printer)
            throw PrinterError(QStringLiteral("プリンターがありません。"));
        if (needsPdfFile(*printer, options)) {
            printIntoChosenPdf(w, *printer, wait);
            return;
        }
        std::unique_ptr<PrinterSurface> surface =
            options.makeSurface ? options.makeSurface(*printer)
                                : std::make_unique<QtPrinterSurface>(*printer, w.fonts());
        PrintSheet(w.document(), *surface);
    } catch (const PrinterError&) {
        wait.release();
        w.messages().show(kPrinterErrorText, QString(), MsgButtons::Ok, MsgIcon::None);
    }
}

void RunPrinterSetupCommand(MainWindow& w)
{
    // Cancel and failures alike leave the printer as it was, without a word.
    (void)w.commonDialog().Action(CommonDialog::PrinterSetup);
}

void InstallPrintCommands(MainWindow& window)
{
    InstallPrintCommands(window, PrintCommandOptions{});
}

void InstallPrintCommands(MainWindow& window, PrintCommandOptions options)
{
    window.setCommandHandler(Command::Print,
                             [&window, options = std::move(options)] { RunPrintCommand(window, options); });
    window.setCommandHandler(Command::PrintSetup, [&window] { RunPrinterSetupCommand(window); });
}
