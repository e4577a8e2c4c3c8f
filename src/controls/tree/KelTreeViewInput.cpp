// What the user does in the inner tree view: its reports become the control's events, expanding
// and double-clicking load children on demand, a click asks for the child count. Every handler
// here is an entry point from the event loop and catches what it raises.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QMenu>
#include <cmath>

using namespace TreeViewCodes;

// Answers the tree view's mouse, click and key reports by emitting the matching signal first and
// then doing the control's own work, such as loading or toggling. A signal runs host code that may
// remove the node at hand, so the node's handle is taken before it and looked up again after it.
// Loading on demand goes through ExpandHandling into LoadLevel, and the flags on the node's record
// keep a repeated expand or click from loading again. ExpandHandling, ExpandNode and
// ToggleNodeCheck let exceptions pass to the handler that called them.
void KelTreeView::ExpandHandling(TreeNode* node)
{
    // Taken before the signal, because afterwards the pointer may only be compared, not followed,
    // until the lookup has confirmed it.
    const int handle = node->handle();
    emit Expand(node);
    // The host's handler may have removed the node.
    if (TreeViewCtrl->nodeOfHandle(handle) != node)
        return;
    const NodeInfoPtr record = recordOf(node);
    if (!record)
        return;
    // The children lie one level below the node, and depth starts at 0 for a load begun by the
    // user. BuildChildren sets mb_ChildrenLoaded even for an empty result, so a childless node is
    // asked about once.
    if (record->LoadType == LoadOnDemand && !record->mb_ChildrenLoaded)
        LoadLevel(LoadOnDemand, 0, record, GetNodeLevel(node) + 1);
}

// Expands from code: children are loaded before the node opens, and the second lookup covers a
// removal during the signal or the load.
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
        // Read after the signal, so a selection changed by the host's handler is the one that
        // counts.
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
        // The count is requested for the node's own level, not the one below as in ExpandHandling.
        // LoadLevel sets mb_ChildsCountDetected, so further clicks ask nothing.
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
        // Twips back to pixels, halves to even.
        const double tppX = Twips::fromPixelsX(1);
        // With 15 twips to a pixel, 37.5 twips are 2.5 pixels and become 2, while 52.5 are 3.5 and
        // become 4.
        const double tppY = Twips::fromPixelsY(1);
        const QPoint pixel(int(std::nearbyint(x / tppX)), int(std::nearbyint(y / tppY)));
        if (mb_UsePopup && (button & InputCodes::vbRightButton)) {
            TreeNode* selected = SelectedItem();
            int children = 0;
            if (selected) {
                children = selected->children();
                // No child nodes may just mean that they are not loaded yet, so the count kept by
                // an earlier LoadChildCount is shown instead.
                if (children == 0)
                    children = NodeInfo(selected)->ml_ChildCount;
            }
            MenuCountChildren->setText(GetLocalText(9, ms_Language) + QLatin1Char(' ') +
                                       QString::number(children));
            MenuCountAll->setText(GetLocalText(8, ms_Language) + QLatin1Char(' ') + QString::number(Count()));
            if (Checkboxes()) {
                int checked = 0;
                // Node numbers run from 1 to Count(). Partly checked nodes are not counted.
                for (int i = 1; i <= Count(); ++i)
                    checked += NodeInfo(Nodes(i))->ml_State == StateChecked ? 1 : 0;
                MenuCountChecked->setText(GetLocalText(10, ms_Language) + QLatin1Char(' ') +
                                          QString::number(checked));
            }
            BuildDataMenu(selected);
            MenuCheckBoxes->setChecked(Checkboxes());
            // Modal: the handler goes on when the menu is closed.
            MenuPopup->exec(TreeViewCtrl->viewport()->mapToGlobal(pixel));
        }
        // The buttons are bits of a mask, so a press can pass both this test and the one for the
        // menu.
        if (!(button & InputCodes::vbLeftButton))
            return;
        TreeHitTestRecord hit;
        hit.x = pixel.x();
        hit.y = pixel.y();
        if (TreeHitTest(hit) == 0)
            return;
        if (hit.flags & TVHT_ONITEMBUTTON) {
            // The text lies to the right of the button; the view opens the node itself afterwards.
            TreeNode* node = TreeViewCtrl->nodeAt(QPoint(pixel.x() + 16, pixel.y()));
            // Only a closed node is about to open. ExpandHandling is used rather than ExpandNode,
            // since the opening is left to the view.
            if (node && !node->expanded())
                ExpandHandling(node);
        } else if (hit.flags & TVHT_ONITEMSTATEICON) {
            ToggleNodeCheck(TreeViewCtrl->nodeAt(pixel));
        }
    } catch (...) {
        ReportEventError(QStringLiteral("TreeViewCtrl_MouseDown"));
    }
}

// Flips one node's check mark if the host allows it, and passes the result on to the ancestors.
void KelTreeView::ToggleNodeCheck(TreeNode* node)
{
    if (!node)
        return;
    const int handle = node->handle();
    // The state before the signal decides the toggle, even if the handler sets another one
    // meanwhile.
    const int state = NodeInfo(node)->ml_State;
    bool allow = true;
    emit BeforeNodeCheck(node, allow);
    if (!allow || TreeViewCtrl->nodeOfHandle(handle) != node)
        return;
    // A partly checked node becomes unchecked.
    SetNodeState(node, state == StateChecked || state == StatePartly ? StateUnchecked : StateChecked, true);
    // The ancestors follow the toggle also when the host's handler raises; its error is reported
    // after them.
    const auto recomputeAncestors = [&] {
        // The NodeCheck handler may have removed the node, and then there is nothing to start
        // from.
        if (TreeViewCtrl->nodeOfHandle(handle) == node)
            SetParentState(node);
    };
    try {
        emit NodeCheck(node);
    } catch (...) {
        recomputeAncestors();
        throw;
    }
    recomputeAncestors();
}

void KelTreeView::MenuFind_Click()
{
    try {
        setFindShow(!FindShow());
    } catch (...) {
        ReportEventError(QStringLiteral("MenuFind_Click"));
    }
}

void KelTreeView::MenuCheckBoxes_Click()
{
    try {
        // The item has flipped its own mark already.
        setCheckboxes(MenuCheckBoxes->isChecked());
    } catch (...) {
        ReportEventError(QStringLiteral("MenuCheckBoxes_Click"));
    }
}

void KelTreeView::MenuCheckAll_Click(int state)
{
    try {
        SetAllNodesState(state);
    } catch (...) {
        ReportEventError(QStringLiteral("MenuCheckAll_Click"));
    }
}

// Selects the node that belongs to a grid row by building the path of IDs from the top level down
// to ll_Level. For level 2 it reads three fields of the row, those of levels 0, 1 and 2. It gives
// false unless the first request is a cursor, the level is in range and a database is set.
bool KelTreeView::SelectNodeGridRequest(int ll_RowIndex, int ll_Level)
{
    if (!TreeValues::IsCursorRequest(TreeValues::LevelEntry(m_GridRequests, 0)) || ll_Level < 0 ||
        ll_Level >= ml_Levels || !m_db)
        return false;
    const int cursor = TreeValues::LevelEntry(m_GridRequests, 0).toInt();
    auto path = std::make_shared<::NodeInfo>();
    // The argument is the highest index, not the number of elements: ll_Level of 2 makes room for
    // 0 to 2.
    path->SetNodeDataSize(ll_Level);
    for (int i = 0; i <= ll_Level; ++i) {
        const QString field = i < ms_LevelIDFields.size() ? ms_LevelIDFields.at(i) : QString();
        path->SetData(i, m_db->GetFieldsAt(cursor, ll_RowIndex, Value(field)));
    }
    return SelectNodeByPath(path, true, false) != nullptr;
}
