#pragma once

#include <QString>
#include <any>

class TreeView;

// One item of a TreeView, as hosts hold it: its text, pictures, place in the tree and a free tag.
// The view owns it; a pointer stays valid until the item is removed from the view. Image numbers
// count from 1 in the view's normal image list, 0 being none.
class TreeNode
{
public:
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    TreeView* treeView() const { return m_view; }
    // The native item handle: positive, never given to another item of the same view.
    int handle() const { return m_handle; }

    QString text() const { return m_text; }
    void setText(const QString& text);
    int image() const { return m_image; }
    void setImage(int image);
    int selectedImage() const { return m_selectedImage; }
    void setSelectedImage(int image);

    // Set in code, the flag changes without an Expand or Collapse report.
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool selected() const;
    // Opens every collapsed ancestor (without reports) and scrolls the item into view.
    void ensureVisible();

    TreeNode* parent() const { return m_parent; }
    TreeNode* child() const { return m_firstChild; }
    TreeNode* lastChild() const { return m_lastChild; }
    TreeNode* next() const { return m_next; }
    TreeNode* previous() const { return m_previous; }
    int children() const { return m_childCount; }
    // 0 for a top-level item.
    int level() const { return m_level; }
    // Position in the view's node collection, from 1, in the order the items were added.
    int index() const;

    std::any& tag() { return m_tag; }
    const std::any& tag() const { return m_tag; }
    void setTag(std::any tag) { m_tag = std::move(tag); }

private:
    friend class TreeView;
    TreeNode(TreeView* view, int handle, TreeNode* parent);

    TreeView* m_view;
    int m_handle;
    QString m_text;
    int m_image = 0;
    int m_selectedImage = 0;
    // Item state bits other than the expanded and selected ones (the state image among them).
    quint32 m_state = 0;
    int m_childIndicator;
    bool m_expanded = false;
    int m_level = 0;
    mutable int m_textWidth = -1;
    mutable int m_index = 0;

    TreeNode* m_parent;
    TreeNode* m_firstChild = nullptr;
    TreeNode* m_lastChild = nullptr;
    TreeNode* m_previous = nullptr;
    TreeNode* m_next = nullptr;
    int m_childCount = 0;
    // The node collection, in the order of adding.
    TreeNode* m_addedBefore = nullptr;
    TreeNode* m_addedAfter = nullptr;

    std::any m_tag;
};
