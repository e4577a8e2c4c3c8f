#pragma once

#include "shipments/ShipmentEditor.h"

// The customer-shipment editor: a DC transaction of type "C" with its cost-line panel (kept
// hidden in the Actual frame and loaded for each transaction), its additional surcharge, the
// order look-up button and the group's total cost, priced by its transport-cost engine.
class DC_Customer : public ShipmentEditor
{
    Q_OBJECT

public:
    explicit DC_Customer(QWidget* parent = nullptr);
    ~DC_Customer() override;
};
