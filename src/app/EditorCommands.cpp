#include "app/EditorCommands.h"

#include "app/MainWindow.h"
#include "editors/DiscDialogs.h"
#include "editors/IndexDialog.h"
#include "editors/StandardDialog.h"
#include "editors/TitleDialog.h"

namespace {

// Each opening builds the dialog afresh and destroys it on closing. The
// main window redraws when it becomes active again, but not every window
// system hands the focus back when a modal dialog closes, so the preview is
// brought up to date here unless that has done it.
template <typename Dialog>
void showFontEditor(MainWindow& w)
{
    AppServices& s = w.services();
    const EditorServices services{s.messages, s.fonts, s.dialogs};
    Dialog dialog(w.document(), services, &w);
    dialog.exec();
    w.redrawAfterDialog(dialog);
}

template <typename Dialog>
void showDiscDialog(MainWindow& w)
{
    Dialog dialog(w.document(), &w);
    dialog.exec();
    w.redrawAfterDialog(dialog);
}

}  // namespace

void InstallEditorCommands(MainWindow& w)
{
    w.setCommandHandler(Command::EditTitle, [&w] { showFontEditor<TitleDialog>(w); });
    w.setCommandHandler(Command::EditIndex, [&w] { showFontEditor<IndexDialog>(w); });
    w.setCommandHandler(Command::EditStandard, [&w] { showFontEditor<StandardDialog>(w); });
    w.setCommandHandler(Command::EditTimeSource, [&w] { showDiscDialog<TimeSourceDialog>(w); });
    w.setCommandHandler(Command::EditRear, [&w] { showDiscDialog<RearDialog>(w); });
    w.setCommandHandler(Command::EditShape, [&w] { showDiscDialog<ShapeDialog>(w); });
}
