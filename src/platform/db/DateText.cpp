#include "platform/db/DateText.h"

namespace {

// The number the n digits at s spell out, -1 when one is no digit; unrolled for the two and four
// digits of a stored date-time.
int digits(const char* s, int n)
{
    int v = 0;
    unsigned bad = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(s[i])) - unsigned('0');
        bad |= digit > 9 ? 1u : 0u;
        v = v * 10 + int(digit);
    }
    return bad ? -1 : v;
}

bool leapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The day of a valid date of the proleptic Gregorian calendar (years 1 to 9999) as QDate counts
// it, worked out here: making the QDate from its parts costs more than the rest of a row's read.
qint64 julianDay(int y, int m, int d)
{
    const int a = (14 - m) / 12;
    const qint64 y2 = qint64(y) + 4800 - a;
    const int m2 = m + 12 * a - 3;
    return d + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045;
}

} // namespace

bool DateText::parse(const char* s, int n, QDate* outDate, QTime* outTime)
{
    if (n < 10 || s[4] != '-' || s[7] != '-')
        return false;
    const int y = digits(s, 4), mo = digits(s + 5, 2), d = digits(s + 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n > 10) {
        if ((s[10] != ' ' && s[10] != 'T') || n < 16 || s[13] != ':')
            return false;
        h = digits(s + 11, 2);
        mi = digits(s + 14, 2);
        if (n >= 19 && s[16] == ':')
            sec = digits(s + 17, 2);
        if (n > 20 && s[19] == '.') {
            int scale = 100;
            for (int i = 20; i < n && i < 23 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
                ms += (s[i] - '0') * scale;
        }
        if (h < 0 || mi < 0 || sec < 0)
            return false;
    }
    // The checks QDate and QTime make of their parts.
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] + (mo == 2 && leapYear(y) ? 1 : 0))
        return false;
    if (h > 23 || mi > 59 || sec > 59)
        return false;
    *outDate = QDate::fromJulianDay(julianDay(y, mo, d));
    *outTime = QTime::fromMSecsSinceStartOfDay(((h * 60 + mi) * 60 + sec) * 1000 + ms);
    return true;
}

QString DateText::text(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss.zzz"));
}
