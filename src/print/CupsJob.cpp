// Print jobs through the "cups" module, loaded on the first use.
#include "print/CupsJob.h"

#include "document/Modules.h"
#include "print/CupsJobModule.h"
#include "print/PrinterSurface.h"

namespace CupsJob {

namespace {

Result<const ModuleFunctions*> cups() { return Modules::Get<ModuleFunctions>("cups"); }

}  // namespace

std::optional<QMarginsF> PrintableMargins(const QString& destination, const QPageSize& paper)
{
    const auto m = cups();
    // A module that does not load gives the same answer as a queue that cannot be asked.
    return m ? (*m)->printableMargins(destination, paper) : std::nullopt;
}

// The module hands back a Result; a refusal in it, or a module that does not load, becomes a
// PrinterError here.
int Submit(const Request& request)
{
    const auto m = cups();
    if (!m)
        throw PrinterError(m.error().reason);
    const auto job = (*m)->submit(request);
    if (!job)
        throw PrinterError(job.error().reason);
    // Job ids are positive, so zero or less counts as a refusal, one with no reason to pass on.
    if (*job <= 0)
        throw PrinterError(QString());
    return *job;
}

Result<JobStatus> Status(const QString& destination, int job)
{
    const auto m = cups();
    if (!m)
        return m.error();
    return (*m)->status(destination, job);
}

QString SchedulerFailure()
{
    const auto m = cups();
    return m ? (*m)->schedulerFailure() : QString();
}

}  // namespace CupsJob
