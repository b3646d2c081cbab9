/*
 * Finds, loads and caches the program's optional modules, and hands out addresses of their
 * functions. Resolve looks a module up in one process-wide map and, the first time, has load
 * search the candidate files, open the library and compare its version with the program's. The
 * outcome, good or bad, goes into the map, so later calls do no file work. The map and the test
 * folder are shared state, used only while the one mutex is held.
 */
#include "document/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <map>
#include <memory>

namespace {

// Holds either a library or the user's reason why there is none; Resolve tells the two apart by
// the null pointer.
struct Loaded {
    std::unique_ptr<QLibrary> library;  // null when loading failed
    QString failure;
};

QMutex& guard()
{
    static QMutex m;
    return m;
}
std::map<QByteArray, Loaded>& loaded()
{
    static std::map<QByteArray, Loaded> all;
    return all;
}
QString& testFolder()
{
    static QString folder;
    return folder;
}

QString programFolder()
{
#ifdef Q_OS_LINUX
    // The link leads to the running executable itself and needs no QCoreApplication object, unlike
    // the fallback below.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

// Installed: <prefix>/bin and <prefix>/lib/qorv95; the build tree: build/src/app
// (and build/tests, build/bench) and build/lib/qorv95.
QStringList candidateFiles(const QString& name)
{
    const QString file = name + QStringLiteral(QORV_MODULE_SUFFIX);
    // A test folder is the sole candidate, so an empty one cannot fall back to the real modules.
    if (!testFolder().isEmpty())
        return {QDir(testFolder()).filePath(file)};
    const QDir bin(programFolder());
    // From /usr/bin the first gives /usr/lib/qorv95; from build/src/app the second gives
    // build/lib/qorv95.
    return {bin.filePath(QStringLiteral("../lib/qorv95/") + file),
            bin.filePath(QStringLiteral("../../lib/qorv95/") + file)};
}

QString describe(const char* name)
{
    const QByteArray n(name);
    if (n == "cups")
        return QCoreApplication::translate("Modules", "印刷の部品");
    if (n == "media")
        return QCoreApplication::translate("Modules", "CUE シートと音声ファイルを読む部品");
    if (n == "access")
        return QCoreApplication::translate("Modules", "ラベルデータベースの部品");
    return QString::fromLatin1(n);
}

Loaded load(const char* name)
{
    Loaded result;
    QString found;
    for (const QString& candidate : candidateFiles(QString::fromLatin1(name))) {
        if (QFileInfo(candidate).isFile()) {
            found = QDir::cleanPath(candidate);
            break;
        }
    }
    const QString what = describe(name);
    if (found.isEmpty()) {
        // The message names the first candidate, the installed place, though both were tried.
        const QString expected = QDir::cleanPath(candidateFiles(QString::fromLatin1(name)).constFirst());
        result.failure = QCoreApplication::translate("Modules",
                                                     "%1（%2）が見つかりません。Qorv95 を入れ直してください。")
                             .arg(what, expected);
        return result;
    }
    auto library = std::make_unique<QLibrary>(found);
    if (!library->load()) {
        result.failure = QCoreApplication::translate("Modules",
                                                     "%1（%2）を読み込めません。Qorv95 を入れ直してください。\n%3")
                             .arg(what, found, library->errorString());
        return result;
    }
    using Version = const char* (*)();
    // Checked before any other symbol is handed out; a library without this function counts as a
    // mismatch and is shown as "?".
    const auto version = reinterpret_cast<Version>(library->resolve("qorv_module_version"));
    const QString theirs = version ? QString::fromLatin1(version()) : QString();
    if (theirs != QLatin1String(QORV_VERSION)) {
        result.failure = QCoreApplication::translate("Modules",
                                                     "%1（%2）の版（%3）がプログラムの版（%4）と合いません。"
                                                     "Qorv95 を入れ直してください。")
                             .arg(what, found, theirs.isEmpty() ? QStringLiteral("?") : theirs,
                                  QStringLiteral(QORV_VERSION));
        library->unload();
        return result;
    }
    result.library = std::move(library);
    return result;
}

}  // namespace

namespace Modules {

Result<QFunctionPointer> Resolve(const char* name, const char* symbol)
{
    auto missing = [](const QString& reason) { return Failure{FailureKind::ToolMissing, QString(), reason}; };
    // Held during the load too, so two threads asking for the same module load it once.
    QMutexLocker lock(&guard());
    auto it = loaded().find(QByteArray(name));
    if (it == loaded().end())
        it = loaded().emplace(QByteArray(name), load(name)).first;
    const Loaded& module = it->second;
    if (!module.library)
        return missing(module.failure);
    // Modules stay loaded for the process's life: what they hand out points into them.
    if (QFunctionPointer f = module.library->resolve(symbol))
        return f;
    return missing(
        QCoreApplication::translate("Modules",
                                    "%1（%2）が壊れています（%3 がありません）。Qorv95 を入れ直してください。")
            .arg(describe(name), module.library->fileName(), QString::fromLatin1(symbol)));
}

void SetFolderForTests(const QString& folder)
{
    QMutexLocker lock(&guard());
    testFolder() = folder;
    // Dropping a QLibrary object does not unload its library, so addresses already handed out stay
    // valid.
    loaded().clear();  // the next use looks again
}

}  // namespace Modules
