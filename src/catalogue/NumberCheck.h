#pragma once

#include <QString>
#include <optional>

// The catalogue's check of a number typed into a text box, apart from the box: the text is read
// by the locale's rules (which take digit grouping, a currency sign, a sign before or after, a
// negative amount in brackets and an exponent), and then refused when it holds an exponent or the
// thousands separator, a decimal separator where only whole numbers go, or anything its plain
// reading (a point as decimal point, blanks skipped, stopping at the first character that cannot
// go on) reads otherwise; last the range. A "." typed stands for the locale's decimal separator.
namespace NumberCheck {

constexpr int Valid = 0;
constexpr int NotANumber = 2131;
constexpr int OutOfRange = 2132;
constexpr int NotPlain = 2134;

struct Separators
{
    QString decimal;
    QString thousand;
    // The locale's currency sign, which its reading takes before or after the number.
    QString currency;
};

// 0 when the text passes, else 2131, 2132 or 2134. `decimals` false takes whole numbers only.
int check(const QString& text, bool decimals, double minimum, double maximum, const Separators& separators);

// The locale's reading of a text; nothing when it is no number.
std::optional<double> localeReading(const QString& text, const Separators& separators);
// The plain reading: 0 when no digit leads.
double plainReading(const QString& text);

} // namespace NumberCheck
