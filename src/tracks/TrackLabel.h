#pragma once

#include "tracks/TrackList.h"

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
    bool source = false;  // 音源 from the recording modes
};

enum class Fit { Unknown, Disc60, Disc74, Disc80, TooLong };

// "m:ss", rounded to the nearest second; empty when unknown.
QString FormatLength(qint64 ms);
// A total: "m:ss" below an hour, "h:mm:ss" from an hour on; empty when unknown.
QString FormatTotal(qint64 ms);
// nullopt when a length is unknown (or there is no track).
std::optional<qint64> TotalMs(const TrackList& list);
Fit FitFor(const TrackList& list);
// "60min", "74min", "80min"; empty for Unknown and TooLong.
QString DiscTimeFor(Fit fit);
// What the dialog says of the total.
QString FitText(const TrackList& list);

QString IndexLine(const TrackList& list, std::size_t position, const LineFormat& format);
// The lines joined with CR LF, none after the last.
QString IndexText(const TrackList& list, const LineFormat& format);
// The album, and the album artist on a second line when known.
QString TitleText(const TrackList& list);
// The recording modes, each once, in the order met.
QString SourceText(const TrackList& list);

// The title and the spine only when the album is known, the time only when
// it fits, the source never.
FillChoice DefaultFill(const TrackList& list);

// Fills the chosen fields and leaves the rest alone. Fails (TooLong), and
// changes nothing, when the texts would not fit in a label file.
Result<void> Apply(LabelDocument& doc, const TrackList& list, const FillChoice& fill, const LineFormat& format);

}  // namespace Tracks
