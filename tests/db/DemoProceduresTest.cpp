#include "EngineTest.h"

#include <QDateTime>

namespace {

// The demo procedures that save and answer with a result code, as the screens' procedures do.
class DemoProcedures : public EngineTest
{
protected:
    // The first field of the first row a request gives, dates as yyyy-MM-dd, Null as "<null>".
    static QString first(KelDb& db, const QString& request)
    {
        const int cursor = db.OpenSQL(request);
        EXPECT_GT(cursor, 0) << request.toStdString() << ": " << db.LastErrorMessage().toStdString();
        const Value v = db.GetFields(cursor, 0);
        db.Close(cursor);
        if (v.isNull())
            return QStringLiteral("<null>");
        return v.isDate() ? v.datePart().toString(Qt::ISODate) : v.toString();
    }
};

struct Step
{
    const char* call;
    const char* rc;
    // A request that reads what the call left, and its answer.
    const char* check;
    const char* seen;
};

// In the demo data shipment 3 has the lines 31 to 33, shipment 4 none and shipment 5 the line 51.
TEST_P(DemoProcedures, SavesAnswerWithTheirResultCodes)
{
    const Step steps[] = {
        // The code of a delete comes from the rows it touched: deleted, then already gone.
        {"EXEC GridDemo_ShipmentLine_del 51", "0",
         "SELECT Line_Count FROM GridDemo_Shipment WHERE Shipment_ID = 5", "0"},
        {"EXEC GridDemo_ShipmentLine_del 51", "-6",
         "SELECT Line_Count FROM GridDemo_Shipment WHERE Shipment_ID = 5", "0"},
        // A code computed from the data: a shipment with lines is kept.
        {"EXEC GridDemo_Shipment_del 3", "-3", "SELECT COUNT(*) FROM GridDemo_Shipment WHERE Shipment_ID = 3",
         "1"},
        {"EXEC GridDemo_Shipment_del 5", "0", "SELECT COUNT(*) FROM GridDemo_Shipment WHERE Shipment_ID = 5",
         "0"},
        {"EXEC GridDemo_Shipment_del 5", "-6", "SELECT COUNT(*) FROM GridDemo_Shipment", "2999"},
        // A save guarded by the token it read; an empty date is stored as Null.
        {"EXEC GridDemo_Shipment_upd 3, 3, 7, ''", "0",
         "SELECT Ship_Date FROM GridDemo_Shipment WHERE Shipment_ID = 3", "<null>"},
        {"EXEC GridDemo_Shipment_upd 3, 2, 8, '2026-06-01'", "-6",
         "SELECT Parcels FROM GridDemo_Shipment WHERE Shipment_ID = 3", "7"},
        {"EXEC GridDemo_Shipment_upd 3, 3, 8, '2026-06-01'", "0",
         "SELECT Ship_Date FROM GridDemo_Shipment WHERE Shipment_ID = 3", "2026-06-01"},
        {"EXEC GridDemo_Shipment_upd 4, 0, 2, N'  '", "0",
         "SELECT Ship_Date FROM GridDemo_Shipment WHERE Shipment_ID = 4", "<null>"},
        {"EXEC GridDemo_Shipment_upd 99999, 0, 1, ''", "-6",
         "SELECT COUNT(*) FROM GridDemo_Shipment WHERE Ship_Date IS NULL", "1"},
    };
    TestDatabase database;
    KelDb& db = database.db();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.call);
        EXPECT_EQ(first(db, QString::fromUtf8(step.call)), QString::fromUtf8(step.rc));
        EXPECT_EQ(first(db, QString::fromUtf8(step.check)), QString::fromUtf8(step.seen));
    }
}

// Inside a save's transaction the codes are the same, and a rollback takes the change back.
TEST_P(DemoProcedures, ResultCodesHoldInsideATransaction)
{
    TestDatabase database;
    KelDb& db = database.db();
    const QString shipDate = QStringLiteral("SELECT Ship_Date FROM GridDemo_Shipment WHERE Shipment_ID = 3");
    const QString before = first(db, shipDate);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION DC_TRANSACTION")));
    EXPECT_EQ(first(db, QStringLiteral("EXEC GridDemo_ShipmentLine_del 33")), QStringLiteral("0"));
    EXPECT_EQ(first(db, QStringLiteral("EXEC GridDemo_ShipmentLine_del 33")), QStringLiteral("-6"));
    EXPECT_EQ(first(db, QStringLiteral("EXEC GridDemo_Shipment_upd 3, 2, 1, ''")), QStringLiteral("0"));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION DC_TRANSACTION")));
    EXPECT_EQ(first(db, QStringLiteral("SELECT COUNT(*) FROM GridDemo_ShipmentLine WHERE Shipment_ID = 3")),
              QStringLiteral("3"));
    EXPECT_EQ(first(db, shipDate), before);
    EXPECT_EQ(before, QStringLiteral("2026-01-26"));
}

KEL_ON_EVERY_ENGINE(DemoProcedures);

} // namespace
