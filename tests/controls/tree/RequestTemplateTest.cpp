/*
 * Checks how a request text with placeholders such as $2$ or $0@2$ becomes a statement, and how a
 * single value is written as a literal. The fill cases go through fillFromParent, which gives
 * RequestTemplate::fill a lookup over two fixed records, Parent and Ancestor, so the expected
 * texts depend on the order of their elements. The literal cases call RequestTemplate::literal
 * directly. Both tables run under a locale with a decimal comma, and the plain tests cover values
 * that raise an error instead.
 */
#include "controls/tree/RequestTemplate.h"

#include "CaseLabel.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A parent at level 1 and its top-level ancestor, as a level-2 request sees them.
const ValueList Parent = {Value(31),
                          Value("FR"),
                          Value("Atelier O'Neil"),
                          Value(QDate(2022, 9, 5)),
                          Value(950.75),
                          Value::null(),
                          Value("$2$"),
                          Value(true),
                          Value()};
const ValueList Ancestor = {Value("FR"), Value::null(), Value("France")};

// Resolves placeholders against the two records: $1@0$ asks for level 1, element 0 and gives 31,
// $0@2$ gives 'France', and a plain $0$ reads Parent.
QString fillFromParent(const QString& text)
{
    return RequestTemplate::fill(text, [](int level, int index) -> const Value* {
        const ValueList& record = level == 0 ? Ancestor : Parent;
        // A null pointer means there is no such element, and the placeholder then stays as
        // written: $2@0$ is too deep, and $9$ is one past Parent's last index, 8. A Null value is
        // another matter: it is found, and naming it raises an error.
        if (level > 1 || index >= int(record.size()))
            return nullptr;
        return &record[size_t(index)];
    });
}

struct FillCase
{
    const char* label;
    const char* text;
    const char* expected;
};

class RequestTemplateFill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(RequestTemplateFill, WritesEachPlaceholderOnceAsALiteral)
{
    // A decimal comma in the locale must not reach the statement.
    LocaleScope german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(fillFromParent(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

// In $$1$ the first mark opens nothing and stays, giving $'FR'. In $1$2$ the second mark closes
// $1$ and cannot open another placeholder, so 2$ stays. Element 6 holds the text $2$, which shows
// that inserted values are not scanned again.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestTemplateFill,
    ::testing::Values(
        FillCase{"number", "EXEC r $0$", "EXEC r 31"},
        FillCase{"text_quotes_doubled", "EXEC r $2$", "EXEC r 'Atelier O''Neil'"},
        FillCase{"every_occurrence", "$1$ and $1$", "'FR' and 'FR'"},
        FillCase{"date_as_iso_text", "d = $3$", "d = '2022-09-05'"},
        FillCase{"decimal_with_point", "x > $4$", "x > 950.75"}, FillCase{"flag_as_bit", "b = $7$", "b = 1"},
        FillCase{"empty_as_nothing", "($8$)", "()"},
        FillCase{"quoted_names_kept_as_written", "SELECT [$2$], \"$2$\"", "SELECT [$2$], \"$2$\""},
        FillCase{"inside_a_literal_text_with_quotes_doubled", "LIKE '%$2$%'", "LIKE '%Atelier O''Neil%'"},
        FillCase{"inside_a_literal_a_date_as_iso_text", "d = '$3$'", "d = '2022-09-05'"},
        FillCase{"comment_kept", "x = $0$ -- $2$", "x = 31 -- $2$"},
        FillCase{"stored_placeholder_stays_data", "EXEC r $6$, $2$", "EXEC r '$2$', 'Atelier O''Neil'"},
        FillCase{"ancestor_element", "EXEC r $0@0$, $0@2$", "EXEC r 'FR', 'France'"},
        FillCase{"parent_by_its_level", "$1@0$", "31"}, FillCase{"deeper_level_kept", "$2@0$", "$2@0$"},
        FillCase{"missing_element_kept", "$9$ $0@7$", "$9$ $0@7$"},
        FillCase{"leading_zero_kept", "$01$", "$01$"}, FillCase{"sign_kept", "$-1$", "$-1$"},
        FillCase{"blank_kept", "$ 1$", "$ 1$"}, FillCase{"delimiter_without_index_kept", "$0@$", "$0@$"},
        FillCase{"unclosed_kept", "x $1", "x $1"}, FillCase{"mark_before_placeholder", "$$1$", "$'FR'"},
        FillCase{"closing_mark_used_once", "$1$2$", "'FR'2$"},
        FillCase{"no_placeholder", "SELECT 1", "SELECT 1"}),
    CaseLabel());

TEST(RequestTemplate, NullHasNoLiteralWhereItIsNamed)
{
    EXPECT_EQ(raised([] { fillFromParent(QStringLiteral("EXEC r $5$")); }).number(),
              KelErrors::InvalidUseOfNull);
    EXPECT_EQ(raised([] { fillFromParent(QStringLiteral("EXEC r $0@1$")); }).number(),
              KelErrors::InvalidUseOfNull);
    // Elements the template does not name never matter.
    EXPECT_EQ(fillFromParent(QStringLiteral("EXEC r $0$, $1$")), QStringLiteral("EXEC r 31, 'FR'"));
}

struct LiteralCase
{
    const char* label;
    Value value;
    const char* expected;
};

class RequestTemplateLiteral : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(RequestTemplateLiteral, ReadsBackAsItsValue)
{
    // French writes 0.1 as 0,1, which SQL would read as two items.
    LocaleScope french(QLocale::French, QLocale::France);
    EXPECT_EQ(RequestTemplate::literal(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// Empty gives no text at all, whereas the empty text gives a pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestTemplateLiteral,
    ::testing::Values(
        LiteralCase{"text", Value("it's"), "'it''s'"}, LiteralCase{"empty_text", Value(""), "''"},
        LiteralCase{"negative_whole", Value(-42), "-42"}, LiteralCase{"shortest_decimal", Value(0.1), "0.1"},
        LiteralCase{"large_decimal", Value(1e21), "1e+21"},
        LiteralCase{"date_with_time", Value(QDate(2026, 12, 21), QTime(8, 30, 5)), "'2026-12-21 08:30:05'"},
        LiteralCase{"false_flag", Value(false), "0"}, LiteralCase{"empty", Value(), ""}),
    CaseLabel());

TEST(RequestTemplate, AnArrayHasNoLiteral)
{
    // Even an array of one element is refused, not written as that element.
    EXPECT_EQ(raised([] { RequestTemplate::literal(Value(ValueList{Value(1)})); }).number(),
              KelErrors::TypeMismatch);
}

} // namespace
