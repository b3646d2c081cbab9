#pragma once

class MainWindow;

// The menu bar, Toolbar1, the preview clicks, F1, and the commands of the
// main window itself: New, Save, Load, About, Help, Quit and the index header.
void InstallAppCommands(MainWindow& window);
