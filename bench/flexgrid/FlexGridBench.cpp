#include "platform/flexgrid/FlexGrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

// The grid's cell limit: 35,000 rows of 10 columns under one header row.
constexpr int Rows = 35000;
constexpr int Cols = 10;

// Cell texts made once, so that both surfaces copy the same strings: column 0 a whole number,
// column 1 one of 200 names, the others short codes.
const std::vector<QString>& texts()
{
    static const std::vector<QString> cells = [] {
        std::vector<QString> out;
        out.reserve(std::size_t(Rows) * Cols);
        QRandomGenerator random(42);
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Cols; ++c) {
                if (c == 0)
                    out.push_back(QString::number(random.bounded(1000000)));
                else if (c == 1)
                    out.push_back(QStringLiteral("Customer %1").arg(random.bounded(200)));
                else
                    out.push_back(QStringLiteral("R%1-C%2").arg(r).arg(c));
            }
        }
        return out;
    }();
    return cells;
}

qint64 textBytes()
{
    qint64 total = 0;
    for (const QString& s : texts())
        total += s.size() * qint64(sizeof(QChar));
    return total;
}

void fill(FlexGrid& grid)
{
    const std::vector<QString>& cells = texts();
    grid.setCols(Cols);
    grid.setRows(Rows + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid.setTextMatrix(r + 1, c, cells[std::size_t(r) * Cols + c]);
}

void fill(QTableWidget& table)
{
    const std::vector<QString>& cells = texts();
    table.setColumnCount(Cols);
    table.setRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            table.setItem(r, c, new QTableWidgetItem(cells[std::size_t(r) * Cols + c]));
}

void BM_Fill_FlexGrid(benchmark::State& state)
{
    texts();
    for (auto _ : state) {
        FlexGrid grid;
        fill(grid);
        benchmark::DoNotOptimize(grid.rows());
        state.PauseTiming();
        grid.setRows(0); // the tear-down is not part of the fill
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
}

void BM_Fill_QTableWidget(benchmark::State& state)
{
    texts();
    for (auto _ : state) {
        auto table = std::make_unique<QTableWidget>();
        fill(*table);
        benchmark::DoNotOptimize(table->rowCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows * Cols);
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

qint64 heapInUse()
{
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

// Heap bytes per cell beyond the UTF-16 text of the cells themselves.
void BM_Memory_FlexGrid(benchmark::State& state)
{
    texts();
    for (auto _ : state) {
        const qint64 before = heapInUse();
        auto grid = std::make_unique<FlexGrid>();
        fill(*grid);
        const qint64 after = heapInUse();
        state.counters["bytes_per_cell"] = double(after - before - textBytes()) / (Rows * Cols);
        state.counters["text_bytes_per_cell"] = double(textBytes()) / (Rows * Cols);
    }
}

void BM_Memory_QTableWidget(benchmark::State& state)
{
    texts();
    for (auto _ : state) {
        const qint64 before = heapInUse();
        auto table = std::make_unique<QTableWidget>();
        fill(*table);
        const qint64 after = heapInUse();
        state.counters["bytes_per_cell"] = double(after - before - textBytes()) / (Rows * Cols);
        state.counters["text_bytes_per_cell"] = double(textBytes()) / (Rows * Cols);
    }
}

} // namespace

BENCHMARK(BM_Fill_FlexGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTableWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_FlexGrid)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort_QTableWidget)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_FlexGrid)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_QTableWidget)->Iterations(1)->Unit(benchmark::kMillisecond);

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
