// The shipment list's sheet: the list's own export of one carrier's rows, and the formatting that
// ends it and the grid's own export alike (technical columns out, a title row, bands by group).

#include "shipments/DC_Sample_lst.h"

#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"

#include <QRegularExpression>

namespace {

// The logical index of a grid column by name, -1 when the grid has none.
int columnIndex(const KelGrid& grid, const QString& name)
{
    // A column slot may come back null, so each is tested before its name is read. Letter case
    // does not count, and of two columns with the same name the lower index wins.
    for (int c = 0; c < grid.Cols(); ++c) {
        const KelColumn* column = grid.Columns(Value(c));
        if (column && column->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// A column number from its letters ("A" 1, "L" 12, "AA" 27).
int columnNumber(const QString& letters)
{
    // The letters are digits of base 26 that run from 1 to 26, with no zero: "AA" goes 0 * 26 + 1
    // = 1, then 1 * 26 + 1 = 27. Nothing is checked here; the pattern in columnsOf is what keeps
    // other characters out.
    int n = 0;
    for (const QChar c : letters.toUpper())
        n = n * 26 + (c.unicode() - 'A' + 1);
    return n;
}

// The columns of a range of whole columns such as "L:L" or "B:D"; none for another text.
std::pair<int, int> columnsOf(const QString& range)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]+):([A-Za-z]+)$"));
    const QRegularExpressionMatch m = pattern.match(range);
    // A text such as "L" or "L1:L9" raises error 1004 and so ends the formatting at that range,
    // while "B:D" gives 2 and 4.
    if (!m.hasMatch())
        throw KelError(1004, QStringLiteral("Application-defined or object-defined error"),
                       QStringLiteral("Range ") + range);
    return {columnNumber(m.captured(1)), columnNumber(m.captured(2))};
}

} // namespace

// ExportToExcel calls this directly, even after a failed opening, so a null sheet must simply end
// it. Errors are shown here rather than raised again, so a failure in the formatting does not
// change the result of the export.
void DC_Sample_lst::grd_main_AfterExcelExport(SpreadsheetApp* ao_ExcelApp, Workbook* ao_ExcelWorkbook,
                                              Worksheet* ao_ExcelSheet)
{
    Q_UNUSED(ao_ExcelApp);
    Q_UNUSED(ao_ExcelWorkbook);
    try {
        if (!ao_ExcelSheet || ms_TableName != QLatin1String("DC_Sample"))
            return;
        // The removal works with grid indexes, which match the sheet's columns only when the
        // hidden columns were exported too. With visible columns alone the places have shifted,
        // and the wrong columns would go.
        if (!grd_main->ExportOnlyVisibleColumns())
            GridRemoveHiddenFields(ao_ExcelSheet, ShipmentListRules::RemovedExportFields());
        // The ranges are column letters, so they count on the sheet as the removal leaves it.
        // Swapping the two steps, or changing the list of removed fields, changes which columns
        // get hidden.
        ExcelAddFormating(ao_ExcelSheet,
                          ms_DCName + QStringLiteral(" - Shipping date : ") + ShippingDayText(md_ShippingDay),
                          ShipmentListRules::HiddenExportRanges());
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("grd_main_AfterExcelExport"));
    }
}

// The fields must be listed in the grid's column order, because the loop walks the list backwards
// and does not sort. With fields at grid indexes 3 and 7, sheet column 8 goes first and then 4;
// the other way round, the second would already have moved to 7.
void DC_Sample_lst::GridRemoveHiddenFields(Worksheet* ao_Sheet, const QStringList& as_Fields)
{
    try {
        // The right-most first, so that the places of those still to go stay where they were.
        for (qsizetype i = as_Fields.size() - 1; i >= 0; --i) {
            // The index comes from the grid, which keeps its columns while the sheet loses them.
            // Sheet columns count from 1, hence the + 1 below; a field the grid lacks is passed
            // over.
            const int index = columnIndex(*grd_main, as_Fields.at(i));
            if (index >= 0)
                ao_Sheet->deleteColumns(index + 1);
        }
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("GridRemoveHiddenFields"));
    }
}

void DC_Sample_lst::ExcelAddFormating(Worksheet* ao_Sheet, const QString& as_Title,
                                      const QStringList& as_Ranges)
{
    try {
        if (!ao_Sheet)
            return;
        Worksheet& sheet = *ao_Sheet;
        // The new row 1 is for the title and pushes what was exported down by one: column titles
        // from row 1 to row 2, the first data row from 2 to 3. The fixed row numbers below rest on
        // this.
        sheet.insertRows(1);
        // Before the title is in, so that it does not widen the first column.
        Worksheet::Area used = sheet.usedRange();
        if (!used.isEmpty())
            sheet.autoFitColumns(used.left, used.right);
        // Hiding is a width of 0 and has to follow the automatic fit, which would give these
        // columns a visible width again.
        for (const QString& range : as_Ranges) {
            const auto [first, last] = columnsOf(range);
            sheet.setColumnWidth(first, last, 0);
        }
        sheet.setValue(1, 1, Value(as_Title));
        CellStyle title;
        title.fontSize = 14;
        title.bold = true;
        sheet.format(Worksheet::Area::cells(1, 1, 1, 1), title);

        // Read again because the title now fills row 1, so the area starts there and reaches down
        // to the last data row.
        used = sheet.usedRange();
        CellStyle titles;
        titles.italic = true;
        titles.bold = true;
        titles.interiorColor = ShipmentListRules::TitleRowColour;
        const int titleRow = used.top + 1;
        if (titleRow <= used.bottom)
            sheet.format(Worksheet::Area::cells(titleRow, used.left, titleRow, used.right), titles);

        // The first column's text decides the bands, one entry per row from row 3 on. Without data
        // rows the list stays empty.
        QStringList texts;
        for (int r = 3; r <= used.bottom; ++r)
            texts << sheet.text(r, 1);
        const std::vector<int> colours = ShipmentListRules::BandColours(texts);
        // Rows of one colour in a row are coloured together.
        int r = 3;
        // Entry i belongs to sheet row 3 + i, and r moves in step with i to keep that true. For
        // colours x, x, y the first pass finds j = 1 and paints rows 3 to 4, then r = 5 and i = 2
        // paint row 5 alone.
        for (std::size_t i = 0; i < colours.size();) {
            std::size_t j = i;
            while (j + 1 < colours.size() && colours[j + 1] == colours[i])
                ++j;
            CellStyle band;
            band.interiorColor = colours[i];
            sheet.format(Worksheet::Area::rows(r, r + int(j - i)), band);
            r += int(j - i) + 1;
            i = j + 1;
        }

        CellStyle bottom;
        bottom.bottomBorder = CellStyle::BorderThick;
        sheet.format(Worksheet::Area::cells(used.bottom, used.left, used.bottom, used.right), bottom);
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("ExcelAddFormating"));
    }
}

// Exports the rows whose filter field has the same text as the wanted value. The result is true
// when the opening and every matching row succeeded, also when no row matched.
bool DC_Sample_lst::ExportToExcel(KelGrid& ao_Grid, bool ab_ExportTitles, const QString& as_FilterField,
                                  const Value& av_FilterValue)
{
    bool result = false;
    try {
        if (ao_Grid.Cols() == 0)
            return false;
        // The rows not fetched yet belong to the list too.
        if (!ao_Grid.LoadRemainingRows())
            return false;
        const std::vector<int> columns = GetColumnIndexes(ao_Grid, ao_Grid.ExportOnlyVisibleColumns());
        // Counts the sheet rows already written. ExportOpen sets it and ExportArray moves it on.
        int next = 0;
        if (ExportOpen(ao_Grid, columns, ab_ExportTitles, next)) {
            result = true;
            const QString wanted = av_FilterValue.toText();
            for (int row = 0; row < ao_Grid.Rows(); ++row) {
                if (ao_Grid.Data(row, Value(as_FilterField)).toText() != wanted)
                    continue;
                if (!ExportRow(ao_Grid, columns, row, next)) {
                    result = false;
                    break;
                }
            }
        }
        grd_main_AfterExcelExport(mo_ExcelApp, nullptr, mo_ExcelSheet);
        ExportClose();
        return result;
    } catch (...) {
        // Closing gives the application its cursor and screen updating back. A second failure is
        // swallowed in the inner handler, and once that handler ends the first exception is the
        // current one again.
        try {
            ExportClose();
        } catch (const KelError&) {
            // The first failure is the one reported.
        }
        m_helpers.RaiseError(QStringLiteral("ExportToExcel"));
    }
}

std::vector<int> DC_Sample_lst::GetColumnIndexes(KelGrid& ao_Grid, bool ab_OnlyVisible)
{
    try {
        std::vector<int> columns;
        for (int c = 0; c < ao_Grid.Cols(); ++c) {
            const KelColumn* column = ao_Grid.Columns(Value(c));
            // A column narrower than 1 counts as hidden. Null columns are dropped in either case,
            // so ExportOpen and ExportRow can use the columns without a test.
            if (column && (!ab_OnlyVisible || column->Width() >= 1))
                columns.push_back(c);
        }
        return columns;
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("GetColumnIndexes"));
    }
}

bool DC_Sample_lst::ExportOpen(KelGrid& ao_Grid, const std::vector<int>& av_Columns, bool ab_ExportTitles,
                               int& al_NextRow)
{
    try {
        if (!NewExcelDocument())
            return false;
        // Switched off only once there is a document; ExportClose turns both back, so every way
        // out of ExportToExcel after this point has to pass through it.
        mo_ExcelApp->setScreenUpdating(false);
        mo_ExcelApp->setCursor(SpreadsheetApp::CursorWait);
        mo_ExcelSheet = mo_ExcelApp->activeSheet();
        if (!mo_ExcelSheet)
            return false;
        if (!ab_ExportTitles) {
            al_NextRow = 0;
            return true;
        }
        if (av_Columns.empty())
            return false;
        // The leading apostrophe makes the spreadsheet take the title as text, whatever it looks
        // like.
        for (std::size_t c = 0; c < av_Columns.size(); ++c)
            mo_ExcelSheet->setValue(
                1, int(c) + 1, Value(QLatin1Char('\'') + ao_Grid.Columns(Value(av_Columns[c]))->Title()));
        al_NextRow = 1;
        return true;
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("ExportOpen"));
    }
}

bool DC_Sample_lst::ExportRow(KelGrid& ao_Grid, const std::vector<int>& av_Columns, int al_Row,
                              int& al_NextRow)
{
    try {
        // With fewer than two columns nothing is written, and the export stops with false at its
        // first matching row.
        if (av_Columns.size() < 2)
            return false;
        ValueList values;
        values.reserve(av_Columns.size());
        for (const int c : av_Columns) {
            const KelColumn* column = ao_Grid.Columns(Value(c));
            const Value value = ao_Grid.Data(al_Row, Value(c));
            switch (column->FieldType) {
            case KelColumn::TypeDate:
                // A zero date, whether held as a date or as a number, becomes an empty cell;
                // otherwise the sheet would show the day its calendar starts from.
                values.push_back((value.isDate() && value.toOleDate() == 0.0) ||
                                         (value.isNumeric() && !value.isNull() && value.toDouble() == 0.0)
                                     ? Value()
                                     : value);
                break;
            case KelColumn::TypeString:
            case KelColumn::TypeCodePageText:
                // The whole text, as far as a cell holds it.
                values.push_back(Value(QLatin1Char('\'') + value.toText()));
                break;
            default:
                values.push_back(value);
            }
        }
        return ExportArray(al_NextRow, values);
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("ExportRow"));
    }
}

bool DC_Sample_lst::ExportArray(int& al_NextRow, const ValueList& av_Values)
{
    try {
        // The count is zero-based and sheet rows start at 1, so a count of 1 writes row 2. It goes
        // up only after the write, so a row that failed is not counted.
        mo_ExcelSheet->setRowValues(al_NextRow + 1, 1, av_Values);
        ++al_NextRow;
        return true;
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("ExportArray"));
    }
}

bool DC_Sample_lst::ExportClose()
{
    if (!mo_ExcelApp)
        return false;
    // Both members are cleared before the calls that can fail. A second call, as from the handler
    // in ExportToExcel, then finds no application and returns false instead of trying again.
    SpreadsheetApp* app = mo_ExcelApp;
    mo_ExcelApp = nullptr;
    mo_ExcelSheet = nullptr;
    try {
        app->setCursor(SpreadsheetApp::CursorDefault);
        app->setScreenUpdating(true);
        return true;
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("ExportClose"));
    }
}

bool DC_Sample_lst::NewExcelDocument()
{
    try {
        // An application already running is used before a new one is started, so other workbooks
        // may be open in it.
        mo_ExcelApp = SpreadsheetApp::running();
        if (!mo_ExcelApp)
            mo_ExcelApp = SpreadsheetApp::start();
        Workbook* book = mo_ExcelApp->addWorkbook();
        Worksheet* sheet = book->worksheet(1);
        mo_ExcelApp->setVisible(true);
        sheet->application()->setVisible(true);
        return true;
    } catch (...) {
        // Nothing has been switched off yet at this stage, so forgetting the application leaves
        // ExportClose with nothing to undo.
        mo_ExcelApp = nullptr;
        m_helpers.RaiseError(QStringLiteral("NewExcelDocument"));
    }
}
