/*
 * Checks the text work behind filtering a grid's SQL request, without a grid or a database. One
 * table of cases covers building a LIKE condition from typed text, one covers telling which
 * requests can take a condition, and one covers putting a condition into the request at the right
 * place. The pieces fit together through plain strings: the condition spliced in here has exactly
 * the form that likeCondition returns, closing blank included.
 */
#include "controls/grid/KelGridRequestFilter.h"
#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace {

// The closing blank matters: splice puts the condition directly before a following ORDER BY or
// GROUP BY, and this blank is what parts the two.
const QString kCondition = QStringLiteral("Name LIKE 'AB%' ");

struct SpliceCase
{
    const char* label;
    const char* request;
    const char* expected;
};

class Splice : public ::testing::TestWithParam<SpliceCase>
{
};

// Where the conditions go is decided by the clauses of the outer statement alone.
TEST_P(Splice, FindsTheClausesOfTheOuterStatement)
{
    // Compared as std::string so that a failing case prints both requests as readable text.
    EXPECT_EQ(KelGridRequestFilter::splice(QString::fromUtf8(GetParam().request), kCondition).toStdString(),
              std::string(GetParam().expected));
}

// An existing WHERE body is put in brackets, since AND binds tighter than OR: without them, "a = 1
// OR b = 2 AND Name LIKE 'AB%'" would let every row with a = 1 through. Without a WHERE, a new one
// goes before the outer GROUP BY or ORDER BY, else at the end, but ahead of a closing semicolon or
// trailing comments, as text after "--" would be lost in the comment. Of several statements the
// last one takes the condition. Procedure calls and the empty request come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Requests, Splice,
    ::testing::Values(
        SpliceCase{"no_clause_appends", "SELECT * FROM T", "SELECT * FROM T WHERE Name LIKE 'AB%' "},
        SpliceCase{"before_order_by", "SELECT * FROM T ORDER BY Name",
                   "SELECT * FROM T  WHERE Name LIKE 'AB%' ORDER BY Name"},
        SpliceCase{"before_group_by_in_lower_case", "select a from T group by a order by a",
                   "select a from T  WHERE Name LIKE 'AB%' group by a order by a"},
        SpliceCase{"where_on_its_own_line", "SELECT * FROM T\r\nWHERE\r\n a = 1\r\nORDER BY a",
                   "SELECT * FROM T\r\nWHERE (\r\n a = 1\r\n) AND Name LIKE 'AB%' ORDER BY a"},
        SpliceCase{"an_or_stays_inside_its_where", "SELECT * FROM T WHERE a = 1 OR b = 2",
                   "SELECT * FROM T WHERE ( a = 1 OR b = 2) AND Name LIKE 'AB%' "},
        SpliceCase{
            "clauses_of_a_subquery_are_not_its_own",
            "SELECT * FROM (SELECT a FROM T WHERE b = 1 GROUP BY a ORDER BY a) s",
            "SELECT * FROM (SELECT a FROM T WHERE b = 1 GROUP BY a ORDER BY a) s WHERE Name LIKE 'AB%' "},
        SpliceCase{
            "subquery_in_the_where", "SELECT * FROM T WHERE a IN (SELECT a FROM U GROUP BY a) ORDER BY a",
            "SELECT * FROM T WHERE ( a IN (SELECT a FROM U GROUP BY a) ) AND Name LIKE 'AB%' ORDER BY a"},
        SpliceCase{"clauses_in_a_literal", "SELECT 'x WHERE y ORDER BY z' AS t FROM T",
                   "SELECT 'x WHERE y ORDER BY z' AS t FROM T WHERE Name LIKE 'AB%' "},
        SpliceCase{"clauses_in_comments", "SELECT * FROM T /* WHERE a = 1 */ -- ORDER BY a",
                   "SELECT * FROM T WHERE Name LIKE 'AB%'  /* WHERE a = 1 */ -- ORDER BY a"},
        SpliceCase{"before_a_closing_semicolon", "SELECT * FROM T;",
                   "SELECT * FROM T WHERE Name LIKE 'AB%' ;"},
        SpliceCase{"the_last_statement_gives_the_rows", "UPDATE T SET a = 1 WHERE b = 2; SELECT * FROM T",
                   "UPDATE T SET a = 1 WHERE b = 2; SELECT * FROM T WHERE Name LIKE 'AB%' "},
        SpliceCase{"a_common_table_expression", "WITH c AS (SELECT a FROM T WHERE b = 1) SELECT * FROM c",
                   "WITH c AS (SELECT a FROM T WHERE b = 1) SELECT * FROM c WHERE Name LIKE 'AB%' "},
        SpliceCase{"a_procedure_call", "EXEC GridDemo_Shipment_lst 'FR'", "EXEC GridDemo_Shipment_lst 'FR'"},
        SpliceCase{"a_bare_procedure_call", "GridDemo_Shipment_lst 'FR'", "GridDemo_Shipment_lst 'FR'"},
        SpliceCase{"an_empty_request", "", ""}),
    CaseLabel());

struct FilterableCase
{
    const char* label;
    const char* request;
    bool filterable;
};

class Filterable : public ::testing::TestWithParam<FilterableCase>
{
};

// The answer depends on the outer level of the last statement, as in splice, so "SELECT 1; EXEC
// Q_list" is refused although it starts with a query.
TEST_P(Filterable, OnlyQueriesTakeConditions)
{
    EXPECT_EQ(KelGridRequestFilter::isFilterable(QString::fromUtf8(GetParam().request)),
              GetParam().filterable);
}

// A UNION, EXCEPT or INTERSECT at the outer level is refused because a WHERE added at the end
// would belong to the last SELECT alone: in "SELECT a FROM T UNION ALL SELECT a FROM U" only the
// rows of U would be filtered. Inside a subquery or a WITH the same words do no harm, since the
// outer SELECT filters the combined rows. In literals and comments they don't count.
INSTANTIATE_TEST_SUITE_P(
    Requests, Filterable,
    ::testing::Values(
        FilterableCase{"select", "  select * from T", true},
        FilterableCase{"select_after_a_comment", "-- the list\nSELECT * FROM T", true},
        FilterableCase{"with", "WITH c AS (SELECT 1 AS a) SELECT a FROM c", true},
        FilterableCase{"exec", "EXEC Q_list 'a'", false},
        FilterableCase{"execute_in_lower_case", "execute Q_list", false},
        FilterableCase{"bare_call", "Q_list 'a', 2", false},
        FilterableCase{"bracketed_call", "[Q_list] 'a'", false},
        FilterableCase{"call_after_a_query", "SELECT 1; EXEC Q_list", false},
        FilterableCase{"empty", "", false},
        FilterableCase{"union_at_the_outer_level", "SELECT a FROM T UNION ALL SELECT a FROM U", false},
        FilterableCase{"except_of_bracketed_queries", "(SELECT a FROM T) except (SELECT a FROM U)", false},
        FilterableCase{"intersect", "SELECT a FROM T INTERSECT SELECT a FROM U ORDER BY a", false},
        FilterableCase{"union_inside_a_subquery", "SELECT a FROM (SELECT a FROM T UNION SELECT a FROM U) x",
                       true},
        FilterableCase{"union_inside_a_with", "WITH c AS (SELECT 1 AS a UNION SELECT 2) SELECT a FROM c",
                       true},
        FilterableCase{"union_in_a_literal_or_comment", "SELECT 'union' AS a FROM T -- union", true}),
    CaseLabel());

struct LikeCase
{
    const char* label;
    // Decides where the percent sign goes: after the text for BeginsWith, before it for EndsWith,
    // on both sides for Contains.
    KelGridRequestFilter::Match match;
    const char* text;
    const char* expected;
};

class Like : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(Like, PatternKeepsTheTypedTextInsideOneLiteral)
{
    EXPECT_EQ(KelGridRequestFilter::likeCondition(QStringLiteral("Name"), QString::fromUtf8(GetParam().text),
                                                  GetParam().match)
                  .toStdString(),
              std::string(GetParam().expected));
}

// Each quote in the typed text is doubled, so O'Neil' becomes O''Neil'' and the literal ends only
// at the closing quote that likeCondition adds. Blanks are not trimmed. The wildcards % and _ pass
// through and keep their LIKE meaning, so "5_%" with EndsWith matches a 5 followed by at least one
// character, anywhere in the value.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Like,
    ::testing::Values(LikeCase{"begins_with", KelGridRequestFilter::BeginsWith, "AB", "Name LIKE 'AB%' "},
                      LikeCase{"contains", KelGridRequestFilter::Contains, "Pa", "Name LIKE '%Pa%' "},
                      LikeCase{"ends_with", KelGridRequestFilter::EndsWith, "zo", "Name LIKE '%zo' "},
                      LikeCase{"quotes_doubled", KelGridRequestFilter::BeginsWith, "O'Neil' OR 1=1 --",
                               "Name LIKE 'O''Neil'' OR 1=1 --%' "},
                      LikeCase{"blanks_kept", KelGridRequestFilter::Contains, " a ", "Name LIKE '% a %' "},
                      LikeCase{"wildcards_stay", KelGridRequestFilter::EndsWith, "5_%", "Name LIKE '%5_%' "}),
    CaseLabel());

// A condition of blanks counts as none; otherwise the request would end in a WHERE with nothing
// after it.
TEST(SpliceConditions, EmptyConditionsLeaveTheRequest)
{
    EXPECT_EQ(KelGridRequestFilter::splice(QStringLiteral("SELECT * FROM T"), QStringLiteral("  ")),
              QStringLiteral("SELECT * FROM T"));
}

} // namespace
