/*
 * Passes each request to the backend with the current properties and writes a confirmed choice
 * back into them. Every answer goes through chosen, which applies CancelError; file answers reach
 * it through chosenFiles, which also clears the names. openFile is openFiles cut down to its first
 * path.
 */
#include "platform/CommonDialog.h"

#include <QFileInfo>

// Only the last part of the path counts: "/a.b/label" with ".txt" becomes "/a.b/label.txt", while
// "/a/label.old" stays as it is. An empty path, an empty extension or a path ending in a slash
// also comes back unchanged.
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
bool CommonDialog::chosen(DialogResult<T>& answer) const
{
    if (answer.failed())
        return false;
    if (answer.choice())
        return true;
    if (CancelError)
        answer = DialogFailure::Cancelled;
    return false;
}

template <typename T>
bool CommonDialog::chosenFiles(DialogResult<T>& answer)
{
    // An empty list counts as a cancel, so openFiles can take the first path of a choice without
    // checking.
    if (answer.choice() && answer.choice()->isEmpty())
        answer = std::nullopt;
    if (chosen(answer))
        return true;
    // A cancelled file dialog hands back no name; one that was never shown leaves them.
    if (answer.failure() != DialogFailure::NotShown) {
        FileName.clear();
        FileNames.clear();
    }
    return false;
}

DialogResult<QStringList> CommonDialog::openFiles()
{
    DialogResult<QStringList> answer = m_backend.openFile(properties());
    if (!chosenFiles(answer))
        return answer;
    QStringList paths = *answer.choice();
    // An existing file chosen for opening is taken as it is.
    for (QString& path : paths) {
        if (!QFileInfo::exists(path))
            path = WithDefaultExt(path, DefaultExt);
    }
    FileNames = paths;
    FileName = paths.constFirst();
    return std::optional<QStringList>(paths);
}

DialogResult<QString> CommonDialog::openFile()
{
    const DialogResult<QStringList> answer = openFiles();
    // The result types differ, so failure and cancel are passed on by hand.
    if (answer.failed())
        return *answer.failure();
    if (!answer.choice())
        return std::nullopt;
    return std::optional<QString>(answer.choice()->constFirst());
}

DialogResult<QString> CommonDialog::saveFile()
{
    DialogResult<QString> answer = m_backend.saveFile(properties());
    if (!chosenFiles(answer))
        return answer;
    FileName = WithDefaultExt(*answer.choice(), DefaultExt);
    return std::optional<QString>(FileName);
}

DialogResult<qint32> CommonDialog::chooseColor()
{
    DialogResult<qint32> answer = m_backend.chooseColor(properties());
    if (chosen(answer))
        Color = *answer.choice();
    return answer;
}

DialogResult<FontChoice> CommonDialog::chooseFont()
{
    DialogResult<FontChoice> answer = m_backend.chooseFont(properties());
    if (chosen(answer))
        setFont(*answer.choice());
    return answer;
}

PrinterSetupResult CommonDialog::setupPrinter()
{
    // Called only for its effect on the answer: a cancel becomes a failure when CancelError is on.
    PrinterSetupResult answer = m_backend.setupPrinter(properties());
    (void)chosen(answer);
    return answer;
}
