// Stand-ins for the readers in the "media" module (TagLib, libcue): they load
// it on first use, so that nothing else pays for those libraries.
#include "document/Modules.h"
#include "tracks/MediaModule.h"

namespace Tracks::Readers {

namespace {

const MediaFunctions* media(QString* failure)
{
    const auto entry = reinterpret_cast<QorvMediaEntry>(Modules::Resolve("media", QORV_MEDIA_ENTRY, failure));
    return entry ? entry() : nullptr;
}

}  // namespace

ReadOutcome ReadCue(const QString& path, const QString& text)
{
    QString failure;
    const MediaFunctions* m = media(&failure);
    return m ? m->readCue(path, text) : Fail(path, 0, failure);
}

std::optional<AudioInfo> ReadAudio(const QString& path)
{
    const MediaFunctions* m = media(nullptr);
    return m ? m->readAudio(path) : std::nullopt;
}

std::optional<qint64> AudioLength(const QString& path)
{
    const MediaFunctions* m = media(nullptr);
    return m ? m->audioLength(path) : std::nullopt;
}

ReadOutcome ReadAudioFile(const QString& path)
{
    QString failure;
    const MediaFunctions* m = media(&failure);
    return m ? m->readAudioFile(path) : Fail(path, 0, failure);
}

ReadOutcome ReadFolder(const QString& path)
{
    QString failure;
    const MediaFunctions* m = media(&failure);
    return m ? m->readFolder(path) : Fail(path, 0, failure);
}

}  // namespace Tracks::Readers
