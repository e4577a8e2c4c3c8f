#include "platform/error/KelError.h"
#include "platform/value/Value.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct LongCase
{
    Value input;
    qint64 expected;
};

TEST(Value, WholeNumbersRoundHalfToEven)
{
    const LongCase cases[] = {
        {Value("2.5"), 2}, {Value("3.5"), 4}, {Value("-2.5"), -2}, {Value(0.5), 0}, {Value(1.5), 2},
        {Value("  42 "), 42}, {Value(), 0}, {Value(true), -1}, {Value("1e3"), 1000},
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
        FAIL() << "Null converted to text";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), 94);
    }
    EXPECT_THROW((void)Value("abc").toLong(), KelError);
}

TEST(Value, DoublesUseTheLocaleDecimalSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(Value(1.25).toString(), QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(Value("1,25").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Value("1.25").toDouble(), 1.25);
    QLocale::setDefault(saved);
    EXPECT_EQ(Value(1.25).toString(), QStringLiteral("1.25"));
}

TEST(Value, DatesRoundTripThroughTheSerialNumber)
{
    const QDateTime dt(QDate(2021, 3, 4), QTime(12, 0));
    EXPECT_DOUBLE_EQ(Value(dt).toOleDate(), 44259.5);
    EXPECT_EQ(Value::fromOleDate(44259.5), dt);
    EXPECT_EQ(Value::fromOleDate(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(Value("04/03/2021").toDateTime().date(), QDate(2021, 3, 4));
    EXPECT_EQ(Value(dt).toString(), QStringLiteral("04/03/2021 12:00:00"));
}

TEST(Value, ArraysKeepTheirBoundsAndCopyOnWrite)
{
    const Value marker = Value::emptyMarkerArray();
    EXPECT_EQ(marker.lowerBound(), -1);
    EXPECT_EQ(marker.upperBound(), -1);
    EXPECT_EQ(marker.count(), 0);

    Value a(ValueList{1, "two"});
    Value b = a;
    b[0] = 5;
    EXPECT_EQ(a.at(0).toLong(), 1);
    EXPECT_EQ(b.at(0).toLong(), 5);
    b.redimPreserve(0, 3);
    EXPECT_EQ(b.upperBound(), 3);
    EXPECT_EQ(b.at(1).toString(), QStringLiteral("two"));
    EXPECT_TRUE(b.at(3).isEmpty());
    EXPECT_THROW((void)b.at(4), KelError);
}

} // namespace
