#pragma once

#include "platform/value/Value.h"
#include "shared/ScreenLock.h"
#include "workspace/DetailTemplateFill.h"
#include "workspace/StockCompletion.h"
#include "workspace/PointerStack.h"
#include "workspace/TextBoxArray.h"

#include <QString>
#include <QWidget>
#include <map>

struct ExcelBook;
class DC_Sample_lst;
class KelCombobox;
class KelDb;
class KelGrid;
class KelTreeView;
class PictureButton;
class Q_SrchTxt;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SpreadsheetApp;
class TabStrip;
class TreeNode;
class VobSample;
class Worksheet;

// The main workspace, hosted by the start-up window after a successful log-in: the action tree by
// status, the action grid, the hosted catalogue and shipment list, the workspace's tabs, its
// texts, rights and log. The host sets DB, Language, Use_by_QEL, user_info and the server and
// database it connected to, calls Load_Q_Com once and reads QEL_NANME. The members are spread
// over files by concern: qel.cpp (layout, properties), qelSetUp.cpp, qelHostedTabs.cpp,
// qelTools.cpp, qelTexts.cpp, qelNavigation.cpp, and for the action editor in the lower part of
// the main frame qelEditor.cpp (its form, the action shown, the customer search) and
// qelSampleLines.cpp (its sample lines and stock column), its edit modes qelEditModes.cpp, the
// new action's save and the line writer qelSaving.cpp, and the save of an existing action with
// the deletion qelUpdating.cpp.
//
// The workspace ends the run through LoggedOut, which the host answers by disconnecting the
// database object and ending the program. Since raising the event does not unwind the handler
// that logged out, the log-out leaves the workspace terminated: every handler returns at once
// after a call that may have logged out, and none runs any more, so nothing touches the released
// children or the disconnected object again.
class qel : public QWidget
{
    Q_OBJECT

public:
    explicit qel(QWidget* parent = nullptr);
    ~qel() override;

    // ---- Set by the host ---------------------------------------------------------------------
    void setDB(KelDb* ao_db);
    KelDb* DB() const { return m_db; }
    void setLanguage(const QString& as_Language) { ms_Language = as_Language; }
    QString Language() const { return ms_Language; }
    // A text ("True", "False" or a number) or a flag; a text that does not convert raises.
    void setUse_by_QEL(const Value& av_Use);
    bool Use_by_QEL() const { return mb_UseByQel; }
    void setUser_info(const QString& as_User) { ms_UserInfo = as_User; }
    QString user_info() const { return ms_UserInfo; }
    // Handed on to the shipment list, which connects again with it (no host sets it).
    void setUser_pwd(const QString& as_Password) { ms_UserPwd = as_Password; }
    // The server and the database the host connected to, handed on to the shipment list.
    void setConnectionNames(const QString& as_Server, const QString& as_Database);

    // One-time set-up: true on success, false after its failure path (logged, shown, logged out).
    bool Load_Q_Com();
    // Releases the grid and the tree and closes the screen-text cursor.
    void Unload_Q_Com();

    // The effective user name, exactly as resolved (empty before Load_Q_Com).
    QString QEL_NANME() const { return ms_QelName; }

    // ---- Tools the workspace's parts share ---------------------------------------------------
    bool Jex_BeginTransaction(KelDb& ao_Keldb, const QString& as_name);
    bool Jex_CommitTransaction(KelDb& ao_Keldb, const QString& as_name);
    bool Jex_RollBackTransaction(KelDb& ao_Keldb, const QString& as_name);
    // True when the request's first field holds a result code (with ab_TestResult: a number of 0
    // or more); the code is given back in either case.
    bool Jex_RecordExec(KelDb& ao_Keldb, const QString& as_Request, QString& as_ResultCode,
                        bool& ab_TestResult);
    // The stored text of the message (the default without a connected object), a line break and
    // the extra line, in a box titled "Trelvin Online" without a title; the answer, 3 on a failure.
    int Jex_SendMessage(KelDb* ao_Keldb, const QString& as_LG_Code, short ai_MsgCode,
                        const QString& as_MsgDefault, const QString& as_MsgCxt, int& Buttons,
                        const QString& Title);
    // The code page of a language (table Language); a failure goes to the caller.
    static int GetCodePageFromLanguage(KelDb& ao_db, const QString& as_Language);
    void VobMouseOff(bool ab_Restore = false);
    void VobMouseOn(bool ab_Saved = false);
    QString FormatSqlStringParameter(const QString& as_str);

    // ---- State left by the set-up ------------------------------------------------------------
    int UCode() const { return ml_UCode; }
    bool RightInsert() const { return mb_RightInsert; }
    bool RightUpdate() const { return mb_RightUpdate; }
    bool RightDelete() const { return mb_RightDelete; }
    bool RightPrint() const { return mb_RightPrint; }
    QString Mode() const { return ms_Mode; }
    int CompletedCount() const { return ml_CompletedCount; }
    QString RaisedForLogin() const { return ms_RaisedForLogin; }
    int RaisedForUCode() const { return ml_RaisedForUCode; }
    // The log-out ran: the workspace handles nothing any more.
    bool Terminated() const { return mb_Terminated; }

    // ---- Controls, named as the screen knows them --------------------------------------------
    QGroupBox* fr_main() const { return m_fr_main; }
    QGroupBox* fr_tw() const { return m_fr_tw; }
    PictureButton* tw_refresh() const { return m_tw_refresh; }
    KelTreeView* tw() const { return m_tw; }
    TabStrip* tw_tab() const { return m_tw_tab; }
    PictureButton* grd_detail_refresh() const { return m_grd_detail_refresh; }
    PictureButton* upd() const { return m_upd; }
    PictureButton* add() const { return m_add; }
    PictureButton* del() const { return m_del; }
    PictureButton* print_detail() const { return m_print_detail; }
    PictureButton* excel_export() const { return m_excel_export; }
    PictureButton* quit() const { return m_quit; }
    KelGrid* grd_detail() const { return m_grd_detail; }
    QGroupBox* fr_detail() const { return m_fr_detail; }
    QComboBox* cb_status() const { return m_cb_status; }
    QGroupBox* frm_sample() const { return m_frm_sample; }
    VobSample* uc_sample() const { return m_uc_sample; }
    DC_Sample_lst* uc_DC_Sample_lst() const { return m_uc_DC_Sample_lst; }
    TabStrip* Main_tab() const { return m_Main_tab; }

    // ---- The action editor, in fr_detail -----------------------------------------------------
    // The text boxes dt(0), dt(1), dt(3), dt(5) to dt(13) and dt(16) to dt(19); null for the
    // indices that do not exist.
    QWidget* dt(int index) const { return m_dt.at(index); }
    QString dtText(int index) const { return m_dt.text(index); }
    QLabel* dl(int index) const;
    KelCombobox* cbo_actionType() const { return m_cbo_actionType; }
    Q_SrchTxt* srch_contact() const { return m_srch_contact; }
    Q_SrchTxt* srch_Customer() const { return m_srch_Customer; }
    QCheckBox* Sa_Flag() const { return m_Sa_Flag; }
    QLabel* l_upd() const { return m_l_upd; }
    QWidget* tb_upd() const { return m_tb_upd; }
    PictureButton* valid_upd() const { return m_valid_upd; }
    PictureButton* quit_upd() const { return m_quit_upd; }
    QLineEdit* dt_bck() const { return m_dt_bck; }
    KelGrid* grd_DetailLine() const { return m_grd_DetailLine; }
    QPushButton* btn_delSample() const { return m_btn_delSample; }
    QPushButton* btn_addSample() const { return m_btn_addSample; }
    QPushButton* cmd_Update_QTY() const { return m_cmd_Update_QTY; }
    QCheckBox* chk_QEL() const { return m_chk_QEL; }

    // What the saves read of the shown action besides the form: its concurrency token and its
    // type's group ("Dispatch" for a new action).
    int Concurrency() const { return ml_Concurrency; }
    QString ActionTypeGroup() const { return ms_ActionTypeGroup; }

    // The editor's three states: an action shown read-only, a new action, the update of an
    // outstanding one. The switches between them set the editor's own controls through
    // ApplyEditorMode.
    enum class EditorMode
    {
        Shown,
        NewAction,
        Update
    };
    EditorMode editorMode() const { return m_editorMode; }

signals:
    void LoggedOut();

private:
    friend class WorkspaceProbe;

    // qelSetUp.cpp
    void ResolveUserName();
    void LoadUserCode();
    void LoadSecurity();
    void LoadStatusList();
    void SetUpTree();
    void SetUpGrid();
    bool ChangeCharSet(const QString& as_Code);
    int GetTabIndex(TabStrip* ao_Tabs, const QString& as_Key);

    // qelHostedTabs.cpp
    void SetUpHostedTabs();
    void SetUpShipmentList(const QString& as_DCCode, const QString& as_DCName, const QString& as_Carrier);

    // qelTools.cpp
    QString Get_Q_Config(const QString& as_Key);
    void LogError(const QString& as_Text, bool ab_LogOut, bool ab_Show);
    QString Jex_MsgText(KelDb& ao_Keldb, const QString& as_LG_Code, short ai_MsgCode,
                        const QString& as_MsgDefault);
    void LockScreen(bool ab_Lock);
    // The unexpected-error line of a handler, logged, shown and (unless the handler carries on)
    // followed by the log-out, for the error being handled: call only inside a catch block.
    void ReportUnexpected(const QString& as_Function, bool ab_LogOut = true);

    // qelTexts.cpp
    bool load_language();
    QString GetText(const Value& av_Key);
    void TranslateCaption(TabStrip* ao_Tabs, int ai_Index);
    // A label, check box or button whose Tag names a text takes that text as its caption.
    void TranslateCaption(QWidget* ao_Control);

    // qelPrint.cpp
    void print_detail_Click();
    void PrintDetail();
    // The editor's header fields as the print fills them: the dt boxes' Tags, the search boxes'
    // Tags and the SA flag.
    std::vector<DetailTemplateFill::Field> DetailHeaderFields() const;
    // Attaches to or starts the spreadsheet application and opens the template at the path, or
    // a new workbook for an empty path; false after its error box.
    bool OpenExcel(const QString& as_Path, SpreadsheetApp*& ao_App, ExcelBook& ao_Book, bool& ab_Started);

    // qelExport.cpp
    void excel_export_Click();
    void ExportNodeToExcel();
    bool WriteExportRow(int al_Cursor, int al_Row, Worksheet& ao_Sheet, int al_Locale);
    bool WriteRowValues(const ValueList& av_Values, int al_Row, Worksheet& ao_Sheet);
    static int GetLCIDFromCodePage(int al_CodePage);
    // A text read through the Western code page, as the export locale's code page reads its bytes.
    static QString RecodeForLocale(const QString& as_Text, int al_Locale);

    // qelNavigation.cpp
    // The status value the requests send for the chosen status tab: all, outstanding, complete.
    static QString StatusValue(int ai_Tab);
    void Main_tab_Click();
    void tw_tab_Click();
    void tw_refresh_Click();
    void tw_NodeClick(TreeNode* ao_Node);
    void grd_detail_refresh_Click();
    void grd_detail_RowLoaded(int al_Row);
    void quit_Click();
    void LogOut();

    // qelEditor.cpp
    void BuildEditor();
    void SetUpSearchBoxes();
    void SetUpActionTypes();
    void TranslateEditor();
    // The editor's labels in a size their captions fit, after a translation or a new font.
    void FitEditorCaptions();
    void ApplyEditorMode(EditorMode au_Mode);
    void grd_detail_Click();
    void LoadDetail(const QString& as_ACCode);
    void add_init();
    void Raz_Detail();
    void srch_Customer_OnClick();
    void srch_Customer_ItemSelected();
    void srch_Customer_Cleared();
    void LoadCustomer(const QString& as_CustomerKey);
    void ClearCustomer();
    void cbo_actionType_ComboItemSelected();
    // Empties the sample lines and their request, so that only LoadDetail fills them again.
    void ClearDetailLines();

    // qelSampleLines.cpp
    void grd_DetailLine_init();
    void btn_addSample_Click();
    void btn_delSample_Click();
    void grd_DetailLine_Click();
    bool EditDetailCell(int al_Row, const QString& as_Column);
    void cmd_Update_QTY_Click();
    void chk_QEL_Click();
    int GetStockDepartment(int al_UCode);
    void RefreshCKV_StockSample(int al_Department);

    // qelEditModes.cpp
    void ConnectEditModes();
    void add_Click();
    void upd_Click();
    void quit_upd_Click();
    void valid_upd_Click();
    void Chg_to_add(bool ab_Mode);
    void Chg_to_upd(bool ab_Mode);
    // The workspace's controls around the editor, for both modes.
    void SetEditing(bool ab_Mode);
    // The status code of the item chosen in cb_status, empty for none.
    QString ChosenStatus() const;

    // qelSaving.cpp
    void Add_db();
    void RefreshAfterNewAction();
    bool SaveDetailLines(const QString& as_ACCode, int al_Movements);
    // The stock-movement step of one line of a completion.
    bool MoveStock(const QString& as_ACCode, int al_Row, int al_Department, const StockCompletion::Booked& booked);
    StockCompletion::Line DetailLine(int al_Row) const;
    // The movements booked per sample; with ab_OtherDepartment, the reading stops at the first row
    // of another department than al_Department and tells so.
    StockCompletion::Booked ReadMovements(int al_Movements, int al_Department, bool* ab_OtherDepartment);
    static const QString DispatchGroup;
    static const QString SaveFailedText;

    // qelUpdating.cpp
    // The save of an existing action: an update, a completion, or the send-back to its raiser.
    void SaveAction();
    static QString WarningDefault(int ai_Message);
    void WarnMinimumStock(const QString& as_ACCode);
    void RemoveCompleted();
    void del_Click();

    // Host and set-up state.
    KelDb* m_db = nullptr;
    QString ms_Language;
    bool mb_UseByQel = false;
    QString ms_UserInfo;
    QString ms_UserPwd;
    QString ms_Server;
    QString ms_Database;
    QString ms_QelName;
    int ml_UCode = 0;
    bool mb_RightInsert = false;
    bool mb_RightUpdate = false;
    bool mb_RightDelete = false;
    bool mb_RightPrint = false;
    QString ms_Charset;
    QString ms_Mode;
    int ml_CompletedCount = 0;
    QString ms_RaisedForLogin;
    int ml_RaisedForUCode = 0;
    bool mb_Terminated = false;
    // A malformed CHARSET is logged once per run, not at every node.
    bool mb_CharsetFaultLogged = false;

    // Tools' state.
    int ml_TextCursor = 0;
    PointerStack m_pointer;
    ScreenLock m_lock;

    // Navigation state.
    int ml_RowColour = 0;
    // The action grid's action-code column, and the code of the row coloured last.
    int ml_CodeColumn = 0;
    int ml_CodeRow = -1;
    QString ms_CodeOfRow;
    bool mb_ShipmentListOpened = false;

    // Action editor state.
    int ml_Concurrency = 0;
    QString ms_ActionTypeGroup;
    EditorMode m_editorMode = EditorMode::Shown;
    // The stock managers' entries, read once per run, with "®©" before and after.
    QString ms_StockManagers;
    bool mb_StockManagersFaultLogged = false;

    // Controls.
    QGroupBox* m_fr_main = nullptr;
    QGroupBox* m_fr_tw = nullptr;
    QWidget* m_tb = nullptr;
    PictureButton* m_tw_refresh = nullptr;
    KelTreeView* m_tw = nullptr;
    TabStrip* m_tw_tab = nullptr;
    QWidget* m_tbl = nullptr;
    PictureButton* m_grd_detail_refresh = nullptr;
    PictureButton* m_upd = nullptr;
    PictureButton* m_add = nullptr;
    PictureButton* m_del = nullptr;
    PictureButton* m_print_detail = nullptr;
    PictureButton* m_excel_export = nullptr;
    PictureButton* m_quit = nullptr;
    KelGrid* m_grd_detail = nullptr;
    QGroupBox* m_fr_detail = nullptr;
    QComboBox* m_cb_status = nullptr;
    TextBoxArray m_dt;
    std::map<int, QLabel*> m_dl;
    KelCombobox* m_cbo_actionType = nullptr;
    Q_SrchTxt* m_srch_contact = nullptr;
    Q_SrchTxt* m_srch_Customer = nullptr;
    QCheckBox* m_Sa_Flag = nullptr;
    QLabel* m_l_upd = nullptr;
    QWidget* m_tb_upd = nullptr;
    PictureButton* m_valid_upd = nullptr;
    PictureButton* m_quit_upd = nullptr;
    QLineEdit* m_dt_bck = nullptr;
    KelGrid* m_grd_DetailLine = nullptr;
    QPushButton* m_btn_delSample = nullptr;
    QPushButton* m_btn_addSample = nullptr;
    QPushButton* m_cmd_Update_QTY = nullptr;
    QCheckBox* m_chk_QEL = nullptr;
    QGroupBox* m_frm_sample = nullptr;
    VobSample* m_uc_sample = nullptr;
    DC_Sample_lst* m_uc_DC_Sample_lst = nullptr;
    TabStrip* m_Main_tab = nullptr;
};
