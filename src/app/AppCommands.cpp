/*
 * Gives the main window's commands their actions. Installation registers the resources, builds the
 * menus and toolbar, makes room for them and then sets the handlers, which work directly on the
 * window's own document and editor state. A click in the preview is translated to a command and
 * takes the same route through runCommand.
 */
#include "app/AppCommands.h"

#include "app/AboutDialog.h"
#include "app/FileSelectDialog.h"
#include "app/HelpViewer.h"
#include "app/MainWindow.h"
#include "app/MenuToolbar.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "document/LabelFile.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QToolBar>

// Stays at global scope because Q_INIT_RESOURCE declares an external function, which would not
// link from inside a namespace.
static void initAppResources()
{
    Q_INIT_RESOURCE(app);  // the resources live in a static library
}

namespace {

// New keeps a copy of the label set it throws away in backup.mdc, as the
// manual promises; when that copy cannot be written, the user decides.
void runNewCommand(MainWindow& window)
{
    const auto backup = LabelFile::WriteBackup(window.document(), window.editorState(), true);
    if (!backup) {
        const QString text = FailureText(backup.error()) +
                             QCoreApplication::translate("AppCommands",
                                                         "\n\n今のラベルを残さずに新規にしますか？");
        // Closing or cancelling the question leaves the document as it was; only Ok goes on to the
        // reset without a backup.
        if (window.messages().show(text, QString(), MsgButtons::OkCancel, MsgIcon::Exclamation) != MsgAnswer::Ok)
            return;
    }
    ResetToDefaults(window.document(), window.editorState());
    window.redrawPreview();
}

void showFileSelect(MainWindow& window, const QString& mode)
{
    // Set before the dialog is constructed, since the dialog receives its mode through this state.
    window.editorState().FileDialogMode = mode;
    FileSelectDialog dialog(window.document(), window.editorState(), window.messages(), &window);
    dialog.exec();
}

}  // namespace

void InstallAppCommands(MainWindow& window)
{
    initAppResources();
    BuildMenus(window);
    QToolBar* toolbar = BuildToolbar(window);
    // Every button must show: the window grows when the toolbar needs more room.
    const int needed = toolbar->sizeHint().height() + window.menuBar()->sizeHint().height();
    // Only the height grows: a window 600 high that needs 650 becomes 650, one already 700 high is
    // left alone.
    if (window.height() < needed)
        window.resize(window.width(), needed);

    QObject::connect(&window, &MainWindow::previewElementClicked, &window, [&window](const QString& name) {
        // Elements without a command give an empty result, and the click does nothing.
        if (const auto command = CommandForPreviewElement(name))
            window.runCommand(*command);
    });

    // One viewer serves every help request; the window owns it, so the pointer captured below
    // lasts as long as the window.
    auto* help = new HelpViewer(kHelpFileName, &window);
    help->setObjectName(QStringLiteral("HelpViewer"));

    window.setCommandHandler(Command::New, [&window] { runNewCommand(window); });
    window.setCommandHandler(Command::Save, [&window] { showFileSelect(window, kModeSave); });
    window.setCommandHandler(Command::Load, [&window] { showFileSelect(window, kModeLoad); });
    window.setCommandHandler(Command::About, [&window] {
        AboutDialog about(&window);
        about.exec();
    });
    window.setCommandHandler(Command::Help, [help] { help->sendF1(); });
    window.setCommandHandler(Command::Quit, [&window] { window.close(); });
    window.setCommandHandler(Command::IndexHeader, [&window] {
        // Both go through runCommand, so they use the handlers set at the time of the call, the
        // time source first.
        window.runCommand(Command::EditTimeSource);
        window.runCommand(Command::EditIndex);
    });
}
