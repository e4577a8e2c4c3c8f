#pragma once

#include "platform/office/CellStyle.h"
#include "platform/office/SheetCell.h"
#include "platform/value/Value.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class SpreadsheetApp;
class Workbook;

// One sheet of a workbook. Rows and columns count from 1, as the spreadsheet's cells do. The sheet
// keeps its cells until its workbook is written, so that a host can still remove columns, insert
// rows and format what the rows hold after they are in.
//
// A value is kept by its type: numbers and flags as such, dates as dates, Empty and Null as a blank
// cell. Every text is kept as text, cut to the 32,767 characters a cell holds; a leading apostrophe,
// the spreadsheet's mark for "keep this as text", is dropped. Text never becomes a formula, a number
// or a date here, whatever it begins with. Once the workbook is with the user (Workbook::show) the
// sheet holds nothing more and refuses changes.
class Worksheet
{
public:
    static constexpr int MaxTextLength = 32767;
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    static constexpr double DefaultColumnWidth = 8.43;

    // A block of cells, corners included; whole rows reach to the last column.
    struct Area
    {
        int top = 1;
        int left = 1;
        int bottom = 0;
        int right = 0;

        static Area cells(int top, int left, int bottom, int right) { return {top, left, bottom, right}; }
        static Area rows(int top, int bottom) { return {top, 1, bottom, MaxColumns}; }
        bool isEmpty() const { return bottom < top || right < left; }
        bool wholeRows() const { return left == 1 && right == MaxColumns; }
        int rowCount() const { return isEmpty() ? 0 : bottom - top + 1; }
        int columnCount() const { return isEmpty() ? 0 : right - left + 1; }
        bool operator==(const Area&) const = default;
    };

    Worksheet(Workbook* workbook, const QString& name);

    QString name() const { return m_name; }
    Workbook* parent() const { return m_workbook; }
    SpreadsheetApp* application() const;
    // Makes this the active sheet of its workbook and the workbook the active one.
    void activate();

    // Cells(row, column).Value: Empty for a blank cell, a double for a number, a date, a flag or text.
    Value value(int row, int column) const;
    void setValue(int row, int column, const Value& value);
    // Cells(row, column).Text: the value as the sheet shows it.
    QString text(int row, int column) const;
    // One row of values from `column` on, written in one assignment: every value is checked
    // before any cell changes, so a refused row leaves the sheet as it was.
    void setRowValues(int row, int column, const ValueList& values);

    // The block from the first to the last row and column that hold a value or a look; empty
    // when the sheet holds neither.
    Area usedRange() const;

    // Inserts blank rows before `row`; they take the look of the row above them.
    void insertRows(int row, int count = 1);
    // Removes whole columns; the columns to their right move left.
    void deleteColumns(int column, int count = 1);
    // Widens or narrows each column to its longest shown text.
    void autoFitColumns(int first, int last);
    double columnWidth(int column) const;
    // A width of 0 hides the columns.
    void setColumnWidth(int first, int last, double width);

    // Changes the look of every cell of the area; whole rows also change the look of the cells
    // they will hold.
    void format(const Area& area, const CellStyle& change);
    CellStyle style(int row, int column) const;
    CellStyle rowStyle(int row) const;

    // What the writer reads: rows from 1 to rowCount(), the cells of a row from column 1.
    int rowCount() const { return int(m_rows.size()); }
    const std::vector<SheetCell>& rowCells(int row) const;
    std::uint16_t rowStyleIndex(int row) const;
    const CellStyle& styleAt(std::uint16_t index) const { return m_styles.at(index); }
    const std::map<int, double>& columnWidths() const { return m_widths; }
    // The widths the written file has: those a host set, and for every other column that holds a
    // value the width of its longest shown text (never below the default, at most
    // MaxFittedWidth), so that a date does not show as "###" and a name is not cut.
    std::map<int, double> writtenWidths() const;
    static constexpr double MaxFittedWidth = 80.0;
    // Lets go of every cell once the workbook is written and handed on.
    void release();

private:
    void checkWritable() const;
    static void checkCell(int row, int column);
    SheetCell& cellAt(int row, int column);
    const SheetCell* findCell(int row, int column) const;
    static SheetCell cellOf(const Value& value);
    std::uint16_t styleIndex(const CellStyle& style);
    void ensureRows(int count);

    Workbook* m_workbook;
    QString m_name;
    std::vector<std::vector<SheetCell>> m_rows;
    std::vector<std::uint16_t> m_rowStyles;
    std::vector<CellStyle> m_styles{CellStyle{}};
    std::map<int, double> m_widths;
};
