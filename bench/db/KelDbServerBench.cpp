// The server engine on a throwaway local server, in one run: reading 10,000, 100,000 and 1,000,000
// rows through KelDb against a bare libpq loop, the time to a first block of a small and a huge result, and a
// load of 32 clients saving through a procedure at once.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "BenchPairs.h"
#include "BenchReads.h"
#include "platform/db/KelDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <stdexcept>
#include <thread>

namespace {

// The static local builds the database on the first call, which main makes once the application
// object exists; every later call, client threads included, gets the same object.
BenchDatabase& database()
{
    // B_Total gets 33 rows: 0 is the counter shared by all clients, 1 to 32 are one per client.
    // B_save adds one B_Save row and raises two counters, so each committed save moves three
    // independent tallies by one. The shared row comes last, which keeps the time its lock is held
    // until commit short.
    static BenchDatabase db(
        BenchDatabase::Place::Server,
        QStringLiteral(
            "CREATE TABLE B_Row (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE, price MONEY, made "
            "DATETIME, "
            "flag BIT);"
            "INSERT INTO B_Row SELECT n, 'Sample row ' || n, n * 0.25, TIMESTAMP '2024-01-01 10:30:00' + "
            "n * INTERVAL '1 minute', n % 2 FROM generate_series(1, 1000000) AS g(n);"
            "CREATE TABLE B_Total (client INTEGER PRIMARY KEY, saves INT NOT NULL);"
            "INSERT INTO B_Total SELECT n, 0 FROM generate_series(0, 32) AS g(n);"
            "CREATE TABLE B_Save (n INTEGER PRIMARY KEY, client INT NOT NULL, made DATETIME NOT NULL);"
            "INSERT INTO Q_Procedures VALUES ('B_save', 'CREATE PROCEDURE B_save @client AS "
            "INSERT INTO B_Save (client, made) VALUES (@client, getdate()); "
            "UPDATE B_Total SET saves = saves + 1 WHERE client = @client; "
            "UPDATE B_Total SET saves = saves + 1 WHERE client = 0')"));
    return db;
}

KelDb& connected()
{
    return database().connected();
}

// n runs from 1 without gaps, so the limit is also the row count: 10000 selects rows 1 to 10000.
QString firstRows(long long count)
{
    return QStringLiteral("SELECT * FROM B_Row WHERE n <= %1 ORDER BY n").arg(count);
}

// The same rows read with the server library alone, every field taken as its type or looked at
// byte by byte, on a connection of the same login.
struct BareLibpq
{
    PGconn* conn = nullptr;

    BareLibpq()
    {
        // Held in a named variable because values keeps only a pointer into it, which must stay
        // valid until the connect call.
        const QByteArray port = QByteArray::number(database().serverPort());
        // libpq reads the two arrays in parallel and stops at the null key, so both must keep the
        // same order.
        const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char* values[] = {"127.0.0.1",         port.constData(),        BenchDatabase::Name,
                                BenchDatabase::User, BenchDatabase::Password, nullptr};
        conn = PQconnectdbParams(keys, values, 0);
    }
    ~BareLibpq() { PQfinish(conn); }

    void read(const QByteArray& sql, int expected) const
    {
        // PQexec returns only after the whole result is in client memory, which makes it
        // comparable to a whole read through KelDb. A failed statement has no tuples and so ends
        // at the count check below.
        PGresult* result = PQexec(conn, sql.constData());
        const int rows = PQntuples(result);
        for (int r = 0; r < rows; ++r) {
            // PQexec delivers fields as text, so numbers are parsed here; DoNotOptimize keeps the
            // compiler from dropping the unused results.
            benchmark::DoNotOptimize(std::strtoll(PQgetvalue(result, r, 0), nullptr, 10));
            benchmark::DoNotOptimize(byteSum(PQgetvalue(result, r, 1), PQgetlength(result, r, 1)));
            benchmark::DoNotOptimize(std::strtod(PQgetvalue(result, r, 2), nullptr));
            benchmark::DoNotOptimize(byteSum(PQgetvalue(result, r, 3), PQgetlength(result, r, 3)));
            benchmark::DoNotOptimize(std::strtoll(PQgetvalue(result, r, 4), nullptr, 10));
        }
        // Freed before the check, so a throw does not leak the result.
        PQclear(result);
        if (rows != expected)
            throw std::runtime_error("wrong row count");
    }
};

// A whole read of state.range(0) rows through KelDb against the bare libpq loop.
void PgKelDbWholeVsBareLibpq(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString statement = firstRows(rows);
    const QByteArray sql = statement.toUtf8();
    KelDb& db = connected();
    // Connected before the rounds begin, so no round includes the login.
    BareLibpq bare;
    try {
        pairedRounds(state, rows, {[&] {
                         const int cursor = db.OpenSQL(statement, -1);
                         const int n = db.RowCount(cursor);
                         db.Close(cursor);
                         // Checked after the close, so the cursor is not left open when this
                         // throws.
                         if (n != rows)
                             throw std::runtime_error("wrong row count");
                     }},
                     {[&] { bare.read(sql, rows); }});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The time to the first block only: closing a cursor of a million rows read in part is not timed.
void PgKelDbFirstBlockOf51(benchmark::State& state)
{
    KelDb& db = connected();
    const QString statement =
        QStringLiteral("SELECT * FROM B_Row WHERE n <= %1 ORDER BY n").arg(state.range(0));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int cursor = db.OpenSQL(statement, 51);
        // The clock is read before the row count and the close. The library wants seconds:
        // 2,500,000 ns is reported as 0.0025.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (db.RowCount(cursor) != 51)
            state.SkipWithError("wrong row count");
        db.Close(cursor);
    }
}

// 32 clients, each saving through a procedure in a transaction of its own, for 10 seconds; every
// save also counts up one row all clients share, so a lost update would show in the totals.
void PgSavesOf32Clients(benchmark::State& state)
{
    constexpr int Clients = 32;
    KelDb& db = connected();
    // Runs a single-value query on the main connection and takes the first column of its first
    // row.
    auto count = [&](const char* sql) {
        const int cursor = db.OpenSQL(QString::fromLatin1(sql));
        const qint64 n = db.GetFields(cursor, Value(0)).toLong();
        db.Close(cursor);
        return n;
    };
    for (auto _ : state) {
        // Starting values are taken because the tables keep the rows of an earlier run; only the
        // differences are compared with this run's saves.
        const qint64 rowsBefore = count("SELECT COUNT(*) FROM B_Save");
        const qint64 sharedBefore = count("SELECT saves FROM B_Total WHERE client = 0");
        const qint64 ownBefore = count("SELECT SUM(saves) FROM B_Total WHERE client > 0");
        std::atomic<qint64> saves{0};
        std::atomic<int> failures{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        QElapsedTimer clock;
        clock.start();
        for (int c = 1; c <= Clients; ++c) {
            // c is copied because the loop changes it; the rest is captured by reference and
            // outlives the threads, which are joined below.
            clients.emplace_back([&, c] {
                // Each thread has its own connection, hiding the outer db, so its transaction is
                // separate from the others.
                KelDb db;
                if (!database().connect(db)) {
                    // A client that cannot connect counts as one failure and ends; the others
                    // carry on.
                    ++failures;
                    return;
                }
                const QString save = QStringLiteral("EXEC B_save %1").arg(c);
                // The flag is looked at only between transactions, so one under way is finished
                // and counted before its thread ends.
                while (!stop) {
                    const bool ok = db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION Save")) &&
                                    db.ExecuteSQL(save) &&
                                    db.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION Save"));
                    if (ok) {
                        ++saves;
                    } else {
                        ++failures;
                        // Undoes whatever part of the save was done, so a failed save adds to none
                        // of the tallies.
                        db.ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION Save"));
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::seconds(10));
        stop = true;
        for (std::thread& t : clients)
            t.join();
        // Read after the joins, so the time covers the last transactions too: 20,800 saves in 10.4
        // seconds give 2,000 per second.
        const double seconds = clock.elapsed() / 1000.0;
        const qint64 rows = count("SELECT COUNT(*) FROM B_Save") - rowsBefore;
        const qint64 shared = count("SELECT saves FROM B_Total WHERE client = 0") - sharedBefore;
        const qint64 own = count("SELECT SUM(saves) FROM B_Total WHERE client > 0") - ownBefore;
        state.counters["saves_per_second"] = double(saves) / seconds;
        state.counters["saves"] = double(saves);
        state.counters["failures"] = double(failures.load());
        // Sums the gaps of all three tallies: with 1,000 saves, 1,000 rows, a shared count of 997
        // and own counts of 1,000, it is 3. Failures alone do not make the run an error.
        state.counters["lost_updates"] =
            double(std::llabs(rows - saves) + std::llabs(shared - saves) + std::llabs(own - saves));
        if (rows != saves || shared != saves || own != saves)
            state.SkipWithError("the row counts do not add up: an update was lost");
    }
}

BENCHMARK(PgKelDbWholeVsBareLibpq)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// Manual time makes the library use the value given to SetIterationTime instead of the whole loop
// body.
BENCHMARK(PgKelDbFirstBlockOf51)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond);
// One iteration, since each lasts ten seconds; real time, because the main thread mostly sleeps
// and its CPU time would say little.
BENCHMARK(PgSavesOf32Clients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, "db_server_bench", database());
}
