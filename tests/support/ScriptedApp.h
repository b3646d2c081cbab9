#pragma once

#include "app/Commands.h"
#include "document/LabelDocument.h"
#include "support/Scripted.h"

// A label set, its file state and a scripted set of platform services, as
// main() builds them for the real program.
struct ScriptedApp {
    LabelDocument doc = DefaultLabelDocument();
    EditorState state;
    ScriptedMessages messages;
    FakeFontCatalogue fonts;
    ScriptedDialogBackend dialogs;
    AppServices services{messages, fonts, dialogs};
};
