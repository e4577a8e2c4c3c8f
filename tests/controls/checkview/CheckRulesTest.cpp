/*
 * Checks which changes of a mark a check list accepts, and how accepted changes spread from the
 * edit list to the view list. The table tests call ChangeItemValue on the edit list itself, with
 * the list's rules set by hand; the other tests go through the view, which finds the list and item
 * by name and key. Each test first loads the markets of a sample document, since the items and
 * their starting marks come from the database. Results are compared as sorted keys of the checked
 * items.
 */
#include "CaseLabel.h"
#include "CheckViewFixture.h"

namespace {

// The markets of document 1003 (none linked yet): the edit list holds BE, DE, ES, FR, LU, NL, UK.
struct RuleCase
{
    const char* label;
    // 0 allows only unchecking, 1 allows one mark at a time, and other values such as 2 or 7 set
    // no limit.
    short oneOrMany;
    // Used together with a limit of one: a new check then moves the mark instead of being refused.
    bool radio;
    bool listReadOnly;
    std::vector<const char*> checkedBefore;
    // Items that refuse the user but can still be changed by the host.
    std::vector<const char*> readOnlyItems;
    const char* target;
    bool value;
    // True for a change made by the host, false for one made by the user.
    bool internal;
    bool accepted;
    // The complete set of marks, so a change to an item other than the target is noticed too.
    std::vector<const char*> checkedAfter;
};

// Sorted like the fixture's checked(), so a row may list its keys in any order.
QStringList texts(const std::vector<const char*>& list)
{
    QStringList result;
    for (const char* t : list)
        result << QString::fromUtf8(t);
    result.sort();
    return result;
}

// The database and the view are built anew for each row, so the rules and marks set by one row
// cannot reach the next.
class CheckRules : public CheckViewTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(CheckRules, DecideEveryChange)
{
    // Document 1003 starts without marks, so the row alone decides what is checked.
    const RuleCase& c = GetParam();
    ASSERT_TRUE(setUpMarkets(1003));
    KelCheckList* edit = list("Edit");
    // Overrides what the role gave the list; this has to happen before the change is tried.
    edit->One_Or_Many = c.oneOrMany;
    edit->Radio_List = c.radio;
    edit->ReadOnly = c.listReadOnly;
    // Set on the item directly, past the rules. This is how a row can start with two marks in a
    // list that allows one.
    for (const char* key : c.checkedBefore)
        item("Edit", key)->CurrentChecked = true;
    for (const char* key : c.readOnlyItems)
        item("Edit", key)->ReadOnly = true;

    EXPECT_EQ(edit->ChangeItemValue(item("Edit", c.target), c.value, c.internal), c.accepted);
    // A refused change must leave the marks as they were, so this is compared in both cases.
    EXPECT_EQ(checked("Edit"), texts(c.checkedAfter));
}

// The read-only flags hold back the user only, while the limits bind the host as well. With a
// radio list, checking NL takes the mark from BE, but not if BE is read-only: then the move fails
// even for the host. The only mark of a radio list cannot be removed, but one of two can.
INSTANTIATE_TEST_SUITE_P(
    Marks, CheckRules,
    ::testing::Values(
        RuleCase{"free_checks", 2, false, false, {"BE"}, {}, "NL", true, false, true, {"BE", "NL"}},
        RuleCase{"free_unchecks", 2, false, false, {"BE", "NL"}, {}, "BE", false, false, true, {"NL"}},
        RuleCase{
            "any_other_rule_is_free", 7, false, false, {"BE"}, {}, "NL", true, false, true, {"BE", "NL"}},
        RuleCase{
            "remove_only_refuses_a_check", 0, false, false, {"BE"}, {}, "NL", true, false, false, {"BE"}},
        RuleCase{"remove_only_takes_an_uncheck", 0, false, false, {"BE"}, {}, "BE", false, false, true, {}},
        RuleCase{"remove_only_binds_the_host_too", 0, false, false, {}, {}, "NL", true, true, false, {}},
        RuleCase{"one_takes_the_first", 1, false, false, {}, {}, "NL", true, false, true, {"NL"}},
        RuleCase{"one_refuses_a_second", 1, false, false, {"BE"}, {}, "NL", true, false, false, {"BE"}},
        RuleCase{"one_takes_the_checked_again", 1, false, false, {"BE"}, {}, "BE", true, false, true, {"BE"}},
        RuleCase{"one_unchecks", 1, false, false, {"BE"}, {}, "BE", false, false, true, {}},
        RuleCase{"radio_moves_the_mark", 1, true, false, {"BE"}, {}, "NL", true, false, true, {"NL"}},
        RuleCase{"radio_keeps_its_only_mark", 1, true, false, {"BE"}, {}, "BE", false, false, false, {"BE"}},
        RuleCase{
            "radio_unchecks_one_of_two", 1, true, false, {"BE", "NL"}, {}, "BE", false, false, true, {"NL"}},
        RuleCase{"radio_cannot_move_a_read_only_mark",
                 1,
                 true,
                 false,
                 {"BE"},
                 {"BE"},
                 "NL",
                 true,
                 true,
                 false,
                 {"BE"}},
        RuleCase{
            "read_only_item_refuses_the_user", 2, false, false, {}, {"NL"}, "NL", true, false, false, {}},
        RuleCase{
            "read_only_item_takes_the_host", 2, false, false, {}, {"NL"}, "NL", true, true, true, {"NL"}},
        RuleCase{
            "read_only_list_refuses_the_user", 2, false, true, {"BE"}, {}, "BE", false, false, false, {"BE"}},
        RuleCase{"read_only_list_takes_the_host", 2, false, true, {"BE"}, {}, "BE", false, true, true, {}}),
    CaseLabel());

// Asked as the host and without a read-only flag, so the missing item is the only reason left to
// refuse.
TEST_F(CheckViewTest, NoItemIsRefused)
{
    ASSERT_TRUE(setUpMarkets(1003));
    EXPECT_FALSE(list("Edit")->ChangeItemValue(nullptr, true, true));
}

TEST_F(CheckViewTest, UnCheckAllKeepsMarketsInUse)
{
    // Document 1001 is in use in Belgium: that mark cannot be removed, not even by the host.
    ASSERT_TRUE(setUpMarkets(1001));
    // Field 2 is "Used", the third of the loaded fields; an "X" there marks a market in use.
    for (const auto& i : list("Edit")->Items())
        i->ReadOnly = i->GetData(2).toString() == QLatin1String("X");
    EXPECT_EQ(checked("Edit"), QStringList({"BE", "FR", "NL"}));
    // List names are found whatever their case. The call succeeds although BE keeps its mark.
    EXPECT_TRUE(view->UnCheckAll(QStringLiteral("edit")));
    EXPECT_EQ(checked("Edit"), QStringList({"BE"}));
    EXPECT_EQ(checked("Main"), QStringList({"BE"}));
    EXPECT_FALSE(view->UnCheckAll(QStringLiteral("Main")));
    EXPECT_FALSE(view->UnCheckAll(QStringLiteral("none")));
}

// A bare value and an array of one both serve as a key.
TEST_F(CheckViewTest, SetItemStateFindsTheItemByKey)
{
    ASSERT_TRUE(setUpMarkets(1003));
    // The change below still succeeds, so SetItemState acts with the host's rights.
    item("Edit", "NL")->ReadOnly = true;
    EXPECT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("NL"), true));
    EXPECT_TRUE(view->SetItemState(QStringLiteral("EDIT"), array({"DE"}), true));
    EXPECT_EQ(checked("Edit"), QStringList({"DE", "NL"}));
    EXPECT_FALSE(view->SetItemState(QStringLiteral("Main"), Value("NL"), false));
    // The name of the list ignores case, but the key of an item does not.
    EXPECT_FALSE(view->SetItemState(QStringLiteral("Edit"), Value("nl"), false));
    EXPECT_FALSE(view->SetItemState(QStringLiteral("Nothing"), Value("NL"), false));
}

// Only accepted changes of the edit list are copied, and only while synchronising is on.
TEST_F(CheckViewTest, AcceptedChangesAreMirroredIntoTheViewList)
{
    ASSERT_TRUE(setUpMarkets(1001));
    EXPECT_EQ(checked("Main"), QStringList({"BE", "FR", "NL"}));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("FR"), false));
    EXPECT_EQ(checked("Main"), QStringList({"BE", "DE", "NL"}));

    // The new view item is made from the edit item's fields by name, and is not yet in the database.
    KelItemInfo* added = item("Main", "DE");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->Data == array({"DE", "Germany", ""}));
    EXPECT_FALSE(added->OriginalChecked);
    // BE, FR and NL were loaded and DE was added; FR is unchecked but its item stays.
    EXPECT_EQ(list("Main")->Count(), 4);

    // From here the edit list still takes the check, but no item for UK appears in the view list.
    view->setSynchronize_View(false);
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("UK"), true));
    EXPECT_EQ(item("Main", "UK"), nullptr);
}

// Undo goes back to the marks as loaded; Init goes back to none at all.
TEST_F(CheckViewTest, UndoAndInitResetTheMarks)
{
    ASSERT_TRUE(setUpMarkets(1001));
    // One mark added and one removed, so that Undo has to work in both directions.
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("NL"), false));
    EXPECT_TRUE(view->Undo());
    EXPECT_EQ(checked("Edit"), QStringList({"BE", "FR", "NL"}));
    // The view item added by the change was not in the database: undone, it is unchecked.
    EXPECT_EQ(checked("Main"), QStringList({"BE", "FR", "NL"}));

    // The edit list keeps its seven markets without marks, whereas the view list is emptied.
    view->Init();
    EXPECT_EQ(checked("Edit"), QStringList());
    EXPECT_EQ(list("Edit")->Count(), 7);
    EXPECT_EQ(list("Main")->Count(), 0);
}

} // namespace
