// Track lists: reading each format and filling the label, with 20 and
// 10,000 tracks, and the import dialog over the list.
#include "BenchMain.h"
#include "document/LabelDocument.h"
#include "editors/FontEditing.h"
#include "editors/TrackImportDialog.h"
#include "fonts/FontCatalogue.h"
#include "platform/CommonDialog.h"
#include "platform/Messages.h"
#include "platform/WaitIndicator.h"
#include "tracks/SourceReading.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// The values serve as indexes into kNames and travel through the benchmark arguments as integers,
// so a new kind needs its name at the same position there.
enum Kind { WebMiniDisc, Playlist, Freedb, Json, Xml, Cue };

// Takes an index from 0 and numbers from 1: Title(0) is "曲名 1 Song Title". The mix of Japanese and
// Latin makes the UTF-8 text longer in bytes than in characters.
QString Title(int i) { return QStringLiteral("曲名 %1 Song Title").arg(i + 1); }

// Writes n tracks in the given format, as UTF-8. Track lengths in the first three formats run from
// 180 to 299 seconds and then start over, through 180 + i % 120.
QByteArray Source(Kind kind, int n)
{
    QString s;
    switch (kind) {
    case WebMiniDisc:
        s = QStringLiteral(
            "INDEX,GROUP RANGE,GROUP NAME,GROUP FULL WIDTH NAME,NAME,FULL WIDTH NAME,HIMD ALBUM,"
            "HIMD ARTIST,DURATION,ENCODING,BITRATE\n0,0-0,,,Disc,ディスク,,,1,,\n");
        // The comma inside the name is escaped with a backslash, so a row keeps the eleven fields
        // of the header. Row 0 above describes the disc, which is why the tracks start at 1.
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("%1,,,,Song\\, %1,%2,,,%3,SP,292\n").arg(i + 1).arg(Title(i)).arg(180 + i % 120);
        break;
    case Playlist:
        s = QStringLiteral("#EXTM3U\n");
        // %2 is the artist number and also the file name, so the paths repeat from missing/0.flac
        // to missing/6.flac. No such files are created: title and length are in the #EXTINF line.
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("#EXTINF:%1,Artist %2 - %3\nmissing/%2.flac\n")
                     .arg(180 + i % 120)
                     .arg(i % 7)
                     .arg(Title(i));
        break;
    case Freedb: {
        s = QStringLiteral("# xmcd\n#\n# Track frame offsets:\n");
        // Offsets count frames, 75 to a second. The first three tracks start at 150, 13650 (180
        // seconds on) and 27225 (181 seconds on). The braces around this case keep the variable
        // out of the cases that follow.
        qint64 at = 150;
        for (int i = 0; i < n; ++i, at += 75 * (180 + i % 120))
            s += QStringLiteral("#\t%1\n").arg(at);
        // After the loop the offset stands at the end of the last track, and the disc is given ten
        // seconds more. With 20 tracks that is 284400 / 75 + 10 = 3802 seconds.
        s += QStringLiteral("#\n# Disc length: %1 seconds\n#\nDTITLE=Band / Album\n").arg(at / 75 + 10);
        // TTITLE keys count from 0, while the number inside each title counts from 1.
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("TTITLE%1=%2\n").arg(i).arg(Title(i));
        break;
    }
    case Json:
        s = QStringLiteral(
            "{\"title\":\"Album\",\"artist-credit\":[{\"name\":\"Band\"}],\"media\":[{\"position\":1,\"tracks\":[");
        // The comma goes before every track but the first, since JSON allows none after the last.
        // Lengths are in milliseconds here, so 180000 is the same three minutes as 180 in the
        // playlist.
        for (int i = 0; i < n; ++i)
            s += QStringLiteral(
                     "%1{\"position\":%2,\"title\":\"%3\",\"length\":%4,\"artist-credit\":[{\"name\":\"Band\"}]}")
                     .arg(i ? QStringLiteral(",") : QString())
                     .arg(i + 1)
                     .arg(Title(i))
                     .arg(180000 + i);
        s += QStringLiteral("]}]}");
        break;
    case Xml:
        s = QStringLiteral(
            "<?xml version=\"1.0\"?><metadata><release><title>Album</title><medium-list><medium>"
            "<position>1</position><track-list>");
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("<track><position>%1</position><title>%2</title><length>%3</length></track>")
                     .arg(i + 1)
                     .arg(Title(i))
                     .arg(180000 + i);
        s += QStringLiteral("</track-list></medium></medium-list></release></metadata>");
        break;
    case Cue:  // a CD holds 99 tracks at most
        s = QStringLiteral("TITLE \"Album\"\nPERFORMER \"Band\"\nFILE \"album.wav\" WAVE\n");
        // Tracks start three minutes apart, written as minutes:seconds:frames: track 5 at 12:00:00
        // and track 99 at 294:00:00.
        for (int i = 0; i < qMin(n, 99); ++i)
            s += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"%2\"\n    INDEX 01 %3:00:00\n")
                     .arg(i + 1)
                     .arg(Title(i))
                     .arg(i * 3);
        break;
    }
    return s.toUtf8();
}

// Indexed by Kind, in the same order. Each name has the usual extension of its format and also
// labels the result.
const char* const kNames[] = {"disc.csv", "list.m3u8", "disc.xmcd", "release.json", "release.xml", "album.cue"};

// Reading the file and filling a label set with the defaults.
void ReadAndFill(benchmark::State& state)
{
    const Kind kind = Kind(state.range(0));
    const int n = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kNames[kind]));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(Source(kind, n));
    // Closed before the loop, so that the buffered bytes are in the file when ReadSource() opens
    // it by its path.
    f.close();
    LabelDocument doc = DefaultLabelDocument();
    for (auto _ : state) {
        // The file is opened and parsed anew in each pass, so the time covers reading as well as
        // filling. The document is kept, and each Apply() fills it again.
        const Tracks::ReadOutcome r = Tracks::ReadSource(path);
        if (!r.ok()) {
            state.SkipWithError(FailureText(r.error()).toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(Tracks::Apply(doc, *r, Tracks::DefaultFill(*r), Tracks::LineFormat{}).ok());
    }
    state.SetLabel(kNames[kind]);
}
BENCHMARK(ReadAndFill)
    ->ArgsProduct({{WebMiniDisc, Playlist, Freedb, Json, Xml}, {20, 10000}})
    ->Args({Cue, 99})
    ->Unit(benchmark::kMillisecond);

// 3,000 one-second WAV files of 8-bit mono at 100 Hz, 30 to a folder.
void writeAudioFolder(const QString& path)
{
    QByteArray wav("RIFF", 4);
    // RIFF numbers are little-endian. Both helpers append the value as it lies in memory, which is
    // that order on a little-endian machine.
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 4 bytes "WAVE", 24 of the format chunk with its
    // header, 8 of the data chunk's header and the 100 samples.
    u32(36 + 100);
    wav += "WAVEfmt ";
    // The format chunk's 16 bytes, in fixed order: PCM, one channel, 100 samples a second, 100
    // bytes a second, 1 byte per sample frame, 8 bits per sample. The rates depend on each other,
    // so a change to one means a change to the others.
    u32(16);
    u16(1);
    u16(1);
    u32(100);
    u32(100);
    u16(1);
    u16(8);
    wav += "data";
    u32(100);
    // Samples of 8 bits are unsigned in WAV, so silence is the middle value 0x80 and not 0.
    wav += QByteArray(100, char(0x80));
    for (int i = 0; i < 3000; ++i) {
        // Files 0 to 29 become "disc 0/1 Song.wav" to "disc 0/30 Song.wav", and file 2999 becomes
        // "disc 99/30 Song.wav". The folder has to exist before the file is opened; mkpath() also
        // succeeds when it is already there.
        const QString sub = QStringLiteral("disc %1").arg(i / 30);
        QDir(path).mkpath(sub);
        QFile f(QDir(path).filePath(QStringLiteral("%1/%2 Song.wav").arg(sub).arg(i % 30 + 1)));
        f.open(QIODevice::WriteOnly);
        f.write(wav);
    }
}

// What the import dialog waits for: a 99-track sheet in Windows-1252 (no
// BOM, no UTF-8: uchardet's guess) and a folder of 3,000 audio files, read
// on the thread of the wait.
void ReadAsTheDialogDoes(benchmark::State& state)
{
    QTemporaryDir dir;
    QString path;
    if (state.range(0) == 0) {
        path = dir.filePath(QStringLiteral("album.cue"));
        // é, ñ, – and ’ in Windows-1252's bytes.
        QByteArray sheet = "TITLE \"Caf\xE9 Album\"\nPERFORMER \"Band\"\nFILE \"album.wav\" WAVE\n";
        // Added as raw bytes, because a conversion to UTF-8 would undo the point of the sheet. A
        // \x escape takes in every hex digit after it, so the letter that follows one must not be
        // 0 to 9 or a to f.
        for (int i = 0; i < 99; ++i)
            sheet += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"Se").arg(i + 1).toLatin1() +
                     "\xF1or \x96 Wond\x92ring\"\n" +
                     QStringLiteral("    INDEX 01 %1:00:00\n").arg(i * 3).toLatin1();
        // Local to this branch, so its destructor closes and flushes the file before the timed
        // read.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(sheet);
    } else {
        path = dir.path();
        writeAudioFolder(path);
    }
    for (auto _ : state) {
        // The result has two layers: it can be empty, or hold an outcome that is itself a failure.
        // Both are checked before the tracks are used.
        const auto r = Tracks::ReadSourcesWaiting({path}, [](int) { return true; });
        if (!r || !r->ok()) {
            state.SkipWithError("not read");
            return;
        }
        benchmark::DoNotOptimize(r->value().tracks.size());
    }
    state.SetLabel(state.range(0) == 0 ? "99-track Windows-1252 CUE" : "3,000-file folder");
}
BENCHMARK(ReadAsTheDialogDoes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window while the import reads a folder of 3,000 audio files: a shown
// widget asks for a repaint every 5 ms, the read runs as the dialog runs it
// (its thread, the wait indicator); "MaxGapMs" is the longest time between
// two paints, what the user sees as the window stalling.
class Ticking : public QWidget {
public:
    QElapsedTimer clock;
    // -1 means that nothing has been painted since the clock started, so the first paint sets a
    // starting point and measures no gap. Paints at 4, 10 and 33 ms give gaps of 6 and 23, and
    // maxGap is 23.
    qint64 last = -1, maxGap = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour depends on the time of the last paint, so the fill changes between white and
        // gray as time goes on.
        QPainter(this).fillRect(rect(), (last / 5) % 2 ? Qt::white : Qt::gray);
        const qint64 now = clock.elapsed();
        if (last >= 0)
            maxGap = std::max(maxGap, now - last);
        last = now;
    }
};

void WindowWhileReadingAFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    writeAudioFolder(dir.path());
    Ticking window;
    window.resize(200, 100);
    window.show();
    QTimer ticks;
    // update() only asks for a paint, which comes when the event loop gets its turn. A blocked
    // loop therefore shows up as a long gap between paints.
    QObject::connect(&ticks, &QTimer::timeout, &window, [&window] { window.update(); });
    ticks.start(5);
    qint64 maxGap = 0;
    for (auto _ : state) {
        QtWaitIndicator indicator(&window);
        // Clock, last and maxGap are reset together: a last value from the previous pass would be
        // compared with a clock that has started again from 0.
        window.clock.start();
        window.last = -1;
        window.maxGap = 0;
        const auto r = Tracks::ReadSourcesWaiting({dir.path()}, [&indicator](int waitedMs) {
            return indicator.waiting(waitedMs);
        });
        // Called before the result is checked, so the indicator is ended on the error path too.
        indicator.finished();
        if (!r || !r->ok()) {
            state.SkipWithError("not read");
            return;
        }
        maxGap = std::max(maxGap, window.maxGap);
    }
    state.counters["MaxGapMs"] = double(maxGap);
}
BENCHMARK(WindowWhileReadingAFolder)->Unit(benchmark::kMillisecond);

class SilentMessages : public MessageService {
public:
    MsgAnswer show(const QString&, const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::Ok; }
};

// Returns an empty result to every request, so no file, colour, font or printer dialog can open
// and wait for a user.
class NoDialogs : public CommonDialogBackend {
public:
    DialogResult<QStringList> openFile(const CommonDialogProperties&) override { return std::nullopt; }
    DialogResult<QString> saveFile(const CommonDialogProperties&) override { return std::nullopt; }
    DialogResult<qint32> chooseColor(const CommonDialogProperties&) override { return std::nullopt; }
    DialogResult<FontChoice> chooseFont(const CommonDialogProperties&) override { return std::nullopt; }
    PrinterSetupResult setupPrinter(const CommonDialogProperties&) override { return std::nullopt; }
};

// Opening the import dialog over the list and pressing "了解".
void ImportDialog(benchmark::State& state)
{
    Tracks::TrackList list;
    list.album = QStringLiteral("Album");
    for (int i = 0; i < state.range(0); ++i)
        list.tracks.push_back({Title(i), QStringLiteral("Band"), 180000, i + 1, 0, {}});
    LabelDocument doc = DefaultLabelDocument();
    SilentMessages messages;
    SystemFontCatalogue fonts;
    NoDialogs dialogs;
    const EditorServices services{messages, fonts, dialogs};
    for (auto _ : state) {
        // Built and destroyed in every pass, both within the time. The dialog is not shown, and
        // store() is called directly; the document carries over, so later passes store onto a
        // filled label.
        TrackImportDialog dialog(doc, list, QStringLiteral("bench"), services);
        benchmark::DoNotOptimize(dialog.store());
    }
}
BENCHMARK(ImportDialog)->Arg(20)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// Widgets are created here, the window and the import dialog, so the application has to be a
// QApplication.
int main(int argc, char** argv) { return RunBenchmarks<QApplication>(argc, argv); }
