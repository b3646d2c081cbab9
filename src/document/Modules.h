#pragma once

#include "document/Failure.h"

#include <QObject>
#include <QString>
#include <QtPlugin>

// Parts of the program that need large libraries (libcups, TagLib, libcue,
// Qt Sql) are modules of their own, loaded on first use, so that a start or
// a batch verb that does not need them does not load them either.
//
// A module is a Qt plugin, <name>.so (.dll) in lib/qorv95 beside the program's
// bin folder (the build tree has the same layout under its build folder). Its
// object implements one interface (Q_DECLARE_INTERFACE), and its metadata,
// Q_PLUGIN_METADATA(IID … FILE "QorvModule.json"), carries the version it was
// built with, which must match the program's before the module is loaded.
namespace Modules {

// The object of module `name` ("cups", "media"...) that implements the
// interface `iid`, loading the module the first time; fails (ToolMissing,
// the reason for the user) when it cannot be loaded. Safe from several threads.
Result<QObject*> Instance(const char* name, const char* iid);

// The module's object as its interface.
template <typename Interface>
Result<const Interface*> Get(const char* name)
{
    auto object = Instance(name, qobject_interface_iid<Interface*>());
    if (!object)
        return object.error();
    return qobject_cast<const Interface*>(static_cast<const QObject*>(*object));
}

// Where the modules are looked for; for tests, which point it at an empty
// folder to see what a user without the module sees. Empty: the program's own.
void SetFolderForTests(const QString& folder);

}  // namespace Modules
