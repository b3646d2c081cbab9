// Web MiniDisc Pro exports, M3U playlists and freedb entries.
#include "document/LineSplit.h"
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <map>
#include <utility>

namespace Tracks::Readers {

namespace {

// The header lines Web MiniDisc Pro has written: today's, the one from 1.4.0
// to early 2025 (ALBUM and ARTIST for the HiMD columns) and the older one
// without album, artist and bitrate.
struct WmdColumns {
    // Compared whole with a file's first line; its size is also the number of fields each later
    // row must have.
    QStringList header;
    int album = -1;  // -1: not in this form
    // Like the album, -1 where the form lacks the column, so it has to be tested before it indexes
    // a row.
    int artist = -1;
    int duration = 0;
    int encoding = 0;
};

// Finds the form whose header equals the given one exactly: same names, case, order and count. The
// pointer goes to a static table, so it stays valid after the call; nullptr means no known header.
const WmdColumns* wmdForm(const QStringList& header)
{
    static const QStringList kCommon = {QStringLiteral("INDEX"),      QStringLiteral("GROUP RANGE"),
                                        QStringLiteral("GROUP NAME"), QStringLiteral("GROUP FULL WIDTH NAME"),
                                        QStringLiteral("NAME"),       QStringLiteral("FULL WIDTH NAME")};
    // Each form starts with the six common columns, which is why ReadWebMiniDisc can use f[0],
    // f[4] and f[5] without asking the form. Only the later columns move and need an index.
    static const WmdColumns kForms[] = {
        {kCommon + QStringList{QStringLiteral("HIMD ALBUM"), QStringLiteral("HIMD ARTIST"),
                               QStringLiteral("DURATION"), QStringLiteral("ENCODING"), QStringLiteral("BITRATE")},
         6, 7, 8, 9},
        {kCommon + QStringList{QStringLiteral("ALBUM"), QStringLiteral("ARTIST"), QStringLiteral("DURATION"),
                               QStringLiteral("ENCODING"), QStringLiteral("BITRATE")},
         6, 7, 8, 9},
        {kCommon + QStringList{QStringLiteral("DURATION"), QStringLiteral("ENCODING")}, -1, -1, 6, 7},
    };
    for (const WmdColumns& form : kForms) {
        if (form.header == header)
            return &form;
    }
    return nullptr;
}

// No quoting: a comma inside a value is written "\,".
QStringList splitWmd(const QString& line)
{
    // Example: "a\,b,c" gives "a,b" and "c". An empty line gives one empty field, and a comma at
    // the end gives an empty last field, so the count is always one more than the separating
    // commas.
    QStringList out;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Only a backslash directly before a comma is an escape; before anything else it stays in
        // the text as it is.
        if (c == u'\\' && i + 1 < line.size() && line[i + 1] == u',') {
            field += u',';
            ++i;
        } else if (c == u',') {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so the loop has not stored it yet.
    out << field;
    return out;
}

// Turns "215.5" into 215500. Text that is no number, a negative value or one above 1e9 gives
// nullopt; the upper bound keeps the product at 1e12, well inside qint64.
std::optional<qint64> secondsToMs(const QString& text)
{
    bool ok = false;
    const double s = text.trimmed().toDouble(&ok);
    if (!ok || s < 0 || s > 1e9)
        return std::nullopt;
    return qint64(std::llround(s * 1000.0));
}

}  // namespace

// Reads the export row by row after its header has picked the column layout. One bad row fails the
// whole file with its line number, so the caller never gets half a list.
ReadOutcome ReadWebMiniDisc(const QString& path, const QString& text)
{
    const QStringList lines = LineSplit::Split(text, LineSplit::Rule::LineFeedOrOldMac);
    const WmdColumns* form = lines.isEmpty() ? nullptr : wmdForm(splitWmd(lines.front().trimmed()));
    if (!form)
        return Fail(path, 1,
                    QCoreApplication::translate("Tracks", "Web MiniDisc Pro の CSV の見出し行ではありません。"));
    const qsizetype columns = form->header.size();
    TrackList list;
    // Starts behind the header. Blank lines are skipped but still counted, so that lineNo (n + 1)
    // matches what an editor shows.
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const int lineNo = int(n + 1);
        if (lines[n].trimmed().isEmpty())
            continue;
        const QStringList f = splitWmd(lines[n]);
        // Has to come before any f[...] below: the form's indexes are only valid in a row of the
        // full width.
        if (f.size() != columns)
            return Fail(path, lineNo,
                        QCoreApplication::translate("Tracks", "欄の数が %1 です（%2 のはずです）。")
                            .arg(f.size())
                            .arg(columns));
        bool ok = false;
        const int index = f[0].trimmed().toInt(&ok);
        if (!ok || index < 0)
            return Fail(path, lineNo,
                        QCoreApplication::translate("Tracks", "INDEX が数字ではありません: %1").arg(f[0]));
        // The full-width name wins where there is one, else the plain NAME is taken.
        const QString name = f[5].isEmpty() ? f[4] : f[5];
        // Row 0 describes the disc, not a track: its name becomes the album. Leaving here also
        // keeps its DURATION away from the check that would fail the file.
        if (index == 0) {
            list.album = name;  // the disc row's DURATION is no length in seconds
            continue;
        }
        Track t;
        t.number = index;
        t.title = name;
        if (form->artist >= 0)
            t.artist = f[form->artist];
        // The tracks' album column only fills a gap: a disc name read earlier stays, otherwise the
        // first track with a non-empty value sets it.
        if (list.album.isEmpty() && form->album >= 0)
            list.album = f[form->album];
        const QString& duration = f[form->duration];
        // An empty duration is allowed and leaves the track's initial length; only text that does
        // not parse is an error.
        if (!duration.trimmed().isEmpty()) {
            const auto ms = secondsToMs(duration);
            if (!ms)
                return Fail(
                    path, lineNo,
                    QCoreApplication::translate("Tracks", "DURATION が秒数ではありません: %1").arg(duration));
            t.lengthMs = *ms;
        }
        t.encoding = f[form->encoding].trimmed();
        list.tracks.push_back(std::move(t));
    }
    return Done(std::move(list), path);
}

namespace {

// An #EXTINF line's seconds and "artist - title".
Result<Track> extinfTrack(const QString& path, int lineNo, const QString& line)
{
    // Skips the 8 characters of "#EXTINF:", which the caller has already matched.
    const QString rest = line.mid(8);
    // Only the first comma separates, so commas in the title survive. Without a comma the whole
    // rest counts as seconds and the label is empty.
    const qsizetype comma = rest.indexOf(u',');
    // Attributes may follow the seconds: "#EXTINF:-1 tvg-id=...,title".
    QString seconds = (comma < 0 ? rest : rest.left(comma)).trimmed();
    seconds = seconds.section(u' ', 0, 0);
    bool ok = false;
    const double s = seconds.toDouble(&ok);
    if (!ok)
        return Failure{
            FailureKind::BadContent, path,
            QCoreApplication::translate("Tracks", "#EXTINF の秒数が数字ではありません: %1").arg(seconds), lineNo};
    Track t;
    // Any negative number of seconds becomes -1, the mark for an unknown length; "215.4" becomes
    // 215400.
    t.lengthMs = s < 0 ? -1 : qint64(std::llround(s * 1000.0));
    const QString label = comma < 0 ? QString() : rest.mid(comma + 1).trimmed();
    // The first " - " splits the label: "A - B - C" gives the artist "A" and the title "B - C".
    // Without one the whole label is the title.
    const qsizetype dash = label.indexOf(QLatin1String(" - "));
    if (dash > 0) {
        t.artist = label.left(dash).trimmed();
        t.title = label.mid(dash + 3).trimmed();
    } else {
        t.title = label;
    }
    return t;
}

// A playlist's entry, with what its #EXTINF said; an entry without one is
// read from its file, whose album the list takes where it has none yet.
Track playlistEntry(const QString& path, const QString& line, const std::optional<Track>& extinf, TrackList& list)
{
    Track t = extinf.value_or(Track());
    const bool url = line.contains(QLatin1String("://")) && !line.startsWith(QLatin1String("file://"));
    // Only an entry without #EXTINF looks at its file.
    const bool fromFile = t.title.isEmpty() && t.artist.isEmpty() && t.lengthMs < 0;
    // An "#EXTINF:-1," without a label says nothing either, so such an entry is read from its file
    // too. A URL is never looked up on disk.
    const QString file = url || !fromFile ? QString() : ResolveBeside(path, line);
    if (!file.isEmpty()) {
        if (auto info = ReadAudio(file)) {
            // Replaces the whole track; ReadPlaylist sets the number afterwards. If the file
            // cannot be read, t stays empty and the name below serves as title.
            t = info->track;
            if (list.album.isEmpty())
                list.album = info->album;
            if (list.albumArtist.isEmpty())
                list.albumArtist = info->albumArtist;
        }
    }
    // Last resort for the title: the entry's own file name. Backslashes become slashes first, so
    // that "C:\Music\Song.mp3" splits into folders as well.
    if (t.title.isEmpty()) {
        QString name = line;
        name.replace(u'\\', u'/');
        if (url)
            name = QUrl(line).fileName();
        t.title = BaseName(name);
    }
    return t;
}

}  // namespace

// Walks the lines with one piece of state, the #EXTINF waiting for its entry. Numbers, albums and
// titles come together in the list, which SettleAlbums finishes once all entries are known.
ReadOutcome ReadPlaylist(const QString& path, const QString& text)
{
    const QStringList lines = LineSplit::Split(text, LineSplit::Rule::LineFeedOrOldMac);
    TrackList list;
    QString title;                 // the playlist's own, which its files' albums do not change
    std::optional<Track> pending;  // from the #EXTINF before the entry
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            auto t = extinfTrack(path, int(n + 1), line);
            // A broken #EXTINF fails the whole playlist rather than only its entry.
            if (!t)
                return t.error();
            // A second #EXTINF before the entry replaces the first; other comment lines in between
            // leave it waiting.
            pending = std::move(*t);
        } else if (line.startsWith(QLatin1String("#PLAYLIST:"), Qt::CaseInsensitive)) {
            title = line.mid(10).trimmed();
        } else if (!line.startsWith(u'#')) {
            // std::exchange empties `pending` as it hands it over, so the next entry cannot
            // inherit this one's title and length.
            Track t = playlistEntry(path, line, std::exchange(pending, std::nullopt), list);
            // Numbered by position from 1, whatever number the file's own tags gave.
            t.number = int(list.tracks.size() + 1);
            list.tracks.push_back(std::move(t));
        }
    }
    // Runs after the loop because a #PLAYLIST line may stand anywhere, even behind the entries.
    SettleAlbums(list, title);
    return Done(std::move(list), path);
}

namespace {

// Escaped line breaks and tabs become blanks, as a title is one line: "A\nB" gives "A B". Any
// other escaped character stands for itself, and a single backslash at the very end is kept.
QString unescapeXmcd(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar c = v[++i];
            out += c == u'n' ? QChar(u' ') : c == u't' ? QChar(u' ') : c;
        } else {
            out += v[i];
        }
    }
    return out;
}

// A disc artist of this kind marks a compilation; xmcdTrack then looks for an artist in each
// title.
bool isVarious(const QString& artist)
{
    const QString a = artist.trimmed().toLower();
    return a == QLatin1String("various") || a == QLatin1String("various artists");
}

// What a freedb (xmcd) file says, before it becomes a track list.
struct XmcdEntries {
    std::vector<qint64> offsets;  // the tracks' starts in frames, from the comments
    // Stays -1 until a "Disc length" comment is found; without it the last track's length is
    // unknown.
    qint64 discSeconds = -1;
    QString dtitle;                 // "artist / album"
    // Sorted by key, so the last entry gives the highest track number; numbers may be missing in
    // between.
    std::map<int, QString> titles;  // by the n of TTITLEn
};

// Reads the file line by line: the comments carry the frame offsets and the
// disc's length, the KEY=value lines the titles.
class XmcdReader {
public:
    explicit XmcdReader(const QString& path) : m_path(path) {}

    // Wants the lines in file order: the offset block and values spread over several lines both
    // depend on what came before.
    Result<void> readLine(const QString& line, int lineNo)
    {
        if (line.trimmed().isEmpty())
            return {};
        if (line.startsWith(u'#'))
            return readComment(line.mid(1).trimmed(), lineNo);
        // Passed on untrimmed: a blank at the end of a value may be the gap before its
        // continuation on the next line.
        return readEntry(line, lineNo);
    }

    const XmcdEntries& entries() const { return m_entries; }

private:
    Failure failure(int lineNo, const QString& reason) const
    {
        return Failure{FailureKind::BadContent, m_path, reason, lineNo};
    }

    Result<void> readComment(const QString& c, int lineNo)
    {
        static const QRegularExpression kLength(QStringLiteral("^Disc length:\\s*(\\d+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (c.startsWith(QLatin1String("Track frame offsets"), Qt::CaseInsensitive)) {
            m_inOffsets = true;
            return {};
        }
        // Inside the block each plain number is a track's start. A comment that begins with a
        // digit but is no number is a damaged offset and fails. Anything else, an empty comment
        // included, ends the block and goes on to the length test below, since the "Disc length"
        // line may be what ended it.
        if (m_inOffsets) {
            bool ok = false;
            const qint64 v = c.toLongLong(&ok);
            if (ok && v >= 0) {
                m_entries.offsets.push_back(v);
                return {};
            }
            if (!c.isEmpty() && c[0].isDigit())
                return failure(
                    lineNo, QCoreApplication::translate("Tracks", "フレーム位置が数字ではありません: %1").arg(c));
            m_inOffsets = false;
        }
        const auto m = kLength.match(c);
        if (m.hasMatch())
            m_entries.discSeconds = m.captured(1).toLongLong();
        return {};
    }

    Result<void> readEntry(const QString& line, int lineNo)
    {
        const qsizetype eq = line.indexOf(u'=');
        // Rejects a line without "=" and one with nothing before it.
        if (eq <= 0)
            return failure(lineNo, QCoreApplication::translate("Tracks", "freedb の項目ではありません: %1")
                                       .arg(line.left(60)));
        const QString key = line.left(eq).trimmed().toUpper();
        // Only the first "=" separates, so a title may contain more of them.
        const QString value = unescapeXmcd(line.mid(eq + 1));
        if (key == QLatin1String("DTITLE")) {
            m_entries.dtitle += value;  // long values go on over several lines
        } else if (key.startsWith(QLatin1String("TTITLE"))) {
            bool ok = false;
            const int k = key.mid(6).toInt(&ok);
            // xmcdTrackList makes a track for each number up to the highest, so this limit also
            // bounds the list's size.
            if (!ok || k < 0 || k > 100000)
                return failure(lineNo, QCoreApplication::translate("Tracks", "曲の番号が正しくありません: %1")
                                           .arg(line.left(eq)));
            // The entry is created even for an empty value, so an untitled track still counts.
            m_entries.titles[k] += value;
        }
        // Other keys are accepted and ignored.
        return {};
    }

    // A reference, not a copy: the path must outlive the reader.
    const QString& m_path;
    XmcdEntries m_entries;
    bool m_inOffsets = false;
};

// Track k (0-based); its length from the offsets, the last one's up to the disc's end.
Track xmcdTrack(const XmcdEntries& e, int k, bool various)
{
    Track t;
    t.number = k + 1;
    const auto title = e.titles.find(k);
    // A number missing from the file gives an untitled track, which keeps the later ones in step
    // with their offsets.
    t.title = title != e.titles.end() ? title->second.trimmed() : QString();
    const qsizetype s = t.title.indexOf(QLatin1String(" / "));
    // Split only on a compilation; elsewhere " / " is part of the title.
    if (various && s > 0) {
        t.artist = t.title.left(s).trimmed();
        t.title = t.title.mid(s + 3).trimmed();
    }
    const std::vector<qint64>& offsets = e.offsets;
    // 75 frames make a second: starts at 150 and 15150 give 15000 * 1000 / 75 = 200000 ms. For the
    // last track a disc of 2663 s ends at frame 199725, so a start at 190000 leaves 9725 frames,
    // or 129666 ms.
    if (std::size_t(k) + 1 < offsets.size())
        t.lengthMs = (offsets[k + 1] - offsets[k]) * 1000 / 75;
    else if (std::size_t(k) + 1 == offsets.size() && e.discSeconds > 0 && e.discSeconds * 75 > offsets[k])
        t.lengthMs = (e.discSeconds * 75 - offsets[k]) * 1000 / 75;
    // Offsets that run backwards give a negative difference, which becomes the usual -1 for
    // unknown.
    if (t.lengthMs < -1)
        t.lengthMs = -1;
    return t;
}

TrackList xmcdTrackList(const XmcdEntries& e)
{
    TrackList list;
    // Only the first " / " counts: "A / B / C" is the artist "A" with the album "B / C". Without
    // one the whole text is the album.
    const qsizetype slash = e.dtitle.indexOf(QLatin1String(" / "));
    if (slash >= 0) {
        list.albumArtist = e.dtitle.left(slash).trimmed();
        list.album = e.dtitle.mid(slash + 3).trimmed();
    } else {
        list.album = e.dtitle.trimmed();
    }
    const bool various = isVarious(list.albumArtist);
    if (various)
        list.albumArtist.clear();
    // Counts up to the highest number, not the entries: with only TTITLE0 and TTITLE2 there are 3
    // tracks.
    const int count = e.titles.empty() ? 0 : e.titles.rbegin()->first + 1;
    for (int k = 0; k < count; ++k)
        list.tracks.push_back(xmcdTrack(e, k, various));
    return list;
}

}  // namespace

ReadOutcome ReadFreedb(const QString& path, const QString& text)
{
    const QStringList lines = LineSplit::Split(text, LineSplit::Rule::LineFeedOrOldMac);
    XmcdReader reader(path);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (auto read = reader.readLine(lines[n], int(n + 1)); !read)
            return read.error();
    }
    // Built only after the last line, because titles may continue and the disc's length may come
    // at any point.
    return Done(xmcdTrackList(reader.entries()), path);
}

}  // namespace Tracks::Readers
