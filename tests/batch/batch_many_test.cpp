// The batch tool's surroundings (platform, fonts, stderr) and many labels in one run.
#include "document/LabelFile.h"
#include "support/Labels.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One finished run of the batch tool: its exit code, or -1 when it did not exit normally, and its
// whole stderr read as UTF-8.
struct ToolRun {
    int exitCode;
    QString err;
};

// Starts from a copy of the test process's own environment and lets edit change it, so a setting a
// test does not touch is inherited. This includes LANGUAGE: tests that expect Japanese messages
// without setting it need an environment that does not choose English.
ToolRun RunBatchIn(const QStringList& args, const std::function<void(QProcessEnvironment&)>& edit = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The default argument is an empty std::function, which tests false here; calling it would
    // throw.
    if (edit)
        edit(env);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QORV_BATCH), args);
    p.waitForFinished(60000);
    // The tests expect 0, 1 or 2, so -1 for a crash cannot match one of them.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// A PDF without its creation time, which differs between runs.
QByteArray PdfWithoutDate(const QString& path)
{
    // Latin-1 maps each byte to one character and back, so the binary streams of the PDF come
    // through the text replacement unchanged. Decoding as UTF-8 would damage them.
    QByteArray bytes = ReadBytes(path);
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

// Looks for a word that is exactly "Title:", which shows that text of the label was drawn and can
// be extracted. Callers either skip the test without poppler or accept a false result when
// HavePoppler() is false.
bool HasTitleWord(const QString& pdf)
{
    for (const PdfWord& w : PdfWords(pdf))
        if (w.text == QStringLiteral("Title:"))
            return true;
    return false;
}

// An installed font file, for font configurations of the tests' own.
QString SomeFontFile()
{
    QProcess p;
    // fc-match answers with the nearest font it knows, so the file may belong to another face when
    // IPAPGothic is absent.
    p.start(QStringLiteral("fc-match"),
            {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("IPAPGothic")});
    p.waitForFinished(60000);
    const QString file = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    // An empty string tells the caller to skip: fc-match did not run, or it named no existing
    // file.
    return QFileInfo::exists(file) ? file : QString();
}

// googletest builds a new fixture for each test, so each one starts with its own temporary folder
// and two valid labels, and may overwrite or rename them freely.
struct BatchEnvFixture : ::testing::Test {
    QTemporaryDir dir;
    QString label, label2;
    void SetUp() override
    {
        label = path("full.mdc");
        WriteBytes(label, LabelFile::Serialize(FullLabel()));
        // The folder has to exist before the second label is written into it.
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        // The second dot matters: the output name drops the last suffix alone, so second.v2.mdc
        // becomes second.v2.pdf and not second.pdf.
        label2 = path("sub/second.v2.mdc");
        WriteBytes(label2, LabelFile::Serialize(FullLabel(40)));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A fontconfig configuration with these folders and this cache folder.
    QString fontConfig(const QStringList& fontDirs, const QString& cacheDir)
    {
        // The configuration includes no other file, so the tool sees the fonts of the listed
        // folders and no system fonts. Folder names go into the XML unescaped and must not contain
        // characters such as & or <.
        QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
        for (const QString& d : fontDirs)
            xml += "<dir>" + d.toUtf8() + "</dir>\n";
        xml += "<cachedir>" + cacheDir.toUtf8() + "</cachedir>\n</fontconfig>\n";
        // The name is fixed, so a second call in the same test replaces the earlier configuration.
        const QString file = path("fonts.conf");
        WriteBytes(file, xml);
        return file;
    }
};

}  // namespace

// Runs both formats under several QT_QPA_PLATFORM values, the empty one included, and expects the
// same quiet success from each.
TEST_F(BatchEnvFixture, DrawsOffscreenWhateverPlatformTheEnvironmentNames)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    for (const char* platform : {"minimal", "xcb", "offscreen", ""}) {
        const QString out = path("sheet.pdf");
        // Without this, a sheet left by the previous platform could satisfy the title check below.
        QFile::remove(out);
        const ToolRun r = RunBatchIn({"pdf", label, out}, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(platform));
            // With no display to connect to, a tool that followed "xcb" from the environment could
            // not start.
            env.remove(QStringLiteral("DISPLAY"));
            // Qt may print a warning when this variable is missing, which the check for an empty
            // stderr would catch.
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        });
        EXPECT_EQ(r.exitCode, 0) << platform;
        EXPECT_TRUE(HasTitleWord(out)) << platform;
        // Nothing but the tool's own messages, and here there are none.
        EXPECT_EQ(r.err, QString()) << platform;

        const QString png = path("sheet.png");
        const ToolRun p = RunBatchIn({"png", label, png}, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(platform));
        });
        EXPECT_EQ(p.exitCode, 0) << platform;
        EXPECT_EQ(p.err, QString()) << platform;
    }
}

// An empty list of font folders leaves fontconfig with no face at all. The tool must then fail
// with its one message instead of writing a sheet without text.
TEST_F(BatchEnvFixture, RefusesWhenNoFaceCanBeDrawn)
{
    QDir(dir.path()).mkpath(QStringLiteral("cache"));
    const QString conf = fontConfig({}, path("cache"));
    for (const char* verb : {"pdf", "png"}) {
        const QString out = path("out.bin");
        // Existing content makes the last check in the loop meaningful: a refused run must leave
        // the old output byte for byte.
        WriteBytes(out, "before");
        const ToolRun r = RunBatchIn({QString::fromUtf8(verb), label, out}, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        });
        EXPECT_EQ(r.exitCode, 1) << verb;
        EXPECT_EQ(r.err,
                  QStringLiteral("qorv95-batch: 文字を描けるフォントが見つかりません。フォントをインストールし、"
                                 "fc-cache を実行してください。\n"))
            << verb;
        EXPECT_EQ(ReadBytes(out), QByteArray("before")) << verb;
    }
    // The same refusal in the English interface.
    const ToolRun en = RunBatchIn({"pdf", label, path("out.bin")}, [&](QProcessEnvironment& env) {
        env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    });
    EXPECT_EQ(en.exitCode, 1);
    EXPECT_EQ(en.err,
              QStringLiteral(
                  "qorv95-batch: No font that can draw text was found. Install a font and run fc-cache.\n"));
}

// Two labels go into a single run, so a count of 1 shows that the warning is given per run and not
// per label.
TEST_F(BatchEnvFixture, WarnsOnceWhenTheFontCacheCannotBeKept)
{
    const QString font = SomeFontFile();
    if (font.isEmpty() || !HavePoppler())
        GTEST_SKIP() << "IPAPGothic or poppler-utils is not installed";
    QDir(dir.path()).mkpath(QStringLiteral("fonts"));
    ASSERT_TRUE(QFile::copy(font, path("fonts/face.ttf")));
    // A cache folder that cannot be made, even by root: its parent is a file.
    WriteBytes(path("blocker"), "a file");
    // One pair of cache locations and the number of warning lines they should cause.
    struct Case {
        QString cache;
        QString temporary;  // where the cache folder of the tool's own goes
        int warnings;
    };
    QDir(dir.path()).mkpath(QStringLiteral("cache"));
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    // Not even a folder of its own can be made: the fonts are read on every run.
    const Case cases[] = {{path("blocker/cache"), path("blocker/tmp"), 1}, {path("cache"), path("tmp"), 0}};
    for (const Case& c : cases) {
        // Rewritten for each case, since the cache folder is part of the configuration.
        const QString conf = fontConfig({path("fonts")}, c.cache);
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        const ToolRun r = RunBatchIn({"pdf", label, label2, "-d", path("out")}, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
            env.insert(QStringLiteral("TMPDIR"), c.temporary);
            // With this unset, the tool's own folder is looked for under TMPDIR, which the case
            // controls.
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The warning names fc-cache once, so counting that word counts warnings. The newline
        // count then has to agree: in the first case 1 and 1, in the second 0 and 0, which leaves
        // no room for a line from Qt or fontconfig.
        EXPECT_EQ(r.err.count(QStringLiteral("fc-cache")), c.warnings) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), c.warnings) << "only the tool's own lines: " << r.err.toStdString();
        if (c.warnings) {
            EXPECT_TRUE(
                r.err.startsWith(QStringLiteral("qorv95-batch: 警告: フォントのキャッシュが古いか書き込めない")));
        }
        EXPECT_TRUE(HasTitleWord(path("out/full.pdf")));
    }
}

// Where fontconfig's cache folder cannot be made, the tool keeps one of its
// own: the run that makes it says so, and the runs after it read no font again.
TEST_F(BatchEnvFixture, KeepsTheFontCacheInAFolderOfItsOwnWhereFontconfigsCannotBeMade)
{
    const QString font = SomeFontFile();
    if (font.isEmpty() || !HavePoppler())
        GTEST_SKIP() << "IPAPGothic or poppler-utils is not installed";
    QDir(dir.path()).mkpath(QStringLiteral("fonts"));
    ASSERT_TRUE(QFile::copy(font, path("fonts/face.ttf")));
    WriteBytes(path("blocker"), "a file");
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    // The parent of the cache folder is a plain file, so creating the folder fails whatever the
    // user's rights are.
    const QString conf = fontConfig({path("fonts")}, path("blocker/cache"));
    // The folder name ends in the effective user id: for user 1000 it is tmp/qorv95-1000.
    const QString own = path("tmp") + QStringLiteral("/qorv95-") + QString::number(::geteuid());
    // The field err is the complete stderr expected. It also steers the loop: a non-empty text
    // means that the tool has to create its folder in this run.
    struct Case {
        const char* what;
        const char* language;
        QString err;
    };
    // The order matters. The second case is silent because it finds the folder made by the first,
    // and the third has that folder removed again to bring the message back in English.
    const Case cases[] = {
        {"the first run", "",
         QStringLiteral(
             "qorv95-batch: 警告: フォントのキャッシュのフォルダー（%1）を作れないため、キャッシュを %2 "
             "に置きます。\n")
             .arg(path("blocker/cache"), own + QStringLiteral("/fontconfig"))},
        {"the next run", "", QString()},
        {"a run after the folder went, in English", "en",
         QStringLiteral(
             "qorv95-batch: Warning: the font cache folder (%1) cannot be made, so the cache is kept in "
             "%2.\n")
             .arg(path("blocker/cache"), own + QStringLiteral("/fontconfig"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the first case there is nothing to remove yet; for the second the folder must stay.
        if (!c.err.isEmpty())
            QDir(own).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        const ToolRun r = RunBatchIn({"pdf", label, label2, "-d", path("out")}, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
            env.insert(QStringLiteral("TMPDIR"), path("tmp"));
            // Placed below the same plain file, so the font-folder record cannot be kept in the
            // user's cache folder and has to go into the tool's own.
            env.insert(QStringLiteral("XDG_CACHE_HOME"), path("blocker/home-cache"));
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("LANGUAGE"), QString::fromUtf8(c.language));
        });
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(HasTitleWord(path("out/full.pdf")));
        // Of this user alone, and holding the cache of the fonts' folder.
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link in place of the folder would not
        // pass by the mode of its target. The assertion stops the test on failure, as st would
        // still be all zeros.
        ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
        // The mask drops the file type bits, leaving the permissions to compare: read, write and
        // search for the owner, nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_FALSE(QDir(own + QStringLiteral("/fontconfig"))
                         .entryList({QStringLiteral("*.cache-*")}, QDir::Files)
                         .isEmpty());
        // The font-folder record is kept there too, since its own folder cannot be made either.
        EXPECT_TRUE(QFile::exists(own + QStringLiteral("/font-folders")));
    }
}

// Each run is a new process with its own hash seed, so an output that depended on hash order could
// differ between runs. Were the two possible orders of two fonts equally likely, five runs would
// agree by chance once in 16.
TEST_F(BatchEnvFixture, TheSameLabelGivesTheSameFile)
{
    // Two faces: Qt writes a PDF's fonts in hash order, which varied from run to run.
    LabelDocument doc = FullLabel();
    // The title and the index get different faces so that the PDF has more than one font to order.
    doc.TitleFontName = QStringLiteral("ＭＳ 明朝");
    doc.IndexFontName = QStringLiteral("ＭＳ Ｐゴシック");
    WriteBytes(label, LabelFile::Serialize(doc));
    QByteArray first;
    for (int run = 0; run < 5; ++run) {
        const QString out = path("sheet.pdf");
        ASSERT_EQ(RunBatchIn({"pdf", label, out}).exitCode, 0);
        // The first run supplies the reference. Later runs overwrite the same path, so its bytes
        // are kept in memory.
        if (run == 0)
            first = PdfWithoutDate(out);
        else
            EXPECT_EQ(PdfWithoutDate(out), first) << "run " << run;
    }
}

// Compares one run over eight labels with eight runs of one label each, first as PDF and then as
// PNG. Sharing the work must change neither the names nor the contents.
TEST_F(BatchEnvFixture, ManyLabelsEachUnderItsOwnName)
{
    // Enough labels, with different faces, for the ones after the first to share the threads.
    QStringList inputs{label, label2};
    // Base names must differ from each other and from the two fixture labels, because the outputs
    // all go into one folder.
    for (const char* fixture :
         {"rev10.mdc", "rev11.mdc", "rev12.mdc", "rev20.mdc", "rev21.mdc", "other_end.mdc"}) {
        const QString copy = dir.filePath(QStringLiteral("sub/") + QString::fromUtf8(fixture));
        ASSERT_TRUE(QFile::copy(FixturePath(QString::fromUtf8(fixture)), copy));
        inputs << copy;
    }
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    const ToolRun r = RunBatchIn(QStringList{"pdf"} + inputs + QStringList{"-d", path("out")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    QStringList expected;
    for (const QString& in : inputs)
        expected << QFileInfo(in).completeBaseName() + QStringLiteral(".pdf");
    // entryList sorts by name ignoring case, while this sort respects case. They agree because the
    // names are all lowercase.
    expected.sort();
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), expected);
    // Each is what a run of its own writes.
    for (const QString& in : inputs) {
        const QString single = path("single.pdf");
        ASSERT_EQ(RunBatchIn({"pdf", in, single}).exitCode, 0);
        const QString name = QFileInfo(in).completeBaseName();
        // The creation times of the two runs may differ, so they are cut from both sides.
        EXPECT_EQ(PdfWithoutDate(path("out/") + name + ".pdf"), PdfWithoutDate(single)) << name.toStdString();
    }

    // Uses the long spelling --dir where the PDF run above used -d, so both are covered.
    const ToolRun png = RunBatchIn(QStringList{"png"} + inputs + QStringList{"--dpi", "50", "--dir", path("out")});
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    for (const QString& in : inputs) {
        const QString name = QFileInfo(in).completeBaseName();
        const QString single = path("single.png");
        ASSERT_EQ(RunBatchIn({"png", in, single, "--dpi", "50"}).exitCode, 0);
        const QImage image(path("out/") + name + ".png");
        // 136.5 / 25.4 * 50 is 268.7, which rounds to 269. A picture that failed to load has width
        // 0 and is caught here; the comparison below would accept two such null images as equal.
        EXPECT_EQ(image.width(), 269) << name.toStdString();  // 136.5 mm at 50 dpi
        EXPECT_EQ(image, QImage(single)) << name.toStdString();
    }
}

// The bad and the missing label stand before good ones, so a tool that stopped at the first
// failure would leave full.pdf and second.v2.pdf unwritten.
TEST_F(BatchEnvFixture, ABadLabelAmongManyLeavesTheOthersWritten)
{
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    QFile::copy(FixturePath(QStringLiteral("bad_case.mdc")), path("bad_case.mdc"));
    // An older output for the label that fails. It has to survive unchanged, and it is one of the
    // three files counted at the end, beside the two new ones.
    WriteBytes(path("out/bad_case.pdf"), "before");
    const ToolRun r = RunBatchIn(
        {"pdf", path("bad_case.mdc"), label, path("none.mdc"), label2, "-d", path("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(HasTitleWord(path("out/full.pdf")) || !HavePoppler());
    EXPECT_TRUE(QFileInfo::exists(path("out/second.v2.pdf")));
    EXPECT_FALSE(QFileInfo::exists(path("out/none.pdf")));
    EXPECT_EQ(ReadBytes(path("out/bad_case.pdf")), QByteArray("before"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Data File Error.")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("ファイルがありません")));
    // The summary comes last and lists the failed inputs in the order they were given, after the
    // individual errors.
    EXPECT_TRUE(r.err.endsWith(
        QStringLiteral("4 個のうち 2 個を書き出せませんでした（ほかは書き出しました）:\n  %1\n  %2\n")
            .arg(path("bad_case.mdc"), path("none.mdc"))))
        << r.err.toStdString();
    // Only the finished files: no temporary file is left behind.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// When nothing was written the last line says so; it never speaks of others.
TEST_F(BatchEnvFixture, WhenNoneIsWrittenTheMessageSaysSo)
{
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    // Neither file is ever created, so each input fails.
    const QString a = path("none.mdc"), b = path("gone.mdc");
    struct Case {
        QStringList inputs;
        const char* language;
        QString last;
    };
    // The wording depends on how many inputs were given: with two the message states the number,
    // with one it leaves it out. Filling both places in a single arg call keeps a % sequence in
    // the first path from being taken for a place marker.
    const Case cases[] = {
        {{a, b}, "", QStringLiteral("qorv95-batch: 2 個のどれも書き出せませんでした:\n  %1\n  %2\n").arg(a, b)},
        {{a}, "", QStringLiteral("qorv95-batch: 書き出せませんでした:\n  %1\n").arg(a)},
        {{a, b}, "en", QStringLiteral("qorv95-batch: None of the 2 could be written:\n  %1\n  %2\n").arg(a, b)},
        {{a}, "en", QStringLiteral("qorv95-batch: Could not write:\n  %1\n").arg(a)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        const ToolRun r = RunBatchIn(QStringList{"pdf"} + c.inputs + QStringList{"-d", path("out")},
                                     [&](QProcessEnvironment& env) {
                                         // An empty language leaves the inherited LANGUAGE as it
                                         // is.
                                         if (*c.language)
                                             env.insert(QStringLiteral("LANGUAGE"),
                                                        QString::fromLatin1(c.language));
                                     });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.endsWith(c.last)) << r.err.toStdString();
        // This is the phrase by which the message for a partly failed run says that the others
        // were written.
        EXPECT_FALSE(r.err.contains(QStringLiteral("ほかは"))) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(path("out")).isEmpty());
}

// Labels and a folder named in CP932: written there by their own bytes.
TEST_F(BatchEnvFixture, ManyLabelsIntoAFolderNamedInCp932)
{
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    // The names are built as bytes and passed to the system calls directly, since a QString
    // conversion need not preserve CP932 bytes in a UTF-8 locale.
    ASSERT_EQ(::mkdir((base + "\x83t\x83H").constData(), 0755), 0);  // フォ
    // The label moves to its new name, so the path in label no longer exists from here on. The
    // letter e is written \x65 because a hex escape takes in all hex digits that follow, and \x83e
    // would be read as one number; t and H are not hex digits and need no such care.
    ASSERT_EQ(::rename(QFile::encodeName(label).constData(), (base + "\x83\x65.mdc").constData()), 0);
    // QProcess takes its arguments as QString, so the shell's printf produces the raw bytes
    // instead: octal 203 is 0x83, followed by e, t or H as plain letters. The tool's path arrives
    // as $0, and exec puts the tool in the shell's place.
    QProcess p;
    // The names in the shell command are relative and resolve against this folder.
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" pdf \"$(printf '\\203e.mdc')\" -d \"$(printf '\\203t\\203H')\""),
             QStringLiteral(QORV_BATCH)});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    struct stat st {};
    // Checked by bytes as well. The removals after it also use the raw names, so the cleanup does
    // not depend on decoding them, and the file goes before its folder because rmdir takes an
    // empty folder alone.
    EXPECT_EQ(::stat((base + "\x83t\x83H/\x83\x65.pdf").constData(), &st), 0);
    ::unlink((base + "\x83t\x83H/\x83\x65.pdf").constData());
    ::rmdir((base + "\x83t\x83H").constData());
    ::unlink((base + "\x83\x65.mdc").constData());
}

// Extreme sizes share a run with an ordinary label: they must neither fail themselves nor disturb
// it. Pixels are points * dpi / 72, so 32767 points already passes 65535 pixels at 145 dpi, with
// about 65989.
TEST_F(BatchEnvFixture, LabelsOfTheLargestSizesDrawAmongTheOthers)
{
    // The sizes the editors take and the file can hold: Qt loads no face beyond 65535 pixels to the em.
    struct Case {
        const char* name;
        // A pointer to member lets one table choose which of the label's font sizes a case
        // changes.
        qint16 LabelDocument::*size;
        // The type of the label's own fields; 32767 is the largest value it holds.
        qint16 points;
    };
    const Case cases[] = {
        {"title700", &LabelDocument::TitleFontSize, 700},     {"title2160", &LabelDocument::TitleFontSize, 2160},
        {"title32767", &LabelDocument::TitleFontSize, 32767}, {"index32767", &LabelDocument::IndexFontSize, 32767},
        {"base32767", &LabelDocument::BaseFontSize, 32767},   {"base680", &LabelDocument::BaseFontSize, 680},
    };
    QStringList inputs;
    for (const Case& c : cases) {
        LabelDocument doc = FullLabel();
        doc.*c.size = c.points;
        inputs << path(c.name) + QStringLiteral(".mdc");
        WriteBytes(inputs.back(), LabelFile::Serialize(doc));
    }
    inputs << label;
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    for (const char* verb : {"pdf", "png"}) {
        SCOPED_TRACE(verb);
        const ToolRun r = RunBatchIn(QStringList{verb} + inputs + QStringList{"-d", path("out")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        // size() is 0 for a missing file too, so this covers both an absent and an empty output.
        for (const QString& in : inputs)
            EXPECT_TRUE(
                QFileInfo(path("out/") + QFileInfo(in).completeBaseName() + u'.' + QLatin1String(verb)).size() > 0)
                << in.toStdString();
    }
    // The text is checked for the ordinary label and for the 700 point title; for the other sizes
    // a non-empty file is enough.
    EXPECT_TRUE(HasTitleWord(path("out/full.pdf")) || !HavePoppler());
    EXPECT_TRUE(HasTitleWord(path("out/title700.pdf")) || !HavePoppler());
}

// Exit code 2 stands for arguments that are wrong in themselves, 1 for a well-formed command whose
// output folder does not exist.
TEST_F(BatchEnvFixture, ManyLabelArgumentsThatCannotWork)
{
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    // The output that most of these commands would replace if they went ahead. It also serves as
    // the input of the case where input and output are the same file.
    WriteBytes(path("out/full.pdf"), "before");
    struct Case {
        QStringList args;
        int exit;
        const char* says;
    };
    // The clash case names one label in two ways: full.mdc and sub/../full.mdc would both become
    // full.pdf. The empty --dir= is reported under the short name -d.
    const Case cases[] = {
        {{"convert", label, "-d", path("out")}, 2, "-d は pdf、png にだけ使えます。"},
        {{"pdf", "-d", path("out")}, 2, "ラベルファイルを 1 つ以上"},
        {{"pdf", label, "-d"}, 2, "-d には値が必要です"},
        {{"pdf", label, "--dir="}, 2, "-d には保存先のフォルダを指定してください。"},
        {{"pdf", label, path("sub/../full.mdc"), "-d", path("out")}, 2, "出力先の名前が重なります"},
        {{"pdf", path("out/full.pdf"), "-d", path("out")}, 2, "出力先が入力のラベルファイルと同じです"},
        {{"pdf", label, "-d", path("gone")}, 1, "保存先のフォルダがありません"},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunBatchIn(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // Checked after each case, so the case that damaged the file is the one reported.
        EXPECT_EQ(ReadBytes(path("out/full.pdf")), QByteArray("before"));
        // The tool must report a missing output folder and not create it.
        EXPECT_FALSE(QFileInfo::exists(path("gone")));
    }
}
