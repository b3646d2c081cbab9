#include "document/FileWrite.h"

#include "document/FailureReasons.h"
#include "document/NativeName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#else
#include <QSaveFile>
#endif

namespace FileWrite {

namespace {

using FailureReasons::Access;

// The literals are marked with QT_TRANSLATE_NOOP where they are passed in, so that the translation
// tools find them; the context there must be the one used here.
QString text(const char* source) { return QCoreApplication::translate("FileWrite", source); }

QString noFileName() { return text(QT_TRANSLATE_NOOP("FileWrite", "ファイル名がありません。")); }
QString noFolder() { return FailureReasons::ForErrno(ENOENT, Access::Write); }
QString unrepresentableName()
{
    return text(QT_TRANSLATE_NOOP("FileWrite", "ファイル名に、ファイル名として使えない文字があります。"));
}
QString folderAsTarget() { return text(QT_TRANSLATE_NOOP("FileWrite", "同じ名前のフォルダがあります。")); }
QString readOnlyFile() { return text(QT_TRANSLATE_NOOP("FileWrite", "読み取り専用のファイルです。")); }
QString notOverwritten()
{
    return text(QT_TRANSLATE_NOOP("FileWrite",
                                  "通常のファイルではないため（デバイスや名前付きパイプなど）、上書きしません。"));
}
QString danglingLink()
{
    return text(QT_TRANSLATE_NOOP("FileWrite", "シンボリックリンクの指す先のファイルがありません。"));
}
QString folderNotWritable()
{
    return text(
        QT_TRANSLATE_NOOP("FileWrite",
                          "保存先のフォルダに書き込みが許可されていません（ファイルを安全に置き換えるには、"
                          "フォルダへの書き込みの許可が必要です）。"));
}
QString shortWrite()
{
    return text(
        QT_TRANSLATE_NOOP("FileWrite", "ディスクの空きが足りないか、ファイルの大きさの上限を超えました。"));
}
QString folderNotFile() { return FailureReasons::ForErrno(EISDIR, Access::Read); }
QString hardLinked()
{
    return text(
        QT_TRANSLATE_NOOP("FileWrite",
                          "このファイルにはほかの名前（ハードリンク）もあります。置き換えるとほかの名前に古い"
                          "内容が残るため、上書きしません。別の名前で保存してください。"));
}
QString otherOwner(const QString& user)
{
    return QCoreApplication::translate(
               "FileWrite",
               "このファイルはほかのユーザー（%1）のものです。置き換えると持ち主が変わるため、"
               "上書きしません。別の名前で保存してください。")
        .arg(user);
}
QString stickyFolder(const QString& user)
{
    return QCoreApplication::translate("FileWrite",
                                       "このフォルダでは、ほかのユーザーのファイルは置き換えられません（フォルダに"
                                       "スティッキービットが付いていて、このファイルは %1 のものです）。")
        .arg(user);
}
QString nameTooLong(qint64 limit, qint64 bytes)
{
    return QCoreApplication::translate(
               "FileWrite",
               "ファイル名が長すぎます（このフォルダでは名前は %1 バイトまでで、この名前は "
               "%2 バイトです）。")
        .arg(limit)
        .arg(bytes);
}
QString tooLargeToRead(qint64 maxBytes)
{
    return QCoreApplication::translate(
               "FileWrite",
               "ファイルが大きすぎます（%1 MiB を超え、読み込めなくなるため、書き込みません）。"
               "文字を減らしてください。")
        .arg(maxBytes / (qint64{1024} * 1024));
}

// Whole MiB, rounded down: a limit of 16777216 bytes is shown as 16.
QString tooLarge(qint64 maxBytes)
{
    return QCoreApplication::translate("FileWrite", "ファイルが大きすぎます（%1 MiB を超えています）。")
        .arg(maxBytes / (qint64{1024} * 1024));
}

Failure writeFailure(const QString& path, const QString& reason)
{
    return Failure{FailureKind::CannotWrite, path, reason};
}

Failure readFailure(const QString& path, const QString& reason)
{
    return Failure{FailureKind::CannotRead, path, reason};
}

QString writeReason(int error) { return FailureReasons::ForErrno(error, Access::Write); }
QString readReason(int error) { return FailureReasons::ForErrno(error, Access::Read); }

#ifdef Q_OS_UNIX

// ".qorv95-", letters and digits, ".tmp": hidden from the file list, and a
// name of its own, so that what a killed run left can be told from the user's files.
constexpr char kTempPrefix[] = ".qorv95-";
constexpr char kTempSuffix[] = ".tmp";
constexpr int kTempRandom = 10;
constexpr int kTempFixed = int(sizeof kTempPrefix - 1 + sizeof kTempSuffix - 1);
constexpr char kTempChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Short whatever the target's name: it must fit where the target's fits.
QByteArray temporaryName(long nameMax)
{
    int random = kTempRandom;
    if (nameMax > 0 && kTempFixed + random > nameMax)
        random = std::max(1, int(nameMax) - kTempFixed);
    QByteArray name(kTempPrefix);
    for (int i = 0; i < random; ++i)
        name += kTempChars[QRandomGenerator::global()->bounded(int(sizeof kTempChars - 1))];
    return name + kTempSuffix;
}

// A folder with more entries is not looked through to its end.
constexpr int kMaxEntriesLooked = 100000;

// Only regular files of ours by name and owner, untouched for a day: a save
// running now in another copy of the program keeps its temporary.
void removeStaleTemporaries(int dirFd)
{
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return;
    }
    const time_t before = ::time(nullptr) - time_t(kStaleTemporarySeconds);
    const uid_t me = ::geteuid();
    int looked = 0;
    while (const dirent* e = ::readdir(entries)) {
        if (++looked > kMaxEntriesLooked)
            break;
        if (!IsTemporaryName(QByteArray::fromRawData(e->d_name, qsizetype(std::strlen(e->d_name)))))
            continue;
        struct stat st {};
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == me &&
            st.st_mtime < before)
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(entries);
}

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// The sticky bit lets only a file's owner (or the folder's) rename over it.
bool stickyBars(const struct stat& dir, const struct stat& file)
{
    const uid_t me = ::geteuid();
    return (dir.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && dir.st_uid != me;
}

// A write may take fewer bytes than asked, so the loop moves on by what was accepted until nothing
// is left. Pieces are at most 1 MiB; 2.5 MiB takes three calls or more. Empty data succeeds
// without a call. On false, error holds the errno, or 0 if the system accepted nothing without
// giving one.
bool writeAll(int fd, const QByteArray& data, int& error)
{
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(left, 1 << 20)));
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = 0;  // a short count without an error: a full disk
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Makes the rename itself last; false with the errno when it may not. A
// folder that cannot be opened for reading (mode -wx) or synced at all
// (EINVAL: some network and FUSE file systems) is taken as it is.
bool syncDirectory(int dirFd, int& error)
{
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == EACCES || error == EPERM;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    error = errno;
    ::close(fd);
    return ok;
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

#endif

}  // namespace

Result<void> WriteTextFile(const QString& path, const QByteArray& data, Links links)
{
    if (data.size() > kMaxTextFileBytes)
        return Failure{FailureKind::TooLong, path, tooLargeToRead(kMaxTextFileBytes)};
    return WriteAtomically(path, data, links);
}

QString NotARegularFileText()
{
    return text(QT_TRANSLATE_NOOP("FileWrite", "通常のファイルではありません（名前付きパイプやデバイスなど）。"));
}

#ifdef Q_OS_UNIX

namespace {

// One save, step by step: the target's name resolved, its folder opened, the
// file there looked at, a temporary written beside it and renamed over it.
class AtomicWrite {
public:
    AtomicWrite(const QString& path, Links links, Durability durability)
        : m_path(path), m_links(links), m_synced(durability == Durability::Synced)
    {}
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;
    ~AtomicWrite()
    {
        if (m_dirFd >= 0)
            ::close(m_dirFd);
    }

    Result<QByteArray> resolveTarget() const;
    Result<void> openFolder(const QByteArray& target);
    Result<void> lookAtOldFile();
    int dirFd() const { return m_dirFd; }
    Result<int> createTemporary();
    Result<void> fillTemporary(int fd, const QByteArray& data) const;
    Result<void> replaceOldFile();
    void removeTemporaries() const;
    Result<void> syncFolder() const;

private:
    Failure failure(const QString& reason) const { return writeFailure(m_path, reason); }
    bool sticky() const { return stickyBars(m_dirStat, m_old); }

    const QString& m_path;
    const Links m_links;
    const bool m_synced;  // the file and its folder synced before the write counts
    QByteArray m_name;    // within the folder
    int m_dirFd = -1;
    struct stat m_dirStat {};
    long m_nameMax = 0;
    bool m_exists = false;  // a regular file is there, to be replaced
    struct stat m_old {};
    QByteArray m_temp;
    QByteArray m_kept;  // the old file's second name while the rename settles
};

// The name in the system's bytes; a symbolic link is followed where asked.
Result<QByteArray> AtomicWrite::resolveTarget() const
{
    if (QFileInfo(m_path).fileName().isEmpty())
        return failure(noFileName());
    const auto native = NativeName::Encode(m_path);
    if (!native)
        return failure(unrepresentableName());
    QByteArray target = *native;
    // What the folder takes may be longer; what could not be opened again is not written.
    if (target.size() >= FailureReasons::kMaxPathBytes)
        return failure(writeReason(ENAMETOOLONG));
    if (m_links != Links::Follow)
        return target;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            char* real = ::realpath(target.constData(), nullptr);
            if (!real)
                return failure(errno == ENOENT ? danglingLink() : writeReason(errno));
            target = QByteArray(real);
            std::free(real);
        }
    } else if (errno != ENOENT && errno != ENAMETOOLONG) {  // a name too long is told below, with the limit
        return failure(writeReason(errno));
    }
    return target;
}

Result<void> AtomicWrite::openFolder(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    m_name = target.mid(slash + 1);
    if (::stat(dir.constData(), &m_dirStat) != 0)
        return failure(errno == ENOENT ? noFolder() : writeReason(errno));
    if (!S_ISDIR(m_dirStat.st_mode))
        return failure(noFolder());
    // Everything from here on is named relative to the folder: the temporary's
    // path may be longer than the system takes where the target's is not.
    m_dirFd = ::open(dir.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0)
        return failure(writeReason(errno));
    if (::fstat(m_dirFd, &m_dirStat) != 0)
        return failure(writeReason(errno));
    m_nameMax = ::fpathconf(m_dirFd, _PC_NAME_MAX);
    if (m_nameMax > 0 && m_name.size() > m_nameMax)
        return failure(nameTooLong(m_nameMax, m_name.size()));
    return {};
}

// What is there now: nothing, a link (replaced), or a regular file we may replace.
Result<void> AtomicWrite::lookAtOldFile()
{
    if (::fstatat(m_dirFd, m_name.constData(), &m_old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return failure(writeReason(errno));
        return {};
    }
    if (S_ISDIR(m_old.st_mode))
        return failure(folderAsTarget());
    if (S_ISLNK(m_old.st_mode))
        return {};  // replaced by a new file of our own; nothing to keep from it
    if (!S_ISREG(m_old.st_mode))
        return Failure{FailureKind::NotAFile, m_path, notOverwritten()};
    // The owner's write bit stands for the read-only attribute; it holds for root too.
    if (!(m_old.st_mode & S_IWUSR))
        return failure(readOnlyFile());
    if (m_links == Links::Follow && m_old.st_nlink > 1)
        return failure(hardLinked());
    m_exists = true;
    return {};
}

Result<int> AtomicWrite::createTemporary()
{
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temp = temporaryName(m_nameMax);
        fd = ::openat(m_dirFd, m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int e = errno;
        return failure(e == EACCES || e == EPERM ? folderNotWritable() : writeReason(e));
    }
    return fd;
}

// The old file's owner, group and mode given to the temporary, then the data (synced where asked).
Result<void> AtomicWrite::fillTemporary(int fd, const QByteArray& data) const
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return failure(writeReason(errno));
    // The user's file keeps its owner and group where the user may give them.
    // Another owner: not replaced at all. Only a group the user is not in (a
    // file given to the user by chown alone): the user's own group, with no
    // more access than everyone else has.
    mode_t mode = m_old.st_mode & made.st_mode & 0666;
    if (m_exists && m_links == Links::Follow && (made.st_uid != m_old.st_uid || made.st_gid != m_old.st_gid) &&
        ::fchown(fd, m_old.st_uid, m_old.st_gid) != 0) {
        const int error = errno;
        if (error == EPERM && made.st_uid == m_old.st_uid)
            mode &= ~mode_t(070) | ((mode & 07) << 3);
        else if (error == EPERM)
            return failure(sticky() ? stickyFolder(userName(m_old.st_uid)) : otherOwner(userName(m_old.st_uid)));
        else
            return failure(writeReason(error));
    }
    // The old file's read and write bits as far as the umask lets a new file
    // have them (the mode the temporary was made with); no execute, set-id or sticky bit.
    if (m_exists && ::fchmod(fd, mode) != 0)
        return failure(writeReason(errno));
    if (int error = 0; !writeAll(fd, data, error))
        return failure(error == 0 ? shortWrite() : writeReason(error));
    if (m_synced && ::fsync(fd) != 0)
        return failure(writeReason(errno));
    return {};
}

Result<void> AtomicWrite::replaceOldFile()
{
    // The old file keeps a second name until the folder is known to hold the
    // new one, so a failed sync of the folder can put it back. (No hard links
    // on this file system: then it cannot. Not where the sticky bit would
    // keep that name from going again; the rename fails there anyway.)
    if (m_synced && m_exists && !sticky()) {
        m_kept = temporaryName(m_nameMax);
        if (::linkat(m_dirFd, m_name.constData(), m_dirFd, m_kept.constData(), 0) != 0)
            m_kept.clear();
    }
    if (::renameat(m_dirFd, m_temp.constData(), m_dirFd, m_name.constData()) != 0) {
        const int error = errno;
        if ((error == EPERM || error == EACCES) && m_exists && sticky())
            return failure(stickyFolder(userName(m_old.st_uid)));
        return failure(writeReason(error));
    }
    return {};
}

void AtomicWrite::removeTemporaries() const
{
    ::unlinkat(m_dirFd, m_temp.constData(), 0);
    if (!m_kept.isEmpty())
        ::unlinkat(m_dirFd, m_kept.constData(), 0);
}

// Makes the rename last where asked; where it cannot, the old file is put back.
Result<void> AtomicWrite::syncFolder() const
{
    if (int error = 0; m_synced && !syncDirectory(m_dirFd, error)) {
        if (!m_kept.isEmpty())
            ::renameat(m_dirFd, m_kept.constData(), m_dirFd, m_name.constData());
        else if (!m_exists)
            ::unlinkat(m_dirFd, m_name.constData(), 0);
        return failure(writeReason(error));
    }
    if (!m_kept.isEmpty())
        ::unlinkat(m_dirFd, m_kept.constData(), 0);
    return {};
}

}  // namespace

Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links links, Durability durability)
{
    AtomicWrite write(path, links, durability);
    const auto target = write.resolveTarget();
    if (!target)
        return target.error();
    if (auto opened = write.openFolder(*target); !opened)
        return opened;
    if (auto looked = write.lookAtOldFile(); !looked)
        return looked;
    removeStaleTemporaries(write.dirFd());
    const auto fd = write.createTemporary();
    if (!fd)
        return fd.error();
    Result<void> written = write.fillTemporary(*fd, data);
    const int closed = ::close(*fd) == 0 ? 0 : errno;
    if (written && closed != 0)
        written = writeFailure(path, writeReason(closed));
    if (written)
        written = write.replaceOldFile();
    if (!written) {
        write.removeTemporaries();
        return written;
    }
    return write.syncFolder();
}

bool IsTemporaryName(const QByteArray& name)
{
    const qsizetype random = name.size() - kTempFixed;
    if (random < 1 || random > kTempRandom || !name.startsWith(kTempPrefix) || !name.endsWith(kTempSuffix))
        return false;
    const QByteArray middle = name.mid(sizeof kTempPrefix - 1, random);
    return std::all_of(middle.begin(), middle.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// The file at `path` opened for reading, when it is a regular file: looked at
// before the open and again after it (non-blocking, in case a pipe took the
// file's place between the two).
static Result<int> openRegular(const QString& path, struct stat& st)
{
    auto fail = [&](const QString& reason) { return readFailure(path, reason); };
    auto notRegular = [&] { return Failure{FailureKind::NotAFile, path, NotARegularFileText()}; };
    if (path.isEmpty())
        return fail(noFileName());
    const auto encoded = NativeName::Encode(path);
    if (!encoded)
        return fail(unrepresentableName());
    const QByteArray& native = *encoded;
    if (::stat(native.constData(), &st) != 0)
        return fail(readReason(errno));
    if (S_ISDIR(st.st_mode))
        return fail(folderNotFile());
    if (!S_ISREG(st.st_mode))
        return notRegular();
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(readReason(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        const bool regular = S_ISREG(st.st_mode);
        ::close(fd);
        return regular ? fail(readReason(error)) : notRegular();
    }
    return fd;
}

// Up to `limit` bytes of `fd`, room made for `first` of them at once and more as
// they come; a failed read's errno otherwise.
static Expected<QByteArray, int> readUpTo(int fd, qint64 first, qint64 limit)
{
    QByteArray data;
    data.resize(qsizetype(std::min(first, limit)));
    qint64 got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Unexpected<int>{errno};
        }
        if (n == 0)
            break;
        got += n;
        if (got == data.size() && got < limit)
            data.resize(qsizetype(std::min(got * 2, limit)));
    }
    data.resize(qsizetype(got));
    return data;
}

Result<QByteArray> ReadWhole(const QString& path, qint64 maxBytes)
{
    auto fail = [&](const QString& reason) { return readFailure(path, reason); };
    struct stat st {};
    const Result<int> opened = openRegular(path, st);
    if (!opened)
        return opened.error();
    const FdCloser closer{*opened};
    if (st.st_size > maxBytes)
        return fail(tooLarge(maxBytes));
    // One byte past the limit, to catch files that grow or report no size.
    auto data = readUpTo(*opened, std::min<qint64>(st.st_size, maxBytes) + 1, maxBytes + 1);
    if (!data)
        return fail(readReason(data.error()));
    if (data->size() > maxBytes)
        return fail(tooLarge(maxBytes));
    return std::move(*data);
}

Result<QByteArray> ReadStart(const QString& path, qint64 bytes)
{
    struct stat st {};
    const Result<int> opened = openRegular(path, st);
    if (!opened)
        return opened.error();
    const FdCloser closer{*opened};
    const qint64 wanted = std::max<qint64>(bytes, 0);
    auto data = readUpTo(*opened, wanted, wanted);
    if (!data)
        return readFailure(path, readReason(data.error()));
    return std::move(*data);
}

#else

// Elsewhere Qt's own atomic write; the reasons are coarser.
Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links, Durability)
{
    auto failure = [&](const QString& reason) { return writeFailure(path, reason); };
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return failure(noFileName());
    if (!QFileInfo(info.absolutePath()).isDir())
        return failure(noFolder());
    if (info.isDir())
        return failure(folderAsTarget());
    if (info.exists() && !info.isFile())
        return Failure{FailureKind::NotAFile, path, notOverwritten()};
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return failure(readOnlyFile());
    QSaveFile file(path);
    auto reason = [&] { return file.error() == QFileDevice::ResourceError ? shortWrite() : writeReason(EACCES); };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(reason());
    if (file.write(data) != data.size()) {
        Failure f = failure(reason());
        file.cancelWriting();
        file.commit();
        return f;
    }
    if (!file.commit())
        return failure(reason());
    return {};
}

bool IsTemporaryName(const QByteArray&) { return false; }

void IgnoreFileSizeSignal() {}

Result<QByteArray> ReadWhole(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return readFailure(path, readReason(ENOENT));
    if (info.isDir())
        return readFailure(path, folderNotFile());
    if (!info.isFile())
        return Failure{FailureKind::NotAFile, path, NotARegularFileText()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(path, readReason(EACCES));
    QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes)
        return readFailure(path, tooLarge(maxBytes));
    return data;
}

Result<QByteArray> ReadStart(const QString& path, qint64 bytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return readFailure(path, readReason(ENOENT));
    if (info.isDir())
        return readFailure(path, folderNotFile());
    if (!info.isFile())
        return Failure{FailureKind::NotAFile, path, NotARegularFileText()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(path, readReason(EACCES));
    return file.read(bytes);
}

#endif

}  // namespace FileWrite
