/*
 * Tests the filter boxes above the columns and the conditions they add to a request. Text reaches
 * a box by call or by typing; ApplyFilters() works it into the SQL, and Load() or Execute() reads
 * the result, which is compared with ids computed from the demo data's own rules. The remaining
 * tests cover requests that cannot take conditions, where the boxes are disabled, and the placing
 * and life of the boxes as columns change.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

class FilteredGrid : public DataGrid
{
protected:
    void SetUp() override
    {
        DataGrid::SetUp();
        ASSERT_TRUE(grid->SetColumns(shipmentColumns()));
        grid->setFiltersEnabled(true);
        // Lets pending layout and show events run, so that positions and visibility can be checked
        // straight away.
        QApplication::processEvents();
    }

    QLineEdit* box(const char* column) const { return grid->FilterBox(Value(column)); }
};

// The option is the index of the radio button: 0 matches the beginning, 1 any part and 2 the end
// of the text. The predicate says for each shipment id whether its row must be returned.
struct FilterCase
{
    const char* label;
    int option;
    const char* text;
    const char* request;
    std::function<bool(int)> expected;
};

class FilterRequests : public FilteredGrid, public ::testing::WithParamInterface<FilterCase>
{
};

// The typed text is matched as the option says, quotes and all, whatever clauses the request has.
TEST_P(FilterRequests, KeepTheRowsThatMatch)
{
    const FilterCase& c = GetParam();
    grid->opt_Like[c.option]->setChecked(true);
    grid->setFilterValue("CUSTOMER", Value(QString::fromUtf8(c.text)));
    // The second argument reads every row rather than the first block, without which a long result
    // would stop early. On failure the filtered SQL is printed.
    ASSERT_TRUE(grid->Load(QString::fromUtf8(c.request), true))
        << grid->ApplyFilters(c.request).toStdString();
    std::vector<int> expected;
    // Ids are collected in ascending order, and each request sorts by Shipment_ID, so the order is
    // compared along with the content.
    for (int id = 1; id <= 3000; ++id)
        if (c.expected(id))
            expected.push_back(id);
    EXPECT_EQ(ints(), expected);
}

const char* const kPlain = "SELECT * FROM GridDemo_Shipment ORDER BY Shipment_ID";
// The condition has to go in front of GROUP BY; added at the end it would not be valid SQL.
const char* const kGrouped = "SELECT Shipment_ID, Customer_Name, COUNT(*) AS Lines FROM GridDemo_Shipment "
                             "GROUP BY Shipment_ID, Customer_Name ORDER BY Shipment_ID";
// The inner GROUP BY must not be taken for the outer one. The outer OR needs brackets around it as
// well: AND binds tighter, so a bare "AND ..." would apply to "Shipment_ID < 0" alone and let
// through every row of the IN part.
const char* const kSubquery =
    "SELECT * FROM GridDemo_Shipment WHERE Shipment_ID IN (SELECT Shipment_ID FROM "
    "GridDemo_ShipmentLine GROUP BY Shipment_ID) OR Shipment_ID < 0 ORDER BY Shipment_ID";
// The literal and the comment both contain clause words that must be skipped. The line break ends
// the comment, so the ORDER BY after it is the real one.
const char* const kLiteral =
    "SELECT s.*, 'order by date' AS Note FROM GridDemo_Shipment s -- group by nothing\n"
    "ORDER BY Shipment_ID";

// Typed "peintures" and "works 1" are in lower case while the stored names are expected to match,
// so case is ignored. The names with a quote check that it is escaped on its way into the SQL.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterRequests,
    ::testing::Values(
        FilterCase{"begins_with_a_quote", 0, "Atelier O'N", kPlain,
                   [](int id) { return demoCustomer(id).startsWith(QStringLiteral("Atelier O'N")); }},
        FilterCase{"contains", 1, "O'Neil 10", kPlain,
                   [](int id) { return demoCustomer(id).contains(QStringLiteral("O'Neil 10")); }},
        FilterCase{"ends_with", 2, "57", kPlain, [](int id) { return id % 100 == 57; }},
        FilterCase{"before_group_by", 0, "peintures", kGrouped,
                   [](int id) { return id % 3 == 0 && id % 50 != 7; }},
        FilterCase{"subquery_and_or_in_the_where", 1, "works 1", kSubquery,
                   [](int id) {
                       return id % 4 != 0 && demoCustomer(id).startsWith(QStringLiteral("Colour Works 1"));
                   }},
        FilterCase{"clauses_in_a_literal_and_a_comment", 2, "O'Neil 7", kLiteral,
                   [](int id) { return id == 7; }}),
    CaseLabel());

TEST_F(FilteredGrid, BlankBoxesAddNoCondition)
{
    const QString request = shipments(1, 10);
    // Spaces alone count as blank, and the request comes back unchanged to the last character.
    grid->setFilterValue("CUSTOMER", Value("   "));
    EXPECT_EQ(grid->ApplyFilters(request), request);
    grid->setFiltersEnabled(false);
    grid->setFilterValue("CUSTOMER", Value("Atelier"));
    EXPECT_TRUE(grid->FilterValue("CUSTOMER").isEmpty()) << "off, the boxes neither take nor give text";
    EXPECT_EQ(grid->ApplyFilters(request), request);
}

TEST_F(FilteredGrid, FilterValueByIndexOrName)
{
    grid->setFilterValue(Value(3), Value("Verf"));
    // The value was set by index and is read by name, with the case of the name ignored.
    EXPECT_EQ(grid->FilterValue("customer").toString(), QStringLiteral("Verf"));
    EXPECT_EQ(box("CUSTOMER")->text(), QStringLiteral("Verf"));
    EXPECT_TRUE(grid->FilterValue("NO_SUCH_COLUMN").isEmpty());
    EXPECT_TRUE(grid->FilterValue(Value(7)).isEmpty());
}

// Every column has its box over it, also those after a column with a hidden sort column, and
// turning filters on again makes no second set.
TEST_F(FilteredGrid, EachColumnHasItsBoxOverIt)
{
    // SetUp() has already turned the filters on, so this second call would double the boxes if it
    // made new ones.
    grid->setFiltersEnabled(true);
    ASSERT_EQ(int(grid->txt_filter.size()), grid->Cols());
    // Column positions are measured from the viewport in twips, while the boxes are placed in the
    // grid control in pixels, so both offsets are added.
    const int viewportLeft = grid->Grid->x() + grid->Grid->viewport()->x();
    for (int c = 0; c < grid->Cols(); ++c) {
        QLineEdit* b = grid->FilterBox(Value(c));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible()) << c;
        const KelColumn* column = grid->Columns(Value(c));
        // The surface index is used instead of c, because hidden sort columns shift the columns
        // that follow them.
        EXPECT_EQ(b->x(), viewportLeft + Twips::toPixelsX(grid->Grid->colPos(column->ColumnIndex))) << c;
        EXPECT_EQ(b->width(), Twips::toPixelsX(column->Width())) << c;
        EXPECT_EQ(b->y(), grid->frm_Like->y() + grid->frm_Like->height());
    }
    // Turning filters off hides the boxes but does not remove them.
    grid->setFiltersEnabled(false);
    for (QLineEdit* b : grid->txt_filter)
        EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(grid->frm_Like->isVisible());
}

TEST_F(DataGrid, ColumnsWithoutAFieldHaveNoBox)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn(), colDef({"MARK", "600", "0", "", "Mark"})})));
    grid->setFiltersEnabled(true);
    QApplication::processEvents();
    EXPECT_TRUE(grid->FilterBox("ID")->isVisible());
    EXPECT_FALSE(grid->FilterBox("MARK")->isVisible());
    // The box exists although it is hidden, and text put into it must not reach the SQL, since
    // there is no field to compare it with.
    grid->FilterBox("MARK")->setText("x");
    EXPECT_EQ(grid->ApplyFilters(shipments(1, 2)), shipments(1, 2));
}

// Enter in a box reads the filtered rows from the first block on, with their own counter and totals.
TEST_F(FilteredGrid, EnterReloadsWithTheFilter)
{
    Value columns = shipmentColumns();
    columns[1] =
        Value(colDef({"COUNTRY", "700", "0", "Country_Code", "Country", "STRING", "", "", "TRUE", "TRUE"}));
    columns[5] = Value(colDef({"PARCELS", "700", "0", "Parcels", "Parcels", "INT", "", "", "", "", "COUNT"}));
    ASSERT_TRUE(grid->SetColumns(columns));
    // The plain load stops after one block of 100 rows. The filtered result of 65 rows fits into
    // one block, so everything is loaded and the counter has no trailing dots.
    grid->setBlockRowCount(100);
    ASSERT_TRUE(grid->Load(QString::fromUtf8(kPlain)));
    ASSERT_EQ(grid->Rows(), 100);

    grid->opt_Like[0]->setChecked(true);
    QLineEdit* customer = box("CUSTOMER");
    customer->setFocus();
    QTest::keyClicks(customer, QStringLiteral("Atelier"));
    QTest::keyClick(customer, Qt::Key_Return);
    EXPECT_EQ(customer->text(), QStringLiteral("Atelier")) << "the key leaves the text as it is";
    // 60 shipments of 5 countries: 12 each, a subtotal each.
    ASSERT_EQ(grid->Rows(), 65);
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/65"));
    // Rows 0 to 11 are the first country's shipments, so row 12 is its subtotal, with a count of
    // 12 and a row mark of 1.
    EXPECT_EQ(grid->Data(12, "PARCELS").toInt(), 12);
    EXPECT_EQ(grid->RowData(12), 1);
}

// A procedure's rows cannot be filtered: the call goes out as it is and the boxes take no text.
TEST_F(FilteredGrid, ProcedureCallsAreReadUnfiltered)
{
    grid->setFilterValue("CUSTOMER", Value("Atelier"));
    const QString call = QStringLiteral("EXEC GridDemo_Shipment_lst 'FR'");
    EXPECT_EQ(grid->ApplyFilters(call), call);
    ASSERT_TRUE(grid->Load(call, true));
    EXPECT_EQ(ints(), range(1201, 1800));
    EXPECT_FALSE(grid->RequestsFilterable());
    EXPECT_FALSE(box("CUSTOMER")->isEnabled());

    // A plain SELECT makes the boxes usable again. The text typed before was kept, so Execute()
    // finds the matching shipments, 7 and 57, among the first hundred.
    grid->setRequests(Value(ValueList{shipments(1, 100)}));
    EXPECT_TRUE(grid->RequestsFilterable());
    EXPECT_TRUE(box("CUSTOMER")->isEnabled());
    ASSERT_TRUE(grid->Execute());
    EXPECT_EQ(ints(), (std::vector<int>{7, 57}));
}

// Branches joined at the outer level cannot all take the conditions: the request is read whole and
// the boxes take no text, as for a procedure, rather than filtering its last branch only.
TEST_F(FilteredGrid, UnionsAreReadUnfiltered)
{
    grid->setFilterValue("CUSTOMER", Value("Atelier"));
    // The ORDER BY is cut from each branch, because SQL does not allow it inside the branches of a
    // union like this.
    const QString branches = shipments(1, 5).section(QStringLiteral(" ORDER BY"), 0, 0) +
                             QStringLiteral(" UNION ALL ") +
                             shipments(6, 10).section(QStringLiteral(" ORDER BY"), 0, 0);
    EXPECT_EQ(grid->ApplyFilters(branches).toStdString(), branches.toStdString());
    ASSERT_TRUE(grid->Load(branches, true));
    EXPECT_EQ(grid->Rows(), 10) << "every branch's rows, none filtered";
    EXPECT_FALSE(grid->RequestsFilterable());
    EXPECT_FALSE(box("CUSTOMER")->isEnabled());
    // A disabled box ignores the keys, so its old text stays.
    QTest::keyClicks(box("CUSTOMER"), QStringLiteral("x"));
    EXPECT_EQ(box("CUSTOMER")->text(), QStringLiteral("Atelier"));
}

// The boxes go with their columns; a new set of columns gets its own.
TEST_F(FilteredGrid, BoxesFollowTheColumns)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    EXPECT_EQ(grid->txt_filter.size(), 1u);
    // The chosen way of matching outlives the change of columns.
    EXPECT_TRUE(grid->opt_Like[0]->isChecked());
    ASSERT_TRUE(grid->SetColumns(shipmentColumns()));
    EXPECT_EQ(int(grid->txt_filter.size()), grid->Cols());
}

} // namespace
