/*
 * Styles rows and cells of an eight-row grid and checks both the result and what must stay
 * untouched: the current row, the selection and the host's signals. Host rows count from 0 while
 * the surface has its header at row 0, so host row 3 is surface row 4. Formats are checked through
 * the grid's own readers and, where these do not reach, through the surface's current cell.
 */
#include "GridFixture.h"

#include <QSignalSpy>

namespace {

constexpr int kYellow = 0x00FFFF; // red in the low byte
// With red in the low byte, blue sits in the high one; read as the usual RRGGBB this number would
// be red.
constexpr int kBlue = 0xFF0000;

class StyledGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid->setUnBound(true);
        ASSERT_TRUE(grid->SetColumns(defs({colDef({"ID", "800", "1", "", "Id", "INT"}),
                                           colDef({"WHEN", "1200", "0", "", "When", "DATE"}),
                                           colDef({"NAME", "1500", "0", "", "Name", "STRING"})})));
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(grid->AddLine(row({i, QDate(2024, 1, 1), "n"})));
        // The spies are made after the rows are in, so signals raised while filling the grid are
        // not counted.
        rowColChanges = std::make_unique<QSignalSpy>(grid.get(), &KelGrid::RowColChange);
        selChanges = std::make_unique<QSignalSpy>(grid.get(), &KelGrid::SelChange);
    }

    // Reads one surface cell's format the way the surface offers it, through its current cell.
    bool boldAt(int surfaceRow, int surfaceCol)
    {
        grid->NestInternalUpdate(true);
        grid->Grid->setRow(surfaceRow);
        grid->Grid->setCol(surfaceCol);
        const bool bold = grid->Grid->cellFontBold();
        // Each true needs its false: a flag left set would make the InternalUpdate check in
        // expectNoHostEvents fail.
        grid->NestInternalUpdate(false);
        return bold;
    }

    int backAt(int surfaceRow, int surfaceCol)
    {
        grid->NestInternalUpdate(true);
        grid->Grid->setRow(surfaceRow);
        grid->Grid->setCol(surfaceCol);
        const int color = grid->Grid->cellBackColor();
        grid->NestInternalUpdate(false);
        return color;
    }

    // Styling may use freezes, the internal flag and the surface's fill style on its way, but has
    // to give them back: no open freeze, no flag and fill style 0.
    void expectNoHostEvents()
    {
        EXPECT_EQ(rowColChanges->count(), 0);
        EXPECT_EQ(selChanges->count(), 0);
        EXPECT_EQ(grid->RedrawFreezes(), 0);
        EXPECT_FALSE(grid->InternalUpdate());
        EXPECT_EQ(grid->Grid->fillStyle(), 0);
    }

    std::unique_ptr<QSignalSpy> rowColChanges;
    std::unique_ptr<QSignalSpy> selChanges;
};

TEST_F(StyledGrid, RowsThatDoNotExistAreLeftAlone)
{
    const int rows = grid->Rows();
    for (int bad : {-1, rows, rows + 5}) {
        EXPECT_EQ(grid->LineColor(bad), 0) << bad;
        EXPECT_EQ(grid->TextColor(bad), 0) << bad;
        EXPECT_FALSE(grid->TextBold(bad)) << bad;
        EXPECT_EQ(grid->RowHeight(bad), -1) << bad;
        EXPECT_FALSE(grid->BoldLine(bad)) << bad;
        grid->setLineColor(bad, kYellow);
        grid->setTextBold(bad, true);
        grid->setRowHeight(bad, 900);
    }
    // Host row -1 would land on surface row 0, so a missing range check would have made the header
    // bold.
    for (int c = 0; c < grid->Grid->cols(); ++c)
        EXPECT_FALSE(boldAt(0, c));
}

TEST_F(StyledGrid, WholeRowStylingReachesHiddenSortColumns)
{
    grid->setTextBold(3, true);
    grid->setLineColor(3, kYellow);
    grid->setTextColor(3, kBlue);
    expectNoHostEvents();
    // The loop runs over the surface's columns, not the three the host defined, because a date
    // column such as WHEN brings a hidden copy for sorting.
    for (int c = 0; c < grid->Grid->cols(); ++c) {
        EXPECT_TRUE(boldAt(4, c)) << c;
        EXPECT_EQ(backAt(4, c), kYellow) << c;
    }
    EXPECT_FALSE(boldAt(3, 0));
    EXPECT_FALSE(boldAt(5, 0));
    EXPECT_TRUE(grid->TextBold(3));
    EXPECT_EQ(grid->LineColor(3), kYellow);
    EXPECT_EQ(grid->TextColor(3), kBlue);
    grid->setTextBold(3, false);
    EXPECT_FALSE(grid->TextBold(3));
    // BoldLine both makes the row bold and tells whether the row exists; for a bad row it gives
    // false.
    EXPECT_TRUE(grid->BoldLine(6));
    EXPECT_TRUE(grid->TextBold(6));
}

TEST_F(StyledGrid, RowReadsReportTheFirstSurfaceColumn)
{
    grid->setCellColor(2, "ID", kBlue);
    grid->setCellColor(2, "NAME", kYellow);
    // A row read takes one cell for the whole row: ID is the first surface column, so its blue is
    // reported although NAME is yellow.
    EXPECT_EQ(grid->LineColor(2), kBlue);
    EXPECT_EQ(grid->CellColor(2, "name"), kYellow);
}

TEST_F(StyledGrid, StylingAnotherRowKeepsTheUsersSelection)
{
    grid->setRow(2);
    grid->Grid->setRowSel(5); // rows 2 to 4 selected, row 2 current
    ASSERT_EQ(grid->SelectedCount(), 3);
    // Making the selection may raise signals itself; clearing them leaves just those caused by the
    // styling below.
    rowColChanges->clear();
    selChanges->clear();

    grid->setLineColor(7, kYellow);
    grid->setTextBold(7, true);
    EXPECT_EQ(grid->LineColor(7), kYellow);
    EXPECT_TRUE(grid->TextBold(6) == false);
    grid->setCellColor(6, "NAME", kBlue);
    EXPECT_EQ(grid->CellColor(6, "NAME"), kBlue);

    expectNoHostEvents();
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->SelectedCount(), 3);
    // Deleting proves that the selection still works and is not merely counted: rows 2 to 4 go and
    // five of the eight stay.
    EXPECT_TRUE(grid->DeleteSelectedLines());
    EXPECT_EQ(grid->Rows(), 5);
}

TEST_F(StyledGrid, HeaderCellColour)
{
    grid->setCellColor(-1, "NAME", kYellow);
    EXPECT_EQ(backAt(0, grid->Columns("NAME")->ColumnIndex), kYellow);
    // Row -1 can be coloured but reads back as 0, which is why the header's colour is checked on
    // the surface.
    EXPECT_EQ(grid->CellColor(-1, "NAME"), 0);
    const int before = backAt(0, 0);
    grid->setCellColor(-2, "ID", kBlue);
    grid->setCellColor(1, "nope", kBlue);
    EXPECT_EQ(backAt(0, 0), before);
    EXPECT_EQ(grid->CellColor(1, "nope"), 0);
    expectNoHostEvents();
}

TEST_F(StyledGrid, RowHeightAndMerge)
{
    grid->setRowHeight(1, 600);
    EXPECT_EQ(grid->RowHeight(1), 600);
    EXPECT_EQ(grid->Grid->rowHeight(2), 600);
    EXPECT_TRUE(grid->MergeCol("NAME"));
    // Merging takes two settings: a mode for the whole surface and a mark on the column.
    EXPECT_EQ(grid->Grid->mergeCells(), 3);
    EXPECT_TRUE(grid->Grid->mergeCol(grid->Columns("NAME")->ColumnIndex));
    EXPECT_FALSE(grid->MergeCol("nope"));
}

TEST_F(StyledGrid, StylingNestsInsideAnOuterFreeze)
{
    grid->NestRedraw(false);
    grid->NestInternalUpdate(true);
    grid->setLineColor(1, kYellow);
    // Styling opens and closes its own freeze inside the outer one, so the count returns to 1.
    // Were the state simply reset, the grid would start drawing before the caller's
    // NestRedraw(true).
    EXPECT_EQ(grid->RedrawFreezes(), 1);
    EXPECT_FALSE(grid->Redraw());
    EXPECT_TRUE(grid->InternalUpdate());
    grid->NestInternalUpdate(false);
    grid->NestRedraw(true);
    EXPECT_TRUE(grid->Redraw());
}

} // namespace
