#pragma once

#include "tracks/CdDisc.h"

// libcdio and libdiscid, in the "cd" module; the program reaches them
// through the stand-ins in CdReaders.cpp.
namespace Tracks::Cd {

struct CdFunctions {
    Result<RawDisc> (*read)(const QString& source);
    QStringList (*drives)();
};

}  // namespace Tracks::Cd

#define QORV_CD_ENTRY "qorv_cd_functions"
using QorvCdEntry = const Tracks::Cd::CdFunctions* (*)();
