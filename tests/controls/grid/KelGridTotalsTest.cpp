/*
 * Loads rows into grids with group and measure columns and checks the total rows that the grid
 * puts between them. A group's subtotal follows its last row, inner groups before outer ones, and
 * the grand total comes last. RowData tells the kinds apart: 0 for data, 1 for the outermost
 * group's subtotal, 2 for the next level and -1 for the grand total. The grid groups the rows in
 * the order they arrive, so a request has to deliver the rows of a group together.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

namespace {

constexpr int kTotalColour = 0xC0FFC0;

QString groupDef(const char* name, const char* field, bool subtotal)
{
    // The parts count by position, so the empty ones must stay: the ninth makes the column a group
    // and the tenth asks for its subtotal.
    return colDef({name, "900", "0", field, name, "STRING", "", "", "TRUE", subtotal ? "TRUE" : ""});
}

QString measureDef(const char* name, const char* field, const char* measure, const char* type = "INT")
{
    // The measure word is the eleventh part; the group and subtotal parts before it are left
    // empty.
    return colDef({name, "900", "0", field, name, type, "", "", "", "", measure});
}

class TotalsGrid : public DataGrid
{
protected:
    void SetUp() override
    {
        DataGrid::SetUp();
        grid->setTotalRowColor(kTotalColour);
    }

    // Each row as "level|cell|cell...".
    QStringList table() const
    {
        // The shown text is read, not the data, so blanked repeats and subtotal captions appear as
        // the user sees them.
        QStringList rows;
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList cells{QString::number(grid->RowData(r))};
            for (int c = 0; c < grid->Cols(); ++c)
                cells << cellText(r, grid->Columns(Value(c))->ColumnIndex);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    static QString rowsOf(std::initializer_list<const char*> values)
    {
        // The first select names the columns for all of them. UNION ALL keeps equal rows, which a
        // plain UNION would merge, and the counts depend on those.
        QStringList selects;
        for (const char* v : values)
            selects << QStringLiteral("SELECT %1").arg(QString::fromUtf8(v));
        return selects.join(QStringLiteral(" UNION ALL "));
    }
};

// Rows FR 10, FR 5, NL 7 with a subtotal per country and the grand total.
TEST_F(TotalsGrid, SubtotalsAndGrandTotalOfTheExample)
{
    ASSERT_TRUE(grid->SetColumns(
        defs({groupDef("Country", "Country", true), measureDef("Amount", "Amount", "SUM")})));
    grid->setShowGrandTotal(true);
    grid->setRemoveRepeatValue(true);
    ASSERT_TRUE(grid->Load(rowsOf({"'FR' AS Country, 10 AS Amount", "'FR', 5", "'NL', 7"}), true));
    EXPECT_EQ(table(), (QStringList{"0|FR|10", "0||5", "1|#Subtotal Country (FR)  |15", "0|NL|7",
                                    "1|#Subtotal Country (NL)  |7", "-1|#Grand Total  |22"}));
    // Rows 2 and 4 are the subtotals 15 and 7, row 5 is the grand total 22; these take the total
    // colour, and data row 0 does not.
    for (int r : {2, 4, 5})
        EXPECT_EQ(grid->LineColor(r), kTotalColour);
    EXPECT_NE(grid->LineColor(0), kTotalColour);
    EXPECT_TRUE(grid->HasMeasure());
}

TEST_F(TotalsGrid, InnerSubtotalsCloseBeforeOuterOnes)
{
    ASSERT_TRUE(
        grid->SetColumns(defs({groupDef("A", "A", true), groupDef("B", "B", true),
                               measureDef("N", "N", "COUNT"), measureDef("S", "S", "AVG", "FLOAT")})));
    ASSERT_TRUE(grid->Load(rowsOf({"'a' AS A, 'x' AS B, 1 AS N, 1.0 AS S", "'a', 'x', 1, 2.0",
                                   "'a', 'y', 1, 4.0", "'b', 'y', 1, 6.0"}),
                           true));
    // The average is taken over the rows, not over the subtotals: (1 + 2 + 4) / 3 is 2.333, where
    // the mean of 1.5 and 4 would be 2.75. Between the third and fourth data rows B stays y but A
    // changes, so the inner group is closed as well, and before the outer one.
    EXPECT_EQ(table(), (QStringList{"0|a|x|1|1", "0|a|x|1|2", "2|#Subtotal B (x)  ||2|1.5", "0|a|y|1|4",
                                    "2|#Subtotal B (y)  ||1|4", "1|#Subtotal A (a)  ||3|2.33333333333333",
                                    "0|b|y|1|6", "2|#Subtotal B (y)  ||1|6", "1|#Subtotal A (b)  ||1|6"}));
}

TEST_F(TotalsGrid, GroupWithoutSubtotalStillStartsNewGroups)
{
    ASSERT_TRUE(grid->SetColumns(
        defs({groupDef("A", "A", true), groupDef("B", "B", false), measureDef("N", "N", "SUM")})));
    ASSERT_TRUE(grid->Load(rowsOf({"'a' AS A, 'x' AS B, 1 AS N", "'a', 'y', 2", "'a', 'y', 4"}), true));
    // B changes from x to y after the first row, but without a subtotal of its own it adds no row.
    // A runs on and sums 1 + 2 + 4.
    EXPECT_EQ(table(), (QStringList{"0|a|x|1", "0|a|y|2", "0|a|y|4", "1|#Subtotal A (a)  ||7"}));
}

TEST_F(TotalsGrid, GroupValuesCompareWithCase)
{
    ASSERT_TRUE(grid->SetColumns(defs({groupDef("G", "G", true), measureDef("N", "N", "COUNT")})));
    grid->setRemoveRepeatValue(true);
    ASSERT_TRUE(grid->Load(rowsOf({"'abc' AS G, 1 AS N", "'ABC', 1", "'ABC', 1"}), true));
    // abc and ABC are two groups here, although sorting treats such texts as equal. The repeat is
    // blanked within ABC only, since its first row starts a new group.
    EXPECT_EQ(table(), (QStringList{"0|abc|1", "1|#Subtotal G (abc)  |1", "0|ABC|1", "0||1",
                                    "1|#Subtotal G (ABC)  |2"}));
}

struct NoTotalsCase
{
    const char* label;
    Value columns;
    QStringList expected;
};

class NoTotalRows : public TotalsGrid, public ::testing::WithParamInterface<NoTotalsCase>
{
};

// Total rows need both a group and a measure. The grand total is switched on here to show that it
// does not appear by itself either.
TEST_P(NoTotalRows, WithoutAGroupOrAMeasure)
{
    ASSERT_TRUE(grid->SetColumns(GetParam().columns));
    grid->setShowGrandTotal(true);
    grid->setRemoveRepeatValue(true);
    ASSERT_TRUE(grid->Load(rowsOf({"'a' AS G, 1 AS N", "'a', 2"}), true));
    EXPECT_EQ(table(), GetParam().expected);
}

// Blanking repeats needs no measure, but it touches group columns only: the second a is blank in
// the first case and stays in the second, where G is a plain column.
INSTANTIATE_TEST_SUITE_P(Columns, NoTotalRows,
                         ::testing::Values(NoTotalsCase{"group_without_measure_only_blanks_repeats",
                                                        defs({groupDef("G", "G", true),
                                                              colDef({"N", "900", "0", "N", "N", "INT"})}),
                                                        {"0|a|1", "0||2"}},
                                           NoTotalsCase{"measure_without_group",
                                                        defs({colDef({"G", "900", "0", "G", "G"}),
                                                              measureDef("N", "N", "SUM")}),
                                                        {"0|a|1", "0|a|2"}}),
                         CaseLabel());

// The demo shipments by country and carrier: 15 carrier and 5 country subtotals and the grand
// total, whose sum and count are those of the whole table.
TEST_F(TotalsGrid, ShipmentsByCountryAndCarrier)
{
    ASSERT_TRUE(grid->SetColumns(
        defs({idColumn(), groupDef("COUNTRY", "Country_Code", true), groupDef("CARRIER", "Carrier", true),
              measureDef("PARCELS", "Parcels", "SUM"), measureDef("COUNT", "Shipment_ID", "COUNT")})));
    grid->setShowGrandTotal(true);
    ASSERT_TRUE(grid->Load(QStringLiteral("SELECT * FROM GridDemo_Shipment ORDER BY Shipment_ID"), true));
    ASSERT_EQ(grid->Rows(), 3000 + 15 + 5 + 1);
    // The expected sum comes straight from the table, so it does not rest on the grid's own
    // adding.
    const int cursor = database.db().OpenSQL(QStringLiteral("SELECT SUM(Parcels) FROM GridDemo_Shipment"));
    const int parcels = database.db().GetFields(cursor, Value(0)).toInt();
    database.db().Close(cursor);
    const int last = grid->Rows() - 1;
    EXPECT_EQ(grid->RowData(last), -1);
    EXPECT_EQ(grid->Data(last, "PARCELS").toInt(), parcels);
    EXPECT_EQ(grid->Data(last, "COUNT").toInt(), 3000);
    // The first carrier's subtotal follows its 200 rows; BE's after its third carrier.
    EXPECT_EQ(grid->RowData(200), 2);
    EXPECT_EQ(grid->Data(200, "COUNT").toInt(), 200);
    // Three carriers of 200 rows and their three subtotals fill rows 0 to 602, so the country's
    // subtotal stands at 603. Its caption is in the first surface column, though COUNTRY is
    // defined second.
    EXPECT_EQ(grid->RowData(603), 1);
    EXPECT_EQ(cellText(603, 0), QStringLiteral("#Subtotal COUNTRY (BE)  "));
}

// The column functions read the data rows: subtotals and the grand total are no data.
TEST_F(TotalsGrid, ColumnFunctionsLeaveTotalRowsOut)
{
    ASSERT_TRUE(grid->SetColumns(defs({groupDef("G", "G", true), measureDef("N", "N", "SUM")})));
    grid->setShowGrandTotal(true);
    ASSERT_TRUE(grid->Load(rowsOf({"'a' AS G, 4 AS N", "'a', 9", "'b', 3"}), true));
    ASSERT_EQ(grid->Rows(), 6);
    // The argument also carries the row of the result back, and starts at 7 so that a change to
    // -1, for no single row, can be seen.
    int at = 7;
    // The six rows are 4, 9, subtotal 13, 3, subtotal 3 and grand total 16. Only 4, 9 and 3 count,
    // which gives 16 and not 48.
    EXPECT_EQ(grid->GridFunction("SUM", "N", at).toInt(), 16);
    EXPECT_EQ(at, -1);
    EXPECT_EQ(grid->GridFunction("max", "N", at).toInt(), 9);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(grid->GridFunction("Min", Value(1), at).toInt(), 3);
    // The smallest value is reported at row 3, the data row, and not at row 4, whose subtotal is
    // also 3.
    EXPECT_EQ(at, 3);
    EXPECT_TRUE(grid->GridFunction("AVG", "N", at).isEmpty());
    EXPECT_EQ(at, -1);
    EXPECT_TRUE(grid->GridFunction("SUM", "NO_SUCH", at).isEmpty());
    EXPECT_TRUE(grid->GridFunction("", "N", at).isEmpty());

    // Without totals every row counts, whatever its row data says.
    grid->setShowGrandTotal(false);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"N", "900", "0", "N", "N", "INT"})})));
    ASSERT_TRUE(grid->Load(rowsOf({"4 AS N", "9"}), true));
    // The 5 would look like a total level, but this grid has no group or measure, so both rows
    // count: 4 + 9 is 13.
    grid->setRowData(1, 5);
    EXPECT_EQ(grid->GridFunction("SUM", "N", at).toInt(), 13);
}

TEST_F(TotalsGrid, MeasureWordsTheGridDoesNotKnow)
{
    ASSERT_TRUE(grid->SetColumns(defs({groupDef("G", "G", true), measureDef("N", "N", "MAX")})));
    grid->setShowGrandTotal(true);
    ASSERT_TRUE(grid->Load(rowsOf({"'a' AS G, 4 AS N"}), true));
    // MAX works as a column function but not as a measure. It still counts as one for making total
    // rows, which then show N/A.
    EXPECT_EQ(table(), (QStringList{"0|a|4", "1|#Subtotal G (a)  |N/A", "-1|#Grand Total  |N/A"}));
}

} // namespace
