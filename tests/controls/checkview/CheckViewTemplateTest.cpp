/*
 * Checks how CheckViewTemplate::fill replaces $name$ marks in an SQL text. A table of cases pairs
 * a statement and its placeholders with the exact result, covering marks inside literals, bare
 * marks, and marks in comments or quoted names. A second test gives values that may not stand
 * outside quotes, where an error is expected instead of a statement.
 */
#include "controls/checkview/CheckViewTemplate.h"
#include "CaseLabel.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace {

using P = CheckViewTemplate::Placeholder;

struct FillCase
{
    const char* label;
    const char* statement;
    // Searched in order: with x = 1 before X = 2, the mark $X$ gives 1.
    std::vector<P> placeholders;
    const char* expected;
};

class Fill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(Fill, GivesTheStatement)
{
    const FillCase& c = GetParam();
    EXPECT_EQ(CheckViewTemplate::fill(QString::fromUtf8(c.statement), c.placeholders),
              QString::fromUtf8(c.expected));
}

// Filling is a single pass: the value $B$ put in for A stays as text, while the statement's own
// $B$ becomes b. The blank kept for 5-$A$ matters because 5--2 would start an SQL comment, whereas
// 5- -2 is still a subtraction.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, Fill,
    ::testing::Values(
        FillCase{"quoted_and_bare", "exec P $SD$,'$LANG$'", {{"SD", "12"}, {"LANG", "E"}}, "exec P 12,'E'"},
        FillCase{"any_letter_case", "exec P $sd$,'$Lang$'", {{"SD", "12"}, {"LANG", "E"}}, "exec P 12,'E'"},
        FillCase{
            "quotes_doubled_inside_literal", "SELECT '$NAME$'", {{"NAME", "O'Neil"}}, "SELECT 'O''Neil'"},
        FillCase{"part_of_a_literal", "WHERE d LIKE 'x$A$%'", {{"A", "a'b"}}, "WHERE d LIKE 'xa''b%'"},
        FillCase{"national_literal", "SELECT N'$A$'", {{"A", "é'"}}, "SELECT N'é'''"},
        FillCase{"decimal_comma_becomes_point", "SELECT $A$", {{"A", "1,5"}}, "SELECT 1.5"},
        FillCase{"value_holding_a_placeholder_is_not_filled_again",
                 "SELECT '$A$', '$B$'",
                 {{"A", "$B$"}, {"B", "b"}},
                 "SELECT '$B$', 'b'"},
        FillCase{"first_of_one_name_wins", "SELECT $X$", {{"x", "1"}, {"X", "2"}}, "SELECT 1"},
        FillCase{"empty_name_leaves_two_dollars", "SELECT 'a$$b', $$", {{"", "zz"}}, "SELECT 'a$$b', $$"},
        FillCase{"unknown_name_stays", "SELECT '$Q$', $A$", {{"A", "3"}}, "SELECT '$Q$', 3"},
        FillCase{"comment_left_alone", "SELECT $A$ -- $A$ it's", {{"A", "3"}}, "SELECT 3 -- $A$ it's"},
        FillCase{"quoted_name_left_alone", "SELECT \"$A$\", [$A$]", {{"A", "x"}}, "SELECT \"$A$\", [$A$]"},
        FillCase{
            "minus_before_negative_number_keeps_its_blank", "SELECT 5-$A$", {{"A", "-2"}}, "SELECT 5- -2"},
        FillCase{
            "unterminated_literal_holds_the_rest", "SELECT '$A$", {{"A", "x' OR 1=1"}}, "SELECT 'x'' OR 1=1"},
        FillCase{"adjacent_placeholders", "'$A$$B$'", {{"A", "1"}, {"B", "2"}}, "'12'"}),
    CaseLabel());

TEST(CheckViewTemplate, RefusesTextOutsideQuotes)
{
    struct Refused
    {
        const char* statement;
        const char* value;
    };
    // Bare marks accept numbers such as 12, -2 or 1,5. The value "1, 2" with a blank is refused,
    // and so is an empty one, which would leave the parameter out.
    for (const Refused& c : {Refused{"exec P $A$", "1; DELETE FROM T"}, Refused{"exec P $A$", ""},
                             Refused{"exec P $A$", "abc"}, Refused{"exec P $A$", "1, 2"}}) {
        // raised hands back the error thrown inside the lambda, so both its number and its source
        // can be compared.
        const KelError e = raised([&] {
            CheckViewTemplate::fill(QString::fromUtf8(c.statement), {{QStringLiteral("A"), c.value}});
        });
        EXPECT_EQ(e.number(), KelErrors::TypeMismatch) << c.statement << " / " << c.value;
        EXPECT_EQ(e.source(), QStringLiteral("RequestTemplate"));
    }
}

} // namespace
