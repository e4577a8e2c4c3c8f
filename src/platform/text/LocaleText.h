#pragma once

#include "platform/value/Value.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Numbers and dates read and written by the current locale: QLocale's default, the one Value
// reads text by. Tests switch it with QLocale::setDefault.
class LocaleText
{
public:
    // First character of minus one formatted with the pattern "0".
    static QString negativeSign();
    // Second character of zero formatted with the pattern "0.0".
    static QString decimalSeparator();
    // The digit grouping character ("," in English).
    static QString groupSeparator();
    // The separator the pattern character "/" stands for: the one of the locale's short date
    // form when it is "/", "." or "-", else "/".
    static QString dateSeparator();

    // Text read as a number: blanks around, a sign, the locale's decimal separator or a point,
    // an exponent. nullopt when it is not a number.
    static std::optional<double> toNumber(const QString& text);
    // A value read as a date the way Value converts it: a date, a date text (dd/mm/yyyy,
    // yyyy-mm-dd, with or without a time) or a serial number. nullopt when it is none.
    static std::optional<QDateTime> toDate(const Value& value);
};
