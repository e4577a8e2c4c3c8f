/*
 * Clicks and types in the find panel and the popup menu as a user would, then checks the selected
 * node, the NodeFound results and the texts on screen. The fixtures build on one another: the base
 * one adds four nodes by hand and shows the panel, and the menu fixture opens the popup over the
 * same nodes. Some tests replace those nodes with a load from the demo database. Message boxes are
 * collected in `boxes`, so a test can check what was said and also that nothing was said.
 */
#include "TreeFixture.h"

#include "CaseLabel.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Host-added nodes with two texts that match "paris", and the find panel shown.
class FindPanel : public TreeFixture
{
protected:
    // The texts are chosen so that "paris" matches a node at each level, IDs 1 and 21, with Nord
    // and Lyon in between as misses.
    void SetUp() override
    {
        TreeFixture::SetUp();
        tree->setLevels(2);
        TreeNode* paris = tree->AddNode(nullptr, Value(1), QStringLiteral("Paris"));
        tree->AddNode(paris, Value(11), QStringLiteral("Nord"));
        TreeNode* lyon = tree->AddNode(nullptr, Value(2), QStringLiteral("Lyon"));
        tree->AddNode(lyon, Value(21), QStringLiteral("Paris"));
        tree->setFindShow(true);
        // Lets the panel be shown and laid out before a test sends mouse clicks to its buttons.
        QApplication::processEvents();
        QObject::connect(tree.get(), &KelTreeView::NodeFound, tree.get(),
                         [this](bool found) { results.push_back(found); });
    }

    void press() { QTest::mouseClick(tree->cmdFindNext, Qt::LeftButton); }
    // 0 stands for no selection; the nodes added above start at 1, so the two can't be mixed up.
    int selectedId() const
    {
        return tree->SelectedItem() ? tree->NodeInfo(tree->SelectedItem())->IDValue().toInt() : 0;
    }

    std::vector<bool> results;
};

// The first press finds 1, the second goes on to 21, and the third runs past the last match, which
// gives false and the message. That miss also resets the search, so the fourth press is back at 1.
// Upper and lower case do not matter: "paris" is typed and "Paris" is found.
TEST_F(FindPanel, PressesStepThroughTheMatchesAndStartOver)
{
    QTest::keyClicks(tree->txtFind, "paris");
    press();
    EXPECT_EQ(selectedId(), 1);
    press();
    EXPECT_EQ(selectedId(), 21);
    press();
    EXPECT_EQ(boxes.texts(), QStringList{"Not found"});
    press();
    EXPECT_EQ(selectedId(), 1);
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, true}));
}

TEST_F(FindPanel, ChangingTheLevelStartsANewSearch)
{
    QTest::keyClicks(tree->txtFind, "paris");
    press();
    EXPECT_EQ(selectedId(), 1);
    // Entry 0 searches all levels, so entry 2, shown as "Level 2", is the tree's level 1. There 21
    // is the single match, and the press after it reports false.
    tree->cmbLevel->setCurrentIndex(2);
    EXPECT_EQ(tree->cmbLevel->currentText(), QStringLiteral("Level 2"));
    press();
    EXPECT_EQ(selectedId(), 21);
    press();
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
}

TEST_F(FindPanel, ATextThatMatchesNothingSaysSoWithoutAMessage)
{
    QTest::keyClicks(tree->txtFind, "rome");
    press();
    press();
    // The "Not found" box belongs to a search that had a match and then ran out. Without any
    // match, the host hears about it through NodeFound alone.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(FindPanel, TheHostMayCancelAPressButNotChangeTheText)
{
    QTest::keyClicks(tree->txtFind, "lyon");
    bool cancel = true;
    // `cancel` is captured by reference, so changing it below changes what the connected handler
    // does on the next press. `doSearch` arrives as true each time, even after a cancelled press.
    QObject::connect(tree.get(), &KelTreeView::FindNextClick, tree.get(), [&](QString& text, bool& doSearch) {
        EXPECT_EQ(text, QStringLiteral("lyon"));
        EXPECT_TRUE(doSearch);
        text = QStringLiteral("paris");
        doSearch = !cancel;
    });
    press();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(tree->SelectedItem(), nullptr);
    cancel = false;
    press();
    // Lyon is found, so the search used the text in the box. Had the handler's "paris" been taken
    // over, the selection would be 1.
    EXPECT_EQ(selectedId(), 2);
}

TEST_F(FindPanel, EnterSearchesAndTheTextIsShort)
{
    QTest::keyClicks(tree->txtFind, "nord");
    QTest::keyClick(tree->txtFind, Qt::Key_Return);
    EXPECT_EQ(selectedId(), 11);
    tree->txtFind->clear();
    QTest::keyClicks(tree->txtFind, QString(60, QLatin1Char('a')));
    // Sixty characters are typed and the box keeps the first fifty.
    EXPECT_EQ(tree->txtFind->text().size(), 50);
}

TEST_F(FindPanel, CancelHidesThePanelAndEveryChangeLaysOut)
{
    QSignalSpy resized(tree.get(), &KelTreeView::Resize);
    EXPECT_TRUE(tree->FindShow());
    EXPECT_EQ(view()->y(), tree->frmFind->height()) << "the tree starts below the panel";
    QTest::mouseClick(tree->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(tree->FindShow());
    EXPECT_EQ(view()->y(), 0);
    EXPECT_EQ(view()->height(), tree->height());
    tree->setFindShow(true);
    // One signal for hiding the panel with the cancel button and one for showing it again, so a
    // host can lay out its own parts after both.
    EXPECT_EQ(resized.count(), 2);
    // The cancel button keeps the find button's margin on the right.
    EXPECT_NEAR(tree->frmFind->width() - tree->cmdCancel->geometry().right() - 1, tree->cmdFindNext->x(), 1);
}

TEST_F(FindPanel, ALoadedOnDemandTreeSearchesTheDatabase)
{
    setUpDemo();
    // Just the customer level has a find request. After the load the tree holds countries alone,
    // so the match can't come from the nodes; it comes from the database, and the node below the
    // Netherlands has to be brought into the tree before it can be selected.
    tree->setFindRequests(list({Value(), "EXEC TreeDemo_Customer_find $0$", Value()}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    QTest::keyClicks(tree->txtFind, "verf");
    press();
    ASSERT_NE(tree->SelectedItem(), nullptr);
    EXPECT_EQ(tree->SelectedItem()->text(), QStringLiteral("Verf & Zo"));
}

// One language code with the texts expected for it. The label names the case in the test output.
struct LanguageCase
{
    const char* label;
    const char* code;
    const char* find;
    const char* all;
    const char* level;
    const char* notFound;
};

class FindPanelLanguage : public FindPanel, public ::testing::WithParamInterface<LanguageCase>
{
};

// The second press runs past the single match for "lyon", which is what brings up the message in
// the chosen language.
TEST_P(FindPanelLanguage, TextsFollowTheLanguage)
{
    tree->setLanguage(QString::fromLatin1(GetParam().code));
    EXPECT_EQ(tree->MenuFind->text(), QString::fromUtf8(GetParam().find));
    ASSERT_EQ(tree->cmbLevel->count(), 3);
    EXPECT_EQ(tree->cmbLevel->itemText(0), QString::fromUtf8(GetParam().all));
    EXPECT_EQ(tree->cmbLevel->itemText(1), QString::fromUtf8(GetParam().level) + " 1");
    EXPECT_EQ(tree->lblLevel->text(), QString::fromUtf8(GetParam().level));
    EXPECT_EQ(tree->cmdFindNext->text(), QStringLiteral("&Find next")) << "the buttons keep their captions";
    QTest::keyClicks(tree->txtFind, "lyon");
    press();
    press();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(GetParam().notFound)});
}

// The lower-case "f" case shows that codes are compared exactly: it falls back to English and not
// to French.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPanelLanguage,
    ::testing::Values(LanguageCase{"french", "F", "Chercher", "Tout", "Niveau", "Pas trouvé"},
                      LanguageCase{"dutch", "D", "Zoek", "Alles", "Niveau", "Niet gevonden"},
                      LanguageCase{"lower_case_is_english", "f", "Find...", "All", "Level", "Not found"},
                      LanguageCase{"english", "E", "Find...", "All", "Level", "Not found"}),
    CaseLabel());

TEST_F(FindPanel, LevelNamesReplaceTheNumberedEntriesUntilLevelsIsSet)
{
    tree->setLevelNames(list({"Countries", "Customers"}));
    ASSERT_EQ(tree->cmbLevel->count(), 3);
    EXPECT_EQ(tree->cmbLevel->itemText(2), QStringLiteral("Customers"));
    // The stored value is the tree's level, counted from 0. It is one less than the place in the
    // list, because the first entry stands for all levels.
    EXPECT_EQ(tree->cmbLevel->itemData(2).toInt(), 1);
    EXPECT_EQ(tree->cmbLevel->currentIndex(), 0);
    // A value that is not a list removes the level entries and leaves the one for all levels.
    tree->setLevelNames(Value("not a list"));
    EXPECT_EQ(tree->cmbLevel->count(), 1);
    // The number of levels is the same as before, yet setting it rebuilds the numbered entries.
    tree->setLevels(2);
    EXPECT_EQ(tree->cmbLevel->itemText(1), QStringLiteral("Level 1"));
}

// The popup menu: what it says when it opens, and what its items do.
class PopupMenu : public FindPanel
{
protected:
    // Right-clicks a node's text; `inside` runs while the menu is open, then the menu closes.
    void rightClick(TreeNode* node, const std::function<void()>& inside = {})
    {
        opened = false;
        // The timer is queued before the click, because the open menu may hold up the click call
        // until it closes. The callback then runs while the menu is open, looks at it and closes
        // it. It refers to local variables, so it must have run before this method returns.
        QTimer::singleShot(0, [&] {
            opened = QApplication::activePopupWidget() == tree->MenuPopup;
            if (inside)
                inside();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::mouseClick(view()->viewport(), Qt::RightButton, {},
                          view()->partRect(node, TreeViewCodes::TVHT_ONITEMLABEL).center());
        // When no menu opens, nothing may have run the queued callback yet; this does so while its
        // captured variables still exist.
        QApplication::processEvents();
    }
    bool opened = false;
};

TEST_F(PopupMenu, CountsAndDataOfTheSelectedNode)
{
    // The names belong to level 0, one for each column. The empty name hides column 1, so two data
    // items are left for three columns.
    tree->setNodeDataNames(0, list({"Key", "", "Name"}));
    TreeNode* paris = tree->Nodes(1);
    view()->setSelectedNode(paris);
    QStringList captions;
    bool infoEnabled = false;
    rightClick(paris, [&] {
        captions << tree->MenuCountChildren->text() << tree->MenuCountAll->text();
        for (QAction* item : tree->MenuData)
            captions << item->text();
        infoEnabled = tree->MenuInfo->isEnabled();
    });
    EXPECT_TRUE(opened);
    // Paris has one child, and the total covers all four nodes of the tree.
    EXPECT_EQ(captions, (QStringList{"Next level 1", "All items: 4", "Key = 1", "Name = Paris"}));
    EXPECT_TRUE(infoEnabled);

    // The selected node is now at level 1, for which no names are set, while the click still lands
    // on Paris. The disabled item shows that the menu describes the selection and not the node
    // under the mouse.
    view()->setSelectedNode(tree->Nodes(2));
    rightClick(paris, [&] { infoEnabled = tree->MenuInfo->isEnabled(); });
    EXPECT_FALSE(infoEnabled) << "no names for level 1";
}

TEST_F(PopupMenu, ACountedNodeShowsItsFetchedCount)
{
    setUpDemo();
    tree->setCountRequests(list({"EXEC TreeDemo_Customer_cnt $0$", Value(), Value()}));
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    QApplication::processEvents();
    // The left click selects France and fetches its count. The node is never expanded, so the 3 in
    // the caption comes from that count and not from child nodes.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      view()->partRect(top("France"), TreeViewCodes::TVHT_ONITEMLABEL).center());
    QString children;
    rightClick(top("France"), [&] { children = tree->MenuCountChildren->text(); });
    EXPECT_EQ(children, QStringLiteral("Next level 3"));
}

TEST_F(PopupMenu, ItemsSwitchBoxesFindAndStates)
{
    rightClick(tree->Nodes(1), [&] { tree->MenuCheckBoxes->trigger(); });
    EXPECT_TRUE(tree->Checkboxes());
    EXPECT_TRUE(tree->MenuCheckAll->isVisible());
    rightClick(tree->Nodes(1), [&] { tree->MenuCheckAll->trigger(); });
    // Nodes are numbered from 1, so the loop includes Count().
    for (int i = 1; i <= tree->Count(); ++i)
        EXPECT_EQ(tree->NodeInfo(tree->Nodes(i))->ml_State, KelTreeView::StateChecked);
    rightClick(tree->Nodes(1), [&] { tree->MenuUnCheckAll->trigger(); });
    EXPECT_EQ(tree->NodeInfo(tree->Nodes(3))->ml_State, KelTreeView::StateUnchecked);
    // This item switches the panel over. The fixture has already shown it, so one use hides it.
    rightClick(tree->Nodes(1), [&] { tree->MenuFind->trigger(); });
    EXPECT_FALSE(tree->FindShow());

    tree->setAllowCheckboxes(false);
    EXPECT_FALSE(tree->MenuCheckBoxes->isVisible());
    tree->setAllowFind(false);
    EXPECT_FALSE(tree->MenuFind->isVisible());
}

TEST_F(PopupMenu, WithoutThePopupTheLeftButtonStillActs)
{
    tree->setUsePopup(false);
    rightClick(tree->Nodes(1));
    EXPECT_FALSE(opened);
    // A press of both buttons: no menu, and the left part opens the node from its button.
    TreeNode* paris = tree->Nodes(1);
    QSignalSpy expanded(tree.get(), &KelTreeView::Expand);
    // The press is aimed at the expand button and not at the text, so opening the node is the
    // button's work. With the popup switched off, the mouse must still do this.
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->partRect(paris, TreeViewCodes::TVHT_ONITEMBUTTON).center());
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                        view()->partRect(paris, TreeViewCodes::TVHT_ONITEMBUTTON).center());
    EXPECT_TRUE(paris->expanded());
    EXPECT_EQ(expanded.count(), 2);
}

} // namespace
