/*
 * Checks how an unbound grid takes new rows and gives them up. The fixture defines three columns,
 * fill() adds rows whose id equals their position, and ids() reads the id column back in row
 * order, so a test can compare the whole order after a change. Besides the rows, the tests watch
 * the current row, the counter label and the message boxes, because a refused edit must leave
 * those as they should be too.
 */
#include "GridFixture.h"

namespace {

class EditedGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid->setUnBound(true);
        ASSERT_TRUE(grid->SetColumns(defs(
            {colDef({"ID", "800", "1", "", "Id", "INT"}), colDef({"NAME", "1500", "0", "", "Name", "STRING"}),
             colDef({"PRICE", "1000", "0", "", "Price", "FLOAT", "###0.00"})})));
    }

    void fill(int count)
    {
        // With a count of 2 the rows are (0, "n0", 0.0) and (1, "n1", 1.5). A failed assertion
        // ends this helper but not the test that called it.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(grid->AddLine(row({i, QStringLiteral("n%1").arg(i), 1.5 * i})));
    }

    QList<int> ids() const
    {
        QList<int> list;
        for (int r = 0; r < grid->Rows(); ++r)
            list << grid->Data(r, "ID").toInt();
        return list;
    }
};

TEST_F(EditedGrid, AddLineWithOneValueFillsTheFirstColumn)
{
    ASSERT_TRUE(grid->AddLine(Value(41)));
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_TRUE(grid->Data(0, "ID") == Value(41));
    EXPECT_EQ(cellText(0, 1), QString());
    EXPECT_EQ(cellText(0, 2), QString());
    // Unbound: the counter never promises more rows.
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("1/1"));
}

TEST_F(EditedGrid, AddLineWithTooManyValuesAddsNothing)
{
    fill(2);
    EXPECT_FALSE(grid->AddLine(row({1, "a", 2.0, "extra"})));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(EditedGrid, AddLineThatCannotStoreAValueLeavesNoHalfRow)
{
    fill(2);
    grid->setRow(0);
    // The STRING column refuses the null, although 7 would fit the first column. The new row must
    // be gone again and the row that was current before must still be current.
    EXPECT_FALSE(grid->AddLine(row({7, Value::null(), 2.5})));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(ids(), (QList<int>{0, 1}));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("1/2"));
}

TEST_F(EditedGrid, AddLineStopsAtTheRowLimit)
{
    grid->setMaxRows(3);
    // Three rows reach the limit exactly; the fourth is the first one refused.
    fill(3);
    EXPECT_FALSE(grid->AddLine(row({9, "x", 1.0})));
    EXPECT_EQ(grid->Rows(), 3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("#Limit of maximum row count in grid reached."));
    EXPECT_FALSE(grid->InsertLine(0, row({9, "x", 1.0})));
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(EditedGrid, RowLimitUsesTheTranslatedText)
{
    grid->setMessageTexts({QStringLiteral("Grid full")});
    // A limit of 0 refuses even the first row, and the message is entry 0 of the host's texts.
    grid->setMaxRows(0);
    EXPECT_FALSE(grid->AddLine(Value(1)));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("Grid full"));
}

TEST_F(EditedGrid, InsertLinePlacesTheRow)
{
    fill(5);
    ASSERT_TRUE(grid->InsertLine(0, row({50, "first"})));
    EXPECT_EQ(ids(), (QList<int>{50, 0, 1, 2, 3, 4}));
    EXPECT_EQ(grid->Row(), 0);
    // Position 6 equals the row count here, which appends the row. A negative position, or one
    // past the row count, is refused below.
    ASSERT_TRUE(grid->InsertLine(6, row({60})));
    EXPECT_EQ(ids().last(), 60);
    EXPECT_EQ(grid->Row(), 6);
    ASSERT_TRUE(grid->InsertLine(2, row({70})));
    EXPECT_EQ(ids().mid(0, 4), (QList<int>{50, 0, 70, 1}));
    EXPECT_FALSE(grid->InsertLine(-1, row({1})));
    EXPECT_FALSE(grid->InsertLine(grid->Rows() + 1, row({1})));
    EXPECT_EQ(grid->Rows(), 8);
}

TEST_F(EditedGrid, InsertLineIntoAnEmptyGridMakesAPlainDataRow)
{
    ASSERT_TRUE(grid->InsertLine(0, row({5, "only"})));
    EXPECT_EQ(grid->Rows(), 1);
    // An empty grid has one surface row and no fixed one, so the first insert must also turn the
    // header into a fixed row.
    EXPECT_EQ(grid->Grid->fixedRows(), 1);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_TRUE(grid->Data(0, "NAME") == Value("only"));
}

TEST_F(EditedGrid, DeleteSelectedLinesRemovesTheRange)
{
    fill(8);
    // Data row 5 is surface row 6, because the header takes surface row 0.
    grid->setRow(5);
    grid->Grid->setRowSel(4); // rows 3 to 5 selected: anchor at surface row 4
    EXPECT_EQ(grid->SelectedCount(), 3);
    EXPECT_TRUE(grid->DeleteSelectedLines());
    EXPECT_EQ(ids(), (QList<int>{0, 1, 2, 6, 7}));
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/5"));
}

TEST_F(EditedGrid, DeleteSelectedLinesWithNothingSelected)
{
    fill(3);
    grid->DeselectRow();
    // Having nothing to delete counts as success here, whereas DeleteLine() without a current row
    // returns false.
    EXPECT_TRUE(grid->DeleteSelectedLines());
    EXPECT_EQ(grid->Rows(), 3);
}

TEST_F(EditedGrid, DeleteLineByKeyOrCurrentRow)
{
    fill(4);
    EXPECT_TRUE(grid->DeleteLine(Value(2)));
    EXPECT_EQ(ids(), (QList<int>{0, 1, 3}));
    EXPECT_FALSE(grid->DeleteLine(Value(2)));
    // Row 1 holds both values, yet two values do not fit the single key column, so nothing is
    // deleted.
    EXPECT_FALSE(grid->DeleteLine(row({1, "n1"})));
    EXPECT_EQ(grid->Rows(), 3);
    grid->setRow(0);
    EXPECT_TRUE(grid->DeleteLine());
    EXPECT_EQ(ids(), (QList<int>{1, 3}));
    grid->DeselectRow();
    EXPECT_FALSE(grid->DeleteLine());
}

TEST_F(EditedGrid, DeletingTheLastRowShowsTheEmptyGrid)
{
    fill(1);
    EXPECT_TRUE(grid->DeleteLine());
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Grid->rows(), 1);
    EXPECT_EQ(grid->Grid->fixedRows(), 0);
    EXPECT_EQ(grid->Cols(), 3);
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/0"));
    // The grid takes rows again afterwards.
    EXPECT_TRUE(grid->AddLine(Value(3)));
    EXPECT_EQ(grid->Grid->fixedRows(), 1);
}

TEST_F(EditedGrid, RemoveRowRefusesRowsThatDoNotExist)
{
    fill(2);
    for (int bad : {-1, 2, 99})
        EXPECT_FALSE(grid->RemoveRow(bad)) << bad;
    EXPECT_EQ(grid->Rows(), 2);
}

} // namespace
