// The audio files themselves, through TagLib.
#include "tracks/Readers.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

namespace Tracks::Readers {

namespace {

// Trimming makes a tag of nothing but blanks count as empty, so the fallbacks in ReadAudio apply
// to it.
QString ToQ(const TagLib::String& s) { return QString::fromStdWString(s.toWString()).trimmed(); }

// Takes the first value where a property has several. A missing key gives an empty string, which
// LeadingNumber turns into 0.
QString Property(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty())
        return QString();
    return ToQ(it->second.front());
}

// "3" or "3/12".
int LeadingNumber(const QString& s) { return s.section(u'/', 0, 0).trimmed().toInt(); }

// Audio properties are read either way; `readTags` only picks how closely TagLib looks for them,
// Average or Fast. Anything but a regular file gives a null FileRef, which the callers test for.
TagLib::FileRef Open(const QString& path, bool readTags)
{
    if (!QFileInfo(path).isFile())
        return TagLib::FileRef();  // a named pipe would block the opening
    const QByteArray name = QFile::encodeName(path);
    return TagLib::FileRef(name.constData(), true,
                           readTags ? TagLib::AudioProperties::Average : TagLib::AudioProperties::Fast);
}

}  // namespace

std::optional<AudioInfo> ReadAudio(const QString& path)
{
    TagLib::FileRef f = Open(path, true);
    if (f.isNull() || !f.file() || !f.file()->isValid())
        return std::nullopt;
    // TagLib takes any bytes for a WAV, AIFF or MP3 file; without a sample
    // rate there is no audio in it.
    if (!f.audioProperties() || f.audioProperties()->sampleRate() <= 0)
        return std::nullopt;
    AudioInfo info;
    if (const TagLib::Tag* tag = f.tag()) {
        info.track.title = ToQ(tag->title());
        info.track.artist = ToQ(tag->artist());
        info.album = ToQ(tag->album());
        info.track.number = int(tag->track());
    }
    // The property map supplies what the basic tag has no accessor for: album artist and disc.
    const TagLib::PropertyMap props = f.file()->properties();
    info.albumArtist = Property(props, "ALBUMARTIST");
    info.track.disc = LeadingNumber(Property(props, "DISCNUMBER"));
    // Second chance for a number the basic tag gives as 0; a text such as "3/12" yields 3.
    if (info.track.number == 0)
        info.track.number = LeadingNumber(Property(props, "TRACKNUMBER"));
    if (const TagLib::AudioProperties* audio = f.audioProperties()) {
        // A length of 0 means unknown here, and lengthMs then keeps its default.
        if (audio->lengthInMilliseconds() > 0)
            info.track.lengthMs = audio->lengthInMilliseconds();
    }
    if (info.track.title.isEmpty())
        info.track.title = BaseName(path);
    return info;
}

// Gives nullopt for an unreadable file and for a length of 0 alike, so a result is positive
// whenever there is one.
std::optional<qint64> AudioLength(const QString& path)
{
    TagLib::FileRef f = Open(path, false);
    if (f.isNull() || !f.audioProperties() || f.audioProperties()->lengthInMilliseconds() <= 0)
        return std::nullopt;
    return qint64(f.audioProperties()->lengthInMilliseconds());
}

// The one track becomes a list of its own, with album and album artist moved up to the list.
ReadOutcome ReadAudioFile(const QString& path)
{
    auto info = ReadAudio(path);
    if (!info)
        return Fail(path, 0, QCoreApplication::translate("Tracks", "音声ファイルとして読めません。"));
    TrackList list;
    list.album = info->album;
    list.albumArtist = info->albumArtist;
    list.tracks.push_back(std::move(info->track));
    return Done(std::move(list), path);
}

// Goes through subfolders as well. One audio file that cannot be read fails the whole folder and
// is named in the failure, so no track goes missing unnoticed.
ReadOutcome ReadFolder(const QString& path)
{
    struct Item {
        QString relative;
        AudioInfo info;
    };
    std::vector<Item> items;
    const QDir base(path);
    QDirIterator it(path, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!IsAudioFile(file))
            continue;
        auto info = ReadAudio(file);
        if (!info)
            return Fail(file, 0, QCoreApplication::translate("Tracks", "音声ファイルとして読めません。"));
        items.push_back({base.relativeFilePath(file), std::move(*info)});
    }
    if (items.empty())
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks", "このフォルダーには音声ファイルがありません。"));
    // A single file without a number switches the whole list to path order. Choosing the rule pair
    // by pair instead could give a contradictory order, which stable_sort does not allow.
    const bool allNumbered = std::all_of(items.begin(), items.end(),
                                         [](const Item& i) { return i.info.track.number > 0; });
    std::stable_sort(items.begin(), items.end(), [allNumbered](const Item& a, const Item& b) {
        if (allNumbered) {
            // Disc 1 number 12 comes before disc 2 number 1; a file without a disc has 0 and
            // precedes both. Equal numbers fall through to the path.
            if (a.info.track.disc != b.info.track.disc)
                return a.info.track.disc < b.info.track.disc;
            if (a.info.track.number != b.info.track.number)
                return a.info.track.number < b.info.track.number;
        }
        return NaturalLess(a.relative, b.relative);
    });
    TrackList list;
    for (Item& i : items) {
        // The first file in sorted order that names an album sets it for the list, and the artist
        // likewise, possibly from a different file.
        if (list.album.isEmpty())
            list.album = i.info.album;
        if (list.albumArtist.isEmpty())
            list.albumArtist = i.info.albumArtist;
        list.tracks.push_back(std::move(i.info.track));
    }
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
