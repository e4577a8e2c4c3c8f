/*
 * Judges typed text as a number by reading it twice and comparing the results. check first turns
 * points into the locale's decimal separator, then localeReading interprets signs, brackets,
 * currency and grouping, while plainReading takes only the leading plain number. Input passes when
 * both readings agree and the value lies within the limits, so notations that only the locale
 * reading understands are generally refused.
 */
#include "catalogue/NumberCheck.h"

#include <QChar>

namespace NumberCheck {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x00A0);
}

QString trimmedBlanks(QString text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool takePrefix(QString& text, const QString& prefix)
{
    // An empty prefix would match every text, so it counts as absent; the text changes only when
    // true is returned.
    if (prefix.isEmpty() || !text.startsWith(prefix))
        return false;
    text = trimmedBlanks(text.mid(prefix.size()));
    return true;
}

bool takeSuffix(QString& text, const QString& suffix)
{
    if (suffix.isEmpty() || !text.endsWith(suffix))
        return false;
    text = trimmedBlanks(text.left(text.size() - suffix.size()));
    return true;
}

// The exponent whose letter stands at `letter`: its sign and digits go onto `plain` after an "e"
// and the index after it is given; without a digit nothing is added and -1 is given.
int readExponent(const QString& text, int letter, QString& plain)
{
    // Collected apart so that a failed exponent, as in "5e", leaves the caller's digits untouched.
    QString exponent = QStringLiteral("e");
    int j = letter + 1;
    if (j < text.size() && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
        exponent += text.at(j++);
    const int first = j;
    while (j < text.size() && text.at(j).isDigit())
        exponent += text.at(j++);
    if (j == first)
        return -1;
    plain += exponent;
    return j;
}

} // namespace

std::optional<double> localeReading(const QString& input, const Separators& separators)
{
    QString text = trimmedBlanks(input);
    bool negative = false;
    // Brackets mean negative, and a sign inside flips that again: "(5)" gives -5 and "(-5)" gives
    // 5.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = trimmedBlanks(text.mid(1, text.size() - 2));
    }
    // Currency may stand before the sign or after it, but is taken once: when found here, the
    // later attempt is skipped.
    const bool currencyFirst = takePrefix(text, separators.currency);
    for (const QChar sign : {QLatin1Char('-'), QLatin1Char('+')}) {
        if (text.startsWith(sign)) {
            negative = negative != (sign == QLatin1Char('-'));
            text = trimmedBlanks(text.mid(1));
            // One sign at most is removed; in "-5-" the second remains and makes the reading fail
            // at the end.
            break;
        }
        if (text.endsWith(sign)) {
            negative = negative != (sign == QLatin1Char('-'));
            text = trimmedBlanks(text.left(text.size() - 1));
            break;
        }
    }
    if (!currencyFirst && !takePrefix(text, separators.currency))
        takeSuffix(text, separators.currency);

    // Digits with grouping in the whole part, one decimal separator, an optional exponent.
    QString plain;
    bool digits = false;
    bool decimal = false;
    int i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            plain += c;
            digits = true;
        } else if (!decimal && !separators.decimal.isEmpty() &&
                   QStringView(text).mid(i).startsWith(separators.decimal)) {
            plain += QLatin1Char('.');
            decimal = true;
            // The loop adds one itself, so a separator of several characters advances by its
            // length less one.
            i += int(separators.decimal.size()) - 1;
        } else if (!decimal && digits && !separators.thousand.isEmpty() &&
                   QStringView(text).mid(i).startsWith(separators.thousand)) {
            // Group widths are not checked: with a comma for grouping, "1,2" reads as 12.
            i += int(separators.thousand.size()) - 1;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        const int end = readExponent(text, i, plain);
        if (end < 0)
            return std::nullopt;
        i = end;
    }
    // Leftover characters reject the whole text, whereas plainReading would take 12 from "12abc".
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    // The conversion also reports failure on overflow, so "1e999" is no number.
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

double plainReading(const QString& text)
{
    QString plain;
    int i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() &&
               (isBlank(text.at(i)) || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        plain += text.at(i++);
    bool digits = false;
    bool point = false;
    for (;; ++i) {
        // Blanks and line breaks between digits are skipped, so "1 2" reads as 12.
        skipBlanks();
        if (i >= text.size())
            break;
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            plain += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // The result can be ignored, because a letter without digits adds nothing: "5d" stays 5.
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E') ||
                            text.at(i) == QLatin1Char('d') || text.at(i) == QLatin1Char('D')))
        readExponent(text, i, plain);
    return plain.toDouble();
}

int check(const QString& input, bool decimals, double minimum, double maximum, const Separators& separators)
{
    QString text = input;
    // A typed point always means decimals, even where the locale groups with it: with a comma as
    // decimal separator, "1.234" becomes "1,234" and reads as 1.234, not 1234.
    text.replace(QLatin1Char('.'), separators.decimal);
    const std::optional<double> number = localeReading(text, separators);
    if (!number)
        return NotANumber;
    // localeReading accepts exponents and grouping, so they have to be refused here.
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive) ||
        (!separators.thousand.isEmpty() && text.contains(separators.thousand)))
        return NotANumber;
    // The separator alone decides, so "5.0" is refused when decimals are not allowed, although its
    // value is whole.
    if (!decimals && !separators.decimal.isEmpty() && text.contains(separators.decimal))
        return NotPlain;
    QString plain = text;
    if (!separators.decimal.isEmpty())
        plain.replace(separators.decimal, QStringLiteral("."));
    // "5-" reads as -5 by locale but 5 plainly, and "(5)" as -5 against 0, so both are refused;
    // "-5" agrees.
    if (plainReading(plain) != *number)
        return NotPlain;
    // Both limits are themselves allowed: with 0 and 10, 10 passes and 11 does not.
    if (*number < minimum || *number > maximum)
        return OutOfRange;
    return Valid;
}

} // namespace NumberCheck
