#pragma once

#include <QStringList>

class MainWindow;
class WaitIndicator;

// "&T/曲目ﾘｽﾄ取込..." and files dropped on the main window.
void InstallTrackCommands(MainWindow& window);

// Reads the sources and shows the import dialog; a source that cannot be
// read is reported and nothing changes. True when the label set was filled.
// The read shows `wait` (the window's own QtWaitIndicator when null), and
// its キャンセル ends the import without a word.
bool ImportTrackSources(MainWindow& window, const QStringList& paths, WaitIndicator* wait = nullptr);

// Dropped files: a ".mdc" loads as 読込 does, the rest are track sources.
void OpenDroppedFiles(MainWindow& window, const QStringList& paths);
