// The loaders place rows through an ID table and the duplicate check looks host-added siblings up
// by ID. Both must place every row where the plain walks place it: for a list by parent ID, a
// walk of the list from its start that places the first row whose parent is found (looking through
// the nodes in their order of creation) and starts again; for the duplicate check, a walk of the
// parent's children. Each case loads the demo set through the tree and runs those walks over the
// same rows, then compares the nodes added (in the order of TreeNodeAdded) and the whole tree.
#include "TreeFixture.h"

#include "controls/tree/TreeValues.h"
#include "platform/db/KelDb.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The demo set as one list by parent ID, every ID as text: countries at the top (parent ''),
// customers under their country's code, requests under their customer's number. Two rows have
// no parent among them: one names a country that does not exist, one names its customer as
// '11.0', which is numerically but not textually the ID '11'.
QString demoByParent(const QString& orderBy)
{
    return QStringLiteral(
               "SELECT Country_Code AS id, '' AS parent, Country_Name AS name, 1 AS kind FROM "
               "TreeDemo_Country "
               "UNION ALL SELECT CAST(Customer_ID AS VARCHAR(10)), Country_Code, Customer_Name, 2 "
               "FROM TreeDemo_Customer "
               "UNION ALL SELECT CAST(Request_ID AS VARCHAR(10)), CAST(Customer_ID AS VARCHAR(10)), "
               "Request_Text, 3 FROM TreeDemo_Request "
               "UNION ALL SELECT '99', 'XX', 'Orphan', 2 "
               "UNION ALL SELECT '1199', '11.0', 'Under 11.0', 3 "
               "ORDER BY %1")
        .arg(orderBy);
}

struct Row
{
    Value id;
    Value parent;
    QString text;
};

struct PlacementCase
{
    const char* label;
    int loadType;
    const char* orderBy;
    // Top-level nodes the host adds as the level starts, by ID (their text is "Host " + ID).
    std::vector<const char*> hostIds;
    bool duplicateCheck;
    // When the node of this text is added, the host's TreeNodeAdded handler adds a top-level node
    // of the ID lateId (text "Late " + ID) and removes the node of the text removeText with its
    // subtree.
    const char* after = nullptr;
    const char* lateId = nullptr;
    const char* removeText = nullptr;
};

// The plain walks over the rows: the nodes in their order of creation and the TreeNodeAdded order.
struct Walk
{
    struct Node
    {
        Value id;
        QString text;
        int parent; // -1: the top
        bool host;
        bool removed = false;
    };
    std::vector<Node> nodes;
    QStringList added;
    const PlacementCase* host = nullptr;

    QString parentText(int parent) const { return parent < 0 ? QString() : nodes[std::size_t(parent)].text; }

    // Adds the row under parent, or finds a host-added sibling of its ID when the check is on.
    void place(const Row& row, int parent, bool check)
    {
        if (check) {
            for (const Node& n : nodes)
                if (!n.removed && n.parent == parent && n.host && TreeValues::SameValue(n.id, row.id))
                    return;
        }
        nodes.push_back({row.id, row.text, parent, false});
        added << row.text + QStringLiteral(" < ") + parentText(parent);
        if (host && host->after && row.text == QString::fromUtf8(host->after))
            hostHandler();
    }

    void hostHandler()
    {
        if (host->lateId) {
            nodes.push_back(
                {Value(QString::fromLatin1(host->lateId)), QStringLiteral("Late ") + host->lateId, -1, true});
            added << nodes.back().text + QStringLiteral(" < ");
        }
        if (host->removeText) {
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const int p = nodes[k].parent;
                if ((!nodes[k].removed && nodes[k].text == QString::fromUtf8(host->removeText)) ||
                    (p >= 0 && nodes[std::size_t(p)].removed))
                    nodes[k].removed = true;
            }
        }
    }

    void byParentId(std::vector<Row> rows, const Value& root, bool check)
    {
        for (bool placed = true; placed;) {
            placed = false;
            for (std::size_t i = 0; i < rows.size() && !placed; ++i) {
                int parent = -2;
                if (TreeValues::SameValue(rows[i].parent, root)) {
                    parent = -1;
                } else {
                    for (std::size_t k = 0; k < nodes.size(); ++k) {
                        if (!nodes[k].removed && TreeValues::SameValue(nodes[k].id, rows[i].parent)) {
                            parent = int(k);
                            break;
                        }
                    }
                }
                if (parent == -2)
                    continue;
                place(rows[i], parent, check);
                rows.erase(rows.begin() + std::ptrdiff_t(i));
                placed = true;
            }
        }
    }

    QStringList outline() const
    {
        QStringList lines;
        std::function<void(int, int)> walk = [&](int parent, int depth) {
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                if (nodes[k].parent != parent || nodes[k].removed)
                    continue;
                lines << QString(depth * 2, QLatin1Char(' ')) + nodes[k].text;
                walk(int(k), depth + 1);
            }
        };
        walk(-1, 0);
        return lines;
    }
};

class KelTreeViewPlacement : public TreeFixture, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(KelTreeViewPlacement, PlacesEveryRowWhereThePlainWalkPlacesIt)
{
    const PlacementCase& c = GetParam();
    const QString request = demoByParent(QString::fromLatin1(c.orderBy));
    std::vector<Row> rows;
    {
        KelDb& db = database.db();
        const int cursor = db.OpenSQL(request, -1);
        ASSERT_GT(cursor, 0);
        for (int r = 0; r < db.RowCount(cursor); ++r)
            rows.push_back({db.GetFieldsAt(cursor, r, Value(0)), db.GetFieldsAt(cursor, r, Value(1)),
                            db.GetFieldsAt(cursor, r, Value(2)).toString()});
        db.Close(cursor);
    }
    ASSERT_EQ(rows.size(), 27u);

    Walk walk;
    walk.host = &c;
    for (const char* id : c.hostIds) {
        walk.nodes.push_back({Value(QString::fromLatin1(id)), QStringLiteral("Host ") + id, -1, true});
        walk.added << QStringLiteral("Host ") + id + QStringLiteral(" < ");
    }
    if (c.loadType == KelTreeView::LoadByParentID) {
        walk.byParentId(rows, tree->RootValue(), c.duplicateCheck);
    } else {
        for (const Row& row : rows)
            walk.place(row, -1, c.duplicateCheck);
    }

    tree->setLevels(1);
    tree->setNodeRequests(Value(request));
    tree->setRemoveNodeDuplicity(c.duplicateCheck);
    QStringList added;
    QObject::connect(tree.get(), &KelTreeView::TreeNodesLoad, tree.get(),
                     [&](int&, NodeInfoPtr, int level, Value&, NodeInfoPtr) {
                         if (level != 0)
                             return;
                         for (const char* id : c.hostIds)
                             tree->AddNode(nullptr, Value(QString::fromLatin1(id)),
                                           QStringLiteral("Host ") + id);
                     });
    QObject::connect(tree.get(), &KelTreeView::TreeNodeAdded, tree.get(), [&](TreeNode* node) {
        added << node->text() + QStringLiteral(" < ") + (node->parent() ? node->parent()->text() : QString());
        if (!c.after || node->text() != QString::fromUtf8(c.after))
            return;
        if (c.lateId)
            tree->AddNode(nullptr, Value(QString::fromLatin1(c.lateId)), QStringLiteral("Late ") + c.lateId);
        if (c.removeText) {
            for (int i = 1; i <= tree->Count(); ++i) {
                if (tree->Nodes(i)->text() == QString::fromUtf8(c.removeText)) {
                    tree->Clear(tree->Nodes(i));
                    break;
                }
            }
        }
    });
    ASSERT_TRUE(tree->LoadTree(c.loadType));
    EXPECT_EQ(added, walk.added);
    if (c.lateId)
        EXPECT_TRUE(added.contains(QStringLiteral("Late %1 < ").arg(QString::fromLatin1(c.lateId))))
            << "the host's handler ran";
    EXPECT_EQ(outline(view()), walk.outline());
    EXPECT_EQ(tree->Count(), int(std::count_if(walk.nodes.begin(), walk.nodes.end(),
                                               [](const Walk::Node& n) { return !n.removed; })));
    // Every node is bound to its native item, as the walk over the handles binds them.
    for (int i = 1; i <= tree->Count(); ++i)
        EXPECT_EQ(tree->NodeInfo(tree->Nodes(i))->hItem, tree->Nodes(i)->handle()) << i;
}

INSTANTIATE_TEST_SUITE_P(
    DemoSet, KelTreeViewPlacement,
    ::testing::Values(
        PlacementCase{"parents_first", KelTreeView::LoadByParentID, "4, 3", {}, false},
        PlacementCase{"children_first", KelTreeView::LoadByParentID, "4 DESC, 3", {}, false},
        PlacementCase{"by_text", KelTreeView::LoadByParentID, "3, 1", {}, false},
        PlacementCase{"by_id_text", KelTreeView::LoadByParentID, "1 DESC", {}, false},
        // The host's FR stands in for the loaded FR, whose customers then go under it; the host's
        // 32 is a top-level node, not a sibling of the customer 32.
        PlacementCase{"host_nodes_checked", KelTreeView::LoadByParentID, "4 DESC, 3", {"FR", "32"}, true},
        PlacementCase{"host_nodes_unchecked", KelTreeView::LoadByParentID, "3, 1", {"FR", "32"}, false},
        // The host's handler adds the parent the orphan names and takes a customer away with the
        // requests placed under it: rows still to come for it find no parent.
        PlacementCase{"host_changes_children_first",
                      KelTreeView::LoadByParentID,
                      "4 DESC, 3",
                      {},
                      false,
                      "Belgium",
                      "XX",
                      "Verf & Zo"},
        PlacementCase{"host_changes_parents_first",
                      KelTreeView::LoadByParentID,
                      "4, 3",
                      {"NL"},
                      true,
                      "Paris D\u00E9cor",
                      "XX",
                      "Verf & Zo"},
        PlacementCase{"level_checked", KelTreeView::LoadOnDemand, "3, 1", {"FR", "32", "1101", "ZZ"}, true},
        PlacementCase{"level_unchecked", KelTreeView::LoadOnDemand, "3, 1", {"FR", "32"}, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.label); });

} // namespace
