/*
 * Brings track lists into the open label document, from chosen or dropped files and from a CD.
 * InstallTrackCommands hangs the entry points on the window. Files go through ImportTrackSources,
 * which reads them first and then runs a TrackImportDialog on the result; the CD route opens the
 * dialog with an empty list and lets its panel fill it through callbacks that share one CdImport.
 * Slow reads run off the window thread behind a wait indicator, and an empty optional means
 * cancelled or already reported, so callers just stop. An accepted dialog is followed by
 * redrawPreview().
 */
#include "app/TrackCommands.h"

#include "app/FileMessages.h"
#include "app/MainWindow.h"
#include "editors/CdImportPanel.h"
#include "editors/FontEditing.h"
#include "editors/TrackImportDialog.h"
#include "fonts/FontCatalogue.h"
#include "layout/IndexFit.h"
#include "platform/Localisation.h"
#include "platform/Messages.h"
#include "platform/WaitIndicator.h"
#include "tracks/MusicBrainzLookup.h"
#include "tracks/SourceReading.h"
#include "tracks/TrackList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <atomic>
#include <memory>
#include <utility>

namespace {

void warn(MainWindow& window, const QString& text)
{
    window.messages().show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
}

// The caption of the import dialog: file names without their folders, so "/a/x.txt" and "/b/y.csv"
// give "x.txt、y.csv" when the separator is untranslated.
QString describe(const QStringList& paths)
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
    // Only a dialog that could not be shown is told; a cancelled one has no choice either and
    // leaves by the next test in silence.
    if (chosen.failure() == DialogFailure::NotShown)
        warn(window, QCoreApplication::translate("TrackCommands", "ファイルを選ぶ画面を開けませんでした。"));
    if (!chosen.choice())
        return;
    ImportTrackSources(window, *chosen.choice());
}

// `work` on a thread of its own with the wait and キャンセル; nullopt when cancelled
// or failed (and said).
template <typename T>
std::optional<T> offThread(MainWindow& window, const QString& name, int hangMs, std::function<Result<T>()> work)
{
    QtWaitIndicator indicator(&window);
    // Shared with the work's lambda, whose copy keeps the slot alive for as long as the lambda
    // exists, even beyond this call.
    auto result = std::make_shared<std::optional<Result<T>>>();
    // ReadSourcesWaiting can hand back only a track list, so the real value of type T travels
    // through `result` and an empty list just says that the work has ended. The name stands in for
    // a path and the lambda ignores it.
    std::optional<Tracks::ReadOutcome> done = Tracks::ReadSourcesWaiting(
        {name}, [&indicator](int waitedMs) { return indicator.waiting(waitedMs); }, hangMs,
        [result, work](const QStringList&) -> Tracks::ReadOutcome {
            *result = work();
            return Tracks::TrackList{};
        });
    indicator.finished();
    if (!done)
        return std::nullopt;
    // The lambda returns a list whatever the work gave, so an error here comes from the waiting
    // read itself; the work's own error is found in `result` below.
    if (!done->ok()) {
        warn(window, FailureText(done->error()));
        return std::nullopt;
    }
    // Three layers: *result is the optional, empty if the work never stored anything, **result is
    // the work's Result, and ***result its value. An error is told only when there is a Result to
    // take it from.
    if (!*result || !**result) {
        if (*result)
            warn(window, FailureText((**result).error()));
        return std::nullopt;
    }
    return std::move(***result);
}

// The index measured as the card sets it, in the label's index face.
TrackIndexMeasure indexMeasure(MainWindow& window)
{
    const LabelDocument& doc = window.document();
    const FontCatalogue& fonts = window.services().fonts;
    // Holds references and reads the face, bold and italic at each call, so it follows the
    // document's current index font; the document and the catalogue must outlive the measure.
    return TrackIndexMeasure{[&doc, &fonts](const QString& text, qint16 size) {
                                 return IndexFit::FirstCut(text, doc.IndexFontName, size, doc.IndexFontBold != 0,
                                                           doc.IndexFontItalic != 0, fonts);
                             },
                             IndexFit::LargestSize()};
}

// What the CD import's actions share while its dialog is open.
struct CdImport {
    Tracks::TrackList disc;  // as read, for the lengths of a lookup's tracks
    // The last disc looked up: another release is read again from the answer kept.
    QString askedServer, askedId;
    // Set only while the dialog is running; null before and after, which the show action tests.
    TrackImportDialog* dialog = nullptr;
};

// Serves both the first lookup, with release 1, and the dialog's reread, with the release chosen
// there. `disc` must be the disc that `id` belongs to, since its lengths are put on the tracks
// found.
std::optional<Tracks::TrackList> lookUpRelease(MainWindow& window, const Tracks::TrackList& disc,
                                               const QString& serverUrl, const QString& id, int release)
{
    // キャンセル ends the wait, and through the read's watch the request too.
    auto found = offThread<Tracks::TrackList>(window, id, Tracks::kHangMs,
                                              [serverUrl, id, release]() -> Tracks::ReadOutcome {
                                                  Tracks::Lookup::Request request;
                                                  request.server = serverUrl;
                                                  request.discId = id;
                                                  request.release = release;
                                                  // Asked inside the work because the watch belongs to
                                                  // the running read; without one the request goes out
                                                  // with no cancel flag.
                                                  if (const Tracks::ReadWatch* w = Tracks::CurrentWatch())
                                                      request.cancel = w->cancelFlag();
                                                  return Tracks::Lookup::LookUp(request);
                                              });
    if (!found)
        return std::nullopt;
    found->discs.clear();  // the medium is the one of this disc's ID
    return Tracks::Lookup::WithDiscLengths(std::move(*found), disc);
}

QString chooseCdImage(MainWindow& window)
{
    CommonDialog dialog(window.services().dialogs);
    dialog.DialogTitle = QCoreApplication::translate("TrackCommands", "CD のイメージファイル");
    dialog.Filter = QCoreApplication::translate("TrackCommands",
                                                "CD のイメージ (*.toc;*.cue;*.nrg)|*.toc;*.cue;*.nrg");
    dialog.CancelError = true;
    const DialogResult<QString> chosen = dialog.openFile();
    // An empty string stands for no choice.
    return chosen.choice() ? *chosen.choice() : QString();
}

CdImportPanel::Actions cdImportActions(MainWindow& window, const std::shared_ptr<CdImport>& state)
{
    // The actions hold the window by reference but share ownership of the state, so the state
    // lives as long as any of them does.
    CdImportPanel::Actions actions;
    actions.read = [&window](const QString& source) {
        // A drive may take half a minute to spin up: the read's own limit, not a file's.
        return offThread<Tracks::Cd::Disc>(window, source, Tracks::Cd::kDriveHangMs,
                                           [source] { return Tracks::Cd::ReadDisc(source); });
    };
    actions.lookUp = [&window, state](const QString& serverUrl,
                                      const QString& id) -> std::optional<Tracks::TrackList> {
        auto found = lookUpRelease(window, state->disc, serverUrl, id, 1);
        // Noted only on success: after a failed or cancelled lookup a reread still asks for the
        // last disc that was found.
        if (found) {
            state->askedServer = serverUrl;
            state->askedId = id;
        }
        return found;
    };
    actions.chooseImage = [&window] { return chooseCdImage(window); };
    actions.show = [state](const Tracks::TrackList& list, const QString& source) {
        // The source text tells the two kinds of list apart. One not starting with "MusicBrainz"
        // is a disc just read: it becomes the source of lengths, and the old ID is dropped so that
        // a reread cannot bring back the previous disc's titles.
        if (!source.startsWith(QLatin1String("MusicBrainz"))) {
            state->disc = list;
            state->askedServer.clear();
            state->askedId.clear();
        }
        if (state->dialog)
            state->dialog->replaceList(list, source);
    };
    return actions;
}

void importCd(MainWindow& window)
{
    const QStringList drives = Tracks::Cd::Drives();
    // No return here: the dialog still opens, as an image file needs no drive.
    if (drives.isEmpty())
        warn(window,
             QCoreApplication::translate("TrackCommands",
                                         "CD ドライブが見つかりません。CD のイメージファイルなら読み込めます。"));
    QSettings settings;
    const QString server = settings
                               .value(QStringLiteral("MusicBrainz/Server"),
                                      QString::fromLatin1(Tracks::Lookup::kDefaultServer))
                               .toString();
    const AppServices& s = window.services();
    const EditorServices services{s.messages, s.fonts, s.dialogs};
    auto state = std::make_shared<CdImport>();
    auto reread = [&window, state](const Tracks::ReadOptions& options) -> std::optional<Tracks::TrackList> {
        // Nothing to read again until a lookup has succeeded for the present disc.
        if (state->askedId.isEmpty())
            return std::nullopt;
        return lookUpRelease(window, state->disc, state->askedServer, state->askedId, options.release);
    };
    auto* panel = new CdImportPanel(drives, server, InterfaceLanguage() == QLatin1String("en"),
                                    cdImportActions(window, state));
    TrackImportDialog dialog(window.document(), Tracks::TrackList{}, QString(), services, &window, reread,
                             indexMeasure(window), panel);
    // The actions were made before the dialog existed, so they reach it through this pointer.
    state->dialog = &dialog;
    dialog.setWindowTitle(QCoreApplication::translate("TrackCommands", "CDから取込"));
    const int answer = dialog.exec();
    // The dialog is a local, while the state is shared with callbacks; they must not find a
    // pointer to it once it has gone.
    state->dialog = nullptr;
    // Stored before the answer is looked at, so a server typed in is remembered after a cancel
    // too. The panel is read while the dialog is still in scope.
    settings.setValue(QStringLiteral("MusicBrainz/Server"), panel->server());
    if (answer != QDialog::Accepted)
        return;
    window.redrawPreview();
}

// Goes by the last suffix in any case: "A.MDC" is a label file, "a.mdc.txt" is not. A folder named
// "a.mdc" counts as a track source.
bool isLabelFile(const QString& path)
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
        // The indicator is captured by reference, possibly the local `own`; that holds because the
        // dialog runs and ends inside this function. The paths are copied.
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
    // `paths` is still needed here and in the reread, but the list read is moved into the dialog,
    // so `read` is spent from here on.
    TrackImportDialog dialog(window.document(), std::move(**read), describe(paths), services, &window, reread,
                             indexMeasure(window));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    window.redrawPreview();
    return true;
}

void OpenDroppedFiles(MainWindow& window, const QStringList& paths)
{
    QStringList labels, sources;
    for (const QString& p : paths)
        (isLabelFile(p) ? labels : sources) << p;
    // Checked before anything is loaded: two label files and a text file dropped together change
    // nothing.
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
        // The folder must end in a separator, as in "/home/a/" with "x.mdc"; the root "/" already
        // does and gets no second one.
        QString dir = info.absolutePath();
        if (!dir.endsWith(u'/'))
            dir += u'/';
        LoadAndReport(window.document(), state, dir, info.fileName(), window.messages());
        window.redrawPreview();
    }
    // After the label, so that tracks dropped along with it go into the newly loaded document
    // instead of being replaced by it.
    if (!sources.isEmpty())
        ImportTrackSources(window, sources);
}

// The handlers keep a reference to the window they are installed on, so they must not be called
// after it is gone.
void InstallTrackCommands(MainWindow& window)
{
    window.setCommandHandler(Command::ImportTracks, [&window] { importTracks(window); });
    window.setCommandHandler(Command::ImportCd, [&window] { importCd(window); });
    window.setDropHandler([&window](const QStringList& paths) { OpenDroppedFiles(window, paths); });
}
