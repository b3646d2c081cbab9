/*
 * Builds the text of a failure message from whichever parts the failure carries, and translates
 * the two fixed error texts at each call.
 */
#include "document/Failure.h"

#include "document/NativeName.h"

#include <QCoreApplication>
#include <QStringList>

QString FailureText(const Failure& failure)
{
    QStringList lines;
    if (!failure.action.isEmpty())
        lines << failure.action;
    if (!failure.path.isEmpty())
        lines << NativeName::Display(NativeName::Absolute(failure.path));
    // The line number is tested first, so a numbered failure gets its line even with an empty
    // reason.
    if (failure.line > 0)
        lines << QCoreApplication::translate("Failure", "%1 行目: %2").arg(failure.line).arg(failure.reason);
    else if (!failure.reason.isEmpty())
        lines << failure.reason;
    return lines.join(u'\n');
}

QString DataFileErrorText() { return QCoreApplication::translate("Failure", kDataFileError); }

QString ErrorTitleText() { return QCoreApplication::translate("Failure", kErrorTitle); }
