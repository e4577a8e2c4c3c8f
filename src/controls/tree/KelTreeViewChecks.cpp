// Check states: the state of a node is kept in its record and drawn as the state image of its
// native item (bits 12 to 15 of the item state).
#include "controls/tree/KelTreeView.h"

#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"

using namespace TreeViewCodes;

// Keeps a check state per node, draws it, and turns the checked nodes into one grid request.
// SetNodeState is the single writer here: it updates the native item and the record together, so
// the two agree. Setting a node with its children pushes a state down, while SetParentState
// carries the result up to the ancestors and has to run after it. CheckedNodesRequests then reads
// only the records, from the roots down.
void KelTreeView::SetNodeState(TreeNode* lo_node, int ll_State, bool lb_Children)
{
    const NodeInfoPtr record = NodeInfo(lo_node);
    TreeItemRecord item;
    item.mask = TVIF_STATE | TVIF_HANDLE;
    item.hItem = record->hItem;
    item.state = quint32(ll_State) << StateImageShift;
    // The mask takes in bit 12 and all above it, so the old image index is replaced, not merged
    // with the new one.
    item.stateMask = 0xFFFFF000u;
    TreeSetItem(item);
    record->ml_State = ll_State;
    if (lb_Children) {
        for (TreeNode* child = lo_node->child(); child; child = child->next())
            SetNodeState(child, ll_State, true);
    }
}

bool KelTreeView::Checkboxes() const
{
    // No flag is kept: the boxes count as on while a state image list is attached.
    return TreeGetImageList(TVSIL_STATE) != nullptr;
}

void KelTreeView::setCheckboxes(bool on)
{
    MenuCountChecked->setVisible(on);
    MenuCheckAll->setVisible(on);
    MenuUnCheckAll->setVisible(on);
    // The boxes are the state images of the control's own list; the states stay in the records.
    TreeSetImageList(on ? ImageListCtrl : nullptr, TVSIL_STATE);
    emit CheckboxesChange(on);
}

void KelTreeView::setAllowCheckboxes(bool allow)
{
    MenuCheckBoxes->setVisible(allow);
    MenuCheckAll->setVisible(allow);
    MenuUnCheckAll->setVisible(allow);
}

void KelTreeView::CheckAll()
{
    SetAllNodesState(StateChecked);
}

void KelTreeView::UnCheckAll()
{
    SetAllNodesState(StateUnchecked);
}

void KelTreeView::SetAllNodesState(int ll_State)
{
    // Node numbers start at 1. The loop reaches the children itself, so it asks for no recursion.
    for (int i = 1; i <= TreeViewCtrl->count(); ++i)
        SetNodeState(TreeViewCtrl->node(i), ll_State, false);
}

// Works from the parent to the root, because each ancestor is judged by the states just stored one
// level below. Children checked and unchecked give StatePartly, which then makes the grandparent
// partly checked too.
void KelTreeView::SetParentState(TreeNode* lo_ChildNode)
{
    for (TreeNode* parent = lo_ChildNode ? lo_ChildNode->parent() : nullptr; parent;
         parent = parent->parent()) {
        bool allUnchecked = true;
        bool allChecked = true;
        for (TreeNode* child = parent->child(); child; child = child->next()) {
            const int state = NodeInfo(child)->ml_State;
            allUnchecked = allUnchecked && state == StateUnchecked;
            allChecked = allChecked && state == StateChecked;
        }
        SetNodeState(parent, allUnchecked ? StateUnchecked : (allChecked ? StateChecked : StatePartly),
                     false);
    }
}

Value KelTreeView::CheckedNodesRequests(bool lb_CountRequest)
{
    if (!Checkboxes() || ml_Levels <= 0)
        return Value();
    const bool listMode = !TreeValues::IsCursorRequest(TreeValues::LevelEntry(m_GridRequests, 0));
    // The list starts with one blank element, so the first request lands at index 1 and element 0
    // stays blank.
    Value result = listMode ? Value(ValueList(1)) : Value(0);
    const int taken = CollectCheckedRequests(result, nullptr, listMode, lb_CountRequest);
    return taken > 0 ? result : Value();
}

int KelTreeView::CollectCheckedRequests(Value& result, TreeNode* node, bool listMode, bool countRequest)
{
    if (!node) {
        int sum = 0;
        for (TreeNode* n = GetFirstRootNode(); n; n = n->next())
            sum += CollectCheckedRequests(result, n, listMode, countRequest);
        return sum;
    }
    const int state = NodeInfo(node)->ml_State;
    if (state == StatePartly) {
        int sum = 0;
        for (TreeNode* child = node->child(); child; child = child->next())
            sum += CollectCheckedRequests(result, child, listMode, countRequest);
        return sum;
    }
    if (state != StateChecked)
        return 0;
    // A checked node stands for its whole subtree, loaded or not.
    if (listMode) {
        const int upper = result.upperBound() + 1;
        result.redimPreserve(0, upper);
        result[upper] = GetNodeGridRequest(node, countRequest);
    } else {
        const int cursor = GetNodeGridRequest(node, false).toInt();
        // Cursor 0 means nothing gathered yet; a node whose cursor is 0 leaves the result
        // unchanged.
        if (result.toInt() == 0)
            result = Value(cursor);
        else if (cursor != 0)
            result = Value(m_db->JoinOr(cursor, result.toInt(), true));
    }
    return 1;
}
