// Saving an outstanding action: its status, comment and changed lines in one transaction guarded
// by the action's token; when a stock department completes it, the stock checks first, the offer
// to send it back to its raiser, one stock movement per line inside the transaction and the
// minimum-stock warning after it; a completed action leaves the outstanding list. And the
// deletion of an outstanding action by its creator.
#include "workspace/qel.h"

#include "controls/grid/KelGrid.h"
#include "controls/search/Q_SrchTxt.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/treeview/TreeNode.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "workspace/ActionEditorFields.h"
#include "workspace/ActionStatements.h"
#include "workspace/SampleLines.h"
#include "workspace/SaveTransaction.h"
#include "workspace/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int FullGridHeight = 9650;
// Tabs count from 1; this is the tab that Load_Q_Com selects at the start.
constexpr int OutstandingTab = 2;
const QString Complete = QStringLiteral("1");

// A key can be an array, whose first element is at its lower bound and not necessarily at 0. A
// single value passes unchanged.
Value firstValue(const Value& key)
{
    return key.isArray() ? key.at(key.lowerBound()) : key;
}

// The error being handled as the workspace reports it; call only inside a catch block.
std::pair<int, QString> handledError()
{
    try {
        throw;
    } catch (const KelError& error) {
        return {error.number(), error.description()};
    } catch (const std::exception& error) {
        return {KelErrors::ApplicationError, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {KelErrors::ApplicationError, QStringLiteral("Application-defined or object-defined error")};
    }
}

} // namespace

// Works in three stages: the stock checks, which write nothing; the transaction with the action,
// its comment and its lines; then the warning and the refresh of the screen. The movements cursor
// is opened in the first stage and used again in the second. An exit on the way has to close it,
// undo a begun transaction and unlock the screen before a box appears.
void qel::SaveAction()
{
    int movements = 0;
    // Sets the cursor back to 0, so calling it again, also from the catch, does nothing.
    const auto closeMovements = [&] {
        if (movements > 0)
            m_db->Close(movements);
        movements = 0;
    };
    bool locked = true;
    // The flag makes repeated calls harmless: the screen is released at most once.
    const auto unlock = [&] {
        if (locked)
            LockScreen(false);
        locked = false;
    };
    const auto tell = [&](short number, const QString& text, const QString& extra, int buttons) {
        return Jex_SendMessage(m_db, ms_Language, number, text, extra, buttons, QString());
    };
    // Declared outside the try so that the catch can roll it back; nothing is begun until begin is
    // called.
    SaveTransaction transaction(*this, *m_db);
    try {
        const QString key = m_dt.text(ActionEditorFields::ActionKey);
        // Starts as the effective user; the send-back answer and the ticked box below can each
        // replace it.
        QString raisedFor = ms_QelName;
        const int department = GetStockDepartment(ml_UCode);
        if (mb_Terminated)
            return;
        // Stock rules apply only if the user belongs to a stock department, where 0 means none,
        // and the chosen status is complete. Other saves go straight to the transaction.
        bool byStock = department != 0 && ChosenStatus() == Complete;

        if (byStock) {
            const QString movementList = ActionStatements::movementList(key);
            // Opened without the Safe variant, so that a lost connection and a list that merely
            // failed can be told apart below.
            movements = m_db->OpenSQL(movementList);
            if (movements <= 0) {
                movements = 0;
                // Without the connection no OK can save: the session ends as on any other lost
                // request, rather than the list's message at every OK.
                if (!m_db->IsConnected())
                    throw KelError(Globals::SqlFailure, Globals::errorListText(*m_db),
                                   QStringLiteral("SQL : ") + movementList);
                unlock();
                tell(992, QStringLiteral("#Failed to execute the transaction list"), QString(),
                     MessageBox::vbOKOnly);
                return;
            }
            bool otherDepartment = false;
            const StockCompletion::Booked booked = ReadMovements(movements, department, &otherDepartment);
            if (otherDepartment) {
                unlock();
                tell(993, QStringLiteral("#This action was completed by different Stock department!"),
                     QString(), MessageBox::vbOKOnly | MessageBox::vbCritical);
                closeMovements();
                return;
            }
            // Back to the first row after the reading above, because SaveDetailLines is handed
            // this same cursor.
            m_db->First(movements);

            // The lines come from the grid as it stands on the screen, so the check covers
            // quantities not yet saved.
            std::vector<StockCompletion::Line> lines;
            for (int row = 0; row < m_grd_DetailLine->Rows(); ++row)
                lines.push_back(DetailLine(row));
            const StockCompletion::Result checked = StockCompletion::check(lines, booked);
            // Too large a quantity stops the save outright, unlike the warnings below, which the
            // user may overrule.
            if (checked.overStock) {
                unlock();
                tell(977, QStringLiteral("#Qty to send is more than qty on stock!"), *checked.overStock,
                     MessageBox::vbOKOnly);
                m_grd_DetailLine->setFocus();
                closeMovements();
                return;
            }
            const QString warnings =
                StockCompletion::warningList(checked.warnings, [&](StockCompletion::Message message) {
                    return Jex_MsgText(*m_db, ms_Language, short(message), WarningDefault(message));
                });
            if (!warnings.isEmpty()) {
                // Asked with the screen still locked.
                const int answer = tell(979,
                                        QStringLiteral("#Some warnings detected! Do you want to send action "
                                                       "back to requestor?"),
                                        warnings, MessageBox::vbYesNoCancel);
                // Yes sends the action back, No completes it in spite of the warnings, and another
                // answer leaves without saving.
                if (answer == MessageBox::vbYes) {
                    // Back to the raiser, outstanding, with the warnings in its comment; no stock moves.
                    m_dt.setText(ActionEditorFields::Comment,
                                 m_dt.text(ActionEditorFields::Comment) + Globals::CrLf + warnings);
                    // Looks for the entry whose code starts with 2: item data "®©2" gives "2" at
                    // position 2.
                    for (int i = 0; i < m_cb_status->count(); ++i) {
                        if (m_cb_status->itemData(i).toString().mid(2, 1) == QLatin1String("2")) {
                            m_cb_status->setCurrentIndex(i);
                            break;
                        }
                    }
                    raisedFor = m_dt.text(ActionEditorFields::RaisedBy);
                    // Leaves the cursor at 0, which is what SaveDetailLines gets afterwards.
                    // Together with byStock set to false, it turns the rest into an ordinary save.
                    closeMovements();
                    byStock = false;
                } else if (answer != MessageBox::vbNo) {
                    // Cancel, and a box that could not be shown: nothing is written.
                    closeMovements();
                    unlock();
                    return;
                }
            }
        }
        if (!byStock && m_chk_QEL->isChecked())
            raisedFor = ms_RaisedForLogin;

        if (!transaction.begin()) {
            closeMovements();
            unlock();
            tell(891, SaveFailedText, QString(), MessageBox::vbOKOnly);
            return;
        }
        // Read again rather than kept from the start, since sending the action back has changed
        // the chosen status.
        const QString status = ChosenStatus();
        if (!m_db->ExecuteSQL(
                ActionStatements::actionUpdate(ms_QelName, status, ml_Concurrency, raisedFor, key))) {
            // The database's answer is taken before the rollback, which would clear it.
            const QString text = QStringLiteral("Error while updating record with key: ") + key +
                                 QLatin1Char(' ') + QString::number(m_db->LastErrorCode()) +
                                 QStringLiteral("  ") + m_db->LastErrorMessage();
            // The rollback must precede LogError, which inserts into zlog over the same
            // connection: written inside the transaction, the log row would be undone with it.
            transaction.rollback();
            closeMovements();
            unlock();
            LogError(text, true, true);
            return;
        }
        // The update carries the token read with the action. If that was 4 and another save has
        // raised it to 5, no row matches, the count is 0 and nothing of this save is kept.
        if (m_db->SQLRowsAffected() != 1) {
            transaction.rollback();
            closeMovements();
            unlock();
            MessageBox::show(
                QStringLiteral("Somebody else change the data during you editing it. Please refresh "
                               "the record and retry"),
                MessageBox::vbOKOnly);
            return;
        }
        QString result;
        // Asks Jex_RecordExec to accept only a result code of 0 or more, so a negative code from
        // the comment update rolls everything back.
        bool testResult = true;
        // The order matters: the detail lines are saved only after the comment succeeded, and only
        // for an action of the dispatch group. A failure of either undoes the status update as
        // well.
        if (!Jex_RecordExec(
                *m_db,
                ActionStatements::commentUpdate(
                    key, FormatSqlStringParameter(m_dt.text(ActionEditorFields::Comment)), ms_UserInfo),
                result, testResult) ||
            (ms_ActionTypeGroup.compare(DispatchGroup, Qt::CaseInsensitive) == 0 &&
             !SaveDetailLines(key, movements))) {
            transaction.rollback();
            closeMovements();
            unlock();
            tell(891, SaveFailedText, QString(), MessageBox::vbOKOnly);
            return;
        }
        // A failed commit is thrown so that the catch below does the rollback and the logging.
        if (!transaction.commit())
            throw KelError(Globals::SqlFailure, Globals::errorListText(*m_db),
                           QStringLiteral("SQL : COMMIT TRAN "));
        closeMovements();

        // Runs after the commit, so the list reflects the stock as booked. After a send-back
        // byStock is false and no warning is given.
        if (byStock)
            WarnMinimumStock(key);
        m_dt_bck->clear();
        if (status == Complete) {
            ++ml_CompletedCount;
            RemoveCompleted();
            if (mb_Terminated)
                return;
        } else {
            // The grid's row carries what a later cancel or deletion reads.
            m_dt_bck->setText(m_dt.text(ActionEditorFields::Comment));
            // The grid holds only the first 1000 characters of the comment; the editor and
            // m_dt_bck keep it whole.
            m_grd_detail->setCurrentLine(Value("ACT_comment"),
                                         Value(m_dt.text(ActionEditorFields::Comment).left(1000)));
            // The row follows the raised token: 4 becomes 5. Otherwise del_Click, which reads it
            // from this row, would send an outdated token and be refused.
            m_grd_detail->setCurrentLine(Value("iConcurrency"), Value(ml_Concurrency + 1));
        }
        Chg_to_upd(false);
        if (mb_Terminated)
            return;
        grd_detail_Click();
        unlock();
    } catch (...) {
        // Number and text are copied before the rollback, so that the log tells of the original
        // failure whatever the clean-up does.
        const auto [number, description] = handledError();
        transaction.rollbackAfterError();
        closeMovements();
        unlock();
        // The logged text names valid_upd_Click, not SaveAction; search the log for that name.
        if (!mb_Terminated)
            LogError(QStringLiteral("Unexpected Error ") + QString::number(number) + QLatin1Char(' ') +
                         description + QStringLiteral(" occured in function valid_upd_Click"),
                     true, true);
    }
}

// Gives the text passed to Jex_MsgText as its default for a stock warning. Another number gives an
// empty text.
QString qel::WarningDefault(int ai_Message)
{
    switch (ai_Message) {
    case StockCompletion::NotOnStock:
        return QStringLiteral("#Requested qty is not on the stock.");
    case StockCompletion::NotAllSent:
        return QStringLiteral("#Requested qty is not equal to qty sent.");
    case StockCompletion::NothingSent:
        return QStringLiteral("#Qty to sent is zero.");
    default:
        return QString();
    }
}

// Fetches the message pattern once, fills it for each row of the list and shows all the lines in a
// single box. With no rows there is no box.
void qel::WarnMinimumStock(const QString& as_ACCode)
{
    const int cursor = m_db->OpenSQL(ActionStatements::minimumStockList(as_ACCode, ms_Language));
    // A list that cannot be read warns of nothing.
    if (cursor <= 0)
        return;
    QStringList warnings;
    const QString text =
        Jex_MsgText(*m_db, ms_Language, 982,
                    QStringLiteral("#Stock ($STOCKDPT$) quantity ($QTY$) of item $ITEM$ is less "
                                   "than Min ($MIN$)."));
    // Reads by row number, so the loop needs no Next.
    const auto field = [&](int row, const char* name) {
        return m_db->GetFieldsAt(cursor, row, Value(name)).toText();
    };
    // With quantity 3 and minimum 5, a line reads "quantity (3) of item ... is less than Min (5)."
    for (int row = 0; row < m_db->RowCount(cursor); ++row)
        warnings << Globals::fillText(text, {{QStringLiteral("$STOCKDPT$"), field(row, "SDP_Desc")},
                                             {QStringLiteral("$QTY$"), field(row, "SD_Qty")},
                                             {QStringLiteral("$ITEM$"), field(row, "SD_Desc")},
                                             {QStringLiteral("$MIN$"), field(row, "SD_Min")}});
    // Closed before the box, so that no cursor stays open while the user reads.
    m_db->Close(cursor);
    if (warnings.isEmpty())
        return;
    int buttons = MessageBox::vbOKOnly | MessageBox::vbInformation;
    Jex_SendMessage(m_db, ms_Language, 983, QStringLiteral("#Warning!"), warnings.join(Globals::CrLf),
                    buttons, QString());
}

// Takes the saved action out of the grid. While other lines remain, that is all. With the last one
// gone, the tree node is removed, the editor is emptied and hidden, the grid gets its full height
// back and the tab's click is run again. The grid is hidden meanwhile and shown at the end, unless
// the session has ended.
void qel::RemoveCompleted()
{
    // The action leaves the outstanding list; the last one of its node takes the node along.
    m_grd_detail->setVisible(false);
    m_grd_detail->DeleteSelectedLines();
    if (m_grd_detail->Rows() == 0) {
        // The node is removed only if one is selected; the clearing below happens either way.
        if (TreeNode* node = m_tw->SelectedItem())
            m_tw->RemoveNode(m_tw->Nodes(node->index()));
        Raz_Detail();
        if (mb_Terminated)
            return;
        m_fr_detail->setVisible(false);
        m_grd_detail->setHeight(FullGridHeight);
        tw_tab_Click();
        if (mb_Terminated)
            return;
    }
    m_grd_detail->setVisible(true);
}

// Deletes the current action, provided a line is selected, the editor shows that same action and
// the outstanding tab is chosen. If one of these fails, the click does nothing and says nothing.
void qel::del_Click()
{
    if (mb_Terminated)
        return;
    int cursor = 0;
    try {
        if (m_grd_detail->SelectedCount() == 0 ||
            m_dt.text(ActionEditorFields::ActionKey) != firstValue(m_grd_detail->CurrentKey()).toText() ||
            m_tw_tab->selectedIndex() != OutstandingTab)
            return;
        // Both names are upper-cased, so a difference in letter case does not keep creators from
        // deleting their own action.
        if (m_grd_detail->CurrentLine(Value("Z_Creator")).toText().toUpper() != ms_UserInfo.toUpper()) {
            MessageBox::show(QStringLiteral("To delete the action you have to be creator!"),
                             MessageBox::vbOKOnly | MessageBox::vbInformation);
            return;
        }
        if (MessageBox::show(QStringLiteral("Do you want to delete selected line?"), MessageBox::vbYesNo) !=
            MessageBox::vbYes)
            return;
        // One statement of its own, outside any transaction of the workspace.
        cursor =
            Globals::OpenSQLSafe(*m_db,
                                 ActionStatements::actionDelete(
                                     firstValue(m_grd_detail->CurrentKey()).toText(), m_srch_Customer->Key1(),
                                     m_grd_detail->CurrentLine(Value("iConcurrency")).toText()),
                                 1);
        // The first field is the result code: 0 or more means deleted, -6 that another user
        // changed the action, and another negative value is shown as it is.
        const int result = m_db->GetFields(cursor, Value(0)).toInt();
        m_db->Close(cursor);
        // Back to 0, so that an error in the refresh or a box below does not make the catch close
        // the cursor a second time.
        cursor = 0;
        if (result >= 0)
            m_grd_detail->Refresh();
        else if (result == -6)
            MessageBox::show(
                QStringLiteral("Deletition was not sucessfull! Another user has updated the action. "
                               "Please refresh the grid and try again."),
                MessageBox::vbOKOnly | MessageBox::vbInformation);
        else
            MessageBox::show(QStringLiteral("Deletition was not sucessfull! return code:") +
                                 QString::number(result),
                             MessageBox::vbOKOnly | MessageBox::vbInformation);
    } catch (...) {
        if (cursor > 0)
            m_db->Close(cursor);
        // Reported without asking for a log-out, unlike a failed save: the user can go on working.
        if (!mb_Terminated)
            ReportUnexpected(QStringLiteral("del_Click"), false);
    }
}
