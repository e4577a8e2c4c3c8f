/*
 * Answers locale questions through the formatter or QLocale: the minus sign and decimal separator
 * are cut out of numbers TextFormat has formatted, so they match its output. Values that do not
 * convert to a date give nullopt instead of an error.
 */
#include "platform/text/LocaleText.h"

#include "platform/error/KelError.h"
#include "platform/text/TextFormat.h"

#include <QLocale>

QString LocaleText::negativeSign()
{
    return TextFormat::formatNumber(-1, QStringLiteral("0")).left(1);
}

QString LocaleText::decimalSeparator()
{
    return TextFormat::formatNumber(0, QStringLiteral("0.0")).mid(1, 1);
}

QString LocaleText::groupSeparator()
{
    return QLocale().groupSeparator();
}

QString LocaleText::dateSeparator()
{
    const QString shortForm = QLocale().dateFormat(QLocale::ShortFormat);
    // The search ends at the first blank or comma, so "dd/MM/yyyy" gives "/" and a later time part
    // is not looked at.
    for (QChar c : shortForm) {
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'))
            return QString(c);
        if (c.isSpace() || c == QLatin1Char(','))
            break;
    }
    return QStringLiteral("/");
}

std::optional<double> LocaleText::toNumber(const QString& text)
{
    return parseNumber(text);
}

std::optional<QDateTime> LocaleText::toDate(const Value& value)
{
    if (value.isNull() || value.isArray())
        return std::nullopt;
    try {
        return value.toDateTime();
    } catch (const KelError&) {
        return std::nullopt;
    }
}
