/*
 * Checks moving the current row, exchanging rows and searching by key or text in a grid that holds
 * only part of its data. Rows are counted from 0 without the header, and -1 means there is no
 * current row, which is the state after a load. Moves and searches that run past the rows read
 * fetch further blocks when they need to, so many tests check the row count together with the
 * position. Signal spies tell apart moves that are reported to the host from those the grid makes
 * internally.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

namespace {

// 130 shipments read in blocks of 50.
class NavigatedGrid : public DataGrid
{
protected:
    void SetUp() override
    {
        DataGrid::SetUp();
        ASSERT_TRUE(grid->SetColumns(shipmentColumns()));
        grid->setBlockRowCount(50);
    }

    // The 130 rows arrive as blocks of 50, 50 and 30; this call reads the first one, and the row
    // counts 50, 100 and 130 below show how far a test has read.
    bool load() { return grid->Load(shipments(1, 130)); }
};

TEST_F(NavigatedGrid, NextLineReadsTheNextBlockAtTheLastRow)
{
    ASSERT_TRUE(load());
    QSignalSpy moves(grid.get(), &KelGrid::RowColChange);
    grid->setRow(49);
    EXPECT_TRUE(grid->NextLine());
    EXPECT_EQ(grid->Row(), 50);
    EXPECT_EQ(grid->Rows(), 100);
    EXPECT_EQ(grid->Data(50, "ID").toInt(), 51);
    // One report comes from setting row 49 and one from the move to row 50; the block read in
    // between adds none.
    EXPECT_EQ(moves.count(), 2);

    ASSERT_TRUE(grid->LastLine());
    EXPECT_EQ(grid->Rows(), 130);
    EXPECT_EQ(grid->Row(), 129);
    EXPECT_FALSE(grid->NextLine()) << "nothing follows the last row of a complete grid";
    EXPECT_EQ(grid->Row(), 129);
    EXPECT_TRUE(grid->PreviousLine());
    EXPECT_EQ(grid->Row(), 128);
    EXPECT_TRUE(grid->FirstLine());
    EXPECT_EQ(grid->Row(), 0);
    // The surface's row 0 is the header, so the first data row is its row 1.
    EXPECT_EQ(grid->Grid->topRow(), 1);
    EXPECT_FALSE(grid->PreviousLine());
}

TEST_F(NavigatedGrid, NextLineOnAnEmptyGridReadsAndMovesToTheFirstRow)
{
    // Setting the requests reads nothing yet; the first block is fetched by the move itself.
    grid->setRequests(shipments(1, 130));
    ASSERT_EQ(grid->Row(), -1);
    EXPECT_TRUE(grid->NextLine());
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Rows(), 50);
}

TEST_F(NavigatedGrid, WithoutACurrentRowThereIsNoPreviousOne)
{
    ASSERT_TRUE(load());
    EXPECT_FALSE(grid->PreviousLine());
    EXPECT_FALSE(grid->PreviousItem());
    EXPECT_EQ(grid->Row(), -1);
}

TEST_F(NavigatedGrid, ItemsAreSelectedOnlyWhenTheRowMoved)
{
    ASSERT_TRUE(grid->Load(shipments(1, 2), true));
    QSignalSpy selected(grid.get(), &KelGrid::ItemSelected);
    EXPECT_TRUE(grid->NextItem());
    EXPECT_TRUE(grid->NextItem());
    EXPECT_FALSE(grid->NextItem());
    EXPECT_TRUE(grid->PreviousItem());
    // From no current row the moves reach rows 0, 1 and 0 again, which gives three reports; the
    // failed step past row 1 gives none.
    EXPECT_EQ(selected.count(), 3);
}

TEST_F(NavigatedGrid, MoveSelectionCarriesTheRowsTexts)
{
    ASSERT_TRUE(grid->Load(shipments(1, 5), true));
    grid->setRow(1);
    grid->setCol(3);
    QSignalSpy moves(grid.get(), &KelGrid::RowColChange);
    // The argument 1 moves the current row down and 0 moves it up. The current row follows its
    // texts, so repeated calls carry the same shipment, here number 2, from row 1 to 2 and then up
    // to 0.
    EXPECT_TRUE(grid->MoveSelection(1));
    EXPECT_EQ(ints(), (std::vector<int>{1, 3, 2, 4, 5}));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Data(2, "WEIGHT").toDouble(), 3.25) << "hidden sort columns travel too";
    EXPECT_EQ(grid->Data(2, "SHIPPED").toDateTime().date(), QDate(2026, 1, 19));
    EXPECT_TRUE(grid->MoveSelection(0));
    EXPECT_TRUE(grid->MoveSelection(0));
    EXPECT_EQ(ints(), (std::vector<int>{2, 1, 3, 4, 5}));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_FALSE(grid->MoveSelection(0)) << "the first row has nothing above";
    grid->setRow(4);
    EXPECT_FALSE(grid->MoveSelection(1)) << "the last row has nothing below";
    EXPECT_EQ(ints(), (std::vector<int>{2, 1, 3, 4, 5}));
    // The spy was created after row 1 was set, so the one report is that of setting row 4.
    EXPECT_EQ(moves.count(), 1) << "only the host's own move is reported";
}

TEST_F(NavigatedGrid, SwapLinesExchangesTheValues)
{
    ASSERT_TRUE(grid->Load(shipments(1, 3), true));
    grid->setRow(1);
    EXPECT_TRUE(grid->SwapLines(0, 2));
    EXPECT_EQ(ints(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(grid->Data(0, "CUSTOMER").toString(), demoCustomer(3));
    EXPECT_EQ(grid->Data(2, "WEIGHT").toDouble(), 1.75);
    EXPECT_EQ(grid->Row(), 1);
    // A row cannot be exchanged with itself, and row 3 lies beyond the last of three rows; both
    // calls are refused.
    EXPECT_FALSE(grid->SwapLines(1, 1));
    EXPECT_FALSE(grid->SwapLines(0, 3));
}

TEST_F(NavigatedGrid, SearchKeyReadsTheBlocksItNeeds)
{
    ASSERT_TRUE(load());
    // The first argument starts the search at the first row, while false goes on from the current
    // one. Key 120 is in row 119, so all three blocks must be read.
    EXPECT_TRUE(grid->SearchKey(true, Value(120)));
    EXPECT_EQ(grid->Rows(), 130);
    EXPECT_EQ(grid->Row(), 119);
    EXPECT_EQ(grid->CurrentKey().at(0).toInt(), 120);

    // The current row itself is looked at first.
    EXPECT_TRUE(grid->SearchKey(false, Value(ValueList{Value(120)})));
    EXPECT_EQ(grid->Row(), 119);
    EXPECT_FALSE(grid->SearchKey(false, Value(12))) << "searching on from row 119 misses row 11";
    // The key is given as text here and still matches the number in the key column.
    EXPECT_TRUE(grid->SearchKey(true, Value("12")));
    EXPECT_EQ(grid->Row(), 11);
}

TEST_F(NavigatedGrid, SearchKeyForAMissingKeyReadsEverything)
{
    ASSERT_TRUE(load());
    EXPECT_FALSE(grid->SearchKey(true, Value(4000)));
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(grid->Rows(), 130);
}

TEST_F(NavigatedGrid, SearchTextGoesFromHitToHit)
{
    ASSERT_TRUE(load());
    QSignalSpy moves(grid.get(), &KelGrid::RowColChange);
    const int customer = grid->Columns("CUSTOMER")->ColumnIndex;
    // The arguments say whether to start from the top, what to find regardless of case, and
    // whether more blocks may be read. The hits are in rows 6, 56 and 106, one for each block.
    EXPECT_EQ(grid->SearchText(true, QStringLiteral("o'neil"), false), 6);
    EXPECT_EQ(grid->Grid->col(), customer);
    EXPECT_EQ(grid->SearchText(false, QStringLiteral("o'neil"), false), -1) << "the rest is not read";
    EXPECT_EQ(grid->Rows(), 50);
    EXPECT_EQ(grid->SearchText(false, QStringLiteral("o'neil"), true), 56);
    EXPECT_EQ(grid->Rows(), 100);
    EXPECT_EQ(grid->SearchText(false, QStringLiteral("o'neil"), true), 106);
    EXPECT_EQ(grid->Rows(), 130);
    EXPECT_EQ(grid->SearchText(false, QStringLiteral("o'neil"), true), -1);
    // The last hit is kept as one cell number, surface row times column count plus column; data
    // row 106 is surface row 107 because of the header.
    EXPECT_EQ(grid->LastSearchHit(), 107 * grid->Grid->cols() + customer) << "a miss keeps the last hit";
    EXPECT_EQ(moves.count(), 0) << "hits move the row inside an internal update";
}

// The same row holds a second hit: the date's hidden copy holds its digits.
TEST_F(NavigatedGrid, SearchTextLooksIntoHiddenColumns)
{
    ASSERT_TRUE(load());
    const int shipped = grid->Columns("SHIPPED")->ColumnIndex;
    EXPECT_EQ(grid->SearchText(true, QStringLiteral("20260112"), false), 0);
    // The visible date text does not contain these digits in this order, so the hit is in the
    // hidden copy right after the date column. The surface stands on that cell, while the grid's
    // own column reads -1.
    EXPECT_EQ(grid->Grid->col(), shipped + 1);
    EXPECT_EQ(grid->Col(), -1);
    EXPECT_EQ(grid->SearchText(true, QString(), false), 0) << "an empty text matches the first cell";
    EXPECT_EQ(grid->Grid->col(), 0);
}

// A search continued after a reload starts again from the first row of the new rows.
TEST_F(NavigatedGrid, ReloadStartsTheSearchAnew)
{
    ASSERT_TRUE(grid->Load(shipments(1, 130), true));
    ASSERT_EQ(grid->SearchText(true, QStringLiteral("O'Neil"), false), 6);
    ASSERT_EQ(grid->SearchText(false, QStringLiteral("O'Neil"), false), 56);
    ASSERT_TRUE(grid->Refresh());
    // Without this reset the continued search would go on after row 56 and find row 106 instead of
    // 6.
    EXPECT_EQ(grid->LastSearchHit(), 0);
    EXPECT_EQ(grid->SearchText(false, QStringLiteral("O'Neil"), false), 6);
    grid->ClearGrid();
    EXPECT_EQ(grid->LastSearchHit(), 0);
}

} // namespace
