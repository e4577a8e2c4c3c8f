#pragma once

#include "shipments/TransportCostEngine.h"

#include <QString>

// The three formulas of a transport line, each evaluated on its own: a reset of the evaluator, the
// statements that give Price and Quantity (and, for the surcharge, Cost), then the formula. A
// formula that has no value raises again with the label, the two statements and the formula, so
// the report shows what was evaluated.
namespace PriceFormulas {

// The shortest text that reads back as the same number, with a point whatever the user's locale.
QString numberText(double value);

// The per-line price: Price is the item's price, Quantity the larger of ordered and real quantity.
double GetPrice(FormulaEvaluator& evaluator, const DCTransportLine& line);
// The full-truck price for the quantity given.
double GetPriceFullTruck(FormulaEvaluator& evaluator, const DCTransportLine& line, double ad_Quantity);
// The surcharge: Price is the surcharge's price, Quantity the line's surcharge quantity, Cost the
// cost given.
double GetSurchargePrice(FormulaEvaluator& evaluator, const DCTransportLine& line, double ad_Cost);

} // namespace PriceFormulas
