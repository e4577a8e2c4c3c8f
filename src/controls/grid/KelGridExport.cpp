// The grid's spreadsheet export: its rows, or for a grid cut at its row limit the rows of its
// requests read again, go into a new workbook that the user gets open and visible.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/ui/MessageBox.h"

// The state of one export: the application and sheet while it runs, and the sheet rows written.
class KelGrid::SheetExport
{
public:
    explicit SheetExport(KelGrid& grid) : m_grid(grid) {}

    // The preparation both exports share: the columns, the sheet and its title row; then the rows
    // `writeRows` writes, and the host's event. True when the sheet took every row.
    template <typename WriteRows> bool Export(bool titles, WriteRows writeRows);
    bool WriteGridRow(int row);
    bool WriteCursorRow(int cursor);
    int OpenExportRequest(int index) const;
    bool FinishExport();

private:
    void SelectColumns(bool onlyVisible);
    bool AttachSpreadsheet();
    bool PrepareExportSheet();
    void RaiseAfterExcelExport();
    // A row of values, one per exported column, each read by `valueOf`.
    template <typename ValueOf> bool writeRow(ValueOf valueOf);
    bool WriteSheetRow(const ValueList& values);
    Value cellValue(const KelColumn& column, const Value& value) const;

    KelGrid& m_grid;
    // The columns of the list, looked up once for all rows; none makes every row fail.
    std::vector<const KelColumn*> m_columns;
    SpreadsheetApp* m_app = nullptr;
    Worksheet* m_sheet = nullptr;
    int m_nextSheetRow = 0;
};

template <typename WriteRows> bool KelGrid::SheetExport::Export(bool titles, WriteRows writeRows)
{
    if (m_grid.Cols() == 0)
        return false;
    m_grid.m_exportTitles = titles;
    SelectColumns(m_grid.m_exportOnlyVisible);
    // The cells are read back with the locale's separators read once for all rows.
    const KelColumn::FormattingBlock formatting;
    const bool written = PrepareExportSheet() && writeRows();
    RaiseAfterExcelExport();
    return written;
}

void KelGrid::SheetExport::SelectColumns(bool onlyVisible)
{
    m_columns.clear();
    for (int c = 0; c < m_grid.Cols(); ++c) {
        const KelColumn* column = m_grid.Columns(Value(c));
        if (column && (!onlyVisible || column->Width() > 0))
            m_columns.push_back(column);
    }
}

bool KelGrid::SheetExport::AttachSpreadsheet()
{
    m_app = SpreadsheetApp::running();
    if (!m_app) {
        try {
            m_app = SpreadsheetApp::start();
        } catch (const KelError&) {
            m_app = nullptr;
            return false;
        }
    }
    try {
        Workbook* book = m_app->addWorkbook();
        Worksheet* first = book->worksheet(1);
        m_app->setVisible(true);
        first->application()->setVisible(true);
    } catch (const KelError&) {
        m_app = nullptr;
        return false;
    }
    return true;
}

bool KelGrid::SheetExport::PrepareExportSheet()
{
    if (!AttachSpreadsheet())
        return false;
    m_app->setScreenUpdating(false);
    m_app->setCursor(SpreadsheetApp::CursorWait);
    m_sheet = m_app->activeSheet();
    if (!m_sheet)
        return false;
    if (!m_grid.m_exportTitles) {
        m_nextSheetRow = 0;
        return true;
    }
    if (m_columns.empty())
        return false;
    for (size_t p = 0; p < m_columns.size(); ++p)
        m_sheet->setValue(1, int(p) + 1, Value(QLatin1Char('\'') + m_columns[p]->Title()));
    m_nextSheetRow = 1;
    return true;
}

// A cell takes a number, date or flag as such; everything else goes as text, so that no value of
// any column can become a formula, a number or a date the grid never showed.
Value KelGrid::SheetExport::cellValue(const KelColumn& column, const Value& value) const
{
    switch (column.FieldType) {
    case KelColumn::TypeDate:
        if (value.isBlank() || (value.isDate() && value.toOleDate() == 0.0) ||
            (value.isNumeric() && value.toDouble() == 0.0))
            return Value();
        if (value.isDate())
            return value;
        break;
    case KelColumn::TypeInt:
    case KelColumn::TypeFloat:
    case KelColumn::TypeDouble:
        if (value.type() == Value::Type::Long || value.type() == Value::Type::Double || value.isBlank())
            return value.isNull() ? Value() : value;
        break;
    case KelColumn::TypeBool:
        if (value.type() == Value::Type::Bool || value.isBlank())
            return value.isNull() ? Value() : value;
        break;
    default:
        break;
    }
    // A missing text is an empty one; the whole text goes, as far as a cell holds it.
    QString text = value.toText();
    if (column.FieldType == KelColumn::TypeString || column.FieldType == KelColumn::TypeCodePageText)
        text = m_grid.LocalisedText(text);
    return Value(QLatin1Char('\'') + text);
}

template <typename ValueOf> bool KelGrid::SheetExport::writeRow(ValueOf valueOf)
{
    if (m_columns.empty())
        return false;
    ValueList values;
    values.reserve(m_columns.size());
    for (const KelColumn* column : m_columns)
        values.push_back(cellValue(*column, valueOf(*column)));
    return WriteSheetRow(values);
}

bool KelGrid::SheetExport::WriteGridRow(int row)
{
    return writeRow([row](const KelColumn& column) { return column.GetData(row); });
}

bool KelGrid::SheetExport::WriteCursorRow(int cursor)
{
    return writeRow(
        [&](const KelColumn& column) { return m_grid.m_db->GetFields(cursor, Value(column.FieldName)); });
}

bool KelGrid::SheetExport::WriteSheetRow(const ValueList& values)
{
    try {
        m_sheet->setRowValues(m_nextSheetRow + 1, 1, values);
    } catch (const KelError&) {
        return false;
    }
    ++m_nextSheetRow;
    return true;
}

int KelGrid::SheetExport::OpenExportRequest(int index) const
{
    const Value& requests = m_grid.m_requests;
    if (!requests.isArray() || requests.upperBound() < index || index < requests.lowerBound())
        return 0;
    const Value& request = requests.at(index);
    if (request.isBlank())
        return 0;
    if (!m_grid.IsConnected())
        return 0;
    // The filters the user set apply to the requests read again, as they did to the grid.
    const int cursor = m_grid.m_db->OpenSQL(m_grid.ApplyFilters(request.toString()), 0, true);
    return cursor > 0 ? cursor : 0;
}

void KelGrid::SheetExport::RaiseAfterExcelExport()
{
    if (m_app)
        emit m_grid.AfterExcelExport(m_app, m_app->activeWorkbook(), m_app->activeSheet());
}

bool KelGrid::SheetExport::FinishExport()
{
    if (!m_app)
        return false;
    SpreadsheetApp* app = m_app;
    m_sheet = nullptr;
    m_app = nullptr;
    // Releasing the screen hands the workbook to the user; the pointer comes back also when that fails.
    try {
        app->setScreenUpdating(true);
    } catch (const KelError&) {
        app->setCursor(SpreadsheetApp::CursorDefault);
        throw;
    }
    app->setCursor(SpreadsheetApp::CursorDefault);
    return true;
}

namespace {

// Ends an export on its one way out: the sheet is released to the user and the hourglass goes
// whatever happened; a failure on the way is logged and makes the result false.
template <typename Run, typename Body> bool runExport(const char* member, Run& run, Body&& body)
{
    bool result = false;
    GridContract::orLog(member, [&] { result = body(); });
    try {
        run.FinishExport();
    } catch (const KelError& e) {
        GridContract::log(member, e);
        result = false;
    }
    return result;
}

} // namespace

bool KelGrid::LoadRemainingRows()
{
    if (!m_unBound && !m_allDataLoaded && m_requests.isArray() && IsConnected())
        return FetchNextBlock(true);
    return true;
}

Value KelGrid::ExportToExcel(bool ab_ExportTitles)
{
    const auto busy = hourglassLevel(*this);
    SheetExport run(*this);
    const bool result = runExport("ExportToExcel", run, [&] {
        // A sheet that lacks rows the grid could not read would pass for the whole list.
        if (!LoadRemainingRows())
            return false;
        // A cursor left open with everything loaded is a load the row limit stopped: the rows it
        // still holds, and the requests after it, are read from the database instead.
        if (m_cursor > 0 && m_allDataLoaded) {
            ShowGridMessage(5,
                            QStringLiteral("#The grid is not completelly loaded!. We will use export from "
                                           "database request."),
                            MessageBox::vbOKOnly);
            return ExportToExcel2(ab_ExportTitles);
        }
        return run.Export(ab_ExportTitles, [&] {
            for (int row = 0; row < Rows(); ++row) {
                if (!run.WriteGridRow(row))
                    return false;
            }
            return true;
        });
    });
    return Value(result);
}

bool KelGrid::ExportToExcel2(bool ab_ExportTitles)
{
    const auto busy = hourglassLevel(*this);
    SheetExport run(*this);
    return runExport("ExportToExcel2", run, [&] {
        return run.Export(ab_ExportTitles, [&] {
            bool written = true;
            const int first = m_requests.isArray() ? m_requests.lowerBound() : 0;
            const int last = m_requests.isArray() ? m_requests.upperBound() : -1;
            for (int index = first; index <= last; ++index) {
                const int cursor = run.OpenExportRequest(index);
                if (cursor == 0)
                    continue;
                // The cursor is closed on every way out of the loop, a raised error included.
                const ScopeGuard closeCursor([&] { m_db->Close(cursor); });
                while (!m_db->Eof(cursor)) {
                    if (!run.WriteCursorRow(cursor))
                        written = false;
                    m_db->Next(cursor);
                }
            }
            return written;
        });
    });
}
