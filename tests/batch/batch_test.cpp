// The batch tool as a script runs it: a separate process, exit status and messages.
#include "document/LabelFile.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "QorvVersion.h"

namespace {

// The output is kept twice: as text for messages, and as raw bytes for a PDF or PNG sent to
// standard output, which decoding as UTF-8 would damage.
struct BatchRun {
    int exitCode;
    QString out, err;
    QByteArray rawOut;
};

// Starts from the environment of the test process, lays the extra variables over it and runs the
// program to its end. An empty extra therefore means the inherited environment, not an empty one.
BatchRun RunProgram(const QString& program, const QStringList& args, bool withoutDisplay,
                    const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Variables in extra replace inherited ones of the same name, and the rest stay.
    env.insert(extra);
    // The removal comes after the merge, so it also drops a display variable that extra brought
    // in. With QT_QPA_PLATFORM gone too, the tool has to pick a platform that needs no display by
    // itself.
    if (withoutDisplay) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    // The wait ends after a minute, so a tool that hangs can't block the whole test run; the
    // QProcess destructor then kills it.
    p.waitForFinished(60000);
    // Reading empties the channel, so the bytes are taken once and used for both the text and the
    // raw field.
    const QByteArray out = p.readAllStandardOutput();
    // A run ended by a signal gives -1, a value no case in these tests expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(out),
            QString::fromUtf8(p.readAllStandardError()), out};
}

BatchRun RunBatch(const QStringList& args, bool withoutDisplay = false,
                  const QProcessEnvironment& extra = QProcessEnvironment())
{
    return RunProgram(QStringLiteral(QORV_BATCH), args, withoutDisplay, extra);
}

// GoogleTest builds a new fixture for each test, so every test has a temporary folder and a label
// of its own and may overwrite both freely.
struct BatchFixture : ::testing::Test {
    QTemporaryDir dir;
    QString label;
    void SetUp() override
    {
        label = dir.filePath(QStringLiteral("full.mdc"));
        WriteBytes(label, LabelFile::Serialize(FullLabel()));
    }
    // Gives the full name inside the temporary folder without creating anything, so it also serves
    // for files and folders that are meant to be absent.
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// Reads the size from the page element that pdftotext -bbox prints, in points. If the tool is
// absent or prints no such element, the result is the default QSizeF with both sides -1, which
// fails any comparison with a real paper size.
QSizeF PdfPageSizePt(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    // The first match is used, so for a PDF of several pages this is the size of the first page.
    static const QRegularExpression re(QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace

TEST_F(BatchFixture, HelpNamesEveryVerb)
{
    const BatchRun r = RunBatch({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* verb : {"pdf IN.mdc OUT.pdf", "png IN.mdc OUT.png", "convert IN.mdc OUT.mdc", "--paper",
                             "--dpi", "--offset", "tracks SOURCE... -o OUT.mdc [--base IN.mdc]"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(verb))) << verb;
}

TEST(ProgramOptions, HelpAndVersionPrintAndEndWithoutADisplay)
{
    struct Case {
        QString program;
        QStringList args;
        const char* says;
    };
    const QString app = QStringLiteral(QORV_APP), batch = QStringLiteral(QORV_BATCH);
    // The literals around QORV_VERSION join into one, so the expected text includes the line break
    // right after the number: a longer version string would not match.
    const Case cases[] = {
        {app, {"--help"}, "使い方: qorv95 [ラベルファイル.mdc]"},
        {app, {"-h"}, "--version"},
        {app, {"--version"}, "qorv95 " QORV_VERSION "\n"},
        {batch, {"--version"}, "qorv95-batch " QORV_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const BatchRun r = RunProgram(c.program, c.args, true);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.says))) << r.out.toStdString();
    }
    // Pins the major version to 2 and requires the name to be the very first output. The cases
    // above would accept text ahead of it.
    EXPECT_TRUE(RunProgram(app, {"--version"}, true).out.startsWith(QStringLiteral("qorv95 2.")));
}

TEST_F(BatchFixture, DashAsOutputWritesToStandardOutput)
{
    const BatchRun pdf = RunBatch({"pdf", label, "-"}, true);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // The signature has to be the first thing on standard output, so a message printed there
    // before the PDF would fail the test; such texts belong on standard error.
    EXPECT_TRUE(pdf.rawOut.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.rawOut.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(QFileInfo::exists(path("-")));

    // Not const, because the QBuffer below works directly on its rawOut, which has to stay alive
    // and unchanged until the image is read.
    BatchRun png = RunBatch({"png", label, "-", "--dpi", "200"});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    QBuffer buffer(&png.rawOut);
    QImageReader reader(&buffer, "png");
    // The card is 136.5 mm wide: 136.5 / 25.4 * 200 = 1074.8, rounded to 1075 pixels.
    EXPECT_EQ(reader.read().width(), 1075);
}

TEST_F(BatchFixture, PdfOnEachPaperWithoutADisplay)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    struct Case {
        QStringList extra;
        double w, h;
    };
    // An empty list of extra arguments tests the default paper. Paper is given in both spellings,
    // as two arguments and joined by an equals sign.
    const Case cases[] = {
        {{}, 595, 842},                                       // A4
        {{"--paper", "B5"}, 182 * kPtPerMm, 257 * kPtPerMm},  // JIS B5
        {{"--paper=letter"}, 612, 792},
    };
    for (const auto& c : cases) {
        const QString out = path("sheet.pdf");
        // Without this, a later case could pass on the sheet an earlier one left behind, if the
        // tool wrote nothing.
        QFile::remove(out);
        const BatchRun r = RunBatch(QStringList{"pdf", label, out} + c.extra, true);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QSizeF size = PdfPageSizePt(out);
        // One point of tolerance absorbs rounding of the page size: A4 is 595.28 by 841.89 points,
        // for instance.
        EXPECT_NEAR(size.width(), c.w, 1);
        EXPECT_NEAR(size.height(), c.h, 1);
        // The title caption has to start 5.5 mm, about 15.6 points, from the left and top edges on
        // every paper, so the card is anchored to the corner and not centred. Should the word
        // occur more than once, the last one decides.
        bool title = false;
        for (const PdfWord& w : PdfWords(out))
            if (w.text == QStringLiteral("Title:"))
                title = std::abs(w.xMin - 5.5 * kPtPerMm) < 0.3 && std::abs(w.yMin - 5.5 * kPtPerMm) < 0.05;
        EXPECT_TRUE(title);
    }
}

TEST_F(BatchFixture, PdfOffsetMovesTheWholeSheet)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    // The first tuple fixes the element type, and the braces after it follow that type. Positive
    // values move the sheet right and down: for 1.5,-0.5 the caption is expected at 7 mm from the
    // left and 5 mm from the top. The 0,0 case must give the same place as no option at all.
    for (auto [offset, dx, dy] : {std::tuple{"1.5,-0.5", 1.5, -0.5}, {"-3,10", -3.0, 10.0}, {"0,0", 0.0, 0.0}}) {
        const QString out = path("moved.pdf");
        const BatchRun r = RunBatch({"pdf", label, out, "--offset", offset}, true);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        bool title = false;
        for (const PdfWord& w : PdfWords(out))
            if (w.text == QStringLiteral("Title:"))
                title = std::abs(w.xMin - (5.5 + dx) * kPtPerMm) < 0.3 &&
                        std::abs(w.yMin - (5.5 + dy) * kPtPerMm) < 0.05;
        EXPECT_TRUE(title) << offset;
    }
}

TEST_F(BatchFixture, PngAtTheChosenResolution)
{
    // An empty string stands for a run without --dpi. Its 516 pixels correspond to 96 dpi: 136.5 /
    // 25.4 * 96 = 515.9.
    for (auto [dpi, width] : {std::pair{QString(), 516}, {QStringLiteral("200"), 1075}}) {
        const QString out = path("sheet.png");
        QStringList args{"png", label, out};
        if (!dpi.isEmpty())
            args << "--dpi" << dpi;
        const BatchRun r = RunBatch(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage image(out);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), width);
        // Something is drawn: the top frame line crosses the card at y 5 mm.
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        int dark = 0;
        // Converts 5 mm to a pixel row by the scale of the image: 18 for a width of 516, 39 for
        // 1075. The cast cuts off the fraction, so the row above and the row below are searched
        // too.
        const int y = int(5 * width / 136.5);
        for (int dy = -1; dy <= 1; ++dy)
            for (int x = 0; x < grey.width(); ++x)
                dark += qGray(grey.pixel(x, y + dy)) < 128 ? 1 : 0;
        // The count runs over three rows, but a quarter of one row is enough: more than 129 dark
        // pixels at width 516. A blank or nearly blank image stays below that.
        EXPECT_GT(dark, width / 4);
    }
}

TEST_F(BatchFixture, ConvertWritesTheCurrentRevision)
{
    const QString out = path("converted.mdc");
    const BatchRun r = RunBatch({"convert", FixturePath(QStringLiteral("rev10.mdc")), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(ReadBytes(out).startsWith("\"Qorv_v2.1_Data\"\r\n"));
    // Both documents start from the same defaults, so a difference at the end can only come from
    // what was parsed. The documents are compared instead of the bytes because the converted file
    // begins with the header of a newer revision.
    LabelDocument fromOld = DefaultLabelDocument(), fromNew = DefaultLabelDocument();
    EXPECT_TRUE(LabelFile::ParseBytes(ReadBytes(FixturePath(QStringLiteral("rev10.mdc"))), fromOld).ok());
    EXPECT_TRUE(LabelFile::ParseBytes(ReadBytes(out), fromNew).ok());
    EXPECT_EQ(fromNew, fromOld);
}

// A comma-decimal locale, whole or for numbers alone, loses no fraction: the
// file keeps 2.5 and the sheet is the same PDF as under the C locale.
TEST_F(BatchFixture, TheUsersLocaleChangesNeitherFileNorSheet)
{
    LabelDocument doc = FullLabel();
    // 2.5 has an exact binary form, so the value can be compared for equality after its way
    // through text. With a decimal comma it would be cut to 2 or written as 2,5.
    doc.TitleOffsetMm = 2.5f;
    WriteBytes(label, LabelFile::Serialize(doc));
    // Two runs differ in their creation time, so that entry is cut out before comparing. Latin-1
    // maps each byte to one character, which keeps the binary parts of the PDF comparable.
    auto withoutDate = [](QByteArray bytes) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(bytes).remove(date);
    };
    ASSERT_EQ(RunBatch({"pdf", label, path("c.pdf")}).exitCode, 0);
    const QString sheet = withoutDate(ReadBytes(path("c.pdf")));
    // LC_ALL outranks the other locale variables, LC_NUMERIC sets the number format alone, and
    // LANG is the fallback for categories not set otherwise. Turkish also has its own rules for
    // upper and lower case i, besides the decimal comma.
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "tr_TR.UTF-8"}}) {
        SCOPED_TRACE(std::string(name) + "=" + value);
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        const QString out = path("converted.mdc");
        const BatchRun r = RunBatch({"convert", label, out}, false, env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The line breaks on both sides make sure the whole line is 2.5, not a part of a longer
        // number.
        EXPECT_TRUE(ReadBytes(out).contains("\r\n2.5\r\n"));
        LabelDocument back = DefaultLabelDocument();
        ASSERT_TRUE(LabelFile::ParseBytes(ReadBytes(out), back).ok());
        EXPECT_EQ(back, doc);
        ASSERT_EQ(RunBatch({"pdf", label, path("sheet.pdf")}, false, env).exitCode, 0);
        // Compared inside EXPECT_TRUE so that a failure doesn't print two whole PDFs, as EXPECT_EQ
        // would.
        EXPECT_TRUE(withoutDate(ReadBytes(path("sheet.pdf"))) == sheet);
    }
}

// File names keep their bytes: a CP932 name from a Windows disk is read, an
// output named with a byte that is no character is written by that name, and
// a message shows the name readable.
TEST_F(BatchFixture, NamesThatAreNotUtf8KeepTheirBytes)
{
    // From here on paths are built as bytes, because a QString can't hold these names without
    // changing them.
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    // The second byte of each character is plain ASCII, here e, X and g, which is why the shell
    // script below writes the name as octal 203 followed by those letters.
    const QByteArray cp932 = base + "\x83\x65\x83\x58\x83\x67.mdc";  // テスト.mdc
    // The byte FF occurs in no valid UTF-8 text, so a tool that decodes and encodes the name again
    // can't get it back unless it keeps the original bytes.
    const QByteArray out = base + "out_\xff.mdc";
    // The copy is made under an ordinary name, as QFile takes its names as QString; the rename
    // call then takes the bytes as they are.
    ASSERT_TRUE(QFile::copy(label, dir.filePath(QStringLiteral("plain.mdc"))));
    ASSERT_EQ(::rename((base + "plain.mdc").constData(), cp932.constData()), 0);
    // QProcess would pass the names as UTF-8: the shell makes the bytes.
    auto run = [](const QByteArray& script) {
        QProcess p;
        // The argument after the script becomes $0 inside it, so the tool's path needs no quoting
        // of its own. The scripts start it with exec, which makes the exit code and the messages
        // those of the tool itself.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QString::fromLatin1(script), QStringLiteral(QORV_BATCH)});
        p.waitForFinished(60000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    const QByteArray cd = "cd '" + QFile::encodeName(dir.path()) + "' && ";
    // The doubled backslashes leave octal escapes for the shell's printf, which reads at most
    // three digits: in 203e the e stays a letter. POSIX defines octal escapes for printf but no
    // hexadecimal ones.
    const auto converted = run(cd +
                               "exec \"$0\" convert \"$(printf '\\203e\\203X\\203g.mdc')\" "
                               "\"$(printf 'out_\\377.mdc')\"");
    EXPECT_EQ(converted.first, 0) << converted.second.toStdString();
    struct stat st {};
    EXPECT_EQ(::stat(out.constData(), &st), 0);
    // EF BF BD is U+FFFD in UTF-8, the character that a lossy conversion puts in place of the byte
    // FF.
    EXPECT_EQ(::stat((base + "out_\xef\xbf\xbd.mdc").constData(), &st), -1);  // no U+FFFD name
    // The name is passed relative to the folder, while the message is expected to show the full
    // path with the CP932 part decoded. The line break after it shows that nothing was added to
    // the name.
    const auto missing = run(cd + "exec \"$0\" pdf \"$(printf '\\203e\\203X\\203g_none.mdc')\" x.pdf");
    EXPECT_EQ(missing.first, 1);
    EXPECT_TRUE(missing.second.contains(dir.filePath(QStringLiteral("テスト_none.mdc")) + u'\n'))
        << missing.second.toStdString();
    ::unlink(cp932.constData());
    ::unlink(out.constData());
}

TEST_F(BatchFixture, FailuresSayWhyAndLeaveTheOutputAlone)
{
    const QString out = path("out.pdf");
    // Exit code 1 means that the work itself failed, as with an unreadable input or an absent
    // folder. Exit code 2 means that the command line was wrong.
    struct Case {
        QStringList args;
        int exit;
        const char* says;
    };
    // The offsets mark the limit from outside: 10.5 is refused, while the offset test above has 10
    // accepted. A nan parses as a number but compares false with every bound, so it has a case of
    // its own. Naming the label as its own output has to be refused before anything is written.
    const Case cases[] = {
        {{"pdf", path("none.mdc"), out}, 1, "ファイルがありません"},
        {{"pdf", FixturePath(QStringLiteral("bad_case.mdc")), out}, 1, "Data File Error."},
        {{"pdf", dir.path(), out}, 1, "フォルダ"},
        {{"png", label, path("gone/out.png")}, 1, "保存先のフォルダがありません"},
        {{"convert", label, path("gone/out.mdc")}, 1, "保存先のフォルダがありません"},
        {{}, 2, "pdf、png、convert"},
        {{"print", label, out}, 2, "知らない処理です: print"},
        {{"pdf", label}, 2, "入力と出力"},
        {{"pdf", label, out, "extra"}, 2, "入力と出力"},
        {{"pdf", label, out, "--paper", "A3"}, 2, "知らない用紙です: A3"},
        {{"pdf", label, out, "--paper"}, 2, "--paper には値が必要です"},
        {{"png", label, out, "--dpi", "5"}, 2, "--dpi は 10 から 1200"},
        {{"png", label, out, "--dpi", "abc"}, 2, "--dpi は 10 から 1200"},
        {{"pdf", label, out, "--dpi", "300"}, 2, "--dpi は png にだけ"},
        {{"png", label, out, "--paper", "A4"}, 2, "--paper は pdf にだけ"},
        {{"pdf", label, out, "--offset", "1"}, 2, "--offset は X,Y"},
        {{"pdf", label, out, "--offset", "10.5,0"}, 2, "--offset は X,Y"},
        {{"pdf", label, out, "--offset=a,b"}, 2, "--offset は X,Y"},
        {{"pdf", label, out, "--offset", "nan,0"}, 2, "--offset は X,Y"},
        {{"png", label, out, "--offset", "1,1"}, 2, "--offset は pdf にだけ"},
        {{"pdf", label, out, "--colour"}, 2, "知らないオプションです: --colour"},
        {{"pdf", label, label}, 2, "入力のラベルファイルと同じ"},
        {{"convert", label, "-"}, 2, "convert の出力に標準出力（-）は使えません"},
        {{"pdf", label, out, "-dpi"}, 2, "-dpi には値が必要です"},
    };
    for (const auto& c : cases) {
        // Written anew for every case, so damage done by one case can't show up as a failure of
        // the next.
        WriteBytes(out, "before");
        const QByteArray labelBefore = ReadBytes(label);
        const BatchRun r = RunBatch(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(ReadBytes(out), QByteArray("before"));
        // The label is compared too, as one of the cases names it as the output.
        EXPECT_EQ(ReadBytes(label), labelBefore);
        // The tool reports an absent folder and must not create it.
        EXPECT_FALSE(QFileInfo::exists(path("gone")));
    }
}

TEST_F(BatchFixture, ConvertWarnsOnStderrWhenTheFileBecomesUtf8)
{
    LabelDocument doc = FullLabel();
    // The first title can be written in CP932 completely, so the file keeps that encoding and no
    // warning is due. The second one below holds é, which CP932 lacks.
    doc.TitleText = QStringLiteral("さくら〜春");
    WriteBytes(label, LabelFile::Serialize(doc));
    const QString out = path("converted.mdc");
    BatchRun r = RunBatch({"convert", label, out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();  // "〜" goes out as Windows writes it
    EXPECT_TRUE(ReadBytes(out).contains("\"\x82\xb3\x82\xad\x82\xe7\x81\x60\x8f\x74\"\r\n"));

    doc.TitleText = QStringLiteral("Café");
    WriteBytes(label, LabelFile::Serialize(doc));
    r = RunBatch({"convert", label, out});
    EXPECT_EQ(r.exitCode, 0);
    // One character without a CP932 form turns the whole file into UTF-8, marked by a byte order
    // mark at its start. The file is still written, hence exit code 0 with a warning.
    EXPECT_TRUE(ReadBytes(out).startsWith("\xEF\xBB\xBF"));
    // Counted, not just searched for, so that the warning can't appear twice for one file.
    EXPECT_EQ(r.err.count(QStringLiteral("UTF-8 で保存しました")), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Windows 版の Qorv95 ではこのファイルを読み込めません")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("「é」(U+00E9)")));
    EXPECT_TRUE(r.err.contains(out));
}

// A script that makes the PDF twice, or on another desktop, gets the same
// file but for its creation time, also with several faces on the sheet.
TEST_F(BatchFixture, PdfIsTheSameFromRunToRunAndOnADarkDesktop)
{
    LabelDocument doc = FullLabel();
    doc.TitleText = QStringLiteral("さくら〜春‖−¢£¬—");
    doc.TitleFontName = QStringLiteral("ＭＳ 明朝");
    doc.IndexFontName = QStringLiteral("Arial");
    doc.BaseFontName = QStringLiteral("ＭＳ ゴシック");
    // With the top bit set, the value is the index of a Windows system colour, not an RGB value.
    // Such colours could be taken from the desktop palette, which is what the dark theme below
    // would reveal. The cast is needed because the constant exceeds the positive range of qint32.
    doc.BaseColor = qint32(0x80000012u);       // button text
    doc.TitleBackColor = qint32(0x8000000Fu);  // button face
    WriteBytes(label, LabelFile::Serialize(doc));

    QTemporaryDir config;
    QProcessEnvironment dark;
    // Without qt6ct the dark environment stays empty, and the test still checks that four plain
    // runs agree.
    if (!QStandardPaths::findExecutable(QStringLiteral("qt6ct")).isEmpty()) {
        QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
        WriteBytes(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")),
                   "[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n");
        dark.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        dark.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
    }
    auto withoutDate = [](QByteArray bytes) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(bytes).remove(date);
    };
    QString first;
    // Runs 0 and 2 use the plain environment, runs 1 and 3 the dark one, and all are compared with
    // run 0. A difference in run 2 alone points to chance between runs, one in 1 and 3 to the
    // desktop.
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        const QString out = path("sheet.pdf");
        const BatchRun r = RunBatch({"pdf", label, out}, false, run % 2 ? dark : QProcessEnvironment());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString pdf = withoutDate(ReadBytes(out));
        if (run == 0)
            first = pdf;
        else
            EXPECT_TRUE(pdf == first);
    }
}

// The desktop's theme plugin would bring QtWidgets and the user's style into
// every run, a third more time, for nothing the tool draws.
TEST_F(BatchFixture, TheDesktopsThemeIsNotLoaded)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qt6ct")).isEmpty())
        GTEST_SKIP() << "qt6ct is not installed";
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
    // The loader writes this trace to standard error, so it arrives in r.err together with the
    // tool's own messages.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));  // the loader names every library it opens
    for (const char* verb : {"pdf", "png"}) {
        SCOPED_TRACE(verb);
        const BatchRun r = RunBatch({verb, label, path(verb == std::string("pdf") ? "out.pdf" : "out.png")}, false,
                                    env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Shows that the trace works at all. Without it, the two checks for absent names below
        // would pass on empty output.
        ASSERT_TRUE(r.err.contains(QStringLiteral("libQt6Gui.so")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("libqt6ct")));
        EXPECT_FALSE(r.err.contains(QStringLiteral("libQt6Widgets")));
    }
}

// Each verb loads the modules it uses and no other: a PDF none, a CUE sheet the media module.
TEST_F(BatchFixture, AVerbLoadsOnlyTheModulesItUses)
{
    struct Case {
        QStringList args;
        QStringList loaded;
    };
    // The CSV and CUE cases use the same verb, so they show that the module is chosen by the kind
    // of source, not by the verb alone.
    const Case cases[] = {
        {{"--version"}, {}},
        {{"pdf", label, path("out.pdf")}, {}},
        {{"tracks", FixturePath(QStringLiteral("tracks/disc.csv")), "-o", path("csv.mdc")}, {}},
        {{"tracks", FixturePath(QStringLiteral("tracks/live.cue")), "-o", path("cue.mdc")}, {"media"}},
    };
    QProcessEnvironment env;
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));  // the loader names every library it opens
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const BatchRun r = RunBatch(c.args, false, env);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Proves that the loader trace was written; otherwise the cases that expect no module
        // would pass without testing anything.
        ASSERT_TRUE(r.err.contains(QStringLiteral("libQt6Core.so")));
        for (const char* module : {"media", "cd", "lookup", "cups", "access"}) {
            SCOPED_TRACE(module);
            const QString file = QStringLiteral("/lib/qorv95/%1.so").arg(QLatin1String(module));
            // Comparing the two truth values checks both directions: a listed module has to be
            // opened, and an unlisted one must not be.
            EXPECT_EQ(r.err.contains(file), c.loaded.contains(QLatin1String(module)));
        }
    }
}

// A run may set up its fonts from the folders an earlier run recorded; the
// PDF is the one the whole font configuration gives, for labels that take
// that way and for those that need a fallback face.
TEST_F(BatchFixture, PdfIsTheSameWhicheverWayItsFontsAreSetUp)
{
    LabelDocument standIns = FullLabel();
    standIns.TitleFontName = QStringLiteral("ＭＳ 明朝");
    standIns.TitleFontItalic = -1;
    standIns.BaseFontName = QStringLiteral("ＭＳ ゴシック");
    standIns.IndexFontBold = 1;
    LabelDocument fallback = FullLabel();
    fallback.TitleText += QStringLiteral(" 😀");
    // Japanese text in a Latin face: its fallback is the serif one of the rules.
    LabelDocument latin = FullLabel();
    latin.IndexFontName = QStringLiteral("Times New Roman");
    const std::pair<const char*, LabelDocument> labels[] = {{"full", FullLabel()},
                                                            {"standins", standIns},
                                                            {"fallback", fallback},
                                                            {"latin", latin}};
    auto withoutDate = [](QByteArray bytes) {
        static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
        return QString::fromLatin1(bytes).remove(date);
    };
    QProcessEnvironment env;
    // Puts the font record into the temporary folder, so the test neither reads nor changes the
    // cache of the user who runs it.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    for (const auto& [name, doc] : labels) {
        SCOPED_TRACE(name);
        const QString in = path(name) + QStringLiteral(".mdc");
        WriteBytes(in, LabelFile::Serialize(doc));
        // Emptied for each label, so run 0 finds no record and run 1 finds the one run 0 wrote.
        // Without this, every label after the first would start with a record and the two ways
        // would not be compared.
        QDir(path("cache")).removeRecursively();
        QString first;
        for (int run = 0; run < 2; ++run) {
            const QString out = path("sheet.pdf");
            const BatchRun r = RunBatch({"pdf", in, out}, true, env);
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            // Has to hold after run 0 already, or run 1 would not test the recorded way.
            EXPECT_TRUE(QFile::exists(path("cache/qorv95/font-folders")));
            const QString pdf = withoutDate(ReadBytes(out));
            if (run == 0)
                first = pdf;
            else
                EXPECT_TRUE(pdf == first);
        }
    }
}

// A first run records its fonts after its output, and also when the output
// could not be written: the fonts were read all the same.
TEST_F(BatchFixture, AFirstRunRecordsItsFontsWhetherOrNotItsOutputIsWritten)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
    // The second output lies in a folder that doesn't exist, so writing fails with exit code 1
    // after the sheet's fonts were needed.
    const std::pair<const char*, int> outputs[] = {{"sheet.pdf", 0}, {"no-such-folder/sheet.pdf", 1}};
    for (const auto& [out, exitCode] : outputs) {
        SCOPED_TRACE(out);
        // Both cases have to be first runs; a record left by the successful one would satisfy the
        // check of the failing one.
        QDir(path("cache")).removeRecursively();
        const BatchRun r = RunBatch({"pdf", label, path(out)}, true, env);
        EXPECT_EQ(r.exitCode, exitCode) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(path("cache/qorv95/font-folders")));
    }
}

// As root, a PDF written to /dev/null replaced the device with a file. Every
// verb refuses a target that is not a regular file and leaves it as it is.
TEST_F(BatchFixture, TargetsThatAreNoRegularFilesAreRefused)
{
    // Opening a pipe for writing waits until someone reads from it, so a tool that tried to write
    // here would hang until the time limit.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0644), 0);
    // The pipe is there for every user. Making a device node needs privileges, so mknod may fail,
    // and then the pipe is the only target.
    QStringList targets = {path("pipe")};
    // A node like /dev/null, made here so that nothing of the system is at stake.
    if (mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets << path("null");
    for (const QString& target : targets) {
        for (const char* verb : {"pdf", "png", "convert"}) {
            SCOPED_TRACE(std::string(verb) + " " + target.toStdString());
            const BatchRun r = RunBatch({QString::fromLatin1(verb), label, target});
            EXPECT_NE(r.exitCode, 0);
            EXPECT_TRUE(r.err.contains(target)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("通常のファイルではない"))) << r.err.toStdString();
            struct stat st {};
            // lstat looks at the directory entry itself, so a target that was replaced by a
            // regular file under the same name is noticed.
            ASSERT_EQ(lstat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_FALSE(S_ISREG(st.st_mode));
        }
    }
    // The one extra entry is the fixture's label. Pipes and devices are listed only with
    // QDir::System, and hidden files are included so that a leftover temporary file would raise
    // the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), targets.size() + 1);
}

// An English user reads the tool's messages and help in English; the texts
// of a file stay as the file has them.
TEST_F(BatchFixture, AnEnglishUserReadsEnglish)
{
    QProcessEnvironment english;
    // LANGUAGE holds a list of languages in order of preference, here British English and then any
    // English.
    english.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_GB:en"));
    const QString out = path("out.pdf");
    const QString missing = path("none.mdc");
    struct Case {
        QStringList args;
        int exit;
        QString says;
    };
    // The command with the unknown paper is there twice because one run has to print both the
    // reason and the hint about --help.
    const Case cases[] = {
        {{"pdf", missing, out},
         1,
         QStringLiteral("Could not load the label file.\n%1\nThe file does not exist.").arg(missing)},
        {{"pdf", FixturePath(QStringLiteral("bad_case.mdc")), out},
         1,
         QStringLiteral("Not a Qorv95 label file (Data File Error.).")},
        {{"png", label, path("gone/out.png")}, 1, QStringLiteral("Could not save the PNG image.")},
        {{"pdf", label, out, "--paper", "A3"}, 2, QStringLiteral("Unknown paper: A3 (one of A4, B5, Letter)")},
        {{"pdf", label, out, "--paper", "A3"}, 2, QStringLiteral("Run qorv95-batch --help for usage.")},
        {{"tracks", path("none.cue"), "-o", path("t.mdc")}, 1, QStringLiteral("Could not load the track list.")},
    };
    for (const auto& c : cases) {
        const BatchRun r = RunBatch(c.args, false, english);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        // Kana, kanji, Japanese punctuation and full-width forms all lie at U+3000 or above, so a
        // single untranslated Japanese message would be caught.
        EXPECT_FALSE(std::any_of(r.err.begin(), r.err.end(), [](QChar ch) { return ch.unicode() >= 0x3000; }))
            << r.err.toStdString();
    }
    const BatchRun help = RunBatch({"--help"}, false, english);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage:\n"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Exit codes: 0 success"))) << help.out.toStdString();

    // The same in Japanese for everyone else.
    const BatchRun japanese = RunBatch({"pdf", missing, out});
    EXPECT_TRUE(japanese.err.contains(QStringLiteral("ラベルファイルを読み込めませんでした。")))
        << japanese.err.toStdString();
    EXPECT_TRUE(RunBatch({"--help"}).out.startsWith(QStringLiteral("使い方:\n")));
}

namespace {

// Adds three labels to the one from the base fixture. Their titles Set1 to Set3 are single words,
// so the tests can find each label in the finished PDF.
struct CollectionFixture : BatchFixture {
    QStringList labels;
    void SetUp() override
    {
        // The override replaces the base version, so it has to be called here, or the label of the
        // base fixture would not be written.
        BatchFixture::SetUp();
        for (int i = 1; i <= 3; ++i) {
            LabelDocument doc = FullLabel(5);
            doc.TitleText = QStringLiteral("Set%1").arg(i);
            // path takes a plain char pointer; the temporary byte array behind it lives until the
            // end of this statement, long enough for the call.
            labels << path(QStringLiteral("set%1.mdc").arg(i).toUtf8().constData());
            WriteBytes(labels.back(), LabelFile::Serialize(doc));
        }
    }
};

}  // namespace

TEST_F(CollectionFixture, EveryLabelInOnePdfTwoToAnA4Page)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString out = path("all.pdf");
    struct Case {
        QStringList extra;
        int pages;
        bool lowerHalf;
    };
    // Three labels give two pages when two share a page, and three pages otherwise. A4 pairs them
    // without being asked; Letter and B5 keep one to a page.
    const Case cases[] = {
        {{}, 2, true},
        {{"--per-page", "2"}, 2, true},
        {{"--per-page", "1"}, 3, false},
        {{"--paper", "Letter"}, 3, false},
        {{"--paper", "B5"}, 3, false},
    };
    for (const auto& c : cases) {
        const BatchRun r = RunBatch(QStringList{"pdf"} + labels + QStringList{"-o", out} + c.extra, true);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(PdfPageCount(out), c.pages) << c.extra.join(' ').toStdString();
        std::vector<PdfWord> set1, set2;
        for (const PdfWord& w : PdfWords(out)) {
            if (w.text == QLatin1String("Set1"))
                set1.push_back(w);
            if (w.text == QLatin1String("Set2"))
                set2.push_back(w);
        }
        // Exactly one hit for each title, so no label is printed twice or left out, and the [0]
        // below is valid.
        ASSERT_EQ(set1.size(), 1u);
        ASSERT_EQ(set2.size(), 1u);
        EXPECT_NEAR(set2[0].xMin, set1[0].xMin, 0.01);
        // Half the height of A4, 297 / 2 = 148.5 mm, is the distance between two labels on one
        // page. With one label to a page, both titles stand at the same height on their own pages,
        // so the difference is 0.
        EXPECT_NEAR(set2[0].yMin - set1[0].yMin, c.lowerHalf ? 148.5 * kPtPerMm : 0.0, 0.01)
            << c.extra.join(' ').toStdString();
    }
}

TEST_F(CollectionFixture, OneUnreadableFileIsNamedAndNothingIsWritten)
{
    const QString out = path("all.pdf");
    struct Case {
        QStringList args;
        int exit;
        QStringList says;
    };
    const QString missing = path("none.mdc");
    const QString bad = FixturePath(QStringLiteral("bad_case.mdc"));
    // The second case has two unreadable inputs and expects both in one message, in the order
    // given, so the tool has to go on reading after the first failure. The cases with exit code 2
    // are mistakes in the command line itself.
    const Case cases[] = {
        {{"pdf", labels[0], missing, labels[1], "-o", out},
         1,
         {"ファイルがありません", "読めないファイルがあるため、" + out + " は書き出しませんでした: " + missing}},
        {{"pdf", labels[0], bad, dir.path(), "-o", out},
         1,
         {"Data File Error.", "書き出しませんでした: " + bad + ", " + dir.path()}},
        {{"pdf", labels[0], "-o", out, "--per-page", "3"}, 2, {"--per-page は 1 か 2 です: 3"}},
        {{"pdf", labels[0], out, "--per-page", "2"}, 2, {"--per-page は -o OUT.pdf と一緒に使います。"}},
        {{"pdf", labels[0], "-o", out, "-d", dir.path()}, 2, {"-o と -d は一緒に使えません。"}},
        {{"pdf", "-o", out}, 2, {"まとめるラベルファイルを指定してください。"}},
        {{"pdf", labels[0], labels[1], "-o", labels[1]}, 2, {"出力先が入力と同じです: " + labels[1]}},
        {{"png", labels[0], "-o", out}, 2, {"-o は pdf にだけ"}},
    };
    for (const auto& c : cases) {
        WriteBytes(out, "before");
        // The second label is watched because one case names it both as an input and as the
        // output.
        const QByteArray labelBefore = ReadBytes(labels[1]);
        const BatchRun r = RunBatch(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        for (const QString& s : c.says)
            EXPECT_TRUE(r.err.contains(s)) << r.err.toStdString();
        // A file already at the output path has to survive, so a PDF of just the readable labels
        // must not replace it.
        EXPECT_EQ(ReadBytes(out), QByteArray("before"));
        EXPECT_EQ(ReadBytes(labels[1]), labelBefore);
    }
}
