// The "media" module: the TagLib and libcue readers, for the program to load on first use.
#include "tracks/MediaModule.h"

#include "document/Modules.h"
#include "tracks/SourceReading.h"

QORV_MODULE_VERSION_EXPORT

extern "C" Q_DECL_EXPORT const Tracks::Readers::MediaFunctions* qorv_media_functions()
{
    using namespace Tracks::Readers;
    static const MediaFunctions functions{
        ReadCue, ReadAudio, AudioLength, ReadAudioFile, ReadFolder, GuessCharset, Tracks::SetCurrentWatch};
    return &functions;
}
