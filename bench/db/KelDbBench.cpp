// Reading results of 10,000, 100,000 and 1,000,000 rows through KelDb against a bare sqlite3 step
// loop and against KelDb's own read in blocks, and the time to a first block.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "BenchPairs.h"
#include "BenchReads.h"
#include "platform/db/KelDb.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// One database of a million rows, made once for the whole run.
BenchDatabase& database()
{
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "CREATE TABLE B_Row (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE, price MONEY, made "
            "DATETIME, "
            "flag BIT);"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000) "
            "INSERT INTO B_Row SELECT n, 'Sample row ' || n, n * 0.25, "
            "'2024-' || printf('%02d', 1 + n % 12) || '-' || printf('%02d', 1 + n % 28) || ' 10:30:00', n % "
            "2 FROM c;"
            "CREATE TABLE B_Stamp (n INTEGER PRIMARY KEY, made DATETIME);"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100000) "
            "INSERT INTO B_Stamp SELECT n, datetime('2024-01-01', '+' || n || ' minutes') FROM c"));
    return db;
}

KelDb& connected()
{
    return database().connected();
}

QString firstRows(long long count)
{
    return QStringLiteral("SELECT * FROM B_Row WHERE n <= %1 ORDER BY n").arg(count);
}

// Opens the statement whole and closes it again.
void readWholeOnce(KelDb& db, const QString& statement, int rows)
{
    const int cursor = db.OpenSQL(statement, -1);
    if (db.RowCount(cursor) != rows)
        throw std::runtime_error("wrong row count");
    db.Close(cursor);
}

// The same statement read in blocks of 51 rows.
void readBlocksOnce(KelDb& db, const QString& statement, int rows)
{
    const int cursor = db.OpenSQL(statement, 51);
    int total = 0;
    for (int n = db.RowCount(cursor); n > 0; n = db.FetchNext(cursor))
        total += n;
    db.Close(cursor);
    if (total != rows)
        throw std::runtime_error("wrong row count");
}

// Every byte of a text of the row.
unsigned textSum(sqlite3_stmt* stmt, int column)
{
    return byteSum(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                   sqlite3_column_bytes(stmt, column));
}

// The same rows read with the engine alone: every column taken as its stored type, on a
// connection opened as KelDb opens its own.
struct BareSqlite
{
    sqlite3* db = nullptr;

    BareSqlite()
    {
        sqlite3_open_v2(QFile::encodeName(database().file()).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~BareSqlite() { sqlite3_close(db); }

    void read(const QByteArray& sql, int expected) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            benchmark::DoNotOptimize(textSum(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
            benchmark::DoNotOptimize(textSum(stmt, 3));
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 4));
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != expected)
            throw std::runtime_error("wrong row count");
    }
};

// A whole read of state.range(0) rows through KelDb against the bare step loop.
void KelDbWholeVsBareSqlite(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString statement = firstRows(rows);
    const QByteArray sql = statement.toUtf8();
    KelDb& db = connected();
    BareSqlite bare;
    try {
        pairedRounds(state, rows, {[&] { readWholeOnce(db, statement, rows); }},
                     {[&] { bare.read(sql, rows); }});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The whole read against the read of the same rows in blocks of 51: no slower (ratio 1 or less).
void KelDbWholeVsBlocksOf51(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString statement = firstRows(rows);
    KelDb& db = connected();
    try {
        pairedRounds(state, rows, {[&] { readWholeOnce(db, statement, rows); }},
                     {[&] { readBlocksOnce(db, statement, rows); }});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// A result where no two timestamps are alike: no date is made twice.
void KelDbDistinctTimestamps(benchmark::State& state)
{
    readWhole(state, connected(), QStringLiteral("SELECT * FROM B_Stamp ORDER BY n"), 100000);
}

void KelDbFirstBlockOf51(benchmark::State& state)
{
    KelDb& db = connected();
    const QString statement =
        QStringLiteral("SELECT * FROM B_Row WHERE n <= %1 ORDER BY n").arg(state.range(0));
    for (auto _ : state) {
        const int cursor = db.OpenSQL(statement, 51);
        if (db.RowCount(cursor) != 51)
            state.SkipWithError("wrong row count");
        db.Close(cursor);
    }
}

BENCHMARK(KelDbWholeVsBareSqlite)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KelDbWholeVsBlocksOf51)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(KelDbDistinctTimestamps)->Unit(benchmark::kMillisecond);
BENCHMARK(KelDbFirstBlockOf51)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, "db_bench", database());
}
