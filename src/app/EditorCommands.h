#pragma once

class MainWindow;

// The element editors behind the Edit menu, the toolbar and the preview clicks.
void InstallEditorCommands(MainWindow& window);
