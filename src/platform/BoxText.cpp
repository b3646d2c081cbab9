/*
 * Converts line ends between stored text and text boxes.
 */
#include "platform/BoxText.h"

QString ToBoxText(const QString& stored)
{
    QString t = stored;
    // Pairs go first; replacing lone CRs first would make two line ends of each pair.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString FromBoxText(const QString& typed)
{
    QString t = typed;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

QString FromBoxText(const QString& typed, const QString& shown, const QString& stored)
{
    return typed == shown ? stored : FromBoxText(typed);
}
