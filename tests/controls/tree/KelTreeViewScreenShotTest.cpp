#include "ScreenShot.h"
#include "TreeFixture.h"

#include <QLabel>

namespace {

class TreeScreenShot : public TreeFixture, public ::testing::WithParamInterface<const char*>
{
};

// For review in each language: three levels of the demo with check boxes and the find panel,
// whose captions and level list are the control's own texts; none of them is cut.
TEST_P(TreeScreenShot, ThreeLevelsWithTheFindPanel)
{
    const QString language = QString::fromLatin1(GetParam());
    setUpDemo();
    tree->setCountRequests(list({"EXEC TreeDemo_Customer_cnt $0$", "EXEC TreeDemo_Request_cnt $0$"}));
    tree->setLanguage(language);
    ASSERT_TRUE(tree->LoadTree(KelTreeView::LoadOnDemand));
    tree->resize(300, 420);
    tree->ExpandNode(top("France"));
    TreeNode* dubois = childByText(view(), top("France"), "Peintures Dubois");
    ASSERT_NE(dubois, nullptr);
    tree->ExpandNode(dubois);
    tree->setCheckboxes(true);
    tree->SetNodeState(dubois, KelTreeView::StateChecked, true);
    tree->SetParentState(dubois);
    tree->setFindShow(true);
    QApplication::processEvents();
    const QStringList cut = saveScreenShot(tree.get(), QStringLiteral("tree_%1.png").arg(language));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(tree->lblLevel->text(), tree->GetLocalText(4, language));
}

INSTANTIATE_TEST_SUITE_P(Languages, TreeScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
