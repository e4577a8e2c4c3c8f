#pragma once

#include "platform/value/Value.h"
#include "shared/ScreenHelpers.h"
#include "shipments/HostedEditor.h"
#include "shipments/ShipmentListRules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class KelCombobox;
class KelDb;
class KelGrid;
class MailClient;
class Q_calocx;
class QFrame;
class QLabel;
class SpreadsheetApp;
class ToolbarControl;
class Workbook;
class Worksheet;

// The list of one shipping day's DC transactions of the user's distribution centre on the
// workspace's shipments tab: master groups in a master/detail grid with the day's unit totals, a
// calendar for the day, a filter by transaction type and a toolbar. It hosts the customer- and
// the sample-shipment editor, each shown in the list's place while it is open, and keeps its grid
// in step with their events; it exports the day to the spreadsheet and prints it by carrier.
//
// Its host sets every value, calls Load_Q_Com once, places it with MoveX, calls InitControl before
// it is first shown and Unload_Q_Com when it releases it. ExitRequested asks the host to log out.
// Positions and sizes are in the host's twips.
//
// Members are spread over files by concern: DC_Sample_lst.cpp (controls, values, set-up, layout,
// release), DC_Sample_lstDay.cpp (the day's grids, rights, row colours, calendar and type filter),
// DC_Sample_lstToolbar.cpp (toolbar roles, opening the editors, double click, print, carrier
// e-mail), DC_Sample_lstEditors.cpp (the editors' events), DC_Sample_lstExport.cpp (the sheet).
class DC_Sample_lst : public QWidget
{
    Q_OBJECT

public:
    enum class EditorKind
    {
        Sample,
        Customer
    };
    // Makes the editor of a kind inside the list; none where the program has no such editor.
    using EditorFactory = std::function<std::unique_ptr<HostedEditor>(EditorKind, QWidget* parent)>;
    static EditorFactory programEditors();

    explicit DC_Sample_lst(QWidget* parent = nullptr);
    DC_Sample_lst(QWidget* parent, const EditorFactory& editors);
    ~DC_Sample_lst() override;

    // Child controls, named as the screens know them.
    QFrame* frm_DC_Samples_lst = nullptr;
    ToolbarControl* tlb_main = nullptr;
    KelGrid* grd_main = nullptr;
    KelGrid* grd_UOM = nullptr;
    QLabel* lbl_shippingDay = nullptr;
    Q_calocx* cal_shippingDay = nullptr;
    QLabel* lbl_tranType = nullptr;
    KelCombobox* cbo_tt_code = nullptr;
    HostedEditor* mo_DC_Sample() const { return m_sampleEditor.get(); }
    HostedEditor* mo_DC_Customer() const { return m_customerEditor.get(); }

    // ---- Values of the host (DC_Sample_lst.cpp) ------------------------------------------------
    // Kept for the list's editors to connect the shared object again after a lost connection.
    void SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                            const QString& as_Password, const QString& as_App);
    QStringList ReconnectParams() const;

    // True from the start of Load_Q_Com (also when it fails) until Unload_Q_Com.
    bool Initialized() const { return mb_Initialized; }
    void setLanguage_Code(const QString& as_Language);
    QString Language_Code() const { return ms_Language; }
    void setU_Code(int al_UCode);
    int U_Code() const { return m_helpers.U_Code(); }
    void setLoginName(const QString& as_Login);
    QString LoginName() const { return ms_LoginName; }
    void setKelDb(::KelDb* ao_db);
    ::KelDb* KelDb() const { return m_helpers.KelDb(); }
    void setDC_Code(const QString& as_Code) { ms_DCCode = as_Code; }
    QString DC_Code() const { return ms_DCCode; }
    void setDC_name(const QString& as_Name) { ms_DCName = as_Name; }
    QString DC_name() const { return ms_DCName; }
    void setShippingDay(const QDate& ad_Day) { md_ShippingDay = ad_Day; }
    QDate ShippingDay() const { return md_ShippingDay; }
    void setDC_Carrier(const QString& as_Carrier) { ms_DCCarrier = as_Carrier; }
    QString DC_Carrier() const { return ms_DCCarrier; }
    // The day's rows, the detail rows of a master row and the unit totals ("$TT_CODE$", "$DATE$"
    // and "$TRANS_Code$" are filled by the list and its grid).
    void GridRequests(const QString& as_gridRequest, const QString& as_detailRequest,
                      const QString& as_summaryRequest);
    QStringList GridRequestTexts() const;
    void setScreenConstantRequest(const QString& as_Request) { ms_ScreenConstantRequest = as_Request; }
    QString ScreenConstantRequest() const { return ms_ScreenConstantRequest; }
    void setSecurityRequest(const QString& as_Request) { ms_SecurityRequest = as_Request; }
    QString SecurityRequest() const { return ms_SecurityRequest; }
    void setGridColumns(const Value& av_Columns) { mv_GridColumns = av_Columns; }
    Value GridColumns() const { return mv_GridColumns; }
    // Only "DC_Sample" enables adding, printing and the sheet's formatting.
    void setTableName(const QString& as_Table) { ms_TableName = as_Table; }
    QString TableName() const { return ms_TableName; }

    void Move(float left, float top, float width, float height);
    // Moves the list to the rectangle and lays its controls out again.
    void MoveX(float left, float top, float width, float height);

    // One-time set-up; a second call returns at once.
    void Load_Q_Com();
    // Prepares the list for its first display.
    void InitControl();
    // True once InitControl has run.
    bool Prepared() const { return mb_Prepared; }
    void Unload_Q_Com();

    // ---- State the list keeps ------------------------------------------------------------------
    bool Busy() const { return mb_Busy; }
    // An editor reported an added or changed row that the grid has not read again yet.
    bool Changed() const { return mb_Changed; }
    const ShipmentListRules::Rights& Rights() const { return m_rights; }
    QString PDFPrintFilePath() const { return ms_PDFPrintFilePath; }
    QStringList PDFDevices() const { return m_PDFDevices; }
    // The mailbox the set-up chose, as the mail-store client answered.
    bool MailBoxChosen() const { return mb_MailBoxChosen; }

    // The carrier's e-mail address, or the empty text.
    QString GetEmailForCarrier(const QString& as_CarrierCode);
    // The carrier export: the loaded rows (every block read first) whose filter field holds the
    // value; true when every row of the grid was looked at and every match written.
    bool ExportToExcel(KelGrid& ao_Grid, bool ab_ExportTitles, const QString& as_FilterField,
                       const Value& av_FilterValue);

signals:
    void ExitRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // DC_Sample_lst.cpp
    void createControls();
    void Form_Resize();
    void ChangeCharset();

    // DC_Sample_lstDay.cpp
    void RefreshMainGrid(const QDate& ad_Date);
    QString FillDayRequest(const QString& as_Request, const QDate& ad_Date);
    void Permission();
    void ApplyButtonRights();
    void grd_main_RowLoaded(int al_Row);
    void cal_shippingDay_datechangee();
    void cal_shippingDay_changeposition(int ai_Move);
    void cbo_tt_code_ComboItemSelected();
    QString ShippingDayText(const QDate& ad_Day) const;

    // DC_Sample_lstToolbar.cpp
    void tlb_main_action(const QString& as_Role, const QString& as_Language);
    void grd_main_DblClick();
    void ExportDay();
    void Item_AddInit(qint64 al_TransCode);
    void Item_UpdateInit(const Value& av_Key, const QString& as_Type);
    void Item_DeleteInit(const Value& av_Key, const QString& as_Type);
    void Item_ViewInit(const Value& av_Key, const QString& as_Type);
    void Item_Open(const QString& as_Mode, const QString& as_Procedure, const Value& av_Key,
                   const QString& as_Type);
    void Item_ListInit();
    bool Launch_DC_Sample(qint64 al_TransCode);
    bool Launch_DC_Customer(qint64 al_TransCode);
    bool LaunchEditor(HostedEditor* editor, qint64 al_TransCode, const HostedEditor::Presets& presets);
    void ShowListControls(bool ab_Shown);
    void DCLoadPrint(const QString& as_CarrierCode);
    bool RowSelected();

    // DC_Sample_lstEditors.cpp
    void mo_DC_Sample_RowAdded(const Value& av_Data);
    void mo_DC_Sample_RowUpdated(const Value& av_Data);
    void mo_DC_Sample_RowDeleted(const Value& av_Key);
    void mo_DC_Sample_EditorClosed();
    void PutEditRow(int al_Row, const Value& av_Data);
    void RefreshUnitTotals();

    // DC_Sample_lstExport.cpp
    void grd_main_AfterExcelExport(SpreadsheetApp* ao_ExcelApp, Workbook* ao_ExcelWorkbook,
                                   Worksheet* ao_ExcelSheet);
    void GridRemoveHiddenFields(Worksheet* ao_Sheet, const QStringList& as_Fields);
    void ExcelAddFormating(Worksheet* ao_Sheet, const QString& as_Title, const QStringList& as_Ranges);
    std::vector<int> GetColumnIndexes(KelGrid& ao_Grid, bool ab_OnlyVisible);
    bool ExportOpen(KelGrid& ao_Grid, const std::vector<int>& av_Columns, bool ab_ExportTitles,
                    int& al_NextRow);
    bool ExportRow(KelGrid& ao_Grid, const std::vector<int>& av_Columns, int al_Row, int& al_NextRow);
    bool ExportArray(int& al_NextRow, const ValueList& av_Values);
    bool ExportClose();
    bool NewExcelDocument();

    ScreenHelpers m_helpers{ScreenHelpers::sampleList()};
    std::unique_ptr<HostedEditor> m_sampleEditor;
    std::unique_ptr<HostedEditor> m_customerEditor;
    std::unique_ptr<MailClient> m_mailClient;
    bool mb_Initialized = false;
    bool mb_Prepared = false;
    bool mb_Busy = false;
    bool mb_Changed = false;
    bool mb_MailBoxChosen = false;
    ShipmentListRules::Rights m_rights;
    // The day the last accepted calendar change loaded; none at first.
    QDate md_LastCalendarDate;
    int ml_MasterCount = 0;
    QStringList m_reconnect;
    QString ms_Language;
    QString ms_LoginName;
    QString ms_DCCode;
    QString ms_DCName;
    QDate md_ShippingDay;
    QString ms_DCCarrier;
    QString ms_GridRequest;
    QString ms_DetailRequest;
    QString ms_SummaryRequest;
    QString ms_ScreenConstantRequest;
    QString ms_SecurityRequest;
    Value mv_GridColumns;
    QString ms_TableName;
    QString ms_PDFPrintFilePath;
    QStringList m_PDFDevices;
    // The carrier export's spreadsheet while it runs.
    SpreadsheetApp* mo_ExcelApp = nullptr;
    Worksheet* mo_ExcelSheet = nullptr;
};
