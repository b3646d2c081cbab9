// The audio files themselves, through TagLib.
#include "tracks/Readers.h"
#include "tracks/SourceReading.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

namespace Tracks::Readers {

namespace {

QString ToQ(const TagLib::String& s) { return QString::fromStdWString(s.toWString()).trimmed(); }

QString Property(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty())
        return QString();
    return ToQ(it->second.front());
}

// "3" or "3/12".
int LeadingNumber(const QString& s) { return s.section(u'/', 0, 0).trimmed().toInt(); }

// A file as TagLib reads it: a regular file only, opened without waiting,
// read no further than its size (the kernel's files report none and may
// block), no more than kProbeBytes of it, for kProbeMs at most, and not at
// all once the user has cancelled. TagLib takes an empty block for the end.
class ProbeStream : public TagLib::FileStream {
public:
    static std::unique_ptr<ProbeStream> Open(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // A named pipe would block the opening.
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return nullptr;
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        std::unique_ptr<ProbeStream> stream(new ProbeStream(fd, name, st.st_size));
        if (!stream->isOpen()) {
            ::close(fd);
            return nullptr;
        }
        return stream;
    }

    TagLib::FileName name() const override { return m_name.constData(); }
    long length() override { return long(m_size); }

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const long at = tell();
        if (at < 0 || at >= m_size || m_left <= 0 || stopped())
            return TagLib::ByteVector();
        const qint64 n = std::min({qint64(length), qint64(m_size) - at, m_left});
        m_left -= n;
        return TagLib::FileStream::readBlock(static_cast<unsigned long>(n));
    }

private:
    ProbeStream(int fd, QByteArray name, off_t size)
        : TagLib::FileStream(fd, true), m_name(std::move(name)), m_size(size), m_watch(Tracks::CurrentWatch())
    {}

    bool stopped() const
    {
        return (m_watch && m_watch->cancelled()) || std::chrono::steady_clock::now() > m_until;
    }

    QByteArray m_name;
    off_t m_size;
    qint64 m_left = Tracks::kProbeBytes;
    const Tracks::ReadWatch* m_watch;
    std::chrono::steady_clock::time_point m_until = std::chrono::steady_clock::now() +
                                                    std::chrono::milliseconds(Tracks::kProbeMs);
};

// TagLib's view of the file; the stream outlives it.
struct Opened {
    std::unique_ptr<ProbeStream> stream;
    TagLib::FileRef ref;
};

Opened Open(const QString& path, bool readTags)
{
    if (Tracks::ReadWatch* watch = Tracks::CurrentWatch())
        watch->beginFile(path);
    Opened o;
    o.stream = ProbeStream::Open(path);
    if (o.stream)
        o.ref = TagLib::FileRef(o.stream.get(), true,
                                readTags ? TagLib::AudioProperties::Average : TagLib::AudioProperties::Fast);
    return o;
}

}  // namespace

std::optional<AudioInfo> ReadAudio(const QString& path)
{
    const Opened opened = Open(path, true);
    const TagLib::FileRef& f = opened.ref;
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
    const TagLib::PropertyMap props = f.file()->properties();
    info.albumArtist = Property(props, "ALBUMARTIST");
    info.track.disc = LeadingNumber(Property(props, "DISCNUMBER"));
    if (info.track.number == 0)
        info.track.number = LeadingNumber(Property(props, "TRACKNUMBER"));
    if (const TagLib::AudioProperties* audio = f.audioProperties()) {
        if (audio->lengthInMilliseconds() > 0)
            info.track.lengthMs = audio->lengthInMilliseconds();
    }
    if (info.track.title.isEmpty())
        info.track.title = BaseName(path);
    return info;
}

std::optional<qint64> AudioLength(const QString& path)
{
    const Opened opened = Open(path, false);
    const TagLib::FileRef& f = opened.ref;
    if (f.isNull() || !f.audioProperties() || f.audioProperties()->lengthInMilliseconds() <= 0)
        return std::nullopt;
    return qint64(f.audioProperties()->lengthInMilliseconds());
}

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
        if (const Tracks::ReadWatch* watch = Tracks::CurrentWatch(); watch && watch->cancelled())
            return Fail(path, 0, QString());  // nobody waits for the answer any more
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
    const bool allNumbered = std::all_of(items.begin(), items.end(),
                                         [](const Item& i) { return i.info.track.number > 0; });
    std::stable_sort(items.begin(), items.end(), [allNumbered](const Item& a, const Item& b) {
        if (allNumbered) {
            if (a.info.track.disc != b.info.track.disc)
                return a.info.track.disc < b.info.track.disc;
            if (a.info.track.number != b.info.track.number)
                return a.info.track.number < b.info.track.number;
        }
        return NaturalLess(a.relative, b.relative);
    });
    TrackList list;
    for (Item& i : items) {
        if (list.album.isEmpty())
            list.album = i.info.album;
        if (list.albumArtist.isEmpty())
            list.albumArtist = i.info.albumArtist;
        list.tracks.push_back(std::move(i.info.track));
    }
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
