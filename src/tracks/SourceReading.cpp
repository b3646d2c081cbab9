#include "tracks/SourceReading.h"

#include <QCoreApplication>
#include <condition_variable>
#include <limits>
#include <memory>
#include <thread>

namespace Tracks {

namespace {

thread_local ReadWatch* t_watch = nullptr;

// Between the read and the waiter; the read keeps it alive when the waiter
// has given up on it.
struct Shared {
    ReadWatch watch;
    std::mutex mutex;
    std::condition_variable done;
    std::optional<ReadOutcome> result;
};

// How long a cancelled read may take to notice before the waiter leaves it.
constexpr auto kStopWait = std::chrono::seconds(1);
constexpr auto kPoll = std::chrono::milliseconds(10);

}  // namespace

ReadWatch* CurrentWatch() { return t_watch; }

void SetCurrentWatch(ReadWatch* watch) { t_watch = watch; }

std::optional<ReadOutcome> ReadSourcesWaiting(const QStringList& paths,
                                              const std::function<bool(int waitedMs)>& waiting, int hangMs,
                                              std::function<ReadOutcome(const QStringList&)> read)
{
    auto shared = std::make_shared<Shared>();
    std::thread([shared, paths, read = std::move(read)] {
        SetCurrentWatch(&shared->watch);
        ReadOutcome outcome = read(paths);
        SetCurrentWatch(nullptr);
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(outcome);
        shared->done.notify_all();
    }).detach();

    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(shared->mutex);
    for (;;) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        lock.unlock();
        const bool goOn = waiting(int(std::min<qint64>(waited.count(), std::numeric_limits<int>::max())));
        lock.lock();
        if (!goOn) {
            shared->watch.cancel();
            shared->done.wait_for(lock, kStopWait, [&] { return shared->result.has_value(); });
            return std::nullopt;
        }
        if (shared->done.wait_for(lock, kPoll, [&] { return shared->result.has_value(); }))
            return std::move(shared->result);
        qint64 ms = 0;
        const QString file = shared->watch.currentFile(ms);
        if (!file.isEmpty() && ms >= hangMs) {
            // Left to end on its own, if ever: a read that blocks cannot be stopped.
            shared->watch.cancel();
            return Failure{FailureKind::TimedOut, file,
                           QCoreApplication::translate("Tracks",
                                                       "%1 秒たっても読み終わりません（読み込みを待たせる"
                                                       "ファイルかもしれません）。")
                               .arg(hangMs / 1000)}
                .during(CannotReadText());
        }
    }
}

}  // namespace Tracks
