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

    // ---- The order look-up (DC_CustomerOrderData.cpp) -------------------------------------------
    // Asks the order-data service for the order typed beside the button and fills the delivery
    // list and the customer's fields from its reply.
    void btn_SAP_SearchData_Click();
    // Fills the fields again from the kept reply for the delivery chosen in the list.
    void cbo_delivery_Click();
    static QString ReturnNonAlpha(const QString& as_Text);
    void UpdateSAPData(const QString& as_order_No);
    void SearchSAPData(const QString& as_DeliveryNumber, const QString& as_ItemNumber);
    QString FindBestMatchingPostCode(const QString& as_PostCode) const;

private:
    void setOrderCountry(const QString& as_Country, const QString& as_PostCode);
    int orderDataTimeoutSeconds();
};
