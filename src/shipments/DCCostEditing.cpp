// The cost panel's edit frame: opening it in a mode, its checks, and confirming or leaving it.

#include "shipments/DCCost.h"

#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The handlers ignore a click that arrives while one of them runs.
class BusyScope
{
public:
    // The initialiser list records whether the flag was free before the body sets it; afterwards
    // the flag is true either way and could not tell.
    explicit BusyScope(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~BusyScope()
    {
        // Only the scope that found the flag free clears it. A nested scope that cleared it would
        // let clicks in while the outer handler still runs.
        if (m_entered)
            m_busy = false;
    }
    bool entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

void inform(const QString& text)
{
    MessageBox::show(text, MessageBox::vbOKOnly);
}

} // namespace

// Raising puts the frame above its sibling widgets. Hiding it leaves the mode and the field
// contents as they were.
void DCCost::showFrame(bool shown)
{
    frame->setVisible(shown);
    if (shown)
        frame->raise();
}

void DCCost::handle(const QString& procedure, const std::function<void()>& work)
{
    // Declared outside the try block, so the flag stays set while the fatal report is shown and
    // clicks arriving then are dropped as well.
    const BusyScope busy(mb_Busy);
    if (!busy.entered())
        return;
    try {
        work();
    } catch (...) {
        m_helpers.ShowFatalError(procedure);
    }
}

bool DCCost::rowSelected()
{
    if (grd_link->SelectedCount() > 0)
        return true;
    inform(QStringLiteral("Please, first select a record."));
    return false;
}

void DCCost::pic_add_Click()
{
    handle(QStringLiteral("pic_add_Click"), [&] {
        // Checked before the frame opens, so a second manual line cannot be started from here.
        if (ManualCostExists()) {
            inform(QStringLiteral("Manual cost already exists. Pleasee update existing line."));
            return;
        }
        showFrame(true);
        ml_PriceListLine = 0;
        Maintenance_Init(QStringLiteral("Add"));
    });
}

void DCCost::pic_upd_Click()
{
    handle(QStringLiteral("pic_upd_Click"), [&] {
        if (!rowSelected())
            return;
        const Value key = grd_link->SelectedKey(0);
        // The row key is read as an array whose first element is the cost type. The array and
        // count tests come first so that no element is read from a key that has none.
        if (!key.isArray() || key.count() == 0 || key.at(key.lowerBound()).toText() != CostLines::Manual) {
            inform(QStringLiteral("Only Manual cost can be updated,") + Globals::CrLf +
                   QStringLiteral(" Please, first select a record with manual cost."));
            return;
        }
        showFrame(true);
        // Only the manual line is changed here, and it comes from no price list: the line the
        // host's engine set last must not stick to it.
        ml_PriceListLine = 0;
        Maintenance_Init(QStringLiteral("Update"));
    });
}

// Takes a line of any cost type, unlike pic_upd_Click. Nothing is marked yet: the frame shows the
// line, and pic_Valid_Click carries out the deletion.
void DCCost::pic_Del_Click()
{
    handle(QStringLiteral("pic_Del_Click"), [&] {
        if (!rowSelected())
            return;
        showFrame(true);
        Maintenance_Init(QStringLiteral("Delete"));
    });
}

void DCCost::pic_quit_Click()
{
    handle(QStringLiteral("pic_quit_Click"), [&] { showFrame(false); });
}

void DCCost::pic_Valid_Click()
{
    // The pointer is normal again before a fatal report.
    handle(QStringLiteral("pic_Valid_Click"), [&] {
        ScreenHelpers::PointerBusy();
        const ScopeGuard normal([] { ScreenHelpers::PointerNormal(); });
        if (!Control())
            return;
        // The question is asked only when Maintenance_Init has listed links for the line.
        // Answering No leaves the frame open and the grid unchanged.
        if (ms_Mode == QLatin1String("Delete") && lv_emails->count() > 0 &&
            MessageBox::show(QStringLiteral("Are you sure to remove the Cost including the links?"),
                             MessageBox::vbYesNo) == MessageBox::vbNo)
            return;
        // Read once, so the grid change and the signal name the same cost type.
        const QString costType = GetCboKey(*cbo_costType);
        UpdateGridAfterAction(ms_Mode, costType);
        // Sent after the grid has been updated, so a host that reacts by asking for the totals
        // does not read them from before the change. An empty amount is sent as 0.
        emit RowUpdated(ms_Mode, costType, CostLines::numericValue(txt_Amount->text()));
        showFrame(false);
    });
}

void DCCost::Maintenance_Init(const QString& as_Mode)
{
    try {
        // Kept first because pic_Valid_Click later acts on this mode, not on the button that
        // opened the frame.
        ms_Mode = as_Mode;
        const bool editable = as_Mode == QLatin1String("Add") || as_Mode == QLatin1String("Update");
        // The cost type is locked in all modes: Add sets it to manual below, and the other two
        // take it from the row.
        cbo_costType->setEnabled(false);
        txt_Amount->setEnabled(editable);
        cbo_currency->setEnabled(editable);
        txt_comment->setEnabled(true);
        // These modes read the first selected row, so the callers must have checked the selection
        // with rowSelected.
        if (as_Mode == QLatin1String("Update") || as_Mode == QLatin1String("Delete")) {
            txt_Amount->setText(grd_link->SelectedLine(0, Value(QStringLiteral("DC_Cost"))).toText());
            txt_comment->setText(grd_link->SelectedLine(0, Value(QStringLiteral("Cost_Comment"))).toText());
            SetComboItemValue(*cbo_currency,
                              grd_link->SelectedLine(0, Value(QStringLiteral("CURR_code"))).toText());
            SetComboItemValue(*cbo_costType,
                              grd_link->SelectedLine(0, Value(QStringLiteral("DCC_type"))).toText());
            if (EML_MasterExists())
                RefreshLinkedEmails();
            else
                RefreshLinkedEmailsCache();
        } else if (as_Mode == QLatin1String("Add")) {
            // Emptied before the list is refreshed; otherwise links left from an earlier line
            // would show up under the new one.
            clearCacheFolder();
            RefreshLinkedEmailsCache();
            txt_Amount->clear();
            txt_comment->clear();
            SetComboItemValue(*cbo_costType, CostLines::Manual);
            ::KelDb* db = KelDb();
            const int cursor =
                m_helpers.OpenSQLSafe(QStringLiteral("EXEC currencies_sel1 ") +
                                      Globals::SQLString(ms_dcUser, int(ms_dcUser.size())) +
                                      QLatin1Char(',') + Globals::SQLString(ms_Lang, int(ms_Lang.size())));
            // Set right after the open, so the cursor is closed even if reading the default
            // currency throws.
            const ScopeGuard close([&] { db->Close(cursor); });
            // A login without a default currency gets no currency chosen; the check asks for one.
            if (db->RowCount(cursor) > 0)
                SetComboItemValue(*cbo_currency, db->GetFields(cursor, QStringLiteral("curr_code")).toText());
            txt_Amount->setFocus();
        }
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Maintenance_Init"));
    }
}

bool DCCost::CheckNumericValue(const QString& text) const
{
    try {
        // The namespace is needed: unqualified, the name would find this member and call itself
        // without end.
        return CostLines::CheckNumericValue(text);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("CheckNumericValue"));
    }
}

// Stops at the first failed check, puts the focus on the field concerned and leaves the frame
// open, since pic_Valid_Click returns on false.
bool DCCost::Control()
{
    try {
        if (!cbo_costType->SelectedItem()) {
            inform(QStringLiteral("No cost type is selected, select one before validation."));
            cbo_costType->SetFocus();
            return false;
        }
        if (!cbo_currency->SelectedItem()) {
            inform(QStringLiteral("No currency is selected, select one before validation."));
            cbo_currency->SetFocus();
            return false;
        }
        // Deleting disables the amount field, so the amount of an existing line cannot block its
        // removal.
        if (txt_Amount->isEnabled() && txt_Amount->isVisible()) {
            // Must come before the limit test, because numericValue reads only the leading number:
            // "12x" would pass there as 12. An empty amount passes both checks and counts as 0.
            if (!CheckNumericValue(txt_Amount->text())) {
                txt_Amount->setFocus();
                inform(QStringLiteral("Only numeric field is valid "));
                return false;
            }
            // The limit itself is accepted: 555555 passes and 555555.01 is refused.
            if (CostLines::numericValue(txt_Amount->text()) > CostLines::AmountLimit) {
                txt_Amount->setFocus();
                inform(QStringLiteral("Amount too big"));
                return false;
            }
        }
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Control"));
    }
}
