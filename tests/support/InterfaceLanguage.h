/*
 * Gives the process one interface language for as long as the object lives. The constructor saves
 * and clears the locale variables, sets LANGUAGE alone and installs translators; the destructor
 * undoes both, so the QCoreApplication must exist at either end.
 */
#pragma once

#include "platform/Localisation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <array>

// Runs a test under another interface language: sets the user's language and
// installs the program's translations for it; the test language comes back after.
class InterfaceLanguageScope {
public:
    explicit InterfaceLanguageScope(const char* language)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // Kept apart from the value, since qgetenv gives an empty array for an unset variable
            // and an empty one alike.
            m_set[i] = qEnvironmentVariableIsSet(kNames[i]);
            m_saved[i] = qgetenv(kNames[i]);
            qunsetenv(kNames[i]);
        }
        qputenv("LANGUAGE", language);
        m_before = QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size();
        installed = InstallInterfaceTranslations(*QCoreApplication::instance());
    }
    ~InterfaceLanguageScope()
    {
        const auto translators = QCoreApplication::instance()->findChildren<QTranslator*>(
            Qt::FindDirectChildrenOnly);
        // Children are listed in the order they were added, so with 1 translator before and 3 now,
        // indices 1 and 2 go.
        for (qsizetype i = m_before; i < translators.size(); ++i) {
            QCoreApplication::removeTranslator(translators[i]);
            delete translators[i];
        }
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (!m_set[i])
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], m_saved[i]);
        }
    }
    InterfaceLanguageScope(const InterfaceLanguageScope&) = delete;
    InterfaceLanguageScope& operator=(const InterfaceLanguageScope&) = delete;

    int installed = 0;

private:
    static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<QByteArray, 4> m_saved;
    std::array<bool, 4> m_set{};
    qsizetype m_before = 0;
};
