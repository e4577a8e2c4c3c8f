#pragma once

#include "shared/ScreenHelpers.h"
#include "shipments/ShipmentChecks.h"
#include "shipments/ShipmentRecord.h"
#include "shipments/TransportCostEngine.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class DCCost;
class KelCombobox;
class KelDb;
class KelSys;
class QCheckBox;
class QComboBox;
class QDomDocument;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A shipment editor: one DC transaction held in child controls whose Tags name its columns, with
// the set-up its host calls, the edit modes, the record's load and statement text, the look-ups
// that depend on one another (carrier, master transaction, country, post code, unit, surcharge),
// the entry checks, the time fields and the date buttons. The customer-shipment editor adds the
// cost-line panel, the surcharge list, the order look-up button and the transport-cost engine;
// where those are absent (the sample editor) the steps that use them are passed over.
//
// The host sets KelDb, Language_Code, U_Code, LoginName, the reconnect parameters, DC_Code and
// DC_name, calls Load_Q_Com once, then for each transaction sets the process-wide EditMode,
// ShippingDay and TRANS_Code and calls InitControl. Handlers of the editor return at once while
// another runs (mb_Busy); their failures end in the fatal report.
//
// Members are spread over files by concern: ShipmentEditorFrame.cpp (controls, set-up, screen
// texts, modes, release), ShipmentEditorRecord.cpp (load, clear, statement text),
// ShipmentEditorLookups.cpp (the lists and their event chains), ShipmentEditorEntry.cpp (entry
// checks, time fields, dates).
class ShipmentEditor : public QWidget
{
    Q_OBJECT

public:
    ~ShipmentEditor() override;

    // ---- Controls, named as the screens know them ------------------------------------------------
    QLabel* lbl_caption = nullptr;
    QLabel* lbl_ShipFromDC = nullptr;
    QLineEdit* txt_ShipFromDC = nullptr;
    QLabel* lbl_masterTran = nullptr;
    KelCombobox* cbo_masterTran = nullptr;
    QLabel* lbl_ShipDate = nullptr;
    QLineEdit* txt_ShipDate = nullptr;
    QPushButton* SSShipDate = nullptr;
    QLabel* lbl_transactionOrder = nullptr;
    QLineEdit* txt_tranOrder = nullptr;
    QCheckBox* chk_manualPrice = nullptr;
    QLabel* lbl_CarrierCpy = nullptr;
    KelCombobox* cbo_carrier = nullptr;
    QLabel* lbl_Equipement = nullptr;
    KelCombobox* cbo_Equipement = nullptr;
    QLabel* lbl_CustName = nullptr;
    QLineEdit* txt_CustName = nullptr;
    QLabel* lbl_country = nullptr;
    KelCombobox* cbo_country = nullptr;
    QLabel* lbl_postCode = nullptr;
    QComboBox* cbo_postCode = nullptr;
    QLabel* lbl_ShipAdd = nullptr;
    QLineEdit* txt_ShipAdd = nullptr;
    QLabel* lbl_VeskOrderNb = nullptr;
    QLineEdit* txt_VeskOrderNb = nullptr;
    QLabel* lbl_VeskDeliveryNb = nullptr;
    QComboBox* cbo_delivery = nullptr;
    QLabel* lbl_VeskShipNb = nullptr;
    QLineEdit* txt_VeskShipNb = nullptr;
    QLabel* lbl_DeliveryDate = nullptr;
    QLineEdit* txt_DeliveryDate = nullptr;
    QPushButton* SSDeliveryDate = nullptr;
    QCheckBox* chk_isReturn = nullptr;
    QLabel* lbl_QuantityWeight = nullptr;
    QLineEdit* txt_QuantityWeight = nullptr;
    QLabel* lbl_UOM = nullptr;
    KelCombobox* cbo_UOM = nullptr;
    QLabel* lbl_RealQuantity = nullptr;
    QLineEdit* txt_RealQuantity = nullptr;
    QLabel* lbl_totalQty = nullptr;
    QLineEdit* txt_totalQty = nullptr;
    QLabel* lbl_COSContact = nullptr;
    QLineEdit* txt_COSContact = nullptr;
    QLabel* lbl_paidByCustomer = nullptr;
    QLineEdit* txt_paidByCustomer = nullptr;
    KelCombobox* cbo_currency = nullptr;
    QLabel* lbl_RSRequire = nullptr;
    QPlainTextEdit* txt_RSRequire = nullptr;
    QGroupBox* Fr_Schedule = nullptr;
    QLabel* lbl_HaulierBookNb = nullptr;
    QLineEdit* txt_HaulierBookNb = nullptr;
    QLabel* lbl_StandTrailers = nullptr;
    QRadioButton* Opt_Yes = nullptr;
    QRadioButton* Opt_No = nullptr;
    QLabel* lbl_LoadPlanStartTime = nullptr;
    QLineEdit* txt_LoadPlanStartTime = nullptr;
    QLabel* lbl_LoadPlanEndTime = nullptr;
    QLineEdit* txt_LoadPlanEndTime = nullptr;
    QGroupBox* Fr_Actual = nullptr;
    QLabel* lbl_ArrivalTime = nullptr;
    QLineEdit* txt_ArrivalTime = nullptr;
    QLabel* lbl_LoadStartTime = nullptr;
    QLineEdit* txt_LoadStartTime = nullptr;
    QLabel* lbl_LoadBy = nullptr;
    QLineEdit* txt_LoadBy = nullptr;
    QLabel* lbl_TrailerNb = nullptr;
    QLineEdit* txt_TrailerNb = nullptr;
    QLabel* lbl_LoadEndTime = nullptr;
    QLineEdit* txt_LoadEndTime = nullptr;
    QPushButton* spp_save = nullptr;
    QPushButton* ssp_quit = nullptr;
    // The customer-shipment editor's own parts; absent (nullptr) in the sample editor.
    QPushButton* btn_SAP_SearchData = nullptr;
    QLabel* lbl_surcharges = nullptr;
    KelCombobox* cbo_surcharges = nullptr;
    DCCost* DCCost1 = nullptr;
    QLabel* lbl_totalCost = nullptr;
    QLineEdit* txt_totalCost = nullptr;

    // ---- Set by the host (ShipmentEditorFrame.cpp) -----------------------------------------------
    // The password is not kept: a reconnection asks the user for it.
    void SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                            const QString& as_Password, const QString& as_App);
    bool Initialized() const { return mb_Initialized; }
    QString Language_Code() const { return ms_Language; }
    void setLanguage_Code(const QString& as_Language);
    int U_Code() const { return m_helpers.U_Code(); }
    void setU_Code(int al_U_Code);
    QString LoginName() const { return ms_LoginName; }
    void setLoginName(const QString& as_LoginName);
    ::KelDb* KelDb() const { return m_helpers.KelDb(); }
    void setKelDb(::KelDb* ao_Db);
    QString DC_Code() const { return ms_DCCode; }
    void setDC_Code(const QString& as_DCCode) { ms_DCCode = as_DCCode; }
    QString DC_name() const { return ms_DCName; }
    void setDC_name(const QString& as_DCName) { ms_DCName = as_DCName; }
    QDate ShippingDay() const { return md_ShippingDay; }
    void setShippingDay(const QDate& ad_Day) { md_ShippingDay = ad_Day; }
    qint64 TRANS_Code() const { return ml_TransCode; }
    void setTRANS_Code(qint64 al_TransCode) { ml_TransCode = al_TransCode; }
    QString TableName() const { return ms_TableName; }
    void setTableName(const QString& as_TableName) { ms_TableName = as_TableName; }

    void Load_Q_Com();
    // Opens TRANS_Code in the mode of the process-wide EditMode.
    void InitControl();
    void Unload_Q_Com();

    // ---- Set-up and modes (ShipmentEditorFrame.cpp) ----------------------------------------------
    void Customer_constants();
    // The carrier works with a price list: its entry has price lists, a shipping day is shown and
    // the centre works with price lists.
    bool SupportPriceList();
    void UpdatePriceListUI();
    void UpdateMasterTransUI();
    void UpdateUI(const QString& as_Mode);
    // The caption texts read by Customer_constants.
    QString Title() const { return ms_Title; }
    bool PriceListDC() const { return mb_PriceListDC; }
    QString OrderDataURL() const { return ms_OrderDataURL; }

    // ---- The record (ShipmentEditorRecord.cpp) ---------------------------------------------------
    void Item_load(qint64 al_TransCode);
    void Item_Clear();
    // Fills the record's placeholders of the template, which is changed in place and returned.
    QString Item_ReplacePlaceholders(QString& as_SQL);
    QString UnformatTime(const QString& as_Text) const { return ShipmentRecord::UnformatTime(as_Text); }
    // The fields this editor holds, in the order of its insert statement.
    const std::vector<ShipmentRecord::Field>& fields() const { return m_fields; }
    qint64 Concurrency() const { return ml_Concurrency; }
    qint64 MasterTransCode() const { return ml_MasterTransCode; }
    double TotalCostManual() const { return md_TotalCostManual; }
    double& TotalCostManualRef() { return md_TotalCostManual; }
    bool RealQtyFollows() const { return mb_RealQtyFollows; }
    void setRealQtyFollows(bool ab_Follows) { mb_RealQtyFollows = ab_Follows; }

    // ---- Look-ups (ShipmentEditorLookups.cpp) ----------------------------------------------------
    void AddDay();
    // The calendar check before an insert: false when the user does not confirm.
    virtual bool ControlOver();
    // Lists the masters the shipment may join; as_Listed, a loaded shipment's own master, is listed
    // whatever its day and type.
    void RefreshMasterTran(bool ab_Keep, const QString& as_Listed = QString());
    void RefreshCTInfo(bool ab_Keep);
    void RefreshZIPInfo(bool ab_Keep);
    void RefreshSurchargeInfo(bool ab_Keep);
    void FillPostCombo(qint64 al_Carrier, const QDate& ad_Day, const QString& as_Country,
                       const QString& as_Zip);
    void FillMasterTrans(qint64 al_MasterTransCode);
    // The cost engine's refresh: transport cost, surcharge, totals; nothing without an engine.
    void Reprice();

    // ---- Entry checks, times and dates (ShipmentEditorEntry.cpp) ---------------------------------
    // The entry checks before an add or update: false after the first refusal, already shown.
    bool Control();
    QString FormatTime(const QString& as_Text) const { return ShipmentRecord::FormatTime(as_Text); }
    void Form_Activate();

    // ---- Save, delete and group order (ShipmentEditorSave.cpp) -----------------------------------
    // The save button: by the process-wide EditMode an insert, update or delete, each one named
    // database transaction; a refusal leaves the editor open with the user's entries.
    void spp_save_Click();
    // The quit button: nothing is written.
    void ssp_quit_Click();
    bool Add_Table();
    bool Upd_Table();
    bool Dlt_Table();
    void PropagateMasterTransData(qint64 al_TransCode);
    // Numbers the group of the master 1, 2, 3 around the order given to the edited shipment (-1:
    // none); the first becomes the group's master.
    void ReorderTransaction(qint64 al_MasterTransCode, qint64 al_Order);
    // The 20 values the shipment list shows of the edited shipment.
    Value EditRow();
    static const QString TransactionName;

    // ---- Helpers the saves and the cost engine share ---------------------------------------------
    ScreenHelpers& helpers() { return m_helpers; }
    bool Busy() const { return mb_Busy; }
    void setBusy(bool ab_Busy) { mb_Busy = ab_Busy; }
    TransportCostEngine* transportCost() const { return mo_TransportCost.get(); }
    void setTransportCostEngine(std::unique_ptr<TransportCostEngine> ao_Engine);
    FormulaEvaluator* evaluator() const { return mo_Evaluator.get(); }
    // Makes the formula evaluator at set-up; an editor without one has none.
    void setEvaluatorFactory(std::function<std::unique_ptr<FormulaEvaluator>()> ao_Factory);
    KelSys* Sys() const { return mo_Sys.get(); }
    QDomDocument* XmlDoc() const { return mo_XmlDoc.get(); }
    QString GetCboKey(KelCombobox* combo) const;
    QString GetCboValue(KelCombobox* combo, const QString& as_Column, const QString& as_Default) const;
    bool SetComboItemValue(KelCombobox* combo, const QString& as_Key);
    // The control of that name among the editor's, or nullptr.
    QWidget* control(const QString& as_Name) const;
    // The raw text of a field as its control holds it.
    QString fieldText(const ShipmentRecord::Field& f) const;

signals:
    void RowAdded(const Value& av_Data);
    void RowUpdated(const Value& av_Data);
    void RowDeleted(const Value& av_Key);
    void EditorClosed();

protected:
    ShipmentEditor(ScreenHelpers::Config helpers, std::vector<ShipmentRecord::Field> fields, QWidget* parent);

    // What differs between the editors' saves: the statement texts and the type the list shows.
    struct SaveTexts
    {
        QString insert;
        QString update;
        QString typeCode;
        QString typeDesc;
        // The master's data is copied onto a shipment that joins its group.
        bool masterData = true;
    };
    static SaveTexts customerSaveTexts();
    void setSaveTexts(SaveTexts texts) { m_saveTexts = std::move(texts); }
    // The focused field validates before a save; false keeps the focus there and saves nothing.
    virtual bool ValidateFocusedField() { return true; }
    // The ordered quantity's validation as the delete runs it, after setting it to 0.
    virtual void ValidateQuantity(bool& Cancel) { (void)Cancel; }
    // Steps of InitControl the editors take differently: the order-data address read, the carrier
    // list's last argument, the record's load, and what follows once the editor is free.
    virtual QString OrderDataAddress();
    virtual QString CarrierListInUse(const QString& as_Mode) const;
    virtual void OpenRecord(const QString& as_Mode);
    virtual void AfterOpen() {}
    // The master list's kept entry when the refresh keeps none.
    virtual QString MasterNotKept() const { return {}; }
    // The unit list's request when the carrier works with a price list.
    virtual QString PriceListUnitRequest(bool ab_Manual) const
    {
        return ab_Manual ? QStringLiteral("EXEC DC_PriceListUOM_cbo_all ")
                         : QStringLiteral("EXEC DC_PriceListUOM_cbo ");
    }
    // Runs first inside the insert's transaction (the sample editor's confirmed workflow item).
    virtual void BeforeInsert() {}
    // The customer editor also re-costs the group the shipment left; the sample editor does not.
    virtual bool ReordersLeftGroup() const { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Chains of the customer-shipment editor's own controls.
    void cbo_surcharges_ComboItemSelected();
    void chk_isReturn_Click();
    // Runs an event chain unless another runs: sets mb_Busy, takes the lock when asked, and ends
    // any failure by releasing both and making the fatal report.
    void chain(const QString& procedure, bool lock, const std::function<void(ScreenLock*)>& work);

    ScreenHelpers m_helpers;

private:
    // ShipmentEditorFrame.cpp
    void createControls();
    void ChangeCharset();

    // ShipmentEditorSave.cpp
    void connectSaveButtons();
    // The error of a save statement that touched no row.
    int staleNumber() const;
    qint64 selectedMaster() const;
    qint64 orderValue() const;
    // Another user changed or deleted the shipment since it was loaded: told, then reloaded or closed.
    bool anotherUserCame();

    // ShipmentEditorRecord.cpp
    void loadStored(qint64 al_TransCode);
    void loadNew();
    void loadEnd();
    void setPlainBoxes(const std::function<QString(const ShipmentRecord::Field&)>& value);
    void selectStandTrailer(const QString& as_Value);

    // ShipmentEditorLookups.cpp
    QString languageLiteral() const;
    QString carrierNumber() const;
    void clearPostCodes();
    bool postCodeEntrySelected() const;
    void selectDefaultSurcharge();
    void cbo_carrier_ComboItemSelected();
    void chk_manualPrice_Click();
    void carrierChain(const QString& procedure);
    void cbo_country_ComboItemSelected();
    void cbo_masterTran_ComboItemSelected();

    // ShipmentEditorEntry.cpp
    ShipmentChecks::Entry entry() const;
    void showRefusal(const ShipmentChecks::Failure& failure);
    bool TruckCapacity();
    void focusControl(QWidget* w, bool selectText);
    bool canTakeFocus(const QWidget* w) const;
    void timeGotFocus(QLineEdit* box);
    void timeLostFocus(QLineEdit* box);
    void txt_DeliveryDate_Change();
    void SSDeliveryDate_Click();
    void SSShipDate_Click();
    // Shows the date dialog on the box's text; true when a date was chosen (into Globals::DateChoiceText).
    bool chooseDate(QLineEdit* box);

    std::vector<ShipmentRecord::Field> m_fields;
    SaveTexts m_saveTexts = customerSaveTexts();
    bool mb_Initialized = false;
    bool mb_Busy = false;
    bool mb_PriceListDC = false;
    QString ms_OrderDataURL;
    QString ms_Title;
    QString ms_TitleAdd;
    QString ms_TitleUpdate;
    QString ms_TitleDelete;
    QString ms_Language = QStringLiteral("E");
    QString ms_LoginName;
    QString ms_DCCode;
    QString ms_DCName;
    QDate md_ShippingDay;
    qint64 ml_TransCode = 0;
    QString ms_TableName;
    qint64 ml_Concurrency = 0;
    qint64 ml_MasterTransCode = 0;
    double md_TotalCostManual = 0;
    bool mb_RealQtyFollows = true;
    std::unique_ptr<KelSys> mo_Sys;
    std::unique_ptr<QDomDocument> mo_XmlDoc;
    std::unique_ptr<FormulaEvaluator> mo_Evaluator;
    std::function<std::unique_ptr<FormulaEvaluator>()> m_makeEvaluator;
    std::unique_ptr<TransportCostEngine> mo_TransportCost;
};
