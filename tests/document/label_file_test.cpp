/*
 * Saves, loads and backs up label documents as real files in a temporary folder, then compares
 * bytes, loaded documents and failure reasons. The fixture's state says which file is meant, so a
 * save followed by a load meets the same path. Damaged input is made from the bytes Serialize
 * gives, by replacing one line or cutting off the end. Two rules run through the tests: a load
 * that fails leaves the document as it was, and a save that fails leaves the previous file as it
 * was.
 */
#include "document/LabelFile.h"
#include "document/TextCodec.h"
#include "support/TempDir.h"
#include "support/TempLabel.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace LabelFile;

namespace {

class LabelFileTest : public TempLabelFixture {
protected:
    // Asks the state each time, so it follows a change of the file name: after WriteBackup without
    // restoring, this is the backup's path.
    QString path() const { return state.currentPath(); }
    void writeFile(const QByteArray& bytes) { WriteBytes(path(), bytes); }
    // A revision-2.1 file with one value replaced (value numbers as in the file, from 1).
    QByteArray withValue(int number, const QByteArray& value)
    {
        // Value number and line number agree only because no text of the default document holds a
        // line break. Splitting at LF leaves the CR on each piece, which is why the replacement
        // below brings its own.
        QList<QByteArray> lines = Serialize(DefaultLabelDocument()).split('\n');
        // Numbers count from 1, the list from 0: withValue(4, "40000") replaces lines[3], the
        // title's font size 12. The value goes in as given, so a text needs its own quotes.
        lines[number - 1] = value + "\r";
        return lines.join('\n');
    }
};

// A document whose texts hold what a line and comma format could trip over: line breaks, commas,
// an empty line and half-width katakana. Tests use it both as data to save and as a "before" state
// that a failed load must not touch.
LabelDocument FullDocument()
{
    LabelDocument d = DefaultLabelDocument();
    // Takes two lines in the file, which moves each later value down by one.
    // AnEmptyLineIsAnEmptyValue indexes the lines with that in mind, so keep exactly one line
    // break here.
    d.TitleText = QStringLiteral("真夜中のミニディスク\r\nMidnight, Mix");
    d.TitleFontName = QStringLiteral("ＭＳ Ｐ明朝");
    d.TitleFontSize = 14;
    d.TitleFontBold = 0;
    // Bold and italic are numbers, not booleans. With -1 here and 1 further down, a reader or
    // writer that turned them into plain true and false would fail the comparison.
    d.TitleFontItalic = -1;
    d.TitleAlign = 1;
    d.RearTitle = QStringLiteral("背表紙, ﾀｲﾄﾙ");
    // The empty line stands inside the quotes and belongs to the text; only outside quotes is an
    // empty line a value of its own.
    d.IndexText = QStringLiteral("01. 夜明け\r\n02. Blue, Moon\r\n\r\n04. 終");
    d.IndexFontName = QStringLiteral("Times New Roman");
    d.IndexFontSize = 8;
    d.IndexAlign = 2;
    d.BaseFontName = QStringLiteral("ＭＳ ゴシック");
    d.BaseFontSize = 10;
    d.BaseFontBold = 1;
    d.BaseFontItalic = 1;
    d.IndexFontBold = 1;
    d.IndexFontItalic = 0;
    d.FrameLineStyle = 5;
    d.SealCount = 2;
    // 2.5 is exact in binary and in decimal, so the value read back can be compared with ==.
    d.TitleOffsetMm = 2.5f;
    d.DiscTime = QStringLiteral("74min");
    d.SourceName = QStringLiteral("ｶｾｯﾄ");
    d.BaseColor = 255;
    d.TitleColor = SystemColor::WindowText;
    d.IndexColor = 32768;
    d.TitleBackColor = SystemColor::WindowBackground;
    d.SealShape = 1;
    return d;
}

}  // namespace

TEST_F(LabelFileTest, DefaultFileHasTheExactBytes)
{
    ASSERT_TRUE(SaveLabelFile(doc, state).ok());
    // Spelled out by hand instead of taken from Serialize, so that a change of the format itself
    // is noticed. The font names need the CP932 encoding; the rest is ASCII.
    const QByteArray expected =
        TextCodec::EncodeCp932(
            QStringLiteral(
                "\"Qorv_v2.1_Data\"\r\n\"\"\r\n\"ＭＳ Ｐゴシック\"\r\n12\r\n-1\r\n0\r\n0\r\n\"\"\r\n\"\"\r\n"
                "\"ＭＳ Ｐゴシック\"\r\n9\r\n0\r\n\"ＭＳ Ｐゴシック\"\r\n9\r\n0\r\n0\r\n0\r\n0\r\n3\r\n1\r\n0\r\n"
                "\"\"\r\n\"\"\r\n-2147483640\r\n-2147483640\r\n-2147483640\r\n16777215\r\n0\r\n"
                "\"End_of_Data\"\r\n"))
            .value();
    const QByteArray bytes = ReadBytes(path());
    EXPECT_EQ(bytes, expected);
    // One CRLF for each of the 29 values, the end line included. The next check rules out a line
    // end that lost its CR.
    EXPECT_EQ(bytes.count("\r\n"), 29);
    EXPECT_FALSE(bytes.contains("\n\n"));
}

TEST_F(LabelFileTest, EveryFieldSurvivesSaveAndLoad)
{
    const LabelDocument full = FullDocument();
    ASSERT_TRUE(SaveLabelFile(full, state).ok());
    // Starts from the defaults, so a field the load forgets keeps its default and differs from
    // what was saved wherever the two documents differ.
    LabelDocument loaded = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    EXPECT_EQ(loaded, full);

    // Empty texts too.
    LabelDocument empty = full;
    // `loaded` still holds the long texts of the first load. A reader that passed over empty
    // values instead of storing them would leave those texts standing.
    empty.TitleText.clear();
    empty.IndexText.clear();
    empty.RearTitle.clear();
    empty.DiscTime.clear();
    ASSERT_TRUE(SaveLabelFile(empty, state).ok());
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    EXPECT_EQ(loaded, empty);
}

TEST_F(LabelFileTest, ReadsAllFiveRevisions)
{
    struct Case {
        const char* file;
        // In the order of the checks below: base, title, index, title background.
        qint32 colors[4];
        qint16 shape;
    };
    const qint32 wt = SystemColor::WindowText, wb = SystemColor::WindowBackground;
    // The expected values grow with the revision: rev10 ends up with system colours alone, rev11
    // has 255 and 32768 for base and index, rev12 adds the title background 12648447, and rev21
    // brings the seal shape.
    const Case cases[] = {
        {"rev10.mdc", {wt, wt, wt, wb}, 2},  // SealShape stays as it was before the load
        {"rev11.mdc", {255, wt, 32768, wb}, 2},
        {"rev12.mdc", {255, wt, 32768, 12648447}, 2},
        {"rev20.mdc", {255, wt, 32768, 12648447}, 2},
        {"rev21.mdc", {255, wt, 32768, 12648447}, 1},
        {"other_end.mdc", {255, wt, 32768, 12648447}, 1},  // the end line is not examined
    };
    for (const auto& c : cases) {
        LabelDocument d = DefaultLabelDocument();
        // Must differ from the 1 that rev21 holds: a 2 after the load shows that the field was
        // left alone, a 1 that it was read.
        d.SealShape = 2;
        EditorState s;
        s.CurrentFileName = FixturePath(QString::fromLatin1(c.file));
        const auto outcome = LoadLabelFile(d, s);
        ASSERT_TRUE(outcome.ok()) << c.file << " " << outcome.error().reason.toStdString();
        EXPECT_EQ(d.TitleText, QStringLiteral("真夜中のミニディスク\r\nMidnight Mix Vol.1")) << c.file;
        // "①", "ⅰ" and "髙" are vendor extensions that CP932 has and strict Shift_JIS lacks, so a
        // decoder for the plain standard would fail on them.
        EXPECT_TRUE(d.IndexText.contains(QStringLiteral("03. ﾌｧｲﾙ～ｴﾝﾄﾞ\r\n04. ①はじまり\r\n05. ⅰ章 髙橋")));
        EXPECT_EQ(d.IndexFontName, QStringLiteral("ＭＳ Ｐ明朝"));
        EXPECT_EQ(d.TitleFontSize, 14);
        EXPECT_EQ(d.TitleAlign, 1);
        EXPECT_EQ(d.BaseFontBold, 1);
        EXPECT_EQ(d.FrameLineStyle, 4);
        EXPECT_EQ(d.SealCount, 2);
        EXPECT_EQ(d.TitleOffsetMm, 2.5f);
        EXPECT_EQ(d.DiscTime, QStringLiteral("74min"));
        EXPECT_EQ(d.BaseColor, c.colors[0]) << c.file;
        EXPECT_EQ(d.TitleColor, c.colors[1]) << c.file;
        EXPECT_EQ(d.IndexColor, c.colors[2]) << c.file;
        EXPECT_EQ(d.TitleBackColor, c.colors[3]) << c.file;
        EXPECT_EQ(d.SealShape, c.shape) << c.file;
    }
}

// The overflow in value 24 comes after 23 good values. A load that stored each value as it read it
// would have changed the document by then, so values may reach the caller's document only once the
// whole file has been accepted.
TEST_F(LabelFileTest, RejectedOrBrokenFilesChangeNothing)
{
    const LabelDocument before = FullDocument();
    struct Case {
        const char* name;
        QByteArray bytes;
        FailureKind status;
    };
    const QByteArray good = Serialize(DefaultLabelDocument());
    // "ends early" cuts right after value 10, so the 9 of value 11 is missing. "no end line" keeps
    // 28 complete values and still fails: the end line must be there, though its text is not
    // examined. The binary junk ends in 0x82, half a Shift_JIS character, yet counts as a wrong
    // version, so that verdict comes before any complaint about the encoding. Its length is given
    // because the bytes contain a NUL, where a C string would end.
    const Case cases[] = {
        {"case-changed version", ReadBytes(FixturePath(QStringLiteral("bad_case.mdc"))), FailureKind::BadVersion},
        {"other first line", "\"Some other file\"\r\n", FailureKind::BadVersion},
        {"binary junk", QByteArray("\x89PNG\r\n\x1a\n\x00\x82", 10), FailureKind::BadVersion},
        {"empty file", "", FailureKind::EndsEarly},
        {"ends early", good.left(good.indexOf("\r\n9\r\n")), FailureKind::EndsEarly},
        {"no end line", good.left(good.lastIndexOf("\"End_of_Data\"")), FailureKind::EndsEarly},
        {"not a number", withValue(4, "twelve"), FailureKind::NotANumber},
        {"16-bit overflow", withValue(4, "40000"), FailureKind::OutOfRange},
        {"32-bit overflow", withValue(24, "2147483648"), FailureKind::OutOfRange},
        {"bad Shift_JIS", QByteArray("\"Qorv_v2.1_Data\"\r\n\"\x82\x20\"\r\n"), FailureKind::BadEncoding},
        {"bad UTF-8 after a BOM", QByteArray("\xEF\xBB\xBF\"Qorv_v2.1_Data\"\r\n\"\xC3\"\r\n"),
         FailureKind::BadEncoding},
    };
    for (const auto& c : cases) {
        writeFile(c.bytes);
        LabelDocument d = before;
        const auto outcome = LoadLabelFile(d, state);
        EXPECT_EQ(outcome.error().kind, c.status) << c.name;
        EXPECT_EQ(d, before) << c.name;  // the colours included
        EXPECT_FALSE(outcome.error().reason.isEmpty()) << c.name;
        // The reason names the encoding the file was read as, and the BOM alone decides which that
        // is.
        if (c.status == FailureKind::BadEncoding) {
            EXPECT_TRUE(
                outcome.error().reason.contains(c.bytes.startsWith("\xEF\xBB\xBF") ? "UTF-8" : "Shift_JIS"))
                << c.name;
        }
        // A file that is no label file gets one fixed text without a path; each other failure
        // shown here names the file by its absolute path.
        if (c.status == FailureKind::BadVersion)
            EXPECT_EQ(LoadFailureText(outcome.error()), QStringLiteral("Data File Error.")) << c.name;
        else
            EXPECT_TRUE(LoadFailureText(outcome.error()).contains(QFileInfo(path()).absoluteFilePath())) << c.name;
    }
}

TEST_F(LabelFileTest, MissingAndOversizedFilesAreRefused)
{
    LabelDocument d = FullDocument();
    // Nothing has been written yet, so this first load meets a missing file.
    EXPECT_EQ(LoadLabelFile(d, state).error().kind, FailureKind::CannotRead);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Serialize(DefaultLabelDocument()));
    // One byte over 16 MiB. The contents begin as a valid label file, so only the size can be the
    // cause of the refusal, and resize spares writing all those bytes.
    f.resize(16 * 1024 * 1024 + 1);
    f.close();
    const auto outcome = LoadLabelFile(d, state);
    EXPECT_EQ(outcome.error().kind, FailureKind::CannotRead);
    EXPECT_TRUE(outcome.error().reason.contains(QStringLiteral("大きすぎます")));
    EXPECT_EQ(d, FullDocument());
}

// The two halves belong together: 10.5 to 10 rules out rounding half up, and 11.5 to 12 rules out
// cutting off the fraction.
TEST_F(LabelFileTest, FractionsInWholeNumberFieldsRoundHalfToEven)
{
    writeFile(withValue(4, "10.5"));
    LabelDocument d = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(d, state).ok());
    EXPECT_EQ(d.TitleFontSize, 10);
    writeFile(withValue(4, "11.5"));
    ASSERT_TRUE(LoadLabelFile(d, state).ok());
    EXPECT_EQ(d.TitleFontSize, 12);
    writeFile(withValue(21, ".5"));  // a real without the zero before the point
    ASSERT_TRUE(LoadLabelFile(d, state).ok());
    EXPECT_EQ(d.TitleOffsetMm, 0.5f);
}

// A plain quote inside a text would end the quoted value early and shift the values after it. The
// writer therefore puts U+FF02 in its place, in what it writes and not in the caller's document.
TEST_F(LabelFileTest, DoubleQuoteIsWrittenAsFullWidthAndTheDocumentKeepsIt)
{
    doc.TitleText = QStringLiteral("He said \"MD\"");
    ASSERT_TRUE(SaveLabelFile(doc, state).ok());
    EXPECT_EQ(doc.TitleText, QStringLiteral("He said \"MD\""));
    LabelDocument loaded = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    EXPECT_EQ(loaded.TitleText, QStringLiteral("He said ＂MD＂"));
    EXPECT_EQ(loaded.TitleFontName, doc.TitleFontName);  // the file is not wrecked
}

// One character without a CP932 code switches the whole file to UTF-8. The BOM then stands before
// the version line, and the load has to take it off before comparing the version.
TEST_F(LabelFileTest, TextOutsideCp932IsSavedAsUtf8WithBom)
{
    doc.TitleText = QStringLiteral("夜 🎵 Mix");
    ASSERT_TRUE(SaveLabelFile(doc, state).ok());
    EXPECT_TRUE(ReadBytes(path()).startsWith("\xEF\xBB\xBF\"Qorv_v2.1_Data\"\r\n"));
    LabelDocument loaded = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    EXPECT_EQ(loaded, doc);
}

TEST_F(LabelFileTest, LinuxInputCharactersAreSavedAsWindowsWouldAndReadBackInWindowsForm)
{
    doc.TitleText = QStringLiteral("さくら〜春");
    doc.IndexText = QStringLiteral("‖−¢£¬—");
    const auto saved = SaveLabelFile(doc, state);
    ASSERT_TRUE(saved.ok());
    // These characters do not force UTF-8, because each has a Windows counterpart with a CP932
    // code.
    EXPECT_FALSE(saved->utf8);
    const QByteArray bytes = ReadBytes(path());
    EXPECT_TRUE(bytes.startsWith("\"Qorv_v2.1_Data\"\r\n\"\x82\xb3\x82\xad\x82\xe7\x81\x60\x8f\x74\"\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\"\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\"\r\n"));
    LabelDocument loaded = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    // The file holds only the CP932 code, which decodes to the Windows form. The loaded texts thus
    // differ from those typed, and comparing with `doc` would fail.
    EXPECT_EQ(loaded.TitleText, QStringLiteral("さくら～春"));
    EXPECT_EQ(loaded.IndexText, QStringLiteral("∥－￠￡￢―"));
}

TEST_F(LabelFileTest, OtherCharactersKeepTheFileUtf8AndTheSaveNamesThem)
{
    doc.TitleText = QStringLiteral("Café〜");
    doc.RearTitle = QStringLiteral("½ · ö – é");
    const auto saved = SaveLabelFile(doc, state);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved->utf8);
    // In order of first appearance through the fields, title before rear title, and without
    // repeats: "é" occurs in both but is listed once. "〜" is not listed, since CP932 could have
    // carried it in its Windows form.
    EXPECT_EQ(saved->outsideCp932, (QStringList{QStringLiteral("é"), QStringLiteral("½"), QStringLiteral("·"),
                                                QStringLiteral("ö"), QStringLiteral("–")}));
    const QByteArray bytes = ReadBytes(path());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"Qorv_v2.1_Data\"\r\n\"Caf\xC3\xA9\xE3\x80\x9C\"\r\n"));
    LabelDocument loaded = DefaultLabelDocument();
    ASSERT_TRUE(LoadLabelFile(loaded, state).ok());
    EXPECT_EQ(loaded, doc);  // nothing lost, "〜" included

    // The backup reports the same; its callers stay silent.
    EXPECT_TRUE(WriteBackup(doc, state, true)->utf8);
}

TEST_F(LabelFileTest, FailedSavesLeaveThePreviousFileIntact)
{
    const QByteArray previous = Serialize(FullDocument());
    writeFile(previous);

    struct Case {
        const char* name;
        // Changes a copy of the state, so path() keeps pointing at the previous file while the
        // save may aim elsewhere.
        std::function<void(EditorState&)> arrange;
    };
    // The read-only case needs a check of the file itself: on Linux the right to rename a new file
    // over an old one comes from the folder, so replacing would succeed in spite of the file's
    // permissions.
    const Case cases[] = {
        {"missing directory", [&](EditorState& s) { s.CurrentDir = DirWithSeparator(dir) + "gone/"; }},
        {"directory as target",
         [&](EditorState& s) {
             QDir(dir.path()).mkdir(QStringLiteral("sub.mdc"));
             s.CurrentFileName = QStringLiteral("sub.mdc");
         }},
        {"read-only file",
         [&](EditorState&) { QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadUser); }},
    };
    for (const auto& c : cases) {
        EditorState s = state;
        c.arrange(s);
        const auto outcome = SaveLabelFile(doc, s);
        ASSERT_FALSE(outcome.ok()) << c.name;
        EXPECT_FALSE(outcome.error().reason.isEmpty()) << c.name;
        EXPECT_TRUE(FailureText(outcome.error()).contains(QStringLiteral("保存できませんでした"))) << c.name;
        EXPECT_EQ(ReadBytes(path()), previous) << c.name;
    }
    // Hidden files are counted because a temporary may be one. The directory sub.mdc is not, as
    // the filter takes files only.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
}

// A full disk, made with a file-size limit in a child process.
TEST_F(LabelFileTest, FullDiskIsReportedAndKeepsThePreviousFile)
{
    const QByteArray previous = Serialize(DefaultLabelDocument());
    writeFile(previous);
    doc.IndexText = QString(20000, u'x');  // larger than the limit below

    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and the test program keeps its own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default SIGXFSZ kills the process. Ignored, it lets the write fail with an error,
        // which is what the save has to notice.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        const auto outcome = SaveLabelFile(doc, state);
        // Zero means that the save failed, as it should. _exit leaves without the fixture's
        // teardown or any destructors, which belong to the parent.
        _exit(outcome.ok() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(ReadBytes(path()), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(LabelFileTest, BackupGoesIntoCurrentDirAndRestoresTheNameOnlyWhenAsked)
{
    // Set to load first, so that the change to save is visible. The backup gives back the file
    // name when asked, but not this mode.
    state.FileDialogMode = kModeLoad;
    ASSERT_TRUE(WriteBackup(doc, state, true).ok());
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    EXPECT_EQ(state.FileDialogMode, kModeSave);
    EXPECT_EQ(ReadBytes(DirWithSeparator(dir) + "backup.mdc"), Serialize(doc));

    // Starts from "disc1.mdc", which the call above restored; without restoring, the state goes on
    // naming the backup.
    ASSERT_TRUE(WriteBackup(doc, state, false).ok());
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("backup.mdc"));
    EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
}

// The reasons name the line a bad value stands on, counted by hand here.
TEST_F(LabelFileTest, LoadMessagesNameTheLineOfTheBadValue)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        FailureKind status;
        const char* reason;
    };
    // Each file stops right after the bad value, so the load must report that value at once and
    // not the missing rest. 1e309 is beyond what a double holds and is read as infinity, which is
    // how it can be told from text that is no number.
    const Case cases[] = {
        // version 1, title 2-4 (three lines), face 5, size 6
        {"size after a title of three lines",
         "\"Qorv_v2.1_Data\"\r\n\"one\r\ntwo\r\nthree\"\r\n\"face\"\r\ntwelve\r\n", FailureKind::NotANumber,
         "タイトルの文字サイズの値「twelve」が数値ではありません（6 行目）。"},
        // LF line ends count the same: version 1, title 2, face 3, size 4, bold 5
        {"bold with LF line ends", "\"Qorv_v2.1_Data\"\n\"t\"\n\"face\"\n12\n99999\n", FailureKind::OutOfRange,
         "タイトルの太字の値「99999」が範囲外です（5 行目）。"},
        // a number too large for any type is out of range, not "no number"
        {"1e309 in a 16-bit field", "\"Qorv_v2.1_Data\"\r\n\"t\"\r\n\"face\"\r\n1e309\r\n",
         FailureKind::OutOfRange, "タイトルの文字サイズの値「1e309」が範囲外です（4 行目）。"},
        // a value that looks like a placeholder stays as it is
        {"%1 in a value", "\"Qorv_v2.1_Data\"\r\n\"t\"\r\n\"face\"\r\n\"%1%3\"\r\n", FailureKind::NotANumber,
         "タイトルの文字サイズの値「%1%3」が数値ではありません（4 行目）。"},
    };
    for (const auto& c : cases) {
        writeFile(c.bytes);
        LabelDocument d = DefaultLabelDocument();
        const auto outcome = LoadLabelFile(d, state);
        EXPECT_EQ(outcome.error().kind, c.status) << c.name;
        EXPECT_EQ(outcome.error().reason, QString::fromUtf8(c.reason)) << c.name;
    }
    // The offset, value 21 of the default file, on line 21.
    writeFile(withValue(21, "1e309"));
    LabelDocument d = DefaultLabelDocument();
    const auto outcome = LoadLabelFile(d, state);
    EXPECT_EQ(outcome.error().kind, FailureKind::OutOfRange);
    EXPECT_TRUE(outcome.error().reason.endsWith(QStringLiteral("（21 行目）。")))
        << outcome.error().reason.toStdString();
}

// A value ends at the end of its line: an empty line is an empty value.
TEST_F(LabelFileTest, AnEmptyLineIsAnEmptyValue)
{
    // The rear title (value 8, line 9 after a title of two lines) as an empty
    // line instead of "": every later value stays in place.
    QList<QByteArray> lines = Serialize(FullDocument()).split('\n');
    // Guards the index below: if the title of FullDocument got another number of lines, this fails
    // before some other value is blanked.
    ASSERT_EQ(lines[7], QByteArray("1\r"));  // TitleAlign just before it
    // The CR stays because joining adds only the LF, so the line becomes a bare CRLF.
    lines[8] = "\r";
    writeFile(lines.join('\n'));
    LabelDocument d = DefaultLabelDocument();
    const auto outcome = LoadLabelFile(d, state);
    ASSERT_TRUE(outcome.ok()) << outcome.error().reason.toStdString();
    LabelDocument expected = FullDocument();
    expected.RearTitle.clear();
    EXPECT_EQ(d, expected);

    // An empty line where a number belongs is no number.
    writeFile(withValue(4, ""));
    d = DefaultLabelDocument();
    // An empty value is not taken as 0, which would hide a damaged file.
    EXPECT_EQ(LoadLabelFile(d, state).error().kind, FailureKind::NotANumber);

    // A blank line before the version line is not accepted.
    for (const QByteArray& lead : {QByteArray("\r\n"), QByteArray("  \r\n"), QByteArray("\n")}) {
        // An empty line counts as a value, so with any of these leads the first value is empty and
        // cannot be the version.
        writeFile(lead + Serialize(FullDocument()));
        d = DefaultLabelDocument();
        const auto o = LoadLabelFile(d, state);
        EXPECT_EQ(o.error().kind, FailureKind::BadVersion);
        EXPECT_EQ(d, DefaultLabelDocument());
    }
}
