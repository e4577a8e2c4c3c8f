/*
 * Checks what a host can set on the tree control and read back: connection parts, per-level lists,
 * hand-added nodes, and the counters that nest the busy pointer and the painting freeze. Cases
 * that load rows call setUpDemo first and then LoadTree; the others build their few nodes with
 * AddNode. A node's data is reached through NodeInfo, whose record the control keeps in step with
 * the node until the node is removed. Results are seen through return values, signals and the
 * message texts collected in boxes.
 */
#include "TreeFixture.h"

#include "platform/treeview/ImageList.h"
#include "platform/ui/MousePointer.h"

#include <QSignalSpy>

namespace {

// Separates the parts of a connect string. It is two characters long and written as escapes, so
// the encoding of the source file cannot change it.
const QString Sep = QStringLiteral("\u00AE\u00A9");

class KelTreeViewSettings : public TreeFixture
{
};

// The steps build on each other, because parts that a string does not reach keep their earlier
// values.
TEST_F(KelTreeViewSettings, ConnectStringTakesThePartsItHas)
{
    tree->setConnectString(QStringList{"srv", "db", "usr", "pwd"}.join(Sep));
    EXPECT_EQ(tree->ConnectionParts(), (QStringList{"srv", "db", "usr", "pwd", "KelTreeView"}));

    // Parts fill from the left: two parts replace server and database, while usr, pwd and the
    // application name stay.
    tree->setConnectString(QStringList{"srv2", "db2"}.join(Sep));
    EXPECT_EQ(tree->ConnectionParts(), (QStringList{"srv2", "db2", "usr", "pwd", "KelTreeView"}));

    // Only the first four separators split. With six pieces the fifth part takes the whole
    // remainder, its separator included.
    tree->setConnectString(QStringList{"s", "d", "u", "p", "app", "rest"}.join(Sep));
    EXPECT_EQ(tree->ConnectionParts().at(4), QStringLiteral("app") + Sep + QStringLiteral("rest"));

    // An empty string blanks the first four parts but leaves the fifth as the previous step set
    // it.
    tree->setConnectString(QString());
    EXPECT_EQ(tree->ConnectionParts(), (QStringList{"", "", "", "", QStringLiteral("app") + Sep + "rest"}));
    EXPECT_FALSE(tree->OwnConnection()) << "no connection is made by setting the parts";
}

// No connect string is set here, so LoadTree has nothing to connect with: it reports the failure
// and must not claim the host's object. That flag decides whether the release may close the
// connection.
TEST_F(KelTreeViewSettings, AHostsDisconnectedObjectNeverBecomesTheTreesOwn)
{
    setUpDemo();
    database.db().Disconnect();
    EXPECT_FALSE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(boxes.texts(), QStringList{"Open connection failed."});
    EXPECT_FALSE(tree->OwnConnection());

    // The host connects its object again; the tree's release leaves it alone.
    ASSERT_TRUE(database.connect(database.db()));
    tree->Unload_Q_Com();
    EXPECT_TRUE(database.db().IsConnected());
}

// Starts from the same disconnected object as the case before, but with connection parts set, so
// LoadTree can connect by itself and OwnConnection turns true.
TEST_F(KelTreeViewSettings, AConnectionTheTreeMadeIsClosedOnRelease)
{
    setUpDemo();
    database.db().Disconnect();
    tree->setConnectString(
        QStringList{database.server(), database.database(), TestDatabase::user(), TestDatabase::password()}
            .join(Sep));
    EXPECT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(tree->OwnConnection());
    // Only the top level counts here; customers are loaded when their country is opened.
    EXPECT_EQ(tree->Count(), 5);

    tree->Unload_Q_Com();
    EXPECT_FALSE(database.db().IsConnected());
    EXPECT_EQ(tree->KelDb(), nullptr);
}

// Levels gives each per-level list its length and resets its contents, so a host must set Levels
// before the lists and fill them again after changing it.
TEST_F(KelTreeViewSettings, LevelsRemakeEveryPerLevelList)
{
    tree->setFindRequests(Value("early"));
    EXPECT_TRUE(tree->FindRequests().isEmpty()) << "no list exists before Levels";

    tree->setLevels(2);
    // A single value goes to level 0 and the other levels stay Empty. A list that is too long is
    // cut to the levels, and one that is too short leaves the default size 2 in the rest.
    tree->setFindRequests(Value("one"));
    EXPECT_EQ(tree->FindRequests(), list({"one", Value()}));
    tree->setGridRequests(list({"a", "b", "c"}));
    EXPECT_EQ(tree->GridRequests(), list({"a", "b"}));
    tree->setNodeDataSizes(list({3}));
    EXPECT_EQ(tree->NodeDataSizes(), list({3, 2}));

    tree->setLevels(3);
    EXPECT_EQ(tree->FindRequests(), list({Value(), Value(), Value()}));
    EXPECT_EQ(tree->GridRequests(), list({Value(), Value(), Value()}));
    EXPECT_EQ(tree->NodeDataSizes(), list({2, 2, 2}));
}

// Setting level 0 after level 2 shortens the list to level 0, which drops the names of level 2.
// Reading a level outside the list gives an empty list, not an error.
TEST_F(KelTreeViewSettings, NodeDataNamesEndAtTheLevelLastSet)
{
    tree->setNodeDataNames(2, list({"Key"}));
    EXPECT_EQ(tree->NodeDataNames(2), list({"Key"}));
    tree->setNodeDataNames(0, list({"Code", "Name"}));
    EXPECT_EQ(tree->NodeDataNames(0), list({"Code", "Name"}));
    EXPECT_TRUE(tree->NodeDataNames(2).isEmpty());
    EXPECT_TRUE(tree->NodeDataNames(-1).isEmpty());
}

TEST_F(KelTreeViewSettings, AddNodeBuildsTheRecordAndTakesLevelImages)
{
    tree->setLevels(2);
    tree->setImages(list({4, 6}));
    QSignalSpy added(tree.get(), &KelTreeView::TreeNodeAdded);

    TreeNode* group = tree->AddNode(nullptr, Value("G1"), QStringLiteral("Group"));
    // The host's two extra values follow ID, parent ID and text (elements 0 to 2), so they land at
    // 3 and 4. Element 5, the upper bound, stays Empty.
    TreeNode* child = tree->AddNode(group, Value(7), QStringLiteral("  "), -1, -1, 5, 0, list({"x", 2.5}));
    TreeNode* deeper = tree->AddNode(child, Value(8), QStringLiteral("Deep"));
    ASSERT_TRUE(group && child && deeper);
    EXPECT_EQ(added.count(), 3);

    // An image of -1 asks for the picture of the node's level: 4 at level 0 and 6 at level 1.
    EXPECT_EQ(group->image(), 4);
    EXPECT_EQ(child->image(), 6);
    EXPECT_EQ(child->text(), QStringLiteral("****"));
    const NodeInfoPtr record = tree->NodeInfo(child);
    EXPECT_EQ(record->Length(), 5);
    EXPECT_EQ(record->GetData(0), Value(7));
    EXPECT_EQ(record->GetData(1), Value("G1"));
    EXPECT_EQ(record->GetData(3), Value("x"));
    EXPECT_EQ(record->GetData(4), Value(2.5));
    EXPECT_TRUE(record->GetData(5).isEmpty());
    EXPECT_FALSE(record->mb_AutoLoaded);
    EXPECT_EQ(record->LoadType, 5);
    EXPECT_EQ(record->ml_Level, 1);
    EXPECT_EQ(record->ml_State, KelTreeView::StateUnchecked);
    EXPECT_NE(record->hItem, 0);
    EXPECT_EQ(record->mo_Node, child);
    EXPECT_TRUE(tree->NodeInfo(group)->mb_ChildrenLoaded);

    // Beyond the levels a negative number stays and no picture is shown.
    EXPECT_EQ(tree->NodeInfo(deeper)->ImageValue(), -1);
    EXPECT_EQ(deeper->image(), 0);
}

TEST_F(KelTreeViewSettings, ASingleImageSetsLevelZeroOnly)
{
    tree->setLevels(2);
    tree->setImages(Value(3));
    TreeNode* group = tree->AddNode(nullptr, Value(1), QStringLiteral("Group"));
    TreeNode* child = tree->AddNode(group, Value(2), QStringLiteral("Child"));
    EXPECT_EQ(group->image(), 3);
    EXPECT_EQ(child->image(), 0);
}

// Nodes are numbered from 1, and numbers outside 1 to Count give null. IsParentNode accepts an
// ancestor at any depth but not the node itself; a null ancestor means the top, which lies above
// every node.
TEST_F(KelTreeViewSettings, NodesAndWalks)
{
    TreeNode* a = tree->AddNode(nullptr, Value(1), QStringLiteral("A"));
    TreeNode* a1 = tree->AddNode(a, Value(2), QStringLiteral("A1"));
    TreeNode* a11 = tree->AddNode(a1, Value(3), QStringLiteral("A11"));
    TreeNode* b = tree->AddNode(nullptr, Value(4), QStringLiteral("B"));

    EXPECT_EQ(tree->Count(), 4);
    EXPECT_EQ(tree->Nodes(0), nullptr);
    EXPECT_EQ(tree->Nodes(5), nullptr);
    EXPECT_EQ(tree->Nodes(4), b);

    EXPECT_TRUE(tree->IsParentNode(a11, a));
    EXPECT_TRUE(tree->IsParentNode(a11, a1));
    EXPECT_FALSE(tree->IsParentNode(a1, a1));
    EXPECT_FALSE(tree->IsParentNode(a11, b));
    EXPECT_TRUE(tree->IsParentNode(b, nullptr));
    EXPECT_FALSE(tree->IsParentNode(nullptr, a));

    EXPECT_EQ(tree->NodeInfo(nullptr), nullptr);
    tree->setSelectedItem(a11);
    EXPECT_EQ(tree->SelectedItem(), a11);
    EXPECT_TRUE(a->expanded() && a1->expanded()) << "a selected node is brought into view";
    tree->setSelectedItem(nullptr);
    EXPECT_EQ(tree->SelectedItem(), nullptr);
}

// The records are fetched before the removal because the node pointers cannot be used afterwards.
// A held record outlives its node, and its mo_Node is set to null throughout the removed subtree,
// so a holder can tell that the node is gone.
TEST_F(KelTreeViewSettings, ClearTakesTheSubtreeAndUnlinksRecords)
{
    TreeNode* a = tree->AddNode(nullptr, Value(1), QStringLiteral("A"));
    TreeNode* a1 = tree->AddNode(a, Value(2), QStringLiteral("A1"));
    TreeNode* b = tree->AddNode(nullptr, Value(3), QStringLiteral("B"));
    const NodeInfoPtr ra = tree->NodeInfo(a);
    const NodeInfoPtr ra1 = tree->NodeInfo(a1);

    tree->RemoveNode(a);
    EXPECT_EQ(tree->Count(), 1);
    EXPECT_EQ(tree->Nodes(1), b);
    EXPECT_EQ(ra->mo_Node, nullptr);
    EXPECT_EQ(ra1->mo_Node, nullptr);

    const NodeInfoPtr rb = tree->NodeInfo(b);
    tree->Clear();
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_EQ(rb->mo_Node, nullptr);
    // Clear raises and lowers both counters itself; one left above 0 would keep the hourglass or
    // the hidden view.
    EXPECT_EQ(tree->BusyDepth(), 0);
    EXPECT_EQ(tree->RedrawDepth(), 0);
    EXPECT_TRUE(view()->isVisible());
}

// 0 and 6 are the neighbours of the valid range. The refusal must come before the old nodes are
// cleared, which the surviving node shows.
TEST_F(KelTreeViewSettings, LoadTreeRefusesLoadTypesOutsideOneToFive)
{
    setUpDemo();
    tree->AddNode(nullptr, Value(1), QStringLiteral("kept"));
    for (int loadType : {0, 6}) {
        EXPECT_FALSE(tree->LoadTree(loadType)) << loadType;
        EXPECT_EQ(outline(view()), QStringList{"kept"}) << loadType;
    }
}

TEST_F(KelTreeViewSettings, GetChildNodesIdArrayLoadsFirst)
{
    setUpDemo();
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    QSignalSpy expanded(tree.get(), &KelTreeView::Expand);

    // The IDs come in the order of the child nodes, not by number.
    EXPECT_EQ(tree->GetChildNodesIDArray(top("France")), list({32, 33, 31}));
    EXPECT_FALSE(top("France")->expanded()) << "loaded, not shown open";
    TreeNode* portugal = top("Portugal");
    EXPECT_TRUE(tree->GetChildNodesIDArray(portugal).isEmpty());
    // One Expand for France and one for Portugal, which has no customers: the loading goes through
    // the same signal as opening a node.
    EXPECT_EQ(expanded.count(), 2);
    EXPECT_TRUE(tree->GetChildNodesIDArray(nullptr).isEmpty());
}

TEST_F(KelTreeViewSettings, BusyPointerAndFreezeNest)
{
    setUpDemo();
    // The start values are the opposite of what is expected, so a handler that never ran would
    // fail the checks.
    int depthSeen = -1;
    bool shownSeen = true;
    MousePointer::Kind pointerSeen = MousePointer::Default;
    // Clear inside LoadTree: the outer level alone gives pointer and painting back.
    QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                     [&](int&, NodeInfoPtr, int, Value&, NodeInfoPtr) {
                         depthSeen = tree->BusyDepth();
                         shownSeen = view()->isVisible();
                         pointerSeen = MousePointer::current();
                     });
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    EXPECT_EQ(depthSeen, 2) << "LoadTree, then the level";
    EXPECT_FALSE(shownSeen);
    EXPECT_EQ(pointerSeen, MousePointer::Hourglass);
    EXPECT_EQ(tree->BusyDepth(), 0);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    EXPECT_TRUE(view()->isVisible());

    // Two freezes need two releases: the depth goes 1, 2, 1, 0, and the view returns only at 0.
    // The surplus release must not push it to -1, or the next freeze would only bring it back to
    // 0.
    tree->SetRedraw(0, false);
    tree->SetRedraw(0, false);
    tree->SetRedraw(0, true);
    EXPECT_FALSE(view()->isVisible());
    tree->SetRedraw(0, true);
    EXPECT_TRUE(view()->isVisible());
    tree->SetRedraw(0, true);
    EXPECT_EQ(tree->RedrawDepth(), 0) << "never below 0";
}

// The style bit turns tips off, so enabling them means clearing it. The second call shows that the
// bit is cleared and not toggled.
TEST_F(KelTreeViewSettings, EnableToolTipsLeavesTheBitClear)
{
    const quint32 bit = TreeViewCodes::TVS_NOTOOLTIPS;
    view()->setWindowStyle(view()->windowStyle() | bit);
    tree->EnableToolTips();
    EXPECT_FALSE(view()->windowStyle() & bit);
    tree->EnableToolTips();
    EXPECT_FALSE(view()->windowStyle() & bit);
}

// Nothing is set up here: the pictures, UseImages and the language E are the state in which the
// fixture hands over the tree.
TEST_F(KelTreeViewSettings, LoadQComFillsTheSixteenPictures)
{
    EXPECT_EQ(tree->ImageListCtrl->count(), 16);
    EXPECT_EQ(tree->ImageListCtrl->image(0).size(), QSize(16, 16));
    EXPECT_TRUE(tree->UseImages());
    tree->setUseImages(false);
    EXPECT_FALSE(tree->UseImages());
    EXPECT_EQ(tree->Language(), QStringLiteral("E"));
}

} // namespace
