#pragma once

#include <QtGlobal>

// The numbers of the tree view's messages, as the tree control passes them: item relations,
// record masks, item state bits, hit-test flags, image-list kinds and window-style bits. Item
// handles are positive 32-bit numbers; 0 is no item.
namespace TreeViewCodes {

// Relations of TreeView::getNextItem.
constexpr int TVGN_ROOT = 0x0;
constexpr int TVGN_NEXT = 0x1;
constexpr int TVGN_PREVIOUS = 0x2;
constexpr int TVGN_PARENT = 0x3;
constexpr int TVGN_CHILD = 0x4;
constexpr int TVGN_CARET = 0x9;

// Fields of an item record that a set or get takes.
constexpr quint32 TVIF_IMAGE = 0x2;
constexpr quint32 TVIF_STATE = 0x8;
constexpr quint32 TVIF_HANDLE = 0x10;
constexpr quint32 TVIF_SELECTEDIMAGE = 0x20;
constexpr quint32 TVIF_CHILDREN = 0x40;

// Item state bits; the state image number sits in bits 12 to 15.
constexpr quint32 TVIS_SELECTED = 0x2;
constexpr quint32 TVIS_EXPANDED = 0x20;
constexpr quint32 TVIS_STATEIMAGEMASK = 0xF000;
constexpr int StateImageShift = 12;

// Hit-test flags.
constexpr quint32 TVHT_NOWHERE = 0x1;
constexpr quint32 TVHT_ONITEMICON = 0x2;
constexpr quint32 TVHT_ONITEMLABEL = 0x4;
constexpr quint32 TVHT_ONITEMINDENT = 0x8;
constexpr quint32 TVHT_ONITEMBUTTON = 0x10;
constexpr quint32 TVHT_ONITEMRIGHT = 0x20;
constexpr quint32 TVHT_ONITEMSTATEICON = 0x40;
constexpr quint32 TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// Image lists of the tree view.
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;

// Window style bits.
constexpr quint32 TVS_HASBUTTONS = 0x1;
constexpr quint32 TVS_HASLINES = 0x2;
constexpr quint32 TVS_LINESATROOT = 0x4;
constexpr quint32 TVS_SHOWSELALWAYS = 0x20;
constexpr quint32 TVS_NOTOOLTIPS = 0x80;

// The child indicator of an item record: the real children decide.
constexpr int ChildrenAuto = -2;

} // namespace TreeViewCodes

// The item record of TreeView::setItem and getItem: only the fields named in the mask are read or
// written; the state mask says which state bits a set changes.
struct TreeItemRecord
{
    quint32 mask = 0;
    int hItem = 0;
    quint32 state = 0;
    quint32 stateMask = 0;
    // Image numbers count from 1 in the normal image list; 0 is none.
    int image = 0;
    int selectedImage = 0;
    // 0 no expand button, 1 a button before any child exists, ChildrenAuto the real children decide.
    int children = TreeViewCodes::ChildrenAuto;
};

// The hit-test record: the point in the viewport's pixels goes in, the flags and the item come out.
struct TreeHitTestRecord
{
    int x = 0;
    int y = 0;
    quint32 flags = 0;
    int hItem = 0;
};
