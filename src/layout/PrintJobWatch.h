#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

// Where a job handed to the scheduler stands, as the watch sees it.
struct PrintJobState {
    enum class Kind {
        Waiting,  // not printed yet, or the scheduler could not be asked this time
        Printed,
        Stopped,  // waiting on a printer that stopped
        Cancelled,
        Aborted,
    };
    Kind kind = Kind::Waiting;
    QString reason;  // the printer's message
};

// How often and how long a job is followed.
struct PrintJobTiming {
    int intervalMs = 1000;
    int looks = 90;  // at most, so the watch ends
};

// Follows a job for a bounded time after it was handed over: each look runs
// off the window thread, and only the ending is reported, on the window
// thread, when the job did not print (aborted, cancelled, or its printer
// stopped). A job still waiting at the end of the time is left to the queue.
// The watch deletes itself when it is done.
class PrintJobWatch : public QObject {
public:
    using Look = std::function<PrintJobState(const QString& queue, int job)>;
    using Report = std::function<void(const QString& queue, int job, const PrintJobState& end)>;

    using Timing = PrintJobTiming;

    // `look` asks the scheduler; by default through libcups.
    static PrintJobWatch* Start(QObject* parent, const QString& queue, int job, Report report, Look look = {},
                                Timing timing = Timing());
    ~PrintJobWatch() override;

    // The scheduler's answer as the watch takes it.
    static PrintJobState AskScheduler(const QString& queue, int job);

private:
    PrintJobWatch(QObject* parent, const QString& queue, int job, Report report, Look look, Timing timing);
    void lookLater();
    void looked(const PrintJobState& state);

    QString m_queue;
    int m_job;
    Report m_report;
    Look m_look;
    Timing m_timing;
    int m_looks = 0;
    QThreadPool m_pool;
};
