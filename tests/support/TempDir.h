/*
 * Small file helpers for the tests: paths into the fixture folder, whole-file reads and writes,
 * and temporary folder paths ending in a separator.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QString FixturePath(const QString& name) { return QStringLiteral(QORV_FIXTURE_DIR "/") + name; }

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, just like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

// A directory path ending with the separator, as CurrentDir holds it.
inline QString DirWithSeparator(const QTemporaryDir& dir) { return dir.path() + QDir::separator(); }
