#pragma once

#include "document/LabelDocument.h"

#include <functional>

class MessageService;

QString QuitQuestionText();
QString QuitTitleText();

enum class QuitQuestion { Ask, Skip };

// The steps of every close request: ask (unless the system is ending the
// session), write the backup whatever the answer (a failure is reported, and
// quitting stays possible), put the file name back, close the database
// dialog. True when the program may end.
bool RunQuitSteps(const LabelDocument& doc, EditorState& state, MessageService& messages,
                  const std::function<void()>& closeDatabaseDialog, QuitQuestion question = QuitQuestion::Ask);
