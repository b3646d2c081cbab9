#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QString FixturePath(const QString& name) { return QStringLiteral(QORV_FIXTURE_DIR "/") + name; }

// A file of the shared samples beside the clone, too big to keep among our
// fixtures; QORV_SHARED_SAMPLES in the environment says where they are instead.
inline QString SharedSamplePath(const QString& name)
{
    const QString env = qEnvironmentVariable("QORV_SHARED_SAMPLES");
    return (env.isEmpty() ? QStringLiteral(QORV_SHARED_SAMPLES) : env) + QLatin1Char('/') + name;
}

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
