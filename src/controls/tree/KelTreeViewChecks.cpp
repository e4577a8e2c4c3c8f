// Check states: the state of a node is kept in its record and drawn as the state image of its
// native item (bits 12 to 15 of the item state).
#include "controls/tree/KelTreeView.h"

#include "platform/treeview/TreeNode.h"

using namespace TreeViewCodes;

void KelTreeView::SetNodeState(TreeNode* lo_node, int ll_State, bool lb_Children)
{
    const NodeInfoPtr record = NodeInfo(lo_node);
    TreeItemRecord item;
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = record->hItem;
    item.state = quint32(ll_State) << StateImageShift;
    item.stateMask = 0xFFFFF000u;
    TreeSetItem(item);
    record->ml_State = ll_State;
    if (lb_Children) {
        for (TreeNode* child = lo_node->child(); child; child = child->next())
            SetNodeState(child, ll_State, true);
    }
}
