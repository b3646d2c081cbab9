// qorv95-batch tracks, run as a script runs it.
#include "document/LabelFile.h"
#include "document/TextCodec.h"
#include "support/Labels.h"
#include "support/TempDir.h"
#include "tracks/CdImages.h"
#include "tracks/LoopbackServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the batch program's tracks command as a child process and compares its exit code, its
// standard error and the label file it writes with what the given sources should produce.
// RunTracks starts the program and collects its output; Load then reads the written label back, so
// the tests look at a parsed document. The tests work in temporary directories of their own, with
// sources taken from the fixtures or written on the spot. A failing run must leave no new output
// file, with exit code 1 for input that cannot be used and 2 for a wrong command line. The CD
// tests share WriteCdImage, whose track lengths come back in the expected disc IDs, so the two
// have to be changed together.
struct TracksRun {
    int exitCode;
    QString err;
    QString out;
};

// Blocks until the child ends. An empty language or cache leaves that variable as the test process
// has it, so a test that depends on either one has to pass it.
TracksRun RunTracks(const QStringList& args, const QString& language = QString(), const QString& cache = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!language.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), language);
    // Gives the child a user cache directory of its own, so that a lookup neither finds nor leaves
    // anything in the cache of whoever runs the tests.
    if (!cache.isEmpty())
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    p.setProcessEnvironment(env);
    // The arguments go over as a list with no shell between, so paths with spaces or Japanese
    // characters need no quoting. QORV_BATCH has to expand to a string literal, as QStringLiteral
    // takes nothing else.
    p.start(QStringLiteral(QORV_BATCH), QStringList{QStringLiteral("tracks")} + args);
    p.waitForFinished(60000);
    // A crash becomes -1, a code that no test here expects, so it cannot pass for a failure the
    // program reported itself. The braces fill the fields in their declared order, standard error
    // before standard output.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// Gives no value when the parser refuses the bytes; callers assert on the result before they
// dereference it.
std::optional<LabelDocument> Load(const QString& path)
{
    LabelDocument doc = DefaultLabelDocument();
    if (!LabelFile::ParseBytes(ReadBytes(path), doc).ok())
        return std::nullopt;
    return doc;
}

QString Fixture(const char* name) { return FixturePath(QStringLiteral("tracks/") + QLatin1String(name)); }

}  // namespace

// Two sources on one command line become one index, numbered straight through from 01 to 05.
TEST(BatchTracks, NewLabelFromSeveralSources)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    const TracksRun r = RunTracks({Fixture("release.xml"), Fixture("disc.csv"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto doc = Load(out);
    ASSERT_TRUE(doc);
    LabelDocument expected = DefaultLabelDocument();
    // Title and artist share TitleText as two lines parted by CR LF; the rear title takes the
    // first of them alone.
    expected.TitleText = QStringLiteral("Night & Day\r\nGamma feat. Delta");
    expected.RearTitle = QStringLiteral("Night & Day");
    // A length of zero is still printed, as 0:00 on track 05, whereas an unknown length leaves the
    // title bare, as on "03 Encore" in the next test.
    expected.IndexText = QStringLiteral(
        "01 夜  4:00\r\n02 昼 / Epsilon  3:01\r\n03 Hello, World  2:05\r\n"
        "04 東京  60:00\r\n05 Last  0:00");
    // The lengths add up to 69:06 (4:00 + 3:01 + 2:05 + 60:00 + 0:00), too long for 60 minutes and
    // within 74.
    expected.DiscTime = QStringLiteral("74min");
    // Comparing the serialized form covers every field the file stores, so a field that changes by
    // accident fails the test as well.
    EXPECT_EQ(LabelFile::Serialize(*doc), LabelFile::Serialize(expected));
}

TEST(BatchTracks, OverABaseLabelKeepsTheRest)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdc"));
    // This document is first the base on disk and later the expected result: only the three fields
    // that the sources fill are replaced below, so any other base field that gets lost shows up in
    // the comparison.
    LabelDocument full = FullLabel();
    WriteBytes(base, LabelFile::Serialize(full));
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // Covers both ways to give an option its value, as the next argument and after an equals sign,
    // and options standing before the source.
    const TracksRun r = RunTracks(
        {QStringLiteral("--base"), base, Fixture("live.cue"), QStringLiteral("--output=") + out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto doc = Load(out);
    ASSERT_TRUE(doc);
    full.TitleText = QStringLiteral("Live at Test Hall\r\nThe Testers");
    full.RearTitle = QStringLiteral("Live at Test Hall");
    full.IndexText = QStringLiteral(
        "01 Opening  4:00\r\n02 Duet, Part 1 / The Testers & Guest  5:15\r\n03 Encore");
    // A length is unknown, so the disc time stays as the base had it.
    EXPECT_EQ(LabelFile::Serialize(*doc), LabelFile::Serialize(full));
}

TEST(BatchTracks, FailuresWriteNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    const QString bad = dir.filePath(QStringLiteral("bad.m3u"));
    // The bad duration "x" stands on the second line, which is the line number the expected
    // message gives.
    WriteBytes(bad, "#EXTM3U\n#EXTINF:x,A - B\nb.mp3\n");
    const QString notLabel = dir.filePath(QStringLiteral("not.mdc"));
    WriteBytes(notLabel, "hello\r\n");
    // Exit code 1 goes with files that cannot be read as what they should be, 2 with a command
    // line that is wrong in itself. In the first case a good source comes before the bad one: one
    // failure discards the whole run.
    struct Case {
        QStringList args;
        int exit;
        QString message;
    } cases[] = {
        {{Fixture("disc.csv"), bad, "-o", out},
         1,
         QStringLiteral("曲目ﾘｽﾄを読み込めませんでした。\n%1\n2 行目: #EXTINF の秒数が数字ではありません: x")
             .arg(bad)},
        {{Fixture("disc.csv"), "--base", notLabel, "-o", out},
         1,
         QStringLiteral("ラベルファイルを読み込めませんでした。")},
        {{Fixture("disc.csv")}, 2, QStringLiteral("tracks には出力のラベルファイルを -o で指定してください。")},
        {{"-o", out}, 2, QStringLiteral("tracks には読み込む曲目ﾘｽﾄを 1 つ以上指定してください。")},
        {{Fixture("disc.csv"), "-o", out, "--speed"}, 2, QStringLiteral("知らないオプションです: --speed")},
        {{Fixture("disc.csv"), "-o", out, "-o", out},
         2,
         QStringLiteral("出力のラベルファイルは 1 つだけ指定してください。")},
        {{Fixture("disc.csv"), "--base"}, 2, QStringLiteral("--base の後にファイル名を指定してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const TracksRun r = RunTracks(c.args);
        EXPECT_EQ(r.exitCode, c.exit);
        // Looks for the message inside the text, as the program puts its own name in front of it.
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // All cases name the same output path, so a file left by one of them would also fail those
        // after it.
        EXPECT_FALSE(QFile::exists(out));
    }
    // An existing output stays as it was when a source fails.
    WriteBytes(out, "previous");
    EXPECT_EQ(RunTracks({bad, QStringLiteral("-o"), out}).exitCode, 1);
    EXPECT_EQ(ReadBytes(out), QByteArray("previous"));
}

// --encoding, --disc and --release choose what the dialog would offer.
TEST(BatchTracks, EncodingDiscAndRelease)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // The index and title are UTF-8 literals, decoded when compared. Without --disc the two-disc
    // release gives its first disc alone; with "all" the numbering runs on over both discs, 01 to
    // 04.
    struct Case {
        QStringList args;
        const char* index;
        const char* title;
    } cases[] = {
        {{Fixture("wondering_1252.cue")},
         "01 Wond’ring Aloud  1:53\r\n02 Señor Café  3:17\r\n03 Über Straße",
         "Aqualung – Côté Ouest\r\nJethro Tull"},
        {{Fixture("natsu_eucjp.xmcd"), "--encoding", "EUC-JP"},
         "01 海へ行こう  3:58\r\n02 花火と①  4:02\r\n03 帰り道ｶﾀｶﾅ  3:38",
         "真夏の夜の夢\r\n夏のバンド"},
        {{Fixture("two_discs_dvd.json")}, "01 Matin  3:20\r\n02 Midi  3:00", "Deux Disques\r\nZoé"},
        {{Fixture("two_discs_dvd.json"), "--disc", "2"},
         "01 Soir  4:00\r\n02 Minuit  1:01",
         "Deux Disques\r\nZoé"},
        {{Fixture("two_discs_dvd.xml"), "--disc=all"},
         "01 Matin  3:20\r\n02 Midi  3:00\r\n03 Soir  4:00\r\n04 Minuit  1:01",
         "Deux Disques\r\nZoé"},
        {{Fixture("discid_lookup.json"), "--release", "2"},
         "01 Matin  3:20\r\n02 Encore  1:40",
         "Best Of\r\nZoé & Friends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Removes the label of the case before, so that Load cannot read it in place of one that
        // this run failed to write.
        QFile::remove(out);
        const TracksRun r = RunTracks(c.args + QStringList{QStringLiteral("-o"), out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const auto doc = Load(out);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->IndexText, QString::fromUtf8(c.index));
        EXPECT_EQ(doc->TitleText, QString::fromUtf8(c.title));
    }
    // The last good case left its label here; the checks below need the path to be free.
    QFile::remove(out);
    // A value that is wrong in itself, such as disc 0 or release "x", ends with 2. A well-formed
    // number that the source does not have, such as disc 3 of 2, is only found out after reading
    // it and ends with 1.
    struct Bad {
        QStringList args;
        int exit;
        QString message;
    } bad[] = {
        {{Fixture("disc.csv"), "--encoding", "KOI8-R"},
         2,
         QStringLiteral(
             "知らない文字コードです: KOI8-R（UTF-8, Shift_JIS, EUC-JP, Windows-1252, UTF-16LE, UTF-16BE "
             "のどれかです）")},
        {{Fixture("disc.csv"), "--encoding"}, 2, QStringLiteral("--encoding には値が必要です。")},
        {{Fixture("disc.csv"), "--disc", "0"},
         2,
         QStringLiteral("--disc には 1 から 99 のディスクの番号か all を指定してください: 0")},
        {{Fixture("disc.csv"), "--release", "x"},
         2,
         QStringLiteral("--release には 1 から 999 のリリースの番号を指定してください: x")},
        {{Fixture("disc.csv"), "--disc", "1", "--disc", "2"},
         2,
         QStringLiteral("--disc は 1 つだけ指定してください。")},
        {{Fixture("two_discs_dvd.json"), "--disc", "3"},
         1,
         QStringLiteral("ディスク 3 はありません（ディスクは 2 枚です）。")},
        {{Fixture("discid_lookup.json"), "--release", "5"},
         1,
         QStringLiteral("リリース 5 はありません（リリースは 2 件です）。")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.args.join(u' ').toStdString());
        // The output option goes first so that a case ending in a bare "--encoding" really ends
        // the command line; with "-o" after it, the option would have something to take as its
        // value.
        const TracksRun r = RunTracks(QStringList{QStringLiteral("-o"), out} + b.args);
        EXPECT_EQ(r.exitCode, b.exit);
        EXPECT_TRUE(r.err.contains(b.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A release nested 500,000 levels deep (under the size limit) and a 4 GB
// ".mp3" of zeros end with a message, and soon: neither takes the stack down
// nor is read through.
TEST(BatchTracks, HostileSourcesEndWithAMessage)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    const QString deep = dir.filePath(QStringLiteral("deep.xml"));
    // All the release tags stand on the second line, after the newline that follows metadata,
    // hence the line number in the expected message. They come to 4.5 million bytes.
    WriteBytes(deep, "<metadata>\n" + QByteArray("<release>").repeated(500'000));
    const QString zeros = dir.filePath(QStringLiteral("zeros.mp3"));
    {
        // The inner block closes the file before the child is started on it.
        QFile f(zeros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The shift needs the 64-bit operand: 4 << 30 is 4,294,967,296, which does not fit an int.
        ASSERT_TRUE(f.resize(qint64(4) << 30));  // sparse: no disk space taken
    }
    const struct {
        QString source;
        QString reason;
    } cases[] = {
        {deep, QStringLiteral("2 行目: XML として読めません（入れ子が 64 段を超えています）。")},
        {zeros, QStringLiteral("音声ファイルとして読めません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const TracksRun r = RunTracks({c.source, QStringLiteral("-o"), out});
        EXPECT_EQ(r.exitCode, 1);
        // Here the whole of standard error is compared, so one extra line would fail. The arg call
        // with two values fills both places in one pass, so a percent sign in the path is not
        // taken for a place to fill.
        EXPECT_EQ(r.err.toStdString(), QStringLiteral("qorv95-batch: 曲目ﾘｽﾄを読み込めませんでした。\n%1\n%2\n")
                                           .arg(c.source, c.reason)
                                           .toStdString());
        EXPECT_FALSE(QFile::exists(out));
    }
}

namespace {

// A playlist of `count` tracks of `seconds` each, titled "Song N" and `extra`.
QByteArray Playlist(int count, int seconds, const QString& extra = QString())
{
    QByteArray m3u = "#EXTM3U\n#PLAYLIST:Many\n";
    // The number fills %2 in both places, so title and file name agree, while the extra text goes
    // into the title alone. Counting starts at 1 to match the index numbers.
    for (int i = 1; i <= count; ++i)
        m3u += QStringLiteral("#EXTINF:%1,Band - Song %2%3\nsong%2.mp3\n").arg(seconds).arg(i).arg(extra).toUtf8();
    return m3u;
}

}  // namespace

// Tracks that the card cannot hold at the label's size get a smaller size
// (not below 6 pt, where the tool says which track on is cut); --keep-size
// keeps it. Past 80 minutes the time is that of an MDLP disc; a title
// Windows cannot read is said as convert says it.
TEST(BatchTracks, IndexSizeMdlpAndTheUtf8Notice)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    struct {
        const char* name;
        QByteArray m3u;
        QStringList options;
        // Equal bounds ask for one exact size. Forty tracks may come out at 6 to 8, that is, at
        // anything smaller than the 9 that an untouched label has.
        int smallest, largest;  // the index size
        // The time follows from count times seconds: 10 x 200 s is 33:20 and fits 60min; 40 x 200
        // s is 133:20, over the 120 minutes of 60min LP2 but within the 148 of 74min LP2; 150 x 70
        // s is 175 minutes, beyond 80min LP2 (160) and within 60min LP4 (240).
        const char* time;
        // The pattern "^$" demands silence. The warning about cut tracks accepts any first lost
        // track from 20 to 99.
        const char* err;  // a regular expression over the whole of stderr
    } cases[] = {
        {"fits as it is", Playlist(10, 200), {}, 9, 9, "60min", "^$"},
        {"forty tracks", Playlist(40, 200), {}, 6, 8, "74min LP2", "^$"},
        {"kept", Playlist(40, 200), {QStringLiteral("--keep-size")}, 9, 9, "74min LP2", "^$"},
        {"cut even at 6 pt",
         Playlist(150, 70),
         {},
         6,
         6,
         "60min LP4",
         "^qorv95-batch: 警告: 6 pt でも全曲は入りません。([2-9][0-9]) 曲目から先はカードから切れます。\n$"},
        {"outside CP932",
         Playlist(3, 200, QStringLiteral(" – Café ♥")),
         {},
         9,
         9,
         "60min",
         "^qorv95-batch: 警告: ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。\n"
         "[^\n]*out\\.mdc\n次の文字が Shift_JIS（コードページ 932）で書けないためです："
         "「–」\\(U\\+2013\\)、「é」\\(U\\+00E9\\)、「♥」\\(U\\+2665\\)\n"},
    };
    for (const auto& c : cases) {
        const QString m3u = dir.filePath(QStringLiteral("list.m3u"));
        WriteBytes(m3u, c.m3u);
        const TracksRun r = RunTracks(QStringList{m3u, QStringLiteral("-o"), out} + c.options);
        // Every case writes to the same output, so a failed run has to stop the test here, before
        // Load takes the label of the previous case for this one.
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.err)).match(r.err).hasMatch())
            << c.name << ": " << r.err.toStdString();
        const auto doc = Load(out);
        ASSERT_TRUE(doc) << c.name;
        EXPECT_GE(doc->IndexFontSize, c.smallest) << c.name;
        EXPECT_LE(doc->IndexFontSize, c.largest) << c.name;
        EXPECT_EQ(doc->DiscTime, QString::fromUtf8(c.time)) << c.name;
    }
}

// A title outside Shift_JIS makes a UTF-8 label file, and the tool says so as convert does.
TEST(BatchTracks, Utf8LabelIsSaid)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    TracksRun r = RunTracks({Fixture("wondering_1252.cue"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // These three bytes are the UTF-8 byte-order mark, which has to open the file.
    EXPECT_TRUE(ReadBytes(out).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(r.err.count(QStringLiteral("UTF-8 で保存しました")), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("「ñ」(U+00F1)"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(out));
    // The second run replaces the first label. Its titles fit Shift_JIS, so nothing may be said.
    r = RunTracks({Fixture("natsu_sjis.cue"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

namespace {

// A cdrdao TOC image of two silent tracks (1:00 and 1:30.13) with an English
// and a Japanese CD-Text block.
QString WriteCdImage(const QTemporaryDir& dir)
{
    // The length is in sectors, 75 to the second: 4500 is 1:00:00 and 6760 is 1:30:10, the same
    // figures as on the FILE lines of the table of contents below.
    WriteSilence(dir.filePath(QStringLiteral("disc.bin")), 4500 + 6760);
    // The result is dereferenced unchecked, so pass only text that code page 932 can hold.
    auto sjis = [](const char* s) { return *TextCodec::EncodeCp932(QString::fromUtf8(s)); };
    const QByteArray toc =
        "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n    1 : 105\n  }\n"
        "  LANGUAGE 0 {\n    TITLE \"Summer\"\n  }\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("夏")) +
        "\n  }\n}\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Sun\"\n"
        "  }\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("日")) +
        "\n  }\n}\nFILE \"disc.bin\" 0 01:00:00\nTRACK AUDIO\nFILE \"disc.bin\" 01:00:00 01:30:10\n";
    // The table of contents names disc.bin without a folder, so both files go into the same
    // directory. They last as long as the caller's temporary directory.
    const QString path = dir.filePath(QStringLiteral("disc.toc"));
    WriteBytes(path, toc);
    return path;
}

}  // namespace

TEST(BatchTracks, FromACdImage)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // The language given to the child picks the CD-Text block. The second track has no title in
    // either block and gets "Track 02" in both.
    const struct {
        const char* language;
        QString title, index;
    } cases[] = {
        {"ja", QStringLiteral("夏"), QStringLiteral("01 日  1:00\r\n02 Track 02  1:30")},
        {"en", QStringLiteral("Summer"), QStringLiteral("01 Sun  1:00\r\n02 Track 02  1:30")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const TracksRun r = RunTracks({QStringLiteral("--cd"), image, QStringLiteral("-o"), out},
                                      QString::fromLatin1(c.language));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const auto doc = Load(out);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->TitleText, c.title);
        EXPECT_EQ(doc->IndexText, c.index);
        // The two tracks make 2:30, so the shortest disc will do.
        EXPECT_EQ(doc->DiscTime, QStringLiteral("60min"));
    }
}

TEST(BatchTracks, PrintsTheDiscId)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const TracksRun r = RunTracks({QStringLiteral("--cd"), image, QStringLiteral("--print-disc-id")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The arguments are first track, last track, lead-out and track starts. Disc addresses begin
    // 150 sectors (two seconds) in, so the tracks start at 150 and 4500 + 150 = 4650, and the
    // lead-out lies at 11260 + 150 = 11410.
    EXPECT_EQ(r.out, MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}) + u'\n');
    // The two files are disc.bin and disc.toc from WriteCdImage.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing written
}

TEST(BatchTracks, CdFailuresAndArguments)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // This is the sample data that WriteCdImage has just written: it exists and can be read, but
    // without its table of contents it is no image.
    const QString notImage = dir.filePath(QStringLiteral("disc.bin"));
    // Only the first case gets as far as opening a file and ends with 1; the others are
    // combinations of arguments that exclude or require each other. The last one shows that --cd
    // without --print-disc-id still needs an output.
    const struct {
        QStringList args;
        int exit;
        QString message;
    } cases[] = {
        {{"--cd", notImage, "-o", out},
         1,
         QStringLiteral(
             "CD を読み込めませんでした。\n%1\nCD のイメージファイルではありません（cdrdao の .toc、.cue と "
             ".bin、.nrg を読めます）。")
             .arg(notImage)},
        {{"--cd", image, "--cd", image, "-o", out}, 2, QStringLiteral("--cd は 1 つだけ指定してください。")},
        {{"--cd", image, Fixture("disc.csv"), "-o", out},
         2,
         QStringLiteral("--cd と曲目ﾘｽﾄのファイルは一緒に指定できません。")},
        {{Fixture("disc.csv"), "--print-disc-id"},
         2,
         QStringLiteral("--print-disc-id は --cd と一緒に指定してください。")},
        {{"--cd", image}, 2, QStringLiteral("tracks には出力のラベルファイルを -o で指定してください。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const TracksRun r = RunTracks(c.args);
        EXPECT_EQ(r.exitCode, c.exit);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(BatchTracks, LooksTheCdUpOnTheServerGiven)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // Has to be the ID the program works out from the image, as it becomes part of the request
    // path and of the answer.
    const QByteArray id = MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}).toLatin1();
    // The ID also stands in the medium's list of discs, which ties the medium to this CD. The
    // lengths differ from the disc's on purpose: 91000 ms would read 1:31, where the disc gives
    // 1:30.
    const QByteArray answer = R"({"id":")" + id +
                              R"(","releases":[{"title":"Album","artist-credit":[{"name":"Artist"}],
"media":[{"format":"CD","discs":[{"id":")" +
                              id + R"("}],"tracks":[
{"position":1,"title":"First","length":60500,"recording":{"title":"First"}},
{"position":2,"title":"Second","length":91000,"recording":{"title":"Second"}}]}]}]})";
    // The answer is bound to this exact path and query, so a change in what the program asks for
    // makes the lookup fail here. The server is local, so no network is needed.
    LoopbackServer server({{"/ws/2/discid/" + id + "?inc=recordings+artist-credits&fmt=json", {200, answer}}});
    const TracksRun r = RunTracks({"--cd", image, "--lookup", "--server", server.url(), "-o", out}, QString(),
                                  dir.filePath(QStringLiteral("cache")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto doc = Load(out);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->TitleText, QStringLiteral("Album\r\nArtist"));
    // The titles from the server, the lengths from the disc's own table of contents.
    EXPECT_EQ(doc->IndexText, QStringLiteral("01 First  1:00\r\n02 Second  1:30"));
    // One lookup may cost one request and no more.
    ASSERT_EQ(server.seen().size(), 1u);

    // A server that does not know the disc: the message, and nothing written.
    const QString unknown = dir.filePath(QStringLiteral("unknown.mdc"));
    // This server has no answers at all. The run also gets a second cache directory, so that the
    // answer to the first lookup, which has the same ID, cannot be used again.
    LoopbackServer empty({});
    const TracksRun failed = RunTracks({"--cd", image, "--lookup", "--server", empty.url(), "-o", unknown},
                                       QString(), dir.filePath(QStringLiteral("cache2")));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(
        QStringLiteral(
            "MusicBrainz で調べられませんでした。\nMusicBrainz にこのディスク ID のディスクはありません: ") +
        QString::fromLatin1(id)))
        << failed.err.toStdString();
    EXPECT_FALSE(QFile::exists(unknown));
}
