#pragma once

#include "document/Failure.h"

#include <QString>
#include <QtGlobal>
#include <utility>

#include "QorvVersion.h"

// Parts of the program that need large libraries (libcups, TagLib, libcue,
// Qt Sql) are modules of their own, loaded on first use, so that a start or
// a batch verb that does not need them does not load them either.
//
// A module is <name>.so (.dll) in lib/qorv95 beside the program's bin folder (the
// build tree has the same layout under its build folder). Each exports
// qorv_module_version(), which must match the program's version.
namespace Modules {

// The address of `symbol` in module `name` ("cups", "media"...), loading the
// module the first time; fails (ToolMissing, the reason for the user) when
// it cannot be loaded. Safe from several threads.
Result<QFunctionPointer> Resolve(const char* name, const char* symbol);

// The functions a module's entry `symbol` hands out: `Entry` returns a
// pointer to them.
template <typename Entry>
auto Functions(const char* name, const char* symbol) -> Result<decltype(std::declval<Entry>()())>
{
    auto entry = Resolve(name, symbol);
    if (!entry)
        return entry.error();
    return reinterpret_cast<Entry>(*entry)();
}

// Where the modules are looked for; for tests, which point it at an empty
// folder to see what a user without the module sees. Empty: the program's own.
void SetFolderForTests(const QString& folder);

}  // namespace Modules

// In each module: the version it was built with.
#define QORV_MODULE_VERSION_EXPORT                                                                                \
    extern "C" Q_DECL_EXPORT const char* qorv_module_version() { return QORV_VERSION; }
