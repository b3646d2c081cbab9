// CUE sheets through libcue, with a check of our own first so that a sheet
// libcue would half read is refused with the line at fault.
#include "document/LineSplit.h"
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <libcue.h>
#include <map>
#include <memory>

namespace Tracks::Readers {

namespace {

// Matched with case against the first word of each line that is not blank; any other word there
// refuses the sheet.
const QSet<QString> kKeywords = {
    QStringLiteral("REM"),       QStringLiteral("CATALOG"),    QStringLiteral("CDTEXTFILE"),
    QStringLiteral("FILE"),      QStringLiteral("TRACK"),      QStringLiteral("INDEX"),
    QStringLiteral("PREGAP"),    QStringLiteral("POSTGAP"),    QStringLiteral("TITLE"),
    QStringLiteral("PERFORMER"), QStringLiteral("SONGWRITER"), QStringLiteral("COMPOSER"),
    QStringLiteral("ARRANGER"),  QStringLiteral("MESSAGE"),    QStringLiteral("ISRC"),
    QStringLiteral("FLAGS"),     QStringLiteral("DISC_ID"),    QStringLiteral("GENRE"),
    QStringLiteral("TOC_INFO1"), QStringLiteral("TOC_INFO2"),  QStringLiteral("UPC_EAN"),
    QStringLiteral("SIZE_INFO"),
};

constexpr int kMaxTracks = 99;  // a CD's limit, and libcue's

// Lets unique_ptr free the sheet on every return from ReadCue.
struct CdDeleter {
    void operator()(Cd* cd) const { cd_delete(cd); }
};

// libcue reads a backslash before the closing quote as an escape and loses
// the rest of the sheet: it gets a stand-in, turned back after.
constexpr char16_t kBackslashStandIn = 0xF8FF;

QString cdText(Cdtext* text, Pti pti)
{
    if (!text)
        return QString();
    const char* s = cdtext_get(pti, text);
    return s ? QString::fromUtf8(s).replace(QChar(kBackslashStandIn), u'\\').trimmed() : QString();
}

qint64 framesToMs(long frames) { return (qint64(frames) * 1000 + 37) / 75; }

const QSet<QString> kFileTypes = {
    QStringLiteral("BINARY"), QStringLiteral("MOTOROLA"), QStringLiteral("AIFF"),
    QStringLiteral("WAVE"),   QStringLiteral("MP3"),      QStringLiteral("FLAC"),
};
const QSet<QString> kFlags = {QStringLiteral("DCP"), QStringLiteral("4CH"), QStringLiteral("PRE"),
                              QStringLiteral("SCMS"), QStringLiteral("DATA")};

// A track as the sheet places it. libcue gives a track the FILE in force at
// its TRACK line, but a sheet with the gaps appended to the previous file
// starts the track's audio in the next FILE.
struct Place {
    int file = 0;     // the FILE of INDEX 01, counted from 0
    long start = -1;  // INDEX 01 in frames from the start of that file; -1 without one
    bool audio = true;
};

struct Sheet {
    QStringList files;  // the names of the FILE lines, in order
    std::vector<Place> places;
    QString forLibcue;  // the lines libcue needs, as it reads them
};

long frames(const QString& time)
{
    const QStringList p = time.split(u':');
    return (p[0].toLong() * 60 + p[1].toLong()) * 75 + p[2].toLong();
}

QString fileName(const QString& line, const QStringList& words)
{
    const qsizetype open = line.indexOf(u'"');
    if (open >= 0)
        return line.mid(open + 1, line.lastIndexOf(u'"') - open - 1);
    return words.mid(1, words.size() - 2).join(u' ');
}

// A text value as one quoted string, the quotes of the sheet taken off.
QString quoted(const QString& line, const QString& keyword)
{
    QString v = line.mid(keyword.size()).trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    v.remove(u'"');
    v.replace(u'\\', QChar(kBackslashStandIn));
    return QStringLiteral("\"%1\"").arg(v);
}

// Checks every line, so that a refusal can name its line, and keeps the
// lines libcue reads in a form it cannot stumble over (it only writes its
// syntax errors on the standard error and goes on).
class SheetCheck {
public:
    explicit SheetCheck(const QString& path) : m_path(path) {}

    Result<Sheet> check(const QString& text)
    {
        const QStringList lines = LineSplit::Split(text, LineSplit::Rule::LineFeedOrOldMac);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            m_lineNo = int(n + 1);
            if (auto checked = checkLine(lines[n].trimmed()); !checked)
                return checked.error();
        }
        m_sheet.forLibcue = m_out.join(u'\n') + u'\n';
        return std::move(m_sheet);
    }

private:
    Failure fail(const QString& reason) const
    {
        return Failure{FailureKind::BadContent, m_path, reason, m_lineNo};
    }

    Result<void> checkLine(const QString& line)
    {
        static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
        if (line.isEmpty())
            return {};
        for (QChar c : line) {
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                return fail(QCoreApplication::translate("Tracks", "CUE シートに使えない制御文字があります。"));
        }
        if (line.count(u'"') % 2 != 0)
            return fail(QCoreApplication::translate("Tracks", "引用符（\"）が閉じていません。"));
        const QStringList words = line.split(kBlanks, Qt::SkipEmptyParts);
        const QString& keyword = words.front();
        if (!kKeywords.contains(keyword))
            return fail(
                QCoreApplication::translate("Tracks", "CUE シートの命令ではありません: %1").arg(keyword.left(40)));
        if (keyword == QLatin1String("FILE"))
            return checkFile(line, words);
        if (keyword == QLatin1String("TRACK"))
            return checkTrack(words);
        if (keyword == QLatin1String("INDEX") || keyword == QLatin1String("PREGAP") ||
            keyword == QLatin1String("POSTGAP"))
            return checkPlace(words);
        if (keyword == QLatin1String("FLAGS"))
            return checkFlags(words);
        if (keyword == QLatin1String("TITLE") || keyword == QLatin1String("PERFORMER"))
            m_out << keyword + u' ' + quoted(line, keyword);
        return {};
    }

    Result<void> checkFile(const QString& line, const QStringList& words)
    {
        if (words.size() < 3 || !kFileTypes.contains(words.last()))
            return fail(QCoreApplication::translate(
                "Tracks", "FILE の後にファイル名と種類（WAVE、MP3、AIFF、FLAC、BINARY、MOTOROLA）が要ります。"));
        m_sheet.files << fileName(line, words);
        m_out << QStringLiteral("FILE \"%1\" %2").arg(QString(m_sheet.files.last()).remove(u'"'), words.last());
        return {};
    }

    Result<void> checkTrack(const QStringList& words)
    {
        static const QRegularExpression kNumber(QStringLiteral("^\\d{1,2}$"));
        static const QRegularExpression kDigits(QStringLiteral("^\\d+$"));
        if (m_sheet.files.isEmpty())
            return fail(QCoreApplication::translate("Tracks", "TRACK の前に FILE がありません。"));
        if (words.size() != 3 || !kDigits.match(words[1]).hasMatch())
            return fail(QCoreApplication::translate("Tracks", "TRACK の後に番号と種類（AUDIO など）が要ります。"));
        if (!kNumber.match(words[1]).hasMatch() || words[1].toInt() == 0)
            return fail(QCoreApplication::translate("Tracks", "TRACK の番号は 01 から 99 です: %1")
                            .arg(words[1].left(40)));
        if (m_sheet.places.size() >= std::size_t(kMaxTracks))
            return fail(QCoreApplication::translate("Tracks", "曲が %1 を超えています（CD は 99 曲までです）。")
                            .arg(kMaxTracks));
        // Any other type (MODE1/2352, MODE2/2048, CDG, what a ripper
        // invents next) is a data track, and libcue knows this one.
        const bool audio = words[2] == QLatin1String("AUDIO");
        m_sheet.places.push_back({int(m_sheet.files.size() - 1), -1, audio});
        m_out << QStringLiteral("TRACK %1 %2")
                     .arg(words[1], audio ? QStringLiteral("AUDIO") : QStringLiteral("MODE1/2352"));
        return {};
    }

    // INDEX, PREGAP and POSTGAP: a time in the current track.
    Result<void> checkPlace(const QStringList& words)
    {
        static const QRegularExpression kTime(QStringLiteral("^\\d{1,3}:\\d{1,2}:\\d{1,2}$"));
        static const QRegularExpression kNumber(QStringLiteral("^\\d{1,2}$"));
        const QString& keyword = words.front();
        if (m_sheet.places.empty())
            return fail(QCoreApplication::translate("Tracks", "%1 の前に TRACK がありません。").arg(keyword));
        const bool index = keyword == QLatin1String("INDEX");
        if (index && !kNumber.match(words.value(1)).hasMatch())
            return fail(QCoreApplication::translate("Tracks", "INDEX の番号は 0 から 99 です: %1")
                            .arg(words.value(1).left(40)));
        const QString time = words.value(index ? 2 : 1);
        if (!kTime.match(time).hasMatch())
            return fail(QCoreApplication::translate("Tracks", "時刻が「分:秒:フレーム」ではありません: %1")
                            .arg(time.left(40)));
        const QStringList mmssff = time.split(u':');
        if (mmssff[1].toInt() > 59 || mmssff[2].toInt() > 74)
            return fail(
                QCoreApplication::translate("Tracks", "時刻の秒は 0 から 59、フレームは 0 から 74 です: %1")
                    .arg(time));
        if (index && words[1].toInt() == 1) {
            if (auto started = startTrack(time); !started)
                return started;
        }
        if (index)
            m_out << QStringLiteral("INDEX %1 %2").arg(words[1], time);
        return {};
    }

    // INDEX 01: where the current track's audio starts.
    Result<void> startTrack(const QString& time)
    {
        auto& places = m_sheet.places;
        // Within one file the tracks follow each other; a start before
        // the previous one would give a negative length.
        const long start = frames(time);
        const int file = int(m_sheet.files.size() - 1);
        if (places.size() > 1) {
            const Place& previous = places[places.size() - 2];
            if (previous.file == file && previous.start > start)
                return fail(QCoreApplication::translate("Tracks", "INDEX 01 が前の曲の INDEX 01 より前です: %1")
                                .arg(time));
        }
        places.back().file = file;
        places.back().start = start;
        return {};
    }

    Result<void> checkFlags(const QStringList& words)
    {
        for (qsizetype k = 1; k < words.size(); ++k) {
            if (!kFlags.contains(words[k]))
                return fail(
                    QCoreApplication::translate("Tracks", "FLAGS に使えない値です: %1").arg(words[k].left(40)));
        }
        return {};
    }

    const QString& m_path;
    int m_lineNo = 0;
    Sheet m_sheet;
    QStringList m_out;  // the lines for libcue
};

// The sheet's times across files, by their audio's length (each file looked at once).
class SheetTimes {
public:
    SheetTimes(const QString& path, const Sheet& sheet) : m_path(path), m_sheet(sheet) {}

    // The time from one place to another; nullopt when a length on the way is unknown.
    std::optional<long> span(int fromFile, long from, int toFile, long to)
    {
        if (fromFile == toFile)
            return to > from ? std::optional<long>(to - from) : std::nullopt;
        if (toFile < fromFile)
            return std::nullopt;
        const auto first = fileFrames(fromFile);
        if (!first || *first < from)
            return std::nullopt;
        long total = *first - from + to;
        for (int f = fromFile + 1; f < toFile; ++f) {
            const auto whole = fileFrames(f);
            if (!whole)
                return std::nullopt;
            total += *whole;
        }
        return total > 0 ? std::optional<long>(total) : std::nullopt;
    }

    // As a CD player counts: from INDEX 01 to the next track's INDEX 01, the
    // last one to its file's end.
    std::optional<long> trackFrames(std::size_t k)
    {
        const std::vector<Place>& places = m_sheet.places;
        const Place& p = places[k];
        if (p.start < 0)
            return std::nullopt;
        if (k + 1 < places.size())
            return places[k + 1].start >= 0 ? span(p.file, p.start, places[k + 1].file, places[k + 1].start)
                                            : std::nullopt;
        if (const auto whole = fileFrames(p.file); whole && *whole > p.start)
            return *whole - p.start;
        return std::nullopt;
    }

    bool aloneInFile(std::size_t k) const
    {
        const std::vector<Place>& places = m_sheet.places;
        const int file = places[k].file;
        return (k == 0 || places[k - 1].file != file) && (k + 1 == places.size() || places[k + 1].file != file);
    }

private:
    std::optional<long> fileFrames(int file)
    {
        auto it = m_fileFrames.find(file);
        if (it != m_fileFrames.end())
            return it->second;
        const QString found = ResolveBeside(m_path, m_sheet.files[file]);
        const std::optional<qint64> ms = found.isEmpty() ? std::nullopt : AudioLength(found);
        std::optional<long> frames;
        if (ms)
            frames = long(*ms * 75 / 1000);
        m_fileFrames[file] = frames;
        return frames;
    }

    const QString& m_path;
    const Sheet& m_sheet;
    std::map<int, std::optional<long>> m_fileFrames;
};

// Track k of the sheet as libcue read it; a track alone in its file without
// a title takes the file's name.
Track cueTrack(::Track* t, const Sheet& sheet, std::size_t k, SheetTimes& times)
{
    Track out;
    out.number = int(k + 1);
    out.title = cdText(track_get_cdtext(t), PTI_TITLE);
    out.artist = cdText(track_get_cdtext(t), PTI_PERFORMER);
    if (const auto frames = times.trackFrames(k))
        out.lengthMs = framesToMs(*frames);
    const QString& file = sheet.files[sheet.places[k].file];
    if (out.title.isEmpty() && times.aloneInFile(k) && !file.isEmpty()) {
        QString name = file;
        name.replace(u'\\', u'/');
        out.title = BaseName(name);
    }
    return out;
}

// Audio before the first track's INDEX 01 in the first file: a hidden
// track (a second or more; a few frames are the ripper's offset).
std::optional<Track> hiddenTrack(const Sheet& sheet, SheetTimes& times)
{
    const Place& first = sheet.places.front();
    if (!first.audio || first.start < 0)
        return std::nullopt;
    const auto before = times.span(0, 0, first.file, first.start);
    if (!before || *before < 75)
        return std::nullopt;
    Track hidden;
    hidden.hidden = true;
    hidden.lengthMs = framesToMs(*before);
    return hidden;
}

}  // namespace

ReadOutcome ReadCue(const QString& path, const QString& text)
{
    auto checked = SheetCheck(path).check(text);
    if (!checked)
        return checked.error();
    const Sheet& sheet = *checked;
    const std::vector<Place>& places = sheet.places;
    if (places.empty())
        return Fail(path, 0, QCoreApplication::translate("Tracks", "曲がひとつもありません。"));
    const QByteArray utf8 = sheet.forLibcue.toUtf8();
    std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(utf8.constData()));
    const int n = cd ? cd_get_ntrack(cd.get()) : 0;
    if (!cd || std::size_t(n) != places.size())
        return Fail(path, 0, QCoreApplication::translate("Tracks", "CUE シートとして読めません。"));

    TrackList list;
    list.album = cdText(cd_get_cdtext(cd.get()), PTI_TITLE);
    list.albumArtist = cdText(cd_get_cdtext(cd.get()), PTI_PERFORMER);
    SheetTimes times(path, sheet);
    for (std::size_t k = 0; k < places.size(); ++k) {
        ::Track* t = cd_get_track(cd.get(), int(k + 1));
        if (t && places[k].audio)  // data tracks are not music
            list.tracks.push_back(cueTrack(t, sheet, k, times));
    }
    list.hidden = hiddenTrack(sheet, times);
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
