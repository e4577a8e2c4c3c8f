/*
 * Sorts the grid by header clicks and by direct Sort calls, then reads back the row order, the
 * direction and rank held by the columns, and the message boxes shown. Most of it runs on
 * generated shipments with IDs counting up from 1, so the expected order can be worked out by
 * hand. How the rows are loaded decides the path: a full load sorts at once, a partial one asks
 * first, and a grid with totals refuses. Answers to boxes must be queued before the call that
 * shows them.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

#include <QTest>
#include <algorithm>

namespace {

class SortedGrid : public DataGrid
{
protected:
    void SetUp() override
    {
        DataGrid::SetUp();
        ASSERT_TRUE(grid->SetColumns(shipmentColumns()));
    }

    // Passing true fetches the whole result, so no rows stay on the server and a later sort has
    // nothing to ask.
    bool loadAll(int to = 40) { return grid->Load(shipments(1, to), true); }

    // Surface row 0 is the header, and the column's surface index comes from its name, so the
    // click lands on the title wherever the column stands.
    void clickHeader(const char* column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, modifiers,
                          cellPoint(0, grid->Columns(column)->ColumnIndex));
    }

    int direction(const char* column) const { return grid->Columns(column)->SortDirection(); }
    // The rank counts from 0 for the first sort column; -1 means the column takes no part in the
    // sort.
    int order(const char* column) const { return grid->Columns(column)->SortOrder; }

    std::vector<QDateTime> dates() const
    {
        std::vector<QDateTime> values;
        for (int r = 0; r < grid->Rows(); ++r)
            values.push_back(grid->Data(r, "SHIPPED").toDateTime());
        return values;
    }
};

TEST_F(SortedGrid, HeaderClicksFlipTheDirection)
{
    ASSERT_TRUE(loadAll());
    QSignalSpy downs(grid.get(), &KelGrid::MouseDown);
    clickHeader("PARCELS");
    clickHeader("ID");
    EXPECT_EQ(direction("ID"), KelColumn::SortAscending);
    EXPECT_EQ(direction("PARCELS"), KelColumn::SortNone) << "a plain click drops the other columns";
    EXPECT_EQ(order("PARCELS"), -1);
    clickHeader("ID");
    EXPECT_EQ(direction("ID"), KelColumn::SortDescending);
    // Compared as text, 9 would come first going down; 40 in front shows that the values are
    // compared as numbers.
    EXPECT_EQ(ints().front(), 40);
    EXPECT_EQ(ints().back(), 1) << "numbers sort by value: 2 after 10 going down";
    clickHeader("ID");
    EXPECT_EQ(direction("ID"), KelColumn::SortAscending);
    EXPECT_EQ(ints(), range(1, 40));
    EXPECT_EQ(grid->Row(), -1) << "a sort leaves no current row";
    // One click on PARCELS and three on ID give four signals, so a click that sorts still reaches
    // the host.
    ASSERT_EQ(downs.count(), 4);
    EXPECT_EQ(downs.last().at(4).toInt(), -1);
    EXPECT_EQ(downs.last().at(5).toInt(), 0);
    EXPECT_TRUE(boxes.shown().empty()) << "a fully loaded grid asks nothing";
}

// The surface sorts a date column by its hidden copy, in time order, not by the shown text.
TEST_F(SortedGrid, DatesSortInTimeOrder)
{
    ASSERT_TRUE(loadAll());
    ASSERT_TRUE(grid->Sort(Value("SHIPPED")));
    const std::vector<QDateTime> sorted = dates();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    // The shown text starts with the day, so text order would put 01/02/2026 before 05/01/2026;
    // only a comparison by time keeps January in front.
    EXPECT_EQ(cellText(0, grid->Columns("SHIPPED")->ColumnIndex), QStringLiteral("05/01/2026"));
    EXPECT_EQ(cellText(grid->Rows() - 1, grid->Columns("SHIPPED")->ColumnIndex),
              QStringLiteral("18/05/2026"));
}

TEST_F(DataGrid, TextSortsWithoutRegardToCase)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"T", "900", "0", "T", "T", "STRING"})})));
    ASSERT_TRUE(
        grid->Load(QStringLiteral("SELECT 'b' AS T UNION ALL SELECT 'A' UNION ALL SELECT 'a' UNION ALL "
                                  "SELECT 'B'"),
                   true));
    // The rows arrive as b, A, a, B. Comparing character codes would give A, B, a, b; ignoring
    // case makes two pairs of equals, and each pair stays in arrival order.
    ASSERT_TRUE(grid->Sort(Value("T")));
    QStringList texts;
    for (int r = 0; r < grid->Rows(); ++r)
        texts << grid->Data(r, "T").toString();
    EXPECT_EQ(texts, (QStringList{"A", "a", "b", "B"})) << "equal letters keep their order";
}

TEST_F(SortedGrid, CtrlClickAddsAColumnInTheFirstsDirection)
{
    ASSERT_TRUE(loadAll());
    ASSERT_TRUE(grid->Sort(Value("PARCELS"), KelColumn::SortDescending));
    clickHeader("ID", Qt::ControlModifier);
    EXPECT_EQ(direction("PARCELS"), KelColumn::SortDescending);
    EXPECT_EQ(order("PARCELS"), 0);
    EXPECT_EQ(direction("ID"), KelColumn::SortDescending);
    EXPECT_EQ(order("ID"), 1);
    // The picture is read through the surface's current cell, so the cell is moved inside an
    // internal update. The closing call has to come before the next click, or that click would run
    // with the flag still set.
    grid->NestInternalUpdate(true);
    grid->Grid->setRow(0);
    grid->Grid->setCol(grid->Columns("ID")->ColumnIndex);
    EXPECT_FALSE(grid->Grid->cellPicture().isNull()) << "the second column shows its mark too";
    grid->NestInternalUpdate(false);
    // Parcels 4 first (IDs 3, 7, ... descending), then 3, 2, 1.
    const std::vector<int> ids = ints();
    // The figures fit Parcels = ID mod 4 + 1: 39 gives 4, 38 gives 3 and 4 gives 1. Ten of the 40
    // IDs share each value, so places 0 to 9 run from 39 down to 3 and place 10 starts the next
    // group at 38.
    EXPECT_EQ(ids.front(), 39);
    EXPECT_EQ(grid->Data(0, "PARCELS").toInt(), 4);
    EXPECT_EQ(ids.at(9), 3);
    EXPECT_EQ(ids.at(10), 38);
    EXPECT_EQ(ids.back(), 4);

    // A Ctrl click on a sorted column changes nothing; without multi-sort it is a plain click.
    clickHeader("ID", Qt::ControlModifier);
    EXPECT_EQ(direction("ID"), KelColumn::SortDescending);
    EXPECT_EQ(ints(), ids);
    // ID stands at descending here, so the click, now treated as plain, flips it to ascending and
    // drops PARCELS from the sort.
    grid->setAllowMultiSort(false);
    clickHeader("ID", Qt::ControlModifier);
    EXPECT_EQ(direction("ID"), KelColumn::SortAscending);
    EXPECT_EQ(direction("PARCELS"), KelColumn::SortNone);
}

// After a sort over several columns the columns stand where they were made: hosts address the
// same columns by index and name as before.
TEST_F(SortedGrid, SeveralColumnsPutTheColumnsBack)
{
    ASSERT_TRUE(loadAll());
    // The column data is noted before the sort, so a column left in another place shows up as a
    // changed word at its index.
    std::vector<int> dataWords;
    for (int c = 0; c < grid->Grid->cols(); ++c)
        dataWords.push_back(grid->Grid->colData(c));
    ASSERT_TRUE(grid->Sort(Value(ValueList{Value("SHIPPED"), Value("WEIGHT"), Value("ID")}),
                           KelColumn::SortAscending));
    for (int c = 0; c < grid->Grid->cols(); ++c)
        EXPECT_EQ(grid->Grid->colData(c), dataWords[size_t(c)]);
    const std::vector<QDateTime> sorted = dates();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    // WEIGHT is second in the list, so it may only be compared between neighbours with the same
    // SHIPPED; from one date to the next it is free to fall.
    for (int r = 0; r + 1 < grid->Rows(); ++r) {
        if (sorted[size_t(r)] == sorted[size_t(r + 1)]) {
            EXPECT_LE(grid->Data(r, "WEIGHT").toDouble(), grid->Data(r + 1, "WEIGHT").toDouble()) << r;
        }
    }
    EXPECT_EQ(grid->Columns(Value(3))->Name, QStringLiteral("CUSTOMER"));
    EXPECT_EQ(grid->Data(0, Value(3)).toString(), demoCustomer(grid->Data(0, "ID").toInt()));
    EXPECT_EQ(order("WEIGHT"), 1);
}

TEST_F(SortedGrid, ArrayWithAnUnknownColumnSortsNothing)
{
    ASSERT_TRUE(loadAll());
    // PARCELS alone would be a good request, but one unknown name refuses the whole list before a
    // row has moved.
    EXPECT_FALSE(grid->Sort(Value(ValueList{Value("PARCELS"), Value("NO_SUCH")})));
    EXPECT_EQ(ints(), range(1, 40));
    EXPECT_FALSE(grid->Sort(Value("NO_SUCH")));
}

TEST_F(SortedGrid, ClicksBesideTheHeaderDoNotSort)
{
    ASSERT_TRUE(loadAll());
    // The surface measures in twips and mouse events in pixels, hence the conversion. The height
    // is that of the header row, so only the horizontal place keeps this click from sorting; the
    // next one hits a data row instead.
    const int right = Twips::toPixelsX(grid->Grid->colPos(grid->Grid->cols() - 1)) + 20;
    QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(right, cellPoint(0, 0).y()));
    QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(3, 0));
    for (int c = 0; c < grid->Cols(); ++c)
        EXPECT_EQ(grid->Columns(Value(c))->SortDirection(), KelColumn::SortNone);
    grid->setAllowSort(false);
    clickHeader("ID");
    EXPECT_EQ(direction("ID"), KelColumn::SortNone);
}

// One answer to the question and the state expected after two clicks on the ID header: the row
// count, the ID in the first row and the direction left on the column.
struct PartlyLoadedCase
{
    const char* label;
    int answer;
    int rowsAfter;
    int firstId;
    int mark;
};

class PartlyLoaded : public SortedGrid, public ::testing::WithParamInterface<PartlyLoadedCase>
{
};

// With rows still on the server the user chooses: load them all first, sort what is there, or
// leave the grid as it is.
TEST_P(PartlyLoaded, AsksBeforeSorting)
{
    grid->setBlockRowCount(50);
    ASSERT_TRUE(grid->Load(shipments(1, 130)));
    ASSERT_EQ(grid->Rows(), 50);
    // Two clicks: ascending, then descending; each asks while rows are missing.
    boxes.answer(GetParam().answer);
    boxes.answer(GetParam().answer);
    clickHeader("ID");
    clickHeader("ID");
    // After Yes the first click leaves nothing on the server, so the second need not ask and its
    // queued answer may stay unused; hence at least one box, not exactly two.
    ASSERT_GE(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("#Not all records are loaded in grid. Load all records from server and sort?"));
    EXPECT_EQ(boxes.shown().at(0).buttons, MessageBox::vbYesNoCancel);
    EXPECT_EQ(grid->Rows(), GetParam().rowsAfter);
    EXPECT_EQ(ints().front(), GetParam().firstId);
    EXPECT_EQ(direction("ID"), GetParam().mark);
}

// Two clicks end in descending order, so the first ID is the highest one loaded: 130 after Yes, 50
// after No. Cancel leaves the 50 rows as they came, from 1 up.
INSTANTIATE_TEST_SUITE_P(Answers, PartlyLoaded,
                         ::testing::Values(PartlyLoadedCase{"yes_loads_all_and_sorts", MessageBox::vbYes, 130,
                                                            130, KelColumn::SortDescending},
                                           PartlyLoadedCase{"no_sorts_the_loaded_rows", MessageBox::vbNo, 50,
                                                            50, KelColumn::SortDescending},
                                           PartlyLoadedCase{"cancel_changes_nothing", MessageBox::vbCancel,
                                                            50, 1, KelColumn::SortNone}),
                         CaseLabel());

TEST_F(SortedGrid, TheNextBlockClearsTheMarks)
{
    grid->setBlockRowCount(50);
    ASSERT_TRUE(grid->Load(shipments(1, 130)));
    // A Sort called from code asks just as a click does, so the answer has to be waiting.
    boxes.answer(MessageBox::vbNo);
    ASSERT_TRUE(grid->Sort(Value("ID"), KelColumn::SortDescending));
    // Appending a block breaks the sorted order, so the mark must go. Rows count from 0, which
    // makes row 50 the first of the new block.
    ASSERT_TRUE(grid->FetchNextBlock(false));
    EXPECT_EQ(direction("ID"), KelColumn::SortNone);
    EXPECT_EQ(grid->Data(50, "ID").toInt(), 51) << "new rows arrive unsorted below the sorted ones";
}

// Total rows follow the order the request gave their groups in: a grid whose columns make totals
// keeps that order and asks nothing.
TEST_F(DataGrid, GridWithTotalsKeepsTheRequestsOrder)
{
    ASSERT_TRUE(grid->SetColumns(totalledColumns("Carrier")));
    grid->setBlockRowCount(100);
    ASSERT_TRUE(grid->Load(shipments(1, 300)));
    // The sort is tried here with 200 rows still on the server and again after LastLine has
    // fetched them, so the refusal does not depend on how much is loaded.
    EXPECT_FALSE(grid->Sort(Value("ID"), KelColumn::SortDescending));
    QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, 0));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(grid->Columns("ID")->SortDirection(), KelColumn::SortNone);
    ASSERT_TRUE(grid->LastLine());
    // 300 shipments and two carrier subtotals. The first carrier has 200 rows, at 0 to 199, which
    // puts its subtotal at row 200 with level 1.
    EXPECT_EQ(grid->Rows(), 302);
    EXPECT_FALSE(grid->Sort(Value("P")));
    EXPECT_EQ(grid->RowData(200), 1);
    EXPECT_EQ(grid->Data(199, "ID").toInt(), 200);
}

} // namespace
