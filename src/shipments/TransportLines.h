#pragma once

#include "shipments/TransportCostEngine.h"

#include <QString>
#include <vector>

// The rules of a shipment group's transport lines, apart from any widget or database: the
// quantities of a line and of the group, the line that pays the full truck, the capacity and
// full-truck checks, the group's total cost and the shown total quantity and partial cost.
//
// The group quantities take only the lines of the editor's direction (isReturn); the most
// expensive line, the mixed-unit rule, the line count of the full-truck rule "N" and the total
// cost take every line.
namespace TransportLines {

// The text of a number as the editor shows it and puts it into statements and messages: up to 15
// significant digits, the user's decimal separator, no grouping.
QString numberText(double value);

double Max(double a, double b);
// The real quantity (the ordered one when the real is 0) with transport set, else the larger of
// the two.
double GetTranQty(const DCTransportLine& line, bool ab_Transport);
double GetTotalQty(const std::vector<DCTransportLine>& lines, bool isReturn, bool ab_Transport);
// The line that pays the full truck: the highest full-truck price at each line's own minimum; on
// an equal price the larger quantity, on a full tie the earlier line. -1 for an empty table.
int GetMostExpensiveTransportLine(const std::vector<DCTransportLine>& lines, FormulaEvaluator& evaluator);
TransportCheck CheckTransportCost(const std::vector<DCTransportLine>& lines, bool isReturn,
                                  double ad_DropOffCost, const QString& as_FullTruckCalculation,
                                  FormulaEvaluator& evaluator);
// In full-truck mode the most expensive line pays the full truck for the cost quantity and every
// other line the drop-off cost; else each line pays its own price. Manual costs always count,
// surcharges when asked; ad_ManualTotal becomes the sum of the manual costs.
double GetTotalCost(const std::vector<DCTransportLine>& lines, bool isReturn, bool ab_FullTruckMode,
                    double ad_DropOffCost, double& ad_ManualTotal, bool ab_WithSurcharge,
                    FormulaEvaluator& evaluator);
// The total quantity shown: with a trailer minimum T the truck's part T - 1, "+", the trailer's
// part (34 and 40 give "33+7"); else the transport quantity.
QString TotalQtyText(double ad_TransportQty, double ad_TrailerMin);
// The edited transaction's share of the group's transport cost (the cost base without the manual
// costs, in proportion to its quantity) plus its own surcharge; the surcharge alone when the group
// has no cost quantity.
double PartialCost(double ad_SurchargeCost, double ad_CostBase, double ad_ManualTotal, double ad_CurrentQty,
                   double ad_CostQty);

} // namespace TransportLines
