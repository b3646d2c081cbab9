/*
 * Opens the label database dialog without blocking the main window, and brings the open one
 * forward when the command is repeated. The window also receives a function that closes it.
 */
#include "app/DatabaseCommands.h"

#include "app/MainWindow.h"
#include "database/DataBaseDialog.h"

#include <QDir>
#include <QPointer>
#include <memory>

void InstallDatabaseCommands(MainWindow& window, const QString& path)
{
    // Both handlers share this pointer. QPointer turns null when the dialog is destroyed, so the
    // next command opens a new one.
    auto dialog = std::make_shared<QPointer<DataBaseDialog>>();
    window.setCommandHandler(Command::Database, [&window, dialog, path] {
        if (DataBaseDialog* open = dialog->data()) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
        const QString file = path.isEmpty() ? QDir::current().absoluteFilePath(kDatabaseFileName) : path;
        DataBaseDialog* d = DataBaseDialog::Open(
            window.document(), window.messages(), file, [&window] { window.redrawPreview(); }, &window);
        if (!d)
            return;
        *dialog = d;
        d->show();
        d->raise();
        d->activateWindow();
    });
    window.setDatabaseDialogCloser([dialog] {
        if (DataBaseDialog* open = dialog->data())
            open->close();
    });
}
