// The font configuration the programs load must be the one fontconfig's own
// start loads: the same files, folders, fonts, and answers to every match.
#include "fonts/FontConfiguration.h"

#include "document/LabelFile.h"
#include "layout/PdfFonts.h"
#include "support/Labels.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// fontconfig frees what it parsed only in FcFini: without it the leak
// checker takes the rules of the configurations these tests load for lost.
class FontconfigEnd : public ::testing::Environment {
public:
    void TearDown() override { FcFini(); }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The variable exists
// only so that the registration runs during static initialisation, before the tests start; the
// attribute silences the warning that nobody reads it.
[[maybe_unused]] ::testing::Environment* const kFontconfigEnd = ::testing::AddGlobalTestEnvironment(
    new FontconfigEnd);

}  // namespace

namespace {

// The record made and written at once, as a later run finds it.
bool RecordFontFolders(const QString& path, const QStringList& families)
{
    return WriteFontFolderRecord(path, MakeFontFolderRecord(families).bytes);
}

// Takes over the list and frees it. The strings belong to the list, so they are copied before
// FcStrListDone. A set drops order and duplicates: two configurations that name the same paths in
// another order count as equal. A null list gives an empty set.
std::set<std::string> strings(FcStrList* list)
{
    std::set<std::string> out;
    if (!list)
        return out;
    while (FcChar8* s = FcStrListNext(list))
        out.insert(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
    return out;
}

// The font set belongs to the configuration and is not freed here. It can be null when nothing was
// loaded, which the loop condition covers. A collection file with several faces appears once in
// the result.
std::set<std::string> fontFiles(FcConfig* config)
{
    std::set<std::string> out;
    FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            out.insert(reinterpret_cast<const char*>(file));
    }
    return out;
}

// What Qt reads of a match: the file, and how it is to be drawn.
std::string describe(FcPattern* font)
{
    // A failed match gets a text of its own, so "no font" in one configuration differs from a font
    // in the other.
    if (!font)
        return "(none)";
    std::string out;
    FcChar8* s = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &s) == FcResultMatch)
        out += reinterpret_cast<const char*>(s);
    for (const char* object : {FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER, FC_INDEX}) {
        // The start value stays when the font lacks the property. A property missing on one side
        // only then shows as a difference, instead of repeating the value of the one before.
        int v = -1;
        FcPatternGetInteger(font, object, 0, &v);
        out += " " + std::string(object) + "=" + std::to_string(v);
    }
    for (const char* object : {FC_ANTIALIAS, FC_HINTING, FC_EMBOLDEN, FC_AUTOHINT}) {
        // Neither FcFalse (0) nor FcTrue (1), so a missing property reads as 2 and cannot pass for
        // a plain yes or no.
        FcBool v = 2;
        FcPatternGetBool(font, object, 0, &v);
        out += " " + std::string(object) + "=" + std::to_string(v);
    }
    FcMatrix* m = nullptr;
    // Configuration rules can slant an upright font with a matrix where no italic exists; xy is
    // the slant. It is added only when a matrix is there.
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &m) == FcResultMatch)
        out += " matrix=" + std::to_string(m->xy);
    return out;
}

// Follows the steps fontconfig asks of a caller: the configuration's rules first, then the
// defaults for what is still unset, then the match. Leaving out a step would compare answers that
// programs never get. The returned font belongs to the caller and is freed once it has been
// described.
std::string match(FcConfig* config, const char* request)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    std::string out = describe(font);
    if (font)
        FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    return out;
}

// The fallback order Qt asks for when a face lacks a character.
std::vector<std::string> fallbacks(FcConfig* config, const char* request)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::vector<std::string> out;
    // The first 12 fonts are enough to compare the order, and a vector keeps it. A font without a
    // file adds an empty string, so those after it keep their positions.
    for (int i = 0; set && i < set->nfont && i < 12; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        out.emplace_back(file ? reinterpret_cast<const char*>(file) : "");
    }
    if (set)
        FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return out;
}

// Sets an environment variable for the life of the object and then puts back what was there.
// Scopes for the same variable can be nested, because they end in reverse order and each restores
// the value it found.
class EnvironmentScope {
public:
    // The old value is read in the initialiser list, before the body overwrites it. An unset
    // variable is kept apart from one set to nothing, since programs may treat the two
    // differently.
    EnvironmentScope(const char* name, const QByteArray& value)
        : m_name(name), m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the old value a second time, possibly in the middle of another scope.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope; the tests pass string
    // literals.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST(FontConfiguration, IsTheOneFontconfigsOwnStartLoads)
{
    ASSERT_TRUE(LoadFontConfiguration());
    // The current configuration is borrowed from fontconfig and must not be destroyed here. The
    // reference is loaded beside it without becoming current; it is the test's own and is
    // destroyed at the end.
    FcConfig* ours = FcConfigGetCurrent();
    FcConfig* reference = FcInitLoadConfigAndFonts();
    ASSERT_NE(reference, nullptr);

    EXPECT_EQ(strings(FcConfigGetConfigFiles(ours)), strings(FcConfigGetConfigFiles(reference)));
    EXPECT_EQ(strings(FcConfigGetFontDirs(ours)), strings(FcConfigGetFontDirs(reference)));
    EXPECT_EQ(strings(FcConfigGetCacheDirs(ours)), strings(FcConfigGetCacheDirs(reference)));
    const auto files = fontFiles(ours);
    // Without this check two configurations that found no fonts at all would count as equal.
    EXPECT_FALSE(files.empty());
    EXPECT_EQ(files, fontFiles(reference));

    // The stand-ins and the generic families, in the styles labels use; a
    // rule of the system's configuration left out shows in one of these.
    for (const char* request :
         {"IPAPGothic", "IPAPGothic:bold", "IPAGothic:italic", "IPAMincho:bold:italic", "IPAPMincho",
          "Liberation Sans", "Liberation Serif:bold", "Liberation Mono:italic", "Arial", "Times New Roman",
          "Courier New", "MS PGothic", "sans-serif", "serif:lang=ja", "monospace", "sans-serif:lang=ja:bold",
          "DejaVu Sans Mono:pixelsize=8", "Helvetica", "No Such Face Anywhere"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(match(ours, request), match(reference, request));
    }
    // A match shows the first choice only. These requests compare the fonts behind it, which are
    // drawn with when a character is missing from the first.
    for (const char* request : {"IPAPGothic:lang=ja", "sans-serif:lang=ja", "Liberation Sans:lang=en"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(fallbacks(ours, request), fallbacks(reference, request));
    }
    FcConfigDestroy(reference);
}

// LoadFontConfiguration must return false here and leave the current configuration alone, so that
// fontconfig's own start can deal with the case.
TEST(FontConfiguration, LeavesTheStartToFontconfigWhereItsFallbacksAreNeeded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString noCache = dir.filePath(QStringLiteral("no-cachedir.conf"));
    {
        QFile f(noCache);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir></fontconfig>\n");
    }
    struct Case {
        const char* what;
        const char* variable;
        QByteArray value;
    };
    const Case cases[] = {
        {"a configuration without a cache folder", "FONTCONFIG_FILE", QFile::encodeName(noCache)},
        {"a configuration file that is not there", "FONTCONFIG_FILE",
         QFile::encodeName(dir.filePath(QStringLiteral("missing.conf")))},
        {"fontconfig's debug output asked for", "FC_DEBUG", "1"},
    };
    FcConfig* before = FcConfigGetCurrent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvironmentScope scope(c.variable, c.value);
        EXPECT_FALSE(LoadFontConfiguration());
        // Compared by pointer: a refused load must not have put another configuration in place,
        // not even one with the same content.
        EXPECT_EQ(FcConfigGetCurrent(), before);
    }
}

// A configuration whose one cache folder cannot be made gets a folder of the
// user's own, in XDG_RUNTIME_DIR or the temporary folder; never one that
// others may write in.
TEST(FontConfiguration, AnUnusableCacheFolderGetsOneOfTheUsersOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where a folder would be needed: "blocker/cache" cannot be made beneath it by
    // anyone, root included, which permissions alone would not ensure.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    {
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir><cachedir>" +
                QFile::encodeName(blocker) + "/cache</cachedir></fontconfig>\n");
    }
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    QDir(dir.path()).mkpath(QStringLiteral("runtime"));
    // Readable and writable by the owner alone, as a real XDG_RUNTIME_DIR has to be.
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString uid = QString::number(::geteuid());
    const EnvironmentScope file("FONTCONFIG_FILE", QFile::encodeName(conf));
    const EnvironmentScope temporary("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    struct Case {
        const char* what;
        QByteArray runtime;  // XDG_RUNTIME_DIR
        QString squatted;    // a folder made before, writable by all
        QString expected;    // the cache folder added, or empty
        bool madeNow;
    };
    // The order matters. The first case makes the folder under tmp, the second finds it there and
    // so expects madeNow to be false, and the last replaces the same folder with one that is open
    // to all.
    const Case cases[] = {
        {"in the temporary folder", "", QString(),
         dir.filePath(QStringLiteral("tmp/qorv95-")) + uid + QStringLiteral("/fontconfig"), true},
        {"there already", "", QString(),
         dir.filePath(QStringLiteral("tmp/qorv95-")) + uid + QStringLiteral("/fontconfig"), false},
        {"in the runtime folder", QFile::encodeName(dir.filePath(QStringLiteral("runtime"))), QString(),
         dir.filePath(QStringLiteral("runtime/qorv95/fontconfig")), true},
        {"a folder others may write in", "", dir.filePath(QStringLiteral("tmp/qorv95-")) + uid, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvironmentScope runtime("XDG_RUNTIME_DIR", c.runtime);
        if (!c.squatted.isEmpty()) {
            // The folder left by the earlier cases is private, so it goes first. The permissions
            // are set separately after mkpath, because the umask would take the write bits of
            // others away. 0x7777 is Qt's form for read, write and execute for owner, user, group
            // and others.
            QDir(c.squatted).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(c.squatted));
            QFile::setPermissions(c.squatted, QFileDevice::Permissions(0x7777));
        }
        // The load succeeds even when no folder can be used; what differs is that the fallback
        // then names none.
        ASSERT_TRUE(LoadFontConfiguration());
        const FontCacheFallback fallback = FontCacheFallbackInUse();
        EXPECT_EQ(fallback.folder, c.expected);
        EXPECT_EQ(fallback.madeNow, c.madeNow);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(fallback.unusable, blocker + QStringLiteral("/cache"));
            EXPECT_TRUE(strings(FcConfigGetCacheDirs(FcConfigGetCurrent())).count(c.expected.toStdString()));
            // The mask picks the group's and others' digits of Qt's permission value. Both must be
            // zero, so that nobody but the user can read or change the cache.
            EXPECT_EQ(QFileInfo(c.expected).permissions() & 0x0077, QFileDevice::Permissions());
        }
    }
    // A folder of fontconfig's own that can be made needs none.
    const EnvironmentScope usable("FONTCONFIG_FILE", "/etc/fonts/fonts.conf");
    const EnvironmentScope cacheHome("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    ASSERT_TRUE(LoadFontConfiguration());
    EXPECT_EQ(FontCacheFallbackInUse().folder, QString());
}

// The record's folder is made in the user's cache folder, but a home that is
// not there is not made for it: the record goes beside fontconfig's cache of ours.
TEST(FontConfiguration, TheRecordMakesNoMissingHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    const QString home = dir.filePath(QStringLiteral("no-home"));
    const EnvironmentScope homeScope("HOME", QFile::encodeName(home));
    // An empty XDG_CACHE_HOME counts as unset, which leaves HOME to decide where the cache is, and
    // that folder does not exist yet.
    const EnvironmentScope cacheHome("XDG_CACHE_HOME", QByteArray());
    const EnvironmentScope runtime("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentScope temporary("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    const QString path = FontFolderRecordPath();
    EXPECT_EQ(path, dir.filePath(QStringLiteral("tmp/qorv95-")) + QString::number(::geteuid()) +
                        QStringLiteral("/font-folders"));
    ASSERT_TRUE(LoadFontConfiguration());
    // Loading and writing come before the check on the home folder, so that it covers what either
    // of them might create.
    EXPECT_TRUE(RecordFontFolders(path, {QStringLiteral("IPAPGothic")}));
    EXPECT_FALSE(QFileInfo::exists(home));
    // With the home there, the record is kept in its cache folder as before.
    ASSERT_TRUE(QDir().mkpath(home));
    // The path is worked out anew at each call from what exists at that moment; the earlier answer
    // is not remembered once the home has appeared.
    EXPECT_EQ(FontFolderRecordPath(), home + QStringLiteral("/.cache/qorv95/font-folders"));
}

}  // namespace

namespace {

// Replaces the whole file. It returns void because ASSERT_TRUE needs that, and a failure leaves
// this helper alone, not the test that called it. The file is closed on return, so the caller can
// read the bytes at once.
void WriteBytesTo(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A configuration of the test's own that takes in the system's, so that
// its files can change without touching the system.
struct RecordFixture : ::testing::Test {
    // Declared first and therefore destroyed last: the environment is put back while the folder
    // that the variables point into still exists.
    QTemporaryDir dir;
    QString config, record;
    // Optional because the values are paths known only once SetUp runs, and a scope can be neither
    // copied nor assigned later.
    std::optional<EnvironmentScope> file, cache, configHome;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Apart from the cache: the record watches the folder of each configuration file.
        QDir(dir.path()).mkpath(QStringLiteral("etc"));
        QDir(dir.path()).mkpath(QStringLiteral("fonts"));
        config = dir.filePath(QStringLiteral("etc/fonts.conf"));
        writeConfig("");
        record = dir.filePath(QStringLiteral("cache/qorv95/font-folders"));
        file.emplace("FONTCONFIG_FILE", QFile::encodeName(config));
        cache.emplace("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        configHome.emplace("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    // Writes the complete file again each time. The extra text goes inside the root element, so a
    // comment is enough to change the file without changing any rule.
    void writeConfig(const QByteArray& extra) const
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\"?>\n<fontconfig><include>/etc/fonts/fonts.conf</include><dir>" +
                QFile::encodeName(dir.filePath(QStringLiteral("fonts"))) + "</dir>" + extra + "</fontconfig>\n");
    }
    QString label(const char* name, const LabelDocument& doc) const
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(LabelFile::Serialize(doc));
        return path;
    }
};

// The fonts of each family, file and face, in the current configuration.
std::set<std::pair<std::string, int>> fontsOfFamily(const char* family)
{
    // The face index is part of the key because one collection file can hold several faces of a
    // family.
    std::set<std::pair<std::string, int>> out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        out.emplace(file ? reinterpret_cast<const char*>(file) : "", index);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return out;
}

TEST_F(RecordFixture, TheRecordedFoldersListTheFontsOfTheirFamiliesAsTheWholeConfigurationDoes)
{
    ASSERT_TRUE(LoadFontConfiguration());
    // Taken while the whole configuration is current. Loading the recorded folders below replaces
    // it, and the same questions must then have the same answers.
    const auto ipa = fontsOfFamily("IPAPGothic"), liberation = fontsOfFamily("Liberation Sans");
    ASSERT_FALSE(ipa.empty());
    ASSERT_TRUE(RecordFontFolders(record, {QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Sans"),
                                           QStringLiteral("sans-serif"), QStringLiteral("No Such Family")}));
    const auto read = ReadFontFolders(record);
    ASSERT_TRUE(read);
    // A generic family is replaced by the rules; a family nobody installed is no stand-in.
    EXPECT_EQ(read->familyDirs.keys(),
              QStringList({QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Sans")}));
    ASSERT_TRUE(LoadFontFolders(*read, {QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Sans")}));
    EXPECT_EQ(fontsOfFamily("IPAPGothic"), ipa);
    EXPECT_EQ(fontsOfFamily("Liberation Sans"), liberation);
    // A family that the record does not hold makes the load fail, so the caller is not left with
    // folders that may lack its fonts.
    EXPECT_FALSE(LoadFontFolders(*read, {QStringLiteral("DejaVu Sans")}));
}

// The program names the record itself: one with another name (or, after a
// run under sudo, another owner) is replaced like the backup, not refused.
TEST_F(RecordFixture, ARecordWithAnotherNameIsReplaced)
{
    ASSERT_TRUE(LoadFontConfiguration());
    ASSERT_TRUE(RecordFontFolders(record, {QStringLiteral("IPAPGothic")}));
    const QString other = dir.filePath(QStringLiteral("other-name"));
    // A hard link gives the record's file a second name. Both paths lie in the fixture's temporary
    // folder, since ::link cannot cross file systems.
    ASSERT_EQ(::link(QFile::encodeName(record).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(RecordFontFolders(record, {QStringLiteral("IPAPGothic")}));
    EXPECT_TRUE(ReadFontFolders(record));
}

// Each case records a fresh configuration, changes one thing and reads the record back. The first
// case changes nothing and must still be readable; without it a reader that refused everything
// would pass.
TEST_F(RecordFixture, ARecordGoesStaleWithWhatTheConfigurationIsReadFrom)
{
    struct Case {
        const char* what;
        std::function<void(RecordFixture&)> change;
    };
    const Case cases[] = {
        {"nothing changed", [](RecordFixture&) {}},
        {"its file rewritten", [](RecordFixture& f) { f.writeConfig("<!-- another rule -->"); }},
        {"the user's own configuration made",
         [](RecordFixture& f) {
             // The folder did not exist when the record was made. The record has to notice a
             // configuration file that appears, not just a change in those that were read.
             QDir(f.dir.path()).mkpath(QStringLiteral("config/fontconfig"));
             QFile user(f.dir.filePath(QStringLiteral("config/fontconfig/fonts.conf")));
             ASSERT_TRUE(user.open(QIODevice::WriteOnly));
             user.write("<?xml version=\"1.0\"?>\n<fontconfig/>\n");
         }},
        {"another language", [](RecordFixture&) { qputenv("LC_CTYPE", "ja_JP.UTF-8"); }},
        {"a font added to one of its folders",
         [](RecordFixture& f) {
             // What changes is the folder's content; the record goes stale without anyone checking
             // that the new file is a font.
             QFile font(f.dir.filePath(QStringLiteral("fonts/added.ttf")));
             ASSERT_TRUE(font.open(QIODevice::WriteOnly));
             font.write("not really a font");
         }},
    };
    // One case changes LC_CTYPE for the whole process, so its state, set or unset, is kept here
    // and put back after each case.
    const std::optional<QByteArray> ctype = qEnvironmentVariableIsSet("LC_CTYPE")
                                                ? std::optional(qgetenv("LC_CTYPE"))
                                                : std::nullopt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the earlier cases left behind before the new record is made, so that each
        // case differs from its record by its own change alone.
        writeConfig("");
        QDir(dir.filePath(QStringLiteral("config"))).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("fonts/added.ttf")));
        ASSERT_TRUE(LoadFontConfiguration());
        ASSERT_TRUE(RecordFontFolders(record, {QStringLiteral("IPAPGothic")}));
        c.change(*this);
        EXPECT_EQ(ReadFontFolders(record).has_value(), std::string(c.what) == "nothing changed");
        if (ctype)
            qputenv("LC_CTYPE", *ctype);
        else
            qunsetenv("LC_CTYPE");
    }
    WriteBytesTo(record, "qorv95 font folders 0\n");
    EXPECT_FALSE(ReadFontFolders(record));
    // A record cut short (it is written without waiting for the disk), or with more after its end.
    ASSERT_TRUE(LoadFontConfiguration());
    // The configuration is loaded again because the last case added a file. The bytes are made
    // once and then written whole, cut and lengthened, so the three results differ only by that.
    const QByteArray whole = MakeFontFolderRecord({QStringLiteral("IPAPGothic")}).bytes;
    ASSERT_TRUE(whole.endsWith("\nend\n"));
    WriteBytesTo(record, whole);
    // Shows that the bytes are accepted when written by the test itself; the two refusals below
    // then come from the cut and the added line.
    EXPECT_TRUE(ReadFontFolders(record));
    // The cut falls right after a line end, so each remaining line is complete and the missing
    // last line is the only sign of the loss.
    WriteBytesTo(record, whole.left(whole.lastIndexOf("end")));
    EXPECT_FALSE(ReadFontFolders(record));
    WriteBytesTo(record, whole + "family IPAGothic\t/usr/share/fonts\n");
    EXPECT_FALSE(ReadFontFolders(record));
}

TEST(FontConfiguration, AFamilyCoversATextWhenEachOfItsFontsHasEveryCharacter)
{
    ASSERT_TRUE(LoadFontConfiguration());
    struct Case {
        const char* family;
        const char* text;
        bool covers;
    };
    // Line ends and the tab do not count against a family, as the covered texts show. The emoji
    // lies outside the 16-bit range and takes two units in a QString, which must be looked up as
    // one character. A family with no fonts covers nothing, although "each of its fonts" would
    // hold for an empty list.
    const Case cases[] = {
        {"IPAPGothic", "真夜中のミニディスク\r\nMidnight Mix Vol.1 / Time:74分", true},
        {"IPAPGothic", "春の歌 😀", false},
        {"Liberation Sans", "Title: Blue Moon\t03.\u00a0", true},
        {"Liberation Sans", "Blue Moon 夜明け", false},
        {"No Such Family", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FamilyCovers(QString::fromUtf8(c.family), QString::fromUtf8(c.text)), c.covers);
    }
}

TEST_F(RecordFixture, APdfGetsTheFoldersAloneOnlyWhenNothingElseCanShow)
{
    const QString plain = label("plain.mdc", FullLabel());
    LabelDocument emoji = FullLabel();
    emoji.TitleText += QStringLiteral(" 😀");
    LabelDocument unknownFace = FullLabel();
    unknownFace.TitleFontName = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");
    LabelDocument latinFaceJapaneseText = FullLabel();
    latinFaceJapaneseText.IndexFontName = QStringLiteral("Arial");
    LabelDocument standIns = FullLabel();
    standIns.TitleFontName = QStringLiteral("ＭＳ 明朝");
    standIns.BaseFontName = QStringLiteral("ＭＳ ゴシック");
    standIns.RearTitle = QStringLiteral("Midnight");
    standIns.DiscTime = QStringLiteral("74");

    LabelDocument large = FullLabel();
    // Just over five million characters, enough for the labels to be refused a second reading; its
    // plain letters rule out a missing character as the reason.
    large.IndexText = QString(5 << 20, u'a');

    // The first run finds no record: the whole configuration, recorded, but
    // drawn with as a later run does; a label the folders cannot draw takes
    // the whole configuration and is recorded all the same. The record is
    // written once the output is.
    EXPECT_EQ(PreparePdfFonts({plain, label("emoji-first.mdc", emoji)}), PdfFontSetup::Whole);
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_TRUE(WritePdfFontRecord());
    EXPECT_TRUE(QFile::exists(record));
    // Removed so that the next call again finds no record. This time the label can be drawn from
    // the folders, so the answer is Recorded where the emoji label got Whole.
    QFile::remove(record);
    EXPECT_EQ(PreparePdfFonts({plain}), PdfFontSetup::Recorded);
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_TRUE(WritePdfFontRecord());
    // The pending record is used up by the first write; a second call has nothing to write and
    // says so.
    EXPECT_FALSE(WritePdfFontRecord()) << "written once";
    ASSERT_TRUE(QFile::exists(record));
    struct Case {
        const char* what;
        QStringList files;
        PdfFontSetup setup;
    };
    // The record exists and fits from here on, so Whole now comes from the labels themselves.
    // Where good and bad labels are mixed, a single one that the folders cannot serve decides for
    // the whole run.
    const Case cases[] = {
        {"a label in the default face", {plain}, PdfFontSetup::Folders},
        {"labels in several stand-ins", {plain, label("standins.mdc", standIns)}, PdfFontSetup::Folders},
        {"a character no stand-in has", {plain, label("emoji.mdc", emoji)}, PdfFontSetup::Whole},
        {"a face without a stand-in", {label("unknown.mdc", unknownFace)}, PdfFontSetup::Whole},
        {"a Latin face for Japanese text", {label("latin.mdc", latinFaceJapaneseText)}, PdfFontSetup::Whole},
        {"standard input", {QStringLiteral("-")}, PdfFontSetup::Whole},
        {"a file that is not there", {dir.filePath(QStringLiteral("missing.mdc"))}, PdfFontSetup::Whole},
        {"no label", {}, PdfFontSetup::Whole},
        {"labels too large to read twice", {plain, label("large.mdc", large)}, PdfFontSetup::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreparePdfFonts(c.files), c.setup);
    }
    // A single label read on the way is handed over, as a load of the file gives it.
    std::optional<LabelDocument> loaded;
    EXPECT_EQ(PreparePdfFonts({plain}, &loaded), PdfFontSetup::Folders);
    ASSERT_TRUE(loaded);
    LabelDocument expected = DefaultLabelDocument();
    // The expected label goes through Serialize and ParseBytes as well, starting from the
    // defaults, so anything that trip changes is the same on both sides.
    ASSERT_TRUE(LabelFile::ParseBytes(LabelFile::Serialize(FullLabel()), expected).ok());
    EXPECT_TRUE(*loaded == expected);
    // A changed configuration: the whole one again, recorded anew.
    writeConfig("<!-- changed -->");
    // The stale record is treated like a missing one: the plain label gets Recorded, the write
    // replaces the old record, and the next run is back to Folders.
    EXPECT_EQ(PreparePdfFonts({plain}), PdfFontSetup::Recorded);
    EXPECT_TRUE(WritePdfFontRecord());
    EXPECT_EQ(PreparePdfFonts({plain}), PdfFontSetup::Folders);
}

}  // namespace
