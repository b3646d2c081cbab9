// Stand-ins for the "cd" module (libcdio, libdiscid): loaded when a disc is
// first read, and the text of what it read decoded here.
#include "document/Modules.h"
#include "document/TextCodec.h"
#include "tracks/CdModule.h"

#include <QCoreApplication>
#include <algorithm>

namespace Tracks::Cd {

namespace {

Result<const CdFunctions*> module() { return Modules::Get<CdFunctions>("cd"); }

// libcdio reads a CUE sheet's bytes as Latin-1: its text is CP932 or UTF-8 as in any sheet.
QString sheetText(const QString& fromLibcdio)
{
    const QByteArray bytes = fromLibcdio.toLatin1();
    const auto text = TextCodec::DecodeFile(bytes, TextCodec::Detect::BomOrUtf8Text);
    return text ? text->trimmed() : fromLibcdio;
}

}  // namespace

Result<Disc> ReadDisc(const QString& source)
{
    const auto m = module();
    if (!m) {
        Failure f = m.error();
        f.path = source;
        f.action = CannotReadDiscText();
        return f;
    }
    auto raw = (*m)->read(source);
    if (!raw) {
        raw.error().action = CannotReadDiscText();
        return raw.error();
    }
    Disc disc;
    disc.toc = raw->toc;
    disc.discId = raw->discId;
    if (std::none_of(disc.toc.tracks.begin(), disc.toc.tracks.end(), [](const TocTrack& t) { return t.audio; }))
        return Failure{FailureKind::BadContent, source,
                       QCoreApplication::translate("Tracks",
                                                   "音楽 CD ではありません（音声のトラックがありません）。"),
                       0}
            .during(CannotReadDiscText());
    if (!raw->packs.isEmpty())
        disc.text = DecodePacks(raw->packs);
    else if (!raw->tocFile.isEmpty())
        disc.text = ParseTocFile(raw->tocFile);
    if (disc.text.empty()) {
        disc.text = raw->libcdio;
        if (raw->cueSheet) {
            for (TextBlock& b : disc.text) {
                for (auto& [n, s] : b.titles)
                    s = sheetText(s);
                for (auto& [n, s] : b.performers)
                    s = sheetText(s);
            }
        }
    }
    return disc;
}

QStringList Drives()
{
    const auto m = module();
    return m ? (*m)->drives() : QStringList();
}

}  // namespace Tracks::Cd
