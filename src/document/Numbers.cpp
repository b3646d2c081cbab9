#include "document/Numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Numbers {

std::optional<double> ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain ASCII decimal syntax: strtod would also take "inf", "nan" and hex.
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    const QByteArray ascii = t.toLatin1();
    char* end = nullptr;
    // A number too large for a double comes back as an infinity: it is a
    // number, only out of every range.
    return std::strtod(ascii.constData(), &end);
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

std::optional<qint16> ParseInt16(const QString& text)
{
    auto v = ParseNumber(text);
    return v ? ToInt16(*v) : std::nullopt;
}

std::optional<qint32> ParseInt32(const QString& text)
{
    auto v = ParseNumber(text);
    return v ? ToInt32(*v) : std::nullopt;
}

std::optional<float> ParseSingle(const QString& text)
{
    auto v = ParseNumber(text);
    if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*v);
}

QString FormatSingle(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    // %g with 7 digits gives the plain form whenever 7 digits can show it.
    QString s = QString::number(double(value), 'g', 7);
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    // Exponent as E, sign and at least two digits (1E+07, 1.5E-12).
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QChar sign = u'+';
    if (exp.startsWith(u'-') || exp.startsWith(u'+')) {
        sign = exp[0];
        exp.remove(0, 1);
    }
    while (exp.size() > 2 && exp.startsWith(u'0'))
        exp.remove(0, 1);
    if (exp.size() < 2)
        exp.prepend(u'0');
    return mant + u'E' + sign + exp;
}

}  // namespace Numbers
