/*
 * Checks the variant type that holds empty, Null, numbers, texts, dates and arrays, and converts
 * between them by the classic runtime's rules. Conversions that cannot be done throw a KelError,
 * whose number the tests compare where it matters. Dates are also read as serial numbers, counted
 * in days from 30 December 1899 with the time as the fraction.
 */
#include "platform/value/Value.h"
#include "platform/error/KelError.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct LongCase
{
    Value input;
    qint64 expected;
};

TEST(Value, WholeNumbersRoundHalfToEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. True counts as -1, and texts
    // may carry blanks or an exponent.
    const LongCase cases[] = {
        {Value("2.5"), 2},    {Value("3.5"), 4}, {Value("-2.5"), -2}, {Value(0.5), 0},      {Value(1.5), 2},
        {Value("  42 "), 42}, {Value(), 0},      {Value(true), -1},   {Value("1e3"), 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.input.toLong(), c.expected) << c.input.toString().toStdString();
}

TEST(Value, NullAndEmptyConvertAsTheRuntimeDoes)
{
    EXPECT_EQ(Value().toString(), QString());
    EXPECT_EQ(Value().toDouble(), 0.0);
    EXPECT_FALSE(Value().toBool());
    try {
        (void)Value::null().toString();
        // Reached if nothing was thrown; without it, a conversion that wrongly succeeds would pass
        // unnoticed.
        FAIL() << "Null converted to text";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), 94);
    }
    EXPECT_THROW((void)Value("abc").toLong(), KelError);
    // Appended to "", Null reads as empty text; other values as their text.
    EXPECT_EQ(Value::null().toText(), QString());
    EXPECT_EQ(Value().toText(), QString());
    EXPECT_EQ(Value(QStringLiteral("two")).toText(), QStringLiteral("two"));
}

TEST(Value, DoublesUseTheLocaleDecimalSeparator)
{
    // A default-constructed QLocale takes the current default, which is put back below because it
    // is global to the process.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(Value(1.25).toString(), QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(Value("1,25").toDouble(), 1.25);
    // Under the Dutch locale a point is still read as a decimal separator, not as a thousands
    // separator.
    EXPECT_DOUBLE_EQ(Value("1.25").toDouble(), 1.25);
    QLocale::setDefault(saved);
    EXPECT_EQ(Value(1.25).toString(), QStringLiteral("1.25"));
}

TEST(Value, DatesRoundTripThroughTheSerialNumber)
{
    const QDateTime dt(QDate(2021, 3, 4), QTime(12, 0));
    // Noon is half a day, hence the .5 after day 44259.
    EXPECT_DOUBLE_EQ(Value(dt).toOleDate(), 44259.5);
    EXPECT_EQ(Value::fromOleDate(44259.5), dt);
    EXPECT_EQ(Value::fromOleDate(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Texts are read day first: this is 4 March, not 3 April.
    EXPECT_EQ(Value("04/03/2021").toDateTime().date(), QDate(2021, 3, 4));
    EXPECT_EQ(Value(dt).toString(), QStringLiteral("04/03/2021 12:00:00"));
}

TEST(Value, SerialsBeyondAnyDateOverflow)
{
    // Infinity and NaN are included because neither can be turned into a day count; they must
    // raise the same error 6 as merely huge serials.
    const double serials[] = {1e308,
                              -1e308,
                              1e12,
                              -1e12,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double serial : serials) {
        try {
            (void)Value(serial).toDateTime();
            ADD_FAILURE() << "no error for " << serial;
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), 6) << serial;
            EXPECT_EQ(e.description(), QStringLiteral("Overflow")) << serial;
        }
    }
    // The classic calendar's last day still reads.
    EXPECT_EQ(Value::fromOleDate(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
}

TEST(Value, DatesKeepTheirFieldsThroughEveryConversion)
{
    const QDateTime dt(QDate(1899, 12, 29), QTime(6, 0));
    const Value v(dt);
    EXPECT_EQ(v.toDateTime(), dt);
    EXPECT_EQ(v.toDateTime().timeSpec(), Qt::LocalTime);
    // Before day 0 the fraction still counts forward within the day: 29 December is -1 and six
    // o'clock adds .25 to the magnitude, giving -1.25 rather than -0.75.
    EXPECT_DOUBLE_EQ(v.toOleDate(), -1.25);
    EXPECT_EQ(v, Value(QDateTime(QDate(1899, 12, 29), QTime(6, 0))));
    EXPECT_NE(v, Value(QDateTime(QDate(1899, 12, 29), QTime(6, 0, 1))));
    // Two invalid dates compare equal, and an invalid date stays invalid when read back.
    EXPECT_EQ(Value(QDateTime()), Value(QDateTime()));
    EXPECT_FALSE(Value(QDateTime()).toDateTime().isValid());
}

TEST(Value, ArraysKeepTheirBoundsAndCopyOnWrite)
{
    const Value marker = Value::emptyMarkerArray();
    // Both bounds are -1 and yet the count is 0, so the usual upper - lower + 1 does not hold for
    // this marker.
    EXPECT_EQ(marker.lowerBound(), -1);
    EXPECT_EQ(marker.upperBound(), -1);
    EXPECT_EQ(marker.count(), 0);

    Value a(ValueList{1, "two"});
    Value b = a;
    // Writing through the copy must detach it, or a would read 5 as well.
    b[0] = 5;
    EXPECT_EQ(a.at(0).toLong(), 1);
    EXPECT_EQ(b.at(0).toLong(), 5);
    // Growing to bounds 0 to 3 keeps the old elements and fills the new ones with empty values;
    // index 4 is outside and throws.
    b.redimPreserve(0, 3);
    EXPECT_EQ(b.upperBound(), 3);
    EXPECT_EQ(b.at(1).toString(), QStringLiteral("two"));
    EXPECT_TRUE(b.at(3).isEmpty());
    EXPECT_THROW((void)b.at(4), KelError);
}

} // namespace
