#pragma once

#include "platform/treeview/TreeViewCodes.h"

#include <QAbstractScrollArea>
#include <memory>
#include <unordered_map>
#include <vector>

class ImageList;
class TreeNode;

// The tree view under the database tree: items with stable handles, walks by relation, a normal
// and a state image list, item state bits (the state image number in bits 12 to 15), a child
// indicator that shows the expand button before any child exists, a hit test that tells the
// button, the state box, the picture and the text apart, tool tips for texts that do not fit, and
// the window-style bits the control reads and writes.
//
// Items are also reachable as a node collection in the order they were added (from 1). Changes
// made in code report nothing; what the user does is reported as signals named as the events,
// before the view acts on it, so a handler may still change the tree (the view looks its items up
// again by handle afterwards). While hidden the view neither lays out nor paints.
class TreeView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // ---- Items --------------------------------------------------------------------------------
    // Adds an item as the last child of parent, or as the last top-level item without one.
    TreeNode* addNode(TreeNode* parent, const QString& text);
    // Removes the item with its subtree.
    void removeNode(TreeNode* node);
    void clear();
    int count() const { return m_count; }
    // Counts every item added or removed, so that a caller keeping items aside can tell when the
    // tree changed under it.
    quint64 changes() const { return m_changes; }
    // Node collection, from 1; nullptr outside 1 to count().
    TreeNode* node(int index) const;
    TreeNode* firstRoot() const { return m_firstRoot; }
    TreeNode* nodeOfHandle(int hItem) const;
    int indexOf(const TreeNode* node) const;

    TreeNode* selectedNode() const { return m_selected; }
    // In code: no NodeClick. A node is scrolled into view; nullptr clears the selection.
    void setSelectedNode(TreeNode* node);
    void ensureVisible(TreeNode* node);
    void setNodeExpanded(TreeNode* node, bool expanded);
    // The item whose picture, state box or text lies under the point (viewport pixels).
    TreeNode* nodeAt(const QPoint& point) const;
    // Where a part of an item is drawn (viewport pixels): TVHT_ONITEMBUTTON, TVHT_ONITEMSTATEICON,
    // TVHT_ONITEMICON or TVHT_ONITEMLABEL; empty when the item or the part is not shown.
    QRect partRect(const TreeNode* node, quint32 part) const;
    bool hasButton(const TreeNode* node) const;
    // The text a tool tip at the point shows: the item's text when it does not fit, else empty.
    QString toolTipTextAt(const QPoint& point) const;

    // ---- Messages -----------------------------------------------------------------------------
    int getNextItem(int hItem, int relation) const;
    bool deleteItem(int hItem);
    bool setItem(const TreeItemRecord& record);
    bool getItem(TreeItemRecord& record) const;
    // Fills the record's flags and item; returns the item under the point, 0 when none.
    int hitTest(TreeHitTestRecord& record) const;
    ImageList* imageList(int which) const;
    // Returns the list that was set before; nullptr removes the list.
    ImageList* setImageList(ImageList* list, int which);
    quint32 windowStyle() const { return m_style; }
    void setWindowStyle(quint32 style);

    // ---- Look ---------------------------------------------------------------------------------
    int indentation() const { return m_indent; }
    void setIndentation(int pixels);
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    // 0 lines between items, 1 lines (and buttons) at the top level as well.
    int lineStyle() const;
    void setLineStyle(int style);
    // 0 automatic, 1 manual: texts are never edited in place here, the value is kept.
    int labelEdit() const { return m_labelEdit; }
    void setLabelEdit(int mode) { m_labelEdit = mode; }
    int rowHeight() const;

signals:
    void Click();
    void DblClick();
    void NodeClick(TreeNode* node);
    // Before the item opens, so a handler may still add its children.
    void Expand(TreeNode* node);
    void Collapse(TreeNode* node);
    // The classic key codes and shift bits; a handler may change them on a direct connection,
    // and a key code of 0 is not acted on.
    void KeyDown(short& keyCode, short& shift);
    void KeyPress(short& keyAscii);
    void KeyUp(short& keyCode, short& shift);
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    void MouseDown(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TreeNode;
    struct Geometry;

    void unlinkAndDelete(TreeNode* node);
    void layoutChanged();
    void ensureLayout() const;
    void updateScrollBars() const;
    int rowOf(const TreeNode* node) const;
    Geometry geometryOf(const TreeNode* node, int row) const;
    int textWidth(const TreeNode* node) const;
    void userExpand(TreeNode* node, bool expand);
    void userSelect(TreeNode* node);
    // The item at the point (viewport pixels) and which of its parts is there (TVHT_ flags).
    TreeNode* hitAt(const QPoint& point, quint32* flags) const;
    // MouseDown of a press or a double click, in twips.
    void emitMouseDown(const QMouseEvent* event);
    void navigate(int keyCode);
    void paintLines(class QPainter& painter, const TreeNode* node, const Geometry& g) const;

    std::unordered_map<int, std::unique_ptr<TreeNode>> m_items;
    int m_nextHandle = 0x10001;
    int m_count = 0;
    quint64 m_changes = 0;
    TreeNode* m_firstRoot = nullptr;
    TreeNode* m_lastRoot = nullptr;
    TreeNode* m_firstAdded = nullptr;
    TreeNode* m_lastAdded = nullptr;
    TreeNode* m_selected = nullptr;
    mutable std::vector<TreeNode*> m_collection;
    mutable bool m_collectionDirty = false;

    // Rows as shown (the items whose ancestors are all open), rebuilt when the tree changes.
    mutable std::vector<TreeNode*> m_rows;
    mutable bool m_layoutDirty = true;
    mutable int m_contentWidth = 0;
    bool m_relayoutQueued = false;

    ImageList* m_normalImages = nullptr;
    ImageList* m_stateImages = nullptr;
    quint32 m_style;
    int m_indent = 19;
    bool m_hideSelection = true;
    int m_labelEdit = 0;
    int m_pressedItem = 0;
};
