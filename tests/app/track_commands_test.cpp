/*
 * Runs the import of track lists, dropped files and CDs through the main window and its dialogs,
 * then checks the label document, the messages and the widgets. A test queues its answer for the
 * file dialog, hands OnModal a callback that works the import dialog, and then runs the command;
 * this order matters because the command does not return until the callback has closed the dialog.
 * The menu and drop tests share one fixture, while the tests of the dialog alone show it without a
 * modal loop and press its buttons directly. CDs come from an image written to a temporary
 * directory or from a scripted drive, and MusicBrainz is played by a server on the loopback
 * address. Unchanged labels are mostly proved by comparing their serialized form before and after.
 */
#include "app/MainWindow.h"
#include "app/TrackCommands.h"
#include "document/LabelFile.h"
#include "document/TextCodec.h"
#include "editors/FontEditing.h"
#include "editors/TrackImportDialog.h"
#include "platform/QtCommonDialog.h"
#include "support/AnsweredBackend.h"
#include "support/Labels.h"
#include "support/Modal.h"
#include "support/Scripted.h"
#include "support/ScriptedApp.h"
#include "support/TempDir.h"
#include "tracks/CdDisc.h"
#include "tracks/CdImages.h"
#include "tracks/LoopbackServer.h"
#include "tracks/ScriptedDrive.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

QString Fixture(const char* name) { return FixturePath(QStringLiteral("tracks/") + QLatin1String(name)); }

// The base ScriptedApp is constructed before the members, so doc, state and services already exist
// when window is built over them, and they outlive it when the fixture is torn down.
struct TrackCommands : ::testing::Test, ScriptedApp {
    QTemporaryDir dir;
    MainWindow window{doc, state, services};
    // One copy of the dialog's properties for each file dialog answered through choose(), so that
    // a test can check afterwards how the dialog was set up.
    std::vector<CommonDialogProperties> seen;

    // The window was built before FullLabel() was put into the document, so the preview has to be
    // redrawn last; otherwise a test that checks the preview would start from the earlier label.
    void SetUp() override
    {
        state.LineBreak = QStringLiteral("\r\n");
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("mine.mdc");
        doc = FullLabel();
        InstallTrackCommands(window);
        window.redrawPreview();
    }
    // The next open dialog chooses `paths`, or cancels when there are none.
    void choose(const QStringList& paths)
    {
        // The step runs long after choose() has returned, when the command opens its dialog, so
        // the paths are captured by value. Steps are queued, and a test that opens two dialogs
        // calls choose() before each.
        dialogs.steps.push_back([this, paths](CommonDialogProperties& d) {
            // Copied before the answer is written below, so seen holds what the command asked for
            // and not what the test chose.
            seen.push_back(d);
            if (paths.isEmpty())
                return false;
            // Both the list and the single name are filled, as the open dialog itself does.
            // front() needs at least one path, which the cancel branch above has made certain.
            d.FileNames = paths;
            d.FileName = paths.front();
            return true;
        });
    }
    // Drops the files on the window as a file manager does, and lets the
    // queued handling run.
    void drop(const QStringList& paths)
    {
        // The events keep only a pointer to this object, so it must live until both have been
        // delivered.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        const QPoint at(200, 200);
        // A real drag enters the window before it drops, so the enter event goes first and has to
        // be accepted. A failed ASSERT here leaves drop() but not the test that called it.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        ASSERT_TRUE(dropped.isAccepted());
        // The drop handler only queues its work, and that work runs inside this call. If it opens
        // the import dialog, the call lasts until the dialog closes, so OnModal has to be set up
        // before drop().
        QCoreApplication::processEvents();
    }
    // Runs `fn` once the wait's "待っています…" shows, and once only.
    static void onWait(std::function<void(QProgressDialog*)> fn)
    {
        // The timer has no parent and lives on the heap because onWait() returns before the wait
        // appears. It ticks every 10 ms in whatever event loop is running then, which is how it
        // gets in while a read or a lookup blocks the caller.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, fn] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<QProgressDialog*>(w);
                // The name tells the wait from other progress dialogs, and the visibility check
                // matters because a QProgressDialog can exist for a while before it shows itself.
                if (wait && wait->objectName() == QLatin1String("dlgWait") && wait->isVisible()) {
                    // Stopped before fn runs, since fn may click a button and let events through;
                    // a timer still running could then call fn a second time. The deletion is
                    // deferred because this code runs inside the timer's own signal.
                    timer->stop();
                    timer->deleteLater();
                    fn(wait);
                    return;
                }
            }
        });
        timer->start();
    }
    static void cancelWait(QProgressDialog* wait)
    {
        EXPECT_EQ(wait->labelText(), QStringLiteral("待っています…"));
        // No name is given, so this finds the first push button in the wait; a QProgressDialog has
        // just its cancel button.
        auto* cancel = wait->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    // Nothing read into the dialog: no rows, no disc ID, 了解 not to be pressed.
    static void expectEmpty(QDialog* d)
    {
        EXPECT_EQ(child<QTableView>(d, "grdTracks")->model()->rowCount(), 0);
        EXPECT_EQ(child<QLabel>(d, "lblDiscId")->text(), QStringLiteral("ディスク ID: -"));
        EXPECT_FALSE(child<QPushButton>(d, "cmdOK")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(d, "cmdLookup")->isEnabled());
    }
    template <class T>
    static T* child(QDialog* d, const char* name)
    {
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value. The name goes into the failure text, so a renamed widget can be told from the
        // log.
        T* w = d->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

}  // namespace

TEST_F(TrackCommands, MenuShowsTheTracksAndFillsOnOk)
{
    choose({Fixture("disc.csv")});
    // A full copy, from which the expected label is built below by changing just the fields this
    // import should write.
    const LabelDocument before = doc;
    bool looked = false;
    // The callback runs while runCommand() further down is waiting in the modal dialog. It has to
    // end by pressing a button that closes the dialog, or the command would not return.
    OnModal([&](QDialog* d) {
        looked = true;
        EXPECT_EQ(d->objectName(), QStringLiteral("frmTracks"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("曲目ﾘｽﾄの取込"));
        EXPECT_EQ(d->palette().color(QPalette::Window), QColor(255, 255, 0));
        QTableView* table = child<QTableView>(d, "grdTracks");
        const QAbstractItemModel* m = table->model();
        ASSERT_EQ(m->rowCount(), 3);
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("曲名"));
        EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("東京"));
        EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("60:00"));
        // The three lengths in the sample, 2:05, 60:00 and 0:00, add up to 62:05, shown as
        // 1:02:05. That is too long for a 60-minute disc, so the 74-minute one is named.
        EXPECT_EQ(child<QLabel>(d, "lblTotal")->text(),
                  QStringLiteral("3 曲、合計 1:02:05。74分の MD に入ります。"));
        EXPECT_EQ(child<QPushButton>(d, "cmdOK")->text(), QStringLiteral("了解"));
        EXPECT_EQ(child<QPushButton>(d, "cmdNG")->text(), QStringLiteral("取消"));
        for (const char* on :
             {"chkTitle", "chkRear", "chkIndex", "chkTime", "chkNumber", "chkLength", "chkArtist"})
            EXPECT_TRUE(child<QCheckBox>(d, on)->isChecked()) << on;
        // The source box starts cleared although it can be ticked, so the label's SourceName is
        // touched only when the user asks for it; the test ticks it further down.
        QCheckBox* source = child<QCheckBox>(d, "chkSource");
        EXPECT_FALSE(source->isChecked());
        EXPECT_TRUE(source->isEnabled());
        EXPECT_EQ(source->text(), QStringLiteral("音源 (SP/LP2)"));
        QPlainTextEdit* sample = child<QPlainTextEdit>(d, "txtSample");
        EXPECT_EQ(sample->toPlainText(), QStringLiteral("01 Hello, World  2:05\n02 東京  60:00\n03 Last  0:00"));
        // The sample follows the line format at once.
        child<QCheckBox>(d, "chkNumber")->setChecked(false);
        child<QCheckBox>(d, "chkLength")->setChecked(false);
        EXPECT_EQ(sample->toPlainText(), QStringLiteral("Hello, World\n東京\nLast"));
        // With this box cleared the spine must keep its old text, which is why RearTitle is not
        // among the expected changes below.
        child<QCheckBox>(d, "chkRear")->setChecked(false);
        source->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportTracks);
    // Without this check a dialog that did not open would go unnoticed, because the expectations
    // in the callback would simply not run.
    ASSERT_TRUE(looked);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DialogTitle, QStringLiteral("曲目ﾘｽﾄの取込"));
    EXPECT_TRUE(seen[0].Filter.startsWith(QStringLiteral("曲目ﾘｽﾄと音声ﾌｧｲﾙ|*.cue;*.csv;*.m3u;*.m3u8;")));
    EXPECT_EQ(seen[0].Flags, DialogFlag::OpenMultiSelect | DialogFlag::OpenFolders);
    EXPECT_TRUE(seen[0].CancelError);

    // The index has neither numbers nor lengths because chkNumber and chkLength were cleared in
    // the dialog, and its lines are joined with CR LF where the sample box shows plain line feeds.
    LabelDocument expected = before;
    expected.TitleText = QStringLiteral("わたしのミックス");
    expected.IndexText = QStringLiteral("Hello, World\r\n東京\r\nLast");
    expected.DiscTime = QStringLiteral("74min");
    expected.SourceName = QStringLiteral("SP/LP2");
    // Comparing the whole serialized label also catches a change to a field that the import should
    // have left alone.
    EXPECT_EQ(LabelFile::Serialize(doc), LabelFile::Serialize(expected));
    EXPECT_EQ(window.previewElements().txtTC.text, expected.TitleText) << "the preview is redrawn";
    // An import fills the open label and does not open another one, so the next save still goes to
    // the same file.
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("mine.mdc"));
    EXPECT_TRUE(messages.shown.empty());
}

// Covers both places where the user can back out: the file dialog, after which no import dialog
// may open, and the import dialog itself, closed with 取消.
TEST_F(TrackCommands, CancelChangesNothing)
{
    const QByteArray before = LabelFile::Serialize(doc);
    // The file dialog cancelled: no import dialog, no message.
    choose({});
    window.runCommand(Command::ImportTracks);
    EXPECT_EQ(LabelFile::Serialize(doc), before);

    choose({Fixture("live.cue")});
    bool looked = false;
    OnModal([&](QDialog* d) {
        looked = true;
        // A length is unknown: the time cannot be filled.
        EXPECT_FALSE(child<QCheckBox>(d, "chkTime")->isEnabled());
        EXPECT_TRUE(child<QLabel>(d, "lblTotal")->text().contains(QStringLiteral("長さの分からない曲")));
        EXPECT_FALSE(child<QCheckBox>(d, "chkSource")->isEnabled());
        QTest::mouseClick(child<QPushButton>(d, "cmdNG"), Qt::LeftButton);
    });
    // The second run of the command, this time with a file chosen. The label is still compared
    // with the state from before the first run.
    window.runCommand(Command::ImportTracks);
    ASSERT_TRUE(looked);
    EXPECT_EQ(LabelFile::Serialize(doc), before);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrackCommands, UnreadableSourceIsReportedAndNothingChanges)
{
    const QString bad = dir.filePath(QStringLiteral("bad.cue"));
    // The unknown command stands on the third line of the sheet, which is the line number that the
    // message has to give.
    WriteBytes(bad, "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n  BOGUS\n");
    const QByteArray before = LabelFile::Serialize(doc);
    // The good file comes first, so this also shows that tracks already read are dropped when a
    // later source fails. No OnModal is set up because no import dialog should open.
    choose({Fixture("disc.csv"), bad});
    window.runCommand(Command::ImportTracks);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n%1\n3 行目: CUE シートの命令ではありません: BOGUS")
                  .arg(bad));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(LabelFile::Serialize(doc), before);
}

// The read runs while the wait shows (wait cursor, then "待っています…"),
// which ends before the message.
TEST_F(TrackCommands, TheReadShowsTheWaitAndEndsItBeforeTheMessage)
{
    const QString bad = dir.filePath(QStringLiteral("bad.m3u"));
    // A playlist with its header and no entries can be read but yields no track, and that is
    // reported as an error instead of opening an empty dialog.
    WriteBytes(bad, "#EXTM3U\n");
    ScriptedWait wait;
    // Lets the scripted wait note, at the moment it ends, how many messages had been shown by
    // then.
    wait.messages = &messages;
    // Called directly and not through the menu, because this is how a test can pass its own wait
    // in place of the real one. The false result says that nothing was imported.
    EXPECT_FALSE(ImportTrackSources(window, {bad}, &wait));
    ASSERT_FALSE(wait.waits.empty());
    EXPECT_EQ(wait.waits.front(), 0);
    // One entry means that the wait ended once, and its value 0 means that no message was up yet.
    // Ending it after the message would give 1 here.
    EXPECT_EQ(wait.messagesAtFinish, std::vector<size_t>{0});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n%1\n曲がひとつもありません。").arg(bad));
}

// キャンセル in the wait: no import dialog, no message, nothing changed.
TEST_F(TrackCommands, CancelWhileReadingChangesNothing)
{
    const QByteArray before = LabelFile::Serialize(doc);
    ScriptedWait wait;
    // Answering false is what a press of キャンセル in the wait comes to, so the read is given up when
    // it first asks.
    wait.answer = [](int, int) { return false; };
    bool opened = false;
    // If an import dialog opened after all, its modal loop would hang the test. This timer looks
    // for one every 10 ms, notes it and closes it, so that the mistake shows up as a failed check.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    guard.start(10);
    EXPECT_FALSE(ImportTrackSources(window, {Fixture("disc.csv")}, &wait));
    EXPECT_FALSE(opened);
    // The wait must be ended on the cancel path too, and once only.
    EXPECT_EQ(wait.messagesAtFinish.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(LabelFile::Serialize(doc), before);
}

TEST_F(TrackCommands, DroppedLabelFileLoadsAsLoadDoes)
{
    // A directory other than the fixture's own, so that the check of CurrentDir below can tell
    // whether the drop moved it.
    QTemporaryDir other;
    LabelDocument saved = DefaultLabelDocument();
    saved.TitleText = QStringLiteral("落とした\r\nラベル");
    const QString path = other.filePath(QStringLiteral("dropped.mdc"));
    WriteBytes(path, LabelFile::Serialize(saved));
    drop({path});
    EXPECT_EQ(LabelFile::Serialize(doc), LabelFile::Serialize(saved));
    // The window takes over the folder and name of the dropped file, so a following save goes back
    // to that file. CurrentDir carries a trailing separator.
    EXPECT_EQ(state.CurrentDir, other.path() + u'/');
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("dropped.mdc"));
    EXPECT_EQ(state.FileDialogMode, QStringLiteral("読込"));
    EXPECT_EQ(window.previewElements().txtT.text, saved.TitleText);
    EXPECT_TRUE(messages.shown.empty());

    // A file that is no label file: the message of 読込, the label set kept.
    const QString broken = other.filePath(QStringLiteral("broken.mdc"));
    WriteBytes(broken, "\"Qorv_v2.1_Data\"\r\n\"only a title\"\r\n");
    drop({broken});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(LabelFile::Serialize(doc), LabelFile::Serialize(saved));
    // The same broken file is loaded directly into a throwaway label, and the expected text is
    // taken from that error. The wording is therefore not repeated here, and the check holds only
    // while the file fails to load.
    LabelDocument probe = DefaultLabelDocument();
    EditorState at;
    at.CurrentDir = other.path() + u'/';
    at.CurrentFileName = QStringLiteral("broken.mdc");
    EXPECT_EQ(messages.shown[0].text, LabelFile::LoadFailureText(LabelFile::LoadLabelFile(probe, at).error()));
    // ...and the file that did not load is not the one the next save replaces.
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("dropped.mdc"));

    // Messages pile up over the whole test, so the list is emptied before the next count.
    messages.shown.clear();
    // Two label files in one drop are refused with a single message, even though the first of them
    // loaded without trouble when it was dropped alone.
    drop({path, broken});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ラベルファイルは一度に 1 つだけ読み込めます。"));
}

TEST_F(TrackCommands, DroppedSourcesOpenTheImportDialog)
{
    bool looked = false;
    OnModal([&](QDialog* d) {
        looked = true;
        EXPECT_EQ(d->objectName(), QStringLiteral("frmTracks"));
        // The sources are joined into one list: disc.csv gives three tracks, as the menu test
        // shows, and release.xml the other two.
        EXPECT_EQ(child<QTableView>(d, "grdTracks")->model()->rowCount(), 5);
        EXPECT_EQ(child<QLabel>(d, "lblSource")->text(), QStringLiteral("release.xml、disc.csv"));
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    drop({Fixture("release.xml"), Fixture("disc.csv")});
    ASSERT_TRUE(looked);
    // The title comes from the first file dropped. disc.csv on its own would have given わたしのミックス.
    EXPECT_EQ(doc.TitleText, QStringLiteral("Night & Day\r\nGamma feat. Delta"));
    // Four line breaks separate five lines, one for each track of the two sources.
    EXPECT_EQ(doc.IndexText.count(QStringLiteral("\r\n")), 4);
    EXPECT_EQ(window.previewElements().txtTC.text, doc.TitleText);
}

// The Qt open dialog takes several files, or the folder it shows.
TEST(TrackOpenDialog, SeveralFilesOrAFolder)
{
    QTemporaryDir tmp;
    FakeFontCatalogue fonts;
    AnsweredBackend backend(fonts, nullptr);
    CommonDialog cd(backend);
    cd.Flags = DialogFlag::OpenMultiSelect | DialogFlag::OpenFolders;
    // The backend calls this in place of showing the dialog, with the dialog already set up from
    // the flags, and takes the returned value as the dialog's result.
    backend.answer = [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFiles);
        // The folder button takes the folder on display and not a selected entry, so the dialog is
        // moved to the temporary directory first.
        files.setDirectory(tmp.path());
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdChooseFolder"));
        // The lambda returns an int, where ASSERT cannot be used, so a missing button is checked
        // with EXPECT and then handled by hand.
        EXPECT_NE(button, nullptr);
        if (!button)
            return int(QDialog::Rejected);
        EXPECT_EQ(button->text(), QStringLiteral("このﾌｫﾙﾀﾞを選ぶ"));
        button->click();
        // The click on the folder button finishes the dialog by itself, so its result is read
        // afterwards and not made up here.
        return dialog.result();
    };
    const DialogResult<QStringList> chosen = cd.openFiles();
    ASSERT_TRUE(chosen.choice());
    EXPECT_EQ(*chosen.choice(), QStringList{QDir(tmp.path()).absolutePath()});
    // The answer is both returned and stored in the properties. A folder counts as a list of one,
    // and FileName repeats it.
    EXPECT_EQ(cd.FileNames, QStringList{QDir(tmp.path()).absolutePath()});
    EXPECT_EQ(cd.FileName, QDir(tmp.path()).absolutePath());

    // Without the flags: one file, no folder button.
    CommonDialog single(backend);
    backend.answer = [&](QDialog& dialog) {
        EXPECT_EQ(static_cast<QFileDialog&>(dialog).fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdChooseFolder")), nullptr);
        return int(QDialog::Rejected);
    };
    const DialogResult<QStringList> none = single.openFiles();
    // Cancelling is not an error: the result has not failed, it just holds no choice.
    EXPECT_FALSE(none.failed());
    EXPECT_FALSE(none.choice());
    EXPECT_TRUE(single.FileNames.isEmpty());
}

// A list whose index would not fit in a label file: said, and nothing filled.
TEST(TrackImportDialogAlone, TooLongIsRefusedAndTheDialogStays)
{
    ScriptedApp app;
    Tracks::TrackList list;
    list.album = QStringLiteral("A");
    // 200000 titles of 100 characters make at least 20,000,000 bytes, more than the 16,777,216 of
    // 16 MiB, so the index alone goes past the limit.
    list.tracks.assign(200000, {QString(100, u'x'), {}, 1000, 0, 0, {}});
    const QByteArray before = LabelFile::Serialize(app.doc);
    const EditorServices services{app.messages, app.fonts, app.dialogs};
    TrackImportDialog dialog(app.doc, list, QStringLiteral("big.m3u"), services);
    // Shown with show() and not run as a modal dialog, so the test keeps control and can press the
    // button itself without OnModal.
    dialog.show();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              QStringLiteral("曲目ﾘｽﾄが長すぎます（ラベルファイルは 16 MiB までです）。"));
    EXPECT_EQ(app.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LabelFile::Serialize(app.doc), before);
    // Only the title: that fits.
    for (const char* name : {"chkRear", "chkIndex", "chkTime"})
        dialog.findChild<QCheckBox*>(QLatin1String(name))->setChecked(false);
    // The same dialog is used again after the refusal, which shows that the user can correct the
    // choice without starting over.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app.doc.TitleText, QStringLiteral("A"));
}

namespace {

// The dialog over a source of the fixtures, reading it again as the window does.
struct ChoosingDialog {
    // Declared before dialog, so it is destroyed after it; the dialog works on the document and
    // the services that live in here.
    ScriptedApp app;
    QString path;
    std::unique_ptr<TrackImportDialog> dialog;
    // Counts the readings asked for by the dialog. The first one, made in the constructor, is not
    // included.
    int reads = 0;

    // A string literal picks this overload and is taken as a name under tracks/. A QString picks
    // the other one and is a full path, which may also be a folder.
    explicit ChoosingDialog(const char* fixture)
        : ChoosingDialog(FixturePath(QStringLiteral("tracks/") + QLatin1String(fixture)))
    {}
    explicit ChoosingDialog(const QString& source) : path(source)
    {
        const Tracks::ReadOutcome first = Tracks::ReadSources({path});
        // error() is read only when the reading failed. The list is dereferenced below, so the
        // source given to this constructor has to be readable.
        EXPECT_TRUE(first.ok()) << (first.ok() ? std::string() : FailureText(first.error()).toStdString());
        const EditorServices services{app.messages, app.fonts, app.dialogs};
        // The callback is how the dialog gets a new list when another disc, release or encoding is
        // chosen: it reads the same path again with the new options. It holds this, so the object
        // must stay where it was built.
        dialog = std::make_unique<TrackImportDialog>(
            app.doc, *first, QFileInfo(path).fileName(), services, nullptr,
            [this](const Tracks::ReadOptions& options) -> std::optional<Tracks::TrackList> {
                ++reads;
                const Tracks::ReadOutcome again = Tracks::ReadSources({path}, options);
                // A failed reading comes back as no list, which leaves it to the dialog what to do
                // with the one it has.
                if (!again.ok())
                    return std::nullopt;
                return *again;
            });
        dialog->show();
    }
    QComboBox* box(const char* name) { return dialog->findChild<QComboBox*>(QLatin1String(name)); }
    QString sample() { return dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtSample"))->toPlainText(); }
    QStringList items(const char* name)
    {
        QStringList out;
        for (int i = 0; i < box(name)->count(); ++i)
            out << box(name)->itemText(i);
        return out;
    }
    void choose(const char* name, int index)
    {
        // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the user.
        // The signal is therefore sent by hand after the index is set, so that a slot sees the new
        // index.
        box(name)->setCurrentIndex(index);
        emit box(name)->activated(index);
    }
};

}  // namespace

// Several discs: each offered with its title, tracks and time, and すべて; the first taken.
TEST(TrackImportDialogAlone, DiscsToChooseFrom)
{
    ChoosingDialog d("two_discs_dvd.json");
    ASSERT_TRUE(d.box("cmbDisc")->isVisible());
    EXPECT_FALSE(d.box("cmbRelease")->isVisible());
    EXPECT_FALSE(d.box("cmbEncoding")->isVisible()) << "JSON says its own encoding";
    // The times are sums over the disc: 3:20 and 3:00 make 6:20, and 4:00 and 1:01 make 5:01. The
    // hidden track of 0:32 is not counted, nor is it among the two tracks.
    EXPECT_EQ(d.items("cmbDisc"),
              (QStringList{QStringLiteral("Disc 1: Le Jour — 2 曲 6:20"),
                           QStringLiteral("Disc 2: La Nuit — 2 曲 5:01"), QStringLiteral("すべて")}));
    EXPECT_EQ(d.box("cmbDisc")->currentIndex(), 0);
    EXPECT_EQ(d.sample(), QStringLiteral("01 Matin  3:20\n02 Midi  3:00"));
    QCheckBox* hidden = d.dialog->findChild<QCheckBox*>(QStringLiteral("chkHidden"));
    ASSERT_TRUE(hidden->isVisible());
    EXPECT_FALSE(hidden->isChecked());
    EXPECT_EQ(hidden->text(), QStringLiteral("トラック 0（1 曲目の前の隠しトラック、0:32）を入れる"));
    hidden->setChecked(true);
    EXPECT_EQ(d.sample(), QStringLiteral("00 Caché  0:32\n01 Matin  3:20\n02 Midi  3:00"));

    // Choosing a disc makes the dialog read the source again once. Disc 2 has no hidden track, so
    // the check box goes away although it was ticked.
    d.choose("cmbDisc", 1);
    EXPECT_EQ(d.reads, 1);
    EXPECT_EQ(d.sample(), QStringLiteral("01 Soir  4:00\n02 Minuit  1:01"));
    EXPECT_FALSE(hidden->isVisible());
    d.choose("cmbDisc", 2);
    // With すべて the numbers run on over both discs: Soir, 01 on its own disc, becomes 03. The
    // hidden track ticked for disc 1 is not in this list.
    EXPECT_EQ(d.sample(), QStringLiteral("01 Matin  3:20\n02 Midi  3:00\n03 Soir  4:00\n04 Minuit  1:01"));
    EXPECT_EQ(d.dialog->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
              QStringLiteral("4 曲、合計 11:21。60分の MD に入ります。"));
    QTest::mouseClick(d.dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(d.app.doc.IndexText,
              QStringLiteral("01 Matin  3:20\r\n02 Midi  3:00\r\n03 Soir  4:00\r\n04 Minuit  1:01"));
}

// The encoding found, another chosen redraws the table; the releases of a disc-ID lookup.
TEST(TrackImportDialogAlone, EncodingAndReleaseToChooseFrom)
{
    {
        ChoosingDialog d("natsu_eucjp.xmcd");
        ASSERT_TRUE(d.box("cmbEncoding")->isVisible());
        EXPECT_EQ(d.box("cmbEncoding")->currentText(), QStringLiteral("EUC-JP"));
        EXPECT_TRUE(d.sample().startsWith(QStringLiteral("01 海へ行こう  3:58")));
        // Choosing another encoding reads the file again and decodes the same bytes differently.
        // The text is garbled on purpose, because that is what shows that the choice took effect.
        d.choose("cmbEncoding", d.box("cmbEncoding")->findText(QStringLiteral("Windows-1252")));
        EXPECT_EQ(d.box("cmbEncoding")->currentText(), QStringLiteral("Windows-1252"));
        // 海へ as EUC-JP bytes, each taken for a Latin letter.
        const QString latin = QString::fromLatin1("\xB3\xA4\xA4\xD8");
        EXPECT_TRUE(d.sample().startsWith(QStringLiteral("01 ") + latin)) << d.sample().toStdString();
        // The table and the sample are checked separately, since both have to follow the new list.
        auto* model = d.dialog->findChild<QTableView*>(QStringLiteral("grdTracks"))->model();
        EXPECT_TRUE(model->index(0, 1).data().toString().startsWith(latin));
    }
    {
        ChoosingDialog d("discid_lookup.json");
        ASSERT_TRUE(d.box("cmbRelease")->isVisible());
        EXPECT_EQ(d.items("cmbRelease"), (QStringList{QStringLiteral("Deux Disques — Zoé (2003-05-01, FR)"),
                                                      QStringLiteral("Best Of — Zoé & Friends (2010, JP)")}));
        // Another release replaces the whole track list, and the choice of discs is worked out
        // anew for it.
        d.choose("cmbRelease", 1);
        EXPECT_EQ(d.sample(), QStringLiteral("01 Matin  3:20\n02 Encore  1:40"));
        EXPECT_FALSE(d.box("cmbDisc")->isVisible()) << "the second release has one disc";
    }
}

// A folder's files that have no reader are listed under the total.
TEST(TrackImportDialogAlone, SkippedFilesAreListed)
{
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    WriteBytes(d.filePath(QStringLiteral("b.dsf")), "DSD");
    // Two seconds of silence, 8-bit mono at 100 Hz.
    const unsigned char header[44] = {'R', 'I', 'F', 'F', 0xEC, 0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                                      ' ', 16,  0,   0,   0,    1, 0,   1,   0,   100, 0,   0,   0,   100, 0,
                                      0,   0,   1,   0,   8,    0, 'd', 'a', 't', 'a', 200, 0,   0,   0};
    const QByteArray wav(reinterpret_cast<const char*>(header), sizeof header);
    // Two seconds at 100 samples of one byte each make 200 bytes. Samples of 8-bit WAV are
    // unsigned with their middle at 0x80, so that value is silence and 0 would not be.
    WriteBytes(d.filePath(QStringLiteral("a.wav")), wav + QByteArray(200, char(0x80)));
    // The folder itself is the source here. The readable a.wav gives it a track, so that the
    // reading succeeds and b.dsf is merely reported as skipped.
    ChoosingDialog dlg(tmp.path());
    auto* skipped = dlg.dialog->findChild<QLabel*>(QStringLiteral("lblSkipped"));
    ASSERT_TRUE(skipped->isVisible());
    EXPECT_EQ(skipped->text(), QStringLiteral("読めない音声ファイルを飛ばしました: b.dsf"));
}

namespace {

// Builds count tracks of the same length, numbered from 1 in both the title and the track number,
// so the line at index 27 of the index is song 28.
Tracks::TrackList SongList(int count, qint64 ms, const QString& title = QStringLiteral("Song"))
{
    Tracks::TrackList list;
    list.album = QStringLiteral("Album");
    for (int i = 1; i <= count; ++i)
        list.tracks.push_back({QStringLiteral("%1 %2").arg(title).arg(i), {}, ms, i, 0, {}});
    return list;
}

template <class T>
T* In(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(child) << name;
    return child;
}

}  // namespace

// The size the index takes to fit the card, as the measure says it sets
// the lines; the check box keeps the label's size instead.
TEST(TrackImportDialogAlone, IndexSizeFittedToTheCard)
{
    // The cut lines count from 0 and the messages from 1. With {9, 27} the line at index 27 is cut
    // at 9 pt, so song 28 is named; 8 pt is not in the map and holds everything, so 8 is taken. In
    // the last case 9, 8, 7 and 6 all cut, so the size stops at 6 and the message warns from song
    // 38, index 37.
    struct {
        const char* name;
        std::map<int, int> cuts;  // size → first line cut; a size not named holds every line
        bool offered;
        // An empty text stands for a label that is not shown at all.
        const char* said;  // with the box ticked
        // The font size in the document after 了解 with the box left ticked. The label's own size is
        // 9, which is also what a list that fits keeps.
        qint16 stored;
        const char* saidKept;  // with the box cleared
    } cases[] = {
        {"fits", {}, false, "", 9, ""},
        {"one size less",
         {{9, 27}},
         true,
         "ｲﾝﾃﾞｯｸｽの文字を 9 pt から 8 pt にします。",
         8,
         "9 pt のままでは 28 曲目から先がカードから切れます。"},
        {"cut even at 6 pt",
         {{9, 27}, {8, 30}, {7, 33}, {6, 37}},
         true,
         "ｲﾝﾃﾞｯｸｽの文字を 9 pt から 6 pt にします。6 pt でも全曲は入りません。38 曲目から先はカードから切れます。",
         6,
         "9 pt のままでは 28 曲目から先がカードから切れます。"},
    };
    for (const auto& c : cases) {
        // The second turn clears the box before 了解. For the list that fits there is no box to
        // clear, and both turns must end with 9.
        for (const bool keep : {false, true}) {
            ScriptedApp app;
            const EditorServices services{app.messages, app.fonts, app.dialogs};
            QStringList texts;
            // Stands in for the real measuring of the card, so the result does not depend on
            // installed fonts. It gives the index of the first line cut, or -1 when all lines fit,
            // and notes the text it was asked about.
            TrackIndexMeasure measure{[&](const QString& text, qint16 size) {
                                          texts << text;
                                          const auto it = c.cuts.find(size);
                                          return it == c.cuts.end() ? -1 : it->second;
                                      },
                                      263};
            TrackImportDialog dialog(app.doc, SongList(40, 1000), QStringLiteral("list.m3u"), services, nullptr,
                                     {}, measure);
            dialog.show();
            auto* fit = In<QCheckBox>(dialog, "chkFit");
            auto* said = In<QLabel>(dialog, "lblFit");
            EXPECT_EQ(fit->isVisible(), c.offered) << c.name;
            EXPECT_EQ(fit->text(), QStringLiteral("全曲が入るように文字を小さくする"));
            EXPECT_TRUE(fit->isChecked()) << c.name;
            EXPECT_EQ(said->isVisible() ? said->text() : QString(), QString::fromUtf8(c.said)) << c.name;
            ASSERT_FALSE(texts.isEmpty());
            // What is measured must be the index as it would be written, with numbers, lengths and
            // CR LF, because bare titles would give a different fit.
            EXPECT_TRUE(texts.back().startsWith(QStringLiteral("01 Song 1  0:01\r\n02 Song 2"))) << c.name;
            if (keep && c.offered) {
                fit->setChecked(false);
                EXPECT_EQ(said->text(), QString::fromUtf8(c.saidKept)) << c.name;
            }
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(app.doc.IndexFontSize, keep ? 9 : c.stored) << c.name << (keep ? " kept" : "");
        }
    }
}

// Past 80 minutes the MDLP disc; tracks of several albums; characters that
// Windows will not read, marked in the sample and named under it.
TEST(TrackImportDialogAlone, MdlpAlbumsAndCharactersWindowsCannotRead)
{
    ScriptedApp app;
    app.doc.TitleText = QStringLiteral("前");
    const EditorServices services{app.messages, app.fonts, app.dialogs};
    // 30 tracks of 290 seconds make 8700 seconds, or 2:25:00. These 145 minutes fit no plain disc.
    // LP2 doubles the playing time, so a 60-minute disc holds 120 and falls short, while a
    // 74-minute one holds 148.
    Tracks::TrackList list = SongList(30, 290000, QStringLiteral("Café ♥"));
    list.album = QStringLiteral("Various Artists");
    // Album and album artist are the same here, and the title filled in below names them once and
    // not on two lines.
    list.albumArtist = list.album;
    list.albums = 2;
    TrackImportDialog dialog(app.doc, list, QStringLiteral("mix.m3u"), services);
    dialog.show();
    EXPECT_EQ(In<QLabel>(dialog, "lblTotal")->text(),
              QStringLiteral("30 曲、合計 2:25:00。LP2 で 74分の MD に入ります。"));
    EXPECT_EQ(In<QCheckBox>(dialog, "chkTime")->text(), QStringLiteral("時間 (74min LP2)"));
    auto* albums = In<QLabel>(dialog, "lblAlbums");
    EXPECT_TRUE(albums->isVisible());
    EXPECT_EQ(
        albums->text(),
        QStringLiteral(
            "曲は 2 枚のアルバムから来ています。タイトルと背表紙はアルバムアーティストの「Various Artists」にします。"));
    auto* windows = In<QLabel>(dialog, "lblWindows");
    EXPECT_TRUE(windows->isVisible());
    // Both characters occur in all 30 titles, yet the message names each of them once.
    EXPECT_EQ(windows->text(), QStringLiteral("Windows 版の Qorv95 が読めない文字があります: 「é」「♥」"
                                              "（ラベルファイルは UTF-8 で保存されます）"));
    // Every é and ♥ of the sample's eight lines is marked.
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "txtSample")->extraSelections().size(), 16);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(app.doc.TitleText, QStringLiteral("Various Artists"));
    EXPECT_EQ(app.doc.DiscTime, QStringLiteral("74min LP2"));

    // Without them nothing is said.
    ScriptedApp plain;
    TrackImportDialog other(plain.doc, SongList(3, 1000), QStringLiteral("a.m3u"), services);
    other.show();
    EXPECT_FALSE(In<QLabel>(other, "lblAlbums")->isVisible());
    EXPECT_FALSE(In<QLabel>(other, "lblWindows")->isVisible());
    EXPECT_TRUE(In<QPlainTextEdit>(other, "txtSample")->extraSelections().isEmpty());
}

TEST_F(TrackCommands, CdImageThroughTheMenuFillsFromItsJapaneseCdText)
{
    // A cdrdao image with an English and a Japanese block, two tracks of 1:00 and 1:30.
    WriteSilence(dir.filePath(QStringLiteral("disc.bin")), 4500 + 6760);
    // The Japanese CD-Text block takes its titles in Shift-JIS and not in the UTF-8 of this
    // source. The result is dereferenced unchecked, so the text must consist of characters that
    // CP932 has.
    auto sjis = [](const char* s) { return *TextCodec::EncodeCp932(QString::fromUtf8(s)); };
    // English has just an album title, Japanese an album title and a title for the first track.
    // The second track has no text in either, which tests the name made up from its number.
    const QByteArray toc =
        "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n    1 : 105\n  }\n"
        "  LANGUAGE 0 {\n    TITLE \"Summer\"\n  }\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("夏の歌")) + "\n  }\n}\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("日の出")) +
        "\n  }\n}\nFILE \"disc.bin\" 0 01:00:00\nTRACK AUDIO\nFILE \"disc.bin\" 01:00:00 01:30:10\n";
    const QString image = dir.filePath(QStringLiteral("disc.toc"));
    WriteBytes(image, toc);
    choose({image});
    bool looked = false;
    OnModal([&](QDialog* d) {
        looked = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("CDから取込"));
        // The image entry comes last, after whatever drives the machine has, so it is addressed
        // from the end of the list.
        QComboBox* drive = child<QComboBox>(d, "cmbDrive");
        EXPECT_EQ(drive->itemText(drive->count() - 1), QStringLiteral("イメージファイル..."));
        EXPECT_EQ(child<QLabel>(d, "lblSent")->text(),
                  QStringLiteral("調べるときは、ディスク ID だけを MusicBrainz に送ります。"));
        EXPECT_FALSE(child<QPushButton>(d, "cmdLookup")->isEnabled());
        drive->setCurrentIndex(drive->count() - 1);
        // With the image entry selected this button opens the file dialog, which takes the path
        // queued by choose(), and the image is then read.
        QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
        const QAbstractItemModel* m = child<QTableView>(d, "grdTracks")->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("日の出"));
        EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("Track 02"));
        EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("1:30"));
        // Disc IDs count from the start of the disc, 150 frames (2 seconds) before the first
        // track. The offsets are thus 0 + 150 and 4500 + 150 = 4650, and the lead-out is moved by
        // 150 as well.
        EXPECT_EQ(child<QLabel>(d, "lblDiscId")->text(),
                  QStringLiteral("ディスク ID: ") + MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}));
        QComboBox* language = child<QComboBox>(d, "cmbLanguage");
        // Both languages are offered, and Japanese is the one taken although English comes first
        // in the image.
        EXPECT_EQ(language->currentText(), QStringLiteral("日本語"));
        EXPECT_EQ(language->count(), 2);
        EXPECT_TRUE(child<QPushButton>(d, "cmdLookup")->isEnabled());
        // The album known now: the title and the spine are filled as for any first list.
        EXPECT_TRUE(child<QCheckBox>(d, "chkTitle")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "chkRear")->isChecked());
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportCd);
    ASSERT_TRUE(looked);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DialogTitle, QStringLiteral("CD のイメージファイル"));
    EXPECT_EQ(doc.TitleText, QStringLiteral("夏の歌"));
    EXPECT_EQ(doc.RearTitle, QStringLiteral("夏の歌"));
    EXPECT_EQ(doc.IndexText, QStringLiteral("01 日の出  1:00\r\n02 Track 02  1:30"));
    // The two tracks add up to 2:30, for which the 60-minute disc is enough.
    EXPECT_EQ(doc.DiscTime, QStringLiteral("60min"));
    // The machine that runs the test may have a real drive. The message about a missing one is
    // expected only when there is none.
    if (Tracks::Cd::Drives().isEmpty()) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("CD ドライブが見つかりません。CD のイメージファイルなら読み込めます。"));
    }
}

TEST_F(TrackCommands, CdLookupOffersTheReleasesAndTakesTheOneChosen)
{
    QTemporaryDir cache;
    // Lookup answers are cached on disk. A fresh cache directory makes sure that the answer comes
    // from the server below and not from an earlier run, which the request count at the end
    // depends on.
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    WriteSilence(dir.filePath(QStringLiteral("disc.bin")), 4500 + 6760);
    const QString image = dir.filePath(QStringLiteral("disc.toc"));
    WriteBytes(image,
               "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 01:00:00\n"
               "TRACK AUDIO\nFILE \"disc.bin\" 01:00:00 01:30:10\n");
    // The same ID as the dialog works out from the image. It is needed twice, in the path that the
    // server answers and in the discs of the answer.
    const QByteArray id = MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}).toLatin1();
    // Makes one release with a single CD of two tracks. The medium carries the ID of the disc that
    // was read, which ties it to that disc.
    auto release = [&id](const char* rid, const char* title, const char* a, const char* b) {
        // The first piece is wrapped in a QByteArray because two plain literals cannot be joined
        // with +.
        return QByteArray(R"({"id":")") + rid + R"(","title":")" + title +
               R"(","media":[{"position":1,"format":"CD","discs":[{"id":")" + id +
               R"("}],"tracks":[{"position":1,"number":"1","title":")" + a +
               R"(","length":60000},{"position":2,"number":"2","title":")" + b + R"(","length":90000}]}]})";
    };
    const QByteArray answer = R"({"id":")" + id + R"(","releases":[)" + release("r1", "初回盤", "朝", "昼") + "," +
                              release("r2", "通常盤", "夜", "夜明け") + "]}";
    LoopbackServer server({{"/ws/2/discid/" + id + "?inc=recordings+artist-credits&fmt=json", {200, answer}}});
    choose({image});
    bool looked = false;
    OnModal([&](QDialog* d) {
        looked = true;
        QComboBox* drive = child<QComboBox>(d, "cmbDrive");
        drive->setCurrentIndex(drive->count() - 1);
        QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
        QComboBox* releases = child<QComboBox>(d, "cmbRelease");
        // isVisibleTo() asks whether the box would show along with the dialog, so the answer does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(releases->isVisibleTo(d));
        child<QLineEdit>(d, "txtServer")->setText(server.url());
        QTest::mouseClick(child<QPushButton>(d, "cmdLookup"), Qt::LeftButton);
        const QAbstractItemModel* m = child<QTableView>(d, "grdTracks")->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("朝"));
        ASSERT_TRUE(releases->isVisibleTo(d));
        ASSERT_EQ(releases->count(), 2);
        EXPECT_EQ(releases->currentIndex(), 0);
        releases->setCurrentIndex(1);
        // Sent by hand, as setCurrentIndex() alone does not count as a choice by the user.
        emit releases->activated(1);
        // The model fetched before the choice is still used here, so the new release must be
        // filled into the same model.
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("夜"));
        EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("夜明け"));
        EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("1:30"));  // the disc's own length
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportCd);
    // Restored before the ASSERT that follows, which could otherwise leave the test with the
    // variable still pointing into the temporary directory.
    qputenv("XDG_CACHE_HOME", savedCache);
    ASSERT_TRUE(looked);
    EXPECT_EQ(server.seen().size(), 1u);  // the second release from the answer kept
    EXPECT_EQ(doc.TitleText, QStringLiteral("通常盤"));
    EXPECT_EQ(doc.IndexText, QStringLiteral("01 夜  1:00\r\n02 夜明け  1:30"));
}

TEST_F(TrackCommands, CdOkBeforeAnythingIsReadChangesNothing)
{
    const LabelDocument before = doc;
    bool looked = false;
    OnModal([&](QDialog* d) {
        looked = true;
        QPushButton* ok = child<QPushButton>(d, "cmdOK");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(child<QLabel>(d, "lblTotal")->text(), QStringLiteral("曲はまだありません。"));
        // A click on a disabled button does nothing, but Return could still reach a default button
        // by another way, so both are tried before the dialog is checked to be open.
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(child<QPushButton>(d, "cmdNG"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportCd);
    ASSERT_TRUE(looked);
    EXPECT_EQ(doc.IndexText, before.IndexText);
    EXPECT_EQ(doc.TitleText, before.TitleText);
    EXPECT_EQ(doc.DiscTime, before.DiscTime);
}

// The drive in the drive box: each state it can be in gets its own message,
// and the dialog stays as it was, to read again or open an image.
TEST_F(TrackCommands, CdDriveStatesEachHaveTheirMessage)
{
    const struct {
        const char* what;
        // What the scripted drive returns when it is read: a failure with an errno value, or a
        // disc whose tracks are not audio.
        Tracks::Cd::RawDisc raw;
        QString reason;
    } cases[] = {
        {"no disc", ScriptedDrive::Failing(ENOMEDIUM), QStringLiteral("ドライブに CD が入っていません。")},
        {"busy", ScriptedDrive::Failing(EBUSY),
         QStringLiteral("ドライブが使用中です。ほかのプログラムが使い終わってから読み込んでください。")},
        {"data disc", ScriptedDrive::TwoTracks(false),
         QStringLiteral("音楽 CD ではありません（音声のトラックがありません）。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        // Made anew for each case, so its count of reads starts again. While it exists the drive
        // box lists /dev/sr0.
        ScriptedDrive drive;
        drive.answer = [&c](int) { return c.raw; };
        bool looked = false;
        OnModal([&](QDialog* d) {
            looked = true;
            QComboBox* box = child<QComboBox>(d, "cmbDrive");
            // The scripted drive and the image file entry. A real drive of the machine must not
            // show up here.
            ASSERT_EQ(box->count(), 2);
            EXPECT_EQ(box->currentText(), QStringLiteral("/dev/sr0"));
            QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
            // The message comes up within the click, while the import dialog is still open, so it
            // can be checked from inside the callback.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      QStringLiteral("CD を読み込めませんでした。\n/dev/sr0\n") + c.reason);
            EXPECT_TRUE(messages.shown[0].title.isEmpty());  // the application's title
            EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
            expectEmpty(d);
            EXPECT_TRUE(child<QPushButton>(d, "cmdRead")->isEnabled());
            QTest::mouseClick(child<QPushButton>(d, "cmdNG"), Qt::LeftButton);
        });
        window.runCommand(Command::ImportCd);
        ASSERT_TRUE(looked);
        // These failures are reported after one try. A drive that is still spinning up is asked
        // again, as the next test shows.
        EXPECT_EQ(drive.reads, 1);
    }
}

// A drive that spins up: the wait with キャンセル shows; cancelled, nothing is
// filled and the dialog reads again; the disc once ready fills the table.
TEST_F(TrackCommands, CdDriveSpinningUpShowsTheWait)
{
    // Set on the GUI thread while a read is under way, and the read may ask the drive from another
    // thread, hence the atomic.
    std::atomic<bool> ready{false};
    ScriptedDrive drive;
    // EAGAIN stands for a disc that is not ready yet. The read goes on trying instead of failing,
    // so it ends when it is cancelled or when ready turns true.
    drive.answer = [&ready](int) { return ready ? ScriptedDrive::TwoTracks() : ScriptedDrive::Failing(EAGAIN); };
    bool looked = false, cancelled = false, waited = false;
    OnModal([&](QDialog* d) {
        looked = true;
        // Has to be armed before the click, because the click does not return until the read has
        // ended or been cancelled.
        onWait([&](QProgressDialog* wait) {
            cancelled = true;
            cancelWait(wait);
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(messages.shown.empty());
        expectEmpty(d);

        // This time the wait is left alone. Setting ready lets the next try succeed, and the wait
        // then goes away without a press of キャンセル.
        onWait([&](QProgressDialog*) {
            waited = true;
            ready = true;
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
        EXPECT_TRUE(waited);
        const QAbstractItemModel* m = child<QTableView>(d, "grdTracks")->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Track 01"));
        EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("1:30"));
        EXPECT_EQ(child<QLabel>(d, "lblDiscId")->text(),
                  QStringLiteral("ディスク ID: drivedrivedrivedrivedrivedr-"));
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportCd);
    ASSERT_TRUE(looked);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(doc.IndexText, QStringLiteral("01 Track 01  1:00\r\n02 Track 02  1:30"));
}

// キャンセル while the server keeps its answer: the wait ends, the request is
// given up, and the disc's own list stays in the table; so it does when the
// server cannot be reached.
TEST_F(TrackCommands, CdLookupCancelledKeepsTheDiscsList)
{
    QTemporaryDir cache;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    ScriptedDrive drive;
    drive.answer = [](int) { return ScriptedDrive::TwoTracks(); };
    // The path carries the disc ID that the scripted two-track disc has. The last value makes the
    // server hold its answer back, so the lookup stays open until it is cancelled.
    LoopbackServer server(
        {{"/ws/2/discid/drivedrivedrivedrivedrivedr-?inc=recordings+artist-credits&fmt=json", {200, "{}", true}}});
    bool looked = false, cancelled = false;
    OnModal([&](QDialog* d) {
        looked = true;
        QTest::mouseClick(child<QPushButton>(d, "cmdRead"), Qt::LeftButton);
        child<QLineEdit>(d, "txtServer")->setText(server.url());
        onWait([&](QProgressDialog* wait) {
            cancelled = true;
            cancelWait(wait);
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdLookup"), Qt::LeftButton);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(messages.shown.empty());
        // The server notices the dropped connection a little later than the dialog does, so the
        // test keeps events running for up to five seconds until it has.
        EXPECT_TRUE(QTest::qWaitFor([&server] { return server.abandoned() == 1; }, 5000));
        const QAbstractItemModel* m = child<QTableView>(d, "grdTracks")->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Track 01"));
        EXPECT_TRUE(child<QPushButton>(d, "cmdLookup")->isEnabled());

        // No server there: the message, and the list stays too.
        child<QLineEdit>(d, "txtServer")->setText(QStringLiteral("http://127.0.0.1:1"));
        QTest::mouseClick(child<QPushButton>(d, "cmdLookup"), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("MusicBrainz で調べられませんでした。\n"
                                 "127.0.0.1 に接続できません（ネットワークを確かめてください）。"));
        EXPECT_TRUE(messages.shown[0].title.isEmpty());
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("Track 02"));
        QTest::mouseClick(child<QPushButton>(d, "cmdNG"), Qt::LeftButton);
    });
    window.runCommand(Command::ImportCd);
    // Put back before the checks below, as a failed ASSERT would skip it.
    qputenv("XDG_CACHE_HOME", savedCache);
    ASSERT_TRUE(looked);
    // The cancelled lookup is the one request that reached this server; the second went to the
    // address where nothing listens.
    EXPECT_EQ(server.seen().size(), 1u);
}
