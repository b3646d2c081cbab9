#include "document/Numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Numbers {

std::optional<double> ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain ASCII decimal syntax: from_chars would also take "inf" and "nan".
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    const bool negative = i < n && t[i] == u'-';
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype mantissaStart = i;
    // Where the first significant digit stands relative to the point, so an
    // out-of-range number can be told as too large or too small.
    qsizetype digits = 0, order = 0;
    bool significant = false;
    while (digit(i)) {
        significant = significant || t[i] != u'0';
        order += significant ? 1 : 0;
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (digit(i)) {
            if (!significant && t[i] == u'0')
                --order;
            significant = significant || t[i] != u'0';
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        const bool minus = i < n && t[i] == u'-';
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i)) {
            exponent = std::min<qint64>(exponent * 10 + (t[i].unicode() - u'0'), 100000);
            ++i;
        }
        exponent = minus ? -exponent : exponent;
    }
    if (i != n)
        return std::nullopt;
    // from_chars reads the C locale's form whatever the process's locale is
    // (strtod would stop at the period under de_DE); it takes no plus sign.
    const QByteArray ascii = t.mid(mantissaStart).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (end != ascii.constData() + ascii.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // A number too large for a double is an infinity: a number, only out
        // of every range. One too small is zero.
        value = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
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
