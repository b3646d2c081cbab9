#pragma once

#include <QByteArray>
#include <QMap>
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

// When none of the configuration's cache folders can be made (a read-only
// home, XDG_CACHE_HOME naming a file), fontconfig would read every font
// without a system cache again on each run: LoadFontConfiguration then gives
// it a cache folder of this user's own, in XDG_RUNTIME_DIR or else the
// temporary folder, made with no access for others.
struct FontCacheFallback {
    QString folder;        // empty when fontconfig's own folders serve
    QString unusable;      // the configuration's folder it stands for
    bool madeNow = false;  // this run made it: the first run since the folder went
};
FontCacheFallback FontCacheFallbackInUse();

// A PDF whose faces all cover its text needs of fontconfig only the fonts of
// those faces: what a family substitutes, falls back to or how it is hinted
// on the screen never shows in it. Parsing the rules and listing every font
// is most of a run's font set-up, so a run may instead load the folders of
// the families it draws in, as recorded by an earlier run under the whole
// configuration, as long as nothing the configuration was read from has
// changed.
struct FontFolderRecord {
    QStringList cacheDirs;
    // The folders of each family's fonts, for the families the whole
    // configuration keeps as named (no rule puts another family first) and
    // lists in full from those folders alone.
    QMap<QString, QStringList> familyDirs;
};

// Where this user's record is kept.
QString FontFolderRecordPath();

// With the whole configuration current: the record of the folders of each
// of families that the rules keep as named and that its folders alone list
// with the same fonts, and the bytes to write it as.
struct FontFolderRecording {
    FontFolderRecord record;
    QByteArray bytes;
};
FontFolderRecording MakeFontFolderRecord(const QStringList& families);

// Writes a record made by MakeFontFolderRecord at path (a cache: without
// waiting for the disk, read only whole).
bool WriteFontFolderRecord(const QString& path, const QByteArray& bytes);

// The record at path, when every file, folder and variable it was made
// from is as it was.
std::optional<FontFolderRecord> ReadFontFolders(const QString& path);

// Makes a configuration of the recorded folders of the families alone the current one.
bool LoadFontFolders(const FontFolderRecord& record, const QStringList& families);

// Whether every font of the family in the current configuration has a glyph
// for each character of text that Qt would otherwise look for elsewhere.
bool FamilyCovers(const QString& family, QStringView text);
