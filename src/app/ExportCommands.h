#pragma once

#include "document/Failure.h"

#include <QByteArray>
#include <functional>

class MainWindow;

// ＰＤＦ保存 and ＰＮＧ保存: the sheet as qorv95-batch makes it (the print's page
// on A4, the preview at 96 dpi), into a file the user chooses, written whole
// or not at all.
void InstallExportCommands(MainWindow& window);
void RunSavePdfCommand(MainWindow& window);
void RunSavePngCommand(MainWindow& window);
// ＰＤＦ保存 of other pages than the sheet's (まとめて印刷): the same dialog,
// messages and whole write; `make` gives the bytes or why not.
void SavePdfAs(MainWindow& window, const std::function<Result<QByteArray>()>& make);
