#include "BenchPairs.h"
#include "platform/flexgrid/FlexGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QRandomGenerator>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// The grid's cell limit: 35,000 rows of 10 columns under one header row. The fills also run at a
// tenth and at ten times of it, to show how their cost grows.
constexpr int Rows = 35000;
constexpr int Cols = 10;
constexpr int MaxRows = 10 * Rows;

// Cell texts made once, so that every surface copies the same strings: column 0 a whole number,
// column 1 one of 200 names, the others short codes. A fill of n rows takes the first n rows; the
// list grows to the largest fill asked for.
const std::vector<QString>& texts(int rows = Rows)
{
    static std::vector<QString> cells;
    static QRandomGenerator random(42);
    if (cells.size() < std::size_t(rows) * Cols) {
        cells.reserve(std::size_t(rows) * Cols);
        for (int r = int(cells.size() / Cols); r < rows; ++r) {
            for (int c = 0; c < Cols; ++c) {
                if (c == 0)
                    cells.push_back(QString::number(random.bounded(1000000)));
                else if (c == 1)
                    cells.push_back(QStringLiteral("Customer %1").arg(random.bounded(200)));
                else
                    cells.push_back(QStringLiteral("R%1-C%2").arg(r % Rows).arg(c));
            }
        }
    }
    return cells;
}

// The road a Qt programmer takes for a large list: a model that keeps the cells' texts in one
// vector, with no object per cell, shown by a QTableView. It sorts itself, stably, by the text of
// one column, as QTableWidget does.
class CellModel : public QAbstractTableModel
{
public:
    void reset(int rows, int cols)
    {
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        m_cells.assign(std::size_t(rows) * std::size_t(cols), QString());
    }
    void setCell(int row, int col, const QString& text) { m_cells[index(row, col)] = text; }
    void endReset() { endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& at, int role) const override
    {
        if (!at.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_cells[index(at.row(), at.column())];
    }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> rows(static_cast<std::size_t>(m_rows));
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const QString& x = m_cells[index(a, column)];
            const QString& y = m_cells[index(b, column)];
            return order == Qt::AscendingOrder ? x < y : y < x;
        });
        std::vector<QString> sorted;
        sorted.reserve(m_cells.size());
        std::vector<int> newRow(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            newRow[std::size_t(rows[i])] = int(i);
            const auto first = m_cells.begin() + std::ptrdiff_t(index(rows[i], 0));
            std::move(first, first + m_cols, std::back_inserter(sorted));
        }
        m_cells = std::move(sorted);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& i : before)
            after << createIndex(newRow[std::size_t(i.row())], i.column());
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    std::size_t index(int row, int col) const
    {
        return std::size_t(row) * std::size_t(m_cols) + std::size_t(col);
    }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_cells;
};

struct ModelView
{
    ModelView() { view.setModel(&model); }
    CellModel model;
    QTableView view;
};

qint64 textBytes(int rows)
{
    qint64 total = 0;
    const std::vector<QString>& cells = texts(rows);
    for (std::size_t i = 0; i < std::size_t(rows) * Cols; ++i)
        total += cells[i].size() * qint64(sizeof(QChar));
    return total;
}

void fill(FlexGrid& grid, int rows = Rows)
{
    const std::vector<QString>& cells = texts(rows);
    grid.setCols(Cols);
    grid.setRows(rows + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.setTextMatrix(r + 1, c, cells[std::size_t(r) * Cols + c]);
}

void fill(QTableWidget& table, int rows = Rows)
{
    const std::vector<QString>& cells = texts(rows);
    table.setColumnCount(Cols);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(cells[std::size_t(r) * Cols + c]));
}

void fill(ModelView& table, int rows = Rows)
{
    const std::vector<QString>& cells = texts(rows);
    table.model.reset(rows, Cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.model.setCell(r, c, cells[std::size_t(r) * Cols + c]);
    table.model.endReset();
}

// A new surface per round, made and filled (timed) and torn down (not timed).
template <typename Surface> BenchSide filling(std::unique_ptr<Surface>& held, int rows)
{
    return {[&held, rows] {
                held = std::make_unique<Surface>();
                fill(*held, rows);
                benchmark::DoNotOptimize(held.get());
            },
            [&held] { held.reset(); }};
}

// The cost of storing the texts: the surface against a model that shares them (state.range(0)
// cells).
void BM_Fill_SurfaceVsTableView(benchmark::State& state)
{
    const int rows = int(state.range(0) / Cols);
    texts(rows);
    std::unique_ptr<FlexGrid> grid;
    std::unique_ptr<ModelView> view;
    pairedRounds(state, state.range(0), filling(grid, rows), filling(view, rows));
}

// The surface against a table of one item object per cell.
void BM_Fill_SurfaceVsTableWidget(benchmark::State& state)
{
    const int rows = int(state.range(0) / Cols);
    texts(rows);
    std::unique_ptr<FlexGrid> grid;
    std::unique_ptr<QTableWidget> table;
    pairedRounds(state, state.range(0), filling(grid, rows), filling(table, rows));
}

// Sorts all data rows; keys: column 0 (numbers) alone, or column 1 (names) then column 0.
void BM_Sort_FlexGrid(benchmark::State& state)
{
    const int keys = int(state.range(0));
    FlexGrid grid;
    for (auto _ : state) {
        state.PauseTiming();
        fill(grid);
        if (keys == 2) {
            grid.setColPosition(1, 0); // the major key first, as the grid arranges several keys
        }
        grid.setRow(0);
        grid.setCol(0);
        grid.setColSel(keys - 1);
        state.ResumeTiming();
        grid.sort(1);
    }
}

void BM_Sort_QTableWidget(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QTableWidget table;
    for (auto _ : state) {
        state.PauseTiming();
        table.clear();
        fill(table);
        state.ResumeTiming();
        // The table sorts by one column; a stable sort by the minor key first gives two keys.
        table.sortItems(0);
        if (keys == 2)
            table.sortItems(1);
    }
}

void BM_Sort_QTableView(benchmark::State& state)
{
    const int keys = int(state.range(0));
    ModelView table;
    for (auto _ : state) {
        state.PauseTiming();
        fill(table);
        state.ResumeTiming();
        // As the table widget: a stable sort by the minor key first gives two keys.
        table.view.sortByColumn(0, Qt::AscendingOrder);
        if (keys == 2)
            table.view.sortByColumn(1, Qt::AscendingOrder);
    }
}

// All of the heap in use: the arena and the blocks mapped apart for large requests.
qint64 heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

// Heap bytes per cell: all that a filled surface adds (heap_bytes_per_cell), and that less one copy
// of the cells' UTF-16 texts (bytes_per_cell). The table widget and the model share each text with
// the source list, so for them the whole figure is their cost; the cell surface copies the texts
// into its rows.
template <typename Surface> void measureMemory(benchmark::State& state)
{
    const int rows = int(state.range(0) / Cols);
    const double cells = double(rows) * Cols;
    texts(rows);
    for (auto _ : state) {
        const qint64 before = heapInUse();
        auto surface = std::make_unique<Surface>();
        fill(*surface, rows);
        const qint64 grown = heapInUse() - before;
        state.counters["heap_bytes_per_cell"] = double(grown) / cells;
        state.counters["bytes_per_cell"] = double(grown - textBytes(rows)) / cells;
        state.counters["text_bytes_per_cell"] = double(textBytes(rows)) / cells;
    }
}

void BM_Memory_FlexGrid(benchmark::State& state)
{
    measureMemory<FlexGrid>(state);
}

void BM_Memory_QTableWidget(benchmark::State& state)
{
    measureMemory<QTableWidget>(state);
}

void BM_Memory_QTableView(benchmark::State& state)
{
    measureMemory<ModelView>(state);
}

} // namespace

// Sizes in cells: a tenth of the grid's limit, the limit and ten times of it.
BENCHMARK(BM_Fill_SurfaceVsTableView)
    ->Arg(Rows)
    ->Arg(Rows* Cols)
    ->Arg(MaxRows* Cols)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_SurfaceVsTableWidget)
    ->Arg(Rows)
    ->Arg(Rows* Cols)
    ->Arg(MaxRows* Cols)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_FlexGrid)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QTableWidget)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QTableView)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_FlexGrid)
    ->Arg(Rows)
    ->Arg(Rows* Cols)
    ->Arg(MaxRows* Cols)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_QTableWidget)->Arg(Rows* Cols)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_QTableView)->Arg(Rows* Cols)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
