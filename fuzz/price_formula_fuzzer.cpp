// Checks the price-formula evaluator on any statements and formula: the formula has a finite value
// or is refused with the evaluator's own error, never anything else; a value comes only from
// arithmetic text; evaluating the same formula again, in a fresh evaluator or with its names in
// another case gives the same value.
//
// Input (UTF-8): the statements up to the first line feed, ";" standing for CR LF between them,
// then the formula.

#include "platform/error/KelError.h"
#include "shipments/ArithmeticEvaluator.h"

#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

[[noreturn]] void fault(const char* what, const QString& statements, const QString& formula)
{
    std::fprintf(stderr, "FAULT: %s\n  statements: %s\n  formula: %s\n", what,
                 statements.toUtf8().constData(), formula.toUtf8().constData());
    std::abort();
}

// The value, or nothing when the evaluator refused the statements or the formula.
std::optional<double> evaluate(ArithmeticEvaluator& evaluator, const QString& statements,
                               const QString& formula)
{
    try {
        evaluator.Reset();
        evaluator.AddCode(statements);
        return evaluator.Eval(formula);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::ApplicationError || e.description().isEmpty())
            fault("an error other than the evaluator's own", statements, formula);
        return std::nullopt;
    } catch (...) {
        fault("an exception that is no raised error", statements, formula);
    }
}

bool arithmetic(QChar c)
{
    return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || QStringLiteral("_.+-*/^() \t\r\n").contains(c);
}

bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    QString statements = newline < 0 ? QStringLiteral("Price=12.5;Quantity=4;Cost=200") : input.left(newline);
    statements.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    const QString formula = newline < 0 ? input : input.mid(newline + 1);

    ArithmeticEvaluator evaluator;
    const std::optional<double> value = evaluate(evaluator, statements, formula);
    if (!value)
        return 0;
    if (!std::isfinite(*value))
        fault("a value that is no finite number", statements, formula);
    for (QChar c : formula) {
        if (!arithmetic(c))
            fault("a formula with more than arithmetic has a value", statements, formula);
    }
    const std::optional<double> again = evaluate(evaluator, statements, formula);
    if (!again || !same(*again, *value))
        fault("the kept formula gives another value", statements, formula);
    ArithmeticEvaluator fresh;
    const std::optional<double> anew = evaluate(fresh, statements, formula.toUpper());
    if (!anew || !same(*anew, *value))
        fault("the formula in capitals gives another value", statements, formula);
    return 0;
}
