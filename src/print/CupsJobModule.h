#pragma once

#include "document/Failure.h"
#include "print/CupsJob.h"

// What the "cups" module hands the program (CupsJob.cpp).
namespace CupsJob {

struct ModuleFunctions {
    std::optional<QMarginsF> (*printableMargins)(const QString& destination, const QPageSize& paper);
    // The job's id, or why the job was refused (FailureKind::Printer).
    Result<int> (*submit)(const Request& request);
    // The job's state, or why the scheduler cannot be asked (FailureKind::Printer).
    Result<JobStatus> (*status)(const QString& destination, int job);
    QString (*schedulerFailure)();
};

}  // namespace CupsJob

#define QORV_CUPS_ENTRY "qorv_cups_functions"
using QorvCupsEntry = const CupsJob::ModuleFunctions* (*)();
