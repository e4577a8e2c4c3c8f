#pragma once

#include "platform/flexgrid/FlexCellFormat.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

// The cell matrix of the surface. Each row keeps its cells as one packed text with the end offset of
// every cell, plus an index per cell into a shared table of formats (absent while the whole row has
// the default look). Rows move as whole records, so row data, heights and formats travel with them.
class FlexGridStore
{
public:
    struct Column
    {
        int width = -1; // twips; -1 the default
        int alignment = 9;
        qint32 data = 0;
        bool merge = false;
    };

    FlexGridStore();

    int rows() const { return int(m_rows.size()); }
    int cols() const { return int(m_columns.size()); }
    void setRows(int count);
    void setCols(int count);
    void insertRow(int at, QStringView tabSeparated);
    void removeRow(int row);

    QStringView text(int row, int col) const;
    void setText(int row, int col, QStringView text);
    qint64 textLength() const; // UTF-16 units held in all cells

    qint32 rowData(int row) const { return m_rows[row].data; }
    void setRowData(int row, qint32 value) { m_rows[row].data = value; }
    int rowHeight(int row) const { return m_rows[row].height; }
    void setRowHeight(int row, int twips) { m_rows[row].height = twips; }

    Column& column(int col) { return m_columns[col]; }
    const Column& column(int col) const { return m_columns[col]; }
    void moveColumn(int from, int to);

    quint32 formatIndex(int row, int col) const;
    void setFormatIndex(int row, int col, quint32 index);
    const FlexCellFormat& format(quint32 index) const { return m_formats[index]; }
    quint32 intern(const FlexCellFormat& format);
    int formatCount() const { return int(m_formats.size()); }
    // Drops formats that no cell uses any more once the table has grown, so that pictures of
    // reloaded lists are released. Indexes held by a caller are invalid afterwards.
    void compactFormats();

    // A cell text read as a number: a point or the locale's decimal separator, blanks around it allowed.
    static bool readNumber(QStringView text, double& value);

    // Stable sort of rows first..last keyed on columns keyFirst..keyLast by a Flex::SortCode; another
    // code leaves the rows as they are.
    void sortRows(int first, int last, int keyFirst, int keyLast, int code);

private:
    struct Row
    {
        QString text;
        std::vector<quint32> ends;   // empty while every cell is empty
        std::vector<quint32> format; // empty while every cell has format 0
        qint32 data = 0;
        qint32 height = -1;
    };

    void fitRow(Row& row) const;

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    std::vector<FlexCellFormat> m_formats;
    QHash<FlexCellFormat, quint32> m_formatIndex;
    std::size_t m_compactAt = 256;
};
