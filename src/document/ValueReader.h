#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Reads values one after another by the rule the label file and the CSV file
// share: blanks and line ends before a value are skipped; a quoted value runs
// to the next double quote (line breaks included) and the rest of its field up
// to the comma or line end is dropped; an unquoted value runs to the next comma
// or line end, blanks around it removed. The comma or line end after a value
// belongs to it.
class ValueReader {
public:
    struct Value {
        QString text;
        bool quoted = false;
    };

    explicit ValueReader(QStringView text) : m_text(text) {}

    // The next value, or nullopt when only blanks and line ends are left.
    std::optional<Value> next();

    bool atEnd();
    qsizetype position() const { return m_pos; }
    // 1-based physical line of the current position, for messages.
    int lineNumber() const;

private:
    void skipLeading();
    void skipFieldEnd();

    QStringView m_text;
    qsizetype m_pos = 0;
};
