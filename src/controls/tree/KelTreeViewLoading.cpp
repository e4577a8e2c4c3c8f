// The loading engine: one level read and placed by its load type, levels below loaded depth first,
// nodes inserted with their records, images and first check state.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/TreeValues.h"
#include "platform/error/ScopeGuard.h"
#include "platform/treeview/ImageList.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/MessageBox.h"

#include <QHash>

using namespace TreeViewCodes;
using TreeValues::LevelEntry;
using TreeValues::ShortValue;

namespace {

constexpr int MaxDepth = 50;

} // namespace

bool KelTreeView::LoadLevel(int loadType, int depth, NodeInfoPtr parent, int level)
{
    SetBusyPointer(false);
    ScopeGuard restore([&] { SetBusyPointer(true); });
    bool result = true;
    try {
        if (depth >= MaxDepth) {
            MessageBox::show(QStringLiteral("Maximum recursion level reached.Loading tree nodes stopped."),
                             MessageBox::vbOKOnly);
            return false;
        }
        if (loadType == LoadNothing)
            return result;
        if (!parent && level == 0) {
            parent = std::make_shared<::NodeInfo>();
            parent->SetNodeDataSize(3);
            parent->setIDValue(m_RootValue);
            parent->ml_Level = -1;
        }

        auto templ = std::make_shared<::NodeInfo>();
        Value request;
        if (ml_Levels > 0 && level >= 0 && level < ml_Levels) {
            templ->LoadType = (loadType == LoadJoined || loadType == LoadByParentID) ? 0 : loadType;
            request = GetLevelRequest(level, parent, loadType);
            templ->DirectImages = true;
            templ->setImageValue(ShortValue(LevelEntry(m_Images, level)));
            templ->setSelectedImageValue(ShortValue(LevelEntry(m_SelectedImages, level)));
            templ->ml_Level = level;
            templ->mo_Node = parent ? parent->mo_Node : nullptr;
        }
        if (request.isString())
            emit TreeNodesLoad(loadType, parent, level, request, templ);

        RecordList list;
        if (!ReadRequest(list, request, templ, loadType))
            ++ml_LoadFailures;
        TreeNode* parentNode = parent ? parent->mo_Node : nullptr;
        switch (loadType) {
        case LoadJoined:
            BuildJoinedLevels(list, parentNode);
            emit TreeNodesLoaded(loadType, parent, level, request);
            break;
        case LoadByParentID:
            BuildByParentID(list, parentNode);
            emit TreeNodesLoaded(loadType, parent, level, request);
            break;
        case LoadByLevel: {
            BuildLevelByParentID(list, level);
            emit TreeNodesLoaded(loadType, parent, level, request);
            bool nextLevel = false;
            for (const NodeInfoPtr& r : list) {
                if (!r->mo_Node)
                    continue;
                if (r->LoadType == LoadPerParent || r->LoadType == LoadByParentID) {
                    result = LoadLevel(r->LoadType, depth + 1, r, level + 1);
                    if (!result)
                        break;
                }
                nextLevel = nextLevel || r->LoadType == LoadByLevel;
            }
            if (nextLevel && result)
                result = LoadLevel(LoadByLevel, depth + 1, nullptr, level + 1);
            break;
        }
        case LoadPerParent:
        case LoadOnDemand:
            BuildChildren(list, parentNode);
            emit TreeNodesLoaded(loadType, parent, level, request);
            for (const NodeInfoPtr& r : list) {
                if (!r->mo_Node)
                    continue;
                const bool atOnce = (r->LoadType == LoadOnDemand && level < ml_StartDemandLevel - 1) ||
                                    r->LoadType == LoadPerParent || r->LoadType == LoadByParentID;
                if (atOnce) {
                    result = LoadLevel(r->LoadType, depth + 1, r, level + 1);
                    if (!result)
                        break;
                }
            }
            break;
        case LoadChildCount:
            if (parent)
                parent->mb_ChildsCountDetected = true;
            if (!list.empty()) {
                const Value count = list.front()->GetData(0);
                if (count.isNumeric() && !count.isEmpty()) {
                    SetSelectedHasChildren(count.toDouble() > 0);
                    if (parent)
                        parent->ml_ChildCount = count.toInt();
                }
            }
            break;
        default:
            // Read, but nothing is placed.
            break;
        }
    } catch (...) {
        // The nodes placed so far stay; the load as a whole is reported as failed.
        ++ml_LoadFailures;
    }
    return result;
}

void KelTreeView::BuildJoinedLevels(RecordList& list, TreeNode* parentNode)
{
    std::vector<Value> lastId(size_t(std::max(0, ml_Levels)), Value::null());
    std::vector<TreeNode*> parents(size_t(std::max(0, ml_Levels)) + 1, nullptr);
    parents[0] = parentNode;
    for (const NodeInfoPtr& row : list) {
        bool rowChanged = false;
        for (int level = 0; level < ml_Levels; ++level) {
            const int offset = GetLevelOffset(level);
            const Value id = row->GetData(offset);
            Value& last = lastId[size_t(level)];
            // A Null ID never differs from the one before.
            const bool differs =
                last.isNull() || rowChanged || (!id.isNull() && !TreeValues::SameValue(id, last));
            if (!differs)
                continue;
            rowChanged = true;
            const int size = LevelEntry(m_NodeDataSizes, level).toInt();
            if (size <= 0)
                continue;
            auto record = std::make_shared<::NodeInfo>();
            record->SetNodeDataSize(size - 1);
            for (int i = 0; i < size; ++i)
                record->SetData(i, row->GetData(offset + i));
            record->DirectImages = true;
            record->TextIndex = 1;
            record->ParentIDIndex = -1;
            record->setImageValue(ShortValue(LevelEntry(m_Images, level)));
            record->setSelectedImageValue(ShortValue(LevelEntry(m_SelectedImages, level)));
            record->ml_Level = level;
            record->LoadType = 0;
            TreeNode* node = InsertNode(parents[size_t(level)], record);
            last = id;
            parents[size_t(level) + 1] = node;
        }
    }
    SyncItemHandles(nullptr, StateUnchecked, false);
}

void KelTreeView::BuildByParentID(RecordList& list, TreeNode* parentNode)
{
    if (parentNode)
        NodeInfo(parentNode)->mb_ChildrenLoaded = true;
    bool placed = true;
    while (placed) {
        placed = false;
        for (auto it = list.begin(); it != list.end(); ++it) {
            const NodeInfoPtr& r = *it;
            const Value parentId = r->ParentIDValue();
            TreeNode* node = nullptr;
            if (!parentNode && TreeValues::SameValue(parentId, m_RootValue)) {
                node = InsertNode(nullptr, r);
            } else {
                for (int i = 1; i <= TreeViewCtrl->count(); ++i) {
                    TreeNode* candidate = TreeViewCtrl->node(i);
                    if (parentNode && candidate != parentNode && !IsParentNode(candidate, parentNode))
                        continue;
                    const NodeInfoPtr cr = recordOf(candidate);
                    if (cr && TreeValues::SameValue(cr->IDValue(), parentId)) {
                        node = InsertNode(candidate, r);
                        break;
                    }
                }
            }
            if (node) {
                list.erase(it);
                placed = true;
                break;
            }
        }
    }
    SyncItemHandles(parentNode, StateUnchecked, false);
}

void KelTreeView::BuildLevelByParentID(RecordList& list, int level)
{
    if (level == 0) {
        for (const NodeInfoPtr& r : list)
            InsertNode(nullptr, r);
    } else {
        std::vector<TreeNode*> parents;
        for (int i = 1; i <= TreeViewCtrl->count(); ++i) {
            TreeNode* n = TreeViewCtrl->node(i);
            if (GetNodeLevel(n) == level - 1)
                parents.push_back(n);
        }
        // Each parent's ID as text, once: the first parent (in the order of adding) that carries
        // a text takes the rows naming it. Null and arrays match nothing, as in SameText.
        QHash<QString, TreeNode*> parentOfId;
        if (!list.empty()) {
            for (TreeNode* p : parents) {
                const Value id = recordOf(p)->IDValue();
                if (id.isNull() || id.isArray())
                    continue;
                const QString text = id.toString();
                if (!parentOfId.contains(text))
                    parentOfId.insert(text, p);
            }
        }
        for (const NodeInfoPtr& r : list) {
            const Value parentId = r->ParentIDValue();
            if (parentId.isNull() || parentId.isArray())
                continue;
            if (TreeNode* p = parentOfId.value(parentId.toString()))
                InsertNode(p, r);
        }
    }
    SyncItemHandles(nullptr, StateUnchecked, false);
}

void KelTreeView::BuildChildren(RecordList& list, TreeNode* parentNode)
{
    NodeInfoPtr parentRecord = parentNode ? NodeInfo(parentNode) : nullptr;
    if (parentRecord)
        parentRecord->mb_ChildrenLoaded = true;
    for (const NodeInfoPtr& r : list)
        InsertNode(parentNode, r);
    // New children take their parent's check state.
    if (parentRecord)
        SyncItemHandles(parentNode, parentRecord->ml_State, false);
    else
        SyncItemHandles(nullptr, StateUnchecked, false);
}

TreeNode* KelTreeView::InsertNode(TreeNode* parentNode, const NodeInfoPtr& record)
{
    if (!record)
        return nullptr;
    if (mb_RemoveNodeDuplicity && record->mb_AutoLoaded) {
        TreeNode* sibling = parentNode ? parentNode->child() : TreeViewCtrl->firstRoot();
        for (; sibling; sibling = sibling->next()) {
            const NodeInfoPtr sr = recordOf(sibling);
            if (sr && !sr->mb_AutoLoaded && TreeValues::SameValue(sr->IDValue(), record->IDValue()))
                return sibling;
        }
    }
    // A row without a text (Null) is still shown, with the stand-in of a blank text.
    const Value textElement = record->GetData(record->TextIndex);
    const QString text = textElement.isNull() ? QStringLiteral("****") : record->TextValue();
    TreeNode* node = TreeViewCtrl->addNode(parentNode, text);
    if (parentNode) {
        record->ml_Level = GetNodeLevel(parentNode) + 1;
        NodeInfo(parentNode)->mb_ChildrenLoaded = true;
    } else {
        record->ml_Level = 0;
    }
    if (UseImages()) {
        const int count = ImageListCtrl->count();
        const short image = record->ImageValue();
        if (image > 0 && image <= count)
            node->setImage(image);
        const short selected = record->SelectedImageValue();
        if (selected > 0 && selected <= count)
            node->setSelectedImage(selected);
    }
    record->mo_Node = node;
    node->setTag(record);
    emit TreeNodeAdded(node);
    return node;
}

void KelTreeView::SyncItemHandles(TreeNode* node, int state, bool children)
{
    TreeNode* n = nullptr;
    int item = 0;
    if (!node) {
        n = GetFirstRootNode();
        if (!n)
            return;
        item = TreeGetRootItem();
    } else {
        const NodeInfoPtr record = NodeInfo(node);
        if (record->hItem == 0)
            return;
        n = node->child();
        item = TreeGetChildItem(record->hItem);
    }
    while (n && item) {
        const NodeInfoPtr r = NodeInfo(n);
        if (r->hItem == 0) {
            r->hItem = item;
            SetNodeState(n, state, children);
        }
        SyncItemHandles(n, state, children);
        n = n->next();
        item = TreeGetNextSiblingItem(item);
    }
}

int KelTreeView::GetNodeLevel(TreeNode* node) const
{
    const NodeInfoPtr record = recordOf(node);
    return record ? record->ml_Level : -1;
}

void KelTreeView::SetSelectedHasChildren(bool hasChildren)
{
    TreeItemRecord item;
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = TreeGetSelectedItem();
    item.children = hasChildren ? 1 : 0;
    TreeSetItem(item);
}

void KelTreeView::DetachNodeInfos(TreeNode* node)
{
    auto detach = [this](TreeNode* n) {
        if (const NodeInfoPtr r = recordOf(n))
            r->mo_Node = nullptr;
        n->setTag(std::any());
    };
    if (!node) {
        for (int i = 1; i <= TreeViewCtrl->count(); ++i)
            detach(TreeViewCtrl->node(i));
        return;
    }
    detach(node);
    for (TreeNode* child = node->child(); child; child = child->next())
        DetachNodeInfos(child);
}

NodeInfoPtr KelTreeView::recordOf(const TreeNode* node) const
{
    if (!node)
        return nullptr;
    const NodeInfoPtr* record = std::any_cast<NodeInfoPtr>(&node->tag());
    return record ? *record : nullptr;
}

TreeNode* KelTreeView::GetFirstRootNode() const
{
    return TreeViewCtrl->firstRoot();
}
