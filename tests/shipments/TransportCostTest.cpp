// The transport-cost engine against a small fixture of price lists and shipment groups on each
// engine: each case is a group with the edited transaction's boxes and what the cost refresh
// leaves (the panel's lines, the totals, the flags, the messages) and the cost rows the save
// writes for the group's other transactions.

#include "CaseLabel.h"
#include "TestDatabase.h"
#include "TransportTestText.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shared/ScreenHelpers.h"
#include "shipments/ArithmeticEvaluator.h"
#include "shipments/DCCost.h"
#include "shipments/DCTransportCost.h"
#include "shipments/ShipmentChecks.h"
#include "shipments/ShipmentRecord.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Joining with line breaks lets a failed comparison show both lists as readable text. An empty
// list and a list holding one empty string both become an empty text, so this comparison can't
// tell them apart; the parametrised test also compares the number of messages.
std::string s(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

// Carrier 9 of Brissonac: pallet price list 91 with a drop-off cost of 25. Towards Belgian post
// codes from 2 a truck takes 20 to 52 pallets at 900, with a trailer from 34 (1250 plus 5 a
// pallet); up to 4 pallets cost a minimum of 120, then 30 a pallet (returns 20); post codes from
// 26 have a dearer truck (950) and 32 a pallet. Two surcharges there, one a share of the cost.
QStringList fixture()
{
    QStringList sql = {
        "INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name) "
        "VALUES (9, 'BRS', 'FIXT', 'Fixture Freight')",
        "INSERT INTO DC_PriceList (DCPL_Code, DC_CARRIER_Code, TT_Code, UOM_Code, DCPL_Valid_From, "
        "DropOff_Cost, "
        "FullTruckCalculation, CURR_code) VALUES (91, 9, 'C', 'PAL', '2024-01-01', 25, 'Y', 'EUR')",
        "INSERT INTO DC_PriceListLine (DCPLL_Code, DCPL_Code, CT_Code, DCPLL_Zip_Code, "
        "DCPLL_Full_Truck_Price, "
        "DCPLL_Full_Truck_min, DCPLL_Full_Truck_max, DCPLL_Trailer_min, FullTruckPriceFormula) VALUES "
        "(9100, 91, 'BE', '2', 900, 20, 52, 34, NULL), (9101, 91, 'BE', '26', 950, 20, 52, 0, 'Price*1')",
        "INSERT INTO DC_PriceListLineItem (DCPLLI_Code, DCPLL_Code, DCPLLI_Qty_From, DCPLLI_Qty_To, "
        "DCPLLI_Price, "
        "DCPLLI_CURR_Code, PriceFormula, IsReturn, IsTrailer) VALUES "
        "(91001, 9100, 1, 4, 120, 'EUR', 'Price', '', ''), "
        "(91002, 9100, 4.001, 52, 30, 'EUR', 'Price*Quantity', '', ''), "
        "(91003, 9100, 1, 52, 20, 'EUR', 'Price*Quantity', 'X', ''), "
        "(91009, 9100, 34, 52, 1250, 'EUR', 'Price+Quantity*5', '', 'X'), "
        "(91011, 9101, 1, 52, 32, 'EUR', NULL, '', '')",
        "UPDATE DC_PriceListLineItem SET PriceFormula = 'price*QUANTITY' WHERE DCPLLI_Code = 91011",
        "INSERT INTO DC_PriceListSurcharge (DCPLL_Code, DCS_Code, DCS_Price, DCS_Formula, DCS_Default) "
        "VALUES "
        "(9100, 'ADR', 10, 'Price+Cost*0.05', ''), (9100, 'TAIL', 25, NULL, 'X')"};
    // The groups: code, master, post code, ordered and real quantity, unit, return.
    struct Row
    {
        // A row whose code equals its master opens a group. The two quantities differ only in
        // 9021, which has 8 ordered and 7.5 loaded, so that a case can show which of the two a
        // total is built from.
        int code, master;
        const char* zip;
        double quantity, loaded;
        const char* unit;
        bool isReturn;
    };
    // The rows of a group must stand together with the master first, because the loop below
    // numbers them by position. The quantities are picked around the truck limits: group 9010
    // holds 12 + 6 = 18, two short of the minimum of 20, group 9030 holds 30, four short of the
    // trailer's 34, and group 9050 holds 50, two short of the maximum of 52.
    const Row rows[] = {
        {9010, 9010, "2000", 12, 12, "PAL", false}, {9011, 9010, "2100", 6, 6, "PAL", false},
        {9020, 9020, "2000", 10, 10, "PAL", false}, {9021, 9020, "2600", 8, 7.5, "PAL", false},
        {9022, 9020, "2000", 5, 5, "PAL", true},    {9030, 9030, "2000", 20, 20, "PAL", false},
        {9031, 9030, "2000", 10, 10, "PAL", false}, {9040, 9040, "2000", 6, 6, "BOX", false},
        {9050, 9050, "2000", 30, 30, "PAL", false}, {9051, 9050, "2000", 20, 20, "PAL", false}};
    int order = 0;
    for (const Row& r : rows) {
        // The position restarts at 1 on each master and otherwise counts on from the row before:
        // 9020, 9021 and 9022 get 1, 2 and 3, then 9030 gets 1 again.
        order = r.code == r.master ? 1 : order + 1;
        // Plain place markers format numbers in the C locale, so 7.5 is written with a point even
        // in the nl_BE case, where the default locale has already been changed when this runs. The
        // last call fills %7 and %8 together; %8 is either a quoted centre code or a bare NULL and
        // so brings its own quotes.
        sql << QStringLiteral(
                   "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
                   "MASTER_TRANS_code, TRANS_Order, Ship_To_CT_Code, Ship_To_Zip_Code, Quantity, "
                   "Quantity_loaded, UOM_code, Receiving_DC, Z_last_upd) VALUES (%1, 'C', 'BRS', 9, "
                   "'2024-06-03', %2, %3, 'BE', '%4', %5, %6, '%7', %8, '2024-06-02 10:00:00')")
                   .arg(r.code)
                   .arg(r.master)
                   .arg(order)
                   .arg(QLatin1String(r.zip))
                   .arg(r.quantity)
                   .arg(r.loaded)
                   .arg(QLatin1String(r.unit), r.isReturn ? QStringLiteral("'BRS'") : QStringLiteral("NULL"));
    }
    // The stored costs of group 9010 are what its own quantities give at 30 a pallet: 12 * 30 =
    // 360 and 6 * 30 = 180. The M row of 40 is there to show that the rewrite leaves it alone.
    // 9030 starts with a D row, which has to give way to a T row once that transaction becomes the
    // one that pays. Groups 9020, 9040 and 9050 have no cost rows at first, so whatever their
    // cases expect comes from the rewrite.
    sql << QStringLiteral(
        "INSERT INTO DC_Cost (TRANS_Code, DCC_type, DCPLLI_Code, CURR_code, DC_Cost, Cost_Comment, "
        "Z_Creator, Z_last_upd, iConcurrency) VALUES "
        "(9010, 'T', 91002, 'EUR', 360, '', 'demo', '2024-06-02 10:00:00', 0), "
        "(9011, 'T', 91002, 'EUR', 180, '', 'demo', '2024-06-02 10:00:00', 0), "
        "(9011, 'M', NULL, 'EUR', 40, 'Waiting', 'demo', '2024-06-02 10:00:00', 0), "
        "(9030, 'D', 91002, 'EUR', 25, '', 'demo', '2024-06-02 10:00:00', 0)");
    return sql;
}

// The defaults describe a new transaction outside a group, to post code 2000 in Belgium, on price
// list 91, so a case names just what differs. Designated initialisers must follow the declaration
// order, so a new field belongs where the cases can name it in sequence.
struct TransportCase
{
    const char* label;
    // The group (0: none) and the edited transaction (0: a new one), with the editor's boxes.
    qint64 master = 0;
    // A new transaction shows up as the code 0 at the end of the expected lines. An existing one,
    // such as 9011 in group 9010, keeps its place among them and is left out of the expected rows.
    qint64 edited = 0;
    const char* quantity = "";
    const char* real = "";
    bool isReturn = false;
    bool manualPrice = false;
    const char* country = "BE";
    const char* zip = "2000";
    const char* surcharge = "";
    // The unit's entry: price list, drop-off cost, full-truck rule.
    const char* priceList = "91";
    // An empty text here, as in the price list and the rule, makes UomValue answer with the
    // caller's default. The test asks for the drop-off cost with 0 and for the rule with Y, so an
    // empty rule is checked as Y.
    const char* dropOff = "25";
    const char* rule = "Y";
    bool supportPriceList = true;
    bool priceListDC = true;
    // The name of the default locale during the case. It shows in the texts of the totals (120,00
    // and 2,5) but not in the panel's amounts or in the partial cost, which the test formats
    // itself.
    const char* locale = "C";
    // What the cost refresh leaves.
    const char* lines = "";
    // The expected answer of GenerateTransportCost. It is false for the two cases that stop with a
    // message, the overloaded truck and the mixed units; a quantity without a band asks its
    // message and still answers true.
    bool priced = true;
    // The text checkFlags makes of the check's result; the dash is what the cases expect when no
    // flag is set.
    const char* flags = "-";
    // A stored line the refresh doesn't touch has an empty mark, one it drops stays in the list
    // with D, and one it writes has A. An item of 0 stands where the line has no price list item,
    // as for the M line whose stored item is null.
    QStringList panel = {}; // type|item|amount|currency|mark, in the panel's order
    // The whole group's cost, M rows included. With 9011 edited to 8 pallets the group holds 20,
    // so 9010 pays the truck: 900 + 25 for the drop-off + 11.25 surcharge + 40 = 976.25. The
    // surcharge comes from Price+Cost*0.05 over the drop-off alone: 10 + 25 * 0.05.
    const char* totalCost = "";
    // Built from the real quantities without the returns: 10 + 7.5 + 4 = 21.5 in group 9020, where
    // the returned 5 are left out. In the cases flagged Trailer it is split after 33, so 35
    // pallets read 33+2 and 51 read 33+18.
    const char* totalQty = "";
    // The edited transaction's share of the group's transport and drop-off costs, by ordered
    // quantity, plus its own surcharge; the M row of 40 is not shared. For 8 of 20 pallets that is
    // 925 * 8 / 20 + 11.25 = 381.25. The case with 3 ordered and 1 loaded shows that the ordered
    // quantity counts: 950 * 3 / 53 = 53.77.
    const char* partialCost = "";
    QStringList messages = {};
    // The cost rows of the group's other transactions after the save's rewrite.
    QStringList rows = {};
};

// GoogleTest finds this by the argument's namespace, so it has to stay next to the type. Without
// it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TransportCase& c, std::ostream* out)
{
    *out << c.label;
}

// The editor as the engine sees it: the case's boxes, a cost panel on the database, the shown
// totals and the editor's helpers.
struct Editor final : TransportCostHost
{
    // The panel is a real DCCost on the test database, set to the edited transaction before its
    // grid is initialised. For 9011 it therefore begins with the stored M and T rows, which is why
    // the cases that edit 9011 expect those lines with an empty mark or a D.
    Editor(KelDb& db, const TransportCase& c) : c(c)
    {
        helpers.setKelDb(&db);
        panel.setDc_user(TestDatabase::user());
        panel.setKelDb(&db);
        panel.setLang(QStringLiteral("E"));
        panel.setU_Code(1);
        panel.Load_Q_Com();
        panel.setTransCode(c.edited);
        panel.Grid_Init();
    }

    static QString text(const char* t) { return QString::fromUtf8(t); }

    // The engine puts this name in the source of its errors, and the tests below look for it
    // there, as in Global::DC_Customer.InitTransportCost().
    QString EditorName() const override { return QStringLiteral("DC_Customer"); }
    qint64 EditedTransCode() const override { return c.edited; }
    QString QuantityText() const override { return text(c.quantity); }
    QString RealQuantityText() const override { return text(c.real); }
    bool ReturnTicked() const override { return c.isReturn; }
    bool ManualPriceTicked() const override { return c.manualPrice; }
    QString CountryKey() const override { return text(c.country); }
    QString PostCodeText() const override { return text(c.zip); }
    QString UomKey() const override { return QStringLiteral("PAL"); }
    // A column not named here, or one whose case text is empty, gives the caller's default. The
    // currency doesn't depend on the case: it stays EUR even where the unit has no price list.
    QString UomValue(const QString& column, const QString& defaultText) const override
    {
        QString value;
        if (column == QLatin1String("DCPL_Code"))
            value = text(c.priceList);
        else if (column == QLatin1String("DropOff_Cost"))
            value = text(c.dropOff);
        else if (column == QLatin1String("FullTruckCalculation"))
            value = text(c.rule);
        else if (column == QLatin1String("CURR_code"))
            value = QStringLiteral("EUR");
        return value.isEmpty() ? defaultText : value;
    }
    // Deliberately unlike the EUR of the unit and of the price list: no case expects USD, so a
    // line that took its currency from here would fail the comparison.
    QString CurrencyKey() const override { return QStringLiteral("USD"); }
    QString SurchargeKey() const override { return text(c.surcharge); }
    bool SupportPriceList() override { return c.supportPriceList; }
    bool PriceListDC() const override { return c.priceListDC; }
    QString LoginName() const override { return QStringLiteral("planner"); }
    QString Language() const override { return QStringLiteral("E"); }
    void ReplaceRecordPlaceholders(QString& sql) override
    {
        // The record's own literals of the three fields the price requests name.
        sql = ShipmentRecord::fillFields(
            sql,
            {{QStringLiteral("Ship_To_CT_Code"), CountryKey()},
             {QStringLiteral("Ship_To_Zip_Code"), Globals::trimBlanks(PostCodeText())},
             {QStringLiteral("DCS_Code"), SurchargeKey()}},
            {QStringLiteral("BRS"), QStringLiteral("PAL"), QuantityText()});
    }
    // The engine gets a reference and may change the value in place, so the member has to live as
    // long as the editor does. It starts at 0 for each case.
    double& TotalCostManual() override { return manual; }
    QString TotalCostText() const override { return totalCost; }
    void SetTotalCostText(const QString& t) override { totalCost = t; }
    void SetTotalQtyText(const QString& t) override { totalQty = t; }
    // The cost line calls and the sums go on to the real panel, so the expected lines show what
    // DCCost makes of the engine's requests, marks included, and not merely that the requests were
    // sent.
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

    // The leading colons are needed: without them the name would find this member, which takes no
    // argument, and not the free function that reads the panel.
    QStringList panelLines() { return ::panelLines(panel); }

    // Only a reference, so the case must outlive the editor. The parametrised test passes
    // GoogleTest's own parameter, and the other tests pass the copy held by their Fixture, which
    // is declared before the editor.
    const TransportCase& c;
    ScreenHelpers helpers{ScreenHelpers::customerEditor()};
    ArithmeticEvaluator evaluator;
    DCCost panel;
    double manual = 0;
    QString totalCost;
    QString totalQty;
};

// The cost rows of the transactions of the group other than the edited one.
QStringList otherRows(KelDb& db, qint64 master, qint64 edited)
{
    // The order by transaction and then type fixes the sequence the cases write down: for 9011 the
    // D row stands before the M row, and the M row before the T row. No transaction of the fixture
    // has code 0, so passing 0 lists the whole group.
    const int cursor = db.OpenSQL(
        QStringLiteral(
            "SELECT c.TRANS_Code, c.DCC_type, c.DCPLLI_Code, c.CURR_code, c.DC_Cost FROM DC_Cost c "
            "JOIN DC_Transaction t ON t.TRANS_Code = c.TRANS_Code WHERE t.MASTER_TRANS_code = %1 "
            "AND c.TRANS_Code <> %2 ORDER BY c.TRANS_Code, c.DCC_type")
            .arg(master)
            .arg(edited));
    // A failed query returns its message as the one row, so the comparison fails with the reason
    // in view and can't pass as a group without costs.
    if (cursor <= 0)
        return {QStringLiteral("<failed: %1>").arg(db.LastErrorMessage())};
    QStringList rows = {};
    for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor)) {
        QStringList cells;
        for (int i = 0; i < 5; ++i) {
            const Value v = db.GetFields(cursor, Value(i));
            // A null is spelled out to keep it apart from a zero or an empty text. It occurs as
            // the item of the M row and as the cost of a drop-off for nothing, which the panel
            // shows as 0 but the table holds as null.
            cells << (v.isNull() ? QStringLiteral("NULL") : ShipmentRecord::numberText(v));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    db.Close(cursor);
    return rows;
}

class TransportCost : public ::testing::TestWithParam<TransportCase>
{
protected:
    // The default locale belongs to the whole process, so it is put back here and not at the end
    // of the test body, which a failed ASSERT leaves early. Otherwise the nl_BE case could change
    // the number formats of the tests after it.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Runs one case through the engine in the editor's order: load the group, price the edited line,
// add its surcharge, total, check, and then rewrite the other transactions' rows. The steps share
// the engine's line table and the editor's panel, so each one builds on what the step before left
// there, and moving one changes the results.
TEST_P(TransportCost, PricesTheGroupAndWritesTheOtherTransactionsRows)
{
    const TransportCase& c = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    // Has to exist before the engine runs, since the messages raised by the pricing are read back
    // from it afterwards.
    MessageBox::Script boxes;
    TestDatabase::Options options;
    options.extraSql = fixture();
    TestDatabase t(options);
    ASSERT_TRUE(t.isReady());
    Editor editor(t.db(), c);
    DCTransportCost engine(editor);

    engine.InitTransportCost(c.edited, c.master,
                             qint64(ShipmentChecks::leadingNumber(Editor::text(c.priceList))));
    QStringList codes;
    // The codes are read right after loading, so a wrong or missing line in the group shows up
    // here before it blurs the amounts further down.
    for (const DCTransportLine& line : engine.ma_TransportLines)
        codes << QString::number(line.TRANS_Code);
    EXPECT_EQ(codes.join(QLatin1Char(' ')).toStdString(), c.lines);

    // The cost refresh, as the editor runs it.
    EXPECT_EQ(engine.GenerateTransportCost(), c.priced);
    // Expected to be true in every case, also where the pricing before it answered false. The test
    // doesn't stop there: the overloaded and mixed cases go on to state the totals, flags and rows
    // that the later steps leave.
    EXPECT_TRUE(engine.GenerateSurchargeCost());
    engine.UpdateTotalCost();
    const TransportCheck check = engine.CheckTransportCost(
        ShipmentChecks::leadingNumber(editor.UomValue(QStringLiteral("DropOff_Cost"), QStringLiteral("0"))),
        editor.UomValue(QStringLiteral("FullTruckCalculation"), QStringLiteral("Y")));
    EXPECT_EQ(checkFlags(check).toStdString(), c.flags);
    EXPECT_EQ(s(editor.panelLines()), s(c.panel));
    EXPECT_EQ(editor.totalCost.toStdString(), c.totalCost);
    EXPECT_EQ(editor.totalQty.toStdString(), c.totalQty);
    // Formatted here with a point and two decimals whatever the default locale is, so the nl_BE
    // case expects 120.00 for this value next to 120,00 for the total.
    EXPECT_EQ(QString::number(editor.panel.PartialCost(), 'f', 2).toStdString(), c.partialCost);
    EXPECT_EQ(s(boxes.texts()), s(c.messages));

    // The save's rewrite of the others' rows.
    engine.UpdateTransportCost(c.edited);
    EXPECT_EQ(s(otherRows(t.db(), c.master, c.edited)), s(c.rows));
    // The texts were compared before the rewrite; the count is taken again to show that the
    // rewrite adds no message of its own.
    EXPECT_TRUE(boxes.texts().size() == c.messages.size()) << s(boxes.texts());
}

// Equal to the rows the fixture stores for group 9010. It serves both the cases where nothing is
// rewritten and those where each line below the truck is priced anew, since 12 and 6 pallets at 30
// give the same 360 and 180.
const QStringList groupOneRows = {"9010|T|91002|EUR|360", "9011|M|NULL|EUR|40", "9011|T|91002|EUR|180"};

// Where a truck is formed, one line pays the full price and the others pay the drop-off. The
// dearest full-truck price pays, so 9021 with 950 pays ahead of 9020 with 900; at an equal price
// the larger quantity does, and at equal quantities the earlier line. From 34 pallets the paying
// line takes the trailer formula over the whole load: 35 pallets cost 1250 + 35 * 5 = 1425, and 51
// cost 1505. Changing one quantity moves the total, the share and often the paying line, so a case
// has to be worked out again as a whole.
INSTANTIATE_TEST_SUITE_P(
    Groups, TransportCost,
    ::testing::Values(
        TransportCase{.label = "a line of its own pays its price",
                      .quantity = "12",
                      .real = "12",
                      .lines = "0",
                      .panel = {"T|91002|360|EUR|A"},
                      .totalCost = "360.00",
                      .totalQty = "12",
                      .partialCost = "360.00"},
        TransportCase{.label = "below its band a line pays the minimum",
                      .quantity = "3",
                      .real = "3",
                      .lines = "0",
                      .panel = {"T|91001|120|EUR|A"},
                      .totalCost = "120.00",
                      .totalQty = "3",
                      .partialCost = "120.00"},
        TransportCase{.label = "a decimal comma shows in the totals only",
                      .quantity = "2.5",
                      .real = "2.5",
                      .locale = "nl_BE",
                      .lines = "0",
                      .panel = {"T|91001|120|EUR|A"},
                      .totalCost = "120,00",
                      .totalQty = "2,5",
                      .partialCost = "120.00"},
        TransportCase{.label = "three lines below the truck each pay their own",
                      .master = 9010,
                      .quantity = "1",
                      .real = "1",
                      .lines = "9010 9011 0",
                      .panel = {"T|91001|120|EUR|A"},
                      .totalCost = "700.00",
                      .totalQty = "19",
                      .partialCost = "34.74",
                      .rows = groupOneRows},
        TransportCase{.label = "a stored line that drops off has its surcharge over the drop off alone",
                      .master = 9010,
                      .edited = 9011,
                      .quantity = "8",
                      .real = "8",
                      .zip = "2100",
                      .surcharge = "ADR",
                      .lines = "9010 9011",
                      .flags = "FullTruck,Mode",
                      .panel = {"M|0|40|EUR|", "T|91002|180|EUR|D", "D|91002|25|EUR|A", "S|0|11.25|EUR|A"},
                      .totalCost = "976.25",
                      .totalQty = "20",
                      .partialCost = "381.25",
                      .rows = {"9010|T|91002|EUR|900"}},
        TransportCase{.label = "rule N with a drop off cost makes one truck of the group",
                      .master = 9010,
                      .quantity = "1",
                      .real = "1",
                      .rule = "N",
                      .lines = "9010 9011 0",
                      .flags = "Mode",
                      .panel = {"D|91001|25|EUR|A"},
                      .totalCost = "990.00",
                      .totalQty = "19",
                      .partialCost = "50.00",
                      .rows = {"9010|T|91002|EUR|900", "9011|D|91002|EUR|25", "9011|M|NULL|EUR|40"}},
        TransportCase{.label = "rule N without a drop off cost prices each line",
                      .master = 9010,
                      .quantity = "1",
                      .real = "1",
                      .dropOff = "0",
                      .rule = "N",
                      .lines = "9010 9011 0",
                      .panel = {"T|91001|120|EUR|A"},
                      .totalCost = "700.00",
                      .totalQty = "19",
                      .partialCost = "34.74",
                      .rows = groupOneRows},
        TransportCase{.label = "a unit without a drop off cost drops off for nothing",
                      .master = 9010,
                      .quantity = "8",
                      .real = "8",
                      .dropOff = "",
                      .lines = "9010 9011 0",
                      .flags = "FullTruck,Mode",
                      .panel = {"D|91002|0|EUR|A"},
                      .totalCost = "940.00",
                      .totalQty = "26",
                      .partialCost = "276.92",
                      .rows = {"9010|T|91002|EUR|900", "9011|D|91002|EUR|NULL", "9011|M|NULL|EUR|40"}},
        TransportCase{.label = "an overloaded truck stops with its message",
                      .master = 9050,
                      .quantity = "3",
                      .real = "3",
                      .lines = "9050 9051 0",
                      .priced = false,
                      .flags = "Overloaded,OrderOverloaded,Mode",
                      .panel = {},
                      .totalCost = "950.00",
                      .totalQty = "53",
                      .partialCost = "53.77",
                      .messages = {"Truck is overloaded!!! (53 PAL)"},
                      .rows = {"9050|T|91002|EUR|900", "9051|D|91002|EUR|25"}},
        TransportCase{.label = "ordered beyond the truck and loaded within warns and goes on",
                      .master = 9050,
                      .quantity = "3",
                      .real = "1",
                      .lines = "9050 9051 0",
                      .flags = "FullTruck,OrderOverloaded,Mode,Trailer",
                      .panel = {"D|91001|25|EUR|A"},
                      .totalCost = "950.00",
                      .totalQty = "33+18",
                      .partialCost = "53.77",
                      .messages = {"Ordered qty is overloading the truck! (53 PAL)"},
                      .rows = {"9050|T|91002|EUR|900", "9051|D|91002|EUR|25"}},
        TransportCase{.label = "from the trailer minimum the paying line takes the trailer price",
                      .master = 9030,
                      .quantity = "5",
                      .real = "5",
                      .lines = "9030 9031 0",
                      .flags = "FullTruck,Mode,Trailer",
                      .panel = {"D|91002|25|EUR|A"},
                      .totalCost = "1475.00",
                      .totalQty = "33+2",
                      .partialCost = "210.71",
                      .rows = {"9030|T|91009|EUR|1425", "9031|D|91002|EUR|25"}},
        TransportCase{.label = "a trailer row replaces the edited paying line's item price and formula",
                      .master = 9030,
                      .quantity = "21",
                      .real = "21",
                      .lines = "9030 9031 0",
                      .flags = "FullTruck,Mode,Trailer",
                      .panel = {"T|91009|1505|EUR|A"},
                      .totalCost = "1555.00",
                      .totalQty = "33+18",
                      .partialCost = "640.29",
                      .rows = {"9030|D|91002|EUR|25", "9031|D|91002|EUR|25"}},
        TransportCase{.label = "mixed units stop with their message",
                      .master = 9040,
                      .quantity = "5",
                      .real = "5",
                      .lines = "9040 0",
                      .priced = false,
                      .flags = "Mixed",
                      .panel = {},
                      .totalCost = "330.00",
                      .totalQty = "11",
                      .partialCost = "150.00",
                      .messages = {"Mixed UOM!"},
                      .rows = {"9040|T|91002|EUR|180"}},
        TransportCase{.label = "a return is left out of the quantities but pays",
                      .master = 9020,
                      .quantity = "4",
                      .real = "4",
                      .lines = "9020 9021 9022 0",
                      .flags = "FullTruck,Mode",
                      .panel = {"D|91001|25|EUR|A"},
                      .totalCost = "1025.00",
                      .totalQty = "21.5",
                      .partialCost = "186.36",
                      .rows = {"9020|D|91002|EUR|25", "9021|T|91011|EUR|950", "9022|D|91003|EUR|25"}},
        TransportCase{.label = "without a post code the line is unpriced",
                      .quantity = "5",
                      .real = "5",
                      .zip = " ",
                      .lines = "0",
                      .flags = "FullTruck,Mode",
                      .panel = {},
                      .totalCost = "0.00",
                      .totalQty = "5",
                      .partialCost = "0.00"},
        TransportCase{.label = "without a country the line is unpriced",
                      .quantity = "5",
                      .real = "5",
                      .country = "",
                      .lines = "0",
                      .flags = "FullTruck,Mode",
                      .panel = {},
                      .totalCost = "0.00",
                      .totalQty = "5",
                      .partialCost = "0.00"},
        TransportCase{.label = "a carrier without price lists prices nothing and writes no rows",
                      .master = 9010,
                      .quantity = "5",
                      .real = "5",
                      .priceList = "",
                      .dropOff = "",
                      .rule = "",
                      .supportPriceList = false,
                      .lines = "9010 9011 0",
                      .flags = "Mode",
                      .panel = {},
                      .totalCost = "40.00",
                      .totalQty = "23",
                      .partialCost = "0.00",
                      .rows = groupOneRows},
        TransportCase{.label = "a centre without price lists marks the transport lines deleted",
                      .master = 9010,
                      .edited = 9011,
                      .quantity = "6",
                      .real = "6",
                      .zip = "2100",
                      .priceList = "",
                      .dropOff = "",
                      .rule = "",
                      .supportPriceList = false,
                      .priceListDC = false,
                      .lines = "9010 9011",
                      .flags = "Mode",
                      .panel = {"M|0|40|EUR|", "T|91002|180|EUR|D"},
                      .totalCost = "40.00",
                      .totalQty = "18",
                      .partialCost = "0.00",
                      .rows = {"9010|T|91002|EUR|360"}},
        TransportCase{.label = "a quantity no band holds asks message 5110",
                      .quantity = "60",
                      .real = "60",
                      .lines = "0",
                      .flags = "FullTruck,Mode",
                      .panel = {},
                      .totalCost = "0.00",
                      .totalQty = "60",
                      .partialCost = "0.00",
                      .messages = {"Qty not supported by price list!!! (60)"}},
        TransportCase{.label = "a return without a band asks nothing",
                      .quantity = "60",
                      .real = "60",
                      .isReturn = true,
                      .lines = "0",
                      .flags = "FullTruck,Mode",
                      .panel = {},
                      .totalCost = "0.00",
                      .totalQty = "60",
                      .partialCost = "0.00"},
        TransportCase{.label = "a manual destination without a band asks nothing",
                      .quantity = "60",
                      .real = "60",
                      .manualPrice = true,
                      .lines = "0",
                      .flags = "FullTruck,Mode",
                      .panel = {},
                      .totalCost = "0.00",
                      .totalQty = "60",
                      .partialCost = "0.00"},
        TransportCase{.label = "equal full truck prices and quantities keep the earlier line",
                      .master = 9010,
                      .quantity = "12",
                      .real = "12",
                      .lines = "9010 9011 0",
                      .flags = "FullTruck,Mode",
                      .panel = {"D|91002|25|EUR|A"},
                      .totalCost = "990.00",
                      .totalQty = "30",
                      .partialCost = "380.00",
                      .rows = {"9010|T|91002|EUR|900", "9011|D|91002|EUR|25", "9011|M|NULL|EUR|40"}},
        TransportCase{.label = "at an equal price the larger quantity pays",
                      .master = 9010,
                      .quantity = "13",
                      .real = "13",
                      .lines = "9010 9011 0",
                      .flags = "FullTruck,Mode",
                      .panel = {"T|91002|900|EUR|A"},
                      .totalCost = "990.00",
                      .totalQty = "31",
                      .partialCost = "398.39",
                      .rows = {"9010|D|91002|EUR|25", "9011|D|91002|EUR|25", "9011|M|NULL|EUR|40"}}),
    CaseLabel());

// ---- The table's edited line and the rows' statements ---------------------------------------------

struct Fixture
{
    // In each initialiser the outer name is the member and the inner one the parameter, so the
    // case is moved into the fixture. The options are built in a lambda because the database takes
    // them in its constructor and has to be initialised in this list.
    explicit Fixture(TransportCase c)
        : c(std::move(c)), t([] {
              TestDatabase::Options o;
              o.extraSql = fixture();
              return o;
          }())
    {
    }
    // Declared first, so it is in place before the database is opened and goes away last.
    MessageBox::Script boxes;
    TransportCase c;
    TestDatabase t;
};

TEST(TransportCostLines, ATransactionWithoutALineIsAnErrorNeverAnotherTransactionsLine)
{
    // 9099 is in no group of the fixture. The case names it as edited because the three calls
    // without an argument take the edited transaction from the editor.
    Fixture f(TransportCase{.label = "", .master = 9010, .edited = 9099, .quantity = "8", .real = "8"});
    ASSERT_TRUE(f.t.isReady());
    Editor editor(f.t.db(), f.c);
    DCTransportCost engine(editor);
    // The group a transaction left, re-costed without an edited line.
    engine.InitTransportCost(-1, 9010, 91);
    // Loading with -1 adds no line for an edited transaction, unlike 0, which stands for a new
    // one. Just 9010 and 9011 are left, and a search for 9099 has to answer -1, not the position
    // of a neighbour.
    ASSERT_EQ(engine.ma_TransportLines.size(), 2u);
    EXPECT_EQ(engine.GetDCTransportLine(9099), -1);
    for (const auto& [name, call] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"UpdateTransportCost", [&] { engine.UpdateTransportCost(9099); }},
             {"GenerateTransportCost", [&] { engine.GenerateTransportCost(); }},
             {"GenerateSurchargeCost", [&] { engine.GenerateSurchargeCost(); }},
             {"UpdateTotalCost", [&] { engine.UpdateTotalCost(); }}}) {
        // A call that returns normally has worked on some line, so it is recorded as a failure.
        // The loop goes on after that, so one run reports on all four calls.
        try {
            call();
            ADD_FAILURE() << name << " found a line";
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), KelErrors::ApplicationError) << name;
            // The source names the step that was called and, after the separator sign, the
            // function that raised the error. The names in the table above are thus part of the
            // expected text and must match the engine's method names.
            EXPECT_EQ(e.source().toStdString(),
                      "Global::DC_Customer." + std::string(name) + "()\u00AEGetDCTransportLine");
        }
    }
    // Nothing was written for the others, nor shown in the panel.
    EXPECT_EQ(s(otherRows(f.t.db(), 9010, 0)), s(groupOneRows));
    EXPECT_TRUE(editor.panelLines().isEmpty());
}

TEST(TransportCostLines, TheEditedTransactionAmongTheRowsIsOneLineWithTheBoxesQuantities)
{
    // The boxes differ from the stored row on purpose: 9 ordered against 8, an empty real quantity
    // against 7.5, and a return against none. Each value read back below therefore tells whether
    // it came from the box or from the table.
    Fixture f(TransportCase{.label = "", .edited = 9021, .quantity = "9", .real = "", .isReturn = true});
    ASSERT_TRUE(f.t.isReady());
    Editor editor(f.t.db(), f.c);
    DCTransportCost engine(editor);
    engine.InitTransportCost(9021, 9020, 91);
    // Three lines and not four: the edited transaction takes the place of its stored row. This is
    // an ASSERT because the positions 1 and 2 are read next.
    ASSERT_EQ(engine.ma_TransportLines.size(), 3u);
    const DCTransportLine& line = engine.ma_TransportLines[1];
    EXPECT_EQ(line.TRANS_Code, 9021);
    EXPECT_EQ(line.Quantity, 9);
    // The empty box counts as 0 and doesn't fall back on the stored 7.5.
    EXPECT_EQ(line.Quantity_loaded, 0);
    EXPECT_EQ(line.DCS_quantity, 1);
    EXPECT_TRUE(line.IsReturn);
    // Its limits stay those of the stored line, its price that of its stored quantity and destination.
    EXPECT_EQ(line.DCPLLI_Code, 91011);
    EXPECT_EQ(line.DCPLL_Full_Truck_Price, 950);
    EXPECT_EQ(line.PriceFormula.toStdString(), "price*QUANTITY");
    EXPECT_EQ(line.FullTruckPriceFormula.toStdString(), "Price*1");
    EXPECT_EQ(line.SurchargeFormula.toStdString(), "Price");
    // 9022 is stored as a return, so it gets the return's item at 20 a pallet and not 91002,
    // though its 5 pallets fit the bands of both.
    EXPECT_EQ(engine.ma_TransportLines[2].DCPLLI_Code, 91003);
    EXPECT_EQ(engine.ma_TransportLines[2].PriceFormula.toStdString(), "Price*Quantity");
}

struct StatementCase
{
    const char* label;
    // Chooses the path: true re-costs a group that a transaction has left, without an edited line;
    // false is the save's rewrite around a new transaction.
    bool all;
    const char* statement;
};

// Prints the statement itself, so a failed case shows the text that was looked for.
void PrintTo(const StatementCase& c, std::ostream* out)
{
    *out << c.statement;
}

class TransportCostStatement : public ::testing::TestWithParam<StatementCase>
{
};

// The statement is made to fail where it runs: found, it is the exact text, and its failure
// reaches the save as the engine's own.
TEST_P(TransportCostStatement, RunsAsWrittenAndRaisesItsFailure)
{
    const StatementCase& c = GetParam();
    Fixture f(TransportCase{.label = "", .master = 9010, .quantity = "1", .real = "1"});
    ASSERT_TRUE(f.t.isReady());
    Editor editor(f.t.db(), f.c);
    DCTransportCost engine(editor);
    engine.InitTransportCost(c.all ? -1 : 0, 9010, 91);
    // Set after loading, so only the writing that follows can meet the failure.
    f.t.db().faultSeam().failMatching(QString::fromUtf8(c.statement), 50000);
    try {
        if (c.all)
            engine.UpdateTransportCost_all(25, QStringLiteral("Y"));
        else
            engine.UpdateTransportCost(0);
        // Reached when no statement matched, which means its wording has changed or it was never
        // sent.
        ADD_FAILURE() << "the statement did not run";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), Globals::SqlFailure);
        EXPECT_TRUE(
            e.source().startsWith(c.all ? QStringLiteral("Global::DC_Customer.UpdateTransportCost_all()")
                                        : QStringLiteral("Global::DC_Customer.UpdateTransportCost()")))
            << e.source().toStdString();
    }
}

// The texts have to match to the character, blanks included: the insert for the group left has a
// blank before the login name and the save's insert has none. Two of the cases aim at 9011, the
// group's second line, so they also show that the rewrite gets past the master.
INSTANTIATE_TEST_SUITE_P(
    Statements, TransportCostStatement,
    ::testing::Values(StatementCase{"deletion", false,
                                    "DELETE FROM DC_Cost WHERE TRANS_Code=9011 AND DCC_type IN ('T', 'D')"},
                      StatementCase{"insert", false,
                                    "EXEC DC_Cost_ins 9011,'T',91002,'EUR',180,'','planner'"},
                      StatementCase{"insert of the group left", true,
                                    "EXEC DC_Cost_ins 9010,'T',91002,'EUR',360,'', 'planner'"}),
    CaseLabel());

} // namespace

namespace {

struct ReadCase
{
    const char* label;
    qint64 master;
    const char* quantity;
    const char* surcharge;
    const char* request;
    // Where the failure is raised, then the step it went through, if any.
    const char* source;
    // Left empty where the failure comes straight from the step in source. Any text contains the
    // empty one, so the check on it then holds by itself.
    const char* through;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.request;
}

class TransportCostRead : public ::testing::TestWithParam<ReadCase>
{
};

// Each request the refresh and the save's rewrite read from fails where it runs: the failure is
// raised with the engine's step, never taken for a group without prices.
TEST_P(TransportCostRead, RaisesTheFailureOfEachRequestWithItsStep)
{
    const ReadCase& c = GetParam();
    Fixture f(TransportCase{.label = "",
                            .master = c.master,
                            .quantity = c.quantity,
                            .real = c.quantity,
                            .surcharge = c.surcharge});
    ASSERT_TRUE(f.t.isReady());
    Editor editor(f.t.db(), f.c);
    DCTransportCost engine(editor);
    // Set before loading, unlike in the statement test, because the reading of the group is itself
    // one of the requests that must fail.
    f.t.db().faultSeam().failMatching(QString::fromUtf8(c.request), 50000);
    try {
        // The whole sequence runs for each case, and the request decides where it breaks off. The
        // source of the error then proves which step raised it, so a request that failed in an
        // earlier step than expected would be noticed.
        engine.InitTransportCost(0, c.master, 91);
        engine.GenerateTransportCost();
        engine.GenerateSurchargeCost();
        engine.UpdateTotalCost();
        engine.UpdateTransportCost(0);
        ADD_FAILURE() << "the request did not fail";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), Globals::SqlFailure);
        EXPECT_TRUE(e.source().startsWith(QString::fromUtf8(c.source))) << e.source().toStdString();
        EXPECT_TRUE(e.source().contains(QString::fromUtf8(c.through))) << e.source().toStdString();
    }
    // A failed read must not turn into a message to the user, such as the one for a quantity that
    // no band holds.
    EXPECT_TRUE(f.boxes.texts().isEmpty()) << s(f.boxes.texts());
}

// The quantities steer the engine to the request. In group 9030, 21 new pallets make the new line
// the largest at an equal price, so it pays and reads its trailer price during the refresh. With 5
// the stored 9030 pays, and its trailer price is not looked up until the save's rewrite, which
// first reads that transaction's destination. Both loads, 51 and 35, reach the trailer minimum of
// 34. The surcharge case needs ADR chosen, and 8 pallets in group 9010 make a plain truck of 26.
INSTANTIATE_TEST_SUITE_P(
    Requests, TransportCostRead,
    ::testing::Values(ReadCase{"the group", 9010, "8", "", "DC_PriceListPrice_lst",
                               "Global::DC_Customer.InitTransportCost()", ""},
                      ReadCase{"the edited line's price", 9010, "8", "", "DC_PriceListPrice_sel",
                               "Global::DC_Customer.GenerateTransportCost()", ""},
                      ReadCase{"the surcharge", 9010, "8", "ADR", "DC_PriceListSurcharge_sel",
                               "Global::DC_Customer.GenerateSurchargeCost()", ""},
                      ReadCase{"the edited line's trailer price", 9030, "21", "",
                               "DC_PriceListPriceTrailer_sel", "Global::DC_Customer.GenerateTransportCost()",
                               "UpdatePriceTrailer"},
                      ReadCase{"the stored destination of another line's trailer", 9030, "5", "",
                               "DC_Transaction_sel", "Global::DC_Customer.UpdateTransportCost()",
                               "UpdatePriceTrailer_tran"}),
    CaseLabel());

} // namespace
