#include "app/Shutdown.h"

#include "document/LabelFile.h"
#include "platform/Messages.h"

#include <QFileInfo>

#include <cstdio>

QString BackupFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("バックアップファイルを書き込めませんでした。\n%1\n%2")
        .arg(QFileInfo(path).absoluteFilePath(), reason);
}

bool RunQuitSteps(const LabelDocument& doc, EditorState& state, MessageService& messages,
                  const std::function<void()>& closeDatabaseDialog, QuitQuestion question)
{
    const bool quit = question == QuitQuestion::Skip ||
                      messages.show(kQuitQuestion, kQuitTitle, MsgButtons::OkCancel, MsgIcon::None) ==
                          MsgAnswer::Ok;
    // The name comes back: after a cancelled quit, Save proposes the open file, not the backup.
    const auto backup = LabelFile::WriteBackup(doc, state, true);
    if (backup.failure) {
        const QString text = BackupFailureText(backup.failure->path, backup.failure->reason);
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
