// The CD reader: images made here, CD-Text from TOC files and from raw packs,
// and the disc ID checked against one computed from the offsets.
#include "document/TextCodec.h"
#include "tracks/CdDisc.h"
#include "tracks/CdImages.h"
#include "tracks/ScriptedDrive.h"
#include "tracks/SourceReading.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tracks;

namespace {

// The result is dereferenced unchecked, so each text passed in must have a CP932 form. The kana,
// kanji and full-width ～ used in this file do.
QByteArray Sjis(const char* utf8) { return *TextCodec::EncodeCp932(QString::fromUtf8(utf8)); }

// Three audio tracks of 4500, 11287 and 4538 frames (1:00, 2:30.49, 1:00.51).
constexpr int kFrames[] = {4500, 11287, 4538};

// A TOC file as cdrdao writes it: an English and a Japanese block.
QByteArray BilingualToc()
{
    // The language map ties block 0 to EN and block 1 to code 105, which the reader has to report
    // as kLanguageJapanese. The English texts are quoted by hand; the Shift_JIS bytes go through
    // TocString, which has to supply the quotes itself, since none are written around its result.
    QByteArray toc =
        "CD_DA\n\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n    1 : 105\n  }\n"
        "  LANGUAGE 0 {\n    TITLE \"Summer Songs\"\n    PERFORMER \"The Band\"\n  }\n"
        "  LANGUAGE 1 {\n    TITLE " +
        TocString(Sjis("夏の歌")) + "\n    PERFORMER " + TocString(Sjis("楽団")) + "\n  }\n}\n";
    // The C++ escapes leave \"High\" in the TOC text, so the reader must drop the backslashes to
    // give Noon "High".
    const char* english[] = {"Sunrise", "Noon \\\"High\\\"", "Dusk"};
    const char* japanese[] = {"日の出", "真昼", "夕暮れ～"};
    int at = 0;
    for (int i = 0; i < 3; ++i) {
        // The two times are the track's start in disc.bin and its length. With kFrames the starts
        // are 0, 4500 and 15787, so the tracks lie end to end without gaps.
        toc += "\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"" + QByteArray(english[i]) +
               "\"\n  }\n  LANGUAGE 1 {\n    TITLE " + TocString(Sjis(japanese[i])) + "\n  }\n}\n" +
               "FILE \"disc.bin\" " + Msf(at) + " " + Msf(kFrames[i]) + "\n";
        at += kFrames[i];
    }
    return toc;
}

// The folder is deleted with the object, so an Image has to outlive each ReadDisc call on a path
// it gave out.
struct Image {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Writes the sheet and the silent data it refers to, then returns the sheet's path so that the
    // call can stand inside ReadDisc(...).
    QString write(const char* name, const QByteArray& text)
    {
        // libcdio looks for a sheet's data beside it under the sheet's name.
        const QString bin = QFileInfo(path(name)).completeBaseName() + QStringLiteral(".bin");
        // Each file gets 4500 + 11287 + 4538 = 20325 frames, enough for the sheets written through
        // here. For disc.toc both names are disc.bin and it is simply written twice; for plain.toc
        // they are disc.bin, which the sheet names, and plain.bin.
        for (const QString& data : {path("disc.bin"), dir.filePath(bin)})
            WriteSilence(data, kFrames[0] + kFrames[1] + kFrames[2]);
        WriteBytes(path(name), text);
        return path(name);
    }
};

QStringList Titles(const TrackList& list)
{
    QStringList titles;
    for (const Track& t : list.tracks)
        titles << t.title;
    return titles;
}

std::vector<qint64> Lengths(const TrackList& list)
{
    std::vector<qint64> lengths;
    for (const Track& t : list.tracks)
        lengths.push_back(t.lengthMs);
    return lengths;
}

}  // namespace

TEST(CdDisc, TocImageWithBothLanguages)
{
    Image image;
    const auto disc = Cd::ReadDisc(image.write("disc.toc", BilingualToc()));
    ASSERT_TRUE(disc) << disc.error().reason.toStdString();
    // An assertion rather than an expectation, because the lines below index both blocks.
    ASSERT_EQ(disc->text.size(), 2u);
    EXPECT_EQ(disc->text[0].language, Cd::kLanguageEnglish);
    EXPECT_EQ(disc->text[1].language, Cd::kLanguageJapanese);
    EXPECT_EQ(disc->text[1].charCode, Cd::MsJis);

    // The same disc is listed once per language: the flag passed to ChooseBlock picks the block,
    // and album, artist and titles must then all come from that block.
    const struct {
        bool english;
        QString album, artist;
        QStringList titles;
    } cases[] = {
        {false, QStringLiteral("夏の歌"), QStringLiteral("楽団"), {"日の出", "真昼", "夕暮れ～"}},
        {true, QStringLiteral("Summer Songs"), QStringLiteral("The Band"), {"Sunrise", "Noon \"High\"", "Dusk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const TrackList list = Cd::ListFor(disc->toc, Cd::ChooseBlock(disc->text, c.english));
        EXPECT_EQ(list.album, c.album);
        EXPECT_EQ(list.albumArtist, c.artist);
        EXPECT_EQ(Titles(list), c.titles);
        // A frame is 1/75 s and lengths are rounded to the nearest millisecond: 11287 frames are
        // 150493.3 ms and give 150493, 4538 frames are 60506.7 ms and give 60507. Cutting off the
        // fraction would fail on the third track. The language does not affect the lengths.
        EXPECT_EQ(Lengths(list), (std::vector<qint64>{60000, 150493, 60507}));
    }
}

TEST(CdDisc, WithoutCdTextTracksAreNumbered)
{
    Image image;
    // The same three tracks as in BilingualToc, but with no CD_TEXT block, so the names have to
    // come from the track numbers.
    QByteArray toc = "CD_DA\n";
    int at = 0;
    for (int frames : kFrames) {
        toc += "TRACK AUDIO\nFILE \"disc.bin\" " + Msf(at) + " " + Msf(frames) + "\n";
        at += frames;
    }
    const auto disc = Cd::ReadDisc(image.write("plain.toc", toc));
    ASSERT_TRUE(disc) << disc.error().reason.toStdString();
    EXPECT_TRUE(disc->text.empty());
    // ChooseBlock gets an empty list here, and ListFor must accept whatever it returns for that.
    // Titles fall back to the number; the album stays empty rather than getting a made-up name.
    const TrackList list = Cd::ListFor(disc->toc, Cd::ChooseBlock(disc->text, false));
    EXPECT_EQ(Titles(list), (QStringList{"Track 01", "Track 02", "Track 03"}));
    EXPECT_TRUE(list.album.isEmpty());
}

TEST(CdDisc, CueSheetInShiftJis)
{
    Image image;
    // The whole sheet is encoded, not just the titles, so its bytes are Shift_JIS throughout.
    // Nothing in it names the encoding.
    const QByteArray cue = Sjis(
        "TITLE \"夏の歌\"\nPERFORMER \"楽団\"\nFILE \"disc.bin\" BINARY\n"
        "  TRACK 01 AUDIO\n    TITLE \"日の出\"\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    TITLE \"真昼\"\n    INDEX 01 01:00:00\n");
    const auto disc = Cd::ReadDisc(image.write("disc.cue", cue));
    ASSERT_TRUE(disc) << disc.error().reason.toStdString();
    const TrackList list = Cd::ListFor(disc->toc, Cd::ChooseBlock(disc->text, false));
    EXPECT_EQ(list.album, QStringLiteral("夏の歌"));
    EXPECT_EQ(Titles(list), (QStringList{"日の出", "真昼"}));
    // Track 1 ends where track 2 has its INDEX 01, at one minute, or 4500 frames. The last track
    // would run to the end of the data file, and its length is not checked.
    EXPECT_EQ(Lengths(list)[0], 60000);
}

TEST(CdDisc, DiscIdFromTheOffsets)
{
    Image image;
    const auto disc = Cd::ReadDisc(image.write("disc.toc", BilingualToc()));
    ASSERT_TRUE(disc);
    // Disc ID offsets count from 150 frames (2 s) before the first track's audio. The lead-out is
    // therefore 20325 + 150 = 20475, and the tracks start at 150, 4650 and 15937.
    const int leadout = kFrames[0] + kFrames[1] + kFrames[2] + 150;
    EXPECT_EQ(disc->discId, MusicBrainzId(1, 3, leadout, {150, 150 + kFrames[0], 150 + kFrames[0] + kFrames[1]}));
    // The ID is a SHA-1 digest of 20 bytes in base64, which takes 28 characters including the
    // padding.
    EXPECT_EQ(disc->discId.size(), 28);
}

// A Nero image made here: its table of contents and disc ID as libcdio reads
// them; one of data tracks only is no music CD.
TEST(CdDisc, NeroImage)
{
    Image image;
    const QString audio = image.path("disc.nrg");
    // The image is written by path alone, without Image::write, so no .bin lies beside it and the
    // reader has the .nrg file only.
    WriteNrg(audio, {4500, 6760});
    const auto disc = Cd::ReadDisc(audio);
    ASSERT_TRUE(disc) << disc.error().reason.toStdString();
    EXPECT_TRUE(disc->text.empty());
    const TrackList list = Cd::ListFor(disc->toc, nullptr);
    EXPECT_EQ(Titles(list), (QStringList{"Track 01", "Track 02"}));
    // 6760 frames are 90133.3 ms, rounded down to 90133.
    EXPECT_EQ(Lengths(list), (std::vector<qint64>{60000, 90133}));
    EXPECT_EQ(disc->discId, MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}));

    const QString data = image.path("data.nrg");
    // The last argument turns the single track into a data track. The image itself is readable, so
    // the refusal must come from finding no audio track.
    WriteNrg(data, {4500}, false);
    const auto refused = Cd::ReadDisc(data);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, QStringLiteral("音楽 CD ではありません（音声のトラックがありません）。"));
}

TEST(CdDisc, DataTracksAreLeftOut)
{
    // An enhanced CD: the data session after the audio's gap.
    const Cd::Toc toc{{{1, 0, true}, {2, 4500, true}, {3, 30000, false}}, 40000};
    const TrackList list = Cd::ListFor(toc, nullptr);
    EXPECT_EQ(Titles(list), (QStringList{"Track 01", "Track 02"}));
    // The last audio track ends before the gap of 11400 frames, not where the data track starts:
    // 30000 - 11400 = 18600, less its start at 4500, leaves 14100 frames or 188000 ms.
    EXPECT_EQ(Lengths(list), (std::vector<qint64>{60000, (30000 - 11400 - 4500) * 1000 / 75}));
    const auto input = Cd::DiscIdInputFor(toc);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->last, 2);
    // The first entry is the lead-out, then come the track starts. The audio session's end is
    // used, 18600 + 150 = 18750, and not the disc's 40000, so the data track has no part in the
    // ID.
    EXPECT_EQ(input->offsets, (std::vector<int>{30000 - 11400 + 150, 150, 4650}));
}

TEST(CdDisc, RawPacksInEveryCharacterCode)
{
    // One counter serves the packs of all three blocks, so their sequence numbers are not meant to
    // restart with each block.
    int sequence = 0;
    QByteArray packs;
    // Block 0: English in ISO-8859-1; block 1: Japanese in MS-JIS, double-byte.
    packs += FieldPacks(0x80, {"Caf\xE9 Album", "Premi\xE8re", "Second song title", "Third"}, 0, false, sequence);
    packs += FieldPacks(0x81, {"Artist", "\t", "Guest"}, 0, false, sequence);
    // The size information carries the block's character code, its first and last track and the
    // language of each block. The decoder needs it to know how to read the text bytes.
    packs += SizeInfoPacks(0, Cd::Iso8859_1, 1, 3, {Cd::kLanguageEnglish, Cd::kLanguageJapanese}, sequence);
    // A pack holds 12 bytes of text. The third title has 9 double-byte characters, 18 bytes, so it
    // must be joined from more than one pack before it is decoded.
    packs += FieldPacks(0x80, {Sjis("夏の歌"), Sjis("日の出"), Sjis("真昼の長い長い曲名"), Sjis("夕暮れ")}, 1,
                        true, sequence);
    packs += SizeInfoPacks(1, Cd::MsJis, 1, 3, {Cd::kLanguageEnglish, Cd::kLanguageJapanese}, sequence);
    // Block 2: ASCII, with a pack whose CRC does not match.
    QByteArray ascii = FieldPacks(0x80, {"Plain", "One"}, 2, false, sequence);
    ascii += SizeInfoPacks(2, Cd::Ascii, 1, 1, {Cd::kLanguageEnglish, Cd::kLanguageJapanese, 0x08}, sequence);
    // A title for track 2 of block 2, valid until the next line changes it.
    QByteArray broken = Pack(0x80, 2, sequence++, 2, false, 0, "Broken");
    // A pack is 18 bytes and the last two are its CRC. Flipping one bit of byte 17 leaves the text
    // intact, so only the checksum can give the pack away.
    broken[17] = char(broken[17] ^ 1);
    packs += ascii + broken;

    const std::vector<Cd::TextBlock> blocks = Cd::DecodePacks(packs);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].language, Cd::kLanguageEnglish);
    EXPECT_EQ(blocks[0].titles.at(0), QStringLiteral("Café Album"));
    EXPECT_EQ(blocks[0].titles.at(1), QStringLiteral("Première"));
    EXPECT_EQ(blocks[0].titles.at(2), QStringLiteral("Second song title"));
    EXPECT_EQ(blocks[0].performers.at(1), QStringLiteral("Artist"));  // a tab repeats the one before
    EXPECT_EQ(blocks[1].language, Cd::kLanguageJapanese);
    EXPECT_EQ(blocks[1].charCode, Cd::MsJis);
    EXPECT_EQ(blocks[1].titles.at(0), QStringLiteral("夏の歌"));
    EXPECT_EQ(blocks[1].titles.at(2), QStringLiteral("真昼の長い長い曲名"));
    EXPECT_EQ(blocks[1].titles.at(3), QStringLiteral("夕暮れ"));
    EXPECT_EQ(blocks[2].charCode, Cd::Ascii);
    EXPECT_EQ(blocks[2].titles.at(1), QStringLiteral("One"));
    EXPECT_EQ(blocks[2].titles.count(2), 0u);  // the broken pack is left out

    // ChooseBlock returns a pointer into the vector, so the addresses are compared and the blocks
    // must outlive the result. Block 2 is there as well, but must not be picked for either
    // language.
    EXPECT_EQ(Cd::ChooseBlock(blocks, false), &blocks[1]);
    EXPECT_EQ(Cd::ChooseBlock(blocks, true), &blocks[0]);
}

TEST(CdDisc, FailuresSayWhy)
{
    Image image;
    const QByteArray dataOnly = "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
    // Building the table also writes the files. The four sources fail at different stages: a kind
    // of file that is not accepted, a path with nothing there, a sheet that reads but has a data
    // track alone, and a .toc whose content does not parse.
    const struct {
        QString source;
        QString reason;
    } cases[] = {
        {image.write("disc.iso", "x"),
         QStringLiteral("CD のイメージファイルではありません（cdrdao の .toc、.cue と .bin、.nrg を読めます）。")},
        {image.path("missing.toc"), QStringLiteral("ドライブもイメージファイルも見つかりません。")},
        {image.write("data.cue", dataOnly),
         QStringLiteral("音楽 CD ではありません（音声のトラックがありません）。")},
        {image.write("bad.toc", "not a toc file"), QStringLiteral("CD のイメージとして読めません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const auto disc = Cd::ReadDisc(c.source);
        ASSERT_FALSE(disc);
        EXPECT_EQ(disc.error().reason, c.reason);
        // The action is the same for each failure; the reason is what tells them apart.
        EXPECT_EQ(disc.error().action, QStringLiteral("CD を読み込めませんでした。"));
    }
}

// A drive: each state it can be in has its own message; one that spins up
// is asked again until it is ready or the read is cancelled.
TEST(CdDisc, DriveStatesSayWhy)
{
    const QString busy = QStringLiteral(
        "ドライブが使用中です。ほかのプログラムが使い終わってから読み込んでください。");
    // The answer receives the number of the read, counted from 0. With call < 3, reads 0 to 2 say
    // the drive is not ready and read 3 says it is busy, so the wait must end with the new error
    // and not with the timeout message. The last case cuts the wait to 50 ms, which the message
    // rounds up to one second.
    const struct {
        const char* name;
        std::function<Result<Cd::RawDisc>(int)> answer;
        QString reason;
        int spinUp = Cd::kSpinUpMs;
    } cases[] = {
        {"no disc", [](int) { return ScriptedDrive::Failing(ENOMEDIUM); },
         QStringLiteral("ドライブに CD が入っていません。")},
        {"busy", [](int) { return ScriptedDrive::Failing(EBUSY); }, busy},
        {"data disc", [](int) { return ScriptedDrive::TwoTracks(false); },
         QStringLiteral("音楽 CD ではありません（音声のトラックがありません）。")},
        {"no permission", [](int) { return ScriptedDrive::Failing(EACCES); },
         QStringLiteral("CD ドライブを読む権限がありません（cdrom グループに入っているか確かめてください）。")},
        {"broken", [](int) { return ScriptedDrive::Failing(EIO); }, QStringLiteral("CD ドライブを開けません。")},
        {"spins up, then busy", [](int call) { return ScriptedDrive::Failing(call < 3 ? EAGAIN : EBUSY); }, busy},
        {"never ready", [](int) { return ScriptedDrive::Failing(EAGAIN); },
         QStringLiteral("1 秒待ってもドライブの準備ができません。CD を入れ直してから読み込んでください。"), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadDisc is not handed the drive: the object has to stand in for the real one while it
        // exists. A new one for each case also starts the count of reads afresh.
        ScriptedDrive drive;
        drive.answer = c.answer;
        drive.spinUp = c.spinUp;
        const auto disc = Cd::ReadDisc(QStringLiteral("/dev/sr0"));
        ASSERT_FALSE(disc);
        EXPECT_EQ(disc.error().reason, c.reason);
        EXPECT_EQ(disc.error().path, QStringLiteral("/dev/sr0"));
        EXPECT_EQ(disc.error().action, QStringLiteral("CD を読み込めませんでした。"));
    }
}

TEST(CdDisc, DriveSpinningUpIsWaitedFor)
{
    ScriptedDrive drive;
    // Reads 0 to 4 find the drive not ready and read 5 succeeds, which makes the six reads
    // expected below.
    drive.answer = [](int call) { return call < 5 ? ScriptedDrive::Failing(EAGAIN) : ScriptedDrive::TwoTracks(); };
    const auto disc = Cd::ReadDisc(QStringLiteral("/dev/sr0"));
    ASSERT_TRUE(disc) << disc.error().reason.toStdString();
    EXPECT_EQ(drive.reads, 6);
    EXPECT_EQ(Lengths(Cd::ListFor(disc->toc, nullptr)), (std::vector<qint64>{60000, 90000}));

    // Cancelled while it spins up: no more asking.
    ReadWatch watch;
    // The watch is registered by address, and ReadDisc finds it there rather than through a
    // parameter.
    SetCurrentWatch(&watch);
    ScriptedDrive slow;
    // The cancel comes from inside read 2, which still answers EAGAIN. A reader that ignored the
    // watch would go on asking; one that checks it stops after reads 0, 1 and 2.
    slow.answer = [&watch](int call) {
        if (call == 2)
            watch.cancel();
        return ScriptedDrive::Failing(EAGAIN);
    };
    const auto cancelled = Cd::ReadDisc(QStringLiteral("/dev/sr0"));
    // Cleared before the assertions, since a failing ASSERT leaves the function and the registered
    // pointer would then outlive the watch.
    SetCurrentWatch(nullptr);
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error().reason, QStringLiteral("キャンセルしました。"));
    EXPECT_EQ(slow.reads, 3);
}
