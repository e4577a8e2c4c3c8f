// Which request a level reads, how a template is filled from the parent's record and its
// ancestors, and how a result or a host's cursor becomes records.
#include "controls/tree/KelTreeView.h"

#include "controls/tree/RequestTemplate.h"
#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/treeview/TreeNode.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <map>

using TreeValues::IsCursorRequest;
using TreeValues::LevelEntry;

// The entry for level 0 alone decides the mode for the whole tree.
bool KelTreeView::CursorMode() const
{
    return IsCursorRequest(LevelEntry(m_NodeRequests, 0));
}

// Gives an Empty value when the level has no request of the wanted kind. With three levels, node
// requests exist for levels 0 to 2 and count requests for 0 and 1, because nodes on the last level
// have no children to count.
Value KelTreeView::GetLevelRequest(int level, const NodeInfoPtr& parent, int loadType)
{
    if (ml_Levels <= 0)
        return Value();
    if (loadType == LoadChildCount) {
        if (level < 0 || level > ml_Levels - 2)
            return Value();
        // A cursor has no count template to fill, so the answer is the number 0 rather than a
        // text.
        if (CursorMode())
            return Value(0);
        return Value(ApplyNodeToRequest(LevelEntry(m_CountRequests, level).toString(), parent));
    }
    if (level < 0 || level > ml_Levels - 1)
        return Value();
    if (CursorMode()) {
        // Per-parent and on-demand loads read all levels from the one cursor in entry 0; the other
        // load types take the cursor listed for the level itself.
        const bool shared = loadType == LoadPerParent || loadType == LoadOnDemand;
        return LevelEntry(m_NodeRequests, shared ? 0 : level);
    }
    return Value(ApplyNodeToRequest(LevelEntry(m_NodeRequests, level).toString(), parent));
}

// Without a record, as for the top level, the template text is returned with its placeholders
// untouched.
QString KelTreeView::ApplyNodeToRequest(const QString& text, const NodeInfoPtr& record) const
{
    if (!record)
        return text;
    // The records of the levels the placeholders may name: the parent's own level and each
    // ancestor's, counted down from the parent.
    std::map<int, NodeInfoPtr> levels;
    NodeInfoPtr r = record;
    // For a parent at level 2 this collects levels 2, 1 and 0. The record is entered before the
    // test for a node, so an unattached record still answers for its own level.
    for (int level = record->ml_Level; level >= 0; --level) {
        levels.emplace(level, r);
        if (!r->mo_Node || !r->mo_Node->parent())
            break;
        r = NodeInfo(r->mo_Node->parent());
    }
    // Values looked up are kept alive for the pass: the lookup hands out pointers.
    std::vector<std::unique_ptr<Value>> held;
    auto lookup = [&](int level, int index) -> const Value* {
        const ::NodeInfo* source = record.get();
        // A negative level means the record passed in; any other level must be one collected
        // above, or the placeholder gets no value.
        if (level >= 0) {
            const auto it = levels.find(level);
            if (it == levels.end())
                return nullptr;
            source = it->second.get();
        }
        if (index > source->Length())
            return nullptr;
        // Each value has its own allocation, so pointers handed out earlier stay valid when the
        // vector grows.
        held.push_back(std::make_unique<Value>(source->GetData(index)));
        return held.back().get();
    };
    return RequestTemplate::fill(text, lookup);
}

// Appends the records of one level to the list. True with nothing added means an empty level,
// while false means that the request could not run; callers depend on that difference.
bool KelTreeView::ReadRequest(RecordList& list, const Value& request, const NodeInfoPtr& templ, int loadType)
{
    const bool cursor = IsCursorRequest(request);
    const bool sql = !cursor && request.isString() && !request.toString().isEmpty();
    // Without a database the read succeeds only if there is nothing to run.
    if (!m_db)
        return !cursor && !sql;
    // A failed connection does not end the call here: a cursor from the host is still read, and an
    // SQL text is refused further down. Offline mode skips the attempt and its message.
    if (!IsConnected() && !mb_Offline) {
        if (!OpenConnection())
            MessageBox::show(QStringLiteral("Open connection failed."), MessageBox::vbOKOnly);
    }
    if (cursor) {
        if (loadType == LoadPerParent || loadType == LoadOnDemand)
            ReadCursorLevel(list, request.toInt(), templ, loadType);
        else
            ReadRows(list, request.toInt(), templ, loadType);
        return true;
    }
    if (!sql)
        return true;
    // A request that cannot run is a failure the caller passes on, not an empty level.
    if (!IsConnected())
        return false;
    const int k = m_db->OpenSQL(request.toString(), -1);
    if (k == 0)
        return false;
    // The cursor opened here is closed on every way out, also when ReadRows raises. A cursor that
    // came in as the request belongs to the host and is left open.
    ScopeGuard closeCursor([&] { m_db->Close(k); });
    ReadRows(list, k, templ, loadType);
    return true;
}

void KelTreeView::ReadRows(RecordList& list, int cursor, const NodeInfoPtr& templ, int loadType)
{
    if (cursor == 0 || !m_db)
        return;
    ReadLevelFieldNames(cursor, templ ? templ->ml_Level : 0, loadType);
    const int fields = m_db->FieldCount(cursor);
    const int rows = m_db->RowCount(cursor);
    list.reserve(list.size() + size_t(rows));
    for (int row = 0; row < rows; ++row) {
        auto record = std::make_shared<::NodeInfo>();
        // The argument is the highest index, not the count: four fields give elements 0 to 3.
        record->SetNodeDataSize(fields - 1);
        for (int i = 0; i < fields; ++i)
            record->SetData(i, m_db->GetFieldsAt(cursor, row, Value(i)));
        // The template supplies the index map that tells which field is the ID or the text. A null
        // template leaves the record's default map.
        record->CopyDataDef(templ.get());
        record->mb_AutoLoaded = true;
        list.push_back(std::move(record));
    }
}

// Keeps the name of the ID column for each level; GetPathKeys and GetNodeGridRequest later use
// these names to search and filter cursors.
void KelTreeView::ReadLevelFieldNames(int cursor, int level, int loadType)
{
    if (level < 0 || level >= ml_Levels || level >= ms_LevelIDFields.size())
        return;
    // A joined row holds the fields of all levels side by side, and each level's block starts with
    // its ID. With block sizes 3 and 2 the levels start at fields 0, 3 and 5; if the cursor has
    // just five fields, level 2 keeps its earlier name.
    if (loadType == LoadJoined) {
        const int fields = m_db->FieldCount(cursor);
        for (int k = 0; k < ml_Levels && k < ms_LevelIDFields.size(); ++k) {
            const int offset = GetLevelOffset(k);
            if (offset < fields)
                ms_LevelIDFields[k] = m_db->GetFieldName(cursor, offset);
        }
    } else if (loadType == LoadByLevel || loadType == LoadPerParent || loadType == LoadOnDemand) {
        ms_LevelIDFields[level] = m_db->GetFieldName(cursor, 0);
    }
}

int KelTreeView::GetLevelOffset(int level) const
{
    int offset = 0;
    for (int k = 0; k < level; ++k)
        offset += LevelEntry(m_NodeDataSizes, k).toInt();
    return offset;
}

// Reads the children of one parent from a cursor that holds an ID and a text column for each
// level. For level 1 it takes columns 0 to 3, makes the rows distinct, sorts by text columns 1 and
// 3, and then reads the ID from column 2 and the text from column 3.
void KelTreeView::ReadCursorLevel(RecordList& list, int cursor, const NodeInfoPtr& templ, int)
{
    if (cursor == 0 || !m_db || !templ)
        return;
    int distinct = 0;
    ScopeGuard closeDistinct([&] {
        if (distinct)
            m_db->Close(distinct);
    });
    try {
        const int level = templ->ml_Level;
        // LoadJoined is passed whatever the real load type is, so that the ID names of the
        // ancestors' levels are filled in too. GetPathKeys needs them below.
        ReadLevelFieldNames(cursor, level, LoadJoined);
        ValueList columns;
        ValueList texts;
        for (int c = 0; c <= 2 * level + 1; ++c) {
            columns.push_back(Value(c));
            if (c % 2 == 1)
                texts.push_back(Value(c));
        }
        distinct = m_db->Distinct(cursor, Value(columns));
        m_db->SortFields(distinct, Value(texts));
        const int fields = m_db->FieldCount(distinct);
        Value names;
        Value ids;
        GetPathKeys(templ->mo_Node, names, ids);
        // No parent node means no keys, and then every distinct row belongs to the level.
        const bool keyed = names.isArray();
        for (int row = 0;; ++row) {
            if (keyed) {
                // Find puts the matching row into the loop variable, so the loop's increment
                // starts the next search behind it: after a match in row 4 the search goes on from
                // row 5.
                row = m_db->Find(distinct, names, ids, row);
                if (row < 0)
                    break;
            } else if (row >= m_db->RowCount(distinct)) {
                break;
            }
            auto record = std::make_shared<::NodeInfo>();
            record->SetNodeDataSize(2);
            // The index map has to be copied before the ID and text are stored, because both are
            // placed through it.
            record->CopyDataDef(templ.get());
            record->setIDValue(m_db->GetFieldsAt(distinct, row, Value(fields - 2)));
            // A Null text is kept as it is: the node shows a stand-in text rather than the rest
            // of the level being lost.
            const Value text = m_db->GetFieldsAt(distinct, row, Value(fields - 1));
            record->SetData(record->TextIndex, text.isNull() ? text : Value(text.toString()));
            list.push_back(std::move(record));
        }
    } catch (...) {
        // The records read so far stand.
    }
}

// Fills two parallel arrays indexed by level, from the top-level ancestor down to the node: ID
// column names and ID values. A null node leaves both Empty, which ReadCursorLevel reads as no
// restriction.
void KelTreeView::GetPathKeys(TreeNode* node, Value& names, Value& ids) const
{
    names = Value();
    ids = Value();
    if (!node)
        return;
    const NodeInfoPtr record = NodeInfo(node);
    const int top = record->ml_Level;
    ValueList nameList(size_t(top + 1));
    ValueList idList(size_t(top + 1));
    for (TreeNode* n = node; n; n = n->parent()) {
        const NodeInfoPtr r = NodeInfo(n);
        const int k = r->ml_Level;
        if (k < 0 || k > top)
            continue;
        nameList[size_t(k)] = Value(k < ms_LevelIDFields.size() ? ms_LevelIDFields.at(k) : QString());
        idList[size_t(k)] = r->IDValue();
    }
    names = Value(nameList);
    ids = Value(idList);
}

// Gives either a filled request text or, in cursor mode, a new cursor narrowed to the node's
// branch. countFlag chooses between the two text lists and has no part in cursor mode.
Value KelTreeView::GetNodeGridRequest(TreeNode* node, bool countFlag)
{
    if (!node)
        return Value();
    const NodeInfoPtr record = NodeInfo(node);
    const Value first = LevelEntry(m_GridRequests, 0);
    if (!IsCursorRequest(first)) {
        const Value& list = countFlag ? m_GridCountRequests : m_GridRequests;
        return Value(ApplyNodeToRequest(LevelEntry(list, record->ml_Level).toString(), record));
    }
    if (!m_db)
        return Value();
    const int host = first.toInt();
    int g = host;
    for (TreeNode* n = node; n; n = n->parent()) {
        const NodeInfoPtr r = NodeInfo(n);
        const QString field = r->ml_Level >= 0 && r->ml_Level < ms_LevelIDFields.size()
                                  ? ms_LevelIDFields.at(r->ml_Level)
                                  : QString();
        // Each step filters the previous result by one more ID, from the node up to its top-level
        // ancestor, so a node at level 2 takes three filters.
        const int h = m_db->Filter(g, field, QStringLiteral("="), r->GetData(0));
        // Intermediate cursors are closed once they have been filtered. The host's own cursor is
        // spared, and the last result is returned open.
        if (g != host)
            m_db->Close(g);
        g = h;
    }
    return Value(g);
}

Value KelTreeView::SelectedNodeRequest(bool lb_CountRequest)
{
    return GetNodeGridRequest(SelectedItem(), lb_CountRequest);
}

void KelTreeView::BuildDataMenu(TreeNode* node)
{
    // The first action is kept for reuse and the rest are deleted, so MenuData must hold at least
    // one entry before this runs.
    while (MenuData.size() > 1) {
        MenuInfo->removeAction(MenuData.back());
        delete MenuData.back();
        MenuData.pop_back();
    }
    int filled = 0;
    const int level = GetNodeLevel(node);
    const Value names = NodeDataNames(level);
    if (node && names.isArray()) {
        const NodeInfoPtr record = NodeInfo(node);
        const ValueList& list = names.items();
        for (size_t i = 0; i < list.size(); ++i) {
            const QString name = list[i].toText();
            // A blank name hides its element without shifting the others: with names for elements
            // 0 and 2 and a blank between them, the menu shows elements 0 and 2.
            if (name.isEmpty())
                continue;
            // A Null element shows as nothing after its name, as text joined to Null does.
            const Value element = record->GetData(int(i));
            const QString caption = name + QStringLiteral(" = ") + element.toText();
            if (filled == 0) {
                MenuData.front()->setText(caption);
            } else {
                QAction* item = MenuInfo->addAction(caption);
                item->setObjectName(QStringLiteral("MenuData"));
                MenuData.push_back(item);
            }
            ++filled;
        }
    }
    MenuInfo->setEnabled(filled > 0);
}
