/*
 * Formats numbers and dates by pattern. walk is the shared scanner: it strips escapes and quotes
 * and hands the other characters to the caller's token function, which may consume several at
 * once. format picks the path: isDatePattern decides between formatDate and formatNumber, and text
 * values are first parsed by LocaleText and come back unchanged when that fails. formatNumber
 * splits the pattern into prefix, digit places and suffix, then fills the places with the decimal
 * digits from roundedDigits.
 */
#include "platform/text/TextFormat.h"

#include "platform/error/KelError.h"
#include "platform/text/LocaleText.h"

#include <QLocale>
#include <cmath>

namespace {

bool isPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 'n':
    case 's':
        return true;
    default:
        return false;
    }
}

// Walks a pattern, calling `token` for each unescaped character and `literal` for escaped or
// quoted text.
template <typename Token, typename Literal> void walk(const QString& pattern, Token token, Literal literal)
{
    // `token` returns the index of the last character it used, and the loop steps on from there. A
    // backslash at the end of the pattern yields nothing; a quote without its partner runs to the
    // end.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                literal(QString(pattern.at(++i)));
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            literal(pattern.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            i = token(i);
        }
    }
}

// The decimal digits of |number| rounded half away from zero to `decimals` places, taken from
// its 15 significant digits: integer digits (no leading zeros) and exactly `decimals` fraction digits.
void roundedDigits(double number, int decimals, QString& intDigits, QString& fracDigits)
{
    // Working on 15 significant decimal digits hides binary noise: 1.005 is stored slightly below
    // its value, yet prints here as 1.00500000000000 and so rounds to 1.01 at two places.
    const QString e = QString::number(std::fabs(number), 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    int pointAt = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
    if (std::fabs(number) == 0.0) {
        digits = QStringLiteral("0");
        pointAt = 1;
    }
    // The number of leading digits that survive. For 0.001 at no decimals pointAt is -2, so keep
    // is negative and nothing is left; for 0.5 keep is 0 and the first digit alone decides, giving
    // 1.
    const qsizetype keep = qsizetype(pointAt) + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            // Carries through trailing nines. 9.995 at two places keeps 999, turns it into 000,
            // then gains a leading 1 and one more integer digit: 10.00.
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            }
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++pointAt;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            }
        }
    }
    // Place the digits around the decimal point.
    if (pointAt <= 0) {
        intDigits.clear();
        // Zeros fill the gap between the point and the first digit: 0.05 has a pointAt of -1 and
        // gives "05".
        fracDigits = QString(-pointAt, QLatin1Char('0')) + digits;
    } else {
        // A number longer than its 15 digits is filled up with zeros, so 1e20 gets 21 integer
        // digits.
        if (digits.size() < pointAt)
            digits += QString(pointAt - digits.size(), QLatin1Char('0'));
        intDigits = digits.left(pointAt);
        fracDigits = digits.mid(pointAt);
    }
    if (fracDigits.size() < decimals)
        fracDigits += QString(decimals - fracDigits.size(), QLatin1Char('0'));
    // A value that was rounded away can have more gap zeros than decimals were asked for.
    fracDigits.truncate(decimals);
    // Zero and pure fractions end up without an integer digit; the "0" places of the pattern bring
    // one back in formatNumber.
    while (intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// One digit place outside literal text makes it a number pattern, so the letter in "0 h" does not
// turn it into a date.
bool TextFormat::isDatePattern(const QString& pattern)
{
    bool place = false;
    bool date = false;
    walk(
        pattern,
        [&](qsizetype i) {
            const QChar c = pattern.at(i);
            place = place || isPlace(c);
            date = date || isDateLetter(c);
            return i;
        },
        [](const QString&) {});
    return date && !place;
}

QString TextFormat::formatNumber(double number, const QString& pattern)
{
    // Infinity and NaN have no digits to put into places, so the pattern is ignored for them.
    if (!std::isfinite(number))
        return QString::number(number);
    const QLocale locale;
    QString prefix, suffix, intPlaces, fracPlaces;
    bool grouping = false;
    bool hasPoint = false;
    enum
    {
        Prefix,
        Integer,
        Fraction,
        Suffix
    } state = Prefix;
    auto addLiteral = [&](const QString& text) {
        if (state == Prefix) {
            prefix += text;
        } else {
            // Literal text after the first digit place or the point closes the number: in "0 0"
            // the second zero is suffix text, not a place.
            state = Suffix;
            suffix += text;
        }
    };
    walk(
        pattern,
        [&](qsizetype i) {
            const QChar c = pattern.at(i);
            if (state != Suffix && isPlace(c)) {
                (state == Fraction ? fracPlaces : intPlaces) += c;
                if (state == Prefix)
                    state = Integer;
            } else if (state != Suffix && state != Fraction && c == QLatin1Char('.')) {
                hasPoint = true;
                state = Fraction;
            } else if (state == Integer && c == QLatin1Char(',')) {
                grouping = true;
            } else if (state == Fraction && c == QLatin1Char(',')) {
                // a grouping mark among the decimals means nothing
            } else {
                addLiteral(QString(c));
            }
            return i;
        },
        addLiteral);

    const qsizetype firstZero = intPlaces.indexOf(QLatin1Char('0'));
    // Places from the leftmost "0" on must be filled: "0##" gives 3, "#,##0" gives 1 and "###"
    // gives 0.
    const qsizetype minInt = firstZero < 0 ? 0 : intPlaces.size() - firstZero;
    const int maxFrac = int(fracPlaces.size());
    // For "0.0#" the maximum is 2 and the minimum 1. Without a "0" lastIndexOf returns -1, which
    // makes the minimum 0.
    const int minFrac = int(fracPlaces.lastIndexOf(QLatin1Char('0')) + 1);

    QString intDigits, fracDigits;
    roundedDigits(number, maxFrac, intDigits, fracDigits);
    // The sign is judged on the rounded digits, so -0.001 with "0.00" shows no minus.
    const bool negative =
        number < 0 && (!intDigits.isEmpty() || fracDigits.count(QLatin1Char('0')) != fracDigits.size());

    // Padding comes before grouping, so that the added zeros are grouped as well.
    if (intDigits.size() < minInt)
        intDigits.prepend(QString(minInt - intDigits.size(), QLatin1Char('0')));
    if (grouping) {
        const QString group = locale.groupSeparator();
        // Going from right to left keeps the positions still to come valid: 1234567 is cut at 4,
        // then at 1.
        for (qsizetype at = intDigits.size() - 3; at > 0; at -= 3)
            intDigits.insert(at, group);
    }
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    // The sign goes before the prefix, so in English -5 with "$0" gives "-$5". The decimal point
    // stays even when no decimals are left: 3 with "0.#" gives "3.".
    QString text = negative ? locale.negativeSign() : QString();
    text += prefix + intDigits;
    if (hasPoint)
        text += locale.decimalPoint() + fracDigits;
    return text + suffix;
}

QString TextFormat::formatDate(const QDateTime& date, const QString& pattern)
{
    const QLocale locale;
    const QDate d = date.date();
    const QTime t = date.time();
    QString text;
    // True while the last date token was an hour. Separators and literals do not clear it, so "mm"
    // means minutes in "hh:mm" and the month in "yyyy-mm".
    bool afterHour = false;
    walk(
        pattern,
        [&](qsizetype i) {
            const QChar c = pattern.at(i);
            const QChar lower = c.toLower();
            if (!isDateLetter(c)) {
                text += c == QLatin1Char('/') ? LocaleText::dateSeparator() : QString(c);
                return i;
            }
            // A run of one letter in mixed case is a single token, and its length picks the form:
            // "Hh" counts as "hh".
            qsizetype end = i + 1;
            while (end < pattern.size() && pattern.at(end).toLower() == lower)
                ++end;
            const qsizetype n = end - i;
            switch (lower.unicode()) {
            case 'd':
                if (n == 1)
                    text += QString::number(d.day());
                else if (n == 2)
                    text += twoDigits(d.day());
                else
                    text +=
                        locale.dayName(d.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                break;
            case 'm':
                if (afterHour && n <= 2)
                    text += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
                else if (n == 1)
                    text += QString::number(d.month());
                else if (n == 2)
                    text += twoDigits(d.month());
                else
                    text += locale.monthName(d.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
                break;
            case 'y':
                if (n == 1)
                    text += QString::number(d.dayOfYear());
                else if (n == 2)
                    text += twoDigits(d.year() % 100);
                else
                    text += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
                break;
            case 'h':
                text += n == 1 ? QString::number(t.hour()) : twoDigits(t.hour());
                break;
            case 'n':
                text += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
                break;
            case 's':
                text += n == 1 ? QString::number(t.second()) : twoDigits(t.second());
                break;
            }
            afterHour = lower == QLatin1Char('h');
            // walk adds one to the returned index, so this names the last letter of the run.
            return end - 1;
        },
        [&](const QString& literal) { text += literal; });
    return text;
}

QString TextFormat::format(const Value& value, const QString& pattern)
{
    if (value.isNull() || value.isEmpty() || value.isArray())
        return QString();
    if (pattern.isEmpty())
        return value.toString();
    if (isDatePattern(pattern)) {
        if (value.isString()) {
            const auto date = LocaleText::toDate(value);
            return date ? formatDate(*date, pattern) : value.toString();
        }
        // Only the fields are formatted: a UTC date-time carries them without the time-zone rules.
        try {
            return formatDate(QDateTime(value.datePart(), value.timePart(), Qt::UTC), pattern);
        } catch (const KelError&) {
            // A number beyond every date (Overflow) has no date to show.
            return value.toString();
        }
    }
    // Text is parsed before it is formatted: "5" with "0.00" becomes a number with two decimals,
    // while "abc" stays "abc".
    if (value.isString()) {
        const auto number = LocaleText::toNumber(value.toString());
        return number ? formatNumber(*number, pattern) : value.toString();
    }
    return formatNumber(value.toDouble(), pattern);
}
