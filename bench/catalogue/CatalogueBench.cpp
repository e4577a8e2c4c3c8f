// The catalogue's set-up (Load_Q_Com) against a database of 300 sample departments and against
// one of 3, in one run: each department adds a stock row with its own unit list. Beside them one
// bare query of that unit list, the yardstick for the cost of one more department.

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "catalogue/VobSample.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Rights, the toolbar's definition, ten units, a currency and the departments, all in English.
QString catalogueSql(int departments)
{
    return QStringLiteral(
               "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
               "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('VOB_SAMPLE_ADMIN', '1'), "
               "('VOB_SAMPLE_TRAN', '2\u00AEDF'), ('VOB_SAMPLE_STOCKMNGR', '3\u00AE1');"
               "INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Active) VALUES (1, 'BENCH', "
               "'Bench', 1);"
               "INSERT INTO Applications (id, app_name) VALUES (1, 'Sample Catalogue');"
               "INSERT INTO Toolbars_Users (Id, User_Code, App_Id, Toolbar_Info) VALUES (1088, 0, 1, "
               "'088EEDF\u00AE04500\u00AEQDF/"
               "EAD\u00AEAAABEECDDERRGQLIXQ\u00AE14500\u00AE\u00AEASHBUICTT\u00AE24500"
               "\u00AE\u00AEATT');"
               "INSERT INTO Currencies (CURR_Code, CURR_Name) VALUES ('EUR', 'Euro');"
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10) "
               "INSERT INTO Vob_SampleUnit (UM_Code, Language_Code, UM_Desc) "
               "SELECT CASE WHEN n = 1 THEN 'PC' ELSE 'U' || n END, 'E', 'Unit ' || n FROM c;"
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
               "INSERT INTO Vob_SampleDepartment (SDP_Code, Language_Code, SDP_Desc) "
               "SELECT n, 'E', 'Department ' || n FROM c;")
        .arg(departments);
}

BenchDatabase& many()
{
    static BenchDatabase db(BenchDatabase::Place::File, catalogueSql(300));
    return db;
}

BenchDatabase& few()
{
    static BenchDatabase db(BenchDatabase::Place::File, catalogueSql(3));
    return db;
}

void setUp(benchmark::State& state, BenchDatabase& database, int departments)
{
    if (!database.ready()) {
        state.SkipWithError(database.error().toStdString().c_str());
        return;
    }
    KelDb& db = database.connected();
    MessageBox::Script boxes;
    for (auto _ : state) {
        VobSample sample;
        sample.Move(0, 0, 19200, 9000);
        sample.setDB(&db);
        sample.setLanguage_Code(QStringLiteral("E"));
        sample.setUcode(1);
        sample.setLogin(QStringLiteral("BENCH"));
        if (!sample.Load_Q_Com() || !boxes.shown().empty()) {
            state.SkipWithError("the catalogue was not set up");
            break;
        }
        sample.Unload_Q_Com();
    }
    state.counters["departments"] = departments;
}

void BM_SetUp_300Departments(benchmark::State& state)
{
    setUp(state, many(), 300);
}

void BM_SetUp_3Departments(benchmark::State& state)
{
    setUp(state, few(), 3);
}

void BM_UnitListQuery(benchmark::State& state)
{
    KelDb& db = few().connected();
    for (auto _ : state) {
        const int cursor = db.OpenSQL(QStringLiteral("EXEC unit_of_measure_cbo 'E'"));
        int rows = 0;
        for (; cursor > 0 && !db.Eof(cursor); db.Next(cursor))
            benchmark::DoNotOptimize(db.GetFields(cursor, Value(1)));
        rows = db.RowCount(cursor);
        db.Close(cursor);
        if (rows != 10) {
            state.SkipWithError("the unit list was not read");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_SetUp_300Departments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetUp_3Departments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitListQuery)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    useOffscreenByDefault();
    QApplication app(argc, argv);
    if (!few().ready()) {
        fprintf(stderr, "catalogue_bench: %s\n", qPrintable(few().error()));
        return 1;
    }
    return runBenchmarks(argc, argv, "catalogue_bench", many());
}
