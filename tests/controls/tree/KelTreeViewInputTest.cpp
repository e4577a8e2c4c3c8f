/*
 * Drives the tree with mouse and key events and checks which events the host gets, in what order,
 * and how the selection and the open branches change. The fixture loads the demo countries on
 * demand and notes the events in one shared list. A click runs the count request of a node, and
 * the count gives the node its expand button, so several tests click a node before they use its
 * button or the Right key. Errors thrown by a host's handler are expected in a message box, not in
 * the caller.
 */
#include "TreeFixture.h"

#include "TestOutput.h"
#include "platform/error/KelError.h"

#include <QImage>
#include <QTest>

namespace {

class KelTreeViewInput : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        setUpDemo();
        tree->setCountRequests(list({"EXEC TreeDemo_Customer_cnt $0$", "EXEC TreeDemo_Request_cnt $0$"}));
        ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
        QApplication::processEvents();
        // Connected after LoadTree, so the initial load leaves nothing in the list.
        QObject::connect(tree.get(), &KelTreeView::Expand, tree.get(),
                         [this](TreeNode* n) { events << "Expand " + n->text(); });
        QObject::connect(tree.get(), &KelTreeView::NodeClick, tree.get(),
                         [this](TreeNode* n) { events << "NodeClick " + n->text(); });
        QObject::connect(tree.get(), &KelTreeView::DblClick, tree.get(), [this] { events << "DblClick"; });
        QObject::connect(tree.get(), &KelTreeView::Collapse, tree.get(),
                         [this](TreeNode* n) { events << "Collapse " + n->text(); });
    }

    QPoint centre(TreeNode* node, quint32 part) const
    {
        const QRect r = view()->partRect(node, part);
        // An empty rectangle means the part is not shown; failing here points to that rather than
        // to a click that hit nothing.
        EXPECT_FALSE(r.isEmpty());
        return r.center();
    }
    void click(TreeNode* node, quint32 part = TreeViewCodes::TVHT_ONITEMLABEL)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centre(node, part));
    }

    QStringList events;
};

TEST_F(KelTreeViewInput, AClickCountsTheChildrenAndTheButtonLoadsThem)
{
    TreeNode* france = top("France");
    EXPECT_FALSE(view()->hasButton(france)) << "no child and no count yet";
    click(france);
    EXPECT_EQ(tree->SelectedItem(), france);
    EXPECT_EQ(events, QStringList{"NodeClick France"});
    // The count alone is enough for the button: France has no child node yet.
    EXPECT_EQ(tree->NodeInfo(france)->ml_ChildCount, 3);
    ASSERT_TRUE(view()->hasButton(france));

    events.clear();
    click(france, TreeViewCodes::TVHT_ONITEMBUTTON);
    // The tree loads at the press, then the view opens the node and reports again.
    EXPECT_EQ(events, (QStringList{"Expand France", "Expand France"}));
    EXPECT_TRUE(france->expanded());
    EXPECT_EQ(france->children(), 3);
    EXPECT_EQ(tree->SelectedItem(), france) << "the button does not select";

    events.clear();
    click(france, TreeViewCodes::TVHT_ONITEMBUTTON);
    EXPECT_EQ(events, QStringList{"Collapse France"});
    EXPECT_FALSE(france->expanded());
}

TEST_F(KelTreeViewInput, ADoubleClickLoadsAndOpensAnOnDemandNode)
{
    // The first click of a double click arrives as a click.
    TreeNode* belgium = top("Belgium");
    click(belgium);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {},
                       centre(belgium, TreeViewCodes::TVHT_ONITEMLABEL));
    // DblClick reaches the host before the node is opened, and Expand is reported once here, not
    // twice as with the button.
    EXPECT_EQ(events, (QStringList{"NodeClick Belgium", "DblClick", "Expand Belgium"}));
    EXPECT_TRUE(belgium->expanded());
    EXPECT_EQ(childTexts(view(), belgium), (QStringList{"Antwerp Coatings", "Brouwerij Van Damme"}));

    // Once loaded, a double click is the view's own toggle.
    events.clear();
    click(belgium);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {},
                       centre(belgium, TreeViewCodes::TVHT_ONITEMLABEL));
    EXPECT_EQ(events, (QStringList{"NodeClick Belgium", "DblClick", "Collapse Belgium"}));
}

TEST_F(KelTreeViewInput, KeysMoveTheSelectionAndOpenNodes)
{
    TreeNode* belgium = top("Belgium");
    click(belgium);
    events.clear();
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(tree->SelectedItem(), top("Côte d'Ivoire"));
    // A move of the selection by key is reported as NodeClick, just like one by mouse.
    EXPECT_EQ(events, QStringList{"NodeClick Côte d'Ivoire"});

    QTest::keyClick(view(), Qt::Key_Up);
    ASSERT_TRUE(view()->hasButton(belgium)) << "counted at the click";
    events.clear();
    QTest::keyClick(view(), Qt::Key_Right);
    EXPECT_EQ(events, (QStringList{"Expand Belgium"}));
    EXPECT_TRUE(belgium->expanded());
    // Belgium is open now, so Right steps to its first child instead of opening it, and Left goes
    // back to the parent.
    QTest::keyClick(view(), Qt::Key_Right);
    EXPECT_EQ(tree->SelectedItem(), belgium->child());
    QTest::keyClick(view(), Qt::Key_Left);
    EXPECT_EQ(tree->SelectedItem(), belgium);
}

TEST_F(KelTreeViewInput, KeyEventsPassTheHostsAnswerOn)
{
    // The arguments are references, so the host can change them. 40 is the code of the Down key;
    // once it is set to 0 the selection stays on Belgium.
    QObject::connect(tree.get(), &KelTreeView::KeyDown, tree.get(), [](short& keyCode, short& shift) {
        EXPECT_EQ(shift, 0);
        if (keyCode == 40)
            keyCode = 0;
    });
    click(top("Belgium"));
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(tree->SelectedItem(), top("Belgium")) << "a key code of 0 is not acted on";
    short pressed = 0;
    QObject::connect(tree.get(), &KelTreeView::KeyPress, tree.get(),
                     [&](short& keyAscii) { pressed = keyAscii; });
    // KeyPress carries the character, not the key: A without Shift arrives as the small letter.
    QTest::keyClick(view(), Qt::Key_A);
    EXPECT_EQ(pressed, short('a'));
}

TEST_F(KelTreeViewInput, AHostsErrorInAHandlerIsShownNotPassedOn)
{
    // The connection is kept so that this handler alone can be removed later; the fixture's own
    // NodeClick handler stays.
    const auto thrower = QObject::connect(tree.get(), &KelTreeView::NodeClick, tree.get(), [](TreeNode*) {
        throw KelError(2405, QStringLiteral("host failed"), QStringLiteral("qel::tw_NodeClick"));
    });
    click(top("France"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.texts().front(),
              QStringLiteral(
                  "Error 2405 in KelTreeView::TreeViewCtrl_NodeClick\u00AEqel::tw_NodeClick\r\nDescription: "
                  "host failed"));
    // The busy counter has to be back at 0 even though the handler threw.
    EXPECT_EQ(tree->BusyDepth(), 0);

    QObject::disconnect(thrower);
    // This click gives France its button, which the Right key needs to expand a node whose
    // children are not loaded.
    click(top("France"));
    ASSERT_TRUE(view()->hasButton(top("France")));
    QObject::connect(tree.get(), &KelTreeView::Expand, tree.get(),
                     [](TreeNode*) { throw std::runtime_error("expand failed"); });
    boxes.clear();
    QTest::keyClick(view(), Qt::Key_Right);
    EXPECT_EQ(boxes.texts().size(), 1) << "the view's own expand report is caught as well";
}

TEST_F(KelTreeViewInput, AHandlerMayClearTheTreeUnderTheClick)
{
    // The handler removes the very node being clicked, so whatever runs after NodeClick must not
    // use that node again.
    QObject::connect(tree.get(), &KelTreeView::NodeClick, tree.get(), [this](TreeNode*) { tree->Clear(); });
    click(top("France"));
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(KelTreeViewInput, ALongTextGetsAToolTip)
{
    // At a width of 120 the long text is cut off while Côte d'Ivoire still fits, so one gives a
    // tool tip and the other none. Pointing at the icon works too, not just at the label.
    tree->resize(120, 300);
    QApplication::processEvents();
    TreeNode* ivoire = top("Côte d'Ivoire");
    TreeNode* node =
        tree->AddNode(nullptr, Value("LONG"), QStringLiteral("A text far too long for this narrow tree"));
    QApplication::processEvents();
    EXPECT_EQ(view()->toolTipTextAt(centre(node, TreeViewCodes::TVHT_ONITEMICON)),
              QStringLiteral("A text far too long for this narrow tree"));
    EXPECT_TRUE(view()->toolTipTextAt(centre(ivoire, TreeViewCodes::TVHT_ONITEMLABEL)).isEmpty());
}

TEST_F(KelTreeViewInput, ThreeLevelScreenshot)
{
    tree->resize(300, 420);
    tree->ExpandNode(top("Belgium"));
    tree->ExpandNode(top("France"));
    TreeNode* dubois = childByText(view(), top("France"), "Peintures Dubois");
    tree->ExpandNode(dubois);
    tree->ExpandNode(childByText(view(), top("Belgium"), "Brouwerij Van Damme"));
    tree->setCheckboxes(true);
    // The last argument carries the state into the subtree, and SetParentState then updates
    // France, so the picture shows both checked and partly checked boxes.
    tree->SetNodeState(dubois, KelTreeView::StateChecked, true);
    tree->SetParentState(dubois);
    view()->setSelectedNode(dubois->child());
    QApplication::processEvents();
    const QImage shot = tree->grab().toImage();
    ASSERT_TRUE(shot.save(testOutputFile(QStringLiteral("tree_three_levels.png"))));
    // Pictures were drawn: the open folder's yellow appears.
    bool yellow = false;
    for (int y = 0; y < shot.height() && !yellow; ++y) {
        for (int x = 0; x < 60 && !yellow; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Strong red and green with weak blue make yellow; a white pixel fails on its blue of
            // 255. The scan covers the left 60 columns and stops at the first match.
            yellow = c.red() > 200 && c.green() > 150 && c.blue() < 140;
        }
    }
    EXPECT_TRUE(yellow);
}

} // namespace
