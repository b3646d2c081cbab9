// The table of contents and the CD-Text of a CD, decoded by the program:
// libcdio reads neither the raw packs' Japanese blocks nor a TOC file's
// language blocks as they are.
#include "document/TextCodec.h"
#include "tracks/CdDisc.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace Tracks::Cd {

namespace {

// Turns a table of contents and the CD-Text bytes into track lengths, disc ID input and a track
// list. Text comes in by two routes, a drive's raw packs through DecodePacks or a cdrdao TOC file
// through ParseTocFile. Both first gather undecoded bytes per block and track, and decode them
// only at the end, when the block's character code and language are known. TocForReading uses the
// same tokenizer to rewrite a TOC file for libcdio. ListFor joins the lengths from AudioLengths
// with one block, such as the one ChooseBlock returns. Nothing is kept between calls.
qint64 framesToMs(qint64 frames) { return (frames * 1000 + 37) / kFramesPerSecond; }

// A pack is 4 header bytes, 12 bytes of text and a 2-byte CRC.
constexpr int kPackBytes = 18;
constexpr int kPackText = 12;
constexpr int kMaxTrack = 99;
constexpr int kTypeTitle = 0x80;
constexpr int kTypePerformer = 0x81;
constexpr int kTypeSizeInfo = 0x8F;

// The CRC-16 with polynomial 0x1021, starting from 0 and inverted at the end, as CD-Text packs
// store it. The inversion is part of the stored value, so without it good packs would be rejected.
quint16 crc16(const uchar* data, int size)
{
    quint16 crc = 0;
    for (int i = 0; i < size; ++i) {
        crc ^= quint16(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return quint16(~crc);
}

// Never fails: bytes that are not valid CP932, and character codes other than the three known
// ones, are read as Latin-1, which has a character for each byte.
QString decode(const QByteArray& bytes, int charCode)
{
    if (charCode == MsJis) {
        if (const auto text = TextCodec::DecodeCp932(bytes))
            return *text;
        return QString::fromLatin1(bytes);
    }
    if (charCode == Ascii) {
        QByteArray ascii = bytes;
        for (char& c : ascii)
            if (uchar(c) >= 0x80)
                c = '?';
        return QString::fromLatin1(ascii);
    }
    return QString::fromLatin1(bytes);
}

// A block's texts of one kind, by track (0: the album), decoded; empty ones left out.
void keepDecoded(std::map<int, QString>& field, const std::map<int, QByteArray>& raw, int charCode)
{
    // Leaving an empty text out, instead of storing it, lets ListFor see the track as untitled and
    // use its "Track 01" form.
    for (const auto& [track, bytes] : raw) {
        const QString text = decode(bytes, charCode).trimmed();
        if (track >= 0 && track <= kMaxTrack && !text.isEmpty())
            field[track] = text;
    }
}

}  // namespace

// Gives exactly one entry per audio track, -1 where no length can be told, because ListFor walks
// the result in step with the audio tracks.
std::vector<qint64> AudioLengths(const Toc& toc)
{
    std::vector<qint64> lengths;
    for (std::size_t i = 0; i < toc.tracks.size(); ++i) {
        const TocTrack& t = toc.tracks[i];
        if (!t.audio)
            continue;
        // The last track runs to the lead-out, others to the next track's start. With audio at 0
        // and a data track at 30000, the end becomes 30000 - 11400 = 18600 frames, which is 248000
        // ms. The gap is only taken off if the track still has a positive length afterwards.
        qint64 end = toc.leadout;
        if (i + 1 < toc.tracks.size()) {
            end = toc.tracks[i + 1].start;
            // An enhanced CD's data session follows the audio after its gap.
            if (!toc.tracks[i + 1].audio && end - kSessionGapFrames > t.start)
                end -= kSessionGapFrames;
        }
        // The 37 added in framesToMs is half of 75, so the division rounds to the nearest: 2
        // frames give 2037 / 75 = 27 ms, not 26.
        lengths.push_back(end > t.start ? framesToMs(end - t.start) : -1);
    }
    return lengths;
}

// Audio tracks at 0 and 15000 with a data track at 41400 give an end of 30000 and the offsets
// 30150, 150, 15150. Returns nullopt without audio tracks, when their numbers have a hole, or when
// the end is not after the last audio track's start.
std::optional<DiscIdInput> DiscIdInputFor(const Toc& toc)
{
    DiscIdInput input;
    // Holds the place of the lead-out, which is known only after the loop.
    input.offsets.push_back(0);
    int end = toc.leadout;
    int lastStart = 0;
    for (std::size_t i = 0; i < toc.tracks.size(); ++i) {
        const TocTrack& t = toc.tracks[i];
        if (!t.audio) {
            // The audio session ends before a data track that follows it.
            if (input.last != 0) {
                end = t.start - kSessionGapFrames;
                break;
            }
            // A data track before the first audio track is passed over, so `first` may be greater
            // than 1.
            continue;
        }
        if (input.first == 0)
            input.first = t.number;
        else if (t.number != input.last + 1)
            return std::nullopt;
        input.last = t.number;
        lastStart = t.start;
        input.offsets.push_back(t.start + kLeadInFrames);
    }
    // `first` still being 0 means that no audio track was met.
    if (input.first == 0 || end <= lastStart)
        return std::nullopt;
    input.offsets[0] = end + kLeadInFrames;
    return input;
}

namespace {

// The text of one pack type, gathered over packs: a text ends at a null (two
// in double-byte blocks) and the next track's text begins.
struct PackStream {
    // Bytes of a text not ended yet; they carry over from one pack to the next.
    QByteArray buffer;
    // The track the buffer belongs to, -1 before the first pack.
    int track = -1;
};

// One of the eight blocks (languages) a disc's packs may hold.
struct PackBlock {
    // Set by any title, performer or size pack with a good CRC; blocks without it are skipped.
    bool used = false;
    bool doubleByte = false;
    // The three size packs, by their number, kept apart because together they form one 36-byte
    // table.
    std::array<QByteArray, 3> sizeInfo;
    std::map<int, QByteArray> titles, performers;
    // Titles and performers have a stream each, so an unfinished text of one kind is not mixed
    // with the other.
    PackStream title, performer;
};

// A title or performer pack's twelve bytes added to its block's texts.
void readTextPack(PackBlock& b, const uchar* p, const QByteArray& text)
{
    const bool title = p[0] == kTypeTitle;
    b.used = true;
    // Once one pack carries the flag, the whole block is read in byte pairs.
    if (p[3] & 0x80)
        b.doubleByte = true;
    PackStream& s = title ? b.title : b.performer;
    std::map<int, QByteArray>& field = title ? b.titles : b.performers;
    // The pack's track number is taken only when no text is pending; otherwise the pack continues
    // the text before it. If track 1's pack holds "AB", null, "CD", null, "EFGHIJ", then tracks 1
    // and 2 are stored and "EFGHIJ" waits as track 3 for the next pack.
    if (s.buffer.isEmpty() || s.track < 0)
        s.track = p[1] & 0x7F;
    const int step = b.doubleByte ? 2 : 1;
    for (int i = 0; i + step <= kPackText; i += step) {
        // In a double-byte block a single zero byte does not end the text; both bytes of the pair
        // must be zero.
        const bool end = text[i] == 0 && (step == 1 || text[i + 1] == 0);
        if (!end) {
            s.buffer.append(text.mid(i, step));
            continue;
        }
        // A tab stands for the previous track's text.
        const QByteArray tab = step == 1 ? QByteArray("\t") : QByteArray("\t\t");
        // The previous text was stored with its own tab already replaced, so a run of tabs repeats
        // the same text down the tracks.
        if (s.buffer == tab && field.count(s.track - 1))
            s.buffer = field[s.track - 1];
        if (s.track <= kMaxTrack)
            field[s.track] = s.buffer;
        s.buffer.clear();
        // The next text in this pack belongs to the following track. Null padding after the last
        // text stores empty entries here, which keepDecoded drops.
        ++s.track;
    }
}

// Block `index` decoded by its character code and language.
TextBlock packBlockText(const PackBlock& b, std::size_t index)
{
    TextBlock out;
    // A guess from the double-byte flag, used only when the first size pack, whose first byte is
    // the character code, did not arrive.
    out.charCode = b.doubleByte ? MsJis : Iso8859_1;
    if (!b.sizeInfo[0].isEmpty())
        out.charCode = uchar(b.sizeInfo[0][0]);
    // The size information holds each block's language from its 29th byte.
    const QByteArray info = b.sizeInfo[0] + b.sizeInfo[1] + b.sizeInfo[2];
    // The language is read only when all three size packs are there. The block index is at most 7,
    // so the last byte read is 35 of 0 to 35. Otherwise the language stays 0.
    if (info.size() == qsizetype(3) * kPackText)
        out.language = uchar(info[28 + int(index)]);
    keepDecoded(out.titles, b.titles, out.charCode);
    keepDecoded(out.performers, b.performers, out.charCode);
    return out;
}

}  // namespace

std::vector<TextBlock> DecodePacks(const QByteArray& packs)
{
    std::array<PackBlock, 8> blocks;
    const auto* data = reinterpret_cast<const uchar*>(packs.constData());
    // The division drops an incomplete pack at the end.
    const qsizetype count = packs.size() / kPackBytes;
    for (qsizetype n = 0; n < count; ++n) {
        const uchar* p = data + n * kPackBytes;
        // The CRC covers the header and the text, 16 bytes, and is stored with its high byte
        // first.
        if (crc16(p, 16) != quint16((p[16] << 8) | p[17]))
            continue;
        const int type = p[0];
        // Bits 4 to 6 of the fourth byte are the block number and bit 7 is the double-byte flag:
        // 0x90 is block 1 in double bytes.
        PackBlock& b = blocks[(p[3] >> 4) & 7];
        const QByteArray text(reinterpret_cast<const char*>(p + 4), kPackText);
        if (type == kTypeSizeInfo) {
            if (p[1] < 3)
                b.sizeInfo[p[1]] = text;
            b.used = true;
        } else if (type == kTypeTitle || type == kTypePerformer) {
            readTextPack(b, p, text);
        }
    }
    // Decoding waits until all packs are read, since the size packs may come after the texts whose
    // character code they give.
    std::vector<TextBlock> result;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i].used)
            continue;
        TextBlock out = packBlockText(blocks[i], i);
        // A block with size information but no text is left out, so an empty result lets ReadDisc
        // fall back on libcdio's text.
        if (!out.titles.empty() || !out.performers.empty())
            result.push_back(std::move(out));
    }
    return result;
}

namespace {

// A TOC file in words, strings (escapes resolved to their bytes) and marks.
struct Token {
    enum Kind { Word, String, Mark } kind = Word;
    QByteArray text;
    // For a string, `begin` is at the opening quote and `end` past the closing one, so
    // TocForReading can replace the literal whole.
    qsizetype begin = 0;  // where it stands in the file
    qsizetype end = 0;
};

// Comments and white space yield no token. A string without a closing quote runs to the end of the
// text.
std::vector<Token> tokens(const QByteArray& text)
{
    std::vector<Token> out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n')
                ++i;
        } else if (c == '"') {
            const qsizetype start = i;
            QByteArray s;
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] != '\\' || i + 1 >= n) {
                    s.append(text[i]);
                    continue;
                }
                ++i;
                if (text[i] >= '0' && text[i] <= '7') {
                    int value = 0;
                    // Up to three octal digits make one byte: \202\240 becomes 0x82 0xA0, one
                    // CP932 character.
                    for (int d = 0; d < 3 && i < n && text[i] >= '0' && text[i] <= '7'; ++d, ++i)
                        value = value * 8 + (text[i] - '0');
                    // The digit loop stops after the last digit and the outer loop steps on by
                    // itself, so without this the next character would be lost.
                    --i;
                    s.append(char(value & 0xFF));
                } else {
                    s.append(text[i]);
                }
            }
            ++i;
            out.push_back({Token::String, s, start, std::min(i, n)});
        } else if (c == '{' || c == '}' || c == ':' || c == ',') {
            out.push_back({Token::Mark, QByteArray(1, c), i, i + 1});
            ++i;
        } else if (uchar(c) <= ' ') {
            ++i;
        } else {
            const qsizetype start = i;
            // The first character has already failed the tests above, so the word has at least one
            // character and the scan always moves on.
            while (i < n && uchar(text[i]) > ' ' && !QByteArray("{}:,\"").contains(text[i]))
                ++i;
            out.push_back({Token::Word, text.mid(start, i - start), start, i});
        }
    }
    return out;
}

struct TocBlock {
    // -1 in either field means that the file did not state it; tocBlockText then picks a default.
    int language = -1;
    int charCode = -1;
    std::map<int, QByteArray> titles, performers;
};

// False past the end of the list, so a caller may look ahead without a check of its own.
bool isMark(const std::vector<Token>& t, std::size_t i, const char* s) { return i < t.size() && t[i].text == s; }

// LANGUAGE_MAP { index : code, ... } from the token after the brace; the
// token where it stopped.
std::size_t readLanguageMap(const std::vector<Token>& t, std::size_t i, std::map<int, TocBlock>& blocks)
{
    // Each entry is three tokens, index, colon and code, and a comma between entries is optional.
    for (; i + 2 < t.size() && !isMark(t, i, "}"); i += 3) {
        if (isMark(t, i, ","))
            ++i;
        if (!isMark(t, i + 1, ":"))
            break;
        const int index = t[i].text.toInt();
        const QByteArray& code = t[i + 2].text;
        bool numeric = false;
        int language = code.toInt(&numeric);
        // The code may be a decimal number or a name: 9 and EN both give 0x09, JA gives 0x69, and
        // other names give 0.
        if (!numeric)
            language = code == "EN" ? kLanguageEnglish : code == "JA" ? kLanguageJapanese : 0;
        if (index >= 0 && index < 8)
            blocks[index].language = language;
    }
    return i;
}

// LANGUAGE n { ... } from its brace: the track's title and performer, and the
// character code of SIZE_INFO; the token of the closing brace.
std::size_t readLanguageBlock(const std::vector<Token>& t, std::size_t i, TocBlock& b, int track)
{
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (isMark(t, i, "{")) {
            ++depth;
        } else if (isMark(t, i, "}")) {
            // Returns with `i` on the matching brace; with no such brace it returns the list's
            // size, which also ends the caller's loop.
            if (--depth == 0)
                break;
        } else if (depth == 1 && t[i].kind == Token::Word && i + 1 < t.size()) {
            const QByteArray& key = t[i].text;
            if (t[i + 1].kind == Token::String && track <= kMaxTrack) {
                if (key == "TITLE")
                    b.titles[track] = t[i + 1].text;
                else if (key == "PERFORMER")
                    b.performers[track] = t[i + 1].text;
                // Steps over the value of any key, known or not.
                ++i;
            } else if (key == "SIZE_INFO" && isMark(t, i + 1, "{") && i + 2 < t.size()) {
                // The first number in the braces is the character code. `i` stays on the key, so
                // the loop meets the opening brace itself and the depth stays right.
                b.charCode = t[i + 2].text.toInt();
            }
        }
    }
    return i;
}

TextBlock tocBlockText(const TocBlock& b)
{
    TextBlock out;
    out.language = std::max(b.language, 0);
    // The order is the code stated in SIZE_INFO, then CP932 for a Japanese block, then Latin-1.
    out.charCode = b.charCode >= 0 ? b.charCode : out.language == kLanguageJapanese ? MsJis : Iso8859_1;
    keepDecoded(out.titles, b.titles, out.charCode);
    keepDecoded(out.performers, b.performers, out.charCode);
    return out;
}

}  // namespace

std::vector<TextBlock> ParseTocFile(const QByteArray& text)
{
    const std::vector<Token> t = tokens(text);
    std::map<int, TocBlock> blocks;
    // Counts the TRACK words met so far, so a LANGUAGE block before the first one is the album's,
    // under 0.
    int track = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Strings are skipped, so a title that reads "TRACK" does not count as a track.
        if (t[i].kind != Token::Word)
            continue;
        if (t[i].text == "TRACK") {
            ++track;
        } else if (t[i].text == "LANGUAGE_MAP" && isMark(t, i + 1, "{")) {
            i = readLanguageMap(t, i + 2, blocks);
        } else if (t[i].text == "LANGUAGE" && i + 2 < t.size() && isMark(t, i + 2, "{")) {
            const int index = t[i + 1].text.toInt();
            // The same entry is filled again for each track, so one block gathers the album's and
            // all the tracks' texts of its language.
            if (index >= 0 && index < 8)
                i = readLanguageBlock(t, i + 2, blocks[index], track);
        }
    }
    std::vector<TextBlock> result;
    // The map goes by block index, so ChooseBlock's fallback is the lowest-numbered block with
    // text.
    for (const auto& [index, b] : blocks) {
        if (!b.titles.empty() || !b.performers.empty())
            result.push_back(tocBlockText(b));
    }
    return result;
}

QByteArray TocForReading(const QByteArray& text, const QString& folder)
{
    const std::vector<Token> t = tokens(text);
    QByteArray out;
    // How far the input has been dealt with, copied or dropped. Each edit first copies what lies
    // between here and its own place, so the remaining text passes through byte for byte.
    qsizetype copied = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind == Token::Word && t[i].text == "CD_TEXT" && i + 1 < t.size() && t[i + 1].text == "{") {
            int depth = 0;
            std::size_t j = i + 1;
            for (; j < t.size(); ++j) {
                if (t[j].kind == Token::Mark && t[j].text == "{")
                    ++depth;
                else if (t[j].kind == Token::Mark && t[j].text == "}" && --depth == 0)
                    break;
            }
            out += text.mid(copied, t[i].begin - copied);
            // A CD_TEXT part that is never closed drops the rest of the text.
            copied = j < t.size() ? t[j].end : text.size();
            i = j;
        } else if (t[i].kind == Token::Word &&
                   (t[i].text == "FILE" || t[i].text == "AUDIOFILE" || t[i].text == "DATAFILE") &&
                   i + 1 < t.size() && t[i + 1].kind == Token::String) {
            const Token& name = t[i + 1];
            QString path = QString::fromLocal8Bit(name.text);
            // The copy libcdio opens lies in a temporary folder, where relative names would not be
            // found. With the folder /music, "a.wav" becomes "/music/a.wav"; absolute paths stay.
            if (!path.startsWith(u'/'))
                path = folder + u'/' + path;
            QByteArray quoted = path.toLocal8Bit();
            // The token's escapes were resolved, so they must be put back. Backslashes go first,
            // or those added before the quotes would be doubled.
            quoted.replace("\\", "\\\\").replace("\"", "\\\"");
            out += text.mid(copied, name.begin - copied) + '"' + quoted + '"';
            copied = name.end;
            ++i;
        }
    }
    out += text.mid(copied);
    return out;
}

// The pointer goes into `blocks` and holds only while that vector lives unchanged.
const TextBlock* ChooseBlock(const std::vector<TextBlock>& blocks, bool english)
{
    if (blocks.empty())
        return nullptr;
    const int wanted = english ? kLanguageEnglish : kLanguageJapanese;
    const auto it = std::find_if(blocks.begin(), blocks.end(),
                                 [&](const TextBlock& b) { return b.language == wanted; });
    return it != blocks.end() ? &*it : &blocks.front();
}

QString LanguageName(int language)
{
    switch (language) {
    case kLanguageJapanese: return QCoreApplication::translate("Tracks", "日本語");
    case kLanguageEnglish: return QCoreApplication::translate("Tracks", "英語");
    // Other languages are shown by their code as two hex digits, 8 as "08".
    default: return QCoreApplication::translate("Tracks", "言語 %1").arg(language, 2, 16, QLatin1Char('0'));
    }
}

TrackList ListFor(const Toc& toc, const TextBlock* block)
{
    TrackList list;
    if (block) {
        list.album = block->titles.count(0) ? block->titles.at(0) : QString();
        list.albumArtist = block->performers.count(0) ? block->performers.at(0) : QString();
    }
    const std::vector<qint64> lengths = AudioLengths(toc);
    std::size_t position = 0;
    for (const TocTrack& t : toc.tracks) {
        if (!t.audio)
            continue;
        Track track;
        track.number = t.number;
        // `position` counts audio tracks only, as the lengths do; the index in toc.tracks would be
        // off after a data track.
        track.lengthMs = lengths[position++];
        // Texts are looked up by the track's number on the disc, not by its place in the list.
        if (block && block->titles.count(t.number))
            track.title = block->titles.at(t.number);
        else
            track.title = QStringLiteral("Track %1").arg(t.number, 2, 10, QLatin1Char('0'));
        if (block && block->performers.count(t.number))
            track.artist = block->performers.at(t.number);
        list.tracks.push_back(std::move(track));
    }
    return list;
}

QString CannotReadDiscText() { return QCoreApplication::translate("Tracks", "CD を読み込めませんでした。"); }

}  // namespace Tracks::Cd
