// Rows a host adds, inserts and deletes after saving records, without going back to the database.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"

namespace {

Value asArray(const Value& v)
{
    return v.isArray() ? v : Value(ValueList{v});
}

} // namespace

bool KelGrid::AddLine(const Value& lv_Data)
{
    return GridContract::orResult(false, [&] {
        if (Rows() >= m_maxRows) {
            ShowRowLimitMessage();
            return false;
        }
        const Value values = asArray(lv_Data);
        bool result = false;
        if (Cols() > 0 && values.count() <= Cols()) {
            const int newRow = Rows();
            SetGridSize(newRow + 1, Grid->cols());
            result = fillNewRow(newRow, values);
        }
        UpdateRowCounter();
        ShowSelection(true);
        return result;
    });
}

// Stores the values in a freshly added row and makes it current; a row that could not take all its
// values is taken out again rather than left half filled.
bool KelGrid::fillNewRow(int al_row, const Value& values)
{
    bool result = true;
    for (int i = 0; i < values.count(); ++i) {
        const auto mute = internalUpdate(*this);
        result = Columns(Value(i))->SetData(al_row, values.at(values.lowerBound() + i)) && result;
    }
    if (result) {
        setRow(al_row);
    } else {
        const auto mute = internalUpdate(*this);
        RemoveRow(al_row);
    }
    return result;
}

bool KelGrid::InsertLine(int al_row, const Value& lv_Data)
{
    return GridContract::orResult(false, [&] {
        if (Rows() >= m_maxRows) {
            ShowRowLimitMessage();
            return false;
        }
        const Value values = asArray(lv_Data);
        bool result = false;
        if (Cols() > 0 && values.count() <= Cols() && al_row >= 0 && al_row <= Rows()) {
            {
                const auto mute = internalUpdate(*this);
                if (Rows() == 0)
                    // An empty grid shows its header as a lone plain row; sizing it to one data row fixes
                    // the header.
                    SetGridSize(1, Grid->cols());
                else if (al_row == Rows())
                    Grid->addItem(QString());
                else
                    Grid->addItem(QString(), al_row + 1);
            }
            result = fillNewRow(al_row, values);
        }
        UpdateRowCounter();
        ShowSelection(true);
        return result;
    });
}

bool KelGrid::DeleteSelectedLines()
{
    const int count = SelectedCount();
    if (count == 0)
        return true;
    const int first = GetSelectedRowIndex(0);
    const int last = GetSelectedRowIndex(count - 1);
    bool result = true;
    for (int r = first; r <= last; ++r) {
        result = RemoveRow(first);
        if (!result)
            break;
    }
    DeselectRow();
    UpdateRowCounter();
    return result;
}

bool KelGrid::DeleteLine(const Value& av_Key)
{
    const bool omitted = av_Key.isEmpty() || (av_Key.isString() && av_Key.toString().isEmpty());
    const int row = omitted ? Row() : FindRowByKey(av_Key, 0);
    const bool removed = RemoveRow(row);
    UpdateRowCounter();
    return removed;
}
