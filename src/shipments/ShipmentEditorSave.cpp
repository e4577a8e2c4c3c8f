// The shipment editors' save button: the insert, update and delete of the edited shipment, each in
// the one named transaction "DC_TRANSACTION" with the rows that belong to it, the renumbering of
// its group, and the row the shipment list shows of it afterwards.

#include "shipments/ShipmentEditor.h"

#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shipments/DCCost.h"
#include "shipments/EditMode.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Stores what the editor shows. A click on save runs one of Add_Table, Upd_Table or Dlt_Table,
// chosen by the edit mode; its result says whether the editor may close. They fill their
// statements from the controls, open the transaction, write the shipment with its surcharge, cost
// rows and transport costs, renumber the group, commit, and then tell the list by a signal. A
// shipment changed or deleted by someone else is recognised by the row count of its own statement
// and handled in anotherUserCame after a rollback. Other failures are rolled back and raised again
// for the save button to report.
const QString ShipmentEditor::TransactionName = QStringLiteral("DC_TRANSACTION");

namespace {

const QString SurchargeInsert =
    QStringLiteral("EXEC DC_Tran_Surcharge_ins $TRANS_code$,$DCS_Code$,$DCS_quantity$,$DCS_DCPLL_Code$");
const QString SurchargeDelete = QStringLiteral("EXEC DC_Tran_Surcharge_del $TRANS_code$");
const QString Delete = QStringLiteral("EXEC DC_Customer_del $TRANS_code$,$iConc$");
const QString MasterData = QStringLiteral("EXEC DC_MasterTrans_upd2 $MASTER_TRANS_code$");
// Counts the master's own row as well, which is why Dlt_Table compares with 1 and not with 0.
const QString LinkedCount =
    QStringLiteral("SELECT COUNT(TRANS_Code) AS transCount FROM DC_Transaction WHERE Master_TRANS_Code=");
// Among equal numbers the edited shipment comes first, so it keeps the number it was given
// whatever the clocks of the writers said.
const QString GroupOrder = QStringLiteral(
    "SELECT TRANS_Code, TRANS_Order FROM DC_Transaction WHERE Master_TRANS_Code=$MASTER_TRANS_code$ "
    "ORDER BY TRANS_Order, CASE WHEN TRANS_Code=$TRANS_code$ THEN 0 ELSE 1 END, Z_last_upd DESC, TRANS_Code");
const QString OrderUpdate = QStringLiteral("EXEC DC_Transaction_OrderUpd $TRANS_code$, $TRANS_Order$");
const QString MasterUpdate =
    QStringLiteral("EXEC DC_Transaction_MasterUpd $MASTER_TRANS_code$, $NEW_MASTER_TRANS_code$");
const QString StillThere =
    QStringLiteral("SELECT COUNT(TRANS_Code) AS transCount FROM DC_Transaction WHERE TRANS_Code=");

// The shipment's own statement touched no row: another user changed or deleted it meanwhile.
struct AnotherUserCame
{
};

QString number(qint64 value)
{
    return Globals::SQLNumber(QString::number(value));
}

} // namespace

// Insert and update share one list of values, which the procedures receive by position. A value
// added or moved here has to match the parameters of both procedures, and the update takes $iConc$
// as an extra value right after the code.
ShipmentEditor::SaveTexts ShipmentEditor::customerSaveTexts()
{
    const QString fields = QStringLiteral(
        "$DC_CARRIER_Code$,$TRANS_Date$,$MASTER_TRANS_code$,$TRANS_Order$,$Supplier_Name$,$EQ_code$,$CUSTN1$,"
        "$Ship_To_CT_Code$,$Ship_To_Zip_Code$,$Ship_To_Address$,$Order_Number$,$Shipment_Number$,"
        "$Delivery_Number$,$Delivery_Date$,$Quantity$,$Quantity_loaded$,$UOM_code$,$Palletes$,$Stand_Trailer$"
        ","
        "$COS_Contact$,$Remark$,$Haulier_Booking_Number$,$Load_Planned_Starting_Time$,"
        "$Load_Planned_Ending_Time$,$Load_Arrival_Time$,$Trailer_Number$,$Load_Starting_Time$,"
        "$Load_Ending_Time$,$Load_By$,$CUST_Freight_Cost$,$CUST_FC_Currency$,$Receiving_DC$");
    return {QStringLiteral("EXEC DC_Customer_ins $TRANS_code$,") + fields,
            QStringLiteral("EXEC DC_Customer_upd $TRANS_code$,$iConc$,") + fields, QStringLiteral("C"),
            QStringLiteral("Customer Shipment"), true};
}

// Needs both buttons to exist already. A second call would connect them again, and one click would
// then run its handler twice.
void ShipmentEditor::connectSaveButtons()
{
    connect(spp_save, &QPushButton::clicked, this, &ShipmentEditor::spp_save_Click);
    connect(ssp_quit, &QPushButton::clicked, this, &ShipmentEditor::ssp_quit_Click);
}

// The error number for a wrong row count depends on how the helpers send their requests. Compared
// with the other number, a stale record would be reported as a general failure instead of reaching
// anotherUserCame.
int ShipmentEditor::staleNumber() const
{
    return m_helpers.config().requests == ScreenHelpers::Requests::Reconnecting ? ScreenHelpers::WrongCount
                                                                                : Globals::WrongCount;
}

// An empty or nonnumeric key converts to 0, which the save code takes as belonging to no group.
qint64 ShipmentEditor::selectedMaster() const
{
    return GetCboKey(cbo_masterTran).toLongLong();
}

qint64 ShipmentEditor::orderValue() const
{
    return qint64(ShipmentChecks::leadingNumber(txt_tranOrder->text()));
}

// The screen lock and mb_Busy are taken here and given back on both the normal and the failing
// path, so the three table methods must leave them as they found them. A mode other than the three
// named ones saves nothing and keeps the editor open.
void ShipmentEditor::spp_save_Click()
{
    if (mb_Busy)
        return;
    // Checks the box that still has the focus before mb_Busy is raised; Dlt_Table likewise lowers
    // the flag around its own validation.
    if (!ValidateFocusedField())
        return;
    mb_Busy = true;
    m_helpers.LockScreen(true);
    try {
        const QString mode = Shipments::EditMode;
        bool done = false;
        if (mode == QLatin1String("Add"))
            done = Add_Table();
        else if (mode == QLatin1String("Update"))
            done = Upd_Table();
        else if (mode == QLatin1String("Delete"))
            done = Dlt_Table();
        m_helpers.LockScreen(false);
        if (done) {
            emit EditorClosed();
        } else {
            repaint();
            // Pending events run while mb_Busy is still set, so a second click waiting in the
            // queue returns at once and does not save again.
            QApplication::processEvents();
        }
        mb_Busy = false;
    } catch (...) {
        m_helpers.LockScreen(false);
        mb_Busy = false;
        m_helpers.ShowFatalError(QStringLiteral("spp_save_Click"));
    }
}

void ShipmentEditor::ssp_quit_Click()
{
    emit EditorClosed();
}

// Returns false when a check refuses the input, before a number is drawn or anything is written.
// The statements are filled before the transaction opens, so a failure in filling them leaves
// nothing to roll back.
bool ShipmentEditor::Add_Table()
{
    bool open = false;
    try {
        if (!Control() || !ControlOver())
            return false;
        const QString next = KelDb()->SQLNextID(QStringLiteral("TRANS_code"));
        if (next.isEmpty())
            throw KelError(1, QStringLiteral("Missing definition for new ID:TRANS_code"),
                           QStringLiteral("SQLNextID"));
        ml_TransCode = next.toLongLong();
        // The engine was set up with code 0 for the new shipment, so its line is found under 0 and
        // given the real code. UpdateTransportCost below is called with the new code.
        if (TransportCostEngine* engine = transportCost()) {
            if (DCTransportLine* line = engine->line(engine->GetDCTransportLine(0)))
                line->TRANS_Code = qint32(ml_TransCode);
        }
        const Globals::Placeholders code{{QStringLiteral("$TRANS_code$"), number(ml_TransCode)}};
        QString insert = Globals::fillTemplate(m_saveTexts.insert, code);
        // Run after the code is filled in, and takes the remaining values from the controls as
        // they stand now.
        Item_ReplacePlaceholders(insert);
        QString surcharge;
        if (cbo_surcharges && !GetCboKey(cbo_surcharges).isEmpty()) {
            surcharge = Globals::fillTemplate(SurchargeInsert, code);
            Item_ReplacePlaceholders(surcharge);
        }
        open = m_helpers.BeginTran(TransactionName);
        if (!open)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("A database transaction is already open."),
                           QStringLiteral("BeginTran"));
        BeforeInsert();
        // The 1 is the number of rows the statement has to touch; another count is raised as an
        // error and undoes the whole save.
        m_helpers.ExecuteSQLSafe(insert, 1);
        if (!surcharge.isEmpty())
            m_helpers.ExecuteSQLSafe(surcharge, 1);
        if (DCCost1) {
            // The grid has stood at code 0 since loadNew, so it needs the new code before its rows
            // are saved.
            DCCost1->setTransCode(ml_TransCode);
            DCCost1->GridSave();
        }
        if (TransportCostEngine* engine = transportCost())
            engine->UpdateTransportCost(ml_TransCode);
        if (m_saveTexts.masterData && selectedMaster() != 0)
            PropagateMasterTransData(ml_TransCode);
        // Inside the transaction: a group is never left with two masters or none.
        ReorderTransaction(selectedMaster(), orderValue());
        m_helpers.CommitTran(TransactionName);
        open = false;
        // Sent after the commit, so the list hears of stored data only. With open already false, a
        // failure in a receiver does not lead to a rollback of a finished transaction.
        emit RowAdded(EditRow());
        return true;
    } catch (...) {
        // Rolled back before anything reports, so that the report's own log row stays.
        if (open)
            m_helpers.RollbackTran(TransactionName);
        m_helpers.RaiseError(QStringLiteral("Add_Table"));
    }
}

// Returns true when the editor may close, which includes the case where the shipment turns out to
// have been deleted by another user. False means a refused check or a record that was loaded
// again.
bool ShipmentEditor::Upd_Table()
{
    ::KelDb& db = *KelDb();
    bool open = false;
    int cursor = 0;
    try {
        if (!Control())
            return false;
        const Globals::Placeholders code{{QStringLiteral("$TRANS_code$"), number(ml_TransCode)},
                                         {QStringLiteral("$iConc$"), number(ml_Concurrency)}};
        QString update = Globals::fillTemplate(m_saveTexts.update, code);
        Item_ReplacePlaceholders(update);
        QString surcharge;
        if (cbo_surcharges && !GetCboKey(cbo_surcharges).isEmpty()) {
            surcharge = Globals::fillTemplate(SurchargeInsert, code);
            Item_ReplacePlaceholders(surcharge);
        }
        const qint64 master = selectedMaster();
        // The group the shipment leaves is priced again without it, on its own price list.
        bool oldGroup = false;
        qint64 oldPriceList = 0;
        double oldDropOff = 0;
        QString oldFullTruck;
        // Moving shipment 120 from master 100 to master 110 meets all the conditions, and the
        // price list of 100 is read. If 120 had been its own master, or the master had not
        // changed, the old group is not priced again.
        if (transportCost() && master != ml_MasterTransCode && ml_MasterTransCode != ml_TransCode) {
            cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC DC_PriceListTran_sel ") +
                                           number(ml_MasterTransCode));
            if (db.First(cursor) && !db.Eof(cursor)) {
                oldGroup = true;
                oldPriceList = db.GetFields(cursor, QStringLiteral("DCPL_Code")).toLong();
                oldDropOff = db.GetFields(cursor, QStringLiteral("DropOff_Cost")).toDouble();
                oldFullTruck = db.GetFields(cursor, QStringLiteral("FullTruckCalculation")).toText();
            }
            db.Close(cursor);
            // The cursor is closed before the transaction begins, and 0 keeps the handler below
            // from closing it again.
            cursor = 0;
        }
        open = m_helpers.BeginTran(TransactionName);
        if (!open)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("A database transaction is already open."),
                           QStringLiteral("BeginTran"));
        // A wrong row count is taken as another user's change for this statement alone. The same
        // error from a surcharge or cost statement goes to the general handler.
        try {
            m_helpers.ExecuteSQLSafe(update, 1);
        } catch (const KelError& e) {
            if (e.number() == staleNumber())
                throw AnotherUserCame();
            throw;
        }
        if (cbo_surcharges) {
            // The old surcharge is removed and the selected one inserted afresh, which covers a
            // changed, added or removed surcharge alike. No row count is demanded, as the shipment
            // may have had none.
            m_helpers.ExecuteSQLSafe(Globals::fillTemplate(SurchargeDelete, code));
            if (!surcharge.isEmpty())
                m_helpers.ExecuteSQLSafe(surcharge, 1);
        }
        if (DCCost1)
            DCCost1->GridSave();
        TransportCostEngine* engine = transportCost();
        if (engine)
            engine->UpdateTransportCost(ml_TransCode);
        if (engine && oldGroup) {
            // Sets the same engine up for the group that was left, so it has to follow the update
            // of the shipment's own costs above. The price figures read before the transaction are
            // used here.
            engine->InitTransportCost(-1, ml_MasterTransCode, oldPriceList);
            engine->UpdateTransportCost_all(oldDropOff, oldFullTruck);
        }
        if (m_saveTexts.masterData && master != 0)
            PropagateMasterTransData(ml_TransCode);
        ReorderTransaction(master, orderValue());
        // The group the shipment left closes up around it.
        if (ReordersLeftGroup() && ml_MasterTransCode != master)
            ReorderTransaction(ml_MasterTransCode, ml_MasterTransCode == ml_TransCode ? 1 : -1);
        m_helpers.CommitTran(TransactionName);
        open = false;
        emit RowUpdated(EditRow());
        return true;
    } catch (const AnotherUserCame&) {
        // Rolled back first, so that the transaction is not held open while the user reads the
        // message and the record is loaded again.
        m_helpers.RollbackTran(TransactionName);
        return anotherUserCame();
    } catch (...) {
        if (open)
            m_helpers.RollbackTran(TransactionName);
        if (cursor != 0)
            db.Close(cursor);
        m_helpers.RaiseError(QStringLiteral("Upd_Table"));
    }
}

// Asks before anything changes, and a refusal or a master with linked shipments ends it with
// false. The quantity box and the engine's line are then changed in memory, and the deletes follow
// in one transaction.
bool ShipmentEditor::Dlt_Table()
{
    ::KelDb& db = *KelDb();
    bool open = false;
    int cursor = 0;
    bool released = false;
    try {
        // The question is answered with the screen free.
        m_helpers.LockScreen(false);
        released = true;
        const int answer =
            Globals::ShowDefaultMsg(5, QStringLiteral("Delete record ?"), ms_Language,
                                    MessageBox::vbYesNo | MessageBox::vbQuestion, QStringLiteral("Delete "));
        m_helpers.LockScreen(true);
        released = false;
        if (answer != MessageBox::vbYes)
            return false;
        // The shipment is its own master. With a count of 3 the message names 2 linked shipments,
        // since the count includes the master itself; a count of 1 lets the delete go on.
        if (GetCboKey(cbo_masterTran) == QString::number(ml_TransCode)) {
            cursor = m_helpers.OpenSQLSafe(LinkedCount + number(ml_TransCode));
            const qint64 count = db.First(cursor) && !db.Eof(cursor)
                                     ? db.GetFields(cursor, QStringLiteral("transCount")).toLong()
                                     : 0;
            db.Close(cursor);
            cursor = 0;
            if (count > 1) {
                const QString text = m_helpers.GetMsgTextEx(
                    5090, ms_Language,
                    QStringLiteral("#Master transaction cannot be deleted when linked transaction exists : "
                                   "$TRAN_COUNT$"),
                    {{QStringLiteral("$TRAN_COUNT$"), QString::number(count - 1)}});
                MessageBox::show(text, MessageBox::vbCritical);
                return false;
            }
        }
        // The group's costs are worked out without the shipment.
        txt_QuantityWeight->setText(QStringLiteral("0"));
        mb_RealQtyFollows = true;
        // The flag is lowered just for this validation and raised again for the rest of the save.
        // The answer in cancel is not looked at, because the 0 was set by the code and not typed.
        mb_Busy = false;
        bool cancel = false;
        ValidateQuantity(cancel);
        mb_Busy = true;
        TransportCostEngine* engine = transportCost();
        if (engine) {
            if (DCTransportLine* line = engine->line(engine->GetDCTransportLine(ml_TransCode)))
                line->DCPLL_Full_Truck_Price = 0;
        }
        const Globals::Placeholders code{{QStringLiteral("$TRANS_code$"), number(ml_TransCode)},
                                         {QStringLiteral("$iConc$"), number(ml_Concurrency)}};
        open = m_helpers.BeginTran(TransactionName);
        if (!open)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("A database transaction is already open."),
                           QStringLiteral("BeginTran"));
        // The cost rows go before the shipment they belong to. If the shipment then proves to be
        // stale, the rollback brings them back.
        if (DCCost1)
            DCCost1->GridDelete();
        try {
            // Carries the loaded $iConc$ and has to touch one row; another count is what leads to
            // anotherUserCame.
            m_helpers.ExecuteSQLSafe(Globals::fillTemplate(Delete, code), 1);
        } catch (const KelError& e) {
            if (e.number() == staleNumber())
                throw AnotherUserCame();
            throw;
        }
        if (cbo_surcharges)
            m_helpers.ExecuteSQLSafe(Globals::fillTemplate(SurchargeDelete, code));
        if (engine)
            engine->UpdateTransportCost(ml_TransCode);
        ReorderTransaction(selectedMaster(), orderValue());
        m_helpers.CommitTran(TransactionName);
        open = false;
        emit RowDeleted(Value(ValueList{Value(ml_TransCode)}));
        return true;
    } catch (const AnotherUserCame&) {
        m_helpers.RollbackTran(TransactionName);
        return anotherUserCame();
    } catch (...) {
        // The save button releases the lock it took, once.
        if (released)
            m_helpers.LockScreen(true);
        if (cursor != 0)
            db.Close(cursor);
        if (open)
            m_helpers.RollbackTran(TransactionName);
        m_helpers.RaiseError(QStringLiteral("Dlt_Table"));
    }
}

// Decides by a fresh count whether the shipment still exists. False keeps the editor open with the
// stored data, true lets the save button close it. Call it after the rollback, since it reads the
// table anew and waits for the user.
bool ShipmentEditor::anotherUserCame()
{
    ::KelDb& db = *KelDb();
    const int cursor = m_helpers.OpenSQLSafe(StillThere + number(ml_TransCode));
    const bool there = db.First(cursor) && !db.Eof(cursor) &&
                       db.GetFields(cursor, QStringLiteral("transCount")).toLong() > 0;
    db.Close(cursor);
    if (there) {
        MessageBox::show(
            m_helpers.GetMsgTextEx(5091, ms_Language,
                                   QStringLiteral("Another user changed this shipment. It is shown "
                                                  "again as it is now stored; make your changes again.")),
            MessageBox::vbExclamation);
        // Replaces what the user typed and also reads the current ml_Concurrency, without which
        // the next save would fail in the same way.
        Item_load(ml_TransCode);
        return false;
    }
    MessageBox::show(
        m_helpers.GetMsgTextEx(5092, ms_Language, QStringLiteral("Another user deleted this shipment.")),
        MessageBox::vbExclamation);
    // The list drops its line; the save button then closes the editor.
    emit RowDeleted(Value(ValueList{Value(ml_TransCode)}));
    return true;
}

void ShipmentEditor::PropagateMasterTransData(qint64 al_TransCode)
{
    try {
        m_helpers.ExecuteSQLSafe(Globals::fillTemplate(
            MasterData, {{QStringLiteral("$MASTER_TRANS_code$"), number(al_TransCode)}}, Qt::CaseSensitive));
    } catch (...) {
        m_helpers.RaiseError(QStringLiteral("PropagateMasterTransData"));
    }
}

// Numbers the group from 1 upward and keeps al_Order free for the edited shipment, whose own
// number was written by its insert or update. With A at 1, B at 2 and the edited X given 2, the
// rows come as A, X, B: A and X fit, and B becomes 3. A value such as -1 reserves nothing, because
// the count starts at 1.
void ShipmentEditor::ReorderTransaction(qint64 al_MasterTransCode, qint64 al_Order)
{
    if (al_MasterTransCode == 0)
        return;
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        cursor = m_helpers.OpenSQLSafe(Globals::fillTemplate(
            GroupOrder, {{QStringLiteral("$MASTER_TRANS_code$"), number(al_MasterTransCode)},
                         {QStringLiteral("$TRANS_code$"), number(ml_TransCode)}}));
        std::vector<std::pair<qint64, qint64>> rows;
        for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor))
            rows.emplace_back(db.GetFields(cursor, QStringLiteral("TRANS_Code")).toLong(),
                              db.GetFields(cursor, QStringLiteral("TRANS_Order")).toLong());
        // The rows are all read and the cursor closed before the updates start, so the statements
        // below do not change a list that is still being read.
        db.Close(cursor);
        cursor = 0;
        qint64 i = 1;
        qint64 first = 0;
        for (const auto& [code, order] : rows) {
            if (order != i) {
                // Steps over the number reserved for the edited shipment. With X at 2, A at 3 and
                // B at 4, X is passed without using a number, A becomes 1, then 2 is stepped over
                // and B becomes 3.
                if (i == al_Order)
                    ++i;
                // The edited shipment's row is not written here, and when its number differs from
                // the count it uses none up.
                if (code != ml_TransCode) {
                    m_helpers.ExecuteSQLSafe(
                        Globals::fillTemplate(OrderUpdate, {{QStringLiteral("$TRANS_code$"), number(code)},
                                                            {QStringLiteral("$TRANS_Order$"), number(i)}}));
                    if (i == 1)
                        first = code;
                    ++i;
                }
            } else {
                // A row already at 1 is noted just when the edited shipment was given 1, the case
                // in which the master may have to change.
                if (i == 1 && al_Order == 1)
                    first = code;
                ++i;
            }
        }
        // The shipment that now stands first becomes the group's master. First stays 0 when no row
        // was moved to 1 or noted there, and the master is then left alone.
        if (first != 0 && first != selectedMaster())
            m_helpers.ExecuteSQLSafe(Globals::fillTemplate(
                MasterUpdate, {{QStringLiteral("$MASTER_TRANS_code$"), number(al_MasterTransCode)},
                               {QStringLiteral("$NEW_MASTER_TRANS_code$"), number(first)}}));
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        m_helpers.RaiseError(QStringLiteral("ReorderTransaction"));
    }
}

// Builds the list's row from the controls, not from the database, so it must run while they still
// show the saved shipment. The list reads the values by position: a new one in the middle would
// shift those after it.
Value ShipmentEditor::EditRow()
{
    const QString code = QString::number(ml_TransCode);
    const QString masterKey = GetCboKey(cbo_masterTran);
    const qint64 master = masterKey.toLongLong();
    ValueList row;
    row.reserve(20);
    row.push_back(Value(ml_TransCode));
    // Code and order in one text, for example 1234/2.
    row.push_back(Value(code + QLatin1Char('/') + txt_tranOrder->text()));
    row.push_back(Value(QString()));
    row.push_back(Value(masterKey == code ? 1 : 0));
    row.push_back(Value(1));
    row.push_back(Value(1));
    row.push_back(Value(FormatTime(txt_LoadPlanStartTime->text())));
    row.push_back(Value(txt_CustName->text()));
    row.push_back(Value(txt_DeliveryDate->text()));
    row.push_back(Value(GetCboKey(cbo_country)));
    row.push_back(Value(txt_ShipAdd->text()));
    row.push_back(Value(txt_QuantityWeight->text()));
    row.push_back(Value(txt_VeskShipNb->text()));
    row.push_back(Value(GetCboKey(cbo_carrier)));
    row.push_back(Value(GetCboValue(cbo_carrier, QStringLiteral("CARRIER_Name"), QString())));
    row.push_back(Value(txt_RSRequire->toPlainText()));
    row.push_back(Value(DCCost1 ? DCCost1->Cost_Comment() : QString()));
    row.push_back(Value(m_saveTexts.typeCode));
    row.push_back(Value(m_saveTexts.typeDesc));
    // A shipment without a group stands as its own master here, so the value is the shipment's own
    // code instead of 0.
    row.push_back(Value(master != 0 ? master : ml_TransCode));
    return Value(std::move(row));
}
