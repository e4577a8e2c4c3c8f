// The database tree's builds at 1,000, 10,000 and 100,000 nodes, each against the same work done
// the plain Qt way, ratio by ratio in one run:
// - a tree built by parent ID from one list, its rows with parents first, children first and
//   shuffled, against reading the same rows through KelDb into a QTreeWidget through an ID table;
// - an on-demand level loaded with the duplicate check against the same level without it, on an
//   empty tree and beside host-added nodes that a tenth of the rows repeat;
// - AddNode of top-level nodes one by one against QTreeWidget::addTopLevelItem.
// The level against a plain QTreeWidget filled with the same texts and the database's own share
// are measured as before.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "BenchPairs.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"

#include <QApplication>
#include <QHash>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Nodes = 10000;
constexpr int MaxNodes = 100000;
const QString Request =
    QStringLiteral("SELECT n, NULL, label, n % 7 FROM B_Node WHERE n <= %1 ORDER BY n").arg(Nodes);

// B_Node: the rows of one level. B_Tree: a tree of eight children per node, node n under n / 8
// (the top level under 0), so the first n rows always hold every parent they name.
BenchDatabase& database()
{
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral("CREATE TABLE B_Node (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE);"
                       "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                       "INSERT INTO B_Node SELECT n, 'Sample request ' || n FROM c;"
                       "CREATE TABLE B_Tree (n INTEGER PRIMARY KEY, parent INT, label TEXT COLLATE NOCASE);"
                       "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                       "INSERT INTO B_Tree SELECT n, n / 8, 'Node ' || n FROM c;")
            .arg(MaxNodes));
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

// A tree as a screen sets it up, shown, with pictures.
struct ShownTree
{
    KelTreeView tree;

    explicit ShownTree(const QString& request, int levels = 2)
    {
        tree.resize(300, 600);
        tree.Load_Q_Com();
        tree.setKelDb(&connected());
        tree.setLevels(levels);
        tree.setUseImages(true);
        tree.setImages(Value(1));
        tree.setNodeRequests(Value(request));
        tree.show();
        QApplication::processEvents();
    }

    // Loads (timed, with the first paint) and checks the count.
    BenchSide loading(int loadType, int expected)
    {
        return {[this, loadType, expected] {
                    if (!tree.LoadTree(loadType) || tree.Count() != expected)
                        throw std::runtime_error("the tree did not load");
                    QApplication::processEvents();
                },
                [this] {
                    tree.Clear();
                    QApplication::processEvents();
                }};
    }
};

struct ShownWidget
{
    QTreeWidget widget;

    ShownWidget()
    {
        widget.resize(300, 600);
        widget.setHeaderHidden(true);
        widget.show();
        QApplication::processEvents();
    }

    BenchSide clearing(const std::function<void()>& fill)
    {
        return {[this, fill] {
                    fill();
                    QApplication::processEvents();
                },
                [this] {
                    widget.clear();
                    QApplication::processEvents();
                }};
    }
};

enum Order
{
    ParentsFirst,
    ChildrenFirst,
    Shuffled
};

QString treeRequest(int order, int count)
{
    // 100,003 is a prime above every n, so the product visits the rows in a scrambled order.
    const char* orderBy[] = {"n", "n DESC", "(n * 7919) % 100003"};
    return QStringLiteral("SELECT n, parent, label FROM B_Tree WHERE n <= %1 ORDER BY %2")
        .arg(count)
        .arg(QString::fromLatin1(orderBy[order]));
}

// The plain way: the rows read through KelDb, each item kept in a table by ID; an item whose
// parent has not come yet waits in a list under the parent's ID until it comes.
void fillThroughIdTable(QTreeWidget& widget, const QString& request, int expected)
{
    KelDb& db = connected();
    const int cursor = db.OpenSQL(request, -1);
    if (db.RowCount(cursor) != expected)
        throw std::runtime_error("wrong row count");
    QHash<qint64, QTreeWidgetItem*> byId;
    QHash<qint64, QList<QTreeWidgetItem*>> waiting;
    QList<QTreeWidgetItem*> top;
    byId.reserve(expected);
    for (int r = 0; r < expected; ++r) {
        const qint64 id = db.GetFieldsAt(cursor, r, Value(0)).toLong();
        const qint64 parent = db.GetFieldsAt(cursor, r, Value(1)).toLong();
        auto* item = new QTreeWidgetItem(QStringList{db.GetFieldsAt(cursor, r, Value(2)).toString()});
        byId.insert(id, item);
        if (const auto children = waiting.find(id); children != waiting.end()) {
            item->addChildren(*children);
            waiting.erase(children);
        }
        if (parent == 0)
            top.append(item);
        else if (QTreeWidgetItem* p = byId.value(parent))
            p->addChild(item);
        else
            waiting[parent].append(item);
    }
    db.Close(cursor);
    widget.addTopLevelItems(top);
}

// A tree of state.range(0) nodes in one row order.
void BM_ByParentID_TreeVsIdTable(benchmark::State& state, Order order)
{
    const int count = int(state.range(0));
    const QString request = treeRequest(order, count);
    ShownTree shown(request, 1);
    shown.tree.setRootValue(Value(0));
    ShownWidget plain;
    try {
        pairedRounds(state, count, shown.loading(KelTreeView::LoadByParentID, count),
                     plain.clearing([&] { fillThroughIdTable(plain.widget, request, count); }));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

QString levelRequest(int count)
{
    return QStringLiteral("SELECT n, NULL, label, n % 7 FROM B_Node WHERE n <= %1 ORDER BY n").arg(count);
}

// An on-demand level of state.range(0) nodes with the duplicate check against the same level
// without it. With host nodes, the host adds a node for every tenth row's ID as the level starts
// (TreeNodesLoad), which the check then finds in place of those rows.
void BM_DuplicateCheck_OnVsOff(benchmark::State& state, bool hostNodes)
{
    const int count = int(state.range(0));
    ShownTree checked(levelRequest(count));
    ShownTree unchecked(levelRequest(count));
    checked.tree.setRemoveNodeDuplicity(true);
    const int hosted = hostNodes ? count / 10 : 0;
    auto withHostNodes = [&](ShownTree& shown, bool check) {
        QObject::connect(&shown.tree, &KelTreeView::TreeNodesLoad, &shown.tree,
                         [&shown, hosted](int&, NodeInfoPtr, int level, Value&, NodeInfoPtr) {
                             if (level != 0)
                                 return;
                             for (int i = 1; i <= hosted; ++i)
                                 shown.tree.AddNode(nullptr, Value(10 * i),
                                                    QStringLiteral("Host node %1").arg(i));
                         });
        return shown.loading(KelTreeView::LoadOnDemand, check ? count : count + hosted);
    };
    try {
        pairedRounds(state, count, withHostNodes(checked, true), withHostNodes(unchecked, false));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// AddNode of state.range(0) top-level nodes one by one against addTopLevelItem.
void BM_AddNode_TreeVsQTreeWidget(benchmark::State& state)
{
    const int count = int(state.range(0));
    ShownTree shown(levelRequest(1));
    ShownWidget plain;
    BenchSide adding{[&] {
                         for (int i = 1; i <= count; ++i)
                             shown.tree.AddNode(nullptr, Value(i), QStringLiteral("Node %1").arg(i));
                         QApplication::processEvents();
                         if (shown.tree.Count() != count)
                             throw std::runtime_error("wrong node count");
                     },
                     [&] {
                         shown.tree.Clear();
                         QApplication::processEvents();
                     }};
    try {
        pairedRounds(state, count, adding, plain.clearing([&] {
            for (int i = 1; i <= count; ++i)
                plain.widget.addTopLevelItem(
                    new QTreeWidgetItem(QStringList{QStringLiteral("Node %1").arg(i)}));
        }));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_LoadLevel_KelTreeView(benchmark::State& state)
{
    ShownTree shown(Request);
    for (auto _ : state) {
        if (!shown.tree.LoadTree(KelTreeView::LoadOnDemand) || shown.tree.Count() != Nodes)
            state.SkipWithError("the level did not load");
        // Laying out and painting the first screen belongs to the load.
        QApplication::processEvents();
        state.PauseTiming();
        shown.tree.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Nodes);
}

void BM_Fill_QTreeWidget(benchmark::State& state)
{
    const std::vector<QString>& all = texts();
    ShownWidget plain;
    for (auto _ : state) {
        QList<QTreeWidgetItem*> items;
        items.reserve(Nodes);
        for (const QString& text : all)
            items.append(new QTreeWidgetItem(QStringList{text}));
        plain.widget.addTopLevelItems(items);
        QApplication::processEvents();
        state.PauseTiming();
        plain.widget.clear();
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

// Sizes in nodes: a thousand, ten thousand and a hundred thousand.
#define KEL_TREE_SIZES(b)                                                                                    \
    b->Arg(Nodes / 10)                                                                                       \
        ->Arg(Nodes)                                                                                         \
        ->Arg(MaxNodes)                                                                                      \
        ->UseManualTime()                                                                                    \
        ->Complexity()                                                                                       \
        ->Unit(benchmark::kMillisecond)
KEL_TREE_SIZES(BENCHMARK_CAPTURE(BM_ByParentID_TreeVsIdTable, parents_first, ParentsFirst));
KEL_TREE_SIZES(BENCHMARK_CAPTURE(BM_ByParentID_TreeVsIdTable, children_first, ChildrenFirst));
KEL_TREE_SIZES(BENCHMARK_CAPTURE(BM_ByParentID_TreeVsIdTable, shuffled, Shuffled));
KEL_TREE_SIZES(BENCHMARK_CAPTURE(BM_DuplicateCheck_OnVsOff, level, false));
KEL_TREE_SIZES(BENCHMARK_CAPTURE(BM_DuplicateCheck_OnVsOff, beside_host_nodes, true));
KEL_TREE_SIZES(BENCHMARK(BM_AddNode_TreeVsQTreeWidget));
BENCHMARK(BM_LoadLevel_KelTreeView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTreeWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRows_KelDb)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    useOffscreenByDefault();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, "tree_bench", database());
}
