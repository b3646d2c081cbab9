#include "layout/PdfFonts.h"

#include "document/LabelFile.h"
#include "layout/SheetHeaders.h"
#include "platform/FontCatalogue.h"
#include "platform/FontConfiguration.h"
#include "platform/PrinterSurfaceBase.h"

#include <QFileInfo>

namespace {

// The stand-in families of the Windows faces a label names, when all of its
// faces have one the configuration keeps as named; empty otherwise.
QStringList standInsOf(const LabelDocument& doc, const QStringList& plainFamilies)
{
    QStringList families;
    const QString start = PrinterSurfaceBase::FontState().face;
    for (const QString& face : {start, doc.TitleFontName, doc.IndexFontName, doc.BaseFontName}) {
        QString family;
        for (const auto& [alias, standIn] : SystemFontCatalogue::aliases())
            if (alias == face)
                family = standIn;
        if (family.isEmpty() || !plainFamilies.contains(family))
            return {};
        if (!families.contains(family))
            families << family;
    }
    return families;
}

// Whether every label draws only in faces that have all of its characters,
// so that no fallback, alias or default face is ever asked for.
bool drawsWithFoldersAlone(const QStringList& labelFiles, const QStringList& plainFamilies)
{
    if (labelFiles.isEmpty())
        return false;
    for (const QString& path : labelFiles) {
        if (path == QLatin1String("-"))
            return false;
        const QFileInfo info(path);
        EditorState state;
        state.CurrentDir = info.absolutePath() + u'/';
        state.CurrentFileName = info.fileName();
        LabelDocument doc = DefaultLabelDocument();
        if (!LabelFile::LoadLabelFile(doc, state).ok())
            return false;  // the verb says why
        const QStringList families = standInsOf(doc, plainFamilies);
        if (families.isEmpty())
            return false;
        const QString text = doc.TitleText + doc.IndexText + doc.RearTitle + TitleHeaderText(doc) +
                             IndexHeaderText(doc) + QStringLiteral("X");
        for (const QString& family : families)
            if (!FamilyCovers(family, text))
                return false;
    }
    return true;
}

}  // namespace

PdfFontSetup PreparePdfFonts(const QStringList& labelFiles)
{
    const QString recordPath = FontFolderRecordPath();
    const auto record = ReadFontFolders(recordPath);
    if (record && LoadFontFolders(*record) && drawsWithFoldersAlone(labelFiles, record->plainFamilies))
        return PdfFontSetup::Folders;
    // The whole configuration replaces the folders before anything has asked for fonts.
    if (!LoadFontConfiguration()) {
        if (record)
            LoadFontconfigsOwnStart();
        return PdfFontSetup::Fontconfig;
    }
    if (!record) {
        QStringList standIns;
        for (const auto& [alias, family] : SystemFontCatalogue::aliases())
            if (!standIns.contains(family))
                standIns << family;
        RecordFontFolders(recordPath, standIns);
    }
    return PdfFontSetup::Whole;
}
