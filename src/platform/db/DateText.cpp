#include "platform/db/DateText.h"

namespace {

int digits(const char* s, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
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
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec, ms);
    if (!date.isValid() || !time.isValid())
        return false;
    *outDate = date;
    *outTime = time;
    return true;
}

QString DateText::text(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss.zzz"));
}
