#pragma once

#include <QLocale>
#include <QString>
#include <clocale>
#include <string>

// Runs a test under a user's locale, as a desktop under it starts the program:
// the C library's locale and Qt's default locale; both come back after.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) : m_before(std::setlocale(LC_ALL, nullptr))
    {
        m_set = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, m_before.c_str());
        QLocale::setDefault(m_qtBefore);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    // False when the machine lacks the locale (scripts/setup.sh --test makes it).
    bool set() const { return m_set; }

private:
    std::string m_before;
    QLocale m_qtBefore;
    bool m_set = false;
};
