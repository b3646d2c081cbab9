/*
 * Checks that check boxes and option buttons are painted in the window colour, judging by pixels
 * of the shown dialog and not by palettes. Each dialog is paired with the object names of its
 * controls, and the most frequent colour in a control's rectangle is compared with
 * SystemWindowColor().
 */
#include "EditorTestSupport.h"
#include "editors/DiscDialogs.h"
#include "editors/EditorDialog.h"
#include "editors/IndexDialog.h"
#include "editors/StandardDialog.h"
#include "editors/TitleDialog.h"

#include <map>
#include <memory>

namespace {

using EditorButtonColours = EditorFixture;

// The colour most of the control's pixels have, as painted in its dialog.
QColor Painted(QWidget* dialog, QWidget* w)
{
    // Grabs the dialog, not the control, so a background showing through counts too. geometry() is
    // relative to the parent, so the control must be a direct child of the dialog.
    const QImage img = dialog->grab(w->geometry()).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    // The map is ordered and the comparison strict, so a tie goes to the lowest colour value.
    for (auto [rgb, n] : counts)
        if (n > best) {
            best = n;
            most = rgb;
        }
    return QColor(most);
}

}  // namespace

TEST_F(EditorButtonColours, CheckBoxesAndOptionButtonsStandInTheWindowColour)
{
    const QColor window = SystemWindowColor();
    // If both colours were equal, the comparisons below could not tell a control in the button
    // colour from a correct one.
    ASSERT_NE(window, QApplication::palette().color(QPalette::Button));
    std::vector<std::pair<std::unique_ptr<QDialog>, std::vector<const char*>>> editors;
    editors.emplace_back(std::make_unique<TitleDialog>(doc, services),
                         std::vector<const char*>{"chkBold", "chkItalic", "optL", "optC", "optR"});
    editors.emplace_back(std::make_unique<IndexDialog>(doc, services),
                         std::vector<const char*>{"chkBold", "chkItalic", "optL", "optC", "optR"});
    editors.emplace_back(std::make_unique<StandardDialog>(doc, services),
                         std::vector<const char*>{"chkBold", "chkItalic"});
    editors.emplace_back(std::make_unique<ShapeDialog>(doc),
                         std::vector<const char*>{"optYoko", "optTate", "optMini"});
    for (auto& [d, names] : editors) {
        d->show();
        for (const char* name : names) {
            QWidget* w = Child<QWidget>(d.get(), name);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(Painted(d.get(), w), window) << d->objectName().toStdString() << " " << name;
        }
    }
}
