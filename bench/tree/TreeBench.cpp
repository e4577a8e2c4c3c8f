// One level of 10,000 nodes: loaded by the database tree from its request, against a plain
// QTreeWidget filled with the same texts, and the database's own share (the query and reading
// every value of its rows) measured apart.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int Nodes = 10000;
const QString Request = QStringLiteral("SELECT n, NULL, label, n % 7 FROM B_Node ORDER BY n");

BenchDatabase& database()
{
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral("CREATE TABLE B_Node (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE);"
                       "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                       "INSERT INTO B_Node SELECT n, 'Sample request ' || n FROM c;")
            .arg(Nodes));
    return db;
}

KelDb& connected()
{
    return database().connected();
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
    useOffscreenByDefault();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, "tree_bench", database());
}
