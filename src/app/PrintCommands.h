#pragma once

#include "layout/PrintJobWatch.h"

#include <QString>
#include <functional>
#include <memory>

class MainWindow;
class PrinterSurface;
class QPrinter;
class QSettings;
class QDialog;
struct EditorState;
struct Failure;

// What every failure of the printer says first.
QString PrinterErrorText();
// The message of a print that failed: that line, then why (the printer's
// message, or the file and its reason).
QString PrinterFailureText(const Failure& failure);
// The message of a job the scheduler took that did not print.
QString PrintJobFailureText(const QString& queue, int job, const PrintJobState& end);

struct PrintCommandOptions {
    // Whether the system has any printer; with none, a print goes into a PDF
    // file the user chooses. By default asks the printing system.
    std::function<bool()> printersInstalled;
    // The surface a print draws on; by default the printer chosen in the set-up.
    std::function<std::unique_ptr<PrinterSurface>(QPrinter&)> makeSurface;
    // Where the printers' calibrations are kept; by default the user's settings.
    QSettings* settings = nullptr;
    // Shows a dialog of the preview or the calibration modally; by default exec().
    std::function<int(QDialog&)> runDialog;
    // Why the printing system cannot be reached when no queue is chosen, empty
    // when it answers. By default asks it, unless printersInstalled is scripted.
    std::function<QString()> schedulerFailure;
    // How a job handed to the scheduler is followed; by default through libcups.
    PrintJobWatch::Look lookAtJob;
    PrintJobWatch::Timing jobTiming;
    // The label database whose records まとめて印刷 offers; by default the
    // working folder's.
    QString databasePath;
};

// Print and Printer set-up.
void InstallPrintCommands(MainWindow& window);
void InstallPrintCommands(MainWindow& window, PrintCommandOptions options);

void RunPrintCommand(MainWindow& window, const PrintCommandOptions& options);
void RunPrinterSetupCommand(MainWindow& window);

// The label's name with ".pdf", in the label's folder.
QString ProposedPdfPath(const EditorState& state);
// The same with another extension.
QString ProposedExportPath(const EditorState& state, const QString& ext);

// 印刷プレビュー: the page the Print command would send, and Print from there.
void RunPrintPreviewCommand(MainWindow& window, const PrintCommandOptions& options);
// 印刷位置の補正: the calibration of the printer chosen in the set-up.
void RunCalibrateCommand(MainWindow& window, const PrintCommandOptions& options);

// まとめて印刷: many label sets, two to a page where the paper takes them.
void RunCollectionCommand(MainWindow& window, const PrintCommandOptions& options);
// The message of a collection the printer stopped: the failure, where it
// stopped and which sets went out.
QString CollectionFailureText(const Failure& failure, const QString& setName, int set, int page, int printedSets);

// The name a print job gets: the label file's.
QString PrintJobTitle(const EditorState& state);
