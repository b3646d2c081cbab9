/*
 * Turns a track list into the texts of a label and works out which MiniDisc and recording mode it
 * fits. The times rest on TotalMs: FitFor compares its sum with a table of discs, and DiscTimeFor,
 * FitText and DefaultFill build on that answer. A negative length means unknown and makes the
 * total, and so the fit, unknown as well. The other functions compose title, index and source
 * lines or search for a font size at which the index fits. Only Apply changes the document, and it
 * checks the texts' size before its first assignment.
 */
#include "tracks/TrackLabel.h"
#include <QCoreApplication>

#include "document/FileWrite.h"
#include "document/LabelDocument.h"

#include <algorithm>

namespace Tracks {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// 64 bits wide, as are the sums of milliseconds it is compared with.
constexpr qint64 kMinuteMs = qint64{60} * 1000;

}  // namespace

QString FormatLength(qint64 ms)
{
    if (ms < 0)
        return QString();
    // Rounds to the nearest second before splitting, so 59500 ms gives "1:00" and never "0:60".
    // The minutes are not capped: a full hour is "60:00".
    const qint64 seconds = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString FormatTotal(qint64 ms)
{
    if (ms < 0)
        return QString();
    const qint64 seconds = (ms + 500) / 1000;
    // Tested on the rounded seconds: 3599500 ms is already "1:00:00", and 3725000 ms is "1:02:05".
    if (seconds < 3600)
        return FormatLength(ms);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// One track of unknown length makes the whole sum unknown, as does an empty list. The exact
// milliseconds are added, so two tracks of 1400 ms show "0:01" each but total "0:03".
std::optional<qint64> TotalMs(const TrackList& list)
{
    if (list.tracks.empty())
        return std::nullopt;
    qint64 total = 0;
    for (const Track& t : list.tracks) {
        if (t.lengthMs < 0)
            return std::nullopt;
        total += t.lengthMs;
    }
    return total;
}

namespace {

struct DiscFit {
    Fit fit;
    int minutes;  // of the disc
    // Multiplies the disc's minutes in FitFor and is also the number shown after "LP".
    int mode;     // 1 for SP, 2 for LP2, 4 for LP4
};

// The smallest first: each holds more than the one before.
constexpr DiscFit kDiscFits[] = {
    {Fit::Disc60, 60, 1},    {Fit::Disc74, 74, 1},    {Fit::Disc80, 80, 1},
    {Fit::Lp2Disc60, 60, 2}, {Fit::Lp2Disc74, 74, 2}, {Fit::Lp2Disc80, 80, 2},
    {Fit::Lp4Disc60, 60, 4}, {Fit::Lp4Disc74, 74, 4}, {Fit::Lp4Disc80, 80, 4},
};

// Gives nullptr for Unknown and TooLong, which have no row in the table.
const DiscFit* discFit(Fit fit)
{
    for (const DiscFit& d : kDiscFits) {
        if (d.fit == fit)
            return &d;
    }
    return nullptr;
}

}  // namespace

Fit FitFor(const TrackList& list)
{
    const auto total = TotalMs(list);
    if (!total)
        return Fit::Unknown;
    // The first row that is long enough wins, so the table's order decides. The limit is
    // inclusive: 3600000 ms still fits the 60-minute disc, 1 ms more needs the 74-minute one. 81
    // minutes go to LP2 on a 60-minute disc, which holds 120.
    for (const DiscFit& d : kDiscFits) {
        if (*total <= qint64{d.minutes} * d.mode * kMinuteMs)
            return d.fit;
    }
    return Fit::TooLong;
}

QString DiscTimeFor(Fit fit)
{
    const DiscFit* d = discFit(fit);
    if (!d)
        return QString();
    // Gives "74min" for SP and "80min LP2" for the long-play modes.
    const QString time = QStringLiteral("%1min").arg(d->minutes);
    return d->mode == 1 ? time : time + QStringLiteral(" LP%1").arg(d->mode);
}

QString FitText(const TrackList& list)
{
    if (list.tracks.empty())  // the CD import before a disc is read
        return QCoreApplication::translate("Tracks", "曲はまだありません。");
    // %n: English says "1 track" but "2 tracks".
    const QString count = QCoreApplication::translate("Tracks", "%n 曲", nullptr, int(list.tracks.size()));
    const auto total = TotalMs(list);
    if (!total)
        return QCoreApplication::translate(
                   "Tracks", "%1。長さの分からない曲があるため合計は出せません（時間は変えません）。")
            .arg(count);
    const QString sum = QCoreApplication::translate("Tracks", "%1、合計 %2").arg(count, FormatTotal(*total));
    switch (FitFor(list)) {
    case Fit::Disc60: return QCoreApplication::translate("Tracks", "%1。60分の MD に入ります。").arg(sum);
    case Fit::Disc74: return QCoreApplication::translate("Tracks", "%1。74分の MD に入ります。").arg(sum);
    case Fit::Disc80: return QCoreApplication::translate("Tracks", "%1。80分の MD に入ります。").arg(sum);
    case Fit::TooLong:
        return QCoreApplication::translate("Tracks",
                                           "%1。LP4 でも 320分を超えるため MD に入りません（時間は変えません）。")
            .arg(sum);
    case Fit::Unknown: return QString();
    // The LP fits are left and share one sentence below. The cases above have taken every value
    // without a table row, so discFit finds one there.
    default: break;
    }
    const DiscFit* d = discFit(FitFor(list));
    return QCoreApplication::translate("Tracks", "%1。LP%2 で %3分の MD に入ります。")
        .arg(sum, QString::number(d->mode), QString::number(d->minutes));
}

// `position` must be inside the list. With all options on, a line reads "03 Title / Artist  4:05".
QString IndexLine(const TrackList& list, std::size_t position, const LineFormat& format)
{
    const Track& t = list.tracks[position];
    QString line;
    // The number comes from the position, not from the track's own number. A hidden first track
    // takes "00" and the next one "01"; otherwise the first is "01".
    if (format.numbers)
        line = QStringLiteral("%1 ").arg(qulonglong(position) + (list.tracks.front().hidden ? 0 : 1), 2, 10,
                                         QLatin1Char('0'));
    line += t.title;
    // An artist equal to the album artist is left out, as it would repeat on each line.
    if (format.artists && !t.artist.isEmpty() && t.artist != list.albumArtist)
        line += QStringLiteral(" / ") + t.artist;
    if (format.lengths && t.lengthMs >= 0)
        line += QStringLiteral("  ") + FormatLength(t.lengthMs);
    return line;
}

QString IndexText(const TrackList& list, const LineFormat& format)
{
    QString out;
    out.reserve(qsizetype(list.tracks.size()) * 40);
    for (std::size_t i = 0; i < list.tracks.size(); ++i) {
        // The break goes between lines only, so the text does not end with an empty one.
        if (i > 0)
            out += kCrLf;
        out += IndexLine(list, i, format);
    }
    return out;
}

QString TitleText(const TrackList& list)
{
    // Tracks of several albums: a compilation's name once, not as album and artist.
    if (list.albums > 1)
        return list.album.isEmpty() ? list.albumArtist : list.album;
    // With both present, the album stands on the first line and the artist on the second; with one
    // missing, no empty line is left.
    if (list.albumArtist.isEmpty())
        return list.album;
    if (list.album.isEmpty())
        return list.albumArtist;
    return list.album + kCrLf + list.albumArtist;
}

QString AlbumsText(const TrackList& list)
{
    if (list.albums <= 1)
        return QString();
    const int n = list.albums;
    // Matches DefaultFill, which leaves title and rear unticked when the album is empty.
    if (list.album.isEmpty())
        return QCoreApplication::translate(
            "Tracks",
            "曲は %n 枚のアルバムから来ています。共通のアルバムアーティストがないため、タイトルと背表紙は変えません。",
            nullptr, n);
    return QCoreApplication::translate(
               "Tracks",
               "曲は %n 枚のアルバムから来ています。タイトルと背表紙はアルバムアーティストの「%1」にします。",
               nullptr, n)
        .arg(list.album);
}

QString SourceText(const TrackList& list)
{
    QStringList modes;
    for (const Track& t : list.tracks) {
        // Each encoding appears once, in the order first met: SP, LP2, SP gives "SP/LP2".
        if (!t.encoding.isEmpty() && !modes.contains(t.encoding))
            modes << t.encoding;
    }
    return modes.join(u'/');
}

IndexSize FitIndexSize(qint16 size, qint16 largest, const std::function<int(qint16 size)>& firstCut)
{
    // `firstCut` answers with the 0-based index of the first track that does not fit, or a
    // negative number when all do.
    const int cut = firstCut(size);
    if (cut < 0 || size <= kSmallestIndexSize)
        return {size, cut};
    // A smaller size can wrap a line where a larger one did not: every size is tried.
    for (qint16 s = std::min<qint16>(qint16(size - 1), largest); s > kSmallestIndexSize; --s) {
        if (firstCut(s) < 0)
            return {s, -1};
    }
    // Returned whether it fits or not; cutFrom tells the caller which.
    return {kSmallestIndexSize, firstCut(kSmallestIndexSize)};
}

QString CutText(const IndexSize& fit)
{
    if (fit.cutFrom < 0)
        return QString();
    return QCoreApplication::translate("Tracks", "%1 pt でも全曲は入りません。%2 曲目から先はカードから切れます。")
        .arg(fit.size)
        .arg(fit.cutFrom + 1);
}

FillChoice DefaultFill(const TrackList& list)
{
    FillChoice fill;
    // Depends on the album alone: a list with only an album artist leaves the title as it is.
    fill.title = !list.album.isEmpty();
    fill.rear = !list.album.isEmpty();
    fill.index = true;
    const Fit fit = FitFor(list);
    fill.time = fit != Fit::Unknown && fit != Fit::TooLong;
    fill.source = false;
    return fill;
}

// Builds the new texts in locals and checks them first, so a failure leaves the document
// untouched.
Result<void> Apply(LabelDocument& doc, const TrackList& list, const FillChoice& fill, const LineFormat& format)
{
    // A field that is not chosen keeps its present text, which still counts towards the size
    // limit.
    const QString title = fill.title ? TitleText(list) : doc.TitleText;
    const QString rear = fill.rear ? list.album : doc.RearTitle;
    const QString index = fill.index ? IndexText(list, format) : doc.IndexText;
    // UTF-8 is the longest form the label file can take.
    constexpr qint64 kRoom = FileWrite::kMaxTextFileBytes - qint64{64} * 1024;
    // A UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for two units). The
    // real conversion is therefore only needed when this cheap upper bound exceeds the room.
    const qint64 most = qint64(title.size() + rear.size() + index.size()) * 3;
    if (most > kRoom && qint64(title.toUtf8().size() + rear.toUtf8().size() + index.toUtf8().size()) > kRoom)
        return Failure{FailureKind::TooLong, QString(),
                       QCoreApplication::translate("Tracks",
                                                   "曲目ﾘｽﾄが長すぎます（ラベルファイルは 16 MiB までです）。")};
    doc.TitleText = title;
    doc.RearTitle = rear;
    doc.IndexText = index;
    // An indexSize of 0 or less keeps the document's font size.
    if (fill.index && fill.indexSize > 0)
        doc.IndexFontSize = fill.indexSize;
    if (fill.time) {
        const QString time = DiscTimeFor(FitFor(list));
        // With an unknown or too long total there is no disc to name, so the old time stays.
        if (!time.isEmpty())
            doc.DiscTime = time;
    }
    if (fill.source) {
        const QString source = SourceText(list);
        // A list without encodings does not blank the source name.
        if (!source.isEmpty())
            doc.SourceName = source;
    }
    return {};
}

}  // namespace Tracks
