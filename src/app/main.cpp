#include "app/AppCommands.h"
#include "app/CsvCommands.h"
#include "app/DatabaseCommands.h"
#include "app/EditorCommands.h"
#include "app/MainWindow.h"
#include "app/PngIcons.h"
#include "app/PrintCommands.h"
#include "app/SessionEnd.h"
#include "app/Startup.h"
#include "app/TrackCommands.h"
#include "document/FileWrite.h"
#include "document/NativeName.h"
#include "fonts/FontCatalogue.h"
#include "fonts/FontConfiguration.h"
#include "platform/Localisation.h"
#include "platform/Messages.h"
#include "platform/QtCommonDialog.h"

#include <QApplication>
#include <QPrinter>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "QorvVersion.h"

namespace {

const char* const kHelp =
    QT_TRANSLATE_NOOP("main",
                      "使い方: qorv95 [ラベルファイル.mdc]\n"
                      "MD（ミニディスク）のケースに入れるラベルを作って印刷します。\n"
                      "ラベルファイルを指定すると、それを開いて始めます。\n"
                      "\n"
                      "  -h, --help   この説明を表示して終わります。\n"
                      "  --version    版を表示して終わります。\n"
                      "\n"
                      "ファイルを画面なしで PDF や PNG にするには qorv95-batch を使います。\n");

}  // namespace

int main(int argc, char* argv[])
{
    // The command line is the name of one label file; only these words alone
    // are answered here, before any window exists (and without a display).
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        QCoreApplication core(argc, argv);  // for the translations, without a display
        InstallInterfaceTranslations(core);
        std::fputs(QCoreApplication::translate("main", kHelp).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--version")) {
        std::fputs("qorv95 " QORV_VERSION "\n", stdout);
        return 0;
    }

    FileWrite::IgnoreFileSizeSignal();
    LoadFontConfiguration();  // before the platform theme or Qt asks fontconfig
    QApplication app(argc, argv);
    // Qt splits large fills and image conversions over its global pool, one
    // thread per core, each with its own stack and malloc arena; one worker
    // paints the same pixels with far less memory.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The user's style (-style, QT_STYLE_OVERRIDE) with its start-up icons read as PNG.
    QApplication::setStyle(new PngIconStyle(QApplication::style()->name()));
    NameApplication();
    InstallQtTranslation(app);
    InstallInterfaceTranslations(app);
    ChooseInterfaceFont([](const QFont& font) { QApplication::setFont(font); });

    SystemFontCatalogue fonts;
    QtMessageService messages;
    // The one printer of the run, made when printing or its set-up first needs it.
    const PrinterHandle printer([] { return new QPrinter(QPrinter::HighResolution); });
    QtCommonDialogBackend dialogs(fonts, printer);
    AppServices services{messages, fonts, dialogs, printer};

    LabelDocument doc;
    EditorState state;
    // The words Qt left (it took its own options out of argv), each with its
    // bytes: a file name that is not UTF-8 opens the file it names.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << NativeName::Decode(argv[i]);
    // A file that fails to load is told over the main window, once it is on screen.
    HeldMessages startupMessages;
    RunStartup(doc, state, CommandLineText(arguments), startupMessages);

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
    QTimer::singleShot(0, &window, [&] { startupMessages.replay(messages); });
    return app.exec();
}
