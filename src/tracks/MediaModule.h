#pragma once

#include "tracks/Readers.h"

#include <QtPlugin>

namespace Tracks {
class ReadWatch;
}

// The readers that need TagLib and libcue, in the "media" module; the
// program reaches them through the stand-ins in MediaReaders.cpp.
namespace Tracks::Readers {

class MediaFunctions {
public:
    virtual ~MediaFunctions() = default;
    virtual ReadOutcome readCue(const QString& path, const QString& text) const = 0;
    virtual std::optional<AudioInfo> readAudio(const QString& path) const = 0;
    virtual std::optional<qint64> audioLength(const QString& path) const = 0;
    virtual ReadOutcome readAudioFile(const QString& path) const = 0;
    virtual ReadOutcome readFolder(const QString& path) const = 0;
    virtual QString guessCharset(const QByteArray& bytes) const = 0;
    // The module has its own copy of the thread's watch (SourceReading.h):
    // the stand-ins hand theirs on before each call.
    virtual void setCurrentWatch(ReadWatch* watch) const = 0;
};

}  // namespace Tracks::Readers

#define QORV_MEDIA_IID "io.github.qorv95.Qorv95.MediaFunctions"
Q_DECLARE_INTERFACE(Tracks::Readers::MediaFunctions, QORV_MEDIA_IID)
