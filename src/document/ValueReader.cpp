/*
 * Cuts a text into values in one forward pass. Each call to next() moves the shared position past
 * leading blanks, takes one value, and then steps over the comma or line end that closes it, so
 * the following call starts on the next field. Line numbers are not tracked while reading but
 * counted from the start of the text on demand.
 */
#include "document/ValueReader.h"

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Only spaces and tabs count as blanks: an ideographic space is text.
QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}
}  // namespace

qsizetype ValueReader::afterLeading(qsizetype pos) const
{
    const bool lineEndsToo = m_emptyLines == EmptyLines::Skipped;
    while (pos < m_text.size() && (isBlank(m_text[pos]) || (lineEndsToo && isLineEnd(m_text[pos]))))
        ++pos;
    return pos;
}

// Consumes up to and including the next comma or line end (CR LF as one).
void ValueReader::skipFieldEnd()
{
    const qsizetype n = m_text.size();
    while (m_pos < n) {
        const QChar c = m_text[m_pos];
        if (c == u',') {
            ++m_pos;
            return;
        }
        if (isLineEnd(c)) {
            ++m_pos;
            // A line feed left behind here would read as an extra empty value when empty lines are
            // values.
            if (c == u'\r' && m_pos < n && m_text[m_pos] == u'\n')
                ++m_pos;
            return;
        }
        ++m_pos;
    }
}

std::optional<ValueReader::Value> ValueReader::next()
{
    skipLeading();
    const qsizetype n = m_text.size();
    // The closing comma went with its value, so "a," gives one value, while "a,,b" gives a, an
    // empty value and b.
    if (m_pos >= n)
        return std::nullopt;
    m_valueStart = m_pos;
    Value v;
    if (m_text[m_pos] == u'"') {
        v.quoted = true;
        const qsizetype start = m_pos + 1;
        // A doubled quote is no escape: "a""b" gives a, and the rest of the field is dropped.
        // Without a closing quote the value takes all the remaining text.
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = n;
        v.text = m_text.mid(start, close - start).toString();
        m_pos = close < n ? close + 1 : n;
        skipFieldEnd();
        return v;
    }
    const qsizetype start = m_pos;
    while (m_pos < n && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    v.text = trimBlanks(m_text.mid(start, m_pos - start)).toString();
    skipFieldEnd();
    return v;
}

int ValueReader::lineAt(qsizetype pos) const
{
    int line = 1;
    for (qsizetype i = 0; i < pos && i < m_text.size(); ++i) {
        // CR LF counts once, at its LF; a CR counts only when no LF follows.
        if (m_text[i] == u'\n' || (m_text[i] == u'\r' && (i + 1 >= m_text.size() || m_text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}
