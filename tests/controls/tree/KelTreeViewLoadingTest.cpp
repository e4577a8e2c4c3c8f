/*
 * Loads a tree control from a demo database in several load modes and checks the nodes, their
 * records and the request texts that come out. The base fixture subscribes to the tree's load
 * signals and appends each one to `seen`, while `added` counts new nodes; a test that looks at a
 * later step clears or resets these first, so that index 0 is the first event of that step.
 * Requests are lists with one statement per level, or a single statement for modes that read all
 * levels at once. Two derived fixtures add awkward stored rows and a cursor opened by the host.
 */
#include "TreeFixture.h"

#include "TestHelpers.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"

namespace {

// One TreeNodesLoad or TreeNodesLoaded as the host saw it.
struct LoadSeen
{
    // False for TreeNodesLoad, which comes before the read, true for TreeNodesLoaded, which comes
    // after it. A level that is read normally leaves one entry of each kind.
    bool loaded;
    int loadType;
    int level;
    // Holds -1 for the invisible root record and -2 when the signal carried no parent at all, so
    // the two cases can be told apart.
    int parentLevel;
    Value parentId;
    QString request;
};

// Records what the tree announces while it loads. Tests compare these entries with the visible
// nodes to tell a level that was read from one that was merely shown.
class KelTreeViewLoading : public TreeFixture
{
protected:
    explicit KelTreeViewLoading(TestDatabase::Options options = {}) : TreeFixture(options) {}

    void SetUp() override
    {
        TreeFixture::SetUp();
        // The base SetUp has to run first because it supplies the tree. This slot is connected
        // before any slot a test adds, and Qt calls slots in connection order, so a load entry
        // holds the type and request as the tree proposed them, before a host handler in the test
        // changes them through the references.
        QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                         [this](int& loadType, NodeInfoPtr parent, int level, Value& request, NodeInfoPtr) {
                             seen.push_back({false, loadType, level, parent ? parent->ml_Level : -2,
                                             parent ? parent->IDValue() : Value(), request.toString()});
                         });
        // By the time this signal arrives, host changes have been applied, so a loaded entry shows
        // the type that was really used. An empty request is stored as an empty string.
        QObject::connect(tree.get(), &KelTreeView::TreeNodesLoaded, tree.get(),
                         [this](int loadType, NodeInfoPtr parent, int level, Value& request) {
                             seen.push_back({true, loadType, level, parent ? parent->ml_Level : -2,
                                             parent ? parent->IDValue() : Value(),
                                             request.isEmpty() ? QString() : request.toString()});
                         });
        QObject::connect(tree.get(), &KelTreeView::TreeNodeAdded, tree.get(), [this](TreeNode*) { ++added; });
    }

    // Leaves out the TreeNodesLoaded entries, so the result is the number of announced reads and
    // not the number of signals.
    int loadsSeen() const
    {
        return int(std::count_if(seen.begin(), seen.end(), [](const LoadSeen& s) { return !s.loaded; }));
    }

    std::vector<LoadSeen> seen;
    int added = 0;
};

TEST_F(KelTreeViewLoading, OnDemandLoadsTheTopLevelOnly)
{
    setUpDemo();
    tree->setRootValue(Value("root"));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));

    EXPECT_EQ(childTexts(view(), nullptr),
              (QStringList{"Belgium", "Côte d'Ivoire", "France", "Netherlands", "Portugal"}));
    // One announcement and one completion, both for level 0. A third entry would mean that a
    // country's children were read without an expand.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].loaded);
    // 5 is the value of LoadOnDemand, the mode passed to LoadTree; the records and the tree's own
    // LoadType carry the same number further down.
    EXPECT_EQ(seen[0].loadType, 5);
    EXPECT_EQ(seen[0].level, 0);
    EXPECT_EQ(seen[0].parentLevel, -1) << "the invisible root record";
    EXPECT_EQ(seen[0].parentId, Value("root"));
    EXPECT_EQ(seen[0].request, QStringLiteral("EXEC TreeDemo_Country_lst"));
    EXPECT_TRUE(seen[1].loaded);
    // One signal for each of the five countries; the invisible root record is not counted.
    EXPECT_EQ(added, 5);

    const NodeInfoPtr france = tree->NodeInfo(top("France"));
    EXPECT_EQ(france->IDValue(), Value("FR"));
    EXPECT_TRUE(france->ParentIDValue().isNull());
    EXPECT_EQ(france->GetData(3), Value("West"));
    EXPECT_EQ(france->LoadType, 5);
    EXPECT_TRUE(france->mb_AutoLoaded);
    // The flag is still false although the node itself came from a load. A later expand depends on
    // this to know that the children have yet to be read.
    EXPECT_FALSE(france->mb_ChildrenLoaded);
    EXPECT_EQ(france->ml_State, KelTreeView::StateUnchecked);
    EXPECT_EQ(top("France")->image(), 1);
    EXPECT_EQ(top("France")->selectedImage(), 2);
    EXPECT_EQ(tree->LoadType(), 5);
}

TEST_F(KelTreeViewLoading, ExpandingLoadsTheChildrenOnce)
{
    setUpDemo();
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    // Drops the two entries of the top level, so seen[0] below belongs to the expand.
    seen.clear();

    tree->ExpandNode(top("France"));
    EXPECT_EQ(childTexts(view(), top("France")),
              (QStringList{"Atelier O'Neil", "Paris Décor", "Peintures Dubois"}));
    EXPECT_TRUE(top("France")->expanded());
    ASSERT_EQ(loadsSeen(), 1);
    EXPECT_EQ(seen[0].level, 1);
    EXPECT_EQ(seen[0].parentId, Value("FR"));
    // The parent's ID is text here, so it enters the statement in quotes. A numeric ID such as 31
    // goes in bare, as the ancestor test shows.
    EXPECT_EQ(seen[0].request, QStringLiteral("EXEC TreeDemo_Customer_lst 'FR'"));

    // The node is already open and its children are marked as loaded, so the count of announced
    // reads stays at 1.
    tree->ExpandNode(top("France"));
    EXPECT_EQ(loadsSeen(), 1) << "loaded children are not read again";
    EXPECT_EQ(tree->NodeInfo(top("France")->child())->ml_Level, 1);
}

TEST_F(KelTreeViewLoading, StartDemandLevelLoadsTheFirstLevelsAtOnce)
{
    setUpDemo();
    // With 2, levels 0 and 1 are read by LoadTree itself. That gives 5 countries and 8 customers
    // (2 in Belgium, 1 in Côte d'Ivoire, 3 in France, 2 in the Netherlands, none in Portugal),
    // hence the count of 13.
    tree->setStartDemandLevel(2);
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    TreeNode* atelier = childByText(view(), top("France"), "Atelier O'Neil");
    ASSERT_NE(atelier, nullptr);
    EXPECT_EQ(atelier->children(), 0) << "level 2 waits for an expand";
    EXPECT_EQ(tree->Count(), 13);

    tree->ExpandNode(atelier);
    EXPECT_EQ(childTexts(view(), atelier), QStringList{"Colour fan deck"});
}

TEST_F(KelTreeViewLoading, AncestorPlaceholdersReachEveryLevelAbove)
{
    setUpDemo();
    // `$0$` takes column 0 of the direct parent, while `$0@0$` names a level first and then a
    // column. For a customer below France, `$0@0$` is level 0, column 0, which gives 'FR', and
    // `$1@0$` is level 1, column 0, which gives 31, the same value as `$0$`. `$2@0$` names the
    // level now being loaded, which has no ancestor record, so it stays in the text as written;
    // comparing it with itself keeps the condition true.
    tree->setNodeRequests(list({"EXEC TreeDemo_Country_lst", "EXEC TreeDemo_Customer_lst $0$",
                                "SELECT r.Request_ID, r.Customer_ID, r.Request_Text FROM TreeDemo_Request r "
                                "JOIN TreeDemo_Customer c ON c.Customer_ID = r.Customer_ID "
                                "WHERE r.Customer_ID = $0$ AND c.Country_Code = $0@0$ AND $1@0$ = $0$ "
                                "AND '$2@0$' = '$2@0$'"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->ExpandNode(top("France"));
    TreeNode* dubois = childByText(view(), top("France"), "Peintures Dubois");
    seen.clear();
    tree->ExpandNode(dubois);
    ASSERT_EQ(loadsSeen(), 1);
    EXPECT_TRUE(seen[0].request.endsWith(
        "WHERE r.Customer_ID = 31 AND c.Country_Code = 'FR' AND 31 = 31 AND '$2@0$' = '$2@0$'"))
        << seen[0].request.toStdString();
    EXPECT_EQ(childTexts(view(), dubois),
              (QStringList{"Colour card set", "Wood stain kit", "Varnish 0.75 l"}));
}

TEST_F(KelTreeViewLoading, DatesAndDecimalsReachTheStatementAsLiterals)
{
    // German number formatting would write 2500.5 as 2500,5, and the comma would break the SQL.
    // The statement text must not depend on the locale in force.
    LocaleScope german(QLocale::German, QLocale::Germany);
    setUpDemo();
    // `$3$` and `$4$` reach past the ID, parent ID and text in columns 0 to 2, into the extra
    // columns of the customer's record, which hold a date and a decimal.
    tree->setNodeRequests(list({"EXEC TreeDemo_Country_lst", "EXEC TreeDemo_Customer_lst $0$",
                                "SELECT Request_ID, Customer_ID, Request_Text FROM TreeDemo_Request "
                                "WHERE Customer_ID = $0$ AND Request_Date > $3$ AND Quantity < $4$"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->ExpandNode(top("Netherlands"));
    TreeNode* marine = childByText(view(), top("Netherlands"), "Rotterdam Marine");
    seen.clear();
    tree->ExpandNode(marine);
    ASSERT_EQ(loadsSeen(), 1);
    // The date becomes a quoted year-month-day literal. The decimal stays unquoted, with no group
    // separator and no trailing zeros.
    EXPECT_TRUE(seen[0].request.endsWith("Request_Date > '2024-12-21' AND Quantity < 30000"))
        << seen[0].request.toStdString();
    EXPECT_EQ(childTexts(view(), marine), QStringList{"Hull coating kit"});

    tree->ExpandNode(top("Belgium"));
    TreeNode* antwerp = childByText(view(), top("Belgium"), "Antwerp Coatings");
    ASSERT_NE(antwerp, nullptr);
    // Expanding Belgium left its own entries in `seen`; without this clear, seen[0] would be the
    // customer request and not the one for Antwerp's children.
    seen.clear();
    tree->ExpandNode(antwerp);
    EXPECT_TRUE(seen[0].request.endsWith("Quantity < 2500.5")) << seen[0].request.toStdString();
    EXPECT_EQ(childTexts(view(), antwerp), QStringList{"Primer samples"});
}

TEST_F(KelTreeViewLoading, AQuoteInTheParentsTextIsDoubled)
{
    setUpDemo(2);
    tree->setNodeRequests(
        list({"EXEC TreeDemo_Country_lst",
              "SELECT c.Customer_ID, c.Country_Code, c.Customer_Name FROM TreeDemo_Customer c "
              "JOIN TreeDemo_Country k ON k.Country_Code = c.Country_Code WHERE k.Country_Name = $2$"}));
    // `$2$` is the parent's text column, so the country's name and its apostrophe end up inside a
    // string literal.
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->ExpandNode(top("Côte d'Ivoire"));
    // A single apostrophe would end the literal after "Côte d" and leave the rest as broken SQL.
    // The last entry is the completed load, so this is the text after substitution, and the child
    // found below proves that the engine read it back as one apostrophe.
    EXPECT_TRUE(seen.back().request.endsWith("k.Country_Name = 'Côte d''Ivoire'"));
    EXPECT_EQ(childTexts(view(), top("Côte d'Ivoire")), QStringList{"Abidjan Peintures"});
}

// Adds rows whose text is hard to handle: one that looks like a placeholder and one that is Null.
// They hang under Portugal, which has no customers in the demo data, so the nodes found below it
// come from these inserts alone.
class KelTreeViewStoredText : public KelTreeViewLoading
{
protected:
    // The rows go in through the constructor because the base fixture takes its database options
    // there, before SetUp runs.
    KelTreeViewStoredText()
        : KelTreeViewLoading(
              TestDatabase::Options{true,
                                    {"INSERT INTO TreeDemo_Customer (Customer_ID, Country_Code, "
                                     "Customer_Name) VALUES (51, 'PT', 'Loja $0$')",
                                     "INSERT INTO TreeDemo_Customer (Customer_ID, Country_Code, "
                                     "Customer_Name) VALUES (52, 'PT', NULL)",
                                     "INSERT INTO TreeDemo_Customer (Customer_ID, Country_Code, "
                                     "Customer_Name) VALUES (53, 'PT', 'Porto Tintas')",
                                     "INSERT INTO TreeDemo_Request (Request_ID, Customer_ID, Request_Text) "
                                     "VALUES (5101, 51, 'Tester')"},
                                    std::nullopt})
    {
    }
};

TEST_F(KelTreeViewStoredText, APlaceholderInStoredDataStaysData)
{
    setUpDemo();
    // The third request puts the parent's text into the selected column, so the substituted value
    // shows up both in the statement and in the child's caption.
    tree->setNodeRequests(
        list({"EXEC TreeDemo_Country_lst", "EXEC TreeDemo_Customer_lst $0$",
              "SELECT Request_ID, Customer_ID, Request_Text || ' for ' || $2$ FROM TreeDemo_Request "
              "WHERE Customer_ID = $0$"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->ExpandNode(top("Portugal"));
    TreeNode* shop = childByText(view(), top("Portugal"), "Loja $0$");
    ASSERT_NE(shop, nullptr);
    tree->ExpandNode(shop);
    // Values put into the statement are not scanned again. A second pass would find `$0$` inside
    // the customer's name and turn it into 51, giving 'Loja 51' here and in the caption below.
    EXPECT_TRUE(seen.back().request.contains("|| 'Loja $0$' FROM"));
    EXPECT_EQ(childTexts(view(), shop), QStringList{"Tester for Loja $0$"});
}

TEST_F(KelTreeViewStoredText, ARowWithoutTextIsShownAndTheLevelGoesOn)
{
    setUpDemo();
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->ExpandNode(top("Portugal"));
    // Where the Null name sorts differs between engines; every row of the level is there.
    QStringList texts = childTexts(view(), top("Portugal"));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"****", "Loja $0$", "Porto Tintas"}));
    TreeNode* unnamed = childByText(view(), top("Portugal"), "****");
    ASSERT_NE(unnamed, nullptr);
    // The asterisks are just the caption of the node. The record keeps the Null, so code that
    // reads column 2 can still tell a missing name from a real one.
    EXPECT_TRUE(tree->NodeInfo(unnamed)->GetData(2).isNull());
}

TEST_F(KelTreeViewLoading, ARefusedRequestMakesLoadTreeFalse)
{
    setUpDemo();
    // The statement names a table that does not exist, so the engine refuses it before any row
    // arrives and the tree stays empty.
    tree->setNodeRequests(list({"SELECT Country_Code, Country_Name FROM NoSuchTable"}));
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty()) << "the host says so, not the tree";

    tree->setNodeRequests(demoRequests());
    // The fault is used up by the first matching statement. The same load fails once and then
    // succeeds, which shows that a failed load leaves no state behind that blocks the next one.
    database.db().faultSeam().failMatching(QStringLiteral("TreeDemo_Country_lst"), 1222);
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand)) << "the next load runs";
}

TEST_F(KelTreeViewLoading, AFailureBelowTheTopMakesLoadTreeFalseAndKeepsWhatLoaded)
{
    setUpDemo();
    tree->setNodeRequests(list({"EXEC TreeDemo_Country_lst", "EXEC TreeDemo_Customer_lst $1$"}));
    // Countries have a Null parent ID: the per-parent load of their children cannot fill "$1$".
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadPerParent));
    // The five countries stay in the tree although no customers could be read below them. A false
    // result therefore does not mean an empty tree.
    EXPECT_EQ(tree->Count(), 5);
}

TEST_F(KelTreeViewLoading, WithoutADatabaseNothingIsRead)
{
    setUpDemo();
    // The requests are still set, so the load has something to read but nowhere to read it from;
    // that counts as a failure and leaves the tree empty.
    tree->setKelDb(nullptr);
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());

    // The database is still null at this point. Success shows that a level with nothing to ask
    // never gets as far as needing one.
    tree->setNodeRequests(list({""}));
    EXPECT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand)) << "a level without a request reads nothing";
}

TEST_F(KelTreeViewLoading, PerParentLoadsTheWholeTreeDepthFirst)
{
    setUpDemo();
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadPerParent));
    // 5 countries, 8 customers and 12 requests. Nothing was expanded: this mode reads all levels
    // during LoadTree.
    EXPECT_EQ(tree->Count(), 25);
    const QStringList lines = outline(view());
    EXPECT_EQ(lines.mid(0, 6),
              (QStringList{"Belgium", "  Antwerp Coatings", "    Primer samples", "  Brouwerij Van Damme",
                           "    Colour card set", "    Floor coating 1 l"}));
    // Depth first: Belgium's whole subtree is read before Côte d'Ivoire's first level.
    std::vector<int> levels;
    // Completed loads are left out, because they would put a second number in the list for each
    // read.
    for (const LoadSeen& s : seen) {
        if (!s.loaded)
            levels.push_back(s.level);
    }
    // 0 reads the countries, 1 Belgium's customers, the two 2s the requests of Antwerp Coatings
    // and Brouwerij Van Damme, and the last 1 the customers of Côte d'Ivoire. Reading level by
    // level would give 0, 1, 1, 1, 1.
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 5), (std::vector<int>{0, 1, 2, 2, 1}));
}

TEST_F(KelTreeViewLoading, ByLevelPlacesEachLevelUnderItsParents)
{
    tree->setLevels(3);
    // Each statement reads a whole level without a placeholder, and column 1 of a row says which
    // node of the level above it belongs to. The first statement keeps just the Benelux countries,
    // so the customers of other countries find no parent, and neither does the added 'XX' row.
    // Such rows are dropped together with whatever hangs below them, and the load still succeeds.
    tree->setNodeRequests(
        list({"SELECT Country_Code, NULL, Country_Name FROM TreeDemo_Country WHERE Region = 'Benelux' ORDER "
              "BY Country_Name",
              "SELECT Customer_ID, Country_Code, Customer_Name FROM TreeDemo_Customer "
              "UNION ALL SELECT 99, 'XX', 'Orphan' ORDER BY 3",
              "SELECT Request_ID, Customer_ID, Request_Text FROM TreeDemo_Request ORDER BY 1"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadByLevel));
    EXPECT_EQ(outline(view()),
              (QStringList{"Belgium", "  Antwerp Coatings", "    Primer samples", "  Brouwerij Van Damme",
                           "    Colour card set", "    Floor coating 1 l", "Netherlands",
                           "  Rotterdam Marine", "    Hull coating kit", "  Verf & Zo",
                           "    Anti-fouling sample", "    Deck paint 1 l"}));
    EXPECT_EQ(tree->NodeInfo(top("Belgium"))->ml_State, KelTreeView::StateUnchecked);
}

TEST_F(KelTreeViewLoading, ByParentIdFindsParentsListedLater)
{
    // One level is set, yet the result is three deep. In this mode the depth follows from the
    // parent IDs in the rows and not from the number of levels.
    tree->setLevels(1);
    // The order is awkward on purpose: 'A1' and 'A11' come before 'A', the top of their branch, so
    // a row can't be placed as soon as it is read. The row with a Null parent does not appear in
    // the outline at all.
    tree->setNodeRequests(
        Value("SELECT 'A1', 'A', 'Child' UNION ALL SELECT 'A11', 'A1', 'Grandchild' "
              "UNION ALL SELECT 'A', '', 'Top A' UNION ALL SELECT 'N', NULL, 'Null parent'"));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadByParentID));
    EXPECT_EQ(outline(view()), (QStringList{"Top A", "  Child", "    Grandchild"}));
    EXPECT_EQ(tree->NodeInfo(top("Top A"))->LoadType, 0);

    // Numbered keys: a parent of 0 is the top.
    tree->setNodeRequests(Value("SELECT 11, 1, 'Child B' UNION ALL SELECT 1, 0, 'Top B'"));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadByParentID));
    EXPECT_EQ(outline(view()), (QStringList{"Top B", "  Child B"}));
}

TEST_F(KelTreeViewLoading, JoinedRowsMakeEveryLevel)
{
    tree->setLevels(2);
    // Every row holds a full path, with an ID and a text for each level. A new node is made when
    // the ID is new under its parent: the second row reuses A and adds Y, while 10 appears again
    // under B because it was known only under A.
    tree->setNodeRequests(
        Value("SELECT 1, 'A', 10, 'X' UNION ALL SELECT 1, 'A', 11, 'Y' UNION ALL SELECT 2, 'B', 10, 'X'"));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadJoined));
    EXPECT_EQ(outline(view()), (QStringList{"A", "  X", "  Y", "B", "  X"}));
    const NodeInfoPtr x = tree->NodeInfo(top("A")->child());
    EXPECT_EQ(x->IDValue(), Value(10));
    EXPECT_EQ(x->TextIndex, 1);
    // These groups have no parent ID column, since the place in the row already gives the parent;
    // -1 marks that. The text moves up to index 1 as a result, and Length() gives 1, the last
    // index of the group, not the number of columns.
    EXPECT_EQ(x->ParentIDIndex, -1);
    EXPECT_EQ(x->Length(), 1);
}

TEST_F(KelTreeViewLoading, NodeDataSizesPlaceTheGroups)
{
    tree->setLevels(2);
    // The first level takes columns 0 to 2 and the second columns 3 and 4. With two columns per
    // level, as in the test before, 'extra' would be read as the ID of the second level.
    tree->setNodeDataSizes(list({3, 2}));
    tree->setNodeRequests(Value("SELECT 1, 'A', 'extra', 10, 'X'"));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadJoined));
    EXPECT_EQ(outline(view()), (QStringList{"A", "  X"}));
    EXPECT_EQ(tree->NodeInfo(top("A"))->GetData(2), Value("extra"));
}

TEST_F(KelTreeViewLoading, AHostMayChangeHowALevelIsPlaced)
{
    setUpDemo();
    QObject::connect(
        tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
        [](int& loadType, NodeInfoPtr, int level, Value& request, NodeInfoPtr) {
            // Both arguments are references, and the tree goes on with whatever the handler leaves
            // in them. Other levels keep the type and request they came with.
            if (level == 0) {
                loadType = KelTreeView::LoadByLevel;
                request = Value(
                    "SELECT Country_Code, NULL, Country_Name FROM TreeDemo_Country WHERE Region = 'Benelux'");
            }
        });
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(outline(view()), (QStringList{"Belgium", "Netherlands"}));
    // The last entry is the completed load, which reports the type the host chose. The first entry
    // would still say LoadOnDemand, because the fixture's slot ran before this one.
    EXPECT_EQ(seen.back().loadType, KelTreeView::LoadByLevel);
    // The records keep the template's on-demand type.
    EXPECT_EQ(tree->NodeInfo(top("Belgium"))->LoadType, KelTreeView::LoadOnDemand);
}

TEST_F(KelTreeViewLoading, TheTemplateDecidesTheRecordsMap)
{
    setUpDemo();
    // The last argument is the template from which the level's records get their column map, so
    // changing it here affects all rows of the level. Column 3 is the region, as France's "West"
    // shows in the first test; the nodes stay in order of country name, which is why Benelux
    // appears twice.
    QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                     [](int&, NodeInfoPtr, int level, Value&, NodeInfoPtr templ) {
                         if (level == 0)
                             templ->TextIndex = 3;
                     });
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(childTexts(view(), nullptr), (QStringList{"Benelux", "Africa", "West", "Benelux", "South"}));
}

TEST_F(KelTreeViewLoading, ChildCountShowsOrHidesTheExpandButton)
{
    setUpDemo();
    // The first entry counts the children of a country and the second those of a customer. `$0$`
    // is the ID of the node being counted.
    tree->setCountRequests(list({"EXEC TreeDemo_Customer_cnt $0$", "EXEC TreeDemo_Request_cnt $0$"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));

    int clicks = 0;
    QObject::connect(tree.get(), &KelTreeView::NodeClick, tree.get(), [&](TreeNode* node) {
        ++clicks;
        // The count starts after the host's NodeClick handler has run, so a host that reads the
        // flag there sees it unset on the first click.
        EXPECT_FALSE(tree->NodeInfo(node)->mb_ChildsCountDetected) << "NodeClick comes before the count";
    });
    TreeNode* france = top("France");
    view()->setSelectedNode(france);
    emit view()->NodeClick(france);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tree->NodeInfo(france)->mb_ChildsCountDetected);
    // Three customers are known although no child node exists yet. The count decides about the
    // expand button without loading the level.
    EXPECT_EQ(tree->NodeInfo(france)->ml_ChildCount, 3);
    EXPECT_TRUE(view()->hasButton(france));
    EXPECT_EQ(france->children(), 0);

    TreeNode* portugal = top("Portugal");
    view()->setSelectedNode(portugal);
    emit view()->NodeClick(portugal);
    // Portugal's count is 0, so its button goes away and the user is not offered an empty level.
    EXPECT_FALSE(view()->hasButton(portugal));

    seen.clear();
    // The handler above expects a node that has not been counted yet and would fail on this second
    // click on France. A null receiver removes all connections to the tree's NodeClick signal.
    QObject::disconnect(tree.get(), &KelTreeView::NodeClick, nullptr, nullptr);
    view()->setSelectedNode(france);
    emit view()->NodeClick(france);
    EXPECT_TRUE(seen.empty()) << "the count runs once";
}

TEST_F(KelTreeViewLoading, ALastLevelNodeIsCountedWithoutARequest)
{
    // With one level, the countries are already the last one. The click marks them as counted
    // without announcing anything, because there is no level below to ask about.
    setUpDemo(1);
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    TreeNode* france = top("France");
    seen.clear();
    view()->setSelectedNode(france);
    emit view()->NodeClick(france);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(tree->NodeInfo(france)->mb_ChildsCountDetected);

    tree->ExpandNode(france);
    // The expand reports a finished load with an empty request and no announcement before it. The
    // node is then marked as loaded, as it would be after a real read.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].loaded);
    EXPECT_TRUE(seen[0].request.isEmpty());
    EXPECT_TRUE(tree->NodeInfo(france)->mb_ChildrenLoaded);
}

TEST_F(KelTreeViewLoading, HostAddedSiblingsAreReusedWhenAsked)
{
    setUpDemo();
    tree->setRemoveNodeDuplicity(true);
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    TreeNode* france = top("France");
    // 31 is also the ID of Peintures Dubois in the database, so one of the three customers to be
    // loaded matches a node that is already there.
    tree->AddNode(france, Value(31), QStringLiteral("Dubois (host)"));
    // With the flag set, ExpandNode would take the children as complete and read nothing.
    tree->NodeInfo(france)->mb_ChildrenLoaded = false;
    added = 0;
    tree->ExpandNode(france);
    // The host's node keeps its own text and its first place, and the database row with ID 31
    // makes no second node. Three rows were read and two nodes added.
    EXPECT_EQ(childTexts(view(), france), (QStringList{"Dubois (host)", "Atelier O'Neil", "Paris Décor"}));
    EXPECT_EQ(added, 2);

    // Loaded rows with the same ID as a loaded sibling are all shown.
    tree->setNodeRequests(list({"SELECT 1, NULL, 'One' UNION ALL SELECT 1, NULL, 'Again'"}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(childTexts(view(), nullptr), (QStringList{"One", "Again"}));
}

TEST_F(KelTreeViewLoading, ImageNumbersOutsideTheListShowNoPicture)
{
    setUpDemo(2);
    // 17 lies outside the image list and ends up as 0, no picture. The selected image comes from a
    // separate setting and keeps its 2.
    tree->setImages(list({17, 0}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(top("France")->image(), 0);
    EXPECT_EQ(top("France")->selectedImage(), 2);
}

TEST_F(KelTreeViewLoading, ChildrenTakeTheirParentsCheckState)
{
    setUpDemo();
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    // France has no child nodes yet at this moment. Its children can get the checked state only
    // when they are loaded, while Belgium is the unchecked counterpart.
    tree->SetNodeState(top("France"), KelTreeView::StateChecked, false);
    tree->ExpandNode(top("France"));
    tree->ExpandNode(top("Belgium"));
    for (TreeNode* n = top("France")->child(); n; n = n->next())
        EXPECT_EQ(tree->NodeInfo(n)->ml_State, KelTreeView::StateChecked);
    for (TreeNode* n = top("Belgium")->child(); n; n = n->next())
        EXPECT_EQ(tree->NodeInfo(n)->ml_State, KelTreeView::StateUnchecked);
    TreeItemRecord item;
    // The mask says which fields to fill in and the handle says for which node; both must be set
    // before the call.
    item.mask = TreeViewCodes::TVIF_STATE;
    item.hItem = top("France")->child()->handle();
    ASSERT_TRUE(view()->getItem(item));
    // The drawn check box is an image index kept in the state-image bits, which start at bit 12.
    // The view has to show 8 there, or the record and the picture would disagree.
    EXPECT_EQ(item.state & TreeViewCodes::TVIS_STATEIMAGEMASK, 8u << 12);
}

TEST_F(KelTreeViewLoading, TheDepthLimitStopsOnceAndKeepsTheNodes)
{
    tree->setLevels(60);
    // Each request returns a single row, so each node gets one child and the tree is a chain. The
    // node count is then equal to the depth: 50 nodes are levels 0 to 49, and the next level is
    // refused.
    ValueList requests(60, Value("SELECT 1, NULL, 'x'"));
    tree->setNodeRequests(Value(requests));
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadPerParent));
    // One message, although the stop has to pass back through fifty nested levels.
    EXPECT_EQ(boxes.texts(), QStringList{"Maximum recursion level reached.Loading tree nodes stopped."});
    EXPECT_EQ(tree->Count(), 50);
}

TEST_F(KelTreeViewLoading, AnUnknownLoadTypeReadsButPlacesNothing)
{
    setUpDemo();
    QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                     [](int& loadType, NodeInfoPtr, int, Value&, NodeInfoPtr) { loadType = 7; });
    EXPECT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(tree->Count(), 0);
}

// A host cursor with two columns per level: country ID and name, customer ID and name.
class KelTreeViewCursor : public KelTreeViewLoading
{
protected:
    void SetUp() override
    {
        KelTreeViewLoading::SetUp();
        // The rows run by descending customer ID, so any order by text in the tree must come from
        // the tree itself. A country is repeated for each of its customers, and the inner join
        // leaves out Portugal, which has none.
        cursor = database.db().OpenSQL(
            "SELECT k.Country_Code, k.Country_Name, c.Customer_ID, c.Customer_Name FROM TreeDemo_Country k "
            "JOIN TreeDemo_Customer c ON c.Country_Code = k.Country_Code ORDER BY c.Customer_ID DESC");
        ASSERT_GT(cursor, 0);
        tree->setLevels(2);
    }
    void TearDown() override
    {
        // The host owns the cursor, so it is closed here and not by the load; this has to happen
        // while the database is still in place, before the base class tears down.
        database.db().Close(cursor);
        KelTreeViewLoading::TearDown();
    }
    int cursor = 0;
};

TEST_F(KelTreeViewCursor, TheSharedCursorGivesEachLevelSortedByText)
{
    // One cursor number serves both levels. The tree takes the countries from the first two
    // columns and, on an expand, the customers of that country from the next two.
    tree->setNodeRequests(list({cursor}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(childTexts(view(), nullptr),
              (QStringList{"Belgium", "Côte d'Ivoire", "France", "Netherlands"}));
    EXPECT_EQ(loadsSeen(), 0) << "a numeric cursor is not announced";

    tree->ExpandNode(top("France"));
    EXPECT_EQ(childTexts(view(), top("France")),
              (QStringList{"Atelier O'Neil", "Paris Décor", "Peintures Dubois"}));
    // The ID moved together with its text when the rows were sorted, so 32 still belongs to
    // Atelier O'Neil.
    EXPECT_EQ(tree->NodeInfo(top("France")->child())->IDValue(), Value(32));
    EXPECT_GT(database.db().RowCount(cursor), 0) << "the host's cursor stays open";
}

TEST_F(KelTreeViewCursor, ACursorNumberAsTextIsAnnounced)
{
    // The same cursor number as a string counts as a request text, so the host hears about it
    // before the read. It still resolves to the open cursor, and each of the four countries
    // appears once.
    tree->setNodeRequests(list({QString::number(cursor)}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(loadsSeen(), 1);
    EXPECT_EQ(tree->Count(), 4);
}

} // namespace
