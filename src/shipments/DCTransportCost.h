#pragma once

#include "shipments/TransportCostEngine.h"

#include <QString>

class ScreenHelpers;

// What the transport-cost engine reads and changes of its editor at the moment it runs: the boxes
// and lists of the shipment, the cost-line panel, the shown totals and the editor's services. The
// customer-shipment editor answers from its controls; a test answers from plain values.
class TransportCostHost
{
public:
    virtual ~TransportCostHost() = default;

    // The name error sources start with ("DC_Customer").
    virtual QString EditorName() const = 0;
    virtual qint64 EditedTransCode() const = 0;
    virtual QString QuantityText() const = 0;     // ordered quantity
    virtual QString RealQuantityText() const = 0; // real (loaded) quantity
    virtual bool ReturnTicked() const = 0;
    virtual bool ManualPriceTicked() const = 0;
    virtual QString CountryKey() const = 0;
    virtual QString PostCodeText() const = 0;
    virtual QString UomKey() const = 0;
    // A column of the selected unit's entry, or the default.
    virtual QString UomValue(const QString& as_Column, const QString& as_Default) const = 0;
    virtual QString CurrencyKey() const = 0;
    virtual QString SurchargeKey() const = 0;
    virtual bool SupportPriceList() = 0;
    virtual bool PriceListDC() const = 0;
    virtual QString LoginName() const = 0;
    virtual QString Language() const = 0;
    // Fills the record's placeholders of the statement in place.
    virtual void ReplaceRecordPlaceholders(QString& as_SQL) = 0;
    virtual double& TotalCostManual() = 0;
    virtual QString TotalCostText() const = 0;
    virtual void SetTotalCostText(const QString& as_Text) = 0;
    virtual void SetTotalQtyText(const QString& as_Text) = 0;

    // The cost-line panel.
    virtual void DeleteCostLine(const QString& as_DCC_type) = 0;
    virtual void UpdateCostLine(const QString& as_DCC_type, qint64 al_DCPLLI_code, double ad_Price,
                                const QString& as_CURR_Code) = 0;
    virtual double ManualCost() = 0;
    virtual double SurchargeCost() = 0;
    virtual double TransportCost() = 0;
    virtual void SetPartialCost(double ad_PartialCost) = 0;

    // Requests, messages and the box quantities; the formula evaluator.
    virtual ScreenHelpers& Helpers() = 0;
    virtual FormulaEvaluator& Evaluator() = 0;
};

// The transport-cost engine of the customer-shipment editor over carrier price lists: the group's
// table built from the database and the editor, the transport, drop-off and surcharge lines of the
// edited transaction in the cost-line panel, the group's totals, and at save time the cost rows
// of the group's other transactions. Its failures raise again with the editor's name and the
// procedure; the formulas' own with their label and values.
//
// Members are spread over files by concern: DCTransportCost.cpp (the table, quantities, check,
// totals, trailer prices), DCTransportCostPricing.cpp (the edited transaction's cost lines),
// DCTransportCostRows.cpp (the other transactions' rows).
class DCTransportCost final : public TransportCostEngine
{
public:
    explicit DCTransportCost(TransportCostHost& host);

    void InitTransportCost(qint64 al_TransCode, qint64 al_MasterTransCode, qint64 al_DCPL_Code) override;
    TransportCheck CheckTransportCost(double ad_DropOffCost, const QString& as_FullTruckCalculation) override;
    bool GenerateTransportCost() override;
    bool GenerateSurchargeCost() override;
    void UpdateTotalCost() override;
    double GetTotalCost(bool ab_FullTruckMode, double ad_DropOffCost, double& ad_ManualTotal,
                        bool ab_WithSurcharge) override;
    void PropagateTotalQty(double ad_TransportQty, double ad_TrailerMin, double ad_CostQty,
                           double ad_CostBase) override;
    double GetTotalQty(bool ab_Transport) override;
    int GetMostExpensiveTransportLine() override;
    void UpdatePriceTrailer(int al_Line, double ad_Quantity, const QString& as_Country,
                            const QString& as_ZipCode) override;
    void UpdateTransportCost(qint64 al_TransCode) override;
    void UpdateTransportCost_all(double ad_DropOffCost, const QString& as_FullTruckCalculation) override;

    double GetTranQty(int al_Line, bool ab_Transport);
    // The editor's boxes: the real quantity first (transport) or the larger of the two.
    double GetCurrentQty(bool ab_Transport);
    void UpdatePriceTrailer_tran(int al_Line, double ad_Quantity);

    // The statements of the other transactions' rows.
    static const QString DeleteRows;
    static const QString InsertRow;
    static const QString InsertRowAll;

private:
    // The unit's drop-off cost and full-truck rule with the defaults of the check.
    TransportCheck checkOfUnit();
    double dropOffOfUnit(const QString& as_Default) const;
    // Mixed units and an overloaded truck stop the calculation; an order overload only warns.
    bool stopsOn(const TransportCheck& check, double transportQty, double costQty);
    void writeRows(int line, const TransportCheck& check, int mostExpensive, double costQty,
                   const QString& dropOffLiteral, const QString& insertTemplate);
    [[noreturn]] void raise(const char* procedure) const;

    TransportCostHost& m_host;
};
