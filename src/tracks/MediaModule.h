#pragma once

#include "tracks/Readers.h"

namespace Tracks {
class ReadWatch;
}

// The readers that need TagLib and libcue, in the "media" module; the
// program reaches them through the stand-ins in MediaReaders.cpp.
namespace Tracks::Readers {

struct MediaFunctions {
    ReadOutcome (*readCue)(const QString& path, const QString& text);
    std::optional<AudioInfo> (*readAudio)(const QString& path);
    std::optional<qint64> (*audioLength)(const QString& path);
    ReadOutcome (*readAudioFile)(const QString& path);
    ReadOutcome (*readFolder)(const QString& path);
    QString (*guessCharset)(const QByteArray& bytes);
    // The module has its own copy of the thread's watch (SourceReading.h):
    // the stand-ins hand theirs on before each call.
    void (*setCurrentWatch)(ReadWatch* watch);
};

}  // namespace Tracks::Readers

// The module's entry point.
#define QORV_MEDIA_ENTRY "qorv_media_functions"
using QorvMediaEntry = const Tracks::Readers::MediaFunctions* (*)();
