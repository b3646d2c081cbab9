#pragma once

#include "document/Failure.h"

#include <QString>
#include <QtPlugin>

// The "access" module: the Access import with the label database (Qt Sql,
// SQLite), so that the batch tool's other verbs do not load them.
class AccessModuleFunctions {
public:
    virtual ~AccessModuleFunctions() = default;
    // An Access file's labels into a new label database; the number of records.
    virtual Result<qint64> importLabels(const QString& source, const QString& target) const = 0;
};

#define QORV_ACCESS_IID "io.github.qorv95.Qorv95.AccessModuleFunctions"
Q_DECLARE_INTERFACE(AccessModuleFunctions, QORV_ACCESS_IID)
