#pragma once

#include "controls/grid/ContainerMembers.h"
#include "controls/grid/KelComboItem.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/PointerNesting.h"
#include "platform/value/Value.h"
#include "shared/ControlConnection.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class KelComboboxList;
class KelDb;
class QToolButton;

// The database combo box of every screen's look-ups. A host gives it the shared KelDb and a
// Request; the rows of that query become its entries (column 0 the key, the next columns the
// visible text), loaded lazily: when the list opens, at the first key typed, when a host asks for
// a value it does not hold, or on Load. Entries count from 1 in ComboItems and DeleteItemIndex,
// from 0 in GetIndex and SearchItem's default index; -1 is none.
//
// An event lock keeps the inner list's own reports from reaching the host while the control
// loads, clears or selects for itself; the inner list reports selections made by program code
// too, so SearchItem and DeleteItemIndex, which take no lock, raise ComboItemSelected when they
// change the selection. Events are signals named as the events; ComboValidate's Cancel is a
// reference on a direct connection.
class KelCombobox : public QWidget, public ContainerMembers<KelCombobox>
{
    Q_OBJECT
    // The inner list's font, as the shared re-fonting procedures change it.
    Q_PROPERTY(QFont Font READ Font WRITE setComboFont)

public:
    explicit KelCombobox(QWidget* parent = nullptr);
    ~KelCombobox() override;

    // Child controls, named as the screens know them.
    KelComboboxList* Combo = nullptr;
    QToolButton* cmd_Combo = nullptr;

    // ---- Connection and life cycle ------------------------------------------------------------
    ::KelDb* KelDb() const { return m_db; }
    // Ignored once the control runs on a connection of its own.
    void setKelDb(::KelDb* lo_Db);
    QObject* KelTrace() const { return m_trace; }
    void setKelTrace(QObject* lo_Trace) { m_trace = lo_Trace; }
    // Server, database, user, password and application name joined by "®©".
    void setConnectString(const QString& text);
    QStringList ConnectionParts() const { return m_connection.parts(); }
    bool OwnConnection() const { return m_connection.own(); }
    bool Connected() const;
    void Load_Q_Com();
    void Unload_Q_Com();

    // ---- Columns --------------------------------------------------------------------------------
    int Columns() const { return int(m_columnNames.size()); }
    void setColumns(int al_Value);
    void InitColumnNames(const Value& av_colNamesArray);

    // ---- The inner list -------------------------------------------------------------------------
    // While locked the text cannot be edited and typing searches the entries.
    bool Locked() const;
    void setLocked(bool on);
    QString Text() const;
    // Takes effect only while the list is not locked.
    void setText(const QString& text);
    // A host's pictures, taken by 1-based index (0 is none) for the entries added afterwards.
    const QList<QIcon>* ImageList() const { return m_imageList; }
    void setImageList(const QList<QIcon>* ao_ImageList);
    bool hasImageList() const { return m_imageList != nullptr; }
    QIcon picture(int index) const;
    // The inner list's state; setEnabled of the control sets the list and the button together.
    bool Enabled() const;
    QFont Font() const;
    void setComboFont(const QFont& font);

    // ---- Entries --------------------------------------------------------------------------------
    // An array is one row (element 0 the key), a single value a row of one element. Null when the
    // entry cannot be made; nothing is added then.
    KelComboItem* AddItem(const Value& av_Data, bool ab_Select = false);
    bool DeleteItemIndex(int al_Index);
    bool DeleteItemKey(const Value& av_Key);
    KelComboItem* SelectedItem() const;
    // Selects this very item (an equal key in another item does not count); null selects nothing.
    void setSelectedItem(KelComboItem* item);
    int Count() const;
    KelComboItem* ComboItems(int ll_Index) const;
    int GetIndex() const;
    void Clear();
    // True when an item's column equals the value as text in any case; without a match, and with
    // ab_Select, the entry at al_DefaultIndex (0-based) is selected, or none.
    bool SearchItem(const Value& av_Data, const Value& av_Column = Value(0), int al_DefaultIndex = -1,
                    bool ab_Select = true);
    // The column of the item with that key; loads the list once when it finds nothing.
    Value GetItemData(const Value& av_ID, const Value& av_Column);

    // ---- Loading --------------------------------------------------------------------------------
    QString Request() const { return m_request; }
    // The entries stay until the next load.
    void setRequest(const QString& text);
    int DisplayColumnsCount() const { return m_displayColumns; }
    void setDisplayColumnsCount(int ai_Count);
    QString DisplayColumnSeparator() const { return m_separator; }
    void setDisplayColumnSeparator(const QString& text) { m_separator = text; }
    void setSearchPrefix(const QString& text) { m_searchPrefix = text; }
    bool FirstBlankItem() const { return m_firstBlankItem; }
    void setFirstBlankItem(bool ab_Blank) { m_firstBlankItem = ab_Blank; }
    bool Load();
    // The list holds the result of Request, or a load of it failed.
    bool Loaded() const { return m_loaded; }

    // ---- Window handles, focus and the opened list ---------------------------------------------
    // The widgets that stand for the classic windows: the inner list's text field, the drop
    // button and the control itself.
    QWidget* hwnd() const;
    QWidget* GetButtonHwnd() const;
    QWidget* GetInactiveHwnd() const;
    void SetFocus();
    // Width of the opened list, given in twips.
    void setDroppedWith(int twips);
    // Fits the opened list to its widest entry; always false.
    bool AutoDroppedWidth();
    bool IsDroppedDown() const;
    // The width the opened list is given, in pixels; 0 when none was set.
    int droppedWidthPixels() const { return m_droppedWidth; }

    // Nesting counters, for the control's own parts and for tests.
    int EventLockDepth() const { return m_eventLockDepth; }
    bool EventLocked() const { return m_eventLockDepth > 0; }
    int BusyDepth() const { return m_busy.depth(); }

signals:
    void ComboItemSelected();
    void ComboDropDown();
    void ComboBeforeDropDown();
    void ComboValidate(bool& Cancel);
    void ComboScroll();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KelComboItem;

    void lockEvents();
    void unlockEvents();
    // One level of the event lock, held while the returned guard lives.
    [[nodiscard]] auto eventLock()
    {
        lockEvents();
        return ScopeGuard([this] { unlockEvents(); });
    }
    // The inner list's selected entry, in the form the accepted one is remembered.
    QPersistentModelIndex currentEntry() const;
    // What a load left goes: its cursor, its being loaded and the column names it read.
    void resetLoad();
    bool loadList();
    bool tryOwnConnection();
    void closeCursor();
    void resetColumnNames();
    void clearEntries();
    void selectIndex(int index);
    int resolveColumn(const Value& av_Column) const;
    int indexOfKey(const Value& av_Key) const;
    void arrange();

    // Input handlers of the inner list.
    void onDropDown();
    void onDropButton();
    void onListChanged();
    // True when the key was taken by the type-ahead.
    bool onKeyPress(int keyAscii, const QString& typed);
    void typeAheadSearch();
    void showList();
    // True when the host kept the focus here.
    bool onValidate();
    void onFocusExit();

    ::KelDb* m_db = nullptr;
    ControlConnection m_connection{QStringLiteral("KelCombobox")};
    QObject* m_trace = nullptr;

    std::vector<std::unique_ptr<KelComboItem>> m_items;
    QString m_request;
    bool m_loaded = false;
    int m_cursor = 0;
    QStringList m_columnNames{QString(), QString()};
    int m_displayColumns = 1;
    QString m_separator = QStringLiteral(" ");
    bool m_firstBlankItem = false;
    QString m_searchPrefix;
    const QList<QIcon>* m_imageList = nullptr;
    int m_droppedWidth = 0;

    QPersistentModelIndex m_remembered;
    int m_eventLockDepth = 0;
    PointerNesting m_busy;

    QString m_typeAhead;
    // When the previous type-ahead key was handled (KelComboboxClock); none before the first.
    std::optional<qint64> m_lastKeyTime;
};
