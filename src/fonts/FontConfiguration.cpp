#include "fonts/FontConfiguration.h"

#include "document/FileWrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef QORV_HAVE_FONTCONFIG
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char kRecordHeader[] = "qorv95 font folders 2";
// The last line: the record is written without waiting for the disk, and
// one cut short by a crash must not pass for one with fewer families.
constexpr char kRecordEnd[] = "end";

FontCacheFallback g_fallback;

QStringList strings(FcStrList* list)
{
    QStringList out;
    if (!list)
        return out;
    while (FcChar8* s = FcStrListNext(list))
        out << QFile::decodeName(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
    return out;
}

// fontconfig's debug output comes from its own start alone.
bool debugAskedFor()
{
    const char* debug = std::getenv("FC_DEBUG");
    return debug && *debug;
}

FcPattern* familyPattern(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    return pattern;
}

// Each font of the family as fontconfig lists it: file and face index.
std::set<std::pair<QString, int>> fontsOf(FcConfig* config, const QString& family)
{
    std::set<std::pair<QString, int>> out;
    FcPattern* pattern = familyPattern(family);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            out.emplace(QFile::decodeName(reinterpret_cast<const char*>(file)), index);
        }
    }
    if (set)
        FcFontSetDestroy(set);
    return out;
}

// What the configuration is read from besides its files: the variables that
// choose files, folders and the default language.
QStringList environmentLines()
{
    QStringList out;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "FC_LANG", "LANG", "LC_ALL", "LC_CTYPE"}) {
        const QByteArray value = qgetenv(name);
        out << QStringLiteral("env %1%2")
                   .arg(QLatin1String(name), qEnvironmentVariableIsSet(name)
                                                 ? QStringLiteral("=") + QString::fromLocal8Bit(value)
                                                 : QString());
    }
    out << QStringLiteral("fc %1").arg(FcGetVersion());
    return out;
}

// What a stat line records of a path after its name: "\t-" for a missing one.
QByteArray statState(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return QByteArrayLiteral("\t-");
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, "\t%lld.%lld\t%lld\t%llu",
                                static_cast<long long>(st.st_mtim.tv_sec),
                                static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_size),
                                static_cast<unsigned long long>(st.st_ino));
    return QByteArray(buf, n);
}

QString statLine(const QString& path)
{
    return QLatin1String("stat ") + path + QString::fromLatin1(statState(QFile::encodeName(path).constData()));
}

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg;
}

// Every path whose change could change what the configuration says: its
// files and the folders they are in (a new file beside them), the user's
// own configuration where fontconfig looks for it, and every folder
// fontconfig reads fonts from (a font or folder added changes its time).
QStringList watchedPaths(FcConfig* config)
{
    std::set<QString> paths;
    for (const QString& file : strings(FcConfigGetConfigFiles(config))) {
        paths.insert(file);
        paths.insert(QFileInfo(file).absolutePath());
    }
    for (const QString& dir : strings(FcConfigGetConfigDirs(config))) {
        paths.insert(dir);
        paths.insert(QFileInfo(dir).absolutePath());
    }
    const QString home = QDir::homePath();
    for (const QString& p :
         {configHome() + QStringLiteral("/fontconfig"), configHome() + QStringLiteral("/fontconfig/fonts.conf"),
          configHome() + QStringLiteral("/fontconfig/conf.d"), home + QStringLiteral("/.fonts.conf"),
          home + QStringLiteral("/.fonts.conf.d")})
        paths.insert(p);
    for (const QString& dir : strings(FcConfigGetFontDirs(config)))
        paths.insert(dir);
    // Our own cache folder: made again by someone else, it is checked again.
    if (!g_fallback.folder.isEmpty())
        paths.insert(g_fallback.folder);
    QStringList out;
    for (const QString& p : paths)
        out << statLine(p);
    return out;
}

QByteArray escaped(const QString& path) { return path.toHtmlEscaped().toUtf8(); }

FcConfig* foldersConfig(const QStringList& fontDirs, const QStringList& cacheDirs)
{
    QByteArray xml = "<fontconfig>";
    for (const QString& dir : fontDirs)
        xml += "<dir>" + escaped(dir) + "</dir>";
    for (const QString& dir : cacheDirs)
        xml += "<cachedir>" + escaped(dir) + "</cachedir>";
    xml += "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Whether no rule puts another family before this one.
bool keepsFamily(FcConfig* config, const QString& family)
{
    FcPattern* pattern = familyPattern(family);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcChar8* first = nullptr;
    const bool kept = FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch &&
                      QString::fromUtf8(reinterpret_cast<const char*>(first)) == family;
    FcPatternDestroy(pattern);
    return kept;
}

// Characters Qt never looks for in another face: line ends and controls.
bool ignorable(char32_t c)
{
    return c == 0x2028 || c == 0x2029 || c == u'\n' || c == u'\r' || QChar::category(c) == QChar::Other_Control;
}

// Whether mkdir -p could make the folder: its nearest existing ancestor is
// a folder we may write in. A missing home is not made behind the user's back.
bool canBeMade(const QString& path)
{
    const QString home = QDir::homePath();
    QString p = QDir::cleanPath(path);
    for (;;) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(p);
        if (::stat(name.constData(), &st) == 0)
            return S_ISDIR(st.st_mode) && ::access(name.constData(), W_OK | X_OK) == 0;
        if (errno != ENOENT || p == home)
            return false;
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            return false;
        p = parent;
    }
}

// A folder of ours alone, made when missing: no link, our own, no write
// for others (the temporary folder is everyone's). Whether it is such a
// folder; made tells whether this call made it.
bool ownFolder(const QString& path, bool* made)
{
    const QByteArray name = QFile::encodeName(path);
    const bool madeHere = ::mkdir(name.constData(), 0700) == 0;
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    if (made)
        *made = madeHere;
    return true;
}

// Where this user's own caches go when the usual folders cannot be made.
QString fallbackBase()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && ownFolder(runtime, nullptr))
        return runtime + QStringLiteral("/qorv95");
    // Qt names no folder (an empty path) for a TMPDIR that is not there.
    const QString temporary = QDir::tempPath();
    if (!QDir::isAbsolutePath(temporary))
        return QString();
    return temporary + QStringLiteral("/qorv95-") + QString::number(::geteuid());
}

// The folder of ours for a cache (made when missing), or empty.
QString fallbackFolder(const QString& leaf, bool* made)
{
    const QString base = fallbackBase();
    if (base.isEmpty() || !ownFolder(base, nullptr))
        return QString();
    const QString folder = leaf.isEmpty() ? base : base + u'/' + leaf;
    return leaf.isEmpty() || ownFolder(folder, made) ? folder : QString();
}

// With the configuration parsed: a cache folder of ours where none of its
// own can be made, so that fonts read once are not read again on every run.
void addFallbackCache(FcConfig* config)
{
    g_fallback = {};
    const QStringList dirs = strings(FcConfigGetCacheDirs(config));
    for (const QString& dir : dirs)
        if (canBeMade(dir))
            return;
    bool made = false;
    const QString folder = fallbackFolder(QStringLiteral("fontconfig"), &made);
    if (folder.isEmpty())
        return;
    const QByteArray xml = "<fontconfig><cachedir>" + escaped(folder) + "</cachedir></fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue))
        return;
    // The user's own folder, which fontconfig would have used, where there is one.
    QString unusable = dirs.value(0);
    const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const QString& dir : dirs)
        if (dir.startsWith(cacheHome + u'/') || dir.startsWith(QDir::homePath() + u'/')) {
            unusable = dir;
            break;
        }
    g_fallback = {folder, unusable, made};
}

}  // namespace

bool LoadFontConfiguration()
{
    if (debugAskedFor())
        return false;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    bool ok = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (ok) {
        // Without a cache folder fontconfig adds its defaults, with warnings.
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        ok = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    }
    if (ok)
        addFallbackCache(config);
    ok = ok && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return ok;
}

void LoadFontconfigsOwnStart()
{
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
}

FontCacheFallback FontCacheFallbackInUse() { return g_fallback; }

QString FontFolderRecordPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/qorv95");
    if (canBeMade(folder))
        return folder + QStringLiteral("/font-folders");
    // Else beside fontconfig's cache of ours, or every run would be a first one.
    const QString own = fallbackFolder(QString(), nullptr);
    return own.isEmpty() ? QString() : own + QStringLiteral("/font-folders");
}

FontFolderRecording MakeFontFolderRecord(const QStringList& families)
{
    FcConfig* whole = FcConfigGetCurrent();
    FontFolderRecording out;
    out.record.cacheDirs = strings(FcConfigGetCacheDirs(whole));
    QStringList lines{QString::fromLatin1(kRecordHeader)};
    lines << environmentLines() << watchedPaths(whole);
    for (const QString& dir : out.record.cacheDirs)
        lines << QStringLiteral("cache ") + dir;
    for (const QString& family : families) {
        const auto fonts = fontsOf(whole, family);
        if (fonts.empty() || !keepsFamily(whole, family))
            continue;
        QStringList dirs;
        for (const auto& [file, index] : fonts)
            if (const QString dir = QFileInfo(file).absolutePath(); !dirs.contains(dir))
                dirs << dir;
        // A rule that drops fonts (selectfont) leaves the folders listing more.
        FcConfig* folders = foldersConfig(dirs, out.record.cacheDirs);
        const bool same = folders && fontsOf(folders, family) == fonts;
        if (folders)
            FcConfigDestroy(folders);
        if (same) {
            lines << QStringLiteral("family ") + family + u'\t' + dirs.join(u'\t');
            out.record.familyDirs.insert(family, dirs);
        }
    }
    lines << QString::fromLatin1(kRecordEnd);
    out.bytes = (lines.join(u'\n') + u'\n').toUtf8();
    return out;
}

bool WriteFontFolderRecord(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The program names this file: one left by another user (a run under sudo) is replaced, not refused.
    // A record lost in a crash is only made again, so the disk is not waited for.
    return bool(FileWrite::WriteAtomically(path, bytes, FileWrite::Links::Replace, FileWrite::Durability::Cache));
}

std::optional<FontFolderRecord> ReadFontFolders(const QString& path)
{
    if (debugAskedFor())
        return std::nullopt;
    const auto bytes = FileWrite::ReadWhole(path, 1 << 20);
    if (!bytes)
        return std::nullopt;
    // Read as bytes: the paths are written as they are named to the system,
    // and a run checks a hundred of them.
    const QList<QByteArray> lines = bytes->split('\n');
    if (lines.value(0) != kRecordHeader)
        return std::nullopt;
    QStringList environment;
    FontFolderRecord record;
    bool ended = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        if (ended)
            return std::nullopt;
        if (line == kRecordEnd) {
            ended = true;
        } else if (line.startsWith("env ") || line.startsWith("fc ")) {
            environment << QString::fromUtf8(line);
        } else if (line.startsWith("stat ")) {
            const qsizetype tab = line.indexOf('\t', 5);
            if (tab < 0)
                return std::nullopt;
            const QByteArray name = line.mid(5, tab - 5);
            if (QByteArrayView(line).sliced(tab) != statState(name.constData()))
                return std::nullopt;
        } else if (line.startsWith("cache ")) {
            record.cacheDirs << QString::fromUtf8(line.sliced(6));
        } else if (line.startsWith("family ")) {
            QStringList parts = QString::fromUtf8(line.sliced(7)).split(u'\t');
            const QString family = parts.takeFirst();
            if (family.isEmpty() || parts.isEmpty())
                return std::nullopt;
            record.familyDirs.insert(family, parts);
        } else {
            return std::nullopt;
        }
    }
    if (!ended || environment != environmentLines() || record.cacheDirs.isEmpty())
        return std::nullopt;
    return record;
}

bool LoadFontFolders(const FontFolderRecord& record, const QStringList& families)
{
    QStringList dirs;
    for (const QString& family : families) {
        if (!record.familyDirs.contains(family))
            return false;
        for (const QString& dir : record.familyDirs.value(family))
            if (!dirs.contains(dir))
                dirs << dir;
    }
    FcConfig* config = dirs.isEmpty() ? nullptr : foldersConfig(dirs, record.cacheDirs);
    if (!config)
        return false;
    const bool ok = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return ok;
}

bool FamilyCovers(const QString& family, QStringView text)
{
    FcPattern* pattern = familyPattern(family);
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    bool covers = set && set->nfont > 0;
    const auto characters = text.toUcs4();
    for (int i = 0; covers && i < set->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch) {
            covers = false;
            break;
        }
        for (const char32_t c : characters) {
            // Qt draws a tab or a no-break space its face lacks as a space.
            const char32_t drawn = (c == u'\t' || c == 0xA0) && !FcCharSetHasChar(chars, c) ? u' ' : c;
            if (!ignorable(drawn) && !FcCharSetHasChar(chars, drawn)) {
                covers = false;
                break;
            }
        }
    }
    if (set)
        FcFontSetDestroy(set);
    return covers;
}

#else
bool LoadFontConfiguration() { return false; }
void LoadFontconfigsOwnStart() {}
FontCacheFallback FontCacheFallbackInUse() { return {}; }
QString FontFolderRecordPath() { return QString(); }
FontFolderRecording MakeFontFolderRecord(const QStringList&) { return {}; }
bool WriteFontFolderRecord(const QString&, const QByteArray&) { return false; }
std::optional<FontFolderRecord> ReadFontFolders(const QString&) { return std::nullopt; }
bool LoadFontFolders(const FontFolderRecord&, const QStringList&) { return false; }
bool FamilyCovers(const QString&, QStringView) { return false; }
#endif
