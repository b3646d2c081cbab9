#include "layout/PdfFonts.h"

#include "document/LabelFile.h"
#include "layout/SheetHeaders.h"
#include "platform/FontCatalogue.h"
#include "platform/FontConfiguration.h"
#include "platform/PrinterSurfaceBase.h"

#include <QFileInfo>
#include <optional>
#include <vector>

namespace {

struct LabelText {
    QStringList families;  // the stand-ins it draws in
    QString text;          // everything it draws
};

// The stand-in families of the Windows faces a label names, when all of its
// faces have one the record holds; empty otherwise.
QStringList standInsOf(const LabelDocument& doc, const FontFolderRecord& record)
{
    QStringList families;
    const QString start = PrinterSurfaceBase::FontState().face;
    for (const QString& face : {start, doc.TitleFontName, doc.IndexFontName, doc.BaseFontName}) {
        QString family;
        for (const auto& [alias, standIn] : SystemFontCatalogue::aliases())
            if (alias == face)
                family = standIn;
        if (family.isEmpty() || !record.familyDirs.contains(family))
            return {};
        if (!families.contains(family))
            families << family;
    }
    return families;
}

// What each label draws, when every label is a file in recorded stand-ins.
std::optional<std::vector<LabelText>> labelTexts(const QStringList& labelFiles, const FontFolderRecord& record)
{
    if (labelFiles.isEmpty())
        return std::nullopt;
    std::vector<LabelText> out;
    for (const QString& path : labelFiles) {
        if (path == QLatin1String("-"))
            return std::nullopt;
        const QFileInfo info(path);
        EditorState state;
        state.CurrentDir = info.absolutePath() + u'/';
        state.CurrentFileName = info.fileName();
        LabelDocument doc = DefaultLabelDocument();
        if (!LabelFile::LoadLabelFile(doc, state).ok())
            return std::nullopt;  // the verb says why
        LabelText label{standInsOf(doc, record), doc.TitleText + doc.IndexText + doc.RearTitle +
                                                     TitleHeaderText(doc) + IndexHeaderText(doc) +
                                                     QStringLiteral("X")};
        if (label.families.isEmpty())
            return std::nullopt;
        out.push_back(std::move(label));
    }
    return out;
}

// With the folders current: whether every label's faces have all of its
// characters, so that no fallback, alias or default face is ever asked for.
bool covered(const std::vector<LabelText>& labels)
{
    for (const LabelText& label : labels)
        for (const QString& family : label.families)
            if (!FamilyCovers(family, label.text))
                return false;
    return true;
}

}  // namespace

PdfFontSetup PreparePdfFonts(const QStringList& labelFiles)
{
    const QString recordPath = FontFolderRecordPath();
    const auto record = ReadFontFolders(recordPath);
    if (record) {
        if (const auto labels = labelTexts(labelFiles, *record)) {
            QStringList families;
            for (const LabelText& label : *labels)
                for (const QString& family : label.families)
                    if (!families.contains(family))
                        families << family;
            if (LoadFontFolders(*record, families) && covered(*labels))
                return PdfFontSetup::Folders;
        }
    }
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
