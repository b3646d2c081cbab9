#include "app/TrackCommands.h"

#include "app/FileMessages.h"
#include "app/MainWindow.h"
#include "editors/FontEditing.h"
#include "editors/TrackImportDialog.h"
#include "layout/IndexFit.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/WaitIndicator.h"
#include "tracks/SourceReading.h"
#include "tracks/TrackList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void warn(MainWindow& window, const QString& text)
{
    window.messages().show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

QString Describe(const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names << QFileInfo(p).fileName();
    return names.join(QCoreApplication::translate("TrackCommands", "、"));
}

void importTracks(MainWindow& window)
{
    // A dialog of its own: the window's common dialog keeps its flags between uses.
    CommonDialog dialog(window.services().dialogs);
    dialog.DialogTitle = QCoreApplication::translate("TrackCommands", "曲目ﾘｽﾄの取込");
    dialog.Filter = Tracks::FileDialogFilter();
    dialog.Flags = DialogFlag::OpenMultiSelect | DialogFlag::OpenFolders;
    dialog.CancelError = true;
    const DialogResult<QStringList> chosen = dialog.openFiles();
    if (chosen.failure() == DialogFailure::NotShown)
        warn(window, QCoreApplication::translate("TrackCommands", "ファイルを選ぶ画面を開けませんでした。"));
    if (!chosen.choice())
        return;
    ImportTrackSources(window, *chosen.choice());
}

bool IsLabelFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("mdc"), Qt::CaseInsensitive) == 0 &&
           !QFileInfo(path).isDir();
}

}  // namespace

bool ImportTrackSources(MainWindow& window, const QStringList& paths, WaitIndicator* wait)
{
    // Off the window thread: a large file takes a while, and キャンセル ends it.
    QtWaitIndicator own(&window);
    WaitIndicator& indicator = wait ? *wait : own;
    std::optional<Tracks::ReadOutcome> read = Tracks::ReadSourcesWaiting(paths, [&indicator](int waitedMs) {
        return indicator.waiting(waitedMs);
    });
    indicator.finished();
    if (!read)
        return false;
    if (!read->ok()) {
        warn(window, FailureText(read->error()));
        return false;
    }
    const AppServices& s = window.services();
    const EditorServices services{s.messages, s.fonts, s.dialogs};
    // Another encoding, disc or release reads the sources again, with the same wait.
    auto reread = [&window, &indicator,
                   paths](const Tracks::ReadOptions& options) -> std::optional<Tracks::TrackList> {
        std::optional<Tracks::ReadOutcome> again = Tracks::ReadSourcesWaiting(
            paths, [&indicator](int waitedMs) { return indicator.waiting(waitedMs); }, Tracks::kHangMs,
            [options](const QStringList& p) { return Tracks::ReadSources(p, options); });
        indicator.finished();
        if (!again)
            return std::nullopt;
        if (!again->ok()) {
            warn(window, FailureText(again->error()));
            return std::nullopt;
        }
        return std::move(**again);
    };
    // The index measured as the card sets it, in the label's index face.
    const LabelDocument& doc = window.document();
    const FontCatalogue& fonts = s.fonts;
    TrackIndexMeasure measure{[&doc, &fonts](const QString& text, qint16 size) {
                                  return IndexFit::FirstCut(text, doc.IndexFontName, size, doc.IndexFontBold != 0,
                                                            doc.IndexFontItalic != 0, fonts);
                              },
                              IndexFit::LargestSize()};
    TrackImportDialog dialog(window.document(), std::move(**read), Describe(paths), services, &window, reread,
                             measure);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    window.redrawPreview();
    return true;
}

void OpenDroppedFiles(MainWindow& window, const QStringList& paths)
{
    QStringList labels, sources;
    for (const QString& p : paths)
        (IsLabelFile(p) ? labels : sources) << p;
    if (labels.size() > 1) {
        warn(window,
             QCoreApplication::translate("TrackCommands", "ラベルファイルは一度に 1 つだけ読み込めます。"));
        return;
    }
    if (labels.size() == 1) {
        // As the file selection dialog does on "了解" in 読込 mode.
        const QFileInfo info(labels.front());
        EditorState& state = window.editorState();
        state.FileDialogMode = kModeLoad;
        QString dir = info.absolutePath();
        if (!dir.endsWith(u'/'))
            dir += u'/';
        LoadAndReport(window.document(), state, dir, info.fileName(), window.messages());
        window.redrawPreview();
    }
    if (!sources.isEmpty())
        ImportTrackSources(window, sources);
}

void InstallTrackCommands(MainWindow& window)
{
    window.setCommandHandler(Command::ImportTracks, [&window] { importTracks(window); });
    window.setDropHandler([&window](const QStringList& paths) { OpenDroppedFiles(window, paths); });
}
