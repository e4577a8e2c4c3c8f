/*
 * Checks how a grid shows master rows with detail rows beneath them: the marker, boldness and
 * colour each kind gets, and the expanding and collapsing that insert and remove details. The
 * fixture sets columns, a packed setting and a detail request before anything is loaded; a test
 * then loads masters and works on them by double click or by direct calls. An expansion fills the
 * master's own values into the request's placeholders, runs it and places the rows found directly
 * below that master, so the row numbers of later masters shift. Tests that need another setting or
 * request replace the fixture's before the step that uses it.
 */
#include "CaseLabel.h"
#include "DataGridFixture.h"

#include <QTest>

namespace {

// The two colours must differ, since the tests compare a row's colour with them to tell whether it
// was drawn as a master or as a detail.
constexpr int kMasterColour = 16777215;
constexpr int kDetailColour = 16776960;

// Packs the ten parts of a master-detail setting in their fixed order: the column that tells
// masters from details, the marker column, the column counting a master's details, the values 1
// for a master and 0 for a detail, the two row colours, and the markers for expanded, collapsed
// and without details. Only the count column varies between tests; a name that no column has
// leaves the grid without a count.
QString setting(const char* countColumn)
{
    return QStringList{"IsMaster",
                       "MasterDetail",
                       QString::fromLatin1(countColumn),
                       "1",
                       "0",
                       QString::number(kMasterColour),
                       QString::number(kDetailColour),
                       "MINUS",
                       "PLUS",
                       ""}
        .join(ColumnDefinition::Separator);
}

// Shipments as master rows, their sample lines as details loaded on a double click on the marker.
class MasterDetailGrid : public DataGrid
{
protected:
    // The base set-up has to run first because it provides the grid used here. The name between
    // dollar signs in the detail request is a placeholder for the master's Shipment_ID, so that
    // column must exist for a master to find its lines.
    void SetUp() override
    {
        DataGrid::SetUp();
        ASSERT_TRUE(
            grid->SetColumns(defs({colDef({"IsMaster", "0", "0", "IsMaster", "", "INT"}),
                                   colDef({"MasterDetail", "300", "0", "", "", "BITMAP"}),
                                   colDef({"Shipment_ID", "800", "1", "Shipment_ID", "Shipment", "INT"}),
                                   colDef({"Line_No", "500", "1", "", "Line", "INT"}),
                                   colDef({"Description", "2200", "0", "Description", "Description"}),
                                   colDef({"SubCount", "600", "0", "SubCount", "Lines", "INT"})})));
        grid->setMasterDetailSetting(setting("SubCount"));
        grid->setMasterDetailRequest(QStringLiteral("EXEC GridDemo_ShipmentLine_lst $Shipment_ID$"));
    }

    // Shipments 1 to 8: 1, 2 and 3 lines, then 0, and again.
    bool loadMasters() { return grid->Load(QStringLiteral("EXEC GridDemo_Shipment_lst 'BE'"), false, 8); }

    QString marker(int r) const { return grid->Data(r, "MasterDetail").toString(); }

    // Double click on the marker cell of a data row, as the user does.
    void doubleClickMarker(int r)
    {
        // The column is looked up by name because the surface wants a position. The surface counts
        // its header as row 0, so data row r is clicked at r + 1.
        const int col = grid->Columns("MasterDetail")->ColumnIndex;
        // A user's double click starts with an ordinary click, so one is sent before the double
        // click itself.
        QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(r + 1, col));
        QTest::mouseDClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(r + 1, col));
    }
};

// One combination of count column and load mode, with the markers expected for a master that has
// lines and for one that has none.
struct MarkCase
{
    const char* label;
    const char* countColumn;
    bool loadDetails;
    const char* withLines;
    const char* withoutLines;
};

class MarkedMasters : public MasterDetailGrid, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(MarkedMasters, TakeTheirMarkerAndLook)
{
    // This replaces the fixture's setting and, like the flag after it, comes before the load, as
    // the markers are checked straight after the rows arrive.
    grid->setMasterDetailSetting(setting(GetParam().countColumn));
    grid->setRequestLoadDetails(GetParam().loadDetails);
    ASSERT_TRUE(loadMasters());
    EXPECT_EQ(grid->Data(0, "Shipment_ID").toInt(), 1);
    EXPECT_EQ(marker(0), QString::fromLatin1(GetParam().withLines)) << "shipment 1 has a line";
    // With SubCount the 0 of shipment 4 leaves its marker empty. Without a count column the grid
    // cannot know this, so shipment 4 gets the same marker as shipment 1: MINUS if details are
    // said to come with the load, PLUS if they are fetched on demand.
    EXPECT_EQ(marker(3), QString::fromLatin1(GetParam().withoutLines)) << "shipment 4 has none";
    EXPECT_TRUE(grid->TextBold(0));
    EXPECT_EQ(grid->LineColor(0), kMasterColour);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MarkedMasters,
    ::testing::Values(MarkCase{"count_column_details_loaded", "SubCount", true, "MINUS", ""},
                      MarkCase{"count_column_details_on_demand", "SubCount", false, "PLUS", ""},
                      MarkCase{"no_count_column_loaded", "NoSuchColumn", true, "MINUS", "MINUS"},
                      MarkCase{"no_count_column_on_demand", "NoSuchColumn", false, "PLUS", "PLUS"}),
    CaseLabel());

TEST_F(MasterDetailGrid, DoubleClickExpandsAndCollapses)
{
    ASSERT_TRUE(loadMasters());
    // The spies are created after the masters are loaded, so they count only what the double
    // clicks cause.
    QSignalSpy loaded(grid.get(), &KelGrid::RowLoaded);
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    QSignalSpy selected(grid.get(), &KelGrid::ItemSelected);
    QSignalSpy doubles(grid.get(), &KelGrid::DblClick);

    doubleClickMarker(1); // shipment 2, two lines
    // The 8 masters and the 2 lines of shipment 2 make 10 rows. The lines take rows 2 and 3, and
    // shipment 3 moves from row 2 to row 4.
    ASSERT_EQ(grid->Rows(), 10);
    EXPECT_EQ(marker(1), QStringLiteral("MINUS"));
    for (int r : {2, 3}) {
        EXPECT_EQ(grid->Data(r, "IsMaster").toInt(), 0);
        EXPECT_EQ(grid->Data(r, "Shipment_ID").toInt(), 2);
        EXPECT_EQ(grid->Data(r, "Line_No").toInt(), r - 1);
        EXPECT_FALSE(grid->TextBold(r));
        EXPECT_EQ(grid->LineColor(r), kDetailColour);
    }
    EXPECT_EQ(grid->Data(2, "Description").toString(), QStringLiteral("Colour card set"));
    EXPECT_EQ(grid->Data(4, "Shipment_ID").toInt(), 3) << "the next master follows its details";
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.at(0).at(0).toInt(), 2);
    EXPECT_EQ(loaded.at(1).at(0).toInt(), 3);
    ASSERT_EQ(fetched.count(), 1);
    // The flag is false because the masters were read as one full block of 8, which leaves their
    // request open; reading a master's details does not complete the master list.
    EXPECT_FALSE(fetched.at(0).at(0).toBool());
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(selected.count(), 0) << "a double click on the marker selects no item";

    doubleClickMarker(1);
    // Collapsing removes the two detail rows again, so shipment 3 returns to row 2.
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(marker(1), QStringLiteral("PLUS"));
    EXPECT_EQ(grid->Data(2, "Shipment_ID").toInt(), 3);

    // Elsewhere a double click selects the item, although whole rows are selected.
    QTest::mouseDClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                       cellPoint(3, grid->Columns("Description")->ColumnIndex));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(grid->Rows(), 8);
}

TEST_F(MasterDetailGrid, MasterWhoseRequestFindsNothingHasNoDetails)
{
    grid->setMasterDetailSetting(setting("NoSuchColumn"));
    ASSERT_TRUE(loadMasters());
    ASSERT_EQ(marker(3), QStringLiteral("PLUS"));
    // Expanding succeeds even though no line is found: the PLUS shown for lack of a count is
    // corrected to an empty marker, and no row is added.
    EXPECT_TRUE(grid->ExpandMaster(3));
    EXPECT_EQ(marker(3), QString());
    EXPECT_EQ(grid->Rows(), 8);

    grid->setMasterDetailRequest(
        QStringLiteral("SELECT * FROM GridDemo_NoSuchTable WHERE Id = $Shipment_ID$"));
    EXPECT_TRUE(grid->ExpandMaster(0));
    EXPECT_EQ(marker(0), QString()) << "a request that fails leaves the master without details";
}

// The master's own values fill the detail request, a quote in them doubled inside its literal.
TEST_F(MasterDetailGrid, DetailRequestTakesTheMastersValues)
{
    grid->setMasterDetailRequest(QStringLiteral(
        "SELECT 0 AS IsMaster, l.Shipment_ID, l.Line_No, l.Sample_Name AS Description FROM "
        "GridDemo_ShipmentLine l "
        "JOIN GridDemo_Shipment s ON s.Shipment_ID = l.Shipment_ID WHERE s.Customer_Name = '$description$' "
        "ORDER BY l.Line_No"));
    ASSERT_TRUE(loadMasters());
    // Row 6 is shipment 7, whose customer name contains a quote and so tests the doubling.
    EXPECT_EQ(grid->Data(6, "Description").toString(), QStringLiteral("Atelier O'Neil 7"));
    // Placeholders match column names regardless of case, as $DESCRIPTION$ shows, and one that
    // names no column stays in the text unchanged.
    EXPECT_EQ(
        grid->FillDetailRequest(6, QStringLiteral("'$DESCRIPTION$' $Shipment_ID$ $NoSuch$")).toStdString(),
        "'Atelier O''Neil 7' 7 $NoSuch$");
    EXPECT_TRUE(grid->ExpandMaster(6));
    // Shipment 7 has three lines, so 8 masters become 11 rows and the last line stands in row 9.
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(grid->Data(9, "Description").toString(), QStringLiteral("Primer 0.5 l"));
}

// A master value is data wherever the template puts it: text outside the template's quotes cannot
// stand there, so the request is not run (the master has no details), and a value holding another
// column's placeholder is never filled again.
TEST_F(MasterDetailGrid, MasterValuesNeverChangeTheDetailRequest)
{
    ASSERT_TRUE(loadMasters());
    const QString attack =
        QStringLiteral("1; UPDATE GridDemo_Shipment SET Parcels = 999 WHERE Shipment_ID = 5");
    grid->setData(0, Value("Description"), Value(attack));
    grid->setMasterDetailRequest(QStringLiteral("EXEC GridDemo_ShipmentLine_lst $Description$"));
    doubleClickMarker(0);
    EXPECT_EQ(marker(0), QString()) << "a request that cannot be made leaves the master without details";
    EXPECT_EQ(grid->Rows(), 8);
    // The parcels are read from the database directly, because the rows already in the grid would
    // not show a change made there.
    const int cursor =
        database.db().OpenSQL(QStringLiteral("SELECT Parcels FROM GridDemo_Shipment WHERE Shipment_ID = 5"));
    ASSERT_GT(cursor, 0);
    EXPECT_NE(database.db().GetFields(cursor, Value(0)).toInt(), 999) << "the master's text ran as SQL";
    database.db().Close(cursor);

    // Between the template's quotes the same text is a value; a placeholder in it stays as written.
    grid->setData(1, Value("Description"), Value(QStringLiteral("it's $SubCount$")));
    // Shipment 2 has two lines, so the template's own $SubCount$ becomes 2 even outside quotes,
    // while the same placeholder inside the description stays as text.
    EXPECT_EQ(grid->FillDetailRequest(1, QStringLiteral("'$Description$' $SubCount$ '$description$'"))
                  .toStdString(),
              "'it''s $SubCount$' 2 'it''s $SubCount$'");
    grid->setData(1, Value("Description"), Value(attack));
    EXPECT_EQ(grid->FillDetailRequest(1, QStringLiteral("WHERE d = '$Description$'")).toStdString(),
              "WHERE d = '" + attack.toStdString() + "'");
}

// At the row limit the empty row for a detail cannot go in: the expansion stops there, and the
// master that follows keeps its own values.
TEST_F(MasterDetailGrid, ExpansionStopsAtTheRowLimit)
{
    ASSERT_TRUE(loadMasters());
    // The limit is set after the 8 masters are loaded and leaves room for one more row, so only
    // the first of shipment 3's three lines goes in.
    grid->setMaxRows(9);
    EXPECT_FALSE(grid->ExpandMaster(2)); // shipment 3, three lines
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(grid->Data(3, "Shipment_ID").toInt(), 3);
    EXPECT_EQ(grid->Data(3, "Line_No").toInt(), 1);
    EXPECT_EQ(grid->Data(4, "Shipment_ID").toInt(), 4) << "the next master is not written over";
    EXPECT_EQ(grid->Data(4, "IsMaster").toInt(), 1);
    EXPECT_EQ(grid->Data(4, "Description").toString(), QStringLiteral("Verfhandel Smit 4"));
    // The marker stays PLUS because the expansion did not finish, although one detail row is
    // already there.
    EXPECT_EQ(marker(2), QStringLiteral("PLUS"));
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("#Limit of maximum row count in grid reached.")});
}

// Masters loaded with their details start expanded; collapsing every master removes the details,
// also those before the first master.
TEST_F(MasterDetailGrid, LoadedDetailsCollapseAndExpandAgain)
{
    grid->setRequestLoadDetails(true);
    ASSERT_TRUE(grid->Load(Value(ValueList{QStringLiteral("EXEC GridDemo_ShipmentLine_lst 3"),
                                           QStringLiteral("EXEC GridDemo_ShipmentTree_lst 'BE'")}),
                           false, 8));
    // Three loose lines, then the first block of the tree: shipments 1 to 3 with their lines.
    ASSERT_EQ(grid->Rows(), 3 + 8);
    // Rows 0 to 2 are the loose lines, so the first master is in row 3. The block of 8 holds
    // shipment 1 with 1 line, shipment 2 with 2 and shipment 3 with only the first 2 of its 3.
    EXPECT_EQ(marker(3), QStringLiteral("MINUS"));
    EXPECT_EQ(grid->LineColor(0), kDetailColour);
    EXPECT_EQ(grid->LineColor(3), kMasterColour);

    grid->CollapseMasterAll();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(ints("Shipment_ID"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(marker(0), QStringLiteral("PLUS"));

    grid->ExpandMasterAll();
    // Expanding runs the detail request for each master instead of restoring the removed rows, so
    // shipment 3 now has all 3 lines and the total is 9 rows, not the 8 of the block.
    EXPECT_EQ(grid->Rows(), 3 + 1 + 2 + 3);
    EXPECT_EQ(grid->Data(1, "Line_No").toInt(), 1);
    EXPECT_EQ(grid->Data(8, "Line_No").toInt(), 3);
    EXPECT_EQ(marker(0), QStringLiteral("MINUS"));
}

TEST_F(MasterDetailGrid, CollapsingAGridOfDetailsOnlyEmptiesIt)
{
    ASSERT_TRUE(grid->Load(QStringLiteral("EXEC GridDemo_ShipmentLine_lst 3"), true));
    ASSERT_EQ(grid->Rows(), 3);
    // Without a master in the grid, every row counts as a detail before the first master and is
    // removed.
    grid->CollapseMasterAll();
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Grid->fixedRows(), 0) << "the empty grid's look";
}

TEST_F(MasterDetailGrid, SettingsNeedAllTenParts)
{
    // Nine parts are one too few and the empty text has none, so both calls are ignored and the
    // fixture's setting still decides marker and colour.
    grid->setMasterDetailSetting(packed({"A", "B", "C", "1", "0", "1", "2", "x", "y"}));
    grid->setMasterDetailSetting(QString());
    ASSERT_TRUE(loadMasters());
    EXPECT_EQ(marker(0), QStringLiteral("PLUS")) << "the earlier setting stays";
    EXPECT_EQ(grid->MasterRowColor(), kMasterColour);
    // Colours are read from the number a part starts with.
    grid->setMasterDetailSetting(
        packed({"IsMaster", "MasterDetail", "", "M", "0", "255 red", "x", "-", "+", ""}));
    // The part "255 red" gives 255, and "x", which starts with no number, gives 0.
    EXPECT_EQ(grid->MasterRowColor(), 255);
    EXPECT_EQ(grid->DetailRowColor(), 0);
}

TEST_F(MasterDetailGrid, MastersCollapseBeforeASort)
{
    ASSERT_TRUE(loadMasters());
    ASSERT_TRUE(grid->ExpandMaster(2));
    ASSERT_EQ(grid->Rows(), 11);
    // The answer No is prepared before the sort, which then orders just the 8 masters already
    // read.
    boxes.answer(MessageBox::vbNo);
    EXPECT_TRUE(grid->Sort(Value("Shipment_ID"), KelColumn::SortDescending));
    EXPECT_EQ(grid->Rows(), 8);
    EXPECT_EQ(grid->Data(0, "Shipment_ID").toInt(), 8);
    // In descending order shipment 8 is in row 0, so shipment 3 lands in row 8 - 3 = 5, collapsed
    // again.
    EXPECT_EQ(marker(5), QStringLiteral("PLUS"));
}

} // namespace
