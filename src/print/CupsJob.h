#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// Print jobs handed to the CUPS scheduler through libcups, so that every
// refusal on the way (no scheduler, no such queue, a queue that rejects jobs,
// a broken transfer) reaches the caller as a PrinterError.
namespace CupsJob {

struct Request {
    QString destination;  // the queue's name, as the print dialog shows it
    QString title;        // the job's name in the queue
    QByteArray pdf;       // the whole document
    int copies = 1;
    QPageSize paper;  // the paper the document's page is made for; a landscape page turns onto it
    bool color = true;
    QString sides;  // "one-sided", "two-sided-long-edge"...; empty for the queue's own
    // Further options as name, value, name, value... (those the print dialog chose).
    QStringList options;
};

// The printable area's margins the queue reports for the paper, in
// millimetres; nullopt when the queue cannot be asked or lacks that paper.
std::optional<QMarginsF> PrintableMargins(const QString& destination, const QPageSize& paper);

// Creates the job, sends the document and closes it; the job's id.
// Throws PrinterError, cancelling a job that was created but not completed.
int Submit(const Request& request);

// Where a job the scheduler took stands.
struct JobStatus {
    enum class State {
        Waiting,    // pending, held or printing
        Stopped,    // waiting on a printer that stopped
        Completed,  // printed
        Cancelled,
        Aborted,  // given up by the printer or the scheduler
    };
    State state = State::Waiting;
    QString reason;  // the printer's own message (its state message at the job's end)
};

// The job's state, or why the scheduler cannot be asked.
Result<JobStatus> Status(const QString& destination, int job);

// Why the machine's scheduler does not answer; empty when it does, or when
// this machine has none to ask.
QString SchedulerFailure();

}  // namespace CupsJob
