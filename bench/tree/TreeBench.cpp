// One level of 10,000 nodes: loaded by the database tree from its request, against a plain
// QTreeWidget filled with the same texts, and the database's own share (the query and reading
// every value of its rows) measured apart.
#include "DatabaseBuilder.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int Nodes = 10000;
const char* const user = "bench";
const char* const password = "bench-pass";
const QString Request = QStringLiteral("SELECT n, NULL, label, n % 7 FROM B_Node ORDER BY n");

struct BenchDatabase
{
    QTemporaryDir dir;
    bool ready = false;

    BenchDatabase()
    {
        DatabaseBuilder builder(QStringLiteral(KEL_DB_SOURCE_DIR));
        builder.addSql(
            QStringLiteral("CREATE TABLE B_Node (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE);"
                           "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                           "INSERT INTO B_Node SELECT n, 'Sample request ' || n FROM c;")
                .arg(Nodes));
        const QString file = dir.filePath(QStringLiteral("bench.db"));
        QString error;
        ready = builder.create(file, true) &&
                DatabaseBuilder::setLogin(file, QString::fromLatin1(user), QString::fromLatin1(password),
                                          DatabaseBuilder::HashCost::Fixture, &error);
    }
};

BenchDatabase& database()
{
    static BenchDatabase db;
    return db;
}

KelDb& connected()
{
    static KelDb db;
    if (!db.IsConnected())
        db.Connect(database().dir.path(), QStringLiteral("bench"), QString::fromLatin1(user),
                   QString::fromLatin1(password), QStringLiteral("bench"));
    return db;
}

// The texts as the database gives them, read once for the plain widget.
const std::vector<QString>& texts()
{
    static const std::vector<QString> all = [] {
        std::vector<QString> out;
        KelDb& db = connected();
        const int cursor = db.OpenSQL(Request, -1);
        for (int r = 0; r < db.RowCount(cursor); ++r)
            out.push_back(db.GetFieldsAt(cursor, r, Value(2)).toString());
        db.Close(cursor);
        return out;
    }();
    return all;
}

void BM_LoadLevel_KelTreeView(benchmark::State& state)
{
    KelTreeView tree;
    tree.resize(300, 600);
    tree.Load_Q_Com();
    tree.setKelDb(&connected());
    tree.setLevels(2);
    tree.setUseImages(true);
    tree.setImages(Value(1));
    tree.setNodeRequests(Value(Request));
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!tree.LoadTree(KelTreeView::LoadOnDemand) || tree.Count() != Nodes)
            state.SkipWithError("the level did not load");
        // Laying out and painting the first screen belongs to the load.
        QApplication::processEvents();
        state.PauseTiming();
        tree.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Nodes);
}

void BM_Fill_QTreeWidget(benchmark::State& state)
{
    const std::vector<QString>& all = texts();
    QTreeWidget widget;
    widget.resize(300, 600);
    widget.setHeaderHidden(true);
    widget.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QList<QTreeWidgetItem*> items;
        items.reserve(Nodes);
        for (const QString& text : all)
            items.append(new QTreeWidgetItem(QStringList{text}));
        widget.addTopLevelItems(items);
        QApplication::processEvents();
        state.PauseTiming();
        widget.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Nodes);
}

void BM_ReadRows_KelDb(benchmark::State& state)
{
    KelDb& db = connected();
    for (auto _ : state) {
        const int cursor = db.OpenSQL(Request, -1);
        const int fields = db.FieldCount(cursor);
        for (int r = 0; r < db.RowCount(cursor); ++r)
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(db.GetFieldsAt(cursor, r, Value(f)));
        db.Close(cursor);
    }
    state.SetItemsProcessed(state.iterations() * Nodes);
}

} // namespace

BENCHMARK(BM_LoadLevel_KelTreeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTreeWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRows_KelDb)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!database().ready) {
        std::fputs("tree_bench: the benchmark database cannot be built\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
