#include "platform/CommonDialog.h"

CommonDialog::Result CommonDialog::Action(int action)
{
    bool failed = false;
    bool ok = false;
    switch (action) {
    case OpenFile: ok = m_backend.openFile(*this, failed); break;
    case SaveFile: ok = m_backend.saveFile(*this, failed); break;
    case Color_: ok = m_backend.chooseColor(*this, failed); break;
    case Font: ok = m_backend.chooseFont(*this, failed); break;
    case PrinterSetup: ok = m_backend.setupPrinter(*this, failed); break;
    default: return Result::Failed;
    }
    if (failed)
        return Result::Failed;
    if (ok)
        return Result::Ok;
    if (action == OpenFile || action == SaveFile)
        FileName.clear();
    return CancelError ? Result::CancelledWithError : Result::Cancelled;
}
