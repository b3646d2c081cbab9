/*
 * Makes the audio files the tests read: a silent WAV is written byte by byte, and for FLAC and Ogg
 * it is the temporary source that an external encoder turns into a tagged file. Encoder failures
 * come back as false, so callers have to check the result. Empty texts and zero numbers are not
 * passed to the encoder, which lets a test make files that lack those tags.
 */
#pragma once

#include "support/TempDir.h"

#include <QDataStream>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtEndian>

// The real track lists of other programs, beside the clone (shared/samples).
inline QString SharedSamplesDir() { return SharedSamplePath(QStringLiteral("tracklists")); }

// A silent PCM WAV of `seconds`, at a low rate so that long files stay small.
inline void WriteWav(const QString& path, double seconds, int rate = 100)
{
    // Rounded, not cut: 2.4 seconds at 8000 are 19200 samples. At one byte a sample this is also
    // the size of the data.
    const quint32 samples = quint32(seconds * rate + 0.5);
    QByteArray b;
    auto u32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto u16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8) make 36.
    u32(36 + samples);
    b += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(quint32(rate));
    u32(quint32(rate));  // bytes a second
    u16(1);
    u16(8);
    b += "data";
    u32(samples);
    // 8-bit PCM is unsigned, so silence is the middle value 0x80, not zero.
    b += QByteArray(int(samples), char(0x80));
    WriteBytes(path, b);
}

inline bool HaveProgram(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Runs an encoder with its arguments (no shell); true when it succeeded.
inline bool RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // False when the program could not start as well as when it runs longer than a minute.
    if (!p.waitForFinished(60000))
        return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct AudioTags {
    QString title, artist, album, albumArtist;
    int track = 0;
    int disc = 0;
};

// A FLAC file of `seconds` (44.1 kHz, as flac wants a real rate) with the tags.
inline bool MakeFlac(const QString& path, double seconds, const AudioTags& t)
{
    const QString wav = path + QStringLiteral(".src.wav");
    WriteWav(wav, seconds, 8000);
    QStringList args = {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), path};
    auto tag = [&](const char* key, const QString& v) {
        if (!v.isEmpty())
            args << QStringLiteral("-T") << QStringLiteral("%1=%2").arg(QLatin1String(key), v);
    };
    tag("TITLE", t.title);
    tag("ARTIST", t.artist);
    tag("ALBUM", t.album);
    tag("ALBUMARTIST", t.albumArtist);
    if (t.track)
        tag("TRACKNUMBER", QString::number(t.track));
    if (t.disc)
        tag("DISCNUMBER", QString::number(t.disc));
    args << wav;
    const bool ok = RunTool(QStringLiteral("flac"), args);
    // Removed whether or not the encoder succeeded: the source lies beside the result, and a test
    // that reads the folder would list it as a track.
    QFile::remove(wav);
    return ok;
}

// Makes an Ogg file the same way with oggenc, which takes the disc number as a plain comment;
// t.albumArtist is not written.
inline bool MakeOgg(const QString& path, double seconds, const AudioTags& t)
{
    const QString wav = path + QStringLiteral(".src.wav");
    WriteWav(wav, seconds, 8000);
    QStringList args = {QStringLiteral("-Q"), QStringLiteral("-o"), path};
    if (!t.title.isEmpty())
        args << QStringLiteral("-t") << t.title;
    if (!t.artist.isEmpty())
        args << QStringLiteral("-a") << t.artist;
    if (!t.album.isEmpty())
        args << QStringLiteral("-l") << t.album;
    if (t.track)
        args << QStringLiteral("-N") << QString::number(t.track);
    if (t.disc)
        args << QStringLiteral("-c") << QStringLiteral("DISCNUMBER=%1").arg(t.disc);
    args << wav;
    const bool ok = RunTool(QStringLiteral("oggenc"), args);
    QFile::remove(wav);
    return ok;
}
