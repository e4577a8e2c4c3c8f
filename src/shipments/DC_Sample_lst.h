#pragma once

#include "platform/value/Value.h"

#include <QDate>
#include <QString>
#include <QWidget>

class KelDb;

// The list of one shipping day's DC transactions on the workspace's shipments tab. Its host sets
// every value, calls Load_Q_Com once, places it with MoveX, calls InitControl before it is first
// shown and Unload_Q_Com when it releases it. ExitRequested asks the host to log out. Positions
// and sizes are in the host's twips.
//
// The list's grids, toolbar and editors are not there yet: it keeps what the host gives.
class DC_Sample_lst : public QWidget
{
    Q_OBJECT

public:
    explicit DC_Sample_lst(QWidget* parent = nullptr);
    ~DC_Sample_lst() override;

    // Kept for the list and its editors to connect the shared object again after a lost connection.
    void SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                            const QString& as_Password, const QString& as_App);
    QStringList ReconnectParams() const;

    // True from the start of Load_Q_Com (also when it fails) until Unload_Q_Com.
    bool Initialized() const { return mb_Initialized; }
    void setLanguage_Code(const QString& as_Language) { ms_Language = as_Language; }
    QString Language_Code() const { return ms_Language; }
    void setU_Code(int al_UCode) { ml_UCode = al_UCode; }
    int U_Code() const { return ml_UCode; }
    void setLoginName(const QString& as_Login) { ms_LoginName = as_Login; }
    QString LoginName() const { return ms_LoginName; }
    void setKelDb(::KelDb* ao_db) { mo_db = ao_db; }
    ::KelDb* KelDb() const { return mo_db; }
    void setDC_Code(const QString& as_Code) { ms_DCCode = as_Code; }
    QString DC_Code() const { return ms_DCCode; }
    void setDC_name(const QString& as_Name) { ms_DCName = as_Name; }
    QString DC_name() const { return ms_DCName; }
    void setShippingDay(const QDate& ad_Day) { md_ShippingDay = ad_Day; }
    QDate ShippingDay() const { return md_ShippingDay; }
    void setDC_Carrier(const QString& as_Carrier) { ms_DCCarrier = as_Carrier; }
    QString DC_Carrier() const { return ms_DCCarrier; }
    // The day's rows, the detail rows of a master row and the unit totals ("$TT_CODE$", "$DATE$",
    // "$TRANS_Code$" are filled by the list).
    void GridRequests(const QString& as_gridRequest, const QString& as_detailRequest,
                      const QString& as_summaryRequest);
    QStringList GridRequestTexts() const;
    void setScreenConstantRequest(const QString& as_Request) { ms_ScreenConstantRequest = as_Request; }
    QString ScreenConstantRequest() const { return ms_ScreenConstantRequest; }
    void setSecurityRequest(const QString& as_Request) { ms_SecurityRequest = as_Request; }
    QString SecurityRequest() const { return ms_SecurityRequest; }
    void setGridColumns(const Value& av_Columns) { mv_GridColumns = av_Columns; }
    Value GridColumns() const { return mv_GridColumns; }
    void setTableName(const QString& as_Table) { ms_TableName = as_Table; }
    QString TableName() const { return ms_TableName; }

    void Move(float left, float top, float width, float height);
    void MoveX(float left, float top, float width, float height);

    // One-time set-up; a second call returns at once.
    void Load_Q_Com();
    // Prepares the list for its first display.
    void InitControl();
    // True once InitControl has run.
    bool Prepared() const { return mb_Prepared; }
    void Unload_Q_Com();

signals:
    void ExitRequested();

private:
    ::KelDb* mo_db = nullptr;
    bool mb_Initialized = false;
    bool mb_Prepared = false;
    QStringList m_reconnect;
    QString ms_Language;
    int ml_UCode = 0;
    QString ms_LoginName;
    QString ms_DCCode;
    QString ms_DCName;
    QDate md_ShippingDay;
    QString ms_DCCarrier;
    QStringList m_gridRequests;
    QString ms_ScreenConstantRequest;
    QString ms_SecurityRequest;
    Value mv_GridColumns;
    QString ms_TableName;
};
