/*
 * Checks how a list of tracks turns into the fields and messages of a label: the disc time, the
 * index font size, the track order and the titles. A list is built by hand or read by ReadSources;
 * DefaultFill then picks which fields to fill and Apply writes them into a document that Fresh has
 * reset. Tests that care about a field being left alone put a known old value in it first. The
 * tests on order and albums read real FLAC files made in a temporary folder, and are skipped where
 * the encoder is missing.
 */
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "tracks/TrackLabel.h"
#include "tracks/TrackList.h"
#include "tracks/TrackTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace Tracks;

namespace {

// The expected texts hold Japanese, so they are decoded as UTF-8; QLatin1String would turn each
// byte into a character of its own.
QString L(const char* s) { return QString::fromUtf8(s); }

// Track lengths are in milliseconds.
constexpr qint64 kMinute = 60000;

// The editor state is needed only for the reset call and is dropped; each caller gets a document
// with no values left from an earlier case.
LabelDocument Fresh()
{
    LabelDocument doc;
    EditorState state;
    ResetToDefaults(doc, state);
    return doc;
}

}  // namespace

// Past 80 minutes the smallest disc in LP2, then in LP4; past 320 none.
TEST(TrackLabelMdlp, SmallestDiscAndMode)
{
    // LP2 doubles and LP4 quadruples what a disc holds, so the limits after 80 minutes are 120,
    // 148 and 160, then 240, 296 and 320. The rows sit on a limit or just past it. At 80 minutes
    // and 1 ms the text still says 1:20:00, as it shows whole seconds, but the choice of disc
    // already goes by the millisecond and moves to LP2.
    struct {
        qint64 total;
        const char* time;
        const char* said;
    } cases[] = {
        {80 * kMinute, "80min", "1 曲、合計 1:20:00。80分の MD に入ります。"},
        {80 * kMinute + 1, "60min LP2", "1 曲、合計 1:20:00。LP2 で 60分の MD に入ります。"},
        {120 * kMinute, "60min LP2", "1 曲、合計 2:00:00。LP2 で 60分の MD に入ります。"},
        {120 * kMinute + 1000, "74min LP2", "1 曲、合計 2:00:01。LP2 で 74分の MD に入ります。"},
        {148 * kMinute, "74min LP2", "1 曲、合計 2:28:00。LP2 で 74分の MD に入ります。"},
        {160 * kMinute, "80min LP2", "1 曲、合計 2:40:00。LP2 で 80分の MD に入ります。"},
        {160 * kMinute + 1000, "60min LP4", "1 曲、合計 2:40:01。LP4 で 60分の MD に入ります。"},
        {240 * kMinute, "60min LP4", "1 曲、合計 4:00:00。LP4 で 60分の MD に入ります。"},
        {296 * kMinute, "74min LP4", "1 曲、合計 4:56:00。LP4 で 74分の MD に入ります。"},
        {320 * kMinute, "80min LP4", "1 曲、合計 5:20:00。LP4 で 80分の MD に入ります。"},
        {320 * kMinute + 1000, "",
         "1 曲、合計 5:20:01。LP4 でも 320分を超えるため MD に入りません（時間は変えません）。"},
    };
    for (const auto& c : cases) {
        TrackList list;
        list.tracks = {{QStringLiteral("X"), {}, c.total, 1, 0, {}}};
        EXPECT_EQ(DiscTimeFor(FitFor(list)), L(c.time)) << c.total;
        EXPECT_EQ(FitText(list), L(c.said)) << c.total;
        LabelDocument doc = Fresh();
        // An old time tells a field left alone from one that was emptied: past 320 minutes
        // fill.time is off and this text must survive Apply.
        doc.DiscTime = QStringLiteral("前の時間");
        const FillChoice fill = DefaultFill(list);
        EXPECT_EQ(fill.time, *c.time != 0) << c.total;
        ASSERT_TRUE(Apply(doc, list, fill, LineFormat{}));
        EXPECT_EQ(doc.DiscTime, *c.time ? L(c.time) : QStringLiteral("前の時間")) << c.total;
    }
}

// The label file keeps such a time as any other text.
TEST(TrackLabelMdlp, TimeSavedAndLoadedAsItStands)
{
    QTemporaryDir tmp;
    LabelDocument doc = Fresh();
    TrackList list;
    // Neither track decides the mode alone: 100 + 100 = 200 minutes is past the 160 of an
    // 80-minute disc in LP2 and within the 240 of a 60-minute disc in LP4.
    list.tracks = {{QStringLiteral("A"), {}, 100 * kMinute, 1, 0, {}},
                   {QStringLiteral("B"), {}, 100 * kMinute, 2, 0, {}}};
    ASSERT_TRUE(Apply(doc, list, DefaultFill(list), LineFormat{}));
    ASSERT_EQ(doc.DiscTime, QStringLiteral("60min LP4"));
    const EditorState state = LabelFile::StateFor(tmp.filePath(QStringLiteral("lp.mdc")));
    ASSERT_TRUE(LabelFile::SaveLabelFile(doc, state).ok());
    // Loading goes into a document reset to defaults, not the saved one, so the time compared
    // below has to come from the file.
    LabelDocument back = Fresh();
    ASSERT_TRUE(LabelFile::LoadLabelFile(back, state).ok());
    EXPECT_EQ(back.DiscTime, QStringLiteral("60min LP4"));
}

// The largest size from 6 pt at which every line is whole, every size tried
// (a smaller one can wrap a line a larger one did not).
TEST(TrackLabelIndexSize, LargestSizeThatHoldsEveryLine)
{
    struct {
        const char* name;
        qint16 size;
        // Lines count from 0, and -1 stands for no line cut.
        std::map<int, int> cuts;  // size → first line cut; sizes not named hold every line
        qint16 largest;
        qint16 chosen;
        int cutFrom;
        std::vector<int> asked;
    } cases[] = {
        {"fits as it is", 9, {}, 263, 9, -1, {9}},
        {"one size less", 9, {{9, 27}}, 263, 8, -1, {9, 8}},
        {"skips a size that wraps", 10, {{10, 30}, {9, 31}, {8, 12}}, 263, 7, -1, {10, 9, 8, 7}},
        {"six at the least", 9, {{9, 27}, {8, 30}, {7, 33}, {6, 37}}, 263, 6, 37, {9, 8, 7, 6}},
        {"below six stays", 5, {{5, 40}}, 263, 5, 40, {5}},
        {"no size above the largest", 400, {{400, 0}, {12, 30}, {11, 30}}, 12, 10, -1, {400, 12, 11, 10}},
    };
    for (const auto& c : cases) {
        std::vector<int> asked;
        // Stands in for measuring the card and records each size asked, so the test pins the order
        // and number of tries as well as the result.
        const IndexSize fit = FitIndexSize(c.size, c.largest, [&](qint16 size) {
            asked.push_back(size);
            const auto it = c.cuts.find(size);
            return it == c.cuts.end() ? -1 : it->second;
        });
        EXPECT_EQ(fit.size, c.chosen) << c.name;
        EXPECT_EQ(fit.cutFrom, c.cutFrom) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    // The index counts from 0 and the message from 1, so 37 is told as track 38.
    EXPECT_EQ(CutText({6, 37}), L("6 pt でも全曲は入りません。38 曲目から先はカードから切れます。"));
    EXPECT_EQ(CutText({8, -1}), QString());

    // The size goes into the label with the index only.
    TrackList list;
    list.tracks = {{QStringLiteral("A"), {}, kMinute, 1, 0, {}}};
    FillChoice fill = DefaultFill(list);
    fill.indexSize = 7;
    LabelDocument doc = Fresh();
    ASSERT_TRUE(Apply(doc, list, fill, LineFormat{}));
    EXPECT_EQ(doc.IndexFontSize, 7);
    // The same document is used on purpose: 7 is left from the Apply above, so a 6 that leaked in
    // with the index off would show.
    fill.index = false;
    fill.indexSize = 6;
    ASSERT_TRUE(Apply(doc, list, fill, LineFormat{}));
    EXPECT_EQ(doc.IndexFontSize, 7);
    fill = DefaultFill(list);
    ASSERT_TRUE(Apply(doc, list, fill, LineFormat{}));
    EXPECT_EQ(doc.IndexFontSize, 7) << "no size chosen keeps the label's";
}

namespace {

bool HaveEncoders() { return HaveProgram(QStringLiteral("flac")); }

// A macro, not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on.
#define REQUIRE_FLAC()                                                                                            \
    if (!HaveEncoders())                                                                                          \
    GTEST_SKIP() << "flac (Debian flac) is needed to make tagged audio"

}  // namespace

// Audio files given together go as a folder lists them; lists keep the
// order they were given in.
TEST(TrackSourcesOrder, AudioFilesGivenTogether)
{
    REQUIRE_FLAC();
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    d.mkpath(QStringLiteral("numbered"));
    d.mkpath(QStringLiteral("named"));
    struct File {
        const char* name;
        const char* title;
        int track, disc;
    } numbered[] = {
        {"numbered/a.flac", "Two-One", 1, 2},
        {"numbered/b.flac", "One-Two", 2, 1},
        {"numbered/c.flac", "One-One", 1, 1},
    };
    // The tags go title, artist, album, album artist, track, disc. By name these files would start
    // with disc 2, so the expected order, c, b, a, can only come from disc first and then track.
    for (const File& f : numbered)
        ASSERT_TRUE(MakeFlac(d.filePath(L(f.name)), 1.0, {L(f.title), {}, {}, {}, f.track, f.disc}));
    // One without a number: all go by name.
    const File named[] = {{"named/10 Ten.flac", "Ten", 0, 0},
                          {"named/2 Two.flac", "Two", 2, 0},
                          {"named/1 One.flac", "One", 1, 0}};
    // The numbers in the names count by value: 2 goes before 10, where a plain comparison of
    // characters would give 1, 10, 2.
    for (const File& f : named)
        ASSERT_TRUE(MakeFlac(d.filePath(L(f.name)), 1.0, {L(f.title), {}, {}, {}, f.track, f.disc}));
    // The tracks named in these lists are not on disk; the titles come from the EXTINF lines,
    // after the dash.
    WriteBytes(d.filePath(QStringLiteral("first.m3u")), "#EXTM3U\n#EXTINF:61,Sheet - First list\nx.mp3\n");
    WriteBytes(d.filePath(QStringLiteral("second.m3u")), "#EXTM3U\n#EXTINF:62,Sheet - Second list\ny.mp3\n");

    const auto p = [&](const char* name) { return d.filePath(L(name)); };
    // In the last row a list splits the audio files into runs, and sorting stays within a run: Two
    // and One change places, while Ten stays behind the list it was given after.
    struct {
        const char* name;
        QStringList sources;
        const char* titles;
    } cases[] = {
        {"disc and track",
         {p("numbered/a.flac"), p("numbered/b.flac"), p("numbered/c.flac")},
         "One-One|One-Two|Two-One"},
        {"by name", {p("named/10 Ten.flac"), p("named/1 One.flac"), p("named/2 Two.flac")}, "One|Two|Ten"},
        {"lists as given", {p("second.m3u"), p("first.m3u")}, "Second list|First list"},
        {"files between lists",
         {p("second.m3u"), p("named/2 Two.flac"), p("named/1 One.flac"), p("first.m3u"), p("named/10 Ten.flac")},
         "Second list|One|Two|First list|Ten"},
    };
    for (const auto& c : cases) {
        const ReadOutcome r = ReadSources(c.sources);
        ASSERT_TRUE(r.ok()) << c.name << ": " << FailureText(r.error()).toStdString();
        QStringList titles;
        for (const Track& t : r->tracks)
            titles << t.title;
        EXPECT_EQ(titles.join(u'|'), L(c.titles)) << c.name;
    }
}

// Tracks of several albums: the album artist they share, else no title.
TEST(TrackSourcesAlbums, SeveralAlbumsInAFolderOrAPlaylist)
{
    REQUIRE_FLAC();
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    struct File {
        const char* name;
        AudioTags tags;
    };
    // Three tracks from two albums. The third has no album artist, which does not count against
    // the one the other two share.
    const std::vector<File> various = {
        {"va/1.flac", {L("Song A"), L("Artist A"), L("Hits 1990"), L("Various Artists"), 1, 0}},
        {"va/2.flac", {L("Song B"), L("Artist B"), L("Hits 1991"), L("Various Artists"), 2, 0}},
        {"va/3.flac", {L("Song C"), L("Artist C"), L("Hits 1991"), QString(), 3, 0}},
    };
    const std::vector<File> mixed = {
        {"mix/1.flac", {L("Song A"), L("Artist A"), L("First Album"), L("Artist A"), 1, 0}},
        {"mix/2.flac", {L("Song B"), L("Artist B"), L("Second Album"), L("Artist B"), 2, 0}},
    };
    // A guest artist and a missing album artist do not split an album: the album name is the same,
    // so no message is due.
    const std::vector<File> one = {
        {"one/1.flac", {L("Song A"), L("Band"), L("Album"), L("Band"), 1, 0}},
        {"one/2.flac", {L("Song B"), L("Guest"), L("Album"), QString(), 2, 0}},
    };
    for (const auto* set : {&various, &mixed, &one}) {
        for (const File& f : *set) {
            // The folder is the part before the first slash; mkpath also succeeds when it already
            // exists, so repeating it for each file does no harm.
            d.mkpath(L(f.name).section(u'/', 0, 0));
            ASSERT_TRUE(MakeFlac(d.filePath(L(f.name)), 1.0, f.tags));
        }
    }
    // The entries are relative to the folder of the playlist. With no EXTINF lines the albums are
    // known only from the tags of the files.
    WriteBytes(d.filePath(QStringLiteral("mix.m3u")), "mix/1.flac\nmix/2.flac\n");
    WriteBytes(d.filePath(QStringLiteral("titled.m3u")), "#EXTM3U\n#PLAYLIST:My mix\nmix/1.flac\nmix/2.flac\n");

    // A title carried by the playlist itself wins over the question of albums, so the same two
    // files that keep the old title in mix.m3u give "My mix" and no message in titled.m3u. The
    // files given together have album artists, but different ones, so nothing is shared.
    struct {
        const char* name;
        QStringList sources;
        const char* title;  // the label's title after the import, the old one "前" kept
        const char* rear;
        const char* said;
    } cases[] = {
        {"compilation folder",
         {d.filePath(QStringLiteral("va"))},
         "Various Artists",
         "Various Artists",
         "曲は 2 枚のアルバムから来ています。タイトルと背表紙はアルバムアーティストの「Various Artists」にします。"},
        {"albums of others",
         {d.filePath(QStringLiteral("mix"))},
         "前",
         "前",
         "曲は 2 枚のアルバムから来ています。共通のアルバムアーティストがないため、タイトルと背表紙は変えません。"},
        {"playlist",
         {d.filePath(QStringLiteral("mix.m3u"))},
         "前",
         "前",
         "曲は 2 枚のアルバムから来ています。共通のアルバムアーティストがないため、タイトルと背表紙は変えません。"},
        {"playlist's own title", {d.filePath(QStringLiteral("titled.m3u"))}, "My mix", "My mix", ""},
        {"files given together",
         {d.filePath(QStringLiteral("va/1.flac")), d.filePath(QStringLiteral("mix/2.flac"))},
         "前",
         "前",
         "曲は 2 枚のアルバムから来ています。共通のアルバムアーティストがないため、タイトルと背表紙は変えません。"},
        {"one album", {d.filePath(QStringLiteral("one"))}, "Album\r\nBand", "Album", ""},
    };
    for (const auto& c : cases) {
        const ReadOutcome r = ReadSources(c.sources);
        ASSERT_TRUE(r.ok()) << c.name << ": " << FailureText(r.error()).toStdString();
        LabelDocument doc = Fresh();
        doc.TitleText = QStringLiteral("前");
        doc.RearTitle = QStringLiteral("前");
        ASSERT_TRUE(Apply(doc, *r, DefaultFill(*r), LineFormat{}));
        EXPECT_EQ(doc.TitleText, L(c.title)) << c.name;
        EXPECT_EQ(doc.RearTitle, L(c.rear)) << c.name;
        EXPECT_EQ(AlbumsText(*r), L(c.said)) << c.name;
    }
}
