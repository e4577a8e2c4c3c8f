#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <memory>

class TreeNode;

// The record behind one node of the database tree: the node's row as an array of values and the
// index map that says which element is the ID, the parent's ID, the text and the image numbers,
// with the bookkeeping the tree needs (on-demand loading, child counts, check state, the native
// item handle). Unattached to a node the same record serves as a level's template, as the
// invisible root and as an ID path (element k: the ID of the node at level k on the way down).
//
// The data array does not exist until SetNodeDataSize makes it; reading or writing before that
// raises 9 (subscript out of range). Errors go to the caller.
class NodeInfo
{
public:
    // How the node's children load: 0 nothing more to load, 5 on demand; 2, 3 and 4 as the
    // tree's load types.
    int LoadType = 0;
    short IDIndex = 0;
    // -1: no parent ID (ParentIDValue reads Empty).
    short ParentIDIndex = 1;
    short TextIndex = 2;
    // True: ImageIndex and SelectedImageIndex are the image numbers themselves; false: the data
    // indexes that hold them.
    bool DirectImages = false;
    short ImageIndex = 3;
    short SelectedImageIndex = 4;
    short SortIndex = 0;
    // The node that shows this record; none for templates, the root and ID paths, and once the
    // node is removed.
    TreeNode* mo_Node = nullptr;
    bool mb_ChildrenLoaded = false;
    bool mb_ChildsCountDetected = false;
    // The record came from a level request (host-added nodes: false).
    bool mb_AutoLoaded = true;
    // 0 for a top-level node, -1 for the invisible root.
    int ml_Level = 0;
    int ml_ChildCount = 0;
    // Check state: 7 unchecked, 8 checked, 9 partly checked, 0 none given yet.
    int ml_State = 0;
    int hItem = 0;

    // Empty outside the array.
    Value GetData(int li_Index) const;
    // Nothing outside the array.
    void SetData(int li_Index, const Value& lv_Value);
    // Load type, index map, DirectImages and SortIndex of another record; the data and the
    // bookkeeping stay.
    void CopyDataDef(const NodeInfo* lo_NodeInfo);

    Value IDValue() const { return GetData(IDIndex); }
    void setIDValue(const Value& value) { SetData(IDIndex, value); }
    Value ParentIDValue() const { return GetData(ParentIDIndex); }
    void setParentIDValue(const Value& value) { SetData(ParentIDIndex, value); }
    // A data element read as a 16-bit number: Empty is 0, other text raises 13, Null 94.
    short ImageValue() const;
    void setImageValue(short value);
    short SelectedImageValue() const;
    void setSelectedImageValue(short value);
    // "****" for a text that is empty or only blanks, else the text as it is; Null raises 94.
    QString TextValue() const;
    void setTextValue(const QString& text) { SetData(TextIndex, Value(text)); }

    // A new data array with indexes 0 to ll_NodeDataSize, all Empty.
    void SetNodeDataSize(int ll_NodeDataSize);
    // The highest index, -1 without an array.
    int Length() const;

private:
    short imageAt(short index, bool direct) const;

    bool m_hasData = false;
    ValueList m_data;
};

using NodeInfoPtr = std::shared_ptr<NodeInfo>;
