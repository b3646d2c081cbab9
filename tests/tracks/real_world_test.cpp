// Track lists as other programs write them: their encodings, data tracks,
// gaps and hidden tracks, several discs and releases, older exports.
#include "document/TextCodec.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tracks;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Renders each track as the index would show it, so one comparison covers number, title, artist
// and length. In the expected texts two spaces stand before the length, and an unknown length
// leaves both out, as in "03 Drei".
QStringList Lines(const TrackList& list)
{
    QStringList out;
    for (std::size_t i = 0; i < list.tracks.size(); ++i)
        out << IndexLine(list, i, LineFormat{});
    return out;
}

QString Own(const char* name) { return FixturePath(QStringLiteral("tracks/") + QLatin1String(name)); }

// Disc and release count from 1, and disc 0 asks for all discs in one list. The defaults are
// spelled out here so that a test names just the choice it is about.
ReadOutcome ReadWith(const QString& path, Encoding encoding = Encoding::Auto, int disc = 1, int release = 1)
{
    ReadOptions options;
    options.encoding = encoding;
    options.disc = disc;
    options.release = release;
    return ReadSource(path, options);
}

// The lines may be fewer than the tracks of the file: the test compares as many as are given and
// does not look at the rest.
struct Listed {
    const char* file;
    bool shared;  // in the shared samples rather than our fixtures
    Encoding encoding;
    const char* title;
    std::vector<const char*> lines;
};

}  // namespace

// The encoding is found from the BOM, the UTF-8, or the guess, and said.
TEST(RealWorldTracks, EncodingsAreFoundAndSaid)
{
    // The title is the album and, where there is one, the artist on a second line after \r\n. The
    // playlist has no common artist, so its title is a single line and the artist stands in the
    // track line instead.
    const Listed cases[] = {
        {"wondering_1252.cue",
         false,
         Encoding::Windows1252,
         "Aqualung – Côté Ouest\r\nJethro Tull",
         {"01 Wond’ring Aloud  1:53", "02 Señor Café  3:17", "03 Über Straße"}},
        {"natsu_eucjp.xmcd",
         false,
         Encoding::EucJp,
         "真夏の夜の夢\r\n夏のバンド",
         {"01 海へ行こう  3:58", "02 花火と①  4:02", "03 帰り道ｶﾀｶﾅ  3:38"}},
        {"utf16le.cue",
         false,
         Encoding::Utf16LE,
         "Ünïcode Sheet\r\n夏のバンド",
         {"01 ひとつめ  3:00", "02 Deux – ♥  1:30", "03 Drei"}},
        {"natsu_sjis.cue", false, Encoding::Cp932, "夏のライブ～東京\r\n夏のバンド", {"01 ﾖｱｹ ①  5:00"}},
        {"party.m3u8", false, Encoding::Utf8, "Party Mix", {"01 Start Up / DJ One  1:01"}},
        {"latin1.xmcd",
         true,
         Encoding::Windows1252,
         "Syvyyden Syli\r\nTuhonvarjo",
         {"01 Syvyyden Syli  5:36", "02 Tyhjyys  4:20", "03 Joutsenen Siivillä  6:56"}},
        {"utf16le_bom.cue", true, Encoding::Utf16LE, "Aqualung\r\nJethro Tull", {"01 Aqualung  6:33"}},
        {"utf16be_bom.cue", true, Encoding::Utf16BE, "Aqualung\r\nJethro Tull", {"01 Aqualung  6:33"}},
        {"natsu_cp932.cue",
         true,
         Encoding::Cp932,
         "夏のドライブ・ミックス\r\n夏のバンド",
         {"01 海へ～はじまり  4:07"}},
    };
    const QString shared = SharedSamplesDir();
    for (const Listed& c : cases) {
        SCOPED_TRACE(c.file);
        // The shared samples may be absent on a machine. Their cases are then passed over, while
        // those on our own fixtures still run.
        if (c.shared && !QDir(shared).exists())
            continue;
        const ReadOutcome r = ReadSource(c.shared ? shared + u'/' + QLatin1String(c.file) : Own(c.file));
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        EXPECT_EQ(EncodingName(r->encoding), EncodingName(c.encoding));
        EXPECT_EQ(TitleText(*r), L(c.title));
        const QStringList lines = Lines(*r);
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines.value(qsizetype(i)), L(c.lines[i]));
    }
}

// The encoding the user chose is taken as it is; one that cannot read the bytes says so.
TEST(RealWorldTracks, ChosenEncoding)
{
    QTemporaryDir tmp;
    const QString sheet = tmp.filePath(QStringLiteral("aloud.cue"));
    // Byte 0x92 is a curly apostrophe in Windows-1252 but the first half of a two-byte character
    // in CP932, so the same sheet reads both ways with different results.
    WriteBytes(sheet,
               "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Wond\x92ring Aloud\"\n    INDEX 01 00:00:00\n");
    const ReadOutcome guessed = ReadSource(sheet);
    ASSERT_TRUE(guessed.ok()) << FailureText(guessed.error()).toStdString();
    EXPECT_EQ(guessed->tracks.front().title, L("Wond’ring Aloud"));
    const ReadOutcome asCp932 = ReadWith(sheet, Encoding::Cp932);
    ASSERT_TRUE(asCp932.ok()) << FailureText(asCp932.error()).toStdString();
    EXPECT_EQ(asCp932->encoding, Encoding::Cp932);
    // In CP932 the byte 0x92 takes the following r (0x72) with it and the pair is 池, so the r is
    // gone. The odd title shows that the chosen encoding was not overruled by the guess.
    EXPECT_EQ(asCp932->tracks.front().title, L("Wond池ing Aloud"));

    const QString path = tmp.filePath(QStringLiteral("undefined.cue"));
    // Windows-1252 assigns no character to byte 0x81. With the encoding chosen by hand this must
    // be an error, neither a replacement character nor a change to another encoding.
    WriteBytes(path, "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"x\x81y\"\n    INDEX 01 00:00:00\n");
    const ReadOutcome bad = ReadWith(path, Encoding::Windows1252);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().reason, L("Windows-1252 では読めない文字があります。"));

    // Names match in upper or lower case, and common aliases lead to the same encoding. ISO-8859-1
    // and latin1 are read as Windows-1252. An unknown or empty name gives no encoding rather than
    // a default.
    struct {
        const char* name;
        std::optional<Encoding> encoding;
    } names[] = {
        {"UTF-8", Encoding::Utf8},
        {"utf8", Encoding::Utf8},
        {"Shift_JIS", Encoding::Cp932},
        {"cp932", Encoding::Cp932},
        {"SJIS", Encoding::Cp932},
        {"euc-jp", Encoding::EucJp},
        {"Windows-1252", Encoding::Windows1252},
        {"ISO-8859-1", Encoding::Windows1252},
        {"latin1", Encoding::Windows1252},
        {"UTF-16LE", Encoding::Utf16LE},
        {"utf-16be", Encoding::Utf16BE},
        {"KOI8-R", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& n : names)
        EXPECT_EQ(EncodingFromName(QLatin1String(n.name)), n.encoding) << n.name;
    // The displayed name of every encoding on offer must be accepted back as input, so a newly
    // added one needs an entry in both directions.
    for (Encoding e : ChoosableEncodings())
        EXPECT_EQ(EncodingFromName(EncodingName(e)), e);
}

// Any track type but AUDIO is a data track and not listed; a number past 99 is refused on its line.
TEST(RealWorldTracks, CueDataTracks)
{
    const ReadOutcome whipper = ReadSource(Own("whipper_data.cue"));
    ASSERT_TRUE(whipper.ok()) << FailureText(whipper.error()).toStdString();
    ASSERT_EQ(whipper->tracks.size(), 12u);
    EXPECT_EQ(whipper->tracks.back().title, QStringLiteral("Song 12"));

    QTemporaryDir tmp;
    // MODE0/9999 shows that the reader keeps no list of data types: whatever is not AUDIO counts
    // as data.
    for (const char* mode : {"MODE1/2352", "MODE2/2048", "MODE2/2324", "CDG", "CDI/2352", "MODE0/9999"}) {
        SCOPED_TRACE(mode);
        const QString path = tmp.filePath(QStringLiteral("data.cue"));
        WriteBytes(path, QStringLiteral("FILE \"a.bin\" BINARY\n  TRACK 01 %1\n    INDEX 01 00:00:00\n"
                                        "  TRACK 02 AUDIO\n    TITLE \"Music\"\n    INDEX 01 10:00:00\n")
                             .arg(QLatin1String(mode))
                             .toUtf8());
        const ReadOutcome r = ReadSource(path);
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        // The sheet's TRACK 02 is listed as 01, because numbers follow the list after the data
        // track is left out. No length appears, since it is the last track and a.bin does not
        // exist.
        EXPECT_EQ(Lines(*r), QStringList{QStringLiteral("01 Music")});
    }
    // What libcue would stumble over (only saying so on the standard error) reaches it in a form it reads.
    const QString odd = tmp.filePath(QStringLiteral("odd.cue"));
    // Four oddities in one sheet: a title ending in a backslash right before its closing quote, a
    // title without quotes, a FLAGS line with two values, and a lone backslash inside a title.
    // Backslashes are ordinary characters in a cue sheet, so each must come back as written.
    WriteBytes(odd,
               "TITLE \"Ends in \\\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE Unquoted words\n"
               "    FLAGS DCP PRE\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"a \\ b\"\n"
               "    INDEX 01 01:00:00\n");
    const ReadOutcome oddRead = ReadSource(odd);
    ASSERT_TRUE(oddRead.ok()) << FailureText(oddRead.error()).toStdString();
    EXPECT_EQ(oddRead->album, L("Ends in \\"));
    // Track 1 gets its minute from the start of track 2. The last track would need the length of
    // a.wav, which is not there.
    EXPECT_EQ(Lines(*oddRead), (QStringList{L("01 Unquoted words  1:00"), L("02 a \\ b")}));

    struct {
        const char* sheet;
        int line;
        const char* reason;
    } bad[] = {
        {"FILE \"a.wav\" WAVE\n  TRACK 100 AUDIO\n", 2, "TRACK の番号は 01 から 99 です: 100"},
        {"FILE \"a.wav\" WAVE\n  TRACK 00 AUDIO\n", 2, "TRACK の番号は 01 から 99 です: 00"},
        {"FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n  FLAGS DCP XYZ\n", 3, "FLAGS に使えない値です: XYZ"},
        {"FILE \"a.wav\" WAVE\n  TRACK x1 AUDIO\n", 2, "TRACK の後に番号と種類（AUDIO など）が要ります。"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.sheet);
        const QString path = tmp.filePath(QStringLiteral("bad.cue"));
        WriteBytes(path, b.sheet);
        const ReadOutcome r = ReadSource(path);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().line, b.line);
        EXPECT_EQ(r.error().reason, L(b.reason));
    }
}

// Lengths as a CD player shows them, an unknown one kept unknown, and the
// audio before track 1 offered as a hidden track.
TEST(RealWorldTracks, CueGapsAndHiddenTracks)
{
    QTemporaryDir tmp;
    // The audio lies in the same folder as the sheet, where its FILE lines are looked up. Real
    // lengths are needed because the last track of a file ends where the file does: with one.wav
    // of 600 s, a track starting at 4:00 lasts 6:00.
    WriteWav(tmp.filePath(QStringLiteral("one.wav")), 600.0);
    WriteWav(tmp.filePath(QStringLiteral("01.wav")), 60.0);
    WriteWav(tmp.filePath(QStringLiteral("02.wav")), 32.0);
    WriteWav(tmp.filePath(QStringLiteral("00.wav")), 45.0);
    // A track runs to the next INDEX 01, so a pregap belongs to the track before it. In the case
    // of the next file, track 1 is 60 s plus the 2 s pregap, 1:02, and track 2 keeps 32 - 2 = 30
    // s. Where the next track has no INDEX 01, or the track's own file is gone, the length stays
    // unknown rather than being pieced together from what is left.
    struct {
        const char* name;
        const char* sheet;
        std::vector<const char*> lines;
        // Taken from the audio before track 1's INDEX 01: 32 s from INDEX 00, 10 s without any
        // INDEX 00, or a whole file of 45 s. An offset of 30 frames is 0.4 s, too short to count
        // as a track.
        qint64 hiddenMs;  // -1: none
    } cases[] = {
        {"no INDEX 01",
         "FILE \"one.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 02:00:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 04:00:00\n",
         {"01 ", "02 ", "03   6:00"},
         -1},
        {"HTOA in INDEX 00",
         "FILE \"one.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:32:00\n"
         "  TRACK 02 AUDIO\n    INDEX 01 05:00:00\n",
         {"01   4:28", "02   5:00"},
         32000},
        {"audio before INDEX 01",
         "FILE \"one.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:10:00\n  TRACK 02 AUDIO\n    INDEX 01 05:00:00\n",
         {"01   4:50", "02   5:00"},
         10000},
        {"a ripper's offset is no track",
         "FILE \"one.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:30\n  TRACK 02 AUDIO\n    INDEX 01 05:00:30\n",
         {"01   5:00", "02   5:00"},
         -1},
        {"pregap at the start of the next file",
         "FILE \"01.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n"
         "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n",
         {"01 01  1:02", "02 02  0:30"},
         -1},
        {"HTOA in a file of its own",
         "FILE \"00.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 00 00:00:00\nFILE \"01.wav\" WAVE\n    INDEX 01 00:00:00\n"
         "FILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
         {"01 01  1:00", "02 02  0:32"},
         45000},
        {"a file that is not there",
         "FILE \"gone.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"02.wav\" WAVE\n  TRACK 02 AUDIO\n"
         "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n",
         {"01 gone", "02 02  0:30"},
         -1},
    };
    // In the offset case the last track lasts 600 - 300.4 = 299.6 s and shows as 5:00, so lengths
    // are rounded to the nearest second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QStringLiteral("sheet.cue"));
        WriteBytes(path, c.sheet);
        const ReadOutcome r = ReadSource(path);
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        QStringList expected;
        for (const char* l : c.lines)
            expected << L(l);
        EXPECT_EQ(Lines(*r), expected);
        // A sheet without a hidden track compares as -1, so one column checks both whether it is
        // there and how long it is.
        EXPECT_EQ(r->hidden ? r->hidden->lengthMs : -1, c.hiddenMs);
        if (r->hidden) {
            // Number 0 keeps it apart from the listed tracks, which start at 1.
            EXPECT_EQ(r->hidden->number, 0);
        }
    }
}

// All three header lines Web MiniDisc Pro has written.
TEST(RealWorldTracks, WebMiniDiscHeaders)
{
    // The six columns that all three headers begin with; the cases add what differs after them.
    const QByteArray common = "INDEX,GROUP RANGE,GROUP NAME,GROUP FULL WIDTH NAME,NAME,FULL WIDTH NAME,";
    // Row 0 describes the disc itself and gives the title; without it the album and artist columns
    // do, as in the 1.4.0 case. Durations are in seconds: 61 is 1:01 and 30.4 is 0:30. A comma
    // inside a field is escaped with a backslash. Where a full-width name is given it wins over
    // the plain one, and an artist shared by the tracks moves up into the title.
    struct {
        const char* name;
        QByteArray content;
        const char* title;
        std::vector<const char*> lines;
        const char* source;
    } cases[] = {
        {"today",
         common + "HIMD ALBUM,HIMD ARTIST,DURATION,ENCODING,BITRATE\n0,0-0,,,Disc,,,,1,,\n"
                  "1,,,,Song\\, One,,,Band,61,SP,292\n2,,,,Two,,,Guest,30.4,LP2,132\n",
         "Disc",
         {"01 Song, One / Band  1:01", "02 Two / Guest  0:30"},
         "SP/LP2"},
        {"1.4.0",
         common + "ALBUM,ARTIST,DURATION,ENCODING,BITRATE\n1,,,,Song,,Album,Band,61,LP4,66\n",
         "Album\r\nBand",
         {"01 Song  1:01"},
         "LP4"},
        {"eight columns",
         common + "DURATION,ENCODING\n0,0-0,,,Old Disc,,1,\n1,,,,Old Song,ｵｰﾙﾄﾞ,125,SP\n",
         "Old Disc",
         {"01 ｵｰﾙﾄﾞ  2:05"},
         "SP"},
    };
    QTemporaryDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QStringLiteral("export.csv"));
        WriteBytes(path, c.content);
        const ReadOutcome r = ReadSource(path);
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        EXPECT_EQ(TitleText(*r), L(c.title));
        QStringList expected;
        for (const char* l : c.lines)
            expected << L(l);
        EXPECT_EQ(Lines(*r), expected);
        // The source names the recording modes found in the tracks, so a disc with both SP and LP2
        // shows them together.
        EXPECT_EQ(SourceText(*r), L(c.source));
    }
    const QString path = tmp.filePath(QStringLiteral("short.csv"));
    // A header of 8 columns with a row of 11 fields, as if rows of the newer form stood under the
    // older header. Reading by position would take the wrong fields for duration and mode, so the
    // row is refused and its line, 2, is named.
    WriteBytes(path, common + "DURATION,ENCODING\n1,,,,Song,,,,10,SP,292\n");
    const ReadOutcome r = ReadSource(path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().line, 2);
    EXPECT_EQ(r.error().reason, L("欄の数が 11 です（8 のはずです）。"));
}

// Only the audio media are discs, only the audio tracks tracks; disc 1 unless asked.
TEST(RealWorldTracks, MusicBrainzDiscs)
{
    // The same release in both formats of the service must give the same result, down to the error
    // text.
    for (const char* file : {"two_discs_dvd.json", "two_discs_dvd.xml"}) {
        SCOPED_TRACE(file);
        const ReadOutcome first = ReadSource(Own(file));
        ASSERT_TRUE(first.ok()) << FailureText(first.error()).toStdString();
        EXPECT_EQ(first->album, L("Deux Disques"));
        EXPECT_EQ(Lines(*first), (QStringList{L("01 Matin  3:20"), L("02 Midi  3:00")}));
        EXPECT_EQ(first->disc, 1);
        // The discs are described even when only one of them is listed, so that another can be
        // offered. Each length is the sum of its own tracks: 3:20 and 3:00 make 380 s, 4:00 and
        // 1:01 make 301 s.
        ASSERT_EQ(first->discs.size(), 2u);
        EXPECT_EQ(first->discs[0].title, L("Le Jour"));
        EXPECT_EQ(first->discs[0].tracks, 2);
        EXPECT_EQ(first->discs[0].lengthMs, 380000);
        EXPECT_EQ(first->discs[1].title, L("La Nuit"));
        EXPECT_EQ(first->discs[1].tracks, 2);
        EXPECT_EQ(first->discs[1].lengthMs, 301000);
        // The track before track 1 is kept apart: it is not among the two lines above, nor in the
        // disc's track count.
        ASSERT_TRUE(first->hidden.has_value());
        EXPECT_EQ(first->hidden->title, L("Caché"));
        EXPECT_EQ(first->hidden->number, 0);

        const ReadOutcome second = ReadWith(Own(file), Encoding::Auto, 2);
        ASSERT_TRUE(second.ok());
        EXPECT_EQ(Lines(*second), (QStringList{L("01 Soir  4:00"), L("02 Minuit  1:01")}));
        // Disc 0 joins the discs into one list, and the result then says disc 0 too.
        const ReadOutcome all = ReadWith(Own(file), Encoding::Auto, 0);
        ASSERT_TRUE(all.ok());
        EXPECT_EQ(all->tracks.size(), 4u);
        EXPECT_EQ(all->disc, 0);
        // 380 s + 301 s = 681 s, or 11:21. The hidden track is not part of the total.
        EXPECT_EQ(FitText(*all), L("4 曲、合計 11:21。60分の MD に入ります。"));
        // A disc past the end is an error that tells how many there are, and does not fall back to
        // the last one.
        const ReadOutcome none = ReadWith(Own(file), Encoding::Auto, 3);
        ASSERT_FALSE(none.ok());
        EXPECT_EQ(none.error().reason, L("ディスク 3 はありません（ディスクは 2 枚です）。"));
    }
}

// A disc-ID lookup offers its releases; the first unless asked.
TEST(RealWorldTracks, DiscIdLookups)
{
    const ReadOutcome first = ReadSource(Own("discid_lookup.json"));
    ASSERT_TRUE(first.ok()) << FailureText(first.error()).toStdString();
    // Each label joins title, artist, date and country. The date is shown as exactly as it is
    // known, so 2010 stands alone as a year.
    EXPECT_EQ(first->releases,
              (QStringList{L("Deux Disques — Zoé (2003-05-01, FR)"), L("Best Of — Zoé & Friends (2010, JP)")}));
    EXPECT_EQ(first->release, 1);
    EXPECT_EQ(first->album, L("Deux Disques"));
    EXPECT_EQ(first->tracks.size(), 2u);
    // The last argument picks the release and the one before it the disc, so this is disc 1 of
    // release 2.
    const ReadOutcome second = ReadWith(Own("discid_lookup.json"), Encoding::Auto, 1, 2);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->album, L("Best Of"));
    EXPECT_EQ(Lines(*second), (QStringList{L("01 Matin  3:20"), L("02 Encore  1:40")}));
    // The release is checked like the disc: 3 of 2 is refused with its own message.
    const ReadOutcome none = ReadWith(Own("discid_lookup.json"), Encoding::Auto, 1, 3);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().reason, L("リリース 3 はありません（リリースは 2 件です）。"));

    const QString shared = SharedSamplesDir();
    // Without the shared samples the test ends here, so checks that do not need them must stand
    // above this line.
    if (!QDir(shared).exists())
        return;
    const ReadOutcome xml = ReadSource(shared + QStringLiteral("/mb_discid_2cd.xml"));
    ASSERT_TRUE(xml.ok()) << FailureText(xml.error()).toStdString();
    EXPECT_EQ(xml->releases.size(), 2);
    EXPECT_EQ(xml->album, L("Live on the Edge of Forever"));
    EXPECT_EQ(xml->discs.size(), 2u);
    EXPECT_TRUE(xml->releases.front().startsWith(L("Live on the Edge of Forever — Symphony X")));
}

TEST(RealWorldTracks, XspfPlaylists)
{
    const ReadOutcome r = ReadSource(Own("roadtrip.xspf"));
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    EXPECT_EQ(r->album, L("Road Trip"));
    // The artists differ between tracks, so each line carries its own and the playlist has no
    // common one. The second entry has no length and shows none.
    EXPECT_EQ(Lines(*r), (QStringList{L("01 Start / Band A  1:01"), L("02 02 No Title / Band B"),
                                      L("03 夏 / Band A  3:00")}));
    const QString shared = SharedSamplesDir();
    if (!QDir(shared).exists())
        return;
    const ReadOutcome s = ReadSource(shared + QStringLiteral("/playlist.xspf"));
    ASSERT_TRUE(s.ok()) << FailureText(s.error()).toStdString();
    EXPECT_EQ(TitleText(*s), L("Baz\r\nBar"));
    // With a single artist throughout, the name goes to the title text and is left out of the
    // line.
    EXPECT_EQ(Lines(*s), QStringList{L("01 Foo  1:00")});
}

namespace {

// A WAV of `seconds` as RF64: its sizes in a ds64 chunk, 0xFFFFFFFF in the RIFF ones.
void WriteRf64(const QString& path, double seconds)
{
    const quint32 rate = 8000;
    // At 8 bits and one channel a sample is one byte, so this number serves both as sample count
    // and as size of the data: 3 s at 8000 Hz are 24000.
    const quint64 samples = quint64(seconds * rate);
    QByteArray b;
    // The numbers are appended in the machine's own byte order, while the format wants
    // little-endian, so these helpers give a valid file on little-endian machines.
    auto u16 = [&](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    auto u32 = [&](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u64 = [&](quint64 v) { b.append(reinterpret_cast<const char*>(&v), 8); };
    b += "RF64";
    // This value says that the size did not fit and must be taken from ds64. A reader that used it
    // literally would take the file for one of 4 GiB.
    u32(0xFFFFFFFF);
    b += "WAVEds64";
    // The chunk's content is three 64-bit sizes and one 32-bit table length, 3 * 8 + 4 = 28 bytes.
    // They stand in fixed order: whole file, data, sample count. The first is left at 0; the
    // length of the audio follows from the other two.
    u32(28);
    u64(0);
    u64(samples);
    u64(samples);
    u32(0);
    b += "fmt ";
    u32(16);
    // PCM, one channel, then sample rate, bytes per second, bytes per sample frame and bits. Rate
    // and bytes per second are equal because a frame is one byte.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    b += "data";
    u32(0xFFFFFFFF);
    // Samples of 8 bits are unsigned in a WAV file, so silence is 0x80 and not 0.
    b += QByteArray(qsizetype(samples), char(0x80));
    WriteBytes(path, b);
}

}  // namespace

// What TagLib reads is read, a length from the stream where the header has
// none, and a folder's files without a reader are listed, not dropped.
TEST(RealWorldTracks, AudioFormats)
{
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    WriteRf64(d.filePath(QStringLiteral("big.wav")), 3.0);
    const ReadOutcome rf64 = ReadSource(d.filePath(QStringLiteral("big.wav")));
    ASSERT_TRUE(rf64.ok()) << FailureText(rf64.error()).toStdString();
    EXPECT_EQ(Lines(*rf64), QStringList{QStringLiteral("01 big  0:03")});

    // The encoder may not be installed; this part is then left out and the rest of the test still
    // holds, as it does for sox below.
    if (HaveProgram(QStringLiteral("flac"))) {
        // Ogg FLAC as a stream writes it: no sample count in STREAMINFO.
        const QString oga = d.filePath(QStringLiteral("stream.oga"));
        const QString wav = d.filePath(QStringLiteral("stream.wav"));
        WriteWav(wav, 4.0, 8000);
        ASSERT_TRUE(
            RunTool(QStringLiteral("flac"),
                    {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("--ogg"), QStringLiteral("-T"),
                     QStringLiteral("TITLE=Stream"), QStringLiteral("-o"), oga, wav}));
        // The folder is read as a whole further down and its tracks are counted, so files used
        // only on the way have to go.
        QFile::remove(wav);
        QByteArray bytes = ReadBytes(oga);
        // STREAMINFO starts after the 4 bytes of the fLaC mark and the 4 bytes of its block
        // header.
        const qsizetype info = bytes.indexOf("fLaC") + 8;
        // If the mark is missing, indexOf gives -1 and info is 7, which stops here before any byte
        // is changed. In an Ogg file other bytes come before the mark, so a found one gives more
        // than 8.
        ASSERT_GT(info, 8);
        // The sample count is the last 36 bits of the 18 bytes: the low half of byte 13 and bytes
        // 14 to 17. The high half of byte 13 belongs to the bits per sample and must be kept. A
        // count of 0 means unknown, so the 4 s can only come from the stream.
        bytes[info + 13] = char(bytes[info + 13] & 0xF0);
        for (int k = 14; k < 18; ++k)
            bytes[info + k] = 0;
        WriteBytes(oga, bytes);
        const ReadOutcome ogg = ReadSource(oga);
        ASSERT_TRUE(ogg.ok()) << FailureText(ogg.error()).toStdString();
        EXPECT_EQ(Lines(*ogg), QStringList{QStringLiteral("01 Stream  0:04")});
        QFile::remove(oga);
    }
    if (HaveProgram(QStringLiteral("sox"))) {
        const QString wav = d.filePath(QStringLiteral("c.wav"));
        WriteWav(wav, 2.0, 8000);
        // The result stays in the folder and is one of the tracks counted at the end; the WAV it
        // was made from is removed.
        ASSERT_TRUE(RunTool(QStringLiteral("sox"), {wav, d.filePath(QStringLiteral("compressed.aifc"))}));
        QFile::remove(wav);
        const ReadOutcome aifc = ReadSource(d.filePath(QStringLiteral("compressed.aifc")));
        ASSERT_TRUE(aifc.ok()) << FailureText(aifc.error()).toStdString();
        EXPECT_EQ(Lines(*aifc), QStringList{QStringLiteral("01 compressed  0:02")});
    }

    // ALAC in an MP4 box (made by ffmpeg: 2.5 s of silence, tagged).
    const ReadOutcome alac = ReadSource(Own("alac.m4a"));
    ASSERT_TRUE(alac.ok()) << FailureText(alac.error()).toStdString();
    EXPECT_EQ(TitleText(*alac), QStringLiteral("ALAC Album\r\nSomeone"));
    // 2.5 s shows as 0:03, so half a second rounds up.
    EXPECT_EQ(Lines(*alac), QStringList{QStringLiteral("01 ALAC Song  0:03")});

    // The content is not real audio: these files are told apart by name. The two audio names are
    // reported as skipped, sorted and not in the order they were written, and the picture is not
    // mentioned at all.
    WriteBytes(d.filePath(QStringLiteral("z.dsf")), "DSD audio");
    WriteBytes(d.filePath(QStringLiteral("bonus.aac")), "AAC audio");
    WriteBytes(d.filePath(QStringLiteral("cover.jpg")), "no audio at all");
    const ReadOutcome folder = ReadSource(tmp.path());
    ASSERT_TRUE(folder.ok()) << FailureText(folder.error()).toStdString();
    EXPECT_EQ(folder->skipped, (QStringList{QStringLiteral("bonus.aac"), QStringLiteral("z.dsf")}));
    // big.wav is there in any case, and compressed.aifc if sox was there to make it. The files
    // listed as skipped do not count as tracks.
    EXPECT_EQ(folder->tracks.size(), HaveProgram(QStringLiteral("sox")) ? 2u : 1u);

    // A second folder, since the first one has readable files. With nothing to list the read
    // fails, and the message names what was found.
    QTemporaryDir only;
    WriteBytes(QDir(only.path()).filePath(QStringLiteral("a.dsf")), "DSD audio");
    const ReadOutcome none = ReadSource(only.path());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().reason, L("このフォルダーには読める音声ファイルがありません（a.dsf）。"));
}

// A title or two is too little for uchardet, which takes short Shift_JIS for
// Windows-1252: the reading that looks like its language wins.
TEST(RealWorldTracks, ShortSheetsInEitherEncoding)
{
    // The codec column both chooses how the title is encoded and is the name the reader must
    // report. 海 and ラブ appear under two encodings, so the same words have to be recognised from
    // different bytes.
    struct {
        const char* title;
        const char* codec;
    } cases[] = {
        {"海", "Shift_JIS"},
        {"ｶｾｯﾄ", "Shift_JIS"},
        {"夏のバンド", "Shift_JIS"},
        {"A面 ①", "Shift_JIS"},
        {"Tokyo 東京", "Shift_JIS"},
        {"ラブ", "Shift_JIS"},
        {"ｶﾗｵｹ Mix", "Shift_JIS"},
        {"Wond’ring Aloud", "Windows-1252"},
        {"Cafés", "Windows-1252"},
        {"Über", "Windows-1252"},
        {"Señor", "Windows-1252"},
        {"Crème brûlée", "Windows-1252"},
        {"Æon Flux", "Windows-1252"},
        {"Déjà vu", "Windows-1252"},
        {"海", "EUC-JP"},
        {"夏のバンド", "EUC-JP"},
        {"ラブ", "EUC-JP"},
    };
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("short.cue"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = L(c.title);
        // Everything around the title is ASCII and so the same in all three encodings. The guess
        // rests on the title alone, which for 海 is two bytes.
        QByteArray bytes = "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"";
        if (QLatin1String(c.codec) == QLatin1String("Shift_JIS")) {
            bytes += *TextCodec::EncodeCp932(title);
        } else if (QLatin1String(c.codec) == QLatin1String("EUC-JP")) {
            QProcess iconv;
            iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                                  QStringLiteral("-t"), QStringLiteral("EUC-JP")});
            iconv.write(title.toUtf8());
            // iconv reads until its input ends; without closing the channel it would wait for more
            // and the next line would time out.
            iconv.closeWriteChannel();
            // iconv is required here, unlike flac and sox: if it cannot start or does not end
            // within 10 s, the test fails.
            ASSERT_TRUE(iconv.waitForFinished(10000));
            bytes += iconv.readAllStandardOutput();
        } else {
            for (QChar ch : title)  // Latin-1 but for ’
                bytes += ch == QChar(0x2019) ? '\x92' : char(ch.unicode());
        }
        bytes += "\"\n    INDEX 01 00:00:00\n";
        WriteBytes(path, bytes);
        const ReadOutcome r = ReadSource(path);
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        EXPECT_EQ(EncodingName(r->encoding), QLatin1String(c.codec));
        // The title is checked besides the encoding, so a right guess with a wrong conversion
        // fails as well.
        EXPECT_EQ(r->tracks.front().title, title);
    }
}
