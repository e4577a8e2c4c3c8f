// The shipment editors' rules apart from any widget or database: the record's literals and
// placeholders, the entry checks, the time fields and the edit modes.

#include "CaseLabel.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"
#include "shipments/ShipmentChecks.h"
#include "shipments/ShipmentModes.h"
#include "shipments/ShipmentRecord.h"

#include <QDate>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ShipmentRecord::Replacement;

// A replacement holds a function and not a text, so that fill can leave it uncalled. This helper
// wraps a fixed text; the lambda owns its copy as a QString and so stays valid after the call.
// With everywhere set, each occurrence in any letter case is replaced, otherwise the first exact
// one.
Replacement literal(const char* name, const char* value, bool everywhere = false)
{
    return {QString::fromUtf8(name), [v = QString::fromUtf8(value)] { return v; }, everywhere};
}

// A template, the replacements offered to it in order, and the finished statement.
struct FillCase
{
    const char* label;
    const char* sql;
    std::vector<Replacement> replacements;
    const char* expected;
};

// GoogleTest calls this to print a parameter; without it a failing case would be shown as raw
// bytes instead of its label.
void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.label;
}

class PlaceholderFill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(PlaceholderFill, EachPlaceholderOnlyInTheTemplatesOwnText)
{
    const FillCase& c = GetParam();
    EXPECT_EQ(ShipmentRecord::fill(QString::fromUtf8(c.sql), c.replacements), QString::fromUtf8(c.expected));
}

// The cases of values that look like placeholders guard against replacing in text already
// inserted. With the name 'Mr $Remark$', replacing one after the other would put the remark inside
// the name and leave the template's own $Remark$ unfilled; here the name stays as typed and the
// second field gets 'r'. The same must hold for a replacement made everywhere, which would
// otherwise reach into the name too.
INSTANTIATE_TEST_SUITE_P(
    Templates, PlaceholderFill,
    ::testing::Values(
        FillCase{"first occurrence only", "$CUSTN1$,$CUSTN1$", {literal("CUSTN1", "'A'")}, "'A',$CUSTN1$"},
        FillCase{"exact case only", "$custn1$,$CUSTN1$", {literal("CUSTN1", "'A'")}, "$custn1$,'A'"},
        FillCase{"everywhere in any case",
                 "$DC_CARRIER_Code$,$dc_carrier_code$",
                 {literal("DC_CARRIER_Code", "7", true)},
                 "7,7"},
        FillCase{"a value naming a later placeholder stays as it is",
                 "$CUSTN1$,$Remark$",
                 {literal("CUSTN1", "'Mr $Remark$'"), literal("Remark", "'r'")},
                 "'Mr $Remark$','r'"},
        FillCase{"a value naming a placeholder replaced everywhere",
                 "$CUSTN1$,$TRANS_Date$",
                 {literal("CUSTN1", "'$TRANS_Date$'"), literal("TRANS_Date", "'2024-06-03'", true)},
                 "'$TRANS_Date$','2024-06-03'"},
        FillCase{"placeholders the template lacks are skipped",
                 "EXEC x $Quantity$",
                 {literal("CUSTN1", "'A'"), literal("Quantity", "12.5")},
                 "EXEC x 12.5"}),
    CaseLabel());

TEST(PlaceholderFill, ALiteralIsMadeOnlyForAPlaceholderTheTemplateHolds)
{
    int made = 0;
    // The maker for Delivery_Date throws, so the test fails if fill calls it for a template that
    // does not name the field. This matters because making a literal can raise, as it does for an
    // empty date.
    const std::vector<Replacement> replacements = {
        {QStringLiteral("Delivery_Date"), [&]() -> QString { throw std::runtime_error("not named"); }, false},
        {QStringLiteral("CUSTN1"),
         [&] {
             ++made;
             return QStringLiteral("'A'");
         },
         false}};
    EXPECT_EQ(ShipmentRecord::fill(QStringLiteral("$CUSTN1$ $CUSTN1$"), replacements),
              QStringLiteral("'A' $CUSTN1$"));
    // The placeholder occurs twice, but just the first is replaced and its value is made once.
    EXPECT_EQ(made, 1);
}

// A field of the record, its raw text from the editor, and the SQL literal expected for it.
struct LiteralCase
{
    const char* label;
    const char* field;
    QString raw;
    // Three texts in this order: the own centre, the unit and the number of pallets. Some fields
    // take their value from here and not from their raw text.
    ShipmentRecord::Context context;
    const char* expected;
};

void PrintTo(const LiteralCase& c, std::ostream* out)
{
    *out << c.label;
}

class FieldLiteral : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(FieldLiteral, AsTheSaveStatementsWriteIt)
{
    const LiteralCase& c = GetParam();
    const ShipmentRecord::Field* f = ShipmentRecord::field(QString::fromUtf8(c.field));
    // Stops before the pointer is dereferenced when a case names a field the table lacks.
    ASSERT_NE(f, nullptr) << c.field;
    EXPECT_EQ(ShipmentRecord::literal(*f, c.raw, c.context), QString::fromUtf8(c.expected));
}

// For fields whose literal depends on the raw text alone.
const ShipmentRecord::Context noContext{};

// Empty input has no common rule: Order_Number gives '', Ship_To_CT_Code and Quantity_loaded give
// NULL, and DCS_quantity gives 1. Palletes ignores its raw text and takes the 33 from the context
// if the unit is exactly PAL, otherwise 0. Receiving_DC uses its raw text as a mark: "1" writes
// the own centre 'X1', empty writes NULL.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldLiteral,
    ::testing::Values(
        LiteralCase{"text doubles quotes", "CUSTN1", QStringLiteral("O'Neil"), noContext, "'O''Neil'"},
        LiteralCase{"empty text is quoted", "Order_Number", QString(), noContext, "''"},
        LiteralCase{"empty text or null", "Ship_To_CT_Code", QString(), noContext, "NULL"},
        LiteralCase{"country cut to four", "Ship_To_CT_Code", QStringLiteral("BELGIUM"), noContext, "'BELG'"},
        LiteralCase{"decimal comma", "Quantity", QStringLiteral("12,5"), noContext, "12.5"},
        LiteralCase{"empty number", "Quantity_loaded", QString(), noContext, "NULL"},
        LiteralCase{"date read day first", "Delivery_Date", QStringLiteral("03/06/2024"), noContext,
                    "'2024-06-03'"},
        LiteralCase{"time with colon", "Load_Arrival_Time", QStringLiteral("08:30"), noContext, "'0830'"},
        LiteralCase{"time as stored", "Load_Arrival_Time", QStringLiteral("0830"), noContext, "'0830'"},
        LiteralCase{"empty time", "Load_Ending_Time", QString(), noContext, "''"},
        LiteralCase{"pallets of a PAL unit",
                    "Palletes",
                    QString(),
                    {QString(), QStringLiteral("PAL"), QStringLiteral("33")},
                    "33"},
        LiteralCase{"pallets of another unit",
                    "Palletes",
                    QString(),
                    {QString(), QStringLiteral("BOX"), QStringLiteral("33")},
                    "0"},
        LiteralCase{"pallets need the unit's exact case",
                    "Palletes",
                    QString(),
                    {QString(), QStringLiteral("pal"), QStringLiteral("33")},
                    "0"},
        LiteralCase{"stand trailer yes", "Stand_Trailer", QStringLiteral("Y"), noContext, "'Y'"},
        LiteralCase{"stand trailer no", "Stand_Trailer", QStringLiteral("N"), noContext, "'N'"},
        LiteralCase{"a return goes to the own centre",
                    "Receiving_DC",
                    QStringLiteral("1"),
                    {QStringLiteral("X1"), {}, {}},
                    "'X1'"},
        LiteralCase{"no return", "Receiving_DC", QString(), {QStringLiteral("X1"), {}, {}}, "NULL"},
        LiteralCase{"surcharge quantity", "DCS_quantity", QString(), noContext, "1"}),
    CaseLabel());

TEST(FieldLiteral, TextIsCutBeforeItsQuotesAreDoubled)
{
    const ShipmentRecord::Field* name = ShipmentRecord::field(QStringLiteral("CUSTN1"));
    // The 79 letters and the quote fill the field's 80 characters, and the letters behind them are
    // cut. The quote is then doubled and the closing one follows, which makes three. Doubling
    // first and cutting afterwards would leave one half of the pair, and together with the closing
    // quote it would read as an escaped quote in a literal that never ends.
    const QString ninety = QString(79, QLatin1Char('a')) + QStringLiteral("'bcdefghij");
    EXPECT_EQ(ShipmentRecord::literal(*name, ninety, noContext),
              QLatin1Char('\'') + QString(79, QLatin1Char('a')) + QStringLiteral("'''"));
}

// An empty date raises where an empty number becomes NULL, so a caller has to check the date
// before it builds a statement.
TEST(FieldLiteral, NoDateOrNoNumberRaises)
{
    const ShipmentRecord::Field* date = ShipmentRecord::field(QStringLiteral("Delivery_Date"));
    const ShipmentRecord::Field* number = ShipmentRecord::field(QStringLiteral("Quantity"));
    raised([&] { ShipmentRecord::literal(*date, QString(), noContext); });
    raised([&] { ShipmentRecord::literal(*number, QStringLiteral("1-2"), noContext); });
}

TEST(ShipmentRecordTable, TheRecordsFieldsInTheInsertOrder)
{
    QStringList names;
    for (const ShipmentRecord::Field& f : ShipmentRecord::customerFields())
        names << f.name;
    // A field added to or taken from the record changes this count; the statements are filled by
    // field name, so their templates have to follow.
    EXPECT_EQ(names.size(), 35);
    EXPECT_EQ(names.first(), QStringLiteral("DC_CARRIER_Code"));
    // If both names were missing the test would still fail, since indexOf gives -1 for each and -1
    // is not 0.
    EXPECT_EQ(names.indexOf(QStringLiteral("Palletes")),
              names.indexOf(QStringLiteral("Quantity_loaded")) + 1);
    EXPECT_EQ(names.last(), QStringLiteral("DCS_quantity"));
    // Collects the fields whose placeholder is replaced throughout a statement and in any letter
    // case. For the rest a repeated placeholder would stay in the text after its first occurrence.
    QStringList everywhere;
    for (const ShipmentRecord::Field& f : ShipmentRecord::customerFields()) {
        if (f.everywhere)
            everywhere << f.name;
    }
    EXPECT_EQ(everywhere, (QStringList{QStringLiteral("DC_CARRIER_Code"), QStringLiteral("TRANS_Date"),
                                       QStringLiteral("CUST_Freight_Cost")}));
}

TEST(ShipmentRecordTable, LoadedNumbersKeepAPointWhateverTheLocale)
{
    // German writes a decimal comma, so a conversion that followed the locale would give "12,5".
    // The entry checks refuse that as a number, and a record just loaded could not be saved again.
    LocaleScope german(QLocale::German, QLocale::Germany);
    const ShipmentRecord::Field* quantity = ShipmentRecord::field(QStringLiteral("Quantity"));
    const ShipmentRecord::Field* date = ShipmentRecord::field(QStringLiteral("Delivery_Date"));
    EXPECT_EQ(ShipmentRecord::loadedText(*quantity, Value(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(ShipmentRecord::loadedText(*quantity, Value(qint64(12))), QStringLiteral("12"));
    // A null becomes empty text, which the literal for Quantity turns back into NULL.
    EXPECT_EQ(ShipmentRecord::loadedText(*quantity, Value::null()), QString());
    // Day first, the order in which the date literal reads the text on saving.
    EXPECT_EQ(ShipmentRecord::loadedText(*date, Value(QDate(2024, 6, 4))), QStringLiteral("04/06/2024"));
}

// The two functions undo each other for four digits: "0830" becomes "08:30" and back. Text already
// without a colon passes UnformatTime unchanged, and FormatTime leaves "830" alone since it is not
// four digits long.
TEST(TimeText, FourDigitsAndHoursWithMinutes)
{
    EXPECT_EQ(ShipmentRecord::UnformatTime(QStringLiteral("08:30")), QStringLiteral("0830"));
    EXPECT_EQ(ShipmentRecord::UnformatTime(QStringLiteral("0830")), QStringLiteral("0830"));
    EXPECT_EQ(ShipmentRecord::FormatTime(QStringLiteral("0830")), QStringLiteral("08:30"));
    EXPECT_EQ(ShipmentRecord::FormatTime(QStringLiteral("830")), QStringLiteral("830"));
}

// ---- Time fields -----------------------------------------------------------------------------------

struct TimeCase
{
    const char* label;
    const char* typed;
    const char* shown;
    // 0 when the entry is accepted, otherwise the number of the message to show.
    int message;
};

void PrintTo(const TimeCase& c, std::ostream* out)
{
    *out << c.label;
}

class LeavingATimeField : public ::testing::TestWithParam<TimeCase>
{
};

// A refused entry must come back exactly as typed, so that the user can correct it.
TEST_P(LeavingATimeField, ShowsHoursAndMinutesOrRefuses)
{
    const TimeCase& c = GetParam();
    const ShipmentChecks::TimeEntry result = ShipmentChecks::leavingTime(QString::fromUtf8(c.typed));
    EXPECT_EQ(result.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(result.message, c.message);
}

// Two different refusals are told apart. A letter or a semicolon gives OnlyNumeric, while a point
// passes as part of a number and fails on the form: "09;30" is OnlyNumeric, "09.30" is
// WrongFormat. The range ends at 23:59, so 2400 and 1260 are refused. An empty entry is refused as
// well.
INSTANTIATE_TEST_SUITE_P(
    Entries, LeavingATimeField,
    ::testing::Values(TimeCase{"four digits", "0930", "09:30", 0},
                      TimeCase{"typed with colon", "09:30", "09:30", 0},
                      TimeCase{"last minute", "2359", "23:59", 0}, TimeCase{"midnight", "0000", "00:00", 0},
                      TimeCase{"hour 24", "2400", "2400", ShipmentChecks::WrongFormat},
                      TimeCase{"minute 60", "1260", "1260", ShipmentChecks::WrongFormat},
                      TimeCase{"empty", "", "", ShipmentChecks::WrongFormat},
                      TimeCase{"three digits", "930", "930", ShipmentChecks::WrongFormat},
                      TimeCase{"a letter", "9h30", "9h30", ShipmentChecks::OnlyNumeric},
                      TimeCase{"another separator", "09;30", "09;30", ShipmentChecks::OnlyNumeric},
                      TimeCase{"a point", "09.3", "09.3", ShipmentChecks::WrongFormat},
                      TimeCase{"a point as separator", "09.30", "09.30", ShipmentChecks::WrongFormat}),
    CaseLabel());

// The counterpart of leavingTime: the shown time goes back to four digits for typing. The middle
// character is dropped whatever it is, so "09;30" also becomes "0930"; a text of four characters
// is left as it is.
TEST(EnteringATimeField, DropsTheMiddleOfFiveCharacters)
{
    EXPECT_EQ(ShipmentChecks::enteringTime(QStringLiteral("09:30")), QStringLiteral("0930"));
    EXPECT_EQ(ShipmentChecks::enteringTime(QStringLiteral("09;30")), QStringLiteral("0930"));
    EXPECT_EQ(ShipmentChecks::enteringTime(QStringLiteral("0930")), QStringLiteral("0930"));
}

// ---- Entry checks ----------------------------------------------------------------------------------

ShipmentChecks::Entry complete()
{
    // An entry that passes each rule, so that a case can break one thing and be sure which rule
    // answers. Delivery is a day after shipping, and the freight cost is 0 so that no currency is
    // asked for. Neither a price list nor manual pricing is set here; cases that need one set it
    // themselves.
    ShipmentChecks::Entry e;
    e.carrierKey = QStringLiteral("TRANSV");
    e.equipmentKey = QStringLiteral("TAUT");
    e.customerName = QStringLiteral("Bouwmarkt Verhoeven");
    e.address = QStringLiteral("Industrieweg 12");
    e.orderNumber = QStringLiteral("SO-1");
    e.shipDate = QStringLiteral("03/06/2024");
    e.deliveryDate = QStringLiteral("04/06/2024");
    e.quantity = QStringLiteral("12");
    e.realQuantity = QStringLiteral("0");
    e.unitKey = QStringLiteral("PAL");
    e.order = QStringLiteral("1");
    e.freightCost = QStringLiteral("0");
    e.countryKey = QStringLiteral("BE");
    e.postCode = QStringLiteral("2000");
    return e;
}

using ShipmentChecks::Focus;

// One change to the complete entry and the failure it must lead to.
struct RuleCase
{
    const char* label;
    std::function<void(ShipmentChecks::Entry&)> change;
    // The number of the rule that fails, which also fixes the order in which the rules are tried.
    int rule;
    QString message;
    // The name of the control the user is sent to, which is not in each case the one that holds
    // the wrong value.
    const char* control;
    // Where the focus goes relative to the message. In the cases below the refused numbers go with
    // AfterSelected, while empty fields use Before or After depending on the control.
    Focus focus;
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.label;
}

class EntryRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(EntryRule, TheFirstFailingRuleDecides)
{
    const RuleCase& c = GetParam();
    // A fresh entry for each case, so changes do not add up.
    ShipmentChecks::Entry e = complete();
    c.change(e);
    const ShipmentChecks::Outcome outcome = ShipmentChecks::check(e);
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->rule, c.rule);
    EXPECT_EQ(outcome.failure->message, c.message);
    EXPECT_EQ(outcome.failure->control, QString::fromUtf8(c.control));
    EXPECT_EQ(outcome.failure->focus, c.focus);
    // The truck check is asked for only when the entry itself has passed.
    EXPECT_FALSE(outcome.truckCapacityDue);
}

const QString filled = ShipmentChecks::MustBeFilled;
const QString numeric = ShipmentChecks::MustBeNumeric;

// The first case clears both carrier and customer name and must still report rule 1, which shows
// that checking stops at the first failure. In rule 7 the dates are read day first: 02/06/2024 is
// the day before the shipping date 03/06/2024. Rule 13 sends the user to the unit although the
// currency is what is missing. The rules for country and post code need priceList or manual to be
// set; without either the same empty fields pass.
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryRule,
    ::testing::Values(
        RuleCase{"1 carrier", [](auto& e) { e.carrierKey.clear(); e.customerName.clear(); }, 1, filled, "cbo_carrier", Focus::Before},
        RuleCase{"2 equipment", [](auto& e) { e.equipmentKey.clear(); }, 2, filled, "cbo_Equipement", Focus::Before},
        RuleCase{"3 customer", [](auto& e) { e.customerName.clear(); }, 3, filled, "txt_CustName", Focus::Before},
        RuleCase{"4 address", [](auto& e) { e.address.clear(); }, 4, filled, "txt_ShipAdd", Focus::Before},
        RuleCase{"5 order number", [](auto& e) { e.orderNumber.clear(); }, 5, filled, "txt_VeskOrderNb", Focus::Before},
        RuleCase{"6 delivery date", [](auto& e) { e.deliveryDate.clear(); }, 6, filled, "txt_DeliveryDate", Focus::Before},
        RuleCase{"7 delivery a day before shipping", [](auto& e) { e.deliveryDate = QStringLiteral("02/06/2024"); }, 7,
                 ShipmentChecks::DeliveryBeforeShipping, "txt_DeliveryDate", Focus::After},
        RuleCase{"8 quantity empty", [](auto& e) { e.quantity.clear(); }, 8, filled, "txt_QuantityWeight", Focus::Before},
        RuleCase{"8 quantity two points", [](auto& e) { e.quantity = QStringLiteral("1.2.3"); }, 8, numeric,
                 "txt_QuantityWeight", Focus::AfterSelected},
        RuleCase{"8 quantity a point alone", [](auto& e) { e.quantity = QStringLiteral("."); }, 8, numeric,
                 "txt_QuantityWeight", Focus::AfterSelected},
        RuleCase{"9 loaded quantity a point alone", [](auto& e) { e.realQuantity = QStringLiteral("."); }, 9, numeric,
                 "txt_RealQuantity", Focus::AfterSelected},
        RuleCase{"9 loaded quantity a comma", [](auto& e) { e.realQuantity = QStringLiteral("12,5"); }, 9, numeric,
                 "txt_RealQuantity", Focus::AfterSelected},
        RuleCase{"10 unit", [](auto& e) { e.unitKey.clear(); }, 10, filled, "cbo_UOM", Focus::After},
        RuleCase{"11 order empty", [](auto& e) { e.order.clear(); }, 11, filled, "txt_tranOrder", Focus::Before},
        RuleCase{"11 order a point alone", [](auto& e) { e.order = QStringLiteral("."); }, 11, numeric, "txt_tranOrder",
                 Focus::AfterSelected},
        RuleCase{"12 freight a minus", [](auto& e) { e.freightCost = QStringLiteral("-"); }, 12, numeric,
                 "txt_paidByCustomer", Focus::AfterSelected},
        RuleCase{"13 freight without currency goes to the unit", [](auto& e) { e.freightCost = QStringLiteral("12.5"); },
                 13, filled, "cbo_UOM", Focus::After},
        RuleCase{"14 country", [](auto& e) { e.priceList = true; e.countryKey.clear(); }, 14, filled, "cbo_country",
                 Focus::After},
        RuleCase{"14 post code", [](auto& e) { e.priceList = true; e.postCode.clear(); }, 14, filled, "cbo_postCode",
                 Focus::After},
        RuleCase{"16 manual country", [](auto& e) { e.manual = true; e.countryKey.clear(); }, 16, filled, "cbo_country",
                 Focus::After},
        RuleCase{"16 manual post code", [](auto& e) { e.manual = true; e.postCode.clear(); }, 16, filled,
                 "cbo_postCode", Focus::After}),
    CaseLabel());

// The same entry is changed step by step, so each check also carries the changes before it.
TEST(EntryRules, PassingEntriesAndTheTruckCheck)
{
    ShipmentChecks::Entry e = complete();
    EXPECT_FALSE(ShipmentChecks::check(e).failure);
    EXPECT_FALSE(ShipmentChecks::check(e).truckCapacityDue)
        << "without a price list the truck is not checked";

    // The boundary of rule 7: the same day is allowed, one day earlier is not.
    e.deliveryDate = e.shipDate;
    EXPECT_FALSE(ShipmentChecks::check(e).failure) << "delivery on the shipping day";

    e.freightCost = QStringLiteral("12.5");
    e.currencySelected = true;
    EXPECT_FALSE(ShipmentChecks::check(e).failure) << "a freight cost with its currency";

    // A price list makes the truck check due because the entry passes, its country and post code
    // being filled.
    e.priceList = true;
    EXPECT_TRUE(ShipmentChecks::check(e).truckCapacityDue);

    ShipmentChecks::Entry bare = complete();
    bare.countryKey.clear();
    bare.postCode.clear();
    EXPECT_FALSE(ShipmentChecks::check(bare).failure) << "no price list, not manual: no destination asked";
}

TEST(EntryRules, NumbersAndLeadingNumbers)
{
    // Digits with at most one point and at least one digit, so ".5" and "5." count but "." does
    // not. Signs, spaces, commas and exponents are refused.
    for (const char* ok : {"12", "12.5", ".5", "5.", "0"})
        EXPECT_TRUE(ShipmentChecks::isNumber(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"", ".", "-", "12,5", "1.2.3", "-5", " 5", "5e3"})
        EXPECT_FALSE(ShipmentChecks::isNumber(QString::fromUtf8(bad))) << bad;
    // Unlike isNumber this never refuses: it skips leading spaces, takes a sign, reads as far as
    // the text is a number and ignores the rest. "12,5" therefore gives 12, and a text without a
    // leading number gives 0.
    EXPECT_DOUBLE_EQ(ShipmentChecks::leadingNumber(QStringLiteral("12,5")), 12);
    EXPECT_DOUBLE_EQ(ShipmentChecks::leadingNumber(QStringLiteral(" 0.0")), 0);
    EXPECT_DOUBLE_EQ(ShipmentChecks::leadingNumber(QStringLiteral("abc")), 0);
    EXPECT_DOUBLE_EQ(ShipmentChecks::leadingNumber(QStringLiteral("-2.5x")), -2.5);
}

// ---- Modes -----------------------------------------------------------------------------------------

struct ModeCase
{
    const char* label;
    const char* mode;
    const char* table;
    // The state given to the controls as a whole first; the named ones below are exceptions to it.
    ShipmentModes::Base base;
    // Names of controls, compared in order as well as in content, like the two lists that follow.
    QStringList enabled;
    QStringList disabled;
    QStringList frames;
    // Not compared when the base is Unchanged, so the value in such a row states nothing; the same
    // goes for save.
    bool shipDate;
    bool save;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.label;
}

class EditModeRule : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(EditModeRule, BaseThenTheNamedControls)
{
    const ModeCase& c = GetParam();
    // The table name makes a difference for Update alone: "DC_Cust_End" with Add gives the same
    // rule as an empty name.
    const ShipmentModes::Rule r = ShipmentModes::rule(QString::fromUtf8(c.mode), QString::fromUtf8(c.table));
    EXPECT_EQ(r.base, c.base);
    EXPECT_EQ(r.enabled, c.enabled);
    EXPECT_EQ(r.disabled, c.disabled);
    EXPECT_EQ(r.enabledFrames, c.frames);
    if (c.base != ShipmentModes::Base::Unchanged) {
        EXPECT_EQ(r.shipDateShown, c.shipDate);
        EXPECT_EQ(r.saveShown, c.save);
    }
}

// These stay disabled in Add and in the usual Update although the base enables the rest.
const QStringList derived = {QStringLiteral("txt_RealQuantity"), QStringLiteral("txt_ShipFromDC"),
                             QStringLiteral("txt_totalCost"), QStringLiteral("txt_totalQty")};
using ShipmentModes::Base;

// For DC_Cust_End an Update turns the usual rule round: the base is disabled and the two frames,
// save and quit are enabled again. txt_RealQuantity changes sides and becomes editable there,
// while txt_totalCost stays disabled. Delete keeps save next to quit, because saving is what
// carries the delete out; MoreInfo leaves just quit. An unknown mode, or a known one in other
// letters such as "add", leaves the controls as they are.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditModeRule,
    ::testing::Values(
        ModeCase{"Add", "Add", "", Base::Enabled, {}, derived, {}, false, true},
        ModeCase{"Update", "Update", "", Base::Enabled, {}, derived, {}, true, true},
        ModeCase{"Update of schedule and actuals",
                 "Update",
                 "DC_Cust_End",
                 Base::Disabled,
                 {QStringLiteral("txt_RealQuantity"), QStringLiteral("spp_save"), QStringLiteral("ssp_quit")},
                 {QStringLiteral("txt_totalCost")},
                 {QStringLiteral("Fr_Schedule"), QStringLiteral("Fr_Actual")},
                 true,
                 true},
        ModeCase{"Add ignores the table", "Add", "DC_Cust_End", Base::Enabled, {}, derived, {}, false, true},
        ModeCase{"Delete",
                 "Delete",
                 "",
                 Base::Disabled,
                 {QStringLiteral("spp_save"), QStringLiteral("ssp_quit")},
                 {},
                 {},
                 false,
                 true},
        ModeCase{
            "MoreInfo", "MoreInfo", "", Base::Disabled, {QStringLiteral("ssp_quit")}, {}, {}, false, false},
        ModeCase{"unknown", "List", "", Base::Unchanged, {}, {}, {}, false, false},
        ModeCase{"mode names keep their case", "add", "", Base::Unchanged, {}, {}, {}, false, false}),
    CaseLabel());

} // namespace
