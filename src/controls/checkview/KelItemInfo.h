#pragma once

#include "platform/value/Value.h"

class KelCheckList;

// One item of a role list: its row of data fields and its two marks. Every member is public, as
// hosts read and write them directly.
//
// A data index addresses the row's own fields first (0 to the upper bound of Data) and then the
// list's common role values, which follow them; any other index addresses nothing.
class KelItemInfo
{
public:
    // The mark as the user sees it now.
    bool CurrentChecked = false;
    // The mark as the database holds it: set by loading and by a save that commits.
    bool OriginalChecked = false;
    // The user may not change this item's mark; the row is shown in gray.
    bool ReadOnly = false;
    // The list that holds the item; none once that list is gone.
    KelCheckList* CheckList = nullptr;
    // The row: a 0-based array, one value per name of the list's DataFields.
    Value Data;

    // The value at the data index; the empty text where the index addresses nothing. An index in
    // the common range beyond the list's common values raises "Subscript out of range".
    Value GetData(int li_Index) const;
    // Stores the value at the data index. A common index changes the value for every item of the
    // list; an index that addresses nothing changes nothing.
    void SetData(int li_Index, const Value& lv_Value);
    // Both marks off.
    void Clear();

private:
    enum class Place
    {
        None,
        Own,
        Common
    };
    // Where the index points, and the position within that array.
    Place locate(int index, int& position) const;
};
