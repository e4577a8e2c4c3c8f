// The requests of the customer-shipment editor against the demo database: carriers, masters,
// countries, units, post codes, surcharges, equipment, delivery days, the calendar check and the
// detail row.

#include "CaseLabel.h"
#include "TestDatabase.h"
#include "platform/db/KelDb.h"
#include "shipments/ShipmentRecord.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The rows of a request, each as its columns' texts joined by "|" (numbers with a point, Null as
// "NULL").
QStringList rows(KelDb& db, const QString& sql, const QStringList& columns)
{
    const int cursor = db.OpenSQL(sql);
    // A cursor above zero means the request opened. On failure the message becomes the one row
    // returned, so the comparison in the test prints the database's own reason beside the expected
    // rows.
    if (cursor <= 0)
        return {QStringLiteral("<failed: %1>").arg(db.LastErrorMessage())};
    QStringList answer;
    // The answer of First guards the loop, and Eof ends it because the result of Next is not used.
    // A request without rows gives an empty list, as the surcharges for post code 80331 expect.
    for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor)) {
        QStringList values;
        for (const QString& column : columns) {
            const Value v = db.GetFields(cursor, Value(column));
            // Null and empty text must stay distinct: in BOX|BOX|0|0|| the last two columns are
            // empty texts, and a Null there would show as NULL and fail the case.
            values << (v.isNull() ? QStringLiteral("NULL") : ShipmentRecord::numberText(v));
        }
        answer << values.join(QLatin1Char('|'));
    }
    db.Close(cursor);
    return answer;
}

// The order of columns sets the order of the texts in a row, and expected lists the rows in the
// order the request returns them, so a changed sort fails a case too.
struct RequestCase
{
    const char* label;
    const char* sql;
    QStringList columns;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RequestCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out)
{
    *out << c.sql;
}

class CustomerEditorRequest : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(CustomerEditorRequest, ReturnsTheRowsTheEditorReads)
{
    const RequestCase& c = GetParam();
    // Built per case and not held by the suite; the ASSERT below stops the case before rows() uses
    // a database that did not come up.
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    // Both sides become one std::string with a line per row, which GoogleTest prints as readable
    // text and compares line by line when they differ.
    EXPECT_EQ(rows(t.db(), QString::fromUtf8(c.sql), c.columns).join(QLatin1Char('\n')).toStdString(),
              c.expected.join(QLatin1Char('\n')).toStdString());
}

// In TRANSV|Transvia Logistics|1|2|0 the 1 is the code that the price-list requests take as their
// first argument, followed by two price lists and no surcharges. On the 2023 day the same carrier
// has one price list.
const QStringList carrierColumns = {"CARRIER_Code", "CARRIER_Name", "DC_CARRIER_Code", "DCPL_Count",
                                    "DCS_Count"};
// Two requests share these columns, so their rows compare directly: the units of the carrier's
// price lists, or every unit, where one without a price list shows 0 for DCPL_Code and
// DropOff_Cost and empty texts for the last two columns.
const QStringList unitColumns = {"UOM_Code", "UOM_Shown", "DCPL_Code", "DropOff_Cost", "FullTruckCalculation",
                                 "CURR_code"};
const QStringList surchargeColumns = {"DCS_Code", "DCS_Desc", "DCS_Default", "DCPLL_Code"};
// The first flag answers for pallets, the second for shipments, and one can rise without the
// other: Y|N for 15 pallets at BRS, N|Y for one shipment too many at GNT.
const QStringList calendarColumns = {"OverPallDCFrom", "OverDCFrom"};

// Neighbouring cases often differ in one argument, so a failure points to it. On 3 June BRS stays
// within its limit with 14 more pallets and goes over with 15; naming transaction 2001 lets 26
// pass, so at least 12 pallets of that transaction are left out of the day's sum. The French
// countries stand in order of their shown names with é after o, which puts Royaume-Uni before
// République tchèque. A new case needs one text per column in each expected row, empty texts
// included.
INSTANTIATE_TEST_SUITE_P(
    Requests, CustomerEditorRequest,
    ::testing::Values(
        RequestCase{
            "carriers with their price lists and surcharges",
            "EXEC DC_Carrier_lst2 'BRS', 'C','2024-06-03', 1",
            carrierColumns,
            {"EXPRS|Express Koeriers|5|0|0", "NORDF|Nordfret|2|1|6", "TRANSV|Transvia Logistics|1|2|0"}},
        RequestCase{
            "price lists count on their day",
            "EXEC DC_Carrier_lst2 'BRS', 'C','2023-06-01', 1",
            carrierColumns,
            {"EXPRS|Express Koeriers|5|0|0", "NORDF|Nordfret|2|0|0", "TRANSV|Transvia Logistics|1|1|0"}},
        RequestCase{"only the carriers that drive on the day",
                    "EXEC DC_Carrier_lst2 'GNT', 'C','2024-06-04', 1",
                    {"CARRIER_Code"},
                    {"TRANSV"}},
        RequestCase{"every carrier without the last argument",
                    "EXEC DC_Carrier_lst2 'GNT', 'C','2024-06-04', NULL",
                    {"CARRIER_Code"},
                    {"ROUTL", "TRANSV"}},
        RequestCase{"masters of the day and carrier, with their groups' sizes",
                    "EXEC DC_MasterTrans_cbo_SAMPLE 'BRS', 'TRANSV', 'C', '2024-06-03', NULL",
                    {"TRANS_Code", "Master_Desc", "InUse"},
                    {"2001|2001 - Bouwmarkt Verhoeven|2"}},
        RequestCase{"the kept master whatever its day",
                    "EXEC DC_MasterTrans_cbo_SAMPLE 'BRS', NULL, 'C', '2024-06-03', 2005",
                    {"TRANS_Code", "InUse"},
                    {"2001|2", "2005|1"}},
        RequestCase{"the master's shared fields",
                    "EXEC DC_MasterTrans_sel 2001",
                    {"TRANS_Order", "COS_Contact", "Trailer_Number", "Haulier_Booking_Number", "Load_By",
                     "CARRIER_Code", "EQ_code", "UOM_code", "CUST_FC_Currency", "Stand_Trailer"},
                    {"1|Anja|TR-55|HB-301|Karel|TRANSV|TAUT|PAL|EUR|N"}},
        RequestCase{"every country in a language",
                    "EXEC countries_cbo 'F'",
                    {"CT_Code", "CT_Desc"},
                    {"DE|Allemagne", "BE|Belgique", "ES|Espagne", "FR|France", "IT|Italie", "LU|Luxembourg",
                     "NL|Pays-Bas", "PL|Pologne", "UK|Royaume-Uni", "CZ|République tchèque", "CH|Suisse"}},
        RequestCase{"the countries of the carrier's price lists",
                    "EXEC DC_PriceListCountries_cbo 1, 'C', '2024-06-03','D'",
                    {"CT_Code", "CT_Desc"},
                    {"BE|België", "FR|Frankrijk", "NL|Nederland"}},
        RequestCase{"the countries of an older price list",
                    "EXEC DC_PriceListCountries_cbo 1, 'C', '2023-06-01','E'",
                    {"CT_Code"},
                    {"BE"}},
        RequestCase{"every unit shows its code",
                    "EXEC DC_UOM_cbo2",
                    {"UOM_Code", "UOM_Shown"},
                    {"PAL|PAL", "BOX|BOX", "KG|KG"}},
        RequestCase{"the units of the carrier's price lists",
                    "EXEC DC_PriceListUOM_cbo 1, 'C', '2024-06-03','E'",
                    unitColumns,
                    {"PAL|PAL|11|25|Y|EUR", "BOX|BOX|12|10|N|EUR"}},
        RequestCase{"every unit with the carrier's price lists",
                    "EXEC DC_PriceListUOM_cbo_all 2, 'C', '2024-06-03','E'",
                    unitColumns,
                    {"PAL|PAL|21|25|Y|EUR", "BOX|BOX|0|0||", "KG|KG|0|0||"}},
        RequestCase{"the post-code prefixes of a country",
                    "EXEC DC_PriceListZipCode_cbo 2, 'C', '2024-06-03', 'BE', 'E'",
                    {"DCPLL_Zip_Code"},
                    {"2", "20"}},
        RequestCase{"the surcharges of the longest prefix",
                    "EXEC DC_PriceListSurcharge_cbo 2, 'C', '2024-06-03', 'BE', '2000', 'E'",
                    surchargeColumns,
                    {"APPT|Delivery on appointment||213", "TAIL|Tail lift|X|213"}},
        RequestCase{"the surcharges of a shorter prefix",
                    "EXEC DC_PriceListSurcharge_cbo 2, 'C', '2024-06-03', 'BE', '2600', 'D'",
                    surchargeColumns,
                    {"APPT|Levering op afspraak||212"}},
        RequestCase{"no surcharges for a post code no line starts",
                    "EXEC DC_PriceListSurcharge_cbo 2, 'C', '2024-06-03', 'DE', '80331', 'E'",
                    surchargeColumns,
                    {}},
        RequestCase{"truck types show their code",
                    "EXEC DC_Equipement_cbo",
                    {"EQ_Code", "EQ_Shown"},
                    {"TAUT|TAUT", "BOX|BOX", "REEF|REEF", "VAN|VAN"}},
        RequestCase{
            "the days a centre adds", "EXEC DC_AddDay_sel 'Customer', 'BRS', ''", {"DaysToAdd"}, {"1"}},
        RequestCase{"a centre that adds none", "EXEC DC_AddDay_sel 'Customer', 'GNT', ''", {"DaysToAdd"}, {}},
        RequestCase{"a quoted centre code", "EXEC DC_AddDay_sel 'Customer', 'O''K', ''", {"DaysToAdd"}, {}},
        RequestCase{"pallets over the day's limit",
                    "EXEC DC_WFCustomer 'BRS', '2024-06-03',0,15",
                    calendarColumns,
                    {"Y|N"}},
        RequestCase{"pallets within the day's limit",
                    "EXEC DC_WFCustomer 'BRS', '2024-06-03',0,14",
                    calendarColumns,
                    {"N|N"}},
        RequestCase{"the transaction's own pallets do not count twice",
                    "EXEC DC_WFCustomer 'BRS', '2024-06-03',2001,26",
                    calendarColumns,
                    {"N|N"}},
        RequestCase{"one shipment too many, asked without a transaction",
                    "EXEC DC_WFCustomer 'GNT', '2024-06-04'",
                    calendarColumns,
                    {"N|Y"}},
        RequestCase{
            "a day without limits", "EXEC DC_WFCustomer 'BRS', '2024-06-05',0,500", calendarColumns, {"N|N"}},
        RequestCase{"the detail row with empty texts",
                    "EXEC Dc_Customer_dtl 2003",
                    {"DC_Code", "CARRIER_Code", "EQ_code", "Receiving_DC", "DCS_Code", "Master_TRANS_Code",
                     "TRANS_Order"},
                    {"BRS|NORDF||||2003|1"}},
        RequestCase{"the detail row with its surcharge",
                    "EXEC Dc_Customer_dtl 2004",
                    {"Supplier_Name", "Quantity", "Quantity_loaded", "UOM_Code", "remark", "DCS_Code",
                     "Total_Cost", "Total_Cost_Manual"},
                    {"Brissonac|3.5|3|PAL|Call before delivery|TAIL|260.75|0"}}),
    CaseLabel());

} // namespace
