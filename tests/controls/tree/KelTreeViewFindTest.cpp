/*
 * Exercises the ways of reaching a node: walking loaded nodes, searching a cursor, running SQL
 * find requests that return paths of IDs, following a row of a grid cursor, and restoring the
 * selection after a refresh. Find and FindSQL build a list of hits and select the first, and
 * FindNext steps through that list. Levels that are not there yet are loaded on the way down to a
 * hit. The shared base fixture records the clicked texts, which shows that a hit is reported to
 * the host like a click.
 */
#include "TreeFixture.h"

#include "platform/db/KelDb.h"

#include <QSignalSpy>

namespace {

class FindFixture : public TreeFixture
{
protected:
    // The default argument lets gtest create the fixture without parameters, while a derived one
    // can still pass database options.
    explicit FindFixture(TestDatabase::Options options = {}) : TreeFixture(options) {}

    void SetUp() override
    {
        TreeFixture::SetUp();
        QObject::connect(tree.get(), &KelTreeView::NodeClick, tree.get(),
                         [this](TreeNode* n) { clicked << n->text(); });
    }

    // Gives an empty text when nothing is selected, so a missing selection fails a comparison
    // instead of reading through null.
    QString selectedText() const { return tree->SelectedItem() ? tree->SelectedItem()->text() : QString(); }

    QStringList clicked;
};

// Host-added nodes: Paris (Paris North), Lyon (Paris).
class FindWalk : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        tree->setLevels(2);
        TreeNode* paris = tree->AddNode(nullptr, Value(1), QStringLiteral("Paris"));
        tree->AddNode(paris, Value(11), QStringLiteral("Paris North"));
        TreeNode* lyon = tree->AddNode(nullptr, Value(2), QStringLiteral("Lyon"));
        tree->AddNode(lyon, Value(21), QStringLiteral("Paris"));
    }
};

TEST_F(FindWalk, TheTextElementMatchesWholeTextsIgnoringCase)
{
    // With 2 as the second argument the whole text has to match, so Paris North is skipped and the
    // hits are the nodes with IDs 1 and 21.
    EXPECT_TRUE(tree->Find(Value("paris"), 2, nullptr, -1));
    EXPECT_EQ(selectedText(), QStringLiteral("Paris"));
    EXPECT_EQ(tree->SelectedItem()->level(), 0);
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(1));
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(21));
    EXPECT_EQ(clicked, (QStringList{"Paris", "Paris"}));
    EXPECT_FALSE(tree->FindNext());
    EXPECT_EQ(boxes.texts(), QStringList{"Not found"});
    EXPECT_FALSE(tree->FindNext()) << "past the end it stays there";
    // The index counts hits from 1 and names the one FindNext goes to, so 2 gives ID 21 again and
    // not the end of the list.
    tree->setFoundNodeInfoIndex(2);
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(21));
}

TEST_F(FindWalk, TheDisplayedTextMatchesAnywhere)
{
    // With -1 a part of the displayed text is enough, so there are three hits in tree order, 1, 11
    // and 21, and the fourth try fails.
    EXPECT_TRUE(tree->Find(Value("PARIS"), -1, nullptr, -1));
    EXPECT_TRUE(tree->FindNext());
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(21));
    EXPECT_FALSE(tree->FindNext());
}

TEST_F(FindWalk, ALevelOrAStartNodeNarrowsTheSearch)
{
    // On level 1 the top-level Paris is out, which leaves the one below Lyon.
    EXPECT_TRUE(tree->Find(Value("paris"), 2, nullptr, 1));
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(21));
    EXPECT_FALSE(tree->FindNext());
    boxes.clear();
    EXPECT_TRUE(tree->Find(Value("paris north"), 2, tree->Nodes(1), -1));
    EXPECT_EQ(tree->FoundNodeInfo()->IDValue(), Value(11));
}

TEST_F(FindWalk, NothingToFindShowsNothing)
{
    EXPECT_FALSE(tree->Find(Value(""), 2, nullptr, -1));
    EXPECT_FALSE(tree->Find(Value("Rome"), 2, nullptr, -1));
    EXPECT_TRUE(boxes.texts().isEmpty()) << "an empty found list gives no message";
    EXPECT_EQ(tree->FoundNodeInfo(), nullptr);
    // Without hits, setting an index has no effect, be it 0 or too large.
    tree->setFoundNodeInfoIndex(0);
    tree->setFoundNodeInfoIndex(5);
    EXPECT_EQ(tree->FoundNodeInfo(), nullptr);
}

// The demo set loaded on demand with a find request per level.
class FindDemo : public FindFixture
{
protected:
    explicit FindDemo(TestDatabase::Options options = {}) : FindFixture(options) {}

    void SetUp() override
    {
        FindFixture::SetUp();
        setUpDemo();
        tree->setFindRequests(list({"EXEC TreeDemo_Country_find $0$", "EXEC TreeDemo_Customer_find $0$",
                                    "EXEC TreeDemo_Request_find $0$"}));
        ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
        // Connected after the first load and filtered on LoadFind, so the list holds the find
        // requests alone. The host sees a request with $0$ still in it, before the search text is
        // filled in.
        QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                         [this](int& loadType, NodeInfoPtr, int level, Value& request, NodeInfoPtr) {
                             if (loadType == KelTreeView::LoadFind)
                                 findRequests << QStringLiteral("%1:%2").arg(level).arg(request.toString());
                         });
    }

    QStringList findRequests;
};

TEST_F(FindDemo, FindSqlReachesLevelsNotLoadedYet)
{
    // Level -1 runs the find requests of the three levels in turn, and each is reported with level
    // 0. Two hits share the text Colour card set, so the checks below tell them apart by their
    // parents.
    EXPECT_TRUE(tree->FindSQL(Value("colour"), -1));
    EXPECT_EQ(findRequests,
              (QStringList{"0:EXEC TreeDemo_Country_find $0$", "0:EXEC TreeDemo_Customer_find $0$",
                           "0:EXEC TreeDemo_Request_find $0$"}));
    // Brouwerij Van Damme's colour card set, loaded on the way down.
    EXPECT_EQ(selectedText(), QStringLiteral("Colour card set"));
    EXPECT_EQ(tree->SelectedItem()->parent()->text(), QStringLiteral("Brouwerij Van Damme"));
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(tree->SelectedItem()->parent()->text(), QStringLiteral("Peintures Dubois"));
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(selectedText(), QStringLiteral("Colour fan deck"));
    EXPECT_EQ(clicked, (QStringList{"Colour card set", "Colour card set", "Colour fan deck"}));
}

TEST_F(FindDemo, TheFindTextIsWrittenAsALiteral)
{
    // An apostrophe ends an SQL literal unless it is doubled, so this name would break the request
    // if it were pasted in as it stands.
    EXPECT_TRUE(tree->FindSQL(Value("Atelier O'Neil"), 1));
    EXPECT_EQ(selectedText(), QStringLiteral("Atelier O'Neil"));
    EXPECT_TRUE(tree->FindSQL(Value(""), 0)) << "an empty text still runs, as an empty literal";
    EXPECT_EQ(selectedText(), QStringLiteral("Belgium"));
}

TEST_F(FindDemo, APathThatLeadsNowhereIsPassedOver)
{
    // A row of the find request is a path of IDs from the top level down, and NULL ends it. The
    // row 'NL', 41 leads to Verf & Zo, while 'FR', 41 matches no customer and does not count as a
    // hit, so FindNext has nothing left.
    tree->setFindRequests(list({"SELECT 'FR', 41, NULL UNION ALL SELECT 'NL', 41, NULL", Value(), Value()}));
    EXPECT_TRUE(tree->FindSQL(Value("x"), 0));
    EXPECT_EQ(selectedText(), QStringLiteral("Verf & Zo")) << "41 is no customer of France";
    EXPECT_FALSE(tree->FindNext());
    EXPECT_EQ(boxes.texts(), QStringList{"Not found"});
}

TEST_F(FindDemo, RefreshBringsBackWhatWasOpenCheckedAndSelected)
{
    tree->setCheckboxes(true);
    tree->ExpandNode(top("France"));
    TreeNode* dubois = childByText(view(), top("France"), "Peintures Dubois");
    tree->ExpandNode(dubois);
    tree->ExpandNode(top("Belgium"));
    tree->SetNodeState(childByText(view(), top("Belgium"), "Antwerp Coatings"), KelTreeView::StateChecked,
                       true);
    // Belgium is now partly checked because of Antwerp Coatings alone, so it has to come back
    // unchecked once that customer is gone. It is also closed below, to see that Refresh does not
    // open a branch merely because it was loaded.
    tree->SetParentState(childByText(view(), top("Belgium"), "Antwerp Coatings"));
    tree->SetNodeState(top("Netherlands"), KelTreeView::StateChecked, true);
    top("Belgium")->setExpanded(false);
    tree->setSelectedItem(childByText(view(), dubois, "Wood stain kit"));
    // Drops the clicks so far, so the one entry expected below comes from Refresh selecting the
    // node again.
    clicked.clear();

    // Antwerp Coatings leaves the database before the refresh.
    ASSERT_TRUE(database.db().ExecuteSQL("DELETE FROM TreeDemo_Request WHERE Customer_ID = 12"));
    ASSERT_TRUE(database.db().ExecuteSQL("DELETE FROM TreeDemo_Customer WHERE Customer_ID = 12"));
    EXPECT_TRUE(tree->Refresh());

    EXPECT_TRUE(top("France")->expanded());
    // Looked up again, because a node pointer taken before Refresh cannot be relied on after the
    // reload.
    dubois = childByText(view(), top("France"), "Peintures Dubois");
    ASSERT_NE(dubois, nullptr);
    EXPECT_TRUE(dubois->expanded()) << "one path opens the whole branch";
    EXPECT_FALSE(top("Belgium")->expanded());
    EXPECT_EQ(tree->NodeInfo(top("Belgium"))->ml_State, KelTreeView::StateUnchecked)
        << "its checked child is gone";
    EXPECT_EQ(tree->NodeInfo(top("Netherlands"))->ml_State, KelTreeView::StateChecked);
    for (TreeNode* n = top("Netherlands")->child(); n; n = n->next())
        EXPECT_EQ(tree->NodeInfo(n)->ml_State, KelTreeView::StateChecked);
    EXPECT_EQ(selectedText(), QStringLiteral("Wood stain kit"));
    EXPECT_EQ(clicked, QStringList{"Wood stain kit"});
    EXPECT_EQ(tree->BusyDepth(), 0);
    EXPECT_EQ(tree->RedrawDepth(), 0);
}

TEST_F(FindDemo, RefreshWithoutASelectionSelectsNothing)
{
    tree->ExpandNode(top("France"));
    EXPECT_TRUE(tree->Refresh());
    EXPECT_TRUE(top("France")->expanded());
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(FindDemo, TheGridCursorsRowSelectsItsNode)
{
    tree->ExpandNode(top("France"));
    tree->ExpandNode(childByText(view(), top("France"), "Atelier O'Neil"));
    // The order by Request_ID fixes which request row 5 is. The key columns come after the text
    // here, so they are not the leading columns of the cursor.
    const int grid =
        database.db().OpenSQL("SELECT r.Request_Text, c.Country_Code, r.Customer_ID, r.Request_ID "
                              "FROM TreeDemo_Request r JOIN TreeDemo_Customer c "
                              "ON c.Customer_ID = r.Customer_ID ORDER BY r.Request_ID");
    ASSERT_GT(grid, 0);
    EXPECT_FALSE(tree->SelectNodeGridRequest(0, 2)) << "SQL grid requests";
    tree->setGridRequests(list({grid}));
    // The demo tree has levels 0 to 2, so level 3 is refused.
    EXPECT_FALSE(tree->SelectNodeGridRequest(0, 3));
    // Row 5 is request 3102, the wood stain kit of Peintures Dubois, not loaded yet.
    EXPECT_TRUE(tree->SelectNodeGridRequest(5, 2));
    EXPECT_EQ(selectedText(), QStringLiteral("Wood stain kit"));
    // The same row with level 1 stops one step higher, at the customer the request belongs to.
    EXPECT_TRUE(tree->SelectNodeGridRequest(5, 1));
    EXPECT_EQ(selectedText(), QStringLiteral("Peintures Dubois"));
    database.db().Close(grid);
}

TEST_F(FindDemo, TheSelectedNodesGridRequestIsFilteredDownToIt)
{
    EXPECT_TRUE(tree->SelectedNodeRequest(false).isEmpty()) << "nothing selected";
    tree->setGridRequests(list({"EXEC grid $0$", "EXEC grid2 $0$, $1$", Value()}));
    tree->ExpandNode(top("France"));
    tree->setSelectedItem(childByText(view(), top("France"), "Paris Décor"));
    // Paris Décor has ID 33 and its parent has FR: $0$ takes the first as a bare number, $1$ the
    // second as a quoted text.
    EXPECT_EQ(tree->SelectedNodeRequest(false), Value("EXEC grid2 33, 'FR'"));
    EXPECT_EQ(tree->SelectedNodeRequest(true), Value("")) << "no count request for the level";

    KelDb& db = database.db();
    const int grid =
        db.OpenSQL("SELECT c.Country_Code, r.Customer_ID, r.Request_Text FROM TreeDemo_Request r "
                   "JOIN TreeDemo_Customer c ON c.Customer_ID = r.Customer_ID");
    tree->setGridRequests(list({grid}));
    tree->setSelectedItem(childByText(view(), top("France"), "Peintures Dubois"));
    // The customer is on level 1, so the grid is filtered by country and then by customer, which
    // leaves 3 of the 12 rows.
    const int filtered = tree->SelectedNodeRequest(false).toInt();
    ASSERT_GT(filtered, 0);
    EXPECT_EQ(db.RowCount(filtered), 3);
    // Takes the handle just below the result to be the cursor of the country step, which relies on
    // handles being numbered in sequence. A closed cursor reports 0 rows.
    EXPECT_EQ(db.RowCount(filtered - 1), 0) << "the cursor filtered on the way is closed";
    EXPECT_EQ(db.RowCount(grid), 12) << "the host's grid cursor stays";
    db.Close(filtered);
    db.Close(grid);
}

// Groups whose IDs start at 0, as some find requests number them.
class FindZero : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        tree->setLevels(2);
        // Child IDs are worked out from the group's ID: group 0 gets 0 and 5, group 1 gets 10 and
        // 15. So ID 0 occurs on both levels, once as a group and once as a child.
        tree->setNodeRequests(list({"SELECT 0, NULL, 'Group zero' UNION ALL SELECT 1, NULL, 'Group one'",
                                    "SELECT 10 * $0$ + 0, $0$, 'Child 0 of ' || $0$ UNION ALL "
                                    "SELECT 10 * $0$ + 5, $0$, 'Child 5 of ' || $0$"}));
        tree->setFindRequests(list({Value(), "SELECT 0, 0 UNION ALL SELECT 1, 0"}));
        ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    }
};

TEST_F(FindZero, AnIdOfZeroIsFoundWhereANodeCarriesIt)
{
    // The first path, 0 and 0, ends at a real child. In the second, 1 and 0, the unmatched 0 ends
    // the path at the group, unlike the unmatched 41 below France, which drops the whole row.
    EXPECT_TRUE(tree->FindSQL(Value("x"), 1));
    EXPECT_EQ(selectedText(), QStringLiteral("Child 0 of 0"));
    // Under group one no child carries 0: the path ends at the group.
    EXPECT_TRUE(tree->FindNext());
    EXPECT_EQ(selectedText(), QStringLiteral("Group one"));
}

// A 0 has to count as a real ID here; if it were read as no ID, the open branch and the selection
// would be lost.
TEST_F(FindZero, RefreshRestoresANodeWhoseIdIsZero)
{
    TreeNode* zero = top("Group zero");
    tree->ExpandNode(zero);
    tree->setSelectedItem(childByText(view(), zero, "Child 0 of 0"));
    EXPECT_TRUE(tree->Refresh());
    EXPECT_TRUE(top("Group zero")->expanded());
    EXPECT_EQ(selectedText(), QStringLiteral("Child 0 of 0"));
}

// A cursor tree: two columns per level, read by the cursor search.
class FindCursor : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        // Two columns a level: code and name for countries, ID and name for customers. The one
        // handle in the request list serves both levels.
        cursor = database.db().OpenSQL(
            "SELECT k.Country_Code, k.Country_Name, c.Customer_ID, c.Customer_Name FROM TreeDemo_Country k "
            "JOIN TreeDemo_Customer c ON c.Country_Code = k.Country_Code");
        ASSERT_GT(cursor, 0);
        tree->setLevels(2);
        tree->setNodeRequests(list({cursor}));
        ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    }
    void TearDown() override
    {
        // Closed before the base TearDown, as the cursor belongs to the base fixture's database.
        database.db().Close(cursor);
        FindFixture::TearDown();
    }
    int cursor = 0;
};

TEST_F(FindCursor, LevelsNotLoadedYetAreSearchedInTheCursor)
{
    EXPECT_EQ(top("France")->children(), 0);
    // Two letters are enough in the cursor search, where Pe finds Peintures Dubois. France is then
    // loaded with its three customers, so that there is a node to select.
    EXPECT_TRUE(tree->Find(Value("Pe"), 2, nullptr, 1));
    EXPECT_EQ(selectedText(), QStringLiteral("Peintures Dubois"));
    EXPECT_EQ(tree->SelectedItem()->parent(), top("France"));
    EXPECT_EQ(top("France")->children(), 3) << "its parent loaded first";

    EXPECT_TRUE(tree->Find(Value("Ne"), 2, nullptr, -1)) << "all levels: the cursor too";
    EXPECT_EQ(selectedText(), QStringLiteral("Netherlands"));

    // Level 0 walks the loaded nodes: a whole text is needed there.
    EXPECT_FALSE(tree->Find(Value("Fr"), 2, nullptr, 0));
    EXPECT_TRUE(tree->Find(Value("France"), 2, nullptr, 0));
}

} // namespace
