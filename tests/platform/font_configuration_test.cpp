// The font configuration the programs load must be the one fontconfig's own
// start loads: the same files, folders, fonts, and answers to every match.
#include "platform/FontConfiguration.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Drains the list into a set, so two configurations that name the same paths in a different order
// or more than once compare equal. The list is used up and freed here, so callers pass a fresh
// one; a null list gives an empty set.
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

// Collects paths only, so a collection file with several faces counts once. The font set belongs
// to the configuration and must not be destroyed here.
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
    if (!font)
        return "(none)";
    std::string out;
    FcChar8* s = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &s) == FcResultMatch)
        out += reinterpret_cast<const char*>(s);
    for (const char* object : {FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER, FC_INDEX}) {
        // Stays -1 when the property is absent, so a value that only one configuration sets still
        // shows as a difference.
        int v = -1;
        FcPatternGetInteger(font, object, 0, &v);
        out += " " + std::string(object) + "=" + std::to_string(v);
    }
    for (const char* object : {FC_ANTIALIAS, FC_HINTING, FC_EMBOLDEN, FC_AUTOHINT}) {
        // Starts at 2, which is neither FcFalse (0) nor FcTrue (1), so an absent property reads
        // differently from a false one.
        FcBool v = 2;
        FcPatternGetBool(font, object, 0, &v);
        out += " " + std::string(object) + "=" + std::to_string(v);
    }
    FcMatrix* m = nullptr;
    // Only xy, the horizontal shear that slants a face, goes into the text.
    if (FcPatternGetMatrix(font, FC_MATRIX, 0, &m) == FcResultMatch)
        out += " matrix=" + std::to_string(m->xy);
    return out;
}

// Repeats the steps of a real lookup: the configuration's rules edit the request first, then the
// defaults fill what is still open, and only then is the match made. Skipping either step would
// compare answers no program gets.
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
    // FcFalse turns trimming off, so fonts that add no new characters stay in the order too.
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::vector<std::string> out;
    for (int i = 0; set && i < set->nfont && i < 12; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        // A font without a file still takes its place as an empty string, so later entries keep
        // their positions in the comparison.
        out.emplace_back(file ? reinterpret_cast<const char*>(file) : "");
    }
    if (set)
        FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return out;
}

class EnvironmentScope {
public:
    // Remembers whether the variable was set at all, so one that was set but empty is restored as
    // empty and not removed.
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
    // A copy would restore the variable a second time, possibly after a later scope had changed
    // it.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the scope.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

TEST(FontConfiguration, IsTheOneFontconfigsOwnStartLoads)
{
    ASSERT_TRUE(LoadFontConfiguration());
    FcConfig* ours = FcConfigGetCurrent();
    // Builds a second configuration without making it the current one, so `ours` stays in place.
    // It belongs to the test and is destroyed at the end.
    FcConfig* reference = FcInitLoadConfigAndFonts();
    ASSERT_NE(reference, nullptr);

    EXPECT_EQ(strings(FcConfigGetConfigFiles(ours)), strings(FcConfigGetConfigFiles(reference)));
    EXPECT_EQ(strings(FcConfigGetFontDirs(ours)), strings(FcConfigGetFontDirs(reference)));
    EXPECT_EQ(strings(FcConfigGetCacheDirs(ours)), strings(FcConfigGetCacheDirs(reference)));
    const auto files = fontFiles(ours);
    // Two empty sets would be equal, so this keeps the next check from passing with no fonts
    // loaded.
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
    for (const char* request : {"IPAPGothic:lang=ja", "sans-serif:lang=ja", "Liberation Sans:lang=en"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(fallbacks(ours, request), fallbacks(reference, request));
    }
    FcConfigDestroy(reference);
}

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
    // Taken before a variable is changed. The same pointer afterwards shows that a refused load
    // left the current configuration in place.
    FcConfig* before = FcConfigGetCurrent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends with each pass, so one case's variable is put back before the next case sets its
        // own.
        const EnvironmentScope scope(c.variable, c.value);
        EXPECT_FALSE(LoadFontConfiguration());
        EXPECT_EQ(FcConfigGetCurrent(), before);
    }
}

}  // namespace
