// The "cd" module: the table of contents and CD-Text through libcdio, the
// disc ID through libdiscid.
#include "document/FileWrite.h"
#include "tracks/CdModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cerrno>
#include <discid/discid.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#ifdef __linux__
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace Tracks::Cd {

namespace {

constexpr qint64 kMaxTocFileBytes = qint64(1) << 20;

struct CdioDeleter {
    void operator()(CdIo_t* p) const { cdio_destroy(p); }
};
struct DiscIdDeleter {
    void operator()(DiscId* d) const { discid_free(d); }
};

void quiet(cdio_log_level_t, const char*) {}

Failure fail(const QString& source, const QString& reason)
{
    return Failure{FailureKind::BadContent, source, reason};
}

QString discId(const Toc& toc)
{
    const auto input = DiscIdInputFor(toc);
    if (!input)
        return QString();
    std::unique_ptr<DiscId, DiscIdDeleter> d(discid_new());
    std::vector<int> offsets(100, 0);
    for (std::size_t i = 0; i < input->offsets.size(); ++i)
        offsets[i == 0 ? 0 : std::size_t(input->first) + i - 1] = input->offsets[i];
    if (!d || !discid_put(d.get(), input->first, input->last, offsets.data()))
        return QString();
    return QString::fromLatin1(discid_get_id(d.get()));
}

// The drive's own word on its disc before libcdio reads it, as an errno:
// ENOMEDIUM with none or the tray open, EAGAIN while it spins up, 0 when it
// has one or cannot tell.
int driveStatus(const QByteArray& device)
{
#ifdef __linux__
    // Without O_NONBLOCK an open waits for a disc, and closes an open tray.
    const int fd = ::open(device.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    ::close(fd);
    if (status == CDS_NO_DISC || status == CDS_TRAY_OPEN)
        return ENOMEDIUM;
    if (status == CDS_DRIVE_NOT_READY)
        return EAGAIN;
#else
    (void)device;
#endif
    return 0;
}

bool isBlockDevice(const QString& path)
{
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 && S_ISBLK(st.st_mode);
}

std::vector<TextBlock> libcdioText(CdIo_t* p, const Toc& toc)
{
    std::vector<TextBlock> blocks;
    cdtext_t* text = cdio_get_cdtext(p);
    if (!text)
        return blocks;
    const cdtext_lang_t* languages = cdtext_list_languages_v2(text);
    for (int i = 0; languages && i < 8; ++i) {
        if (languages[i] == CDTEXT_LANGUAGE_BLOCK_UNUSED || !cdtext_set_language_index(text, i))
            continue;
        TextBlock b;
        b.language = languages[i] == CDTEXT_LANGUAGE_INVALID ? 0 : int(languages[i]);
        auto take = [&](std::map<int, QString>& field, cdtext_field_t key, int track) {
            if (const char* s = cdtext_get_const(text, key, track_t(track)))
                field[track] = QString::fromUtf8(s);
        };
        take(b.titles, CDTEXT_FIELD_TITLE, 0);
        take(b.performers, CDTEXT_FIELD_PERFORMER, 0);
        for (const TocTrack& t : toc.tracks) {
            take(b.titles, CDTEXT_FIELD_TITLE, t.number);
            take(b.performers, CDTEXT_FIELD_PERFORMER, t.number);
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

using CdioHandle = std::unique_ptr<CdIo_t, CdioDeleter>;

// One read of a drive or an image, step by step. A drive's own failure is
// no failure of the read: it is kept in the disc's driveError for the caller
// to tell, and the read stops there.
class DiscReading {
public:
    explicit DiscReading(const QString& source) : m_source(source), m_info(source) {}

    Result<void> checkSource()
    {
        if (!m_info.exists())
            return Failure{FailureKind::CannotRead, m_source,
                           QCoreApplication::translate("Tracks", "ドライブもイメージファイルも見つかりません。")};
        m_drive = m_source.startsWith(QLatin1String("/dev/")) && isBlockDevice(m_source);
        if (!m_drive && !m_info.isFile())
            return Failure{FailureKind::NotAFile, m_source, FileWrite::NotARegularFileText()};
        m_raw.drive = m_drive;
        return {};
    }

    // A drive's status; an image's driver by its name (a cdrdao TOC file is read in whole).
    Result<void> chooseDriver()
    {
        if (m_drive) {
            m_raw.driveError = driveStatus(m_source.toLocal8Bit());
            return {};
        }
        const QString suffix = m_info.suffix().toLower();
        if (suffix == QLatin1String("toc")) {
            m_driver = DRIVER_CDRDAO;
            const auto text = FileWrite::ReadWhole(m_source, kMaxTocFileBytes);
            if (!text)
                return text.error();
            m_raw.tocFile = *text;
        } else if (suffix == QLatin1String("cue")) {
            m_driver = DRIVER_BINCUE;
            m_raw.cueSheet = true;
        } else if (suffix == QLatin1String("nrg")) {
            m_driver = DRIVER_NRG;
        } else {
            return fail(m_source, QCoreApplication::translate(
                                      "Tracks",
                                      "CD のイメージファイルではありません（cdrdao の .toc、.cue と .bin、"
                                      ".nrg を読めます）。"));
        }
        return {};
    }

    bool driveFailed() const { return m_raw.driveError != 0; }

    // libcdio on the drive or the image (a TOC file through a copy that finds its files).
    Result<CdioHandle> open()
    {
        QString opened = m_source;
        m_scratch.emplace();
        if (!m_raw.tocFile.isEmpty()) {
            QFile copy(m_scratch->filePath(QStringLiteral("disc.toc")));
            if (!m_scratch->isValid() || !copy.open(QIODevice::WriteOnly) ||
                copy.write(TocForReading(m_raw.tocFile, m_info.absolutePath())) < 0 || !copy.flush())
                return Failure{FailureKind::CannotWrite, QDir::tempPath(),
                               QCoreApplication::translate("Tracks", "作業用のファイルを書けません。")};
            opened = copy.fileName();
        }
        errno = 0;
        CdioHandle p(cdio_open(opened.toLocal8Bit().constData(), m_driver));
        if (p)
            return p;
        if (!m_drive)
            return fail(m_source, QCoreApplication::translate("Tracks", "CD のイメージとして読めません。"));
        m_raw.driveError = errno != 0 ? errno : EIO;
        return p;
    }

    Result<void> readToc(CdIo_t* p)
    {
        errno = 0;
        const track_t first = cdio_get_first_track_num(p);
        const track_t count = cdio_get_num_tracks(p);
        if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
            if (!m_drive)
                return fail(m_source, QCoreApplication::translate("Tracks", "イメージにトラックがありません。"));
            m_raw.driveError = errno == EBUSY ? EBUSY : ENOMEDIUM;
            return {};
        }
        for (int n = first; n < first + count && n <= 99; ++n) {
            TocTrack t;
            t.number = n;
            t.start = cdio_get_track_lsn(p, track_t(n));
            t.audio = cdio_get_track_format(p, track_t(n)) == TRACK_FORMAT_AUDIO;
            if (t.start == CDIO_INVALID_LSN)
                return fail(m_source, QCoreApplication::translate("Tracks", "目次（TOC）を読めません。"));
            m_raw.toc.tracks.push_back(t);
        }
        m_raw.toc.leadout = cdio_get_track_lsn(p, CDIO_CDROM_LEADOUT_TRACK);
        if (m_raw.toc.leadout == CDIO_INVALID_LSN)
            return fail(m_source, QCoreApplication::translate("Tracks", "目次（TOC）を読めません。"));
        return {};
    }

    // A drive's CD-TEXT packs; else, without a TOC file's texts, what libcdio
    // read; and the disc's ID.
    void readTexts(CdIo_t* p)
    {
        if (m_drive) {
            if (uint8_t* packs = cdio_get_cdtext_raw(p)) {
                // Two bytes of length (the two reserved bytes after them included), then the packs.
                const int length = (packs[0] << 8) | packs[1];
                if (length > 2)
                    m_raw.packs = QByteArray(reinterpret_cast<const char*>(packs) + 4, length - 2);
                free(packs);  // NOLINT(cppcoreguidelines-no-malloc): libcdio's allocation
            }
        }
        if (m_raw.packs.isEmpty() && m_raw.tocFile.isEmpty())
            m_raw.libcdio = libcdioText(p, m_raw.toc);
        m_raw.discId = discId(m_raw.toc);
    }

    RawDisc take() { return std::move(m_raw); }

private:
    const QString& m_source;
    const QFileInfo m_info;
    bool m_drive = false;
    driver_id_t m_driver = DRIVER_DEVICE;
    std::optional<QTemporaryDir> m_scratch;  // the TOC file's copy, while libcdio reads the disc
    RawDisc m_raw;
};

Result<RawDisc> read(const QString& source)
{
    cdio_log_set_handler(quiet);
    DiscReading reading(source);
    if (auto checked = reading.checkSource(); !checked)
        return checked.error();
    if (auto chosen = reading.chooseDriver(); !chosen)
        return chosen.error();
    if (reading.driveFailed())
        return reading.take();
    auto p = reading.open();
    if (!p)
        return p.error();
    if (reading.driveFailed())
        return reading.take();
    if (auto toc = reading.readToc(p->get()); !toc)
        return toc.error();
    if (reading.driveFailed())
        return reading.take();
    reading.readTexts(p->get());
    return reading.take();
}

QStringList drives()
{
    cdio_log_set_handler(quiet);
    QStringList found;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    for (char** d = devices; d && *d; ++d)
        found << QString::fromLocal8Bit(*d);
    cdio_free_device_list(devices);
    return found;
}

}  // namespace

}  // namespace Tracks::Cd

namespace {

class CdPlugin : public QObject, public Tracks::Cd::CdFunctions {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QORV_CD_IID FILE "QorvModule.json")
    Q_INTERFACES(Tracks::Cd::CdFunctions)

public:
    Result<Tracks::Cd::RawDisc> read(const QString& source) const override { return Tracks::Cd::read(source); }
    QStringList drives() const override { return Tracks::Cd::drives(); }
};

}  // namespace

#include "CdDrive.moc"
