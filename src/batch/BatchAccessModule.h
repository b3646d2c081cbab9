#pragma once

#include "document/Failure.h"

#include <QString>

// The "access" module: the Access import with the label database (Qt Sql,
// SQLite), so that the batch tool's other verbs do not load them.
struct AccessModuleFunctions {
    // An Access file's labels into a new label database; the number of records.
    Result<qint64> (*importLabels)(const QString& source, const QString& target);
};

#define QORV_ACCESS_ENTRY "qorv_access_functions"
using QorvAccessEntry = const AccessModuleFunctions* (*)();
