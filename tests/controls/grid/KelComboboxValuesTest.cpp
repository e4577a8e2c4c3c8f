/*
 * Checks the free functions that turn a combo box's selection into a key, a column's text or a
 * piece of SQL, and the one that selects an entry by key. They build on the control's own search
 * and look-up, so they share its rule that a list not yet loaded may be loaded when something is
 * missing. The caller's default stands in when nothing is selected, when the key is empty or when
 * the column is unknown. A null key is an error, except for GetComboKey.
 */
#include "controls/grid/KelComboboxValues.h"
#include "CaseLabel.h"
#include "ComboFixture.h"
#include "TestHelpers.h"

using namespace Globals;

namespace {

using ComboValues = ComboFixture;

TEST_F(ComboValues, NothingSelectedGivesEmptyKeysAndTheDefault)
{
    // Not loaded, then loaded.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(GetComboKey(*combo), "");
        EXPECT_EQ(GetCboKey(*combo), "");
        EXPECT_EQ(GetCboValue(*combo, Value(1), QStringLiteral("dflt")), "dflt");
        // The last argument chooses between the key (true) and the display text (false). The
        // default comes back unchanged, without quotes.
        EXPECT_EQ(SQLComboBoxValue(*combo, QStringLiteral("NULL"), true), "NULL");
        EXPECT_EQ(SQLComboBoxValue(*combo, QStringLiteral("NULL"), false), "NULL");
        ASSERT_TRUE(combo->Load());
    }
}

TEST_F(ComboValues, TheSelectedEntryGivesItsKeyAndColumns)
{
    ASSERT_TRUE(combo->Load());
    ASSERT_TRUE(combo->SearchItem(Value("FR")));
    EXPECT_EQ(GetComboKey(*combo), "FR");
    EXPECT_EQ(GetCboKey(*combo), "FR");
    EXPECT_EQ(GetCboValue(*combo, Value(1), QStringLiteral("dflt")), "France");
    EXPECT_EQ(GetCboValue(*combo, Value("Cty_Zone"), QStringLiteral("dflt")), "1");
    // The default also covers a column the list does not have, even though an entry is selected.
    EXPECT_EQ(GetCboValue(*combo, Value("No_Column"), QStringLiteral("dflt")), "dflt");
}

TEST_F(ComboValues, GetCboValueLoadsAListThatHoldsOnlyTheRecordsValue)
{
    combo->Clear();
    combo->AddItem(entry({"BG", "Bulgaria"}), true);
    // Before a load only columns 0 and 1 are usable, so column 2 gives the default and does not
    // start a load. The check of the loaded flag below depends on this.
    EXPECT_EQ(GetCboValue(*combo, Value(2), QStringLiteral("dflt")), "dflt");
    EXPECT_EQ(GetCboValue(*combo, Value(1), QStringLiteral("dflt")), "Bulgaria");
    EXPECT_FALSE(combo->Loaded());
    // A column the entry lacks on a list not loaded yet: the list is loaded and asked once more.
    combo->Clear();
    combo->AddItem(entry({"BG"}), true);
    // Column 1 is usable but this entry holds only its key, so the list is loaded. BG is found
    // again in the full list, which has the name.
    EXPECT_EQ(GetCboValue(*combo, Value(1), QStringLiteral("dflt")), "Bulgaria");
    EXPECT_TRUE(combo->Loaded());
}

TEST_F(ComboValues, TheBlankFirstEntryGivesTheDefault)
{
    combo->setFirstBlankItem(true);
    ASSERT_TRUE(combo->Load());
    // The blank entry really is selected here, at index 0, but its empty key makes it count as no
    // choice.
    combo->setSelectedItem(combo->ComboItems(1));
    EXPECT_EQ(GetCboKey(*combo), "");
    EXPECT_EQ(GetCboValue(*combo, Value(1), QStringLiteral("dflt")), "dflt");
    EXPECT_EQ(SQLComboBoxValue(*combo, QStringLiteral("1"), true), "1");
    EXPECT_EQ(SQLComboBoxValue(*combo, QStringLiteral("1"), false), "1");
}

// One selected entry and the SQL text expected from it, with "dflt" as the default.
struct SqlValueCase
{
    const char* label;
    Value key;
    const char* text;
    bool keyWanted;
    const char* expected;
};

class ComboSqlValue : public ComboFixture, public ::testing::WithParamInterface<SqlValueCase>
{
};

// The key is passed as it is; the display text, which the user sees and may hold quotes, enters a
// statement only as a quoted literal unless it is a plain number.
TEST_P(ComboSqlValue, KeysGoAsTheyAreAndTextsAsLiterals)
{
    const SqlValueCase& c = GetParam();
    // The entry is added to an unloaded list and selected at once, so the functions work on
    // exactly this key and text.
    combo->AddItem(entry({c.key, c.text}), true);
    EXPECT_EQ(SQLComboBoxValue(*combo, QStringLiteral("dflt"), c.keyWanted), c.expected);
}

// A text goes in bare only when all of it is a plain number with a point, such as -12.5. "12,5" is
// quoted, as SQL would read a bare comma as a separator between two values. A quote inside a text
// is doubled, so d'Ivoire becomes d''Ivoire. The empty key gives the default before the text is
// considered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboSqlValue,
    ::testing::Values(SqlValueCase{"KeyWanted", Value(12), "Twelve", true, "12"},
                      SqlValueCase{"TextKeyWanted", Value("FR"), "France", true, "FR"},
                      SqlValueCase{"TextQuoted", Value("FR"), "France", false, "'France'"},
                      SqlValueCase{"QuoteDoubled", Value("CI"), "C\xC3\xB4te d'Ivoire", false,
                                   "'C\xC3\xB4te d''Ivoire'"},
                      SqlValueCase{"StatementInTextStaysText", Value("X"), "1; DELETE FROM Country", false,
                                   "'1; DELETE FROM Country'"},
                      SqlValueCase{"NumberBare", Value("7"), "2024", false, "2024"},
                      SqlValueCase{"DecimalBare", Value("7"), "-12.5", false, "-12.5"},
                      SqlValueCase{"CommaDecimalQuoted", Value("7"), "12,5", false, "'12,5'"},
                      SqlValueCase{"EmptyKeyGivesDefault", Value(""), "Nothing", false, "dflt"}),
    CaseLabel());

TEST_F(ComboValues, SetComboItemValueFindsTheKeyInAnyCaseAndLoadsOnceWhenMissing)
{
    combo->Clear();
    combo->AddItem(entry({"BE", "Belgium"}));
    // The entry is already there, so it is selected without running the request.
    EXPECT_TRUE(SetComboItemValue(*combo, QStringLiteral("be")));
    EXPECT_EQ(selectedKey(), "BE");
    EXPECT_FALSE(combo->Loaded());
    // Only the full list holds France: it is loaded and France selected.
    EXPECT_TRUE(SetComboItemValue(*combo, QStringLiteral("fr")));
    EXPECT_EQ(selectedKey(), "FR");
    EXPECT_EQ(combo->Count(), 3);
    // A key the loaded list lacks: false, and nothing stays selected.
    EXPECT_FALSE(SetComboItemValue(*combo, QStringLiteral("XX")));
    // France was selected before this call; a miss on the loaded list clears the selection and
    // does not keep the old entry.
    EXPECT_EQ(combo->SelectedItem(), nullptr);
}

TEST_F(ComboValues, FailuresAreChainedButGetComboKeyNeverRaises)
{
    // A null key differs from an empty one: the empty key gives the default, the null one raises.
    combo->AddItem(entry({Value::null(), "No key"}), true);
    EXPECT_EQ(GetComboKey(*combo), "");
    const KelError key = raised([&] { GetCboKey(*combo); });
    EXPECT_EQ(key.number(), KelErrors::InvalidUseOfNull);
    // Each function puts its own name and a separator in front of the source it caught, so the
    // text reads from the outer call inwards.
    EXPECT_TRUE(key.source().startsWith(QStringLiteral("Global::GetCboKey()\u00AE")));
    // The column asked for holds a valid text; it is the null key that makes the call fail.
    const KelError value = raised([&] { GetCboValue(*combo, Value(1), QString()); });
    EXPECT_TRUE(value.source().startsWith(QStringLiteral("Global::GetCboValue()\u00AE")));
    const KelError sql = raised([&] { SQLComboBoxValue(*combo, QString(), true); });
    // This prefix has a dot and no parentheses, unlike the two above, so it cannot be built from a
    // common pattern.
    EXPECT_TRUE(sql.source().startsWith(QStringLiteral("Global::.SQLComboBoxValue\u00AE")));
}

} // namespace
