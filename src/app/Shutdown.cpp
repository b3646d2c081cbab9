#include "app/Shutdown.h"

#include "document/LabelFile.h"
#include "platform/Messages.h"

#include <QFileInfo>

bool RunQuitSteps(const LabelDocument& doc, EditorState& state, MessageService& messages,
                  const std::function<void()>& closeDatabaseDialog)
{
    const bool quit = messages.show(kQuitQuestion, kQuitTitle, MsgButtons::OkCancel, MsgIcon::None) ==
                      MsgAnswer::Ok;
    const auto backup = LabelFile::WriteBackup(doc, state, false);
    if (backup.failure) {
        messages.show(QStringLiteral("バックアップファイルを書き込めませんでした。\n%1\n%2")
                          .arg(QFileInfo(backup.failure->path).absoluteFilePath(), backup.failure->reason),
                      QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    if (closeDatabaseDialog)
        closeDatabaseDialog();
    return quit;
}
