#pragma once

#include "document/LabelDocument.h"

#include <QString>
#include <QStringList>

class MessageService;

// The command line is one path: the arguments joined by single spaces,
// leading blanks removed, nothing else taken away (quotes included).
QString CommandLineText(const QStringList& arguments);

// Splits at the last separator into CurrentDir (separator kept) and CurrentFileName.
void SplitCommandLinePath(const QString& text, EditorState& state);

// Start-up: LineBreak, defaults, then the file the command line names. Only
// "Data File Error." and a name that is no regular file (a named pipe, a
// device) are reported; every other failure is passed over in silence. A file
// that does not load leaves CurrentDir and CurrentFileName as they were.
void RunStartup(LabelDocument& doc, EditorState& state, const QString& commandLine, MessageService& messages);

// The application's name and icon. No display name: Qt would append it to
// every caption, and each window's caption is exactly its own.
void NameApplication();

inline const QString kHelpFileName = QStringLiteral("Qorv95.hlp");
