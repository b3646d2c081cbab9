// Print jobs through the "cups" module, loaded on the first use.
#include "platform/CupsJob.h"

#include "document/Modules.h"
#include "platform/CupsJobModule.h"
#include "platform/PrinterSurface.h"

namespace CupsJob {

namespace {

const ModuleFunctions* cups(QString* failure)
{
    // The module exports one entry function, and calling it yields the table of functions used
    // below.
    const auto entry = reinterpret_cast<QorvCupsEntry>(Modules::Resolve("cups", QORV_CUPS_ENTRY, failure));
    return entry ? entry() : nullptr;
}

}  // namespace

std::optional<QMarginsF> PrintableMargins(const QString& destination, const QPageSize& paper)
{
    // The reason for a failed load is dropped here: the caller just gets no margins.
    const ModuleFunctions* m = cups(nullptr);
    return m ? m->printableMargins(destination, paper) : std::nullopt;
}

int Submit(const Request& request)
{
    QString failure;
    const ModuleFunctions* m = cups(&failure);
    if (!m)
        throw PrinterError(failure);
    const int job = m->submit(request, &failure);
    // Only a positive number is a job: 17 is returned, 0 or -1 throws with the text submit left in
    // failure.
    if (job <= 0)
        throw PrinterError(failure);
    return job;
}

}  // namespace CupsJob
