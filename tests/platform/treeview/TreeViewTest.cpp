/*
 * Drives the tree view in the ways its callers do: through nodes, through numeric handles and item
 * records in the style of the Windows tree control, and through real mouse clicks. The fixture
 * builds a small collapsed tree, and partRect supplies the points for clicks and hit tests, so no
 * pixel layout is written into most checks. Signals are watched for their order as well as their
 * number, since handlers may change the tree while the view is still dealing with the click.
 */
#include "platform/treeview/TreeView.h"

#include "platform/treeview/ImageList.h"
#include "platform/treeview/TreeNode.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace TreeViewCodes;

namespace {

// A view of A (A1, A2 (A21)), B with sixteen-pixel pictures and lines at the top level.
class TreeViewTest : public ::testing::Test
{
protected:
    // Line style 1 gives top-level nodes their buttons, which several tests click. Showing the
    // view and processing events lets the layout settle before rectangles are asked for.
    void SetUp() override
    {
        for (int i = 0; i < 10; ++i) {
            QPixmap p(16, 16);
            p.fill(QColor(20 * i, 0, 0));
            images.add(p);
        }
        view.resize(300, 200);
        view.setLineStyle(1);
        view.setImageList(&images, TVSIL_NORMAL);
        a = view.addNode(nullptr, "A");
        a1 = view.addNode(a, "A1");
        a2 = view.addNode(a, "A2");
        a21 = view.addNode(a2, "A21");
        b = view.addNode(nullptr, "B");
        view.show();
        QApplication::processEvents();
    }

    // The point is in viewport coordinates, which is why the clicks go to view.viewport() and not
    // to the view itself.
    QPoint centre(TreeNode* node, quint32 part) const { return view.partRect(node, part).center(); }

    // Declared before the view: members are destroyed in reverse order, so the list outlives the
    // view that was given its address.
    ImageList images;
    TreeView view;
    TreeNode* a = nullptr;
    TreeNode* a1 = nullptr;
    TreeNode* a2 = nullptr;
    TreeNode* a21 = nullptr;
    TreeNode* b = nullptr;
};

TEST_F(TreeViewTest, HandlesWalkTheTree)
{
    // Handle 0 means "no item": it is passed where no item is needed, and it comes back at the end
    // of a chain, when nothing is selected and for an unknown handle.
    const int root = view.getNextItem(0, TVGN_ROOT);
    EXPECT_EQ(root, a->handle());
    EXPECT_EQ(view.getNextItem(root, TVGN_NEXT), b->handle());
    EXPECT_EQ(view.getNextItem(root, TVGN_CHILD), a1->handle());
    EXPECT_EQ(view.getNextItem(a2->handle(), TVGN_PREVIOUS), a1->handle());
    EXPECT_EQ(view.getNextItem(a21->handle(), TVGN_PARENT), a2->handle());
    EXPECT_EQ(view.getNextItem(b->handle(), TVGN_NEXT), 0);
    EXPECT_EQ(view.getNextItem(0, TVGN_CARET), 0);
    EXPECT_EQ(view.getNextItem(123, TVGN_CHILD), 0) << "an unknown handle";
    EXPECT_EQ(a21->level(), 2);
}

TEST_F(TreeViewTest, TheCollectionKeepsTheOrderOfAddingAndHandlesStayUnique)
{
    // The index is 1-based and follows the order of adding, not the place in the tree: A22 stands
    // above B on screen but gets 6, while B keeps 5.
    TreeNode* a22 = view.addNode(a2, "A22");
    EXPECT_EQ(view.count(), 6);
    EXPECT_EQ(view.node(6), a22);
    EXPECT_EQ(a22->index(), 6);
    EXPECT_EQ(b->index(), 5);

    // The handle is saved first because the node goes away. Deleting A2 takes A21 and A22 with it,
    // so six nodes become three and B moves from index 5 to 3.
    const int removed = a2->handle();
    EXPECT_TRUE(view.deleteItem(removed));
    EXPECT_FALSE(view.deleteItem(removed));
    EXPECT_EQ(view.count(), 3);
    EXPECT_EQ(view.node(3), b);
    EXPECT_EQ(b->index(), 3);
    EXPECT_EQ(view.node(4), nullptr);
    EXPECT_EQ(view.node(0), nullptr);
    EXPECT_EQ(view.nodeOfHandle(removed), nullptr);
    EXPECT_EQ(a->children(), 1);

    TreeNode* c = view.addNode(nullptr, "C");
    EXPECT_GT(c->handle(), removed) << "a handle is never given twice";
}

TEST_F(TreeViewTest, StateBitsKeepTheStateImage)
{
    TreeItemRecord set;
    set.mask = TVIF_STATE | TVIF_HANDLE;
    set.hItem = a1->handle();
    // The number of the state image is packed into the upper bits of the state word, and stateMask
    // limits the write to bit 12 and above, leaving the lower state bits alone.
    set.state = 9u << StateImageShift;
    set.stateMask = 0xFFFFF000u;
    ASSERT_TRUE(view.setItem(set));
    TreeItemRecord get;
    get.mask = TVIF_STATE;
    get.hItem = a1->handle();
    ASSERT_TRUE(view.getItem(get));
    EXPECT_EQ((get.state & TVIS_STATEIMAGEMASK) >> StateImageShift, 9u);
    set.hItem = 0;
    EXPECT_FALSE(view.setItem(set)) << "no item, no change";
}

TEST_F(TreeViewTest, TheChildIndicatorShowsAButtonBeforeAnyChild)
{
    EXPECT_TRUE(view.hasButton(a));
    EXPECT_FALSE(view.hasButton(b));
    TreeItemRecord record;
    record.mask = TVIF_CHILDREN | TVIF_HANDLE;
    record.hItem = b->handle();
    // The record may claim children that do not exist yet, so a node can show its button before it
    // is filled. The claim also works the other way: 0 hides the button of A, which has two.
    record.children = 1;
    view.setItem(record);
    EXPECT_TRUE(view.hasButton(b));
    record.hItem = a->handle();
    record.children = 0;
    view.setItem(record);
    EXPECT_FALSE(view.hasButton(a));
    // A real child makes the indicator follow the children again.
    view.addNode(b, "B1");
    // Removing the only child clears the claim of 1 made for B earlier, otherwise its button would
    // remain.
    view.removeNode(b->child());
    EXPECT_FALSE(view.hasButton(b));

    view.setLineStyle(0);
    EXPECT_FALSE(view.hasButton(a)) << "no buttons at the top without root lines";
}

TEST_F(TreeViewTest, TheHitTestTellsThePartsApart)
{
    ImageList states;
    for (int i = 0; i < 10; ++i)
        states.add(QPixmap(16, 16));
    // Without a state image list there would be no state icon to hit between the button and the
    // picture.
    view.setImageList(&states, TVSIL_STATE);
    QApplication::processEvents();
    struct Part
    {
        quint32 flag;
        const char* name;
    };
    for (const Part& p : {Part{TVHT_ONITEMBUTTON, "button"}, Part{TVHT_ONITEMSTATEICON, "state"},
                          Part{TVHT_ONITEMICON, "icon"}, Part{TVHT_ONITEMLABEL, "label"}}) {
        TreeHitTestRecord hit;
        const QPoint at = centre(a, p.flag);
        hit.x = at.x();
        hit.y = at.y();
        EXPECT_EQ(view.hitTest(hit), a->handle()) << p.name;
        // Equality, not a bit test: the centre of a part must report that part alone.
        EXPECT_EQ(hit.flags, p.flag) << p.name;
    }
    TreeHitTestRecord right;
    // Twenty pixels past the text is still the row of A, so hitTest returns the handle with its
    // own flag, whereas nodeAt counts only the item itself.
    right.x = view.partRect(a, TVHT_ONITEMLABEL).right() + 20;
    right.y = centre(a, TVHT_ONITEMLABEL).y();
    EXPECT_EQ(view.hitTest(right), a->handle());
    EXPECT_EQ(right.flags, TVHT_ONITEMRIGHT);
    EXPECT_EQ(view.nodeAt(QPoint(right.x, right.y)), nullptr) << "beside the text is not on the item";
    TreeHitTestRecord below;
    // Only the collapsed rows A and B show, so a height of 190 in a view 200 high lies below them.
    below.x = 40;
    below.y = 190;
    EXPECT_EQ(view.hitTest(below), 0);
    EXPECT_EQ(below.flags, TVHT_NOWHERE);
    // The view outlives this local list and must let go of it before the test ends.
    view.setImageList(nullptr, TVSIL_STATE);
}

TEST_F(TreeViewTest, TheButtonReportsExpandBeforeOpening)
{
    // Starts as true, so a signal that never comes fails the check too.
    bool openWhenReported = true;
    // Expand comes while the node is still closed, which lets a handler fill it on demand. The
    // node added here makes three children by the time A opens.
    QObject::connect(&view, &TreeView::Expand, &view, [&](TreeNode* n) {
        openWhenReported = n->expanded();
        view.addNode(n, "added by the handler");
    });
    QSignalSpy collapsed(&view, &TreeView::Collapse);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(a, TVHT_ONITEMBUTTON));
    EXPECT_FALSE(openWhenReported);
    EXPECT_TRUE(a->expanded());
    EXPECT_EQ(a->children(), 3);
    EXPECT_EQ(view.selectedNode(), nullptr);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(a, TVHT_ONITEMBUTTON));
    EXPECT_FALSE(a->expanded());
    EXPECT_EQ(collapsed.count(), 1);
}

TEST_F(TreeViewTest, AHandlerMayRemoveTheItemItWasToldOf)
{
    // After the signal the view must not use the node again without checking, as it may be gone.
    // Removing A takes its three descendants along and leaves only B.
    QObject::connect(&view, &TreeView::Expand, &view, [&](TreeNode* n) { view.removeNode(n); });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(a, TVHT_ONITEMBUTTON));
    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(view.firstRoot(), b);
}

TEST_F(TreeViewTest, AClickSelectsAndReportsTheNode)
{
    QSignalSpy clicks(&view, &TreeView::NodeClick);
    QSignalSpy downs(&view, &TreeView::MouseDown);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(b, TVHT_ONITEMLABEL));
    EXPECT_EQ(view.selectedNode(), b);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<TreeNode*>(), b);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 1);
    // Argument 3 is the vertical position in twips, 15 to a pixel, and the tolerance is one pixel.
    EXPECT_NEAR(downs.at(0).at(3).toFloat(), centre(b, TVHT_ONITEMLABEL).y() * 15.0f, 15.0f) << "twips";
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, centre(a, TVHT_ONITEMLABEL));
    EXPECT_EQ(view.selectedNode(), b) << "the right button does not select";
    EXPECT_EQ(downs.at(1).at(0).toInt(), 2);
}

TEST_F(TreeViewTest, CollapsingAnAncestorTakesTheSelection)
{
    // Selecting a hidden node opens its ancestors, here A and A2. Closing A would then leave the
    // selection out of sight, so it moves up to A.
    view.setSelectedNode(a21);
    EXPECT_TRUE(a->expanded() && a2->expanded());
    view.setNodeExpanded(a, false);
    EXPECT_EQ(view.selectedNode(), a);
}

TEST_F(TreeViewTest, ToolTipsFollowTheStyleBit)
{
    // Eighty characters are wider than the 300-pixel view, so the text is cut off and earns a tip.
    // The icon is probed because the middle of so long a label can lie outside the view.
    TreeNode* longNode = view.addNode(nullptr, QString(80, QLatin1Char('x')));
    QApplication::processEvents();
    const QPoint on = centre(longNode, TVHT_ONITEMICON);
    EXPECT_EQ(view.toolTipTextAt(on), longNode->text());
    EXPECT_TRUE(view.toolTipTextAt(centre(b, TVHT_ONITEMLABEL)).isEmpty()) << "a text that fits";
    // The bit is added to the current style so that the other style bits stay.
    view.setWindowStyle(view.windowStyle() | TVS_NOTOOLTIPS);
    EXPECT_TRUE(view.toolTipTextAt(on).isEmpty());
}

} // namespace
