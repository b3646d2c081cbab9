/*
 * Compiles a list of wildcards once and tests file names against it, with the names of unfinished
 * saves ruled out before any wildcard is tried.
 */
#include "platform/FilePattern.h"

#include <algorithm>

namespace {

// The name a save writes first, before it replaces the file.
const QRegularExpression& pendingSave()
{
    // Any six letters or digits after ".mdc." count, so "disc.mdc.backup" is ruled out too, while
    // "disc.mdc.bak" is not.
    static const QRegularExpression pending(QStringLiteral("\\.mdc\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pending;
}

}  // namespace

FilePattern::FilePattern(const QString& patterns) : m_text(patterns)
{
    // " *.mdc ; ;*.txt" gives two wildcards. With none left, matches() accepts no name.
    for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        if (trimmed.isEmpty())
            continue;
        m_wildcards.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                                              QRegularExpression::CaseInsensitiveOption));
    }
}

bool FilePattern::matches(const QString& fileName) const
{
    if (pendingSave().match(fileName).hasMatch())
        return false;
    return std::any_of(m_wildcards.cbegin(), m_wildcards.cend(),
                       [&](const QRegularExpression& re) { return re.match(fileName).hasMatch(); });
}
