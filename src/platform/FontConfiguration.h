#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Loads the system's fontconfig configuration and fonts as fontconfig's own
// start would, and makes it the current one, before Qt first asks for fonts.
// fontconfig's start also parses every template of conf.avail (only a
// configuration tool's list of them needs those). Returns false and leaves
// the start to fontconfig where its own fallbacks are needed (no
// configuration, no cache folder) or its debug output is asked for.
bool LoadFontConfiguration();

// fontconfig's own start, templates and fallbacks included, as the current configuration.
void LoadFontconfigsOwnStart();

// A PDF whose faces all cover its text needs of fontconfig only the list of
// fonts: what a family substitutes, falls back to or how it is hinted on the
// screen never shows in it. Parsing the rules is most of a run's font set-up,
// so a run may instead load the font and cache folders alone, as recorded by
// an earlier run under the whole configuration, as long as nothing the
// configuration was read from has changed.
struct FontFolderRecord {
    QStringList fontDirs;
    QStringList cacheDirs;
    // Families the whole configuration keeps as named (no rule puts another first).
    QStringList plainFamilies;
};

// Where this user's record is kept.
QString FontFolderRecordPath();

// With the whole configuration current: records its folders at path when
// the folders alone list exactly the same fonts, and which of families the
// rules keep as named; removes a stale record otherwise.
bool RecordFontFolders(const QString& path, const QStringList& families);

// The record at path, when every file, folder and variable it was made
// from is as it was.
std::optional<FontFolderRecord> ReadFontFolders(const QString& path);

// Makes a configuration of the recorded folders alone the current one.
bool LoadFontFolders(const FontFolderRecord& record);

// Whether every font of the family in the current configuration has a glyph
// for each character of text that Qt would otherwise look for elsewhere.
bool FamilyCovers(const QString& family, QStringView text);
