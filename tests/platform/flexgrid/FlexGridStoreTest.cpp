/*
 * Drives FlexGridStore without a widget and compares its contents with results worked out by hand
 * or with a plain matrix. Two long seeded runs apply the same random edit to the store and to a
 * vector of QStringList, then compare every cell. The remaining tests cover tab-separated rows,
 * column moves, sorting, number reading and the release of unused formats. Cells refer to formats
 * by index: intern turns a look into an index, setFormatIndex puts it on a cell, and an
 * unformatted cell reports index 0.
 */
#include "platform/flexgrid/FlexGridStore.h"

#include "CaseLabel.h"
#include "platform/flexgrid/FlexGridCodes.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The store as a plain matrix of texts.
std::vector<QStringList> cells(const FlexGridStore& store)
{
    std::vector<QStringList> out;
    for (int r = 0; r < store.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < store.cols(); ++c)
            row << store.text(r, c).toString();
        out.push_back(row);
    }
    return out;
}

// Rows given as tab-separated texts, as the surface's AddItem takes them.
FlexGridStore storeOf(int cols, const QStringList& rows)
{
    FlexGridStore store;
    // Columns come first: insertRow drops parts beyond the last column, so rows added to a store
    // without columns would lose their text.
    store.setCols(cols);
    for (const QString& row : rows)
        store.insertRow(store.rows(), row);
    return store;
}

// The packed rows must behave as a plain matrix whatever is done to them: each edit is applied to
// both and every cell compared after it.
TEST(FlexGridStore, EditsKeepEveryCellAsAPlainMatrixWould)
{
    // The fixed seed makes the run repeat exactly, so the step number in a failure message leads
    // back to the same edit.
    QRandomGenerator random(7);
    const QStringList words = {"", "a", "bb", "ccc", "\u00E9\u00E9", "a much longer cell text", "\t"};
    FlexGridStore store;
    std::vector<QStringList> model;
    auto resizeModel = [&](int rows, int cols) {
        model.resize(std::size_t(rows));
        for (QStringList& row : model) {
            while (row.size() < cols)
                row << QString();
            while (row.size() > cols)
                row.removeLast();
        }
    };
    store.setRows(3);
    store.setCols(4);
    resizeModel(3, 4);
    for (int step = 0; step < 3000; ++step) {
        const int op = random.bounded(20);
        const int rows = store.rows();
        const int cols = store.cols();
        // Without a row or a column there is no cell to write. An op below 12 then falls through
        // to the insertion branch, as it is below 14 too, so a store emptied by setRows(0) gets
        // rows again.
        if (op < 12 && rows > 0 && cols > 0) {
            const int r = random.bounded(rows), c = random.bounded(cols);
            const QString& word = words[random.bounded(int(words.size()))];
            store.setText(r, c, word);
            model[std::size_t(r)][c] = word;
        } else if (op < 14) {
            const int at = random.bounded(rows + 1);
            QStringList parts;
            // This gives 0 to cols + 1 parts, so a row may come short of the columns or run one
            // past them; the model pads or cuts to match. The word index runs from 1 to 5 and
            // misses the tab at the end of the list, which would split its part in two. New words
            // therefore belong between the first and the last entry.
            for (int i = random.bounded(cols + 2); i > 0; --i)
                parts << words[1 + random.bounded(int(words.size()) - 2)];
            store.insertRow(at, parts.join(QLatin1Char('\t')));
            QStringList row = parts.mid(0, cols);
            while (row.size() < cols)
                row << QString();
            model.insert(model.begin() + at, row);
        } else if (op < 16 && rows > 0) {
            const int r = random.bounded(rows);
            store.removeRow(r);
            model.erase(model.begin() + r);
        } else if (op < 18 && cols > 1) {
            const int from = random.bounded(cols), to = random.bounded(cols);
            store.moveColumn(from, to);
            for (QStringList& row : model)
                row.move(from, to);
        } else if (op == 18) {
            const int n = random.bounded(6);
            store.setCols(n);
            resizeModel(rows, n);
        } else {
            const int n = random.bounded(8);
            store.setRows(n);
            resizeModel(n, cols);
        }
        ASSERT_EQ(cells(store), model) << "after step " << step << ", operation " << op;
    }
}

// Rows share one arena: a row written whole, a text taken from the store itself (its own row or
// another), rows that outgrow their room and move, and enough rewrites to make the store copy its
// rows into a new arena must all leave the cells as a plain matrix would.
TEST(FlexGridStore, WholeRowsAndTextsFromTheStoreItselfKeepEveryCellAsAPlainMatrixWould)
{
    QRandomGenerator random(11);
    const QStringList words = {
        "", "x", "yz", "\u00E9t\u00E9", QString(40, QLatin1Char('w')), QString(300, QLatin1Char('L'))};
    FlexGridStore store;
    store.setCols(5);
    store.setRows(6);
    std::vector<QStringList> model(6, QStringList(5, QString()));
    auto word = [&] { return words[random.bounded(int(words.size()))]; };
    for (int step = 0; step < 6000; ++step) {
        const int op = random.bounded(10);
        const int rows = store.rows();
        if (rows == 0) {
            store.setRows(4);
            model.assign(4, QStringList(5, QString()));
            continue;
        }
        const int r = random.bounded(rows), c = random.bounded(5);
        if (op < 4) {
            const QString w = word();
            store.setText(r, c, w);
            model[std::size_t(r)][c] = w;
        } else if (op < 6) {
            // A view into the store, maybe into the very row written.
            const int fromRow = random.bounded(2) ? r : random.bounded(rows), fromCol = random.bounded(5);
            // The expected text is read from the model before the write, since the view handed to
            // setText may point at characters that the write overwrites or moves.
            const QString expected = model[std::size_t(fromRow)][fromCol];
            store.setText(r, c, store.text(fromRow, fromCol));
            model[std::size_t(r)][c] = expected;
        } else if (op < 8) {
            const int count = random.bounded(6);
            // owned does two jobs: it holds the characters that the word views point at, so it
            // must outlive setRowTexts, and its entry i is the text expected in column i, even
            // where the view comes from the store.
            std::vector<QString> owned;
            std::vector<QStringView> texts;
            owned.reserve(std::size_t(count));
            for (int i = 0; i < count; ++i) {
                if (random.bounded(3) == 0) {
                    const int fromCol = random.bounded(5);
                    texts.push_back(store.text(r, fromCol));
                    owned.push_back(model[std::size_t(r)][fromCol]);
                } else {
                    owned.push_back(word());
                    texts.push_back(owned.back());
                }
            }
            store.setRowTexts(r, texts.data(), count);
            for (int i = 0; i < count; ++i)
                model[std::size_t(r)][i] = owned[std::size_t(i)];
        } else if (op == 8) {
            store.removeRow(r);
            model.erase(model.begin() + r);
        } else {
            const QString w = word();
            store.insertRow(r, QStringLiteral("a\tbb\t") + w);
            model.insert(model.begin() + r,
                         QStringList{QStringLiteral("a"), QStringLiteral("bb"), w, QString(), QString()});
        }
        ASSERT_EQ(cells(store), model) << "after step " << step << ", operation " << op;
    }
    // Counted in UTF-16 units over the cells the model still has: text left behind by rewritten,
    // moved or removed rows must not show up in textLength.
    qint64 length = 0;
    for (const QStringList& row : model)
        for (const QString& cell : row)
            length += cell.size();
    EXPECT_EQ(store.textLength(), length);
}

// The part d has no fourth column to go to and is dropped, an empty string still makes a row, and
// two leading tabs put y into the third column. The length of 5 counts a, b, c, x and y, but no
// tabs. In a store without columns the row is kept and its text is not, so columns added later
// show it empty.
TEST(FlexGridStore, AnInsertedRowTakesItsTabSeparatedPartsUpToTheLastColumn)
{
    FlexGridStore store = storeOf(3, {"a\tb\tc\td", "x", "", "\t\ty"});
    EXPECT_EQ(cells(store),
              (std::vector<QStringList>{{"a", "b", "c"}, {"x", "", ""}, {"", "", ""}, {"", "", "y"}}));
    EXPECT_EQ(store.textLength(), 5);

    FlexGridStore bare;
    bare.insertRow(0, QStringLiteral("no columns"));
    EXPECT_EQ(bare.rows(), 1);
    bare.setCols(2);
    EXPECT_EQ(cells(bare), (std::vector<QStringList>{{"", ""}}));
}

TEST(FlexGridStore, AMovedColumnTakesItsFormatsAndSettingsAlong)
{
    FlexGridStore store = storeOf(4, {"a0\ta1\ta2\ta3", "b0\tb1\tb2\tb3"});
    FlexCellFormat bold;
    bold.bold = 1;
    store.setFormatIndex(1, 1, store.intern(bold));
    store.column(1).width = 600;
    store.column(1).data = 11;
    store.column(1).merge = true;

    // Old columns 2 and 3 shift one place left to fill the gap. Column 1 then reports what old
    // column 2 had: format index 0 and the default width of -1.
    store.moveColumn(1, 3);
    EXPECT_EQ(cells(store), (std::vector<QStringList>{{"a0", "a2", "a3", "a1"}, {"b0", "b2", "b3", "b1"}}));
    EXPECT_EQ(store.format(store.formatIndex(1, 3)).bold, 1);
    EXPECT_EQ(store.formatIndex(1, 1), 0u);
    EXPECT_EQ(store.column(3).width, 600);
    EXPECT_EQ(store.column(3).data, 11);
    EXPECT_TRUE(store.column(3).merge);
    EXPECT_EQ(store.column(1).width, -1);
}

struct SortCase
{
    const char* label;
    QStringList rows; // key text, tab, the row's label
    int first, last;
    int code;
    QStringList labels; // the labels in sorted order
};

class FlexGridStoreSort : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(FlexGridStoreSort, OrdersTheRangeByTheCode)
{
    const SortCase& c = GetParam();
    FlexGridStore store = storeOf(2, c.rows);
    store.sortRows(c.first, c.last, 0, 0, c.code);
    QStringList labels;
    for (int r = 0; r < store.rows(); ++r)
        labels << store.text(r, 1).toString();
    EXPECT_EQ(labels, c.labels);
}

// In the first case 2.5, 9 and 10 come first by value, then the texts: empty, B, b. Generic order
// thus tells B from b, while the text codes treat them as equal and keep them in the order given,
// descending included. The numeric codes read x as 0, which places it between -1 and 3. Both ends
// of the range take part: rows 1 to 3 hold 4, 3, 2 and become 2, 3, 4, while 5 and 1 stay.
INSTANTIATE_TEST_SUITE_P(
    Codes, FlexGridStoreSort,
    ::testing::Values(
        SortCase{"generic puts numbers by value before texts",
                 {"10\tA", "b\tB", "9\tC", "\tD", "2.5\tE", "B\tF"},
                 0,
                 5,
                 Flex::SortGenericAscending,
                 {"E", "C", "A", "D", "F", "B"}},
        SortCase{"generic descending",
                 {"10\tA", "b\tB", "9\tC"},
                 0,
                 2,
                 Flex::SortGenericDescending,
                 {"B", "A", "C"}},
        SortCase{"numeric reads a text as 0",
                 {"5\tA", "x\tB", "-1\tC", " 3 \tD"},
                 0,
                 3,
                 Flex::SortNumericAscending,
                 {"C", "B", "D", "A"}},
        SortCase{"numeric descending",
                 {"5\tA", "x\tB", "-1\tC"},
                 0,
                 2,
                 Flex::SortNumericDescending,
                 {"A", "B", "C"}},
        SortCase{"text ignores case and keeps equals in order",
                 {"b\tA", "a\tB", "B\tC", "A\tD"},
                 0,
                 3,
                 Flex::SortTextAscending,
                 {"B", "D", "A", "C"}},
        SortCase{"text descending keeps equals in order",
                 {"b\tA", "a\tB", "B\tC", "A\tD"},
                 0,
                 3,
                 Flex::SortTextDescending,
                 {"A", "C", "B", "D"}},
        SortCase{"only the given rows move",
                 {"5\tA", "4\tB", "3\tC", "2\tD", "1\tE"},
                 1,
                 3,
                 Flex::SortNumericAscending,
                 {"A", "D", "C", "B", "E"}},
        SortCase{"an unknown code sorts nothing", {"2\tA", "1\tB"}, 0, 1, 7, {"A", "B"}},
        SortCase{"no code sorts nothing", {"2\tA", "1\tB"}, 0, 1, Flex::SortNone, {"A", "B"}},
        SortCase{"a range of one row", {"2\tA", "1\tB"}, 1, 1, Flex::SortNumericAscending, {"A", "B"}}),
    CaseLabel());

TEST(FlexGridStore, SortingKeysOnSeveralColumnsLeftToRightAndRowsTravelWhole)
{
    FlexGridStore store = storeOf(3, {"b\t2\tfirst", "a\t9\tsecond", "b\t1\tthird", "a\t10\tfourth"});
    for (int r = 0; r < store.rows(); ++r) {
        store.setRowData(r, 100 + r);
        store.setRowHeight(r, 200 + r);
    }
    FlexCellFormat red;
    red.foreColor = 0x0000FF;
    store.setFormatIndex(2, 2, store.intern(red));

    // Column 0 is compared first and column 1 breaks its ties. The two a rows come as 9 then 10,
    // by value, where comparing characters would put 10 first. The row labelled third must still
    // carry its data 102, height 202 and cell format at index 2.
    store.sortRows(0, 3, 0, 1, Flex::SortGenericAscending);
    EXPECT_EQ(cells(store),
              (std::vector<QStringList>{
                  {"a", "9", "second"}, {"a", "10", "fourth"}, {"b", "1", "third"}, {"b", "2", "first"}}));
    EXPECT_EQ(store.rowData(2), 102);
    EXPECT_EQ(store.rowHeight(2), 202);
    EXPECT_EQ(store.format(store.formatIndex(2, 2)).foreColor, 0x0000FF);
    EXPECT_EQ(store.formatIndex(3, 2), 0u);
}

struct NumberCase
{
    const char* label;
    const char* text;
    bool isNumber;
    double value;
};

class FlexGridStoreNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(FlexGridStoreNumber, ReadsACellAsANumberOrNot)
{
    const NumberCase& c = GetParam();
    double value = -999;
    EXPECT_EQ(FlexGridStore::readNumber(QString::fromUtf8(c.text), value), c.isNumber);
    if (c.isNumber) {
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Blanks around a number are accepted, other leftovers are not, so 12a and 1.2.3 are refused.
// -1.5e2 is -1.5 times 100, hence -150. 1e400 lies beyond the largest double, about 1.8e308, and
// is refused instead of being read as infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, FlexGridStoreNumber,
    ::testing::Values(NumberCase{"whole", "12", true, 12}, NumberCase{"blanks around", " 3 ", true, 3},
                      NumberCase{"exponent", "-1.5e2", true, -150}, NumberCase{"empty", "", false, 0},
                      NumberCase{"blank", "  ", false, 0}, NumberCase{"letters", "abc", false, 0},
                      NumberCase{"trailing letter", "12a", false, 0},
                      NumberCase{"two points", "1.2.3", false, 0},
                      NumberCase{"beyond a double", "1e400", false, 0}, NumberCase{"nan", "nan", false, 0}),
    CaseLabel());

// A list reloaded again and again with fresh pictures must not keep every old picture alive.
TEST(FlexGridStore, FormatsNoCellUsesAreReleasedAndTheOthersKeepTheirLook)
{
    FlexGridStore store;
    store.setRows(3);
    store.setCols(2);
    FlexCellFormat bold;
    bold.bold = 1;
    store.setFormatIndex(2, 1, store.intern(bold));

    QPixmap last;
    for (int i = 0; i < 2000; ++i) {
        FlexCellFormat f;
        f.picture = QPixmap(2, 2);
        f.pictureAlignment = 4;
        last = f.picture;
        // Compaction comes before intern: a look that was interned but not yet set on a cell is
        // used by no cell and could be released.
        store.compactFormats();
        store.setFormatIndex(0, 0, store.intern(f));
    }
    EXPECT_LT(store.formatCount(), 600);
    EXPECT_EQ(store.format(store.formatIndex(0, 0)).picture.cacheKey(), last.cacheKey());
    EXPECT_EQ(store.format(store.formatIndex(2, 1)).bold, 1);
    EXPECT_EQ(store.formatIndex(1, 0), 0u);
    // Compaction may renumber formats, so the index is read from the cell again instead of being
    // kept from the first intern call.
    EXPECT_EQ(store.intern(bold), store.formatIndex(2, 1)) << "an equal look is found again after compaction";
}

} // namespace
