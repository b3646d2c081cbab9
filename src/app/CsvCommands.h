#pragma once

class MainWindow;

// "&C/CSV保存" and "&V/CSV読込".
void InstallCsvCommands(MainWindow& window);
