// Loading the role lists from the database, the requests and the connection, and the entry points
// of the check rules (the user's clicks, SetItemState, UnCheckAll, Undo, Init).
#include "controls/calendar/DateClock.h"
#include "controls/checkview/CheckListRow.h"
#include "controls/checkview/CheckListView.h"
#include "controls/checkview/CheckViewTemplate.h"
#include "controls/checkview/KelCheckList.h"
#include "controls/checkview/KelCheckView.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"

#include "platform/error/NeverRaises.h"
#include <QDate>

namespace {

// Adds the named values of two parallel arrays; fewer values than names cannot be filled.
void addPlaceholders(std::vector<CheckViewTemplate::Placeholder>& placeholders, const Value& names,
                     const Value& values)
{
    if (!names.isArray())
        return;
    for (int i = 0; i <= names.upperBound(); ++i)
        placeholders.push_back({names.at(i).toString(), values.at(i).toString()});
}

} // namespace

// ---- requests and connection -------------------------------------------------------------------

QString KelCheckView::PrepareRequest(const QString& as_Template, const KelCheckList* list,
                                     const KelItemInfo* item) const
{
    std::vector<CheckViewTemplate::Placeholder> placeholders;
    placeholders.push_back(
        {QStringLiteral("NOW()"), DateClock::today().toString(QStringLiteral("yyyy-MM-dd"))});
    addPlaceholders(placeholders, m_callingKeyFields, m_callingKeyValues);
    if (list) {
        addPlaceholders(placeholders, list->CommonRoleFields, list->CommonRoleValues);
        if (item && list->DataFields.isArray()) {
            for (int i = 0; i <= list->DataFields.upperBound(); ++i)
                placeholders.push_back({list->DataFields.at(i).toString(), item->GetData(i).toString()});
        }
    }
    return CheckViewTemplate::fill(as_Template, placeholders);
}

int KelCheckView::OpenRequest(const QString& text)
{
    SetMousePointer(false);
    ScopeGuard done([this] { SetMousePointer(true); });
    try {
        if (!IsConnected())
            OpenConnection();
        return m_db ? m_db->OpenSQL(text) : 0;
    } catch (...) {
        return 0;
    }
}

bool KelCheckView::ExecuteRequest(const QString& text)
{
    if (!m_db)
        throw KelError(KelDb::ConnectionLost, QStringLiteral("No database object"),
                       QStringLiteral("ExecuteRequest"));
    return m_db->ExecuteSQL(text);
}

void KelCheckView::CloseCursor(int& cursor)
{
    if (cursor != 0 && m_db)
        m_db->Close(cursor);
    cursor = 0;
}

bool KelCheckView::OpenConnection()
{
    try {
        if (IsConnected())
            return false;
        // Without a connection string there is nothing of our own to open, and the host's object
        // is never connected here: releasing the control then never closes the shared connection.
        const bool answer = m_connection.openOwn(m_db);
        // Lists made before keep reading their cursors through the object the control queries with.
        if (m_connection.hasLogin()) {
            for (const auto& list : m_lists)
                list->setKelDb(m_db);
        }
        return answer;
    } catch (...) {
        return false;
    }
}

void KelCheckView::CloseConnection()
{
    NeverRaises::run("kel.checkview", "CloseConnection", [&] {
        if (m_connection.closeOwn())
            m_connection.setOwn(false);
    });
}

// ---- loading -----------------------------------------------------------------------------------

bool KelCheckView::LoadEditLists()
{
    int cursor = 0;
    try {
        const std::vector<KelCheckList*> lists = editLists();
        bool loaded = !lists.empty();
        if (loaded && m_commonListLoad) {
            cursor = OpenRequest(PrepareRequest(lists.front()->RequestLoad, lists.front(), nullptr));
            loaded = cursor != 0;
            for (size_t i = 0; loaded && i < lists.size(); ++i)
                loaded = lists[i]->LoadListCursor(cursor);
            CloseCursor(cursor);
        } else {
            for (size_t i = 0; loaded && i < lists.size(); ++i) {
                cursor = OpenRequest(PrepareRequest(lists[i]->RequestLoad, lists[i], nullptr));
                loaded = cursor != 0 && lists[i]->LoadListCursor(cursor);
                CloseCursor(cursor);
            }
        }
        m_editListsLoaded = loaded;
        return loaded;
    } catch (...) {
        CloseCursor(cursor);
        m_editListsLoaded = false;
        return false;
    }
}

bool KelCheckView::LoadList()
{
    int cursor = 0;
    try {
        if (!m_editListsLoaded)
            LoadEditLists();
        if (!m_viewList)
            return false;
        const QString request = PrepareRequest(m_viewList->RequestLoad, m_viewList, nullptr);
        if (request.isEmpty())
            return false;
        cursor = OpenRequest(request);
        if (cursor == 0)
            return false;
        const bool read = m_viewList->LoadListCursor(cursor);
        CloseCursor(cursor);
        if (read) {
            for (KelCheckList* list : editLists())
                m_viewList->UpdateEditList(list);
            if (m_visibleList)
                m_visibleList->DisplayList();
        }
        return read;
    } catch (...) {
        CloseCursor(cursor);
        return false;
    }
}

// ---- the check rules' entry points -------------------------------------------------------------

void KelCheckView::onRowToggled(CheckListRow* row, bool mark)
{
    const std::shared_ptr<KelItemInfo> item = row ? row->Tag() : nullptr;
    if (!item || !item->CheckList)
        return;
    if (item->CheckList->ChangeItemValue(item.get(), mark, false)) {
        // Accepting may have shown the rows again; the event names a row that is still there.
        for (int i = 0; i < ListView->rowCount(); ++i) {
            if (ListView->row(i) == row) {
                emit ItemCheck(row);
                return;
            }
        }
        return;
    }
    // Refused: the row keeps the mark it had. The box never changed by itself, but a redisplay by
    // a handler may have given it another one.
    for (int i = 0; i < ListView->rowCount(); ++i) {
        if (ListView->row(i) == row)
            ListView->setRowMark(row, item->CurrentChecked);
    }
}

bool KelCheckView::SetItemState(const QString& as_name, const Value& av_Key, bool ab_Value)
{
    try {
        KelCheckList* list = FindRoleList(as_name);
        if (!list || list->Mode != 1)
            return false;
        const Value key = av_Key.isArray() ? av_Key : Value(ValueList{av_Key});
        KelItemInfo* item = list->GetItem(key);
        if (!item)
            return false;
        const bool accepted = list->ChangeItemValue(item, ab_Value, true);
        if (accepted && list == m_visibleList)
            list->DisplayList();
        return accepted;
    } catch (...) {
        return false;
    }
}

bool KelCheckView::UnCheckAll(const QString& as_name)
{
    KelCheckList* list = FindRoleList(as_name);
    if (!list || list->Mode != 1)
        return false;
    return list->UnCheckAll();
}

bool KelCheckView::Undo()
{
    bool all = true;
    for (const auto& list : m_lists)
        all = list->Undo() && all;
    if (m_visibleList)
        m_visibleList->DisplayList();
    return all;
}

void KelCheckView::Init()
{
    for (const auto& list : m_lists)
        list->InitList();
    if (m_visibleList)
        m_visibleList->DisplayList();
}
