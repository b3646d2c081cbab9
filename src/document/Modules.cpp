/*
 * Finds, checks and loads plugins on first use and remembers each outcome by module name. Instance
 * takes the lock, looks in the shared map and calls load on a miss; load picks the first candidate
 * file that exists, compares the metadata's version and interface id, and only then asks for the
 * object. A failed step ends in a message for the user, which is stored like a success, so later
 * calls get it again without another try. SetFolderForTests empties the map.
 */
#include "document/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutex>
#include <QPluginLoader>
#include <map>
#include <memory>

#include "QorvVersion.h"

namespace {

struct Loaded {
    std::unique_ptr<QPluginLoader> loader;  // null when loading failed
    QObject* object = nullptr;
    QString failure;
};

QMutex& guard()
{
    static QMutex m;
    return m;
}
// Read and changed only with guard() held, as is testFolder().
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
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

// Installed: <prefix>/bin and <prefix>/lib/qorv95; the build tree: build/src/app, build/src/batch
// (and build/tests, build/bench) and build/lib/qorv95.
QStringList candidateFiles(const QString& name)
{
    const QString file = name + QStringLiteral(QORV_MODULE_SUFFIX);
    // A test folder replaces both places below, so an installed module cannot stand in for a
    // missing one.
    if (!testFolder().isEmpty())
        return {QDir(testFolder()).filePath(file)};
    const QDir bin(programFolder());
    // From /usr/bin the first path gives /usr/lib/qorv95; from build/src/app it takes the second
    // to reach build/lib/qorv95.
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
    if (n == "cd")
        return QCoreApplication::translate("Modules", "CD を読む部品");
    if (n == "lookup")
        return QCoreApplication::translate("Modules", "MusicBrainz に問い合わせる部品");
    return QString::fromLatin1(n);
}

// Whether the file is a shared object at all (one without a plugin's
// metadata is none of ours).
bool isSharedObject(const QString& path)
{
    static constexpr char kElfMagic[] = {'\x7f', 'E', 'L', 'F'};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray(kElfMagic, sizeof kElfMagic);
}

QString cannotLoad(const QString& what, const QString& file, const QString& why)
{
    // One arg call with all the values fills them in a single pass, so a "%1" inside a path stays
    // as it is.
    return QCoreApplication::translate("Modules", "%1（%2）を読み込めません。Qorv95 を入れ直してください。\n%3")
        .arg(what, file, why);
}

QString broken(const QString& what, const QString& file, const char* missing)
{
    return QCoreApplication::translate("Modules",
                                       "%1（%2）が壊れています（%3 がありません）。Qorv95 を入れ直してください。")
        .arg(what, file, QString::fromLatin1(missing));
}

// The metadata is read from the file without loading it: a module of
// another version or none of ours never runs a line.
Loaded load(const char* name, const char* iid)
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
        const QString expected = QDir::cleanPath(candidateFiles(QString::fromLatin1(name)).constFirst());
        result.failure = QCoreApplication::translate("Modules",
                                                     "%1（%2）が見つかりません。Qorv95 を入れ直してください。")
                             .arg(what, expected);
        return result;
    }
    auto loader = std::make_unique<QPluginLoader>(found);
    const QJsonObject meta = loader->metaData();
    // A shared object without metadata passes here and fails the version check below, with "?"
    // shown as its version; any other file gets the loader's own error.
    if (meta.isEmpty() && !isSharedObject(found)) {
        result.failure = cannotLoad(what, found, loader->errorString());
        return result;
    }
    const QString theirs =
        meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("version")).toString();
    if (theirs != QLatin1String(QORV_VERSION)) {
        result.failure = QCoreApplication::translate("Modules",
                                                     "%1（%2）の版（%3）がプログラムの版（%4）と合いません。"
                                                     "Qorv95 を入れ直してください。")
                             .arg(what, found, theirs.isEmpty() ? QStringLiteral("?") : theirs,
                                  QStringLiteral(QORV_VERSION));
        return result;
    }
    if (meta.value(QLatin1String("IID")).toString() != QLatin1String(iid)) {
        result.failure = broken(what, found, iid);
        return result;
    }
    // instance() loads the library and builds its root object, so the checks on the metadata have
    // to come before it.
    QObject* object = loader->instance();
    if (!object) {
        result.failure = cannotLoad(what, found, loader->errorString());
        return result;
    }
    // The metadata only claims the interface. Asking the object itself keeps the qobject_cast in
    // Modules::Get from giving a null pointer.
    if (!object->qt_metacast(iid)) {
        result.failure = broken(what, found, iid);
        return result;
    }
    result.object = object;
    result.loader = std::move(loader);
    return result;
}

}  // namespace

namespace Modules {

Result<QObject*> Instance(const char* name, const char* iid)
{
    // Held through the load, so two threads asking for the same module load it once. The mutex is
    // not recursive: a module must not call Instance while its object is being built.
    QMutexLocker lock(&guard());
    auto it = loaded().find(QByteArray(name));
    // The name alone is the key and load checks iid only on a miss, so a name must always come
    // with the same iid.
    if (it == loaded().end())
        it = loaded().emplace(QByteArray(name), load(name, iid)).first;
    const Loaded& module = it->second;
    // Modules stay loaded for the process's life: what they hand out points into them.
    if (!module.object)
        return Failure{FailureKind::ToolMissing, QString(), module.failure};
    return module.object;
}

void SetFolderForTests(const QString& folder)
{
    QMutexLocker lock(&guard());
    testFolder() = folder;
    // Destroying a QPluginLoader does not unload its library, only unload() does, so objects
    // already handed out stay valid.
    loaded().clear();  // the next use looks again
}

}  // namespace Modules
