#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QString>

// Whole-file reads and atomic writes with the reason of a failure in words a
// user understands.
namespace FileWrite {

// What a write does with a symbolic link at the target's name.
enum class Links {
    Follow,   // write through to the file it points to (a label file the user chose)
    Replace,  // put the new file in the link's place (a file the program names itself)
};

// Writes through a temporary file in the same directory and renames it into
// place, so the previous content stays intact on any failure. A target that
// exists and is not a regular file (a device, a named pipe, a folder) is
// refused and left alone (a device or a pipe: FailureKind::NotAFile).
Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links links = Links::Follow);

// Refuses anything but a regular file before opening it: a named pipe would
// block until someone writes to it, a device would never end.
Result<QByteArray> ReadWhole(const QString& path, qint64 maxBytes);

// The first `bytes` bytes of a regular file (fewer when it is shorter), with
// the same refusals as ReadWhole: for a look at a file's header.
Result<QByteArray> ReadStart(const QString& path, qint64 bytes);

inline constexpr qint64 kMaxTextFileBytes = qint64{16} * 1024 * 1024;

QString NotARegularFileText();

}  // namespace FileWrite
