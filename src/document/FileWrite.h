#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Whole-file reads and atomic writes with the reason of a failure in words a
// user understands.
namespace FileWrite {

struct Failure {
    QString path;
    QString reason;
};

// Writes through a temporary file in the same directory and renames it into
// place, so the previous content stays intact on any failure.
std::optional<Failure> WriteAtomically(const QString& path, const QByteArray& data);

struct ReadResult {
    QByteArray data;
    std::optional<Failure> failure;
};

ReadResult ReadWhole(const QString& path, qint64 maxBytes);

inline constexpr qint64 kMaxTextFileBytes = qint64{16} * 1024 * 1024;

}  // namespace FileWrite
