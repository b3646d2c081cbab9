#pragma once

#include "tracks/TrackList.h"

// The readers of each format, behind ReadSource.
namespace Tracks::Readers {

// Text formats take the decoded text; `path` names the file in failures and
// is where relative file names are looked up.
ReadOutcome ReadCue(const QString& path, const QString& text);
ReadOutcome ReadXspf(const QString& path, const QByteArray& bytes);
ReadOutcome ReadWebMiniDisc(const QString& path, const QString& text);
ReadOutcome ReadPlaylist(const QString& path, const QString& text);
ReadOutcome ReadFreedb(const QString& path, const QString& text);
// A release, or a disc-ID lookup's releases of which `release` (1-based) is taken.
ReadOutcome ReadMusicBrainzJson(const QString& path, const QByteArray& bytes, int release);
ReadOutcome ReadMusicBrainzXml(const QString& path, const QByteArray& bytes, int release);
// The XML readers share the first look: an XSPF playlist or MusicBrainz.
ReadOutcome ReadXml(const QString& path, const QByteArray& bytes, int release);

// uchardet's name for the bytes' encoding ("SHIFT_JIS", "WINDOWS-1252"...);
// empty when it cannot tell.
QString GuessCharset(const QByteArray& bytes);

// TagLib: tags and the length from the audio.
struct AudioInfo {
    Track track;
    QString album;
    QString albumArtist;
};
std::optional<AudioInfo> ReadAudio(const QString& path);
// Only the length, in ms; nullopt when unreadable.
std::optional<qint64> AudioLength(const QString& path);
ReadOutcome ReadAudioFile(const QString& path);
ReadOutcome ReadFolder(const QString& path);

// Helpers shared by the readers.
// The list's album from its tracks' own (their files' tags): one album is kept as the
// reader took it; several give the album artist they all share (a
// compilation's "Various Artists") as the title, else no title at all.
void SettleAlbums(TrackList& list);
// The same for a playlist: its own title, when it has one, names the list whatever
// its tracks' albums.
void SettleAlbums(TrackList& list, const QString& playlistTitle);
// The order of audio files a folder lists: by disc and track number when
// every file has a number, else by name ("2" before "10"). Stable.
struct FileOrderKey {
    QString name;
    int disc = 0;
    int number = 0;
};
std::vector<std::size_t> FolderOrder(const std::vector<FileOrderKey>& keys);
ReadOutcome Fail(const QString& path, int line, const QString& reason);
ReadOutcome Done(TrackList list, const QString& path);  // refuses a list with no track
// Keeps the tracks of disc `disc` (1-based, 0 for all) and says which discs
// there were; fails for a disc that is not there.
ReadOutcome TakeDisc(TrackList list, const QString& path, int disc);
// A file named in a sheet or a playlist: relative to `base`'s folder, '\'
// as a separator, found in either case, or under another audio extension.
QString ResolveBeside(const QString& base, const QString& name);
// The name without its extension, for a file without tags.
QString BaseName(const QString& path);

}  // namespace Tracks::Readers
