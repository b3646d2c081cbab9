// Stand-ins for the readers in the "media" module (TagLib, libcue): they load
// it on first use, so that nothing else pays for those libraries.
#include "document/Modules.h"
#include "tracks/MediaModule.h"
#include "tracks/SourceReading.h"

namespace Tracks::Readers {

namespace {

Result<const MediaFunctions*> media()
{
    auto m = Modules::Get<MediaFunctions>("media");
    if (m)
        (*m)->setCurrentWatch(CurrentWatch());
    return m;
}

// The module's reader, or its failure for the source at `path`.
template <typename Read>
ReadOutcome withMedia(const QString& path, Read read)
{
    const auto m = media();
    if (!m) {
        Failure f = m.error();
        f.path = path;
        return f;
    }
    return read(**m);
}

}  // namespace

ReadOutcome ReadCue(const QString& path, const QString& text)
{
    return withMedia(path, [&](const MediaFunctions& m) { return m.readCue(path, text); });
}

std::optional<AudioInfo> ReadAudio(const QString& path)
{
    const auto m = media();
    return m ? (*m)->readAudio(path) : std::nullopt;
}

std::optional<qint64> AudioLength(const QString& path)
{
    const auto m = media();
    return m ? (*m)->audioLength(path) : std::nullopt;
}

ReadOutcome ReadAudioFile(const QString& path)
{
    return withMedia(path, [&](const MediaFunctions& m) { return m.readAudioFile(path); });
}

ReadOutcome ReadFolder(const QString& path)
{
    return withMedia(path, [&](const MediaFunctions& m) { return m.readFolder(path); });
}

QString GuessCharset(const QByteArray& bytes)
{
    // Without the module the text is tried in the usual encodings.
    const auto m = media();
    return m ? (*m)->guessCharset(bytes) : QString();
}

}  // namespace Tracks::Readers
