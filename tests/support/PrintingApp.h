#pragma once

#include "app/MainWindow.h"
#include "support/Labels.h"
#include "support/Scripted.h"
#include "support/TempDir.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

// A full label in a folder of its own and scripted services, where the print
// commands' tests start; Fonts is the scripted or the system font catalogue.
template <class Fonts>
struct PrintingApp {
    QTemporaryDir dir;
    LabelDocument doc = FullLabel();
    EditorState state;
    ScriptedMessages messages;
    Fonts fonts;
    ScriptedDialogBackend dialogs;
};

// The same with the main window over a printer that writes printed.pdf into the folder.
template <class Fonts>
struct PdfPrintingApp : PrintingApp<Fonts> {
    QPrinter printer{QPrinter::HighResolution};
    AppServices services{this->messages, this->fonts, this->dialogs, &printer};
    std::unique_ptr<MainWindow> window;

    // The label's file is disc1.mdc in the folder.
    void openWindow()
    {
        this->state.CurrentDir = DirWithSeparator(this->dir);
        this->state.CurrentFileName = QStringLiteral("disc1.mdc");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(this->dir.filePath(QStringLiteral("printed.pdf")));
        window = std::make_unique<MainWindow>(this->doc, this->state, services);
    }
};
