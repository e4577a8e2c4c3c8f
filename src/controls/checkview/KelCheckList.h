#pragma once

#include "controls/checkview/KelItemInfo.h"
#include "platform/value/Value.h"

#include <QString>
#include <memory>
#include <vector>

class CheckListView;
class KelCheckView;
class KelDb;
class QObject;

// One role list of the check view: the view list (Mode 0), the items linked to the calling record
// now, or an edit list (Mode 1), the candidates of one role with a mark each. The public members
// are set by the check view's SetRoleList; hosts may read and change them.
//
// Field lists are 0-based arrays; an entry of Visible_Fields, Link_Key_Fields or KeyFields is a
// field name (common role fields are searched first, then the data fields, without regard to case)
// or a number, taken as the data index itself. Keys are compared as text, exactly.
class KelCheckList
{
public:
    // The separator of packed lists (inline, so other constants may be built from it).
    static inline const QString Separator = QStringLiteral("\u00AE\u00A9");
    // A packed list as a 0-based array of texts; an empty text gives one empty element.
    static Value SplitPackedList(const QString& text);

    KelCheckList();
    ~KelCheckList();
    KelCheckList(const KelCheckList&) = delete;
    KelCheckList& operator=(const KelCheckList&) = delete;

    QString Caption;
    QString Name;
    bool In_Combo = false;
    // When a key is checked in several edit lists, the lowest value wins.
    int Priority = 0;
    QString RequestLoad;
    QString RequestCheck;
    QString RequestUnCheck;
    bool ReadOnly = false;
    // 0: marks may only be removed; 1: at most one item checked; 2 and any other value: free.
    short One_Or_Many = 2;
    // With One_Or_Many 1: checking an item unchecks the others; the only checked item stays.
    bool Radio_List = false;
    // 0 the view list, 1 an edit list.
    int Mode = 1;
    KelCheckList* ViewCheckList = nullptr;
    Value DataFields;
    Value Visible_Fields;
    Value Visible_Fields_Width;
    Value Visible_FieldsIndex;
    Value Link_Key_Fields;
    Value Link_Key_FieldsIndex;
    Value KeyFields;
    Value KeyFieldsIndex;
    // Field name and caption pairs, flattened.
    Value ColumnCaptions;
    // Edit list: 0 shows the checked items first, any other value keeps the load order.
    int DisplayOrder = 0;
    QObject* Trace = nullptr;
    Value CommonRoleFields;
    Value CommonRoleValues;

    void setKelCheckView(KelCheckView* view) { m_view = view; }
    void setListView(CheckListView* listView) { m_listView = listView; }
    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db) { m_db = db; }

    // The items in load order; the collection is 1-based for GetKey, 0-based here.
    const std::vector<std::shared_ptr<KelItemInfo>>& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    int CheckedCount() const;
    // True once a cursor was read to its end; never reset.
    bool Loaded() const { return m_loaded; }

    void Load_Q_Com();
    void Unload_Q_Com();

    // Replaces the items by the rows of the cursor, read from its first row through DataFields.
    // False for cursor 0 or a row that cannot be read; the items read before it stay.
    bool LoadListCursor(int al_Cursor);
    // The first item whose key equals the array; none for a key of another length.
    KelItemInfo* GetItem(const Value& av_Key) const;
    // True when each element of the key has the text of the known key's element at its place.
    static bool KeysEqual(const Value& known, const Value& key);
    // The check rules: true when the change is accepted (and then made, shown and mirrored into
    // the view list); a refused change changes nothing. ab_Internal bypasses the read-only flags of
    // the list and the item itself; a checked read-only item never makes way in a radio list.
    bool ChangeItemValue(KelItemInfo* ao_ItemInfo, bool ab_Value, bool ab_Internal);

    // Shows this list in the control's list view; false when it cannot (the rows added so far stay).
    bool DisplayList();
    // Every row of the list view takes its item's mark.
    void RefreshList();

    Value GetItemKey(const KelItemInfo* ao_ItemInfo) const;
    // Key of the item at the 1-based position; Empty outside 1 to Count.
    Value GetKey(int al_Index) const;
    // On the view list: the edit list's items linked to a view item get both marks, all others none.
    bool UpdateEditList(KelCheckList* ao_CheckEditList);
    // On an edit list: the view list follows this list's marks; a checked item the view list lacks
    // is added to it.
    bool UpdateViewList(KelCheckList* ao_CheckViewList);
    // Every mark off. Read-only items (a market in use) keep theirs: they cannot be removed.
    bool UnCheckAll();
    // Every item's mark back to the one the database holds. Redisplays nothing.
    bool Undo();
    // Keys of the checked items in load order; Empty when none is checked.
    Value CheckedKeys() const;
    // Edit list: both marks off on every item; view list: no items.
    bool InitList();
    bool ClearList();
    bool AddItemInfo(const Value& av_Data, bool ab_OriginalChecked, bool ab_CurrentChecked);
    void InitIndexes();

    // Data index of a field name: common role fields first, then data fields; -1 when none.
    int FieldIndex(const QString& name) const;

private:
    Value BuildIndexes(const Value& fields) const;
    Value valuesAt(const KelItemInfo& item, const Value& indexes) const;
    // Link values of two items compared position by position over this list's link fields.
    bool linked(const KelItemInfo& mine, const KelCheckList& other, const KelItemInfo& theirs) const;
    QString ColumnCaption(const QString& field) const;
    void BuildColumns();
    bool AddListRow(const std::shared_ptr<KelItemInfo>& item);
    void DisplayItems(int which);
    void busy(bool on) const;
    bool synchronizing() const;

    ::KelDb* m_db = nullptr;
    std::vector<std::shared_ptr<KelItemInfo>> m_items;
    KelCheckView* m_view = nullptr;
    CheckListView* m_listView = nullptr;
    bool m_loaded = false;
};
