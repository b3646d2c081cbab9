#include "batch/BatchAccessModule.h"

#include "database/AccessImport.h"
#include "document/Modules.h"

namespace {

Result<qint64> importLabels(const QString& source, const QString& target)
{
    return ImportAccessLabels(source, target, MdbTools{});
}

}  // namespace

QORV_MODULE_VERSION_EXPORT

extern "C" Q_DECL_EXPORT const AccessModuleFunctions* qorv_access_functions()
{
    static const AccessModuleFunctions functions{importLabels};
    return &functions;
}
