// The "cd" module: the table of contents and CD-Text through libcdio, the
// disc ID through libdiscid.
#include "document/FileWrite.h"
#include "document/Modules.h"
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

Result<RawDisc> read(const QString& source)
{
    cdio_log_set_handler(quiet);
    const QFileInfo info(source);
    if (!info.exists())
        return Failure{FailureKind::CannotRead, source,
                       QCoreApplication::translate("Tracks", "ドライブもイメージファイルも見つかりません。")};
    const bool drive = source.startsWith(QLatin1String("/dev/")) && isBlockDevice(source);
    if (!drive && !info.isFile())
        return Failure{FailureKind::NotAFile, source, FileWrite::NotARegularFileText()};
    RawDisc raw;
    raw.drive = drive;
    driver_id_t driver = DRIVER_DEVICE;
    if (drive) {
        raw.driveError = driveStatus(source.toLocal8Bit());
        if (raw.driveError != 0)
            return raw;
    } else {
        const QString suffix = info.suffix().toLower();
        if (suffix == QLatin1String("toc")) {
            driver = DRIVER_CDRDAO;
            const auto text = FileWrite::ReadWhole(source, kMaxTocFileBytes);
            if (!text)
                return text.error();
            raw.tocFile = *text;
        } else if (suffix == QLatin1String("cue")) {
            driver = DRIVER_BINCUE;
            raw.cueSheet = true;
        } else if (suffix == QLatin1String("nrg")) {
            driver = DRIVER_NRG;
        } else {
            return fail(source, QCoreApplication::translate(
                                    "Tracks",
                                    "CD のイメージファイルではありません（cdrdao の .toc、.cue と .bin、"
                                    ".nrg を読めます）。"));
        }
    }
    QString opened = source;
    QTemporaryDir scratch;
    if (!raw.tocFile.isEmpty()) {
        QFile copy(scratch.filePath(QStringLiteral("disc.toc")));
        if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) ||
            copy.write(TocForReading(raw.tocFile, info.absolutePath())) < 0 || !copy.flush())
            return Failure{FailureKind::CannotWrite, QDir::tempPath(),
                           QCoreApplication::translate("Tracks", "作業用のファイルを書けません。")};
        opened = copy.fileName();
    }
    errno = 0;
    std::unique_ptr<CdIo_t, CdioDeleter> p(cdio_open(opened.toLocal8Bit().constData(), driver));
    if (!p) {
        if (drive) {
            raw.driveError = errno != 0 ? errno : EIO;
            return raw;
        }
        return fail(source, QCoreApplication::translate("Tracks", "CD のイメージとして読めません。"));
    }
    errno = 0;
    const track_t first = cdio_get_first_track_num(p.get());
    const track_t count = cdio_get_num_tracks(p.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        if (drive) {
            raw.driveError = errno == EBUSY ? EBUSY : ENOMEDIUM;
            return raw;
        }
        return fail(source, QCoreApplication::translate("Tracks", "イメージにトラックがありません。"));
    }
    for (int n = first; n < first + count && n <= 99; ++n) {
        TocTrack t;
        t.number = n;
        t.start = cdio_get_track_lsn(p.get(), track_t(n));
        t.audio = cdio_get_track_format(p.get(), track_t(n)) == TRACK_FORMAT_AUDIO;
        if (t.start == CDIO_INVALID_LSN)
            return fail(source, QCoreApplication::translate("Tracks", "目次（TOC）を読めません。"));
        raw.toc.tracks.push_back(t);
    }
    raw.toc.leadout = cdio_get_track_lsn(p.get(), CDIO_CDROM_LEADOUT_TRACK);
    if (raw.toc.leadout == CDIO_INVALID_LSN)
        return fail(source, QCoreApplication::translate("Tracks", "目次（TOC）を読めません。"));
    if (drive) {
        if (uint8_t* packs = cdio_get_cdtext_raw(p.get())) {
            // Two bytes of length (the two reserved bytes after them included), then the packs.
            const int length = (packs[0] << 8) | packs[1];
            if (length > 2)
                raw.packs = QByteArray(reinterpret_cast<const char*>(packs) + 4, length - 2);
            free(packs);  // NOLINT(cppcoreguidelines-no-malloc): libcdio's allocation
        }
    }
    if (raw.packs.isEmpty() && raw.tocFile.isEmpty())
        raw.libcdio = libcdioText(p.get(), raw.toc);
    raw.discId = discId(raw.toc);
    return raw;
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

QORV_MODULE_VERSION_EXPORT

extern "C" Q_DECL_EXPORT const Tracks::Cd::CdFunctions* qorv_cd_functions()
{
    static const Tracks::Cd::CdFunctions functions{Tracks::Cd::read, Tracks::Cd::drives};
    return &functions;
}
