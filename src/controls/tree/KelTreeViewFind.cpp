// Find: searches fill the found list with node records or ID paths, and FindNext shows them one
// after the other, walking a path from the top so that on-demand levels load on the way. The same
// path walk keeps the expanded, checked and selected nodes across Refresh.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/RequestTemplate.h"
#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/MessageBox.h"

using TreeValues::IsBlankValue;
using TreeValues::IsCursorRequest;
using TreeValues::LevelEntry;

// Searches the tree or its data source, keeps the hits in a list and shows them one by one. Find
// and FindSQL both empty mo_FoundNodes, set the index back to 1, fill the list and end in
// FindNext, which moves the index on. A hit is either a loaded node's record or a bare path of
// IDs, and SelectNodeByPath turns both into a node. Refresh uses the same paths: it collects them
// before the reload and walks them again afterwards.
NodeInfoPtr KelTreeView::FoundNodeInfo() const
{
    const int index = ml_FoundNodeInfoIndex;
    // FindNext leaves the index one past the record it showed, and the index counts from 1. After
    // the first hit the index is 2 and the record is element 0, hence the subtraction of 2 and the
    // upper limit of size plus 1.
    if (index < 2 || index > int(mo_FoundNodes.size()) + 1)
        return nullptr;
    return mo_FoundNodes[size_t(index - 2)];
}

void KelTreeView::setFoundNodeInfoIndex(int index)
{
    // Sets the record FindNext tries next; a number outside the list is ignored and the old
    // position stays.
    if (index >= 1 && index <= int(mo_FoundNodes.size()))
        ml_FoundNodeInfoIndex = index;
}

bool KelTreeView::Find(const Value& lv_Value, int ll_NodeDataIndex, TreeNode* lo_parentNode, int ll_Level)
{
    SetBusyPointer(false);
    // The guard puts the pointer back on each way out, the exception path included.
    ScopeGuard restore([&] { SetBusyPointer(true); });
    try {
        ml_FoundNodeInfoIndex = 1;
        mo_FoundNodes.clear();
        // With on-demand loading, deeper nodes may not be in the tree yet, so a search from the
        // top is made in the cursor. Level 0, or a given start node, is searched among the loaded
        // nodes.
        if (ml_LoadType == LoadOnDemand && ll_Level != 0 && !lo_parentNode && CursorMode())
            SearchCursorLevels(LevelEntry(m_NodeRequests, 0).toInt(), lv_Value, ll_NodeDataIndex, ll_Level);
        else
            CollectMatchingNodes(lv_Value, ll_NodeDataIndex, lo_parentNode, ll_Level);
        return FindNext();
    } catch (...) {
        return false;
    }
}

// Visits a node before its children, so hits are listed in tree order. A negative level means all
// levels, and a null node means all roots.
void KelTreeView::CollectMatchingNodes(const Value& value, int dataIndex, TreeNode* node, int level)
{
    if (value.isBlank())
        return;
    if (!node) {
        for (TreeNode* n = GetFirstRootNode(); n; n = n->next())
            CollectMatchingNodes(value, dataIndex, n, level);
        return;
    }
    const NodeInfoPtr record = NodeInfo(node);
    // Children lie deeper still, so the whole branch can be left out.
    if (level >= 0 && record->ml_Level > level)
        return;
    if (level < 0 || record->ml_Level == level) {
        const QString sought = value.toString();
        bool match = false;
        // Without a data index the sought text may stand anywhere in the caption; with one, the
        // whole element must equal it. Case is ignored both times.
        if (dataIndex < 0) {
            match = node->text().contains(sought, Qt::CaseInsensitive);
        } else {
            // A Null element matches nothing rather than ending the search.
            const Value element = record->GetData(dataIndex);
            match = !element.isNull() && element.toString().compare(sought, Qt::CaseInsensitive) == 0;
        }
        if (match)
            mo_FoundNodes.push_back(record);
    }
    for (TreeNode* child = node->child(); child; child = child->next())
        CollectMatchingNodes(value, dataIndex, child, level);
}

void KelTreeView::SearchCursorLevels(int cursor, const Value& value, int dataIndex, int level)
{
    if (value.isBlank() || cursor == 0 || !m_db)
        return;
    for (int j = 0; j < ml_Levels; ++j) {
        if (level != -1 && j != level)
            continue;
        // Each level owns two columns of the cursor, the ID in the even one. For level 1 that is
        // column 2, or column 3 when data index 2 is sought.
        const int column = dataIndex == 2 ? 2 * j + 1 : 2 * j;
        ValueList columns;
        // Takes the columns of this level and those above it, 0 to 3 for level 1, so rows that
        // differ only further down give one path.
        for (int c = 0; c <= 2 * j + 1; ++c)
            columns.push_back(Value(c));
        const int distinct = m_db->Distinct(cursor, Value(columns));
        ScopeGuard closeDistinct([&] { m_db->Close(distinct); });
        const int filtered = m_db->Filter(distinct, column, QStringLiteral("begin"), value, 1);
        // Guards run in reverse order, so the filtered cursor is closed before the one it was made
        // from, on each turn of the loop and also when a call throws.
        ScopeGuard closeFiltered([&] { m_db->Close(filtered); });
        for (int r = 0; r < m_db->RowCount(filtered); ++r) {
            // The hit is a path rather than a node: element i holds the ID at level i, which
            // SelectNodeByPath follows from the top.
            auto path = std::make_shared<::NodeInfo>();
            path->SetNodeDataSize(j);
            for (int i = 0; i <= j; ++i)
                path->SetData(i, m_db->GetFieldsAt(filtered, r, Value(2 * i)));
            mo_FoundNodes.push_back(std::move(path));
        }
    }
}

bool KelTreeView::FindSQL(const Value& lv_Value, int ll_Level)
{
    SetBusyPointer(false);
    ScopeGuard restore([&] { SetBusyPointer(true); });
    try {
        mo_FoundNodes.clear();
        ml_FoundNodeInfoIndex = 1;
        if (!lv_Value.isNull() && !lv_Value.isEmpty()) {
            NodeInfoPtr templ;
            for (int j = 0; j < ml_Levels; ++j) {
                if (ll_Level != -1 && j != ll_Level)
                    continue;
                Value request(LevelEntry(m_FindRequests, j).toString());
                if (!templ)
                    templ = std::make_shared<::NodeInfo>();
                int loadType = LoadFind;
                emit TreeNodesLoad(loadType, nullptr, 0, request, templ);
                // The find text goes in as element 0, a literal like every other value.
                const QString filled =
                    RequestTemplate::fill(request.toString(), [&](int level, int index) -> const Value* {
                        // Only level -1, index 0 stands for the find text; a null pointer is the
                        // answer for any other placeholder.
                        return level == -1 && index == 0 ? &lv_Value : nullptr;
                    });
                // A level whose filled request is empty adds no hits, and the search goes on with
                // the next level.
                if (!filled.isEmpty())
                    ReadRequest(mo_FoundNodes, Value(filled), templ, LoadFind);
            }
        }
        return FindNext();
    } catch (...) {
        return false;
    }
}

bool KelTreeView::FindNext()
{
    SetBusyPointer(false);
    ScopeGuard restore([&] { SetBusyPointer(true); });
    bool shown = false;
    try {
        // An empty list ends quietly with false; the message below is for a list that has been run
        // through.
        if (mo_FoundNodes.empty())
            return false;
        while (ml_FoundNodeInfoIndex >= 1 && ml_FoundNodeInfoIndex <= int(mo_FoundNodes.size())) {
            // The list may change under a host's handler: hold the record.
            const NodeInfoPtr record = mo_FoundNodes[size_t(ml_FoundNodeInfoIndex - 1)];
            TreeNode* node = SelectNodeByPath(record, true, false);
            // The index moves before the signal, so a handler that reads FoundNodeInfo gets the
            // record just shown. It also moves when the path led nowhere, which lets the loop skip
            // that record.
            ++ml_FoundNodeInfoIndex;
            if (node) {
                // Shown is shown, whatever the host's handler does next.
                shown = true;
                emit NodeClick(node);
                return true;
            }
        }
        MessageBox::show(GetLocalText(14, ms_Language), MessageBox::vbOKOnly);
    } catch (...) {
    }
    return shown;
}

TreeNode* KelTreeView::SelectNodeByPath(const NodeInfoPtr& record, bool select, bool expand)
{
    if (!record)
        return nullptr;
    // A record tied to a loaded node needs no walk; only bare ID paths go on below.
    if (record->mo_Node) {
        setSelectedItem(record->mo_Node);
        return record->mo_Node;
    }
    TreeNode* node = nullptr;
    const int last = std::min(ml_Levels - 1, record->Length());
    for (int c = 0; c <= last; ++c) {
        const Value id = record->GetData(c);
        TreeNode* found = nullptr;
        if (IsBlankValue(id)) {
            // A 0 may pad a path that ends early, or be a real ID: it counts as an ID where a
            // node carries it, and ends the path where none does.
            if (id.isEmpty() || id.isNull() || id.isString())
                break;
            found = FindNodeByID(id, node, c);
            if (!found)
                break;
        } else {
            found = FindNodeByID(id, node, c);
            if (!found) {
                // A missing real ID makes the whole path fail, unlike a 0 that no node carries.
                // The path 5, 7, 0 can end at node 7, but 5, 9 without a node 9 gives null and not
                // node 5.
                node = nullptr;
                break;
            }
        }
        node = found;
        // The handle is taken while the node surely exists. After the expand step only the handle
        // and the pointer value are compared, so a removed node is not touched.
        const int handle = node->handle();
        ExpandHandling(node);
        // A host's Expand handler may have removed the node.
        if (TreeViewCtrl->nodeOfHandle(handle) != node) {
            node = nullptr;
            break;
        }
        if (expand)
            node->setExpanded(true);
    }
    if (node && select)
        setSelectedItem(node);
    return node;
}

TreeNode* KelTreeView::FindNodeByID(const Value& id, TreeNode* parentNode, int level) const
{
    // Null and Empty find nothing, but 0 is looked up like other IDs; SelectNodeByPath relies on
    // this for its padded paths.
    if (id.isNull() || id.isEmpty())
        return nullptr;
    for (int i = 1; i <= TreeViewCtrl->count(); ++i) {
        TreeNode* n = TreeViewCtrl->node(i);
        const NodeInfoPtr r = recordOf(n);
        if (!r || !TreeValues::SameText(r->IDValue(), id))
            continue;
        // The same ID may occur in other branches or levels, so the parent and the level narrow
        // the match. A null parent or a negative level leaves that test out.
        if (parentNode && !IsParentNode(n, parentNode))
            continue;
        if (level >= 0 && r->ml_Level != level)
            continue;
        return n;
    }
    return nullptr;
}

NodeInfoPtr KelTreeView::GetNodeIDPath(TreeNode* node) const
{
    // No node gives no path, which Refresh takes as nothing selected.
    if (!node)
        return nullptr;
    const NodeInfoPtr record = NodeInfo(node);
    auto path = std::make_shared<::NodeInfo>();
    path->SetNodeDataSize(record->ml_Level);
    for (TreeNode* n = node; n; n = n->parent()) {
        const NodeInfoPtr r = NodeInfo(n);
        // The level is the slot, so climbing from a node at level 2 fills elements 2, 1 and 0 and
        // the path still reads from the top.
        path->SetData(r->ml_Level, r->IDValue());
    }
    return path;
}

// ---- Keeping the tree's state across a reload ------------------------------------------------------

bool KelTreeView::HasExpandedChild(TreeNode* node) const
{
    for (TreeNode* child = node->child(); child; child = child->next()) {
        if (child->expanded())
            return true;
    }
    return false;
}

void KelTreeView::CollectExpandedPaths(TreeNode* node, RecordList& paths) const
{
    if (!node) {
        for (TreeNode* n = GetFirstRootNode(); n; n = n->next())
            CollectExpandedPaths(n, paths);
        return;
    }
    if (!node->expanded())
        return;
    // Only the deepest expanded nodes are noted, since walking their paths opens the ancestors
    // again. If A and its child B are expanded, the path A, B is enough.
    if (HasExpandedChild(node)) {
        for (TreeNode* child = node->child(); child; child = child->next())
            CollectExpandedPaths(child, paths);
    } else {
        paths.push_back(GetNodeIDPath(node));
    }
}

void KelTreeView::CollectCheckedPaths(TreeNode* node, RecordList& paths) const
{
    if (!node) {
        for (TreeNode* n = GetFirstRootNode(); n; n = n->next())
            CollectCheckedPaths(n, paths);
        return;
    }
    // A checked node is noted without its children, and a partly checked one only through its
    // children: the restore marks whole subtrees and works out the ancestors anew.
    const int state = NodeInfo(node)->ml_State;
    if (state == StatePartly) {
        for (TreeNode* child = node->child(); child; child = child->next())
            CollectCheckedPaths(child, paths);
    } else if (state == StateChecked) {
        paths.push_back(GetNodeIDPath(node));
    }
}

void KelTreeView::RestoreExpandedPaths(const RecordList& paths)
{
    SetRedraw(0, false);
    ScopeGuard release([&] { SetRedraw(0, true); });
    for (const NodeInfoPtr& path : paths)
        SelectNodeByPath(path, false, true);
}

void KelTreeView::RestoreCheckedPaths(const RecordList& paths)
{
    SetRedraw(0, false);
    ScopeGuard release([&] { SetRedraw(0, true); });
    for (const NodeInfoPtr& path : paths) {
        if (TreeNode* node = SelectNodeByPath(path, false, false)) {
            // The subtree is marked first, then the ancestors are recomputed from it.
            SetNodeState(node, StateChecked, true);
            SetParentState(node);
        }
    }
}

bool KelTreeView::Refresh()
{
    SetBusyPointer(false);
    ScopeGuard restore([&] { SetBusyPointer(true); });
    bool result = false;
    try {
        // All paths must be taken before LoadTree, because they are read from the nodes and
        // records of the present tree.
        const NodeInfoPtr selected = GetNodeIDPath(SelectedItem());
        RecordList expanded;
        CollectExpandedPaths(nullptr, expanded);
        RecordList checked;
        CollectCheckedPaths(nullptr, checked);
        // The answer is stored before the restore steps, so an exception in those does not change
        // what the caller is told about the load.
        result = LoadTree(ml_LoadType);
        RestoreExpandedPaths(expanded);
        RestoreCheckedPaths(checked);
        // The selection comes last, after the other walks. If its path no longer leads to a node,
        // nothing stays selected.
        if (selected && !SelectNodeByPath(selected, true, false))
            setSelectedItem(nullptr);
        if (TreeNode* node = SelectedItem())
            emit NodeClick(node);
    } catch (...) {
    }
    return result;
}
