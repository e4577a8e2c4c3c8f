// The combo box's entries, loading, selection and connection. Input, events, layout and the
// opened list are in KelComboboxInput.cpp.
#include "controls/grid/KelCombobox.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/KelComboboxList.h"
#include "platform/db/KelDb.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QToolButton>

namespace {
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

KelCombobox::KelCombobox(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("KelCombobox"));

    Combo = new KelComboboxList(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    // Focus given to the control goes to its inner list.
    setFocusProxy(Combo);

    cmd_Combo = new QToolButton(this);
    cmd_Combo->setObjectName(QStringLiteral("cmd_Combo"));
    // The arrow is drawn greyed by the style while the button is disabled.
    cmd_Combo->setArrowType(Qt::DownArrow);
    cmd_Combo->setAutoRaise(false);
    // A click on the button opens the list and leaves the focus where it is.
    cmd_Combo->setFocusPolicy(Qt::NoFocus);
    cmd_Combo->resize(Twips::toPixelsX(250), Twips::toPixelsY(280));

    connect(Combo, &KelComboboxList::aboutToDropDown, this, &KelCombobox::onDropDown, Qt::DirectConnection);
    connect(cmd_Combo, &QToolButton::clicked, this, &KelCombobox::onDropButton);
    connect(Combo, &QComboBox::currentIndexChanged, this, &KelCombobox::onListChanged, Qt::DirectConnection);
    Combo->installEventFilter(this);
    Combo->view()->installEventFilter(this);
    arrange();
}

KelCombobox::~KelCombobox()
{
    // The inner list outlives this object's members while the widget tears down its children;
    // nothing it reports then may reach the handlers.
    if (Combo) {
        Combo->disconnect(this);
        Combo->removeEventFilter(this);
        Combo->view()->removeEventFilter(this);
    }
    closeCursor();
    m_connection.closeOwn();
}

// ---- life cycle and connection -----------------------------------------------------------------

void KelCombobox::Load_Q_Com()
{
    m_eventLockDepth = 0;
    setLocked(true);
    m_remembered = QPersistentModelIndex();
    m_request.clear();
    m_displayColumns = 1;
    m_separator = QStringLiteral(" ");
    Clear();
    resetLoad();
    m_searchPrefix.clear();
}

void KelCombobox::Unload_Q_Com()
{
    GridContract::orLog("Unload_Q_Com", [&] {
        closeCursor();
        m_request.clear();
        m_displayColumns = 1;
        m_separator = QStringLiteral(" ");
        Clear();
        // Only an object this control made itself is ever disconnected: the host's shared object
        // serves the whole program.
        if (m_connection.own())
            m_connection.closeOwn();
    });
    m_connection.release(m_db);
    m_items.clear();
}

void KelCombobox::setKelDb(::KelDb* lo_Db)
{
    if (!m_connection.own())
        m_db = lo_Db;
}

bool KelCombobox::Connected() const
{
    return m_db && m_db->IsConnected();
}

void KelCombobox::setConnectString(const QString& text)
{
    m_connection.setConnectString(text);
}

bool KelCombobox::tryOwnConnection()
{
    // Without a connection string from a host there is nothing of our own to open: the control
    // keeps waiting for the host's object instead of cutting itself off from it for good.
    return m_connection.openOwn(m_db);
}

void KelCombobox::closeCursor()
{
    if (m_cursor > 0 && m_db)
        m_db->Close(m_cursor);
    m_cursor = 0;
}

// ---- columns -----------------------------------------------------------------------------------

void KelCombobox::resetColumnNames()
{
    m_columnNames = QStringList{QString(), QString()};
}

void KelCombobox::setColumns(int al_Value)
{
    if (al_Value > 0)
        m_columnNames = QStringList(qsizetype(al_Value), QString());
}

void KelCombobox::InitColumnNames(const Value& av_colNamesArray)
{
    QStringList names;
    if (av_colNamesArray.isArray()) {
        for (const Value& name : av_colNamesArray.items())
            names << name.toString();
    } else {
        names << av_colNamesArray.toString();
    }
    m_columnNames = names;
}

int KelCombobox::resolveColumn(const Value& av_Column) const
{
    int index = -1;
    if (av_Column.isNumeric()) {
        index = av_Column.toInt();
    } else {
        const QString name = av_Column.toString();
        for (int i = 0; i < m_columnNames.size(); ++i) {
            if (sameText(m_columnNames.at(i), name)) {
                index = i;
                break;
            }
        }
    }
    return index >= 0 && index < m_columnNames.size() ? index : -1;
}

// ---- the inner list ----------------------------------------------------------------------------

bool KelCombobox::Locked() const
{
    return Combo->lineEdit() && Combo->lineEdit()->isReadOnly();
}

void KelCombobox::setLocked(bool on)
{
    if (Combo->lineEdit())
        Combo->lineEdit()->setReadOnly(on);
}

QString KelCombobox::Text() const
{
    return Combo->currentText();
}

void KelCombobox::setText(const QString& text)
{
    if (!Locked())
        Combo->setEditText(text);
}

void KelCombobox::setImageList(const QList<QIcon>* ao_ImageList)
{
    m_imageList = ao_ImageList;
}

QIcon KelCombobox::picture(int index) const
{
    if (!m_imageList || index < 1 || index > m_imageList->size())
        return QIcon();
    return m_imageList->at(index - 1);
}

bool KelCombobox::Enabled() const
{
    return Combo->isEnabled();
}

QFont KelCombobox::Font() const
{
    return Combo->font();
}

void KelCombobox::setComboFont(const QFont& font)
{
    Combo->setFont(font);
    arrange();
}

// ---- entries -----------------------------------------------------------------------------------

KelComboItem* KelCombobox::AddItem(const Value& av_Data, bool ab_Select)
{
    try {
        auto item = std::make_unique<KelComboItem>();
        item->Combo = this;
        item->ImageCombo = Combo;
        const Value row = av_Data.isArray() ? av_Data : Value(ValueList{av_Data});
        item->SetDataSize(row.upperBound() + 1);
        for (int i = 0; i <= row.upperBound(); ++i)
            item->SetData(i, row.at(i));

        // Everything that can fail is worked out before anything is added, so the items and the
        // inner entries always stay in step. The picture index is read as SetData reads it: the
        // leading number of element 2, so a second display column of words shows no picture.
        const QString text = item->DisplayText();
        QIcon icon;
        if (hasImageList()) {
            const Value element = item->GetData(2);
            icon = picture(KelComboItem::leadingNumber(element.toText()));
        }

        // The inner list selects the first entry put into an empty list by itself; that is
        // undone unseen, since only the selection asked for here counts.
        {
            const auto lock = eventLock();
            const bool hadSelection = Combo->currentIndex() >= 0;
            const QString typed = Combo->currentText();
            Combo->addItem(icon, text);
            if (!hadSelection && Combo->currentIndex() >= 0) {
                Combo->setCurrentIndex(-1);
                if (!Locked())
                    Combo->setEditText(typed);
            }
        }
        item->mo_ComboItem = QPersistentModelIndex(Combo->model()->index(Combo->count() - 1, 0));
        KelComboItem* added = item.get();
        m_items.push_back(std::move(item));
        if (ab_Select)
            setSelectedItem(added);
        return added;
    } catch (...) {
        return nullptr;
    }
}

bool KelCombobox::DeleteItemIndex(int al_Index)
{
    try {
        if (al_Index < 1 || al_Index > Count())
            return false;
        const int row = al_Index - 1;
        if (row == Combo->currentIndex()) {
            Combo->setCurrentIndex(-1);
            Combo->setEditText(QString());
        }
        // Removing an entry renumbers those after it; the inner list reports that as a change,
        // though the selected entry stays the same.
        const auto lock = eventLock();
        Combo->removeItem(row);
        if (row < int(m_items.size()))
            m_items.erase(m_items.begin() + row);
        return true;
    } catch (...) {
        return false;
    }
}

bool KelCombobox::DeleteItemKey(const Value& av_Key)
{
    try {
        const int index = indexOfKey(av_Key);
        return index >= 0 && DeleteItemIndex(index + 1);
    } catch (...) {
        return false;
    }
}

// Keys are compared as text without regard to case, as the database compares them and as
// SearchItem does: "eur" and "EUR" name the same row.
int KelCombobox::indexOfKey(const Value& av_Key) const
{
    const QString key = av_Key.toString();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (sameText(m_items[i]->Key().toString(), key))
            return int(i);
    }
    return -1;
}

KelComboItem* KelCombobox::SelectedItem() const
{
    const int index = Combo->currentIndex();
    return index >= 0 && index < int(m_items.size()) ? m_items[std::size_t(index)].get() : nullptr;
}

void KelCombobox::setSelectedItem(KelComboItem* item)
{
    PendingEvents::process();
    const auto lock = eventLock();
    selectIndex(-1);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (item && m_items[i].get() == item) {
            selectIndex(int(i));
            break;
        }
    }
    PendingEvents::process();
}

int KelCombobox::Count() const
{
    return Combo->count();
}

KelComboItem* KelCombobox::ComboItems(int ll_Index) const
{
    if (ll_Index < 1 || ll_Index > int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(ll_Index - 1)].get();
}

int KelCombobox::GetIndex() const
{
    return Combo->currentIndex();
}

void KelCombobox::selectIndex(int index)
{
    PendingEvents::process();
    if (index < 0) {
        // The inner list empties its text with the selection; an unlocked text is the user's.
        const QString typed = Combo->currentText();
        Combo->setCurrentIndex(-1);
        Combo->setEditText(Locked() ? QString() : typed);
    } else {
        Combo->setCurrentIndex(index);
    }
    Combo->update();
    m_remembered = currentEntry();
    PendingEvents::process();
}

void KelCombobox::clearEntries()
{
    Combo->clear();
    m_items.clear();
}

QPersistentModelIndex KelCombobox::currentEntry() const
{
    const int current = Combo->currentIndex();
    return current >= 0 ? QPersistentModelIndex(Combo->model()->index(current, 0)) : QPersistentModelIndex();
}

void KelCombobox::Clear()
{
    const auto lock = eventLock();
    clearEntries();
    m_remembered = QPersistentModelIndex();
    m_loaded = false;
    selectIndex(-1);
    PendingEvents::process();
}

bool KelCombobox::SearchItem(const Value& av_Data, const Value& av_Column, int al_DefaultIndex,
                             bool ab_Select)
{
    try {
        const int column = resolveColumn(av_Column);
        if (column < 0)
            return false;
        const QString wanted = av_Data.toString();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (sameText(wanted, m_items[i]->GetData(column).toString())) {
                if (ab_Select)
                    selectIndex(int(i));
                return true;
            }
        }
        if (ab_Select)
            selectIndex(al_DefaultIndex >= 0 && al_DefaultIndex < int(m_items.size()) ? al_DefaultIndex : -1);
        return false;
    } catch (...) {
        return false;
    }
}

Value KelCombobox::GetItemData(const Value& av_ID, const Value& av_Column)
{
    const int column = resolveColumn(av_Column);
    if (column < 0)
        return Value();
    auto find = [&]() -> Value {
        const int index = indexOfKey(av_ID);
        return index >= 0 ? m_items[std::size_t(index)]->GetData(column) : Value();
    };
    Value result = find();
    if (result.isEmpty() && !m_loaded) {
        loadList();
        result = find();
    }
    return result;
}

// ---- loading -----------------------------------------------------------------------------------

void KelCombobox::resetLoad()
{
    closeCursor();
    m_loaded = false;
    resetColumnNames();
}

void KelCombobox::setRequest(const QString& text)
{
    resetLoad();
    m_request = text;
}

void KelCombobox::setDisplayColumnsCount(int ai_Count)
{
    if (ai_Count > 0)
        m_displayColumns = ai_Count;
}

bool KelCombobox::Load()
{
    resetLoad();
    return loadList();
}

void KelCombobox::lockEvents()
{
    ++m_eventLockDepth;
}

void KelCombobox::unlockEvents()
{
    if (m_eventLockDepth > 0)
        --m_eventLockDepth;
}

// One load serves Load, the lazy loads of the drop-down and the first key, and GetItemData.
// Under the event lock, so that neither the clearing nor the reselection reaches the host.
bool KelCombobox::loadList()
{
    lockEvents();
    m_busy.begin();
    try {
        bool result = false;
        if (!Connected())
            tryOwnConnection();
        if (Connected() && !m_loaded && m_displayColumns > 0 && !m_request.isEmpty()) {
            Value rememberedKey;
            if (const KelComboItem* selected = SelectedItem()) {
                const Value key = selected->Key();
                // The blank first entry has no key to come back to.
                if (!key.isBlank())
                    rememberedKey = key;
            }
            resetLoad();
            m_cursor = m_db->OpenSQL(m_request, 0, true);
            if (m_cursor == 0) {
                Clear();
                m_loaded = true;
            } else {
                Clear();
                const int fields = m_db->FieldCount(m_cursor);
                if (fields > 0) {
                    QStringList names;
                    for (int i = 0; i < fields; ++i)
                        names << m_db->GetFieldName(m_cursor, i);
                    m_columnNames = names;
                    if (m_firstBlankItem)
                        AddItem(Value());
                    const int rows = m_db->RowCount(m_cursor);
                    for (int i = 0; i < rows; ++i)
                        AddItem(m_db->GetRow(m_cursor, i));
                }
                result = true;
                m_loaded = true;
                closeCursor();
                if (!rememberedKey.isEmpty())
                    SearchItem(rememberedKey, Value(0), -1, true);
            }
        }
        m_busy.end();
        PendingEvents::process();
        unlockEvents();
        return result;
    } catch (...) {
        // No cursor stays open between loads, a failed one included.
        closeCursor();
        m_busy.end();
        unlockEvents();
        return false;
    }
}
