// The combo box towards the user and its host: the drop button, the lazy load when the list
// opens, type-ahead, validation and the focus leaving, the layout and the opened list's width.
#include "controls/grid/KelCombobox.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/KelComboboxClock.h"
#include "controls/grid/KelComboboxList.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Twips between the drop button and the inner list's top and right edges.
constexpr double kButtonInset = 29.9;
constexpr int kButtonWidth = 250;
constexpr int kButtonHeight = 280;
// A pause longer than this starts a new search, in milliseconds.
constexpr qint64 kTypeAheadPause = 1000;

// The character code a key press reports to the inner list's key-press handler, as the classic
// key-press notification gives it; -1 for keys that give none (arrows, Tab, function keys).
int keyAsciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return InputCodes::vbKeyReturn;
    case Qt::Key_Backspace:
        return InputCodes::vbKeyBack;
    case Qt::Key_Escape:
        return InputCodes::vbKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || event->modifiers().testFlag(Qt::AltModifier))
        return -1;
    return text.at(0).unicode();
}
} // namespace

// ---- layout ------------------------------------------------------------------------------------

void KelCombobox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void KelCombobox::arrange()
{
    // The control is exactly as tall as its list box; the button sits over the list's own arrow.
    const int listHeight = Combo->sizeHint().height();
    if (height() != listHeight)
        setFixedHeight(listHeight);
    Combo->setGeometry(0, 0, width(), listHeight);
    const double left = Twips::fromPixelsX(width()) - kButtonWidth - kButtonInset;
    cmd_Combo->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(kButtonInset),
                           Twips::toPixelsX(kButtonWidth), Twips::toPixelsY(kButtonHeight));
    cmd_Combo->raise();
}

// ---- window handles, focus, the opened list ----------------------------------------------------

QWidget* KelCombobox::hwnd() const
{
    return Combo->lineEdit();
}

QWidget* KelCombobox::GetButtonHwnd() const
{
    return cmd_Combo;
}

QWidget* KelCombobox::GetInactiveHwnd() const
{
    return const_cast<KelCombobox*>(this);
}

void KelCombobox::SetFocus()
{
    Combo->setFocus();
}

bool KelCombobox::IsDroppedDown() const
{
    return Combo->isDroppedDown();
}

void KelCombobox::setDroppedWith(int twips)
{
    m_droppedWidth = Twips::toPixelsX(twips);
    Combo->view()->setMinimumWidth(m_droppedWidth);
}

bool KelCombobox::AutoDroppedWidth()
{
    // Text extents come in pixels already: the width is used as measured.
    const QFontMetrics metrics(cmd_Combo->font());
    int widest = 0;
    for (int i = 0; i < Combo->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(Combo->itemText(i)));
    m_droppedWidth = widest;
    Combo->view()->setMinimumWidth(widest);
    return false;
}

void KelCombobox::showList()
{
    if (!IsDroppedDown())
        Combo->showPopup();
}

// ---- handlers ----------------------------------------------------------------------------------

void KelCombobox::onDropButton()
{
    showList();
    PendingEvents::process();
}

// The list is about to open, by the button, the arrow, the keyboard or type-ahead: a host may
// still change Request in ComboBeforeDropDown, and only then is the list loaded.
void KelCombobox::onDropDown()
{
    const auto lock = eventLock();
    GridContract::orLog("DropDown", [&] {
        Combo->setFocus();
        emit ComboBeforeDropDown();
        if (!m_loaded)
            loadList();
        emit ComboDropDown();
        PendingEvents::process();
    });
}

void KelCombobox::onListChanged()
{
    if (EventLocked())
        return;
    const QPersistentModelIndex entry = currentEntry();
    // A report that leaves the accepted entry as it was is no choice of the user's.
    if (entry == m_remembered)
        return;
    m_remembered = entry;
    Combo->update();
    PendingEvents::process();
    emit ComboItemSelected();
}

bool KelCombobox::onKeyPress(int keyAscii, const QString& typed)
{
    bool toTextField = false;
    GridContract::orLog("KeyPress", [&] {
        emit ComboBeforeDropDown();
        // An unlocked text is the user's to edit: the key goes on to the text field.
        if (!Locked()) {
            toTextField = true;
            return;
        }
        if (!m_loaded)
            loadList();
        const auto lock = eventLock();
        const qint64 now = KelComboboxClock::milliseconds();
        if (!m_lastKeyTime || now - *m_lastKeyTime > kTypeAheadPause)
            m_typeAhead = m_searchPrefix;
        bool search = false;
        if (keyAscii == InputCodes::vbKeyReturn) {
            m_typeAhead = m_searchPrefix;
        } else if (keyAscii == InputCodes::vbKeyBack) {
            if (!m_typeAhead.isEmpty()) {
                m_typeAhead.chop(1);
                search = true;
            }
        } else if (keyAscii >= 32) {
            m_typeAhead += typed;
            search = true;
        }
        if (search)
            typeAheadSearch();
        m_lastKeyTime = now;
        PendingEvents::process();
    });
    return !toTextField;
}

void KelCombobox::typeAheadSearch()
{
    const qsizetype length = m_typeAhead.size();
    for (int i = 0; i < Combo->count(); ++i) {
        if (Combo->itemText(i).left(length).compare(m_typeAhead, Qt::CaseInsensitive) == 0) {
            selectIndex(i);
            emit ComboItemSelected();
            break;
        }
    }
    showList();
}

bool KelCombobox::onValidate()
{
    bool cancel = false;
    emit ComboValidate(cancel);
    if (!cancel)
        return false;
    // Taken back while the focus change is under way, so the other control never receives it.
    Combo->setFocus(Qt::OtherFocusReason);
    return true;
}

// A selection the control never accepted (made while its events were locked) does not survive
// the focus leaving; nothing is reported.
void KelCombobox::onFocusExit()
{
    const auto lock = eventLock();
    GridContract::orLog("LostFocus", [&] {
        if (currentEntry() != m_remembered)
            selectIndex(m_remembered.isValid() ? m_remembered.row() : -1);
        PendingEvents::process();
    });
}

bool KelCombobox::eventFilter(QObject* watched, QEvent* event)
{
    const bool onList = watched == Combo;
    // While the list is open its keys arrive at the list's view; they search the same way.
    const bool onOpenList = Combo && watched == Combo->view();
    if (!onList && !onOpenList)
        return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyAsciiOf(key);
        if (code < 0)
            return false;
        // Enter and Escape in the open list pick or close it, as the list itself does.
        if (onOpenList && code != InputCodes::vbKeyBack && code < 32)
            return false;
        return onKeyPress(code, key->text());
    }

    if (onList && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The list opening or the window losing activation leaves the focus in the control.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || IsDroppedDown())
            return false;
        const QWidget* next = QApplication::focusWidget();
        if (next && (isAncestorOf(next) || next->window() == Combo->view()->window()))
            return false;
        if (!onValidate())
            onFocusExit();
        return false;
    }
    return false;
}
