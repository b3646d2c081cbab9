/*
 * Follows one print job by asking for its state at intervals. lookLater starts a timer, the timer
 * hands the look to a pool thread, and the answer is posted back to looked on this object's
 * thread, which either calls lookLater again or reports and ends the watch. Members are used only
 * on the object's own thread; the worker gets copies.
 */
#include "layout/PrintJobWatch.h"

#include <QMetaObject>
#include <QTimer>
#include <utility>

#ifdef QORV_HAVE_CUPS
#include "print/CupsJob.h"
#endif

// An empty `look` is replaced by AskScheduler. The watch deletes itself, so a caller must not rely
// on the returned pointer later.
PrintJobWatch* PrintJobWatch::Start(QObject* parent, const QString& queue, int job, Report report, Look look,
                                    Timing timing)
{
    return new PrintJobWatch(parent, queue, job, std::move(report), look ? std::move(look) : Look(AskScheduler),
                             timing);
}

PrintJobWatch::PrintJobWatch(QObject* parent, const QString& queue, int job, Report report, Look look,
                             Timing timing)
    : QObject(parent), m_queue(queue), m_job(job), m_report(std::move(report)), m_look(std::move(look)),
      m_timing(timing)
{
    // One look at a time; a scheduler slow to answer delays only the next one.
    m_pool.setMaxThreadCount(1);
    lookLater();
}

PrintJobWatch::~PrintJobWatch()
{
    // A look still running posts its answer to this object, which drops it.
    m_pool.waitForDone();
}

void PrintJobWatch::lookLater()
{
    // With 90 looks the 91st call ends the watch, without a report.
    if (m_looks++ >= m_timing.looks) {
        deleteLater();
        return;
    }
    QTimer::singleShot(m_timing.intervalMs, this, [this] {
        // `this` is used only to post the answer, which is why the destructor has to wait for the
        // pool.
        m_pool.start([this, queue = m_queue, job = m_job, look = m_look] {
            const PrintJobState state = look(queue, job);
            QMetaObject::invokeMethod(
                this, [this, state] { looked(state); }, Qt::QueuedConnection);
        });
    });
}

void PrintJobWatch::looked(const PrintJobState& state)
{
    switch (state.kind) {
    case PrintJobState::Kind::Waiting: lookLater(); return;
    case PrintJobState::Kind::Printed: break;
    case PrintJobState::Kind::Stopped:
    case PrintJobState::Kind::Cancelled:
    // A stopped printer also ends the watch, so a job is reported once at most.
    case PrintJobState::Kind::Aborted: m_report(m_queue, m_job, state); break;
    }
    deleteLater();
}

PrintJobState PrintJobWatch::AskScheduler(const QString& queue, int job)
{
#ifdef QORV_HAVE_CUPS
    const auto status = CupsJob::Status(queue, job);
    if (!status)
        return {};  // asked again at the next look
    using State = CupsJob::JobStatus::State;
    using Kind = PrintJobState::Kind;
    switch (status->state) {
    case State::Waiting: return {Kind::Waiting, {}};
    case State::Stopped: return {Kind::Stopped, status->reason};
    case State::Completed: return {Kind::Printed, {}};
    case State::Cancelled: return {Kind::Cancelled, status->reason};
    case State::Aborted: return {Kind::Aborted, status->reason};
    }
#else
    Q_UNUSED(queue);
    Q_UNUSED(job);
#endif
    // Without CUPS this ends the watch at its first look, with no report.
    return {PrintJobState::Kind::Printed, {}};
}
