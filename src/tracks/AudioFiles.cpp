// The audio files themselves, through TagLib.
#include "tracks/Readers.h"
#include "tracks/SourceReading.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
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

// Audio formats TagLib cannot read.
const QStringList kUnreadAudio = {
    QStringLiteral("dsf"), QStringLiteral("dff"), QStringLiteral("aac"), QStringLiteral("ac3"),
    QStringLiteral("dts"), QStringLiteral("mka"), QStringLiteral("shn"), QStringLiteral("tak"),
    QStringLiteral("mp2"), QStringLiteral("ra"),  QStringLiteral("rm"),  QStringLiteral("amr"),
};

// Trimming turns a tag of mere spaces into an empty string, which lets ReadAudio fall back to the
// file name for the title.
QString toQ(const TagLib::String& s) { return QString::fromStdWString(s.toWString()).trimmed(); }

// Gives the first value when the key has several, and an empty string when it has none;
// leadingNumber turns that into 0.
QString property(const TagLib::PropertyMap& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty())
        return QString();
    return toQ(it->second.front());
}

// "3" or "3/12".
int leadingNumber(const QString& s) { return s.section(u'/', 0, 0).trimmed().toInt(); }

// A file as TagLib reads it: a regular file only, opened without waiting,
// read no further than its size (the kernel's files report none and may
// block), no more than kProbeBytes of it, for kProbeMs at most, and not at
// all once the user has cancelled. TagLib takes an empty block for the end.
class ProbeStream : public TagLib::FileStream {
public:
    static std::unique_ptr<ProbeStream> open(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // A named pipe would block the opening.
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return nullptr;
        // O_NONBLOCK matters if a pipe has taken the file's place since the stat: the opening
        // returns at once, and the check below turns it away.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // Asks again about the descriptor itself, because the path may have changed meanwhile. The
        // size handed to the stream comes from this second answer.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        // From here the stream owns the descriptor and closes it when destroyed. Only when it
        // could not open does the descriptor have to be closed by hand.
        std::unique_ptr<ProbeStream> stream(new ProbeStream(fd, name, st.st_size));
        if (!stream->isOpen()) {
            ::close(fd);
            return nullptr;
        }
        return stream;
    }

    // TagLib looks at the name's extension to choose a reader, and a stream made from a descriptor
    // has no name of its own. The pointer is valid as long as the stream lives.
    TagLib::FileName name() const override { return m_name.constData(); }
    long length() override { return long(m_size); }

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        const long at = tell();
        if (at < 0 || at >= m_size || m_left <= 0 || stopped())
            return TagLib::ByteVector();
        // The smallest of three limits wins: for 1000 bytes asked at position 900 of a 1500-byte
        // file with 500 left in the budget, the candidates are 1000, 600 and 500. Bytes read twice
        // after a seek count twice.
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
        // Without a watch only the time limit applies. The steady clock does not jump when the
        // system time is set.
        return (m_watch && m_watch->cancelled()) || std::chrono::steady_clock::now() > m_until;
    }

    QByteArray m_name;
    off_t m_size;
    qint64 m_left = Tracks::kProbeBytes;
    const Tracks::ReadWatch* m_watch;
    // The time starts running when the stream is made, so it covers all the reads of one file
    // together.
    std::chrono::steady_clock::time_point m_until = std::chrono::steady_clock::now() +
                                                    std::chrono::milliseconds(Tracks::kProbeMs);
};

// TagLib's view of the file; the stream outlives it.
struct Opened {
    // Declared before ref and therefore destroyed after it; FileRef does not own the stream, and
    // swapping the two would leave it with a dangling pointer.
    std::unique_ptr<ProbeStream> stream;
    TagLib::FileRef ref;
};

// Announces the file to the watch, then opens it. If ProbeStream refuses the path, ref stays null,
// which callers must test. The flag picks how thoroughly TagLib works out the audio properties.
Opened openWithTagLib(const QString& path, bool readTags)
{
    if (Tracks::ReadWatch* watch = Tracks::CurrentWatch())
        watch->beginFile(path);
    Opened o;
    o.stream = ProbeStream::open(path);
    if (o.stream)
        o.ref = TagLib::FileRef(o.stream.get(), true,
                                readTags ? TagLib::AudioProperties::Average : TagLib::AudioProperties::Fast);
    return o;
}

// A failed seek gives an empty array and the end of the file a short one, so callers check the
// size before decoding.
QByteArray readAt(QFile& file, qint64 at, qint64 size) { return file.seek(at) ? file.read(size) : QByteArray(); }

// RF64, the WAV of more than 4 GiB, which TagLib does not know: the data's
// size in the ds64 chunk, the bytes a second in fmt.
std::optional<qint64> rf64Length(const QString& path)
{
    // The kernel's files report no size and may block: only a file of some size is opened.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() < 44 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = readAt(file, 0, 12);
    if (head.size() < 12 || !head.startsWith("RF64") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint64 dataSize = 0;
    quint32 byteRate = 0;
    qint64 at = 12;
    // The two chunks come first; a few others at most before them.
    for (int chunk = 0; chunk < 16 && (dataSize == 0 || byteRate == 0); ++chunk) {
        // Each chunk starts with a four-letter name and a little-endian 32-bit size.
        const QByteArray h = readAt(file, at, 8);
        if (h.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(h.constData() + 4);
        // The size is whatever the file claims; 64 bytes are enough for the fields used and keep a
        // huge claim from being read in.
        const QByteArray body = readAt(file, at + 8, std::min<quint32>(size, 64));
        // In ds64 the data size follows the 8-byte RIFF size; in fmt the byte rate follows the
        // format, the channels and the sample rate, 8 bytes as well.
        if (h.startsWith("ds64") && body.size() >= 16)
            dataSize = qFromLittleEndian<quint64>(body.constData() + 8);
        else if (h.startsWith("fmt ") && body.size() >= 12)
            byteRate = qFromLittleEndian<quint32>(body.constData() + 8);
        // Chunks are padded to an even length: one of 17 bytes moves on by 8 + 17 + 1 = 26.
        at += 8 + qint64(size) + (size & 1);
    }
    // The upper bound also keeps the multiplication by 1000 from overflowing.
    if (dataSize == 0 || byteRate == 0 || dataSize > (quint64(1) << 50))
        return std::nullopt;
    // For example, 5,292,000,000 bytes at 176,400 a second give 30,000,000 ms.
    return qint64(dataSize * 1000 / byteRate);
}

// An Ogg stream whose header gives no length (Ogg FLAC written while
// streaming): the last page's granule position counts the samples.
std::optional<qint64> oggLength(const QString& path, int sampleRate)
{
    const QFileInfo info(path);
    QFile file(path);
    if (sampleRate <= 0 || !info.isFile() || info.size() < 28 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    // An Ogg page is at most 65,307 bytes long, so the last 64 KiB hold the start of a final page
    // that ends with the file.
    const qint64 from = std::max<qint64>(0, size - 65536);
    const QByteArray tail = readAt(file, from, size - from);
    for (qsizetype at = tail.lastIndexOf("OggS"); at >= 0; at = tail.lastIndexOf("OggS", at - 1)) {
        // The position takes 8 bytes from offset 6; a match too near the end has no room for it.
        if (at + 14 > tail.size())
            continue;
        const qint64 granule = qFromLittleEndian<qint64>(tail.constData() + at + 6);
        // A page on which no packet ends has -1, and header pages have 0, so the search goes on to
        // the page before. At 44,100 Hz, 13,230,000 samples make 300,000 ms.
        if (granule > 0)
            return granule * 1000 / sampleRate;
        // lastIndexOf takes -1 for the end of the array, so going on from 0 would start the search
        // over.
        if (at == 0)
            break;
    }
    return std::nullopt;
}

// Prefers TagLib's own length and searches the tail for Ogg pages only when that is zero. Without
// a sample rate a sample count could not be turned into time.
std::optional<qint64> lengthOf(const QString& path, const TagLib::AudioProperties* audio)
{
    if (audio && audio->lengthInMilliseconds() > 0)
        return qint64(audio->lengthInMilliseconds());
    if (audio && audio->sampleRate() > 0)
        return oggLength(path, audio->sampleRate());
    return std::nullopt;
}

}  // namespace

std::optional<AudioInfo> ReadAudio(const QString& path)
{
    const Opened opened = openWithTagLib(path, true);
    const TagLib::FileRef& f = opened.ref;
    // TagLib takes any bytes for a WAV, AIFF or MP3 file; without a sample
    // rate there is no audio in it.
    if (f.isNull() || !f.file() || !f.file()->isValid() || !f.audioProperties() ||
        f.audioProperties()->sampleRate() <= 0) {
        // An RF64 file gets only a length and a title from its name; its tags are not read.
        const auto rf64 = rf64Length(path);
        if (!rf64)
            return std::nullopt;
        AudioInfo info;
        info.track.title = BaseName(path);
        info.track.lengthMs = *rf64;
        return info;
    }
    AudioInfo info;
    if (const TagLib::Tag* tag = f.tag()) {
        info.track.title = toQ(tag->title());
        info.track.artist = toQ(tag->artist());
        info.album = toQ(tag->album());
        info.track.number = int(tag->track());
    }
    const TagLib::PropertyMap props = f.file()->properties();
    info.albumArtist = property(props, "ALBUMARTIST");
    info.track.disc = leadingNumber(property(props, "DISCNUMBER"));
    // The property only fills a gap: a number from the basic tag stays, and "3/12" gives 3.
    if (info.track.number == 0)
        info.track.number = leadingNumber(property(props, "TRACKNUMBER"));
    // When no length can be found the field keeps its default, and the file still counts as
    // readable.
    if (const auto ms = lengthOf(path, f.audioProperties()))
        info.track.lengthMs = *ms;
    if (info.track.title.isEmpty())
        info.track.title = BaseName(path);
    info.track.album = info.album;
    info.track.albumArtist = info.albumArtist;
    return info;
}

// Uses the faster read style, since only the length is wanted, and falls back to RF64 like
// ReadAudio.
std::optional<qint64> AudioLength(const QString& path)
{
    const Opened opened = openWithTagLib(path, false);
    const TagLib::FileRef& f = opened.ref;
    if (f.isNull() || !f.audioProperties() || f.audioProperties()->sampleRate() <= 0)
        return rf64Length(path);
    return lengthOf(path, f.audioProperties());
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

// Collects the audio files of the folder and its subfolders, then sorts them and builds one list.
// A single file with a known audio extension that cannot be read fails the whole folder and is
// named in the error; formats in kUnreadAudio are merely listed as skipped.
ReadOutcome ReadFolder(const QString& path)
{
    struct Item {
        QString relative;
        AudioInfo info;
    };
    std::vector<Item> items;
    const QDir base(path);
    QStringList skipped;
    QDirIterator it(path, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Asked once per file, so a large folder stops soon after the user cancels.
        if (const Tracks::ReadWatch* watch = Tracks::CurrentWatch(); watch && watch->cancelled())
            return Fail(path, 0, QString());  // nobody waits for the answer any more
        const QString file = it.next();
        if (!IsAudioFile(file)) {
            // Audio that TagLib has no reader for: said, not silently left out.
            if (kUnreadAudio.contains(QFileInfo(file).suffix().toLower()))
                skipped << base.relativeFilePath(file);
            continue;
        }
        auto info = ReadAudio(file);
        if (!info)
            return Fail(file, 0, QCoreApplication::translate("Tracks", "音声ファイルとして読めません。"));
        items.push_back({base.relativeFilePath(file), std::move(*info)});
    }
    // Must come before the plain test for emptiness, which would otherwise hide the skipped files.
    // With five of them, three names and "…" are shown.
    if (items.empty() && !skipped.isEmpty())
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks",
                                                "このフォルダーには読める音声ファイルがありません（%1）。")
                        .arg(skipped.mid(0, 3).join(QStringLiteral("、")) +
                             (skipped.size() > 3 ? QStringLiteral("…") : QString())));
    if (items.empty())
        return Fail(path, 0,
                    QCoreApplication::translate("Tracks", "このフォルダーには音声ファイルがありません。"));
    std::vector<FileOrderKey> keys;
    keys.reserve(items.size());
    // Keys and items share their indexes, which is what lets the order found for the keys be
    // applied to the items.
    for (const Item& i : items)
        keys.push_back({i.relative, i.info.track.disc, i.info.track.number});
    TrackList list;
    std::sort(skipped.begin(), skipped.end(), NaturalLess);
    list.skipped = skipped;
    for (std::size_t k : FolderOrder(keys)) {
        Item& i = items[k];
        // The first album name that is not empty, in playing order, becomes the list's. It is read
        // from info, not from the track, which is moved away below.
        if (list.album.isEmpty())
            list.album = i.info.album;
        if (list.albumArtist.isEmpty())
            list.albumArtist = i.info.albumArtist;
        list.tracks.push_back(std::move(i.info.track));
    }
    // Runs after the loop, when the tracks and the list's own album and artist are all in place.
    SettleAlbums(list);
    return Done(std::move(list), path);
}

}  // namespace Tracks::Readers
