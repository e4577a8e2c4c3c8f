/*
 * Clicks check boxes in a small tree and compares the states of its nodes with a string of six
 * characters. A click goes from the view to the tree, which asks the host through BeforeNodeCheck,
 * sets the node and its subtree, raises NodeCheck and then recomputes the ancestors. The same
 * states decide which grid requests CheckedNodesRequests returns and what the context menu counts.
 * A second fixture runs on the demo database, where children are loaded after their parent was
 * checked.
 */
#include "TreeFixture.h"

#include "CaseLabel.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"

#include <QTest>
#include <QTimer>

namespace {

// A (A1 (A11, A12), A2), B: added by the host, every branch open, check boxes on.
class CheckTree : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        tree->setLevels(3);
        a = tree->AddNode(nullptr, Value("A"), QStringLiteral("A"));
        a1 = tree->AddNode(a, Value("A1"), QStringLiteral("A1"));
        a11 = tree->AddNode(a1, Value("A11"), QStringLiteral("A11"));
        a12 = tree->AddNode(a1, Value("A12"), QStringLiteral("A12"));
        a2 = tree->AddNode(a, Value("A2"), QStringLiteral("A2"));
        b = tree->AddNode(nullptr, Value("B"), QStringLiteral("B"));
        // clickBox aims at the place a node has on screen, so the branches have to be open before
        // a test can click A11 or A12.
        for (TreeNode* n : {a, a1})
            n->setExpanded(true);
        tree->setCheckboxes(true);
        QApplication::processEvents();
    }

    // This order ties the state strings to the nodes. states and setStates both rely on it, so a
    // change here shifts the meaning of the expected strings.
    std::vector<TreeNode*> all() const { return {a, a1, a11, a12, a2, b}; }

    // One character a node, in the order A, A1, A11, A12, A2, B: '-' unchecked, 'x' checked,
    // '~' partly checked, '0' no state yet.
    QString states() const
    {
        QString out;
        for (TreeNode* n : all()) {
            switch (tree->NodeInfo(n)->ml_State) {
            case KelTreeView::StateUnchecked:
                out += '-';
                break;
            case KelTreeView::StateChecked:
                out += 'x';
                break;
            case KelTreeView::StatePartly:
                out += '~';
                break;
            default:
                out += '0';
            }
        }
        return out;
    }

    // Sets the nodes one by one without recomputing the parents, so a case can start from a mix of
    // its own. The text needs at least six characters. The numbers are those states() reads back:
    // 7 unchecked, 8 checked, 9 partly checked, 0 for none; an unknown character counts as
    // unchecked.
    void setStates(const QString& states)
    {
        const std::vector<TreeNode*> nodes = all();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const QChar c = states.at(qsizetype(i));
            const int state = c == 'x' ? 8 : c == '~' ? 9 : c == '0' ? 0 : 7;
            tree->SetNodeState(nodes[i], state, false);
        }
    }

    // Sends a mouse click to the middle of the box, so the path from the mouse press on is tested,
    // not SetNodeState alone.
    void clickBox(TreeNode* node)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                          view()->partRect(node, TreeViewCodes::TVHT_ONITEMSTATEICON).center());
    }

    TreeNode* node(const char* name) const
    {
        for (TreeNode* n : all()) {
            if (n->text() == QLatin1String(name))
                return n;
        }
        return nullptr;
    }

    TreeNode* a = nullptr;
    TreeNode* a1 = nullptr;
    TreeNode* a11 = nullptr;
    TreeNode* a12 = nullptr;
    TreeNode* a2 = nullptr;
    TreeNode* b = nullptr;
};

struct ToggleCase
{
    const char* label;
    const char* before;
    const char* clicked;
    const char* after;
};

// CheckTree is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CheckToggle : public CheckTree, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P(CheckToggle, AClickOnTheBoxReachesTheSubtreeAndEveryAncestor)
{
    setStates(GetParam().before);
    clickBox(node(GetParam().clicked));
    EXPECT_EQ(states(), QString::fromLatin1(GetParam().after));
}

// A parent is checked when its children all are, unchecked when they are all unchecked, and partly
// checked otherwise. In the third case A11 joins A12, so A1 becomes checked, but A2 is still clear
// and A stays partly checked: ~xxx--. A click on a partly checked node unchecks its subtree, and
// one on a node with no state checks it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckToggle,
    ::testing::Values(ToggleCase{"none_checked_leaf", "------", "A11", "~~x---"},
                      ToggleCase{"all_checked_leaf", "xxxxxx", "A11", "~~-xxx"},
                      ToggleCase{"sibling_checked_completes_parent", "~~-x--", "A11", "~xxx--"},
                      ToggleCase{"partly_checked_unchecks_subtree", "~~x---", "A", "------"},
                      ToggleCase{"last_checked_child_unchecks_parent", "~~-x--", "A12", "------"},
                      ToggleCase{"no_state_yet_checks", "000000", "A12", "~~0x00"},
                      ToggleCase{"top_level_node", "------", "B", "-----x"},
                      ToggleCase{"parent_checks_subtree", "------", "A1", "~xxx--"}),
    CaseLabel());

// A refusal holds for the clicked node. A11 cannot be checked by its own box, yet the later click
// on A1 checks it with the rest of the subtree, and NodeCheck is raised once for that click, not
// once per node changed.
TEST_F(CheckTree, TheHostMayRefuseAToggle)
{
    int checks = 0;
    QObject::connect(tree.get(), &KelTreeView::BeforeNodeCheck, tree.get(), [](TreeNode* n, bool& allow) {
        EXPECT_TRUE(allow);
        allow = n->text() != "A11";
    });
    // When NodeCheck arrives the subtree is done and the ancestors are still untouched, so A reads
    // unchecked here though it ends up partly checked.
    QObject::connect(tree.get(), &KelTreeView::NodeCheck, tree.get(), [&](TreeNode* n) {
        ++checks;
        EXPECT_EQ(tree->NodeInfo(n)->ml_State, KelTreeView::StateChecked);
        EXPECT_EQ(tree->NodeInfo(a1)->ml_State, KelTreeView::StateChecked) << "the subtree first";
        EXPECT_EQ(tree->NodeInfo(a)->ml_State, KelTreeView::StateUnchecked) << "the ancestors after";
    });
    clickBox(a11);
    EXPECT_EQ(states(), QStringLiteral("------"));
    EXPECT_EQ(checks, 0);
    clickBox(a1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(states(), QStringLiteral("~xxx--"));
}

TEST_F(CheckTree, AHostsErrorInACheckHandlerIsShownNotPassedOn)
{
    QObject::connect(tree.get(), &KelTreeView::NodeCheck, tree.get(), [](TreeNode*) {
        throw KelError(13, QStringLiteral("Type mismatch"), QStringLiteral("host"));
    });
    clickBox(a11);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(
        boxes.texts().front().startsWith("Error 13 in KelTreeView::TreeViewCtrl_MouseDown\u00AEhost"));
    EXPECT_EQ(tree->NodeInfo(a11)->ml_State, KelTreeView::StateChecked) << "applied before the report";
    EXPECT_EQ(states(), QStringLiteral("~~x---")) << "the ancestors follow the toggle all the same";

    // From here the error comes before the toggle instead of after it, so B keeps its unchecked
    // state. Clearing the boxes makes the count below stand for this second error alone.
    QObject::disconnect(tree.get(), &KelTreeView::NodeCheck, nullptr, nullptr);
    QObject::connect(tree.get(), &KelTreeView::BeforeNodeCheck, tree.get(),
                     [](TreeNode*, bool&) { throw std::runtime_error("refused badly"); });
    boxes.clear();
    clickBox(b);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(tree->NodeInfo(b)->ml_State, KelTreeView::StateUnchecked);
}

TEST_F(CheckTree, TheExpandButtonNeverToggles)
{
    a->setExpanded(false);
    QApplication::processEvents();
    // The branch was closed first, so expanded() turning true proves that the press reached the
    // button.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      view()->partRect(a, TreeViewCodes::TVHT_ONITEMBUTTON).center());
    EXPECT_TRUE(a->expanded());
    EXPECT_EQ(states(), QStringLiteral("------"));
}

TEST_F(CheckTree, CheckAllAndUnCheckAllSetEveryNodeQuietly)
{
    int events = 0;
    QObject::connect(tree.get(), &KelTreeView::NodeCheck, tree.get(), [&](TreeNode*) { ++events; });
    tree->CheckAll();
    EXPECT_EQ(states(), QStringLiteral("xxxxxx"));
    clickBox(a11);
    EXPECT_EQ(states(), QStringLiteral("~~-xxx"));
    tree->UnCheckAll();
    EXPECT_EQ(states(), QStringLiteral("------"));
    // The single event belongs to the click on A11; CheckAll and UnCheckAll raise none.
    EXPECT_EQ(events, 1);
    tree->SetParentState(b);
    EXPECT_EQ(states(), QStringLiteral("------")) << "a top-level node has no parent to recompute";
}

TEST_F(CheckTree, SwitchingBoxesOffAndOnKeepsEveryState)
{
    std::vector<bool> changes;
    QObject::connect(tree.get(), &KelTreeView::CheckboxesChange, tree.get(),
                     [&](bool on) { changes.push_back(on); });
    clickBox(a11);
    tree->setCheckboxes(false);
    EXPECT_FALSE(tree->Checkboxes());
    EXPECT_TRUE(view()->partRect(a11, TreeViewCodes::TVHT_ONITEMSTATEICON).isEmpty());
    // Setting the same value again still raises CheckboxesChange, hence the two false entries in
    // the list below.
    tree->setCheckboxes(false);
    tree->setCheckboxes(true);
    EXPECT_TRUE(tree->Checkboxes());
    EXPECT_EQ(states(), QStringLiteral("~~x---"));
    TreeItemRecord item;
    item.mask = TreeViewCodes::TVIF_STATE;
    item.hItem = a1->handle();
    view()->getItem(item);
    // The item holds its state as an image index from bit 12 up. A1 is partly checked after the
    // click on A11, so the index is 9.
    EXPECT_EQ(item.state & TreeViewCodes::TVIS_STATEIMAGEMASK, 9u << 12);
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
}

// The list has an empty entry at index 0 and then one request per topmost checked node, chosen by
// the node's level: A11 is on level 2 and takes grid2. $0$ becomes the node's own ID and $1$ its
// parent's, with text IDs in quotes. A partly checked node gives no request itself; the checked
// nodes below it do.
TEST_F(CheckTree, CheckedRequestsListTheTopmostCheckedNodes)
{
    tree->setGridRequests(list({"EXEC grid0 $0$", "EXEC grid1 $0$, $1$", "EXEC grid2 $0$"}));
    tree->setGridCountRequests(list({"EXEC count0 $0$", "EXEC count1 $0$", "EXEC count2 $0$"}));
    EXPECT_TRUE(tree->CheckedNodesRequests(false).isEmpty()) << "nothing checked: Empty, not an empty list";

    clickBox(a11);
    clickBox(b);
    EXPECT_EQ(tree->CheckedNodesRequests(false), list({Value(), "EXEC grid2 'A11'", "EXEC grid0 'B'"}));
    EXPECT_EQ(tree->CheckedNodesRequests(true), list({Value(), "EXEC count2 'A11'", "EXEC count0 'B'"}));
    clickBox(a12);
    // A1 is checked now and stands for its children.
    EXPECT_EQ(tree->CheckedNodesRequests(false), list({Value(), "EXEC grid1 'A1', 'A'", "EXEC grid0 'B'"}));

    tree->setCheckboxes(false);
    EXPECT_TRUE(tree->CheckedNodesRequests(false).isEmpty());
}

TEST_F(CheckTree, TheCheckedCountLineCountsFullyCheckedNodes)
{
    clickBox(a1);
    view()->setSelectedNode(a);
    QStringList captions;
    // Queued before the right click so that it runs while the menu is up. It reads the captions
    // there and closes the popup, which lets the test go on.
    QTimer::singleShot(0, [&] {
        captions << tree->MenuCountChildren->text() << tree->MenuCountChecked->text()
                 << tree->MenuCountAll->text();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mouseClick(view()->viewport(), Qt::RightButton, {},
                      view()->partRect(b, TreeViewCodes::TVHT_ONITEMLABEL).center());
    // The next level is counted for the selected A, which has A1 and A2, not for B under the
    // mouse. The three checked nodes are A1, A11 and A12; A is partly checked and left out.
    EXPECT_EQ(captions, (QStringList{"Next level 2", "Items checked: 3", "All items: 6"}));
}

// The demo set with check boxes: children loaded later take their parent's state.
class CheckDemo : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        setUpDemo();
        ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
        tree->setCheckboxes(true);
        QApplication::processEvents();
    }
};

TEST_F(CheckDemo, ACheckedNodeStandsForChildrenNotLoadedYet)
{
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      view()->partRect(top("France"), TreeViewCodes::TVHT_ONITEMSTATEICON).center());
    EXPECT_EQ(tree->NodeInfo(top("France"))->ml_State, KelTreeView::StateChecked);
    // The children did not exist when the box was clicked; they take their parent's state as they
    // are loaded.
    tree->ExpandNode(top("France"));
    for (TreeNode* n = top("France")->child(); n; n = n->next())
        EXPECT_EQ(tree->NodeInfo(n)->ml_State, KelTreeView::StateChecked) << n->text().toStdString();

    // In grid cursor mode the checked subtrees become one cursor.
    tree->ExpandNode(top("Belgium"));
    tree->ExpandNode(childByText(view(), top("Belgium"), "Brouwerij Van Damme"));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      view()
                          ->partRect(childByText(view(), top("Belgium"), "Brouwerij Van Damme"),
                                     TreeViewCodes::TVHT_ONITEMSTATEICON)
                          .center());
    KelDb& db = database.db();
    // The query carries the country, customer and request keys, so a checked node of any of the
    // three levels can be matched to its rows.
    const int grid = db.OpenSQL(
        "SELECT c.Country_Code, r.Customer_ID, r.Request_ID, r.Request_Text FROM TreeDemo_Request r "
        "JOIN TreeDemo_Customer c ON c.Customer_ID = r.Customer_ID");
    ASSERT_GT(grid, 0);
    tree->setGridRequests(list({grid}));
    // A checked customer and a checked country, on two different levels, end up in one new cursor.
    // It is separate from the host's grid, so both handles are closed at the end.
    const Value joined = tree->CheckedNodesRequests(false);
    ASSERT_FALSE(joined.isEmpty());
    EXPECT_EQ(db.RowCount(joined.toInt()), 2 + 5) << "Brouwerij's two requests and France's five";
    EXPECT_EQ(db.RowCount(grid), 12) << "the host's grid cursor is left whole";
    db.Close(joined.toInt());
    db.Close(grid);
}

} // namespace
