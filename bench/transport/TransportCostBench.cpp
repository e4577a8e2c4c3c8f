// The transport-cost engine over one master group of 2,000 transactions on a price list with two
// destinations and a surcharge over the cost:
// - InitTransportCost and the cost refresh (transport, surcharge, totals), against as many bare
//   muparser evaluations of the formulas the refresh evaluated, each set up from its text and
//   values (Fresh) or kept compiled per formula (Kept);
// - UpdateTransportCost for the group, against running the same statements through ExecuteSQL.
// Each round of the rewrites runs in a transaction that is rolled back, so every round finds the
// same rows.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shared/ScreenHelpers.h"
#include "shipments/ArithmeticEvaluator.h"
#include "shipments/DCCost.h"
#include "shipments/DCTransportCost.h"
#include "shipments/ShipmentRecord.h"
#include "shipments/TransportLines.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>
#include <muParser.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Transactions = 2000;
// The group's first transaction is its own master, and also the one the Editor below claims to be
// editing.
constexpr qint64 Master = 1;
constexpr qint64 PriceList = 1;

BenchDatabase& database()
{
    // The rows are laid out to reach different formulas. Even transactions go to '2000', which
    // only the prefix '2' fits, with quantities 1, 3, 5 or 7: the first two fall in the range
    // priced by 'Price', the others in the one priced by 'Price*Quantity'. Odd transactions go to
    // '2600', which also fits the prefix '26', with quantities 2, 4, 6 or 8, all within that
    // line's single range of 1 to 52.
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
            "INSERT INTO Currencies (CURR_Code, CURR_Name) VALUES ('EUR', 'Euro');"
            "INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES ('BRS', 'Brissonac');"
            "INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name) "
            "VALUES (1, 'BRS', 'TRANSV', 'Transvia');"
            "INSERT INTO DC_Transaction_Type (TT_Code, TT_Desc) VALUES ('C', 'Customer Shipment');"
            "INSERT INTO DC_UOM (UOM_Code, UOM_Name) VALUES ('PAL', 'Pallets');"
            "INSERT INTO DC_Surcharge (DCS_Code, DCS_Name) VALUES ('ADR', 'Dangerous goods');"
            "INSERT INTO DC_Cost_Type (DCC_type, DCC_Name) VALUES ('T', 'Transport'), ('D', 'Drop-off'), "
            "('S', 'Surcharge'), ('M', 'Manual');"
            "INSERT INTO DC_PriceList (DCPL_Code, DC_CARRIER_Code, TT_Code, UOM_Code, DCPL_Valid_From, "
            "DropOff_Cost, FullTruckCalculation, CURR_code) "
            "VALUES (1, 1, 'C', 'PAL', '2024-01-01', 25, 'Y', 'EUR');"
            "INSERT INTO DC_PriceListLine (DCPLL_Code, DCPL_Code, CT_Code, DCPLL_Zip_Code, "
            "DCPLL_Full_Truck_Price, DCPLL_Full_Truck_min, DCPLL_Full_Truck_max, DCPLL_Trailer_min, "
            "FullTruckPriceFormula) VALUES "
            "(10, 1, 'BE', '2', 900, 10000, 20000, 0, NULL), (11, 1, 'BE', '26', 950, 10000, 20000, 0, "
            "'Price*1');"
            "INSERT INTO DC_PriceListLineItem (DCPLLI_Code, DCPLL_Code, DCPLLI_Qty_From, DCPLLI_Qty_To, "
            "DCPLLI_Price, DCPLLI_CURR_Code, PriceFormula, IsReturn, IsTrailer) VALUES "
            "(101, 10, 1, 4, 120, 'EUR', 'Price', '', ''), "
            "(102, 10, 4.001, 52, 30, 'EUR', 'Price*Quantity', '', ''), "
            "(111, 11, 1, 52, 32, 'EUR', 'Price*Quantity+15', '', '');"
            "INSERT INTO DC_PriceListSurcharge (DCPLL_Code, DCS_Code, DCS_Price, DCS_Formula, DCS_Default) "
            "VALUES (10, 'ADR', 10, 'Price+Cost*0.05', '');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
            "MASTER_TRANS_code, TRANS_Order, Ship_To_CT_Code, Ship_To_Zip_Code, Quantity, Quantity_loaded, "
            "UOM_code, Receiving_DC, Z_last_upd) "
            "SELECT n, 'C', 'BRS', 1, '2024-06-03', 1, n, 'BE', CASE WHEN n % 2 = 0 THEN '2000' ELSE '2600' "
            "END, 1 + n % 8, 1 + n % 8, 'PAL', NULL, '2024-06-02 10:00:00' FROM c;")
            .arg(Transactions));
    return db;
}

// The evaluator of the engine, noting each formula it evaluates with the values it was given.
struct NotingEvaluator final : FormulaEvaluator
{
    // One formula with the variables in force when it was evaluated, in the order they were added,
    // so the muparser benchmarks can replay it without the engine.
    struct Evaluation
    {
        std::vector<std::pair<std::string, double>> values;
        std::string formula;
    };

    // Clears both copies of the variables, so the values noted for one formula do not carry over
    // from those before the reset.
    void Reset() override
    {
        inner.Reset();
        statements.clear();
    }
    // The text is gathered even while noting is off, so this small cost is part of what
    // BM_Refresh_DCTransportCost times. The line ending added here is the one Eval splits on.
    void AddCode(const QString& s) override
    {
        inner.AddCode(s);
        statements += s + QStringLiteral("\r\n");
    }
    double Eval(const QString& formula) override
    {
        if (noting) {
            Evaluation e{{}, formula.toStdString()};
            for (const QString& statement : statements.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
                const qsizetype equals = statement.indexOf(QLatin1Char('='));
                e.values.emplace_back(statement.left(equals).toStdString(),
                                      statement.mid(equals + 1).toDouble());
            }
            noted.push_back(std::move(e));
        }
        // The engine gets the inner evaluator's result whether or not the call was noted, so
        // noting does not change the prices.
        return inner.Eval(formula);
    }

    ArithmeticEvaluator inner;
    QString statements;
    bool noting = false;
    std::vector<Evaluation> noted;
};

// The customer-shipment editor as the engine sees it: the edited master transaction's boxes, a cost
// panel on the database, the shown totals and the editor's helpers.
struct Editor final : TransportCostHost
{
    explicit Editor(KelDb& db)
    {
        // The helpers and the panel use the same KelDb object, which is also the one the
        // benchmarks get from database().connected(). A transaction begun through the helpers
        // therefore covers the statements the benchmarks run directly.
        helpers.setKelDb(&db);
        panel.setDc_user(QString::fromLatin1(BenchDatabase::User));
        panel.setKelDb(&db);
        panel.setLang(QStringLiteral("E"));
        panel.setU_Code(1);
        panel.Load_Q_Com();
        panel.setTransCode(Master);
        panel.Grid_Init();
    }

    QString EditorName() const override { return QStringLiteral("DC_Customer"); }
    qint64 EditedTransCode() const override { return Master; }
    // The boxes need not match the stored row: transaction 1 is seeded with quantity 2 and post
    // code '2600', while the editor shows 5 and '2000', as after an edit not yet saved.
    QString QuantityText() const override { return QStringLiteral("5"); }
    QString RealQuantityText() const override { return QStringLiteral("5"); }
    bool ReturnTicked() const override { return false; }
    bool ManualPriceTicked() const override { return false; }
    QString CountryKey() const override { return QStringLiteral("BE"); }
    QString PostCodeText() const override { return QStringLiteral("2000"); }
    QString UomKey() const override { return QStringLiteral("PAL"); }
    // The answers repeat the seeded price list: code 1, a drop-off cost of 25, full-truck
    // calculation on and euros. They must change together with that insert. For another column the
    // caller gets its own default back.
    QString UomValue(const QString& column, const QString& defaultText) const override
    {
        if (column == QLatin1String("DCPL_Code"))
            return QString::number(PriceList);
        if (column == QLatin1String("DropOff_Cost"))
            return QStringLiteral("25");
        if (column == QLatin1String("FullTruckCalculation"))
            return QStringLiteral("Y");
        if (column == QLatin1String("CURR_code"))
            return QStringLiteral("EUR");
        return defaultText;
    }
    QString CurrencyKey() const override { return QStringLiteral("EUR"); }
    QString SurchargeKey() const override { return QStringLiteral("ADR"); }
    bool SupportPriceList() override { return true; }
    bool PriceListDC() const override { return true; }
    QString LoginName() const override { return QString::fromLatin1(BenchDatabase::User); }
    QString Language() const override { return QStringLiteral("E"); }
    void ReplaceRecordPlaceholders(QString& sql) override
    {
        // The text is rewritten in place, with values from the same getters the engine can ask
        // directly, so a query and the engine's own arithmetic see the same country, post code and
        // surcharge.
        sql = ShipmentRecord::fillFields(sql,
                                         {{QStringLiteral("Ship_To_CT_Code"), CountryKey()},
                                          {QStringLiteral("Ship_To_Zip_Code"), PostCodeText()},
                                          {QStringLiteral("DCS_Code"), SurchargeKey()}},
                                         {QStringLiteral("BRS"), QStringLiteral("PAL"), QuantityText()});
    }
    // Handed out as a reference, so the engine can change the manual total as well as read it.
    double& TotalCostManual() override { return manual; }
    QString TotalCostText() const override { return totalCost; }
    void SetTotalCostText(const QString& t) override { totalCost = t; }
    void SetTotalQtyText(const QString& t) override { totalQty = t; }
    // The cost lines live in the panel alone. The engine's writes and the sums it reads back go
    // through the same object, so a line it has just written can count in the next total.
    void DeleteCostLine(const QString& type) override { panel.DeleteCostLine(type); }
    void UpdateCostLine(const QString& type, qint64 item, double price, const QString& currency) override
    {
        panel.UpdateCostLine(type, item, price, currency);
    }
    double ManualCost() override { return panel.ManualCost(); }
    double SurchargeCost() override { return panel.SurchargeCost(); }
    double TransportCost() override { return panel.TransportCost(); }
    void SetPartialCost(double cost) override { panel.setPartialCost(cost); }
    ScreenHelpers& Helpers() override { return helpers; }
    FormulaEvaluator& Evaluator() override { return evaluator; }

    ScreenHelpers helpers{ScreenHelpers::customerEditor()};
    NotingEvaluator evaluator;
    DCCost panel;
    double manual = 0;
    QString totalCost;
    QString totalQty;
};

// The table and the cost refresh as the editor runs them after a change of quantity.
bool refresh(DCTransportCost& engine)
{
    // The edited transaction and the master are the same one here, hence Master twice. The lines
    // must be set up before they can be priced.
    engine.InitTransportCost(Master, Master, PriceList);
    // The surcharge is worked out only when transport was priced, since the && stops at the first
    // failure. The total is updated in either case, and the caller learns of the failure from the
    // return value.
    const bool priced = engine.GenerateTransportCost() && engine.GenerateSurchargeCost();
    engine.UpdateTotalCost();
    return priced && engine.ma_TransportLines.size() == std::size_t(Transactions);
}

// The evaluations one refresh makes, noted once for the run.
const std::vector<NotingEvaluator::Evaluation>& refreshEvaluations()
{
    // The lambda runs once, at the first call, with an editor and an engine of its own that are
    // gone when it returns. The notes are copied out into the static, so the reference stays valid
    // for the rest of the run. Noting is switched on only after the engine is made, so just the
    // refresh is recorded.
    static const std::vector<NotingEvaluator::Evaluation> noted = [] {
        MessageBox::Script boxes;
        Editor editor(database().connected());
        DCTransportCost engine(editor);
        editor.evaluator.noting = true;
        refresh(engine);
        return editor.evaluator.noted;
    }();
    return noted;
}

void BM_Refresh_DCTransportCost(benchmark::State& state)
{
    MessageBox::Script boxes;
    Editor editor(database().connected());
    DCTransportCost engine(editor);
    for (auto _ : state) {
        if (!refresh(engine))
            state.SkipWithError("the group was not priced");
    }
    // Asked for after the loop, because the first call runs a whole refresh of its own that must
    // not be timed. The count is the same one the two muparser benchmarks report, so the three can
    // be compared per evaluation.
    state.counters["evaluations"] = double(refreshEvaluations().size());
    state.SetItemsProcessed(state.iterations() * Transactions);
}

// Each evaluation set up from the formula's text and its values, as a caller of muparser without
// an evaluator of its own does.
void BM_Refresh_MuparserFresh(benchmark::State& state)
{
    // Fetched before the loop, so that the noting refresh stays out of the timing if this
    // benchmark is run alone.
    const auto& noted = refreshEvaluations();
    for (auto _ : state) {
        for (const auto& e : noted) {
            mu::Parser parser;
            // Sized in full before the first DefineVar, because the parser keeps the address of
            // each variable. Growing the vector while defining would move the values and leave the
            // parser with dangling pointers.
            std::vector<double> values(e.values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                values[i] = e.values[i].second;
                parser.DefineVar(e.values[i].first, &values[i]);
            }
            // SetExpr only stores the text; muparser parses it when Eval is called. As the parser
            // is new each time, every evaluation pays for construction, definitions and parsing.
            parser.SetExpr(e.formula);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.counters["evaluations"] = double(noted.size());
    state.SetItemsProcessed(state.iterations() * Transactions);
}

// One parser kept per formula; each evaluation only sets its values.
void BM_Refresh_MuparserKept(benchmark::State& state)
{
    const auto& noted = refreshEvaluations();
    // The parser holds pointers into values, so the container must not move its elements. A
    // std::map keeps them in place while further names are added, and the outer map does the same
    // for each Kept.
    struct Kept
    {
        mu::Parser parser;
        std::map<std::string, double> values;
    };
    std::map<std::string, Kept> kept;
    for (const auto& e : noted) {
        Kept& k = kept[e.formula];
        for (const auto& [name, value] : e.values) {
            // emplace reports true only for a name that is new to this formula. A formula noted
            // 500 times with the same names thus has each variable defined once, and later notes
            // find it there.
            if (k.values.emplace(name, value).second)
                k.parser.DefineVar(name, &k.values[name]);
        }
        // Runs again for a formula already seen, but only in this untimed preparation. muparser
        // compiles the text at the first Eval and reuses the result afterwards, so the compiling
        // itself falls into the first timed iteration.
        k.parser.SetExpr(e.formula);
    }
    for (auto _ : state) {
        for (const auto& e : noted) {
            // The lookup by formula text is timed too, as the price of keeping parsers. It always
            // finds a prepared entry, because the loop above went through the same notes.
            Kept& k = kept[e.formula];
            // Writes to the addresses the parser was given, so Eval sees the new numbers without
            // parsing again. Defining the variables anew here would discard the compiled form.
            for (const auto& [name, value] : e.values)
                k.values[name] = value;
            benchmark::DoNotOptimize(k.parser.Eval());
        }
    }
    state.counters["evaluations"] = double(noted.size());
    state.SetItemsProcessed(state.iterations() * Transactions);
}

void BM_UpdateTransportCost_DCTransportCost(benchmark::State& state)
{
    MessageBox::Script boxes;
    Editor editor(database().connected());
    DCTransportCost engine(editor);
    // Prices the lines once before the loop, so that the timed part only writes the costs and does
    // not work them out.
    refresh(engine);
    for (auto _ : state) {
        editor.helpers.BeginTran(QStringLiteral("DC_TRANSACTION"));
        engine.UpdateTransportCost(Master);
        // The rollback is left out of the time, while the begin is counted.
        // BM_UpdateTransportCost_ExecuteSQL draws the line at the same place, which keeps the two
        // comparable.
        state.PauseTiming();
        editor.helpers.RollbackTran(QStringLiteral("DC_TRANSACTION"));
        state.ResumeTiming();
    }
    // Counts 1,999 rows, since the edited master is not among those rewritten for the group; the
    // query in rewriteStatements leaves it out as well.
    state.SetItemsProcessed(state.iterations() * (Transactions - 1));
}

// The statements the rewrite runs, made from the rows it wrote once.
QStringList rewriteStatements(Editor& editor, DCTransportCost& engine)
{
    // Lets the engine write its rows inside a transaction, reads them back over the same
    // connection, which sees them before any commit, and rolls everything back. Only the statement
    // texts survive, and the database is left for the timed rounds as it was. The engine must have
    // been refreshed first.
    KelDb& db = database().connected();
    editor.helpers.BeginTran(QStringLiteral("DC_TRANSACTION"));
    engine.UpdateTransportCost(Master);
    const int cursor =
        db.OpenSQL(QStringLiteral("SELECT TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost "
                                  "FROM DC_Cost WHERE TRANS_Code <> %1 ORDER BY TRANS_Code")
                       .arg(Master),
                   -1);
    QStringList statements;
    for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor)) {
        // Fields are read by their place in the SELECT: 0 is TRANS_Code, 1 DCC_type, 2
        // DCPLLI_Code, 3 CURR_code and 4 DC_Cost. Reordering the query means renumbering the calls
        // below.
        auto field = [&](int i) { return ShipmentRecord::numberText(db.GetFields(cursor, Value(i))); };
        const QString code = field(0);
        // Each row read gives two statements, the delete before the insert, built from the
        // engine's own templates so that the texts follow any change made to them. In the other
        // order the delete would remove the row just inserted.
        statements << Globals::fillTemplate(DCTransportCost::DeleteRows,
                                            {{QStringLiteral("$TRANS_Code$"), code}})
                   << Globals::fillTemplate(
                          DCTransportCost::InsertRow,
                          {{QStringLiteral("$TRANS_Code$"), code},
                           {QStringLiteral("$DCC_type$"), Globals::SQLString(field(1), 1)},
                           {QStringLiteral("$DCPLLI_Code$"), field(2)},
                           {QStringLiteral("$CURR_code$"), Globals::SQLString(field(3), 8000)},
                           {QStringLiteral("$DC_Cost$"), field(4)},
                           {QStringLiteral("$DC_Comment$"), Globals::SQLString(QString(), 8000)},
                           {QStringLiteral("$Z_Creator$"), Globals::SQLString(editor.LoginName(), 15)}});
    }
    // The cursor is closed before the rollback takes away the rows it was opened on.
    db.Close(cursor);
    editor.helpers.RollbackTran(QStringLiteral("DC_TRANSACTION"));
    return statements;
}

void BM_UpdateTransportCost_ExecuteSQL(benchmark::State& state)
{
    MessageBox::Script boxes;
    Editor editor(database().connected());
    DCTransportCost engine(editor);
    refresh(engine);
    const QStringList statements = rewriteStatements(editor, engine);
    // Expects 3,998 statements: a delete and an insert for each of the 1,999 transactions besides
    // the master. A transaction left unpriced would lower the number, and one with two cost rows
    // would raise it.
    if (statements.size() != 2 * (Transactions - 1))
        state.SkipWithError("the rewrite wrote another number of rows");
    KelDb& db = database().connected();
    for (auto _ : state) {
        editor.helpers.BeginTran(QStringLiteral("DC_TRANSACTION"));
        // The texts are ready-made, so the loop times only their execution, without the engine's
        // work of filling in the templates.
        for (const QString& statement : statements) {
            if (!db.ExecuteSQL(statement))
                state.SkipWithError("a statement failed");
        }
        state.PauseTiming();
        editor.helpers.RollbackTran(QStringLiteral("DC_TRANSACTION"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (Transactions - 1));
}

} // namespace

BENCHMARK(BM_Refresh_DCTransportCost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_MuparserFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_MuparserKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateTransportCost_DCTransportCost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateTransportCost_ExecuteSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before the QApplication, because Qt chooses its platform plugin while the
    // application is being constructed.
    useOffscreenByDefault();
    QApplication app(argc, argv);
    // The argument builds the database here, before the first benchmark; if that fails,
    // runBenchmarks returns 1 and nothing is measured.
    return runBenchmarks(argc, argv, "transport_bench", database());
}
