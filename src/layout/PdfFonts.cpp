#include "layout/PdfFonts.h"

#include "document/LabelFile.h"
#include "fonts/FontCatalogue.h"
#include "fonts/FontConfiguration.h"
#include "layout/SheetHeaders.h"
#include "print/PrinterSurfaceBase.h"

#include <QFileInfo>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

namespace {

struct LabelText {
    QStringList families;  // the stand-ins it draws in
    QString characters;    // each character it draws, once
};

// Labels larger than this together are drawn with the whole configuration:
// reading them twice would cost more than the configuration.
constexpr qint64 kMaxPeekedBytes = 4 << 20;

// Each character of the texts once, in the order met.
QString distinctCharacters(std::initializer_list<QStringView> texts)
{
    std::vector<quint8> seen(0x10000);  // a byte each: vector<bool> costs a shift and mask a character
    std::set<char32_t> astral;
    QString out;
    for (const QStringView text : texts) {
        const char16_t* c = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (QChar::isHighSurrogate(c[i]) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) {
                if (astral.insert(QChar::surrogateToUcs4(c[i], c[i + 1])).second)
                    out.append(text.mid(i, 2));
                ++i;
            } else if (!seen[c[i]]) {
                seen[c[i]] = 1;
                out.append(QChar(c[i]));
            }
        }
    }
    return out;
}

// The stand-in families of the Windows faces a label names, when all of its
// faces have one the record holds; empty otherwise.
QStringList standInsOf(const LabelDocument& doc, const FontFolderRecord& record)
{
    QStringList families;
    const QString start = PrinterSurfaceBase::FontState().face;
    for (const QString& face : {start, doc.TitleFontName, doc.IndexFontName, doc.BaseFontName}) {
        const QString family = SystemFontCatalogue::standInOf(face);
        if (family.isEmpty() || !record.familyDirs.contains(family))
            return {};
        if (!families.contains(family))
            families << family;
    }
    return families;
}

// What each label draws, when every label is a file in recorded stand-ins;
// the one label of a single file is kept for the verb.
std::optional<std::vector<LabelText>> labelTexts(const QStringList& labelFiles, const FontFolderRecord& record,
                                                 std::optional<LabelDocument>* single)
{
    if (labelFiles.isEmpty())
        return std::nullopt;
    qint64 bytes = 0;
    for (const QString& path : labelFiles) {
        if (path == QLatin1String("-"))
            return std::nullopt;
        bytes += QFileInfo(path).size();
    }
    if (bytes > kMaxPeekedBytes)
        return std::nullopt;
    std::vector<LabelText> out;
    for (const QString& path : labelFiles) {
        LabelDocument doc = DefaultLabelDocument();
        if (!LabelFile::LoadLabelFile(doc, LabelFile::StateFor(path)).ok())
            return std::nullopt;  // the verb says why
        LabelText label{standInsOf(doc, record),
                        distinctCharacters({doc.TitleText, doc.IndexText, doc.RearTitle, TitleHeaderText(doc),
                                            IndexHeaderText(doc), u"X"})};
        // Kept also when its faces take the whole configuration: the verb reads it once either way.
        if (single && labelFiles.size() == 1)
            *single = std::move(doc);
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
            if (!FamilyCovers(family, label.characters))
                return false;
    return true;
}

}  // namespace

namespace {

// The record a first run made, written once the output is.
struct PendingRecord {
    QString path;
    QByteArray bytes;
};
std::optional<PendingRecord>& pendingRecord()
{
    static std::optional<PendingRecord> pending;
    return pending;
}

// With the record's folders: the stand-ins every label draws in, loaded alone,
// when they cover each label's text.
bool loadFolders(const FontFolderRecord& record, const std::vector<LabelText>& labels)
{
    QStringList families;
    for (const LabelText& label : labels)
        for (const QString& family : label.families)
            if (!families.contains(family))
                families << family;
    return LoadFontFolders(record, families);
}

}  // namespace

PdfFontSetup PreparePdfFonts(const QStringList& labelFiles, std::optional<LabelDocument>* loaded)
{
    const QString recordPath = FontFolderRecordPath();
    const auto record = ReadFontFolders(recordPath);
    if (record) {
        if (const auto labels = labelTexts(labelFiles, *record, loaded))
            if (loadFolders(*record, *labels) && covered(*labels))
                return PdfFontSetup::Folders;
    }
    // The whole configuration replaces the folders before anything has asked for fonts.
    if (!LoadFontConfiguration()) {
        if (record)
            LoadFontconfigsOwnStart();
        return PdfFontSetup::Fontconfig;
    }
    if (record)
        return PdfFontSetup::Whole;
    QStringList standIns;
    for (const auto& [alias, family] : SystemFontCatalogue::aliases())
        if (!standIns.contains(family))
            standIns << family;
    FontFolderRecording made = MakeFontFolderRecord(standIns);
    pendingRecord() = PendingRecord{recordPath, std::move(made.bytes)};
    // The first run draws as the next ones will: with the folders alone where
    // they serve (the whole configuration gives each family the same fonts,
    // so it tells which text they cover), and the font set-up they cost.
    if (const auto labels = labelTexts(labelFiles, made.record, loaded))
        if (covered(*labels) && loadFolders(made.record, *labels))
            return PdfFontSetup::Recorded;
    return PdfFontSetup::Whole;
}

bool WritePdfFontRecord()
{
    auto& pending = pendingRecord();
    if (!pending)
        return false;
    const bool written = WriteFontFolderRecord(pending->path, pending->bytes);
    pending.reset();
    return written;
}
