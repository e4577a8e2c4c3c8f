#pragma once

#include "shipments/ShipmentEditor.h"

class QLineEdit;

// The sample-shipment editor: a DC transaction of type "S" that travels in a master group of the
// shipping day, without cost lines, transport costs, surcharges or the order look-up. The carrier
// is chosen, kept and saved through its hidden list. A new sample shipment joins the master given
// as TRANS_Code and starts from the ship-to presets of its host, or takes the centre's default
// carrier when it has no master. Its requests reconnect after a lost connection (errors 1 to 5).
//
// Set-up, modes and the quantity boxes live in DC_Sample.cpp; the calendar check and the
// workflow item it may write in DC_SampleChecks.cpp.
class DC_Sample : public ShipmentEditor
{
    Q_OBJECT

public:
    explicit DC_Sample(QWidget* parent = nullptr);
    ~DC_Sample() override;

    // Kept as given, until set again.
    void setDC_Carrier(const QString& as_Carrier) { ms_DCCarrier = as_Carrier; }
    void setCUSTN1(const QString& as_Name) { ms_CUSTN1 = as_Name; }
    void setShip_To_CT_Code(const QString& as_Country) { ms_ShipToCountry = as_Country; }
    void setShip_To_Address(const QString& as_Address) { ms_ShipToAddress = as_Address; }
    void setShip_To_Zip_Code(const QString& as_Zip) { ms_ShipToZip = as_Zip; }

    // The calendar's shipment limit of the day: false when the user does not confirm going over it.
    bool ControlOver() override;
    void Form_Activate();
    void txt_QuantityWeight_Validate(bool& Cancel);
    void txt_RealQuantity_Validate(bool& Cancel);
    // The characters of the text that are digits, in their order.
    static QString ReturnNonAlpha(const QString& as_Text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidateFocusedField() override;
    void ValidateQuantity(bool& Cancel) override { txt_QuantityWeight_Validate(Cancel); }
    void BeforeInsert() override;
    bool ReordersLeftGroup() const override { return false; }
    QString OrderDataAddress() override;
    QString CarrierListInUse(const QString&) const override { return QStringLiteral("NULL"); }
    void OpenRecord(const QString& as_Mode) override;
    void AfterOpen() override { Form_Activate(); }
    QString MasterNotKept() const override { return QString::number(TRANS_Code()); }
    QString PriceListUnitRequest(bool) const override
    {
        return QStringLiteral("EXEC DC_PriceListUOM_cbo_all ");
    }

private:
    void placeControls();
    void quantityValidate(QLineEdit* box, bool& Cancel);

    QString ms_DCCarrier;
    QString ms_CUSTN1;
    QString ms_ShipToCountry;
    QString ms_ShipToAddress;
    QString ms_ShipToZip;
    // The user went over the calendar's limit: the insert's transaction records it first.
    bool mb_WorkflowDue = false;
};
