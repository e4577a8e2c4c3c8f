/*
 * Checks how a KelGrid addresses its rows, columns, keys and selection, mostly on unbound grids
 * filled by hand. Two ways of counting meet here: the grid's own rows and columns start at 0 and
 * leave out the header and hidden sort columns, while the FlexGrid surface below it counts both.
 * Many tests set something through one and read it through the other. Columns must be in place
 * before rows are added, and switching free selection clears the columns, so that switch comes
 * first.
 */
#include "CaseLabel.h"
#include "GridFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Eight rows of a grid whose key is a text code and a number; a date column with its hidden sort
// column stands in front of the key columns.
class KeyedGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid->setUnBound(true);
        // The third element marks the key columns, here CODE and NR. On the surface the columns
        // are WHEN 0, its sort copy 1, CODE 2, NR 3 and NAME 4.
        ASSERT_TRUE(grid->SetColumns(defs({colDef({"WHEN", "1200", "0", "", "When", "DATE"}),
                                           colDef({"CODE", "1000", "1", "", "Code", "STRING"}),
                                           colDef({"NR", "800", "1", "", "Nr", "INT"}),
                                           colDef({"NAME", "1500", "0", "", "Name", "STRING"})})));
        // "abc" stands in rows 0 and 2 and "ABC" in row 1, so a search has to heed both the case
        // and the number to find the right row.
        const char* codes[] = {"abc", "ABC", "abc", "x", "y", "z", "q", "r"};
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(grid->AddLine(row({Value(QDate(2024, 1, i + 1)), codes[i], i + 10, "n"})));
    }

    static Value key(const char* code, int nr) { return row({code, nr}); }
};

TEST_F(KeyedGrid, KeysFollowTheKeyColumnsPastHiddenSortColumns)
{
    EXPECT_EQ(grid->KeyCount(), 2);
    EXPECT_TRUE(grid->GetRowKey(1) == key("ABC", 11));
    grid->setRow(3);
    EXPECT_TRUE(grid->CurrentKey() == key("x", 13));
    const Value all = grid->MultiKey();
    ASSERT_EQ(all.count(), 8);
    EXPECT_TRUE(all.at(7) == key("r", 17));
    // The eight rows are 0 to 7, so 8 is the first index past the end. Such an index gives an
    // empty value, not an error.
    EXPECT_TRUE(grid->GetRowKey(8).isEmpty());
    EXPECT_TRUE(grid->GetRowKey(-1).isEmpty());
}

struct FindCase
{
    const char* label;
    Value key;
    // The first row looked at; the search runs down from it and does not wrap round to the rows
    // above.
    int start;
    // The row index found, or -1 when no row matches.
    int expected;
};

class FindByKey : public KeyedGrid, public ::testing::WithParamInterface<FindCase>
{
};

TEST_P(FindByKey, MatchesAsTextCaseSensitively)
{
    EXPECT_EQ(grid->FindRowByKey(GetParam().key, GetParam().start), GetParam().expected) << GetParam().label;
}

// A key must have as many elements as there are key columns: "abc" alone and a key of three both
// find nothing. Elements are compared as text, so "13" finds the number 13, while "Abc" finds
// neither "abc" nor "ABC".
INSTANTIATE_TEST_SUITE_P(Keys, FindByKey,
                         ::testing::Values(FindCase{"exact", row({"abc", 10}), 0, 0},
                                           FindCase{"other case", row({"ABC", 11}), 0, 1},
                                           FindCase{"case differs", row({"Abc", 10}), 0, -1},
                                           FindCase{"number given as text", row({"x", "13"}), 0, 3},
                                           FindCase{"from a later row", row({"abc", 12}), 1, 2},
                                           FindCase{"start past the row", row({"abc", 10}), 1, -1},
                                           FindCase{"negative start reads as 0", row({"abc", 10}), -5, 0},
                                           FindCase{"single value on two key columns", Value("abc"), 0, -1},
                                           FindCase{"too many elements", row({"abc", 10, 1}), 0, -1},
                                           FindCase{"no such row", row({"zz", 1}), 0, -1}),
                         CaseLabel());

// With one key column the key may be given bare or as a list of one element, and a number may come
// as text.
TEST_F(GridFixture, SingleValueKeyOfOneIntegerColumn)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(
        defs({colDef({"ID", "900", "1", "", "Id", "INT"}), colDef({"T", "900", "0", "", "T"})})));
    for (int id : {7, 12, 30})
        ASSERT_TRUE(grid->AddLine(row({id, "t"})));
    EXPECT_EQ(grid->FindRowByKey(12, 0), 1);
    EXPECT_EQ(grid->FindRowByKey(row({12}), 0), 1);
    EXPECT_EQ(grid->FindRowByKey("30", 0), 2);
}

TEST_F(GridFixture, EmptyGridGivesNoRowsAndNoValues)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"ID", "900", "1", "", "Id", "INT"})})));
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->SelectedCount(), 0);
    EXPECT_TRUE(grid->CurrentKey().isEmpty());
    EXPECT_TRUE(grid->MultiKey().isEmpty());
    EXPECT_TRUE(grid->MultiSelectedKey().isEmpty());
    EXPECT_TRUE(grid->Data(0, 0).isEmpty());
    EXPECT_EQ(grid->GetSelectedRowIndex(0), -1);
    EXPECT_EQ(grid->RowData(0), 0);
    // Writing to a row that does not exist is ignored and must not create the row.
    grid->setData(0, 0, Value(5));
    EXPECT_EQ(grid->Rows(), 0);
}

TEST_F(KeyedGrid, RowSetOutsideTheRowsChangesNothing)
{
    grid->setRow(2);
    // 8 is the row count and so the first bad index. -1 is refused as well and does not clear the
    // current row; only DeselectRow does that.
    for (int bad : {-1, 8, 100}) {
        grid->setRow(bad);
        EXPECT_EQ(grid->Row(), 2) << bad;
    }
    EXPECT_TRUE(grid->DeselectRow());
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->SelectedCount(), 0);
}

TEST_F(KeyedGrid, CellValuesByIndexAndName)
{
    // Column names are matched without regard to case, and a text that is a number, such as "3"
    // below, is taken as the column's index.
    grid->setData(4, "name", Value("changed"));
    EXPECT_TRUE(grid->Data(4, "NAME") == Value("changed"));
    EXPECT_TRUE(grid->Data(4, "3") == Value("changed"));
    EXPECT_TRUE(grid->Data(4, "nope").isEmpty());
    EXPECT_TRUE(grid->Data(-1, "NAME").isEmpty());
    grid->setRow(4);
    grid->setCurrentLine("NR", Value(99));
    // Index 2 is NR because the sort copy of WHEN is not counted; on the surface the same column
    // is 3.
    EXPECT_TRUE(grid->CurrentLine(2) == Value(99));
    grid->setRowData(4, 1234);
    EXPECT_EQ(grid->RowData(4), 1234);
}

TEST_F(KeyedGrid, ColIgnoresHiddenSortColumns)
{
    // With a current row, whole-row selection puts the current column back to 0 after each move.
    grid->DeselectRow();
    grid->setCol(1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Grid->col(), 2);
    // Only columns 0 to 3 exist, so this is ignored and column 1 stays current.
    grid->setCol(4);
    EXPECT_EQ(grid->Col(), 1);
    // Surface column 1 is the sort copy of WHEN, which has no index of its own in the grid, hence
    // -1.
    grid->Grid->setCol(1);
    EXPECT_EQ(grid->Col(), -1);
}

// Clicks a data row, then shift-clicks another, as the user selects a range.
class SelectionModes : public KeyedGrid
{
protected:
    // Rows are data rows, and the + 1 steps over the header; col is a surface column. The clicks
    // go to the viewport because that is the widget which receives the mouse events of a scroll
    // area.
    void selectByMouse(int fromRow, int toRow, int col = 0)
    {
        QWidget* view = grid->Grid->viewport();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(fromRow + 1, col));
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cellPoint(toRow + 1, col));
    }
};

TEST_F(SelectionModes, MultiSelectKeepsTheRange)
{
    selectByMouse(3, 6);
    // A shift-click moves the selection's end; the row clicked first stays current.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->SelectedCount(), 4);
    EXPECT_EQ(grid->GetSelectedRowIndex(0), 3);
    EXPECT_EQ(grid->GetSelectedRowIndex(3), 6);
    // The argument counts within the selection, not within the grid: 0 to 3 give rows 3 to 6, and
    // 4 is past the end.
    EXPECT_EQ(grid->GetSelectedRowIndex(4), -1);
    const Value keys = grid->MultiSelectedKey();
    ASSERT_EQ(keys.count(), 4);
    EXPECT_TRUE(keys.at(0) == key("x", 13));
    EXPECT_TRUE(keys.at(3) == key("q", 16));
    EXPECT_TRUE(grid->SelectedLine(1, "CODE") == Value("y"));
    // Whole-row selection spans every surface column.
    EXPECT_EQ(grid->Grid->col(), 0);
    EXPECT_EQ(grid->Grid->colSel(), grid->Grid->cols() - 1);
}

TEST_F(SelectionModes, SingleSelectCollapsesToTheCurrentRow)
{
    grid->setMultiSelect(false);
    // The same clicks as in the test above, but the shift-click no longer extends anything, and
    // the row clicked first remains the only one selected.
    selectByMouse(3, 6);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->SelectedCount(), 1);
    EXPECT_TRUE(grid->SelectedKey(0) == grid->CurrentKey());
}

TEST_F(GridFixture, FreeSelectKeepsACellRectangle)
{
    // Comes before SetColumns because changing this setting resets the grid and would drop the
    // columns.
    grid->setFreeSelect(true);
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "1", "", "A"}), colDef({"B", "900", "0", "", "B"}),
                                       colDef({"C", "900", "0", "", "C"})})));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(grid->AddLine(row({QString::number(i), "b", "c"})));
    QWidget* view = grid->Grid->viewport();
    // Surface rows 2 to 4 are data rows 1 to 3. These columns have no sort copies, so surface
    // column 1 is also the grid's column 1.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(2, 1));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cellPoint(4, 2));
    EXPECT_EQ(grid->SelectedCount(), 3);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Grid->colSel(), 2);
    EXPECT_EQ(grid->GetSelectedRowIndex(0), 1);

    // Turning multiple selection off shrinks the existing rectangle at once, to a single row and
    // column.
    grid->setMultiSelect(false);
    EXPECT_EQ(grid->SelectedCount(), 1);
    EXPECT_EQ(grid->Grid->colSel(), grid->Grid->col());
}

TEST_F(GridFixture, FreeSelectResetsTheGrid)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "1", "", "A"})})));
    grid->setTitle("T");
    grid->setFreeSelect(true);
    EXPECT_EQ(grid->Cols(), 0);
    EXPECT_EQ(grid->Title(), QString());
    // Mode 0 selects free rectangles of cells, mode 1 whole rows.
    EXPECT_EQ(grid->Grid->selectionMode(), 0);
    grid->setFreeSelect(false);
    EXPECT_EQ(grid->Grid->selectionMode(), 1);
}

TEST_F(GridFixture, RowsSetStopsAtTheRowLimit)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "1", "", "A"})})));
    grid->setMaxRows(5);
    int wanted = 6;
    // setRows writes the count it really reached back into its argument, here 5 for the 6 asked
    // for, so it needs a variable.
    grid->setRows(wanted);
    EXPECT_EQ(wanted, 5);
    EXPECT_EQ(grid->Rows(), 5);
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("#Limit of maximum row count in grid reached."));
    int fewer = 2;
    // Going down stays below the limit, so the count of message boxes must still be the one from
    // before.
    grid->setRows(fewer);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// Without columns a row would have no cells, so the request for three rows has no effect.
TEST_F(GridFixture, RowsSetWithoutColumnsAddsNothing)
{
    int rows = 3;
    grid->setRows(rows);
    EXPECT_EQ(grid->Rows(), 0);
}

TEST_F(GridFixture, AutoRowHeightCountsLines)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"T", "6000", "0", "", "T", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(Value("one\r\ntwo\r\nthree")));
    ASSERT_TRUE(grid->AddLine(Value("one")));
    EXPECT_TRUE(grid->SetAutoRowHeight("T"));
    // The expected height of one line is the header's row height plus one grid line in twips. Row
    // 0 of the surface is the header, whereas RowHeight(0) below is the first data row.
    const int lineTwips = int(Twips::fromPixelsY(grid->Grid->gridLineWidth())) + grid->Grid->rowHeight(0);
    // A "\r\n" counts as one line break, so the text has three lines. The tolerance leaves one
    // twip of rounding for each line.
    EXPECT_NEAR(grid->RowHeight(0), 3 * lineTwips, 3);
    EXPECT_NEAR(grid->RowHeight(1), lineTwips, 1);
    EXPECT_FALSE(grid->SetAutoRowHeight("nope"));
}

} // namespace
