// The number and date patterns: whatever the pattern and the value, formatting ends without a
// fault; a number shown with digit places reads back as the number rounded to its decimals; a
// date and time shown with day, month, year, hour, minute and second fields read back as those.
//
// Input: byte 0 picks the check (bits 0-1) and the locale (bits 2-3).
//  - check 0: a pattern and a text (UTF-8) apart at the first NUL; the text is formatted as
//    itself, as the number it reads as and as the date it reads as.
//  - check 1: 8 bytes of a double, then the integer places, grouping and decimals of the pattern.
//  - check 2: year (2 bytes), month, day, hour, minute, second, then the pattern's order.

#include "platform/text/LocaleText.h"
#include "platform/text/TextFormat.h"
#include "platform/value/Value.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fault(const char* what, const QString& pattern, const QString& input, const QString& shown)
{
    std::fprintf(stderr, "FAULT: %s\n  pattern: [%s]\n  input:   [%s]\n  shown:   [%s]\n", what,
                 pattern.toUtf8().constData(), input.toUtf8().constData(), shown.toUtf8().constData());
    std::abort();
}

void anyPattern(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QString pattern = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    const QString text = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));
    TextFormat::isDatePattern(pattern);
    const QString shown = TextFormat::format(Value(text), pattern);
    if (pattern.isEmpty() && shown != text)
        fault("an empty pattern changes the text", pattern, text, shown);
    if (const auto number = LocaleText::toNumber(text)) {
        TextFormat::format(Value(*number), pattern);
        TextFormat::formatNumber(*number, pattern);
    }
    if (const auto date = LocaleText::toDate(Value(text)))
        TextFormat::formatDate(*date, pattern);
}

// A pattern of digit places: `places` integer places ('#' until the first '0'), a grouping mark
// when asked, and `decimals` decimal places of which the first `forced` are '0'.
void numberRoundTrip(const uint8_t* data, size_t size)
{
    if (size < 11)
        return;
    double number;
    std::memcpy(&number, data, sizeof number);
    if (!std::isfinite(number))
        return;
    const int places = data[8] % 8;
    const int hashes = places == 0 ? 0 : (data[8] >> 3) % (places + 1);
    const bool grouping = (data[8] & 0x80) != 0 && places >= 2;
    const bool point = (data[9] & 0x80) != 0;
    const int decimals = point ? data[9] % 24 : 0;
    const int forced = decimals == 0 ? 0 : data[10] % (decimals + 1);

    QString pattern = QString(hashes, QLatin1Char('#')) + QString(places - hashes, QLatin1Char('0'));
    if (grouping)
        pattern.insert(1, QLatin1Char(','));
    if (point)
        pattern += QLatin1Char('.') + QString(forced, QLatin1Char('0')) +
                   QString(decimals - forced, QLatin1Char('#'));
    const QString shown = TextFormat::formatNumber(number, pattern);
    const QString input = QString::number(number, 'g', 17);

    const QLocale locale;
    QString text = shown;
    const bool negative = text.startsWith(locale.negativeSign());
    if (negative)
        text.remove(0, locale.negativeSign().size());
    QString intPart = text;
    QString fracPart;
    if (point) {
        const qsizetype at = text.indexOf(locale.decimalPoint());
        if (at < 0)
            fault("the decimal separator is missing", pattern, input, shown);
        intPart = text.left(at);
        fracPart = text.mid(at + locale.decimalPoint().size());
    }
    if (grouping && !intPart.isEmpty()) {
        const QStringList groups = intPart.split(locale.groupSeparator());
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups[i].size() > 3 || (i > 0 && groups[i].size() != 3) || groups[i].isEmpty())
                fault("the digits are not grouped by three", pattern, input, shown);
        }
        intPart = groups.join(QString());
    }
    for (const QString& digits : {intPart, fracPart}) {
        for (QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                fault("a place shows no digit", pattern, input, shown);
        }
    }
    if (intPart.size() < places - hashes)
        fault("fewer integer digits than forced", pattern, input, shown);
    if (fracPart.size() < forced || fracPart.size() > decimals)
        fault("decimals outside the places", pattern, input, shown);

    const QString plain = (intPart.isEmpty() ? QStringLiteral("0") : intPart) + QLatin1Char('.') + fracPart;
    // In long double: 15 significant digits of the largest doubles lie beyond the double range.
    const long double back = std::strtold(plain.toLatin1().constData(), nullptr);
    const long double magnitude = std::fabs(number);
    const long double allowed = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L) + magnitude * 1e-14L;
    if (std::fabs(back - magnitude) > allowed)
        fault("the number shown is not the number rounded", pattern, input, shown);
    if (negative != (number < 0 && back != 0))
        fault("the sign shown is wrong", pattern, input, shown);
}

void dateRoundTrip(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    const int year = 1 + (data[0] | (data[1] << 8)) % 9999;
    const int month = 1 + data[2] % 12;
    const QDate first(year, month, 1);
    const QDate date(year, month, 1 + data[3] % first.daysInMonth());
    const QTime time(data[4] % 24, data[5] % 60, data[6] % 60);
    const QDateTime moment(date, time, Qt::UTC);
    // Field letters in any case, written the way the screens write them.
    const char* const patterns[] = {"dd/mm/yyyy hh:nn:ss", "yyyy-mm-dd hh:mm:ss", "yyyymmdd Hh:Nn:Ss",
                                    "DD.MM.YYYY HH:NN:SS"};
    const QString pattern = QString::fromLatin1(patterns[data[7] % 4]);
    const QString shown = TextFormat::formatDate(moment, pattern);
    const QString input = moment.toString(Qt::ISODate);

    QList<int> fields;
    QString digits;
    for (QChar c : shown + QLatin1Char(' ')) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (!digits.isEmpty()) {
            fields << digits.toInt();
            digits.clear();
        }
    }
    QList<int> expected;
    if (pattern.startsWith(QLatin1String("yyyymmdd")))
        expected = {year * 10000 + month * 100 + date.day(), time.hour(), time.minute(), time.second()};
    else if (pattern.startsWith(QLatin1String("yyyy")))
        expected = {year, month, date.day(), time.hour(), time.minute(), time.second()};
    else
        expected = {date.day(), month, year, time.hour(), time.minute(), time.second()};
    if (fields != expected)
        fault("the date shown does not read back", pattern, input, shown);
}

const QLocale::Language Languages[] = {QLocale::English, QLocale::German, QLocale::French, QLocale::Swedish};
const QLocale::Territory Territories[] = {QLocale::UnitedStates, QLocale::Germany, QLocale::France,
                                          QLocale::Sweden};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int locale = (data[0] >> 2) & 3;
    QLocale::setDefault(QLocale(Languages[locale], Territories[locale]));
    switch (data[0] & 3) {
    case 0:
        anyPattern(data + 1, size - 1);
        break;
    case 1:
        numberRoundTrip(data + 1, size - 1);
        break;
    default:
        dateRoundTrip(data + 1, size - 1);
        break;
    }
    return 0;
}
