#pragma once

#include "print/CupsJob.h"

#include <QtPlugin>

// What the "cups" module hands the program (CupsJob.cpp).
namespace CupsJob {

class ModuleFunctions {
public:
    virtual ~ModuleFunctions() = default;
    virtual std::optional<QMarginsF> printableMargins(const QString& destination,
                                                      const QPageSize& paper) const = 0;
    // The job's id; 0 with the reason in *failure when the job was refused.
    virtual int submit(const Request& request, QString* failure) const = 0;
    // false with the reason in *failure when the scheduler cannot be asked.
    virtual bool status(const QString& destination, int job, JobStatus* status, QString* failure) const = 0;
    virtual QString schedulerFailure() const = 0;
};

}  // namespace CupsJob

#define QORV_CUPS_IID "io.github.qorv95.Qorv95.CupsJob.ModuleFunctions"
Q_DECLARE_INTERFACE(CupsJob::ModuleFunctions, QORV_CUPS_IID)
