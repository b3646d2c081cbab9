#pragma once

#include <QByteArray>
#include <QtGlobal>

// The tests expect the Japanese interface texts whatever the user's language,
// and so do the programs they start; a test of another language sets it itself.
inline void UseTheTestLanguage()
{
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_MESSAGES", QByteArray("C.UTF-8"));
}
