/*
 * Pins down the loose value rules of TreeValues: which values name a cursor, which count as blank,
 * which pairs are equal, how arrays are copied and which of two values is smaller. The yes-or-no
 * rules are tables run through parameterised suites, and the first two suites share one case type.
 * Copying and the minimum are plain tests, where the copy steps build on each other's result.
 */
#include "controls/tree/TreeValues.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

using namespace TreeValues;

namespace {

struct TestCase
{
    const char* label;
    Value value;
    bool expected;
};

class CursorRequest : public ::testing::TestWithParam<TestCase>
{
};

TEST_P(CursorRequest, NamesAHostCursor)
{
    EXPECT_EQ(IsCursorRequest(GetParam().value), GetParam().expected);
}

// The type decides as well as the amount: the whole number 5 and the text "5" name a cursor, the
// decimal 5.0 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorRequest,
    ::testing::Values(TestCase{"whole_number", Value(5), true}, TestCase{"number_as_text", Value("5"), true},
                      TestCase{"decimal", Value(5.0), false}, TestCase{"sql_text", Value("EXEC x"), false},
                      TestCase{"empty_text", Value(""), false}, TestCase{"empty", Value(), false},
                      TestCase{"null", Value::null(), false}),
    CaseLabel());

class BlankValue : public ::testing::TestWithParam<TestCase>
{
};

TEST_P(BlankValue, EndsAPath)
{
    EXPECT_EQ(IsBlankValue(GetParam().value), GetParam().expected);
}

// The number 0 is blank but the text "0" is not, and a single space is not trimmed to the empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlankValue,
    ::testing::Values(TestCase{"empty", Value(), true}, TestCase{"null", Value::null(), true},
                      TestCase{"empty_text", Value(""), true}, TestCase{"zero", Value(0), true},
                      TestCase{"one_blank", Value(" "), false}, TestCase{"zero_as_text", Value("0"), false},
                      TestCase{"number", Value(12), false}),
    CaseLabel());

struct PairCase
{
    const char* label;
    Value a;
    Value b;
    bool expected;
};

class SameValues : public ::testing::TestWithParam<PairCase>
{
};

TEST_P(SameValues, CompareAsTheLoadersDo)
{
    EXPECT_EQ(SameValue(GetParam().a, GetParam().b), GetParam().expected);
    // The order of the arguments must not matter, so each pair in the table is written only once.
    EXPECT_EQ(SameValue(GetParam().b, GetParam().a), GetParam().expected) << "both ways";
}

// Empty equals both the empty text and the number 0, yet not the text "0". Null equals nothing,
// itself included, so a search by SameValue cannot find a Null.
INSTANTIATE_TEST_SUITE_P(Cases, SameValues,
                         ::testing::Values(PairCase{"empty_and_empty_text", Value(), Value(""), true},
                                           PairCase{"empty_and_zero", Value(), Value(0), true},
                                           PairCase{"empty_and_zero_text", Value(), Value("0"), false},
                                           PairCase{"null_and_empty", Value::null(), Value(), false},
                                           PairCase{"null_and_null", Value::null(), Value::null(), false},
                                           PairCase{"number_and_its_text", Value(12), Value("12"), true},
                                           PairCase{"whole_and_decimal", Value(12), Value(12.0), true},
                                           PairCase{"texts_by_case", Value("fr"), Value("FR"), false},
                                           PairCase{"texts_equal", Value("FR"), Value("FR"), true}),
                         CaseLabel());

TEST(TreeValues, CopyArrayValuesFillsAsFarAsBothReach)
{
    // The target keeps its size: of five source values only the first three arrive.
    Value target(ValueList(3));
    CopyArrayValues(Value(ValueList{Value(1), Value(2), Value(3), Value(4), Value(5)}), target);
    EXPECT_EQ(target, Value(ValueList{Value(1), Value(2), Value(3)}));

    // A shorter source leaves the rest alone, so the 2 and 3 from the step before remain.
    CopyArrayValues(Value(ValueList{Value(9)}), target);
    EXPECT_EQ(target, Value(ValueList{Value(9), Value(2), Value(3)}));

    // A value that is no array goes into the first element.
    CopyArrayValues(Value(7), target);
    EXPECT_EQ(target, Value(ValueList{Value(7), Value(2), Value(3)}));

    // A target that is no array is left as it was and does not become one.
    Value notAList;
    CopyArrayValues(Value(ValueList{Value(1)}), notAList);
    EXPECT_TRUE(notAList.isEmpty());
}

TEST(TreeValues, MinValueComparesNumbersAsNumbers)
{
    // Compared as texts, "10" would come before "9".
    EXPECT_EQ(MinValue(Value(10), Value(9)), Value(9));
    EXPECT_EQ(MinValue(Value(2), Value(2.0)), Value(2)) << "the first on a tie";
    EXPECT_EQ(MinValue(Value(4), Value(4.5)), Value(4));
}

} // namespace
