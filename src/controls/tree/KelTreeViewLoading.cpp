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
#include <functional>
#include <queue>

using namespace TreeViewCodes;
using TreeValues::LevelEntry;
using TreeValues::ShortValue;

namespace {

// Turns the rows of a level's request into tree nodes. LoadLevel reads the rows, hands them to the
// builder for the load type and calls itself for rows that ask for more below them. The builders
// place rows through InsertNode, which links record and node both ways, and finish with
// SyncItemHandles, which binds the view's items and sets the first check state. The view's change
// counter ties this together: the sibling table and the sync mark hold only while the counter
// equals the value stored with them.
constexpr int MaxDepth = 50;

} // namespace

// Loads one level and, where the rows ask for it, those below. The depth counts nested calls,
// while level is the place in the tree. False means that the depth limit was reached and stops the
// loops of the callers too; a failed read or an exception is only counted in ml_LoadFailures.
bool KelTreeView::LoadLevel(int loadType, int depth, NodeInfoPtr parent, int level)
{
    SetBusyPointer(false);
    // Runs on every way out, including the early returns and the nested calls, so each call to
    // SetBusyPointer(false) gets its counterpart.
    ScopeGuard restore([&] { SetBusyPointer(true); });
    bool result = true;
    try {
        // Depths 0 to 49 load, and 50 stops. The message appears once, because each caller leaves
        // its loop on false and starts no further level.
        if (depth >= MaxDepth) {
            MessageBox::show(QStringLiteral("Maximum recursion level reached.Loading tree nodes stopped."),
                             MessageBox::vbOKOnly);
            return false;
        }
        if (loadType == LoadNothing)
            return result;
        // The top level has no parent record, so one is made up that carries the root value as its
        // ID. Its level of -1 places it just above level 0.
        if (!parent && level == 0) {
            parent = std::make_shared<::NodeInfo>();
            parent->SetNodeDataSize(3);
            parent->setIDValue(m_RootValue);
            parent->ml_Level = -1;
        }

        auto templ = std::make_shared<::NodeInfo>();
        Value request;
        if (ml_Levels > 0 && level >= 0 && level < ml_Levels) {
            // A joined or parent-ID load builds its deeper levels by itself, so the template does
            // not carry that load type on.
            templ->LoadType = (loadType == LoadJoined || loadType == LoadByParentID) ? 0 : loadType;
            request = GetLevelRequest(level, parent, loadType);
            templ->DirectImages = true;
            templ->setImageValue(ShortValue(LevelEntry(m_Images, level)));
            templ->setSelectedImageValue(ShortValue(LevelEntry(m_SelectedImages, level)));
            templ->ml_Level = level;
            templ->mo_Node = parent ? parent->mo_Node : nullptr;
        }
        // Sent before the read, and the template is shared, so what a host's handler changes in it
        // is there when ReadRequest receives it.
        if (request.isString())
            emit TreeNodesLoad(loadType, parent, level, request, templ);

        RecordList list;
        // A failed read is counted but does not end the call: the builder and the loaded signal
        // still run with what the list holds.
        if (!ReadRequest(list, request, templ, loadType))
            ++ml_LoadFailures;
        // Taken only after the signal and the read. DetachNodeInfos clears mo_Node, so a record
        // detached in the meantime yields null here.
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
                // Rows that found no parent were not inserted and have no node to load below.
                if (!r->mo_Node)
                    continue;
                if (r->LoadType == LoadPerParent || r->LoadType == LoadByParentID) {
                    result = LoadLevel(r->LoadType, depth + 1, r, level + 1);
                    if (!result)
                        break;
                }
                nextLevel = nextLevel || r->LoadType == LoadByLevel;
            }
            // One read without a parent serves all rows of this type together: 200 such rows cost
            // one request for the next level, not 200.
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
                // With ml_StartDemandLevel of 2, on-demand rows of level 0 are loaded on at once
                // (0 < 1), while those of level 1 wait until the user expands them.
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
            // Set before the result is looked at, so an empty or non-numeric answer also counts as
            // asked and is not requested on the next click.
            if (parent)
                parent->mb_ChildsCountDetected = true;
            if (!list.empty()) {
                const Value count = list.front()->GetData(0);
                if (count.isNumeric() && !count.isEmpty()) {
                    // This marks the item selected in the view, while the number itself is stored
                    // in the parent's record.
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

// Splits rows that hold all levels side by side into nodes, opening a new one where an ID changes.
// The rows (1,10), (1,11), (2,11) give node 1 with children 10 and 11, and node 2 with its own
// child 11. Only the ID last used on a level is remembered, so rows of one parent must stand
// together.
void KelTreeView::BuildJoinedLevels(RecordList& list, TreeNode* parentNode)
{
    std::vector<Value> lastId(size_t(std::max(0, ml_Levels)), Value::null());
    // Slot L holds the parent for nodes of level L, hence one slot more than there are levels.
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
            // A change on one level forces new nodes on the levels below it in this row, even
            // where their IDs repeat. This gives node 2 its own child 11 in the example.
            rowChanged = true;
            const int size = LevelEntry(m_NodeDataSizes, level).toInt();
            if (size <= 0)
                continue;
            auto record = std::make_shared<::NodeInfo>();
            // The argument is the highest index, so a size of 3 passes 2 and elements 0 to 2 are
            // filled.
            record->SetNodeDataSize(size - 1);
            for (int i = 0; i < size; ++i)
                record->SetData(i, row->GetData(offset + i));
            record->DirectImages = true;
            record->TextIndex = 1;
            // The row carries no parent ID, because the parent follows from the level's position
            // in the row.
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

// Places each row under the first node (in the order of creation) whose ID equals the row's
// parent ID, always the first row in list order that can be placed, as a walk of the list from its
// start after every placed row would. Rows wait under their parent's ID until a node with that ID
// is placed; the nodes that may be parents are found by ID in a table. Should a host's handler
// add or remove nodes meanwhile, both are sorted out again from the tree as it then is.
void KelTreeView::BuildByParentID(RecordList& list, TreeNode* parentNode)
{
    // Marked before any row is placed, so the parent counts as loaded even if nothing fits below
    // it.
    if (parentNode)
        NodeInfo(parentNode)->mb_ChildrenLoaded = true;
    const std::size_t count = list.size();
    std::vector<Value> parentIds(count);
    for (std::size_t i = 0; i < count; ++i)
        if (list[i])
            parentIds[i] = list[i]->ParentIDValue();
    std::vector<char> placed(count, 0);
    // Marks rows that are already queued, so that none enters the queue twice.
    std::vector<char> ready(count, 0);
    // With std::greater the smallest index comes out first, which keeps the rows in list order
    // among those that can be placed.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> queue;
    // The nodes rows may go under, in the order of creation, with their IDs.
    std::vector<TreeNode*> nodes;
    std::vector<Value> ids;
    SameValueIndex nodesById;
    // The rows waiting for a parent, by the parent's ID.
    SameValueIndex waiting;
    // A copy, so that a handler changing m_RootValue during the load is noticed after the
    // insertion.
    Value root = m_RootValue;

    auto atTop = [&](std::size_t i) { return !parentNode && TreeValues::SameValue(parentIds[i], root); };
    auto parentOf = [&](std::size_t i) -> TreeNode* {
        // The table only narrows the search; SameValue decides whether an ID really matches.
        for (const int k : nodesById.candidates(parentIds[i]))
            if (TreeValues::SameValue(ids[std::size_t(k)], parentIds[i]))
                return nodes[std::size_t(k)];
        return nullptr;
    };
    auto addCandidate = [&](TreeNode* node, const Value& id) {
        nodesById.add(id, int(nodes.size()));
        nodes.push_back(node);
        ids.push_back(id);
    };
    // Rebuilds the tables and the queue from the present tree. The placed marks are kept, so rows
    // that already have their node do not come back.
    auto sortOut = [&] {
        nodes.clear();
        ids.clear();
        nodesById.clear();
        waiting.clear();
        queue = {};
        ready.assign(count, 0);
        root = m_RootValue;
        nodesById.reserve(TreeViewCtrl->count() + int(count));
        for (int n = 1; n <= TreeViewCtrl->count(); ++n) {
            TreeNode* candidate = TreeViewCtrl->node(n);
            // When loading below a given node, only that node and those IsParentNode accepts for
            // it may take rows, so an equal ID elsewhere in the tree is passed over.
            if (parentNode && candidate != parentNode && !IsParentNode(candidate, parentNode))
                continue;
            if (const ::NodeInfo* record = peekRecord(candidate))
                addCandidate(candidate, record->IDValue());
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (placed[i] || !list[i])
                continue;
            if (atTop(i) || parentOf(i)) {
                ready[i] = 1;
                queue.push(i);
            } else {
                waiting.add(parentIds[i], int(i));
            }
        }
    };

    sortOut();
    // Take row 0 with ID 5 under 3, row 1 with ID 3 at the top and row 2 with ID 4 under 3. At
    // first only row 1 is ready; placing it releases rows 0 and 2, which then follow in that
    // order.
    while (!queue.empty()) {
        const std::size_t i = queue.top();
        queue.pop();
        const NodeInfoPtr& record = list[i];
        const bool top = atTop(i);
        TreeNode* parent = top ? nullptr : parentOf(i);
        const quint64 before = TreeViewCtrl->changes();
        TreeNode* node = (top || parent) ? InsertNode(parent, record) : nullptr;
        if (node)
            placed[i] = 1;
        // A duplicate counts as placed but adds no node.
        const bool added = node && record->mo_Node == node;
        // An added node moves the counter by exactly one and a duplicate by none. Another
        // difference means that a handler changed the tree, so the stored node pointers may be
        // stale and must not be used again.
        if (TreeViewCtrl->changes() != before + (added ? 1 : 0) || !(m_RootValue == root)) {
            sortOut();
            continue;
        }
        // The node matched by a duplicate was in the tables already, so rows naming its ID were
        // queued when these were built.
        if (!added)
            continue;
        const Value id = record->IDValue();
        addCandidate(node, id);
        for (const int j :
             waiting.candidates(id, [&](int j) { return placed[std::size_t(j)] || ready[std::size_t(j)]; })) {
            if (TreeValues::SameValue(parentIds[std::size_t(j)], id)) {
                ready[std::size_t(j)] = 1;
                queue.push(std::size_t(j));
            }
        }
    }
    // Rows whose parent never came stay in the list.
    RecordList rest;
    for (std::size_t i = 0; i < count; ++i)
        if (!placed[i])
            rest.push_back(list[i]);
    list = std::move(rest);
    SyncItemHandles(parentNode, StateUnchecked, false);
}

// Places one whole level at once under the nodes of the level above, wherever they are in the
// tree. IDs are matched as text here, not with SameValue as in BuildByParentID. A row whose parent
// is not found is left out and gets no node.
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
                // For levels from 1 up the record exists: GetNodeLevel gives -1 for a node without
                // one, which cannot equal level - 1.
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
    // Set before the insertions, because their signals run host code, and a handler that expands
    // the parent would otherwise start the same load again.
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

// Adds the node for a record and links the two. The result is the new node, an existing host-added
// sibling with the same ID, or null for a null record.
TreeNode* KelTreeView::InsertNode(TreeNode* parentNode, const NodeInfoPtr& record)
{
    if (!record)
        return nullptr;
    // Only loaded records are checked, and only against children the host added. Two loaded rows
    // with equal IDs both get a node.
    if (mb_RemoveNodeDuplicity && record->mb_AutoLoaded) {
        if (TreeNode* sibling = HostAddedSibling(parentNode, *record))
            return sibling;
    }
    // A row without a text (Null) is still shown, with the stand-in of a blank text.
    const Value textElement = record->GetData(record->TextIndex);
    const QString text = textElement.isNull() ? QStringLiteral("****") : record->TextValue();
    const quint64 before = TreeViewCtrl->changes();
    TreeNode* node = TreeViewCtrl->addNode(parentNode, text);
    // If the table was valid just before the node was added, its mark moves along with the
    // counter. Otherwise it stays outdated and HostAddedSibling builds it anew.
    if (m_siblingsAt == before) {
        // The host-added children known by ID stay in step with this node.
        m_siblingsAt = TreeViewCtrl->changes();
        if (!record->mb_AutoLoaded) {
            const auto known = m_hostSiblings.find(parentNode);
            // Parents not asked about yet have no entry, and their children are collected on the
            // first question.
            if (known != m_hostSiblings.end()) {
                HostSiblings& siblings = known->second;
                siblings.index.add(record->IDValue(), int(siblings.nodes.size()));
                siblings.nodes.push_back(node);
                siblings.ids.push_back(record->IDValue());
            }
        }
    }
    if (parentNode) {
        record->ml_Level = GetNodeLevel(parentNode) + 1;
        // Holds for children added by the host too: once a node has one, expanding it starts no
        // load on demand.
        NodeInfo(parentNode)->mb_ChildrenLoaded = true;
    } else {
        record->ml_Level = 0;
    }
    if (UseImages()) {
        const int count = ImageListCtrl->count();
        const short image = record->ImageValue();
        // Image numbers run from 1 to the list's count. With four images, 0 and 5 leave the node's
        // image untouched.
        if (image > 0 && image <= count)
            node->setImage(image);
        const short selected = record->SelectedImageValue();
        if (selected > 0 && selected <= count)
            node->setSelectedImage(selected);
    }
    record->mo_Node = node;
    // Both links are set before TreeNodeAdded, so a handler can already reach the record through
    // the node.
    node->setTag(record);
    emit TreeNodeAdded(node);
    return node;
}

// Finds a child of parentNode (null stands for the top level) that was not loaded and has the
// record's ID. The children are gathered once per parent, so a long load does not walk the
// siblings again for each row.
TreeNode* KelTreeView::HostAddedSibling(TreeNode* parentNode, const ::NodeInfo& record)
{
    // A change to the tree that InsertNode did not account for may have left dead pointers in the
    // table, so all parents are dropped, not just this one.
    if (m_siblingsAt != TreeViewCtrl->changes()) {
        m_hostSiblings.clear();
        m_siblingsAt = TreeViewCtrl->changes();
    }
    const auto [known, made] = m_hostSiblings.try_emplace(parentNode);
    HostSiblings& siblings = known->second;
    if (made) {
        for (TreeNode* sibling = parentNode ? parentNode->child() : TreeViewCtrl->firstRoot(); sibling;
             sibling = sibling->next()) {
            const ::NodeInfo* r = peekRecord(sibling);
            if (!r || r->mb_AutoLoaded)
                continue;
            siblings.index.add(r->IDValue(), int(siblings.nodes.size()));
            siblings.nodes.push_back(sibling);
            siblings.ids.push_back(r->IDValue());
        }
    }
    if (siblings.nodes.empty())
        return nullptr;
    const Value id = record.IDValue();
    for (const int k : siblings.index.candidates(id))
        if (TreeValues::SameValue(siblings.ids[std::size_t(k)], id))
            return siblings.nodes[std::size_t(k)];
    return nullptr;
}

// Walks nodes and view items side by side, which relies on both having the same order, and stores
// each item in its node's record. The state is set only on nodes not bound before, so older nodes
// keep their check marks.
void KelTreeView::SyncItemHandles(TreeNode* node, int state, bool children)
{
    TreeNode* n = nullptr;
    int item = 0;
    if (!node) {
        n = GetFirstRootNode();
        if (!n) {
            // An empty tree has nothing to bind and counts as synced, which lets SyncAddedNode
            // take its short way for the first node.
            m_handlesSyncedAt = TreeViewCtrl->changes();
            return;
        }
        item = TreeGetRootItem();
    } else {
        const NodeInfoPtr record = NodeInfo(node);
        // Without its own item the node gives no starting point for its children.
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
        // Also entered below nodes bound earlier, since new ones may hang deeper down.
        SyncItemHandles(n, state, children);
        n = n->next();
        item = TreeGetNextSiblingItem(item);
    }
    // A walk from the top reached every node: each has its record and its item now.
    if (!node)
        m_handlesSyncedAt = TreeViewCtrl->changes();
}

// Binds a single added node without the full walk where possible. changesBefore must be the
// counter from just before the node was added: with 41 there and in the sync mark, a counter of 42
// allows the short way, while 43 leads to the walk.
void KelTreeView::SyncAddedNode(TreeNode* parentNode, TreeNode* node, quint64 changesBefore)
{
    // Every other node had its record and item, and nothing else changed: only the new node
    // needs binding, which the walk would have found as the last child.
    if (node && m_handlesSyncedAt == changesBefore && TreeViewCtrl->changes() == changesBefore + 1 &&
        node->parent() == parentNode) {
        if (::NodeInfo* r = peekRecord(node); r && r->hItem == 0) {
            r->hItem = node->handle();
            SetNodeState(node, StateUnchecked, false);
        }
        m_handlesSyncedAt = TreeViewCtrl->changes();
        return;
    }
    SyncItemHandles(parentNode, StateUnchecked, false);
}

// Gives -1 for a null node or one without a record.
int KelTreeView::GetNodeLevel(TreeNode* node) const
{
    const NodeInfoPtr record = recordOf(node);
    return record ? record->ml_Level : -1;
}

void KelTreeView::SetSelectedHasChildren(bool hasChildren)
{
    TreeItemRecord item;
    // The mask limits the write to the child flag of the item named by the handle.
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = TreeGetSelectedItem();
    item.children = hasChildren ? 1 : 0;
    TreeSetItem(item);
}

// Cuts the link between records and nodes in both directions, for the node and all below it, or
// for the whole tree when given null. Records held elsewhere then no longer point to a node.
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

::NodeInfo* KelTreeView::peekRecord(const TreeNode* node) const
{
    if (!node)
        return nullptr;
    // The pointer form of any_cast yields null for an empty tag or another type instead of
    // throwing. The raw pointer returned is good only while something still owns the record.
    const NodeInfoPtr* record = std::any_cast<NodeInfoPtr>(&node->tag());
    return record ? record->get() : nullptr;
}

// Unlike peekRecord this shares ownership, so the record outlives its node if a host's handler
// removes that node during a load.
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
