// Rows, the current cell, the selection, row keys and cell values.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <cmath>

// Surface row 0 is the header, so data rows are numbered one lower than surface rows. The result
// is -1 while the header row is current, which the methods here read as no current row.
int KelGrid::Row() const
{
    return Grid->row() - 1;
}

// An invalid row is ignored and leaves the current one in place. A valid one is shifted past the
// header, and the selection is then rebuilt around it and scrolled into view.
void KelGrid::setRow(int al_row)
{
    if (!IsValidRow(al_row))
        return;
    GridContract::orLog("Row", [&] {
        Grid->setRow(al_row + 1);
        ShowSelection(true);
    });
}

int KelGrid::Col() const
{
    if (m_columnMap.empty())
        return -1;
    return logicalColumnOfSurface(Grid->col());
}

void KelGrid::setCol(int al_Col)
{
    if (al_Col < 0 || al_Col >= Cols())
        return;
    // Two steps lead to the surface: m_columnMap turns the logical column into a 1-based place in
    // m_columnList, hence the - 1, and that column's ColumnIndex is the surface column.
    GridContract::orLog("Col",
                        [&] { Grid->setCol(m_columnList.at(m_columnMap.at(al_Col) - 1)->ColumnIndex); });
}

int KelGrid::Rows() const
{
    return Grid->rows() - 1;
}

// The count is capped in the caller's own variable, so after the call it holds the number actually
// allowed. The cap and its message come even when the grid has no columns, although nothing is
// resized then.
void KelGrid::setRows(int& value)
{
    if (value > m_maxRows) {
        value = m_maxRows;
        ShowRowLimitMessage();
    }
    if (Cols() == 0)
        return;
    SetGridSize(value, Grid->cols());
    UpdateRowCounter();
}

void KelGrid::ShowRowLimitMessage()
{
    ShowGridMessage(0, QStringLiteral("#Limit of maximum row count in grid reached."), MessageBox::vbOKOnly);
}

// An invalid row also gives 0, so a caller cannot tell it from a stored 0.
int KelGrid::RowData(int al_Index) const
{
    if (!IsValidRow(al_Index))
        return 0;
    return GridContract::orResult(0, [&] { return int(Grid->rowData(al_Index + 1)); });
}

void KelGrid::setRowData(int al_Index, int value)
{
    if (!IsValidRow(al_Index))
        return;
    GridContract::orLog("RowData", [&] { Grid->setRowData(al_Index + 1, value); });
}

int KelGrid::SelectedCount() const
{
    if (Row() < 0)
        return 0;
    // The range may run either way from the current row: surface rows 5 and 3 give |5 - 3| + 1 = 3
    // selected rows.
    return std::abs(Grid->row() - Grid->rowSel()) + 1;
}

int KelGrid::GetSelectedRowIndex(int al_SelectedIndex) const
{
    if (al_SelectedIndex < 0 || al_SelectedIndex >= SelectedCount())
        return -1;
    // Counts from the top of the range whichever end is current. With surface rows 5 and 3,
    // indexes 0 to 2 give data rows 2, 3 and 4.
    return std::min(Grid->row(), Grid->rowSel()) - 1 + al_SelectedIndex;
}

// An index outside the selection arrives at GetRowKey as row -1 and relies on its row check to be
// turned down.
Value KelGrid::SelectedKey(int al_SelectedIndex) const
{
    return GetRowKey(GetSelectedRowIndex(al_SelectedIndex));
}

// Gives an array with one entry per selected row, top to bottom, each entry being itself the array
// made by GetRowKey. No selection gives an empty value, not an empty array.
Value KelGrid::MultiSelectedKey() const
{
    const int count = SelectedCount();
    if (count == 0)
        return Value();
    ValueList keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(SelectedKey(i));
    return Value(keys);
}

Value KelGrid::MultiKey() const
{
    const int rows = Rows();
    if (rows <= 0)
        return Value();
    ValueList keys;
    for (int r = 0; r < rows; ++r)
        keys.push_back(GetRowKey(r));
    return Value(keys);
}

Value KelGrid::CurrentKey() const
{
    return GetRowKey(Row());
}

Value KelGrid::Data(int al_row, const Value& av_Column) const
{
    if (!IsValidRow(al_row))
        return Value();
    KelColumn* column = Columns(av_Column);
    return column ? column->GetData(al_row) : Value();
}

void KelGrid::setData(int al_row, const Value& av_Column, const Value& av_Value)
{
    if (!IsValidRow(al_row))
        return;
    KelColumn* column = Columns(av_Column);
    if (!column)
        return;
    // Held until the method returns, so that the write is treated as the grid's own and not as a
    // change to report to the host.
    const auto mute = internalUpdate(*this);
    column->SetData(al_row, av_Value);
}

Value KelGrid::SelectedLine(int al_SelectedIndex, const Value& av_Column) const
{
    return Data(GetSelectedRowIndex(al_SelectedIndex), av_Column);
}

void KelGrid::setSelectedLine(int al_SelectedIndex, const Value& av_Column, const Value& av_Value)
{
    setData(GetSelectedRowIndex(al_SelectedIndex), av_Column, av_Value);
}

Value KelGrid::CurrentLine(const Value& av_Column) const
{
    return Data(Row(), av_Column);
}

void KelGrid::setCurrentLine(const Value& av_Column, const Value& av_Value)
{
    setData(Row(), av_Column, av_Value);
}

// ShowSelection applies the new mode at once: switching it off shrinks a range of several rows to
// the current row.
void KelGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    ShowSelection(true);
}

void KelGrid::setFreeSelect(bool on)
{
    m_freeSelect = on;
    ResetGrid();
}

bool KelGrid::WordWrap() const
{
    return Grid->wordWrap();
}

void KelGrid::setWordWrap(bool on)
{
    Grid->setWordWrap(on);
}

int KelGrid::OleDropMode() const
{
    return Grid->oleDropMode();
}

void KelGrid::setOleDropMode(int mode)
{
    Grid->setOleDropMode(mode);
}

// Sets each data row's height from the text of one column, as a number of lines times the height
// of a header line. False means that the column is unknown or that the work failed.
bool KelGrid::SetAutoRowHeight(const Value& av_Column)
{
    KelColumn* column = Columns(av_Column);
    if (!column)
        return false;
    return GridContract::orResult(false, [&] {
        QFont font(Grid->fontName());
        font.setPointSizeF(Grid->fontSize());
        const QFontMetrics metrics(font);
        const int lineWidth = Grid->gridLineWidth();
        const int headerHeight = Grid->rowHeight(0);
        const int rows = Rows();
        for (int r = 0; r < rows; ++r) {
            const QString text = column->GetData(r).toString();
            // Only a CR LF pair splits lines; a lone line feed stays inside its line. An empty
            // text still yields one line, so no row collapses to zero height.
            const QStringList lines = text.split(QStringLiteral("\r\n"));
            int lineCount = int(lines.size());
            const int width = column->Width();
            // Also guards the division below against a column of zero width.
            if (width > 0) {
                int widest = 0;
                for (const QString& line : lines)
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                const double twips =
                    Twips::fromPixelsX(widest) + Twips::fromPixelsX(lineWidth) + Twips::fromPixelsX(3);
                lineCount += int(std::nearbyint(twips)) / width;
            }
            // The header serves as the height of one line: with a header of 240 and a grid line of
            // 15, three lines give 765.
            const double height = (Twips::fromPixelsY(lineWidth) + headerHeight) * lineCount;
            Grid->setRowHeight(r + 1, int(std::nearbyint(height)));
        }
        return true;
    });
}

// Works in two stages. The highlight and the selected range are cleared under the mute, and only
// then does the current row move to the header, so the host's notice finds the rest already
// cleared. If the first stage fails, the current row is left where it is.
bool KelGrid::DeselectRow()
{
    const bool cleared = GridContract::orResult(false, [&] {
        const auto mute = internalUpdate(*this);
        Grid->setHighLight(Flex::HighlightNever);
        if (Grid->cols() > 0) {
            Grid->setCol(0);
            Grid->setColSel(0);
        }
        if (Grid->rows() > 0)
            Grid->setRowSel(0);
        return true;
    });
    if (!cleared)
        return false;
    return GridContract::orResult(false, [&] {
        // Unmuted on purpose: the host learns that no row is current any more.
        if (Grid->rows() > 0)
            Grid->setRow(0);
        return true;
    });
}

// Brings the selected range in line with the selection modes: without multi-select it shrinks to
// the current row, and without free select it is widened to whole rows. It does nothing while the
// header is current or the grid has no data rows.
void KelGrid::ShowSelection(bool ab_EnsureVisible)
{
    if (Row() < 0 || Grid->rows() <= 1 || Grid->cols() < 1)
        return;
    const auto mute = internalUpdate(*this);
    GridContract::orLog("ShowSelection", [&] {
        if (!m_multiSelect)
            Grid->setRowSel(Grid->row());
        if (m_freeSelect) {
            if (!m_multiSelect)
                Grid->setColSel(Grid->col());
            // DeselectRow switches the highlight off, so it has to be switched on again when a row
            // is selected.
            if (Grid->highLight() == Flex::HighlightNever)
                Grid->setHighLight(Flex::HighlightAlways);
            if (ab_EnsureVisible) {
                if (!Grid->rowIsVisible(Grid->row()))
                    Grid->setTopRow(Grid->row());
                if (!Grid->colIsVisible(Grid->col()))
                    Grid->setLeftCol(Grid->col());
            }
        } else if (Grid->colSel() == Grid->col()) {
            // Reached only while the range is one column wide; a row already widened is left as it
            // is, scrolling included. The far end of the row range is saved first and written back
            // last, because moving the current column can reset it.
            const int anchorRow = Grid->rowSel();
            Grid->setCol(0);
            Grid->setColSel(Grid->cols() - 1);
            Grid->setRowSel(anchorRow);
            if (ab_EnsureVisible) {
                // The row goes to the top when it is hidden, when the row below it is hidden, or
                // when it is the last row of a grid with more rows than m_visibleRows.
                const int row = Grid->row();
                if (!Grid->rowIsVisible(row))
                    ScrollRowToTop();
                else if (row + 1 < Grid->rows()) {
                    if (!Grid->rowIsVisible(row + 1))
                        ScrollRowToTop();
                } else if (Grid->rows() > m_visibleRows) {
                    ScrollRowToTop();
                }
            }
            if (Grid->highLight() == Flex::HighlightNever)
                Grid->setHighLight(Flex::HighlightAlways);
        }
    });
}

void KelGrid::ScrollRowToTop()
{
    if (Row() >= 0)
        Grid->setTopRow(Grid->row());
}

// The key is an array even for a single key column, with its values in the order of m_columnList.
// FindRowByKey compares by position, so both must walk the columns in the same order.
Value KelGrid::GetRowKey(int al_row) const
{
    if (!IsValidRow(al_row) || m_keyCount == 0)
        return Value();
    return GridContract::orResult(Value(), [&] {
        ValueList key;
        for (const auto& c : m_columnList)
            if (c->Key() && !c->IsSortSystemColumn)
                key.push_back(c->GetData(al_row));
        return Value(key);
    });
}

namespace {

// The key columns, in order; the sort system columns hold no key of their own.
std::vector<KelColumn*> keyColumnsOf(const std::vector<std::unique_ptr<KelColumn>>& columns)
{
    std::vector<KelColumn*> keys;
    for (const auto& c : columns)
        if (c->Key() && !c->IsSortSystemColumn)
            keys.push_back(c.get());
    return keys;
}

bool rowMatches(const std::vector<KelColumn*>& keyColumns, int row, const Value& key)
{
    for (int i = 0; i < int(keyColumns.size()); ++i) {
        const Value cell = keyColumns[size_t(i)]->GetData(row);
        // The caller must have checked that the key has as many values as there are key columns.
        // Adding lowerBound allows for an array that does not start at 0, and values are compared
        // as text, so the number 5 matches "5".
        const Value& wanted = key.at(key.lowerBound() + i);
        // A missing value (an empty date reads as null) matches only a missing value.
        if (cell.isNull() || wanted.isNull()) {
            if (!(cell.isNull() && wanted.isNull()))
                return false;
        } else if (cell.toString() != wanted.toString()) {
            return false;
        }
    }
    return true;
}

} // namespace

int KelGrid::FindRowByKey(const Value& av_Key, int al_StartRow) const
{
    return GridContract::orResult(-1, [&] {
        // A plain value is taken as a key of one column. A key with the wrong number of values
        // matches nothing, and neither does any key in a grid without key columns.
        const Value key = av_Key.isArray() ? av_Key : Value(ValueList{av_Key});
        if (key.count() != m_keyCount || m_keyCount == 0)
            return -1;
        const std::vector<KelColumn*> keyColumns = keyColumnsOf(m_columnList);
        const int rows = Rows();
        // A negative start is read as 0, and a start past the last row gives -1. To find the next
        // duplicate, pass the last hit plus one.
        for (int r = std::max(0, al_StartRow); r < rows; ++r)
            if (rowMatches(keyColumns, r, key))
                return r;
        return -1;
    });
}

bool KelGrid::RowHasKey(int al_row, const Value& av_Key) const
{
    if (!IsValidRow(al_row))
        return false;
    return GridContract::orResult(false, [&] {
        const Value key = av_Key.isArray() ? av_Key : Value(ValueList{av_Key});
        return key.count() == m_keyCount && m_keyCount != 0 &&
               rowMatches(keyColumnsOf(m_columnList), al_row, key);
    });
}

// The rows below move up by one, so a caller that removes several must go from the highest index
// down.
bool KelGrid::RemoveRow(int al_row)
{
    if (!IsValidRow(al_row))
        return false;
    return GridContract::orResult(false, [&] {
        // The last data row goes by sizing: an empty grid shows its header as a lone plain row.
        if (Rows() == 1)
            SetGridSize(0, Grid->cols());
        else
            Grid->removeItem(al_row + 1);
        return true;
    });
}
