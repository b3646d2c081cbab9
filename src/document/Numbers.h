#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Numbers as the label file, the CSV file and the editors take them from text.
namespace Numbers {

// A decimal number with optional sign, fraction and exponent (".5", "-2.5E+01").
// Blanks around it are allowed; anything else is not a number. A number too
// large for a double gives an infinity of its sign, which no range holds.
// Never depends on the process's locale: the file's form everywhere.
std::optional<double> ParseNumber(const QString& text);

// A number as a user types it into a box: the file's form ("2.5"), or with the
// decimal comma of the user's own locale ("2,5" where `decimalPoint` is ",").
std::optional<double> ParseTyped(const QString& text, const QString& decimalPoint);
// The text in the file's form: a comma as the period where `decimalPoint` is
// "," and the text has that one comma and no period; else the text unchanged.
QString PeriodForm(const QString& text, const QString& decimalPoint);

// Nearest whole number, a half to the even neighbour; nullopt when out of range.
std::optional<qint16> ToInt16(double value);
std::optional<qint32> ToInt32(double value);
std::optional<float> ParseSingle(const QString& text);
// nullopt beyond the largest single.
std::optional<float> ToSingle(double value);

// Half to even, as a double (used for print offsets).
double RoundHalfEven(double value);

// Period, at most 7 significant digits, no trailing zeros, exponent only when
// 7 plain digits cannot show the value: 0, 30, 2.5, 0.5, 1E+07, 1E-05.
QString FormatSingle(float value);

}  // namespace Numbers
