#pragma once

#include <QString>

// qorv95-batch import-access IN.mdb OUT.mdb: the label table of an Access
// file into a new label database; OUT is never overwritten. The exit status.
int RunImportAccess(const QString& in, const QString& out);

namespace Batch {
struct Args;
// The verb: IN and OUT from the command line.
int RunImportAccess(const Args& a);
}  // namespace Batch
