// The "media" module: the TagLib and libcue readers, for the program to load on first use.
#include "tracks/MediaModule.h"

#include "tracks/SourceReading.h"

#include <QObject>

namespace Tracks::Readers {

namespace {

// Forwards each call of the MediaFunctions interface to the free reader of the same name in upper
// case, and holds no state of its own. The module must be linked with the real readers:
// MediaReaders.cpp defines functions of the same names that call back into this interface, so with
// those a call would go round forever.
class MediaPlugin : public QObject, public MediaFunctions {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QORV_MEDIA_IID FILE "QorvModule.json")
    Q_INTERFACES(Tracks::Readers::MediaFunctions)

public:
    ReadOutcome readCue(const QString& path, const QString& text) const override { return ReadCue(path, text); }
    std::optional<AudioInfo> readAudio(const QString& path) const override { return ReadAudio(path); }
    std::optional<qint64> audioLength(const QString& path) const override { return AudioLength(path); }
    ReadOutcome readAudioFile(const QString& path) const override { return ReadAudioFile(path); }
    ReadOutcome readFolder(const QString& path) const override { return ReadFolder(path); }
    QString guessCharset(const QByteArray& bytes) const override { return GuessCharset(bytes); }
    void setCurrentWatch(ReadWatch* watch) const override { SetCurrentWatch(watch); }
};

}  // namespace

}  // namespace Tracks::Readers

#include "MediaModule.moc"
