/*
 * Checks the rules behind one stock row of a sample: what ticking does to the boxes, how an
 * adjustment changes the quantity, and which SQL a save produces. Three tests run a table of cases
 * under SCOPED_TRACE, so a failure names its case. applyTick and adjust change the row they are
 * given, and the test compares its boxes afterwards. write leaves the row alone and returns
 * statements, which are compared as text and not run, so no database is needed.
 */
#include "catalogue/StockRules.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using StockRules::Row;

const NumberCheck::Separators English{QStringLiteral("."), QStringLiteral(","), QStringLiteral("$")};

// Joins the tick and the three boxes with bars so that one comparison covers them. An empty box
// leaves nothing between its bars: "unticked||5|" is no quantity, minimum 5, no maximum. The
// stored quantity and the token are left out.
QString boxes(const Row& row)
{
    return QStringList{row.ticked ? QStringLiteral("ticked") : QStringLiteral("unticked"), row.quantity, row.minimum,
                       row.maximum}
        .join(QLatin1Char('|'));
}

TEST(StockRules, TickFillsTheEmptyBoxesAndUntickEmptiesTheDefaults)
{
    struct Case {
        const char* name;
        Row row;
        bool tick;
        const char* after;
    };
    // A row reads tick, quantity, minimum, maximum, stored quantity, token. A tick fills empty
    // boxes with 0, 1 and 100 and leaves a typed 5 in place. An untick empties a box only if it
    // holds that default, so 0, 5, 100 becomes an empty quantity, 5, and an empty maximum.
    const Case cases[] = {
        {"new row takes the defaults", {false, "", "", "", "", "0"}, true, "ticked|0|1|100"},
        {"untick clears the defaults", {true, "0", "1", "100", "", "0"}, false, "unticked|||"},
        {"untick keeps other values", {true, "0", "5", "100", "", "0"}, false, "unticked||5|"},
        {"tick keeps what is there", {false, "", "5", "", "", "0"}, true, "ticked|0|5|100"},
        {"a stored quantity stays", {true, "15", "1", "40", "15", "3"}, false, "unticked|15||40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row = c.row;
        StockRules::applyTick(row, c.tick);
        EXPECT_EQ(boxes(row), QString::fromUtf8(c.after));
    }
}

TEST(StockRules, AdjustmentAddsTheAnswerWithinItsLimits)
{
    struct Case {
        const char* name;
        const char* quantity;
        const char* minimum;
        const char* maximum;
        const char* answer;
        // Compared as a whole, so the order counts too: the minimum's message comes before the
        // maximum's.
        std::vector<int> messages;
        const char* after;
    };
    // The answer is added to the quantity, 15 + 10 = 25. A refused answer, or a total below zero
    // such as 15 - 20, leaves 15. A minimum or maximum that is no number also stops the change,
    // while a fraction is reported, rounded in its box and the sum still made: 2.5 becomes 2 and
    // 40.5 becomes 40, but 2.6 becomes 3. Limits that the new total breaks only warn.
    const Case cases[] = {
        {"adds", "15", "1", "100", "10", {}, "ticked|25|1|100"},
        {"total below zero keeps the quantity", "15", "", "", "-20", {994}, "ticked|15||"},
        {"down to zero", "15", "", "", "-15", {}, "ticked|0||"},
        {"a fraction is refused", "15", "1", "100", "1.5", {985}, "ticked|15|1|100"},
        {"too large is refused", "15", "1", "100", "100000000", {985}, "ticked|15|1|100"},
        {"no number is refused", "15", "1", "100", "ten", {985}, "ticked|15|1|100"},
        {"largest is taken", "0", "", "", "99999999", {}, "ticked|99999999||"},
        {"minimum above total warns", "15", "30", "100", "10", {987}, "ticked|25|30|100"},
        {"maximum below total warns", "15", "1", "20", "10", {989}, "ticked|25|1|20"},
        {"letter minimum stops", "15", "a", "100", "10", {986}, "ticked|15|a|100"},
        {"fraction minimum is rounded", "15", "2.6", "100", "10", {986}, "ticked|25|3|100"},
        {"halves go to even", "15", "2.5", "40.5", "10", {986, 988}, "ticked|25|2|40"},
        {"letter maximum stops", "15", "1", "x", "10", {988}, "ticked|15|1|x"},
        {"zero maximum is refused, then warns", "15", "", "0", "10", {988, 989}, "ticked|25||0"},
        {"negative minimum is refused but read", "15", "-5", "", "10", {986}, "ticked|25|-5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row{true, c.quantity, c.minimum, c.maximum, c.quantity, "1"};
        const StockRules::Adjustment result = StockRules::adjust(row, QString::fromUtf8(c.answer), English);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(boxes(row), QString::fromUtf8(c.after));
    }
}

// The statements a save writes for the own row: the stock row by tick and token, then the
// movement of the difference to the stored quantity.
TEST(StockRules, WriteChoosesTheStatementByTickAndToken)
{
    struct Case {
        const char* name;
        Row row;
        QStringList statements;
    };
    // The movement is the new quantity less the stored one: 25 - 15 = 10, or 12 - 0 for a row
    // never stored. A removal books 0 - 15 = -15 whatever the quantity box still shows. An empty
    // minimum or maximum is written as NULL. The spaces inside the statements are part of the
    // comparison.
    const Case cases[] = {
        {"unticked and never stored writes nothing", {false, "", "", "", "", "0"}, {}},
        {"ticked new row",
         {true, "12", "1", "100", "", "0"},
         {"EXEC Vob_SampleDoc_Department_ins 1003, 2,  12,  1,  100, 7",
          "EXEC Vob_SampleDoc_Transaction_ins NULL,1003,2, 12, 12,7"}},
        {"changed row",
         {true, "25", "", "40", "15", "3"},
         {"EXEC Vob_SampleDoc_Department_upd 1003, 2,  25, NULL,  40, 7,  3",
          "EXEC Vob_SampleDoc_Transaction_ins NULL,1003,2, 10, 25,7"}},
        {"unchanged row books a movement of 0",
         {true, "15", "1", "40", "15", "3"},
         {"EXEC Vob_SampleDoc_Department_upd 1003, 2,  15,  1,  40, 7,  3",
          "EXEC Vob_SampleDoc_Transaction_ins NULL,1003,2, 0, 15,7"}},
        {"removed row leaves a total of 0",
         {false, "15", "5", "", "15", "3"},
         {"EXEC Vob_SampleDoc_Department_del 1003, 2,  3",
          "EXEC Vob_SampleDoc_Transaction_ins NULL,1003,2,-15, 0,7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList written;
        std::vector<bool> guarded;
        for (const StockRules::Statement& s : StockRules::write(c.row, 1003, 2, QStringLiteral("7"))) {
            written << s.sql;
            guarded.push_back(s.oneRow);
        }
        EXPECT_EQ(written, c.statements);
        // Only the update and the removal carry a token whose row count is checked.
        if (!written.isEmpty())
            EXPECT_EQ(guarded.front(), c.row.token != QStringLiteral("0"));
    }
}

TEST(StockRules, QuantityThatIsNoWholeNumberFailsTheWrite)
{
    // Ticked with token 0, the row takes the insert road, which needs the quantity as a number.
    const Row row{true, "1.5x", "", "", "", "0"};
    EXPECT_ANY_THROW(StockRules::write(row, 1003, 2, QStringLiteral("7")));
}

} // namespace
