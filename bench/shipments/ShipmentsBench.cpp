// The customer-shipment editor's FillPostCombo: the post-code prefixes of a carrier's price lists
// for one country, 20,000 of them, read and put into the post-code list; against reading the same
// request's rows and values through KelDb alone.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "LinksBench.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "shipments/DC_Customer.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// FillPostCombo must list exactly this many entries, and the count also scales the items per
// second, so one constant sizes the data, the checks and the rate.
constexpr int PostCodes = 20000;
const QDate Day(2024, 6, 3);

// A carrier whose price list serves 20,000 post codes of one country, made once for the run.
BenchDatabase& database()
{
    // Built at the first call, which is main's argument to runBenchmarks, so the cost of making it
    // falls outside every measurement. The recursive query counts n from 1 to 20,000, and 10000 +
    // n gives the texts '10001' to '30000': all five digits long and all different, so the
    // distinct prefixes number PostCodes.
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
            "INSERT INTO Currencies (CURR_Code, CURR_Name) VALUES ('EUR', 'Euro');"
            "INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES ('BRS', 'Brissonac');"
            "INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name) "
            "VALUES (1, 'BRS', 'TRANSV', 'Transvia');"
            "INSERT INTO DC_Transaction_Type (TT_Code, TT_Desc) VALUES ('C', 'Customer Shipment');"
            "INSERT INTO DC_UOM (UOM_Code, UOM_Name) VALUES ('PAL', 'Pallets');"
            "INSERT INTO DC_PriceList (DCPL_Code, DC_CARRIER_Code, TT_Code, UOM_Code, DCPL_Valid_From, "
            "CURR_code) "
            "VALUES (1, 1, 'C', 'PAL', '2024-01-01', 'EUR');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO DC_PriceListLine (DCPLL_Code, DCPL_Code, CT_Code, DCPLL_Zip_Code) "
            "SELECT n, 1, 'DE', (10000 + n) || '' FROM c;")
            .arg(PostCodes));
    return db;
}

// Carrier 1, type 'C', 3 June 2024 and country 'DE' repeat what BM_FillPostCombo_DCCustomer asks
// for through Day and its arguments. Change them together, or the two benchmarks no longer read
// the same rows.
const QString Request = QStringLiteral("EXEC DC_PriceListZipCode_cbo 1, 'C', '2024-06-03', 'DE', 'E'");

void BM_FillPostCombo_DCCustomer(benchmark::State& state)
{
    MessageBox::Script boxes;
    DC_Customer editor;
    editor.setKelDb(&database().connected());
    editor.Load_Q_Com();
    editor.show();
    // Works off the events that showing the editor has queued, so that they are not charged to the
    // first timed iteration.
    QApplication::processEvents();
    for (auto _ : state) {
        // '10500' is one of the seeded codes (n = 500), so the requested post code exists in the
        // list.
        editor.FillPostCombo(1, Day, QStringLiteral("DE"), QStringLiteral("10500"));
        // The exact comparison also catches a list that grows from one iteration to the next:
        // entries added without clearing the old ones would give 40,000 at the second pass.
        // SkipWithError does not leave the function; it ends the loop at the next iteration.
        if (editor.cbo_postCode->count() != PostCodes)
            state.SkipWithError("the post codes did not load");
    }
    state.SetItemsProcessed(state.iterations() * PostCodes);
}

void BM_ReadPostCodes_KelDb(benchmark::State& state)
{
    KelDb& db = database().connected();
    for (auto _ : state) {
        const int cursor = db.OpenSQL(Request, -1);
        if (db.RowCount(cursor) != PostCodes)
            state.SkipWithError("wrong row count");
        // The column is looked up by name once per iteration, and the rows are then read by its
        // index. DoNotOptimize keeps the compiler from dropping the text that nothing else uses.
        const int column = db.GetFieldIndex(cursor, QStringLiteral("DCPLL_Zip_Code"));
        for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor))
            benchmark::DoNotOptimize(db.GetFields(cursor, Value(column)).toText());
        db.Close(cursor);
    }
    state.SetItemsProcessed(state.iterations() * PostCodes);
}

// ---- Group order ---------------------------------------------------------------------------------

constexpr int GroupSize = 5000;

// One master group of 5,000 shipments, each numbered one above its place, so that renumbering
// rewrites every row.
BenchDatabase& groupDatabase()
{
    // Made by whichever group benchmark runs first, before its loop begins. It is separate from
    // database(), so rewriting these shipments leaves the post-code data alone. Shipment 1 starts
    // with order 2 and shipment 5,000 with order 5,001, all under master 1.
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES ('BRS', 'Brissonac');"
            "INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name) "
            "VALUES (1, 'BRS', 'TRANSV', 'Transvia');"
            "INSERT INTO DC_Transaction_Type (TT_Code, TT_Desc) VALUES ('C', 'Customer Shipment');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
            "MASTER_TRANS_code, TRANS_Order, Z_last_upd) "
            "SELECT n, 'C', 'BRS', 1, '2024-06-03', 1, n + 1, '2024-06-02 10:00:00' FROM c;")
            .arg(GroupSize));
    return db;
}

// Puts every number one above its place again, outside the timing.
void shiftGroup(benchmark::State& state, KelDb& db)
{
    state.PauseTiming();
    // Works for every row because the codes run from 1 to 5,000 and match the places. The master
    // is set back as well, since a reorder also writes that column. Without this reset, later
    // iterations would find the numbers already right and measure something else.
    if (!db.ExecuteSQL(
            QStringLiteral("UPDATE DC_Transaction SET TRANS_Order = TRANS_Code + 1, MASTER_TRANS_code = 1")))
        state.SkipWithError("the group could not be reset");
    state.ResumeTiming();
}

void BM_ReorderTransaction_DCCustomer(benchmark::State& state)
{
    MessageBox::Script boxes;
    KelDb& db = groupDatabase().connected();
    DC_Customer editor;
    editor.setKelDb(&db);
    // No shipment of the group has code 0, as the codes start at 1.
    editor.setTRANS_Code(0);
    for (auto _ : state) {
        shiftGroup(state, db);
        // Begin and commit are timed here and in BM_ReorderLoop_KelDb alike, so both figures carry
        // the same cost for the transaction.
        db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION B"));
        editor.ReorderTransaction(1, -1);
        db.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION B"));
    }
    state.SetItemsProcessed(state.iterations() * GroupSize);
}

// The same query and statements sent through KelDb alone.
void BM_ReorderLoop_KelDb(benchmark::State& state)
{
    KelDb& db = groupDatabase().connected();
    for (auto _ : state) {
        shiftGroup(state, db);
        db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION B"));
        const int cursor = db.OpenSQL(
            QStringLiteral("SELECT TRANS_Code, TRANS_Order FROM DC_Transaction WHERE Master_TRANS_Code=1 "
                           "ORDER BY TRANS_Order, CASE WHEN TRANS_Code=0 THEN 0 ELSE 1 END, Z_last_upd DESC, "
                           "TRANS_Code"),
            -1);
        // The codes are gathered and the cursor is closed before the first update, because the
        // updates rewrite TRANS_Order, the very column the query sorts by.
        std::vector<qint64> codes;
        for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor))
            codes.push_back(db.GetFields(cursor, QStringLiteral("TRANS_Code")).toLong());
        db.Close(cursor);
        // Numbers are handed out from 1 in the order read. After shiftGroup, shipments 1, 2, 3
        // hold orders 2, 3, 4, so they come back in that sequence and receive 1, 2, 3.
        qint64 i = 1;
        for (const qint64 code : codes)
            db.ExecuteSQL(QStringLiteral("EXEC DC_Transaction_OrderUpd %1, %2").arg(code).arg(i++));
        // The first shipment in the new order is passed as the second argument; an empty group
        // passes 0 instead of touching front().
        db.ExecuteSQL(
            QStringLiteral("EXEC DC_Transaction_MasterUpd 1, %1").arg(codes.empty() ? 0 : codes.front()));
        db.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION B"));
    }
    state.SetItemsProcessed(state.iterations() * GroupSize);
}

} // namespace

BENCHMARK(BM_ReorderTransaction_DCCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorderLoop_KelDb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPostCombo_DCCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPostCodes_KelDb)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    useOffscreenByDefault();
    QApplication app(argc, argv);
    // database() is evaluated here, after the application exists and before any benchmark starts.
    // Its static object is destroyed only after main has returned, while releaseLinksBench below
    // runs with the application still alive.
    const int result = runBenchmarks(argc, argv, "shipments_bench", database());
    releaseLinksBench();
    return result;
}
