#include "platform/CommonDialog.h"

#include <QFileInfo>

QString CommonDialog::WithDefaultExt(const QString& path, const QString& ext)
{
    QString e = ext;
    while (e.startsWith(u'.'))
        e.remove(0, 1);
    if (path.isEmpty() || e.isEmpty() || path.endsWith(u'/'))
        return path;
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + e;
}

CommonDialog::Result CommonDialog::Action(int action)
{
    // A cancelled or failed dialog hands back nothing: the properties stay as
    // they were set, whatever the dialog did to them on the way.
    const CommonDialog before = *this;
    auto restore = [&] {
        DialogTitle = before.DialogTitle;
        Filter = before.Filter;
        DefaultExt = before.DefaultExt;
        FileName = before.FileName;
        FileNames = before.FileNames;
        CancelError = before.CancelError;
        Color = before.Color;
        Flags = before.Flags;
        FontName = before.FontName;
        FontSize = before.FontSize;
        FontBold = before.FontBold;
        FontItalic = before.FontItalic;
    };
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
    if (failed) {
        restore();
        return Result::Failed;
    }
    if (ok) {
        if (action == OpenFile) {
            if (FileNames.isEmpty() && !FileName.isEmpty())
                FileNames = QStringList{FileName};
            else if (!FileNames.isEmpty())
                FileName = FileNames.constFirst();
        }
        // An existing file chosen for opening is taken as it is.
        if ((action == SaveFile || (action == OpenFile && !QFileInfo::exists(FileName))) && !FileName.isEmpty())
            FileName = WithDefaultExt(FileName, DefaultExt);
        return Result::Ok;
    }
    restore();
    if (action == OpenFile || action == SaveFile) {
        FileName.clear();
        FileNames.clear();
    }
    return CancelError ? Result::CancelledWithError : Result::Cancelled;
}
