#pragma once

#include "platform/value/Value.h"
#include "shared/ControlConnection.h"

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class CheckListRow;
class CheckListView;
class KelCheckList;
class KelDb;
class KelItemInfo;
class QComboBox;
class QHeaderView;
class QTreeWidgetItem;

// The check view: which items are linked to one calling record, as role lists of KelCheckList.
// Exactly one list is the view list (the items linked now, shown without check boxes); every other
// list is an edit list (the candidates of one role, each with a mark). Loading fills the request
// templates with the calling key values, the list's common role values and, for the check and
// uncheck requests, the item's fields; SaveList writes the changed marks in one unnamed
// transaction, so it can run inside a host's named one on the same connection.
//
// The control traps its own errors: a failed operation answers false, Empty or none and shows
// nothing, but for "Open connection failed." and "Applying priority failed.". Events reach the host
// as signals named as the events; Saved and the key codes are references on a direct connection.
class KelCheckView : public QWidget
{
    Q_OBJECT
    // The list's font, as the shared re-fonting procedures change it.
    Q_PROPERTY(QFont Font READ Font WRITE setListFont)

public:
    explicit KelCheckView(QWidget* parent = nullptr);
    ~KelCheckView() override;

    // Constituent controls, named as the hosts know them.
    QComboBox* Combo = nullptr;
    CheckListView* ListView = nullptr;

    // ---- Properties ---------------------------------------------------------------------------
    // The shared database object; set it before RoleCount, every new list takes it.
    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db);
    QObject* KelTrace() const { return m_trace; }
    void setKelTrace(QObject* trace) { m_trace = trace; }
    // Kept for the host; the control does not use them.
    QString Driven_By() const { return m_drivenBy; }
    void setDriven_By(const QString& text) { m_drivenBy = text; }
    int Type_Of_Key() const { return m_typeOfKey; }
    void setType_Of_Key(int value) { m_typeOfKey = value; }
    // All edit lists read one query: the load request of the first edit list.
    bool Common_List_Load() const { return m_commonListLoad; }
    void setCommon_List_Load(bool on) { m_commonListLoad = on; }
    // Packed server, database, user, password and application name.
    void setConnectString(const QString& text);
    QStringList ConnectionParts() const { return m_connection.parts(); }
    bool OwnConnection() const { return m_connection.own(); }
    bool IsConnected() const;
    int RoleCount() const { return int(m_lists.size()); }
    void setRoleCount(int count);
    // By 1-based position when the value reads as a number, else by name without regard to case.
    KelCheckList* RoleList(const Value& av_Role) const;
    bool ComboVisible() const;
    void setComboVisible(bool on);
    bool Checkboxes() const;
    void setCheckboxes(bool on);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool on);
    // The header row: its texts are the captions of the shown columns.
    QTreeWidgetItem* ColumnHeaders() const;
    CheckListRow* SelectedItem() const;
    bool Enabled() const;
    // Enables or disables both the list and the combo.
    void setViewEnabled(bool on);
    QFont Font() const;
    void setListFont(const QFont& font);
    QFont FontCombo() const;
    void setComboFont(const QFont& font);
    void setLink_Key_Fields(const QString& text);
    // Also resets the calling key values to one empty value per field.
    void setCalling_Key_Fields(const QString& text);
    void setCalling_Key_Values(const QString& text);
    bool Synchronize_View() const { return m_synchronizeView; }
    void setSynchronize_View(bool on) { m_synchronizeView = on; }

    // ---- Methods ------------------------------------------------------------------------------
    void Load_Q_Com();
    void Unload_Q_Com();
    // Defines every list from an array of role arrays (18 fields each, the last optional) and
    // loads the edit lists; false, with every list removed, for a definition that is not one view
    // role and at least one edit role matching RoleCount.
    bool SetRoleList(const Value& av_RoleLists);
    bool LoadEditLists();
    // Reads the view list and marks the linked items of every edit list.
    bool LoadList();
    // One item's mark by key, bypassing the read-only flags but not the check rules.
    bool SetItemState(const QString& as_name, const Value& av_Key, bool ab_Value);
    bool SetVisibleList(const QString& as_name);
    QString GetVisibleList() const;
    // A key checked in several edit lists stays checked only in those of the lowest Priority; a
    // read-only item keeps its mark. Changes the rules refuse show "Applying priority failed."
    // once and give false.
    bool ApplyPriority();
    // Writes every changed mark in one transaction: true when all were written and committed.
    // Any failure, a failed commit included, is rolled back; every item then keeps the mark the
    // database holds as OriginalChecked, so the next save sends the same changes again. Marks that
    // the priorities removed stay removed either way.
    bool SaveList();
    void Reset();
    // Edit lists lose their marks, the view list its items; the visible list is shown again.
    void Init();
    // Captions (constant type 0) or column captions (1) from a packed text, or from the first field
    // of a query (parameter type 0).
    bool LoadConstants(int au_ParamType, const QString& as_Param, int au_ConstType);
    // -1 when no list has that name.
    int CheckedCount(const QString& as_name) const;
    bool UnCheckAll(const QString& as_name);
    bool Undo();
    Value CheckedKeys(const QString& as_name) const;
    // "PRIORITY" or "READONLY" of every list from an array with one element per list.
    bool SetRoleProperty(const QString& as_PropName, const Value& av_PropValue);
    // Columns grow to their content; none gets narrower.
    void AutoSize();
    // False opens a busy level (hourglass), true ends one; the arrow returns with the outermost.
    void SetMousePointer(bool lb_Enable);
    void SetRedraw(QWidget* hwnd, bool lb_Enable);
    int BusyDepth() const { return m_busyDepth; }

    // ---- Shared with the role lists -----------------------------------------------------------
    KelCheckList* ViewList() const { return m_viewList; }
    KelCheckList* VisibleList() const { return m_visibleList; }
    // The template filled for the list and, when given, the item; raises when it cannot be filled.
    QString PrepareRequest(const QString& as_Template, const KelCheckList* list,
                           const KelItemInfo* item) const;

signals:
    void Resize();
    void Click();
    void DblClick();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    // The user changed a row's mark and the list's rules accepted it.
    void ItemCheck(CheckListRow* Item);
    void ItemClick(CheckListRow* Item);
    // Before a changed item is written; a host that writes it itself sets Saved.
    void ItemSave(KelItemInfo* ao_ItemInfo, bool& Saved);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KelCheckList* FindRoleList(const QString& name) const;
    std::vector<KelCheckList*> editLists() const;
    int OpenRequest(const QString& text);
    bool ExecuteRequest(const QString& text);
    void CloseCursor(int& cursor);
    // Opens the control's own connection from the connection string.
    bool OpenConnection();
    void CloseConnection();
    void ClearAllLists();
    void RemoveAllLists();
    void FillRoleCombo();
    void SelectComboList(KelCheckList* list);
    QString GetConstantsText(const QString& query);
    bool SaveItem(KelItemInfo* item);
    // The priority walk; `refused` names each refused change by its list and key.
    bool applyPriority(QStringList& refused);
    void reportRefusedPriorities(const QStringList& refused);
    void CollectCheckedKeys(std::vector<Value>& keys) const;
    static void AddUniqueKey(std::vector<Value>& keys, const Value& key);
    void ArrangeControls();
    void onComboActivated(int index);
    void onRowToggled(CheckListRow* row, bool mark);

    ::KelDb* m_db = nullptr;
    // A connection of our own, on an object of our own; the host's object is never connected or
    // closed here.
    ControlConnection m_connection{QStringLiteral("KelCheckView")};
    QObject* m_trace = nullptr;
    QString m_drivenBy;
    int m_typeOfKey = 0;
    bool m_commonListLoad = true;
    bool m_synchronizeView = false;
    bool m_editListsLoaded = false;
    bool m_comboLayout = false;
    short m_busyDepth = 0;
    std::vector<std::unique_ptr<KelCheckList>> m_lists;
    KelCheckList* m_viewList = nullptr;
    KelCheckList* m_visibleList = nullptr;
    Value m_linkKeyFields;
    Value m_callingKeyFields;
    Value m_callingKeyValues;
    // The refused priority changes the host's own ApplyPriority reported last: the save that
    // follows does not show the same message again.
    QStringList m_reportedRefusals;
};
