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

template <typename T>
DialogResult<T> CommonDialog::cancelled() const
{
    if (CancelError)
        return DialogFailure::Cancelled;
    return std::optional<T>();
}

void CommonDialog::clearFileNames()
{
    FileName.clear();
    FileNames.clear();
}

DialogResult<QStringList> CommonDialog::openFiles()
{
    DialogResult<QStringList> answer = m_backend.openFile(properties());
    if (answer.failed())
        return answer;
    if (!answer.choice() || answer.choice()->isEmpty()) {
        clearFileNames();
        return cancelled<QStringList>();
    }
    QStringList chosen = *answer.choice();
    // An existing file chosen for opening is taken as it is.
    for (QString& path : chosen) {
        if (!QFileInfo::exists(path))
            path = WithDefaultExt(path, DefaultExt);
    }
    FileNames = chosen;
    FileName = chosen.constFirst();
    return std::optional<QStringList>(chosen);
}

DialogResult<QString> CommonDialog::openFile()
{
    const DialogResult<QStringList> answer = openFiles();
    if (answer.failed())
        return *answer.failure();
    if (!answer.choice())
        return std::optional<QString>();
    return std::optional<QString>(answer.choice()->constFirst());
}

DialogResult<QString> CommonDialog::saveFile()
{
    DialogResult<QString> answer = m_backend.saveFile(properties());
    if (answer.failed())
        return answer;
    if (!answer.choice() || answer.choice()->isEmpty()) {
        clearFileNames();
        return cancelled<QString>();
    }
    FileName = WithDefaultExt(*answer.choice(), DefaultExt);
    return std::optional<QString>(FileName);
}

DialogResult<qint32> CommonDialog::chooseColor()
{
    DialogResult<qint32> answer = m_backend.chooseColor(properties());
    if (answer.failed())
        return answer;
    if (!answer.choice())
        return cancelled<qint32>();
    Color = *answer.choice();
    return answer;
}

DialogResult<FontChoice> CommonDialog::chooseFont()
{
    DialogResult<FontChoice> answer = m_backend.chooseFont(properties());
    if (answer.failed())
        return answer;
    if (!answer.choice())
        return cancelled<FontChoice>();
    const FontChoice& font = *answer.choice();
    FontName = font.name;
    FontSize = font.size;
    FontBold = font.bold;
    FontItalic = font.italic;
    return answer;
}

PrinterSetupResult CommonDialog::setupPrinter()
{
    PrinterSetupResult answer = m_backend.setupPrinter(properties());
    if (answer.failed() || answer.choice())
        return answer;
    return cancelled<std::monostate>();
}
