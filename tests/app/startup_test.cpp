/*
 * Checks what happens when the program starts: the arguments are joined into one path, the path is
 * split into folder and file name, and the file is loaded into a label document and an editor
 * state. Started runs the whole of that for one path on fresh objects, so the tables of cases
 * cannot affect each other. After a failed load the document must equal the default label and the
 * current file must stay new.mdc; only some failures show a message. The last test covers the
 * application's name, which is shared by the whole process.
 */
#include "app/Startup.h"
#include "document/LabelFile.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A label file that ends before its first value is complete.
const QByteArray kCutShortLabel = "\"Qorv_v2.1_Data\"\r\n\"t\"\r\n";

struct StartupCase {
    QString path;
    // How many messages the start must show; 0 means the failure is silent.
    size_t messages;
};

// What the program holds after starting with one path on its command line.
struct Started {
    LabelDocument doc;
    EditorState state;
    ScriptedMessages messages;

    // The members are built before this body runs, so RunStartup finds them in their initial
    // state.
    explicit Started(const QString& path) { RunStartup(doc, state, path, messages); }
};

}  // namespace

// The arguments after the program name are joined with one blank, so an unquoted path with a blank
// in it survives: /home/u/My and Labels/a b.mdc become /home/u/My Labels/a b.mdc. The split comes
// after the last slash, which stays with the folder.
TEST(Startup, CommandLineIsOnePath)
{
    struct Case {
        QStringList args;
        const char* text;
        const char* dir;
        const char* file;
    };
    const Case cases[] = {
        {{"qorv95"}, "", "", "new.mdc"},
        {{"qorv95", "/labels/disc1.mdc"}, "/labels/disc1.mdc", "/labels/", "disc1.mdc"},
        {{"qorv95", "disc1.mdc"}, "disc1.mdc", "", "disc1.mdc"},
        {{"qorv95", "/home/u/My", "Labels/a b.mdc"}, "/home/u/My Labels/a b.mdc", "/home/u/My Labels/", "a b.mdc"},
        {{"qorv95", "  ", "x.mdc"}, "x.mdc", "", "x.mdc"},                 // leading blanks removed
        {{"qorv95", "\"/q/a.mdc\""}, "\"/q/a.mdc\"", "\"/q/", "a.mdc\""},  // quotes kept
        {{"qorv95", "/labels/"}, "/labels/", "/labels/", ""},
        {{"qorv95", "/disc.mdc"}, "/disc.mdc", "/", "disc.mdc"},
    };
    for (const auto& c : cases) {
        const QString text = CommandLineText(c.args);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EditorState s;
        // Set beforehand so that the case without arguments, which skips the split, is seen to
        // keep the name.
        s.CurrentFileName = QStringLiteral("new.mdc");
        if (!text.isEmpty())
            SplitCommandLinePath(text, s);
        EXPECT_EQ(s.CurrentDir, QString::fromUtf8(c.dir)) << c.text;
        EXPECT_EQ(s.CurrentFileName, QString::fromUtf8(c.file)) << c.text;
    }
}

TEST(Startup, OpensTheNamedFile)
{
    LabelDocument doc;
    EditorState state;
    ScriptedMessages messages;
    const QString path = FixturePath(QStringLiteral("rev21.mdc"));
    RunStartup(doc, state, path, messages);
    EXPECT_EQ(state.LineBreak, QStringLiteral("\r\n"));
    // CurrentDir ends in its separator, so plain joining gives back the full path.
    EXPECT_EQ(state.CurrentDir + state.CurrentFileName, path);
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("rev21.mdc"));
    EXPECT_EQ(doc.SealShape, 1);
    EXPECT_TRUE(doc.TitleText.startsWith(QStringLiteral("真夜中")));
    EXPECT_TRUE(messages.shown.empty());
}

// Four paths that give no label: a damaged file is reported, while a missing file, a file cut
// short and a folder are passed over in silence.
TEST(Startup, OnlyDataFileErrorIsShown)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("broken.mdc"), kCutShortLabel);
    const StartupCase cases[] = {
        {FixturePath(QStringLiteral("bad_case.mdc")), 1},
        {dir.filePath("missing.mdc"), 0},
        {dir.filePath("broken.mdc"), 0},
        {DirWithSeparator(dir), 0},
    };
    for (const auto& c : cases) {
        const Started s(c.path);
        // Fatal, because shown[0] is read next.
        ASSERT_EQ(s.messages.shown.size(), c.messages) << c.path.toStdString();
        if (c.messages) {
            EXPECT_EQ(s.messages.shown[0].text, QStringLiteral("Data File Error."));
            EXPECT_EQ(s.messages.shown[0].title, QStringLiteral("Error"));
            EXPECT_EQ(s.messages.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(s.messages.shown[0].buttons, MsgButtons::Ok);
        }
        // Comparing the whole document shows that nothing read before the failure stays behind.
        EXPECT_EQ(s.doc, DefaultLabelDocument()) << c.path.toStdString();  // colours included
    }
}

// A file that does not load is not the current file, so Save cannot replace it;
// a named pipe is refused before it is opened, and said so.
TEST(Startup, AFileThatDoesNotLoadIsNotTheCurrentFile)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("broken.mdc"), kCutShortLabel);
    // In CP932 the byte 0x81 begins a two-byte character, and the quote after it cannot be the
    // second byte, so the text cannot be decoded.
    WriteBytes(dir.filePath("cp932.mdc"), "\"Qorv_v2.1_Data\"\r\n\"\x81\"\r\n");
    // Opening a named pipe for reading normally waits for a writer. None exists here, so a start
    // that opened it would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.mdc")).constData(), 0644), 0);
    const StartupCase cases[] = {
        {FixturePath(QStringLiteral("bad_case.mdc")), 1},
        {dir.filePath("missing.mdc"), 0},
        {dir.filePath("broken.mdc"), 0},
        {dir.filePath("cp932.mdc"), 0},
        {dir.filePath("pipe.mdc"), 1},
    };
    for (const auto& c : cases) {
        const Started s(c.path);
        EXPECT_EQ(s.state.CurrentDir, QString()) << c.path.toStdString();
        EXPECT_EQ(s.state.CurrentFileName, QStringLiteral("new.mdc")) << c.path.toStdString();
        ASSERT_EQ(s.messages.shown.size(), c.messages) << c.path.toStdString();
    }
    // The pipe is started once more to check the full text, which must name the path and give the
    // reason.
    const Started s(dir.filePath("pipe.mdc"));
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(
        s.messages.shown[0].text,
        QStringLiteral(
            "ラベルファイルを読み込めませんでした。\n%1\n通常のファイルではありません（名前付きパイプやデバイスなど）。")
            .arg(dir.filePath("pipe.mdc")));
    EXPECT_EQ(s.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(s.doc, DefaultLabelDocument());
}

// Qt appends a display name, once one is set, to every caption the window
// manager shows; the display name must follow the application's name instead.
TEST(Startup, CaptionsGetNothingAppended)
{
    // The name is global to the process, so it is kept here and put back at the end for the tests
    // that run later.
    const QString before = QCoreApplication::applicationName();
    NameApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Qorv95"));
    // With no display name set, Qt returns the application name in its place. A display name set
    // by NameApplication() would stay as it was and not follow this change.
    QCoreApplication::setApplicationName(QStringLiteral("another name"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("another name"));
    QCoreApplication::setApplicationName(before);
}
