#include "app/Shutdown.h"

#include "document/LabelFile.h"
#include "platform/Messages.h"

#include <QCoreApplication>

#include <cstdio>

QString QuitQuestionText() { return QCoreApplication::translate("Shutdown", "本当に終了しますか？"); }

QString QuitTitleText() { return QCoreApplication::translate("Shutdown", "Qorv終了確認"); }

bool RunQuitSteps(const LabelDocument& doc, EditorState& state, MessageService& messages,
                  const std::function<void()>& closeDatabaseDialog, QuitQuestion question)
{
    const bool quit = question == QuitQuestion::Skip ||
                      messages.show(QuitQuestionText(), QuitTitleText(), MsgButtons::OkCancel, MsgIcon::None) ==
                          MsgAnswer::Ok;
    // The name comes back: after a cancelled quit, Save proposes the open file, not the backup.
    const auto backup = LabelFile::WriteBackup(doc, state, true);
    if (!backup) {
        const QString text = FailureText(backup.error());
        // A session that is ending waits for no message box.
        if (question == QuitQuestion::Ask)
            messages.show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    if (closeDatabaseDialog)
        closeDatabaseDialog();
    return quit;
}
