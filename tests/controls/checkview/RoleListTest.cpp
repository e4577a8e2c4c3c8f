/*
 * Checks two layers of the check view. The first tests fill a KelCheckList by hand and follow an
 * index, a field name or a key to the value or item it stands for; data and common role fields
 * share one numbering there. The later tests hand role arrays to a view: the role count goes in
 * before SetRoleList, which either builds the lists or refuses and drops the count to 0. Lists are
 * then looked up by position or name.
 */
#include "CaseLabel.h"
#include "CheckViewFixture.h"
#include "TestHelpers.h"
#include "controls/checkview/KelItemInfo.h"

namespace {

// A list with three data fields and two common role fields, and two items, without a control.
class ItemData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These take field indexes 0 to 2. The common fields follow on, so Region is 3 and the
        // common desc is 4. The name desc stands in both sets on purpose, to show which one a
        // lookup by name finds.
        list.DataFields = KelCheckList::SplitPackedList(packed({"code", "desc", "Used"}));
        list.CommonRoleFields = KelCheckList::SplitPackedList(packed({"Region", "desc"}));
        list.CommonRoleValues = KelCheckList::SplitPackedList(packed({"North", "shared"}));
        // An item carries values for the three data fields only; the common values are held once,
        // by the list.
        list.AddItemInfo(array({"BE", "Belgium", ""}), false, false);
        list.AddItemInfo(array({"NL", "Netherlands", "X"}), false, false);
    }

    // Items() counts from 0, while GetKey() below counts from 1.
    KelItemInfo& first() { return *list.Items().at(0); }
    KelItemInfo& second() { return *list.Items().at(1); }

    KelCheckList list;
};

TEST_F(ItemData, OwnFieldsThenCommonValuesThenNothing)
{
    // Index 2 is empty because Belgium's own third value is empty. Index 3 is the first common
    // value (3 - 3 = 0), and 5 lies past both sets, where reading gives an empty value and no
    // error.
    const std::pair<int, const char*> cases[] = {{-1, ""},      {0, "BE"}, {2, ""},    {3, "North"},
                                                 {4, "shared"}, {5, ""},   {32767, ""}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(first().GetData(index).toString(), QString::fromUtf8(expected)) << index;
}

TEST_F(ItemData, WritingACommonValueChangesItForEveryItem)
{
    // Index 3 is Region, a common value, so the second item reads the new text too. Index 1
    // belongs to the item alone, and a write to index 9, past both sets, is dropped without an
    // error.
    first().SetData(3, Value("South"));
    EXPECT_EQ(second().GetData(3).toString(), QStringLiteral("South"));
    second().SetData(1, Value("Holland"));
    EXPECT_EQ(second().GetData(1).toString(), QStringLiteral("Holland"));
    EXPECT_EQ(first().GetData(1).toString(), QStringLiteral("Belgium"));
    second().SetData(9, Value("nowhere"));
    EXPECT_EQ(second().GetData(9).toString(), QString());
}

TEST_F(ItemData, FewerCommonValuesThanFieldsRaiseOutOfRange)
{
    // Two common fields remain but one value. Index 4 is therefore a known field without a value
    // (4 - 3 = 1, past the single entry) and raises an error, unlike index 5, which is no field at
    // all.
    list.CommonRoleValues = KelCheckList::SplitPackedList(QStringLiteral("North"));
    EXPECT_EQ(raised([&] { first().GetData(4); }).number(), KelErrors::SubscriptOutOfRange);
    EXPECT_EQ(raised([&] { first().SetData(4, Value("x")); }).number(), KelErrors::SubscriptOutOfRange);
}

TEST_F(ItemData, FieldNamesResolveCommonFieldsFirst)
{
    // Letter case is ignored and common fields win: DESC gives 4, not 1. Text that reads as a
    // number is taken as the index itself, so "2" gives 2 and "1.0" gives 1. An unknown name gives
    // -1.
    list.Visible_Fields = KelCheckList::SplitPackedList(packed({"DESC", "2", "region", "missing", "1.0"}));
    list.KeyFields = KelCheckList::SplitPackedList(QStringLiteral("Code"));
    // The index arrays are worked out from the names here, so this has to run again after
    // Visible_Fields or KeyFields change.
    list.InitIndexes();
    EXPECT_TRUE(list.Visible_FieldsIndex == array({4, 2, 3, -1, 1}));
    EXPECT_TRUE(list.KeyFieldsIndex == array({0}));
}

TEST_F(ItemData, KeysMatchAsTextWithTheirLetterCase)
{
    list.KeyFields = KelCheckList::SplitPackedList(QStringLiteral("code"));
    list.InitIndexes();
    // A key is an array with one value for each key field. Another letter case, a surplus value or
    // the bare value without its array finds nothing.
    EXPECT_EQ(list.GetItem(array({"NL"})), &second());
    EXPECT_EQ(list.GetItem(array({"nl"})), nullptr);
    EXPECT_EQ(list.GetItem(array({"NL", "x"})), nullptr);
    EXPECT_EQ(list.GetItem(Value("NL")), nullptr);
    // Positions count from 1, so 2 is the Netherlands; 0 and 3 lie outside the two items and give
    // an empty key.
    EXPECT_TRUE(list.GetKey(2) == array({"NL"}));
    EXPECT_TRUE(list.GetKey(0).isEmpty());
    EXPECT_TRUE(list.GetKey(3).isEmpty());
    EXPECT_TRUE(list.GetItemKey(nullptr).isEmpty());

    EXPECT_TRUE(list.CheckedKeys().isEmpty());
    second().CurrentChecked = true;
    // The result is an array of keys, each an array itself, even when a single item with one key
    // field is checked.
    EXPECT_TRUE(list.CheckedKeys() == array({array({"NL"})}));
}

TEST(PackedList, EmptyTextIsOneEmptyValue)
{
    // Empty text splits into one empty value, not into none, and empty parts between others keep
    // their place, so positions in packed lists that belong together stay aligned.
    EXPECT_TRUE(KelCheckList::SplitPackedList(QString()) == array({""}));
    EXPECT_TRUE(KelCheckList::SplitPackedList(packed({"a", "", "b"})) == array({"a", "", "b"}));
}

// ---- SetRoleList -------------------------------------------------------------------------------

struct DefinitionCase
{
    const char* label;
    std::vector<Role> roles;
    // The count announced to the view, which may differ from the number of roles passed.
    int roleCount;
    bool accepted;
};

Role withType(Role r, const char* type)
{
    r.type = QString::fromUtf8(type);
    return r;
}

class Definition : public CheckViewTest, public ::testing::WithParamInterface<DefinitionCase>
{
};

TEST_P(Definition, NeedsOneViewRoleAndAnEditRole)
{
    const DefinitionCase& c = GetParam();
    view->setRoleCount(c.roleCount);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    ValueList list;
    for (const Role& r : c.roles)
        list.push_back(r.toValue());
    EXPECT_EQ(view->SetRoleList(Value(list)), c.accepted);
    // A refusal clears the announced count, so a host has to set it again before another attempt.
    EXPECT_EQ(view->RoleCount(), c.accepted ? c.roleCount : 0);
}

// Accepted are definitions with exactly one VIEW role, in any letter case, at least one role of
// another type, and as many roles as announced. A type such as "other" counts as an edit role.
INSTANTIATE_TEST_SUITE_P(
    Roles, Definition,
    ::testing::Values(
        DefinitionCase{"view_and_edit", {Markets::main(), Markets::edit()}, 2, true},
        DefinitionCase{"view_in_lower_case", {withType(Markets::main(), "view"), Markets::edit()}, 2, true},
        DefinitionCase{"any_other_type_edits",
                       {withType(Markets::main(), "View"), withType(Markets::edit(), "other")},
                       2,
                       true},
        DefinitionCase{"two_views", {Markets::main(), withType(Markets::edit(), "VIEW")}, 2, false},
        DefinitionCase{"no_view", {withType(Markets::main(), "EDIT"), Markets::edit()}, 2, false},
        DefinitionCase{"only_a_view", {Markets::main()}, 1, false},
        DefinitionCase{"count_differs", {Markets::main(), Markets::edit()}, 3, false}),
    CaseLabel());

TEST_F(CheckViewTest, RoleFieldsAreReadByTheirConversions)
{
    Role edit = Markets::edit();
    // Text that is no number becomes priority 0 and does not refuse the definition, whereas "3" in
    // the other role is read as 3.
    edit.priority = "high";
    edit.withDisplayOrder = false;
    edit.oneOrMany = "1";
    edit.radio = "True";
    edit.inCombo = 0;
    Role second = Markets::edit();
    second.name = QStringLiteral("Second");
    second.priority = "3";
    view->setRoleCount(3);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    ASSERT_TRUE(view->SetRoleList(roles({Markets::main(), edit, second})));
    KelCheckList* e = list("Edit");
    EXPECT_EQ(e->Priority, 0);
    EXPECT_EQ(e->DisplayOrder, 0);
    EXPECT_EQ(e->One_Or_Many, 1);
    EXPECT_TRUE(e->Radio_List);
    EXPECT_FALSE(e->In_Combo);
    EXPECT_EQ(list("Second")->Priority, 3);
    EXPECT_EQ(list("Main")->DisplayOrder, 1);
    EXPECT_EQ(list("Main")->Mode, 0);
    // The lists point to the one view list, and the view list points to itself.
    EXPECT_EQ(e->ViewCheckList, list("Main"));
    EXPECT_EQ(list("Main")->ViewCheckList, list("Main"));
}

TEST_F(CheckViewTest, UnreadableRoleFieldsRefuseTheDefinition)
{
    Role shortRole = Markets::edit();
    Value shortArray = shortRole.toValue();
    // Keeps the leading values and cuts off the rest, so the role lacks its last fields.
    shortArray.redimPreserve(0, 15);
    Role nullName = Markets::edit();
    Role badCount = Markets::edit();
    // 40000 is above 32767, the top of a signed 16-bit integer; the definition is refused instead
    // of the number being wrapped.
    badCount.oneOrMany = 40000;
    Role badFlag = Markets::edit();
    badFlag.readOnly = "perhaps";

    for (const Value& edit : {shortArray, badCount.toValue(), badFlag.toValue()}) {
        // Set anew in each round because the refusal before it left the count at 0.
        view->setRoleCount(2);
        EXPECT_FALSE(view->SetRoleList(array({Markets::main().toValue(), edit})));
        EXPECT_EQ(view->RoleCount(), 0);
    }
    Value withNull = nullName.toValue();
    withNull[0] = Value::null();
    view->setRoleCount(2);
    EXPECT_FALSE(view->SetRoleList(array({Markets::main().toValue(), withNull})));
    view->setRoleCount(2);
    EXPECT_FALSE(view->SetRoleList(Value("not an array")));
    EXPECT_EQ(view->RoleCount(), 0);
}

TEST_F(CheckViewTest, RolesAreFoundByPositionOrName)
{
    Role named2 = Markets::edit();
    named2.name = QStringLiteral("2");
    view->setRoleCount(3);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    // The role named "2" stands first and Main second, so looking up "2" can tell a position from
    // a name. The position wins and Main is returned.
    ASSERT_TRUE(view->SetRoleList(roles({named2, Markets::main(), Markets::edit()})));
    EXPECT_EQ(view->RoleList(Value(0)), nullptr);
    EXPECT_EQ(view->RoleList(Value(4)), nullptr);
    EXPECT_EQ(view->RoleList(Value("main"))->Name, QStringLiteral("Main"));
    EXPECT_EQ(view->RoleList(Value("2"))->Name, QStringLiteral("Main"));
    EXPECT_EQ(view->RoleList(Value("nothing")), nullptr);
    // -1 sets an unknown list apart from a list with nothing checked.
    EXPECT_EQ(view->CheckedCount(QStringLiteral("nothing")), -1);
    EXPECT_TRUE(view->CheckedKeys(QStringLiteral("nothing")).isEmpty());
}

} // namespace
