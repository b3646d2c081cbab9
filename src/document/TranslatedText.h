#pragma once

#include <QCoreApplication>
#include <QString>

// A shared text or a table entry, marked with QT_TRANSLATE_NOOP and
// translated each time it is used, so it follows the interface language.
struct TranslatedText {
    const char* context;
    const char* source;

    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const
    {
        return text();
    }  // NOLINT(google-explicit-constructor): stands where a QString does
};
