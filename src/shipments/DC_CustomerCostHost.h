/*
 * Gives the transport-cost engine its view of one customer editor by implementing
 * TransportCostHost. Calls are passed on to the editor at the moment they arrive and nothing is
 * cached, so the engine works with what the boxes hold just then. Readings come from the editor's
 * controls, cost lines go to its DCCost1 control, and the total and quantity texts are written
 * back into its boxes. The object only refers to the editor and must not be used after the editor
 * is gone.
 */
#pragma once

#include "controls/grid/KelCombobox.h"
#include "shipments/DCCost.h"
#include "shipments/DCTransportCost.h"
#include "shipments/DC_Customer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// The editor's controls and services as the engine reads them when it runs.
class DC_Customer::CostHost final : public TransportCostHost
{
public:
    explicit CostHost(DC_Customer& editor) : e(editor) {}

    QString EditorName() const override { return e.objectName(); }
    qint64 EditedTransCode() const override { return e.TRANS_Code(); }
    QString QuantityText() const override { return e.txt_QuantityWeight->text(); }
    QString RealQuantityText() const override { return e.txt_RealQuantity->text(); }
    bool ReturnTicked() const override { return e.chk_isReturn->isChecked(); }
    bool ManualPriceTicked() const override { return e.chk_manualPrice->isChecked(); }
    QString CountryKey() const override { return e.GetCboKey(e.cbo_country); }
    QString PostCodeText() const override { return e.cbo_postCode->currentText(); }
    QString UomKey() const override { return e.GetCboKey(e.cbo_UOM); }
    QString UomValue(const QString& as_Column, const QString& as_Default) const override
    {
        return e.GetCboValue(e.cbo_UOM, as_Column, as_Default);
    }
    QString CurrencyKey() const override { return e.GetCboKey(e.cbo_currency); }
    QString SurchargeKey() const override { return e.GetCboKey(e.cbo_surcharges); }
    bool SupportPriceList() override { return e.SupportPriceList(); }
    bool PriceListDC() const override { return e.PriceListDC(); }
    QString LoginName() const override { return e.LoginName(); }
    QString Language() const override { return e.Language_Code(); }
    // Works in place: the caller's own text is changed, so a template that is needed again has to
    // be copied first.
    void ReplaceRecordPlaceholders(QString& as_SQL) override { e.Item_ReplacePlaceholders(as_SQL); }
    // Hands out a reference, so the engine can both read the figure and assign to it; an
    // assignment runs no further code.
    double& TotalCostManual() override { return e.TotalCostManualRef(); }
    QString TotalCostText() const override { return e.txt_totalCost->text(); }
    void SetTotalCostText(const QString& as_Text) override { e.txt_totalCost->setText(as_Text); }
    void SetTotalQtyText(const QString& as_Text) override { e.txt_totalQty->setText(as_Text); }

    void DeleteCostLine(const QString& as_DCC_type) override { e.DCCost1->DeleteCostLine(as_DCC_type); }
    void UpdateCostLine(const QString& as_DCC_type, qint64 al_DCPLLI_code, double ad_Price,
                        const QString& as_CURR_Code) override
    {
        e.DCCost1->UpdateCostLine(as_DCC_type, al_DCPLLI_code, ad_Price, as_CURR_Code);
    }
    double ManualCost() override { return e.DCCost1->ManualCost(); }
    double SurchargeCost() override { return e.DCCost1->SurchargeCost(); }
    double TransportCost() override { return e.DCCost1->TransportCost(); }
    void SetPartialCost(double ad_PartialCost) override { e.DCCost1->setPartialCost(ad_PartialCost); }

    ScreenHelpers& Helpers() override { return e.helpers(); }
    // Throws ObjectNotSet while there is no evaluator, so a caller may use the returned reference
    // without a null check.
    FormulaEvaluator& Evaluator() override
    {
        // Made by the set-up and released with the editor.
        if (!e.evaluator())
            throw KelError::runtime(KelErrors::ObjectNotSet, QStringLiteral("mo_Evaluator"));
        return *e.evaluator();
    }

private:
    DC_Customer& e;
};
