#pragma once

#include "document/Failure.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Track lists read from the files a disc was recorded from: CUE sheets, Web
// MiniDisc Pro exports, playlists, disc database entries and the audio files.
namespace Tracks {

struct Track {
    QString title;
    QString artist;
    qint64 lengthMs = -1;  // -1: unknown
    int number = 0;        // as the source numbers it; 0 when it does not
    int disc = 0;          // 0 when unknown
    QString encoding;      // the MiniDisc's recording mode (SP, LP2...), when known
};

struct TrackList {
    QString album;
    QString albumArtist;
    std::vector<Track> tracks;
};

// A failure names the source, and its line (1-based) where it is on one.
using ReadOutcome = Result<TrackList>;

enum class Format { Unknown, Cue, WebMiniDisc, Playlist, Freedb, MusicBrainzJson, MusicBrainzXml, Audio, Folder };

// From the name first, then from the first bytes (a freedb entry often has no extension).
Format DetectFormat(const QString& path);
bool IsAudioFile(const QString& path);

// One source; a folder stands for the audio files in it and below it.
ReadOutcome ReadSource(const QString& path);
// Several sources, one after the other; the first that fails ends the read.
ReadOutcome ReadSources(const QStringList& paths);

// The first line of the message for a source that cannot be read; the
// failures of ReadSource and ReadSources carry it.
QString CannotReadText();

// The file dialog's filter: every format, then each on its own.
QString FileDialogFilter();

// "2" before "10", case folded; for file names.
bool NaturalLess(const QString& a, const QString& b);

}  // namespace Tracks
