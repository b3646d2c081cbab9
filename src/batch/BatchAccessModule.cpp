/*
 * Wraps the Access import as a Qt plugin: callers need only the AccessModuleFunctions interface,
 * whose one override passes both paths to ImportAccessLabels with a default MdbTools.
 */
#include "batch/BatchAccessModule.h"

#include "database/AccessImport.h"

#include <QObject>

namespace {

class AccessPlugin : public QObject, public AccessModuleFunctions {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QORV_ACCESS_IID FILE "QorvModule.json")
    Q_INTERFACES(AccessModuleFunctions)

public:
    Result<qint64> importLabels(const QString& source, const QString& target) const override
    {
        return ImportAccessLabels(source, target, MdbTools{});
    }
};

}  // namespace

#include "BatchAccessModule.moc"
