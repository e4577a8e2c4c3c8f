// Saving a new action: the compulsory fields, its two keys, one transaction holding the action,
// its memo and its sample lines, then the tree or the grid shown again. The sample-line writer
// that both saves use, with the stock movements of a completion.
#include "workspace/qel.h"

#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/search/Q_SrchTxt.h"
#include "controls/tree/KelTreeView.h"
#include "controls/tree/NodeInfo.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/ActionStatements.h"
#include "workspace/SampleLines.h"
#include "workspace/SaveTransaction.h"

#include <QCheckBox>
#include <vector>

namespace {

Value column(int index)
{
    return Value(index);
}

// A quantity of the line grid as a whole number; an empty cell holds none.
int wholeNumber(const Value& cell)
{
    return cell.toText().trimmed().isEmpty() ? 0 : cell.toInt();
}

} // namespace

const QString qel::DispatchGroup = QStringLiteral("DISPATCH");
const QString qel::SaveFailedText =
    QStringLiteral("#An error occured during this manipulation, please contact your IT support");

void qel::Add_db()
{
    try {
        const struct
        {
            bool missing;
            QWidget* focus;
        } checks[] = {{m_srch_Customer->Key1().isEmpty(), m_srch_Customer},
                      {!m_cbo_actionType->SelectedItem(), m_cbo_actionType},
                      {m_grd_DetailLine->Rows() == 0, m_grd_DetailLine}};
        for (const auto& check : checks) {
            if (!check.missing)
                continue;
            int buttons = MessageBox::vbOKOnly;
            Jex_SendMessage(m_db, ms_Language, 266, QStringLiteral("#Missing Data in compulsory field."),
                            QString(), buttons, QString());
            check.focus->setFocus();
            return;
        }
        const QString raisedFor = m_chk_QEL->isChecked() ? ms_RaisedForLogin : ms_QelName;

        // Both keys come before the transaction: a save that fails leaves its keys unused.
        QString keys[2];
        const QString counters[2] = {QStringLiteral("Vob_Action"), QStringLiteral("Vob_Memo")};
        for (int i = 0; i < 2; ++i) {
            keys[i] = m_db->SQLNextID(counters[i]);
            if (keys[i].isEmpty())
                throw KelError(Globals::SqlFailure,
                               QStringLiteral("SQL Error: mo_Db.SQLNextID(\"") + counters[i] +
                                   QStringLiteral("\") return nothing."),
                               QString());
        }
        const QString& actionKey = keys[0];
        const QString insert =
            ActionStatements::actionInsert({m_srch_Customer->Key1(), m_srch_contact->Key1(),
                                            m_cbo_actionType->SelectedItem()->Key().toText(), raisedFor,
                                            m_dt.text(ActionEditorFields::DueDate), actionKey});
        const QString memo =
            ActionStatements::memoInsert(m_dt.text(ActionEditorFields::Comment), actionKey, keys[1]);

        SaveTransaction transaction(*this, *m_db);
        if (!transaction.begin()) {
            // Nothing was written: the user may try again.
            int buttons = MessageBox::vbOKOnly;
            Jex_SendMessage(m_db, ms_Language, 891, SaveFailedText, QString(), buttons, QString());
            return;
        }
        Globals::ExecuteSQLSafe(*m_db, insert);
        Globals::ExecuteSQLSafe(*m_db, memo);
        m_dt.setText(ActionEditorFields::ActionKey, actionKey);
        if (ms_ActionTypeGroup.compare(DispatchGroup, Qt::CaseInsensitive) == 0 &&
            !SaveDetailLines(actionKey, 0)) {
            transaction.rollback();
            // The mode stays; the next OK saves the action anew under new keys.
            m_dt.setText(ActionEditorFields::ActionKey, QString());
            int buttons = MessageBox::vbOKOnly;
            Jex_SendMessage(m_db, ms_Language, 891, SaveFailedText, QString(), buttons, QString());
            return;
        }
        if (!transaction.commit())
            throw KelError(Globals::SqlFailure, Globals::errorListText(*m_db),
                           QStringLiteral("SQL : COMMIT TRAN "));
        Chg_to_add(false);
        if (mb_Terminated)
            return;
        RefreshAfterNewAction();
    } catch (...) {
        // The guard has rolled back what was begun.
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("Add_db"));
    }
}

void qel::RefreshAfterNewAction()
{
    // The tree unless its selected node is the new action's country, whose grid then shows it.
    // An action raised for the raised-for login is refreshed alike: the lists then show what they
    // hold now, with or without it.
    bool reloadTree = true;
    if (TreeNode* node = m_tw->SelectedItem()) {
        const NodeInfoPtr info = m_tw->NodeInfo(node);
        reloadTree = !info || info->IDValue().toText() != m_dt.text(ActionEditorFields::CountryCode);
    }
    if (reloadTree)
        tw_tab_Click();
    else
        m_grd_detail->Refresh();
}

StockCompletion::Line qel::DetailLine(int al_Row) const
{
    const KelGrid* grid = m_grd_DetailLine;
    StockCompletion::Line line;
    line.code = grid->Data(al_Row, column(SampleLines::SD_Code)).toText();
    line.desc = grid->Data(al_Row, column(SampleLines::SD_Desc)).toText();
    line.requested = wholeNumber(grid->Data(al_Row, column(SampleLines::ASD_qty)));
    line.sent = wholeNumber(grid->Data(al_Row, column(SampleLines::ASD_qty_sent)));
    line.stock = wholeNumber(grid->Data(al_Row, column(SampleLines::SD_Qty)));
    return line;
}

StockCompletion::Booked qel::ReadMovements(int al_Movements, int al_Department, bool* ab_OtherDepartment)
{
    // The rows are read once; every line then looks its sample up among them.
    StockCompletion::Booked booked;
    if (ab_OtherDepartment)
        *ab_OtherDepartment = false;
    const int code = m_db->GetFieldIndex(al_Movements, QStringLiteral("SD_code"));
    const int department = m_db->GetFieldIndex(al_Movements, QStringLiteral("SDP_Code"));
    const int qty = m_db->GetFieldIndex(al_Movements, QStringLiteral("Tran_Qty"));
    if (code < 0 || department < 0 || qty < 0)
        throw KelError::runtime(KelErrors::InvalidProcedureCall);
    const int rows = m_db->RowCount(al_Movements);
    booked.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        if (ab_OtherDepartment &&
            wholeNumber(m_db->GetFieldsAt(al_Movements, row, Value(department))) != al_Department) {
            *ab_OtherDepartment = true;
            return booked;
        }
        const QString sample = m_db->GetFieldsAt(al_Movements, row, Value(code)).toText();
        if (!booked.contains(sample))
            booked.insert(sample, wholeNumber(m_db->GetFieldsAt(al_Movements, row, Value(qty))));
    }
    return booked;
}

bool qel::SaveDetailLines(const QString& as_ACCode, int al_Movements)
{
    KelGrid* grid = m_grd_DetailLine;
    // A line shows its stock after its movement; lines that fail roll the movements back, so the
    // lines show again the stock that is stored, which the next OK moves from.
    std::vector<Value> stockShown;
    if (al_Movements > 0) {
        for (int row = 0; row < grid->Rows(); ++row)
            stockShown.push_back(grid->Data(row, column(SampleLines::SD_Qty)));
    }
    const auto failed = [&] {
        for (int row = 0; row < int(stockShown.size()) && row < grid->Rows(); ++row)
            grid->setData(row, column(SampleLines::SD_Qty), stockShown[size_t(row)]);
        return false;
    };
    try {
        const QString customer = m_srch_Customer->Key1();
        StockCompletion::Booked booked;
        int department = 0;
        if (al_Movements > 0) {
            booked = ReadMovements(al_Movements, 0, nullptr);
            department = GetStockDepartment(ml_UCode);
        }
        for (int row = 0; row < grid->Rows(); ++row) {
            const QString mark = grid->Data(row, column(SampleLines::MTNC)).toText();
            const auto cell = [&](int c) { return grid->Data(row, column(c)).toText(); };
            const ActionStatements::Line line{
                cell(SampleLines::SD_Code), cell(SampleLines::ASD_qty), cell(SampleLines::handorfullflag),
                cell(SampleLines::ASD_comment), cell(SampleLines::ASD_qty_sent)};
            QString statement;
            if (mark == SampleLines::Changed)
                statement = ActionStatements::lineUpdate(as_ACCode, line);
            else if (mark == SampleLines::Added)
                statement = ActionStatements::lineInsert(as_ACCode, customer, line);
            if (!statement.isEmpty() && !m_db->ExecuteSQL(statement))
                return failed();
            if (al_Movements > 0 && !MoveStock(as_ACCode, row, department, booked))
                return failed();
        }
        return true;
    } catch (...) {
        return failed();
    }
}

bool qel::MoveStock(const QString& as_ACCode, int al_Row, int al_Department,
                    const StockCompletion::Booked& booked)
{
    const StockCompletion::Line line = DetailLine(al_Row);
    const int change = StockCompletion::change(line, booked);
    if (change == 0)
        return true;
    const int code = Value(line.code).toInt();
    const int total = line.stock + change;
    if (!m_db->ExecuteSQL(ActionStatements::stockChange(code, al_Department, change, ml_UCode)) ||
        !m_db->ExecuteSQL(
            ActionStatements::movementInsert(as_ACCode, code, al_Department, change, total, ml_UCode)))
        return false;
    m_grd_DetailLine->setData(al_Row, column(SampleLines::SD_Qty), Value(total));
    return true;
}
