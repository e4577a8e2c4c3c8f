#include "CaseLabel.h"
#include "DataGridFixture.h"

#include "platform/db/KelDb.h"

#include <QLabel>
#include <QTest>

namespace {

// Loading the same requests in blocks of any size gives the rows of one whole read: the same
// rows in the same order, one RowLoaded per row, one DataLoaded per fetch and totals once.
struct BlockCase
{
    const char* label;
    int blockRows;
};

class BlocksAcrossRequests : public DataGrid, public ::testing::WithParamInterface<BlockCase>
{
protected:
    // Three requests, the second a single row, read as one list grouped by carrier with a
    // subtotal of the weight and a grand total.
    static Value requests()
    {
        return Value(ValueList{shipments(1, 150), shipments(151, 151), shipments(152, 430)});
    }

    void setUpColumns(KelGrid& g)
    {
        Value columns = shipmentColumns();
        columns[2] =
            Value(colDef({"CARRIER", "1100", "0", "Carrier", "Carrier", "STRING", "", "", "TRUE", "TRUE"}));
        columns[6] =
            Value(colDef({"WEIGHT", "900", "0", "Weight", "Weight", "FLOAT", "", "", "", "", "SUM"}));
        ASSERT_TRUE(g.SetColumns(columns));
        g.setShowGrandTotal(true);
    }

    QStringList rowsOf(const KelGrid& g) const
    {
        QStringList all;
        for (int r = 0; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c) {
                const Value v = g.Data(r, Value(c));
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            all << QString::number(g.RowData(r)) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
        return all;
    }
};

TEST_P(BlocksAcrossRequests, EqualOneWholeRead)
{
    KelGrid whole;
    whole.Load_Q_Com();
    whole.setKelDb(&database.db());
    setUpColumns(whole);
    ASSERT_TRUE(whole.Load(requests(), true));
    ASSERT_TRUE(whole.AllDataLoaded());

    setUpColumns(*grid);
    QSignalSpy loaded(grid.get(), &KelGrid::RowLoaded);
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    ASSERT_TRUE(grid->Load(requests(), false, GetParam().blockRows));
    const int fetches = 1 + fetchToTheEnd();

    EXPECT_EQ(rowsOf(*grid), rowsOf(whole));
    EXPECT_EQ(loaded.count(), 430) << "one RowLoaded per row read";
    for (int i = 0; i < loaded.count(); ++i)
        ASSERT_EQ(loaded.at(i).at(0).toInt(), i) << "rows arrive in order, each once";
    EXPECT_EQ(fetched.count(), fetches);
    EXPECT_TRUE(fetched.last().at(0).toBool());
    for (int i = 0; i + 1 < fetched.count(); ++i)
        EXPECT_FALSE(fetched.at(i).at(0).toBool());
    // Carriers change at 200 and 400, so three subtotals, then the grand total.
    int totals = 0;
    for (int r = 0; r < grid->Rows(); ++r)
        totals += grid->RowData(r) != 0;
    EXPECT_EQ(totals, 4);
    EXPECT_EQ(grid->RowData(grid->Rows() - 1), -1);
    EXPECT_FALSE(grid->lbl_Curs->text().endsWith(QStringLiteral("..")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlocksAcrossRequests,
                         ::testing::Values(BlockCase{"blocks_of_2", 2}, BlockCase{"blocks_of_7", 7},
                                           BlockCase{"blocks_of_51", 51}, BlockCase{"blocks_of_150", 150},
                                           BlockCase{"one_block_for_all", 1000}),
                         CaseLabel());

TEST_F(DataGrid, TwoRequestsOfTenAndAHundredRowsInBlocksOf51)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    grid->setBlockRowCount(51);
    ASSERT_TRUE(grid->Load(Value(ValueList{shipments(1, 10), shipments(11, 110)})));
    EXPECT_EQ(grid->Rows(), 61);
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/61.."));

    // Scrolling to the end reads the remaining 49 rows.
    QSignalSpy scrolls(grid.get(), &KelGrid::Scroll);
    grid->Grid->setTopRow(grid->Grid->rows() - 1);
    EXPECT_GE(scrolls.count(), 1);
    EXPECT_EQ(grid->Rows(), 110);
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/110"));
    EXPECT_EQ(ints(), range(1, 110));
}

// A host that changes the block size between blocks: the open cursor still reads in the size it
// was opened with, so only a block shorter than that ends its request.
TEST_F(DataGrid, BlockSizeChangedBetweenBlocksEndsNoRequestEarly)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    grid->setBlockRowCount(51);
    ASSERT_TRUE(grid->Load(shipments(1, 300)));
    EXPECT_EQ(grid->Rows(), 51);
    grid->setBlockRowCount(100);
    ASSERT_TRUE(grid->LastLine());
    EXPECT_EQ(grid->Rows(), 300);
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(ints(), range(1, 300));

    // The next request is opened with the new size.
    ASSERT_TRUE(grid->Refresh());
    EXPECT_EQ(grid->Rows(), 100);
    EXPECT_FALSE(grid->AllDataLoaded());
}

TEST_F(DataGrid, RequestOfExactlyOneBlock)
{
    ASSERT_TRUE(grid->SetColumns(totalledColumns()));
    grid->setBlockRowCount(51);
    ASSERT_TRUE(grid->Load(shipments(1, 51)));
    EXPECT_EQ(grid->Rows(), 51);
    EXPECT_FALSE(grid->AllDataLoaded());
    EXPECT_TRUE(grid->lbl_Curs->text().endsWith(QStringLiteral("..")));

    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    EXPECT_TRUE(grid->FetchNextBlock(false));
    EXPECT_TRUE(grid->AllDataLoaded());
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_TRUE(fetched.at(0).at(0).toBool());
    // Only the totals were added: one subtotal of BE.
    EXPECT_EQ(grid->Rows(), 52);
    EXPECT_EQ(grid->RowData(51), 1);
}

TEST_F(DataGrid, FetchAllReadsEveryRequestAtOnce)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    ASSERT_TRUE(grid->Load(Value(ValueList{shipments(1, 700), shipments(701, 1500)}), true, 2));
    EXPECT_EQ(grid->Rows(), 1500);
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(fetched.count(), 1);
}

// The row limit stops a load: the rows up to it, the message once, no further reading and no
// totals; AllDataLoaded reads true although rows were left unread.
TEST_F(DataGrid, RowLimitCutsTheLoadWithOneMessage)
{
    ASSERT_TRUE(grid->SetColumns(totalledColumns()));
    grid->setMaxRows(120);
    grid->setBlockRowCount(50);
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    ASSERT_TRUE(grid->Load(shipments(1, 3000)));
    EXPECT_EQ(grid->Rows(), 50);
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_TRUE(grid->FetchNextBlock(true));
    EXPECT_EQ(grid->Rows(), 120);
    EXPECT_EQ(ints(), range(1, 120)) << "no total rows after a cut";
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("#Limit of maximum row count in grid reached.")});
    EXPECT_TRUE(grid->AllDataLoaded());
    ASSERT_EQ(fetched.count(), 2);
    EXPECT_TRUE(fetched.last().at(0).toBool());
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/120"));

    EXPECT_FALSE(grid->FetchNextBlock(false)) << "nothing is read after the cut";
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(DataGrid, UnboundGridReadsNothing)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    grid->setRequests(shipments(1, 10));
    grid->setUnBound(true);
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_FALSE(grid->Execute());
    EXPECT_FALSE(grid->Refresh());
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_TRUE(grid->AddLine(Value(7)));
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("1/1"));

    grid->setUnBound(false);
    EXPECT_TRUE(grid->Refresh());
    EXPECT_EQ(ints(), range(1, 10));
}

// A request the database refuses ends the load: the rows read so far stay, later requests are
// not read, the grid shows nothing itself and the host learns of it from the result.
TEST_F(DataGrid, RefusedRequestEndsTheLoad)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    EXPECT_FALSE(grid->Load(
        Value(ValueList{shipments(1, 5), QStringLiteral("SELECT Shipment_ID FROM GridDemo_NoSuchTable"),
                        shipments(6, 10)}),
        true));
    EXPECT_EQ(ints(), range(1, 5));
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(fetched.count(), 0);
    EXPECT_TRUE(boxes.shown().empty());
}

// A block that fails to arrive is no end of the data: the fetch fails, the grid keeps what it
// read, still shows that rows are missing and reads no further until it is loaded again.
TEST_F(DataGrid, FailedBlockIsNotTheEndOfTheData)
{
    ASSERT_TRUE(grid->SetColumns(totalledColumns()));
    grid->setBlockRowCount(20);
    // The engine fails while it reads the 31st row, as a damaged file would.
    const QString failing =
        QStringLiteral("SELECT Shipment_ID, Country_Code, CASE WHEN Shipment_ID > 30 THEN raise_error(50000, "
                       "'damaged page') "
                       "ELSE Parcels END AS Parcels FROM GridDemo_Shipment ORDER BY Shipment_ID");
    ASSERT_TRUE(grid->Load(failing));
    ASSERT_EQ(grid->Rows(), 20);

    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    EXPECT_FALSE(grid->FetchNextBlock(false));
    EXPECT_EQ(ints(), range(1, 20)) << "the rows read stay, no totals";
    EXPECT_FALSE(grid->AllDataLoaded());
    EXPECT_TRUE(grid->lbl_Curs->text().endsWith(QStringLiteral("..")));
    EXPECT_EQ(fetched.count(), 0);
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_FALSE(grid->FetchNextBlock(false));
    grid->setRow(19);
    EXPECT_FALSE(grid->NextLine());
    EXPECT_EQ(grid->Rows(), 20) << "no later block is read after the failure";

    grid->setRequests(shipments(1, 25));
    EXPECT_TRUE(grid->Execute());
    EXPECT_EQ(grid->Rows(), 20);
    EXPECT_TRUE(grid->FetchNextBlock(false));
    EXPECT_TRUE(grid->AllDataLoaded());
}

// The surface reports a scroll when the first rows arrive, and a host may move the grid while
// rows are copied: neither starts a second read of the open cursor.
TEST_F(DataGrid, NoFetchStartsWhileOneRuns)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    grid->setBlockRowCount(51);
    int scrollsDuringCopy = 0;
    QObject::connect(grid.get(), &KelGrid::RowLoaded, grid.get(), [&](int r) {
        if (r == 5) {
            grid->Grid->setTopRow(grid->Grid->rows() - 1);
            EXPECT_FALSE(grid->FetchNextBlock(false));
            EXPECT_FALSE(grid->Refresh());
        }
    });
    QObject::connect(grid.get(), &KelGrid::Scroll, grid.get(),
                     [&] { scrollsDuringCopy += grid->IsFetching(); });
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    ASSERT_TRUE(grid->Load(Value(ValueList{shipments(1, 10), shipments(11, 200)})));
    EXPECT_GE(scrollsDuringCopy, 1) << "the host still hears of the scroll";
    EXPECT_EQ(fetched.count(), 1);
    EXPECT_EQ(ints(), range(1, 61));
}

TEST_F(DataGrid, AutomaticColumnsComeFromTheFirstRequest)
{
    grid->setAutoColumnWidth(1300);
    ASSERT_TRUE(grid->Load(QStringLiteral("SELECT Shipment_ID, Customer_Name, Ship_Date, Weight FROM "
                                          "GridDemo_Shipment WHERE Shipment_ID <= 3 ORDER BY Shipment_ID"),
                           false, 0, true));
    ASSERT_EQ(grid->Cols(), 4);
    const char* names[] = {"Shipment_ID", "Customer_Name", "Ship_Date", "Weight"};
    const int types[] = {KelColumn::TypeInt, KelColumn::TypeString, KelColumn::TypeDate,
                         KelColumn::TypeDouble};
    for (int c = 0; c < 4; ++c) {
        KelColumn* column = grid->Columns(Value(c));
        EXPECT_EQ(column->Name, QString::fromLatin1(names[c]));
        EXPECT_EQ(column->FieldName, column->Name);
        EXPECT_EQ(column->Title(), column->Name);
        EXPECT_EQ(column->FieldType, types[c]) << names[c];
        EXPECT_EQ(column->Width(), 1300);
        EXPECT_FALSE(column->Key());
    }
    EXPECT_EQ(grid->Data(2, "Customer_Name").toString(), QStringLiteral("Peintures Dubois 3"));
    EXPECT_EQ(grid->Data(0, "Ship_Date").toDateTime().date(), QDate(2026, 1, 12));

    // Every load makes them anew from its own first request.
    ASSERT_TRUE(grid->Load(QStringLiteral("SELECT Line_ID FROM GridDemo_ShipmentLine WHERE Shipment_ID = 7"),
                           false, 0, true));
    EXPECT_EQ(grid->Cols(), 1);
    EXPECT_EQ(grid->Rows(), 3);
}

TEST_F(DataGrid, ReloadPictureWaitsForAClick)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    ASSERT_TRUE(grid->Load(shipments(1, 5), false, 0, false, true));
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_TRUE(grid->reload_grid->isVisible());
    EXPECT_FALSE(grid->Grid->isVisible());
    QTest::mouseClick(grid->reload_grid, Qt::LeftButton);
    EXPECT_EQ(ints(), range(1, 5));
    EXPECT_TRUE(grid->Grid->isVisible());
    EXPECT_FALSE(grid->reload_grid->isVisible());
}

struct EmptyListCase
{
    const char* label;
    Value requests;
};

class EmptyRequestLists : public DataGrid, public ::testing::WithParamInterface<EmptyListCase>
{
};

TEST_P(EmptyRequestLists, GiveAnEmptyCompleteGrid)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    grid->setRequests(GetParam().requests);
    EXPECT_TRUE(grid->Execute());
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_TRUE(grid->AllDataLoaded());
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_TRUE(fetched.at(0).at(0).toBool());
}

INSTANTIATE_TEST_SUITE_P(Lists, EmptyRequestLists,
                         ::testing::Values(EmptyListCase{"one_empty_text", Value(QString())},
                                           EmptyListCase{"only_empty_texts",
                                                         Value(ValueList{QString(), QString()})}),
                         CaseLabel());

TEST_F(DataGrid, EmptyTextsInAListAreSkipped)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    ASSERT_TRUE(grid->Load(Value(ValueList{QString(), shipments(1, 3), QString(), shipments(4, 5)}), true));
    EXPECT_EQ(ints(), range(1, 5));
}

TEST_F(DataGrid, NewRequestsAppendBelowTheRowsShown)
{
    ASSERT_TRUE(grid->SetColumns(defs({idColumn()})));
    ASSERT_TRUE(grid->Load(shipments(1, 3), true));
    grid->setRequests(shipments(10, 11));
    EXPECT_FALSE(grid->AllDataLoaded());
    EXPECT_TRUE(grid->FetchNextBlock(false));
    EXPECT_EQ(ints(), (std::vector<int>{1, 2, 3, 10, 11}));
}

TEST_F(DataGrid, GridWithoutColumnsReadsNothing)
{
    QSignalSpy fetched(grid.get(), &KelGrid::DataLoaded);
    EXPECT_TRUE(grid->Load(shipments(1, 10)));
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_TRUE(grid->AllDataLoaded());
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_TRUE(fetched.at(0).at(0).toBool());
}

TEST_F(DataGrid, ColumnsWithoutATypeTakeTheRequestsTypes)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"ID", "800", "1", "Shipment_ID", "Id"}),
                                       colDef({"DAY", "1100", "0", "Ship_Date", "Day"})})));
    ASSERT_TRUE(grid->Load(shipments(1, 2)));
    EXPECT_EQ(grid->Columns("ID")->FieldType, KelColumn::TypeInt);
    EXPECT_EQ(grid->Columns("ID")->Alignment, Flex::AlignRightCenter);
    EXPECT_EQ(grid->Columns("DAY")->FieldType, KelColumn::TypeDate);
    ASSERT_NE(grid->Columns("DAY")->SortSystemColumn, nullptr) << "a date column sorts by its hidden copy";
    EXPECT_EQ(cellText(0, grid->Columns("DAY")->ColumnIndex), QStringLiteral("12/01/2026"));
}

} // namespace
