#include "batch/BatchEnvironment.h"

#include "batch/Batch.h"
#include "fonts/FontConfiguration.h"
#include "layout/PdfFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHashFunctions>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace BatchEnvironment {

void Prepare()
{
    // The same label gives the same file: Qt writes the fonts of a PDF in hash order.
    QHashSeed::setDeterministicGlobalSeed();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor the desktop's theme: a plugin such as qt6ct loads QtWidgets and the
    // user's style into every run, and the sheet takes none of its colours or fonts.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

namespace {

// fontconfig writes its complaints straight to stderr while it loads;
// what matters of them the tool says itself.
class QuietStderr {
public:
    QuietStderr() : m_saved(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStderr()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

}  // namespace

void PrepareFonts(const QString& verb, const QStringList& labelFiles)
{
    const QuietStderr quiet;
    if (verb == QLatin1String("pdf")) {
        std::optional<LabelDocument> loaded;
        PreparePdfFonts(labelFiles, &loaded);
        if (loaded)
            Batch::KeepLoaded(labelFiles.front(), std::move(*loaded));
    } else
        LoadFontConfiguration();
}

void FinishFonts() { WritePdfFontRecord(); }

QString FontProblem()
{
    QStringList families;
    {
        const QuietStderr quiet;
        families = QFontDatabase::families();
    }
    // Qt names the generic families even when not one font is installed.
    for (const char* generic : {"Sans Serif", "Serif", "Monospace"})
        families.removeAll(QLatin1String(generic));
    if (families.isEmpty())
        return QCoreApplication::translate(
            "BatchEnvironment",
            "文字を描けるフォントが見つかりません。フォントをインストールし、fc-cache を実行してください。");
    return QString();
}

QString FontCacheWarning()
{
    // Told on the run that made our own cache folder; the runs after it use it in silence.
    if (const FontCacheFallback fallback = FontCacheFallbackInUse(); !fallback.folder.isEmpty()) {
        if (!fallback.madeNow)
            return QString();
        return QCoreApplication::translate("BatchEnvironment",
                                           "警告: フォントのキャッシュのフォルダー（%1）を作れないため、"
                                           "キャッシュを %2 に置きます。")
            .arg(fallback.unusable, fallback.folder);
    }
    // Qt has loaded fontconfig's configuration by now; this asks the same one.
    FcConfig* config = FcConfigGetCurrent();
    if (!config)
        return QString();
    FcStrList* dirs = FcConfigGetFontDirs(config);
    if (!dirs)
        return QString();
    QString stale;
    while (FcChar8* dir = FcStrListNext(dirs)) {
        // Configured folders that do not exist cost nothing and have no cache.
        if (::access(reinterpret_cast<const char*>(dir), F_OK) == 0 && !FcDirCacheValid(dir)) {
            stale = QString::fromLocal8Bit(reinterpret_cast<const char*>(dir));
            break;
        }
    }
    FcStrListDone(dirs);
    if (stale.isEmpty())
        return QString();
    return QCoreApplication::translate(
               "BatchEnvironment",
               "警告: フォントのキャッシュが古いか書き込めないため、毎回フォントを読み直しています"
               "（%1）。フォントを入れたあとに fc-cache を実行してください。")
        .arg(stale);
}

bool FontsReady()
{
    if (const QString problem = FontProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "qorv95-batch: %s\n", problem.toUtf8().constData());
        return false;
    }
    if (const QString warning = FontCacheWarning(); !warning.isEmpty())
        std::fprintf(stderr, "qorv95-batch: %s\n", warning.toUtf8().constData());
    return true;
}

void ExitNow(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

}  // namespace BatchEnvironment
