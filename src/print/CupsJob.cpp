// Print jobs through the "cups" module, loaded on the first use.
#include "print/CupsJob.h"

#include "document/Modules.h"
#include "print/CupsJobModule.h"
#include "print/PrinterSurface.h"

namespace CupsJob {

namespace {

Result<const ModuleFunctions*> cups() { return Modules::Functions<QorvCupsEntry>("cups", QORV_CUPS_ENTRY); }

}  // namespace

std::optional<QMarginsF> PrintableMargins(const QString& destination, const QPageSize& paper)
{
    const auto m = cups();
    return m ? (*m)->printableMargins(destination, paper) : std::nullopt;
}

int Submit(const Request& request)
{
    const auto m = cups();
    if (!m)
        throw PrinterError(m.error().reason);
    QString failure;
    const int job = (*m)->submit(request, &failure);
    if (job <= 0)
        throw PrinterError(failure);
    return job;
}

std::optional<JobStatus> Status(const QString& destination, int job, QString* failure)
{
    const auto m = cups();
    if (!m) {
        *failure = m.error().reason;
        return std::nullopt;
    }
    JobStatus status;
    if (!(*m)->status(destination, job, &status, failure))
        return std::nullopt;
    return status;
}

QString SchedulerFailure()
{
    const auto m = cups();
    return m ? (*m)->schedulerFailure() : QString();
}

}  // namespace CupsJob
