#pragma once

#include "platform/office/ShiftingColumn.h"
#include "platform/office/Worksheet.h"
#include "platform/office/XlsxPackage.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A workbook read from an .xlsx template, to be filled and saved as a copy: its first sheet's
// cells with their looks, merged ranges, row heights and column widths, and the page set-up and
// margins the sheet prints with. The copy is the template's own package with the first sheet
// written anew, so everything a designer put in it (fonts, fills, borders, alignment, wrapping,
// print titles, pictures) prints as designed; the template file itself is only ever read.
//
// Rows and columns count from 1. Every value written is a text cell: a filled "=1+1" or "01234"
// stays the text it is. Failures raise the spreadsheet's application-defined error with a
// description of what is wrong.
class XlsxTemplate
{
public:
    using Area = Worksheet::Area;

    struct PageSetup
    {
        QString orientation; // "portrait", "landscape" or empty
        int paperSize = 0;   // the spreadsheet's paper number; 0 when the sheet names none
        int fitToWidth = -1; // -1 when the sheet names none
        int fitToHeight = -1;
        int scale = 100;
        // Margins in inches; -1 where the sheet names none.
        double left = -1, right = -1, top = -1, bottom = -1, header = -1, footer = -1;
    };

    static XlsxTemplate open(const QString& path);
    static XlsxTemplate fromPackage(XlsxPackage package);

    XlsxTemplate(XlsxTemplate&&) noexcept;
    XlsxTemplate& operator=(XlsxTemplate&&) noexcept;
    ~XlsxTemplate();

    QString sheetName() const;
    // The block from the first to the last row and column holding a value, a look or a merged
    // range; empty for an empty sheet.
    Area usedRange() const;
    // The cell's value as the sheet shows it (the top-left cell of a merged range holds it).
    QString text(int row, int column) const;
    // Writes a text cell; the cell keeps its look. An empty text leaves the cell blank.
    void setText(int row, int column, const QString& text);
    // Cells(to).Value = Cells(from).Value: the value (a formula's result) without the look.
    void copyValue(int fromRow, int fromColumn, int toRow, int toColumn);
    // The look of a cell by its index in the package's styles (0 the plain look).
    int styleIndex(int row, int column) const;
    // The merged range holding the cell, or the cell alone.
    Area mergeArea(int row, int column) const;
    int mergeCount(int row, int column) const;
    const std::vector<Area>& merges() const;
    // In points: the row's own height, else the sheet's default.
    double rowHeight(int row) const;
    void setRowHeight(int row, double points);
    // In characters, as the sheet gives it; the sheet's default where it gives none.
    double columnWidth(int column) const;
    const PageSetup& pageSetup() const;

    // Inserts blank cells over the block and pushes the cells under it, in its columns, one row
    // down per row of the block; the new cells take the look of the cells pushed down (format from
    // below). Refused, with nothing changed, when it would cut a merged range or push a cell past
    // the last row.
    void insertCellsDown(const Area& block);
    // The first cell at or right of `column` in the row that holds a value or a look, up to
    // `lastColumn`; 0 when none.
    int nextCellInRow(int row, int column, int lastColumn) const;

    // Saves the filled copy as a complete .xlsx package (written beside `path` and renamed).
    void save(const QString& path) const;
    // The copy's package, for a caller that keeps it in memory.
    XlsxPackage package() const;

private:
    struct Data;
    XlsxTemplate();
    std::unique_ptr<Data> d;
};
