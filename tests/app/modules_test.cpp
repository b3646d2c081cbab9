// The parts of the program in modules (libcups, TagLib and libcue), Qt
// plugins: loaded from beside the program on first use, and a clear message,
// never a crash, when one is missing or is not ours.
#include "document/Modules.h"
#include "support/TempDir.h"
#include "tracks/TrackList.h"

#ifdef QORV_HAVE_CUPS
#include "print/CupsJob.h"
#include "print/PrinterSurface.h"
#endif

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QorvVersion.h"

namespace {

// The modules looked for in `folder` while it lives.
struct ModuleFolder {
    explicit ModuleFolder(const QString& folder) { Modules::SetFolderForTests(folder); }
    ~ModuleFolder() { Modules::SetFolderForTests(QString()); }
};

QString Cue() { return FixturePath(QStringLiteral("tracks/live.cue")); }

QString CueFailure()
{
    const Tracks::ReadOutcome r = Tracks::ReadSource(Cue());
    EXPECT_FALSE(r.ok());
    return r.error().reason;
}

}  // namespace

TEST(Modules, TheCueSheetIsReadThroughItsModule)
{
    const Tracks::ReadOutcome r = Tracks::ReadSource(Cue());
    ASSERT_TRUE(r.ok()) << r.error().reason.toStdString();
    EXPECT_FALSE(r->tracks.empty());
}

TEST(Modules, AMissingModuleIsNamedWithWhatItDoes)
{
    QTemporaryDir empty;
    const ModuleFolder folder(empty.path());
    EXPECT_EQ(CueFailure(), QStringLiteral("CUE シートと音声ファイルを読む部品（%1）が見つかりません。"
                                           "Qorv95 を入れ直してください。")
                                .arg(empty.filePath(QStringLiteral("media.so"))));
    // An audio file or a folder of them needs the same module.
    const Tracks::ReadOutcome folderRead = Tracks::ReadSource(empty.path());
    ASSERT_FALSE(folderRead.ok());
    EXPECT_TRUE(folderRead.error().reason.startsWith(QStringLiteral("CUE シートと音声ファイルを読む部品")));
}

TEST(Modules, EveryModuleIsNamedWithWhatItDoes)
{
    QTemporaryDir empty;
    const ModuleFolder folder(empty.path());
    const struct {
        const char* name;
        const char* what;
    } modules[] = {{"cups", "印刷の部品"},
                   {"media", "CUE シートと音声ファイルを読む部品"},
                   {"access", "ラベルデータベースの部品"},
                   {"cd", "CD を読む部品"},
                   {"lookup", "MusicBrainz に問い合わせる部品"}};
    for (const auto& m : modules) {
        const auto r = Modules::Instance(m.name, "io.github.qorv95.Qorv95.None");
        ASSERT_FALSE(r) << m.name;
        EXPECT_EQ(r.error().reason,
                  QString::fromUtf8(m.what) +
                      QStringLiteral("（%1）が見つかりません。Qorv95 を入れ直してください。")
                          .arg(empty.filePath(QString::fromLatin1(m.name) + QStringLiteral(".so"))));
    }
}

TEST(Modules, AFileThatIsNoModuleIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("media.so"));
    WriteBytes(file, "not a shared object\n");
    const ModuleFolder folder(dir.path());
    const QString reason = CueFailure();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("CUE シートと音声ファイルを読む部品（%1）を読み込めません。"
                                                 "Qorv95 を入れ直してください。\n")
                                      .arg(file)))
        << reason.toStdString();
}

TEST(Modules, ALibraryWithoutOurVersionIsRefused)
{
    // A real shared object, but none of ours: it has no version to match.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("media.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORV_SOME_LIBRARY), file));
    const ModuleFolder folder(dir.path());
    EXPECT_EQ(CueFailure(),
              QStringLiteral("CUE シートと音声ファイルを読む部品（%1）の版（?）がプログラムの版（%2）と"
                             "合いません。Qorv95 を入れ直してください。")
                  .arg(file, QStringLiteral(QORV_VERSION)));
}

// Whether the process has the file mapped, that is, loaded it.
bool Mapped(const QString& file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(file.toLocal8Bit());
}

// A plugin of another version or interface is refused from its metadata, before anything of it runs.
TEST(Modules, APluginThatIsNotTheModuleIsRefusedUnloaded)
{
    struct Case {
        const char* plugin;
        QString reason;  // %1: the file
    };
    const Case cases[] = {
        {QORV_OTHER_VERSION_MODULE,
         QStringLiteral("CUE シートと音声ファイルを読む部品（%1）の版（0.9）がプログラムの版（%2）と"
                        "合いません。Qorv95 を入れ直してください。")
             .arg(QStringLiteral("%1"), QStringLiteral(QORV_VERSION))},
        {QORV_OTHER_INTERFACE_MODULE,
         QStringLiteral("CUE シートと音声ファイルを読む部品（%1）が壊れています"
                        "（io.github.qorv95.Qorv95.MediaFunctions がありません）。Qorv95 を入れ直してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("media.so"));
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(c.plugin), file));
        const ModuleFolder folder(dir.path());
        EXPECT_EQ(CueFailure(), c.reason.arg(file));
        EXPECT_FALSE(Mapped(file));
    }
}

TEST(Modules, TheFolderIsLookedAtAgainAfterAFailure)
{
    {
        QTemporaryDir empty;
        const ModuleFolder folder(empty.path());
        CueFailure();
    }
    EXPECT_TRUE(Tracks::ReadSource(Cue()).ok());
}

#ifdef QORV_HAVE_CUPS
TEST(Modules, PrintingWithoutTheCupsModuleSaysSo)
{
    QTemporaryDir empty;
    const ModuleFolder folder(empty.path());
    CupsJob::Request request;
    request.destination = QStringLiteral("Qorv95-PDF");
    request.pdf = "%PDF-1.4\n";
    try {
        CupsJob::Submit(request);
        ADD_FAILURE() << "submitted without the module";
    } catch (const PrinterError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("印刷の部品（%1）が見つかりません。Qorv95 を入れ直してください。")
                                  .arg(empty.filePath(QStringLiteral("cups.so"))));
    }
    // The printable area then comes from Qt's own printer.
    EXPECT_FALSE(CupsJob::PrintableMargins(request.destination, QPageSize(QPageSize::A4)));
}
#endif
