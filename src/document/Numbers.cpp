#include "document/Numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Numbers {

namespace {

// Plain ASCII decimal syntax, looked through by hand: from_chars would also
// take "inf" and "nan". Keeps where the first significant digit stands
// relative to the point, so an out-of-range number can be told as too large
// or too small.
class DecimalScan {
public:
    explicit DecimalScan(const QString& t) : m_t(t), m_n(t.size()) {}

    // A sign, digits, a point and digits; false without any digit.
    bool mantissa()
    {
        m_negative = m_i < m_n && m_t[m_i] == u'-';
        if (m_i < m_n && (m_t[m_i] == u'+' || m_t[m_i] == u'-'))
            ++m_i;
        m_mantissaStart = m_i;
        qsizetype digits = 0;
        bool significant = false;
        while (digit(m_i)) {
            significant = significant || m_t[m_i] != u'0';
            m_order += significant ? 1 : 0;
            ++m_i;
            ++digits;
        }
        if (m_i < m_n && m_t[m_i] == u'.') {
            ++m_i;
            while (digit(m_i)) {
                if (!significant && m_t[m_i] == u'0')
                    --m_order;
                significant = significant || m_t[m_i] != u'0';
                ++m_i;
                ++digits;
            }
        }
        return digits > 0;
    }

    // "e" or "E", a sign and digits, if there is one; false for an "e" without digits.
    bool exponent()
    {
        if (m_i >= m_n || (m_t[m_i] != u'e' && m_t[m_i] != u'E'))
            return true;
        ++m_i;
        const bool minus = m_i < m_n && m_t[m_i] == u'-';
        if (m_i < m_n && (m_t[m_i] == u'+' || m_t[m_i] == u'-'))
            ++m_i;
        if (!digit(m_i))
            return false;
        while (digit(m_i)) {
            m_exponent = std::min<qint64>(m_exponent * 10 + (m_t[m_i].unicode() - u'0'), 100000);
            ++m_i;
        }
        m_exponent = minus ? -m_exponent : m_exponent;
        return true;
    }

    bool atEnd() const { return m_i == m_n; }
    bool negative() const { return m_negative; }
    qsizetype mantissaStart() const { return m_mantissaStart; }
    // Above 0: the number is at least 1 (too large when out of range); else below 1.
    qint64 magnitude() const { return m_order + m_exponent; }

private:
    bool digit(qsizetype k) const { return k < m_n && m_t[k] >= u'0' && m_t[k] <= u'9'; }

    const QString& m_t;
    const qsizetype m_n;
    qsizetype m_i = 0;
    bool m_negative = false;
    qsizetype m_mantissaStart = 0;
    qsizetype m_order = 0;
    qint64 m_exponent = 0;
};

}  // namespace

std::optional<double> ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    DecimalScan scan(t);
    if (!scan.mantissa() || !scan.exponent() || !scan.atEnd())
        return std::nullopt;
    // from_chars reads the C locale's form whatever the process's locale is
    // (strtod would stop at the period under de_DE); it takes no plus sign.
    const QByteArray ascii = t.mid(scan.mantissaStart()).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (end != ascii.constData() + ascii.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // A number too large for a double is an infinity: a number, only out
        // of every range. One too small is zero.
        value = scan.magnitude() > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return scan.negative() ? -value : value;
}

QString PeriodForm(const QString& typed, const QString& decimalPoint)
{
    // An input method commits full-width digits, signs, stops and spaces by
    // default: their compatibility forms are the ASCII ones.
    QString text = typed.normalized(QString::NormalizationForm_KC);
    // One comma and no period: the user's decimal comma, never a thousands mark.
    if (decimalPoint != QLatin1String(",") || text.count(u',') != 1 || text.contains(u'.'))
        return text;
    return text.replace(u',', u'.');
}

std::optional<double> ParseTyped(const QString& text, const QString& decimalPoint)
{
    return ParseNumber(PeriodForm(text, decimalPoint));
}

double RoundHalfEven(double value)
{
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}

template <typename T>
static std::optional<T> toInt(double value)
{
    const double r = RoundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

std::optional<qint16> ToInt16(double value) { return toInt<qint16>(value); }
std::optional<qint32> ToInt32(double value) { return toInt<qint32>(value); }

std::optional<float> ToSingle(double value)
{
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<float> ParseSingle(const QString& text)
{
    auto v = ParseNumber(text);
    return v ? ToSingle(*v) : std::nullopt;
}

QString FormatSingle(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    // %g with 7 digits gives the plain form whenever 7 digits can show it;
    // QString::number writes the C locale's form whatever the process's locale.
    QString s = QString::number(double(value), 'g', 7);
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    // Exponent as E and sign; QString::number already gives two digits (1E+07, 1.5E-12).
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QChar sign = u'+';
    if (exp.startsWith(u'-') || exp.startsWith(u'+')) {
        sign = exp[0];
        exp.remove(0, 1);
    }
    return mant + u'E' + sign + exp;
}

}  // namespace Numbers
