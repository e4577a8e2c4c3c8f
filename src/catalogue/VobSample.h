#pragma once

#include "catalogue/CatalogueRights.h"
#include "catalogue/ControlArray.h"
#include "catalogue/StockRules.h"
#include "platform/error/KelError.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class KelCheckView;
class KelCombobox;
class KelDb;
class KelGrid;
class KelColumn;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ToolbarControl;

// The sample catalogue on the workspace's catalogue tab: the toolbar, the list frame (filters and
// the sample list) and the detail frame (one sample document with its markets and a row of stock
// controls per sample department); at most one frame shows. Its host places it, sets DB,
// Language_Code, Ucode and Login, calls Load_Q_Com once and, at its log-out, Unload_Q_Com.
// RowUpdated asks the host to log out. Positions and sizes are in the host's twips.
//
// Rights come from three configuration keys (administrators, translators, stock managers); the
// dotted screen state ("SampleDoc.Main", ".Add", ".Upd", ".Tran", ".View", ".Del") decides what
// shows, what may be changed, the market list's role and the toolbar's face. The members are
// spread over files by concern: frame and life cycle (VobSample.cpp), rights and states
// (VobSampleRights.cpp), components and layout (VobSampleLayout.cpp), loading and the detail
// (VobSampleLoading.cpp), checks and the error report (VobSampleChecks.cpp). A handler that
// meets an error reports it with ShowError and the catalogue goes on; the members below it pass
// errors on with their name added to the source.
class VobSample : public QWidget
{
    Q_OBJECT

public:
    explicit VobSample(QWidget* parent = nullptr);
    ~VobSample() override;

    // ---- What the host sets and calls ------------------------------------------------------------
    bool Visible() const { return !isHidden(); }
    // The position and size in twips; a change lays the control out again once it is set up, and
    // an error of that layout goes to the caller.
    float Left() const;
    void setLeft(float twips);
    float Top() const;
    void setTop(float twips);
    float Width() const;
    void setWidth(float twips);
    float Height() const;
    void setHeight(float twips);
    void Move(float left, float top, float width, float height);

    void setDB(KelDb* ao_db) { mo_db = ao_db; }
    KelDb* DB() const { return mo_db; }
    bool Initialized() const { return mb_Initialized; }
    // 0 is refused with its error box; the code held before stays.
    void setUcode(int al_Ucode);
    int Ucode() const { return ml_Ucode; }
    void setLogin(const QString& as_Login) { ms_Login = as_Login; }
    QString Login() const { return ms_Login; }
    void setLanguage_Code(const QString& as_Language) { ms_Language = as_Language; }
    QString Language_Code() const { return ms_Language; }

    // Set-up in fourteen steps; false (after the error box) when any of them fails.
    bool Load_Q_Com();
    bool Unload_Q_Com();

    // Captions, grid titles and check-view captions from the screen texts of the screen in the
    // language, for the controls of the collection whose Tag names a row.
    void LoadLabels(const QList<QObject*>& aControls, const QString& as_ScreenName,
                    const QString& as_LanguageCode);
    // 0 elements: the empty marker (bounds -1..-1); n: indexes 0 to n - 1, the values kept.
    // Below 0 raises "Subscript out of range".
    void SafeRedimString(Value& as_Array, int al_NumElements);
    void SafeRedim(Value& av_Array, int al_NumElements);
    // Every stored line of the message in the language, joined by CR LF; the default when none.
    // A failing query raises.
    QString MsgText(int ai_MsgID, const QString& as_LanguageCode, const QString& as_defaultMsg);

signals:
    void RowUpdated();

private:
    friend class VobSampleProbe;
    friend class VobSampleStockProbe;

    // ---- Rights and screen states (VobSampleRights.cpp) -----------------------------------------
    void GetUserRight(UserRight& at_Rights);
    void ApplyRights(const UserRight& at_Rights, const QString& as_Language);
    void UpdateUI(const QString& as_State);
    void SetEnabled(const QList<QObject*>& ao_Controls, bool ab_Enabled);
    void SetEnabledCtrl(QObject* ao_Control, bool ab_Enabled);
    QList<QObject*> GetContainedControls(const QObject* ao_Container) const;
    QObject* GetControl(const QList<QObject*>& ao_Controls, const QString& as_Tag) const;
    QString GetString(const QString& as_Text, long al_Index, const QString& as_Delimiter) const;
    // One prefix of a dotted state, applied as the state table says.
    void ApplyState(const QString& as_Prefix);

    // ---- Components and layout (VobSampleLayout.cpp) --------------------------------------------
    void InitComponents();
    void InitStockRows();
    void InitCtrlSize();
    bool LoadToolbars();
    // The language's code page; 0 for a language without a row.
    int GetCodePageFromLanguage(KelDb& ao_db, const QString& as_LanguageCode);
    int GetCharSetFromCodePage(int al_CodePage);
    int GetLCIDFromCodePage(int al_CodePage);
    // An empty or non-numeric code page changes nothing; never raises.
    void ChangeCharset(const QList<QObject*>& aControls, const QString& as_CodePage);
    QList<QObject*> controlsCollection() const;
    // The elements of lbl_labels in index order.
    QList<QObject*> labels() const;

    // ---- Toolbar, filters and getters (VobSampleToolbar.cpp) ------------------------------------
    void ConnectHandlers();
    void tlb_main_Action(const QString& as_Role, const QString& as_Language);
    // The list asked again with the filters and the toolbar's language; with ab_Reload the rows
    // wait behind the reload picture.
    void RenewGrid(bool ab_Reload);
    // The handler of the filters that only renew the list, reporting under the given name.
    void FilterChanged(const QString& as_Procedure);
    void cbo_SmpType_ComboItemSelected();
    void cbo_group_ComboItemSelected();
    long SDG_CODE() const;
    long SDC_CODE() const;
    long SPD_CODE() const;
    QString LMK_CODE() const;
    static QString GetDBItemValue(long al_Value);

    // ---- Loading and the detail (VobSampleLoading.cpp) ------------------------------------------
    void FillSampleGrid(KelGrid* ao_grid, long al_SDG, long al_SDC, const QString& as_LMK, long al_SDP,
                        const QString& as_Language, bool ab_Reload);
    void ResetDetail(int al_Cursor);
    void ShowRecord();
    void BlankDetail();
    QString GetInternet_flag(QCheckBox* ao_Check, int al_Cursor, const QString& as_Field);
    void SetCboItem(int al_Cursor, KelCombobox* ao_Combo);
    void Item_LoadDB(int& al_Cursor, long al_Code, const QString& as_Language);
    void Item_ViewInit();
    void grd_samples_ItemSelected();
    long ITEM_CODE() const;
    QString Language_codeToolBar() const;
    // The stock rows' handlers, each shared by every row of its array.
    void chk_smpDpt_Click(int ai_Index);

    // ---- Stock of the own department (VobSampleStock.cpp) ---------------------------------------
    StockRules::Row StockRow(int ai_Index);
    void btn_qtyAddj_Click(int ai_Index);
    void txt_smpMin_Change(int ai_Index);
    void txt_smpMax_Change(int ai_Index);
    bool Item_StockUpdateDB(long al_Code);

    // ---- Saves (VobSampleSaves.cpp) -----------------------------------------------------------
    // A named transaction of a save: fail() rolls back what began, keeping the error that caused it.
    struct SaveTransaction
    {
        VobSample& owner;
        QString name;
        bool begun = false;
        void begin();
        void commit();
        bool rollBack();
        // Call only inside a catch block.
        [[noreturn]] void fail(const QString& as_Procedure);
    };
    QString SaveValue(const QString& as_Control, int al_Cursor);
    bool ExecuteOne(const QString& as_Statement);
    QString Item_Add();
    void Item_AddDB(long al_Code);
    QString Item_Update();
    QString Item_Translate();
    QString Item_Write(bool ab_Translate);
    bool Item_UpdateDB(long al_Code, long al_Token);
    bool Item_TranslateDB(long al_Code, long al_Token);
    bool Item_WriteDB(long al_Code, long al_Token, bool ab_Translate);
    QString Item_Delete();
    bool Item_DeleteDB(long al_Code, long al_Token);
    bool Item_RefreshData(long al_Code, const QString& as_Language, int& al_Cursor);
    QString GetDataSrcForGrid(KelColumn* ao_Column);
    void UpdateGridAfterAction(KelGrid* ao_grid, const QString& as_Action, const Value& av_Key);
    void Item_ExitToGrid(const Value& av_Key);
    // Makes the row of the key the grid's current row; false when the list has none.
    bool FindGridRow(KelGrid* ao_grid, const Value& av_Key);
    // After a conflict that found the record gone: the list row as the database now holds it,
    // or no row when the sample itself is gone.
    void ReloadGridRow(KelGrid* ao_grid, const Value& av_Key);
    void Item_AddInit();
    void Item_UpdateInit();
    void Item_DeleteInit();
    void Item_TranslateInit();
    void Item_OpenInit(const QString& as_State, bool ab_Focus, const QString& as_Procedure);

    // ---- Checks and the error report (VobSampleChecks.cpp) --------------------------------------
    bool Item_Check();
    int CheckNumericField(QLineEdit* ao_Text, int ai_Decimals, double ad_Min, double ad_Max);
    void ShowFieldError(int al_MsgNumber, const QString& as_Caption, QWidget* ao_Control,
                        const QString& as_Min, const QString& as_Max);
    // The error report of a handler: the log line and the box; silent for 2408.
    void ShowError(const QString& as_Procedure, const KelError& ao_Error);
    // true keeps the error in mt_SavedError, false gives it back.
    void PreserveError(bool ab_Save, KelError& ao_Error);
    QString labelCaption(const QString& as_Tag) const;

    // ---- Controls, named as the screen knows them -------------------------------------------------
    ToolbarControl* tlb_main = nullptr;
    QList<QGroupBox*> frm_frames;
    ControlArray<QLabel> lbl_labels{QStringLiteral("lbl_labels")};
    KelCombobox* cbo_dropped = nullptr;
    KelCombobox* cbo_yearFoAct = nullptr;
    KelCombobox* cbo_SmpType = nullptr;
    KelCombobox* cbo_SmpCategory = nullptr;
    KelCombobox* cbo_market = nullptr;
    KelCombobox* cbo_sampleDepartment = nullptr;
    KelGrid* grd_samples = nullptr;
    QLineEdit* txt_sample = nullptr;
    KelCombobox* cbo_group = nullptr;
    KelCombobox* cbo_category = nullptr;
    KelCheckView* cvw_markets = nullptr;
    QLineEdit* txt_price = nullptr;
    KelCombobox* cbo_currency = nullptr;
    QCheckBox* chk_OvixProduct = nullptr;
    QCheckBox* chk_internet = nullptr;
    QCheckBox* chk_dropFlag = nullptr;
    QLineEdit* txt_dropDate = nullptr;
    QLineEdit* txt_spare1 = nullptr;
    QLineEdit* txt_spare2 = nullptr;
    QLineEdit* txt_spare3 = nullptr;
    QLineEdit* txt_spare4 = nullptr;
    QGroupBox* frm_stock = nullptr;
    ControlArray<QCheckBox> chk_smpDpt{QStringLiteral("chk_smpDpt")};
    ControlArray<QLineEdit> txt_smpQty{QStringLiteral("txt_smpQty")};
    ControlArray<QLineEdit> txt_smpMin{QStringLiteral("txt_smpMin")};
    ControlArray<QLineEdit> txt_smpMax{QStringLiteral("txt_smpMax")};
    ControlArray<KelCombobox> cbo_UOM{QStringLiteral("cbo_UOM")};
    ControlArray<QPushButton> btn_qtyAddj{QStringLiteral("btn_qtyAddj")};

    // ---- State ------------------------------------------------------------------------------------
    KelDb* mo_db = nullptr;
    bool mb_Initialized = false;
    bool mb_Loading = false;
    bool mb_InDepartmentClick = false;
    // The last save found its record gone; the list row is then read back, not taken from the
    // detail.
    bool mb_RecordGone = false;
    int ml_Ucode = 0;
    QString ms_Login;
    QString ms_Language;
    QString ms_State;
    int ml_RecordCursor = 0;
    UserRight mt_Rights;
    QString ms_DecimalSeparator;
    QString ms_ThousandSeparator;
    std::optional<KelError> mt_SavedError;
};
