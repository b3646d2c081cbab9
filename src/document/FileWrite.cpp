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
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace FileWrite {

namespace {

using FailureReasons::Access;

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

// The name an interrupted write leaves behind: the target's name, a dot and
// six letters or digits, which the file list never shows.
QByteArray temporaryName(const QByteArray& target)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return name;
}

bool writeAll(int fd, const QByteArray& data, int& error)
{
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(left, 1 << 20)));
        if (n < 0) {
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

void syncDirectory(const QByteArray& dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#endif

}  // namespace

QString NotARegularFileText()
{
    return text(QT_TRANSLATE_NOOP("FileWrite", "通常のファイルではありません（名前付きパイプやデバイスなど）。"));
}

#ifdef Q_OS_UNIX

Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links links)
{
    auto failure = [&](const QString& reason) { return writeFailure(path, reason); };
    if (QFileInfo(path).fileName().isEmpty())
        return failure(noFileName());

    const auto native = NativeName::Encode(path);
    if (!native)
        return failure(unrepresentableName());
    QByteArray target = *native;
    bool exists = false;
    mode_t mode = 0;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        exists = true;
        if (S_ISLNK(st.st_mode) && links == Links::Follow) {
            char* real = ::realpath(target.constData(), nullptr);
            if (!real)
                return failure(errno == ENOENT ? danglingLink() : writeReason(errno));
            target = QByteArray(real);
            std::free(real);
            if (::stat(target.constData(), &st) != 0)
                return failure(writeReason(errno));
        }
        if (S_ISDIR(st.st_mode))
            return failure(folderAsTarget());
        if (S_ISLNK(st.st_mode)) {
            exists = false;  // replaced by a new file of our own; nothing to keep from it
        } else if (!S_ISREG(st.st_mode)) {
            return Failure{FailureKind::NotAFile, path, notOverwritten()};
        } else {
            // The owner's write bit stands for the read-only attribute; it holds for root too.
            if (!(st.st_mode & S_IWUSR))
                return failure(readOnlyFile());
            mode = st.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        return failure(writeReason(errno));
    }

    const QByteArray dir =
        NativeName::Encode(QFileInfo(NativeName::Absolute(NativeName::Decode(target))).path()).value_or(".");
    struct stat dirStat {};
    if (::stat(dir.constData(), &dirStat) != 0)
        return failure(errno == ENOENT ? noFolder() : writeReason(errno));
    if (!S_ISDIR(dirStat.st_mode))
        return failure(noFolder());

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporaryName(target);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int e = errno;
        return failure(e == EACCES || e == EPERM ? folderNotWritable() : writeReason(e));
    }

    int error = 0;
    bool ok = true;
    if (exists && ::fchmod(fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    if (ok)
        ok = writeAll(fd, data, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return failure(error == 0 ? shortWrite() : writeReason(error));
    }
    syncDirectory(dir);
    return {};
}

Result<QByteArray> ReadWhole(const QString& path, qint64 maxBytes)
{
    auto fail = [&](const QString& reason) { return readFailure(path, reason); };
    auto notRegular = [&] { return Failure{FailureKind::NotAFile, path, NotARegularFileText()}; };
    if (path.isEmpty())
        return fail(noFileName());
    const auto encoded = NativeName::Encode(path);
    if (!encoded)
        return fail(unrepresentableName());
    const QByteArray& native = *encoded;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return fail(readReason(errno));
    if (S_ISDIR(st.st_mode))
        return fail(folderNotFile());
    if (!S_ISREG(st.st_mode))
        return notRegular();
    // Non-blocking, in case a pipe took the file's place since the look above.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(readReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
        return fail(readReason(errno));
    if (!S_ISREG(st.st_mode))
        return notRegular();
    if (st.st_size > maxBytes)
        return fail(tooLarge(maxBytes));
    // Read one byte past the limit to catch files that grow or report no size.
    QByteArray data;
    data.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
    qint64 got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(readReason(errno));
        }
        if (n == 0)
            break;
        got += n;
        if (got == data.size() && got <= maxBytes)
            data.resize(qsizetype(std::min<qint64>(got * 2, maxBytes + 1)));
    }
    if (got > maxBytes)
        return fail(tooLarge(maxBytes));
    data.resize(qsizetype(got));
    return data;
}

#else

// Elsewhere Qt's own atomic write; the reasons are coarser.
Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links)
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

#endif

}  // namespace FileWrite
