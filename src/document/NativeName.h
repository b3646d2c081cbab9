#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// File names as the system has them: bytes, mostly UTF-8, but a name from a
// Windows disk may be CP932. A name holds its valid UTF-8 as text, and each
// byte that is no part of valid UTF-8 as the lone low surrogate U+DC80 + byte
// (no real text holds one), so every name the system gives goes back to it as
// the bytes it was. Qt's own conversion (QFile::encodeName) would turn such a
// byte into U+FFFD and name another file.
namespace NativeName {

QString Decode(const QByteArray& bytes);
inline QString Decode(const char* bytes) { return Decode(QByteArray(bytes)); }

// The bytes for the system; nullopt when the text holds what no file name can
// (a NUL, a surrogate that stands for no byte of a name).
std::optional<QByteArray> Encode(const QString& name);

// The name for a person to read: a name that is not UTF-8 read as CP932 where
// its bytes are CP932 text, other such bytes as \xNN; control characters (a
// newline) as \n, \t, \r or \xNN, so a name always shows on one line.
QString Display(const QString& name);

// The absolute, clean path by its text alone (QFileInfo::absoluteFilePath
// makes a relative path absolute through Qt's own conversion, U+FFFD and all).
QString Absolute(const QString& path);

// Looked up by the name's own bytes (QFileInfo would look up another name).
bool IsFolder(const QString& path);
// The absolute path without links, dots or doubled separators, for a path
// that exists; nullopt otherwise.
std::optional<QString> Canonical(const QString& path);

}  // namespace NativeName
