// The shipment list's rules and the printed ticket's layout and line breaks, without a database
// or a printer.

#include "shipments/ShipmentListRules.h"
#include "shipments/ShipmentPrintLayout.h"

#include <gtest/gtest.h>

using namespace ShipmentListRules;
using namespace ShipmentPrintLayout;

// Rights are matched by exact text: another letter case, the trailing space of "Delete " or an
// unknown action such as "Print" grants nothing.
TEST(ShipmentListRules, RightsAreTheExactActionTexts)
{
    const Rights all = RightsOf({"Insert", "Update", "Delete", "UpdateI", "DeleteI", "Memo"});
    EXPECT_TRUE(all.Insert && all.Update && all.Delete && all.UpdateI && all.DeleteI && all.Memo);
    const Rights none = RightsOf({"insert", "UPDATE", "Delete ", "memo", "Print"});
    EXPECT_FALSE(none.Insert || none.Update || none.Delete || none.UpdateI || none.DeleteI || none.Memo);
}

// Role "s" follows Insert while "B" follows Update, so a login that may only update gets "B"
// without "s". The loop then checks that ButtonsByRights agrees with RoleAllowed once Insert is
// granted.
TEST(ShipmentListRules, AddingToAGroupIsTiedToTheInsertRight)
{
    Rights r;
    r.Update = true;
    EXPECT_FALSE(RoleAllowed("s", r));
    EXPECT_TRUE(RoleAllowed("B", r));
    r.Insert = true;
    EXPECT_TRUE(RoleAllowed("s", r));
    for (const ButtonRight& b : ButtonsByRights(r)) {
        if (b.role == "s")
            EXPECT_TRUE(b.visible);
    }
}

TEST(ShipmentListRules, MasterColoursAlternateByCountAndCarrier)
{
    struct Case
    {
        int count;
        Value carrier;
        int colour;
    };
    // Odd counts take the darker shade and even ones the lighter: Grey and White normally, Pink
    // and LightPink for carrier value 2. The text "2" counts as the number 2, while an empty
    // value, a null and 3 are treated like 1.
    const Case cases[] = {
        {1, Value(1), Grey}, {2, Value(1), White},      {3, Value(1), Grey},
        {1, Value(2), Pink}, {2, Value(2), LightPink},  {1, Value("2"), Pink},
        {1, Value(), Grey},  {2, Value::null(), White}, {1, Value(3), Grey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MasterColour(c.count, c.carrier), c.colour)
            << c.count << " " << c.carrier.toText().toStdString();
    // A colour is packed as red + 256 * green + 65536 * blue, so Pink is 255, 200, 200 and comes
    // to 13158655. Swapping red and blue would turn it bluish.
    EXPECT_EQ(Grey, 220 + 256 * 220 + 65536 * 220);
    EXPECT_EQ(Pink, 255 + 256 * 200 + 65536 * 200);
}

TEST(ShipmentListRules, BandsFollowTheFirstCellUpToItsSlash)
{
    struct Case
    {
        const char* label;
        QStringList texts;
        std::vector<int> colours;
    };
    // A band lasts as long as the next text begins with the band's key, the part before the slash.
    // With key "21", "2105/1" still belongs and "3/1" changes colour; an empty key is the
    // beginning of any text, so "4/1" stays in its band. Texts starting with z behave as if a
    // white band were already open, which makes the following "x" the first coloured one.
    const Case cases[] = {
        {"groups of a master",
         {"2101/1", "2101/2", "2104/1", "2106/1", "2106/2"},
         {BandColour, BandColour, White, BandColour, BandColour}},
        {"no slash keys by the whole text", {"abc", "abc", "abd"}, {BandColour, BandColour, White}},
        {"a longer text before the slash stays in the band",
         {"21/1", "2105/1", "3/1"},
         {BandColour, BandColour, White}},
        {"a first text beginning with z stays white", {"zone/1", "zone/2", "x"}, {White, White, BandColour}},
        {"empty texts open one band", {"", "", "4/1"}, {BandColour, BandColour, BandColour}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandColours(c.texts), c.colours) << c.label;
}

TEST(ShipmentListRules, TheEditRowFillsTwentyColumnsOfTheGrid)
{
    const QStringList& columns = EditRowColumns();
    // Stops the test on a wrong size, since at(10) and last() below need a filled list. The three
    // names checked at the end are grid columns that the edit row leaves out.
    ASSERT_EQ(columns.size(), 20);
    EXPECT_EQ(columns.first(), "TRANS_Code");
    EXPECT_EQ(columns.at(10), "Ship_To_Address");
    EXPECT_EQ(columns.last(), "Master_TRANS_Code");
    for (const char* none : {"Ship_To_Zip_Code", "PrefLanguage", "IsSampleCarrier"})
        EXPECT_FALSE(columns.contains(QString::fromUtf8(none))) << none;
}

TEST(ShipmentPrintLayout, FieldsStandInThreeColumnsOnFiveLines)
{
    // Each character is one unit wide: a caption's TW is its length plus three.
    const Layout layout = InitShipmentPrintLayout(130, [](const QString& t) { return double(t.size()); });
    ASSERT_EQ(layout.size(), 14u);
    struct Expected
    {
        int index;
        const char* field;
        double left;
        double top;
        double width;
    };
    // The left edges 83 and 110 are the page width of 130 less 47 and less 20, which makes the
    // middle column 27 wide. Tops are multiples of the line height 1.2, so 4.8 is the fifth line.
    // The sums are left unreduced to show the column width and the caption's share.
    const Expected expected[] = {
        {0, "CUSTN1", 0.025, 0, 130 - 47.025 - 11},   {1, "Order_Number", 83, 0, 27 - 11},
        {4, "Trailer_Number", 110, 1.2, 20 - 13},     {6, "Quantity", 40.025, 2.4, 130 - 47.025 - 11},
        {12, "Remark", 0.025, 4.8, 130 - 0.025 - 10}, {13, "Delivery_number", 83, 2.4, 27 - 14},
    };
    for (const Expected& e : expected) {
        const ShipmentPrintField& f = layout[size_t(e.index)];
        EXPECT_EQ(f.FieldName, QString::fromUtf8(e.field));
        EXPECT_DOUBLE_EQ(f.Left, e.left) << e.index;
        EXPECT_DOUBLE_EQ(f.Top, e.top) << e.index;
        EXPECT_DOUBLE_EQ(f.ValueWidth, e.width) << e.index;
        EXPECT_DOUBLE_EQ(f.Height, 1.2);
    }
    EXPECT_EQ(layout[13].Caption, QString::fromUtf8("Delivery n\u00B0"));
}

TEST(ShipmentPrintLayout, ValuesBreakAfterTheCharacterThatPassesTheWidth)
{
    // Every character counts as 1, so a width of 3 is passed by the fourth character.
    const auto one = [](QChar) { return 1.0; };
    struct Case
    {
        const char* label;
        const char* text;
        double width;
        QStringList printed;
        QStringList measuredBroken;
        const char* measuredRest;
    };
    // For "abcdefg" at width 3, "d" brings the line to 4 and still ends it, leaving "efg", which
    // fits. "abcd" therefore breaks with nothing left over. Printing also breaks at a carriage
    // return and drops the next character, whatever it is, so "ab\rxcd" loses its x; measuring
    // leaves returns in the text. An empty text prints as one empty line but measures as no broken
    // line.
    const Case cases[] = {
        {"fits", "abc", 5, {"abc"}, {}, "abc"},
        {"the breaking character ends the line", "abcdefg", 3, {"abcd", "efg"}, {"abcd"}, "efg"},
        {"a last character alone", "abcde", 3, {"abcd", "e"}, {"abcd"}, "e"},
        {"exactly full", "abcd", 3, {"abcd"}, {"abcd"}, ""},
        {"empty", "", 3, {""}, {}, ""},
        {"carriage return and line feed", "ab\r\ncd", 10, {"ab", "cd"}, {}, "ab\r\ncd"},
        {"a line feed breaks nothing", "ab\ncd", 10, {"ab\ncd"}, {}, "ab\ncd"},
        {"the character after a lone return is dropped", "ab\rxcd", 10, {"ab", "cd"}, {}, "ab\rxcd"},
        {"a return at the end", "ab\r\n", 10, {"ab"}, {}, "ab\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString text = QString::fromUtf8(c.text);
        const std::vector<QString> printed = PrintedLines(text, c.width, one);
        EXPECT_EQ(QStringList(printed.begin(), printed.end()), c.printed);
        // Measuring separates the lines broken for width from the unbroken rest, where printing
        // returns them all in one list.
        const MeasuredLines measured = MeasureLines(text, c.width, one);
        EXPECT_EQ(QStringList(measured.broken.begin(), measured.broken.end()), c.measuredBroken);
        EXPECT_EQ(measured.rest, QString::fromUtf8(c.measuredRest));
    }
}
