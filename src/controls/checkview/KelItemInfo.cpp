/*
 * Reads and writes an item's data through one index that runs over the item's own row and then
 * over its list's common values. GetData and SetData both resolve the index through locate, so
 * they agree on what it addresses.
 */
#include "controls/checkview/KelItemInfo.h"

#include "controls/checkview/KelCheckList.h"

KelItemInfo::Place KelItemInfo::locate(int index, int& position) const
{
    // A row that is no array counts as empty: -1 makes the common values start at index 0.
    const int own = Data.isArray() ? Data.upperBound() : -1;
    if (index >= 0 && index <= own) {
        position = index;
        return Place::Own;
    }
    if (CheckList && CheckList->CommonRoleFields.isArray()) {
        const int common = CheckList->CommonRoleFields.upperBound();
        // With own bound 2 and common bound 1, indexes 3 and 4 become common positions 0 and 1.
        if (index > own && index <= own + 1 + common) {
            position = index - own - 1;
            return Place::Common;
        }
    }
    return Place::None;
}

Value KelItemInfo::GetData(int li_Index) const
{
    int position = 0;
    switch (locate(li_Index, position)) {
    case Place::Own:
        return Data.at(position);
    case Place::Common:
        return CheckList->CommonRoleValues.at(position);
    case Place::None:
        break;
    }
    return Value(QString());
}

void KelItemInfo::SetData(int li_Index, const Value& lv_Value)
{
    int position = 0;
    switch (locate(li_Index, position)) {
    case Place::Own:
        Data[position] = lv_Value;
        break;
    case Place::Common:
        CheckList->CommonRoleValues[position] = lv_Value;
        break;
    case Place::None:
        break;
    }
}

void KelItemInfo::Clear()
{
    CurrentChecked = false;
    OriginalChecked = false;
}
