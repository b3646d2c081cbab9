#pragma once

#include <QStringList>

// qorv95-batch tracks SOURCE... -o OUT.mdc [--base IN.mdc] [--encoding NAME]
// [--disc N|all] [--release N] (or --cd [DEVICE|IMAGE] [--print-disc-id] instead of the
// sources): a label file from track lists. `args` are the words after "tracks". Returns the
// exit code: 0 written, 1 a source or the base could not be read or OUT not written, 2 bad arguments.
int RunBatchTracks(const QStringList& args);
