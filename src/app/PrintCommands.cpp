/*
 * Carries out the print commands of the main window: print, set-up, preview, position calibration
 * and the printing of many sets together. A print first has outputOf choose between a queue, the
 * set-up's PDF file and a PDF file the user names, then draws there; a queue's job number goes on
 * to watchJob. Calibration applies to queues alone, stored under the printer's name in
 * millimetres, and PDF output starts at the paper's corner. Failures travel as Result values
 * through Printed and end in one message box, shown once the hourglass is gone.
 * PrintCommandOptions can replace the printer list, the drawing surface, the settings, the dialogs
 * and the scheduler's answers.
 */
#include "app/PrintCommands.h"

#include "app/CalibrationDialog.h"
#include "app/CollectionDialog.h"
#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/PrintPreviewDialog.h"
#include "document/FileWrite.h"
#include "document/LabelFile.h"
#include "document/NativeName.h"
#include "layout/PrintFailure.h"
#include "layout/PrintJobWatch.h"
#include "layout/PrintSheet.h"
#include "layout/PrinterJob.h"
#include "layout/SheetCollection.h"
#include "layout/SheetExport.h"
#include "platform/Messages.h"
#include "print/CalibrationPage.h"
#include "print/PrinterCalibration.h"
#include "print/PrinterSurface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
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
    // Qt keeps override cursors on a stack, so this push needs exactly one matching pop; m_on
    // starts true to record it.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        // Without this test, the destructor after an explicit release() would pop a cursor that
        // some other code had set.
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    void resume()
    {
        // A second resume() in a row must not push again, since release() pops only once.
        if (!m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }

private:
    bool m_on = true;
};

// The lookup gets a variable, which Qt's lupdate cannot collect. That is why the callers wrap
// their literals in QT_TRANSLATE_NOOP with this same context name; a literal under another context
// would stay untranslated.
QString text(const char* source) { return QCoreApplication::translate("PrintCommands", source); }

bool printersInstalled(const PrintCommandOptions& o)
{
    return o.printersInstalled ? o.printersInstalled() : !QPrinterInfo::availablePrinters().isEmpty();
}

QString schedulerFailure(const PrintCommandOptions& o)
{
    // An empty string means the scheduler answers. The callers rely on that and test isEmpty()
    // before they make a Failure of it.
    if (o.schedulerFailure)
        return o.schedulerFailure();
    // A test that says which printers there are speaks for the scheduler too.
    return o.printersInstalled ? QString() : PrintSystemFailure();
}

// A queue chosen in the set-up (or the default one): prints go there, and a
// scheduler that does not answer is that printer's failure.
bool hasQueue(const QPrinter& printer)
{
    // Both tests are needed: a printer set to PDF output may still carry a printer name, and a
    // native one without a name has no queue to send to.
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

enum class Output {
    Queue,
    SetUpFile,  // "Print to File (PDF)" of the set-up
    AskFile,    // no printer at all: a PDF file the user chooses
};

// Where a print goes; a failure when no queue is chosen and the scheduler
// that should have them does not answer.
Result<Output> outputOf(const QPrinter& printer, const PrintCommandOptions& o)
{
    // A chosen queue is taken without asking the scheduler; if it is down, the print itself
    // reports that.
    if (hasQueue(printer))
        return Output::Queue;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    // The scheduler is asked only after this, when the printer list is empty or no file was
    // chosen. An empty list alone does not tell "no printers" from "no answer".
    if (toFile && printersInstalled(o))
        return Output::SetUpFile;
    if (const QString why = schedulerFailure(o); !why.isEmpty()) {
        // The scheduler has no say over a file chosen in the set-up.
        if (toFile)
            return Output::SetUpFile;
        return Failure{FailureKind::Printer, QString(), why};
    }
    // Reached when the scheduler answers and neither a queue nor a usable file choice was found
    // above.
    return Output::AskFile;
}

// "Print to File (PDF)" of the set-up: the old file stays until the new one is whole.
Result<void> printIntoSetUpPdf(MainWindow& w, const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // The whole PDF is made in memory before the file is touched. The zero point is the offset:
    // calibration belongs to a printer's paper feed and would only shift the page in a file.
    const QByteArray pdf = RenderSheetPdf(w.document(), w.fonts(), layout.pageSize(), layout.orientation(),
                                          QPointF());
    return FileWrite::WriteAtomically(printer.outputFileName(), pdf);
}

// No printer at all: the pages go into a PDF file the user chooses.
Result<void> printIntoChosenPdf(MainWindow& w, WaitCursor& wait, const std::function<QByteArray()>& render)
{
    // Its own component, so the main one's CancelError and file name stay as they are.
    CommonDialog dialog(w.services().dialogs);
    dialog.DialogTitle = text(QT_TRANSLATE_NOOP("PrintCommands", "PDFファイルに印刷"));
    dialog.Filter = text(QT_TRANSLATE_NOOP("PrintCommands", "PDFﾌｧｲﾙ(*.pdf)|*.pdf"));
    dialog.DefaultExt = QStringLiteral("pdf");
    // FileName works both ways: it proposes a path to the dialog and, after saveFile(), holds the
    // one the user chose.
    dialog.FileName = ProposedPdfPath(w.editorState());
    // The pointer has to be normal before the modal dialog opens; resume() below brings the
    // hourglass back only once there is something to render.
    wait.release();
    const DialogResult<QString> chosen = dialog.saveFile();
    if (chosen.failed())
        return Failure{FailureKind::Printer, QString(),
                       text(QT_TRANSLATE_NOOP("PrintCommands", "保存先を選べませんでした。"))};
    // Cancel counts as success, so the caller shows no error message.
    if (!chosen.choice())
        return {};
    wait.resume();
    // render is called only here, so a cancelled dialog costs no drawing.
    return FileWrite::WriteAtomically(dialog.FileName, render());
}

void showPrinterError(MainWindow& w, const Failure& failure)
{
    w.messages().show(PrinterFailureText(failure), QString(), MsgButtons::Ok, MsgIcon::None);
}

// Follows a job the scheduler took and tells the user when it does not print.
void watchJob(MainWindow& w, const QString& queue, int job, const PrintCommandOptions& o)
{
    // Zero or less is no job number, so there is nothing to follow.
    if (job <= 0)
        return;
    // The callback gets queue and job number as arguments and captures just the window, so it does
    // not depend on the locals of the command that started the print.
    PrintJobWatch::Start(
        &w, queue, job,
        [&w](const QString& q, int id, const PrintJobState& end) {
            w.messages().show(PrintJobFailureText(q, id, end), QString(), MsgButtons::Ok, MsgIcon::None);
        },
        o.lookAtJob, o.jobTiming);
}

QSettings& settingsOf(const PrintCommandOptions& o)
{
    return o.settings ? *o.settings : PrinterCalibration::UserSettings();
}

// The offset is in millimetres: the preview and the collection add it directly to
// PrintableCornerMm.
QPointF calibrationOf(const QPrinter& printer, const PrintCommandOptions& o)
{
    return PrinterCalibration::Offset(settingsOf(o), printer.printerName());
}

// Both ways give a QDialog result code, which the callers compare with QDialog::Accepted.
int runDialog(const PrintCommandOptions& o, QDialog& d) { return o.runDialog ? o.runDialog(d) : d.exec(); }

// Where the page goes: a printer (calibrated), or a PDF file (as it stands).
bool printsOnPrinter(const QPrinter& printer) { return hasQueue(printer); }

Failure noPrinter()
{
    return Failure{FailureKind::Printer, QString(),
                   text(QT_TRANSLATE_NOOP("PrintCommands", "プリンターがありません。"))};
}

QString paperName(const QPrinter& printer) { return printer.pageLayout().pageSize().name(); }

}  // namespace

QString PrinterErrorText() { return text(QT_TRANSLATE_NOOP("PrintCommands", "プリンターのエラーです。")); }

QString PrinterFailureText(const Failure& failure)
{
    // A copy, because the action is cleared before FailureText builds the reason and the caller's
    // failure must stay whole.
    Failure why = failure;
    why.action.clear();  // the printer's message says what could not be done
    const QString reason = FailureText(why);
    // With no reason left, the general line stands alone, without a trailing line break.
    return reason.isEmpty() ? PrinterErrorText() : PrinterErrorText() + u'\n' + reason;
}

QString PrintJobFailureText(const QString& queue, int job, const PrintJobState& end)
{
    // Stays unset for Waiting and Printed, which are no failures: they return an empty text before
    // the message is put together.
    QString what;
    switch (end.kind) {
    case PrintJobState::Kind::Aborted:
        what = text(QT_TRANSLATE_NOOP("PrintCommands", "プリンター %1 の印刷ジョブ %2 は中止されました。"));
        break;
    case PrintJobState::Kind::Cancelled:
        what = text(QT_TRANSLATE_NOOP("PrintCommands", "プリンター %1 の印刷ジョブ %2 は取り消されました。"));
        break;
    case PrintJobState::Kind::Stopped:
        what = text(
            QT_TRANSLATE_NOOP("PrintCommands", "プリンター %1 が止まっています。印刷ジョブ %2 は待っています。"));
        break;
    case PrintJobState::Kind::Waiting:
    case PrintJobState::Kind::Printed: return {};
    }
    // %1 takes the queue and %2 the job number, so a translation may swap their places in the
    // sentence.
    QString message = PrinterErrorText() + u'\n' + what.arg(queue).arg(job);
    if (!end.reason.isEmpty())
        message += u'\n' + end.reason;
    return message;
}

QString ProposedPdfPath(const EditorState& state) { return ProposedExportPath(state, QStringLiteral("pdf")); }

QString ProposedExportPath(const EditorState& state, const QString& ext)
{
    // completeBaseName drops only the last extension: "shelf.v2.dat" gives "shelf.v2", and with
    // "pdf" the proposal is "shelf.v2.pdf". A name such as ".dat" leaves nothing, and the new
    // label's name steps in as it does for an unnamed one.
    QString base = QFileInfo(state.CurrentFileName).completeBaseName();
    if (base.isEmpty())
        base = QFileInfo(kNewFileName).completeBaseName();
    // No separator is added here, so CurrentDir must end with its own.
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
    // The early returns and a failure while drawing both arrive in `printed`, so one check below
    // reports them all. A cancelled file dialog comes back as success.
    const auto printed = Printed([&]() -> Result<void> {
        QPrinter* printer = w.services().printer;
        if (!printer)
            return noPrinter();
        // Decided before a surface is made, so an unreachable scheduler or a print without a
        // printer is handled the same with makeSurface set.
        const auto output = outputOf(*printer, options);
        if (!output)
            return output.error();
        if (*output == Output::AskFile)
            return printIntoChosenPdf(w, wait, [&] {
                const QPageLayout layout = printer->pageLayout();
                return RenderSheetPdf(w.document(), w.fonts(), layout.pageSize(), layout.orientation(), QPointF());
            });
        // A surface from the options replaces the queue and the set-up's file alike; no job number
        // comes of it, so nothing is watched.
        if (options.makeSurface) {
            PrintSheet(w.document(), *options.makeSurface(*printer));
        } else if (*output == Output::SetUpFile || printer->outputFormat() == QPrinter::PdfFormat) {
            return printIntoSetUpPdf(w, *printer);
        } else {
            // Only this branch needs a title and the calibration. The number PrintSheetOnPrinter
            // returns is what watchJob follows.
            const PrinterJob job{PrintJobTitle(w.editorState()), calibrationOf(*printer, options)};
            watchJob(w, printer->printerName(), PrintSheetOnPrinter(w.document(), w.fonts(), *printer, job),
                     options);
        }
        return {};
    });
    if (!printed) {
        // The message box waits for the user, so the hourglass must go first; the destructor then
        // finds nothing left to pop.
        wait.release();
        showPrinterError(w, printed.error());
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
        showPrinterError(w, noPrinter());
        return;
    }
    const bool onPrinter = printsOnPrinter(*printer);
    // The page's origin is the printable corner moved by the calibration. A corner at (4.2, 4.2)
    // mm with a calibration of (0.5, -0.2) puts it at (4.7, 4.0), which the info line shows as
    // "4.7" and "4.0".
    const QPointF origin = onPrinter ? PrintableCornerMm(*printer) + calibrationOf(*printer, options) : QPointF();
    // The full sheet, margins included, because the origin above is measured from the paper's edge
    // and not from the printable area.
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
    // The render function holds references to locals of this command; that works because the
    // dialog is a local too and is run to its end below.
    PrintPreviewDialog dialog(
        &w,
        [&](double dpi) {
            // A failed drawing becomes an empty image, which the dialog takes as "cannot be
            // drawn".
            return Printed([&] {
                       return RenderPageImage([&doc](PrinterSurface& s) { PrintSheet(doc, s); }, fonts, pageMm,
                                              origin, dpi);
                   })
                .valueOr(QImage());
        },
        info);
    // Goes through the whole print command, so the backup is written and the output chosen anew.
    if (runDialog(options, dialog) == QDialog::Accepted)
        RunPrintCommand(w, options);
}

void RunCalibrateCommand(MainWindow& w, const PrintCommandOptions& options)
{
    QPrinter* printer = w.services().printer;
    if (!printer || !printsOnPrinter(*printer)) {
        // Without a chosen queue, a silent scheduler is the likelier thing to tell the user than
        // the advice to pick a printer, so it is asked first. With no printer object it is not
        // asked at all.
        if (const QString why = printer ? schedulerFailure(options) : QString(); !why.isEmpty()) {
            showPrinterError(w, Failure{FailureKind::Printer, QString(), why});
            return;
        }
        w.messages().show(text(QT_TRANSLATE_NOOP(
                              "PrintCommands",
                              "補正できるプリンターがありません。\n"
                              "「プリンタの設定」でプリンターを選んでください（PDF には補正は効きません）。")),
                          QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Taken once, so the offset is stored under the printer whose value the dialog was opened
    // with.
    const QString name = printer->printerName();
    // The offset is the one being tried in the dialog, not the stored one; a test page changes no
    // settings.
    auto printPage = [&w, printer, &options](QPointF offset) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto printed = Printed([&] {
            if (options.makeSurface)
                PrintCalibrationPage(*options.makeSurface(*printer));
            else
                watchJob(w, printer->printerName(),
                         PrintOnPrinter(PrintCalibrationPage, w.fonts(), *printer,
                                        PrinterJob{text(QT_TRANSLATE_NOOP("PrintCommands",
                                                                          "Qorv95 印刷位置の補正")),
                                                   offset}),
                         options);
        });
        // Restored before a message can appear, and on success and failure alike, since Printed
        // has turned a failure into a value by now.
        QApplication::restoreOverrideCursor();
        if (!printed)
            showPrinterError(w, printed.error());
    };
    CalibrationDialog dialog(&w, name, PrintableCornerMm(*printer), calibrationOf(*printer, options), printPage);
    // Only an accepted dialog stores its offset; after Cancel the old calibration stays, whatever
    // test pages were printed.
    if (runDialog(options, dialog) == QDialog::Accepted)
        PrinterCalibration::SetOffset(settingsOf(options), name, dialog.offset());
}

QString CollectionFailureText(const Failure& failure, const QString& setName, int set, int page, int printedSets)
{
    // set and page count from 0 and are shown from 1, while printedSets is a plain count. Set 2,
    // page 1 and 2 printed sets read as set 3, page 2, with sets 1 to 2 sent to print.
    QString message = PrinterFailureText(failure);
    message += u'\n' + text(QT_TRANSLATE_NOOP("PrintCommands", "%1 組目「%2」（%3 ページ目）で止まりました。"))
                           .arg(set + 1)
                           .arg(setName)
                           .arg(page + 1);
    message += u'\n' +
               (printedSets > 0
                    ? text(QT_TRANSLATE_NOOP("PrintCommands", "1 組目から %1 組目までは印刷に送られました。"))
                          .arg(printedSets)
                    : text(QT_TRANSLATE_NOOP("PrintCommands", "どの組も印刷されていません。")));
    return message;
}

namespace {

// The paper the collection goes on: the printer's, its unprintable margins
// and calibrated origin; a PDF has neither margins nor calibration.
SheetCollection::Paper collectionPaper(const QPrinter* printer, const PrintCommandOptions& o)
{
    // The two empty braces are the margins and the origin, both zero.
    if (!printer || !printsOnPrinter(*printer))
        return {SheetExport::kDefaultPaper.size(QPageSize::Millimeter), {}, {}};
    const QPageLayout layout = printer->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Each margin is the gap between the sheet's edge and the printable edge. On paper 210 mm
    // wide, printable from 4 to 206, the left one is 4 - 0 = 4 and the right one 210 - 206 = 4.
    // QRectF's right() is the true edge, without the one-off of the integer QRect.
    const QMarginsF margins(paint.left() - full.left(), paint.top() - full.top(), full.right() - paint.right(),
                            full.bottom() - paint.bottom());
    return {full.size(), margins, PrintableCornerMm(*printer) + calibrationOf(*printer, o)};
}

void saveCollectionPdf(MainWindow& w, CollectionDialog& d)
{
    // No page size is passed on here, unlike in printCollection, where the PDF takes the paper of
    // the set-up.
    SavePdfAs(w, [&] {
        return Printed([&] { return SheetExport::CollectionPdf(d.sets(), w.fonts(), d.perPage()); });
    });
}

void printCollection(MainWindow& w, CollectionDialog& d, const PrintCommandOptions& options)
{
    // One copy serves the layout, the drawing and the PDF, so the places computed below keep
    // matching the sets they were computed for.
    const std::vector<LabelDocument> sets = d.sets();
    if (sets.empty())
        return;
    QPrinter* printer = w.services().printer;
    if (!printer) {
        showPrinterError(w, noPrinter());
        return;
    }
    // Composed before anything is sent, because the count of finished sets after a failure is read
    // from this same layout.
    const SheetCollection::Layout layout = SheetCollection::Compose(sets, collectionPaper(printer, options),
                                                                    d.perPage());
    // The drawing callback keeps these at the last place it was told of, so after a failure they
    // say where the print stopped.
    int reachedSet = 0;
    int reachedPage = 0;
    bool drawn = false;
    // Pages a surface of our own or Qt's engine took went out as they were
    // ended; through libcups nothing goes before the whole job is handed over.
    bool pagesGoOut = bool(options.makeSurface);
    auto draw = [&](PrinterSurface& s) {
        SheetCollection::Print(sets, layout, s, [&](int set, int page) {
            reachedSet = set;
            reachedPage = page;
        });
        // Reached only when Print comes back normally; a failure in the middle of the sheets
        // leaves the flag false.
        drawn = true;
    };
    WaitCursor wait;
    const auto printed = Printed([&]() -> Result<void> {
        const auto output = outputOf(*printer, options);
        if (!output)
            return output.error();
        // Tested before the file cases, so a surface from the options also takes a print that
        // would otherwise ask for a file.
        if (options.makeSurface) {
            draw(*options.makeSurface(*printer));
            return {};
        }
        // Both file cases write a finished PDF in one go. pagesGoOut stays false for them, so a
        // failure reports no set as printed.
        if (*output != Output::Queue) {
            const auto render = [&] {
                return SheetExport::CollectionPdf(sets, w.fonts(), d.perPage(), printer->pageLayout().pageSize());
            };
            if (*output == Output::AskFile)
                return printIntoChosenPdf(w, wait, render);
            return FileWrite::WriteAtomically(printer->outputFileName(), render());
        }
        // Has to be settled before the print starts, since the count below needs it when
        // PrintOnPrinter fails.
        pagesGoOut = !PrintsThroughCups(*printer);
        const PrinterJob job{PrintJobTitle(w.editorState()), calibrationOf(*printer, options)};
        watchJob(w, printer->printerName(), PrintOnPrinter(draw, w.fonts(), *printer, job), options);
        return {};
    });
    wait.release();
    if (printed)
        return;
    // Only pages before the one that failed are out, so a set counts when its page is lower. With
    // two sets to a page, five sets lie on pages 0, 0, 1, 1, 2: a stop on page 1 gives 2, on page
    // 2 gives 4, on page 0 none. The message says "from set 1 to set n", which holds as long as
    // the places follow the order of the sets.
    int gone = 0;
    if (pagesGoOut && !drawn) {
        for (size_t i = 0; i < layout.places.size(); ++i)
            if (layout.places[i].page < reachedPage)
                gone = int(i) + 1;
    }
    const QStringList names = d.setNames();
    // The test keeps the lookup inside the list; the message then shows an empty name.
    const QString name = reachedSet < names.size() ? names[reachedSet] : QString();
    w.messages().show(CollectionFailureText(printed.error(), name, reachedSet, reachedPage, gone), QString(),
                      MsgButtons::Ok, MsgIcon::None);
}

}  // namespace

void RunCollectionCommand(MainWindow& w, const PrintCommandOptions& options)
{
    // The working folder is looked up each time the command runs, not when the handlers are
    // installed.
    const QString database = options.databasePath.isEmpty() ? QDir::current().absoluteFilePath(kDatabaseFileName)
                                                            : options.databasePath;
    // This paper is the one at opening; printCollection asks for it again when it prints. Both
    // callbacks refer to the options, which outlive the dialog because it is run to its end within
    // this function.
    CollectionDialog dialog(&w, w.document(), w.editorState(), w.messages(), w.services().dialogs, w.fonts(),
                            database, collectionPaper(w.services().printer, options),
                            {[&w, &options](CollectionDialog& d) { printCollection(w, d, options); },
                             [&w](CollectionDialog& d) { saveCollectionPdf(w, d); }});
    (void)runDialog(options, dialog);
}

void InstallPrintCommands(MainWindow& window) { InstallPrintCommands(window, PrintCommandOptions{}); }

void InstallPrintCommands(MainWindow& window, PrintCommandOptions options)
{
    // The handlers outlive this call, so they hold the options by value; a reference to the
    // parameter would dangle. The window is held by reference and must outlive its handlers.
    window.setCommandHandler(Command::Print, [&window, options] { RunPrintCommand(window, options); });
    window.setCommandHandler(Command::PrintSetup, [&window] { RunPrinterSetupCommand(window); });
    window.setCommandHandler(Command::PrintPreview,
                             [&window, options] { RunPrintPreviewCommand(window, options); });
    window.setCommandHandler(Command::PrintCollection,
                             [&window, options] { RunCollectionCommand(window, options); });
    // The last handler takes the options over; the others copied them.
    window.setCommandHandler(Command::Calibrate,
                             [&window, options = std::move(options)] { RunCalibrateCommand(window, options); });
    // The calibration is also reached from the printer set-up, for the printer just chosen.
    window.services().dialogs.setPrinterSetupFollowUp(text(
                                                          QT_TRANSLATE_NOOP("PrintCommands", "位置の補正(&C)...")),
                                                      [&window] { window.runCommand(Command::Calibrate); });
    InstallExportCommands(window);
}
