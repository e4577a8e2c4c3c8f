/*
 * Checks how ColumnDefinition::parse() turns one separated text into the settings of a grid
 * column, and which texts it refuses. def() joins the parts with the parser's own separator, and a
 * table of GoodCase rows feeds such texts to one parameterised test that compares the settings.
 * Two plain tests cover the refused texts and the parts that are taken over unchanged. The tests
 * share no state: parse() is called on the type itself and returns a result that may be empty.
 */
#include "controls/grid/ColumnDefinition.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace {

// Joins the parts in order with the parser's separator, so the cases need not spell it out. An
// empty string still takes its place: {"A", "500", "", "F", "T"} gives five parts with an empty
// third one, which is not the same as leaving a part out.
QString def(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(ColumnDefinition::Separator);
}

struct GoodCase
{
    const char* label;
    QString text;
    int width;
    bool key;
    // A missing or unrecognised type word gives 0. "Number" and " INT" both do, the second because
    // its leading blank is not trimmed.
    int type;
    QString format;
    // Without an alignment part the type decides, so INT gives 7. Once the part is there its word
    // decides, and an empty or unknown word gives 9 even for INT.
    int alignment;
    bool group;
    bool subtotal;
    // SUM, AVG and COUNT give 1, 2 and 3, no measure gives 0 and an unknown word -1. A group
    // column gets 0 even if its eleventh part says SUM.
    int measure;
};

class ColumnDefinitionGood : public ::testing::TestWithParam<GoodCase>
{
};

TEST_P(ColumnDefinitionGood, ReadsEveryPart)
{
    const GoodCase& c = GetParam();
    const auto d = ColumnDefinition::parse(c.text);
    // Ends the case here when nothing was parsed, because the checks below dereference d.
    ASSERT_TRUE(d.has_value()) << c.label;
    EXPECT_EQ(d->Width, c.width) << c.label;
    EXPECT_EQ(d->Key, c.key) << c.label;
    EXPECT_EQ(d->FieldType, c.type) << c.label;
    EXPECT_EQ(d->FormatString, c.format) << c.label;
    EXPECT_EQ(d->Alignment, c.alignment) << c.label;
    EXPECT_EQ(d->Group, c.group) << c.label;
    EXPECT_EQ(d->Subtotal, c.subtotal) << c.label;
    EXPECT_EQ(d->Measure, c.measure) << c.label;
}

// The expected values follow the text in the order of GoodCase's fields. In "subtotal and sum" the
// ninth part "false" leaves the group off, the tenth part "True" turns the subtotal on and the
// eleventh part " sum " gives measure 1, so neither case nor outer blanks matter there.
INSTANTIATE_TEST_SUITE_P(
    Definitions, ColumnDefinitionGood,
    ::testing::Values(
        GoodCase{"screen example", def({"QTY", "1200", "0", "SD_QTY", "#Quantity", "Number", "###0"}), 1200,
                 false, 0, "###0", 9, false, false, 0},
        GoodCase{"five parts only", def({"A", "500", "0", "F", "T"}), 500, false, 0, "", 9, false, false, 0},
        GoodCase{"empty key part is a key", def({"A", "500", "", "F", "T"}), 500, true, 0, "", 9, false,
                 false, 0},
        GoodCase{"key 1", def({"A", "500", "1", "F", "T"}), 500, true, 0, "", 9, false, false, 0},
        GoodCase{"key TRUE", def({"A", "500", "TRUE", "F", "T"}), 500, true, 0, "", 9, false, false, 0},
        GoodCase{"width rounds half to even", def({"A", "2.5", "0", "F", "T"}), 2, false, 0, "", 9, false,
                 false, 0},
        GoodCase{"width 0 hides", def({"A", "0", "0", "F", "T"}), 0, false, 0, "", 9, false, false, 0},
        GoodCase{"type word any case", def({"A", "1", "0", "F", "T", "Date"}), 1, false, 7, "", 7, false,
                 false, 0},
        GoodCase{"leading blank is no type word", def({"A", "1", "0", "F", "T", " INT"}), 1, false, 0, "", 9,
                 false, false, 0},
        GoodCase{"INT right", def({"A", "1", "0", "F", "T", "INT"}), 1, false, 3, "", 7, false, false, 0},
        GoodCase{"FLOAT right", def({"A", "1", "0", "F", "T", "float"}), 1, false, 4, "", 7, false, false, 0},
        GoodCase{"STRING left", def({"A", "1", "0", "F", "T", "STRING"}), 1, false, 129, "", 1, false, false,
                 0},
        GoodCase{"BOOL left", def({"A", "1", "0", "F", "T", "BOOL"}), 1, false, 11, "", 1, false, false, 0},
        GoodCase{"BITMAP left", def({"A", "1", "0", "F", "T", "BITMAP"}), 1, false, 999, "", 1, false, false,
                 0},
        GoodCase{"alignment Center", def({"A", "1", "0", "F", "T", "INT", "", "Center"}), 1, false, 3, "", 4,
                 false, false, 0},
        GoodCase{"alignment left", def({"A", "1", "0", "F", "T", "INT", "", "left"}), 1, false, 3, "", 1,
                 false, false, 0},
        GoodCase{"unknown alignment is general even for numbers",
                 def({"A", "1", "0", "F", "T", "INT", "", "MIDDLE"}), 1, false, 3, "", 9, false, false, 0},
        GoodCase{"empty alignment is general", def({"A", "1", "0", "F", "T", "FLOAT", "", ""}), 1, false, 4,
                 "", 9, false, false, 0},
        GoodCase{"CUSTOM kept as written", def({"A", "1", "0", "F", "T", "STRING", "custom"}), 1, false, 129,
                 "custom", 1, false, false, 0},
        GoodCase{"group ignores measure", def({"A", "1", "0", "F", "T", "INT", "", "", "TRUE", "", "SUM"}), 1,
                 false, 3, "", 9, true, false, 0},
        GoodCase{"subtotal and sum", def({"A", "1", "0", "F", "T", "INT", "", "", "false", "True", " sum "}),
                 1, false, 3, "", 9, false, true, 1},
        GoodCase{"AVG", def({"A", "1", "0", "F", "T", "INT", "", "", "", "", "avg"}), 1, false, 3, "", 9,
                 false, false, 2},
        GoodCase{"COUNT", def({"A", "1", "0", "F", "T", "INT", "", "", "", "", "COUNT"}), 1, false, 3, "", 9,
                 false, false, 3},
        GoodCase{"unknown measure", def({"A", "1", "0", "F", "T", "INT", "", "", "", "", "MAX"}), 1, false, 3,
                 "", 9, false, false, -1},
        GoodCase{"parts after the eleventh ignored",
                 def({"A", "1", "0", "F", "T", "INT", "", "", "", "", "SUM", "extra", "more"}), 1, false, 3,
                 "", 9, false, false, 1}),
    CaseLabel());

// A refused text gives an empty result, not a column with defaults. Five parts are the least that
// is accepted, and the width has to be a finite number: -1e400 lies beyond the range of a double.
TEST(ColumnDefinitionBroken, RefusesShortDefinitionsAndBadWidths)
{
    const QString broken[] = {
        def({"A", "1", "0", "F"}), // four parts
        def({"A", "abc", "0", "F", "T"}),
        def({"A", "", "0", "F", "T"}),
        def({"A", "99999999999", "0", "F", "T"}), // does not fit 32 bits
        def({"A", "nan", "0", "F", "T"}),         // no number, though it reads as one
        def({"A", "-NaN", "0", "F", "T"}),
        def({"A", "inf", "0", "F", "T"}),
        def({"A", "-1e400", "0", "F", "T"}),
        QString(),
        QStringLiteral("A,1,0,F,T"), // wrong separator
    };
    for (const QString& text : broken)
        EXPECT_FALSE(ColumnDefinition::parse(text).has_value()) << text.toStdString();
}

// These parts come back character for character, with the blanks around Qty and the lower case of
// sd_qty, unlike the type and measure words, whose case is ignored.
TEST(ColumnDefinitionParts, KeepsNameFieldAndTitleUnchanged)
{
    const auto d = ColumnDefinition::parse(def({" Qty ", "1", "0", "sd_qty", "#Quantity"}));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Name, QStringLiteral(" Qty "));
    EXPECT_EQ(d->FieldName, QStringLiteral("sd_qty"));
    EXPECT_EQ(d->Title, QStringLiteral("#Quantity"));
}

} // namespace
