#pragma once

#include <QString>

// The one table that turns the system's error numbers and the database
// engine's result codes into Japanese reasons: no English system text ever
// reaches a message.
namespace FailureReasons {

enum class Access { Read, Write };

// An errno value of a failed file operation.
QString ForErrno(int error, Access access);

// The SQLite result codes the table names, without SQLite's header: extended
// codes keep their primary code in the low byte.
namespace SqliteCode {
inline constexpr int kError = 1;                 // SQLITE_ERROR
inline constexpr int kInternal = 2;              // SQLITE_INTERNAL
inline constexpr int kBusy = 5;                  // SQLITE_BUSY
inline constexpr int kLocked = 6;                // SQLITE_LOCKED
inline constexpr int kNoMem = 7;                 // SQLITE_NOMEM
inline constexpr int kReadOnly = 8;              // SQLITE_READONLY
inline constexpr int kInterrupt = 9;             // SQLITE_INTERRUPT
inline constexpr int kIoErr = 10;                // SQLITE_IOERR
inline constexpr int kCorrupt = 11;              // SQLITE_CORRUPT
inline constexpr int kFull = 13;                 // SQLITE_FULL
inline constexpr int kCantOpen = 14;             // SQLITE_CANTOPEN
inline constexpr int kProtocol = 15;             // SQLITE_PROTOCOL
inline constexpr int kSchema = 17;               // SQLITE_SCHEMA
inline constexpr int kTooBig = 18;               // SQLITE_TOOBIG
inline constexpr int kConstraint = 19;           // SQLITE_CONSTRAINT
inline constexpr int kMismatch = 20;             // SQLITE_MISMATCH
inline constexpr int kMisuse = 21;               // SQLITE_MISUSE
inline constexpr int kNoLfs = 22;                // SQLITE_NOLFS
inline constexpr int kAuth = 23;                 // SQLITE_AUTH
inline constexpr int kRange = 25;                // SQLITE_RANGE
inline constexpr int kNotADb = 26;               // SQLITE_NOTADB
inline constexpr int kReadOnlyCantLock = 520;    // SQLITE_READONLY_CANTLOCK
inline constexpr int kCantOpenIsDir = 526;       // SQLITE_CANTOPEN_ISDIR
inline constexpr int kCantOpenFullPath = 782;    // SQLITE_CANTOPEN_FULLPATH
inline constexpr int kReadOnlyDbMoved = 1032;    // SQLITE_READONLY_DBMOVED
inline constexpr int kReadOnlyCantInit = 1288;   // SQLITE_READONLY_CANTINIT
inline constexpr int kReadOnlyDirectory = 1544;  // SQLITE_READONLY_DIRECTORY
}  // namespace SqliteCode

// An SQLite result code, primary or extended.
QString ForSqlite(int code);

// Paths the system takes at most, in bytes, with the terminating zero.
inline constexpr int kMaxPathBytes = 4096;

}  // namespace FailureReasons
