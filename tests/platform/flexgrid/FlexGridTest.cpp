/*
 * Exercises the FlexGrid widget through its public calls: shape, cell texts, selection, formats,
 * column moves, sorting, geometry, scrolling and repainting. A shared fixture shows a grid and
 * fills it below one header row, so data row 0 sits in matrix row 1. Many calls work on the
 * current cell or the selection, so the tests place these with setRow and setCol, then widen them
 * with setRowSel and setColSel. That order matters, because setRow and setCol collapse an existing
 * selection.
 */
#include "platform/flexgrid/FlexGrid.h"
#include "platform/error/KelError.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class FlexGridTest : public ::testing::Test
{
protected:
    // Scrolling, visibility and repaint checks depend on a shown grid with a known size.
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.show();
    }

    // Fills the grid with one header row and the given data rows, one text per column.
    void fill(const std::vector<QStringList>& data, int cols)
    {
        grid.setCols(cols);
        // The rows must exist before the header is fixed, since setFixedRows raises an error for
        // more fixed rows than there are rows. The header's own cells are not written here.
        grid.setRows(int(data.size()) + 1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int r = 0; r < int(data.size()); ++r) {
            for (int c = 0; c < cols && c < data[r].size(); ++c)
                grid.setTextMatrix(r + 1, c, data[r][c]);
        }
    }

    QStringList column(int col) const
    {
        QStringList out;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            out << grid.textMatrix(r, col);
        return out;
    }

    // An inch has 1440 twips, so at 96 dpi a pixel is 15 twips.
    double twipsPerPixel() const { return 1440.0 / grid.logicalDpiX(); }

    FlexGrid grid;
};

TEST_F(FlexGridTest, ChangingTheShapeKeepsCellsAndDropsThoseBeyond)
{
    fill({{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}}, 3);
    // Three rows include the header, so the a3 row goes along with column c. Growing again brings
    // back empty cells, not the old texts. textArray counts cells row by row: row 2, column 1 of a
    // grid four columns wide is index 2 * 4 + 1 = 9.
    grid.setCols(2);
    grid.setRows(3);
    EXPECT_EQ(grid.textMatrix(2, 1), "b2");
    grid.setCols(4);
    grid.setRows(5);
    EXPECT_EQ(column(0), QStringList({"a1", "a2", "", ""}));
    EXPECT_EQ(column(1), QStringList({"b1", "b2", "", ""}));
    EXPECT_EQ(column(2), QStringList({"", "", "", ""})) << "a dropped column comes back empty";
    EXPECT_EQ(grid.textArray(2 * 4 + 1), "b2");

    grid.setRows(0);
    EXPECT_EQ(grid.fixedRows(), 0) << "fixed rows cannot outnumber rows";
    grid.setRows(1);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
}

TEST_F(FlexGridTest, AddItemSplitsAtTabsAndInsertsWhereAsked)
{
    fill({{"x", "1"}, {"y", "2"}}, 2);
    grid.setRowData(2, 77);
    // The row y starts at index 2. Inserting new at 2 and then a at 1 pushes it to 4, and removing
    // new from 3 brings it back to 3; its data 77 has to follow at every stop.
    grid.addItem("new\tN", 2);
    grid.addItem("last");
    grid.addItem("a\tb\tbeyond the last column", 1);
    EXPECT_EQ(column(0), QStringList({"a", "x", "new", "y", "last"}));
    EXPECT_EQ(column(1), QStringList({"b", "1", "N", "2", ""}));
    EXPECT_EQ(grid.rowData(4), 77) << "row data stays with its row when rows are inserted above";
    EXPECT_EQ(grid.rowData(3), 0);

    grid.removeItem(3);
    EXPECT_EQ(column(0), QStringList({"a", "x", "y", "last"}));
    EXPECT_EQ(grid.rowData(3), 77);
}

TEST_F(FlexGridTest, IndexesOutsideTheMatrixRaiseSubscriptOutOfRange)
{
    fill({{"a", "b"}}, 2);
    // One header row and one data row of two columns make a 2 by 2 matrix, so valid rows and
    // columns are 0 and 1 and the last textArray index is 3.
    const std::vector<std::function<void()>> calls = {
        [&] { (void)grid.textMatrix(2, 0); },
        [&] { (void)grid.textMatrix(0, 2); },
        [&] { grid.setTextMatrix(-1, 0, "x"); },
        [&] { (void)grid.textArray(4); },
        [&] { grid.setRow(2); },
        [&] { grid.setCol(-1); },
        [&] { (void)grid.rowData(5); },
        [&] { grid.setColWidth(3, 100); },
        [&] { grid.removeItem(2); },
        [&] { grid.addItem("x", 4); },
        [&] { grid.setFixedRows(3); },
        [&] { grid.setColPosition(0, 2); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // A plain try block is used because the error number has to be checked too, and the index
        // in the message tells which call failed.
        try {
            calls[i]();
            ADD_FAILURE() << "call " << i << " raised nothing";
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), KelErrors::SubscriptOutOfRange) << "call " << i;
        }
    }
    EXPECT_EQ(grid.textMatrix(1, 1), "b");
}

TEST_F(FlexGridTest, SettingRowOrColCollapsesTheAnchorAndReportsAtOnce)
{
    fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, 3);
    QStringList events;
    QObject::connect(&grid, &FlexGrid::RowColChange, [&] { events << "RowColChange"; });
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { events << "SelChange"; });

    grid.setRow(1);
    grid.setCol(0);
    events.clear();
    // Widening the selection leaves the current cell where it is, so each call reports SelChange
    // alone. The handlers run inside the emitting call, which lets the test check events without
    // running the event loop.
    grid.setRowSel(3);
    grid.setColSel(2);
    EXPECT_EQ(events, QStringList({"SelChange", "SelChange"}));
    EXPECT_EQ(grid.rowSel(), 3);
    EXPECT_EQ(grid.colSel(), 2);

    events.clear();
    grid.setRow(2);
    EXPECT_EQ(events, QStringList({"RowColChange", "SelChange"})) << "raised before setRow returns";
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 0) << "the anchor column collapses too";

    grid.setColSel(2);
    events.clear();
    grid.setCol(0);
    EXPECT_EQ(events, QStringList({"SelChange"})) << "same cell, only the selection shrank";
    EXPECT_EQ(grid.colSel(), 0);
    EXPECT_EQ(grid.rowSel(), 2);

    events.clear();
    grid.setRow(2);
    EXPECT_TRUE(events.isEmpty()) << "nothing changed, nothing reported";

    // Row 3 no longer exists once two rows are left, so the current row drops to 1, the last one,
    // and both signals are due although no setRow was called.
    grid.setRow(3);
    events.clear();
    grid.setRows(2);
    EXPECT_EQ(grid.row(), 1) << "the current row follows a shrinking matrix";
    EXPECT_EQ(events, QStringList({"RowColChange", "SelChange"}));
}

TEST_F(FlexGridTest, FormatsApplyToTheCurrentCellOrTheWholeSelection)
{
    fill({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, 3);
    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(2);
    grid.setColSel(2);
    grid.setCellBackColor(0x0000FF);
    EXPECT_EQ(grid.cellBackColor(), 0x0000FF);
    grid.setRow(2);
    // setRow collapsed the selection to row 2, column 1, which lay inside the block selected when
    // the colour was set and still kept the grid's own colour.
    EXPECT_EQ(grid.cellBackColor(), grid.backColor()) << "fill style 0 formats the current cell only";

    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(2);
    grid.setColSel(2);
    grid.setFillStyle(1);
    grid.setCellForeColor(0x00FF00);
    grid.setCellFontBold(true);
    grid.setCellFontName("Arial");
    grid.setCellFontSize(14);
    grid.setCellAlignment(4);
    grid.setFillStyle(0);

    struct Expect
    {
        int row, col;
        bool formatted;
    };
    // The four cells of the selected block, then three neighbours outside it. Since the neighbours
    // must not match, the values set above have to differ from the grid's defaults.
    const Expect cells[] = {{1, 1, true},  {1, 2, true},  {2, 1, true}, {2, 2, true},
                            {1, 0, false}, {3, 1, false}, {3, 2, false}};
    for (const Expect& e : cells) {
        grid.setRow(e.row);
        grid.setCol(e.col);
        SCOPED_TRACE(testing::Message() << "cell " << e.row << "," << e.col);
        EXPECT_EQ(grid.cellForeColor() == 0x00FF00, e.formatted);
        EXPECT_EQ(grid.cellFontBold(), e.formatted);
        EXPECT_EQ(grid.cellFontName() == "Arial", e.formatted);
        EXPECT_EQ(grid.cellFontSize() == 14.0f, e.formatted);
        EXPECT_EQ(grid.cellAlignment() == 4, e.formatted);
        // Only the cell coloured earlier under fill style 0 has this colour: the later writes to
        // the block must leave the other properties of a cell alone.
        EXPECT_EQ(grid.cellBackColor() == 0x0000FF, e.row == 1 && e.col == 1);
    }
    grid.setRow(0);
    grid.setCol(0);
    EXPECT_EQ(grid.cellBackColor(), grid.backColorFixed()) << "an unformatted header cell";
}

TEST_F(FlexGridTest, APictureIsKeptUntilANullPictureClearsIt)
{
    fill({{"a"}}, 1);
    grid.setRow(1);
    grid.setCol(0);
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    grid.setCellPicture(picture);
    grid.setCellPictureAlignment(4);
    EXPECT_EQ(grid.cellPicture().cacheKey(), picture.cacheKey());
    EXPECT_EQ(grid.cellPictureAlignment(), 4);
    // Clearing the picture must not reset its alignment, which is a separate property of the cell.
    grid.setCellPicture(QPixmap());
    EXPECT_TRUE(grid.cellPicture().isNull());
    EXPECT_EQ(grid.cellPictureAlignment(), 4);
}

TEST_F(FlexGridTest, ColPositionMovesAColumnWithEverythingItCarries)
{
    fill({{"a1", "b1", "c1", "d1"}, {"a2", "b2", "c2", "d2"}}, 4);
    for (int c = 0; c < 4; ++c)
        grid.setColData(c, 100 + c);
    grid.setColWidth(1, 600);
    grid.setColAlignment(1, 7);
    grid.setMergeCol(1, true);
    grid.setRow(2);
    grid.setCol(1);
    grid.setCellBackColor(0x123456);

    // The columns a b c d become a c d b, so column 1 now answers for old column c with data 102.
    // Formats are read through the current cell, which is why row and column are set again before
    // the colour is checked.
    grid.setColPosition(1, 3);
    EXPECT_EQ(grid.textMatrix(1, 3), "b1");
    EXPECT_EQ(grid.textMatrix(2, 3), "b2");
    EXPECT_EQ(grid.textMatrix(2, 1), "c2");
    EXPECT_EQ(grid.colData(3), 101);
    EXPECT_EQ(grid.colData(1), 102);
    EXPECT_EQ(grid.colWidth(3), 600);
    EXPECT_EQ(grid.colAlignment(3), 7);
    EXPECT_TRUE(grid.mergeCol(3));
    EXPECT_FALSE(grid.mergeCol(1));
    grid.setRow(2);
    grid.setCol(3);
    EXPECT_EQ(grid.cellBackColor(), 0x123456);

    // The move in the other direction turns a c d b into b a c d.
    grid.setColPosition(3, 0);
    EXPECT_EQ(QStringList({grid.textMatrix(1, 0), grid.textMatrix(1, 1), grid.textMatrix(1, 2),
                           grid.textMatrix(1, 3)}),
              QStringList({"b1", "a1", "c1", "d1"}));
    EXPECT_EQ(grid.colData(0), 101);
    EXPECT_EQ(grid.colData(1), 100);
}

struct SortCase
{
    int code;
    QStringList input;
    QStringList expected;
};

TEST_F(FlexGridTest, SortCodesOrderNumbersAndTexts)
{
    const QStringList mixed = {"10", "9", "b", "A", "", "2.5"};
    const QStringList cases_ = {"b", "A", "a", "B", "10", "9"};
    // Codes 1 and 2 are generic: numbers by value, then texts, or the reverse. Codes 3 and 4 are
    // numeric and read x as 0, between -1 and 3. Codes 5 and 6 compare texts without case, so 10
    // comes before 9 by its first character, and A and a keep their input order in both
    // directions. Code 0 leaves the rows alone.
    const SortCase cases[] = {
        {1, mixed, {"2.5", "9", "10", "", "A", "b"}},
        {2, mixed, {"b", "A", "", "10", "9", "2.5"}},
        {3, {"10", "9", "x", "-1", " 3 "}, {"-1", "x", " 3 ", "9", "10"}},
        {4, {"10", "9", "x", "-1", " 3 "}, {"10", "9", " 3 ", "x", "-1"}},
        {5, cases_, {"10", "9", "A", "a", "b", "B"}},
        {6, cases_, {"b", "B", "A", "a", "9", "10"}},
        {0, cases_, cases_},
    };
    for (const SortCase& c : cases) {
        std::vector<QStringList> data;
        for (const QString& text : c.input)
            data.push_back({text});
        fill(data, 1);
        // Going back to the header cell also collapses the selection, so the sort covers the data
        // rows instead of a selected part.
        grid.setRow(0);
        grid.setCol(0);
        grid.sort(c.code);
        EXPECT_EQ(column(0), c.expected) << "code " << c.code;
    }
}

TEST_F(FlexGridTest, NumbersWithTheLocaleDecimalCommaSortByValue)
{
    // The default locale belongs to the whole process, so it is remembered here and put back
    // before the results are checked.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fill({{"10"}, {"1,5"}, {"2"}, {"-0,25"}, {"1.25"}}, 1);
    grid.setRow(0);
    grid.setCol(0);
    grid.sort(3);
    const QStringList numeric = column(0);
    grid.sort(1);
    const QStringList generic = column(0);
    QLocale::setDefault(previous);
    // The comma and the point both act as a decimal sign here: 1.25 sorts before 1,5. Were 1,5
    // taken for text, the numeric sort would read it as 0 and place it right after -0,25.
    EXPECT_EQ(numeric, QStringList({"-0,25", "1.25", "1,5", "2", "10"}));
    EXPECT_EQ(generic, numeric);
}

TEST_F(FlexGridTest, SortIsStableAndCarriesRowDataAndFormats)
{
    fill({{"b", "2", "first b2"},
          {"a", "9", "a9"},
          {"b", "1", "b1"},
          {"b", "2", "second b2"},
          {"a", "10", "a10"}},
         3);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setRowData(r, r * 10);
    grid.setRow(2);
    grid.setCol(2);
    grid.setCellFontBold(true);

    // Columns 0 and 1 are the keys, and a selection one row high sorts the whole list. The a9 row
    // moves from 2 to 1 with its data 20 and its bold cell, while the two b2 rows, tied on both
    // keys, keep their order with data 10 and 40.
    grid.setRow(1);
    grid.setCol(0);
    grid.setColSel(1);
    grid.sort(1);
    EXPECT_EQ(column(2), QStringList({"a9", "a10", "b1", "first b2", "second b2"}));
    const std::vector<qint32> data = {20, 50, 30, 10, 40};
    for (int r = 1; r < grid.rows(); ++r)
        EXPECT_EQ(grid.rowData(r), data[std::size_t(r - 1)]) << "row " << r;
    grid.setRow(1);
    grid.setCol(2);
    EXPECT_TRUE(grid.cellFontBold()) << "the bold cell travelled with a9";
    grid.setRow(2);
    EXPECT_FALSE(grid.cellFontBold());

    grid.setRow(1);
    grid.setCol(0);
    grid.setColSel(1);
    grid.sort(2);
    EXPECT_EQ(column(2), QStringList({"first b2", "second b2", "b1", "a10", "a9"}))
        << "descending stays stable";
}

TEST_F(FlexGridTest, SortCoversOnlyTheSelectedRowsWhenThereAreSeveral)
{
    fill({{"5"}, {"4"}, {"3"}, {"2"}, {"1"}}, 1);
    grid.setRow(2);
    grid.setCol(0);
    grid.setRowSel(4);
    // Rows 2 to 4 hold 4, 3 and 2 and become 2, 3 and 4; the 5 above and the 1 below stay in
    // place.
    grid.sort(3);
    EXPECT_EQ(column(0), QStringList({"5", "2", "3", "4", "1"}));
    grid.setRow(0); // the header row with no selection sorts every scrollable row
    grid.sort(3);
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(grid.textMatrix(0, 0), "");
}

TEST_F(FlexGridTest, CellGeometryIsZeroForAHiddenOrScrolledOutCell)
{
    const double tpp = twipsPerPixel();
    std::vector<QStringList> data(60, QStringList({"a", "b", "c"}));
    fill(data, 3);
    grid.setFixedCols(1);
    // Sizes are given as whole pixels converted to twips. At 96 dpi they are 600, 750 and 300, so
    // the cell at row 2, column 2 starts 1350 from the left and 600 from the top.
    const int w0 = int(40 * tpp), w1 = int(50 * tpp), h = int(20 * tpp);
    grid.setColWidth(0, w0);
    grid.setColWidth(1, w1);
    for (int r = 0; r < grid.rows(); ++r)
        grid.setRowHeight(r, h);

    grid.setRow(2);
    grid.setCol(2);
    EXPECT_EQ(grid.cellLeft(), w0 + w1);
    EXPECT_EQ(grid.cellTop(), 2 * h);
    EXPECT_EQ(grid.cellWidth(), grid.colWidth(2));
    EXPECT_EQ(grid.cellHeight(), h);
    EXPECT_EQ(grid.colPos(2), w0 + w1);

    grid.setColWidth(2, 0);
    EXPECT_FALSE(grid.colIsVisible(2));
    EXPECT_EQ(grid.cellLeft(), 0);
    EXPECT_EQ(grid.cellWidth(), 0);
    EXPECT_EQ(grid.cellHeight(), 0);
    grid.setColWidth(2, -1);

    grid.setTopRow(10);
    EXPECT_EQ(grid.topRow(), 10);
    EXPECT_FALSE(grid.rowIsVisible(2));
    EXPECT_EQ(grid.cellTop(), 0);
    EXPECT_EQ(grid.cellHeight(), 0);
    EXPECT_EQ(grid.rowPos(10), h) << "the top row is drawn right below the header";
    EXPECT_EQ(grid.rowPos(0), 0);
    EXPECT_LT(grid.rowPos(2), h) << "rows scrolled out lie above the header's bottom";

    // Below the header lie rows 10 and 11, so row 12 starts at three row heights. Making it
    // current does not scroll the grid.
    grid.setRow(12);
    EXPECT_EQ(grid.cellTop(), 3 * h);
    EXPECT_TRUE(grid.rowIsVisible(12));
    EXPECT_TRUE(grid.rowIsVisible(0));

    grid.setTopRow(grid.rows() - 1);
    EXPECT_LT(grid.topRow(), grid.rows() - 1) << "scrolling stops where the last row reaches the bottom";
    EXPECT_TRUE(grid.rowIsVisible(grid.rows() - 1));
}

TEST_F(FlexGridTest, ScrollIsRaisedWhenTheTopRowChanges)
{
    fill(std::vector<QStringList>(100, QStringList({"x"})), 1);
    int scrolls = 0;
    QObject::connect(&grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    grid.setTopRow(30);
    EXPECT_EQ(scrolls, 1);
    grid.setTopRow(30);
    EXPECT_EQ(scrolls, 1);
    // Three short rows fit the view, so the top row returns to 1, the first row below the header,
    // and that counts as one more scroll.
    grid.setRows(3);
    EXPECT_EQ(grid.topRow(), 1) << "the scroll position follows a shrinking list";
    EXPECT_EQ(scrolls, 2);
}

TEST_F(FlexGridTest, SizesAreTwipsAndMinusOneRestoresTheDefault)
{
    fill({{"a"}}, 1);
    const int defaultWidth = grid.colWidth(0);
    const int defaultHeight = grid.rowHeight(1);
    // At 96 dpi 1234 twips are not a whole number of pixels, yet the exact value must come back.
    grid.setColWidth(0, 1234);
    grid.setRowHeight(1, 480);
    EXPECT_EQ(grid.colWidth(0), 1234);
    EXPECT_EQ(grid.rowHeight(1), 480);
    grid.setColWidth(0, -1);
    grid.setRowHeight(1, -1);
    EXPECT_EQ(grid.colWidth(0), defaultWidth);
    EXPECT_EQ(grid.rowHeight(1), defaultHeight);

    grid.setFontSize(24);
    EXPECT_GT(grid.rowHeight(1), defaultHeight) << "default rows follow the font";
    EXPECT_EQ(grid.fontSize(), 24.0f);
}

// The surface asks for one repaint for a run of cell writes; a write after that repaint, after the
// surface was hidden, or after painting was frozen and let go must still reach the screen.
TEST_F(FlexGridTest, CellWritesRepaintAfterEveryPaintHideAndFreeze)
{
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // Returning false passes the event on, so the viewport still paints while being
            // counted.
            return false;
        }
    } counter;
    fill({{"a", "b"}}, 2);
    grid.viewport()->installEventFilter(&counter);
    // Paints still due from showing and filling the grid are used up here, so they cannot be
    // counted for the first write.
    QApplication::processEvents();
    // A repaint request is carried out by the event loop, so the events are processed before the
    // count is read. The checks ask for at least one paint, as the platform may add its own.
    auto paintsAfter = [&](const std::function<void()>& change) {
        counter.paints = 0;
        change();
        QApplication::processEvents();
        return counter.paints;
    };
    EXPECT_GE(paintsAfter([&] { grid.setTextMatrix(1, 0, "one"); }), 1);
    EXPECT_GE(paintsAfter([&] { grid.setTextMatrix(1, 1, "two"); }), 1) << "a write after the repaint";
    const QStringView texts[] = {u"x", u"y"};
    EXPECT_GE(paintsAfter([&] { grid.setRowTexts(1, texts, 2); }), 1) << "a row written whole";
    grid.hide();
    grid.setTextMatrix(1, 0, "hidden");
    EXPECT_GE(paintsAfter([&] { grid.show(); }), 1) << "shown again";
    EXPECT_GE(paintsAfter([&] { grid.setTextMatrix(1, 0, "shown"); }), 1);
    grid.setRedraw(false);
    grid.setTextMatrix(1, 1, "frozen");
    EXPECT_GE(paintsAfter([&] { grid.setRedraw(true); }), 1) << "painting let go";
    EXPECT_GE(paintsAfter([&] { grid.setTextMatrix(1, 1, "after"); }), 1);
    EXPECT_EQ(grid.textMatrix(1, 0), "shown");
    EXPECT_EQ(grid.textMatrix(1, 1), "after");
}

} // namespace
