// ToolbarControl: set-up and release, the icon library, clicks and the language list, and the
// designer operations of maintenance mode.
#include "controls/toolbar/ToolbarControl.h"

#include "controls/toolbar/IconLibrary.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/NeverRaises.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QMenu>

namespace {
constexpr int FirstIconId = 101;
constexpr int FirstLanguageId = 201;
// Both widths are in twips and are converted when the list is placed over its button.
constexpr int NarrowLanguageList = 840;
constexpr int WideLanguageList = 1900;
const QString ButtonsStringKey = QStringLiteral("ButtonsString");
} // namespace

// ---- Set-up and release -------------------------------------------------------------------------

bool ToolbarControl::Load_Q_Com()
{
    try {
        // The answer is not looked at: without an icon library the set-up still succeeds, and
        // showing a face is what fails later.
        LoadIconLibrary();
        m_language = QStringLiteral("E");
        m_toolbarKey = QStringLiteral("001");
        m_currentFace = QStringLiteral("0");
        // A host that wants maintenance mode has to switch it on after this call. Parsed toolbars,
        // loaded buttons and role settings are not reset here.
        m_maintenanceMode = false;
        m_connection.setOwn(false);
        return true;
    } catch (...) {
        return false;
    }
}

bool ToolbarControl::Unload_Q_Com()
{
    try {
        // An own connection is closed before release is called on it.
        if (m_connection.own())
            CloseConnection();
        m_connection.release(m_db);
        m_connected = false;
        // Dropping the icon catalogue also lets the next Load_Q_Com read the library again, since
        // LoadIconLibrary takes a present m_icons as already read.
        m_icons.reset();
        m_languages.reset();
        toolbar->clear();
        mo_imgcboLanguage->clear();
        mo_imgcboLanguage->hide();
        // The bar holds a pointer to mo_ilsIcon, so it is emptied and unbound before the list
        // itself is cleared.
        toolbar->setImageList(nullptr);
        mo_ilsIcon.clear();
        mo_ilsIconLanguage.clear();
        m_toolbars.clear();
        m_buttons.reset();
        // Rights set by role are forgotten here; the host has to apply them again after a new
        // set-up.
        m_roleSettings.clear();
        return true;
    } catch (...) {
        return false;
    }
}

bool ToolbarControl::LoadIconLibrary()
{
    // Read once per control: a second set-up finds the catalogues filled and opens nothing.
    if (m_icons)
        return true;
    IconLibrary library;
    if (!library.open(IconLibrary::defaultPath()))
        return false;
    try {
        m_icons = std::make_unique<clsIconInfoCollection>();
        m_languages = std::make_unique<clsIconInfoCollection>();
        mo_ilsIcon.clear();
        mo_ilsIconLanguage.clear();

        for (int id = FirstIconId;; ++id) {
            const QString text = library.loadString(id);
            if (text.isEmpty())
                break;
            // Name, default role, then "®" and a text per language, closed by one character.
            const QString texts = text.mid(2);
            // Trailing blanks are skipped, then the closing character is dropped. For "NS®EAdd# "
            // the rest after name "N" and role "S" is "®EAdd# "; end goes from 7 to 6, and left(5)
            // leaves "®EAdd".
            qsizetype end = texts.size();
            while (end > 0 && texts.at(end - 1) == QLatin1Char(' '))
                --end;
            // Reached when nothing but blanks follows the first two characters, so there is no
            // closing character to drop. The error ends the whole read in the catch below.
            if (end == 0)
                throw KelError::runtime(KelErrors::InvalidProcedureCall,
                                        QStringLiteral("ToolbarControl::LoadIconLibrary"));
            m_icons->add(text.left(1), qint16(id), texts.left(end - 1), text.mid(1, 1), QString());
        }

        m_iconLanguages.clear();
        m_languageComboWidth = NarrowLanguageList;
        for (int id = FirstLanguageId;; ++id) {
            const QString text = library.loadString(id);
            if (text.isEmpty())
                break;
            // One string of three or more characters widens the list for all languages: two
            // characters leave 840, a third makes it 1900.
            if (text.size() >= 3)
                m_languageComboWidth = WideLanguageList;
            m_languages->add(text.left(1), qint16(id), text.mid(2), QString(), QString());
            // Collects the first letters in id order: languages "E" and "D" give "ED".
            m_iconLanguages += text.left(1);
        }

        // Unbound while the list fills and bound again as the last step, so a failure in between
        // never leaves the bar with a half-filled list.
        toolbar->setImageList(nullptr);
        // ImageList::add raises an error for a null picture, so an id that has a string but no
        // icon makes the whole read answer false.
        for (const auto& icon : m_icons->Items())
            mo_ilsIcon.add(icon->Key(), library.loadIcon(icon->Code()));
        for (const auto& language : m_languages->Items()) {
            const QPixmap icon = library.loadIcon(language->Code());
            // Language icons share the list with the toolbar icons; the prefix files language "E"
            // as "LE".
            mo_ilsIcon.add(QStringLiteral("L") + language->Name(), icon);
            const QPixmap bitmap = library.loadBitmap(language->Code());
            // The bitmap is optional for a language, and the icon stands in for it because a null
            // picture could not be added.
            mo_ilsIconLanguage.add(language->Key(), bitmap.isNull() ? icon : bitmap);
        }
        toolbar->setImageList(&mo_ilsIcon);
        return true;
    } catch (...) {
        // What was read stays; the bar has no pictures bound.
        return false;
    }
}

// ---- Clicks and the language list ---------------------------------------------------------------

void ToolbarControl::toolbar_ButtonClick(ButtonBarButton* button)
{
    // The key is queued and not the button, which may no longer exist when the click has its turn.
    m_pending.push_back({button->Key(), false, QString()});
    reportPending();
}

void ToolbarControl::imgcboLanguage_Click(int index)
{
    const QString key = mo_imgcboLanguage->itemData(index).toString();
    // The second character of the item's key is the language, so "_E" gives "E".
    m_pending.push_back({QString(), true, key.mid(1, 1)});
    reportPending();
}

// Clicks are reported one at a time, in the order they came: a click that arrives while pending
// events run, or while the host handles an earlier Action, waits its turn instead of overtaking.
void ToolbarControl::reportPending()
{
    // A nested call only leaves its entry in the queue; the outer loop tests the queue again after
    // each entry and picks it up.
    if (m_reporting)
        return;
    m_reporting = true;
    // Pending events or a host's Action handler may delete the control. The guarded pointer turns
    // null then, and no member may be touched any more.
    const QPointer<ToolbarControl> self(this);
    while (self && !m_pending.empty()) {
        // The hosts rely on the focus having moved here and on pending window events having run.
        setFocus(Qt::OtherFocusReason);
        PendingEvents::process();
        if (!self)
            return;
        // Copied and removed before it is handled, because handling can queue further clicks or
        // end the control together with its queue.
        const Pending next = m_pending.front();
        m_pending.pop_front();
        handle(next);
    }
    if (self)
        m_reporting = false;
}

void ToolbarControl::handle(const Pending& pending)
{
    // No exception may leave this method: reportPending would be cut off with m_reporting still
    // set, and all later clicks would stay in the queue.
    try {
        if (pending.languageChoice) {
            // Set before the rebuild, so that the face is built for the new language and the
            // Action below reports it.
            m_language = pending.language;
            mo_imgcboLanguage->hide();
            BuildFace();
            // A language choice is reported under the role of the language button. When there is
            // no such record the language changes without an Action.
            const auto record = m_buttons ? m_buttons->ItemByKey(m_languageIconKey) : nullptr;
            if (record)
                emit Action(record->Role(), m_language);
            return;
        }
        if (m_maintenanceMode) {
            handleMaintenanceClick(pending.key);
            return;
        }
        // A click that waited may find its button gone or disabled by what ran before it.
        const ButtonBarButton* button = toolbar->buttonByKey(pending.key);
        // Asked up to the control, so a disabled bar blocks the click as well as a disabled
        // button.
        if (!button || !button->isEnabledTo(this))
            return;
        // The language button reports nothing yet. It opens the list at its own top left corner,
        // and the Action follows once a language is chosen there.
        if (pending.key == m_languageIconKey) {
            mo_imgcboLanguage->setGeometry(
                QRect(button->geometry().topLeft(),
                      QSize(Twips::toPixelsX(m_languageComboWidth), mo_imgcboLanguage->sizeHint().height())));
            mo_imgcboLanguage->show();
            mo_imgcboLanguage->raise();
            imgcboLanguage_DropDown();
            mo_imgcboLanguage->showPopup();
            return;
        }
        const auto record = m_buttons ? m_buttons->ItemByKey(pending.key) : nullptr;
        if (record)
            emit Action(record->Role(), m_language);
    } catch (...) {
        // A failed click reports nothing.
    }
}

void ToolbarControl::handleMaintenanceClick(const QString& key)
{
    const auto record = m_buttons ? m_buttons->ItemByKey(key) : nullptr;
    if (!record)
        return;
    const QString answer = InputBox::ask(QStringLiteral("Set new role for icon:"),
                                         QStringLiteral("Setting role"), record->Role());
    // Only a single unaccented letter is accepted; a longer or empty answer keeps the old role.
    // ButtonsString writes name and role without a separator, so a longer role would shift
    // everything behind it.
    if (answer.size() != 1)
        return;
    const char16_t c = answer.at(0).unicode();
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
        return;
    record->setRole(answer);
    if (ButtonBarButton* button = toolbar->buttonByKey(key))
        button->setCaption(answer);
    // Sent for each accepted answer, also when the letter is the one the button already had.
    emit RoleChanged(answer, key);
}

void ToolbarControl::imgcboLanguage_DropDown()
{
    // Preselects the language now in use; if no item carries it, the selection stays as it was.
    for (int i = 0; i < mo_imgcboLanguage->count(); ++i) {
        if (mo_imgcboLanguage->itemData(i).toString().mid(1, 1) == m_language) {
            mo_imgcboLanguage->setCurrentIndex(i);
            break;
        }
    }
    mo_imgcboLanguage->setFocus(Qt::OtherFocusReason);
}

bool ToolbarControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mo_imgcboLanguage && event->type() == QEvent::FocusOut) {
        // Its own open list taking the focus is no loss of it.
        if (!mo_imgcboLanguage->view()->isVisible())
            mo_imgcboLanguage->hide();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Maintenance mode ---------------------------------------------------------------------------

bool ToolbarControl::AddToolbarIcon(const QString& as_name, float as_x, bool ab_SetDefaultRole)
{
    try {
        if (!m_maintenanceMode || !m_buttons)
            return false;
        const ButtonBarButton* under = nullptr;
        for (const ButtonBarButton* button : toolbar->buttons()) {
            // Both comparisons are strict, so a point exactly on the border between two buttons
            // hits neither. Left, Width and as_x must be in the same unit.
            if (button->Left() < as_x && button->Left() + button->Width() > as_x) {
                under = button;
                break;
            }
        }
        if (!under)
            return false;
        // The slot is counted as if all buttons were as wide as the one hit: at 800 with a width
        // of 360 the quotient is 2.2, which is slot 2.
        const QString target = positionOf(int(as_x / under->Width()));
        if (target.isEmpty())
            return false;

        const QString key = QStringLiteral("_") + as_name;
        const auto existing = m_buttons->ItemByKey(key);
        QString role = existing ? existing->Role() : QString();
        // A button already on the bar keeps its role unless the default is asked for. A new one
        // takes its role from the icon catalogue, and a name unknown there is refused.
        if (role.isEmpty() || ab_SetDefaultRole) {
            const auto icon = m_icons ? m_icons->ItemByKey(key) : nullptr;
            if (!icon)
                return false;
            role = icon->Role();
        }
        const int targetSlot = slotOf(target);
        // Moves whatever record stands at one slot to another; an empty slot is passed over. The
        // loops below start next to the slot that is free, so that no two shifted records meet on
        // one position.
        auto moveVisible = [&](int from, int to) {
            if (const auto record = m_buttons->ItemPosition(positionOf(from)))
                record->setPosition(positionOf(to));
        };

        if (!existing) {
            if (m_buttons->ItemPosition(target)) {
                // With the last slot at 4, held is 5 and the bar must have room for six buttons.
                const int lastSlot = slotOf(m_buttons->GetLastPosition());
                const int held = lastSlot + 1;
                // No room for one more button, or a button at "z" that would have no position
                // left: nothing moves.
                if (Twips::fromPixelsX(toolbar->width()) < toolbar->ButtonWidth() * (held + 1) ||
                    m_buttons->ItemPosition(QStringLiteral("z")))
                    return false;
                // Runs from the end downwards: with last slot 4 and target 2 the moves are 4 to 5,
                // 3 to 4 and 2 to 3, which frees slot 2.
                for (int slot = lastSlot; slot >= targetSlot; --slot)
                    moveVisible(slot, slot + 1);
            }
            m_buttons->add(as_name, 0, QString(), role, target);
        } else {
            const int oldSlot = slotOf(existing->Position());
            if (oldSlot == targetSlot)
                return true;
            if (m_buttons->ItemPosition(target)) {
                if (oldSlot < targetSlot) {
                    // Moving right closes the gap left behind: from slot 1 to 3, the records at 2
                    // and 3 go to 1 and 2. The moved record shares its old position with a
                    // neighbour until setPosition below.
                    for (int slot = oldSlot + 1; slot <= targetSlot; ++slot)
                        moveVisible(slot, slot - 1);
                } else {
                    // Moving left shifts only as far as the first gap. From slot 5 to 1 with slot
                    // 3 empty, 2 goes to 3 and 1 to 2, while slot 4 stays. Without a gap the old
                    // slot takes the last one shifted.
                    int free = oldSlot;
                    for (int slot = targetSlot; slot < oldSlot; ++slot) {
                        if (!m_buttons->ItemPosition(positionOf(slot))) {
                            free = slot;
                            break;
                        }
                    }
                    for (int slot = free - 1; slot >= targetSlot; --slot)
                        moveVisible(slot, slot + 1);
                }
            }
            existing->setPosition(target);
            existing->setRole(role);
        }
        return BuildFace();
    } catch (...) {
        return false;
    }
}

bool ToolbarControl::Remove(const QString& as_name)
{
    try {
        if (!m_maintenanceMode || !m_buttons)
            return false;
        const bool removed = m_buttons->Remove(as_name);
        // The face is rebuilt even when nothing was removed; true needs both the removal and the
        // rebuild.
        return BuildFace() && removed;
    } catch (...) {
        return false;
    }
}

ButtonBarButton* ToolbarControl::HitTest(float as_x) const
{
    if (!m_maintenanceMode)
        return nullptr;
    // Takes the same strict borders as AddToolbarIcon, but skips buttons that are not of the
    // ordinary style.
    for (ButtonBarButton* button : toolbar->buttons())
        if (button->Left() < as_x && button->Left() + button->Width() > as_x &&
            button->ButtonStyle() == ButtonBarButton::Ordinary)
            return button;
    return nullptr;
}

void ToolbarControl::ShowPopup(QMenu* ao_Menu, const QString& as_Role)
{
    // The menu is opened with popup, which returns at once, so the caller must keep it alive while
    // it is showing.
    NeverRaises::run("kel.toolbar", "ShowPopup", [&] {
        const auto record = m_buttons ? m_buttons->ItemByRole(as_Role) : nullptr;
        const ButtonBarButton* button = record ? toolbar->buttonByKey(record->Key()) : nullptr;
        if (!ao_Menu || !button)
            return;
        // Centred under the button, at the control's lower edge.
        const QPoint centre = toolbar->mapToGlobal(QPoint(button->x() + button->width() / 2, 0));
        const int bottom = mapToGlobal(QPoint(0, height())).y();
        ao_Menu->popup(QPoint(centre.x() - ao_Menu->sizeHint().width() / 2, bottom));
    });
}

// ---- Designer storage ---------------------------------------------------------------------------

void ToolbarControl::ReadProperties(const QVariantMap& bag)
{
    // A missing key reads as an empty layout. The call goes through setButtonsString, so at run
    // time the bag is ignored outside maintenance mode.
    setButtonsString(bag.value(ButtonsStringKey, QString()).toString());
}

void ToolbarControl::WriteProperties(QVariantMap& bag) const
{
    // An empty layout also takes out an entry that an earlier save left in the bag.
    const QString value = ButtonsString();
    // A value equal to the default is not stored.
    if (value.isEmpty())
        bag.remove(ButtonsStringKey);
    else
        bag.insert(ButtonsStringKey, value);
}
