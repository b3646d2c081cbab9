// A module of the media interface built with another version: refused from
// its metadata, never loaded (modules_test).
#include <QObject>

class OtherVersionModule : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.github.qorv95.Qorv95.MediaFunctions" FILE "other_version_module.json")
};

#include "other_version_module.moc"
