/*
 * Evaluates price formulas by feeding a line's values to the caller's evaluator as assignment
 * statements. The three public functions differ in which fields they pick and share one routine,
 * which resets, adds the statements and evaluates, in that order.
 */
#include "shipments/PriceFormulas.h"

#include "shared/Globals.h"

#include <QLocale>

namespace PriceFormulas {

namespace {

double evaluate(FormulaEvaluator& evaluator, const char* label, const QString& formula, double price,
                double quantity, const double* cost)
{
    // Built before the try block because the error text in the handler needs them too.
    const QString priceText = numberText(price);
    const QString quantityText = numberText(quantity);
    try {
        QString statements =
            QStringLiteral("Price=") + priceText + Globals::CrLf + QStringLiteral("Quantity=") + quantityText;
        // A null pointer means the formula gets no Cost statement; a cost of 0 is still handed
        // over.
        if (cost)
            statements += Globals::CrLf + QStringLiteral("Cost=") + numberText(*cost);
        evaluator.Reset();
        evaluator.AddCode(statements);
        return evaluator.Eval(formula);
    } catch (...) {
        // Nothing is returned after this call, so it has to leave by raising.
        Globals::RaiseGlobalError(QString::fromLatin1(label) + QStringLiteral("Price=") + priceText +
                                  Globals::CrLf + QStringLiteral("Quantity=") + quantityText + Globals::CrLf +
                                  formula);
    }
}

} // namespace

QString numberText(double value)
{
    // The 'g' format may write very large or very small values with an exponent.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double GetPrice(FormulaEvaluator& evaluator, const DCTransportLine& line)
{
    // With 20 ordered and 22.5 loaded, the formula sees Quantity=22.5.
    const double quantity = line.Quantity > line.Quantity_loaded ? line.Quantity : line.Quantity_loaded;
    return evaluate(evaluator, "GetPrice code:", line.PriceFormula, line.DCPLLI_Price, quantity, nullptr);
}

double GetPriceFullTruck(FormulaEvaluator& evaluator, const DCTransportLine& line, double ad_Quantity)
{
    return evaluate(evaluator, "GetPriceFullTruck code:", line.FullTruckPriceFormula,
                    line.DCPLL_Full_Truck_Price, ad_Quantity, nullptr);
}

double GetSurchargePrice(FormulaEvaluator& evaluator, const DCTransportLine& line, double ad_Cost)
{
    return evaluate(evaluator, "GetSurchargePrice code:", line.SurchargeFormula, line.DCS_Price,
                    line.DCS_quantity, &ad_Cost);
}

} // namespace PriceFormulas
