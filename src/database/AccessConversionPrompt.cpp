/*
 * Asks whether an Access file may be converted, runs the conversion and tells the user when it
 * fails. A refusal and a failure both give false, but only the failure shows a second message.
 */
#include "database/AccessConversionPrompt.h"

#include "database/AccessImport.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

bool OfferAccessConversion(MessageService& messages, const QString& path, const MdbTools& tools)
{
    const QString name = QFileInfo(path).fileName();
    const QString original = AccessOriginalPathFor(path);
    const MsgAnswer answer = messages.show(
        QCoreApplication::translate("AccessConversionPrompt",
                                    "%1 は Windows 版の Access 形式です。このプログラムの形式に変換しますか？"
                                    "（元のファイルは %2 として残します）")
            .arg(name, QFileInfo(original).fileName()),
        QString(), MsgButtons::YesNo, MsgIcon::Question);
    if (answer != MsgAnswer::Yes)
        return false;

    // Override cursors form a stack, so each set needs its restore. It comes before any message
    // box, which would otherwise show the wait cursor.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const auto converted = ConvertAccessInPlace(path, tools);
    QGuiApplication::restoreOverrideCursor();
    if (converted)
        return true;
    QString text = QCoreApplication::translate("AccessConversionPrompt",
                                               "「%1」をこのプログラムの形式に変換できませんでした。\n%2")
                       .arg(QFileInfo(path).absoluteFilePath(), converted.error().reason);
    // The file is looked at again: the text says it is unchanged only if an Access header is still
    // found at the path.
    if (AccessKindOfFile(path) != AccessKind::None)
        text += QCoreApplication::translate("AccessConversionPrompt", "\nファイルは元のままです。");
    messages.show(text, QString(), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}
