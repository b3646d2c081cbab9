// CUE sheets through libcue, with a check of our own first so that a sheet
// libcue would half read is refused with the line at fault.
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <libcue.h>
#include <map>
#include <memory>

namespace Tracks::Readers {

namespace {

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

struct CdDeleter {
    void operator()(Cd* cd) const { cd_delete(cd); }
};

QString CdText(Cdtext* text, Pti pti)
{
    if (!text)
        return QString();
    const char* s = cdtext_get(pti, text);
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

qint64 FramesToMs(long frames) { return (qint64(frames) * 1000 + 37) / 75; }

const QSet<QString> kTrackModes = {
    QStringLiteral("AUDIO"),      QStringLiteral("CDG"),        QStringLiteral("MODE1/2048"),
    QStringLiteral("MODE1/2352"), QStringLiteral("MODE2/2336"), QStringLiteral("MODE2/2352"),
    QStringLiteral("CDI/2336"),   QStringLiteral("CDI/2352"),
};
const QSet<QString> kFileTypes = {
    QStringLiteral("BINARY"), QStringLiteral("MOTOROLA"), QStringLiteral("AIFF"),
    QStringLiteral("WAVE"),   QStringLiteral("MP3"),      QStringLiteral("FLAC"),
};

// Where a track's INDEX 01 stands: libcue gives a track the FILE in force at
// its TRACK line, but a sheet with the gaps appended to the previous file
// starts the track's audio in the next FILE.
struct Place {
    QString file;
    long start = -1;  // frames; -1 without INDEX 01
};

long Frames(const QString& time)
{
    const QStringList p = time.split(u':');
    return (p[0].toLong() * 60 + p[1].toLong()) * 75 + p[2].toLong();
}

QString FileName(const QString& line, const QStringList& words)
{
    const qsizetype open = line.indexOf(u'"');
    if (open >= 0)
        return line.mid(open + 1, line.lastIndexOf(u'"') - open - 1);
    return words.mid(1, words.size() - 2).join(u' ');
}

// The lines libcue would stumble over, so that a refusal can name its line.
std::optional<Failure> Check(const QString& path, const QString& text, std::vector<Place>& places)
{
    static const QRegularExpression kTime(QStringLiteral("^\\d{1,3}:\\d{1,2}:\\d{1,2}$"));
    static const QRegularExpression kNumber(QStringLiteral("^\\d{1,2}$"));
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QStringList lines = SplitLines(text);
    places.clear();
    QString file;
    bool haveFile = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = int(n + 1);
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        for (QChar c : line) {
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                return Failure{FailureKind::BadContent, path,
                               QCoreApplication::translate("Tracks", "CUE シートに使えない制御文字があります。"),
                               lineNo};
        }
        if (line.count(u'"') % 2 != 0)
            return Failure{FailureKind::BadContent, path,
                           QCoreApplication::translate("Tracks", "引用符（\"）が閉じていません。"), lineNo};
        const QStringList words = line.split(kBlanks, Qt::SkipEmptyParts);
        const QString& keyword = words.front();
        auto fail = [&](const QString& reason) { return Failure{FailureKind::BadContent, path, reason, lineNo}; };
        if (!kKeywords.contains(keyword))
            return fail(
                QCoreApplication::translate("Tracks", "CUE シートの命令ではありません: %1").arg(keyword.left(40)));
        if (keyword == QLatin1String("FILE")) {
            if (words.size() < 3 || !kFileTypes.contains(words.last()))
                return fail(QCoreApplication::translate(
                    "Tracks",
                    "FILE の後にファイル名と種類（WAVE、MP3、AIFF、FLAC、BINARY、MOTOROLA）が要ります。"));
            haveFile = true;
            file = FileName(line, words);
        } else if (keyword == QLatin1String("TRACK")) {
            if (!haveFile)
                return fail(QCoreApplication::translate("Tracks", "TRACK の前に FILE がありません。"));
            static const QRegularExpression kDigits(QStringLiteral("^\\d+$"));
            if (words.size() == 3 && kDigits.match(words[1]).hasMatch() &&
                (!kNumber.match(words[1]).hasMatch() || words[1].toInt() == 0))
                return fail(QCoreApplication::translate("Tracks", "TRACK の番号は 01 から 99 です: %1")
                                .arg(words[1].left(40)));
            if (words.size() != 3 || !kNumber.match(words[1]).hasMatch() || !kTrackModes.contains(words[2]))
                return fail(
                    QCoreApplication::translate("Tracks", "TRACK の後に番号と種類（AUDIO など）が要ります。"));
            if (places.size() >= std::size_t(kMaxTracks))
                return fail(
                    QCoreApplication::translate("Tracks", "曲が %1 を超えています（CD は 99 曲までです）。")
                        .arg(kMaxTracks));
            places.push_back({file, -1});
        } else if (keyword == QLatin1String("INDEX") || keyword == QLatin1String("PREGAP") ||
                   keyword == QLatin1String("POSTGAP")) {
            if (places.empty())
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
                // Within one file the tracks follow each other; a start before
                // the previous one would give a negative length.
                const long start = Frames(time);
                if (places.size() > 1) {
                    const Place& previous = places[places.size() - 2];
                    if (previous.file == file && previous.start > start)
                        return fail(
                            QCoreApplication::translate("Tracks", "INDEX 01 が前の曲の INDEX 01 より前です: %1")
                                .arg(time));
                }
                places.back() = {file, start};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

ReadOutcome ReadCue(const QString& path, const QString& text)
{
    std::vector<Place> places;
    if (auto bad = Check(path, text, places))
        return Fail(bad->path, bad->line, bad->reason);
    if (places.empty())
        return Fail(path, 0, QCoreApplication::translate("Tracks", "曲がひとつもありません。"));
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(utf8.constData()));
    if (!cd)
        return Fail(path, 0, QCoreApplication::translate("Tracks", "CUE シートとして読めません。"));

    TrackList list;
    list.album = CdText(cd_get_cdtext(cd.get()), PTI_TITLE);
    list.albumArtist = CdText(cd_get_cdtext(cd.get()), PTI_PERFORMER);
    const int n = cd_get_ntrack(cd.get());
    if (std::size_t(n) != places.size())
        return Fail(path, 0, QCoreApplication::translate("Tracks", "CUE シートとして読めません。"));
    auto fileOf = [&](int i) { return places[std::size_t(i - 1)].file; };
    auto startOf = [&](int i) {
        const long own = places[std::size_t(i - 1)].start;
        ::Track* t = cd_get_track(cd.get(), i);
        return own >= 0 ? own : t ? track_get_start(t) : 0;
    };
    std::map<QString, std::optional<qint64>> fileLengths;
    auto fileLength = [&](const QString& name) -> std::optional<qint64> {
        auto it = fileLengths.find(name);
        if (it != fileLengths.end())
            return it->second;
        const QString file = ResolveBeside(path, name);
        std::optional<qint64> ms = file.isEmpty() ? std::nullopt : AudioLength(file);
        fileLengths[name] = ms;
        return ms;
    };
    for (int i = 1; i <= n; ++i) {
        ::Track* t = cd_get_track(cd.get(), i);
        if (!t || track_get_mode(t) != MODE_AUDIO)
            continue;  // data tracks are not music
        const QString file = fileOf(i);
        Track out;
        out.number = i;
        out.title = CdText(track_get_cdtext(t), PTI_TITLE);
        out.artist = CdText(track_get_cdtext(t), PTI_PERFORMER);
        const long start = startOf(i);
        const bool nextInSameFile = i < n && fileOf(i + 1) == file;
        const bool aloneInFile = (i == 1 || fileOf(i - 1) != file) && !nextInSameFile;
        if (nextInSameFile) {
            const long nextStart = startOf(i + 1);
            if (nextStart > start)
                out.lengthMs = FramesToMs(nextStart - start);
        } else if (const auto whole = fileLength(file)) {
            const qint64 from = FramesToMs(start);
            if (*whole > from)
                out.lengthMs = *whole - from;
        }
        if (out.title.isEmpty() && aloneInFile && !file.isEmpty()) {
            QString name = file;
            name.replace(u'\\', u'/');
            out.title = BaseName(name);
        }
        list.tracks.push_back(std::move(out));
    }
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
