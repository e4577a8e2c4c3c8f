// VobSample: the stock row of the user's own department: the quantity adjustment and the write
// of the row and its movement inside a save.

#include "catalogue/VobSample.h"

#include "catalogue/StockRules.h"
#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

struct StockMessage
{
    int number;
    const char* text;
    int flags;
};

// The adjustment's messages with their built-in texts and boxes.
const StockMessage StockMessages[] = {
    {StockRules::QuantityOutOfRange, "#Quantity must be between -99999999 and 99999999.", MessageBox::vbOKOnly},
    {StockRules::TotalBelowZero, "#Total quantity can\u2019t be less than 0", MessageBox::vbCritical},
    {StockRules::MinimumNotPositive, "#Min value must be positive number.", MessageBox::vbOKOnly},
    {StockRules::BelowMinimum, "#Warning: Quantity is less than Min.", MessageBox::vbInformation},
    {StockRules::MaximumNotPositive, "#Max value must be positive number.", MessageBox::vbOKOnly},
    {StockRules::AboveMaximum, "#Warning Quantity is more than Max.", MessageBox::vbInformation},
};

} // namespace

StockRules::Row VobSample::StockRow(int ai_Index)
{
    StockRules::Row row;
    row.ticked = chk_smpDpt(ai_Index)->isChecked();
    row.quantity = txt_smpQty(ai_Index)->text();
    row.minimum = txt_smpMin(ai_Index)->text();
    row.maximum = txt_smpMax(ai_Index)->text();
    row.storedQuantity = ControlType::tag(txt_smpQty(ai_Index));
    row.token = ControlType::tag(btn_qtyAddj(ai_Index));
    return row;
}

void VobSample::btn_qtyAddj_Click(int ai_Index)
{
    try {
        QCheckBox* box = chk_smpDpt(ai_Index);
        const bool tickedHere = !box->isChecked();
        if (tickedHere)
            box->setChecked(true); // the tick handling brings the defaults
        const QString answer = InputBox::ask(QStringLiteral("Enter qty to add"), QStringLiteral("Stock qty upd"),
                                             QStringLiteral("1"));
        if (answer.isEmpty()) {
            if (tickedHere)
                box->setChecked(false);
            return;
        }
        // The number check works on a text box: the hidden template row lends its quantity box.
        txt_smpQty(0)->setText(answer);
        StockRules::Row row = StockRow(ai_Index);
        const NumberCheck::Separators separators{ms_DecimalSeparator, ms_ThousandSeparator,
                                                 QLocale().currencySymbol()};
        const StockRules::Adjustment result = StockRules::adjust(row, txt_smpQty(0)->text(), separators);
        txt_smpQty(ai_Index)->setText(row.quantity);
        txt_smpMin(ai_Index)->setText(row.minimum);
        txt_smpMax(ai_Index)->setText(row.maximum);
        for (const int number : result.messages) {
            for (const StockMessage& message : StockMessages) {
                if (message.number == number)
                    MessageBox::show(MsgText(number, ms_Language, QString::fromUtf8(message.text)), message.flags,
                                     ProgramFacts::title());
            }
        }
    } catch (const KelError& error) {
        ShowError(QStringLiteral("btn_qtyAddj_Click()"), error);
    }
}

// Editing a limit has no effect until the save checks it.
void VobSample::txt_smpMin_Change(int) {}
void VobSample::txt_smpMax_Change(int) {}

// Writes the own department's stock row and its movement. A changed or removed row must touch
// exactly one row: otherwise someone changed it since it was read, and false tells the save to
// roll back and take the conflict road.
bool VobSample::Item_StockUpdateDB(long al_Code)
{
    try {
        const int own = mt_Rights.Department;
        // Without a department the user has only the hidden template row: nothing to write.
        if (own == 0 || !cbo_UOM(own))
            return true;
        const StockRules::Row row = StockRow(own);
        for (const StockRules::Statement& statement :
             StockRules::write(row, al_Code, own, QString::number(ml_Ucode))) {
            Globals::ExecuteSQLSafe(*mo_db, statement.sql);
            if (statement.oneRow && mo_db->SQLRowsAffected() != 1)
                return false;
        }
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_StockUpdateDB()"));
    }
}
