/*
 * Turns paths of text lists, audio files and folders into one TrackList. ReadSources sends each
 * path through ReadSource, sorts neighbouring audio files, joins the tracks and then settles the
 * album and artist of the whole. ReadSource picks a reader by the path's name, or by its first
 * bytes when the name says nothing, and cuts the result to the chosen disc in TakeDisc. The
 * Readers part holds the shared steps: ordering, one-line texts, album settling and finding files
 * that a list names. A current ReadWatch hears of a file before it is looked at, and can stop the
 * read between two sources.
 */
#include "tracks/TrackList.h"

#include "document/FailureReasons.h"
#include "document/FileWrite.h"
#include "document/TextCodec.h"
#include "tracks/Readers.h"
#include "tracks/SourceReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>

namespace Tracks {

namespace {

// What TagLib reads (FileRef's own list, less the video container m4v).
const QStringList kAudioSuffixes = {
    QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("ogg"),  QStringLiteral("oga"),
    QStringLiteral("opus"), QStringLiteral("spx"), QStringLiteral("m4a"),  QStringLiteral("m4b"),
    QStringLiteral("m4r"),  QStringLiteral("m4p"), QStringLiteral("mp4"),  QStringLiteral("3g2"),
    QStringLiteral("wav"),  QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("aifc"),
    QStringLiteral("afc"),  QStringLiteral("wma"), QStringLiteral("asf"),  QStringLiteral("ape"),
    QStringLiteral("wv"),   QStringLiteral("mpc"), QStringLiteral("tta"),  QStringLiteral("mod"),
    QStringLiteral("s3m"),  QStringLiteral("it"),  QStringLiteral("xm"),
};

// Tries the fixed openings first and the search for CUE words last, since that one looks at every
// line and would accept FILE or TRACK anywhere in the text.
Format fromContent(const QByteArray& head)
{
    QByteArray h = head;
    // trimmed() strips white space only, so a BOM left in place would make each test below miss.
    if (h.startsWith("\xEF\xBB\xBF"))
        h.remove(0, 3);
    const QByteArray t = h.trimmed();
    if (t.startsWith("# xmcd"))
        return Format::Freedb;
    if (t.startsWith("INDEX,GROUP RANGE,"))
        return Format::WebMiniDisc;
    // A playlist without this header is recognised by its suffix alone.
    if (t.startsWith("#EXTM3U"))
        return Format::Playlist;
    if (t.startsWith("{"))
        return Format::MusicBrainzJson;
    // Must stand before the plain "<" test, which takes any other XML as MusicBrainz.
    if (t.startsWith("<playlist") || (t.startsWith("<?xml") && t.contains("xspf.org/ns/")))
        return Format::Xspf;
    if (t.startsWith("<"))
        return Format::MusicBrainzXml;
    // A sheet may open with REM, PERFORMER or TITLE lines, so the whole head is searched: "REM x"
    // is passed over, a following "FILE ..." settles it.
    for (const QByteArray& line : t.split('\n')) {
        const QByteArray word = line.trimmed().split(' ').value(0).toUpper();
        if (word == "FILE" || word == "TRACK")
            return Format::Cue;
    }
    return Format::Unknown;
}

// The bytes of a text source. The kernel's own files (/proc/kmsg) report
// no size and may wait for data to come: a source of no size is empty.
Result<QByteArray> readBytes(const QString& path)
{
    // DetectFormat comes here without passing through readSource, so the watch is told here as
    // well.
    if (ReadWatch* watch = CurrentWatch())
        watch->beginFile(path);
    const QFileInfo info(path);
    if (info.isFile() && info.size() == 0)
        return QByteArray();
    return FileWrite::ReadWhole(path, FileWrite::kMaxTextFileBytes);
}

// A text file's bytes, in the encoding chosen or found.
ReadOutcome readText(const QString& path, Format format, const QByteArray& bytes, const ReadOptions& options)
{
    // JSON and XML say their own encoding.
    if (format == Format::MusicBrainzJson)
        return Readers::ReadMusicBrainzJson(path, bytes, options.release);
    if (format == Format::MusicBrainzXml || format == Format::Xspf)
        return Readers::ReadXml(path, bytes, options.release);
    Encoding used = Encoding::Auto;
    const auto text = DecodeText(bytes, options.encoding, used);
    if (!text) {
        // A chosen encoding is named in the message, so the user can tell that the choice did not
        // suit; with Auto there is none to name.
        if (options.encoding != Encoding::Auto)
            return Readers::Fail(path, 0,
                                 QCoreApplication::translate("Tracks", "%1 では読めない文字があります。")
                                     .arg(EncodingName(options.encoding)));
        return Readers::Fail(path, 0, TextCodec::UndecodableText());
    }
    // The lambda brings every reader's result to one place, where the encoding is noted once.
    ReadOutcome out = [&]() -> ReadOutcome {
        switch (format) {
        case Format::Cue: return Readers::ReadCue(path, *text);
        case Format::WebMiniDisc: return Readers::ReadWebMiniDisc(path, *text);
        case Format::Playlist: return Readers::ReadPlaylist(path, *text);
        case Format::Freedb: return Readers::ReadFreedb(path, *text);
        default: break;
        }
        // Not reached from readSource, which deals with Unknown, Folder and Audio before calling;
        // it answers for a format added without a reader here.
        return Readers::Fail(path, 0, QCoreApplication::translate("Tracks", "曲目ﾘｽﾄの形式が分かりません。"));
    }();
    if (out)
        out->encoding = used;
    return out;
}

// Looks at the name alone, but for the test for a folder. A known suffix wins over the content:
// any .csv is taken as Web MiniDisc. Unknown sends the callers on to fromContent.
Format fromName(const QFileInfo& info)
{
    // Comes first so that a folder called "Live.flac" is still a folder.
    if (info.isDir())
        return Format::Folder;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("cue"))
        return Format::Cue;
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return Format::Playlist;
    if (suffix == QLatin1String("xmcd") || suffix == QLatin1String("cddb") || suffix == QLatin1String("freedb"))
        return Format::Freedb;
    if (suffix == QLatin1String("json"))
        return Format::MusicBrainzJson;
    if (suffix == QLatin1String("xml"))
        return Format::MusicBrainzXml;
    if (suffix == QLatin1String("xspf"))
        return Format::Xspf;
    if (suffix == QLatin1String("csv"))
        return Format::WebMiniDisc;
    if (IsAudioFile(info.fileName()))
        return Format::Audio;
    return Format::Unknown;
}

// One artist on every track stands for the album's.
void inferAlbumArtist(TrackList& list)
{
    // An album artist the source gave itself is kept.
    if (!list.albumArtist.isEmpty() || list.tracks.empty())
        return;
    const QString first = list.tracks.front().artist;
    if (first.isEmpty())
        return;
    // A single track with another artist, or with none, leaves the album artist empty.
    for (const Track& t : list.tracks) {
        if (t.artist != first)
            return;
    }
    list.albumArtist = first;
}

}  // namespace

// Judges by the suffix in any case and does not ask whether the file exists.
bool IsAudioFile(const QString& path) { return kAudioSuffixes.contains(QFileInfo(path).suffix().toLower()); }

// A file that cannot be read comes out as Unknown here; the reason is told only by ReadSource.
Format DetectFormat(const QString& path)
{
    const Format byName = fromName(QFileInfo(path));
    if (byName != Format::Unknown)
        return byName;
    const auto bytes = readBytes(path);
    return bytes ? fromContent(bytes->left(4096)) : Format::Unknown;
}

namespace {
// Declared ahead because ReadSource calls it, while its body stands further down.
ReadOutcome readSource(const QString& path, const ReadOptions& options);
}  // namespace

// Both the reading and the choice of disc can fail, so the action line is put on the error after
// the two of them, and either failure carries it.
ReadOutcome ReadSource(const QString& path, const ReadOptions& options)
{
    ReadOutcome read = readSource(path, options);
    if (read)
        read = Readers::TakeDisc(std::move(*read), path, options.disc);
    if (!read)
        read.error().action = CannotReadText();
    return read;
}

QString CannotReadText() { return QCoreApplication::translate("Tracks", "曲目ﾘｽﾄを読み込めませんでした。"); }

namespace {

// Checks what the path is before opening it, then chooses the reader. The order matters: each
// check keeps the next step from waiting on, or loading, something that is no track list.
ReadOutcome readSource(const QString& path, const ReadOptions& options)
{
    if (ReadWatch* watch = CurrentWatch())
        watch->beginFile(path);  // even the look at the file can hang, on a share gone away
    // exists() follows links, so a link to a missing file is reported as missing too.
    const QFileInfo info(path);
    if (!info.exists())
        return Failure{FailureKind::CannotRead, path,
                       FailureReasons::ForErrno(ENOENT, FailureReasons::Access::Read)};
    // Opening a named pipe would wait for a writer.
    if (!info.isDir() && !info.isFile())
        return Failure{FailureKind::NotAFile, path, FileWrite::NotARegularFileText()};
    Format format = fromName(info);
    // Folders and audio files leave here, before readBytes, so audio is never loaded whole as if
    // it were text.
    switch (format) {
    case Format::Folder: return Readers::ReadFolder(path);
    case Format::Audio: return Readers::ReadAudioFile(path);
    default: break;
    }
    const auto bytes = readBytes(path);
    if (!bytes)
        return bytes.error();
    // The same 4096 bytes as in DetectFormat; keep the two equal, or they may disagree about one
    // file.
    if (format == Format::Unknown)
        format = fromContent(bytes->left(4096));
    if (format == Format::Unknown)
        return Readers::Fail(
            path, 0,
            QCoreApplication::translate(
                "Tracks",
                "曲目ﾘｽﾄの形式が分かりません（CUE シート、Web MiniDisc Pro の CSV、"
                "M3U、freedb、MusicBrainz の JSON・XML、XSPF、音声ファイルのどれでもありません）。"));
    return readText(path, format, *bytes, options);
}

}  // namespace

namespace {

// One source as read, with what its kind says about it.
struct SourceRead {
    QString path;
    TrackList list;
    bool audio;      // one audio file
    bool fromFiles;  // an audio file or a folder: its album comes from tags
};

// Audio files given one after another (a file dialog's selection, a
// shell's glob) come in no useful order: they go as in a folder.
void orderAudioRuns(std::vector<SourceRead>& reads)
{
    // Handles one run of audio files per round. For sheet.cue, b.flac, a.flac, list.m3u only the
    // two in the middle are sorted; the lists keep their places and bound the run.
    for (std::size_t from = 0; from < reads.size();) {
        std::size_t to = from;
        while (to < reads.size() && reads[to].audio)
            ++to;
        if (to - from > 1) {
            std::vector<Readers::FileOrderKey> keys;
            for (std::size_t k = from; k < to; ++k) {
                // Relies on each audio read holding a track. The disc and number of that track
                // decide before the path does.
                const Track& t = reads[k].list.tracks.front();
                keys.push_back({reads[k].path, t.disc, t.number});
            }
            // The run is gathered apart and moved back afterwards; writing straight into `reads`
            // would overwrite entries not yet moved.
            std::vector<SourceRead> run;
            for (std::size_t k : Readers::FolderOrder(keys))
                run.push_back(std::move(reads[from + k]));
            std::move(run.begin(), run.end(), reads.begin() + qsizetype(from));
        }
        // At a source that is not audio `to` equals `from`, and without the + 1 the loop would
        // stay there.
        from = std::max(to, from + 1);
    }
}

// The sources' tracks one after another; what there is to choose comes from
// the first source given, the album from the first that names one.
TrackList joined(std::vector<SourceRead>& reads, const QString& firstPath)
{
    TrackList all;
    for (SourceRead& read : reads) {
        TrackList& one = read.list;
        // Compared by path, not by position, because orderAudioRuns may have moved the first
        // source given.
        if (read.path == firstPath) {
            all.encoding = one.encoding;
            all.discs = one.discs;
            all.disc = one.disc;
            all.releases = one.releases;
            all.release = one.release;
            all.hidden = one.hidden;
        }
        all.skipped += one.skipped;
        if (all.album.isEmpty())
            all.album = one.album;
        if (all.albumArtist.isEmpty())
            all.albumArtist = one.albumArtist;
        // The tracks are moved out, so after this call `reads` is good only for its flags, its
        // album counts and its length.
        all.tracks.insert(all.tracks.end(), std::make_move_iterator(one.tracks.begin()),
                          std::make_move_iterator(one.tracks.end()));
    }
    return all;
}

}  // namespace

// All or nothing: one source that fails discards those already read. The steps after the loop
// depend on their order: sort, join, settle the albums, then infer the artist.
ReadOutcome ReadSources(const QStringList& paths, const ReadOptions& options)
{
    std::vector<SourceRead> reads;
    for (const QString& path : paths) {
        // Asked before each source, so a cancel takes effect between files. The failure has an
        // empty reason.
        if (const ReadWatch* watch = CurrentWatch(); watch && watch->cancelled())
            return Failure{FailureKind::CannotRead, path, QString()}.during(CannotReadText());
        ReadOutcome one = ReadSource(path, options);
        if (!one.ok())
            return one;
        // The name is enough here, as Audio and Folder are never found from content.
        const Format format = fromName(QFileInfo(path));
        reads.push_back(
            {path, std::move(*one), format == Format::Audio, format == Format::Audio || format == Format::Folder});
    }
    // Must come before joined(), which fixes the track order and empties the reads.
    orderAudioRuns(reads);
    TrackList all = joined(reads, paths.value(0));
    // Also catches an empty `paths`: value(0) then gives an empty name instead of reading out of
    // bounds.
    if (all.tracks.empty())
        return Readers::Fail(paths.value(0), 0, QCoreApplication::translate("Tracks", "曲がひとつもありません。"))
            .error()
            .during(CannotReadText());
    // With several sources the tags can be weighed against each other only when all come from
    // audio files. A sheet or playlist among them leaves the album joined() found and a count of
    // 0. A single source keeps the count its reader made.
    if (reads.size() > 1 &&
        std::all_of(reads.begin(), reads.end(), [](const SourceRead& r) { return r.fromFiles; }))
        Readers::SettleAlbums(all);
    else if (reads.size() == 1)
        all.albums = reads.front().list.albums;
    // Runs last because SettleAlbums may have emptied the album artist: two albums whose tracks
    // all name the same artist get that artist back here.
    inferAlbumArtist(all);
    return all;
}

// Builds label and pattern pairs parted by "|", with ";" between patterns. Each piece after the
// first brings its own leading "|", so pieces can be added or reordered whole.
QString FileDialogFilter()
{
    QStringList audio;
    for (const QString& s : kAudioSuffixes)
        audio << QStringLiteral("*.") + s;
    // Kept by hand, unlike the audio patterns: a new list suffix needs an entry in fromName, here,
    // and in its own line of the filter.
    const QString sheets = QStringLiteral("*.cue;*.csv;*.m3u;*.m3u8;*.xmcd;*.cddb;*.json;*.xml;*.xspf");
    return QCoreApplication::translate("Tracks", "曲目ﾘｽﾄと音声ﾌｧｲﾙ|%1;%2").arg(sheets, audio.join(u';')) +
           QCoreApplication::translate("Tracks", "|CUEｼｰﾄ(*.cue)|*.cue") +
           QStringLiteral("|Web MiniDisc Pro CSV(*.csv)|*.csv") +
           QCoreApplication::translate("Tracks", "|ﾌﾟﾚｲﾘｽﾄ(*.m3u;*.m3u8)|*.m3u;*.m3u8") +
           QStringLiteral("|freedb(*.xmcd;*.cddb)|*.xmcd;*.cddb") +
           QStringLiteral("|MusicBrainz(*.json;*.xml)|*.json;*.xml") + QStringLiteral("|XSPF(*.xspf)|*.xspf") +
           QCoreApplication::translate("Tracks", "|音声ﾌｧｲﾙ|%1").arg(audio.join(u';')) +
           QCoreApplication::translate("Tracks", "|すべてのﾌｧｲﾙ(*.*)|*");
}

// Compares runs of digits as numbers and other characters case folded. "track 2" and "Track 10"
// agree up to the digits, then one digit against two puts the 2 first. The numbers are never
// converted, so a run of any length cannot overflow.
bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar ca = a[i], cb = b[j];
        if (ca.isDigit() && cb.isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare the numbers without their leading zeros, by length first.
            qsizetype si = i, sj = j;
            // Stops at the last digit, so "000" still has one "0" to compare.
            while (si + 1 < ei && a[si] == u'0')
                ++si;
            while (sj + 1 < ej && b[sj] == u'0')
                ++sj;
            // Without leading zeros the longer run is the larger number; only equal lengths need a
            // look at the digits.
            const qsizetype la = ei - si, lb = ej - sj;
            if (la != lb)
                return la < lb;
            const int c = QStringView(a).mid(si, la).compare(QStringView(b).mid(sj, lb));
            if (c != 0)
                return c < 0;
            // Equal numbers may differ in width, "01" against "1", so each side moves on by its
            // own run.
            i = ei;
            j = ej;
            continue;
        }
        const QChar la = ca.toCaseFolded(), lb = cb.toCaseFolded();
        if (la != lb)
            return la < lb;
        ++i;
        ++j;
    }
    // One name has run out: the one with nothing left goes first.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names equal but for case or leading zeros still need a fixed order: "01" goes before "1".
    // Only identical names are equivalent.
    return a < b;
}

namespace Readers {

// A line of 0 means that the failure belongs to the source as a whole.
ReadOutcome Fail(const QString& path, int line, const QString& reason)
{
    return Failure{FailureKind::BadContent, path, reason, line};
}

// A line end or a tab inside a name would break the index into other lines.
void OneLine(QString& s)
{
    bool changed = false;
    for (QChar& c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            // A space keeps the words apart: "A", CR, LF, "B" becomes "A  B", and simplified()
            // below makes it "A B".
            c = u' ';
            changed = true;
        }
    }
    // A name without such characters keeps its own double spaces, since simplified() would fold
    // those too.
    if (changed)
        s = s.simplified();
}

// Counts the different albums named by the tracks. With none or one the list is left as it was;
// with more, the artist the albums share takes the place of the album's name.
void SettleAlbums(TrackList& list)
{
    QStringList albums;
    QString shared;
    bool oneArtist = true;
    for (const Track& f : list.tracks) {
        if (!f.album.isEmpty() && !albums.contains(f.album))
            albums << f.album;
        // A track without an album artist does not speak against a shared one.
        if (f.albumArtist.isEmpty())
            continue;
        if (shared.isEmpty())
            shared = f.albumArtist;
        else if (f.albumArtist != shared)
            oneArtist = false;
    }
    if (albums.size() <= 1)
        return;
    list.albums = int(albums.size());
    // The first file's album would name a list that is not that album.
    list.album = oneArtist ? shared : QString();
    // Both fields get the same text: two albums by X give X and X, albums by X and Y leave both
    // empty.
    list.albumArtist = list.album;
}

// A playlist's own title stands above what the tags say, and the count goes back to 0 so that the
// list passes for one album. The album artist stays as settled.
void SettleAlbums(TrackList& list, const QString& playlistTitle)
{
    SettleAlbums(list);
    if (!playlistTitle.isEmpty()) {
        list.album = playlistTitle;
        list.albums = 0;
    }
}

// Returns positions, not keys: the value at place k is the index in `keys` of the entry that
// belongs there.
std::vector<std::size_t> FolderOrder(const std::vector<FileOrderKey>& keys)
{
    std::vector<std::size_t> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // One file without a number sets the numbers aside for all. Comparing some pairs by number and
    // others by name could contradict itself, which a sort does not allow.
    const bool allNumbered = std::all_of(keys.begin(), keys.end(),
                                         [](const FileOrderKey& k) { return k.number > 0; });
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const FileOrderKey& a = keys[i];
        const FileOrderKey& b = keys[j];
        // The disc weighs more than the number: disc 1 track 12 goes before disc 2 track 1. Equal
        // pairs fall through to the name.
        if (allNumbered) {
            if (a.disc != b.disc)
                return a.disc < b.disc;
            if (a.number != b.number)
                return a.number < b.number;
        }
        return NaturalLess(a.name, b.name);
    });
    return order;
}

// The texts are put on one line before the artist is inferred, so "A", tab, "B" and "A B" count as
// the same artist.
ReadOutcome Done(TrackList list, const QString& path)
{
    OneLine(list.album);
    OneLine(list.albumArtist);
    for (Track& t : list.tracks) {
        OneLine(t.title);
        OneLine(t.artist);
        OneLine(t.encoding);
    }
    if (list.tracks.empty())
        return Fail(path, 0, QCoreApplication::translate("Tracks", "曲がひとつもありません。"));
    inferAlbumArtist(list);
    return list;
}

// Fills in the discs to choose from and, when there are several, keeps only the tracks of the one
// asked for.
ReadOutcome TakeDisc(TrackList list, const QString& path, int disc)
{
    // The discs the tracks name, in their order; a list of one disc has nothing to choose.
    std::vector<DiscInfo> discs = list.discs;
    // Discs the reader listed are kept with their titles; otherwise they are gathered from the
    // track numbers, where 0 means unknown and makes no disc.
    if (discs.empty()) {
        for (const Track& t : list.tracks) {
            if (t.disc <= 0)
                continue;
            auto it = std::find_if(discs.begin(), discs.end(),
                                   [&](const DiscInfo& d) { return d.number == t.disc; });
            if (it == discs.end())
                discs.push_back({t.disc, QString(), 0, 0});
        }
        std::sort(discs.begin(), discs.end(),
                  [](const DiscInfo& a, const DiscInfo& b) { return a.number < b.number; });
    }
    // Counted afresh for the reader's discs too, so the figures match the tracks actually in the
    // list.
    for (DiscInfo& d : discs) {
        d.tracks = 0;
        d.lengthMs = 0;
        for (const Track& t : list.tracks) {
            if (t.disc != d.number)
                continue;
            ++d.tracks;
            // Once -1, the sum stays -1: lengths of 240000, -1 and 60000 give 240000, -1, -1.
            d.lengthMs = t.lengthMs < 0 || d.lengthMs < 0 ? -1 : d.lengthMs + t.lengthMs;
        }
    }
    list.discs = discs.size() > 1 ? discs : std::vector<DiscInfo>{};
    list.disc = 0;
    // With a single disc the number asked for is not checked, so asking for disc 3 returns the
    // whole list.
    if (list.discs.empty() || disc == 0)
        return list;
    if (disc < 0 || std::size_t(disc) > list.discs.size())
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks", "ディスク %1 はありません（ディスクは %2 枚です）。")
                        .arg(disc)
                        .arg(list.discs.size()));
    // `disc` is a place in the list, not the disc's number: with discs 2 and 4, asking for 2 takes
    // number 4.
    const int number = list.discs[std::size_t(disc - 1)].number;
    // Tracks without a disc number go as well.
    std::erase_if(list.tracks, [number](const Track& t) { return t.disc != number; });
    list.disc = disc;
    return list;
}

// Drops the last suffix only: "01. Intro.flac" gives "01. Intro".
QString BaseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

// Finds the file a list names, first as written, then part by part in any case. Returns an empty
// string when there is none.
QString ResolveBeside(const QString& base, const QString& name)
{
    if (name.isEmpty())
        return QString();
    QString n = name;
    // Lists written on Windows part folders with a backslash.
    n.replace(u'\\', u'/');
    if (n.startsWith(QLatin1String("file://")))
        n = QUrl(n).toLocalFile();
    const QDir dir = QFileInfo(base).absoluteDir();
    // A relative name counts from the folder of the list, not from the program's working folder.
    QString direct = QDir::isAbsolutePath(n) ? n : dir.filePath(n);
    if (QFileInfo(direct).isFile())
        return direct;
    // Walk the parts, each found in any case.
    const QStringList parts = n.split(u'/', Qt::SkipEmptyParts);
    QDir at = QDir::isAbsolutePath(n) ? QDir(QStringLiteral("/")) : dir;
    QString found;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const bool last = k + 1 == parts.size();
        // Only the last part may be a file. ".." is not among the entries, so a name with it is
        // found only by the direct test above.
        const QStringList entries = at.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
        QString match;
        for (const QString& e : entries) {
            if (e.compare(parts[k], Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        }
        if (match.isEmpty() && last) {
            // A sheet written for the WAV often sits beside the FLAC made from it.
            const QString stem = QFileInfo(parts[k]).completeBaseName();
            for (const QString& e : entries) {
                // The audio test keeps the sheet itself or a cover picture of the same stem from
                // matching.
                if (QFileInfo(e).completeBaseName().compare(stem, Qt::CaseInsensitive) == 0 && IsAudioFile(e)) {
                    match = e;
                    break;
                }
            }
        }
        // One part that is not found ends the search, as nothing below it can be reached.
        if (match.isEmpty())
            return QString();
        if (last)
            found = at.filePath(match);
        else
            at = QDir(at.filePath(match));
    }
    return found;
}

}  // namespace Readers

}  // namespace Tracks
