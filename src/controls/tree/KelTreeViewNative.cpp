// The tree's messages to its inner tree view, and its own nesting counters for the busy pointer
// and for frozen painting.
#include "controls/tree/KelTreeView.h"

#include "platform/error/KelError.h"
#include "platform/treeview/TreeView.h"

using namespace TreeViewCodes;

::ImageList* KelTreeView::TreeGetImageList(int which) const
{
    return TreeViewCtrl->imageList(which);
}

::ImageList* KelTreeView::TreeSetImageList(::ImageList* list, int which)
{
    return TreeViewCtrl->setImageList(list, which);
}

int KelTreeView::TreeGetNextItem(int hItem, int relation) const
{
    return TreeViewCtrl->getNextItem(hItem, relation);
}

int KelTreeView::TreeGetRootItem() const
{
    return TreeGetNextItem(0, TVGN_ROOT);
}

int KelTreeView::TreeGetSelectedItem() const
{
    return TreeGetNextItem(0, TVGN_CARET);
}

int KelTreeView::TreeGetChildItem(int hItem) const
{
    return TreeGetNextItem(hItem, TVGN_CHILD);
}

int KelTreeView::TreeGetNextSiblingItem(int hItem) const
{
    return TreeGetNextItem(hItem, TVGN_NEXT);
}

bool KelTreeView::TreeDeleteItem(int hItem)
{
    return TreeViewCtrl->deleteItem(hItem);
}

bool KelTreeView::TreeSetItem(const TreeItemRecord& record)
{
    return TreeViewCtrl->setItem(record);
}

int KelTreeView::TreeHitTest(TreeHitTestRecord& record) const
{
    return TreeViewCtrl->hitTest(record);
}

// False enters a busy section and true leaves it. Clear and LoadTree pair the two calls through a
// scope guard, so one can run inside the other.
void KelTreeView::SetBusyPointer(bool lb_Restore)
{
    mt_Nesting.Busy.nest(lb_Restore);
}

void KelTreeView::SetRedraw(long, bool lb_Enable)
{
    if (!lb_Enable) {
        // The limit is tested before anything changes, so a refused call neither raises the depth
        // nor hides the view.
        if (mt_Nesting.RedrawDepth == 32767)
            throw KelError::runtime(KelErrors::Overflow, QStringLiteral("KelTreeView::SetRedraw"));
        ++mt_Nesting.RedrawDepth;
        TreeViewCtrl->setVisible(false);
        return;
    }
    // The depth stops at 0, so an extra enabling call cannot push it negative and spoil the next
    // pair.
    if (mt_Nesting.RedrawDepth > 0)
        --mt_Nesting.RedrawDepth;
    // The view returns when the outermost freeze ends. LoadTree freezes to depth 1 and its call to
    // Clear goes to 2 and back to 1, so the view stays hidden until LoadTree's own guard brings
    // the depth to 0.
    if (mt_Nesting.RedrawDepth == 0)
        TreeViewCtrl->setVisible(true);
}

void KelTreeView::EnableToolTips()
{
    // The view takes tool tips up only when it sees the bit go from set to clear.
    const quint32 style = TreeViewCtrl->windowStyle();
    if (!(style & TVS_NOTOOLTIPS))
        TreeViewCtrl->setWindowStyle(style | TVS_NOTOOLTIPS);
    // Both writes start from the style read at the top, so the other style bits keep their values.
    TreeViewCtrl->setWindowStyle(style & ~TVS_NOTOOLTIPS);
}
