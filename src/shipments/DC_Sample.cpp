/*
 * Adapts the shared ShipmentEditor to sample shipments. The constructor trims the customer field
 * list, rewrites the customer save texts and rearranges the controls; OpenRecord() then loads a
 * shipment or prepares a new one from the host's presets, and Form_Activate() sets the focus to
 * suit the mode. The quantity boxes are checked when the focus leaves them and again through
 * ValidateFocusedField(), and both ways end in quantityValidate(). The busy flag links these
 * parts: it is lowered while a carrier or master is chosen, and validation does nothing while it
 * is up.
 */
#include "shipments/DC_Sample.h"

#include "controls/grid/KelCombobox.h"
#include "platform/error/KelError.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"
#include "shipments/EditMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The customer shipment's fields without the pallets and the surcharge row.
std::vector<ShipmentRecord::Field> sampleFields()
{
    std::vector<ShipmentRecord::Field> fields;
    for (const ShipmentRecord::Field& f : ShipmentRecord::customerFields()) {
        // Names are compared in full and by case, so a customer field that is renamed would turn
        // up here again.
        if (f.name != QLatin1String("Palletes") && f.name != QLatin1String("DCS_Code") &&
            f.name != QLatin1String("DCS_DCPLL_Code"))
            fields.push_back(f);
    }
    return fields;
}

} // namespace

DC_Sample::DC_Sample(QWidget* parent) : ShipmentEditor(ScreenHelpers::sampleEditor(), sampleFields(), parent)
{
    placeControls();
    // The replacements below work on the customer texts by exact wording. A text that is not found
    // is left as it is without any error, so a change in customerSaveTexts() has to be followed
    // here.
    SaveTexts texts = customerSaveTexts();
    // The same update procedure as the customer editor, at the same 34 positions: a sample
    // shipment counts no pallets.
    texts.insert.replace(QStringLiteral("EXEC DC_Customer_ins"), QStringLiteral("EXEC DC_Samples_ins"))
        .replace(QStringLiteral("$Palletes$,"), QString());
    // The insert drops the placeholder with its comma, but the update must keep the position: one
    // argument less would shift all those behind it.
    texts.update.replace(QStringLiteral("$Palletes$"), QStringLiteral("0"));
    texts.typeCode = QStringLiteral("S");
    texts.typeDesc = QStringLiteral("Sample Shipment");
    texts.masterData = false;
    setSaveTexts(texts);
    for (QWidget* w : {static_cast<QWidget*>(txt_QuantityWeight), static_cast<QWidget*>(txt_RealQuantity)})
        w->installEventFilter(this);
    // The delivery numbers are typed here: a choice in the list looks nothing up.
    connect(cbo_delivery, &QComboBox::activated, this, [this] {
        if (Busy())
            return;
        helpers().LockScreen(true);
        helpers().LockScreen(false);
    });
}

DC_Sample::~DC_Sample() = default;

void DC_Sample::placeControls()
{
    resize(Twips::toPixelsX(10365), Twips::toPixelsY(9120));
    // The carrier comes with the master or the centre; the price options and the group's total
    // belong to the customer shipments.
    for (QWidget* w : {static_cast<QWidget*>(cbo_carrier), static_cast<QWidget*>(lbl_CarrierCpy),
                       static_cast<QWidget*>(chk_manualPrice), static_cast<QWidget*>(chk_isReturn),
                       static_cast<QWidget*>(txt_totalQty), static_cast<QWidget*>(lbl_totalQty)})
        w->setVisible(false);
    // The Actual frame holds the times alone: arrival, start and load-by on the left, trailer and
    // end on the right.
    const double row = 405;
    // Measures are in twips. Row r starts at top + r * row, which puts the three rows at 300, 705
    // and 1110, and the frame becomes 300 + 1215 + 60 = 1575 high.
    const double top = 300;
    Twips::place(Fr_Actual, 120, 6180, 10110 - 120, top + 3 * row + 60);
    // Keeps each control's present height, converted from pixels because place() takes twips.
    const auto at = [&](QWidget* w, double left, int r, double width) {
        Twips::place(w, left, top + r * row, width, Twips::fromPixelsY(w->height()));
    };
    at(lbl_ArrivalTime, 120, 0, 2880);
    at(txt_ArrivalTime, 3000, 0, 700);
    at(lbl_LoadStartTime, 120, 1, 2880);
    at(txt_LoadStartTime, 3000, 1, 700);
    at(lbl_LoadBy, 120, 2, 2880);
    at(txt_LoadBy, 3000, 2, 1650);
    at(lbl_TrailerNb, 5040, 0, 2640);
    at(txt_TrailerNb, 7680, 0, 1650);
    at(lbl_LoadEndTime, 5040, 1, 2640);
    at(txt_LoadEndTime, 7680, 1, 700);
    // Gives 7935: the frame's top 6180, its height 1575 and a gap of 180. The quit button ends at
    // 10110, level with the frame's right edge, and the save button stands 60 to its left.
    const double buttons = 6180 + top + 3 * row + 60 + 180;
    Twips::place(spp_save, 10110 - 2 * 615 - 60, buttons, 615, 615);
    Twips::place(ssp_quit, 10110 - 615, buttons, 615, 615);
}

QString DC_Sample::OrderDataAddress()
{
    // Kept for the hosts that read it; this editor never uses it, so a missing key is no fault.
    try {
        return helpers().Get_Q_Config(QStringLiteral("DC_WEBSERVICE_ORDER_DATA"));
    } catch (const KelError&) {
        return QString();
    }
}

void DC_Sample::OpenRecord(const QString& as_Mode)
{
    if (as_Mode != QLatin1String("Add")) {
        Item_load(TRANS_Code());
        return;
    }
    // In Add mode TRANS_Code() holds the master to join, not a shipment to load, so it is put
    // aside before Item_load(0) starts an empty record.
    const qint64 master = TRANS_Code();
    Item_load(0);
    // The list's own handler runs for the carrier or the master chosen here.
    setBusy(false);
    if (master <= 0) {
        SetComboItemValue(cbo_carrier, ms_DCCarrier);
        setBusy(true);
    } else {
        SetComboItemValue(cbo_masterTran, QString::number(master));
        // Busy again before the presets go in, so handlers that ask Busy() ignore them. Coming
        // after the master's choice, the presets also have the last word over what its handler
        // filled in.
        setBusy(true);
        SetComboItemValue(cbo_country, ms_ShipToCountry);
        cbo_postCode->setEditText(ms_ShipToZip);
        txt_CustName->setText(ms_CUSTN1);
        txt_ShipAdd->setText(ms_ShipToAddress);
    }
    txt_VeskOrderNb->setText(QStringLiteral("0"));
}

void DC_Sample::Form_Activate()
{
    try {
        const QString mode = Shipments::EditMode;
        // Modes other than Delete and MoreInfo start in the quantity box. A target that is hidden
        // or disabled is not given the focus.
        QWidget* target = txt_QuantityWeight;
        if (mode == QLatin1String("Delete"))
            target = spp_save;
        else if (mode == QLatin1String("MoreInfo"))
            target = ssp_quit;
        if (target->isEnabled() && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        helpers().ShowFatalError(QStringLiteral("Form_Activate"));
    }
}

// Keeps the digits, whatever the name suggests: "AB-12/3" gives "123". The test admits 0 to 9
// alone, where QChar::isDigit() would also accept the digits of other scripts.
QString DC_Sample::ReturnNonAlpha(const QString& as_Text)
{
    QString digits;
    for (const QChar c : as_Text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

// ---- Quantity boxes ------------------------------------------------------------------------------

bool DC_Sample::eventFilter(QObject* watched, QEvent* event)
{
    const bool quantity = watched == txt_QuantityWeight || watched == txt_RealQuantity;
    if (!quantity || event->type() != QEvent::FocusOut)
        return ShipmentEditor::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another window taking the focus, or the quit button, is no leaving.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        QApplication::focusWidget() == ssp_quit)
        return false;
    auto* box = static_cast<QLineEdit*>(watched);
    // The box deals with its own loss of focus before the check. Returning true below then keeps
    // Qt from delivering the same event to it a second time.
    box->event(event);
    bool cancel = false;
    quantityValidate(box, cancel);
    // The focus change is still under way here, so the focus is handed back by a queued call. With
    // the box as its context, the call is dropped if the box is destroyed first.
    if (cancel)
        QMetaObject::invokeMethod(
            box, [box] { box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    return true;
}

bool DC_Sample::ValidateFocusedField()
{
    for (QLineEdit* box : {txt_QuantityWeight, txt_RealQuantity}) {
        // Only a box without the focus and with a valid number is passed over. The focused one is
        // checked even if valid, since its leaving, which may copy the quantity into the real
        // quantity, has not happened yet.
        if (QApplication::focusWidget() != box && Globals::IsDecimalString(box->text()))
            continue;
        bool cancel = false;
        quantityValidate(box, cancel);
        if (cancel) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void DC_Sample::txt_QuantityWeight_Validate(bool& Cancel)
{
    quantityValidate(txt_QuantityWeight, Cancel);
}

void DC_Sample::txt_RealQuantity_Validate(bool& Cancel)
{
    quantityValidate(txt_RealQuantity, Cancel);
}

// Sets Cancel to true on a refusal but never back to false, so callers start with false. While the
// editor is busy, any text passes.
void DC_Sample::quantityValidate(QLineEdit* box, bool& Cancel)
{
    if (Busy())
        return;
    try {
        const QString text = box->text();
        if (!Globals::IsDecimalString(text)) {
            Cancel = true;
            box->selectAll();
            return;
        }
        if (box == txt_QuantityWeight && RealQtyFollows())
            txt_RealQuantity->setText(text);
    } catch (...) {
        helpers().ShowFatalError(box == txt_QuantityWeight ? QStringLiteral("txt_QuantityWeight_Validate()")
                                                           : QStringLiteral("txt_RealQuantity_Validate()"));
    }
}
