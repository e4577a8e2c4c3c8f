#pragma once

#include "platform/flexgrid/FlexCellArena.h"
#include "platform/flexgrid/FlexCellFormat.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// The cell matrix of the surface. Each row keeps its cells in one block of memory: the end offset of
// every cell followed by their texts packed side by side, so that a cell costs four bytes beyond its
// text. Beside it an index per cell into a shared table of formats (absent while the whole row has
// the default look). Rows move as whole records, so row data, heights and formats travel with them.
// The blocks are cut from a common arena one after another, so a row filled cell by cell grows in
// place at its end.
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
    ~FlexGridStore();
    FlexGridStore(FlexGridStore&&) noexcept;
    FlexGridStore& operator=(FlexGridStore&&) noexcept;

    int rows() const { return int(m_rows.size()); }
    int cols() const { return int(m_columns.size()); }
    void setRows(int count);
    void setCols(int count);
    void insertRow(int at, QStringView tabSeparated);
    void removeRow(int row);

    // Valid until the row is next changed.
    QStringView text(int row, int col) const;
    inline void setText(int row, int col, QStringView text);
    // Cells 0 to count - 1 of the row take the texts at once (count at most cols()); the others
    // keep theirs.
    void setRowTexts(int row, const QStringView* texts, int count);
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
        // Capacity (UTF-16 units), the cols() end offsets, then the characters, in the arena; null
        // while every cell of the row is empty.
        quint32* cells = nullptr;
        std::unique_ptr<quint32[]> format; // cols() indexes; null while every cell has format 0
        qint32 data = 0;
        qint32 height = -1;
    };

    void setTextElsewhere(int row, int col, QStringView text);
    // A block at the arena's end; the block before it is trimmed to its text first.
    quint32* newBlock(quint32 capacity);
    void trimTail();
    void dropBlock(Row& row);
    // The row's block with room for `capacity` units, grown where it lies when it is the last one.
    quint32* grown(Row& row, quint32 capacity);
    // Copies every row into a new arena with cols cells each: the first cols of the old ones (or,
    // with an order, old cell order[i] as cell i), the characters of cells beyond them dropped.
    void rebuild(std::size_t cols, const std::vector<int>* order = nullptr);
    void dropWaste();

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    FlexCellArena m_arena;
    // The last block cut from the arena, which may have room left for its row to grow into, and
    // the length of the last row trimmed, from which a new row's room is guessed.
    quint32* m_tail = nullptr;
    quint32 m_lastLength = 0;
    std::vector<FlexCellFormat> m_formats;
    QHash<FlexCellFormat, quint32> m_formatIndex;
    std::size_t m_compactAt = 256;
};

// Most writes fill a row from left to right: the cell is the last of its row with text and its
// block has the room, so it is written in place. Everything else goes the long way.
inline void FlexGridStore::setText(int row, int col, QStringView text)
{
    quint32* block = m_rows[std::size_t(row)].cells;
    const std::size_t n = m_columns.size();
    if (block) {
        const quint32 start = col == 0 ? 0 : block[col];
        const quint32 end = start + quint32(text.size());
        char16_t* chars = reinterpret_cast<char16_t*>(block + 1 + n);
        const bool own = text.utf16() >= chars && text.utf16() < chars + block[0];
        if (block[col + 1] == block[n] && end <= block[0] && !own) {
            std::copy(text.utf16(), text.utf16() + text.size(), chars + start);
            std::fill(block + 1 + col, block + 1 + n, end);
            return;
        }
    }
    setTextElsewhere(row, col, text);
}
