#include "app/AppCommands.h"
#include "app/CsvCommands.h"
#include "app/DatabaseCommands.h"
#include "app/EditorCommands.h"
#include "app/Localisation.h"
#include "app/MainWindow.h"
#include "app/PrintCommands.h"
#include "app/SessionEnd.h"
#include "app/Startup.h"
#include "app/TrackCommands.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/QtCommonDialog.h"

#include <QApplication>
#include <QPrinter>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    NameApplication();
    InstallQtTranslation(app);
    ChooseInterfaceFont();

    SystemFontCatalogue fonts;
    QtMessageService messages;
    // The one printer of the run, made when printing or its set-up first needs it.
    const PrinterHandle printer([] { return new QPrinter(QPrinter::HighResolution); });
    QtCommonDialogBackend dialogs(fonts, printer);
    AppServices services{messages, fonts, dialogs, printer};

    LabelDocument doc;
    EditorState state;
    RunStartup(doc, state, CommandLineText(QCoreApplication::arguments()), messages);

    MainWindow window(doc, state, services);
    InstallAppCommands(window);
    InstallPrintCommands(window);
    InstallCsvCommands(window);
    InstallTrackCommands(window);
    InstallDatabaseCommands(window);
    InstallEditorCommands(window);
    SessionEnd sessionEnd(window);
    messages.setParent(&window);
    dialogs.setParent(&window);
    window.show();
    return app.exec();
}
