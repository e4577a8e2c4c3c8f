// What the user does in the inner tree view: its reports become the control's events, expanding
// and double-clicking load children on demand, a click asks for the child count. Every handler
// here is an entry point from the event loop and catches what it raises.
#include "controls/tree/KelTreeView.h"

#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/Twips.h"

#include <cmath>

using namespace TreeViewCodes;

namespace {

constexpr int LeftButton = 1;

} // namespace

void KelTreeView::ExpandHandling(TreeNode* node)
{
    const int handle = node->handle();
    emit Expand(node);
    // The host's handler may have removed the node.
    if (TreeViewCtrl->nodeOfHandle(handle) != node)
        return;
    const NodeInfoPtr record = recordOf(node);
    if (!record)
        return;
    if (record->LoadType == LoadOnDemand && !record->mb_ChildrenLoaded)
        LoadLevel(LoadOnDemand, 0, record, GetNodeLevel(node) + 1);
}

void KelTreeView::ExpandNode(TreeNode* lo_node)
{
    if (!lo_node)
        return;
    const int handle = lo_node->handle();
    ExpandHandling(lo_node);
    if (TreeViewCtrl->nodeOfHandle(handle) == lo_node)
        lo_node->setExpanded(true);
}

void KelTreeView::TreeViewCtrl_Expand(TreeNode* node)
{
    try {
        ExpandHandling(node);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_Expand"));
    }
}

void KelTreeView::TreeViewCtrl_Collapse(TreeNode* node)
{
    try {
        emit Collapse(node);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_Collapse"));
    }
}

void KelTreeView::TreeViewCtrl_Click()
{
    try {
        emit Click();
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_Click"));
    }
}

void KelTreeView::TreeViewCtrl_DblClick()
{
    try {
        emit DblClick();
        TreeNode* node = SelectedItem();
        if (!node)
            return;
        const NodeInfoPtr record = recordOf(node);
        if (record && record->LoadType == LoadOnDemand && !record->mb_ChildrenLoaded)
            ExpandNode(node);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_DblClick"));
    }
}

void KelTreeView::TreeViewCtrl_NodeClick(TreeNode* node)
{
    try {
        const int handle = node->handle();
        emit NodeClick(node);
        if (TreeViewCtrl->nodeOfHandle(handle) != node)
            return;
        const NodeInfoPtr record = recordOf(node);
        if (record && record->LoadType == LoadOnDemand && !record->mb_ChildsCountDetected &&
            !record->mb_ChildrenLoaded)
            LoadLevel(LoadChildCount, 0, record, GetNodeLevel(node));
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_NodeClick"));
    }
}

void KelTreeView::TreeViewCtrl_KeyDown(short& keyCode, short& shift)
{
    try {
        emit KeyDown(keyCode, shift);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_KeyDown"));
    }
}

void KelTreeView::TreeViewCtrl_KeyPress(short& keyAscii)
{
    try {
        emit KeyPress(keyAscii);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_KeyPress"));
    }
}

void KelTreeView::TreeViewCtrl_KeyUp(short& keyCode, short& shift)
{
    try {
        emit KeyUp(keyCode, shift);
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_KeyUp"));
    }
}

void KelTreeView::TreeViewCtrl_MouseDown(int button, int, float x, float y)
{
    try {
        if (!(button & LeftButton))
            return;
        // Twips back to pixels, halves to even.
        const double tppX = Twips::fromPixelsX(1);
        const double tppY = Twips::fromPixelsY(1);
        TreeHitTestRecord hit;
        hit.x = int(std::nearbyint(x / tppX));
        hit.y = int(std::nearbyint(y / tppY));
        if (TreeHitTest(hit) == 0)
            return;
        if (hit.flags & TVHT_ONITEMBUTTON) {
            // The text lies to the right of the button; the view opens the node itself afterwards.
            TreeNode* node = TreeViewCtrl->nodeAt(QPoint(int(std::nearbyint((x + 16 * tppX) / tppX)), hit.y));
            if (node && !node->expanded())
                ExpandHandling(node);
        }
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_MouseDown"));
    }
}
