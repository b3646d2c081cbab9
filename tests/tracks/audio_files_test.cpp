/*
 * Checks how tagged and untagged audio files become track lists. The tests make real files in a
 * temporary folder, read them with ReadSource or ReadSources, and mostly compare the text that
 * IndexText gives or that Apply puts in a LabelDocument. File names, track numbers and lengths are
 * chosen so that a wrong order or a mixed-up file shows in that text. Tests that need outside
 * encoders skip themselves where these are not installed.
 */
#include "document/LabelDocument.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

using namespace Tracks;

namespace {

bool HaveEncoders() { return HaveProgram(QStringLiteral("flac")) && HaveProgram(QStringLiteral("oggenc")); }

// A macro, because GTEST_SKIP() returns from the function it stands in: inside a helper it would
// leave the helper and the test would run on. The semicolon comes from the caller.
#define REQUIRE_ENCODERS()                                                                                        \
    if (!HaveEncoders())                                                                                          \
    GTEST_SKIP() << "flac and oggenc (Debian flac, vorbis-tools) are needed to make tagged audio"

}  // namespace

// A folder of tagged files: ordered by disc and track, the album artist from
// ALBUMARTIST, a track artist shown where it differs.
TEST(AudioSources, TaggedFolder)
{
    REQUIRE_ENCODERS();
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    d.mkpath(QStringLiteral("album/cd2"));
    const QString a = d.filePath(QStringLiteral("album"));
    ASSERT_TRUE(MakeFlac(a + QStringLiteral("/b.flac"), 3.0,
                         {QStringLiteral("二曲目"), QStringLiteral("夏のバンド"), QStringLiteral("夏アルバム"),
                          QStringLiteral("夏のバンド"), 2, 1}));
    ASSERT_TRUE(MakeFlac(a + QStringLiteral("/a.flac"), 2.4,
                         {QStringLiteral("一曲目"), QStringLiteral("ゲスト"), QStringLiteral("夏アルバム"),
                          QStringLiteral("夏のバンド"), 1, 1}));
    // Track 1 of disc 2, in a subfolder: it has to follow both tracks of disc 1. It has no album
    // artist of its own, and its artist is the album's, so the index shows no artist for it.
    ASSERT_TRUE(MakeOgg(a + QStringLiteral("/cd2/z.ogg"), 5.6,
                        {QStringLiteral("Disc Two Opener"),
                         QStringLiteral("夏のバンド"),
                         QStringLiteral("夏アルバム"),
                         {},
                         1,
                         2}));
    WriteBytes(a + QStringLiteral("/cover.jpg"), "not audio, not listed");
    ReadOptions all;
    // Disc 0 takes in every disc: the index expected below runs on from disc 1 to disc 2 as 01 to
    // 03.
    all.disc = 0;
    const ReadOutcome r = ReadSource(a, all);
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    LabelDocument doc;
    EditorState state;
    ResetToDefaults(doc, state);
    ASSERT_TRUE(Apply(doc, *r, DefaultFill(*r), LineFormat{}));
    EXPECT_EQ(doc.TitleText, QStringLiteral("夏アルバム\r\n夏のバンド"));
    EXPECT_EQ(doc.RearTitle, QStringLiteral("夏アルバム"));
    // Lengths are rounded to the nearest second: 2.4 gives 0:02 and 5.6 gives 0:06. Only the guest
    // differs from the album artist and is named.
    EXPECT_EQ(doc.IndexText,
              QStringLiteral("01 一曲目 / ゲスト  0:02\r\n02 二曲目  0:03\r\n03 Disc Two Opener  0:06"));
    EXPECT_EQ(doc.DiscTime, QStringLiteral("60min"));
}

// Without track numbers the files go in natural name order; a file without
// tags gives its name.
TEST(AudioSources, UntaggedFilesByName)
{
    REQUIRE_ENCODERS();
    QTemporaryDir tmp;
    // A title but no track number, so its place still comes from the file name, while the line
    // shows "Ten" and not "10 Ten".
    ASSERT_TRUE(
        MakeFlac(tmp.filePath(QStringLiteral("10 Ten.flac")), 1.0, {QStringLiteral("Ten"), {}, {}, {}, 0, 0}));
    WriteWav(tmp.filePath(QStringLiteral("2 Two.wav")), 1.0);
    ASSERT_TRUE(MakeOgg(tmp.filePath(QStringLiteral("1 One.ogg")), 1.0, {}));
    const ReadOutcome r = ReadSource(tmp.path());
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    // Natural order compares the numbers as 1, 2, 10; plain text order would put "10 Ten" before
    // "2 Two".
    EXPECT_EQ(IndexText(*r, LineFormat{}), QStringLiteral("01 1 One  0:01\r\n02 2 Two  0:01\r\n03 Ten  0:01"));
    // Chosen together (a file dialog's or a shell's order): as the folder orders them.
    const ReadOutcome files = ReadSources(
        {tmp.filePath(QStringLiteral("10 Ten.flac")), tmp.filePath(QStringLiteral("2 Two.wav"))});
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(IndexText(*files, LineFormat{false, false, false}), QStringLiteral("2 Two\r\nTen"));
    // Numbered by their tags: by the numbers, whatever the names.
    ASSERT_TRUE(
        MakeFlac(tmp.filePath(QStringLiteral("a.flac")), 1.0, {QStringLiteral("Second"), {}, {}, {}, 2, 1}));
    ASSERT_TRUE(
        MakeFlac(tmp.filePath(QStringLiteral("b.flac")), 1.0, {QStringLiteral("First"), {}, {}, {}, 1, 1}));
    ASSERT_TRUE(
        MakeFlac(tmp.filePath(QStringLiteral("c.flac")), 1.0, {QStringLiteral("Disc two"), {}, {}, {}, 1, 2}));
    // Given as disc 2 track 1, disc 1 track 2, disc 1 track 1. The disc counts before the track,
    // so c.flac comes last although its track number is 1.
    const ReadOutcome tagged = ReadSources({tmp.filePath(QStringLiteral("c.flac")),
                                            tmp.filePath(QStringLiteral("a.flac")),
                                            tmp.filePath(QStringLiteral("b.flac"))});
    ASSERT_TRUE(tagged.ok());
    EXPECT_EQ(IndexText(*tagged, LineFormat{false, false, false}), QStringLiteral("First\r\nSecond\r\nDisc two"));
    // Lists keep the order given.
    const ReadOutcome lists = ReadSources(
        {FixturePath(QStringLiteral("tracks/release.xml")), FixturePath(QStringLiteral("tracks/live.cue"))});
    ASSERT_TRUE(lists.ok());
    EXPECT_EQ(lists->tracks.front().title, QStringLiteral("夜"));
}

// Playlist entries without #EXTINF read the tags of the file; a sheet that
// names the WAV finds the FLAC made from it.
TEST(AudioSources, PlaylistAndSheetReadTheFiles)
{
    REQUIRE_ENCODERS();
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    d.mkdir(QStringLiteral("m"));
    ASSERT_TRUE(MakeFlac(
        d.filePath(QStringLiteral("m/song.flac")), 65.0,
        {QStringLiteral("タグの曲名"), QStringLiteral("タグの歌手"), QStringLiteral("タグのアルバム"), {}, 1, 0}));
    // Three kinds of entry: one with a backslash path and no #EXTINF, which takes title, artist
    // and length from the tags; one whose #EXTINF wins over the same file's tags and its 65
    // seconds; and one whose file does not exist, which keeps its name without the extension and
    // has no time.
    WriteBytes(d.filePath(QStringLiteral("list.m3u")),
               QStringLiteral("m\\song.flac\r\n#EXTINF:30,Given - Listed\r\nm/song.flac\r\nmissing file.mp3\r\n")
                   .toUtf8());
    const ReadOutcome p = ReadSource(d.filePath(QStringLiteral("list.m3u")));
    ASSERT_TRUE(p.ok()) << FailureText(p.error()).toStdString();
    EXPECT_EQ(p->album, QStringLiteral("タグのアルバム"));
    EXPECT_EQ(IndexText(*p, LineFormat{}),
              QStringLiteral("01 タグの曲名 / タグの歌手  1:05\r\n02 Listed / Given  0:30\r\n03 missing file"));

    // Only song.flac exists. The second track starts at 1:00 and has no next index to end it, so
    // its 0:05 can come only from the 65 seconds of the FLAC.
    WriteBytes(d.filePath(QStringLiteral("album.cue")),
               "FILE \"m\\song.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n");
    const ReadOutcome c = ReadSource(d.filePath(QStringLiteral("album.cue")));
    ASSERT_TRUE(c.ok()) << FailureText(c.error()).toStdString();
    // The titles stay empty: the sheet gives none, and the tags of the FLAC are not put in their
    // place.
    EXPECT_EQ(IndexText(*c, LineFormat{}), QStringLiteral("01   1:00\r\n02   0:05"));
}

// One unreadable file fails the whole folder, even with a good one beside it, and the error
// carries the path of that file, not of the folder.
TEST(AudioSources, BrokenFileInAFolderNamesTheFile)
{
    QTemporaryDir tmp;
    WriteWav(tmp.filePath(QStringLiteral("good.wav")), 1.0);
    const QString bad = tmp.filePath(QStringLiteral("bad.ogg"));
    WriteBytes(bad, "OggS but nothing after it");
    const ReadOutcome r = ReadSource(tmp.path());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().path, bad);
    EXPECT_EQ(r.error().reason, QStringLiteral("音声ファイルとして読めません。"));
}

namespace {

// Tags written by TagLib itself, for the formats without an encoder that tags.
bool TagWithTagLib(const QString& path, const QString& title, int track)
{
    // TagLib opens the file by a byte string, so the name goes through Qt's file name encoding.
    TagLib::FileRef f(QFile::encodeName(path).constData());
    if (f.isNull() || !f.tag())
        return false;
    // The encoding is named because TagLib takes a std::string as Latin-1 by default, which would
    // garble the Japanese titles.
    f.tag()->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
    // Artist and album are the same as those given to lame and opusenc in EveryFormat, so that the
    // four files count as one album.
    f.tag()->setArtist("Band");
    f.tag()->setAlbum("Formats");
    f.tag()->setTrack(unsigned(track));
    return f.save();
}

}  // namespace

// MP3 (lame), Opus (opusenc), AIFF (sox) and WAV, tagged and ordered alike.
TEST(AudioSources, EveryFormat)
{
    for (const char* tool : {"lame", "opusenc", "sox"})
        if (!HaveProgram(QLatin1String(tool)))
            GTEST_SKIP() << tool << " is needed (Debian lame, opus-tools, sox) to make the test files";
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    const QString src = d.filePath(QStringLiteral("src.wav"));
    // One source, rewritten before each encoder runs. The lengths of 2, 3, 4 and 5 seconds tell
    // the formats apart in the index.
    auto wav = [&](double seconds) { WriteWav(src, seconds, 8000); };
    wav(2.0);
    // The names run from z.mp3 down to w.wav while the track numbers go up, so sorting by name
    // would give exactly the reverse order.
    ASSERT_TRUE(
        RunTool(QStringLiteral("lame"),
                {QStringLiteral("--quiet"), QStringLiteral("--tt"), QStringLiteral("MP3の曲"),
                 QStringLiteral("--ta"), QStringLiteral("Band"), QStringLiteral("--tl"), QStringLiteral("Formats"),
                 QStringLiteral("--tn"), QStringLiteral("1"), src, d.filePath(QStringLiteral("z.mp3"))}));
    wav(3.0);
    ASSERT_TRUE(RunTool(QStringLiteral("opusenc"),
                        {QStringLiteral("--quiet"), QStringLiteral("--title"), QStringLiteral("Opusの曲"),
                         QStringLiteral("--artist"), QStringLiteral("Band"), QStringLiteral("--album"),
                         QStringLiteral("Formats"), QStringLiteral("--comment"), QStringLiteral("TRACKNUMBER=2"),
                         src, d.filePath(QStringLiteral("y.opus"))}));
    wav(4.0);
    // sox picks the format from the extension; the tags are added afterwards by TagLib.
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), {src, d.filePath(QStringLiteral("x.aiff"))}));
    ASSERT_TRUE(TagWithTagLib(d.filePath(QStringLiteral("x.aiff")), QStringLiteral("AIFFの曲"), 3));
    WriteWav(d.filePath(QStringLiteral("w.wav")), 5.0, 8000);
    ASSERT_TRUE(TagWithTagLib(d.filePath(QStringLiteral("w.wav")), QStringLiteral("WAVの曲"), 4));
    // The source lies in the folder about to be read and would be listed as a fifth track.
    QFile::remove(src);

    const ReadOutcome r = ReadSource(tmp.path());
    ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
    EXPECT_EQ(r->album, QStringLiteral("Formats"));
    // No file here was given an album artist: "Band" is the track artist all four share, which is
    // also why the index does not repeat it.
    EXPECT_EQ(r->albumArtist, QStringLiteral("Band"));
    EXPECT_EQ(IndexText(*r, LineFormat{}).toStdString(),
              "01 MP3の曲  0:02\r\n02 Opusの曲  0:03\r\n03 AIFFの曲  0:04\r\n04 WAVの曲  0:05");
}

// A folder of several albums takes no album's title: the album artist they
// share (a compilation's), or none.
TEST(AudioSources, SeveralAlbums)
{
    REQUIRE_ENCODERS();
    // The album artist of the second file, then the album and the title text expected. The first
    // file always has "Various Artists", so only the first case has an album artist in common.
    struct {
        const char* name;
        const char* secondAlbumArtist;
        const char* album;
        const char* title;
    } cases[] = {
        {"compilation", "Various Artists", "Various Artists", "Various Artists"},
        {"two albums", "Band B", "", "前の題"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ASSERT_TRUE(MakeFlac(tmp.filePath(QStringLiteral("1.flac")), 1.0,
                             {QStringLiteral("One"), QStringLiteral("Band A"), QStringLiteral("Album A"),
                              QStringLiteral("Various Artists"), 1, 0}));
        ASSERT_TRUE(MakeFlac(tmp.filePath(QStringLiteral("2.flac")), 1.0,
                             {QStringLiteral("Two"), QStringLiteral("Band B"), QStringLiteral("Album B"),
                              QString::fromUtf8(c.secondAlbumArtist), 2, 0}));
        // The folder, then the same files chosen in reverse order: both ways have to give the same
        // album and the same track order.
        for (const ReadOutcome& r :
             {ReadSource(tmp.path()),
              ReadSources({tmp.filePath(QStringLiteral("2.flac")), tmp.filePath(QStringLiteral("1.flac"))})}) {
            ASSERT_TRUE(r.ok()) << FailureText(r.error()).toStdString();
            EXPECT_EQ(r->albums, 2);
            EXPECT_EQ(r->album, QString::fromUtf8(c.album));
            LabelDocument doc;
            EditorState state;
            ResetToDefaults(doc, state);
            // Set beforehand to show what Apply does with it: a shared album artist replaces it,
            // while an empty album leaves it as it was.
            doc.TitleText = QStringLiteral("前の題");
            ASSERT_TRUE(Apply(doc, *r, DefaultFill(*r), LineFormat{}));
            EXPECT_EQ(doc.TitleText, QString::fromUtf8(c.title));
            // The same in both cases: neither track's artist is the album artist, so each line
            // names its own.
            EXPECT_EQ(doc.IndexText, QStringLiteral("01 One / Band A  0:01\r\n02 Two / Band B  0:01"));
        }
    }
}
