#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Reads values one after another by the rule the label file and the CSV file
// share: blanks before a value are skipped; a quoted value runs to the next
// double quote (line breaks included) and the rest of its field up to the
// comma or line end is dropped; an unquoted value runs to the next comma or
// line end, blanks around it removed. The comma or line end after a value
// belongs to it. They differ in empty lines: in the label file a value ends
// at the end of its line, so an empty line is an empty value; the CSV reader
// pays no heed to lines and skips them.
class ValueReader {
public:
    struct Value {
        QString text;
        bool quoted = false;
    };

    enum class EmptyLines { Skipped, AreValues };

    explicit ValueReader(QStringView text, EmptyLines emptyLines = EmptyLines::Skipped)
        : m_text(text), m_emptyLines(emptyLines)
    {}

    // The next value, or nullopt at the end of the text (or when only blanks
    // and skipped line ends are left).
    std::optional<Value> next();
    // 1-based physical line on which the value last returned began.
    int valueLine() const { return lineAt(m_valueStart); }

    // True when next() would give nullopt; the position stays where it is.
    bool atEnd() const { return afterLeading(m_pos) >= m_text.size(); }

private:
    // The first position from `pos` on that is neither a blank nor a skipped line end.
    qsizetype afterLeading(qsizetype pos) const;
    void skipLeading() { m_pos = afterLeading(m_pos); }
    void skipFieldEnd();
    int lineAt(qsizetype pos) const;

    QStringView m_text;
    EmptyLines m_emptyLines;
    qsizetype m_pos = 0;
    qsizetype m_valueStart = 0;
};
