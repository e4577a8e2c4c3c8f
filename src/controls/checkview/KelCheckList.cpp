/*
 * Keeps items with an original and a current mark each, fills them from a database cursor, shows
 * them in a list view and carries marks to and from a linked list. InitIndexes turns field names
 * into positions and has to run before keys, links or rows are built from them. ChangeItemValue
 * decides whether a mark may change; an accepted change goes to the rows through RefreshList and,
 * while synchronizing, to ViewCheckList through UpdateViewList. Mode 1 shows checked and unchecked
 * items, any other mode only the checked ones. Exceptions while loading, showing or linking end in
 * a false result.
 */
#include "controls/checkview/KelCheckList.h"

#include "controls/checkview/CheckListRow.h"
#include "controls/checkview/CheckListView.h"
#include "controls/checkview/KelCheckView.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"

namespace {

enum Shown
{
    CheckedItems,
    UncheckedItems,
    AllItems
};

} // namespace

// Empty parts keep their place, so a text that ends with the separator yields a last empty part,
// and an empty text yields one empty part.
Value KelCheckList::SplitPackedList(const QString& text)
{
    ValueList parts;
    for (const QString& part : text.split(Separator))
        parts.push_back(Value(part));
    return Value(std::move(parts));
}

KelCheckList::KelCheckList() = default;

KelCheckList::~KelCheckList()
{
    // Rows can keep items alive through their shared pointers, so the items must let go of this
    // list before it is gone.
    ClearList();
}

int KelCheckList::CheckedCount() const
{
    int n = 0;
    for (const auto& item : m_items)
        n += item->CurrentChecked ? 1 : 0;
    return n;
}

void KelCheckList::Load_Q_Com()
{
    ClearList();
    Mode = 1;
    Radio_List = false;
    // 2 falls into the default branch of ChangeItemValue, which accepts any number of marks.
    One_Or_Many = 2;
    ReadOnly = false;
    m_loaded = false;
}

void KelCheckList::Unload_Q_Com()
{
    ClearList();
    // LoadListCursor returns false from here on until a database is set again.
    m_db = nullptr;
}

void KelCheckList::busy(bool on) const
{
    // SetMousePointer takes the opposite sense: busy(true) passes false.
    if (m_view)
        m_view->SetMousePointer(!on);
}

bool KelCheckList::synchronizing() const
{
    return ViewCheckList && m_view && m_view->Synchronize_View();
}

bool KelCheckList::LoadListCursor(int al_Cursor)
{
    busy(true);
    ScopeGuard done([this] { busy(false); });
    try {
        // Cleared before the checks, so a cursor of 0 or a missing database also leaves the list
        // empty.
        ClearList();
        if (al_Cursor == 0 || !m_db)
            return false;
        // In Mode 0 each loaded item counts as checked in both marks, so DisplayItems shows it and
        // Undo leaves it checked; in other modes items start unchecked.
        const bool view = Mode == 0;
        m_db->First(al_Cursor);
        while (!m_db->Eof(al_Cursor)) {
            const Value values = m_db->GetFields(al_Cursor, DataFields);
            if (values.isEmpty())
                return false;
            AddItemInfo(values, view, view);
            m_db->Next(al_Cursor);
        }
        m_loaded = true;
        return true;
    } catch (...) {
        return false;
    }
}

// Reads the item at positions made by BuildIndexes and keeps their order. GetItemKey and GetItem
// both build keys here, so a key handed out by one can be found by the other.
Value KelCheckList::valuesAt(const KelItemInfo& item, const Value& indexes) const
{
    ValueList values;
    for (const Value& index : indexes.items())
        values.push_back(item.GetData(index.toInt()));
    return Value(std::move(values));
}

Value KelCheckList::GetItemKey(const KelItemInfo* ao_ItemInfo) const
{
    if (!ao_ItemInfo)
        return Value();
    try {
        return valuesAt(*ao_ItemInfo, KeyFieldsIndex);
    } catch (...) {
        return Value();
    }
}

Value KelCheckList::GetKey(int al_Index) const
{
    // Positions count from 1: index 1 reads m_items[0], while 0 or Count() + 1 gives an empty
    // Value.
    if (al_Index < 1 || al_Index > Count())
        return Value();
    return GetItemKey(m_items[size_t(al_Index - 1)].get());
}

// Compares the parts by their text. The bound comes from key alone, so the caller has to make sure
// that both have the same number of parts, as GetItem does.
bool KelCheckList::KeysEqual(const Value& known, const Value& key)
{
    for (int i = 0; i <= key.upperBound(); ++i) {
        if (known.at(i).toString() != key.at(i).toString())
            return false;
    }
    return true;
}

// Walks the list from the front, so the first of several items with one key wins. The list keeps
// ownership; the pointer must not be relied on after ClearList.
KelItemInfo* KelCheckList::GetItem(const Value& av_Key) const
{
    try {
        if (!av_Key.isArray() || !KeyFieldsIndex.isArray() ||
            av_Key.upperBound() != KeyFieldsIndex.upperBound())
            return nullptr;
        for (const auto& item : m_items) {
            if (KeysEqual(valuesAt(*item, KeyFieldsIndex), av_Key))
                return item.get();
        }
    } catch (...) {
    }
    return nullptr;
}

bool KelCheckList::ChangeItemValue(KelItemInfo* ao_ItemInfo, bool ab_Value, bool ab_Internal)
{
    if (!ao_ItemInfo)
        return false;
    // An internal change passes both locks, that of the list and that of the item, but still has
    // to meet the One_Or_Many rules below.
    if (!ab_Internal && (ReadOnly || ao_ItemInfo->ReadOnly))
        return false;
    const int checked = CheckedCount();
    bool accepted = false;
    switch (One_Or_Many) {
    // No marks allowed: taking one off succeeds, setting one is refused.
    case 0:
        if (!ab_Value) {
            ao_ItemInfo->CurrentChecked = false;
            accepted = true;
        }
        break;
    case 1:
        if (ab_Value && Radio_List) {
            // A read-only item keeps its mark, so it cannot make way for another one.
            for (const auto& other : m_items) {
                if (other.get() != ao_ItemInfo && other->CurrentChecked && other->ReadOnly)
                    return false;
            }
            // The old mark makes way for the new one: with A checked, checking B clears A here and
            // then marks B. The order matters, because UnCheckAll would clear a mark set before
            // it.
            UnCheckAll();
            ao_ItemInfo->CurrentChecked = true;
            accepted = true;
        } else if (ab_Value) {
            // Without Radio_List the mark does not move: while A is checked, checking B is refused
            // until A has been unchecked.
            if (ao_ItemInfo->CurrentChecked || checked == 0) {
                ao_ItemInfo->CurrentChecked = true;
                accepted = true;
            }
        } else if (!(Radio_List && ao_ItemInfo->CurrentChecked && checked == 1)) {
            // Not reached when the item holds the only mark of a radio list: that mark can move to
            // another item but cannot simply be taken off.
            ao_ItemInfo->CurrentChecked = false;
            accepted = true;
        }
        break;
    default:
        ao_ItemInfo->CurrentChecked = ab_Value;
        accepted = true;
        break;
    }
    // A refused change has altered no mark, so there is nothing to pass on.
    if (accepted) {
        RefreshList();
        if (synchronizing())
            UpdateViewList(ViewCheckList);
    }
    return accepted;
}

QString KelCheckList::ColumnCaption(const QString& field) const
{
    if (!ColumnCaptions.isArray())
        return QString();
    const ValueList& pairs = ColumnCaptions.items();
    // Fields and captions alternate in one flat list: with k = 1, element 2 is the field and
    // element 3 its caption. A last field without a caption is skipped, as 5 elements make only 2
    // pairs.
    for (size_t k = 0; 2 * k + 1 < pairs.size(); ++k) {
        if (pairs[2 * k].toString().compare(field, Qt::CaseInsensitive) == 0)
            return pairs[2 * k + 1].toString();
    }
    return QString();
}

void KelCheckList::BuildColumns()
{
    m_listView->clearColumns();
    const ValueList& fields = Visible_Fields.items();
    // The widths may start at another bound than 0: with a lower bound of 1, the first field takes
    // the width at 1 and the second the one at 2.
    for (int i = 0; i < int(fields.size()); ++i)
        m_listView->addColumn(ColumnCaption(fields[size_t(i)].toString()),
                              Visible_Fields_Width.at(Visible_Fields_Width.lowerBound() + i).toDouble());
}

bool KelCheckList::AddListRow(const std::shared_ptr<KelItemInfo>& item)
{
    try {
        // All texts are gathered before the row is added, so a failing lookup leaves no
        // half-filled row behind.
        QStringList texts;
        for (const Value& index : Visible_FieldsIndex.items())
            texts << item->GetData(index.toInt()).toString();
        item->CheckList = this;
        m_listView->addRow(item, texts, item->CurrentChecked, item->ReadOnly);
        return true;
    } catch (...) {
        return false;
    }
}

void KelCheckList::DisplayItems(int which)
{
    // A copy: a handler may not change the list under the walk.
    const auto items = m_items;
    for (const auto& item : items) {
        // The right-hand comparison is true for CheckedItems and false for UncheckedItems, so one
        // test serves both.
        if (which == AllItems || item->CurrentChecked == (which == CheckedItems))
            AddListRow(item);
    }
}

bool KelCheckList::DisplayList()
{
    if (!m_listView || !m_view)
        return false;
    m_view->SetRedraw(m_listView, false);
    busy(true);
    // Runs on every way out, exceptions included; otherwise the list view could stay without
    // redraw.
    ScopeGuard restore([this] {
        busy(false);
        m_view->SetRedraw(m_listView, true);
    });
    try {
        m_listView->clearRows();
        BuildColumns();
        m_view->setCheckboxes(Mode == 1);
        if (Mode != 1) {
            DisplayItems(CheckedItems);
        } else if (DisplayOrder == 0) {
            // Two passes put the checked items first and keep the list order within each group:
            // with only B checked, A, B, C is shown as B, A, C. Any other DisplayOrder shows A, B,
            // C.
            DisplayItems(CheckedItems);
            DisplayItems(UncheckedItems);
        } else {
            DisplayItems(AllItems);
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Updates the marks in place and moves no row, so an item checked after DisplayList keeps its
// position until the list is shown again.
void KelCheckList::RefreshList()
{
    if (!m_listView)
        return;
    for (int i = 0; i < m_listView->rowCount(); ++i) {
        CheckListRow* row = m_listView->row(i);
        if (row->Tag())
            m_listView->setRowMark(row, row->Tag()->CurrentChecked);
    }
}

// Link fields are paired by their order, not by position in the data: with indexes {2} here and
// {0} in the other list, my value 2 is compared with their value 0. The count comes from this
// list, so the other one needs at least as many link fields.
bool KelCheckList::linked(const KelItemInfo& mine, const KelCheckList& other, const KelItemInfo& theirs) const
{
    const int last = Link_Key_FieldsIndex.upperBound();
    for (int i = 0; i <= last; ++i) {
        const int myIndex = Link_Key_FieldsIndex.at(i).toInt();
        const int theirIndex = other.Link_Key_FieldsIndex.at(i).toInt();
        if (mine.GetData(myIndex).toString() != theirs.GetData(theirIndex).toString())
            return false;
    }
    return true;
}

bool KelCheckList::UpdateEditList(KelCheckList* ao_CheckEditList)
{
    try {
        if (!ao_CheckEditList)
            return false;
        // Keeps the edit items only if that list is in Mode 1; in another mode it is emptied and
        // nothing can match.
        ao_CheckEditList->InitList();
        for (const auto& viewItem : m_items) {
            for (const auto& editItem : ao_CheckEditList->m_items) {
                if (linked(*viewItem, *ao_CheckEditList, *editItem)) {
                    // Both marks are set, so Undo returns to this state. The search goes on after
                    // a match, so every edit item with the same link key is marked.
                    editItem->OriginalChecked = true;
                    editItem->CurrentChecked = true;
                }
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool KelCheckList::UpdateViewList(KelCheckList* ao_CheckViewList)
{
    try {
        if (!ao_CheckViewList)
            return false;
        const auto items = m_items;
        for (const auto& editItem : items) {
            KelItemInfo* found = nullptr;
            for (const auto& viewItem : ao_CheckViewList->m_items) {
                if (linked(*editItem, *ao_CheckViewList, *viewItem)) {
                    found = viewItem.get();
                    break;
                }
            }
            if (found) {
                // Only the current mark is carried over, so Undo on the view list can still take
                // it back. When several items here link to the same view item, the last one
                // decides.
                found->CurrentChecked = editItem->CurrentChecked;
            } else if (editItem->CurrentChecked) {
                // The new item needs its data in the field order of the view list: if that list
                // has name, id and this one id, name, positions 1 and 0 are read. An unchecked
                // item without a partner adds nothing.
                ValueList row;
                for (const Value& name : ao_CheckViewList->DataFields.items())
                    row.push_back(editItem->GetData(FieldIndex(name.toString())));
                ao_CheckViewList->AddItemInfo(Value(std::move(row)), false, true);
            }
        }
        // Only the list on display is drawn again; a hidden one shows its new marks the next time
        // it is displayed.
        if (m_view && m_view->VisibleList() &&
            m_view->GetVisibleList().compare(ao_CheckViewList->Name, Qt::CaseInsensitive) == 0)
            ao_CheckViewList->DisplayList();
        return true;
    } catch (...) {
        return false;
    }
}

bool KelCheckList::UnCheckAll()
{
    try {
        for (const auto& item : m_items) {
            // Read-only items keep their marks, so true does not mean that nothing is checked any
            // more.
            if (!item->ReadOnly)
                item->CurrentChecked = false;
        }
        RefreshList();
        if (synchronizing())
            UpdateViewList(ViewCheckList);
        return true;
    } catch (...) {
        return false;
    }
}

// Goes past ChangeItemValue, so neither ReadOnly nor the One_Or_Many limit holds back the original
// marks.
bool KelCheckList::Undo()
{
    for (const auto& item : m_items)
        item->CurrentChecked = item->OriginalChecked;
    return true;
}

Value KelCheckList::CheckedKeys() const
{
    // No marks give an empty Value, not an array without elements. Otherwise each element is
    // itself an array, the key of one item, in list order.
    if (CheckedCount() == 0)
        return Value();
    ValueList keys;
    for (const auto& item : m_items) {
        if (item->CurrentChecked)
            keys.push_back(GetItemKey(item.get()));
    }
    return Value(std::move(keys));
}

bool KelCheckList::InitList()
{
    // Only Mode 1 keeps its items and resets them one by one; other modes drop them all.
    if (Mode != 1)
        return ClearList();
    for (const auto& item : m_items)
        item->Clear();
    return true;
}

bool KelCheckList::ClearList()
{
    // Rows of the list view may still hold the items until the list is shown again; a click on
    // such a row then finds no list to change.
    for (const auto& item : m_items) {
        // An item that has since been attached to another list keeps that link.
        if (item->CheckList == this)
            item->CheckList = nullptr;
    }
    m_items.clear();
    return true;
}

bool KelCheckList::AddItemInfo(const Value& av_Data, bool ab_OriginalChecked, bool ab_CurrentChecked)
{
    auto item = std::make_shared<KelItemInfo>();
    item->CheckList = this;
    item->Data = av_Data;
    item->OriginalChecked = ab_OriginalChecked;
    item->CurrentChecked = ab_CurrentChecked;
    m_items.push_back(std::move(item));
    return true;
}

// Numbers the data fields from 0 and the common fields right after them: with 3 data fields, the
// second common field gets 2 + 1 + 1 = 4. Common fields are searched first, so a name present in
// both means the common one. An unknown name gives -1.
int KelCheckList::FieldIndex(const QString& name) const
{
    const int lastData = DataFields.isArray() ? DataFields.upperBound() : -1;
    if (CommonRoleFields.isArray()) {
        const ValueList& common = CommonRoleFields.items();
        for (size_t k = 0; k < common.size(); ++k) {
            if (common[k].toString().compare(name, Qt::CaseInsensitive) == 0)
                return lastData + 1 + int(k);
        }
    }
    if (DataFields.isArray()) {
        const ValueList& data = DataFields.items();
        for (size_t i = 0; i < data.size(); ++i) {
            if (data[i].toString().compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
    }
    return -1;
}

Value KelCheckList::BuildIndexes(const Value& fields) const
{
    if (!fields.isArray())
        return Value();
    ValueList indexes;
    for (const Value& field : fields.items())
        indexes.push_back(Value(field.isNumeric() ? field.toInt() : FieldIndex(field.toString())));
    return Value(std::move(indexes));
}

// The positions depend on DataFields and CommonRoleFields too: one more data field moves each
// common field up by one, and indexes not rebuilt would then read the wrong value.
void KelCheckList::InitIndexes()
{
    Visible_FieldsIndex = BuildIndexes(Visible_Fields);
    Link_Key_FieldsIndex = BuildIndexes(Link_Key_Fields);
    KeyFieldsIndex = BuildIndexes(KeyFields);
}
