#pragma once

#include "platform/value/Value.h"

#include <vector>

// The column definitions the workspace hands to its grids: the action grid's sixteen and the
// shipment list's twenty-three, each a packed text ("®©" between the fields).
class WorkspaceColumns
{
public:
    static Value actionGrid();
    // The screen-text numbers of the action grid's titles in column order; 0 for a column whose
    // title stays empty.
    static std::vector<int> actionGridTitleTexts();
    static Value shipmentList();
};
