#pragma once

#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QString>
#include <QStringList>
#include <vector>

// CD images made by the tests: silence of known lengths, with cdrdao TOC
// files or CUE sheets, and CD-Text packs as a drive hands them out.

// A .bin of `frames` frames of silence (2352 bytes each).
inline void WriteSilence(const QString& path, int frames) { WriteBytes(path, QByteArray(frames * 2352, '\0')); }

// A TOC string: each byte as an octal escape, as cdrdao writes them.
inline QByteArray TocString(const QByteArray& bytes)
{
    QByteArray out = "\"";
    for (char c : bytes)
        out += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
    return out + '"';
}

// "mm:ss:ff" of a frame count.
inline QByteArray Msf(int frames)
{
    return QStringLiteral("%1:%2:%3")
        .arg(frames / 75 / 60, 2, 10, QLatin1Char('0'))
        .arg(frames / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(frames % 75, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// One CD-Text pack with its CRC (CRC-16, polynomial 0x1021, inverted).
inline QByteArray Pack(int type, int track, int sequence, int block, bool doubleByte, int position,
                       const QByteArray& text12)
{
    QByteArray p;
    p += char(type);
    p += char(track);
    p += char(sequence);
    p += char((doubleByte ? 0x80 : 0) | (block << 4) | (position & 0x0F));
    p += text12.leftJustified(12, '\0', true);
    quint16 crc = 0;
    for (char c : p) {
        crc ^= quint16(uchar(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    crc = quint16(~crc);
    p += char(crc >> 8);
    p += char(crc & 0xFF);
    return p;
}

// The packs of one field: the strings of tracks 0, 1, ... each ended with
// one zero (two for double-byte text), cut in 12-byte pieces.
inline QByteArray FieldPacks(int type, const std::vector<QByteArray>& strings, int block, bool doubleByte,
                             int& sequence)
{
    QByteArray all;
    std::vector<int> owner;  // the track of each byte
    for (std::size_t t = 0; t < strings.size(); ++t) {
        const QByteArray s = strings[t] + (doubleByte ? QByteArray(2, '\0') : QByteArray(1, '\0'));
        all += s;
        owner.insert(owner.end(), std::size_t(s.size()), int(t));
    }
    QByteArray packs;
    for (qsizetype at = 0; at < all.size(); at += 12) {
        const int track = owner[std::size_t(at)];
        int position = 0;
        for (qsizetype i = at - 1; i >= 0 && owner[std::size_t(i)] == track; --i)
            ++position;
        packs += Pack(type, track, sequence++, block, doubleByte, std::min(position, 15), all.mid(at, 12));
    }
    return packs;
}

// The size information of a block: its character code and each block's language.
inline QByteArray SizeInfoPacks(int block, int charCode, int firstTrack, int lastTrack,
                                const std::vector<int>& languages, int& sequence)
{
    QByteArray info(36, '\0');
    info[0] = char(charCode);
    info[1] = char(firstTrack);
    info[2] = char(lastTrack);
    for (std::size_t i = 0; i < languages.size() && i < 8; ++i)
        info[28 + int(i)] = char(languages[i]);
    QByteArray packs;
    for (int n = 0; n < 3; ++n)
        packs += Pack(0x8F, n, sequence++, block, false, 0, info.mid(n * 12, 12));
    return packs;
}

// A Nero image (5.5 and later): the frames of silence, then the chunks that
// describe the disc: CUEX (each track's index 0 and 1, the lead-out, in LBA),
// DAOX (each track's sector size and mode: 7 audio, 0 data), END!, and last
// "NER5" with the offset of the first chunk. Numbers are big-endian.
inline void WriteNrg(const QString& path, const std::vector<int>& frames, bool audio = true)
{
    auto be = [](quint64 value, int bytes) {
        QByteArray out;
        for (int i = bytes - 1; i >= 0; --i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    auto entry = [&be, audio](int track, int index, int lba) {
        return QByteArray(1, char(audio ? 0x01 : 0x41)) + char(track) + char(index) + '\0' + be(quint32(lba), 4);
    };
    int total = 0;
    for (int f : frames)
        total += f;
    QByteArray cuex = entry(0, 0, -150) + entry(1, 0, -150);
    QByteArray daox = be(0, 4) + QByteArray(13, '\0') + QByteArray(3, '\0') + char(1) + char(frames.size());
    int at = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0)
            cuex += entry(int(i) + 1, 0, at);
        cuex += entry(int(i) + 1, 1, at);
        QByteArray track(12, '\0');  // the ISRC
        track += be(2352, 2) + char(audio ? 7 : 0) + QByteArray(3, '\0');
        track += be(quint64(at) * 2352, 8) + be(quint64(at) * 2352, 8) + be(quint64(at + frames[i]) * 2352, 8);
        daox += track;
        at += frames[i];
    }
    cuex += entry(0xAA, 1, total);
    const QByteArray data(qsizetype(total) * 2352, '\0');
    WriteBytes(path, data + "CUEX" + be(quint64(cuex.size()), 4) + cuex + "DAOX" + be(quint64(daox.size()), 4) +
                         daox + "END!" + be(0, 4) + "NER5" + be(quint64(data.size()), 8));
}

// The MusicBrainz disc ID, computed as MusicBrainz describes it: SHA-1 over
// the hex of the first and last track, the lead-out and 99 offsets, in
// base64 with '.', '_' and '-' for '+', '/' and '='.
inline QString MusicBrainzId(int first, int last, int leadout, const std::vector<int>& offsets)
{
    QByteArray text = QByteArray::number(first, 16).rightJustified(2, '0').toUpper() +
                      QByteArray::number(last, 16).rightJustified(2, '0').toUpper() +
                      QByteArray::number(leadout, 16).rightJustified(8, '0').toUpper();
    for (int i = 0; i < 99; ++i)
        text += QByteArray::number(i < int(offsets.size()) ? offsets[std::size_t(i)] : 0, 16)
                    .rightJustified(8, '0')
                    .toUpper();
    QByteArray b64 = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
    b64.replace('+', '.').replace('/', '_').replace('=', '-');
    return QString::fromLatin1(b64);
}
