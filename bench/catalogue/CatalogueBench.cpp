// The catalogue's set-up (Load_Q_Com) against a database of 300 sample departments and against
// one of 3, in one run: each department adds a stock row with its own unit list. Beside them one
// bare query of that unit list, the yardstick for the cost of one more department.
//
// The list row after an update in a list of 26,000 samples (the last one, so the search runs the
// whole list) against a bare KelDb::Find of that sample over the same 26,000 rows.

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "catalogue/VobSample.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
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

// The most the list holds is 350,000 cells of its surface, 13 columns here (26,922 rows).
constexpr int ListRows = 26000;

// The samples of one group, each with its English text.
QString longListSql()
{
    return catalogueSql(3) +
           QStringLiteral(
               "INSERT INTO Vob_SampleDocGroup (SDG_code, Language_Code, SDG_desc) VALUES (1, 'E', 'Tiles');"
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
               "INSERT INTO Vob_SampleDoc (SD_code, SDG_code, SD_Price, SD_CURR_Code, SD_UM_Code, drop_flag, "
               "internet_flag, iConcurrency) SELECT n, 1, 1.5, 'EUR', 'PC', '', '', 1 FROM c;"
               "INSERT INTO Vob_E_SampleDoc (ESD_code, SD_code, Language_Code, SD_desc) "
               "SELECT SD_code, SD_code, 'E', 'Sample ' || SD_code FROM Vob_SampleDoc;")
               .arg(ListRows);
}

BenchDatabase& longList()
{
    static BenchDatabase db(BenchDatabase::Place::File, longListSql());
    return db;
}

} // namespace

// The catalogue's private list update, reached by the benchmark.
class VobSampleProbe
{
public:
    explicit VobSampleProbe(VobSample& sample) : s(sample) {}
    KelGrid* grid() const { return s.grd_samples; }
    // Every row at once, as if the user had scrolled to the end of the list.
    void fill()
    {
        s.FillSampleGrid(s.grd_samples, 0, 0, QString(), 0, QStringLiteral("E"), false);
        s.grd_samples->FetchNextBlock(true);
    }
    void setText(const QString& text) { s.txt_sample->setText(text); }
    void update(const Value& key) { s.UpdateGridAfterAction(s.grd_samples, QStringLiteral("Upd"), key); }

private:
    VobSample& s;
};

namespace {

// chosen: the saved sample is the grid's current row, as after a save; otherwise the current
// row is the first and the last row is searched for.
void listRowAfterUpdate(benchmark::State& state, bool chosen)
{
    if (!longList().ready()) {
        state.SkipWithError(longList().error().toStdString().c_str());
        return;
    }
    KelDb& db = longList().connected();
    MessageBox::Script boxes;
    VobSample sample;
    sample.Move(0, 0, 19200, 9000);
    sample.setDB(&db);
    sample.setLanguage_Code(QStringLiteral("E"));
    sample.setUcode(1);
    sample.setLogin(QStringLiteral("BENCH"));
    VobSampleProbe probe(sample);
    if (!sample.Load_Q_Com())
        return state.SkipWithError("the catalogue was not set up");
    probe.fill();
    if (probe.grid()->Rows() != ListRows) {
        const std::string why = "the list was not loaded whole: " + std::to_string(probe.grid()->Rows()) +
                                " rows, " + std::to_string(boxes.shown().size()) + " boxes " +
                                boxes.texts().join(QLatin1Char('|')).toStdString();
        return state.SkipWithError(why.c_str());
    }
    probe.setText(QStringLiteral("Sample, renamed"));
    const Value key(ValueList{Value(QString::number(ListRows))});
    probe.grid()->setRow(chosen ? ListRows - 1 : 0);
    for (auto _ : state) {
        // The search leaves the found row current; put the first one back for the next round.
        if (!chosen)
            probe.grid()->setRow(0);
        probe.update(key);
    }
    if (!boxes.shown().empty())
        state.SkipWithError("the list update failed");
    state.counters["rows"] = probe.grid()->Rows();
}

void BM_ListRowAfterUpdate_26000Rows_ChosenRow(benchmark::State& state)
{
    listRowAfterUpdate(state, true);
}

void BM_ListRowAfterUpdate_26000Rows_Searched(benchmark::State& state)
{
    listRowAfterUpdate(state, false);
}

void BM_BareFind_26000Rows(benchmark::State& state)
{
    KelDb& db = longList().connected();
    const int cursor =
        db.OpenSQL(QStringLiteral("EXEC Vob_SampleDoc_load 0, 0, '', 1, NULL, 0, 'E', 1, 'BENCH'"));
    if (cursor <= 0 || db.RowCount(cursor) != ListRows) {
        db.Close(cursor);
        return state.SkipWithError("the list was not read");
    }
    const Value field("SD_code");
    const Value wanted(QString::number(ListRows));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.Find(cursor, field, wanted));
    db.Close(cursor);
    state.counters["rows"] = ListRows;
}

} // namespace

BENCHMARK(BM_ListRowAfterUpdate_26000Rows_ChosenRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListRowAfterUpdate_26000Rows_Searched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFind_26000Rows)->Unit(benchmark::kMicrosecond);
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
