// Sort marks of the columns. Header-click sorting and the master/detail double click are
// completed by their own parts.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"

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

void KelGrid::HeaderClickSort(float x, bool ctrl)
{
    Q_UNUSED(x);
    Q_UNUSED(ctrl);
}

bool KelGrid::MasterDetailDblClick()
{
    return false;
}
