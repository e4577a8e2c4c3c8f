#pragma once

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
// lines, the capacity check, the costs of the edited transaction and the group's totals. The
// engine reads the editor's controls itself when it runs. The editor owns one engine for its
// whole life; an editor without one prices nothing.
class TransportCostEngine
{
public:
    virtual ~TransportCostEngine() = default;

    // The group's lines, indexed from 0; rebuilt by InitTransportCost.
    std::vector<DCTransportLine> ma_TransportLines;

    // The first line holding the code; 0 when none does.
    int GetDCTransportLine(qint64 al_TransCode) const
    {
        for (std::size_t i = 0; i < ma_TransportLines.size(); ++i) {
            if (ma_TransportLines[i].TRANS_Code == al_TransCode)
                return int(i);
        }
        return 0;
    }
    // The edited line, or nullptr while the table is empty.
    DCTransportLine* line(int index)
    {
        return index >= 0 && std::size_t(index) < ma_TransportLines.size()
                   ? &ma_TransportLines[std::size_t(index)]
                   : nullptr;
    }

    // The group of the master (0: none) with the edited transaction (-1: none) on price list P.
    virtual void InitTransportCost(qint64 al_TransCode, qint64 al_MasterTransCode, qint64 al_DCPL_Code) = 0;
    virtual TransportCheck CheckTransportCost(double ad_DropOffCost,
                                              const QString& as_FullTruckCalculation) = 0;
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
};

// Price-list formulas: arithmetic over the values Price, Quantity and Cost.
class FormulaEvaluator
{
public:
    virtual ~FormulaEvaluator() = default;
    virtual double Evaluate(const QString& as_Formula, double ad_Price, double ad_Quantity,
                            double ad_Cost) = 0;
};
