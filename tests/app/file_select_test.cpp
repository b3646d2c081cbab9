/*
 * Operates the file selector the way a user would, by typing names, clicking entries and pressing
 * buttons, and then checks the files on disk, the loaded document and the remembered directory and
 * file name. The dialog reads its mode, directory and proposed name from the shared state, so a
 * test sets these before opening it. Pressing OK writes the outcome back to that state, and a
 * later dialog in the same test starts from there. Names whose bytes are not valid UTF-8 are
 * created, read and removed with POSIX calls, since a QString path may not lead back to the same
 * bytes.
 */
#include "app/FileSelectDialog.h"
#include "document/LabelFile.h"
#include "platform/Twips.h"
#include "support/EscapeKey.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts in save mode inside a temporary directory with two subfolders. The "sub" folder is for
// browsing into and "Another" is a second place to go; neither contains a file at first.
struct FileSelFixture : ::testing::Test {
    QTemporaryDir dir;
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    ScriptedMessages messages;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        state.FileDialogMode = kModeSave;
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        QDir(dir.path()).mkdir(QStringLiteral("Another"));
    }
    ScriptedVolumes volumes;

    // Shows the dialog without running it modally, so the test keeps control and can inspect it
    // even after it has closed. The dialog works on the fixture's own doc and state.
    std::unique_ptr<FileSelectDialog> open()
    {
        auto d = std::make_unique<FileSelectDialog>(doc, state, messages, volumes);
        d->show();
        return d;
    }
    // Reports the missing name before the caller uses the pointer, so the log tells which child
    // was not found.
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString name(QWidget* w) { return child<QLineEdit>(w, "txtFName")->text(); }
    static void setName(QWidget* w, const QString& n) { child<QLineEdit>(w, "txtFName")->setText(n); }
    // Clicks the real button, so that the dialog's own handling of OK runs, with its checks and
    // messages.
    static void ok(QWidget* w) { child<QPushButton>(w, "cmdOk")->click(); }
};

// Writes a file by the bytes of its name, as another system left it.
bool WriteRaw(const QByteArray& path, const QByteArray& bytes)
{
    // A plain POSIX open takes the name as bytes; going through QString could change a name that
    // is not UTF-8.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure too, because the label would be incomplete.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close() stands first in the condition so that the descriptor is released even when the write
    // failed.
    return ::close(fd) == 0 && ok;
}

// Removes names that QTemporaryDir cannot (it looks them up by U+FFFD).
struct RawNames {
    std::vector<QByteArray> paths;  // removed last first
    ~RawNames()
    {
        // The reverse order lets a folder be listed before the files in it: the files go first and
        // leave it empty. unlink() fails on a directory, and rmdir() then takes it.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            if (::unlink(it->constData()) != 0)
                ::rmdir(it->constData());
    }
};

QByteArray ReadRaw(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    char buf[4096];
    // Ends at end of file or on an error. If the file cannot be opened, the body never runs and
    // the result is empty, which does not match a serialized label.
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    if (fd >= 0)
        ::close(fd);
    return out;
}

// Runs the test from a working directory of its own.
struct WorkingDir {
    // Initialized before the constructor's body changes the directory, so it holds the one to go
    // back to.
    QString before = QDir::currentPath();
    explicit WorkingDir(const QString& path) { QDir::setCurrent(path); }
    ~WorkingDir() { QDir::setCurrent(before); }
};

}  // namespace

TEST_F(FileSelFixture, OpensOnTheRememberedDirectoryWithItsControls)
{
    for (const QString& mode : {kModeSave, kModeLoad}) {
        state.FileDialogMode = mode;
        auto d = open();
        EXPECT_EQ(d->objectName(), QStringLiteral("frmFilesel"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("ﾌｧｲﾙ選択"));
        // The stored mode word is itself the start of the Japanese prompt, so one pattern covers
        // both modes.
        EXPECT_EQ(child<QLineEdit>(d.get(), "txtMess")->text(), mode + QStringLiteral("するﾌｧｲﾙを選択"));
        EXPECT_EQ(name(d.get()), QStringLiteral("disc1.mdc"));
        EXPECT_EQ(d->fileListDir(), dir.path());
        EXPECT_EQ(d->dirListDir(), dir.path());
        EXPECT_TRUE(messages.shown.empty());
    }
    auto d = open();
    // Sizes are given in twips, 1440 to the inch. At 96 dpi that is 15 to a pixel, so 6780 by 4215
    // comes to 452 by 281; other resolutions give other sizes, hence the conversion here.
    EXPECT_EQ(d->size(), QSize(Twips(6780, d.get()), Twips(4215, d.get())));
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(255, 255, 0));
    // Object name, expected text, then left, top, width and height in twips.
    struct Lbl {
        const char* name;
        const char* text;
        int l, t, w, h;
    };
    const Lbl labels[] = {
        {"Label1", "ﾌｧｲﾙ名:", 240, 120, 975, 255},      {"Label5", "ﾒｯｾｰｼﾞ:", 3480, 120, 975, 255},
        {"Label2", "ﾄﾞﾗｲﾌﾞ:", 240, 720, 975, 255},      {"Label3", "ﾃﾞｨﾚｸﾄﾘ:", 240, 1200, 975, 255},
        {"Label4", "ﾌｧｲﾙ選択:", 3480, 1200, 1215, 255}, {"Label6", "拡張子:", 5400, 1200, 1095, 255},
    };
    for (const Lbl& l : labels) {
        QLabel* label = child<QLabel>(d.get(), l.name);
        EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(label->geometry(), TwipsRect(l.l, l.t, l.w, l.h, d.get())) << l.name;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 128));
    }
    EXPECT_EQ(child<QWidget>(d.get(), "File1")->geometry(), TwipsRect(3480, 1560, 1695, 2370, d.get()));
    EXPECT_EQ(child<QWidget>(d.get(), "Dir1")->geometry(), TwipsRect(240, 1560, 3015, 2430, d.get()));
    auto* okButton = child<QPushButton>(d.get(), "cmdOk");
    EXPECT_EQ(okButton->text(), QStringLiteral("了解"));
    // As the default button it can also be triggered by Enter, which is why Enter in the directory
    // list has a test of its own.
    EXPECT_TRUE(okButton->isDefault());
    EXPECT_EQ(child<QPushButton>(d.get(), "cmdNG")->text(), QStringLiteral("取消"));
    auto* ext = child<QComboBox>(d.get(), "cmbExt");
    EXPECT_EQ(ext->count(), 1);
    EXPECT_EQ(ext->itemText(0), QStringLiteral("*.mdc"));
    EXPECT_EQ(ext->currentText(), QStringLiteral("*.mdc"));

    // The path from the root down, then the subdirectories.
    QStringList chain;
    // Climbs until cdUp() fails at the root, putting each directory in front. For /tmp/x this
    // gives /, /tmp, /tmp/x.
    for (QDir up(dir.path());;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp())
            break;
    }
    // Subfolders follow in alphabetical order. Siblings of the directories higher up are not
    // listed.
    chain << dir.filePath("Another") << dir.filePath("sub");
    EXPECT_EQ(d->dirEntries(), chain);
}

TEST_F(FileSelFixture, FileListMatchesThePatternInEitherCase)
{
    // The last three must stay out: another extension, a name that goes on after .mdc, and one
    // without the dot.
    for (const char* f : {"a.mdc", "DISC1.MDC", "d.Mdc", "notes.txt", "e.mdc.Ab12Cd", "mdc"})
        WriteBytes(dir.filePath(QString::fromUtf8(f)), "x");
    auto d = open();
    // Sorted without regard to case; by character code, DISC1.MDC would come first.
    EXPECT_EQ(d->fileNames(), (QStringList{"a.mdc", "d.Mdc", "DISC1.MDC"}));

    // Typing a pattern alone changes nothing; choosing an entry applies the text.
    auto* ext = child<QComboBox>(d.get(), "cmbExt");
    ext->setEditText(QStringLiteral("*"));
    EXPECT_EQ(d->pattern(), QStringLiteral("*.mdc"));
    // Sends the signal of a user's choice by hand. Entry 0 is *.mdc, so the typed * does not
    // become the pattern.
    emit ext->activated(0);
    EXPECT_EQ(d->pattern(), QStringLiteral("*.mdc"));
    EXPECT_EQ(d->fileNames(), (QStringList{"a.mdc", "d.Mdc", "DISC1.MDC"}));

    // A click puts the name into txtFName.
    auto* list = child<QListWidget>(d.get(), "File1");
    QListWidgetItem* item = list->item(2);
    // Item rectangles are in the coordinates of the viewport, so the click goes there and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    EXPECT_EQ(name(d.get()), QStringLiteral("DISC1.MDC"));
}

TEST_F(FileSelFixture, ALongFileNameShowsInFullAsItsTip)
{
    const QString longName = QStringLiteral("とても長い名前のラベルファイル（二〇二六年の夏のアルバム）.mdc");
    WriteBytes(dir.filePath(longName), "x");
    auto d = open();
    auto* list = child<QListWidget>(d.get(), "File1");
    const QList<QListWidgetItem*> found = list->findItems(longName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Confirms the premise of the test: the name really is too wide for the list, so the tip is
    // needed to read it.
    EXPECT_GT(list->fontMetrics().horizontalAdvance(longName), list->viewport()->width());
    EXPECT_EQ(found.first()->toolTip(), longName);
}

TEST_F(FileSelFixture, SavesThenLoadsWhatWasChosen)
{
    doc.TitleText = QStringLiteral("ディスク2");
    {
        auto d = open();
        d->openDirectory(dir.filePath("sub"));
        setName(d.get(), QStringLiteral("disc2.mdc"));
        ok(d.get());
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
        // The dialog has been accepted but the object still exists, so the text it last showed can
        // be read.
        EXPECT_EQ(child<QLineEdit>(d.get(), "txtMess")->text(), QStringLiteral("保存中"));
    }
    // The remembered directory ends in a separator, while the dialog's own getters return it
    // without one.
    EXPECT_EQ(state.CurrentDir, dir.filePath("sub") + QStringLiteral("/"));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc2.mdc"));
    EXPECT_EQ(ReadBytes(dir.filePath("sub/disc2.mdc")), LabelFile::Serialize(doc));

    // Saving over an existing file asks nothing.
    doc.TitleText = QStringLiteral("上書き");
    {
        // Opens on the folder and name that the first save stored, so OK alone writes to the same
        // file.
        auto d = open();
        ok(d.get());
    }
    EXPECT_EQ(ReadBytes(dir.filePath("sub/disc2.mdc")), LabelFile::Serialize(doc));
    EXPECT_TRUE(messages.shown.empty());

    // A double-click in load mode loads at once and closes.
    doc.TitleText = QStringLiteral("変更");
    state.FileDialogMode = kModeLoad;
    // Both the title and this name differ from what the file holds, so the checks after the load
    // cannot pass on old values.
    state.CurrentFileName = QStringLiteral("other.mdc");
    auto d = open();
    EXPECT_EQ(d->fileListDir(), dir.filePath("sub"));  // remembered
    auto* list = child<QListWidget>(d.get(), "File1");
    // Exactly one file is listed, so the item double-clicked below can only be disc2.mdc.
    ASSERT_EQ(list->count(), 1);
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(doc.TitleText, QStringLiteral("上書き"));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc2.mdc"));
    EXPECT_TRUE(messages.shown.empty());
}

// Names from a Windows disk (CP932 bytes), with a byte that is no character,
// or with a newline: each is one entry, readable, and opens its own file; the
// next save goes back to the same bytes.
TEST_F(FileSelFixture, NamesThatAreNotUtf8OrHoldANewlineAreListedAndOpened)
{
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    struct Case {
        QByteArray raw;
        QString shown;
    };
    // The first name is テスト in CP932. A byte that is no character is shown as a backslash, x and
    // two hex digits, and a newline as a backslash and n, so each name stays on one line.
    const Case cases[] = {
        {"\x83\x65\x83\x58\x83\x67.mdc", QStringLiteral("テスト.mdc")},
        {"bad_\xff.mdc", QStringLiteral("bad_\\xff.mdc")},
        {"two\nlines.mdc", QStringLiteral("two\\nlines.mdc")},
        {"plain.mdc", QStringLiteral("plain.mdc")},
    };
    RawNames made;
    for (const Case& c : cases) {
        LabelDocument label = DefaultLabelDocument();
        // Each label carries its displayed name as the title, so the loaded title proves which
        // file was opened.
        label.TitleText = c.shown;
        // Registered before it is written, so the name is removed even if the assertion below ends
        // the test early.
        made.paths.push_back(base + c.raw);
        ASSERT_TRUE(WriteRaw(base + c.raw, LabelFile::Serialize(label)));
    }
    state.FileDialogMode = kModeLoad;
    {
        auto d = open();
        QStringList shown;
        for (const Case& c : cases)
            shown << c.shown;
        shown.sort(Qt::CaseInsensitive);
        EXPECT_EQ(d->fileNames(), shown);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        state.FileDialogMode = kModeLoad;
        // Each round starts from the same directory and mode, independent of what the previous
        // save left.
        state.CurrentDir = DirWithSeparator(dir);
        {
            auto d = open();
            auto* list = child<QListWidget>(d.get(), "File1");
            const auto items = list->findItems(c.shown, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            const QPoint at = list->visualItemRect(items[0]).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(name(d.get()), c.shown);
            ok(d.get());
        }
        // The streamed text is evaluated only if the check fails, and then there is at least one
        // message to index.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
        messages.shown.clear();
        EXPECT_EQ(doc.TitleText, c.shown);
        // Saving again: the box shows the name as listed and writes the same file.
        doc.TitleText = QStringLiteral("保存し直し");
        state.FileDialogMode = kModeSave;
        {
            auto d = open();
            EXPECT_EQ(name(d.get()), c.shown);
            // OK is pressed without typing, so the displayed name must lead back to the original
            // bytes and not create a second file under the readable name.
            ok(d.get());
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(ReadRaw(base + c.raw), LabelFile::Serialize(doc));
    }
    // No other file was made.
    for (const Case& c : cases)
        EXPECT_EQ(::unlink((base + c.raw).constData()), 0) << c.shown.toStdString();
    // Emptied so that the destructor does not try to remove the same names again.
    made.paths.clear();
    // With the four files gone, anything left would be a stray copy; hidden files are included in
    // the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// A folder named in CP932 is listed readable and opens.
TEST_F(FileSelFixture, AFolderNamedInCp932Opens)
{
    // The second byte of a CP932 character can be plain ASCII: 83 74 is フ, 83 48 is ォ and 83 5F is
    // ダ, hence the t, H and _ in the literal.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x83t\x83H\x83\x8b\x83_";  // フォルダ
    // The folder comes before its file because RawNames removes from the end, and rmdir() needs
    // the folder empty.
    RawNames made{{folder, folder + "/in.mdc"}};
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_TRUE(WriteRaw(folder + "/in.mdc", LabelFile::Serialize(DefaultLabelDocument())));
    auto d = open();
    auto* list = child<QListWidget>(d.get(), "Dir1");
    const auto items = list->findItems(QStringLiteral("フォルダ"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::keyClick(list, Qt::Key_Home);
    list->setCurrentItem(items[0]);
    // Enter opens the selected entry. The readable text on screen must lead to the folder's real
    // bytes, or the file in it would not be listed.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(d->fileNames(), QStringList{QStringLiteral("in.mdc")});
    EXPECT_EQ(list->item(list->currentRow())->text(), QStringLiteral("フォルダ"));
}

TEST_F(FileSelFixture, SavingAsUtf8TellsOnceAndNamesTheCharacters)
{
    doc.TitleText = QStringLiteral("さくら〜春");
    {
        auto d = open();
        ok(d.get());
    }
    EXPECT_TRUE(messages.shown.empty());  // the seven Linux forms fit CP932
    EXPECT_FALSE(ReadBytes(dir.filePath("disc1.mdc")).startsWith("\xEF\xBB\xBF"));

    // The é occurs twice but is named once, and characters are listed in order of first
    // appearance: é, then ½. The wave dash is left out because CP932 can hold it.
    doc.TitleText = QStringLiteral("Café 〜 ½ é");
    {
        auto d = open();
        ok(d.get());
    }
    EXPECT_TRUE(ReadBytes(dir.filePath("disc1.mdc")).startsWith("\xEF\xBB\xBF"));
    // The count covers both saves, so the first one added nothing.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral(
            "ファイルを UTF-8 で保存しました。Windows 版の Qorv95 ではこのファイルを読み込めません。\n") +
            dir.filePath("disc1.mdc") +
            QStringLiteral(
                "\n次の文字が Shift_JIS（コードページ 932）で書けないためです：「é」(U+00E9)、「½」(U+00BD)\n"
                "Windows 版で使うときは、これらの文字をほかの文字に置き換えてから保存し直してください。"));
    EXPECT_TRUE(messages.shown[0].title.isEmpty());
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
}

TEST_F(FileSelFixture, NameIsTakenExactlyAsTyped)
{
    // One name without an extension and one with a leading space: neither may be completed nor
    // trimmed.
    for (const char* typed : {"disc3", " spaced.mdc"}) {
        auto d = open();
        setName(d.get(), QString::fromUtf8(typed));
        ok(d.get());
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(typed)))) << typed;
        EXPECT_EQ(state.CurrentFileName, QString::fromUtf8(typed));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("disc3.mdc")));
}

TEST_F(FileSelFixture, EmptyNameOrAPathIsRefusedAndTheDialogStays)
{
    // An empty name, a relative path and an absolute path. The field takes a bare file name;
    // folders are chosen in the directory list.
    for (const char* typed : {"", "sub/x.mdc", "/tmp/x.mdc"}) {
        messages.shown.clear();
        auto d = open();
        // Browses away first, so the state check below also shows that a refused OK does not store
        // the browsed folder.
        d->openDirectory(dir.filePath("Another"));
        setName(d.get(), QString::fromUtf8(typed));
        ok(d.get());
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("ﾌｧｲﾙ名"))) << typed;
        EXPECT_TRUE(d->isVisible());
        // QDialog::Rejected is 0 as well, so it is the visibility check above that shows the
        // dialog is still open.
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
        EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("sub/x.mdc")));
}

TEST_F(FileSelFixture, FailureShowsTheFileMessageAndCloses)
{
    state.FileDialogMode = kModeLoad;
    auto d = open();
    setName(d.get(), QStringLiteral("missing.mdc"));
    ok(d.get());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("missing.mdc")));
    // Accepted means that the user's choice was carried out, not that the file loaded; the message
    // and the unchanged state tell of the failure.
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    // A file that did not load is not the current file.
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));

    // This file exists but does not start like a label, so the message is the fixed data error and
    // not one that names the file.
    WriteBytes(dir.filePath("bad.mdc"), "not a label file\r\n");
    messages.shown.clear();
    auto again = open();
    setName(again.get(), QStringLiteral("bad.mdc"));
    ok(again.get());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Data File Error."));
}

// The next Save must never propose, and so replace, a file that failed to load.
TEST_F(FileSelFixture, AFailedLoadLeavesTheCurrentFileAsItWas)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other")));
    const QString other = dir.filePath(QStringLiteral("other"));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // In the first file 81 opens a two-byte character, and the quote after it cannot be its second
    // byte. The second has a version that is not accepted, and the third fails later, after its
    // header was read.
    const Case cases[] = {
        {"cp932.mdc", QByteArray("\"Qorv_v2.1_Data\"\r\n\"\x81\"\r\n")},  // undecodable
        {"version.mdc", QByteArray("\"Qorv_v9.9_Data\"\r\n")},            // Data File Error.
        {"number.mdc", QByteArray("\"Qorv_v2.1_Data\"\r\n\"t\"\r\n\"f\"\r\nbig\r\n")},
    };
    for (const auto& c : cases) {
        WriteBytes(other + u'/' + QLatin1String(c.name), c.bytes);
        // Set again for each case, so a directory or name taken over by one failed load cannot
        // hide in the next round.
        state.CurrentDir = DirWithSeparator(dir);
        state.CurrentFileName = QStringLiteral("disc1.mdc");
        state.FileDialogMode = kModeLoad;
        messages.shown.clear();
        auto d = open();
        d->openDirectory(other);
        setName(d.get(), QLatin1String(c.name));
        ok(d.get());
        EXPECT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir)) << c.name;
        EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc")) << c.name;
        // And the next Save offers the file that was open.
        state.FileDialogMode = kModeSave;
        // A new dialog reads the state afresh, so it shows what a user would be offered after the
        // failed load.
        auto save = open();
        EXPECT_EQ(child<QLineEdit>(save.get(), "txtFName")->text(), QStringLiteral("disc1.mdc")) << c.name;
        EXPECT_EQ(save->fileListDir() + u'/', DirWithSeparator(dir)) << c.name;
    }

    // A named pipe is refused before it is opened: nothing blocks.
    ASSERT_EQ(mkfifo(QFile::encodeName(other + QStringLiteral("/pipe.mdc")).constData(), 0644), 0);
    state.FileDialogMode = kModeLoad;
    messages.shown.clear();
    auto d = open();
    d->openDirectory(other);
    setName(d.get(), QStringLiteral("pipe.mdc"));
    ok(d.get());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("通常のファイルではありません")));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
}

TEST_F(FileSelFixture, RemovedRememberedDirectoryFallsBackToTheWorkingDirectory)
{
    QTemporaryDir work;
    // Declared after the temporary directory and so destroyed before it: the process leaves the
    // folder before it is deleted.
    WorkingDir cwd(work.path());
    state.CurrentDir = dir.filePath("gone") + QStringLiteral("/");
    auto d = open();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。"));
    EXPECT_TRUE(messages.shown[0].title.isEmpty());  // the application's title
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
    // An empty directory stands for the working directory, so the path that has gone is not kept
    // in the state.
    EXPECT_TRUE(state.CurrentDir.isEmpty());
    // The working directory is reported with symbolic links resolved, so the temporary path must
    // be resolved before the two are compared.
    EXPECT_EQ(d->fileListDir(), QDir(work.path()).canonicalPath());
    EXPECT_EQ(d->dirListDir(), QDir(work.path()).canonicalPath());
    ok(d.get());
    EXPECT_TRUE(QFile::exists(work.filePath("disc1.mdc")));
    // Still the one message from opening: saving into the fallback directory reports nothing
    // further.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(FileSelFixture, RootKeepsItsOneSeparatorAndAnUnknownModeIsAnError)
{
    // An empty mode is neither save nor load, so OK has no action to carry out.
    state.FileDialogMode.clear();
    auto d = open();
    d->openDirectory(QStringLiteral("/"));
    EXPECT_EQ(d->fileListDir(), QStringLiteral("/"));
    setName(d.get(), QStringLiteral("never.mdc"));
    ok(d.get());
    // The root already ends in a separator, so none is added: "/" and not "//".
    EXPECT_EQ(state.CurrentDir, QStringLiteral("/"));
    // Unlike a failed load, an unknown mode still leaves the chosen directory and name in the
    // state.
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("never.mdc"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("File Mode Error"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/never.mdc")));
}

TEST_F(FileSelFixture, CancelAfterBrowsingKeepsTheState)
{
    auto d = open();
    d->openDirectory(dir.filePath("sub"));
    setName(d.get(), QStringLiteral("x.mdc"));
    child<QPushButton>(d.get(), "cmdNG")->click();
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
    EXPECT_EQ(state.CurrentDir, DirWithSeparator(dir));
    EXPECT_EQ(state.CurrentFileName, QStringLiteral("disc1.mdc"));
    // A new dialog starts in the original folder, so browsing was not remembered anywhere outside
    // the cancelled one.
    EXPECT_EQ(open()->fileListDir(), dir.path());
}

TEST_F(FileSelFixture, EnterInTheDirectoryListOpensTheDirectoryOnly)
{
    auto d = open();
    auto* dirList = child<QListWidget>(d.get(), "Dir1");
    const int row = int(d->dirEntries().indexOf(dir.filePath("sub")));
    // indexOf() gives -1 for a missing entry, which must not be used as a row.
    ASSERT_GE(row, 0);
    dirList->setFocus();
    dirList->setCurrentRow(row);
    QTest::keyClick(dirList, Qt::Key_Return);
    EXPECT_EQ(d->dirListDir(), dir.filePath("sub"));
    EXPECT_EQ(d->fileListDir(), dir.filePath("sub"));
    // The dialog has a default button, so a key the list did not keep for itself would press it
    // and save.
    EXPECT_EQ(d->result(), 0);  // not taken as "了解"
    EXPECT_TRUE(d->isVisible());

    // Double-click on the parent goes back up.
    const int parentRow = int(d->dirEntries().indexOf(dir.path()));
    QTest::mouseDClick(dirList->viewport(), Qt::LeftButton, Qt::NoModifier,
                       dirList->visualItemRect(dirList->item(parentRow)).center());
    EXPECT_EQ(d->fileListDir(), dir.path());
}

TEST_F(FileSelFixture, DrivesAreVolumesAndAnUnreadableOneGoesBack)
{
    const QString other = dir.filePath("Another");
    // This path is never created, which makes the volume unreadable.
    const QString broken = dir.filePath("unmounted");
    // Pairs of path and label, set before open() so that the dialog finds them when it is built.
    volumes.listed = {{QStringLiteral("/"), QString()}, {other, QStringLiteral("USB")}, {broken, QString()}};
    auto d = open();
    d->openDirectory(dir.filePath("sub"));
    // The selected volume follows the directory: "sub" lies under the root but not under the USB
    // path.
    EXPECT_EQ(d->selectedVolume(), QStringLiteral("/"));

    d->chooseVolume(other);
    EXPECT_EQ(d->dirListDir(), other);
    EXPECT_EQ(d->fileListDir(), other);
    // Back on the first volume, its directory is the one shown there last.
    d->chooseVolume(QStringLiteral("/"));
    EXPECT_EQ(d->dirListDir(), dir.filePath("sub"));
    EXPECT_TRUE(messages.shown.empty());

    d->chooseVolume(broken);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Drive not ready"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("File Select"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    // The failed choice is undone completely: volume, directory list and file list are all back at
    // the last working place.
    EXPECT_EQ(d->selectedVolume(), QStringLiteral("/"));
    EXPECT_EQ(d->dirListDir(), dir.filePath("sub"));
    EXPECT_EQ(d->fileListDir(), dir.filePath("sub"));
}

TEST_F(FileSelFixture, EscapeDoesNotCloseTheDialog)
{
    // A copy taken before the dialog opens, since the dialog works on the state object itself.
    const EditorState before = state;
    auto d = open();
    // The named children are a text field, both lists and a button, which can each treat a key
    // differently. A fatal failure inside the helper ends this test too.
    ASSERT_NO_FATAL_FAILURE(ExpectEscapeKeepsOpen(d.get(), {"txtFName", "File1", "Dir1", "cmdOk"}));
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(state.CurrentDir, before.CurrentDir);
    EXPECT_EQ(state.CurrentFileName, before.CurrentFileName);
}
