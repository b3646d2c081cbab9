#pragma once

#include <QString>

class MainWindow;

// "&D/データベース操作": the modeless label database dialog, one at a time.
// `path` is the database file; the default is "Qorvdb.mdb" in the working
// directory as it is when the dialog opens.
void InstallDatabaseCommands(MainWindow& window, const QString& path = QString());
