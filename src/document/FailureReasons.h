#pragma once

#include <QString>

// The one table that turns the system's error numbers and the database
// engine's result codes into Japanese reasons: no English system text ever
// reaches a message.
namespace FailureReasons {

enum class Access { Read, Write };

// An errno value of a failed file operation.
QString ForErrno(int error, Access access);

// An SQLite result code, primary or extended.
QString ForSqlite(int code);

// Paths the system takes at most, in bytes, with the terminating zero.
inline constexpr int kMaxPathBytes = 4096;

}  // namespace FailureReasons
