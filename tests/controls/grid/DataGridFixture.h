#pragma once

#include "GridFixture.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <vector>

// The customer of a demo shipment, as the demo data names them.
inline QString demoCustomer(int id)
{
    if (id % 50 == 7)
        return QStringLiteral("Atelier O'Neil %1").arg(id);
    if (id % 3 == 0)
        return QStringLiteral("Peintures Dubois %1").arg(id);
    if (id % 3 == 1)
        return QStringLiteral("Verfhandel Smit %1").arg(id);
    return QStringLiteral("Colour Works %1").arg(id);
}

// A grid over a fresh demo database: its 3,000 sample shipments, grouped by country (600 each, in
// ID order) and carrier (200 each), every shipment with Shipment_ID % 4 sample lines.
class DataGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_TRUE(database.isReady());
        grid->setKelDb(&database.db());
    }

    // The shipments with IDs from..to, in ID order.
    static QString shipments(int from, int to)
    {
        return QStringLiteral("SELECT * FROM GridDemo_Shipment WHERE Shipment_ID BETWEEN %1 AND %2 "
                              "ORDER BY Shipment_ID")
            .arg(from)
            .arg(to);
    }

    static QString idColumn() { return colDef({"ID", "800", "1", "Shipment_ID", "Shipment", "INT"}); }

    // The columns a shipment list shows; Weight carries a format, so it has a hidden sort column, and
    // so has the date.
    static Value shipmentColumns()
    {
        return defs({idColumn(), colDef({"COUNTRY", "700", "0", "Country_Code", "Country", "STRING"}),
                     colDef({"CARRIER", "1100", "0", "Carrier", "Carrier", "STRING"}),
                     colDef({"CUSTOMER", "2200", "0", "Customer_Name", "Customer", "STRING"}),
                     colDef({"SHIPPED", "1100", "0", "Ship_Date", "Shipped", "DATE"}),
                     colDef({"PARCELS", "700", "0", "Parcels", "Parcels", "INT"}),
                     colDef({"WEIGHT", "900", "0", "Weight", "Weight", "FLOAT", "###0.00"})});
    }

    // ID, a group column C with a subtotal on the given field and the sum P of the parcels.
    static Value totalledColumns(const char* groupField = "Country_Code")
    {
        return defs({idColumn(), colDef({"C", "800", "0", groupField, "C", "", "", "", "TRUE", "TRUE"}),
                     colDef({"P", "800", "0", "Parcels", "P", "INT", "", "", "", "", "SUM"})});
    }

    // The values of one column over every row, as the grid holds them.
    std::vector<int> ints(const char* column = "ID") const
    {
        std::vector<int> values;
        for (int r = 0; r < grid->Rows(); ++r)
            values.push_back(grid->Data(r, Value(column)).toInt());
        return values;
    }

    static std::vector<int> range(int from, int to)
    {
        std::vector<int> values;
        for (int i = from; i <= to; ++i)
            values.push_back(i);
        return values;
    }

    // Reads block after block, as scrolling does, until the grid holds everything; the number of
    // fetches that ran.
    int fetchToTheEnd()
    {
        int fetches = 0;
        while (!grid->AllDataLoaded() && grid->FetchNextBlock(grid->FetchAll()))
            ++fetches;
        return fetches;
    }

    TestDatabase database;
};
