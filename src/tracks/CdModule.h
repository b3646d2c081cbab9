#pragma once

#include "tracks/CdDisc.h"

#include <QtPlugin>

// libcdio and libdiscid, in the "cd" module; the program reaches them
// through the stand-ins in CdReaders.cpp.
namespace Tracks::Cd {

class CdFunctions {
public:
    virtual ~CdFunctions() = default;
    virtual Result<RawDisc> read(const QString& source) const = 0;
    virtual QStringList drives() const = 0;
};

}  // namespace Tracks::Cd

#define QORV_CD_IID "io.github.qorv95.Qorv95.CdFunctions"
Q_DECLARE_INTERFACE(Tracks::Cd::CdFunctions, QORV_CD_IID)
