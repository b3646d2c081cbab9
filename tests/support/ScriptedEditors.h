#pragma once

#include "document/LabelDocument.h"
#include "editors/FontEditing.h"
#include "support/Scripted.h"

// A label set and the scripted services the element editors are given.
struct ScriptedEditors {
    LabelDocument doc = DefaultLabelDocument();
    ScriptedMessages messages;
    FakeFontCatalogue fonts;
    ScriptedDialogBackend dialogs;
    EditorServices services{messages, fonts, dialogs};
};
