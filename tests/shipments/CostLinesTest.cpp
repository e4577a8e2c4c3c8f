/*
 * Checks the cost-line rules as plain functions, without a window or a database: reading amounts,
 * adding up lines, choosing marks, describing columns and building statements. Amounts and
 * statements run from tables of cases, whose labels tell which one failed. The mark ties the
 * groups together: it decides whether a line counts in a total, what a change turns the line into
 * and which statement template gets filled.
 */
#include "shipments/CostLines.h"
#include "CaseLabel.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace CostLines;

namespace {

// numeric tells whether the whole text passes the check; value is the number read from it, which
// is expected even for text that does not pass.
struct AmountCase
{
    const char* label;
    const char* text;
    bool numeric;
    double value;
};

class AmountRule : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountRule, DigitsOnePointAndALeadingMinus)
{
    const AmountCase& c = GetParam();
    // The two functions may disagree on one text: "12,5" fails the check but reads as 12, the part
    // before the comma. A lone minus fails and reads as 0, while an empty text passes and reads as
    // 0.
    EXPECT_EQ(CheckNumericValue(QString::fromUtf8(c.text)), c.numeric);
    EXPECT_DOUBLE_EQ(numericValue(QString::fromUtf8(c.text)), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountRule,
    ::testing::Values(
        AmountCase{"empty", "", true, 0}, AmountCase{"whole", "555555", true, 555555},
        AmountCase{"decimals", "555555.01", true, 555555.01},
        AmountCase{"negative with a point", "-12.5", true, -12.5}, AmountCase{"point first", ".5", true, 0.5},
        AmountCase{"decimal comma", "12,5", false, 12}, AmountCase{"two points", "1.2.3", false, 1.2},
        AmountCase{"minus after a digit", "12-", false, 12}, AmountCase{"a minus alone", "-", false, 0},
        AmountCase{"a point alone", ".", false, 0}, AmountCase{"minus and point", "-.", false, 0},
        AmountCase{"a letter", "12a", false, 12}, AmountCase{"a blank", "1 2", false, 1}),
    CaseLabel());

TEST(CostTotals, LinesMarkedForDeletionCountInNoTotal)
{
    // The deleted amounts 100, 40, 7 and 9 must drop out. The transport cost takes in the drop-off
    // line too, so 375.5 + 25 gives 400.5.
    const std::vector<Line> lines = {
        {Transport, Deleted, 100, QStringLiteral("old route")},
        {Manual, Deleted, 40, QString()},
        {Transport, QString(), 375.5, QString()},
        {DropOff, Added, 25, QString()},
        {DropOff, Deleted, 7, QString()},
        {Surcharge, Deleted, 9, QString()},
        {Surcharge, Updated, 12, QString()},
        {Manual, Added, 30, QStringLiteral("waiting time")},
    };
    EXPECT_DOUBLE_EQ(manualCost(lines), 30);
    EXPECT_DOUBLE_EQ(transportCost(lines), 400.5);
    EXPECT_DOUBLE_EQ(surchargeCost(lines), 12);
    // The comment comes from the manual line that is still valid; neither the deleted manual line
    // nor the deleted transport line with its own comment may supply it.
    EXPECT_EQ(costComment(lines), QStringLiteral("waiting time"));
    EXPECT_DOUBLE_EQ(manualCost({}), 0);
    EXPECT_EQ(costComment({{Manual, QString(), 1, QString()}}), QString());
}

TEST(CostMarks, AChangedLineIsUpdatedUnlessItIsNew)
{
    EXPECT_EQ(markAfterUpdate(QString()), Updated);
    // Changing a deleted line brings it back as an update. An added line has to stay Added,
    // because that mark selects the insert statement.
    EXPECT_EQ(markAfterUpdate(Deleted), Updated);
    EXPECT_EQ(markAfterUpdate(Updated), Updated);
    EXPECT_EQ(markAfterUpdate(Added), Added);
}

TEST(CostColumns, DefinitionsCarryTheirPartsOnly)
{
    QStringList parts;
    for (const Column& column : columns())
        parts << QString::number(definition(column).split(QStringLiteral("\u00AE\u00A9")).size());
    // Splitting keeps empty parts, so a blank field still counts: the Action column checked below
    // has an empty fourth part and yields 6.
    EXPECT_EQ(parts.join(QLatin1Char(',')), QStringLiteral("6,6,5,8,6,6,8,6,6,6,6"));
    EXPECT_EQ(definition(columns()[0]),
              QStringLiteral("DCC_type\u00AE\u00A90\u00AE\u00A91\u00AE\u00A9DCC_type\u00AE\u00A9#Cost type "
                             "code\u00AE\u00A9String"));
    EXPECT_EQ(
        definition(columns()[10]),
        QStringLiteral("Action\u00AE\u00A90\u00AE\u00A90\u00AE\u00A9\u00AE\u00A9Action\u00AE\u00A9String"));
}

struct StatementCase
{
    const char* label;
    QString mark;
    QHash<QString, QString> cells;
    const char* expected;
};

TEST(CostStatements, EachMarkHasItsStatement)
{
    // The amount has a decimal comma and must come out as 12.5, and the quote in the comment must
    // be doubled. The $DC_Cost$ in the comment must survive: filling placeholders one after
    // another in the same text could put the amount into the user's words.
    const QHash<QString, QString> manual = {
        {QStringLiteral("DCC_type"), QStringLiteral("M")},
        {QStringLiteral("DCPLLI_Code"), QString()},
        {QStringLiteral("CURR_code"), QStringLiteral("EUR")},
        {QStringLiteral("DC_Cost"), QStringLiteral("12,5")},
        {QStringLiteral("Cost_Comment"), QStringLiteral("O'Neil $DC_Cost$")},
        {QStringLiteral("iConcurrency"), QStringLiteral("3")}};
    QHash<QString, QString> empty = manual;
    empty[QStringLiteral("DC_Cost")] = QString();
    empty[QStringLiteral("Cost_Comment")] = QString();
    QHash<QString, QString> transport = manual;
    // These values are longer than the statement takes: the type is cut to T and the currency to
    // EURO1. The price-list code 1101 goes in without quotes, where the empty one above becomes
    // NULL.
    transport[QStringLiteral("DCC_type")] = QStringLiteral("Transport");
    transport[QStringLiteral("DCPLLI_Code")] = QStringLiteral("1101");
    transport[QStringLiteral("CURR_code")] = QStringLiteral("EURO12");
    const StatementCase cases[] = {
        {"new line: a comment holding a placeholder stays as it is", Added, manual,
         "EXEC DC_Cost_ins 2001,'M',NULL,'EUR',12.5,'O''Neil $DC_Cost$','tester'"},
        {"changed line carries its version", Updated, manual,
         "EXEC DC_Cost_upd 2001,'M',NULL,'EUR',12.5,'O''Neil $DC_Cost$','tester',3"},
        {"an empty amount is NULL, an empty comment ''", Added, empty,
         "EXEC DC_Cost_ins 2001,'M',NULL,'EUR',NULL,'','tester'"},
        {"type cut to 1, currency to 5", Added, transport,
         "EXEC DC_Cost_ins 2001,'T',1101,'EURO1',12.5,'O''Neil $DC_Cost$','tester'"},
        {"a deletion is one batch, the files first", Deleted, manual,
         "EXEC DC_Cost_LinkedEmailZip_del 2001, 'M';\r\nEXEC DC_Cost_del 2001,'M',3"},
    };
    for (const StatementCase& c : cases)
        EXPECT_EQ(fillStatement(statementTemplate(c.mark), c.cells, 2001, QStringLiteral("tester")),
                  QString::fromUtf8(c.expected))
            << c.label;
    // A line without a mark has nothing to store, so it gets an empty template.
    EXPECT_EQ(statementTemplate(QString()), QString());
    // The login of 22 characters is cut to its first 15.
    EXPECT_EQ(fillStatement(statementTemplate(Added), manual, 1, QStringLiteral("a.very.long.login.name")),
              QStringLiteral("EXEC DC_Cost_ins 1,'M',NULL,'EUR',12.5,'O''Neil $DC_Cost$','a.very.long.log'"));
}

TEST(CostStatements, AnAmountThatIsNoNumberNeverReachesTheStatement)
{
    // The lone minus has to raise a type mismatch while the statement is being filled, so that no
    // SQL text comes back to be run.
    QHash<QString, QString> cells = {{QStringLiteral("DCC_type"), QStringLiteral("M")},
                                     {QStringLiteral("DC_Cost"), QStringLiteral("-")}};
    EXPECT_EQ(raised([&] { fillStatement(statementTemplate(Added), cells, 1, QString()); }).number(),
              KelErrors::TypeMismatch);
}

} // namespace
