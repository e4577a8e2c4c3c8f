#pragma once

#include "platform/value/Value.h"

#include <QDialog>
#include <QString>
#include <functional>

class KelDb;
class KelError;
class KelGrid;
class PictureButton;

// The modal dialog in which the user picks one sample for a new line of an action: the samples
// the database allows for an action type, a customer country and a stock department. The caller
// makes a fresh dialog for each pick, sets KelDb, Language_Code, LoginName, U_Code, CT_Code,
// AT_Code and SDP_Code, calls Load_Q_Com and InitControl, shows it modally, reads SD_Code (and,
// when it is not 0, SDG_Desc, SD_desc and SD_Qty), then calls Unload_Q_Com. OK (or a double
// click on the list) takes the selected row; Cancel leaves the results as InitControl set them.
//
// Failures in the set-up members are raised to the caller with "Sample_pick::" and the member in
// front of their source; a failure in a property setter is logged, shown and ends the program.
class Sample_pick : public QDialog
{
    Q_OBJECT

public:
    explicit Sample_pick(QWidget* parent = nullptr);
    ~Sample_pick() override;

    // Child controls, named as the dialog knows them.
    KelGrid* grd_main = nullptr;
    QWidget* tb_upd = nullptr;
    PictureButton* valid_upd = nullptr;
    PictureButton* quit_upd = nullptr;

    // ---- Inputs ---------------------------------------------------------------------------------
    void setKelDb(::KelDb* db);
    void setLanguage_Code(const QString& code);
    void setCT_Code(const QString& code);
    // Whole numbers, taken as the classic Let takes them: a value that is no whole number, or
    // lies outside 32 bits, is fatal.
    void setAT_Code(const Value& code);
    void setSDP_Code(const Value& code);
    void setU_Code(const Value& code);
    void setLoginName(const QString& name);
    QString LoginName() const { return ms_LoginName; }

    // ---- Members --------------------------------------------------------------------------------
    void Load_Q_Com();
    void InitControl();
    void Unload_Q_Com();

    // ---- Results --------------------------------------------------------------------------------
    int SD_Code() const { return ml_SDCode; }
    QString SD_desc() const { return ms_SDDesc; }
    QString SDG_Desc() const { return ms_SDGDesc; }
    int SD_Qty() const { return ml_SDQty; }

    // The list request for the inputs, its literals made by the shared literal procedures.
    static QString ListRequest(int atCode, const QString& language, const QString& country, int department);

    static const QString ScreenName;

private:
    void RefreshMainGrid();
    void LoadLabels();
    void valid_upd_Click();
    void quit_upd_Click();
    // Runs a property setter's store; its failure is reported by ReportFatal.
    void Let(const QString& procedure, const std::function<void()>& store);
    // Logs the setter's failure, shows it and ends the program: for the error being handled,
    // call only inside a catch block.
    void ReportFatal(const QString& procedure);

    ::KelDb* m_db = nullptr;
    QString ms_Language;
    QString ms_CTCode;
    int ml_ATCode = 0;
    int ml_SDPCode = 0;
    int ml_UCode = 0;
    QString ms_LoginName;

    int ml_SDCode = 0;
    QString ms_SDDesc;
    QString ms_SDGDesc;
    int ml_SDQty = 0;
};
