#pragma once

#include "controls/tree/NodeInfo.h"
#include "controls/tree/SameValueIndex.h"
#include "platform/treeview/TreeViewCodes.h"
#include "platform/ui/PointerNesting.h"
#include "platform/value/Value.h"
#include "shared/ControlConnection.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

class ImageList;
class KelDb;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TreeNode;
class TreeView;

// The database tree: levels of nodes filled from per-level requests (SQL templates filled from the
// parent's record, or cursors a host opened) by one of several load types, on demand where asked,
// each node carrying a NodeInfo record. The host sets KelDb, Language and Levels after Load_Q_Com,
// then the per-level lists, and calls LoadTree.
//
// Operations that the host calls trap their own errors and answer false, Empty or none, as each
// says; events reach the host as signals named as the events (by-reference arguments are the
// host's answer, on a direct connection). What the user does reaches the tree through its inner
// tree view; an error there, a host's handler included, is caught and shown, never passed to the
// event loop.
class KelTreeView : public QWidget
{
    Q_OBJECT
    // The inner tree view's font, as the shared re-fonting procedures change it.
    Q_PROPERTY(QFont Font READ Font WRITE setTreeFont)

public:
    // Load types.
    static constexpr int LoadNothing = 0;
    static constexpr int LoadJoined = 1;
    static constexpr int LoadByParentID = 2;
    static constexpr int LoadByLevel = 3;
    static constexpr int LoadPerParent = 4;
    static constexpr int LoadOnDemand = 5;
    static constexpr int LoadChildCount = 6;
    static constexpr int LoadFind = 8;
    // Check states.
    static constexpr int StateUnchecked = 7;
    static constexpr int StateChecked = 8;
    static constexpr int StatePartly = 9;

    explicit KelTreeView(QWidget* parent = nullptr);
    ~KelTreeView() override;

    // Inner controls, named as the control's form gives them.
    ::TreeView* TreeViewCtrl = nullptr;
    ::ImageList* ImageListCtrl = nullptr;
    QFrame* frmFind = nullptr;
    QLabel* lblLevel = nullptr;
    QComboBox* cmbLevel = nullptr;
    QLabel* lblText = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* MenuPopup = nullptr;
    QAction* MenuFind = nullptr;
    QMenu* MenuInfo = nullptr;
    std::vector<QAction*> MenuData;
    QAction* MenuCheckBoxes = nullptr;
    QAction* MenuCheckAll = nullptr;
    QAction* MenuUnCheckAll = nullptr;
    QAction* MenuSeparator = nullptr;
    QMenu* MenuCount = nullptr;
    QAction* MenuCountChildren = nullptr;
    QAction* MenuCountChecked = nullptr;
    QAction* MenuCountAll = nullptr;

    // ---- Life cycle and connection ------------------------------------------------------------
    void Load_Q_Com();
    void Unload_Q_Com();
    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db);
    bool IsConnected() const;
    QObject* KelTrace() const { return m_trace; }
    void setKelTrace(QObject* trace) { m_trace = trace; }
    bool Offline() const { return mb_Offline; }
    void setOffline(bool offline) { mb_Offline = offline; }
    // Server, database, user, password and an optional application name, packed with "®©".
    void setConnectString(const QString& text);
    // The five connection parts, for the host's information.
    QStringList ConnectionParts() const { return m_connection.parts(); }
    bool OwnConnection() const { return mb_OwnConnection; }

    // ---- Levels and requests ------------------------------------------------------------------
    int Levels() const { return ml_Levels; }
    void setLevels(int ll_Levels);
    void setNodeRequests(const Value& requests);
    void setCountRequests(const Value& requests);
    void setImages(const Value& images);
    void setSelectedImages(const Value& images);
    Value FindRequests() const { return m_FindRequests; }
    void setFindRequests(const Value& requests);
    Value GridRequests() const { return m_GridRequests; }
    void setGridRequests(const Value& requests);
    Value GridCountRequests() const { return m_GridCountRequests; }
    void setGridCountRequests(const Value& requests);
    Value NodeDataSizes() const { return m_NodeDataSizes; }
    void setNodeDataSizes(const Value& sizes);
    Value NodeDataNames(int ll_Level) const;
    void setNodeDataNames(int ll_Level, const Value& names);
    int LoadType() const { return ml_LoadType; }
    void setLoadType(int loadType) { ml_LoadType = loadType; }
    Value RootValue() const { return m_RootValue; }
    void setRootValue(const Value& value) { m_RootValue = value; }
    int StartDemandLevel() const { return ml_StartDemandLevel; }
    void setStartDemandLevel(int level) { ml_StartDemandLevel = level; }
    bool RemoveNodeDuplicity() const { return mb_RemoveNodeDuplicity; }
    void setRemoveNodeDuplicity(bool on) { mb_RemoveNodeDuplicity = on; }
    // The placeholder mark and the level delimiter of request templates.
    QString PHolder() const { return QStringLiteral("$"); }
    Value LDelimiter() const { return Value(QStringLiteral("@")); }

    // ---- Pictures -----------------------------------------------------------------------------
    bool UseImages() const;
    void setUseImages(bool on);
    ::ImageList* ImageList() const { return ImageListCtrl; }

    // ---- Nodes and records --------------------------------------------------------------------
    TreeNode* AddNode(TreeNode* lo_parentNode, const Value& lv_Key, const QString& ls_Text,
                      short li_Image = -1, short li_SelectedImage = -1, int lut_LoadType = 0,
                      short li_NodeSort = 0, const Value& lv_Value = Value());
    void RemoveNode(TreeNode* lo_node) { Clear(lo_node); }
    void Clear(TreeNode* lo_node = nullptr);
    bool IsParentNode(TreeNode* lo_node, TreeNode* lo_parentNode) const;
    Value GetChildNodesIDArray(TreeNode* lo_node);
    bool LoadTree(int lut_LoadType);
    // Reloads with the current load type and brings back the expanded, checked and selected paths.
    bool Refresh();
    void ExpandNode(TreeNode* lo_node);
    // Selects the node of one row of the grid cursor at a level; false in SQL grid mode.
    bool SelectNodeGridRequest(int ll_RowIndex, int ll_Level);
    int Count() const;
    // From 1, in the order the nodes were added; none outside 1 to Count.
    TreeNode* Nodes(int ll_NodeIndex) const;
    // The node's record; none for none; a node without one raises 13.
    NodeInfoPtr NodeInfo(TreeNode* lo_node) const;
    TreeNode* SelectedItem() const;
    void setSelectedItem(TreeNode* node);
    Value SelectedNodeRequest(bool lb_CountRequest);

    // ---- Check states -------------------------------------------------------------------------
    bool Checkboxes() const;
    void setCheckboxes(bool on);
    void setAllowCheckboxes(bool allow);
    void CheckAll();
    void UnCheckAll();
    void SetNodeState(TreeNode* lo_node, int ll_State, bool lb_Children);
    void SetParentState(TreeNode* lo_ChildNode);
    // Grid requests of the topmost checked nodes (a list whose element 0 is Empty), or one joined
    // cursor in grid cursor mode; Empty when nothing is checked or check boxes are off.
    Value CheckedNodesRequests(bool lb_CountRequest);

    // ---- Find -----------------------------------------------------------------------------------
    void setAllowFind(bool allow);
    bool Find(const Value& lv_Value, int ll_NodeDataIndex, TreeNode* lo_parentNode, int ll_Level);
    bool FindSQL(const Value& lv_Value, int ll_Level);
    bool FindNext();
    // The record FindNext showed last; none before any.
    NodeInfoPtr FoundNodeInfo() const;
    // Taken only from 1 to the number of found records.
    void setFoundNodeInfoIndex(int index);
    bool FindShow() const;
    void setFindShow(bool show);
    // Replaces the entries of the find panel's level list (after the all-levels entry).
    void setLevelNames(const Value& lv_LevelNames);

    // ---- Appearance ---------------------------------------------------------------------------
    bool UsePopup() const { return mb_UsePopup; }
    void setUsePopup(bool on) { mb_UsePopup = on; }
    QString Language() const { return ms_Language; }
    void setLanguage(const QString& language);
    bool Enabled() const;
    void setTreeEnabled(bool on);
    QFont Font() const;
    void setTreeFont(const QFont& font);
    QFont FontCombo() const;
    void setFontCombo(const QFont& font);
    QFont FontText() const;
    void setFontText(const QFont& font);
    // The control's own visibility as its container holds it.
    bool Visible() const { return !isHidden(); }
    // A nested freeze of the tree's painting (the inner view is hidden meanwhile); hwnd is not used.
    void SetRedraw(long hwnd, bool lb_Enable);
    void EnableToolTips();

    // The control's own texts (menu and find panel) by number and language code.
    static QString GetLocalText(int index, const QString& languageCode);

    // For tests and the host's information: the nesting depths of the busy pointer and of the
    // painting freeze.
    int BusyDepth() const { return mt_Nesting.Busy.depth(); }
    int RedrawDepth() const { return mt_Nesting.RedrawDepth; }

signals:
    void Resize();
    void Click();
    void DblClick();
    void Collapse(TreeNode* Node);
    void Expand(TreeNode* Node);
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void NodeCheck(TreeNode* Node);
    void NodeClick(TreeNode* Node);
    void NodeFound(bool lb_Found);
    void TreeNodesLoad(int& LoadType, NodeInfoPtr NodeInfo, int Level, Value& Request,
                       NodeInfoPtr NewNodeInfo);
    void TreeNodesLoaded(int LoadType, NodeInfoPtr NodeInfo, int Level, Value& Request);
    void TreeNodeAdded(TreeNode* ao_Node);
    void BeforeNodeCheck(TreeNode* ao_Node, bool& ab_Allow);
    void CheckboxesChange(bool Checkboxes);
    void FindNextClick(QString& as_findText, bool& ab_doSearch);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using RecordList = std::vector<NodeInfoPtr>;

    void createControls();
    void UserControl_Resize();
    // Inside a catch block: shows the error that reached an entry point from the event loop.
    void ReportEventError(const QString& procedure);

    // Connection.
    bool OpenConnection();
    void CloseConnection();

    // Requests and reading.
    bool CursorMode() const;
    Value GetLevelRequest(int level, const NodeInfoPtr& parent, int loadType);
    QString ApplyNodeToRequest(const QString& text, const NodeInfoPtr& record) const;
    bool ReadRequest(RecordList& list, const Value& request, const NodeInfoPtr& templ, int loadType);
    void ReadRows(RecordList& list, int cursor, const NodeInfoPtr& templ, int loadType);
    void ReadCursorLevel(RecordList& list, int cursor, const NodeInfoPtr& templ, int loadType);
    void ReadLevelFieldNames(int cursor, int level, int loadType);
    int GetLevelOffset(int level) const;
    void GetPathKeys(TreeNode* node, Value& names, Value& ids) const;
    Value GetNodeGridRequest(TreeNode* node, bool countFlag);
    void BuildDataMenu(TreeNode* node);

    // Loading.
    bool LoadLevel(int loadType, int depth, NodeInfoPtr parent, int level);
    void BuildJoinedLevels(RecordList& list, TreeNode* parentNode);
    void BuildByParentID(RecordList& list, TreeNode* parentNode);
    void BuildLevelByParentID(RecordList& list, int level);
    void BuildChildren(RecordList& list, TreeNode* parentNode);
    TreeNode* InsertNode(TreeNode* parentNode, const NodeInfoPtr& record);
    // The first host-added child of the parent (top-level node without one) whose ID equals the
    // record's.
    TreeNode* HostAddedSibling(TreeNode* parentNode, const ::NodeInfo& record);
    void SyncItemHandles(TreeNode* node, int state, bool children);
    // SyncItemHandles for the one node AddNode just added.
    void SyncAddedNode(TreeNode* parentNode, TreeNode* node, quint64 changesBefore);
    int GetNodeLevel(TreeNode* node) const;
    void SetSelectedHasChildren(bool hasChildren);
    void DetachNodeInfos(TreeNode* node);
    // The node's record, none when it has none (never raises).
    NodeInfoPtr recordOf(const TreeNode* node) const;
    // The same without taking a count of it, for walks over many nodes.
    ::NodeInfo* peekRecord(const TreeNode* node) const;
    TreeNode* GetFirstRootNode() const;

    // User interaction.
    void ExpandHandling(TreeNode* node);
    void TreeViewCtrl_Expand(TreeNode* node);
    void TreeViewCtrl_Collapse(TreeNode* node);
    void TreeViewCtrl_Click();
    void TreeViewCtrl_DblClick();
    void TreeViewCtrl_NodeClick(TreeNode* node);
    void TreeViewCtrl_KeyDown(short& keyCode, short& shift);
    void TreeViewCtrl_KeyPress(short& keyAscii);
    void TreeViewCtrl_KeyUp(short& keyCode, short& shift);
    void TreeViewCtrl_MouseDown(int button, int shift, float x, float y);

    void ToggleNodeCheck(TreeNode* node);
    void MenuFind_Click();
    void MenuCheckBoxes_Click();
    void MenuCheckAll_Click(int state);

    // Check states.
    void SetAllNodesState(int ll_State);
    int CollectCheckedRequests(Value& result, TreeNode* node, bool listMode, bool countRequest);

    // Find and paths.
    void CollectMatchingNodes(const Value& value, int dataIndex, TreeNode* node, int level);
    void SearchCursorLevels(int cursor, const Value& value, int dataIndex, int level);
    TreeNode* SelectNodeByPath(const NodeInfoPtr& record, bool select, bool expand);
    TreeNode* FindNodeByID(const Value& id, TreeNode* parentNode, int level) const;
    NodeInfoPtr GetNodeIDPath(TreeNode* node) const;
    bool HasExpandedChild(TreeNode* node) const;
    void CollectExpandedPaths(TreeNode* node, RecordList& paths) const;
    void CollectCheckedPaths(TreeNode* node, RecordList& paths) const;
    void RestoreExpandedPaths(const RecordList& paths);
    void RestoreCheckedPaths(const RecordList& paths);

    // Texts and the find panel.
    void FillLevelCombo();
    void cmdFindNext_Click();
    void cmdCancel_Click();

    // Native messages and small procedures.
    ::ImageList* TreeGetImageList(int which) const;
    ::ImageList* TreeSetImageList(::ImageList* list, int which);
    int TreeGetNextItem(int hItem, int relation) const;
    int TreeGetRootItem() const;
    int TreeGetSelectedItem() const;
    int TreeGetChildItem(int hItem) const;
    int TreeGetNextSiblingItem(int hItem) const;
    bool TreeDeleteItem(int hItem);
    bool TreeSetItem(const TreeItemRecord& record);
    int TreeHitTest(TreeHitTestRecord& record) const;
    void SetBusyPointer(bool lb_Restore);

    // State.
    ::KelDb* m_db = nullptr;
    bool mb_Connected = false;
    bool mb_OwnConnection = false;
    // The parts of ConnectString; the tree connects its host's object with them.
    ControlConnection m_connection{QStringLiteral("KelTreeView")};
    bool mb_Offline = false;
    QObject* m_trace = nullptr;
    int ml_LoadType = 0;
    Value m_RootValue;
    int ml_Levels = 0;
    int ml_StartDemandLevel = 0;
    Value m_NodeRequests;
    Value m_CountRequests;
    Value m_Images;
    Value m_SelectedImages;
    Value m_GridRequests;
    Value m_GridCountRequests;
    Value m_FindRequests;
    Value m_NodeDataSizes;
    Value m_NodeDataNames;
    QStringList ms_LevelIDFields;
    bool mb_RemoveNodeDuplicity = false;
    bool mb_UsePopup = true;
    QString ms_Language = QStringLiteral("E");
    RecordList mo_FoundNodes;
    int ml_FoundNodeInfoIndex = 0;
    bool mb_FindRestart = false;
    struct
    {
        PointerNesting Busy;
        short RedrawDepth = 0;
    } mt_Nesting;
    // Requests that could not be run since the tree was created; LoadTree compares before and after.
    int ml_LoadFailures = 0;
    std::unique_ptr<::ImageList> m_imageList;

    // The host-added children of each parent looked at by the duplicate check, by ID; kept in step
    // with the nodes InsertNode adds and dropped whenever the tree gains or loses a node otherwise
    // (its change count then differs from m_siblingsAt).
    struct HostSiblings
    {
        std::vector<TreeNode*> nodes;
        std::vector<Value> ids;
        SameValueIndex index;
    };
    std::unordered_map<TreeNode*, HostSiblings> m_hostSiblings;
    quint64 m_siblingsAt = 0;
    // The change count at which every node was last known to have its record and its native item,
    // so that a node added alone needs no walk over the others; ~0 while unknown.
    quint64 m_handlesSyncedAt = ~quint64(0);
};
