/*
 * Works out quantities, capacity checks and costs for a group of transport lines handed in by the
 * caller, and keeps no state of its own. GetTranQty picks the quantity of one line and GetTotalQty
 * adds it up for one direction. GetMostExpensiveTransportLine chooses the line whose limits
 * CheckTransportCost applies and which GetTotalCost charges with the full truck. Prices come from
 * PriceFormulas through the caller's evaluator.
 */
#include "shipments/TransportLines.h"

#include "platform/value/Value.h"
#include "shipments/PriceFormulas.h"

namespace TransportLines {

QString numberText(double value)
{
    return Value(value).toText();
}

double Max(double a, double b)
{
    return a > b ? a : b;
}

double GetTranQty(const DCTransportLine& line, bool ab_Transport)
{
    // With 10 ordered and 8 loaded the transport quantity is 8 and the cost quantity 10; with
    // nothing loaded yet both are 10.
    if (ab_Transport)
        return line.Quantity_loaded != 0 ? line.Quantity_loaded : line.Quantity;
    return Max(line.Quantity, line.Quantity_loaded);
}

double GetTotalQty(const std::vector<DCTransportLine>& lines, bool isReturn, bool ab_Transport)
{
    double total = 0;
    for (const DCTransportLine& line : lines) {
        if (line.IsReturn == isReturn)
            total += GetTranQty(line, ab_Transport);
    }
    return total;
}

int GetMostExpensiveTransportLine(const std::vector<DCTransportLine>& lines, FormulaEvaluator& evaluator)
{
    if (lines.empty())
        return -1;
    int best = 0;
    double bestPrice = PriceFormulas::GetPriceFullTruck(evaluator, lines[0], lines[0].DCPLL_Full_Truck_min);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double price =
            PriceFormulas::GetPriceFullTruck(evaluator, lines[i], lines[i].DCPLL_Full_Truck_min);
        if (price > bestPrice) {
            best = int(i);
            bestPrice = price;
        } else if (price == bestPrice &&
                   GetTranQty(lines[i], false) > GetTranQty(lines[std::size_t(best)], false)) {
            // bestPrice needs no update here, as the prices are equal. The strict comparison
            // leaves the earlier line in place on a full tie.
            best = int(i);
        }
    }
    return best;
}

TransportCheck CheckTransportCost(const std::vector<DCTransportLine>& lines, bool isReturn,
                                  double ad_DropOffCost, const QString& as_FullTruckCalculation,
                                  FormulaEvaluator& evaluator)
{
    TransportCheck check;
    const int b = GetMostExpensiveTransportLine(lines, evaluator);
    if (b < 0)
        return check;
    // Comparing with the first line is enough: if two units differ, at least one of them differs
    // from it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].UOM_code != lines[0].UOM_code)
            check.IsMixedUOM = true;
    }
    const DCTransportLine& most = lines[std::size_t(b)];
    const double costQty = GetTotalQty(lines, isReturn, false);
    // Without a price list there are no limits to check, so the capacity flags stay false. With a
    // minimum of 20 and a maximum of 24, a transport quantity of 24 is a full truck and 26 is
    // overloaded, never both.
    if (most.DCPL_Code != 0) {
        const double transportQty = GetTotalQty(lines, isReturn, true);
        if (transportQty >= most.DCPLL_Full_Truck_min) {
            if (transportQty > most.DCPLL_Full_Truck_max) {
                check.IsOverloaded = true;
            } else {
                check.IsFullTruck = true;
                check.IsTrailer = most.DCPLL_Trailer_min > 0 && transportQty >= most.DCPLL_Trailer_min;
            }
        }
        // The larger quantity counts here: 30 ordered and 20 loaded against a maximum of 24
        // overloads the order but not the truck.
        check.IsOrderOverloaded = costQty > most.DCPLL_Full_Truck_max;
    }
    if (as_FullTruckCalculation == QLatin1String("N"))
        check.IsFullTruckMode = ad_DropOffCost != 0 && lines.size() > 1;
    else
        check.IsFullTruckMode = costQty >= most.DCPLL_Full_Truck_min;
    return check;
}

double GetTotalCost(const std::vector<DCTransportLine>& lines, bool isReturn, bool ab_FullTruckMode,
                    double ad_DropOffCost, double& ad_ManualTotal, bool ab_WithSurcharge,
                    FormulaEvaluator& evaluator)
{
    double manual = 0;
    double total = 0;
    // Only the full-truck mode needs the line that pays the truck.
    const int b = ab_FullTruckMode ? GetMostExpensiveTransportLine(lines, evaluator) : -1;
    const double costQty = ab_FullTruckMode ? GetTotalQty(lines, isReturn, false) : 0;
    // In full-truck mode three lines with a drop-off cost of 50 give the full-truck price plus
    // 100, before manual costs and surcharges.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DCTransportLine& line = lines[i];
        if (!ab_FullTruckMode)
            total += PriceFormulas::GetPrice(evaluator, line);
        else if (int(i) == b)
            total += PriceFormulas::GetPriceFullTruck(evaluator, line, costQty);
        else
            total += ad_DropOffCost;
        total += line.Manual_Cost;
        if (ab_WithSurcharge)
            total += line.Surcharge_Cost;
        manual += line.Manual_Cost;
    }
    // Written only at the end, so an error raised while pricing leaves the caller's value as it
    // was.
    ad_ManualTotal = manual;
    return total;
}

QString TotalQtyText(double ad_TransportQty, double ad_TrailerMin)
{
    if (ad_TrailerMin != 0)
        return numberText(ad_TrailerMin - 1) + QLatin1Char('+') +
               numberText(ad_TransportQty - ad_TrailerMin + 1);
    return numberText(ad_TransportQty);
}

double PartialCost(double ad_SurchargeCost, double ad_CostBase, double ad_ManualTotal, double ad_CurrentQty,
                   double ad_CostQty)
{
    if (ad_CostQty == 0)
        return ad_SurchargeCost;
    // A base of 1000 with 100 manual, 5 of 20 units and a surcharge of 10 gives 10 + 900 * 5 / 20
    // = 235.
    return ad_SurchargeCost + (ad_CostBase - ad_ManualTotal) * ad_CurrentQty / ad_CostQty;
}

} // namespace TransportLines
