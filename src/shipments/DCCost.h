#pragma once

#include "shared/ScreenHelpers.h"
#include "shipments/CostLines.h"
#include "shipments/LinkCache.h"
#include "shipments/LinkList.h"

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>

class KelCombobox;
class KelDb;
class KelGrid;
class QMimeData;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The cost lines of one DC transaction: a grid of lines, each change kept as a pending mark
// ("A" new, "U" changed, "D" to delete) with its row colour until the host has them written
// inside its own transaction with GridSave. The user changes one line at a time in an edit frame:
// only the manual cost line may be added or changed there, any line may be marked for deletion;
// the host's cost engine changes the other lines through UpdateCostLine and DeleteCostLine.
//
// Members are spread over files by concern: DCCostFrame.cpp (layout, set-up, rights, resize),
// DCCostLines.cpp (loading, totals, grid actions, the host's lines), DCCostEditing.cpp (the edit
// frame), DCCostSaving.cpp (writing the pending changes), DCCostLinks.cpp (the linked files:
// listing, dropping, removing, opening) and DCCostLinkStore.cpp (where a link is kept: the
// database, or the cache of a line not yet stored).
class DCCost : public QWidget
{
    Q_OBJECT
    // Enabling the panel from its host enables its three buttons, not the grid.
    Q_PROPERTY(bool Enabled READ Enabled WRITE setButtonsEnabled)

public:
    explicit DCCost(QWidget* parent = nullptr);
    ~DCCost() override;

    // Child controls, named as the screens know them.
    QPushButton* pic_Add = nullptr;
    QPushButton* pic_Upd = nullptr;
    QPushButton* pic_Del = nullptr;
    KelGrid* grd_link = nullptr;
    QFrame* frame = nullptr;
    QLabel* lbl_CostType = nullptr;
    KelCombobox* cbo_costType = nullptr;
    QLabel* lbl_Amount = nullptr;
    QLineEdit* txt_Amount = nullptr;
    QLabel* lbl_Currency = nullptr;
    KelCombobox* cbo_currency = nullptr;
    QLabel* lbl_comment = nullptr;
    QLineEdit* txt_comment = nullptr;
    QLabel* lbl_emails = nullptr;
    LinkList* lv_emails = nullptr;
    QLabel* pic_bin = nullptr;
    QPushButton* pic_Valid = nullptr;
    QPushButton* pic_quit = nullptr;

    // ---- Set by the host (DCCostFrame.cpp) --------------------------------------------------------
    // The password is not kept: a reconnection asks the user for it.
    void SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                            const QString& as_Password, const QString& as_App);
    ::KelDb* KelDb() const { return m_helpers.KelDb(); }
    void setKelDb(::KelDb* lo_Db);
    QString dc_user() const { return ms_dcUser; }
    void setDc_user(const QString& as_dc_user) { ms_dcUser = as_dc_user; }
    QString Lang() const { return ms_Lang; }
    void setLang(const QString& as_Lang) { ms_Lang = as_Lang; }
    void setU_Code(int al_U_Code);
    qint64 TransCode() const { return ml_TransCode; }
    void setTransCode(qint64 al_TransCode) { ml_TransCode = al_TransCode; }
    double PartialCost() const { return md_PartialCost; }
    // Keeps the value and gives it to the theoretical cost of every line that is not manual.
    void setPartialCost(double ad_partialCost);
    bool Enabled() const;
    void setButtonsEnabled(bool ab_Enabled);
    void Load_Q_Com();
    void Unload_Q_Com();

    // ---- Lines (DCCostLines.cpp) -----------------------------------------------------------------
    // Totals over the lines; lines marked for deletion count in none of them.
    double ManualCost();
    double SurchargeCost();
    double TransportCost();
    QString Cost_Comment();
    // Hides the edit frame and loads the lines of TransCode again; the pending marks go.
    bool Grid_Init();
    void DeleteCostLine(const QString& as_DCC_type);
    void UpdateCostLine(const QString& as_DCC_type, qint64 al_DCPLLI_code, double ad_Price,
                        const QString& as_CURR_Code);

    // ---- Saving (DCCostSaving.cpp) -----------------------------------------------------------------
    // Writes the pending changes, deletions first; runs inside the host's transaction and raises
    // a refused statement to the host, which rolls back and reports it.
    int GridSave();
    // Marks every line for deletion, then GridSave.
    void GridDelete();

    // ---- Linked files (DCCostLinks.cpp) ------------------------------------------------------------
    // Whether the cache can keep the fields of a link beside the copy at the path.
    bool IsNTFS(const QString& path) const;
    // The folder of the links of the new manual line; made when there is none.
    QString CacheFolder() { return m_cache.folder(); }

    // The edit frame's mode, kept after it closes.
    QString Mode() const { return ms_Mode; }
    ScreenHelpers& helpers() { return m_helpers; }

signals:
    void ConnectFailed();
    void RowUpdated(const QString& as_Action, const QString& as_CostType, double ad_Value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // DCCostFrame.cpp
    void Permission();
    void LoadLabels();
    void ChangeCharset();
    QString GetCboKey(KelCombobox& combo);
    QString GetCboValue(KelCombobox& combo, const QString& column);
    bool SetComboItemValue(KelCombobox& combo, const QString& text);

    // DCCostLines.cpp
    void GridFill();
    void LoadGrid(const QString& request, const QString& failureMessage);
    void grd_link_RowLoaded(int al_row);
    void RecalcPartialCost();
    void applyTheoreticalCost(int row);
    std::vector<CostLines::Line> lines() const;
    bool ManualCostExists();
    int findRow(const QString& costType);
    bool UpdateGridAfterAction(const QString& as_Mode, const QString& as_Key);
    QString GetDataSrcForGrid(const CostLines::Column& column);
    void setMark(int row, const QString& mark, int colour);
    QString mark(int row) const;
    QString cellText(int row, const char* column) const;

    // DCCostEditing.cpp
    // Runs a handler's work unless another handler runs; an error ends in the fatal report.
    void handle(const QString& procedure, const std::function<void()>& work);
    bool rowSelected();
    void pic_add_Click();
    void pic_upd_Click();
    void pic_Del_Click();
    void pic_Valid_Click();
    void pic_quit_Click();
    void Maintenance_Init(const QString& as_Mode);
    bool Control();
    bool CheckNumericValue(const QString& text) const;
    void showFrame(bool shown);

    // DCCostSaving.cpp
    void Item_UpdateValueDB(int al_row, const QString& as_Marks);
    QString ItemLine_ReplacePlaceholders(const QString& as_SQL, int al_row);

    // DCCostLinks.cpp: the links of the manual line.
    friend struct DCCostLinksProbe;
    // What a link records of its file.
    struct LinkFields
    {
        QString subject;
        QString senderAddress;
        QString to;
        QString senderName;
        int attachments = 1;
        QDateTime creationTime;
    };
    void RefreshLinkedEmails();
    void RefreshLinkedEmailsCache();
    bool EML_MasterExists() const;
    bool EML_GetInfo(const QByteArray& message, LinkFields& fields) const;
    void lv_emails_OLEDragDrop(const QMimeData* data);
    void pic_bin_OLEDragDrop(const QMimeData* data);
    void lv_emails_DblClick();
    bool ShowMSG(qint64 al_LinkKey);
    bool showCachedCopy(const QString& as_CachedPath);
    bool openLinkedFile(const QString& as_Source, qint64 al_StoredKey, const QString& as_Type,
                        const QString& as_Extension, bool ab_FromDatabase);
    bool DownloadMSGToFile(qint64 al_StoredKey, const QString& as_FileName);
    static QString GetTempDir();
    void linkDroppedFile(const QString& as_Path);
    void linkDroppedMessage(const QByteArray& message);
    void storeLink(const QString& as_Path, const QString& as_Type, qint64 al_StoredKey,
                   const LinkFields& fields);
    void clearCacheFolder();
    void storeCachedLinks();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // DCCostLinkStore.cpp: the two places a link is kept.
    qint64 nextKey(const QString& counter);
    qint64 EML_CacheFile(const QString& as_File, const QString& as_Type, QString& as_CachedPath,
                         qint64 al_StoredKey = 0);
    qint64 EML_CacheFileInfo(const QString& as_CachedPath, const QString& as_CostType, qint64 al_StoredKey,
                             const LinkFields& fields);
    bool EML_InsertFileFromCache(const QString& as_CachedPath, qint64 al_TransCode);
    bool WriteFileStream(const QString& as_Path, const QString& as_Name, const QString& as_Value) const;
    bool ReadFileStream(const QString& as_Path, const QString& as_Name, QString& as_Value,
                        const QString& as_Default = QString()) const;
    qint64 EML_InsertFile(const QString& as_File, const QString& as_Type);
    void EML_InsertFileSQL(const QString& as_File, const QString& as_StoredKey, const QString& as_Type);
    qint64 EML_InsertInfo(qint64 al_TransCode, const QString& as_CostType, qint64 al_StoredKey,
                          const LinkFields& fields);
    void EML_InsertInfoSQL(const QString& as_LinkKey, qint64 al_TransCode, const QString& as_CostType,
                           const QString& as_StoredKey, const LinkFields& fields);

    ScreenHelpers m_helpers{ScreenHelpers::costPanel()};
    QString ms_dcUser;
    QString ms_Lang = QStringLiteral("E");
    qint64 ml_TransCode = 0;
    double md_PartialCost = 0;
    QString ms_Mode;
    qint64 ml_PriceListLine = 0;
    bool mb_Loaded = false;
    // Set while a handler runs: a click that arrives meanwhile is ignored.
    bool mb_Busy = false;
    QMap<QString, QIcon> il_imgList;
    LinkCache m_cache;
};
