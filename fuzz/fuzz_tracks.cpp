// Any bytes as a track list of each text format: no crash, a refusal says
// why, and the index has one line per track.
#include "document/LabelDocument.h"
#include "tracks/Readers.h"
#include "tracks/TrackLabel.h"

#include <cstdint>
#include <cstdlib>

// libcue leaks what it parsed when it gives up on a sheet; that is not ours to find.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcue.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 6;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Nothing is beside a file in a folder that does not exist.
    const QString path = QStringLiteral("/nonexistent-qorv-fuzz/list");
    using namespace Tracks::Readers;
    Tracks::ReadOutcome r;
    if (kind == 4) {
        r = ReadMusicBrainzJson(path, bytes, 1);
    } else if (kind == 5) {
        r = ReadXml(path, bytes, 1);
    } else {
        Tracks::Encoding used = Tracks::Encoding::Auto;
        const auto text = Tracks::DecodeText(bytes, Tracks::Encoding::Auto, used);
        if (!text)
            return 0;
        r = kind == 0   ? ReadCue(path, *text)
            : kind == 1 ? ReadWebMiniDisc(path, *text)
            : kind == 2 ? ReadPlaylist(path, *text)
                        : ReadFreedb(path, *text);
    }
    if (!r.ok()) {
        if (r.error().reason.isEmpty() || r.error().line < 0 || r.error().path != path)
            std::abort();
        return 0;
    }
    if (r->tracks.empty())
        std::abort();
    LabelDocument doc = DefaultLabelDocument();
    if (!Tracks::Apply(doc, *r, Tracks::DefaultFill(*r), Tracks::LineFormat{}))
        return 0;
    const QStringList lines = doc.IndexText.split(QStringLiteral("\r\n"));
    if (lines.size() != qsizetype(r->tracks.size()))
        std::abort();
    for (const QString& l : lines)
        if (l.contains(u'\r') || l.contains(u'\n'))
            std::abort();
    return 0;
}
