/*
 * Saves the label sheet as a PDF or PNG file. The commands differ in an Export record of texts and
 * a maker function; run does the rest, asking for a path, having the bytes made in memory, writing
 * them and telling of a failure. As the path comes first, a cancel costs no rendering; as the
 * bytes come before the write, a failed rendering leaves an existing file untouched. SavePdfAs
 * lets a caller supply the PDF bytes itself.
 */
#include "app/ExportCommands.h"

#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "document/FileWrite.h"
#include "layout/PrintFailure.h"
#include "layout/SheetExport.h"
#include "platform/CommonDialog.h"
#include "platform/Messages.h"
#include "print/PrinterSurface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

// The preview already told of a face it cannot apply; the export says nothing more.
class QuietMessages : public MessageService {
public:
    // Answers Ok at once, so the export does not stop for a message box.
    MsgAnswer show(const QString&, const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// The two message pointers hold untranslated literals marked with QT_TRANSLATE_NOOP, and run
// translates them when it needs them. `notMade` must contain a %1 for the reason.
struct Export {
    QString dialogTitle;
    QString filter;
    QString ext;
    // The messages, whole sentences for the translator: with the reason; the
    // heading above the path and the reason.
    const char* notMade;
    const char* notSaved;
    // The file's bytes, or nullopt with the reason.
    std::function<std::optional<QByteArray>(MainWindow&, QString& reason)> make;
};

void run(MainWindow& w, const Export& e)
{
    CommonDialog dialog(w.services().dialogs);
    dialog.DialogTitle = e.dialogTitle;
    dialog.Filter = e.filter;
    dialog.DefaultExt = e.ext;
    dialog.FileName = ProposedExportPath(w.editorState(), e.ext);
    // A picture of the sheet may stand in for one the user keeps: ask as a save dialog does.
    dialog.Flags = DialogFlag::FileOverwritePrompt;
    const DialogResult<QString> chosen = dialog.saveFile();
    auto fail = [&](const QString& text) {
        w.messages().show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    };
    // A dialog failure is told; a result with neither failure nor choice ends quietly below.
    if (chosen.failed()) {
        fail(QCoreApplication::translate("ExportCommands", "保存先を選ぶ画面を開けませんでした。"));
        return;
    }
    if (!chosen.choice())
        return;
    const QString& path = *chosen.choice();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    const std::optional<QByteArray> bytes = e.make(w, reason);
    // Means something just when there are bytes to write, so the tests below look at `bytes`
    // first.
    Result<void> written;
    if (bytes)
        written = FileWrite::WriteAtomically(path, *bytes);
    // The normal cursor returns before a message waits for the user.
    QApplication::restoreOverrideCursor();
    if (!bytes)
        fail(QCoreApplication::translate("ExportCommands", e.notMade).arg(reason));
    else if (!written)
        fail(FailureText(written.error().during(QCoreApplication::translate("ExportCommands", e.notSaved))));
}

}  // namespace

// `make` is captured by reference, which holds because run finishes with it before returning. Its
// error is passed on as the reason text and nullopt, the form Export::make uses.
void SavePdfAs(MainWindow& w, const std::function<Result<QByteArray>()>& make)
{
    run(w, {QCoreApplication::translate("ExportCommands", "ＰＤＦ保存"),
            QCoreApplication::translate("ExportCommands", "PDFﾌｧｲﾙ(*.pdf)|*.pdf"), QStringLiteral("pdf"),
            QT_TRANSLATE_NOOP("ExportCommands", "PDFファイルを作れませんでした。\n%1"),
            QT_TRANSLATE_NOOP("ExportCommands", "PDFファイルを保存できませんでした。"),
            [&make](MainWindow&, QString& reason) -> std::optional<QByteArray> {
                auto pdf = make();
                if (!pdf) {
                    reason = pdf.error().reason;
                    return std::nullopt;
                }
                return std::move(*pdf);
            }});
}

void RunSavePdfCommand(MainWindow& w)
{
    SavePdfAs(w, [&w] { return Printed([&] { return SheetExport::Pdf(w.document(), w.fonts()); }); });
}

void RunSavePngCommand(MainWindow& w)
{
    run(w, {QCoreApplication::translate("ExportCommands", "ＰＮＧ保存"),
            QCoreApplication::translate("ExportCommands", "PNGﾌｧｲﾙ(*.png)|*.png"), QStringLiteral("png"),
            QT_TRANSLATE_NOOP("ExportCommands", "PNGファイルを作れませんでした。\n%1"),
            QT_TRANSLATE_NOOP("ExportCommands", "PNGファイルを保存できませんでした。"),
            [](MainWindow& win, QString& reason) {
                // Swallows the messages of the drawing; the reason for a failure still reaches the
                // user through `reason`.
                QuietMessages quiet;
                return SheetExport::Png(win.document(), win.fonts(), quiet, SheetExport::kDefaultPngDpi, reason);
            }});
}

void InstallExportCommands(MainWindow& window)
{
    window.setCommandHandler(Command::SavePdf, [&window] { RunSavePdfCommand(window); });
    window.setCommandHandler(Command::SavePng, [&window] { RunSavePngCommand(window); });
}
