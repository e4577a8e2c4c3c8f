// Exporting 3,500, 35,000 and 350,000 rows of 10 columns through the grid into a workbook file,
// against a bare libxlsxwriter loop that writes the same cells.
#include "BenchPairs.h"
#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelGrid.h"
#include "platform/office/SpreadsheetApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>
#include <xlsxwriter.h>

namespace {

// The grid's cell limit: 35,000 rows of 10 columns; the export also runs at a tenth and at ten
// times of it.
constexpr int Rows = 35000;
constexpr int Cols = 10;
constexpr int MaxRows = 10 * Rows;

// One row of the list: a number, a name, an amount, a date, a flag and five short codes.
struct Line
{
    int number;
    QString name;
    double amount;
    QDate date;
    bool flag;
    QString codes[5];
};

// The lines made so far, grown to the largest export asked for.
const std::vector<Line>& lines(int rows = Rows)
{
    static std::vector<Line> all;
    static QRandomGenerator random(42);
    for (int r = int(all.size()); r < rows; ++r) {
        Line line{int(random.bounded(1000000)),   QStringLiteral("Customer %1").arg(random.bounded(200)),
                  random.bounded(100000) / 100.0, QDate(2020, 1, 1).addDays(random.bounded(1500)),
                  random.bounded(2) == 1,         {}};
        for (int c = 0; c < 5; ++c)
            line.codes[c] = QStringLiteral("R%1-C%2").arg(r % Rows).arg(c + 5);
        all.push_back(line);
    }
    return all;
}

const char* const Titles[Cols] = {"Number", "Name",   "Amount", "Date",   "Flag",
                                  "Code 5", "Code 6", "Code 7", "Code 8", "Code 9"};

// An unbound grid holding the first `rows` lines; one grid at a time is kept.
KelGrid& filledGrid(int rows)
{
    static std::unique_ptr<KelGrid> grid;
    static int held = -1;
    if (grid && held == rows)
        return *grid;
    grid.reset();
    auto g = std::make_unique<KelGrid>();
    g->resize(800, 600);
    g->Load_Q_Com();
    g->setUnBound(true);
    const char* types[Cols] = {"INT",    "STRING", "FLOAT",  "DATE",   "BOOL",
                               "STRING", "STRING", "STRING", "STRING", "STRING"};
    ValueList definitions;
    for (int c = 0; c < Cols; ++c)
        definitions.push_back(Value(QStringList{QStringLiteral("C%1").arg(c), "1000", "0", "",
                                                QString::fromLatin1(Titles[c]), QString::fromLatin1(types[c])}
                                        .join(ColumnDefinition::Separator)));
    g->SetColumns(Value(definitions));
    g->setMaxRows(rows);
    const std::vector<Line>& all = lines(rows);
    for (int r = 0; r < rows; ++r) {
        const Line& l = all[std::size_t(r)];
        ValueList values{Value(l.number), Value(l.name), Value(l.amount), Value(l.date), Value(l.flag)};
        for (const QString& code : l.codes)
            values.push_back(Value(code));
        g->AddLine(Value(values));
    }
    grid = std::move(g);
    held = rows;
    return *grid;
}

// The same cells written with the library alone.
void bareWrite(const QByteArray& path, int rows)
{
    const std::vector<Line>& all = lines(rows);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format* dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    for (int c = 0; c < Cols; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), Titles[c], nullptr);
    for (int r = 0; r < rows; ++r) {
        const Line& l = all[size_t(r)];
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_number(ws, row, 0, l.number, nullptr);
        worksheet_write_string(ws, row, 1, l.name.toUtf8().constData(), nullptr);
        worksheet_write_number(ws, row, 2, l.amount, nullptr);
        lxw_datetime when{l.date.year(), l.date.month(), l.date.day(), 0, 0, 0};
        worksheet_write_datetime(ws, row, 3, &when, dateFormat);
        worksheet_write_boolean(ws, row, 4, l.flag ? 1 : 0, nullptr);
        for (int c = 0; c < 5; ++c)
            worksheet_write_string(ws, row, lxw_col_t(c + 5), l.codes[c].toUtf8().constData(), nullptr);
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("bare write failed");
    QFile::remove(QString::fromLocal8Bit(path));
}

// The grid's export of state.range(0) rows against the bare loop writing the same cells.
void BM_Export_GridVsBareLibxlsxwriter(benchmark::State& state)
{
    const int rows = int(state.range(0));
    KelGrid& grid = filledGrid(rows);
    if (grid.Rows() != rows) {
        state.SkipWithError("the grid did not take every row");
        return;
    }
    QTemporaryDir folder;
    SpreadsheetApp::Desktop desktop(folder.path(), [](const QString& path) { return QFile::remove(path); });
    const QByteArray path = QFile::encodeName(QDir(folder.path()).filePath("bare.xlsx"));
    try {
        pairedRounds(state, qint64(rows) * Cols, {[&] {
                         if (!grid.ExportToExcel(true).toBool())
                             throw std::runtime_error("export failed");
                     }},
                     {[&] { bareWrite(path, rows); }});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

BENCHMARK(BM_Export_GridVsBareLibxlsxwriter)
    ->Arg(Rows / 10)
    ->Arg(Rows)
    ->Arg(MaxRows)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
// Widgets need an application; the offscreen platform needs no display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
