/*
 * Tree items that keep their own text and image numbers but leave selection, expansion, numbering
 * and layout to the view that owns them.
 */
#include "platform/treeview/TreeNode.h"

#include "platform/treeview/TreeView.h"

TreeNode::TreeNode(TreeView* view, int handle, TreeNode* parent)
    : m_view(view), m_handle(handle), m_childIndicator(TreeViewCodes::ChildrenAuto), m_parent(parent)
{
    m_level = parent ? parent->m_level + 1 : 0;
}

void TreeNode::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A negative width means "not measured"; the view measures the label again when it next needs
    // it.
    m_textWidth = -1;
    m_view->layoutChanged();
}

void TreeNode::setImage(int image)
{
    m_image = image;
    // A picture does not change the row's geometry, so a repaint is enough.
    m_view->viewport()->update();
}

void TreeNode::setSelectedImage(int image)
{
    m_selectedImage = image;
    m_view->viewport()->update();
}

void TreeNode::setExpanded(bool expanded)
{
    m_view->setNodeExpanded(this, expanded);
}

bool TreeNode::selected() const
{
    return m_view->selectedNode() == this;
}

void TreeNode::ensureVisible()
{
    m_view->ensureVisible(this);
}

int TreeNode::index() const
{
    return m_view->indexOf(this);
}
