#pragma once

#include "platform/PrinterHandle.h"

#include <QString>

class CommonDialogBackend;
class FontCatalogue;
class MessageService;
class QPrinter;

// Everything the user can ask for from the main window. The menu, the
// toolbar and the preview clicks all end in one of these.
enum class Command {
    New,
    Save,
    Load,
    SaveCsv,
    LoadCsv,
    ImportTracks,
    ImportCd,
    Database,
    Quit,
    EditStandard,    // frmHyoujun
    EditTitle,       // frmTitle
    EditTimeSource,  // frmTandS
    EditRear,        // frmRear
    EditIndex,       // frmSong
    EditShape,       // frmKeijou
    IndexHeader,     // frmTandS, then frmSong
    SavePdf,
    SavePng,
    Print,
    PrintSetup,
    PrintPreview,
    Calibrate,
    PrintCollection,  // まとめて印刷
    About,
    Help,
};

// The platform services the windows use; one set for the whole run, or a
// scripted set in tests.
struct AppServices {
    MessageService& messages;
    const FontCatalogue& fonts;
    CommonDialogBackend& dialogs;
    PrinterHandle printer{};  // the one printer of the run, made on first use
};
