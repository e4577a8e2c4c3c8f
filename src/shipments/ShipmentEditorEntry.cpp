// The shipment editor's entry checks before a save, its time-of-day fields, the delivery-date
// guard and the two date buttons.

#include "shipments/ShipmentEditor.h"

#include "controls/dates/Dates.h"
#include "controls/grid/KelCombobox.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shipments/EditMode.h"
#include "shipments/ShipmentModes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

// ---- Entry checks ----------------------------------------------------------------------------------

ShipmentChecks::Entry ShipmentEditor::entry() const
{
    // The snapshot carries raw texts and list keys, unjudged; its priceList flag is not filled
    // here but by Control, which asks SupportPriceList for it.
    ShipmentChecks::Entry e;
    e.carrierKey = GetCboKey(cbo_carrier);
    e.equipmentKey = GetCboKey(cbo_Equipement);
    e.customerName = txt_CustName->text();
    e.address = txt_ShipAdd->text();
    e.orderNumber = txt_VeskOrderNb->text();
    e.shipDate = txt_ShipDate->text();
    e.deliveryDate = txt_DeliveryDate->text();
    e.quantity = txt_QuantityWeight->text();
    e.realQuantity = txt_RealQuantity->text();
    e.unitKey = GetCboKey(cbo_UOM);
    e.order = txt_tranOrder->text();
    e.freightCost = txt_paidByCustomer->text();
    e.currencySelected = cbo_currency->SelectedItem() != nullptr;
    e.countryKey = GetCboKey(cbo_country);
    e.postCode = cbo_postCode->currentText();
    e.manual = chk_manualPrice->isChecked();
    return e;
}

bool ShipmentEditor::Control()
{
    try {
        ShipmentChecks::Entry e = entry();
        // Together with e.manual this is the condition by which UpdatePriceListUI shows the
        // country and post code, so the checks can tell whether the user has those fields on
        // screen.
        e.priceList = SupportPriceList();
        const ShipmentChecks::Outcome outcome = ShipmentChecks::check(e);
        if (outcome.failure) {
            showRefusal(*outcome.failure);
            return false;
        }
        // Reached when the field checks found no refusal, so the cost engine works on entries that
        // passed them. The answer of TruckCapacity is then the answer of the whole control.
        if (outcome.truckCapacityDue)
            return TruckCapacity();
        return true;
    } catch (...) {
        // Raised again rather than reported here, so the caller's handler sees the failure; the
        // function has no value to return on this path.
        Globals::RaiseGlobalError(QStringLiteral("Control"));
    }
}

bool ShipmentEditor::canTakeFocus(const QWidget* w) const
{
    // isVisibleTo asks whether the widget would show if the editor did, so the answer holds while
    // the editor itself is still hidden. A null w gives false.
    return w && w->isVisibleTo(const_cast<ShipmentEditor*>(this)) && w->isEnabled();
}

void ShipmentEditor::focusControl(QWidget* w, bool selectText)
{
    // A box the form never shows (the loaded quantity, the freight cost) cannot take the focus:
    // the message alone tells the user.
    if (!canTakeFocus(w))
        return;
    if (auto* box = qobject_cast<QLineEdit*>(w); box && selectText)
        m_helpers.SetTextBoxFocus(box);
    else
        w->setFocus(Qt::OtherFocusReason);
}

void ShipmentEditor::showRefusal(const ShipmentChecks::Failure& failure)
{
    // A failure without a control name, or with an unknown one, gives nullptr here; focusControl
    // passes over it and the message is still shown.
    QWidget* w = control(failure.control);
    // Before moves the focus while the message is still to come; the other kinds move it once the
    // message is closed, and AfterSelected also selects the text.
    if (failure.focus == ShipmentChecks::Focus::Before)
        focusControl(w, false);
    Globals::ShowDefaultMsg(0, failure.message, ms_Language, MessageBox::vbOKOnly);
    if (failure.focus != ShipmentChecks::Focus::Before)
        focusControl(w, failure.focus == ShipmentChecks::Focus::AfterSelected);
}

bool ShipmentEditor::TruckCapacity()
{
    TransportCostEngine* engine = mo_TransportCost.get();
    if (!engine)
        return true;
    const double dropOff = ShipmentChecks::leadingNumber(
        GetCboValue(cbo_UOM, QStringLiteral("DropOff_Cost"), QStringLiteral("0")));
    const TransportCheck check = engine->CheckTransportCost(
        dropOff, GetCboValue(cbo_UOM, QStringLiteral("FullTruckCalculation"), QStringLiteral("Y")));
    const QString unit = GetCboKey(cbo_UOM);
    // The order matters when several flags are set: an overloaded truck with mixed units shows the
    // overload message alone, and the save ends there.
    if (check.IsOverloaded) {
        const QString text = m_helpers.GetMsgTextEx(
            5060, ms_Language, QStringLiteral("#Truck is overloaded!!! ($QTY_FOR_TRANSPORT$ $UOM$)"),
            {{QStringLiteral("$QTY_FOR_TRANSPORT$"), Value(engine->GetTotalQty(true)).toText()},
             {QStringLiteral("$UOM$"), unit}});
        MessageBox::show(text, MessageBox::vbOKOnly | MessageBox::vbCritical);
        focusControl(txt_QuantityWeight, false);
        return false;
    }
    if (check.IsMixedUOM) {
        MessageBox::show(m_helpers.GetMsgTextEx(5070, ms_Language, QStringLiteral("#Mixed UOM!")),
                         MessageBox::vbOKOnly | MessageBox::vbCritical);
        focusControl(cbo_UOM, false);
        return false;
    }
    if (check.IsOrderOverloaded) {
        // A warning: the save goes on.
        const QString text = m_helpers.GetMsgTextEx(
            5080, ms_Language,
            QStringLiteral("#Ordered qty is overloading the truck! ($QTY_FOR_COST$ $UOM$)"),
            {{QStringLiteral("$QTY_FOR_COST$"), Value(engine->GetTotalQty(false)).toText()},
             {QStringLiteral("$UOM$"), unit}});
        MessageBox::show(text, MessageBox::vbOKOnly | MessageBox::vbInformation);
    }
    return true;
}

// ---- Time fields -----------------------------------------------------------------------------------

bool ShipmentEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The focus moving to another window (a message box, a list that opens) is no entering
        // or leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The box takes the focus change first, so the handler finds it done (and the box's
            // own deselection on leaving cannot undo what the handler selects).
            box->event(event);
            if (type == QEvent::FocusIn)
                timeGotFocus(box);
            else
                timeLostFocus(box);
            // True ends the delivery: the box has already had the event above, and false would
            // give it the same focus change twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShipmentEditor::timeGotFocus(QLineEdit* box)
{
    ScreenLock& lock = m_helpers.lock();
    try {
        lock.take();
        // setText drops the selection, so selectAll has to follow it; typing then replaces the
        // whole time.
        box->setText(ShipmentChecks::enteringTime(box->text()));
        box->selectAll();
        lock.release();
    } catch (...) {
        // Released before the report, which could otherwise wait for the user with the screen
        // still locked. The report names the box, for example txt_ArrivalTime_GotFocus.
        lock.release();
        m_helpers.ShowFatalError(box->objectName() + QStringLiteral("_GotFocus"));
    }
}

void ShipmentEditor::timeLostFocus(QLineEdit* box)
{
    ScreenLock& lock = m_helpers.lock();
    try {
        lock.take();
        const ShipmentChecks::TimeEntry result = ShipmentChecks::leavingTime(box->text());
        // The checked text is written back whether it was accepted (message 0) or refused, so a
        // refused entry is there to be corrected.
        box->setText(result.text);
        if (result.message != 0) {
            Globals::ShowDefaultMsg(result.message,
                                    result.message == ShipmentChecks::OnlyNumeric
                                        ? ShipmentChecks::OnlyNumericText
                                        : ShipmentChecks::WrongFormatText,
                                    ms_Language, MessageBox::vbOKOnly);
            // Back into the field once the focus change under way has ended; entering it again
            // shows the refused entry selected.
            QMetaObject::invokeMethod(
                box, [box] { box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
        lock.release();
    } catch (...) {
        lock.release();
        m_helpers.ShowFatalError(box->objectName() + QStringLiteral("_LostFocus"));
    }
}

// ---- Dates -----------------------------------------------------------------------------------------

void ShipmentEditor::txt_DeliveryDate_Change()
{
    // mb_Busy keeps out texts set while a record loads. A date picked through SSDeliveryDate_Click
    // does come through, as that handler does not set mb_Busy; the lock is then taken and released
    // inside the button's own take.
    if (txt_DeliveryDate->text().isEmpty() || mb_Busy)
        return;
    ScreenLock& lock = m_helpers.lock();
    try {
        lock.take();
        // A delivery date before the shipping date is reported but stays in the box; both dates
        // are also part of the entry Control hands to the checks.
        if (ShipmentChecks::shipsAfterDelivery(txt_ShipDate->text(), txt_DeliveryDate->text())) {
            Globals::ShowDefaultMsg(5150, ShipmentChecks::DeliveryBeforeShipping, ms_Language,
                                    MessageBox::vbOKOnly);
            focusControl(txt_DeliveryDate, false);
        }
        lock.release();
    } catch (...) {
        lock.release();
        m_helpers.ShowFatalError(QStringLiteral("txt_deliverydate_Change"));
    }
}

bool ShipmentEditor::chooseDate(QLineEdit* box)
{
    // The choice is passed through globals, so the flag is reset first: a true left by an earlier
    // dialog would otherwise turn a cancel into a choice.
    Globals::DateChoiceOK = false;
    Globals::DateChoiceText = box->text();
    Dates dialog(window());
    dialog.exec();
    return Globals::DateChoiceOK;
}

void ShipmentEditor::SSDeliveryDate_Click()
{
    ScreenLock& lock = m_helpers.lock();
    try {
        lock.take();
        // An empty choice is accepted here, so a reset in the dialog clears the delivery date; the
        // change handler returns at once on the empty text.
        if (chooseDate(txt_DeliveryDate))
            txt_DeliveryDate->setText(Globals::DateChoiceText);
        lock.release();
    } catch (...) {
        lock.release();
        m_helpers.ShowFatalError(QStringLiteral("SSDeliveryDate_Click"));
    }
}

void ShipmentEditor::SSShipDate_Click()
{
    ScreenLock& lock = m_helpers.lock();
    try {
        lock.take();
        // A shipment always has a shipping day: a reset of the date leaves it as it was.
        if (chooseDate(txt_ShipDate) && !Globals::DateChoiceText.isEmpty()) {
            txt_ShipDate->setText(Globals::DateChoiceText);
            // md_ShippingDay has to agree with the box before the master list is refreshed, as
            // that list goes by the shipping day. The argument true asks to keep the present
            // master.
            md_ShippingDay = Globals::StringToDate(Globals::DateChoiceText).date();
            RefreshMasterTran(true);
        }
        lock.release();
    } catch (...) {
        lock.release();
        m_helpers.ShowFatalError(QStringLiteral("SSShipDate_Click"));
    }
}

void ShipmentEditor::Form_Activate()
{
    try {
        const QString mode = Shipments::EditMode;
        QWidget* target = nullptr;
        // The mode decides before the table: a delete or a mere look puts the focus on the button
        // that ends it. With no case met the target stays nullptr and the focus does not move.
        if (mode == QLatin1String("Delete"))
            target = spp_save;
        else if (mode == QLatin1String("MoreInfo"))
            target = ssp_quit;
        else if (ms_TableName == QLatin1String("DC_Sample"))
            target = cbo_carrier;
        else if (ms_TableName == ShipmentModes::ScheduleAndActuals)
            target = txt_HaulierBookNb;
        focusControl(target, false);
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("Form_Activate"));
    }
}
