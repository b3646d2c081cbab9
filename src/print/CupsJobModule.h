#pragma once

#include "print/CupsJob.h"

// What the "cups" module hands the program (CupsJob.cpp).
namespace CupsJob {

struct ModuleFunctions {
    std::optional<QMarginsF> (*printableMargins)(const QString& destination, const QPageSize& paper);
    // The job's id; 0 with the reason in *failure when the job was refused.
    int (*submit)(const Request& request, QString* failure);
    // false with the reason in *failure when the scheduler cannot be asked.
    bool (*status)(const QString& destination, int job, JobStatus* status, QString* failure);
    QString (*schedulerFailure)();
};

}  // namespace CupsJob

#define QORV_CUPS_ENTRY "qorv_cups_functions"
using QorvCupsEntry = const CupsJob::ModuleFunctions* (*)();
