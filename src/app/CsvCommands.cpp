/*
 * Saves the title and index texts to a CSV file and reads them back. Both commands prepare the
 * window's file dialog, take a path from it, leave the file work to CsvExchange and show a failure
 * as a warning. A completed save or load ends with a redraw of the preview, while several early
 * exits skip it.
 */
#include "app/CsvCommands.h"

#include "app/FileMessages.h"
#include "app/MainWindow.h"
#include "document/CsvExchange.h"
#include "document/FileWrite.h"
#include "platform/Messages.h"

#include <QCoreApplication>

namespace {

QString dialogFailedText()
{
    return QCoreApplication::translate("CsvCommands", "ファイルを選ぶ画面を開けませんでした。");
}

// Sets these fields before each use, because both commands take their dialog from the window and
// the other may have changed it. CancelError is not among them and keeps the value it had.
void prepare(CommonDialog& dialog, const QString& title, const EditorState& state)
{
    dialog.DialogTitle = title;
    dialog.Filter = QCoreApplication::translate("CsvCommands", "CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    dialog.DefaultExt = QStringLiteral("CSV");
    dialog.FileName = CsvExchange::ProposedName(state.CurrentFileName);
    dialog.Flags = {};  // no options: an existing file is replaced without a question
}

void warn(MainWindow& window, const QString& text)
{
    window.messages().show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

void saveCsv(MainWindow& window)
{
    CommonDialog& dialog = window.commonDialog();
    prepare(dialog, QCoreApplication::translate("CsvCommands", "CSVﾌｧｲﾙの保存"), window.editorState());
    const DialogResult<QString> chosen = dialog.saveFile();
    // Tells of a dialog that could not be shown; the failed() test below then ends this case as
    // well.
    if (chosen.failure() == DialogFailure::NotShown)
        warn(window, dialogFailedText());
    if (chosen.failed())
        return;  // a cancel with CancelError on is the user's: silent
    if (!chosen.choice()) {
        window.redrawPreview();
        return;
    }
    const QString& path = *chosen.choice();
    const LabelDocument& doc = window.document();
    const auto written = CsvExchange::ExportFile(path, doc.TitleText, doc.IndexText);
    if (!written) {
        warn(window, FailureText(written.error()));
        return;
    }
    ReportUtf8File(path, *written, window.messages());
    window.redrawPreview();
}

void loadCsv(MainWindow& window)
{
    CommonDialog& dialog = window.commonDialog();
    prepare(dialog, QCoreApplication::translate("CsvCommands", "CSVﾌｧｲﾙの読込"), window.editorState());
    dialog.CancelError = true;
    const DialogResult<QString> chosen = dialog.openFile();
    if (chosen.failure() == DialogFailure::NotShown)
        warn(window, dialogFailedText());
    // Ends both a cancel and the failure told above.
    if (!chosen.choice())
        return;
    const QString& path = *chosen.choice();
    const auto outcome = CsvExchange::ImportFile(path, window.editorState().LineBreak);
    if (!outcome) {
        warn(window, FailureText(outcome.error()));
        return;
    }
    // Reached after a successful import, so a file that cannot be read leaves the document's texts
    // as they were.
    LabelDocument& doc = window.document();
    doc.TitleText = outcome->title;
    doc.IndexText = outcome->index;
    // A file that ends with the title block stops the import there, before the message and the redraw.
    if (outcome->endedAfterTitle)
        return;
    window.messages().show(CsvExchange::ImportedText(), QString(), MsgButtons::Ok, MsgIcon::None);
    window.redrawPreview();
}

}  // namespace

void InstallCsvCommands(MainWindow& window)
{
    window.setCommandHandler(Command::SaveCsv, [&window] { saveCsv(window); });
    window.setCommandHandler(Command::LoadCsv, [&window] { loadCsv(window); });
}
