// A module of our version that implements another interface: refused from
// its metadata, never loaded (modules_test).
#include <QObject>

class OtherInterfaceModule : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.github.qorv95.Qorv95.SomethingElse" FILE "QorvModule.json")
};

#include "other_interface_module.moc"
