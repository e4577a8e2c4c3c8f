/*
 * A scrolling tree control. m_items owns the nodes by handle, while raw links between the nodes
 * form the tree and the order of adding. Changes only mark the layout dirty; ensureLayout later
 * flattens the open branches into m_rows, and geometryOf turns a row number into the rectangles
 * that painting, hit testing and tooltips share. Changes made in code emit no reports; mouse and
 * keyboard go through userExpand and userSelect and do. Handlers of those reports may delete
 * nodes, so the input code carries handles across them and looks the node up again.
 */
#include "platform/treeview/TreeView.h"

#include "platform/treeview/ImageList.h"
#include "platform/treeview/TreeNode.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

using namespace TreeViewCodes;

namespace {

// Pixels left free before the first indentation cell; ensureLayout and geometryOf must both count
// it, or the scroll range would not match what is painted.
constexpr int LeftMargin = 1;
constexpr int IconGap = 2;
// Applied on both sides of the text, hence the factor 2 wherever a width is computed.
constexpr int LabelPadding = 2;
// An odd size gives the button a middle pixel, on which the strokes of the plus sign cross.
constexpr int ButtonSize = 9;

} // namespace

// Where the parts of one shown row lie, in viewport pixels.
struct TreeView::Geometry
{
    int top = 0;
    int height = 0;
    // Indentation cells left of the content: the item's level, plus one when the top level has
    // lines too.
    int cells = 0;
    // The whole cell, as wide as the indentation and as high as the row, not just the small box
    // painted in it. It is set even when the item shows no button, so it must be read together
    // with hasButton.
    QRect button;
    // Stays a null rectangle without a state image list, and a null rectangle contains no point;
    // the same holds for icon.
    QRect state;
    QRect icon;
    QRect label;
    int contentLeft = 0;
};

TreeView::TreeView(QWidget* parent)
    : QAbstractScrollArea(parent), m_style(TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS)
{
    // Known to the meta-type system, so that hosts may queue and record the reports.
    qRegisterMetaType<TreeNode*>("TreeNode*");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The vertical bar counts rows, not pixels, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
}

// Defined where TreeNode is a complete type, which the unique_ptrs in m_items need to delete their
// nodes.
TreeView::~TreeView() = default;

// ---- Items ----------------------------------------------------------------------------------------

TreeNode* TreeView::addNode(TreeNode* parent, const QString& text)
{
    // A parent from another view is refused, since the new node would be linked into one tree and
    // owned by the other.
    if (parent && parent->m_view != this)
        return nullptr;
    // Handles only count up and are not given out again, so the handle of a removed item finds
    // nothing instead of a newer item.
    const int handle = m_nextHandle++;
    // The TreeNode constructor is private with this class as a friend, which std::make_unique
    // could not use.
    auto owned = std::unique_ptr<TreeNode>(new TreeNode(this, handle, parent));
    TreeNode* node = owned.get();
    node->m_text = text;
    m_items.emplace(handle, std::move(owned));

    // References to the ends of the right sibling list, the parent's or the top level's, let one
    // piece of code append to either.
    TreeNode*& first = parent ? parent->m_firstChild : m_firstRoot;
    TreeNode*& last = parent ? parent->m_lastChild : m_lastRoot;
    node->m_previous = last;
    if (last)
        last->m_next = node;
    else
        first = node;
    last = node;
    if (parent) {
        ++parent->m_childCount;
        // A real child makes the indicator follow the children again.
        parent->m_childIndicator = ChildrenAuto;
    }

    node->m_addedBefore = m_lastAdded;
    if (m_lastAdded)
        m_lastAdded->m_addedAfter = node;
    else
        m_firstAdded = node;
    m_lastAdded = node;
    ++m_count;
    ++m_changes;
    // While the collection is up to date the new node simply goes to its end. Otherwise it is left
    // alone: indexOf rebuilds the whole of it from the order of adding.
    if (!m_collectionDirty) {
        m_collection.push_back(node);
        node->m_index = int(m_collection.size());
    }

    // Rows only change when the new item can be seen.
    bool shown = true;
    for (TreeNode* p = parent; p; p = p->m_parent)
        shown = shown && p->m_expanded;
    // The first child matters even under a closed parent, because the parent may now show a
    // button.
    if (shown || (parent && parent->m_childCount == 1))
        layoutChanged();
    return node;
}

namespace {

// Takes a node out of one of the two lists it stands in: its siblings or the order of adding.
template <TreeNode* TreeNode::*Before, TreeNode* TreeNode::*After>
void unlinkFrom(TreeNode* node, TreeNode*& first, TreeNode*& last)
{
    // A missing neighbour means the node stood at that end of the list, so the list's own end
    // pointer moves instead. The node's links are left as they are, since it is about to be
    // deleted.
    if (node->*Before)
        (node->*Before)->*After = node->*After;
    else
        first = node->*After;
    if (node->*After)
        (node->*After)->*Before = node->*Before;
    else
        last = node->*Before;
}

} // namespace

// Deletes the branch from the bottom up; a call takes its node off the parent's list, which is
// what moves the loop on. Recursion goes as deep as the branch. m_collection and m_rows still hold
// the deleted pointers afterwards, so the caller must reset the collection and call layoutChanged.
void TreeView::unlinkAndDelete(TreeNode* node)
{
    while (node->m_lastChild)
        unlinkAndDelete(node->m_lastChild);
    TreeNode*& first = node->m_parent ? node->m_parent->m_firstChild : m_firstRoot;
    TreeNode*& last = node->m_parent ? node->m_parent->m_lastChild : m_lastRoot;
    unlinkFrom<&TreeNode::m_previous, &TreeNode::m_next>(node, first, last);
    if (node->m_parent)
        --node->m_parent->m_childCount;
    unlinkFrom<&TreeNode::m_addedBefore, &TreeNode::m_addedAfter>(node, m_firstAdded, m_lastAdded);
    --m_count;
    ++m_changes;
    // The selection is dropped, not moved to a neighbour.
    if (m_selected == node)
        m_selected = nullptr;
    // Destroys the node, so this has to stay the last use of it.
    m_items.erase(node->m_handle);
}

void TreeView::removeNode(TreeNode* node)
{
    if (!node || node->m_view != this)
        return;
    unlinkAndDelete(node);
    // The numbers of all later items shift, but renumbering waits for the next lookup: a hundred
    // removals in a row cost one rebuild.
    m_collectionDirty = true;
    layoutChanged();
}

void TreeView::clear()
{
    while (m_lastRoot)
        unlinkAndDelete(m_lastRoot);
    // With no nodes left the empty collection is already correct, so it is marked up to date.
    // Handles go on counting from where they were.
    m_collection.clear();
    m_collectionDirty = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    layoutChanged();
}

TreeNode* TreeView::node(int index) const
{
    if (index < 1 || index > m_count)
        return nullptr;
    // Called for its side effect: with a null node it just rebuilds the collection when that is
    // out of date, so the position below is valid.
    indexOf(nullptr);
    return m_collection[size_t(index - 1)];
}

// Position from 1 in the order of adding, or 0 for null or a node of another view. It is const
// because the collection and the stored numbers are caches, rebuilt here on demand.
int TreeView::indexOf(const TreeNode* node) const
{
    if (m_collectionDirty) {
        m_collection.clear();
        m_collection.reserve(size_t(m_count));
        for (TreeNode* n = m_firstAdded; n; n = n->m_addedAfter)
            m_collection.push_back(n);
        m_collectionDirty = false;
        for (size_t i = 0; i < m_collection.size(); ++i)
            m_collection[i]->m_index = int(i) + 1;
    }
    if (!node || node->m_view != this)
        return 0;
    // Items added since the last rebuild have no number yet.
    if (node->m_index == 0 || m_collection[size_t(node->m_index - 1)] != node) {
        for (size_t i = 0; i < m_collection.size(); ++i)
            m_collection[i]->m_index = int(i) + 1;
    }
    return node->m_index;
}

TreeNode* TreeView::nodeOfHandle(int hItem) const
{
    const auto it = m_items.find(hItem);
    return it == m_items.end() ? nullptr : it->second.get();
}

// Selects from code, without a report. Null clears the selection; a node of another view is
// ignored.
void TreeView::setSelectedNode(TreeNode* node)
{
    if (node && node->m_view != this)
        return;
    m_selected = node;
    if (node)
        ensureVisible(node);
    viewport()->update();
}

void TreeView::ensureVisible(TreeNode* node)
{
    if (!node || node->m_view != this)
        return;
    bool opened = false;
    for (TreeNode* p = node->m_parent; p; p = p->m_parent) {
        if (!p->m_expanded) {
            // Set directly instead of through setNodeExpanded, so that a deep branch asks for one
            // new layout and not one for each ancestor.
            p->m_expanded = true;
            opened = true;
        }
    }
    if (opened)
        layoutChanged();
    // layoutChanged only marks or queues the work. The row number and the scroll range are needed
    // now, since the bar would clamp the new value to its old range.
    ensureLayout();
    const int row = rowOf(node);
    if (row < 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int page = std::max(1, viewport()->height() / rowHeight());
    // Scrolls no further than needed. With a page of 10 rows and the bar at 0, row 12 sets the bar
    // to 3, which makes it the last whole row; a row above the view becomes the first.
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + page)
        bar->setValue(row - page + 1);
}

// Changes the flag without emitting Expand or Collapse; userExpand adds those. Asking for the
// state the item already has does nothing, so no layout is wasted.
void TreeView::setNodeExpanded(TreeNode* node, bool expanded)
{
    if (!node || node->m_view != this || node->m_expanded == expanded)
        return;
    node->m_expanded = expanded;
    // A collapsed branch cannot hold the selection.
    if (!expanded && m_selected) {
        for (TreeNode* p = m_selected->m_parent; p; p = p->m_parent) {
            if (p == node) {
                m_selected = node;
                break;
            }
        }
    }
    layoutChanged();
}

// ---- Layout -----------------------------------------------------------------------------------------

int TreeView::lineStyle() const
{
    return (m_style & TVS_LINESATROOT) ? 1 : 0;
}

// 1 turns on the lines at the top level and any other number turns them off. Going through
// setWindowStyle avoids a new layout when nothing changes.
void TreeView::setLineStyle(int style)
{
    setWindowStyle(style == 1 ? (m_style | TVS_LINESATROOT) : (m_style & ~TVS_LINESATROOT));
}

void TreeView::setIndentation(int pixels)
{
    m_indent = std::max(1, pixels);
    layoutChanged();
}

void TreeView::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    viewport()->update();
}

void TreeView::setWindowStyle(quint32 style)
{
    if (style == m_style)
        return;
    m_style = style;
    if (!(m_style & TVS_NOTOOLTIPS))
        QToolTip::hideText();
    layoutChanged();
}

// One height for all rows, so that a row and its y position convert by a plain multiplication or
// division. Pictures 32 pixels high give at least 33, and small fonts still get 16.
int TreeView::rowHeight() const
{
    int height = fontMetrics().height() + 2;
    for (const ImageList* list : {m_normalImages, m_stateImages}) {
        if (list)
            height = std::max(height, list->imageSize().height() + 1);
    }
    return std::max(height, 16);
}

bool TreeView::hasButton(const TreeNode* node) const
{
    if (!node || !(m_style & TVS_HASBUTTONS))
        return false;
    // Top-level buttons need the extra cell that TVS_LINESATROOT adds; without it there is no
    // place to draw them.
    if (node->m_level == 0 && !(m_style & TVS_LINESATROOT))
        return false;
    if (node->m_childIndicator == ChildrenAuto)
        return node->m_childCount > 0;
    // An explicit indicator overrules the real children: non-zero shows a button on an item
    // without any, so that a handler of Expand can add them when the item is opened.
    return node->m_childIndicator != 0;
}

void TreeView::layoutChanged()
{
    m_layoutDirty = true;
    // A hidden view is not laid out here. The dirty flag is enough, because showEvent or the next
    // query calls ensureLayout.
    if (!isVisible())
        return;
    viewport()->update();
    // Many changes in a row are laid out once, when the event loop comes back.
    if (!m_relayoutQueued) {
        m_relayoutQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_relayoutQueued = false;
                ensureLayout();
            },
            Qt::QueuedConnection);
    }
}

// Measures on first need and keeps the result in the node until its text or the view's font
// changes.
int TreeView::textWidth(const TreeNode* node) const
{
    if (node->m_textWidth < 0)
        node->m_textWidth = fontMetrics().horizontalAdvance(node->m_text);
    return node->m_textWidth;
}

void TreeView::ensureLayout() const
{
    if (!m_layoutDirty)
        return;
    // Cleared before the work, because updateScrollBars at the end can show or hide a bar, and the
    // resize that follows comes back here through resizeEvent.
    m_layoutDirty = false;
    m_rows.clear();
    m_contentWidth = 0;
    // Depth first through the open items, without recursion (trees may be deep).
    TreeNode* n = m_firstRoot;
    while (n) {
        m_rows.push_back(n);
        if (n->m_expanded && n->m_firstChild) {
            n = n->m_firstChild;
            continue;
        }
        // After the last sibling, climbs until an ancestor has a next one; running out of parents
        // ends the walk. With A open over a1 and a2, then B, the rows are A, a1, a2, B.
        while (n && !n->m_next)
            n = n->m_parent;
        if (n)
            n = n->m_next;
    }
    // The fixed width around the text, the same in all rows. With two lists of 16-pixel pictures
    // it is 1 + 16 + 18 + 4 = 39.
    const int lead = LeftMargin + (m_stateImages ? m_stateImages->imageSize().width() : 0) +
                     (m_normalImages ? m_normalImages->imageSize().width() + IconGap : 0) + 2 * LabelPadding;
    const int rootCells = (m_style & TVS_LINESATROOT) ? 1 : 0;
    // Shaping every text is what a long level would cost most: texts not measured yet count
    // with the average character width until they are painted.
    const int average = fontMetrics().averageCharWidth();
    for (const TreeNode* row : m_rows) {
        const int text = row->m_textWidth >= 0 ? row->m_textWidth : average * int(row->m_text.size());
        m_contentWidth = std::max(m_contentWidth, (row->m_level + rootCells) * m_indent + lead + text);
    }
    updateScrollBars();
}

void TreeView::updateScrollBars() const
{
    const int height = rowHeight();
    const int page = std::max(1, viewport()->height() / height);
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(page);
    // The greatest value puts the last row at the bottom of the page: 30 rows with a page of 10
    // give 0..20, and a list that fits gives 0..0.
    v->setRange(0, std::max(0, int(m_rows.size()) - page));
    QScrollBar* h = horizontalScrollBar();
    // The horizontal bar counts pixels, unlike the vertical one, and steps by one level of
    // indentation.
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(m_indent);
    h->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
}

// Returns -1 for an item inside a closed branch. The search runs through the shown rows one by
// one, so callers that already know the row should pass it on.
int TreeView::rowOf(const TreeNode* node) const
{
    ensureLayout();
    const auto it = std::find(m_rows.begin(), m_rows.end(), node);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// Trusts that `row` is the node's row; rows above the scroll position get a negative top. With an
// indentation of 20, root lines and no scrolling, a level 1 item has 2 cells: its button cell
// starts at 21 and its content at 41.
TreeView::Geometry TreeView::geometryOf(const TreeNode* node, int row) const
{
    Geometry g;
    g.height = rowHeight();
    g.top = (row - verticalScrollBar()->value()) * g.height;
    const int x0 = LeftMargin - horizontalScrollBar()->value();
    g.cells = node->m_level + ((m_style & TVS_LINESATROOT) ? 1 : 0);
    if (g.cells > 0)
        g.button = QRect(x0 + (g.cells - 1) * m_indent, g.top, m_indent, g.height);
    int x = x0 + g.cells * m_indent;
    g.contentLeft = x;
    // An image list takes its column in all rows, also for items without a picture, which keeps
    // the labels of one level aligned. Without a list the column takes no space.
    if (m_stateImages) {
        const QSize s = m_stateImages->imageSize();
        g.state = QRect(x, g.top + (g.height - s.height()) / 2, s.width(), s.height());
        x += s.width();
    }
    if (m_normalImages) {
        const QSize s = m_normalImages->imageSize();
        g.icon = QRect(x, g.top + (g.height - s.height()) / 2, s.width(), s.height());
        x += s.width() + IconGap;
    }
    g.label = QRect(x, g.top, textWidth(node) + 2 * LabelPadding, g.height);
    return g;
}

// The rectangle is empty when the item lies in a closed branch, when it has no button, or when the
// list for the picture is not set. It may lie outside the viewport, since nothing is scrolled
// here.
QRect TreeView::partRect(const TreeNode* node, quint32 part) const
{
    if (!node || node->m_view != this)
        return {};
    const int row = rowOf(node);
    if (row < 0)
        return {};
    const Geometry g = geometryOf(node, row);
    switch (part) {
    case TVHT_ONITEMBUTTON:
        return hasButton(node) ? g.button : QRect();
    case TVHT_ONITEMSTATEICON:
        return g.state;
    case TVHT_ONITEMICON:
        return g.icon;
    case TVHT_ONITEMLABEL:
        return g.label;
    default:
        return {};
    }
}

// ---- Messages -----------------------------------------------------------------------------------------

int TreeView::getNextItem(int hItem, int relation) const
{
    // The first top-level item and the selected item belong to the whole view, so hItem is not
    // looked at for these two. The other relations start from hItem and give 0 when it is unknown
    // or has no such neighbour.
    if (relation == TVGN_ROOT)
        return m_firstRoot ? m_firstRoot->m_handle : 0;
    if (relation == TVGN_CARET)
        return m_selected ? m_selected->m_handle : 0;
    const TreeNode* n = nodeOfHandle(hItem);
    if (!n)
        return 0;
    const TreeNode* r = nullptr;
    switch (relation) {
    case TVGN_NEXT:
        r = n->m_next;
        break;
    case TVGN_PREVIOUS:
        r = n->m_previous;
        break;
    case TVGN_PARENT:
        r = n->m_parent;
        break;
    case TVGN_CHILD:
        r = n->m_firstChild;
        break;
    default:
        break;
    }
    return r ? r->m_handle : 0;
}

bool TreeView::deleteItem(int hItem)
{
    TreeNode* n = nodeOfHandle(hItem);
    if (!n)
        return false;
    removeNode(n);
    return true;
}

// The record's mask chooses which fields are taken; the others keep their values. An unknown
// handle returns false and changes nothing.
bool TreeView::setItem(const TreeItemRecord& record)
{
    TreeNode* n = nodeOfHandle(record.hItem);
    if (!n)
        return false;
    if (record.mask & TVIF_STATE) {
        // Expanded and selected are kept apart from the other bits; the rest is stored.
        const quint32 kept = record.stateMask & ~(TVIS_EXPANDED | TVIS_SELECTED);
        // Replaces just the bits named by the mask. Stored bits 1100 with a mask of 0110 and new
        // bits 0010 become 1010.
        n->m_state = (n->m_state & ~kept) | (record.state & kept);
        if (record.stateMask & TVIS_EXPANDED)
            setNodeExpanded(n, record.state & TVIS_EXPANDED);
    }
    if (record.mask & TVIF_IMAGE)
        n->m_image = record.image;
    if (record.mask & TVIF_SELECTEDIMAGE)
        n->m_selectedImage = record.selectedImage;
    if (record.mask & TVIF_CHILDREN) {
        n->m_childIndicator = record.children;
        // The indicator decides whether the item has a button. The setting lasts until a child is
        // added, when addNode makes it automatic again.
        layoutChanged();
    }
    viewport()->update();
    return true;
}

bool TreeView::getItem(TreeItemRecord& record) const
{
    const TreeNode* n = nodeOfHandle(record.hItem);
    if (!n)
        return false;
    if (record.mask & TVIF_STATE) {
        // The expanded and selected bits are worked out from the view's own state on each call,
        // since m_state does not hold them.
        quint32 state = n->m_state;
        if (n->m_expanded)
            state |= TVIS_EXPANDED;
        if (m_selected == n)
            state |= TVIS_SELECTED;
        // A state mask of 0 asks for all bits.
        record.state = state & (record.stateMask ? record.stateMask : 0xFFFFFFFFu);
    }
    if (record.mask & TVIF_IMAGE)
        record.image = n->m_image;
    if (record.mask & TVIF_SELECTEDIMAGE)
        record.selectedImage = n->m_selectedImage;
    if (record.mask & TVIF_CHILDREN)
        record.children = n->m_childIndicator;
    return true;
}

int TreeView::hitTest(TreeHitTestRecord& record) const
{
    ensureLayout();
    record.flags = TVHT_NOWHERE;
    record.hItem = 0;
    // Negative y has to be refused before the division below, which rounds towards zero and would
    // place -5 in the first row.
    if (record.y < 0 || record.x < 0 || record.x >= viewport()->width())
        return 0;
    const int row = verticalScrollBar()->value() + record.y / rowHeight();
    if (row >= int(m_rows.size()))
        return 0;
    const TreeNode* n = m_rows[size_t(row)];
    const Geometry g = geometryOf(n, row);
    const QPoint p(record.x, record.y);
    // The button's cell lies inside the indentation, so it has to be tested before the indentation
    // is.
    if (hasButton(n) && g.button.contains(p))
        record.flags = TVHT_ONITEMBUTTON;
    else if (record.x < g.contentLeft)
        record.flags = TVHT_ONITEMINDENT;
    else if (g.state.contains(p))
        record.flags = TVHT_ONITEMSTATEICON;
    else if (g.icon.contains(p))
        record.flags = TVHT_ONITEMICON;
    else if (g.label.contains(p))
        record.flags = TVHT_ONITEMLABEL;
    else
        record.flags = TVHT_ONITEMRIGHT;
    record.hItem = n->m_handle;
    return n->m_handle;
}

// Gives the node only when the point hits a part covered by TVHT_ONITEM. hitAt gives the row's
// node for other parts too, which the button handling relies on.
TreeNode* TreeView::nodeAt(const QPoint& point) const
{
    quint32 flags = 0;
    TreeNode* n = hitAt(point, &flags);
    return (flags & TVHT_ONITEM) ? n : nullptr;
}

TreeNode* TreeView::hitAt(const QPoint& point, quint32* flags) const
{
    TreeHitTestRecord record;
    record.x = point.x();
    record.y = point.y();
    const int item = hitTest(record);
    *flags = record.flags;
    return nodeOfHandle(item);
}

ImageList* TreeView::imageList(int which) const
{
    if (which == TVSIL_NORMAL)
        return m_normalImages;
    if (which == TVSIL_STATE)
        return m_stateImages;
    return nullptr;
}

ImageList* TreeView::setImageList(ImageList* list, int which)
{
    // Read before the assignment, so that the caller gets the replaced list back. A `which` other
    // than the two known lists changes nothing and returns null.
    ImageList* previous = imageList(which);
    if (which == TVSIL_NORMAL)
        m_normalImages = list;
    else if (which == TVSIL_STATE)
        m_stateImages = list;
    else
        return nullptr;
    // Row height and label positions both depend on the size of the pictures.
    layoutChanged();
    return previous;
}

QString TreeView::toolTipTextAt(const QPoint& point) const
{
    if (m_style & TVS_NOTOOLTIPS)
        return {};
    const TreeNode* n = nodeAt(point);
    if (!n)
        return {};
    const QRect label = geometryOf(n, rowOf(n)).label;
    // The tip repeats the label's text, so it is given only when the left or right edge of the
    // viewport cuts the label.
    if (label.left() >= 0 && label.right() < viewport()->width())
        return {};
    return n->m_text;
}

// ---- Painting -----------------------------------------------------------------------------------------

void TreeView::paintLines(QPainter& painter, const TreeNode* node, const Geometry& g) const
{
    if (!(m_style & TVS_HASLINES) || g.cells == 0)
        return;
    const int rootCells = (m_style & TVS_LINESATROOT) ? 1 : 0;
    const int mid = g.top + g.height / 2;
    // The middle of an indentation cell, counted from the item's own cell backwards. With 3 cells
    // of 20 pixels and the button cell at 41, cell 0 gives 11 and cell 2 gives 51.
    auto cellX = [&](int cell) { return g.button.left() - (g.cells - 1 - cell) * m_indent + m_indent / 2; };
    const int own = cellX(g.cells - 1);
    const bool firstRoot = node == m_firstRoot;
    // The vertical line starts at half height for the very first item and stops at half height for
    // a last sibling, so that nothing sticks out beyond the branch.
    painter.drawLine(own, firstRoot ? mid : g.top, own, node->m_next ? g.top + g.height : mid);
    painter.drawLine(own, mid, g.button.right(), mid);
    // A line runs past every ancestor that has a sibling still to come.
    const TreeNode* a = node->m_parent;
    for (int cell = g.cells - 2; cell >= 0 && a; --cell, a = a->m_parent) {
        if (a->m_level + rootCells - 1 == cell && a->m_next)
            painter.drawLine(cellX(cell), g.top, cellX(cell), g.top + g.height);
    }
}

void TreeView::paintEvent(QPaintEvent*)
{
    // A repaint can arrive before the queued layout has run, and m_rows may then still name
    // deleted nodes.
    ensureLayout();
    QPainter painter(viewport());
    const int height = rowHeight();
    const int first = verticalScrollBar()->value();
    // The division drops a partly visible row at the bottom; the 2 extra rows cover it.
    const int last = std::min(int(m_rows.size()), first + viewport()->height() / height + 2);
    QPen dotted(palette().color(QPalette::Mid));
    dotted.setStyle(Qt::DotLine);
    // Without the focus the selection is painted only if it is not set to be hidden, and then in
    // the inactive colours chosen below.
    const bool active = hasFocus() || !m_hideSelection;
    int widest = 0;
    for (int row = first; row < last; ++row) {
        const TreeNode* n = m_rows[size_t(row)];
        const Geometry g = geometryOf(n, row);
        painter.setPen(dotted);
        paintLines(painter, n, g);
        if (hasButton(n)) {
            const QPoint c = g.button.center();
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so a
            // size of 8 paints a box of 9.
            const QRect box(c.x() - ButtonSize / 2, c.y() - ButtonSize / 2, ButtonSize - 1, ButtonSize - 1);
            painter.setPen(palette().color(QPalette::Mid));
            painter.fillRect(box, palette().color(QPalette::Base));
            painter.drawRect(box);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawLine(box.left() + 2, c.y(), box.right() - 2, c.y());
            // The vertical stroke turns the minus into a plus. An item marked as expanded but
            // without children keeps the plus.
            if (!(n->m_expanded && n->m_childCount > 0))
                painter.drawLine(c.x(), box.top() + 2, c.x(), box.bottom() - 2);
        }
        // State images are used as list positions directly, with 0 meaning none, so the list's
        // first picture is not drawn. Item images count from 1 instead, hence the image - 1 below.
        const int stateImage = int((n->m_state & TVIS_STATEIMAGEMASK) >> StateImageShift);
        if (m_stateImages && stateImage > 0)
            painter.drawPixmap(g.state.topLeft(), m_stateImages->image(stateImage));
        // A selected item without a selected image of its own keeps its normal one.
        const int image = (n == m_selected && n->m_selectedImage > 0) ? n->m_selectedImage : n->m_image;
        if (m_normalImages && image > 0)
            painter.drawPixmap(g.icon.topLeft(), m_normalImages->image(image - 1));
        QColor text = palette().color(QPalette::Text);
        if (n == m_selected && active) {
            const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
            painter.fillRect(g.label, palette().color(group, QPalette::Highlight));
            text = palette().color(group, QPalette::HighlightedText);
        }
        painter.setPen(text);
        painter.drawText(g.label.adjusted(LabelPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         n->m_text);
        // Adding the scroll offset turns the viewport position into a content width that can be
        // compared with m_contentWidth.
        widest = std::max(widest, g.label.right() + 1 + horizontalScrollBar()->value());
    }
    // A painted text may be wider than its estimate: the scroll range follows afterwards.
    if (widest > m_contentWidth) {
        m_contentWidth = widest;
        // Queued, because a new range may show a scroll bar and resize the viewport, which must
        // not happen in the middle of painting.
        QMetaObject::invokeMethod(
            this, [this] { updateScrollBars(); }, Qt::QueuedConnection);
    }
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows stay the same, but page size and scroll ranges depend on the viewport, and
    // ensureLayout updates them only when the layout is dirty.
    m_layoutDirty = true;
    ensureLayout();
}

void TreeView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Catches up on changes made while the view was hidden, for which layoutChanged queued
    // nothing.
    ensureLayout();
}

void TreeView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Items in closed branches are reset too, since their stored widths would otherwise be
        // used once they are opened.
        for (auto& item : m_items)
            item.second->m_textWidth = -1;
        layoutChanged();
    }
}

void TreeView::scrollContentsBy(int, int)
{
    // The vertical value counts rows, not pixels, so the old picture is not shifted; the viewport
    // is painted afresh.
    viewport()->update();
}

bool TreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipTextAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const TreeNode* n = nodeAt(help->pos());
            const QRect label = partRect(n, TVHT_ONITEMLABEL);
            // The tip is placed over the start of the label, and the rectangle passed last makes
            // Qt hide it once the mouse leaves the label.
            QToolTip::showText(viewport()->mapToGlobal(label.topLeft()), text, viewport(), label);
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- Input --------------------------------------------------------------------------------------------

void TreeView::userExpand(TreeNode* node, bool expand)
{
    if (!node || node->m_expanded == expand)
        return;
    // Taken before the emit, since the pointer may be dangling once a handler has run.
    const int handle = node->m_handle;
    if (expand) {
        // Expand is emitted before the branch opens, so a handler can still fill in the children.
        // Collapse comes after closing, when the selection has already moved up out of the branch.
        emit Expand(node);
        // The handler may have removed the item or the whole tree.
        if (TreeNode* again = nodeOfHandle(handle))
            setNodeExpanded(again, true);
    } else {
        setNodeExpanded(node, false);
        emit Collapse(node);
    }
}

// Emits nothing itself: the keyboard reports NodeClick straight after it, the mouse only when the
// button is released.
void TreeView::userSelect(TreeNode* node)
{
    if (!node)
        return;
    m_selected = node;
    ensureVisible(node);
    viewport()->update();
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    m_pressedItem = 0;
    // MouseDown is reported for any button before the tree reacts; selecting and opening are left
    // to the left button.
    emitMouseDown(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The handler may have changed the tree: look again.
    quint32 flags = 0;
    TreeNode* n = hitAt(event->position().toPoint(), &flags);
    if (!n)
        return;
    // A press on the button leaves m_pressedItem at 0, so opening a branch does not count as a
    // click on the item.
    if (flags & TVHT_ONITEMBUTTON) {
        userExpand(n, !n->m_expanded);
    } else if (flags & TVHT_ONITEM) {
        // Kept as a handle, because the item may be gone by the time the button is released.
        m_pressedItem = n->m_handle;
        userSelect(n);
    }
}

void TreeView::emitMouseDown(const QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit MouseDown(InputCodes::button(event->button()), InputCodes::shiftState(event->modifiers()),
                   float(Twips::fromPixelsX(pos.x())), float(Twips::fromPixelsY(pos.y())));
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressedItem;
    m_pressedItem = 0;
    TreeNode* n = nodeAt(event->position().toPoint());
    // NodeClick needs press and release on the same item; dragging to another one gives Click
    // alone.
    if (pressed && n && n->m_handle == pressed)
        emit NodeClick(n);
    emit Click();
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release that ends a double click then finds no pressed item: Click is emitted again, but
    // not a second NodeClick.
    m_pressedItem = 0;
    emitMouseDown(event);
    if (event->button() != Qt::LeftButton)
        return;
    quint32 flags = 0;
    TreeNode* n = hitAt(event->position().toPoint(), &flags);
    // A double click on the button acts as one more press on it, so quick clicking keeps toggling
    // the branch. DblClick is not emitted for it.
    if (n && (flags & TVHT_ONITEMBUTTON)) {
        userExpand(n, !n->m_expanded);
        return;
    }
    const int handle = (n && (flags & TVHT_ONITEM)) ? n->m_handle : 0;
    if (handle)
        userSelect(n);
    // Remembered to see whether a handler of DblClick changes the state; the branch is toggled
    // below only if it did not.
    const bool wasExpanded = n && n->m_expanded;
    emit DblClick();
    // A handler that opened the item itself has done what the double click asks.
    n = nodeOfHandle(handle);
    if (n && n->m_expanded == wasExpanded && hasButton(n))
        userExpand(n, !n->m_expanded);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    short keyCode = short(InputCodes::keyCode(event->key(), event->modifiers()));
    short shift = short(InputCodes::shiftState(event->modifiers()));
    if (keyCode != 0)
        emit KeyDown(keyCode, shift);
    const QString text = event->text();
    // Only characters that fit a positive short are reported, and only the first UTF-16 unit of
    // the text.
    if (!text.isEmpty() && text.at(0).unicode() < 0x8000) {
        short keyAscii = short(text.at(0).unicode());
        emit KeyPress(keyAscii);
    }
    // Runs after the handlers, so the move starts from the rows and the selection they leave
    // behind.
    if (keyCode != 0)
        navigate(keyCode);
    event->accept();
}

void TreeView::keyReleaseEvent(QKeyEvent* event)
{
    short keyCode = short(InputCodes::keyCode(event->key(), event->modifiers()));
    short shift = short(InputCodes::shiftState(event->modifiers()));
    // Auto-repeat releases are dropped: a key held down reports many KeyDown and one KeyUp.
    if (keyCode != 0 && !event->isAutoRepeat())
        emit KeyUp(keyCode, shift);
    event->accept();
}

void TreeView::navigate(int keyCode)
{
    ensureLayout();
    if (m_rows.empty())
        return;
    TreeNode* current = m_selected;
    // Without a selection the row is -1, which makes both Up and Down pick the first row through
    // the limits below.
    int row = current ? rowOf(current) : -1;
    const int page = std::max(1, viewport()->height() / rowHeight());
    const int lastRow = int(m_rows.size()) - 1;
    TreeNode* target = nullptr;
    switch (keyCode) {
    case InputCodes::vbKeyUp:
        target = m_rows[size_t(std::max(0, row - 1))];
        break;
    case InputCodes::vbKeyDown:
        target = m_rows[size_t(std::min(lastRow, row + 1))];
        break;
    case InputCodes::vbKeyHome:
        target = m_rows.front();
        break;
    case InputCodes::vbKeyEnd:
        target = m_rows.back();
        break;
    case InputCodes::vbKeyPageUp:
        target = m_rows[size_t(std::max(0, row - page))];
        break;
    case InputCodes::vbKeyPageDown:
        // The inner limit makes a missing selection count as row 0, so with a page of 10 the
        // target is row 10, or the last row of a shorter tree.
        target = m_rows[size_t(std::min(lastRow, std::max(0, row) + page))];
        break;
    case InputCodes::vbKeyLeft:
        if (!current)
            return;
        // Left first closes an open branch, and only on a second press moves to the parent. At the
        // top level the parent is null and nothing moves.
        if (current->m_expanded && current->m_childCount > 0)
            userExpand(current, false);
        else
            target = current->m_parent;
        break;
    case InputCodes::vbKeyRight:
        if (!current)
            return;
        // Right opens a closed branch first and then steps to its first child. After userExpand
        // `current` may be deleted, so it must not be used again; target stays null.
        if (!current->m_expanded && hasButton(current))
            userExpand(current, true);
        else if (current->m_expanded)
            target = current->m_firstChild;
        break;
    case InputCodes::vbKeyAdd:
        if (current && !current->m_expanded && hasButton(current))
            userExpand(current, true);
        return;
    case InputCodes::vbKeySubtract:
        if (current && current->m_expanded)
            userExpand(current, false);
        return;
    default:
        return;
    }
    // A keyboard move reports NodeClick just as a mouse click does. Nothing is reported when the
    // selection already stands on the target, as with Up in the first row.
    if (target && target != m_selected) {
        userSelect(target);
        emit NodeClick(target);
    }
}
