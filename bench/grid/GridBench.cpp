// The data grid's loading: 3,500, 35,000 and 350,000 rows of 10 columns read whole (FetchAll)
// through KelGrid, against reading the same rows and values through KelDb alone; and the time until
// the first block of a 1,000-row and of a 1,000,000-row request is shown.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "BenchPairs.h"
#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int WholeRows = 35000;

// A million rows of ten typed columns, made once for the run.
BenchDatabase& database()
{
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "CREATE TABLE B_Row (n INTEGER PRIMARY KEY, code TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, "
            "made DATE, qty DECIMAL(10,2), price DECIMAL(10,2), sent BIT, parcels INTEGER, carrier TEXT "
            "COLLATE "
            "NOCASE, weight DECIMAL(10,2));"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000) "
            "INSERT INTO B_Row SELECT n, 'S' || (n % 9000), 'Sample row ' || n, "
            "'2024-' || printf('%02d', 1 + n % 12) || '-' || printf('%02d', 1 + n % 28), n % 50 * 0.5, "
            "n * 0.25, n % 2, 1 + n % 7, 'Carrier ' || (n % 5), n % 300 * 0.75 FROM c;"));
    return db;
}

KelDb& connected()
{
    return database().connected();
}

QString rows(int count)
{
    return QStringLiteral("SELECT * FROM B_Row WHERE n <= %1 ORDER BY n").arg(count);
}

Value columns()
{
    const char* const definitions[][8] = {
        {"N", "700", "1", "n", "N", "INT", "", ""},
        {"CODE", "800", "0", "code", "Code", "STRING", "", ""},
        {"NAME", "2000", "0", "name", "Name", "STRING", "", ""},
        {"MADE", "1100", "0", "made", "Made", "DATE", "", ""},
        {"QTY", "800", "0", "qty", "Qty", "FLOAT", "", ""},
        {"PRICE", "1000", "0", "price", "Price", "FLOAT", "#,##0.00", ""},
        {"SENT", "600", "0", "sent", "Sent", "BOOL", "", "CENTER"},
        {"PARCELS", "700", "0", "parcels", "Parcels", "INT", "", ""},
        {"CARRIER", "1200", "0", "carrier", "Carrier", "STRING", "", ""},
        {"WEIGHT", "900", "0", "weight", "Weight", "FLOAT", "", ""},
    };
    ValueList list;
    for (const auto& d : definitions) {
        QStringList parts;
        for (const char* p : d)
            parts << QString::fromLatin1(p);
        list.push_back(Value(parts.join(ColumnDefinition::Separator)));
    }
    return Value(list);
}

// A grid as a screen sets it up, shown, with the columns above.
struct ShownGrid
{
    KelGrid grid;

    ShownGrid()
    {
        grid.resize(900, 600);
        grid.Load_Q_Com();
        grid.setKelDb(&connected());
        grid.SetColumns(columns());
        grid.show();
        QApplication::processEvents();
    }
};

// Reads the request whole through KelDb, every value of every row by field index.
void readValues(KelDb& db, const QString& request, int expected)
{
    const int cursor = db.OpenSQL(request, -1);
    const int fields = db.FieldCount(cursor);
    if (db.RowCount(cursor) != expected)
        throw std::runtime_error("wrong row count");
    db.First(cursor);
    while (!db.Eof(cursor)) {
        for (int f = 0; f < fields; ++f)
            benchmark::DoNotOptimize(db.GetFields(cursor, Value(f)));
        db.Next(cursor);
    }
    db.Close(cursor);
}

// FetchAll of state.range(0) rows through the grid, shown and painted, against reading the same
// rows and values through KelDb.
void BM_FetchAll_GridVsKelDb(benchmark::State& state)
{
    const int count = int(state.range(0));
    MessageBox::Script boxes;
    ShownGrid shown;
    // The ten columns (with the hidden copies of the date and the priced column) would stop at
    // 29,166 rows; a host may raise the limit once its columns are set.
    shown.grid.setMaxRows(count);
    const QString request = rows(count);
    bool loaded = true;
    try {
        pairedRounds(state, count,
                     {[&] {
                          loaded = loaded && shown.grid.Load(request, true) && shown.grid.Rows() == count;
                          QApplication::processEvents();
                      },
                      [&] {
                          shown.grid.ClearGrid();
                          QApplication::processEvents();
                      }},
                     {[&] { readValues(connected(), request, count); }});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    if (!loaded)
        state.SkipWithError("the rows did not load");
}

// From the host's load to the first block painted, for a request of state.range(0) rows.
void BM_FirstBlock_KelGrid(benchmark::State& state)
{
    MessageBox::Script boxes;
    ShownGrid shown;
    const QString request = rows(int(state.range(0)));
    for (auto _ : state) {
        if (!shown.grid.Load(request) || shown.grid.Rows() != shown.grid.BlockRowCount() ||
            shown.grid.AllDataLoaded())
            state.SkipWithError("the first block did not load");
        shown.grid.repaint();
        state.PauseTiming();
        shown.grid.ClearGrid();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["block"] = shown.grid.BlockRowCount();
}

} // namespace

BENCHMARK(BM_FetchAll_GridVsKelDb)
    ->Arg(WholeRows / 10)
    ->Arg(WholeRows)
    ->Arg(WholeRows * 10)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstBlock_KelGrid)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    useOffscreenByDefault();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, "grid_bench", database());
}
