#pragma once

#include "controls/tree/KelTreeView.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/treeview/TreeViewCodes.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// The workspace's action tree as a user clicks it: a node found by its text, clicked on its label
// once or twice (a region's countries load when it is opened with a double click).
inline TreeNode* treeNode(KelTreeView* tree, const QString& text)
{
    for (int i = 1; i <= tree->Count(); ++i) {
        if (tree->Nodes(i)->text() == text)
            return tree->Nodes(i);
    }
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

inline void clickTreeNode(KelTreeView* tree, const QString& text, bool twice = false)
{
    TreeNode* n = treeNode(tree, text);
    ASSERT_TRUE(n);
    TreeView* view = tree->TreeViewCtrl;
    const QRect where = view->partRect(n, TreeViewCodes::TVHT_ONITEMLABEL);
    ASSERT_FALSE(where.isEmpty());
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, where.center());
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where.center());
    QApplication::processEvents();
}
