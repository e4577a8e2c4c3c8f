#pragma once

#include "platform/value/Value.h"

#include <QString>

// The format patterns the screens write:
//  - numbers: "0" (a digit always shown), "#" (a digit shown when significant), "." (the
//    locale's decimal separator), "," between digit places (the locale's digit grouping), as in
//    "###0", "###0.00", "#,##0.00", "0.0", "0##", "0000". A "0" forces every digit place right
//    of it, so "0##" shows 9 as "009". Rounding is half away from zero on the decimal digits.
//  - dates: d dd (day), m mm (month; minutes right after an hour), mmm mmmm (month names), yy
//    yyyy, h hh (24-hour), n nn (minutes), s ss, ddd dddd (day names), letters in any case;
//    "/" is the locale's date separator, as in "dd/mm/yyyy", "yyyy-mm-dd", "yyyymmdd Hh:Nn:Ss".
//  - everywhere: a backslash makes the next character literal ("dd\/mm\/yyyy"), text in double
//    quotes is literal, other characters stand for themselves.
// A value the pattern cannot show (a text that is no number for a number pattern, no date for a
// date pattern) comes back as its own text; Null and Empty give empty text.
class TextFormat
{
public:
    static QString format(const Value& value, const QString& pattern);
    static QString formatNumber(double number, const QString& pattern);
    static QString formatDate(const QDateTime& date, const QString& pattern);
    // True when the pattern shows a date (its tokens are date and time letters, no digit places).
    static bool isDatePattern(const QString& pattern);
};
