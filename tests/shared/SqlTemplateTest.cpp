/*
 * Checks how a statement template is filled: placeholders are replaced by values in a single pass
 * that knows whether it stands inside a quoted literal, outside one, or in a comment or quoted
 * name. The Bare mode decides what may be written outside quotes, and each Named entry carries its
 * own matching rules. One suite compares filled texts, a second one expects errors, and single
 * tests cover placeholders located by a callback and plain messages, where SQL quoting plays no
 * part.
 */
#include "shared/SqlTemplate.h"

#include "CaseLabel.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"

#include <gtest/gtest.h>

namespace {

using Bare = SqlTemplate::Bare;
using Named = SqlTemplate::Named;

// Matches in upper or lower case and fills every place where the placeholder stands.
Named any(const char* placeholder, const Value& value)
{
    return {QString::fromUtf8(placeholder), value, Qt::CaseInsensitive, false};
}
// Matches only the exact spelling, but still at every place.
Named exact(const char* placeholder, const Value& value)
{
    return {QString::fromUtf8(placeholder), value, Qt::CaseSensitive, false};
}
// Matches the exact spelling and fills only its first place; later ones stay in the text as
// written.
Named firstExact(const char* placeholder, const Value& value)
{
    return {QString::fromUtf8(placeholder), value, Qt::CaseSensitive, true};
}

struct FillCase
{
    const char* label;
    // AsGiven writes the value unchanged outside quotes, Literal turns it into an SQL literal
    // there, and Number accepts nothing but a number. Inside quotes the value goes in as text in
    // all three modes, with its apostrophes doubled.
    Bare bare;
    const char* text;
    std::vector<Named> placeholders;
    const char* expected;
};

class SqlTemplateFill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(SqlTemplateFill, WritesEachValueWhereItsPlaceholderStands)
{
    const FillCase& c = GetParam();
    // German writes a decimal comma, so a number formatted with the current locale would come out
    // as 950,75 and break the statement. The expected texts all have a point.
    LocaleScope german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SqlTemplate({c.bare, QStringLiteral("Test")})
                  .fill(QString::fromUtf8(c.text), c.placeholders)
                  .toStdString(),
              std::string(c.expected));
}

// A few results traced: O' between quotes has its apostrophe doubled and gives 'O'''. A given
// literal 'a' placed between quotes keeps its own quotes as text, so they are doubled as well.
// With -2 after a minus sign a blank is inserted, because 5--2 would start an SQL comment. When
// two entries match the same place, the earlier one in the list wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTemplateFill,
    ::testing::Values(
        // Values the caller made literals go in as given outside quotes, as text inside them.
        FillCase{"given_literal_bare_and_text_quoted",
                 Bare::AsGiven,
                 "exec p $CODE$,'$TYPE$',$NAME$",
                 {any("$CODE$", "12"), any("$TYPE$", "O'"), any("$NAME$", "'O''Neil'")},
                 "exec p 12,'O''','O''Neil'"},
        FillCase{"national_literal_prefix_stays_the_templates",
                 Bare::AsGiven,
                 "N$S$, N'%$S$%'",
                 {any("$S$", "'a'")},
                 "N'a', N'%''a''%'"},
        FillCase{"value_holding_a_placeholder_is_never_filled_again",
                 Bare::AsGiven,
                 "$A$ $B$",
                 {any("$A$", "'$B$'"), any("$B$", "2")},
                 "'$B$' 2"},
        FillCase{"comments_and_quoted_names_stay_as_written",
                 Bare::AsGiven,
                 "$A$ -- $A$\n/* $A$ */ [$A$] \"$A$\"",
                 {any("$A$", "1")},
                 "1 -- $A$\n/* $A$ */ [$A$] \"$A$\""},
        FillCase{
            "placeholder_running_into_a_literal_stays", Bare::AsGiven, "$A'$", {any("$A'$", "1")}, "$A'$"},
        FillCase{
            "minus_before_a_negative_keeps_a_blank", Bare::AsGiven, "5-$A$", {any("$A$", "-2")}, "5- -2"},
        // The screens' own placeholder rules.
        FillCase{"first_place_only_in_exact_case",
                 Bare::AsGiven,
                 "$Remark$ $Remark$ $remark$",
                 {firstExact("$Remark$", "'r'")},
                 "'r' $Remark$ $remark$"},
        FillCase{"some_first_only_others_everywhere_in_any_case",
                 Bare::AsGiven,
                 "$TRANS_Date$ $Quantity$ $trans_date$ $Quantity$",
                 {any("$TRANS_Date$", "'2024-01-05'"), firstExact("$Quantity$", "3")},
                 "'2024-01-05' 3 '2024-01-05' $Quantity$"},
        FillCase{"exact_case_in_the_given_order",
                 Bare::AsGiven,
                 "$SD_CODE$,$sd_code$,$SD$",
                 {exact("$SD_CODE$", "5"), exact("$SD$", "6"), exact("$SD_CODE$", "7")},
                 "5,$sd_code$,6"},
        FillCase{"any_case_first_of_the_list_wins",
                 Bare::AsGiven,
                 "$ac_code$",
                 {any("$AC_CODE$", "'A1'"), any("$ac_code$", "'B2'")},
                 "'A1'"},
        // Values of the controls: literals made here, or numbers only.
        FillCase{"literal_form_outside_quotes",
                 Bare::Literal,
                 "$T$, $N$, $D$, $F$, $B$, ($E$)",
                 {any("$T$", "O'Neil"), any("$N$", Value(950.75)), any("$D$", Value(QDate(2022, 9, 5))),
                  any("$F$", Value(7)), any("$B$", Value(true)), any("$E$", Value())},
                 "'O''Neil', 950.75, '2022-09-05', 7, 1, ()"},
        FillCase{"typed_values_inside_quotes",
                 Bare::Literal,
                 "'$N$ $D$ $B$'",
                 {any("$N$", Value(0.5)), any("$D$", Value(QDate(2022, 9, 5), QTime(8, 30))),
                  any("$B$", Value(false))},
                 "'0.5 2022-09-05 08:30:00 0'"},
        FillCase{"number_with_a_point_whatever_the_locale",
                 Bare::Number,
                 "$A$ $B$ $C$",
                 {any("$A$", "1,5"), any("$B$", Value(2.25)), any("$C$", Value(-3))},
                 "1.5 2.25 -3"},
        FillCase{"text_goes_in_only_between_quotes",
                 Bare::Number,
                 "WHERE a = '$A$'",
                 {any("$A$", "1; DELETE FROM T")},
                 "WHERE a = '1; DELETE FROM T'"},
        FillCase{"unterminated_literal_holds_the_rest",
                 Bare::Number,
                 "SELECT '$A$",
                 {any("$A$", "x' OR 1=1 --")},
                 "SELECT 'x'' OR 1=1 --"},
        FillCase{"empty_placeholder_fits_nowhere", Bare::Number, "a$$b", {any("", "1")}, "a$$b"}),
    CaseLabel());

struct RefusedCase
{
    const char* label;
    Bare bare;
    const char* text;
    Value value;
    int error;
};

class SqlTemplateRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

// A refused value raises an error whose source is exactly the name handed to the constructor, so
// the message points to the calling code and not to the template class.
TEST_P(SqlTemplateRefuses, WithTheCallersSource)
{
    const RefusedCase& c = GetParam();
    const KelError e = raised([&] {
        SqlTemplate({c.bare, QStringLiteral("Caller")})
            .fill(QString::fromUtf8(c.text), {any("$A$", c.value)});
    });
    EXPECT_EQ(e.number(), c.error);
    EXPECT_EQ(e.source().toStdString(), "Caller");
}

// Number mode reports 13 for everything that is not one single number, Null included. Literal mode
// reports 94 for Null, inside and outside quotes, and 13 for a list. The text refused in the first
// row is accepted by the fill suite when its placeholder stands between quotes, where it can only
// be data.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTemplateRefuses,
    ::testing::Values(
        RefusedCase{"text_outside_quotes", Bare::Number, "exec p $A$", Value("1; DELETE FROM T"), 13},
        RefusedCase{"empty_outside_quotes", Bare::Number, "exec p $A$", Value(""), 13},
        RefusedCase{"two_numbers", Bare::Number, "exec p $A$", Value("1, 2"), 13},
        RefusedCase{"a_date_outside_quotes", Bare::Number, "exec p $A$", Value(QDate(2022, 9, 5)), 13},
        RefusedCase{"null_outside_quotes", Bare::Number, "exec p $A$", Value::null(), 13},
        RefusedCase{"null_has_no_literal", Bare::Literal, "exec p $A$", Value::null(), 94},
        RefusedCase{"null_has_no_text", Bare::Literal, "exec p '$A$'", Value::null(), 94},
        RefusedCase{"an_array_has_no_literal", Bare::Literal, "exec p $A$", Value(ValueList{Value(1)}), 13}),
    CaseLabel());

// A syntax of a control's own: the finder is asked at each mark, and what it finds is filled by
// the same rules; a Null the template does not name is never asked for.
TEST(SqlTemplate, FinderSyntaxFollowsTheSameRules)
{
    const SqlTemplate filler({Bare::Literal, QStringLiteral("Test")});
    QStringList asked;
    // Receives the rest of the template starting at a mark character. It returns the length to
    // replace and the value, or nothing when no placeholder begins there.
    const auto finder = [&](QStringView rest) -> std::optional<SqlTemplate::Found> {
        asked << rest.left(3).toString();
        // The length 3 covers both marks of #1#. The closing mark is consumed with it and is not
        // offered to the finder as a new start.
        if (rest.startsWith(u"#1#"))
            return SqlTemplate::Found{3, Value("O'Neil")};
        if (rest.startsWith(u"#2#"))
            return SqlTemplate::Found{3, Value::null()};
        return std::nullopt;
    };
    EXPECT_EQ(filler.fill(QStringLiteral("x = #1# AND y LIKE '#1#%' -- #2#"), QLatin1Char('#'), finder)
                  .toStdString(),
              "x = 'O''Neil' AND y LIKE 'O''Neil%' -- #2#");
    // Only the two places in live SQL were asked for. The third stands in a comment, so its Null
    // is never fetched and can't raise error 94.
    EXPECT_EQ(asked, QStringList({"#1#", "#1#"}));
}

} // namespace

namespace {

// A message is no statement: its apostrophes and dashes are text, so every place is filled, in
// the same one pass.
TEST(SqlTemplate, MessageTextsAreFilledEverywhereInOnePass)
{
    // The value of $NAME$ is itself the text $CODE$ and stays that way, because filled text is not
    // scanned again. The apostrophe in O'12 is not doubled, as it would be in a statement.
    EXPECT_EQ(SqlTemplate::fillText(QStringLiteral("Can't save $CODE$ -- '$CODE$' [$NAME$]"),
                                    {any("$code$", "O'12"), any("$NAME$", "$CODE$")})
                  .toStdString(),
              "Can't save O'12 -- 'O'12' [$CODE$]");
}

} // namespace
