/*
 * Times two kinds of work: filling a spreadsheet template with 5,000 lines, and writing 100,000
 * rows of 24 fields into a workbook, once through the project's own workbook classes and once with
 * libxlsxwriter alone. The fill benchmarks share one set of lines and one loop, and differ by a
 * single placeholder in the template. The two export loops take their values from the same helpers
 * and the same row arithmetic, so a change to the data of one must be made in the other or their
 * times no longer compare.
 */
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/office/XlsxDescription.h"
#include "platform/office/XlsxPackage.h"
#include "platform/office/XlsxTemplate.h"
#include "platform/value/Value.h"
#include "workspace/DetailTemplateFill.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

// ---- The template fill -------------------------------------------------------------------------

constexpr int Lines = 5000;

// A header, a table row of four line cells and a footer under the table.
XlsxPackage templatePackage(bool spanTable)
{
    // The folder and t.xlsx are removed on return, so the package must not need the file
    // afterwards.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("t.xlsx");
    // Only B3 differs between the two templates: [_xESD_Code] or [_SD_Code]. Both are filled from
    // the same lines, whose field is named SD_Code.
    const QByteArray first = spanTable ? "[_xESD_Code]" : "[_SD_Code]";
    XlsxDescription::write(R"({"sheet": "Detail", "styles": {"line": {"border": 1}},
        "cells": [{"ref": "A1", "text": "Action"}, {"ref": "B1", "text": "[AC_code]"},
                  {"ref": "B3", "text": ")" +
                               first + R"(", "style": "line"},
                  {"ref": "C3", "text": "[_SD_Desc]", "style": "line"},
                  {"ref": "D3", "text": "[_ASD_qty]", "style": "line"},
                  {"ref": "E3", "text": "[_SD_Qty]", "style": "line"},
                  {"ref": "B5", "text": "[CCU_Town]"}]})",
                           path);
    return XlsxPackage::readFile(path);
}

const DetailTemplateFill& fill()
{
    static const DetailTemplateFill f = [] {
        DetailTemplateFill d;
        d.setHeaderFields({{"AC_code", "1002"}, {"CCU_Town", "Berlin"}});
        std::vector<QStringList> lines;
        lines.reserve(Lines);
        for (int k = 0; k < Lines; ++k)
            lines.push_back({QString::number(1000 + k), QStringLiteral("Sample %1").arg(k),
                             QString::number(k % 50), QString::number(k % 997)});
        // The names stand in the order of the four values pushed for each line; reordering one
        // list alone would put values under the wrong fields.
        d.setLines({"SD_Code", "SD_Desc", "ASD_qty", "SD_Qty"}, lines);
        return d;
    }();
    return f;
}

// The package is read once, before the loop, and each pass makes a fresh sheet from it, so no pass
// meets placeholders that an earlier one has already filled.
void fillTemplate(benchmark::State& state, bool spanTable)
{
    const XlsxPackage package = templatePackage(spanTable);
    for (auto _ : state) {
        XlsxTemplate sheet = XlsxTemplate::fromPackage(package);
        fill().fill(sheet);
        // The lines start in the template's row 3, so the last is in row 3 + 5000 - 1 = 5002;
        // column 3 is C, the [_SD_Desc] cell, which must then read "Sample 4999".
        if (sheet.text(3 + Lines - 1, 3) != QStringLiteral("Sample %1").arg(Lines - 1))
            state.SkipWithError("the last line was not filled");
        benchmark::DoNotOptimize(sheet);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_Fill_PlainLineCells(benchmark::State& state)
{
    fillTemplate(state, false);
}

void BM_Fill_TableOfInsertedRows(benchmark::State& state)
{
    fillTemplate(state, true);
}

// ---- The export --------------------------------------------------------------------------------

constexpr int Rows = 100000;
constexpr int Fields = 24;
// The procedure's fields by kind: text, except the dates and the quantities.
bool isDate(int field)
{
    return field == 1 || field == 20 || field == 23;
}
// No field is both a date and a number, which leaves 19 of the 24 as text.
bool isNumber(int field)
{
    return field == 17 || field == 18;
}

QString text(int row, int field)
{
    return QStringLiteral("R%1 F%2 text").arg(row).arg(field);
}

// Rows and columns count from 1 here and from 0 in the bare loop, so data row r goes to r + 2 here
// and to r + 1 there, the same place under the header.
void BM_Export_WorkbookLayer(benchmark::State& state)
{
    QTemporaryDir folder;
    // Declared after the folder whose path it takes, so it is destroyed before the folder is
    // removed. The callback deletes the file it is handed.
    SpreadsheetApp::Desktop desktop(folder.path(), [](const QString& path) { return QFile::remove(path); });
    const QDateTime day(QDate(2024, 4, 5), QTime(10, 40));
    for (auto _ : state) {
        SpreadsheetApp* app = SpreadsheetApp::start();
        app->setVisible(false);
        Workbook* book = app->addWorkbook();
        app->setScreenUpdating(false);
        Worksheet* sheet = book->worksheet(1);
        // Columns 25 to 31 get a header of nothing but the apostrophe, Excel's mark for a text
        // entry; the bare loop writes the same headers without it.
        for (int c = 0; c < 31; ++c)
            sheet->setValue(1, c + 1,
                            Value(c < Fields ? QStringLiteral("'Header %1").arg(c) : QStringLiteral("'")));
        // One list serves all rows: each pass overwrites all 24 places, so nothing is left over
        // from the row before.
        ValueList values(Fields);
        for (int r = 0; r < Rows; ++r) {
            for (int f = 0; f < Fields; ++f) {
                // The dates repeat every 400 rows, from 5 April 2024 to 9 May 2025, all at 10:40.
                if (isDate(f))
                    values[size_t(f)] = Value(day.addDays(r % 400));
                else if (isNumber(f))
                    values[size_t(f)] = Value(r % 97);
                else
                    values[size_t(f)] = Value(QStringLiteral("'") + text(r, f));
            }
            sheet->setRowValues(r + 2, 1, values);
        }
        app->setVisible(true);
        app->setScreenUpdating(true);
    }
    state.SetItemsProcessed(state.iterations() * Rows * Fields);
}

void BM_Export_BareLibxlsxwriter(benchmark::State& state)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(QDir(folder.path()).filePath("bare.xlsx"));
    const QDateTime day(QDate(2024, 4, 5), QTime(10, 40));
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In this mode libxlsxwriter writes a row out once a later one is begun, so the rows must
        // be written in ascending order, header first.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
        lxw_format* dateFormat = workbook_add_format(wb);
        // A date is stored as a plain number in the sheet; without this format it would be shown
        // as one.
        format_set_num_format(dateFormat, "dd/mm/yyyy hh:mm");
        for (int c = 0; c < 31; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c),
                                   c < Fields ? QStringLiteral("Header %1").arg(c).toUtf8().constData() : "",
                                   nullptr);
        for (int r = 0; r < Rows; ++r) {
            const lxw_row_t row = lxw_row_t(r + 1);
            for (int f = 0; f < Fields; ++f) {
                if (isDate(f)) {
                    const QDateTime when = day.addDays(r % 400);
                    lxw_datetime dt{when.date().year(), when.date().month(),  when.date().day(),
                                    when.time().hour(), when.time().minute(), 0};
                    worksheet_write_datetime(ws, row, lxw_col_t(f), &dt, dateFormat);
                } else if (isNumber(f)) {
                    worksheet_write_number(ws, row, lxw_col_t(f), r % 97, nullptr);
                } else {
                    worksheet_write_string(ws, row, lxw_col_t(f), text(r, f).toUtf8().constData(), nullptr);
                }
            }
        }
        // Closing writes the file and frees the workbook with its sheet and format, so none of
        // them may be used after this.
        if (workbook_close(wb) != LXW_NO_ERROR)
            state.SkipWithError("bare write failed");
        QFile::remove(QString::fromLocal8Bit(path));
    }
    state.SetItemsProcessed(state.iterations() * Rows * Fields);
}

BENCHMARK(BM_Fill_PlainLineCells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill_TableOfInsertedRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export_BareLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export_WorkbookLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when the application is constructed, so it has to be set before that;
    // a platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
