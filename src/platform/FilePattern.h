#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

// A file list's pattern ("*.mdc", "*.mdc;*.txt"), compiled once and then
// matched against each directory entry, without regard to case. Temporary
// files left by an interrupted save ("disc.mdc.a1B2c3") never match.
class FilePattern {
public:
    explicit FilePattern(const QString& patterns = QString());

    bool matches(const QString& fileName) const;
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QList<QRegularExpression> m_wildcards;
};
