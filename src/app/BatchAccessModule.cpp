/*
 * Makes the Access import reachable through one unmangled C symbol, which hands out a table of
 * functions for the caller to call through.
 */
#include "app/BatchAccessModule.h"

#include "database/AccessImport.h"
#include "document/Modules.h"

namespace {

std::optional<QString> importLabels(const QString& source, const QString& target, qint64* records)
{
    return ImportAccessLabels(source, target, MdbTools{}, records);
}

}  // namespace

QORV_MODULE_VERSION_EXPORT

extern "C" Q_DECL_EXPORT const AccessModuleFunctions* qorv_access_functions()
{
    // Static, so the returned pointer stays valid after the call.
    static const AccessModuleFunctions functions{importLabels};
    return &functions;
}
