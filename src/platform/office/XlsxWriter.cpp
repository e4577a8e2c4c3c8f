/*
 * Turns a workbook held in memory into an .xlsx file through libxlsxwriter. The write goes sheet
 * by sheet, and within a sheet column widths come first, then rows from top to bottom, each with
 * its look before its cells. Looks become library formats through a per-sheet cache that the cell
 * writers share. Library error codes travel up unchanged to the entry point, which turns them into
 * one kind of exception. The output grows under a temporary name beside the target and takes the
 * real name only once it is complete, so a failed write leaves an existing target as it was.
 */
#include "platform/office/XlsxWriter.h"

#include "platform/error/KelError.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"
#include "platform/value/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace {

// Serial numbers of the two date systems agree from 1 March 1900 on; before it the spreadsheet
// counts a 29 February 1900 that never was.
constexpr double kFirstSharedSerial = 61.0;

// A workbook given up part-way is freed without writing anything.
struct WorkbookFree
{
    // Releases the workbook and the sheets and formats it owns; unlike workbook_close, it produces
    // no file.
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

KelError writeError(const QString& path, const QString& what)
{
    return KelError(SpreadsheetApp::ApplicationDefinedError,
                    QStringLiteral("The workbook %1 cannot be written: %2").arg(path, what),
                    QStringLiteral("XlsxWriter"));
}

// The incoming colour keeps red in its lowest byte, while the library wants red in the highest, so
// the outer bytes trade places and green stays: 0x00CCFF becomes 0xFFCC00. Bits above the low 24
// are dropped.
lxw_color_t rgbOf(int color)
{
    const unsigned c = unsigned(color) & 0xFFFFFFu;
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

uint8_t borderOf(int weight)
{
    switch (weight) {
    case CellStyle::BorderHairline:
        return LXW_BORDER_HAIR;
    case CellStyle::BorderThin:
        return LXW_BORDER_THIN;
    case CellStyle::BorderMedium:
        return LXW_BORDER_MEDIUM;
    case CellStyle::BorderThick:
        return LXW_BORDER_THICK;
    // A weight outside the four known ones gives no border instead of an error.
    default:
        return LXW_BORDER_NONE;
    }
}

// The formats of one sheet: one per look and kind of date, made when first needed.
class Formats
{
public:
    enum DateKind
    {
        NoDate,
        DateOnly,
        DateTime
    };

    Formats(lxw_workbook* workbook, const Worksheet& sheet) : m_workbook(workbook), m_sheet(sheet) {}

    // Returns the cached format for the pair, making it on the first request. The plain look
    // without a date needs no format, and null tells the library to use its default.
    lxw_format* get(std::uint16_t style, DateKind date)
    {
        if (style == 0 && date == NoDate)
            return nullptr;
        // There are three date kinds, numbered 0 to 2, so no two pairs share a key: style 2 takes
        // 6 to 8 and style 3 starts at 9.
        const int key = style * 3 + date;
        const auto it = m_made.find(key);
        if (it != m_made.end())
            return it->second;
        lxw_format* f = workbook_add_format(m_workbook);
        const CellStyle& s = m_sheet.styleAt(style);
        if (s.fontSize)
            format_set_font_size(f, *s.fontSize);
        if (s.bold.value_or(false))
            format_set_bold(f);
        if (s.italic.value_or(false))
            format_set_italic(f);
        if (s.interiorColor) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgbOf(*s.interiorColor));
        }
        if (s.bottomBorder && *s.bottomBorder != 0)
            format_set_bottom(f, borderOf(*s.bottomBorder));
        if (date == DateOnly)
            format_set_num_format(f, "dd/mm/yyyy");
        else if (date == DateTime)
            format_set_num_format(f, "dd/mm/yyyy hh:mm:ss");
        m_made.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* m_workbook;
    const Worksheet& m_sheet;
    // The pointers belong to the workbook, so this cache must not free them or be used after the
    // workbook is closed.
    std::map<int, lxw_format*> m_made;
};

lxw_error writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const SheetCell& cell, Formats& formats)
{
    switch (cell.kind) {
    case SheetCell::Kind::Blank:
        // A blank cell is written only for its look; with style 0 it is left out of the sheet.
        return cell.style ? worksheet_write_blank(ws, row, col, formats.get(cell.style, Formats::NoDate))
                          : LXW_NO_ERROR;
    case SheetCell::Kind::Number:
        return worksheet_write_number(ws, row, col, cell.number, formats.get(cell.style, Formats::NoDate));
    case SheetCell::Kind::Flag:
        return worksheet_write_boolean(ws, row, col, cell.number != 0.0 ? 1 : 0,
                                       formats.get(cell.style, Formats::NoDate));
    case SheetCell::Kind::Text:
        return worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(),
                                      formats.get(cell.style, Formats::NoDate));
    case SheetCell::Kind::Date: {
        // A serial's fraction is its time of day, so 45000.0 shows as a date alone and 45000.5
        // also shows 12:00:00.
        const bool wholeDay = cell.number == double(qint64(cell.number));
        lxw_format* f = formats.get(cell.style, wholeDay ? Formats::DateOnly : Formats::DateTime);
        if (cell.number >= kFirstSharedSerial)
            return worksheet_write_number(ws, row, col, cell.number, f);
        // Below 61 the same day has different serials, so the number goes through a calendar date
        // and the library counts it anew: 60 is 28 February 1900 here, but 59 in the spreadsheet.
        const QDateTime dt = Value::fromOleDate(cell.number);
        lxw_datetime when{dt.date().year(),   dt.date().month(),
                          dt.date().day(),    dt.time().hour(),
                          dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
        return worksheet_write_datetime(ws, row, col, &when, f);
    }
    }
    return LXW_NO_ERROR;
}

lxw_error writeSheet(lxw_workbook* wb, const Worksheet& sheet)
{
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
    if (!ws)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (const auto& [column, width] : sheet.writtenWidths()) {
        lxw_row_col_options hidden{};
        // A width of 0 marks the column as hidden.
        hidden.hidden = width == 0.0 ? 1 : 0;
        const lxw_col_t c = lxw_col_t(column - 1);
        if (lxw_error e = worksheet_set_column_opt(ws, c, c, width, nullptr, &hidden))
            return e;
    }
    // Made anew for each sheet, because a style index has meaning only within its own sheet's
    // styles.
    Formats formats(wb, sheet);
    // Rows must go in ascending order: in constant-memory mode the library flushes a row when a
    // later one starts, and it cannot be written to again.
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        if (const std::uint16_t look = sheet.rowStyleIndex(r)) {
            if (lxw_error e =
                    worksheet_set_row(ws, row, LXW_DEF_ROW_HEIGHT, formats.get(look, Formats::NoDate)))
                return e;
        }
        const std::vector<SheetCell>& cells = sheet.rowCells(r);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (lxw_error e = writeCell(ws, row, lxw_col_t(c), cells[c], formats))
                return e;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

void XlsxWriter::write(const Workbook& workbook, const QString& path)
{
    const QFileInfo target(path);
    // Being in the target's own directory keeps the final rename within one file system. The
    // object removes the temporary file on destruction if an exception leaves early.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw writeError(path, part.errorString());
    // Closed so that the library can open the file by name; the name stays reserved until the
    // object goes.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookFree> wb(workbook_new_opt(partName.constData(), &options));
    if (!wb)
        throw writeError(path, QStringLiteral("no workbook could be made"));
    for (int i = 1; i <= workbook.worksheetCount(); ++i) {
        if (lxw_error e = writeSheet(wb.get(), *workbook.worksheet(i)))
            throw writeError(path, QString::fromUtf8(lxw_strerror(e)));
    }
    // workbook_close writes the package and frees the workbook even when it fails, so ownership is
    // released first to avoid a second free.
    const lxw_error closed = workbook_close(wb.release());
    if (closed != LXW_NO_ERROR)
        throw writeError(path, QString::fromUtf8(lxw_strerror(closed)));
    if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw writeError(path, QStringLiteral("the finished file cannot take its name"));
}
