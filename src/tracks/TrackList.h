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
    bool hidden = false;   // the hidden track before track 1, numbered 0 when listed
    QString album = {};    // the audio file's own album and album artist, when read from one
    QString albumArtist = {};
};

// The text encodings a track list is read in. A BOM decides at once; else
// valid UTF-8 is UTF-8, and the rest is guessed among the others.
enum class Encoding { Auto, Utf8, Utf16LE, Utf16BE, Cp932, EucJp, Windows1252 };

// One disc of a release or a folder, for choosing among them.
struct DiscInfo {
    int number = 0;  // 1-based among the audio discs
    QString title;   // the medium's own title, often empty
    int tracks = 0;
    qint64 lengthMs = -1;  // -1 when a length is unknown
};

struct TrackList {
    QString album;
    QString albumArtist;
    std::vector<Track> tracks;
    // What else the source held, for the dialog to offer:
    Encoding encoding = Encoding::Auto;  // the text's encoding; Auto for JSON, XML and audio
    std::vector<DiscInfo> discs;         // more than one: the disc `disc` was taken
    int disc = 0;                        // the one taken; 0 for all of them
    QStringList releases;                // a disc-ID lookup's releases, `release` (1-based) taken
    int release = 0;
    std::optional<Track> hidden;  // audio before the first track (number 0), not in `tracks`
    QStringList skipped;          // the files of a folder that could not be read
    int albums = 0;               // more than 1: the audio files come from that many albums
};

// How to read: the encoding when the user chose one, and which disc and
// release of several.
struct ReadOptions {
    Encoding encoding = Encoding::Auto;
    int disc = 1;  // 1-based among the audio discs; 0 for all
    int release = 1;
};

// A failure names the source, and its line (1-based) where it is on one.
using ReadOutcome = Result<TrackList>;

enum class Format {
    Unknown,
    Cue,
    WebMiniDisc,
    Playlist,
    Freedb,
    MusicBrainzJson,
    MusicBrainzXml,
    Xspf,
    Audio,
    Folder
};

// From the name first, then from the first bytes (a freedb entry often has no extension).
Format DetectFormat(const QString& path);
bool IsAudioFile(const QString& path);

// One source; a folder stands for the audio files in it and below it.
ReadOutcome ReadSource(const QString& path, const ReadOptions& options = {});
// Several sources, one after the other; the first that fails ends the read.
ReadOutcome ReadSources(const QStringList& paths, const ReadOptions& options = {});

// "UTF-8", "Shift_JIS", "EUC-JP", "Windows-1252", "UTF-16LE", "UTF-16BE"; empty for Auto.
QString EncodingName(Encoding encoding);
// The encodings to choose from, in the order offered.
std::vector<Encoding> ChoosableEncodings();
// From a name as EncodingName gives it or a common alias (CP932, SJIS,
// ISO-8859-1, latin1...), case folded; nullopt when unknown.
std::optional<Encoding> EncodingFromName(const QString& name);
// Decodes a whole text file: with `chosen` Auto, a BOM decides, then UTF-8,
// then a guess; `used` says which. nullopt when the bytes are not valid.
std::optional<QString> DecodeText(const QByteArray& bytes, Encoding chosen, Encoding& used);

// The first line of the message for a source that cannot be read; the
// failures of ReadSource and ReadSources carry it.
QString CannotReadText();

// The file dialog's filter: every format, then each on its own.
QString FileDialogFilter();

// "2" before "10", case folded; for file names.
bool NaturalLess(const QString& a, const QString& b);

}  // namespace Tracks
