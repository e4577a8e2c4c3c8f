/*
 * Follows changed marks from a KelCheckView into the database and checks what is left when a save
 * fails. SaveList first applies the priorities, then opens a transaction, sends the removals and
 * additions list by list, and commits. An item's OriginalChecked stands for what the database
 * holds and CurrentChecked for the user's mark; a difference between them is what gets written,
 * and the two are made equal only after success. Statement counts and injected faults pin down
 * each step, alone and inside a host's transaction.
 */
#include "CaseLabel.h"
#include "CheckViewFixture.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"

namespace {

class Saving : public CheckViewTest
{
protected:
    // A running total, so tests compare two readings.
    int requests() { return db().faultSeam().requestsSeen(); }

    // No transaction is left open on the connection.
    void expectNoTransaction()
    {
        // With a transaction still open this commit would succeed. It is a request itself, so it
        // has to stay outside any stretch whose requests are counted.
        EXPECT_FALSE(db().ExecuteSQL(QStringLiteral("COMMIT TRANSACTION")));
        EXPECT_EQ(db().LastErrorCode(), KelDb::NoTransaction);
    }

    // Document 1001 (BE in use, FR, NL): NL removed, DE and UK added. Five statements: begin,
    // the removal, the two additions, commit.
    void changeMarkets()
    {
        ASSERT_TRUE(setUpMarkets(1001));
        // A single key value will do here, whereas GetItem() wants it wrapped in an array.
        ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("NL"), false));
        ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
        ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("UK"), true));
    }

    const QStringList before{"BE", "FR", "NL"};
    const QStringList after{"BE", "DE", "FR", "UK"};
};

TEST_F(Saving, WritesTheChangedMarksAndNothingMore)
{
    changeMarkets();
    const int start = requests();
    ASSERT_TRUE(view->SaveList());
    // One begin, one removal, two additions and one commit make five; BE and FR did not change and
    // cost nothing.
    EXPECT_EQ(requests() - start, 5);
    EXPECT_EQ(marketsOf(1001), after);
    EXPECT_EQ(column(QStringLiteral("SELECT U_Code FROM Vob_SampleDoc_Logistic_Markets "
                                    "WHERE SD_code = 1001 AND LMK_code = 'DE'")),
              QStringList({"1"}));
    // With both marks equal again, the second save below finds no difference to write.
    for (const auto& i : list("Edit")->Items())
        EXPECT_EQ(i->OriginalChecked, i->CurrentChecked);
    expectNoTransaction();

    // Nothing changed since: begin and commit only.
    const int again = requests();
    EXPECT_TRUE(view->SaveList());
    EXPECT_EQ(requests() - again, 2);
    EXPECT_EQ(marketsOf(1001), after);
    EXPECT_EQ(view->BusyDepth(), 0);
}

TEST_F(Saving, NotConnectedSendsNothing)
{
    // Changes are pending, so the silence below comes from the lost connection and not from having
    // nothing to save.
    changeMarkets();
    db().Disconnect();
    const int start = requests();
    EXPECT_FALSE(view->SaveList());
    EXPECT_EQ(requests(), start);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Saving, RemovalsComeBeforeAdditionsListByList)
{
    // A second edit list over the same markets with the same priority, so applying the priorities
    // takes no mark from either list.
    Role other = Markets::edit();
    other.name = QStringLiteral("Other");
    view->setRoleCount(3);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    view->setLink_Key_Fields(QStringLiteral("LMK_code"));
    ASSERT_TRUE(view->SetRoleList(roles({Markets::main(), Markets::edit(), other})) && view->LoadList());
    KelCheckList* edit = list("Edit");
    KelCheckList* second = list("Other");
    // The additions are marked before the removals, so the order recorded below comes from
    // SaveList and not from the order of marking.
    edit->GetItem(array({"DE"}))->CurrentChecked = true;
    edit->GetItem(array({"NL"}))->CurrentChecked = false;
    second->GetItem(array({"UK"}))->CurrentChecked = true;
    second->GetItem(array({"FR"}))->CurrentChecked = false;

    QStringList order;
    // The handler answers through the reference saved, which the view reads once the signal
    // returns. A queued call would come too late, hence the direct connection.
    QObject::connect(
        view.get(), &KelCheckView::ItemSave, view.get(),
        [&](KelItemInfo* i, bool& saved) {
            order << i->CheckList->Name + QLatin1Char(' ') + (i->CurrentChecked ? "+" : "-") +
                         i->GetData(0).toString();
            // Tells the view that the host has written the item, so no statement is sent for it.
            saved = true;
        },
        Qt::DirectConnection);
    const int start = requests();
    ASSERT_TRUE(view->SaveList());
    EXPECT_EQ(order, QStringList({"Edit -NL", "Edit +DE", "Other -FR", "Other +UK"}));
    EXPECT_EQ(requests() - start, 2) << "a host that writes the items itself leaves begin and commit";
    EXPECT_EQ(marketsOf(1001), before);
    // The host's answer counts as a successful write: the mark becomes the stored state although
    // the table was not touched.
    EXPECT_TRUE(second->GetItem(array({"UK"}))->OriginalChecked);
}

TEST_F(Saving, AnItemTheDatabaseRefusesUndoesTheWholeSave)
{
    // Belgium is in use for document 1001: the database refuses its removal.
    ASSERT_TRUE(setUpMarkets(1001));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
    // The removal of BE goes out before the addition of DE, and its refusal keeps DE out of the
    // table as well.
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("BE"), false));
    EXPECT_FALSE(view->SaveList());
    EXPECT_EQ(marketsOf(1001), before);
    expectNoTransaction();
    // Both still show what the database holds: BE linked, DE not.
    EXPECT_TRUE(item("Edit", "BE")->OriginalChecked);
    EXPECT_FALSE(item("Edit", "DE")->OriginalChecked);

    // The marks stay as the user left them, so the next save sends the same changes.
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("BE"), true));
    // BE is checked again and so equals its stored state; the addition of DE is the only change
    // left.
    EXPECT_TRUE(view->SaveList());
    EXPECT_EQ(marketsOf(1001), QStringList({"BE", "DE", "FR", "NL"}));
}

TEST_F(Saving, AnEmptyCheckRequestCannotBeSaved)
{
    ASSERT_TRUE(setUpMarkets(1001));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("NL"), false));
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
    // Without this text DE cannot be added. The save fails as a whole, so the removal of NL is not
    // kept either.
    list("Edit")->RequestCheck.clear();
    EXPECT_FALSE(view->SaveList());
    EXPECT_EQ(marketsOf(1001), before);
    expectNoTransaction();
}

TEST_F(Saving, NestsInsideTheHostsNamedTransaction)
{
    changeMarkets();
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("BEGIN TRAN UpdateItem")));
    // The list's own begin and commit lie inside the host's transaction; its rows become permanent
    // with the host's commit.
    ASSERT_TRUE(view->SaveList());
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("COMMIT TRAN UpdateItem")));
    EXPECT_EQ(marketsOf(1001), after);
    expectNoTransaction();
}

TEST_F(Saving, TheHostsRollbackTakesTheListWithIt)
{
    changeMarkets();
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("BEGIN TRAN UpdateItem")));
    // The inner commit succeeds but settles nothing: the host's rollback still removes the list's
    // rows.
    ASSERT_TRUE(view->SaveList());
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("ROLLBACK TRAN UpdateItem")));
    EXPECT_EQ(marketsOf(1001), before);
    expectNoTransaction();
}

// ---- a failure at each statement ---------------------------------------------------------------

struct FaultCase
{
    const char* label;
    // Position of the failing request, counted from 0 at the call of failRequest: 0 begin, 1
    // removal of NL, 2 and 3 the additions, 4 commit.
    int statement;
    // True when the host has a transaction open with a row of its own in it.
    bool nested;
};

class FailedStatement : public Saving, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(FailedStatement, LeavesNothingChanged)
{
    const FaultCase& c = GetParam();
    changeMarkets();
    if (c.nested) {
        ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("BEGIN TRAN InsertItem")));
        // The host's own row, which shows that the list's rollback takes the host's work along.
        ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("INSERT INTO Logistic_Markets (LMK_code, Language_code, "
                                                   "LMK_desc) VALUES ('PT', 'E', 'Portugal')")));
    }
    // Comes after the host's two statements, so that the same numbers fit the nested and the plain
    // cases.
    db().faultSeam().failRequest(c.statement, 50000);
    EXPECT_FALSE(view->SaveList());
    if (c.nested) {
        // The host treats the failure as its own and rolls back; the list's rollback already
        // ended the transaction, so the host's finds none.
        db().ExecuteSQL(QStringLiteral("ROLLBACK TRAN InsertItem"));
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Logistic_Markets WHERE LMK_code = 'PT'")),
                  QStringList({"0"}));
    }
    EXPECT_EQ(marketsOf(1001), before);
    expectNoTransaction();
    // The busy state has to be released on the failing path too.
    EXPECT_EQ(view->BusyDepth(), 0);
    // NL still counts as stored although its mark is off. Had OriginalChecked moved with the
    // failed save, the retry below would see no difference and skip the removal.
    for (const char* key : {"BE", "FR", "NL"})
        EXPECT_TRUE(item("Edit", key)->OriginalChecked) << key;
    for (const char* key : {"DE", "UK"})
        EXPECT_FALSE(item("Edit", key)->OriginalChecked) << key;

    // Nothing was lost: the same changes go through once the fault is gone.
    db().faultSeam().clear();
    EXPECT_TRUE(view->SaveList());
    EXPECT_EQ(marketsOf(1001), after);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, FailedStatement,
    ::testing::Values(FaultCase{"begin", 0, false}, FaultCase{"removal", 1, false},
                      FaultCase{"first_addition", 2, false}, FaultCase{"second_addition", 3, false},
                      FaultCase{"commit", 4, false}, FaultCase{"begin_nested", 0, true},
                      FaultCase{"removal_nested", 1, true}, FaultCase{"first_addition_nested", 2, true},
                      FaultCase{"second_addition_nested", 3, true}, FaultCase{"commit_nested", 4, true}),
    CaseLabel());

TEST_F(Saving, ALostConnectionAtCommitWritesNothing)
{
    changeMarkets();
    // Request 4 is the commit. The connection itself is gone here, so the result can be read only
    // after connecting again.
    db().faultSeam().failRequest(4, KelDb::ConnectionLost);
    EXPECT_FALSE(view->SaveList());
    ASSERT_TRUE(database->connect(db()));
    EXPECT_EQ(marketsOf(1001), before);
}

// ---- priorities --------------------------------------------------------------------------------

// Edit lists over every market of document 1003 (none linked yet), one per priority given.
class Priorities : public Saving
{
protected:
    // Builds the view role and lists L1, L2 and so on, then loads them. For {1, 1, 2} that makes
    // Main and three edit lists, and a role count of 4.
    void define(std::initializer_list<int> priorities)
    {
        std::vector<Role> list{Markets::main()};
        int n = 0;
        for (int p : priorities) {
            Role r = Markets::edit();
            r.name = QStringLiteral("L%1").arg(++n);
            r.priority = p;
            list.push_back(r);
        }
        view->setRoleCount(int(list.size()));
        view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
        view->setCalling_Key_Values(packed({"1003", "E", "2"}));
        view->setLink_Key_Fields(QStringLiteral("LMK_code"));
        ValueList values;
        for (const Role& r : list)
            values.push_back(r.toValue());
        // The lists have to exist before LoadList can fill them, so a refused definition stops
        // here.
        ASSERT_TRUE(view->SetRoleList(Value(values)) && view->LoadList());
    }

    void check(const char* listName, const char* key)
    {
        ASSERT_TRUE(view->SetItemState(QString::fromUtf8(listName), Value(key), true)) << listName << key;
    }
};

TEST_F(Priorities, TheLowestPriorityKeepsTheKey)
{
    // L1 and L2 share the lowest number and both keep DE. L3 loses DE but keeps UK, which no list
    // of lower number has checked.
    define({1, 1, 2});
    for (const char* l : {"L1", "L2", "L3"})
        check(l, "DE");
    check("L3", "UK");
    EXPECT_TRUE(view->ApplyPriority());
    EXPECT_EQ(checked("L1"), QStringList({"DE"}));
    EXPECT_EQ(checked("L2"), QStringList({"DE"}));
    EXPECT_EQ(checked("L3"), QStringList({"UK"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Priorities, AboveTheCeilingEveryListLosesTheKey)
{
    // Even the lower of the two, 10000, is too high to win a key, so DE is left in neither list.
    define({10000, 10001});
    check("L1", "DE");
    check("L2", "DE");
    EXPECT_TRUE(view->ApplyPriority());
    EXPECT_EQ(checked("L1"), QStringList());
    EXPECT_EQ(checked("L2"), QStringList());
}

TEST_F(Priorities, ARefusedChangeStopsTheSaveBeforeItBegins)
{
    define({1, 2});
    // As a radio list for one item, L2 refuses to give up DE, its only mark, when L1 claims the
    // key.
    list("L2")->One_Or_Many = 1;
    list("L2")->Radio_List = true;
    check("L1", "DE");
    check("L2", "DE");
    const int start = requests();
    EXPECT_FALSE(view->SaveList());
    // The priorities run before the begin, so a refusal costs no request and leaves nothing to
    // roll back.
    EXPECT_EQ(requests(), start);
    EXPECT_EQ(boxes.texts(), QStringList({"Applying priority failed."}));
    EXPECT_EQ(checked("L2"), QStringList({"DE"}));
    EXPECT_EQ(marketsOf(1003), QStringList());
}

// A market in use keeps its mark in a list of higher priority, and every other change is saved.
TEST_F(Priorities, AMarketInUseIsNotTakenAway)
{
    define({1, 2});
    check("L1", "DE");
    check("L1", "UK");
    check("L2", "DE");
    // A read-only item that is already stored is passed over without counting as a refusal. L2's
    // DE shows no difference either, so the save writes just the two additions of L1.
    item("L2", "DE")->ReadOnly = true;
    item("L2", "DE")->OriginalChecked = true; // the database holds it, in use
    EXPECT_TRUE(view->SaveList());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(checked("L2"), QStringList({"DE"}));
    EXPECT_EQ(marketsOf(1003), QStringList({"DE", "UK"}));
}

// The host that applies the priorities before it saves sees their message once, and one run that
// refuses several changes shows it once.
TEST_F(Priorities, TheRefusalIsShownOnce)
{
    define({1, 2, 3});
    // L2 and L3 both refuse to give up DE, which makes two refusals in one run.
    for (const char* l : {"L2", "L3"}) {
        list(l)->One_Or_Many = 1;
        list(l)->Radio_List = true;
    }
    for (const char* l : {"L1", "L2", "L3"})
        check(l, "DE");
    EXPECT_FALSE(view->ApplyPriority());
    EXPECT_EQ(boxes.texts(), QStringList({"Applying priority failed."}));
    // Applies the priorities again and is refused again, but stays quiet because the host's own
    // call has just shown the message. That silence lasts for one save.
    EXPECT_FALSE(view->SaveList());
    EXPECT_EQ(boxes.texts().size(), 1);
    // A later save on its own reports its refusals again.
    EXPECT_FALSE(view->SaveList());
    EXPECT_EQ(boxes.texts().size(), 2);
}

TEST_F(Priorities, KeysOfDifferentLengthsCannotBeCompared)
{
    define({1, 2});
    // L2 now has keys of two values and L1 of one. Such keys make ApplyPriority fail instead of
    // being taken for different items.
    list("L2")->KeyFields = KelCheckList::SplitPackedList(packed({"LMK_code", "LMK_desc"}));
    // Without this, the list would go on using the index of the single key field.
    list("L2")->InitIndexes();
    check("L1", "DE");
    list("L2")->GetItem(array({"DE", "Germany"}))->CurrentChecked = true;
    EXPECT_FALSE(view->ApplyPriority());
}

TEST_F(Priorities, MarksTheyRemoveStayRemovedAfterAFailedSave)
{
    define({1, 2});
    check("L1", "DE");
    check("L2", "DE");
    // Statements: begin, the addition of L1, commit; L2 never held DE, so it writes nothing.
    db().faultSeam().failRequest(1, 50000);
    EXPECT_FALSE(view->SaveList());
    // The failed save undoes the database work but not the marks the priorities removed, so the
    // retry writes DE once, for L1.
    EXPECT_EQ(checked("L2"), QStringList());
    EXPECT_EQ(marketsOf(1003), QStringList());
    db().faultSeam().clear();
    EXPECT_TRUE(view->SaveList());
    EXPECT_EQ(marketsOf(1003), QStringList({"DE"}));
    // One row, with the user code that define() passes as the third calling key value.
    EXPECT_EQ(
        column(QStringLiteral("SELECT U_Code FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = 1003")),
        QStringList({"2"}));
}

} // namespace
