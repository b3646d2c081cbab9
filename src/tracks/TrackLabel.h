#pragma once

#include "tracks/TrackList.h"

#include <functional>
#include <optional>

struct LabelDocument;

// Turns a track list into the label's title, spine, index and disc time.
namespace Tracks {

struct LineFormat {
    bool numbers = true;  // "01 "
    bool lengths = true;  // "  4:05"
    bool artists = true;  // " / artist" where it is not the album's
};

struct FillChoice {
    bool title = true;
    bool rear = true;
    bool index = true;
    bool time = true;
    bool source = false;   // 音源 from the recording modes
    qint16 indexSize = 0;  // the index's size in points; 0 keeps the label's
};

// The smallest disc that holds the list: in SP, else in MDLP's LP2 (twice
// the minutes), else in LP4 (four times).
enum class Fit {
    Unknown,
    Disc60,
    Disc74,
    Disc80,
    Lp2Disc60,
    Lp2Disc74,
    Lp2Disc80,
    Lp4Disc60,
    Lp4Disc74,
    Lp4Disc80,
    TooLong
};

// "m:ss", rounded to the nearest second; empty when unknown.
QString FormatLength(qint64 ms);
// A total: "m:ss" below an hour, "h:mm:ss" from an hour on; empty when unknown.
QString FormatTotal(qint64 ms);
// nullopt when a length is unknown (or there is no track).
std::optional<qint64> TotalMs(const TrackList& list);
Fit FitFor(const TrackList& list);
// "60min", "74min", "80min", "60min LP2" ... "80min LP4"; empty for Unknown and TooLong.
QString DiscTimeFor(Fit fit);
// What the dialog says of the total.
QString FitText(const TrackList& list);

QString IndexLine(const TrackList& list, std::size_t position, const LineFormat& format);
// The lines joined with CR LF, none after the last.
QString IndexText(const TrackList& list, const LineFormat& format);
// The album, and the album artist on a second line when known.
QString TitleText(const TrackList& list);
// What the dialog says of tracks from several albums; empty for one album.
QString AlbumsText(const TrackList& list);
// The recording modes, each once, in the order met.
QString SourceText(const TrackList& list);

// The index's size: the label's own while every line stands whole on the
// card, else the largest whole size from kSmallestIndexSize at which they
// do, else kSmallestIndexSize with `cutFrom` the first line (0-based) still
// cut off; -1 when none is.
inline constexpr qint16 kSmallestIndexSize = 6;
struct IndexSize {
    qint16 size = 0;
    int cutFrom = -1;
};
// `firstCut(size)` is the first line of the index not wholly on the card at
// that size, -1 when none; no size above `largest` is tried.
IndexSize FitIndexSize(qint16 size, qint16 largest, const std::function<int(qint16 size)>& firstCut);
// What the dialog and the batch tool say of a card that cuts lines off even
// at the smallest size.
QString CutText(const IndexSize& fit);

// The title and the spine only when the album is known, the time only when
// it fits, the source never.
FillChoice DefaultFill(const TrackList& list);

// Fills the chosen fields and leaves the rest alone. Fails (TooLong), and
// changes nothing, when the texts would not fit in a label file.
Result<void> Apply(LabelDocument& doc, const TrackList& list, const FillChoice& fill, const LineFormat& format);

}  // namespace Tracks
