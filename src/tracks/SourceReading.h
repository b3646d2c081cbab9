#pragma once

#include "tracks/TrackList.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

// Reading the sources on a thread of their own, so that the window stays
// responsive, the user can cancel, and a file that never answers (a link to
// /proc/kmsg, a hung network share) is given up.
namespace Tracks {

// What a read has got to, shared with whoever waits for it.
class ReadWatch {
public:
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }
    // For work that watches a flag of its own (a network request).
    const std::atomic<bool>* cancelFlag() const { return &m_cancelled; }

    // Reading `path` begins now.
    void beginFile(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        m_file = path;
        m_since = std::chrono::steady_clock::now();
    }
    // The file being read (empty before the first) and how long it has taken, in ms.
    QString currentFile(qint64& ms) const
    {
        const std::lock_guard lock(m_mutex);
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_since)
                 .count();
        return m_file;
    }

private:
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    QString m_file;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
};

// The watch of the read running on this thread, or nullptr.
ReadWatch* CurrentWatch();
void SetCurrentWatch(ReadWatch* watch);

// What the audio reader takes of one file at most: TagLib looks for MPEG
// frames through every byte of a file of zeros.
inline constexpr qint64 kProbeBytes = qint64(32) << 20;
inline constexpr int kProbeMs = 10'000;
// A file whose reading takes longer than this has stopped answering.
inline constexpr int kHangMs = 20'000;

// ReadSources on a thread of its own. `waiting` is called at once with 0 and
// then again and again with the time waited, as WaitIndicator::waiting is;
// false cancels the read, and the answer is then nullopt. `read` stands in
// for ReadSources in tests.
std::optional<ReadOutcome> ReadSourcesWaiting(
    const QStringList& paths, const std::function<bool(int waitedMs)>& waiting, int hangMs = kHangMs,
    std::function<ReadOutcome(const QStringList&)> read = [](const QStringList& paths) {
        return ReadSources(paths);
    });

}  // namespace Tracks
