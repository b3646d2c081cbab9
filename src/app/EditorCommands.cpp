#include "app/EditorCommands.h"

#include "app/MainWindow.h"
#include "editors/DiscDialogs.h"
#include "editors/IndexDialog.h"
#include "editors/StandardDialog.h"
#include "editors/TitleDialog.h"

namespace {

// Each opening builds the dialog afresh and destroys it on closing; the
// preview is redrawn when the main window becomes active again.
template <typename Dialog>
void ShowFontEditor(MainWindow& w)
{
    AppServices& s = w.services();
    const EditorServices services{s.messages, s.fonts, s.dialogs};
    Dialog dialog(w.document(), services, &w);
    dialog.exec();
}

template <typename Dialog>
void ShowDiscDialog(MainWindow& w)
{
    Dialog dialog(w.document(), &w);
    dialog.exec();
}

}  // namespace

void InstallEditorCommands(MainWindow& w)
{
    w.setCommandHandler(Command::EditTitle, [&w] { ShowFontEditor<TitleDialog>(w); });
    w.setCommandHandler(Command::EditIndex, [&w] { ShowFontEditor<IndexDialog>(w); });
    w.setCommandHandler(Command::EditStandard, [&w] { ShowFontEditor<StandardDialog>(w); });
    w.setCommandHandler(Command::EditTimeSource, [&w] { ShowDiscDialog<TimeSourceDialog>(w); });
    w.setCommandHandler(Command::EditRear, [&w] { ShowDiscDialog<RearDialog>(w); });
    w.setCommandHandler(Command::EditShape, [&w] { ShowDiscDialog<ShapeDialog>(w); });
    // The preview's "Index" heading: time and source first, then the index.
    w.setCommandHandler(Command::IndexHeader, [&w] {
        ShowDiscDialog<TimeSourceDialog>(w);
        ShowFontEditor<IndexDialog>(w);
    });
}
