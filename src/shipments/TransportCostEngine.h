#pragma once

#include "platform/error/KelError.h"

#include <QString>
#include <vector>

// One transaction of the shipment group being priced, as the customer-shipment editor's cost
// engine keeps it. Where no formula is given a formula field holds "Price", the price itself.
struct DCTransportLine
{
    qint32 TRANS_Code = 0;
    QString UOM_code;
    double Quantity = 0;
    double Quantity_loaded = 0;
    double DCS_quantity = 0;
    qint32 DCPL_Code = 0;
    qint32 DCPLLI_Code = 0;
    double DCPLLI_Price = 0;
    QString CURR_code;
    double DCS_Price = 0;
    double Manual_Cost = 0;
    double Surcharge_Cost = 0;
    double DCPLL_Full_Truck_Price = 0;
    double DCPLL_Full_Truck_min = 0;
    double DCPLL_Full_Truck_max = 0;
    double DCPLL_Trailer_min = 0;
    QString PriceFormula = QStringLiteral("Price");
    QString FullTruckPriceFormula = QStringLiteral("Price");
    QString SurchargeFormula = QStringLiteral("Price");
    bool IsReturn = false;
};

// The results of the transport check, all false unless a rule of the engine sets them.
struct TransportCheck
{
    bool IsFullTruck = false;
    bool IsOverloaded = false;
    bool IsOrderOverloaded = false;
    bool IsMixedUOM = false;
    bool IsFullTruckMode = false;
    bool IsTrailer = false;
};

// What the customer-shipment editor asks of its transport-cost engine: the group's transport
// lines, the capacity check, the costs of the edited transaction, the group's totals and, at save
// time, the cost rows of the group's other transactions. The engine reads the editor's controls
// itself when it runs. The editor owns one engine for its whole life; an editor without one prices
// nothing.
class TransportCostEngine
{
public:
    virtual ~TransportCostEngine() = default;

    // The group's lines, indexed from 0; rebuilt by InitTransportCost.
    std::vector<DCTransportLine> ma_TransportLines;

    // The first line holding the code; -1 when none does (never another transaction's line).
    int GetDCTransportLine(qint64 al_TransCode) const
    {
        for (std::size_t i = 0; i < ma_TransportLines.size(); ++i) {
            if (ma_TransportLines[i].TRANS_Code == al_TransCode)
                return int(i);
        }
        return -1;
    }
    // The line at the index, or nullptr outside the table.
    DCTransportLine* line(int index)
    {
        return index >= 0 && std::size_t(index) < ma_TransportLines.size()
                   ? &ma_TransportLines[std::size_t(index)]
                   : nullptr;
    }
    // The line of the transaction. A transaction without a line raises 2405: the caller must not
    // change or skip some other transaction's line in its place.
    DCTransportLine& lineOf(qint64 al_TransCode)
    {
        if (DCTransportLine* found = line(GetDCTransportLine(al_TransCode)))
            return *found;
        throw KelError(KelErrors::ApplicationError,
                       QStringLiteral("No transport line holds the transaction %1.").arg(al_TransCode),
                       QStringLiteral("GetDCTransportLine"));
    }

    // The group of the master (0: none) with the edited transaction (-1: none) on price list P.
    virtual void InitTransportCost(qint64 al_TransCode, qint64 al_MasterTransCode, qint64 al_DCPL_Code) = 0;
    virtual TransportCheck CheckTransportCost(double ad_DropOffCost,
                                              const QString& as_FullTruckCalculation) = 0;
    // False when a priced calculation stopped on mixed units or an overloaded truck.
    virtual bool GenerateTransportCost() = 0;
    virtual bool GenerateSurchargeCost() = 0;
    virtual void UpdateTotalCost() = 0;
    // The group's total; ad_ManualTotal is overwritten with the sum of the manual costs.
    virtual double GetTotalCost(bool ab_FullTruckMode, double ad_DropOffCost, double& ad_ManualTotal,
                                bool ab_WithSurcharge) = 0;
    virtual void PropagateTotalQty(double ad_TransportQty, double ad_TrailerMin, double ad_CostQty,
                                   double ad_CostBase) = 0;
    // The transport quantity (true) or the cost quantity (false) of the group.
    virtual double GetTotalQty(bool ab_Transport) = 0;
    virtual int GetMostExpensiveTransportLine() = 0;
    virtual void UpdatePriceTrailer(int al_Line, double ad_Quantity, const QString& as_Country,
                                    const QString& as_ZipCode) = 0;
    // Inside the save's transaction: the "T" and "D" cost rows of every other transaction of the
    // group, and of every transaction of the table (the group a transaction left).
    virtual void UpdateTransportCost(qint64 al_TransCode) = 0;
    virtual void UpdateTransportCost_all(double ad_DropOffCost, const QString& as_FullTruckCalculation) = 0;
};

// The evaluator of price-list formulas: arithmetic over named values and nothing else. A formula
// is evaluated after a reset and the statements that give its values ("Price=12.5", one a line,
// joined by CR LF).
class FormulaEvaluator
{
public:
    virtual ~FormulaEvaluator() = default;
    // Forgets every value and statement given before.
    virtual void Reset() = 0;
    virtual void AddCode(const QString& as_Statements) = 0;
    // The value of the expression; raises when it has none (a fault in the text, an unknown name,
    // a division by zero, a result that is no finite number).
    virtual double Eval(const QString& as_Expression) = 0;
};
