#include "controls/tree/SameValueIndex.h"

#include "controls/tree/TreeValues.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The values IDs come as, with the pairs SameValue takes for equal although they differ: numbers
// and their numeric text, Empty beside 0, False and the empty text, flags beside their text,
// numeric texts that differ as text, dates, Null and arrays that equal nothing.
std::vector<Value> trickyValues()
{
    return {Value(),
            Value::null(),
            Value(0),
            Value(-0.0),
            Value(0.0),
            Value(false),
            Value(true),
            Value(-1),
            Value(1),
            Value(qint64(1)),
            Value(1.0),
            Value(1.5),
            Value(QStringLiteral("1")),
            Value(QStringLiteral("01")),
            Value(QStringLiteral("1.0")),
            Value(QStringLiteral(" 1 ")),
            Value(QStringLiteral("1,5")),
            Value(QStringLiteral("1.5")),
            Value(QStringLiteral("0")),
            Value(QStringLiteral("")),
            Value(QStringLiteral(" ")),
            Value(QStringLiteral("abc")),
            Value(QStringLiteral("ABC")),
            Value(QStringLiteral("True")),
            Value(QStringLiteral("False")),
            Value(QStringLiteral("-1")),
            Value(std::numeric_limits<double>::infinity()),
            Value(QStringLiteral("inf")),
            Value(std::numeric_limits<double>::quiet_NaN()),
            Value(QStringLiteral("nan")),
            Value(QDate(2024, 5, 1), QTime(0, 0)),
            Value(QDate(2024, 5, 1), QTime(10, 30)),
            Value(QDate(), QTime(0, 0)),
            Value(QStringLiteral("01/05/2024")),
            Value(ValueList{Value(1)})};
}

// Every value filed once, then each one sought: whatever SameValue takes for equal to it must be
// among the candidates, which come ascending and once each. In the C locale and in one with a
// decimal comma, where other texts read as numbers.
TEST(SameValueIndex, FindsEveryValueSameValueTakesForEqual)
{
    const QLocale saved;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        const std::vector<Value> values = trickyValues();
        SameValueIndex index;
        for (std::size_t i = 0; i < values.size(); ++i)
            index.add(values[i], int(i));
        for (std::size_t j = 0; j < values.size(); ++j) {
            const std::vector<int> found = index.candidates(values[j]);
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (!TreeValues::SameValue(values[i], values[j]))
                    continue;
                EXPECT_NE(std::find(found.begin(), found.end(), int(i)), found.end())
                    << locale.name().toStdString() << ": value " << i << " equals value " << j
                    << " but is not found by it";
            }
        }
    }
    QLocale::setDefault(saved);
}

TEST(SameValueIndex, DropsItemsTheCallerNoLongerWants)
{
    SameValueIndex index;
    index.add(Value(7), 0);
    index.add(Value(QStringLiteral("7")), 1);
    index.add(Value(7.0), 2);
    EXPECT_EQ(index.candidates(Value(7), [](int item) { return item == 1; }), (std::vector<int>{0, 2}));
    EXPECT_EQ(index.candidates(Value(7)), (std::vector<int>{0, 2}));
}

} // namespace
