#include "document/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileWrite {

namespace {

QString dirOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString writeReason(const QFileDevice& f)
{
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("書き込みが許可されていません。");
    case QFileDevice::ResourceError:
        return QStringLiteral("ディスクの空きが足りないか、ファイルの大きさの上限を超えました。");
    default:
        return QStringLiteral("書き込みに失敗しました（%1）。").arg(f.errorString());
    }
}

}  // namespace

std::optional<Failure> WriteAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return Failure{path, QStringLiteral("ファイル名がありません。")};
    if (!QFileInfo(dirOf(path)).isDir())
        return Failure{path, QStringLiteral("保存先のフォルダがありません。")};
    if (info.isDir())
        return Failure{path, QStringLiteral("同じ名前のフォルダがあります。")};
    // The owner's write bit stands for the read-only attribute; it holds for root too.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return Failure{path, QStringLiteral("読み取り専用のファイルです。")};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{path, writeReason(file)};
    const qint64 written = file.write(data);
    if (written != data.size()) {
        // A full disk can give a short count without an error: never commit that.
        Failure failure{path, written < 0 ? writeReason(file)
                                          : QStringLiteral("ディスクの空きが足りないか、ファイルの大きさの上限を超えました。")};
        file.cancelWriting();
        file.commit();  // removes the temporary file
        return failure;
    }
    if (!file.commit())
        return Failure{path, writeReason(file)};
    return std::nullopt;
}

ReadResult ReadWhole(const QString& path, qint64 maxBytes)
{
    ReadResult r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.failure = Failure{path, QStringLiteral("ファイルがありません。")};
        return r;
    }
    if (info.isDir()) {
        r.failure = Failure{path, QStringLiteral("ファイルではなくフォルダです。")};
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.failure = Failure{path, file.error() == QFileDevice::PermissionsError
                                      ? QStringLiteral("読み取りが許可されていません。")
                                      : QStringLiteral("開けませんでした（%1）。").arg(file.errorString())};
        return r;
    }
    if (file.size() > maxBytes) {
        r.failure = Failure{path, QStringLiteral("ファイルが大きすぎます（%1 MiB を超えています）。")
                                      .arg(maxBytes / (qint64{1024} * 1024))};
        return r;
    }
    // Read one byte past the limit to catch files that grow or report no size.
    r.data = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        r.failure = Failure{path, QStringLiteral("読み取りに失敗しました（%1）。").arg(file.errorString())};
        r.data.clear();
    } else if (r.data.size() > maxBytes) {
        r.failure = Failure{path, QStringLiteral("ファイルが大きすぎます（%1 MiB を超えています）。")
                                      .arg(maxBytes / (qint64{1024} * 1024))};
        r.data.clear();
    }
    return r;
}

}  // namespace FileWrite
