#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class XlsxTemplate;

// Fills the first sheet of the action print's template: bracketed field names in header cells
// take the editor's header fields, line cells are repeated once per sample line with the line's
// fields. No widgets: the workspace hands over the fields as its controls show them.
//
// A cell whose shown text begins with "[" and ends with "]" is a field cell. Its second character
// makes it a line cell (<, >, ^ or _) or a header cell (anything else). A line cell's marker is
// the first of "[<", "[>", "[^", "[_" found in it; "[_x" and a capital letter names the last
// column of a table block ("[_xE" column E), whose rows are inserted line by line. Names match
// without regard to case; a name that matches no field stays with its brackets.
//
// The rows are scanned from the first to the row limit, which starts at the used range's last row
// and grows by one for every "[_" cell and for every row a table block inserts, so that the rows
// under a growing table are still filled. The column limit starts at the used range's last column
// and grows by one for every "[>" cell, from the next row on. The first failure of the sheet
// raises and ends the fill.
class DetailTemplateFill
{
public:
    struct Field
    {
        QString name;
        QString text;
    };

    // Header fields in their order: the first of two fields of one name fills it.
    void setHeaderFields(std::vector<Field> fields) { m_header = std::move(fields); }
    // Line fields: the columns' names and, per line, one text per column.
    void setLines(QStringList columns, std::vector<QStringList> lines)
    {
        m_columns = std::move(columns);
        m_lines = std::move(lines);
    }

    // Fills the sheet, whose used range begins at A1.
    void fill(XlsxTemplate& sheet) const;

    // A header cell's text with every known field filled, in one pass over the text, so that a
    // filled value is never read for fields again.
    QString fillHeader(const QString& text) const;
    // A line cell's text (its marker already reduced to "[") for one line; "[]" left by a marker
    // goes.
    QString fillLine(const QString& text, int line) const;

    // The largest row height the sheet takes, in points.
    static constexpr double MaxRowHeight = 409.0;

private:
    void fillHeaderCell(XlsxTemplate& sheet, int row, int column, const QString& text) const;
    void repeatLineCell(XlsxTemplate& sheet, int row, int column, QString text, int& rowLimit,
                        int& columnLimit) const;

    std::vector<Field> m_header;
    QStringList m_columns;
    std::vector<QStringList> m_lines;
};
