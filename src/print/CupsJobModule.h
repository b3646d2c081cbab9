#pragma once

#include "document/Failure.h"
#include "print/CupsJob.h"

#include <QtPlugin>

// What the "cups" module hands the program (CupsJob.cpp).
namespace CupsJob {

class ModuleFunctions {
public:
    virtual ~ModuleFunctions() = default;
    virtual std::optional<QMarginsF> printableMargins(const QString& destination,
                                                      const QPageSize& paper) const = 0;
    // The job's id, or why the job was refused (FailureKind::Printer).
    virtual Result<int> submit(const Request& request) const = 0;
    // The job's state, or why the scheduler cannot be asked (FailureKind::Printer).
    virtual Result<JobStatus> status(const QString& destination, int job) const = 0;
    virtual QString schedulerFailure() const = 0;
};

}  // namespace CupsJob

#define QORV_CUPS_IID "io.github.qorv95.Qorv95.CupsJob.ModuleFunctions"
Q_DECLARE_INTERFACE(CupsJob::ModuleFunctions, QORV_CUPS_IID)
