#pragma once

#include "tracks/TrackList.h"

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>

// A disc's releases from the MusicBrainz web service, by its disc ID: only
// when the user asks; at most one request a second, each answer kept a day.
namespace Tracks::Lookup {

constexpr auto kDefaultServer = "https://musicbrainz.org";
constexpr int kTimeoutMs = 10000;

// The time the pace and the cache go by, and the pause of the pace.
struct Clock {
    std::function<QDateTime()> now;
    std::function<void(int ms)> sleep;
};
Clock SystemClock();

struct Request {
    QString server = QString::fromLatin1(kDefaultServer);
    QString discId;
    int release = 1;  // of several, 1-based
    const std::atomic<bool>* cancel = nullptr;
    int timeoutMs = kTimeoutMs;
    Clock clock = SystemClock();
};

// "Qorv95/2.2 ( https://... )", as the service asks of a client.
QByteArray UserAgent();
// What is sent, for the dialog: the address asked.
QString RequestUrl(const QString& server, const QString& discId);

// The release's tracks: the medium whose disc ID matches. Fails with the
// reason (no network, an unknown ID, a server error, an answer that is no
// lookup). Its action is LookupFailedText().
ReadOutcome LookUp(const Request& request);
QString LookupFailedText();
// The release's titles with the lengths of the disc's own table of contents
// (exact to the frame), when both have as many tracks.
TrackList WithDiscLengths(TrackList found, const TrackList& disc);

// Where the answers are kept (the user's cache folder).
QString CacheFolder();

}  // namespace Tracks::Lookup
