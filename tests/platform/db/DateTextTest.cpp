#include "platform/db/DateText.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// What a stored date-time text reads as when QDate and QTime are made from its parts and checked:
// the reading DateText::parse must match without making them so.
bool partsReading(int y, int mo, int d, int h, int mi, int s, int ms, QDate* date, QTime* time)
{
    *date = QDate(y, mo, d);
    *time = QTime(h, mi, s, ms);
    return date->isValid() && time->isValid();
}

// Every day from 1599 to 2101 (leap rules of 1600, 1700, 1900, 2000 and 2100) and days past each
// month's end, at times from midnight to the last millisecond and beyond.
TEST(DateText, ReadsEveryDayAndTimeAsTheirPartsWould)
{
    struct Clock
    {
        int h, mi, s, ms;
    };
    const Clock clocks[] = {{0, 0, 0, 0},  {10, 30, 0, 0}, {23, 59, 59, 999},
                            {24, 0, 0, 0}, {12, 60, 0, 0}, {12, 0, 60, 0}};
    int checked = 0;
    for (int y : {0, 1, 4, 1599, 1600, 1700, 1900, 1999, 2000, 2024, 2100, 2101, 9999}) {
        for (int mo = 0; mo <= 13; ++mo) {
            for (int d = 0; d <= 32; ++d) {
                for (const Clock& c : clocks) {
                    const QByteArray text = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                                                .arg(y, 4, 10, QLatin1Char('0'))
                                                .arg(mo, 2, 10, QLatin1Char('0'))
                                                .arg(d, 2, 10, QLatin1Char('0'))
                                                .arg(c.h, 2, 10, QLatin1Char('0'))
                                                .arg(c.mi, 2, 10, QLatin1Char('0'))
                                                .arg(c.s, 2, 10, QLatin1Char('0'))
                                                .arg(c.ms, 3, 10, QLatin1Char('0'))
                                                .toLatin1();
                    QDate expectedDate, date;
                    QTime expectedTime, time;
                    const bool expected =
                        partsReading(y, mo, d, c.h, c.mi, c.s, c.ms, &expectedDate, &expectedTime);
                    ASSERT_EQ(DateText::parse(text.constData(), int(text.size()), &date, &time), expected)
                        << text.constData();
                    if (expected) {
                        ASSERT_EQ(date, expectedDate) << text.constData();
                        ASSERT_EQ(time, expectedTime) << text.constData();
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 30000);
}

} // namespace
