// The customer-shipment editor's transport-cost engine: what the engine reads of the editor, and
// the editor's events that price the group again (a cost line changed in the panel, a quantity
// box left, a unit chosen, the post code chosen or typed).

#include "shipments/DC_Customer.h"
#include "shipments/DC_CustomerCostHost.h"

#include "controls/grid/KelCombobox.h"
#include "platform/text/TextFormat.h"
#include "shared/Globals.h"
#include "shipments/ArithmeticEvaluator.h"
#include "shipments/CostLines.h"
#include "shipments/DCCost.h"
#include "shipments/DCTransportCost.h"
#include "shipments/ShipmentChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

// Defaulted here and not in the header, because the unique_ptr needs the complete CostHost type to
// destroy it and the header only declares that class.
DC_Customer::~DC_Customer() = default;

void DC_Customer::setUpCostEngine()
{
    // The host is made first: the engine keeps only a reference to it, so the host must be there
    // for as long as the engine is used.
    m_costHost = std::make_unique<CostHost>(*this);
    setTransportCostEngine(std::make_unique<DCTransportCost>(*m_costHost));
    setEvaluatorFactory([] { return std::make_unique<ArithmeticEvaluator>(); });
    connect(DCCost1, &DCCost::RowUpdated, this, &DC_Customer::DCCost1_RowUpdated);
    connect(cbo_UOM, &KelCombobox::ComboItemSelected, this, &DC_Customer::cbo_UOM_ComboItemSelected);
    connect(cbo_postCode, &QComboBox::activated, this, &DC_Customer::cbo_postCode_Click);
    for (QWidget* w : {static_cast<QWidget*>(txt_QuantityWeight), static_cast<QWidget*>(txt_RealQuantity),
                       static_cast<QWidget*>(cbo_postCode)})
        w->installEventFilter(this);
}

// ---- Focus ---------------------------------------------------------------------------------------

bool DC_Customer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool quantity = watched == txt_QuantityWeight || watched == txt_RealQuantity;
    // Only focus changes of the three watched boxes are handled here; the rest goes to the base
    // editor's filter.
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || (!quantity && watched != cbo_postCode))
        return ShipmentEditor::eventFilter(watched, event);
    // The focus moving to another window (a message box, a list that opens) is no leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Returning false lets the widget handle the event as usual, without validating or pricing.
    // Otherwise a message box shown by the pricing itself would count as leaving the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (quantity) {
        // The quit button leaves without validating.
        if (type != QEvent::FocusOut || QApplication::focusWidget() == ssp_quit)
            return false;
        // The box finishes its own leaving first, so what the handler selects stays selected.
        auto* box = static_cast<QLineEdit*>(widget);
        // Calling event() directly does not pass through the event filters again, so this does not
        // recurse. As the box has now had its event, the filter must return true below or the box
        // would get it twice.
        box->event(event);
        bool cancel = false;
        quantityValidate(box, box == txt_QuantityWeight, cancel);
        // Queued because the focus is still on its way to the next widget; setting it now could be
        // undone by that move. With the box as context, the call is dropped if the box is
        // destroyed first.
        if (cancel)
            QMetaObject::invokeMethod(
                box, [box] { box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return true;
    }
    cbo_postCode->event(event);
    if (type == QEvent::FocusIn)
        cbo_postCode_GotFocus();
    else
        cbo_postCode_LostFocus();
    return true;
}

// ---- Quantities ----------------------------------------------------------------------------------

void DC_Customer::txt_QuantityWeight_Validate(bool& Cancel)
{
    quantityValidate(txt_QuantityWeight, true, Cancel);
}

void DC_Customer::txt_RealQuantity_Validate(bool& Cancel)
{
    quantityValidate(txt_RealQuantity, false, Cancel);
}

void DC_Customer::quantityValidate(QLineEdit* box, bool ordered, bool& Cancel)
{
    // Values set by the editor itself while it is busy must not start the pricing; Cancel keeps
    // the caller's value.
    if (Busy())
        return;
    try {
        const QString text = box->text();
        // Text that is not a number keeps the user in the box, with the text selected so that
        // typing replaces it.
        if (!Globals::IsDecimalString(text)) {
            Cancel = true;
            box->selectAll();
            return;
        }
        TransportCostEngine* engine = transportCost();
        if (!engine)
            return;
        const double q = Globals::trimBlanks(text).isEmpty() ? 0 : ShipmentChecks::leadingNumber(text);
        DCTransportLine& edited = engine->lineOf(TRANS_Code());
        double& quantity = ordered ? edited.Quantity : edited.Quantity_loaded;
        // Leaving the box without changing its value prices nothing again.
        if (quantity == q)
            return;
        // Stored before the pricing runs, so after a stopped calculation the table already holds
        // the new quantity, and leaving the box again unchanged ends at the comparison above.
        quantity = q;
        // While the real quantity follows the ordered one, box and table change together: typing
        // 12 as ordered makes both quantities 12.
        if (ordered && RealQtyFollows()) {
            txt_RealQuantity->setText(text);
            edited.Quantity_loaded = q;
        }
        Cancel = !engine->GenerateTransportCost();
        // The order matters: the surcharge is based on the new transport cost, and the total
        // includes both. After a stop, neither is worked out again.
        if (!Cancel) {
            engine->GenerateSurchargeCost();
            engine->UpdateTotalCost();
        }
    } catch (...) {
        // The exception ends here, because Qt does not support exceptions passing through its
        // event delivery. The name tells which of the two boxes failed.
        helpers().ShowFatalError(objectName() + (ordered ? QStringLiteral(".txt_QuantityWeight_Validate()")
                                                         : QStringLiteral(".txt_RealQuantity_Validate()")));
    }
}

// ---- Cost lines, unit and post code ----------------------------------------------------------------

void DC_Customer::DCCost1_RowUpdated(const QString& as_Action, const QString& as_CostType, double ad_Value)
{
    try {
        TransportCostEngine* engine = transportCost();
        if (!engine)
            return;
        DCTransportLine& edited = engine->lineOf(TRANS_Code());
        double& amount = as_CostType == CostLines::Manual ? edited.Manual_Cost : edited.DCPLLI_Price;
        // Another action leaves the amount as it is, but the total is still worked out again.
        if (as_Action == QLatin1String("Add") || as_Action == QLatin1String("Update"))
            amount = ad_Value;
        else if (as_Action == QLatin1String("Delete"))
            amount = 0;
        const TransportCheck check = engine->CheckTransportCost(
            ShipmentChecks::leadingNumber(
                GetCboValue(cbo_UOM, QStringLiteral("DropOff_Cost"), QStringLiteral("0"))),
            GetCboValue(cbo_UOM, QStringLiteral("FullTruckCalculation"), QStringLiteral("Y")));
        // Only the total is renewed. A full GenerateTransportCost would rewrite the transport or
        // drop-off line of the very panel that has just reported a change.
        const double total = engine->GetTotalCost(
            check.IsFullTruckMode,
            ShipmentChecks::leadingNumber(GetCboValue(cbo_UOM, QStringLiteral("DropOff_Cost"), {})),
            TotalCostManualRef(), true);
        txt_totalCost->setText(TextFormat::formatNumber(total, QStringLiteral("###0.00")));
    } catch (...) {
        helpers().ShowFatalError(QStringLiteral("DCCost1_RowUpdated"));
    }
}

void DC_Customer::cbo_UOM_ComboItemSelected()
{
    if (Busy())
        return;
    try {
        TransportCostEngine* engine = transportCost();
        if (!engine)
            return;
        const auto priceList =
            qint32(ShipmentChecks::leadingNumber(GetCboValue(cbo_UOM, QStringLiteral("DCPL_Code"), {})));
        DCTransportLine& edited = engine->lineOf(TRANS_Code());
        // The same price list needs no new pricing. List 0 means the unit has none and never takes
        // this exit, so choosing such a unit always prices again.
        if (priceList == edited.DCPL_Code && priceList != 0)
            return;
        // The table has to know the new list and unit before Reprice runs.
        edited.DCPL_Code = priceList;
        edited.UOM_code = GetCboKey(cbo_UOM);
        Reprice();
    } catch (...) {
        helpers().ShowFatalError(objectName() + QStringLiteral(".cbo_UOM_ComboItemSelected()"));
    }
}

void DC_Customer::cbo_postCode_GotFocus()
{
    try {
        // Kept as the starting point that cbo_postCode_LostFocus compares with.
        ms_PostCodeShown = cbo_postCode->currentText();
    } catch (...) {
        helpers().ShowFatalError(objectName() + QStringLiteral(".cbo_postCode_GotFocus()"));
    }
}

void DC_Customer::cbo_postCode_Click()
{
    if (Busy())
        return;
    try {
        // Keeps handlers that test Busy from pricing in between while the surcharges are
        // refreshed; both the normal end and the catch block clear it again.
        setBusy(true);
        // Remembering the chosen code here stops cbo_postCode_LostFocus from pricing the same
        // choice a second time.
        ms_PostCodeShown = cbo_postCode->currentText();
        RefreshSurchargeInfo(true);
        Reprice();
        setBusy(false);
    } catch (...) {
        setBusy(false);
        helpers().ShowFatalError(objectName() + QStringLiteral(".cbo_postCode_Change()"));
    }
}

// Catches codes that were typed and not chosen: entering with 1010, typing 2000 and leaving prices
// again, while choosing 2000 from the list has already updated the remembered text, so leaving
// does nothing more.
void DC_Customer::cbo_postCode_LostFocus()
{
    try {
        // A typed post code prices the group again.
        if (cbo_postCode->currentText() != ms_PostCodeShown)
            Reprice();
    } catch (...) {
        helpers().ShowFatalError(objectName() + QStringLiteral(".cbo_postCode_LostFocus()"));
    }
}
