/*
 * Lets a test read and drive a VobSample by handing out its controls and forwarding calls to its
 * methods. It keeps no state of its own, only a reference, so what a test does through it happens
 * on the live object and shows at once in a second probe on the same sample. The calls add no
 * checks; a few fill in arguments from the sample's own state, such as the record cursor or the
 * toolbar's language.
 */
#pragma once

#include "catalogue/VobSample.h"

#include <QCheckBox>
#include <QLineEdit>

// The catalogue's own controls and tools, reached by its tests.
class VobSampleProbe
{
public:
    explicit VobSampleProbe(VobSample& sample) : s(sample) {}

    ToolbarControl* toolbar() const { return s.tlb_main; }
    KelGrid* grid() const { return s.grd_samples; }
    KelCheckView* markets() const { return s.cvw_markets; }
    QGroupBox* frame(int index) const { return s.frm_frames.at(index); }
    QGroupBox* stockFrame() const { return s.frm_stock; }
    KelCombobox* marketFilter() const { return s.cbo_market; }
    KelCombobox* typeFilter() const { return s.cbo_SmpType; }
    KelCombobox* categoryFilter() const { return s.cbo_SmpCategory; }
    KelCombobox* droppedFilter() const { return s.cbo_dropped; }
    KelCombobox* departmentFilter() const { return s.cbo_sampleDepartment; }
    static QString GetDBItemValue(long value) { return VobSample::GetDBItemValue(value); }
    KelCombobox* group() const { return s.cbo_group; }
    KelCombobox* category() const { return s.cbo_category; }
    KelCombobox* currency() const { return s.cbo_currency; }
    QLineEdit* sampleText() const { return s.txt_sample; }
    QLineEdit* price() const { return s.txt_price; }
    QLineEdit* dropDate() const { return s.txt_dropDate; }
    QLineEdit* spare(int n) const
    {
        // Any number other than 1, 2 or 3 gives the fourth box.
        return n == 1 ? s.txt_spare1 : n == 2 ? s.txt_spare2 : n == 3 ? s.txt_spare3 : s.txt_spare4;
    }
    QCheckBox* internet() const { return s.chk_internet; }
    QCheckBox* dropFlag() const { return s.chk_dropFlag; }
    QCheckBox* ovix() const { return s.chk_OvixProduct; }
    QCheckBox* department(int d) const { return s.chk_smpDpt(d); }
    QLineEdit* quantity(int d) const { return s.txt_smpQty(d); }
    QLineEdit* minimum(int d) const { return s.txt_smpMin(d); }
    QLineEdit* maximum(int d) const { return s.txt_smpMax(d); }
    KelCombobox* unit(int d) const { return s.cbo_UOM(d); }
    // The indexes that exist in the tick box array, for use as d in the accessors above.
    std::vector<int> departments() const { return s.chk_smpDpt.indexes(); }

    const UserRight& rights() const { return s.mt_Rights; }
    QString state() const { return s.ms_State; }
    // Sets the field alone; UpdateUI below is the call that goes through the sample's own change
    // of state.
    void setState(const QString& state) { s.ms_State = state; }
    void setDepartment(int department) { s.mt_Rights.Department = department; }
    void UpdateUI(const QString& state) { s.UpdateUI(state); }
    QString GetString(const QString& text, long index, const QString& delimiter) const
    {
        return s.GetString(text, index, delimiter);
    }
    void SetEnabledCtrl(QObject* control, bool enabled) { s.SetEnabledCtrl(control, enabled); }
    bool Item_Check() { return s.Item_Check(); }
    QString MsgText(int number, const QString& language, const QString& fallback)
    {
        return s.MsgText(number, language, fallback);
    }
    void ShowError(const QString& procedure, const KelError& error) { s.ShowError(procedure, error); }
    void ResetDetail(int cursor) { s.ResetDetail(cursor); }
    int recordCursor() const { return s.ml_RecordCursor; }
    // Loads at the cursor the sample holds now, so a test cannot pass a different one.
    void Item_LoadDB(long code, const QString& language) { s.Item_LoadDB(s.ml_RecordCursor, code, language); }
    QString GetInternet_flag(QCheckBox* box, int cursor, const QString& field)
    {
        return s.GetInternet_flag(box, cursor, field);
    }
    void FillSampleGrid(long department)
    {
        // The list is read in the toolbar's current language, so a test that wants another one
        // sets it on the toolbar before this call. The department is the only choice left to the
        // caller.
        s.FillSampleGrid(s.grd_samples, 0, 0, QString(), department, s.Language_codeToolBar(), false);
    }
    int GetCodePageFromLanguage(KelDb& db, const QString& language)
    {
        return s.GetCodePageFromLanguage(db, language);
    }

private:
    // Not owned: the sample must outlive the probe, so a test that replaces its sample needs a new
    // probe.
    VobSample& s;
};
