#pragma once

#include "TestDatabase.h"
#include "controls/tree/KelTreeView.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

inline Value list(std::initializer_list<Value> values)
{
    return Value(ValueList(values));
}

// The three levels of the demo request set: countries, customers, requests.
inline Value demoRequests()
{
    return list(
        {"EXEC TreeDemo_Country_lst", "EXEC TreeDemo_Customer_lst $0$", "EXEC TreeDemo_Request_lst $0$"});
}

// The texts of a node's children (of the top level for none).
inline QStringList childTexts(TreeView* view, TreeNode* parent)
{
    QStringList texts;
    for (TreeNode* n = parent ? parent->child() : view->firstRoot(); n; n = n->next())
        texts << n->text();
    return texts;
}

// The whole tree as indented lines, two blanks a level.
inline QStringList outline(TreeView* view)
{
    QStringList lines;
    std::function<void(TreeNode*)> walk = [&](TreeNode* first) {
        for (TreeNode* n = first; n; n = n->next()) {
            lines << QString(n->level() * 2, QLatin1Char(' ')) + n->text();
            walk(n->child());
        }
    };
    walk(view->firstRoot());
    return lines;
}

inline TreeNode* childByText(TreeView* view, TreeNode* parent, const QString& text)
{
    for (TreeNode* n = parent ? parent->child() : view->firstRoot(); n; n = n->next()) {
        if (n->text() == text)
            return n;
    }
    return nullptr;
}

// A tree as the workspace sets it up: created, Load_Q_Com, language and the database of a fresh
// demo set, shown. Message boxes are answered by a script.
class TreeFixture : public ::testing::Test
{
protected:
    explicit TreeFixture(TestDatabase::Options options = {}) : database(options) {}

    void SetUp() override
    {
        tree = std::make_unique<KelTreeView>();
        tree->resize(360, 480);
        tree->Load_Q_Com();
        tree->setLanguage(QStringLiteral("E"));
        tree->setKelDb(&database.db());
        tree->show();
        QApplication::processEvents();
    }

    void TearDown() override { tree.reset(); }

    // The demo set's three levels loaded on demand, as the workspace loads its two.
    void setUpDemo(int levels = 3)
    {
        tree->setLevels(levels);
        tree->setUseImages(true);
        tree->setImages(list({1, 1, 3}));
        tree->setSelectedImages(list({2, 2, 3}));
        tree->setNodeRequests(demoRequests());
    }

    TreeView* view() const { return tree->TreeViewCtrl; }
    TreeNode* top(const QString& text) const { return childByText(view(), nullptr, text); }

    TestDatabase database;
    MessageBox::Script boxes;
    std::unique_ptr<KelTreeView> tree;
};
