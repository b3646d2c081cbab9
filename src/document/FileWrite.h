#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QString>

// Whole-file reads and atomic writes with the reason of a failure in words a
// user understands.
namespace FileWrite {

// What a write does with the file at the target's name.
enum class Links {
    // A file the user chose: a symbolic link is written through to the file it
    // points to; a file with other names (hard links) or an owner the user may
    // not give the new file is refused, as replacing it would leave the other
    // names with the old content or hand the file to the user.
    Follow,
    // A file the program names itself (the backup): whatever is there, a link
    // included, is replaced by a new file of the user's own.
    Replace,
};

// Whether a write waits until the disk holds it.
enum class Durability {
    Synced,  // a file of the user's: the file and its folder are synced before it counts as written
    Cache,   // a cache the program makes again when it is lost: renamed into place unsynced
};

// Writes through a temporary file in the same directory and renames it into
// place, so the previous content stays intact on any failure. A target that
// exists and is not a regular file (a device, a named pipe, a folder) is
// refused and left alone (a device or a pipe: FailureKind::NotAFile). The new
// file takes the old one's read and write bits within the umask, never more.
// Temporaries of ours that a killed run left in the folder a day or more ago
// are removed on the way.
Result<void> WriteAtomically(const QString& path, const QByteArray& data, Links links = Links::Follow,
                             Durability durability = Durability::Synced);

// WriteAtomically for a text file that the program reads back: one over
// kMaxTextFileBytes, which no reader would take, is refused (FailureKind::TooLong).
Result<void> WriteTextFile(const QString& path, const QByteArray& data, Links links = Links::Follow);

// Whether a name is one of the temporaries WriteAtomically makes: a dot, the
// program's marker, letters and digits, ".tmp"; no name of the user's has it.
bool IsTemporaryName(const QByteArray& name);

// A temporary older than this is left over from a run that was killed.
inline constexpr qint64 kStaleTemporarySeconds = qint64{24} * 60 * 60;

// At start-up: a write past the file-size limit (ulimit -f) then fails with
// its reason instead of ending the program by SIGXFSZ.
void IgnoreFileSizeSignal();

// Refuses anything but a regular file before opening it: a named pipe would
// block until someone writes to it, a device would never end.
Result<QByteArray> ReadWhole(const QString& path, qint64 maxBytes);

// The first `bytes` bytes of a regular file (fewer when it is shorter), with
// the same refusals as ReadWhole: for a look at a file's header.
Result<QByteArray> ReadStart(const QString& path, qint64 bytes);

inline constexpr qint64 kMaxTextFileBytes = qint64{16} * 1024 * 1024;

QString NotARegularFileText();

}  // namespace FileWrite
