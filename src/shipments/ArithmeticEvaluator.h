#pragma once

#include "shipments/TransportCostEngine.h"

#include <QHashFunctions>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

// The price-list formulas' evaluator: numbers, the names the statements give, + - * / ^, unary
// signs and parentheses, nothing else (no functions, constants, comparisons or assignments), so a
// formula stored in the database can compute a number and can run nothing. Names are matched
// without regard to case ("price*quantity" reads Price and Quantity), as the formulas' columns
// compare their texts. A formula is checked and compiled once and kept for the next evaluation of
// the same text; the values are those of the statements given since the last reset.
//
// Errors raise 2405 with the evaluator's own text: a statement that is not "Name=number", a
// character or a name the formula may not hold, a syntax fault, a division by zero or any other
// result that is no finite number.
class ArithmeticEvaluator final : public FormulaEvaluator
{
public:
    ArithmeticEvaluator();
    ~ArithmeticEvaluator() override;

    void Reset() override;
    void AddCode(const QString& as_Statements) override;
    double Eval(const QString& as_Expression) override;

    // Formulas kept compiled at most; a new one beyond that forgets the others.
    static constexpr int KeptFormulas = 64;
    // Characters of a formula at most.
    static constexpr int LongestFormula = 4000;

private:
    struct Compiled;
    struct Variable
    {
        QString key; // the name in lower case
        double value;
    };
    Compiled& compiled(const QString& expression);
    const Variable* variable(const QString& key) const;

    std::vector<Variable> m_variables;
    std::unordered_map<QString, std::unique_ptr<Compiled>> m_compiled;
};
