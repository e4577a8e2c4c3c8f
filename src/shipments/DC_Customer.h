#pragma once

#include "shipments/ShipmentEditor.h"

#include <memory>

class QLineEdit;

// The customer-shipment editor: a DC transaction of type "C" with its cost-line panel (kept
// hidden in the Actual frame and loaded for each transaction), its additional surcharge, the
// order look-up button and the group's total cost, priced by its transport-cost engine over the
// carriers' price lists (DCTransportCost) and its formula evaluator (ArithmeticEvaluator).
//
// The engine's own events live in DC_CustomerCost.cpp: a cost line changed in the panel, leaving
// a quantity box (validated on the real focus change; the quit button does not validate), a unit
// chosen, and the post code chosen, entered or left.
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

    // The validation of leaving a quantity box; Cancel keeps the focus in the box.
    void txt_QuantityWeight_Validate(bool& Cancel);
    void txt_RealQuantity_Validate(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // DC_CustomerSave.cpp
    bool ValidateFocusedField() override;
    void ValidateQuantity(bool& Cancel) override { txt_QuantityWeight_Validate(Cancel); }

private:
    class CostHost;

    void setUpCostEngine();
    void quantityValidate(QLineEdit* box, bool ordered, bool& Cancel);
    void DCCost1_RowUpdated(const QString& as_Action, const QString& as_CostType, double ad_Value);
    void cbo_UOM_ComboItemSelected();
    void cbo_postCode_Click();
    void cbo_postCode_GotFocus();
    void cbo_postCode_LostFocus();
    void setOrderCountry(const QString& as_Country, const QString& as_PostCode);
    int orderDataTimeoutSeconds();

    std::unique_ptr<CostHost> m_costHost;
    // The post code shown when the list took the focus or was last chosen.
    QString ms_PostCodeShown;

};
