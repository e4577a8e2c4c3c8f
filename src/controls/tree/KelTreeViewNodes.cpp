// The node operations a host calls: adding and removing nodes, walks, loading the whole tree.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/TreeValues.h"
#include "platform/error/KelError.h"
#include "platform/error/NeverRaises.h"
#include "platform/error/ScopeGuard.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"

using TreeValues::LevelEntry;

int KelTreeView::Count() const
{
    return TreeViewCtrl->count();
}

TreeNode* KelTreeView::Nodes(int ll_NodeIndex) const
{
    return TreeViewCtrl->node(ll_NodeIndex);
}

// A null node gives a null record, which lets AddNode pass a missing parent straight through. A
// node that has no record raises a type mismatch instead, so callers can use the result for a real
// node without a test.
NodeInfoPtr KelTreeView::NodeInfo(TreeNode* lo_node) const
{
    if (!lo_node)
        return nullptr;
    const NodeInfoPtr record = recordOf(lo_node);
    if (!record)
        throw KelError::runtime(KelErrors::TypeMismatch, QStringLiteral("KelTreeView::NodeInfo"));
    return record;
}

// An error while asking the view counts as no selection. SelectedNodeRequest passes that null on
// and gets an empty value back.
TreeNode* KelTreeView::SelectedItem() const
{
    try {
        return TreeViewCtrl->selectedNode();
    } catch (...) {
        return nullptr;
    }
}

void KelTreeView::setSelectedItem(TreeNode* node)
{
    TreeViewCtrl->setSelectedNode(node);
}

// Builds the record in the default index layout: element 0 is the ID, 1 the parent's ID, 2 the
// text, and the host's extra values follow from 3. Two extras give SetNodeDataSize(5), so they
// land in elements 3 and 4 and element 5 stays Empty.
TreeNode* KelTreeView::AddNode(TreeNode* lo_parentNode, const Value& lv_Key, const QString& ls_Text,
                               short li_Image, short li_SelectedImage, int lut_LoadType, short,
                               const Value& lv_Value)
{
    auto record = std::make_shared<::NodeInfo>();
    record->mb_AutoLoaded = false;
    record->LoadType = lut_LoadType;
    if (lv_Value.isArray()) {
        const ValueList& extra = lv_Value.items();
        record->SetNodeDataSize(int(extra.size()) + 3);
        for (size_t i = 0; i < extra.size(); ++i)
            record->SetData(int(i) + 3, extra[i]);
    } else {
        record->SetNodeDataSize(3);
    }
    const NodeInfoPtr parent = NodeInfo(lo_parentNode);
    record->SetData(0, lv_Key);
    // Without a parent, element 1 stays Empty and the node gets level 0.
    if (parent)
        record->SetData(1, parent->IDValue());
    record->SetData(2, Value(ls_Text));
    record->ml_Level = parent ? parent->ml_Level + 1 : 0;

    auto levelImage = [&](short given, const Value& list) -> short {
        // An image number of 0 or more is taken as given. A negative one is replaced by the
        // level's entry, except below the configured levels, where no entry applies and the
        // negative number stays.
        if (given >= 0 || record->ml_Level >= ml_Levels)
            return given;
        return TreeValues::ShortValue(LevelEntry(list, record->ml_Level),
                                      QStringLiteral("KelTreeView::AddNode"));
    };
    // This must be set before the two image setters. With it false they would write into data
    // elements 3 and 4, over the host's extra values.
    record->DirectImages = true;
    record->setImageValue(levelImage(li_Image, m_Images));
    record->setSelectedImageValue(levelImage(li_SelectedImage, m_SelectedImages));

    // The change count has to be read before InsertNode, because SyncAddedNode is given the state
    // from before the insertion.
    const quint64 before = TreeViewCtrl->changes();
    TreeNode* node = InsertNode(lo_parentNode, record);
    SyncAddedNode(lo_parentNode, node, before);
    return node;
}

void KelTreeView::Clear(TreeNode* lo_node)
{
    SetBusyPointer(false);
    SetRedraw(0, false);
    ScopeGuard release([&] {
        SetRedraw(0, true);
        SetBusyPointer(true);
    });
    NeverRaises::run("kel.tree", "Clear", [&] {
        // The records are detached while the nodes still exist. A record can outlive its node
        // through a shared pointer, and its mo_Node must not point to a deleted node.
        DetachNodeInfos(lo_node);
        if (!lo_node) {
            // The top-level items go by message, each with its subtree.
            for (int root = TreeGetRootItem(); root; root = TreeGetRootItem()) {
                // The root is asked for again after each deletion. If a deletion fails the same
                // root would come back each time, so the loop has to stop here.
                if (!TreeDeleteItem(root))
                    break;
            }
        } else {
            TreeViewCtrl->removeNode(lo_node);
        }
    });
}

// Tells whether lo_parentNode is an ancestor at any depth; a node does not count as its own
// parent. A null lo_parentNode matches for every existing node, since the walk ends at a top-level
// node whose parent is null.
bool KelTreeView::IsParentNode(TreeNode* lo_node, TreeNode* lo_parentNode) const
{
    for (TreeNode* n = lo_node; n; n = n->parent()) {
        if (n->parent() == lo_parentNode)
            return true;
    }
    return false;
}

Value KelTreeView::GetChildNodesIDArray(TreeNode* lo_node)
{
    if (!lo_node)
        return Value();
    try {
        // The handle is taken before expanding, because afterwards the pointer may be stale. The
        // check below compares the pointer with the node found by handle before it touches the
        // node.
        const int handle = lo_node->handle();
        ExpandHandling(lo_node);
        // A host's Expand handler may have removed the node.
        if (TreeViewCtrl->nodeOfHandle(handle) != lo_node || lo_node->children() == 0)
            return Value();
        ValueList ids;
        for (TreeNode* child = lo_node->child(); child; child = child->next())
            ids.push_back(NodeInfo(child)->IDValue());
        return Value(ids);
    } catch (...) {
        return Value();
    }
}

bool KelTreeView::LoadTree(int lut_LoadType)
{
    SetBusyPointer(false);
    SetRedraw(0, false);
    ScopeGuard release([&] {
        SetRedraw(0, true);
        SetBusyPointer(true);
    });
    try {
        // An unknown load type is refused before Clear, so the present tree and ml_LoadType stay
        // as they were.
        if (lut_LoadType < LoadJoined || lut_LoadType > LoadOnDemand)
            return false;
        Clear();
        ml_LoadType = lut_LoadType;
        // A refused request or an error anywhere in the load makes the answer false, so that the
        // host can say so; the nodes placed before it stay.
        const int failuresBefore = ml_LoadFailures;
        const bool loaded = LoadLevel(lut_LoadType, 0, nullptr, 0);
        return loaded && ml_LoadFailures == failuresBefore;
    } catch (...) {
        return false;
    }
}
