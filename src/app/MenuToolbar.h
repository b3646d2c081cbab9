#pragma once

#include "app/Commands.h"

#include <QIcon>
#include <QString>
#include <optional>
#include <vector>

class MainWindow;
class QToolBar;

// One entry of a menu: a separator when caption is empty. The captions are
// the untranslated source texts.
struct MenuEntry {
    const char* name;
    QString caption;
    std::optional<Command> command;
};

struct MenuDef {
    const char* name;
    QString caption;
    std::vector<MenuEntry> entries;
};

// The captions and tips are the untranslated source texts.
struct ToolbarButtonDef {
    QString caption;
    QString key;
    QString tip;
    int picture;  // number in ImageList1, from 1
};

const std::vector<MenuDef>& MenuTable();
const std::vector<ToolbarButtonDef>& ToolbarTable();

// The command of a toolbar key, compared exactly in the fixed order of keys.
std::optional<Command> CommandForToolbarKey(const QString& key);
// The command of a click on a named preview element; none for the rest.
std::optional<Command> CommandForPreviewElement(const QString& element);

// ImageList1: the 14 toolbar pictures, numbered from 1.
namespace ImageList1 {
constexpr int kCount = 14;
QIcon picture(int number);  // null icon outside 1..kCount
}  // namespace ImageList1

// Builds the menu bar and Toolbar1 on the main window; every entry and
// button ends in MainWindow::runCommand.
void BuildMenus(MainWindow& window);
QToolBar* BuildToolbar(MainWindow& window);
