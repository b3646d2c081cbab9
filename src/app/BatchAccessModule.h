#pragma once

#include <QString>
#include <optional>

// The "access" module: the Access import with the label database (Qt Sql,
// SQLite), so that the batch tool's other verbs do not load them.
struct AccessModuleFunctions {
    // An Access file's labels into a new label database; nullopt when done,
    // else the Japanese reason.
    std::optional<QString> (*importLabels)(const QString& source, const QString& target, qint64* records);
};

#define QORV_ACCESS_ENTRY "qorv_access_functions"
using QorvAccessEntry = const AccessModuleFunctions* (*)();
