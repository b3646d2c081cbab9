// qorv95-batch tracks, run as a script runs it.
#include "document/LabelFile.h"
#include "document/TextCodec.h"
#include "support/Labels.h"
#include "support/TempDir.h"
#include "tracks/CdImages.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one run left behind. exitCode is -1 when the program did not end normally, so a crash
// cannot pass for an expected 1 or 2.
struct TracksRun {
    int exitCode;
    QString err;
    QString out;
};

// Runs the batch program with "tracks" put before the arguments, and waits for its end before
// reading the exit code and both streams.
TracksRun RunTracks(const QStringList& args, const QString& language = QString())
{
    QProcess p;
    if (!language.isEmpty()) {
        // A copy of the environment with LANGUAGE replaced; the test's own process is not touched.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), language);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(QORV_BATCH), QStringList{QStringLiteral("tracks")} + args);
    // Allows a minute, in milliseconds.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()), QString::fromUtf8(p.readAllStandardOutput())};
}

// Parses over a default label, as ParseBytes fills a document that is already there. nullopt means
// that the file does not parse as a label.
std::optional<LabelDocument> Load(const QString& path)
{
    LabelDocument doc = DefaultLabelDocument();
    if (!LabelFile::ParseBytes(ReadBytes(path), doc).ok())
        return std::nullopt;
    return doc;
}

QString Fixture(const char* name) { return FixturePath(QStringLiteral("tracks/") + QLatin1String(name)); }

}  // namespace

// Two sources make one list: the index numbers run on from the first to the second, and the title
// is a single album and artist.
TEST(BatchTracks, NewLabelFromSeveralSources)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    const TracksRun r = RunTracks({Fixture("release.xml"), Fixture("disc.csv"), QStringLiteral("-o"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto doc = Load(out);
    ASSERT_TRUE(doc);
    // Starts from the default label, so a field the command should leave alone is compared as
    // well.
    LabelDocument expected = DefaultLabelDocument();
    expected.TitleText = QStringLiteral("Night & Day\r\nGamma feat. Delta");
    expected.RearTitle = QStringLiteral("Night & Day");
    expected.IndexText = QStringLiteral(
        "01 夜  4:00\r\n02 昼 / Epsilon  3:01\r\n03 Hello, World  2:05\r\n"
        "04 東京  60:00\r\n05 Last  0:00");
    // The lengths add up to 69:06, over 60 minutes and within 74.
    expected.DiscTime = QStringLiteral("74min");
    // Comparing the serialized bytes covers every field the file holds, without naming them one by
    // one.
    EXPECT_EQ(LabelFile::Serialize(*doc), LabelFile::Serialize(expected));
}

// Only the title, the spine and the index may differ from the base label.
TEST(BatchTracks, OverABaseLabelKeepsTheRest)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdc"));
    // Used twice: written out as the base, then changed in three fields to become the expected
    // result.
    LabelDocument full = FullLabel();
    WriteBytes(base, LabelFile::Serialize(full));
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // Gives the output as --output=, where the other tests use -o, so both spellings are covered.
    const TracksRun r = RunTracks(
        {QStringLiteral("--base"), base, Fixture("live.cue"), QStringLiteral("--output=") + out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto doc = Load(out);
    ASSERT_TRUE(doc);
    full.TitleText = QStringLiteral("Live at Test Hall\r\nThe Testers");
    full.RearTitle = QStringLiteral("Live at Test Hall");
    // The second line names its artist because it is not the album's; the third ends after the
    // title because its length is unknown.
    full.IndexText = QStringLiteral(
        "01 Opening  4:00\r\n02 Duet, Part 1 / The Testers & Guest  5:15\r\n03 Encore");
    // A length is unknown, so the disc time stays as the base had it.
    EXPECT_EQ(LabelFile::Serialize(*doc), LabelFile::Serialize(full));
}

// Exit code 1 stands for a file that could not be read, 2 for wrong arguments. In the first case a
// good source comes before the bad one, so the failure strikes when one list has already been
// read.
TEST(BatchTracks, FailuresWriteNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    const QString bad = dir.filePath(QStringLiteral("bad.m3u"));
    WriteBytes(bad, "#EXTM3U\n#EXTINF:x,A - B\nb.mp3\n");
    const QString notLabel = dir.filePath(QStringLiteral("not.mdc"));
    WriteBytes(notLabel, "hello\r\n");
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
    // The cases share one output path, so a file written by one would also fail those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const TracksRun r = RunTracks(c.args);
        EXPECT_EQ(r.exitCode, c.exit);
        // Looks for the message within the error stream, which may hold more text around it.
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    // An existing output stays as it was when a source fails.
    WriteBytes(out, "previous");
    // Checks that the output is not emptied or replaced before the sources have been read.
    EXPECT_EQ(RunTracks({bad, QStringLiteral("-o"), out}).exitCode, 1);
    EXPECT_EQ(ReadBytes(out), QByteArray("previous"));
}

namespace {

// A cdrdao TOC image of two silent tracks (1:00 and 1:30.13) with an English
// and a Japanese CD-Text block.
QString WriteCdImage(const QTemporaryDir& dir)
{
    // Counted in CD frames, 75 to the second: 60 x 75 = 4500 for the first track, 90 x 75 + 10 =
    // 6760 for the second.
    WriteSilence(dir.filePath(QStringLiteral("disc.bin")), 4500 + 6760);
    // The Japanese texts go into the TOC as CP932 bytes, while this source file is UTF-8.
    auto sjis = [](const char* s) { return *TextCodec::EncodeCp932(QString::fromUtf8(s)); };
    // The second track has no CD-Text on purpose, so that the tests see the name it gets without
    // one.
    const QByteArray toc =
        "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n    1 : 105\n  }\n"
        "  LANGUAGE 0 {\n    TITLE \"Summer\"\n  }\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("夏")) +
        "\n  }\n}\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Sun\"\n"
        "  }\n  LANGUAGE 1 {\n    TITLE " +
        TocString(sjis("日")) +
        "\n  }\n}\nFILE \"disc.bin\" 0 01:00:00\nTRACK AUDIO\nFILE \"disc.bin\" 01:00:00 01:30:10\n";
    const QString path = dir.filePath(QStringLiteral("disc.toc"));
    WriteBytes(path, toc);
    return path;
}

}  // namespace

// The same image is read under two languages, and the language of the run decides which CD-Text
// block gives the names.
TEST(BatchTracks, FromACdImage)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // "Track 02" is the same in both cases because that track has no text to choose from. Its
    // 1:30.13 rounds to 1:30.
    const struct {
        const char* language;
        QString title, index;
    } cases[] = {
        {"ja", QStringLiteral("夏"), QStringLiteral("01 日  1:00\r\n02 Track 02  1:30")},
        {"en", QStringLiteral("Summer"), QStringLiteral("01 Sun  1:00\r\n02 Track 02  1:30")},
    };
    // Both runs write to the same path, so the second also shows that an existing output is
    // replaced.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const TracksRun r = RunTracks({QStringLiteral("--cd"), image, QStringLiteral("-o"), out},
                                      QString::fromLatin1(c.language));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const auto doc = Load(out);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->TitleText, c.title);
        EXPECT_EQ(doc->IndexText, c.index);
        // The two tracks last about 2:30 together, so the smallest disc will do.
        EXPECT_EQ(doc->DiscTime, QStringLiteral("60min"));
    }
}

// Printing the ID needs no -o, and the ID is all that goes to standard output.
TEST(BatchTracks, PrintsTheDiscId)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const TracksRun r = RunTracks({QStringLiteral("--cd"), image, QStringLiteral("--print-disc-id")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Tracks 1 to 2, then the lead-out and the start of each track. Disc IDs count from 150 frames
    // before the first track, so 0 and 4500 become 150 and 4650, and the end at 11260 becomes
    // 11410.
    EXPECT_EQ(r.out, MusicBrainzId(1, 2, 4500 + 6760 + 150, {150, 4650}) + u'\n');
    // The two files are the image itself, disc.bin and disc.toc.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // nothing written
}

// Covers a file that is no CD image, with exit code 1, and arguments that do not go together, with
// exit code 2.
TEST(BatchTracks, CdFailuresAndArguments)
{
    QTemporaryDir dir;
    const QString image = WriteCdImage(dir);
    const QString out = dir.filePath(QStringLiteral("out.mdc"));
    // The image's raw audio data: it exists and can be read, but without its TOC it is not
    // accepted as an image.
    const QString notImage = dir.filePath(QStringLiteral("disc.bin"));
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
        // Holds for wrong arguments too: they must be refused before an output file is made.
        EXPECT_FALSE(QFile::exists(out));
    }
}
