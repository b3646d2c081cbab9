#pragma once

#include "document/LabelDocument.h"

#include <functional>

class MessageService;

inline const QString kQuitQuestion = QStringLiteral("本当に終了しますか？");
inline const QString kQuitTitle = QStringLiteral("Qorv終了確認");

// The steps of every close request: ask, write the backup whatever the
// answer (a failure is reported, and quitting stays possible), close the
// database dialog. True when the program may end.
bool RunQuitSteps(const LabelDocument& doc, EditorState& state, MessageService& messages,
                  const std::function<void()>& closeDatabaseDialog);
