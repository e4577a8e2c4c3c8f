// The transport-cost rules apart from any widget or database: the formula evaluator, the three
// price formulas with their statements and error texts, and a group's quantities, check flags,
// most expensive line and totals.

#include "CaseLabel.h"
#include "TransportTestText.h"
#include "platform/error/KelError.h"
#include "shipments/ArithmeticEvaluator.h"
#include "shipments/PriceFormulas.h"
#include "shipments/TransportLines.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

// ---- The evaluator -------------------------------------------------------------------------------

struct EvalCase
{
    const char* label;
    const char* statements;
    const char* formula;
    double value;      // when no error is expected
    const char* error; // part of the description, or nullptr
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const EvalCase& c, std::ostream* out)
{
    *out << c.formula;
}

class Evaluator : public ::testing::TestWithParam<EvalCase>
{
};

// One body serves both kinds of case: a null error means the value must match, any other error
// text must appear within the description of the KelError thrown.
TEST_P(Evaluator, GivesTheValueOrRefusesTheFormula)
{
    const EvalCase& c = GetParam();
    ArithmeticEvaluator evaluator;
    try {
        // The statements are added inside the try because a malformed one may be the expected
        // refusal, as with "Price=12,5", whose own formula is fine.
        evaluator.Reset();
        evaluator.AddCode(QString::fromUtf8(c.statements));
        const double value = evaluator.Eval(QString::fromUtf8(c.formula));
        // Reaching this line means nothing was thrown, so a case that expects an error stops here
        // and shows the value it got instead.
        ASSERT_EQ(c.error, nullptr) << "evaluated to " << value;
        EXPECT_DOUBLE_EQ(value, c.value);
    } catch (const KelError& e) {
        // An unexpected error must stop the test here, since the search below would otherwise be
        // given a null text.
        ASSERT_NE(c.error, nullptr) << s(e.description());
        EXPECT_EQ(e.number(), KelErrors::ApplicationError);
        EXPECT_NE(e.description().indexOf(QString::fromUtf8(c.error)), -1) << s(e.description());
    }
}

// Statements are separated by CR LF, the same form the price formulas produce further down. With
// these values the long precedence case runs -((12.5-2.5)^2)/4 + 4*-1 = -25 - 4 = -29.
const char* const PQ = "Price=12.5\r\nQuantity=4";
// Adds Cost for the surcharge case: 12.5 + 200*0.05 = 22.5. The shorter list leaves Cost out on
// purpose, so that a formula naming it is refused.
const char* const PQC = "Price=12.5\r\nQuantity=4\r\nCost=200";

INSTANTIATE_TEST_SUITE_P(
    Formulas, Evaluator,
    ::testing::Values(
        EvalCase{"the price itself", PQ, "Price", 12.5, nullptr},
        EvalCase{"price times quantity", PQ, "Price*Quantity", 50, nullptr},
        EvalCase{"names in any case", PQ, " price * QUANTITY ", 50, nullptr},
        EvalCase{"a surcharge over the cost", PQC, "Price+Cost*0.05", 22.5, nullptr},
        EvalCase{"precedence, power, unary sign and parentheses", PQ, "-((Price-2.5)^2)/4+Quantity*-1", -29,
                 nullptr},
        EvalCase{"number forms", PQ, ".5+1.5e2+2E-1+3.", 153.7, nullptr},
        EvalCase{"a name no statement gives", PQ, "Price*Cost", 0, "\"Cost\", which has no value"},
        EvalCase{"a division by zero", PQ, "Price/(Quantity-4)", 0, "no finite number"},
        EvalCase{"an overflow", PQ, "10^400", 0, "no finite number"},
        EvalCase{"a function", PQ, "sqrt(Price)", 0, "cannot be read"},
        EvalCase{"a constant of the parser", PQ, "_pi*Price", 0, "\"_pi\", which has no value"},
        EvalCase{"a comparison", PQ, "Price>10", 0, "holds \">\""},
        EvalCase{"an assignment", PQ, "Price=1", 0, "holds \"=\""},
        EvalCase{"a conditional", PQ, "Quantity?Price:0", 0, "holds \"?\""},
        EvalCase{"two values in a row", PQ, "Price Quantity", 0, "cannot be read"},
        EvalCase{"a number run into a name", PQ, "2Price", 0, "cannot be read"},
        EvalCase{"an unfinished formula", PQ, "Price*", 0, "cannot be read"},
        EvalCase{"an empty formula", PQ, "  ", 0, "is empty"},
        EvalCase{"a statement without a number", "Price=12,5", "Price", 0, "\"Price=12,5\" gives no name"},
        EvalCase{"a statement without a name", "=3", "Price", 0, "\"=3\" gives no name"},
        EvalCase{"a statement of a number no double holds", "Price=1e999", "Price", 0, "gives no name"}),
    CaseLabel());

// Values and formulas have separate lifetimes: Reset drops the values, while a formula text
// evaluated before must be worked out again with whatever values hold now.
TEST(EvaluatorState, AResetForgetsTheValuesAndAKeptFormulaTakesTheNewOnes)
{
    ArithmeticEvaluator evaluator;
    evaluator.AddCode(QStringLiteral("Price=2\r\nQuantity=3\r\nCost=5"));
    EXPECT_DOUBLE_EQ(evaluator.Eval(QStringLiteral("Price*Quantity+Cost")), 11);
    evaluator.Reset();
    evaluator.AddCode(QStringLiteral("Price=4\r\nQuantity=10"));
    EXPECT_DOUBLE_EQ(evaluator.Eval(QStringLiteral("Price*Quantity")), 40);
    // Cost=5 was given before the reset, so the formula that gave 11 above must now be refused and
    // not quietly reuse the old value.
    EXPECT_THROW(evaluator.Eval(QStringLiteral("Price*Quantity+Cost")), KelError);
    // A later statement of the same name counts.
    evaluator.AddCode(QStringLiteral("PRICE=1"));
    // The same text gave 40 a moment ago. No reset came between, so Quantity is still 10, while
    // PRICE replaces Price despite its different case: 1*10 = 10.
    EXPECT_DOUBLE_EQ(evaluator.Eval(QStringLiteral("Price*Quantity")), 10);
}

TEST(EvaluatorState, MoreFormulasThanItKeepsStillEvaluate)
{
    ArithmeticEvaluator evaluator;
    evaluator.AddCode(QStringLiteral("Price=1\r\nQuantity=2"));
    // The number in the text makes each formula distinct, so three times as many pass through as
    // the evaluator keeps. Each must give its own result, 1 + i, and never that of another kept
    // formula.
    for (int i = 0; i < 3 * ArithmeticEvaluator::KeptFormulas; ++i)
        ASSERT_DOUBLE_EQ(evaluator.Eval(QStringLiteral("Price+%1").arg(i)), 1 + i);
    EXPECT_DOUBLE_EQ(evaluator.Eval(QStringLiteral("Price*Quantity")), 2);
    // One character beyond the longest accepted formula. The text is all digits, so its syntax
    // gives no cause for refusal.
    EXPECT_THROW(evaluator.Eval(QString(ArithmeticEvaluator::LongestFormula + 1, QLatin1Char('1'))),
                 KelError);
}

// ---- The three formulas --------------------------------------------------------------------------

// Keeps what the formulas give it and answers with a fixed value, or fails as told.
struct RecordingEvaluator : FormulaEvaluator
{
    // Holds the calls in order, because the order itself is checked: reset, then statements, then
    // eval. It is not emptied between runs.
    QStringList calls;
    bool fail = false;
    void Reset() override { calls << QStringLiteral("reset"); }
    void AddCode(const QString& statements) override { calls << statements; }
    double Eval(const QString& expression) override
    {
        // Recorded before the possible throw, so a refused formula is in the list as well.
        calls << QStringLiteral("eval ") + expression;
        if (fail)
            throw KelError(KelErrors::ApplicationError, QStringLiteral("refused"), QStringLiteral("Eval"));
        return 7;
    }
};

// One line with inputs for all three formulas, each with its own price and formula text, so that a
// formula reading the wrong field shows up in the statements.
DCTransportLine pricedLine()
{
    DCTransportLine line;
    line.DCPLLI_Price = 12.5;
    line.Quantity = 3;
    // Larger than the ordered 3, so GetPrice must send Quantity=4.
    line.Quantity_loaded = 4;
    line.PriceFormula = QStringLiteral("Price*Quantity");
    // In doubles this sum is 0.30000000000000004, not 0.3. It shows whether the statement keeps
    // every digit needed to read the same value back.
    line.DCPLL_Full_Truck_Price = 0.1 + 0.2;
    line.FullTruckPriceFormula = QStringLiteral("Price*1.05");
    line.DCS_Price = 25;
    line.DCS_quantity = 1;
    line.SurchargeFormula = QStringLiteral("Price+Cost*0.05");
    return line;
}

struct FormulaCase
{
    const char* label;
    // The three price functions differ in their arguments, so a lambda fixes the extra quantity or
    // cost and gives them one signature.
    std::function<double(FormulaEvaluator&, const DCTransportLine&)> call;
    const char* statements;
    const char* formula;
    const char* errorSource;
};

void PrintTo(const FormulaCase& c, std::ostream* out)
{
    *out << c.label;
}

class PriceFormula : public ::testing::TestWithParam<FormulaCase>
{
protected:
    // The default locale is shared by the whole process. Restoring it here, not at the end of the
    // test body, also covers a test that stops early or throws.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Runs each formula twice. The first run checks the exact statements under a locale that would
// write 12,5, a form the real evaluator refuses; the second checks that a failure keeps its number
// and description and gains the code in its source.
TEST_P(PriceFormula, GivesTheStatementsWithAPointAndNamesThemWhenTheFormulaFails)
{
    const FormulaCase& c = GetParam();
    // A user whose numbers have a decimal comma and a point between thousands.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium));
    RecordingEvaluator evaluator;
    EXPECT_DOUBLE_EQ(c.call(evaluator, pricedLine()), 7);
    EXPECT_EQ(s(evaluator.calls.join(QLatin1Char('|'))),
              std::string("reset|") + c.statements + "|eval " + c.formula);

    evaluator.fail = true;
    try {
        c.call(evaluator, pricedLine());
        // Without this the test would pass when the error was swallowed, as the checks below run
        // only in the handler.
        ADD_FAILURE() << "no error";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), KelErrors::ApplicationError);
        EXPECT_EQ(s(e.description()), "refused");
        // The source is built from the outside in: the function with its code first, then the
        // separator, then the source of the original error. The escape takes exactly four hex
        // digits, so the E after it belongs to Eval.
        EXPECT_EQ(s(e.source()), std::string("Global::") + c.errorSource + "\u00AEEval");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, PriceFormula,
    ::testing::Values(
        FormulaCase{
            "per line over the larger quantity",
            [](FormulaEvaluator& e, const DCTransportLine& l) { return PriceFormulas::GetPrice(e, l); },
            "Price=12.5\r\nQuantity=4", "Price*Quantity",
            "GetPrice code:Price=12.5\r\nQuantity=4\r\nPrice*Quantity"},
        FormulaCase{"full truck in its shortest exact form",
                    [](FormulaEvaluator& e, const DCTransportLine& l) {
                        // With the locale set by the test this quantity would be written 1.234,5,
                        // so it tests both the decimal point and the absence of a thousands
                        // separator.
                        return PriceFormulas::GetPriceFullTruck(e, l, 1234.5);
                    },
                    "Price=0.30000000000000004\r\nQuantity=1234.5", "Price*1.05",
                    "GetPriceFullTruck code:Price=0.30000000000000004\r\nQuantity=1234.5\r\nPrice*1.05"},
        FormulaCase{"surcharge with the cost, which its error text leaves out",
                    [](FormulaEvaluator& e, const DCTransportLine& l) {
                        return PriceFormulas::GetSurchargePrice(e, l, 1e21);
                    },
                    "Price=25\r\nQuantity=1\r\nCost=1e+21", "Price+Cost*0.05",
                    "GetSurchargePrice code:Price=25\r\nQuantity=1\r\nPrice+Cost*0.05"}),
    CaseLabel());

TEST(PriceFormulaValue, TheRealEvaluatorPricesTheLine)
{
    // One evaluator serves all the calls, so values left by one must not reach the next. The
    // results are 12.5*4 = 50 and 25 + 200*0.05 = 35; a line given nothing but a price costs that
    // price.
    ArithmeticEvaluator evaluator;
    const DCTransportLine line = pricedLine();
    EXPECT_DOUBLE_EQ(PriceFormulas::GetPrice(evaluator, line), 50);
    EXPECT_DOUBLE_EQ(PriceFormulas::GetSurchargePrice(evaluator, line, 200), 35);
    DCTransportLine plain;
    plain.DCPLLI_Price = 99;
    EXPECT_DOUBLE_EQ(PriceFormulas::GetPrice(evaluator, plain), 99);
}

// ---- A group's lines -----------------------------------------------------------------------------

// A pallet line on price list 91 whose truck takes 20 to 52 at 900, with a trailer from 34.
DCTransportLine pallets(double quantity, double loaded = 0)
{
    DCTransportLine line;
    line.UOM_code = QStringLiteral("PAL");
    line.DCPL_Code = 91;
    line.Quantity = quantity;
    line.Quantity_loaded = loaded;
    line.DCPLLI_Code = 1;
    line.DCPLLI_Price = 30;
    line.PriceFormula = QStringLiteral("Price*Quantity");
    line.DCPLL_Full_Truck_Price = 900;
    line.DCPLL_Full_Truck_min = 20;
    line.DCPLL_Full_Truck_max = 52;
    line.DCPLL_Trailer_min = 34;
    return line;
}

// Takes the line by value and returns the changed copy, so a case can alter one field inside the
// table's initializer.
template <class Change> DCTransportLine with(DCTransportLine line, Change change)
{
    change(line);
    return line;
}

struct GroupCase
{
    const char* label;
    std::vector<DCTransportLine> lines;
    const char* rule;
    double dropOff;
    // "qT qC B flags total" with the total in the mode the check gives.
    const char* expected;
};

void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.label;
}

class Group : public ::testing::TestWithParam<GroupCase>
{
};

// The flags and the mode come from the check, and that mode is passed to both totals. For two
// lines in full-truck mode the cost is one truck plus one drop-off, 900 + 25 = 925; three lines
// give 900 + 2*25 = 950.
TEST_P(Group, HasItsQuantitiesFlagsPayingLineAndTotal)
{
    const GroupCase& c = GetParam();
    ArithmeticEvaluator evaluator;
    const QString rule = QString::fromLatin1(c.rule);
    const TransportCheck check =
        TransportLines::CheckTransportCost(c.lines, false, c.dropOff, rule, evaluator);
    // Starts at -1 while its counterpart below starts at 0, so the two agree only if GetTotalCost
    // sets the manual cost itself and does not add to what it finds.
    double manual = -1;
    const double total = TransportLines::GetTotalCost(c.lines, false, check.IsFullTruckMode, c.dropOff,
                                                      manual, true, evaluator);
    double withoutSurcharge = 0;
    // The same total without surcharges; the difference between the two is shown as the
    // surcharges. Manual cost stays in it: 12 pallets at 30 plus 40 manual give 400.
    const double cost = TransportLines::GetTotalCost(c.lines, false, check.IsFullTruckMode, c.dropOff,
                                                     withoutSurcharge, false, evaluator);
    EXPECT_EQ(manual, withoutSurcharge);
    const QString shown = QStringLiteral("%1 %2 %3 %4 %5 manual %6 surcharges %7")
                              .arg(TransportLines::GetTotalQty(c.lines, false, true))
                              .arg(TransportLines::GetTotalQty(c.lines, false, false))
                              .arg(TransportLines::GetMostExpensiveTransportLine(c.lines, evaluator))
                              .arg(checkFlags(check))
                              .arg(cost)
                              .arg(manual)
                              .arg(total - cost);
    EXPECT_EQ(s(shown), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, Group,
    ::testing::Values(
        GroupCase{"one line below the truck pays its own price",
                  {with(pallets(12), [](auto& l) { l.Manual_Cost = 40; })},
                  "Y",
                  25,
                  "12 12 0 - 400 manual 40 surcharges 0"},
        GroupCase{"two lines reach the truck: the larger pays it, the other drops off",
                  {pallets(10), with(pallets(12, 11), [](auto& l) { l.Surcharge_Cost = 5; })},
                  "Y",
                  25,
                  "21 22 1 FullTruck,Mode 925 manual 0 surcharges 5"},
        GroupCase{"equal prices and quantities keep the earlier line",
                  {pallets(11), pallets(11), pallets(11)},
                  "Y",
                  25,
                  "33 33 0 FullTruck,Mode 950 manual 0 surcharges 0"},
        GroupCase{"a dearer truck pays whatever its quantity",
                  {pallets(15),
                   with(pallets(5), [](auto& l) { l.FullTruckPriceFormula = QStringLiteral("Price*1.1"); })},
                  "Y",
                  25,
                  "20 20 1 FullTruck,Mode 1015 manual 0 surcharges 0"},
        GroupCase{"the trailer from its minimum",
                  {pallets(20), pallets(14)},
                  "Y",
                  25,
                  "34 34 0 FullTruck,Mode,Trailer 925 manual 0 surcharges 0"},
        GroupCase{"overloaded",
                  {pallets(30), pallets(25)},
                  "Y",
                  25,
                  "55 55 0 Overloaded,OrderOverloaded,Mode 925 manual 0 surcharges 0"},
        GroupCase{"ordered beyond the truck, loaded within",
                  {pallets(30, 26), pallets(25, 20)},
                  "Y",
                  25,
                  "46 55 0 FullTruck,OrderOverloaded,Mode,Trailer 925 manual 0 surcharges 0"},
        GroupCase{"a return is left out of the quantities but pays",
                  {pallets(12), with(pallets(30), [](auto& l) { l.IsReturn = true; })},
                  "Y",
                  25,
                  "12 12 1 - 1260 manual 0 surcharges 0"},
        GroupCase{"mixed units",
                  {pallets(5), with(pallets(5), [](auto& l) { l.UOM_code = QStringLiteral("BOX"); })},
                  "Y",
                  25,
                  "10 10 0 Mixed 300 manual 0 surcharges 0"},
        GroupCase{"rule N with a drop-off cost is full-truck mode from two lines",
                  {pallets(2), pallets(3)},
                  "N",
                  25,
                  "5 5 1 Mode 925 manual 0 surcharges 0"},
        GroupCase{"rule N without a drop-off cost never is",
                  {pallets(2), pallets(3)},
                  "N",
                  0,
                  "5 5 1 - 150 manual 0 surcharges 0"},
        GroupCase{"rule N on one line never is",
                  {pallets(30)},
                  "N",
                  25,
                  "30 30 0 FullTruck 900 manual 0 surcharges 0"},
        GroupCase{"a paying line without a price list has no capacity",
                  {with(pallets(60), [](auto& l) { l.DCPL_Code = 0; })},
                  "Y",
                  25,
                  "60 60 0 Mode 900 manual 0 surcharges 0"}),
    CaseLabel());

TEST(GroupShown, TheTotalQuantitySplitsTruckAndTrailer)
{
    // The trailer minimum of 34 leaves 33 for the truck and 7 for the trailer. A minimum of zero
    // means no split.
    EXPECT_EQ(s(TransportLines::TotalQtyText(40, 34)), "33+7");
    EXPECT_EQ(s(TransportLines::TotalQtyText(40, 0)), "40");
    EXPECT_EQ(s(TransportLines::TotalQtyText(12.5, 0)), "12.5");
}

TEST(GroupShown, ThePartialCostIsTheShareOfTheTransportPlusTheOwnSurcharge)
{
    // 1000 of transport and 100 manual over 40; the edited transaction carries 10 and 15 surcharge.
    EXPECT_DOUBLE_EQ(TransportLines::PartialCost(15, 1100, 100, 10, 40), 265);
    // With a total quantity of zero there is no share to divide, so only the own surcharge is
    // left. The case above gives (1100 - 100)*10/40 + 15 = 265.
    EXPECT_DOUBLE_EQ(TransportLines::PartialCost(15, 1100, 100, 10, 0), 15);
}

} // namespace
