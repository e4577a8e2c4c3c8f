// Sorting the rows the grid holds, never the request: by a header click (several columns with
// Ctrl), or by a host through Sort. The sort marks live in the columns; the surface reorders the
// rows, keyed on each column's hidden sort column where it has one.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <optional>

namespace {

const QString kLoadAndSort =
    QStringLiteral("#Not all records are loaded in grid. Load all records from server and sort?");

} // namespace

// Removes only the marks; the rows stay in the order of the last sort. A SortOrder of -1 means
// unsorted, while 0 and up give the column's rank among the sort columns.
void KelGrid::ClearSort()
{
    {
        const auto mute = internalUpdate(*this);
        for (const auto& c : m_columnList) {
            c->setSortDirection(KelColumn::SortNone);
            c->SortOrder = -1;
        }
    }
    ShowSelection(false);
}

int KelGrid::SortedColumnCount() const
{
    int count = 0;
    for (int index : m_columnMap)
        if (m_columnList.at(index - 1)->SortDirection() != KelColumn::SortNone)
            ++count;
    return count;
}

Value KelGrid::GetSortColumns() const
{
    const int n = SortedColumnCount();
    if (n == 0)
        return Value();
    return GridContract::orResult(Value(), [&] {
        // Slot k receives the 1-based m_columnList index of the column with rank k: if column 3
        // was marked first and column 1 second, the result is [3, 1]. This needs the ranks to run
        // from 0 without gaps, as SetSortColumn hands them out.
        Value positions{ValueList(size_t(n))};
        for (int index : m_columnMap) {
            const KelColumn* c = m_columnList.at(index - 1).get();
            if (c->SortOrder >= 0 && c->SortDirection() != KelColumn::SortNone)
                positions[c->SortOrder] = Value(index);
        }
        return positions;
    });
}

// The column data holds a column's ColumnIndex and travels with it, so this finds where a column
// stands after others have been moved.
int KelGrid::GridColumnByData(int data) const
{
    for (int c = 0; c < Grid->cols(); ++c)
        if (Grid->colData(c) == data)
            return c;
    return -1;
}

// Brings the sort columns to surface positions 0 to n - 1 in rank order, each replaced by its
// hidden sort column if it has one. Every position is looked up afresh, because each move shifts
// other columns.
bool KelGrid::ArrangeSortColumns(const Value& sortColumns, int n)
{
    for (int b = 0; b < n; ++b) {
        const KelColumn* column = m_columnList.at(sortColumns.at(b).toInt() - 1).get();
        if (column->SortSystemColumn)
            column = column->SortSystemColumn;
        const int at = GridColumnByData(column->ColumnIndex);
        if (at < 0)
            return false;
        Grid->setColPosition(at, b);
    }
    return true;
}

bool KelGrid::RestoreColumnPositions()
{
    // Filled from the right, so that later moves happen to the left of the columns already in
    // place. From the order 2, 0, 1, moving column 2 to the end gives 0, 1, 2 in one step.
    for (int i = Grid->cols() - 1; i >= 0; --i) {
        const int at = GridColumnByData(i);
        if (at < 0)
            return false;
        if (at != i)
            Grid->setColPosition(at, i);
    }
    return true;
}

// Only sets the marks; the rows move when ApplySort is called. True means that a mark was set, so
// adding a column that is already sorted gives false and keeps its direction. Without ab_Multi the
// marks of the other columns are cleared.
bool KelGrid::SetSortColumn(short ai_GridCol, int al_Direction, bool ab_Multi)
{
    // Total rows belong to the order the request gave: a sort would scatter them among the data.
    if (GivesTotals())
        return false;
    if (ai_GridCol >= 0 && !m_allDataLoaded) {
        // Yes loads the remaining rows first, No goes on with the rows already loaded, and Cancel
        // leaves the marks untouched.
        const int answer = ShowGridMessage(1, kLoadAndSort, MessageBox::vbYesNoCancel);
        if (answer == MessageBox::vbCancel)
            return false;
        if (answer == MessageBox::vbYes)
            FetchNextBlock(true);
    }
    bool result = false;
    {
        const auto freeze = redrawFreeze(*this);
        const auto mute = internalUpdate(*this);
        result = GridContract::orResult(false, [&] {
            CollapseMasterAll();
            int n = 0;
            int direction = al_Direction;
            if (ab_Multi) {
                n = SortedColumnCount();
                if (n > 0 && direction == KelColumn::SortNone) {
                    // A column added without a direction takes that of the rank 0 column, since
                    // ApplySort uses one direction for all of them.
                    for (int index : m_columnMap)
                        if (m_columnList.at(index - 1)->SortOrder == 0)
                            direction = m_columnList.at(index - 1)->SortDirection();
                }
            }
            bool changed = false;
            for (const auto& c : m_columnList) {
                if (c->ColumnIndex == ai_GridCol && !c->IsSortSystemColumn) {
                    if (ab_Multi) {
                        if (c->SortDirection() == KelColumn::SortNone) {
                            c->setSortDirection(
                                direction != KelColumn::SortNone ? direction : int(KelColumn::SortAscending));
                            // The count was taken before this column was marked, so it is the next
                            // free rank: with two columns sorted, the new one gets 2.
                            c->SortOrder = n;
                            changed = true;
                        }
                    } else {
                        // Without a given direction an ascending column turns descending, and any
                        // other becomes ascending.
                        if (direction != KelColumn::SortNone)
                            c->setSortDirection(direction);
                        else
                            c->setSortDirection(c->SortDirection() == KelColumn::SortAscending
                                                    ? KelColumn::SortDescending
                                                    : KelColumn::SortAscending);
                        c->SortOrder = 0;
                        changed = true;
                    }
                } else if (!ab_Multi) {
                    c->setSortDirection(KelColumn::SortNone);
                    c->SortOrder = -1;
                }
            }
            return changed;
        });
    }
    // Called after the freeze and the mute have ended, so that the host can learn that no row is
    // current.
    DeselectRow();
    return result;
}

// Sorts by the marks that SetSortColumn left. One column is handed to its own Sort; several are
// moved to the left edge, sorted as one range and moved back.
bool KelGrid::ApplySort()
{
    if (GivesTotals())
        return false;
    bool arranged = false;
    std::optional<bool> result;
    {
        const auto freeze = redrawFreeze(*this);
        const auto mute = internalUpdate(*this);
        // An empty optional stands for a body that failed, which is different from a body that ran
        // and returned false.
        result = GridContract::orResult(std::optional<bool>(), [&]() -> std::optional<bool> {
            const Value sortColumns = GetSortColumns();
            const int n = sortColumns.isArray() ? sortColumns.count() : 0;
            if (n == 0)
                return false;
            if (n == 1)
                return m_columnList.at(sortColumns.at(0).toInt() - 1)->Sort();
            arranged = ArrangeSortColumns(sortColumns, n);
            if (!arranged) {
                // A column that was not found leaves the ones moved before it out of place.
                RestoreColumnPositions();
                return false;
            }
            // The surface sorts by the selected columns, leftmost first. The row range is reduced
            // to one row because a wider one would limit the sort to those rows.
            Grid->setRowSel(Grid->row());
            Grid->setCol(0);
            Grid->setColSel(n - 1);
            const int direction = m_columnList.at(sortColumns.at(0).toInt() - 1)->SortDirection();
            if (direction == KelColumn::SortAscending)
                Grid->sort(Flex::SortGenericAscending);
            else if (direction == KelColumn::SortDescending)
                Grid->sort(Flex::SortGenericDescending);
            return RestoreColumnPositions();
        });
        if (!result) {
            // The failure came after the columns were arranged, so they are put back here, before
            // the redraw freeze ends.
            if (arranged)
                GridContract::orLog("ApplySort", [&] { RestoreColumnPositions(); });
            return false;
        }
    }
    DeselectRow();
    return *result;
}

// Replaces any earlier sort. The order of the array gives the ranks, and a column named twice
// keeps its first rank. An unknown column in the array ends the call with false before any row
// moves, though the columns before it stay marked.
bool KelGrid::Sort(const Value& av_columns, int au_Direction)
{
    if (GivesTotals())
        return false;
    ClearSort();
    if (av_columns.isArray()) {
        for (int i = av_columns.lowerBound(); i <= av_columns.upperBound(); ++i) {
            const KelColumn* column = Columns(av_columns.at(i));
            if (!column)
                return false;
            SetSortColumn(column->ColumnIndex, au_Direction, true);
        }
        return ApplySort();
    }
    const KelColumn* column = Columns(av_columns);
    if (!column)
        return false;
    // If the question about loading is cancelled, no mark is set, and ApplySort then finds no sort
    // columns and returns false.
    SetSortColumn(column->ColumnIndex, au_Direction, false);
    return ApplySort();
}

void KelGrid::HeaderClickSort(float x, bool ctrl)
{
    for (int c = 0; c < Grid->cols(); ++c) {
        // Takes the first column whose right edge lies beyond x: with widths 100 and 50 and the
        // first column at 0, x = 120 gives the second. A click past the last column does nothing.
        if (Grid->colPos(c) + Grid->colWidth(c) > x) {
            // Passes the column data, not c, because SetSortColumn compares with ColumnIndex.
            // SortNone lets it choose or flip the direction itself.
            if (SetSortColumn(short(Grid->colData(c)), KelColumn::SortNone, ctrl))
                ApplySort();
            return;
        }
    }
}
