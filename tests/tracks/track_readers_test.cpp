/*
 * Drives track lists from source to label: ReadSource or ReadSources turns a sheet, CSV, playlist,
 * xmcd, XML, JSON or folder into a TrackList or a failure, and Apply writes the list into a
 * LabelDocument according to a fill choice and a line format. The table tests share BaseDocument,
 * which seeds the label with recognisable old values, and Check, which runs the path from file to
 * filled label. The failure cases write small broken files into a temporary folder and pin down
 * the path, line and wording of the error. The remaining tests build a TrackList by hand, or sort
 * plain names, to exercise formatting, disc fitting and natural ordering without a file. Expected
 * strings are compared exactly, down to the double space before a time and the CR LF between
 * lines.
 */
#include "document/LabelDocument.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Tracks;

namespace {

// These values stand for text already on the label. An expectation that names one of them says
// that the fill must leave that field alone, which an empty seed could not tell apart from a field
// that was cleared.
const QString kOldTitle = QStringLiteral("前のタイトル");
const QString kOldRear = QStringLiteral("前の背表紙");
const QString kOldTime = QStringLiteral("前の時間");
const QString kOldSource = QStringLiteral("CD");

// ResetToDefaults has to run before the assignments, since it would otherwise wipe the seeded
// values. Fields not assigned here keep their defaults, and Check uses some of them to see that a
// fill does not touch the look of the label.
LabelDocument BaseDocument()
{
    LabelDocument doc;
    EditorState state;
    ResetToDefaults(doc, state);
    doc.TitleText = kOldTitle;
    doc.RearTitle = kOldRear;
    doc.IndexText = QStringLiteral("前の曲");
    doc.DiscTime = kOldTime;
    doc.SourceName = kOldSource;
    return doc;
}

struct Expected {
    QString title;
    QString rear;
    QStringList lines;  // every line, or the first ones and the last when `lineCount` is set
    QString time;
    // Zero asks for an exact match of the whole list. Any other value is the full number of lines,
    // and `lines` is then just a sample of them.
    int lineCount = 0;
};

// Reads the source, fills a label with the defaults and compares.
void Check(const QString& path, const Expected& e, const ReadOptions& options = {})
{
    // The ASSERT macros return from Check alone, so a source that cannot be read ends its own case
    // and the caller's loop goes on to the next one. The check on `r` must come first because `*r`
    // is used below.
    const ReadOutcome r = ReadSource(path, options);
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    LabelDocument doc = BaseDocument();
    const LabelDocument before = doc;
    ASSERT_TRUE(Apply(doc, *r, DefaultFill(*r), LineFormat{}));
    EXPECT_EQ(doc.TitleText, e.title);
    EXPECT_EQ(doc.RearTitle, e.rear);
    // The index text is one string with CR LF between tracks and none after the last. A trailing
    // line end would add an empty string to the list and fail the comparison.
    const QStringList lines = doc.IndexText.split(QStringLiteral("\r\n"));
    if (e.lineCount == 0) {
        EXPECT_EQ(lines, e.lines);
    } else {
        EXPECT_EQ(lines.size(), e.lineCount);
        // value() gives an empty string for an index past the end, so a result that is too short
        // shows up as a failed comparison instead of an out-of-range access.
        for (qsizetype i = 0; i + 1 < e.lines.size(); ++i)
            EXPECT_EQ(lines.value(i), e.lines[i]);
        EXPECT_EQ(lines.value(lines.size() - 1), e.lines.last());
    }
    // A list with an untimed track is expected to keep kOldTime, as in live.cue, whose third line
    // has no length. Where the lengths are known, the smallest disc that holds the total is
    // expected: disc.csv has 2:05 + 60:00 + 0:00 = 62:05, which gives 74min.
    EXPECT_EQ(doc.DiscTime, e.time);
    EXPECT_EQ(doc.SourceName, kOldSource) << "the source is filled only when asked";
    EXPECT_EQ(doc.IndexFontName, before.IndexFontName);
    EXPECT_EQ(doc.SealShape, before.SealShape);
    EXPECT_EQ(doc.TitleColor, before.TitleColor);
}

struct Case {
    const char* file;
    Expected expected;
    // Passed on as ReadOptions::disc. For release.json, 1 yields the two tracks of the first disc,
    // 3:02 in all and so 60min, while 0 yields the tracks of both discs, 63:02 and so 74min.
    int disc = 1;
};

// Keeps the tables short. The narrow literals hold Japanese text, so they must be decoded as
// UTF-8; a Latin-1 conversion would garble it.
const QString L(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(TrackSources, OwnFixtures)
{
    const Case cases[] = {
        {"live.cue",
         {L("Live at Test Hall\r\nThe Testers"),
          L("Live at Test Hall"),
          {L("01 Opening  4:00"), L("02 Duet, Part 1 / The Testers & Guest  5:15"), L("03 Encore")},
          kOldTime}},
        {"natsu_sjis.cue",
         {L("夏のライブ～東京\r\n夏のバンド"),
          L("夏のライブ～東京"),
          {L("01 ﾖｱｹ ①  5:00"), L("02 海へ  4:31"), L("03 帰り道 / ゲスト")},
          kOldTime}},
        {"disc.csv",
         {L("わたしのミックス"),
          L("わたしのミックス"),
          {L("01 Hello, World  2:05"), L("02 東京  60:00"), L("03 Last  0:00")},
          L("74min")}},
        {"party.m3u8",
         {L("Party Mix"),
          L("Party Mix"),
          {L("01 Start Up / DJ One  1:01"), L("02 Untimed Song"), L("03 夏の終わり / DJ Two  2:00")},
          kOldTime}},
        {"various.xmcd",
         {L("Summer Hits 2024"),
          L("Summer Hits 2024"),
          {L("01 First Song / Band A  3:00"), L("02 Second \\ Song / Band B  4:00"),
           L("03 Longer Song / Band A  4:38")},
          L("60min")}},
        {"release.json",
         {L("Two Discs\r\nAlpha & Beta"),
          L("Two Discs"),
          {L("01 One Line  1:01"), L("02 Two / Alpha  2:01"), L("03 Three  60:00")},
          L("74min")},
         0},
        {"release.json",
         {L("Two Discs\r\nAlpha & Beta"),
          L("Two Discs"),
          {L("01 One Line  1:01"), L("02 Two / Alpha  2:01")},
          L("60min")}},
        {"release.xml",
         {L("Night & Day\r\nGamma feat. Delta"),
          L("Night & Day"),
          {L("01 夜  4:00"), L("02 昼 / Epsilon  3:01")},
          L("60min")}},
    };
    // The trace names the file in any failure reported from inside Check, whose own line numbers
    // are the same for all cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ReadOptions options;
        options.disc = c.disc;
        Check(FixturePath(QStringLiteral("tracks/") + QLatin1String(c.file)), c.expected, options);
    }
}

TEST(TrackSources, RealSamples)
{
    const QString dir = SharedSamplesDir();
    // The shared samples are optional: where the folder is absent the test counts as skipped, not
    // failed. The macro must expand to a string literal, since it is joined to its neighbours at
    // compile time.
    if (!QDir(dir).exists())
        GTEST_SKIP() << "no shared samples at " << dir.toStdString() << " (" QORV_SAMPLES_HINT ")";
    // Title and time are decided separately. cure.cue has neither an album title nor a last
    // length, so title, rear title and time all stay old. sample.m3u8 also leaves both titles, yet
    // its 4:56 + 3:33 = 8:29 still sets 60min.
    const Case cases[] = {
        {"cure.cue", {kOldTitle, kOldRear, {L("01   6:18"), L("02   3:57"), L("13 ")}, kOldTime, 13}},
        {"kings-separate.cue",
         {L("Only By the Night\r\nKings of Leon"),
          L("Only By the Night"),
          {L("01 Closer"), L("02 Crawl"), L("11 Cold Desert")},
          kOldTime,
          11}},
        {"strokes-someday.eac.cue", {L("Someday\r\nThe Strokes"), L("Someday"), {L("01 Someday")}, kOldTime}},
        {"natsu_cp932.cue",
         {L("夏のドライブ・ミックス\r\n夏のバンド"),
          L("夏のドライブ・ミックス"),
          {L("01 海へ～はじまり  4:07"), L("02 雨のち晴れ / ゲスト・シンガー  3:05"), L("03 ﾖﾙﾉﾄﾞﾗｲﾌﾞ  5:12"),
           L("04 帰り道 ①")},
          kOldTime}},
        {"wmd.csv",
         {L("真夜中のミニディスク"),
          L("真夜中のミニディスク"),
          {L("01 夜明けのスキャット  3:21"), L("02 Blue Moon, live  4:05"), L("03 さくら〜春  29:44")},
          L("60min")}},
        {"sample.m3u8",
         {kOldTitle,
          kOldRear,
          {L("01 サマーれげぇ!レインボー  4:56"), L("02 HELLO! また会おうね (7人祭 version)  3:33")},
          L("60min")}},
        {"kasabian.xmcd",
         {L("West Ryder Pauper Lunatic Asylum\r\nKasabian"),
          L("West Ryder Pauper Lunatic Asylum"),
          {L("01 Underdog  4:37"), L("02 Where Did All The Love Go ?  4:18"), L("12 Happiness  5:16")},
          L("60min"),
          12}},
        {"mb_b3b7e934.xml",
         {L("Summer Reggae! Rainbow"),
          L("Summer Reggae! Rainbow"),
          {L("01 Summer Reggae! Rainbow  4:56"), L("02 Hello! Mata Aou Ne (7nin Matsuri version)  3:33"),
           L("03 Summer Reggae! Rainbow (Instrumental)  4:53")},
          L("60min")}},
        {"musicbrainz_release.json",
         {L("Anyplace, Anywhere, Anytime\r\nNena & Kim Wilde"),
          L("Anyplace, Anywhere, Anytime"),
          {L("01 Anyplace, Anywhere, Anytime (radio version)  3:45"),
           L("02 Anyplace, Anywhere, Anytime (new version)  4:05"),
           L("03 Irgendwie, irgendwo, irgendwann (new version) / Nena  4:05"),
           L("04 Nur geträumt (new version) / Nena  2:54")},
          L("60min")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Check(dir + u'/' + QLatin1String(c.file), c.expected);
    }
}

TEST(TrackSources, WebMiniDiscSourceOnRequest)
{
    const ReadOutcome r = ReadSource(FixturePath(QStringLiteral("tracks/disc.csv")));
    ASSERT_TRUE(r.ok());
    LabelDocument doc = BaseDocument();
    // Starts from the default choice and turns on just the source, so the changed SourceName can
    // be put down to that one flag. Check covers the opposite case, where the default leaves the
    // old source in place.
    FillChoice fill = DefaultFill(*r);
    fill.source = true;
    ASSERT_TRUE(Apply(doc, *r, fill, LineFormat{}));
    EXPECT_EQ(doc.SourceName, QStringLiteral("SP/LP2"));
}

// Each bad source is refused with the file, the line (for text) and the reason.
TEST(TrackSources, Failures)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray header =
        "INDEX,GROUP RANGE,GROUP NAME,GROUP FULL WIDTH NAME,NAME,FULL WIDTH NAME,HIMD ALBUM,HIMD ARTIST,"
        "DURATION,ENCODING,BITRATE\n";
    // One broken file per entry; the name counts as well as the content. Plain words are refused
    // as unreadable audio under .flac, but as an unknown format under .txt.
    struct Bad {
        const char* name;
        // A byte array, not a C string, because the content need not be text. control.cue holds a
        // NUL inside its title and so passes its length, 32, explicitly (18 bytes for the first
        // line, 14 for the second); without it the content would end at the NUL.
        QByteArray content;
        int line;
        // Null where the exact wording is not pinned down; path, line and the layout of the full
        // message are still compared.
        const char* reason;
    } cases[] = {
        {"keyword.cue", "TITLE \"x\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n  TEMPO 120\n", 4,
         "CUE シートの命令ではありません: TEMPO"},
        {"time.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 1:2\n", 3,
         "時刻が「分:秒:フレーム」ではありません: 1:2"},
        {"seconds.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 03:60:00\n", 3,
         "時刻の秒は 0 から 59、フレームは 0 から 74 です: 03:60:00"},
        {"frames.cue",
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
         "    INDEX 01 99:99:99\n",
         5, "時刻の秒は 0 から 59、フレームは 0 から 74 です: 99:99:99"},
        {"backwards.cue",
         "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 03:00:00\n  TRACK 02 AUDIO\n"
         "    INDEX 01 01:00:00\n",
         5, "INDEX 01 が前の曲の INDEX 01 より前です: 01:00:00"},
        {"notracks.cue", "TITLE \"only a title\"\n", 0, "曲がひとつもありません。"},
        {"lower.cue", "FILE \"a.wav\" WAVE\n  track 01 audio\n", 2, "CUE シートの命令ではありません: track"},
        {"nomode.cue", "FILE \"a.wav\" WAVE\n  TRACK 01\n    INDEX 01 00:00:00\n", 2,
         "TRACK の後に番号と種類（AUDIO など）が要ります。"},
        {"nofile.cue", "TITLE \"x\"\n  TRACK 01 AUDIO\n", 2, "TRACK の前に FILE がありません。"},
        {"filetype.cue", "FILE \"a b.ogg\" OGG\n  TRACK 01 AUDIO\n", 1,
         "FILE の後にファイル名と種類（WAVE、MP3、AIFF、FLAC、BINARY、MOTOROLA）が要ります。"},
        {"bigindex.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 150 00:00:00\n", 3,
         "INDEX の番号は 0 から 99 です: 150"},
        {"quote.cue", "TITLE \"open\nFILE \"a.wav\" WAVE\n", 1, "引用符（\"）が閉じていません。"},
        {"control.cue", QByteArray("FILE \"a.wav\" WAVE\n  TITLE \"a\0b\"\n", 32), 2,
         "CUE シートに使えない制御文字があります。"},
        {"notrack.cue", "FILE \"a.wav\" WAVE\n    INDEX 01 00:00:00\n", 2, "INDEX の前に TRACK がありません。"},
        {"nottext.cue", "FILE \"\x81\xFF\" WAVE\n", 0,
         "文字コードを読み取れません（Shift_JIS でも UTF-8 でもありません）。"},
        {"header.csv", "\"title\",\"---\"\r\n", 1, "Web MiniDisc Pro の CSV の見出し行ではありません。"},
        {"fields.csv", header + "0,0-0,,,Disc,,,,1,,\n1,,,,Song,,,,10\n", 3, "欄の数が 9 です（11 のはずです）。"},
        {"duration.csv", header + "1,,,,Song,,,,ten,SP,292\n", 2, "DURATION が秒数ではありません: ten"},
        {"index.csv", header + "x,,,,Song,,,,10,SP,292\n", 2, "INDEX が数字ではありません: x"},
        {"discrow.csv", header + "0,0-0,,,Disc,,,,1,,\n", 0, "曲がひとつもありません。"},
        {"extinf.m3u", "#EXTM3U\n#EXTINF:abc,Artist - Title\nsong.mp3\n", 2,
         "#EXTINF の秒数が数字ではありません: abc"},
        {"empty.m3u", "#EXTM3U\n", 0, "曲がひとつもありません。"},
        {"offsets.xmcd", "# xmcd\n# Track frame offsets:\n#  150\n#  9x9\nDTITLE=A / B\nTTITLE0=x\n", 4,
         "フレーム位置が数字ではありません: 9x9"},
        {"line.xmcd", "# xmcd\nDTITLE=A / B\nthis is no entry\n", 3,
         "freedb の項目ではありません: this is no entry"},
        {"number.xmcd", "# xmcd\nDTITLE=A / B\nTTITLEx=Song\n", 3, "曲の番号が正しくありません: TTITLEx"},
        {"broken.json", "{\n  \"title\": \"x\",\n  \"media\": [\n}\n", 4, nullptr},
        {"other.json", "{\"name\": \"not a release\"}", 0,
         "MusicBrainz のリリース（曲の一覧つき）ではありません。"},
        {"broken.xml", "<metadata>\n<release>\n<title>x</release>\n", 3, nullptr},
        {"other.xml", "<html><body/></html>", 0, "MusicBrainz のリリース（曲の一覧つき）ではありません。"},
        {"unknown.txt", "just some words\n", 0, nullptr},
        {"noise.flac", "this is not audio at all", 0, "音声ファイルとして読めません。"},
        {"noise.wav", "this is not audio at all", 0, "音声ファイルとして読めません。"},
        {"noise.aiff", "this is not audio at all", 0, "音声ファイルとして読めません。"},
        {"noise.mp3", "this is not audio at all", 0, "音声ファイルとして読めません。"},
        {"track100.cue", "FILE \"a.wav\" WAVE\n  TRACK 100 AUDIO\n", 2, "TRACK の番号は 01 から 99 です: 100"},
        {"track0.cue", "FILE \"a.wav\" WAVE\n  TRACK 00 AUDIO\n", 2, "TRACK の番号は 01 から 99 です: 00"},
        // 500,000 levels, as a hostile file nests: refused, not taken down the stack.
        {"deep.xml", "<metadata>\n" + QByteArray("<medium>").repeated(500'000), 2,
         "XML として読めません（入れ子が 64 段を超えています）。"},
        {"deep.json", "{\"title\": \"x\",\n\"media\": " + QByteArray("[").repeated(500'000), 2,
         "JSON として読めません（入れ子が 64 段を超えています）。"},
        {"entities.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE metadata [<!ENTITY a \"aaaaaaaaaa\">]>\n<metadata>&a;</metadata>\n",
         2, "XML として読めません（DTD があります。MusicBrainz のファイルにはありません）。"},
        {"undeclared.xml", "<metadata>\n<title>&nbsp;</title></metadata>\n", 2,
         "XML として読めません（13 文字目の書き方が正しくありません）。"},
        {"many.xml", "<metadata>\n" + QByteArray("<a/>").repeated(500'001), 2,
         "XML として読めません（要素が 500000 個を超えています）。"},
        {"premature.xml", "<metadata>\n<release>\n", 3, "XML として読めません（途中で終わっています）。"},
        {"comma.json", "{\"title\": \"x\"\n\"media\": []}", 2,
         "JSON として読めません（オブジェクトが「}」で閉じていません）。"},
        {"string.json", "{\"title\": \"x", 1, "JSON として読めません（文字列が「\"」で閉じていません）。"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        const QString path = tmp.filePath(QLatin1String(b.name));
        WriteBytes(path, b.content);
        const ReadOutcome r = ReadSource(path);
        // Must be fatal: the lines below read the error, which a successful read does not have. As
        // this is the test body itself, a failure here also ends the remaining cases.
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().path, path);
        EXPECT_EQ(r.error().line, b.line);
        if (b.reason) {
            EXPECT_EQ(r.error().reason, QString::fromUtf8(b.reason));
        }
        const QString text = FailureText(r.error());
        // The message shown to the user opens with a fixed headline, then the path on its own
        // line. A positive line number adds a further line that starts with that number, checked
        // just below.
        EXPECT_TRUE(text.startsWith(QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n") + path))
            << text.toStdString();
        if (b.line > 0) {
            EXPECT_TRUE(text.contains(QStringLiteral("\n%1 行目: ").arg(b.line))) << text.toStdString();
        }
    }
    // Reads the file the loop above has written, so it must come after the loop. Its table entry
    // has a null reason because just the start of the wording is fixed here.
    const ReadOutcome unknown = ReadSource(tmp.filePath(QStringLiteral("unknown.txt")));
    EXPECT_TRUE(unknown.error().reason.startsWith(QStringLiteral("曲目ﾘｽﾄの形式が分かりません")));
    const ReadOutcome missing = ReadSource(tmp.filePath(QStringLiteral("missing.cue")));
    EXPECT_EQ(missing.error().reason, QStringLiteral("ファイルがありません。"));
    // A folder is a valid kind of source, read for the audio files in it, so an empty one gets its
    // own reason and not the one for a missing file.
    QDir(tmp.path()).mkdir(QStringLiteral("empty"));
    const ReadOutcome folder = ReadSource(tmp.filePath(QStringLiteral("empty")));
    EXPECT_EQ(folder.error().reason, QStringLiteral("このフォルダーには音声ファイルがありません。"));
}

TEST(TrackSources, CueOverNinetyNineTracksNamesTheLine)
{
    QTemporaryDir tmp;
    QByteArray sheet = "FILE \"a.wav\" WAVE\n";
    // Each track starts a minute after the one before, so the sheet does not trip the check for an
    // INDEX 01 that runs backwards before it reaches track 100.
    for (int i = 1; i <= 100; ++i)
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:00:00\n").arg(i).arg(i).toUtf8();
    const QString path = tmp.filePath(QStringLiteral("many.cue"));
    WriteBytes(path, sheet);
    const ReadOutcome r = ReadSource(path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().line, 1 + 99 * 2 + 1);
}

// The last track of a one-file sheet gets its length from the audio beside it.
TEST(TrackSources, CueLastTrackFromTheAudioBeside)
{
    QTemporaryDir tmp;
    QFile::copy(FixturePath(QStringLiteral("tracks/live.cue")), tmp.filePath(QStringLiteral("live.cue")));
    // The sheet's first two tracks last 4:00 and 5:15, so the third starts at 9:15, or 555
    // seconds. A file of 600 seconds leaves 45 for it, hence 0:45 below. Without audio beside it,
    // the same sheet gives a third line with no time.
    WriteWav(tmp.filePath(QStringLiteral("LIVE.WAV")), 600.0);  // found in either case
    const ReadOutcome r = ReadSource(tmp.filePath(QStringLiteral("live.cue")));
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    ASSERT_EQ(r->tracks.size(), 3u);
    EXPECT_EQ(IndexLine(*r, 2, LineFormat{}), QStringLiteral("03 Encore  0:45"));
    // With the last length known the total is 10:00, so a disc time can now be chosen.
    EXPECT_EQ(DiscTimeFor(FitFor(*r)), QStringLiteral("60min"));
}

// One FILE per track: each length from its file, the sheet's "\" paths.
TEST(TrackSources, CueFilePerTrack)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("disc"));
    WriteWav(tmp.filePath(QStringLiteral("disc/one.wav")), 61.0);
    WriteWav(tmp.filePath(QStringLiteral("disc/Two.WAV")), 2.0);  // found in either case
    const QString sheet = tmp.filePath(QStringLiteral("sheet.cue"));
    // Track 01 has no TITLE on purpose: its name is then taken from the audio file, without folder
    // or extension, which gives "one". Track 02 has a TITLE, and that wins over the file name.
    WriteBytes(sheet,
               "TITLE \"Split\"\nFILE \"disc\\one.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
               "FILE \"disc\\two.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Second\"\n    INDEX 01 00:00:00\n");
    const ReadOutcome r = ReadSource(sheet);
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    EXPECT_EQ(IndexText(*r, LineFormat{}), QStringLiteral("01 one  1:01\r\n02 Second  0:02"));

    // The gap before a track appended to the previous file: the track starts in the next FILE.
    WriteWav(tmp.filePath(QStringLiteral("g1.wav")), 62.0);
    WriteWav(tmp.filePath(QStringLiteral("g2.wav")), 30.0);
    const QString gaps = tmp.filePath(QStringLiteral("gaps.cue"));
    // Track 02 has its INDEX 00 at 1:00 in g1.wav but its INDEX 01 in g2.wav. The gap counts
    // towards track 01, which gets all 62 seconds of g1.wav and not 60, and track 02 gets the 30
    // seconds of g2.wav.
    WriteBytes(gaps,
               "FILE \"g1.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 00 01:00:00\n"
               "FILE \"g2.wav\" WAVE\n    INDEX 01 00:00:00\n");
    const ReadOutcome g = ReadSource(gaps);
    ASSERT_TRUE(g.ok()) << FailureText(g.error()).toStdString();
    EXPECT_EQ(IndexText(*g, LineFormat{}), QStringLiteral("01 One  1:02\r\n02 Two  0:30"));
}

// Several sources, one after the other; the first failure ends the read.
TEST(TrackSources, SeveralSources)
{
    const QString a = FixturePath(QStringLiteral("tracks/release.xml"));
    const QString b = FixturePath(QStringLiteral("tracks/disc.csv"));
    const ReadOutcome r = ReadSources({a, b});
    ASSERT_TRUE(r.ok());
    // The album comes from the first source, while the tracks are joined and numbered on: two from
    // the XML and three from the CSV, so the CSV's "03 Last" becomes "05 Last".
    EXPECT_EQ(r->album, QStringLiteral("Night & Day"));
    EXPECT_EQ(r->tracks.size(), 5u);
    EXPECT_EQ(IndexLine(*r, 4, LineFormat{}), QStringLiteral("05 Last  0:00"));
    // The unreadable source stands between two good ones. The whole read fails, with no partial
    // list, and the error names the source at fault.
    const ReadOutcome bad = ReadSources({a, QStringLiteral("/nonexistent/x.cue"), b});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().path, QStringLiteral("/nonexistent/x.cue"));
}

TEST(TrackLabel, LineFormatsAndFits)
{
    TrackList list;
    list.album = QStringLiteral("Album");
    list.albumArtist = QStringLiteral("Band");
    // The third value is the length in milliseconds, and lines round it to the nearest second:
    // 59500 becomes 1:00, while 3599499 stays at 59:59. The first artist equals the album artist
    // and is therefore left out of the line; the second differs and is shown.
    list.tracks = {{QStringLiteral("A"), QStringLiteral("Band"), 59500, 1, 0, {}},
                   {QStringLiteral("B"), QStringLiteral("Guest"), 3599499, 2, 0, {}}};
    struct {
        // The three flags switch, in this order, the track number, the length and the artist; each
        // later row turns off one of them.
        LineFormat format;
        const char* first;
        const char* second;
    } formats[] = {
        {{true, true, true}, "01 A  1:00", "02 B / Guest  59:59"},
        {{false, true, true}, "A  1:00", "B / Guest  59:59"},
        {{true, false, true}, "01 A", "02 B / Guest"},
        {{true, true, false}, "01 A  1:00", "02 B  59:59"},
    };
    for (const auto& f : formats) {
        EXPECT_EQ(IndexLine(list, 0, f.format), QString::fromUtf8(f.first));
        EXPECT_EQ(IndexLine(list, 1, f.format), QString::fromUtf8(f.second));
    }
    EXPECT_EQ(TitleText(list), QStringLiteral("Album\r\nBand"));

    // A disc's limit is inclusive: exactly 60 minutes still gives 60min, and one millisecond more
    // moves on to 74min. Past 320 minutes no disc fits and the text is empty.
    struct {
        qint64 total;
        const char* time;
    } fits[] = {
        {60 * 60000, "60min"}, {60 * 60000 + 1, "74min"}, {74 * 60000, "74min"},
        {80 * 60000, "80min"}, {320 * 60000 + 1, ""},
    };
    for (const auto& f : fits) {
        list.tracks = {{QStringLiteral("X"), {}, f.total, 1, 0, {}}};
        EXPECT_EQ(DiscTimeFor(FitFor(list)), QString::fromUtf8(f.time)) << f.total;
    }
    // Relies on the list the loop left behind, one track of 320 minutes and a millisecond. The
    // last row of the table must stay the one that fits no disc, or the checks on the kept time
    // and the message would test something else.
    LabelDocument doc = BaseDocument();
    ASSERT_TRUE(Apply(doc, list, DefaultFill(list), LineFormat{}));
    EXPECT_EQ(doc.DiscTime, kOldTime) << "longer than 320 minutes leaves the time";
    EXPECT_TRUE(FitText(list).contains(QStringLiteral("MD に入りません")));

    // Three digits where a list has a hundred tracks or more.
    list.tracks.assign(120, {QStringLiteral("T"), {}, 1000, 0, 0, {}});
    // The printed number is the place in the list: the tracks were built with 0 as their fourth
    // value and still read 120 and 09. Padding goes to two digits even in a list this long, so the
    // ninth track is 09 and not 009.
    EXPECT_EQ(IndexLine(list, 119, LineFormat{}), QStringLiteral("120 T  0:01"));
    EXPECT_EQ(IndexLine(list, 8, LineFormat{}), QStringLiteral("09 T  0:01"));
}

TEST(TrackLabel, TotalReadsInHoursPastAnHour)
{
    // Rounding comes before the choice of layout: 59:59.5 rounds to 3600 seconds and so reads
    // 1:00:00, not 60:00. Hours are not capped or turned into days, so 39890 minutes read
    // 664:50:00; that product exceeds a 32-bit int and needs the LL suffix.
    struct {
        qint64 ms;
        const char* text;
    } totals[] = {
        {0, "0:00"},
        {59 * 60000 + 59499, "59:59"},
        {59 * 60000 + 59500, "1:00:00"},
        {62 * 60000 + 5000, "1:02:05"},
        {39890 * 60000LL, "664:50:00"},
    };
    for (const auto& t : totals)
        EXPECT_EQ(FormatTotal(t.ms), QString::fromUtf8(t.text)) << t.ms;
    // A negative total has no text at all, which keeps it apart from a real total of zero, "0:00".
    EXPECT_EQ(FormatTotal(-1), QString());

    TrackList list;
    list.tracks = {{QStringLiteral("A"), {}, 45 * 60000, 1, 0, {}},
                   {QStringLiteral("B"), {}, 25 * 60000, 2, 0, {}}};
    // 45 and 25 minutes make 70, which is past the 60-minute disc and within the 74-minute one.
    EXPECT_EQ(FitText(list), QStringLiteral("2 曲、合計 1:10:00。74分の MD に入ります。"));
    EXPECT_EQ(IndexLine(list, 0, LineFormat{}), QStringLiteral("01 A  45:00")) << "track lengths stay m:ss";
}

TEST(TrackLabel, NothingChangesWhenTooLong)
{
    TrackList list;
    list.album = QStringLiteral("A");
    // The names alone come to 200000 × 100 = 20,000,000 characters, beyond the 16,777,216 bytes of
    // 16 MiB, before numbers, times and line ends are added.
    list.tracks.assign(200000, {QString(100, u'x'), {}, 1000, 0, 0, {}});
    LabelDocument doc = BaseDocument();
    const LabelDocument before = doc;
    const auto applied = Apply(doc, list, DefaultFill(list), LineFormat{});
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error().kind, FailureKind::TooLong);
    EXPECT_EQ(applied.error().reason, QStringLiteral("曲目ﾘｽﾄが長すぎます（ラベルファイルは 16 MiB までです）。"));
    // A failed Apply must leave the document as it was. The title is the telling field: "A" is
    // short enough to fit, so it would show here if fields were written before the size of the
    // whole was known.
    EXPECT_EQ(doc.TitleText, before.TitleText);
    EXPECT_EQ(doc.IndexText, before.IndexText);
    EXPECT_EQ(doc.DiscTime, before.DiscTime);
}

TEST(TrackNames, NaturalOrder)
{
    QStringList names = {QStringLiteral("10 b.flac"),      QStringLiteral("2 a.flac"),
                         QStringLiteral("1 c.flac"),       QStringLiteral("Disc 2/1.flac"),
                         QStringLiteral("disc 1/10.flac"), QStringLiteral("disc 1/9.flac"),
                         QStringLiteral("02 x.flac")};
    // Digit runs compare by value, so 2 comes before 10, and "2 a" and "02 x" tie on the number
    // and are settled by the letter after it. Letter case does not count either: by character code
    // "Disc 2" would come before "disc 1".
    std::sort(names.begin(), names.end(), NaturalLess);
    EXPECT_EQ(names.join(u'|').toStdString(),
              "1 c.flac|2 a.flac|02 x.flac|10 b.flac|disc 1/9.flac|disc 1/10.flac|Disc 2/1.flac");
}

// Leading zeros do not count: 002 comes before 10, and 01 ties with 1 until the names differ after it.
TEST(TrackNames, LeadingZerosDoNotCount)
{
    // Comparing digit runs by their length would fail here unless leading zeros are dropped first:
    // 002 has three digits and 10 has two.
    const std::pair<const char*, const char*> inOrder[] = {
        {"002 y.flac", "10 z.flac"},
        {"01 a.flac", "1 b.flac"},
        {"0009.flac", "010.flac"},
    };
    for (const auto& [first, second] : inOrder) {
        EXPECT_TRUE(NaturalLess(QString::fromLatin1(first), QString::fromLatin1(second))) << first;
        // The reverse must be false as well. std::sort needs a strict ordering, and a comparison
        // that answers true both ways would break it.
        EXPECT_FALSE(NaturalLess(QString::fromLatin1(second), QString::fromLatin1(first))) << second;
    }
}

// A sheet reads alike whether its lines end in LF, CR LF or a lone CR (old Mac files).
TEST(TrackSources, EveryLineEndReadsAlike)
{
    QTemporaryDir tmp;
    WriteWav(tmp.filePath(QStringLiteral("a.wav")), 61.0);
    const QByteArray sheet =
        "TITLE \"Album\"\nPERFORMER \"Band\"\nFILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n"
        "    TITLE \"One\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n"
        "    INDEX 01 00:30:00\n";
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QString path = tmp.filePath(QStringLiteral("sheet.cue"));
        // replace() changes the array in place, so it works on a copy; otherwise the second pass
        // would start from a sheet that has already been converted.
        WriteBytes(path, QByteArray(sheet).replace("\n", end));
        const ReadOutcome r = ReadSource(path);
        ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
        EXPECT_EQ(TitleText(*r), QStringLiteral("Album\r\nBand"));
        // Track 02 starts at 0:30 in a file of 61 seconds, so the last length is 0:31. This shows
        // that the FILE line is also read correctly with each line end.
        EXPECT_EQ(IndexText(*r, LineFormat{}), QStringLiteral("01 One  0:30\r\n02 Two  0:31"));
    }
}

// A named pipe never blocks the import: as a source it is refused, as the
// audio beside a sheet it is no length.
TEST(TrackSources, NamedPipesAreNotOpened)
{
    QTemporaryDir tmp;
    for (const char* name : {"pipe.cue", "pipe.flac", "pipe.txt"}) {
        const QString path = tmp.filePath(QString::fromLatin1(name));
        // Opening a pipe for reading normally waits until something opens it for writing, and
        // nothing here does. A reader that opened it would hang the test instead of failing it, so
        // the file type has to be checked first.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const ReadOutcome r = ReadSource(path);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_TRUE(FailureText(r.error()).contains(QStringLiteral("通常のファイルではありません"))) << name;
    }
    QFile::copy(FixturePath(QStringLiteral("tracks/live.cue")), tmp.filePath(QStringLiteral("live.cue")));
    // The pipe takes the place of the audio that would time the last track. The sheet must still
    // be read, with "03 Encore" left without a length, as if no audio were there.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.filePath(QStringLiteral("live.wav"))).constData(), 0600), 0);
    const ReadOutcome r = ReadSource(tmp.filePath(QStringLiteral("live.cue")));
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    EXPECT_EQ(IndexLine(*r, 2, LineFormat{}), QStringLiteral("03 Encore"));
}
