/*
 * Adds the customer-only controls to the general shipment editor and connects them to their
 * handlers. The base constructor runs first, because the new controls are placed beside its boxes
 * and inside its Actual frame. The surcharge and cost controls start hidden. The cost engine is
 * set up only after the cost panel exists, since it listens to that panel.
 */
#include "shipments/DC_Customer.h"
#include "shipments/DC_CustomerCostHost.h"

#include "controls/grid/KelCombobox.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"
#include "shipments/DCCost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DC_Customer::DC_Customer(QWidget* parent)
    : ShipmentEditor(ScreenHelpers::customerEditor(), ShipmentRecord::customerFields(), parent)
{
    // The order look-up button stands beside the order number.
    btn_SAP_SearchData = new QPushButton(QStringLiteral(">"), this);
    btn_SAP_SearchData->setObjectName(QStringLiteral("btn_SAP_SearchData"));
    Twips::place(btn_SAP_SearchData, 3570, Twips::fromPixelsY(txt_VeskOrderNb->y()), 345, 315);

    // The additional surcharge follows the return box on the delivery-date row.
    const double row = Twips::fromPixelsY(txt_DeliveryDate->y());
    lbl_surcharges = new QLabel(QStringLiteral("Surcharge"), this);
    lbl_surcharges->setObjectName(QStringLiteral("lbl_surcharges"));
    // The 30 twips centre the label on its box: (315 - 255) / 2 = 30. The total-cost label below
    // follows the same rule, 2670 against 2640.
    Twips::place(lbl_surcharges, 6840, row + 30, 1080, 255);
    cbo_surcharges = new KelCombobox(this);
    cbo_surcharges->setObjectName(QStringLiteral("cbo_surcharges"));
    // The width is written as right edge minus left edge: 10110 - 7920 = 2190 twips.
    Twips::place(cbo_surcharges, 7920, row, 10110 - 7920, 315);
    ControlType::setTag(cbo_surcharges, QStringLiteral("DCS_Code"));
    lbl_surcharges->setVisible(false);
    cbo_surcharges->setVisible(false);

    // The Actual frame holds the cost lines and the group's total cost on its right.
    DCCost1 = new DCCost(Fr_Actual);
    Twips::place(DCCost1, 5160, 240, 4710, 2340);
    DCCost1->setVisible(false);
    lbl_totalCost = new QLabel(QStringLiteral("Total cost"), Fr_Actual);
    lbl_totalCost->setObjectName(QStringLiteral("lbl_totalCost"));
    Twips::place(lbl_totalCost, 5160, 2670, 1560, 255);
    txt_totalCost = new QLineEdit(Fr_Actual);
    txt_totalCost->setObjectName(QStringLiteral("txt_totalCost"));
    Twips::place(txt_totalCost, 6780, 2640, 1500, 315);
    // The total is worked out by the engine and its handlers, so the user may not type it.
    txt_totalCost->setReadOnly(true);
    QFont bold = txt_totalCost->font();
    bold.setBold(true);
    txt_totalCost->setFont(bold);
    ControlType::setTag(txt_totalCost, QStringLiteral("Total_cost"));
    lbl_totalCost->setVisible(false);
    txt_totalCost->setVisible(false);

    connect(cbo_surcharges, &KelCombobox::ComboItemSelected, this,
            &DC_Customer::cbo_surcharges_ComboItemSelected);
    connect(chk_isReturn, &QCheckBox::toggled, this, &DC_Customer::chk_isReturn_Click);
    setUpCostEngine();
    connect(btn_SAP_SearchData, &QPushButton::clicked, this, &DC_Customer::btn_SAP_SearchData_Click);
    // The activated signal fires only on a user's choice, so filling the list from code does not
    // run the handler.
    connect(cbo_delivery, &QComboBox::activated, this, &DC_Customer::cbo_delivery_Click);
}
