// The control's surface: life cycle, properties, the role definition, the combo, layout and the
// busy pointer. Loading and the check rules' entry points are in KelCheckViewLoading.cpp, saving
// in KelCheckViewSaving.cpp.
#include "controls/checkview/KelCheckView.h"

#include "controls/checkview/CheckListRow.h"
#include "controls/checkview/CheckListView.h"
#include "controls/checkview/KelCheckList.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/NeverRaises.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <limits>

namespace {

// Size of a full role array, elements 0 to 17. SetRoleList derives its lower limit from it,
// because the last element may be left out.
constexpr int RoleFields = 18;
// Width and height are in twips; at 96 dpi, 15 twips to the pixel, they make 246 by 265 pixels.
constexpr int DesignWidth = 3690;
constexpr int DesignHeight = 3975;

short toShort(const Value& value)
{
    // The range is checked in 64 bits before narrowing, so 32768 raises Overflow instead of
    // turning into -32768. SetRoleList catches the error and drops the whole definition.
    const qint64 v = value.toLong();
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
        throw KelError::runtime(KelErrors::Overflow);
    return short(v);
}

} // namespace

KelCheckView::KelCheckView(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("KelCheckView"));
    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    // Hidden to match m_comboLayout, which starts false; the first layout then gives the list view
    // the whole area.
    Combo->setVisible(false);
    ListView = new CheckListView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    resize(Twips::toPixelsX(DesignWidth), Twips::toPixelsY(DesignHeight));

    // Qt emits activated only for a choice made by the user. Setting the index from code, as
    // SelectComboList and FillRoleCombo do, therefore does not display a list a second time.
    connect(Combo, &QComboBox::activated, this, &KelCheckView::onComboActivated);
    connect(ListView, &CheckListView::rowToggled, this, &KelCheckView::onRowToggled, Qt::DirectConnection);
    connect(ListView, &CheckListView::viewClicked, this, &KelCheckView::Click);
    connect(ListView, &CheckListView::viewDoubleClicked, this, &KelCheckView::DblClick);
    // The key signals pass their codes by reference, so the host's slot has to run before the emit
    // returns for its changes to reach the list view.
    connect(ListView, &CheckListView::keyDown, this, &KelCheckView::KeyDown, Qt::DirectConnection);
    connect(ListView, &CheckListView::keyPress, this, &KelCheckView::KeyPress, Qt::DirectConnection);
    connect(ListView, &CheckListView::keyUp, this, &KelCheckView::KeyUp, Qt::DirectConnection);
    // The cast is unchecked: whatever is put into the list view as an item must be a CheckListRow.
    // SelectedItem depends on the same rule.
    connect(ListView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit ItemClick(static_cast<CheckListRow*>(item)); });
    // Qt holds back the resize event of a hidden widget until it is shown, so the children get
    // their first geometry here.
    ArrangeControls();
}

KelCheckView::~KelCheckView()
{
    // The lists outlive nothing they point to: rows still hold items, not lists.
    ListView->disconnect(this);
    // The child widgets are destroyed later by the QWidget base, when the members of this class
    // are already gone. Cutting the signals of both now keeps a late one from reaching a handler
    // that uses the lists.
    Combo->disconnect(this);
    m_visibleList = nullptr;
    m_viewList = nullptr;
    m_lists.clear();
}

// ---- life cycle --------------------------------------------------------------------------------

void KelCheckView::Load_Q_Com()
{
    m_lists.clear();
    m_viewList = nullptr;
    m_visibleList = nullptr;
    m_synchronizeView = false;
    m_connection.setOwn(false);
    // Common loading is on by default; a host that wants it off must say so after this call, which
    // overwrites an earlier setting.
    m_commonListLoad = true;
}

void KelCheckView::Unload_Q_Com()
{
    NeverRaises::run("kel.checkview", "Unload_Q_Com", [&] {
        ClearAllLists();
        if (m_connection.own())
            CloseConnection();
    });
    m_connection.release(m_db);
    // Both pointers only borrow from m_lists, so they are reset before the lists are freed.
    m_visibleList = nullptr;
    m_viewList = nullptr;
    m_lists.clear();
    ListView->clearRows();
}

// Afterwards RoleCount is 0, so the host has to set it again before the next SetRoleList. The link
// and calling key settings are left as they are.
void KelCheckView::Reset()
{
    ClearAllLists();
    RemoveAllLists();
    ListView->clearRows();
}

void KelCheckView::ClearAllLists()
{
    for (const auto& list : m_lists)
        list->ClearList();
}

void KelCheckView::RemoveAllLists()
{
    // Everything that refers to a list goes first: the two borrowed pointers, then the combo,
    // whose entries carry list addresses as their data. Only then are the lists unloaded and
    // freed.
    m_visibleList = nullptr;
    m_viewList = nullptr;
    Combo->clear();
    for (const auto& list : m_lists)
        list->Unload_Q_Com();
    m_lists.clear();
}

// ---- properties --------------------------------------------------------------------------------

void KelCheckView::setKelDb(::KelDb* db)
{
    // A connection of our own stays in use until the control is released.
    if (!m_connection.own() || !m_connection.created())
        m_db = db;
}

bool KelCheckView::IsConnected() const
{
    return m_db && m_db->IsConnected();
}

void KelCheckView::setConnectString(const QString& text)
{
    m_connection.setConnectString(text);
}

void KelCheckView::setRoleCount(int count)
{
    // Existing lists are dropped even when the count stays the same, so pointers obtained from
    // RoleList become invalid. A count of 0 or less leaves no lists.
    Reset();
    for (int i = 0; i < count; ++i) {
        auto list = std::make_unique<KelCheckList>();
        list->Trace = m_trace;
        list->setKelDb(m_db);
        list->setKelCheckView(this);
        list->setListView(ListView);
        list->Load_Q_Com();
        m_lists.push_back(std::move(list));
    }
}

KelCheckList* KelCheckView::RoleList(const Value& av_Role) const
{
    try {
        // A numeric value is taken as a position and never tried as a name. With three lists, 3
        // gives m_lists[2], while 0 and 4 give none.
        if (av_Role.isNumeric()) {
            const qint64 position = av_Role.toLong();
            if (position < 1 || position > RoleCount())
                return nullptr;
            return m_lists[size_t(position - 1)].get();
        }
        return FindRoleList(av_Role.toString());
    } catch (...) {
        return nullptr;
    }
}

KelCheckList* KelCheckView::FindRoleList(const QString& name) const
{
    // Names are not checked for uniqueness; with duplicates the first list in role order is found.
    for (const auto& list : m_lists) {
        if (list->Name.compare(name, Qt::CaseInsensitive) == 0)
            return list.get();
    }
    return nullptr;
}

std::vector<KelCheckList*> KelCheckView::editLists() const
{
    // The vector borrows the lists in role order and is valid only until they are removed. Mode
    // starts as 1, so lists fresh from setRoleCount count as edit lists too.
    std::vector<KelCheckList*> lists;
    for (const auto& list : m_lists) {
        if (list->Mode == 1)
            lists.push_back(list.get());
    }
    return lists;
}

bool KelCheckView::ComboVisible() const
{
    // Asks whether the combo would show if this control were shown, so the answer stays right
    // while the host window is hidden.
    return Combo->isVisibleTo(this);
}

void KelCheckView::setComboVisible(bool on)
{
    Combo->setVisible(on);
    m_comboLayout = on;
    ArrangeControls();
}

bool KelCheckView::Checkboxes() const
{
    return ListView->checkboxes();
}

void KelCheckView::setCheckboxes(bool on)
{
    ListView->setCheckboxes(on);
}

bool KelCheckView::HideColumnHeaders() const
{
    return ListView->isHeaderHidden();
}

void KelCheckView::setHideColumnHeaders(bool on)
{
    ListView->setHeaderHidden(on);
}

QTreeWidgetItem* KelCheckView::ColumnHeaders() const
{
    return ListView->headerItem();
}

CheckListRow* KelCheckView::SelectedItem() const
{
    return static_cast<CheckListRow*>(ListView->currentItem());
}

bool KelCheckView::Enabled() const
{
    return ListView->isEnabled();
}

void KelCheckView::setViewEnabled(bool on)
{
    ListView->setEnabled(on);
    Combo->setEnabled(on);
}

QFont KelCheckView::Font() const
{
    return ListView->font();
}

void KelCheckView::setListFont(const QFont& font)
{
    ListView->setFont(font);
}

QFont KelCheckView::FontCombo() const
{
    return Combo->font();
}

void KelCheckView::setComboFont(const QFont& font)
{
    Combo->setFont(font);
    // The combo's height comes from its size hint, which follows the font, so the list view has to
    // be moved along with it.
    ArrangeControls();
}

void KelCheckView::setLink_Key_Fields(const QString& text)
{
    // Existing lists keep their link fields; SetRoleList hands the new ones to every list.
    m_linkKeyFields = KelCheckList::SplitPackedList(text);
}

void KelCheckView::setCalling_Key_Fields(const QString& text)
{
    m_callingKeyFields = KelCheckList::SplitPackedList(text);
    // One empty text per field keeps both arrays the same length: three fields give three empty
    // values. Set the fields before the values, since this call discards values set earlier.
    ValueList empty(m_callingKeyFields.items().size(), Value(QString()));
    m_callingKeyValues = Value(std::move(empty));
}

void KelCheckView::setCalling_Key_Values(const QString& text)
{
    m_callingKeyValues = KelCheckList::SplitPackedList(text);
}

// ---- role definition ---------------------------------------------------------------------------

bool KelCheckView::SetRoleList(const Value& av_RoleLists)
{
    try {
        if (av_RoleLists.isArray() && av_RoleLists.upperBound() + 1 == RoleCount()) {
            m_editListsLoaded = false;
            int views = 0;
            int edits = 0;
            for (int i = 0; i < RoleCount(); ++i) {
                const Value& role = av_RoleLists.at(i);
                KelCheckList& list = *m_lists[size_t(i)];
                // The limit is 16: a role of 17 elements passes, and one of 16 raises. The error
                // ends in the catch below, so a single short role removes all lists.
                if (role.upperBound() < RoleFields - 2)
                    throw KelError::runtime(KelErrors::SubscriptOutOfRange);
                list.Name = role.at(0).toString();
                // Only the text VIEW, in any case, makes a view list; any other text, an empty one
                // included, makes an edit list.
                list.Mode =
                    role.at(1).toString().compare(QLatin1String("VIEW"), Qt::CaseInsensitive) == 0 ? 0 : 1;
                list.CommonRoleFields = KelCheckList::SplitPackedList(role.at(2).toString());
                list.CommonRoleValues = KelCheckList::SplitPackedList(role.at(3).toString());
                list.Caption = role.at(4).toString();
                list.DataFields = KelCheckList::SplitPackedList(role.at(5).toString());
                list.Visible_Fields = KelCheckList::SplitPackedList(role.at(6).toString());
                list.Visible_Fields_Width = KelCheckList::SplitPackedList(role.at(7).toString());
                list.KeyFields = KelCheckList::SplitPackedList(role.at(8).toString());
                list.RequestLoad = role.at(9).toString();
                list.RequestCheck = role.at(10).toString();
                list.RequestUnCheck = role.at(11).toString();
                list.ReadOnly = role.at(12).toBool();
                list.One_Or_Many = toShort(role.at(13));
                list.Radio_List = role.at(14).toBool();
                list.In_Combo = role.at(15).toBool();
                // Text that is not a number counts as 0. As the lowest value wins, such a role
                // ranks ahead of those with a positive priority.
                list.Priority = role.at(16).isNumeric() ? role.at(16).toInt() : 0;
                list.DisplayOrder = role.upperBound() < RoleFields - 1 ? 0 : role.at(17).toInt();
                if (list.Mode == 0) {
                    ++views;
                    m_viewList = &list;
                } else {
                    ++edits;
                }
                // Every list shares the same link fields. They are set before InitIndexes, which
                // comes last so that it works on the field arrays of the new definition.
                list.Link_Key_Fields = m_linkKeyFields;
                list.InitIndexes();
            }
            if (views == 1 && edits >= 1) {
                // A second pass is needed because the view role may stand anywhere in the array,
                // even after the edit roles.
                for (const auto& list : m_lists)
                    list->ViewCheckList = m_viewList;
                FillRoleCombo();
                // When this load answers false the lists stay defined, because the Reset below is
                // not reached; only an error raised on the way leads there.
                return LoadEditLists();
            }
        }
    } catch (...) {
    }
    // Reached for a wrong array length, a wrong mix of roles or a value that cannot be converted,
    // so no half-filled definition stays behind.
    Reset();
    return false;
}

bool KelCheckView::SetRoleProperty(const QString& as_PropName, const Value& av_PropValue)
{
    try {
        if (!av_PropValue.isArray() || av_PropValue.count() != RoleCount())
            return false;
        const QString name = as_PropName.toUpper();
        // An unknown property name is refused before any list is touched.
        if (name != QLatin1String("PRIORITY") && name != QLatin1String("READONLY"))
            return false;
        const ValueList& values = av_PropValue.items();
        for (size_t i = 0; i < values.size(); ++i) {
            if (name == QLatin1String("PRIORITY"))
                m_lists[i]->Priority = values[i].toInt();
            else
                m_lists[i]->ReadOnly = values[i].toBool();
        }
        return true;
    } catch (...) {
        return false;
    }
}

// ---- the shown list and the combo --------------------------------------------------------------

bool KelCheckView::SetVisibleList(const QString& as_name)
{
    try {
        KelCheckList* list = FindRoleList(as_name);
        if (!list)
            return false;
        const bool shown = list->DisplayList();
        // The visible list and the combo change only after a successful display; otherwise
        // GetVisibleList keeps naming the previous list.
        if (shown) {
            m_visibleList = list;
            SelectComboList(list);
        }
        return shown;
    } catch (...) {
        return false;
    }
}

QString KelCheckView::GetVisibleList() const
{
    return m_visibleList ? m_visibleList->Name : QString();
}

void KelCheckView::FillRoleCombo()
{
    Combo->clear();
    Combo->setCurrentIndex(-1);
    for (const auto& list : m_lists) {
        // The list's address identifies the entry, so two roles may share a caption.
        if (list->In_Combo)
            Combo->addItem(list->Caption, QVariant::fromValue(quintptr(list.get())));
    }
    // Qt makes the first entry added to an empty combo the current one. This takes the selection
    // back, so the combo does not name a list that is not shown.
    Combo->setCurrentIndex(-1);
}

void KelCheckView::SelectComboList(KelCheckList* list)
{
    // A list without In_Combo is not found, and the resulting -1 leaves the combo without a
    // selection.
    const int index = Combo->findData(QVariant::fromValue(quintptr(list)));
    Combo->setCurrentIndex(index);
}

void KelCheckView::onComboActivated(int index)
{
    if (index < 0)
        return;
    const auto tag = Combo->itemData(index).value<quintptr>();
    // The stored address is compared with the living lists and never turned back into a pointer,
    // so an entry whose list is gone simply matches nothing.
    for (const auto& list : m_lists) {
        if (quintptr(list.get()) == tag) {
            m_visibleList = list.get();
            list->DisplayList();
            return;
        }
    }
}

int KelCheckView::CheckedCount(const QString& as_name) const
{
    const KelCheckList* list = FindRoleList(as_name);
    return list ? list->CheckedCount() : -1;
}

Value KelCheckView::CheckedKeys(const QString& as_name) const
{
    const KelCheckList* list = FindRoleList(as_name);
    // Empty stands for an unknown name as well as for no checked item; CheckedCount tells them
    // apart with -1 and 0.
    return list ? list->CheckedKeys() : Value();
}

bool KelCheckView::LoadConstants(int au_ParamType, const QString& as_Param, int au_ConstType)
{
    try {
        const QString text = au_ParamType != 0 ? as_Param : GetConstantsText(as_Param);
        ValueList values;
        // Splitting an empty text would give one empty element and blank the first caption.
        // Without values, the captions stay as they are, while the column captions become an empty
        // array.
        if (!text.isEmpty()) {
            for (const QString& part : text.split(KelCheckList::Separator))
                values.push_back(Value(part));
        }
        if (au_ConstType == 0) {
            // The shorter side sets the limit: two texts for three lists leave the third caption
            // alone, and surplus texts are ignored.
            for (size_t i = 0; i < values.size() && i < m_lists.size(); ++i)
                m_lists[i]->Caption = values[i].toString();
            // The combo holds copies of the captions, so it is filled again; its selection is lost
            // by this.
            FillRoleCombo();
        } else if (au_ConstType == 1) {
            for (const auto& list : m_lists)
                list->ColumnCaptions = Value(values);
        }
        return true;
    } catch (...) {
        return false;
    }
}

QString KelCheckView::GetConstantsText(const QString& query)
{
    // A failed connection is reported but not raised: the check below then skips the query, and
    // the caller goes on with an empty text.
    if (!IsConnected() && !OpenConnection())
        MessageBox::show(QStringLiteral("Open connection failed."), MessageBox::vbOKOnly);
    QString text;
    if (!query.isEmpty() && IsConnected()) {
        int cursor = OpenRequest(query);
        try {
            if (cursor != 0 && m_db->RowCount(cursor) >= 1 && m_db->FieldCount(cursor) >= 1) {
                m_db->First(cursor);
                text = m_db->GetFields(cursor, Value(0)).toString();
            }
        } catch (...) {
            // The cursor is closed on this path too, before the error travels on to LoadConstants,
            // which answers false.
            CloseCursor(cursor);
            throw;
        }
        CloseCursor(cursor);
    }
    return text;
}

// ---- layout, pointer, painting -----------------------------------------------------------------

void KelCheckView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void KelCheckView::ArrangeControls()
{
    if (m_comboLayout) {
        const int comboHeight = Combo->sizeHint().height();
        Combo->setGeometry(0, 0, width(), comboHeight);
        // A control lower than its combo would give a negative height: 10 pixels with a combo of
        // 22 gives 0, not -12.
        ListView->setGeometry(0, comboHeight, width(), std::max(0, height() - comboHeight));
    } else {
        ListView->setGeometry(0, 0, width(), height());
    }
    // Sent after every layout, so a change of the combo's font or visibility raises it as well as
    // a real change of size.
    emit Resize();
}

void KelCheckView::AutoSize()
{
    ListView->autoSizeColumns();
}

void KelCheckView::SetMousePointer(bool lb_Enable)
{
    if (!lb_Enable) {
        // The counter of the original was 16-bit: an unbalanced caller shows up as an overflow.
        if (m_busyDepth == std::numeric_limits<short>::max())
            throw KelError::runtime(KelErrors::Overflow);
        // Two nested operations take the depth to 1, 2, 1 and 0, and the arrow returns only at 0.
        // The limit is tested before counting, so a refused call leaves the depth unchanged.
        ++m_busyDepth;
        MousePointer::set(MousePointer::Hourglass);
        return;
    }
    // A surplus closing call stays at 0 instead of going negative, which would make the next busy
    // level end too late or not at all.
    if (m_busyDepth > 0)
        --m_busyDepth;
    if (m_busyDepth > 0)
        return;
    MousePointer::set(MousePointer::Default);
}

void KelCheckView::SetRedraw(QWidget* hwnd, bool lb_Enable)
{
    // Unlike the busy pointer, these calls are not counted: one enabling call ends several
    // disabling ones. Qt schedules a repaint when updates come back on.
    if (hwnd)
        hwnd->setUpdatesEnabled(lb_Enable);
}
