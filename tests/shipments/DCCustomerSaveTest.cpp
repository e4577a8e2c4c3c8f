// The customer-shipment editor's save button against real databases: the statements of an insert,
// update and delete inside their one named transaction, each failed in turn, the renumbering of a
// group, the master that cannot be deleted, another user's change and the rows the list is sent.

#include "DCCustomerFixture.h"
#include "EditorSaveKit.h"
#include "platform/db/FaultInjectingEngine.h"

namespace {

// gtest can print a std::string and stream it after <<, so failure messages show the text itself.
std::string s(const QString& text)
{
    return text.toStdString();
}

// One list serves twice, as the columns of the insert and, after copyOf2002() has put markers into
// it, as the columns of the select. The pairs TRANS_Code, TT_Code and MASTER_TRANS_code,
// TRANS_Order have to stay adjacent and spelled like this, because they are replaced as literal
// text and a text that is not found is silently left alone.
const char* const Columns =
    "TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code, TRANS_Order, "
    "Supplier_Name, "
    "EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code, Ship_To_Address, Order_Number, Shipment_Number, "
    "Delivery_Number, Delivery_Date, Quantity, Quantity_loaded, Palletes, UOM_code, Stand_Trailer, "
    "COS_Contact, "
    "Remark, Haulier_Booking_Number, Load_Planned_Starting_Time, Load_Planned_Ending_Time, "
    "Load_Arrival_Time, "
    "Trailer_Number, Load_Starting_Time, Load_Ending_Time, Load_By, CUST_Freight_Cost, CUST_FC_Currency, "
    "Receiving_DC, Total_Cost, Total_Cost_Manual, iConcurrency, Z_last_upd";

// A copy of the demo's shipment 2002 (type tt) as another shipment of the same day and carrier.
QString copyOf2002(int code, int master, int order, const char* tt = "C")
{
    // The columns that must differ from 2002 become markers and the others are read from its row.
    // copyOf2002(3005, 3005, 1) selects 3005, 'C', DC_Code and so on, with 3005, 1 where the
    // master and the order stand.
    QString select = QString::fromLatin1(Columns);
    select.replace(QStringLiteral("TRANS_Code, TT_Code,"), QStringLiteral("%1, '%4',"))
        .replace(QStringLiteral("MASTER_TRANS_code, TRANS_Order,"), QStringLiteral("%2, %3,"));
    // The chained arg() calls fill the lowest marker left each time, so code, master, order and
    // type must come in this sequence. The outer arg() takes both texts in one call, which keeps
    // it from searching the inserted column list for markers again.
    return QStringLiteral(
               "INSERT INTO DC_Transaction (%1) SELECT %2 FROM DC_Transaction WHERE TRANS_Code = 2002")
        .arg(QString::fromLatin1(Columns), select.arg(code).arg(master).arg(order).arg(QLatin1String(tt)));
}

// The demo's group 2001 numbered 1, 2, 3 (2001, 2002, 2007), with n = 4 a copy 3004 fourth, and
// 3005 alone in a group of its own.
QStringList groups(int n, const char* tt = "C")
{
    // Sizes below 4 give the same data, since the demo already holds the first three members.
    QStringList sql;
    if (n >= 4)
        sql << copyOf2002(3004, 2001, 4, tt);
    sql << copyOf2002(3005, 3005, 1, tt);
    // The copies take their type from tt, but the demo's own three members are stored with another
    // one and have to be changed to match.
    if (QLatin1String(tt) == QLatin1String("S"))
        sql << QStringLiteral(
            "UPDATE DC_Transaction SET TT_Code = 'S' WHERE TRANS_Code IN (2001, 2002, 2007)");
    return sql;
}

// What another connection reads: the rows of the shipments, their costs and surcharges, and the
// workflow items.
QString snapshot(TestDatabase& t, const QString& where = QStringLiteral("1 = 1"))
{
    // Tests compare this text before and after an action. The sort orders keep the rows in a
    // steady sequence, and iConcurrency is among the columns, so a row that was rewritten with
    // equal values but a raised token still shows as a difference.
    QStringList out;
    // The same condition goes into all four queries, so it may only use columns that each of these
    // tables has, such as TRANS_Code.
    for (const QString& query :
         {QStringLiteral(
              "SELECT TRANS_Code, MASTER_TRANS_code, TRANS_Order, CUSTN1, Quantity, iConcurrency, TT_Code "
              "FROM DC_Transaction WHERE %1 ORDER BY TRANS_Code"),
          QStringLiteral(
              "SELECT TRANS_Code, DCC_type, DC_Cost FROM DC_Cost WHERE %1 ORDER BY TRANS_Code, DCC_type"),
          QStringLiteral("SELECT TRANS_Code, DCS_Code FROM DC_Tran_Surcharge WHERE %1 ORDER BY TRANS_Code"),
          QStringLiteral("SELECT COUNT(*) FROM DC_Workflow WHERE %1")})
        out << readRows(t, query.arg(where));
    return out.join(QLatin1Char(' '));
}

// "code:order:master" of the shipments, in code order.
QString orders(TestDatabase& t, const QString& codes)
{
    // Codes without a row simply give no entry, so a deleted shipment alone reads as an empty text
    // and one long code list can serve cases that hold different shipments.
    return readRows(
        t, QStringLiteral("SELECT TRANS_Code, TRANS_Order, MASTER_TRANS_code FROM DC_Transaction WHERE "
                          "TRANS_Code IN (%1) ORDER BY TRANS_Code")
               .arg(codes));
}

// Kept apart from snapshot(), because a failed save must leave the shipments equal while this
// count grows.
int logRows(TestDatabase& t)
{
    return readRows(t, QStringLiteral("SELECT COUNT(*) FROM Q_Log")).toInt();
}

// The editor as the list hosts it, with what it told its host.
struct Saving : CustomerEditor, HostEvents
{
    // The lambda builds the options before the base class is constructed, so it may use only the
    // constructor's parameters and no member. The test's own statements come first in the list and
    // NextCode last. With recordingEngine false the editor prices with its own engine, and a test
    // must not rely on recorded engine calls.
    explicit Saving(QStringList sql = {}, bool recordingEngine = true)
        : CustomerEditor([&] {
              Options o;
              o.extraSql = std::move(sql);
              o.extraSql << NextCode;
              o.engine = recordingEngine;
              return o;
          }())
    {
        watch(editor);
        // save() cuts its result out of the kept requests, so they have to be kept from the start.
        t.db().faultSeam().keepRequests(true);
    }

    // A complete new shipment, as a user fills it.
    void fillNew()
    {
        // No master is chosen here, so a save straight afterwards makes a group of its own. A test
        // that wants the shipment in an existing group picks the master after this call. The
        // quantity 12 with unit PAL returns three times in the insert, as 12,12,'PAL',12.
        DC_Customer& d = *editor;
        pick(d.cbo_carrier, QStringLiteral("TRANSV"));
        pick(d.cbo_Equipement, QStringLiteral("TAUT"));
        type(d.txt_CustName, QStringLiteral("Tuincentrum Vermeulen"));
        type(d.txt_ShipAdd, QStringLiteral("Dorpsstraat 1, Hove"));
        type(d.txt_VeskOrderNb, QStringLiteral("SO-50001"));
        type(d.txt_QuantityWeight, QStringLiteral("12"));
        pick(d.cbo_UOM, QStringLiteral("PAL"));
        pick(d.cbo_country, QStringLiteral("BE"));
        typePostCode(QStringLiteral("2600"));
    }

    // The user clicks the save button; the requests it sent.
    QStringList save()
    {
        // The seam's list keeps growing over the life of the editor. Remembering its length and
        // taking the part behind it leaves out what opening and filling the editor sent.
        const int before = int(t.db().faultSeam().requests().size());
        click(editor->spp_save);
        // Work the click has queued must run before the requests and events are read.
        QApplication::processEvents();
        return t.db().faultSeam().requests().mid(before);
    }
};

QStringList rowTexts(const Value& row)
{
    // A value that is no array gives an empty list, so the size check in the tests fails cleanly
    // before a field is read by index.
    QStringList out;
    if (!row.isArray())
        return out;
    for (int i = 0; i < row.count(); ++i)
        out << row.at(i).toText();
    return out;
}

} // namespace

// The one statement in the transaction is the insert. It sends NULL as master, and still the
// stored row reads 4001:1:4001, so no second statement is needed to make the shipment its own
// master.
TEST(DCCustomerSave, ANewShipmentWithoutMasterIsOneInsertInTheNamedTransactionAndIsItsOwnGroup)
{
    Saving w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Add", 0);
    w.fillNew();
    // Opening and filling may already have called the engine; after clearing, the one "Rows 4001"
    // found below belongs to the save.
    w.engine->calls.clear();
    const QStringList requests = w.save();
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("RowAdded"), QStringLiteral("EditorClosed")}));
    EXPECT_EQ(requests.count(QStringLiteral("BEGIN TRANSACTION DC_TRANSACTION")), 1);
    const QStringList inside = inTransaction(requests);
    ASSERT_EQ(inside.size(), 1) << s(inside.join(QStringLiteral("\n")));
    // The fourth value, NULL, is the master that was not chosen, and the 1 behind it is the order
    // in the group.
    EXPECT_EQ(inside[0],
              QStringLiteral("EXEC DC_Customer_ins 4001,1,'2024-06-03',NULL,1,'Brissonac',"
                             "'TAUT','Tuincentrum Vermeulen','BE','2600','Dorpsstraat 1, Hove','SO-50001',"
                             "'','','2024-06-04',12,12,'PAL',12,'N','','','','0000','0000','0000','',"
                             "'0000','0000','',0,'EUR',NULL"));
    EXPECT_EQ(w.engine->calls.filter(QStringLiteral("Rows")), QStringList{QStringLiteral("Rows 4001")})
        << "the group's costs, inside";
    EXPECT_EQ(orders(w.t, QStringLiteral("4001")), QStringLiteral("4001:1:4001"));
    const QStringList row = rowTexts(w.row);
    // The fields below are read by index up to 19, so a shorter row has to stop the test here.
    ASSERT_EQ(row.size(), 20);
    EXPECT_EQ(row[0], QStringLiteral("4001"));
    EXPECT_EQ(row[1], QStringLiteral("4001/1"));
    // Fields 3 and 19 differ on purpose: 3 gives 0 when the shipment leads its group or chose no
    // master, while 19 gives the stored master.
    EXPECT_EQ(row[3], QStringLiteral("0")) << "no master chosen";
    EXPECT_EQ(row[7], QStringLiteral("Tuincentrum Vermeulen"));
    EXPECT_EQ(row[13], QStringLiteral("TRANSV"));
    EXPECT_EQ(row[14], QStringLiteral("Transvia Logistics"));
    EXPECT_EQ(row[17], QStringLiteral("C"));
    EXPECT_EQ(row[18], QStringLiteral("Customer Shipment"));
    EXPECT_EQ(row[19], QStringLiteral("4001")) << "its own code as master";
    EXPECT_FALSE(w.ended.asked());
}

// Only the customer name is typed, yet the whole shipment is sent, so a value the editor failed to
// load would show up as a wrong one here. The second value, 0, is the concurrency token read when
// the shipment was opened.
TEST(DCCustomerSave, AnUpdateSendsAllThirtyFourValuesWithTheTokenThenItsRowsInOneTransaction)
{
    Saving w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2002);
    w.type(w.editor->txt_CustName, QStringLiteral("Maison Lefevre SA"));
    const QStringList inside = inTransaction(w.save());
    // At least the update, the surcharge delete and the master copy are expected, and the first
    // two are read by index.
    ASSERT_GE(inside.size(), 3) << s(inside.join(QStringLiteral("\n")));
    EXPECT_EQ(inside[0],
              QStringLiteral("EXEC DC_Customer_upd 2002,0,1,'2024-06-03',2001,2,'Brissonac','TAUT',"
                             "'Maison Lefevre SA','BE','2100','Rue du Port 4, Deurne','SO-44133',"
                             "'SH-9002','DL-7002','2024-06-04',6,6,'PAL',6,'N','Anja','','HB-301','0800',"
                             "'0900','0745','TR-55','0850','0910','Karel',0,'EUR',NULL"));
    EXPECT_EQ(inside[1], QStringLiteral("EXEC DC_Tran_Surcharge_del 2002"));
    EXPECT_TRUE(inside.contains(QStringLiteral("EXEC DC_MasterTrans_upd2 2002")));
    // The group's select is the last statement, with no update behind it: 2001, 2002 and 2007
    // already stand at 1, 2 and 3, so nothing has to be renumbered.
    EXPECT_TRUE(
        inside.last().startsWith(QStringLiteral("SELECT TRANS_Code, TRANS_Order FROM DC_Transaction WHERE "
                                                "Master_TRANS_Code=2001 ORDER BY TRANS_Order")))
        << "the group is numbered before the commit: " << s(inside.last());
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("RowUpdated"), QStringLiteral("EditorClosed")}));
    const QStringList row = rowTexts(w.row);
    ASSERT_EQ(row.size(), 20);
    EXPECT_EQ(row[1], QStringLiteral("2002/2"));
    EXPECT_EQ(row[3], QStringLiteral("0"));
    EXPECT_EQ(row[19], QStringLiteral("2001"));
    // The token goes from 0 to 2 in one save, once for the shipment's own update and once for the
    // copy of the master's data. The 6 before it is the unchanged quantity.
    EXPECT_TRUE(snapshot(w.t, QStringLiteral("TRANS_Code = 2002"))
                    .startsWith(QStringLiteral("2002:2001:2:Maison Lefevre SA:6:2:C ")))
        << "the master's data copied too counts a change";
    EXPECT_FALSE(w.ended.asked());
}

// A statement refused at any step of a save leaves every row as it was and ends in the fatal
// report, whose log row is written after the rollback and so is kept.
struct FaultCase
{
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
    const char* name;
    const char* mode;
    // 0 for a new shipment, which has no code until it is saved.
    qint64 code;
    // Priced by the editor's own engine, which rewrites the cost rows of the group's others.
    bool priced = false;
};

class DCCustomerSaveFault : public ::testing::TestWithParam<FaultCase>
{
};

// The first run saves without a fault and records the statements of the transaction. Then each of
// them gets a fresh database and editor, the same user actions and a refusal of just that text. A
// save of five statements is thus repeated five times, and a statement added to the save later is
// covered without changing the test.
TEST_P(DCCustomerSaveFault, EachStatementRefusedLeavesNothingChanged)
{
    const FaultCase c = GetParam();
    // Both phases use this one function, because a recorded text can only be matched if the
    // repeated save sends it word for word.
    const auto act = [&](Saving& w) {
        // The answer has to be waiting before the save, as a deletion asks for confirmation.
        w.boxes.answer(MessageBox::vbYes);
        w.open(c.mode, c.code);
        if (QLatin1String(c.mode) == QLatin1String("Add")) {
            w.fillNew();
            // Joining the group of 2001 makes the save renumber others as well, which gives more
            // statements to refuse than a lone insert.
            w.pick(w.editor->cbo_masterTran, QStringLiteral("2001"));
        } else if (c.priced) {
            w.type(w.editor->txt_QuantityWeight, QStringLiteral("7"));
            // The quantity box loses the focus before save is clicked, as when a user moves on to
            // the next field.
            w.editor->txt_CustName->setFocus();
        } else if (QLatin1String(c.mode) == QLatin1String("Update")) {
            // A master alone joins the other group, which is numbered again around it.
            w.pick(w.editor->cbo_masterTran, QStringLiteral("2001"));
        }
        return inTransaction(w.save());
    };
    QStringList statements;
    {
        // The inner scope destroys this editor and its database before the repeated runs build
        // their own.
        Saving w(groups(3), !c.priced);
        ASSERT_TRUE(w.t.isReady());
        statements = act(w);
        // Two events, the row's and the closing, prove the save went through. A save broken off
        // early would record too few statements.
        ASSERT_EQ(w.events.size(), 2) << s(w.events.join(QStringLiteral(",")));
    }
    // An empty list would let the loop below pass without testing anything.
    ASSERT_GE(statements.size(), 3) << s(statements.join(QStringLiteral("\n")));
    // With two or more cost inserts the refusals also fall between cost rows, where half the
    // group's costs have been rewritten.
    if (c.priced)
        EXPECT_GE(statements.filter(QStringLiteral("DC_Cost_ins")).size(), 2)
            << s(statements.join(QStringLiteral("\n")));
    for (const QString& statement : statements) {
        Saving w(groups(3), !c.priced);
        ASSERT_TRUE(w.t.isReady());
        // Both readings are taken before the fault is set, so they describe the untouched data.
        const QString before = snapshot(w.t);
        const int logged = logRows(w.t);
        // Set before the editor opens, with the text exactly as the run without a fault recorded
        // it.
        w.t.db().faultSeam().failMatching(statement, 50000);
        act(w);
        EXPECT_TRUE(w.ended.asked()) << s(statement);
        EXPECT_EQ(snapshot(w.t), before) << s(statement);
        // Only growth is asked for, not an exact number of log rows. A log row written inside the
        // transaction would vanish with the rollback and fail this.
        EXPECT_GT(logRows(w.t), logged) << "the report's log row stays: " << s(statement);
        EXPECT_FALSE(w.events.contains(QStringLiteral("RowAdded")) ||
                     w.events.contains(QStringLiteral("RowUpdated")))
            << s(statement);
    }
}

// The update uses 3005 because it is alone in its group and may therefore still choose the master
// 2001. The priced update works on 2002, whose group has other members with costs to rewrite.
INSTANTIATE_TEST_SUITE_P(Saves, DCCustomerSaveFault,
                         ::testing::Values(FaultCase{"Add", "Add", 0}, FaultCase{"Update", "Update", 3005},
                                           FaultCase{"Delete", "Delete", 2002},
                                           FaultCase{"PricedUpdate", "Update", 2002, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The group is numbered 1, 2, 3 around the number the edited shipment was given.
struct OrderCase
{
    const char* name;
    // Handed to groups(): 3 keeps the demo's members, 4 adds shipment 3004 as the fourth.
    int groupSize;
    const char* mode;
    qint64 code;
    const char* master; // chosen in the list, or "" to keep
    const char* order;  // typed, or "" to keep
    // In the form orders() returns, by ascending code and without the shipments the case does not
    // have.
    const char* expected;
};

class DCCustomerGroupOrder : public ::testing::TestWithParam<OrderCase>
{
};

// The edited shipment gets the number it was given, the others keep their sequence around it, and
// whichever ends up first becomes the master of them all.
TEST_P(DCCustomerGroupOrder, TheEditedShipmentKeepsItsNumberAndTheFirstIsMaster)
{
    const OrderCase c = GetParam();
    Saving w(groups(c.groupSize));
    ASSERT_TRUE(w.t.isReady());
    w.boxes.answer(MessageBox::vbYes);
    w.open(c.mode, c.code);
    if (QLatin1String(c.mode) == QLatin1String("Add"))
        w.fillNew();
    // Looks at the first character, so "" leaves the editor's own value in place.
    if (*c.master)
        w.pick(w.editor->cbo_masterTran, QString::fromLatin1(c.master));
    if (*c.order)
        w.type(w.editor->txt_tranOrder, QString::fromLatin1(c.order));
    w.save();
    // A refused save changes nothing and could look like a numbering error below, so it stops the
    // test here.
    ASSERT_EQ(w.events.size(), 2) << s(w.events.join(QStringLiteral(",")));
    EXPECT_EQ(s(orders(w.t, QStringLiteral("2001, 2002, 2007, 4001, 3004, 3005"))), c.expected);
    EXPECT_FALSE(w.ended.asked());
}

// In the first case 4001 takes number 2, so 2002 goes from 2 to 3 and 2007 from 3 to 4. When 2001
// moves to 3, 2002 becomes 1 and its code replaces 2001 as master in all three rows. A deletion
// does not renumber: 1 and 3 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, DCCustomerGroupOrder,
    ::testing::Values(OrderCase{"Order2AddedTo123", 3, "Add", 0, "2001", "2",
                                "2001:1:2001 2002:3:2001 2007:4:2001 3005:1:3005 4001:2:2001"},
                      OrderCase{"Four_MovedTo1_BecomesMaster", 4, "Update", 3004, "", "1",
                                "2001:2:3004 2002:3:3004 2007:4:3004 3004:1:3004 3005:1:3005"},
                      OrderCase{"One_MovedTo3_TheNextIsMaster", 3, "Update", 2001, "", "3",
                                "2001:3:2002 2002:1:2002 2007:2:2002 3005:1:3005"},
                      OrderCase{"Two_DeletedLeavesItsGap", 3, "Delete", 2002, "", "",
                                "2001:1:2001 2007:3:2001 3005:1:3005"},
                      // A master with shipments in its group cannot choose another; one alone can.
                      OrderCase{"MasterMovedToAnotherGroup", 3, "Update", 3005, "2001", "",
                                "2001:1:2001 2002:3:2001 2007:4:2001 3005:2:2001"}),
    [](const auto& info) { return std::string(info.param.name); });

// One editor goes through three attempts in turn: a refusal by the rule, a No from the user and a
// real deletion.
TEST(DCCustomerSave, AMasterWithLinkedShipmentsIsNotDeletedAndOneAloneIs)
{
    Saving w(groups(3));
    ASSERT_TRUE(w.t.isReady());
    const QString before = snapshot(w.t);
    w.boxes.answer(MessageBox::vbYes);
    w.open("Delete", 2001);
    w.save();
    // The question comes before the check on linked shipments, so the user sees two boxes. The 2
    // in the second counts 2002 and 2007.
    ASSERT_EQ(w.boxes.texts().size(), 2);
    EXPECT_EQ(w.boxes.texts()[0], QStringLiteral("Delete record ?"));
    EXPECT_EQ(w.boxes.texts()[1],
              QStringLiteral("Master transaction cannot be deleted when linked transaction exists : 2"));
    EXPECT_TRUE(w.events.isEmpty()) << "the editor stays open";
    EXPECT_EQ(snapshot(w.t), before);

    // No is no delete either.
    w.boxes.clear();
    w.boxes.answer(MessageBox::vbNo);
    w.open("Delete", 3005);
    w.save();
    EXPECT_EQ(snapshot(w.t), before);
    EXPECT_TRUE(w.events.isEmpty());

    // The shipment is not opened again: after a No the editor must still be able to delete what it
    // shows.
    w.boxes.answer(MessageBox::vbYes);
    w.save();
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("RowDeleted 3005"), QStringLiteral("EditorClosed")}));
    EXPECT_EQ(orders(w.t, QStringLiteral("3005")), QString());
    EXPECT_FALSE(w.ended.asked());
}

// The editor holds the token it read on opening. A save with an outdated token must not overwrite
// the other user's row, and the two outcomes depend on whether that row still exists.
TEST(DCCustomerSave, AShipmentAnotherUserChangedIsReloadedAndOneDeletedClosesTheEditor)
{
    Saving w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2002);
    w.type(w.editor->txt_CustName, QStringLiteral("Mine"));
    {
        KelDb other;
        ASSERT_TRUE(w.t.connect(other));
        // Raising the token is what marks the row as changed: the editor still holds 0 while 1 is
        // stored.
        ASSERT_TRUE(
            other.ExecuteSQL(QStringLiteral("UPDATE DC_Transaction SET CUSTN1 = 'Theirs', iConcurrency = "
                                            "iConcurrency + 1 WHERE TRANS_Code = 2002")));
    }
    w.save();
    EXPECT_EQ(w.boxes.texts(),
              QStringList{QStringLiteral("Another user changed this shipment. It is shown again as "
                                         "it is now stored; make your changes again.")});
    EXPECT_TRUE(w.events.isEmpty()) << "the editor stays open";
    // The typed "Mine" is gone, replaced by the stored name, so the user decides again on current
    // data.
    EXPECT_EQ(w.editor->txt_CustName->text(), QStringLiteral("Theirs"));
    EXPECT_FALSE(w.ended.asked());

    // Saved again on the token now read, the change goes in.
    w.type(w.editor->txt_CustName, QStringLiteral("Mine"));
    w.save();
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("RowUpdated"), QStringLiteral("EditorClosed")}));

    // Events and texts pile up, so those of the first half are removed before the exact
    // comparisons below.
    w.events.clear();
    w.boxes.clear();
    w.open("Update", 2002);
    {
        KelDb other;
        ASSERT_TRUE(w.t.connect(other));
        // Costs and surcharges go before the shipment they belong to, so no row is left pointing
        // at a missing one.
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM DC_Cost WHERE TRANS_Code = 2002")));
        ASSERT_TRUE(
            other.ExecuteSQL(QStringLiteral("DELETE FROM DC_Tran_Surcharge WHERE TRANS_Code = 2002")));
        ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM DC_Transaction WHERE TRANS_Code = 2002")));
    }
    w.save();
    EXPECT_EQ(w.boxes.texts(), QStringList{QStringLiteral("Another user deleted this shipment.")});
    // The user asked for an update, but the host hears of a deletion so that its list can drop the
    // row.
    EXPECT_EQ(w.events, (QStringList{QStringLiteral("RowDeleted 2002"), QStringLiteral("EditorClosed")}));
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerSave, ADeleteOfAShipmentAnotherUserChangedDeletesNothingAndShowsItAgain)
{
    Saving w(groups(3));
    ASSERT_TRUE(w.t.isReady());
    w.boxes.answer(MessageBox::vbYes);
    w.open("Delete", 3005);
    // Runs after the editor has opened, which leaves it with an outdated token.
    ASSERT_TRUE(w.t.runSql(
        {QStringLiteral("UPDATE DC_Transaction SET CUSTN1 = 'Theirs', iConcurrency = iConcurrency + 1 "
                        "WHERE TRANS_Code = 3005")},
        nullptr));
    w.save();
    // The last text is compared because the delete question was shown before it.
    EXPECT_EQ(w.boxes.texts().last(),
              QStringLiteral("Another user changed this shipment. It is shown again as it is "
                             "now stored; make your changes again."));
    EXPECT_EQ(orders(w.t, QStringLiteral("3005")), QStringLiteral("3005:1:3005")) << "still there";
    EXPECT_EQ(w.editor->txt_CustName->text(), QStringLiteral("Theirs"));
    EXPECT_TRUE(w.events.isEmpty());
    EXPECT_FALSE(w.ended.asked());
}

// Two ways a new shipment stops before its transaction: a required field left empty, which the
// user can correct, and a missing counter for the new code, which ends in the fatal report.
TEST(DCCustomerSave, ARefusedCheckOrAMissingIdCounterWritesNothing)
{
    {
        Saving w;
        ASSERT_TRUE(w.t.isReady());
        const QString before = snapshot(w.t);
        w.open("Add", 0);
        w.fillNew();
        // Everything else is filled in, so the empty name is the one reason for the refusal.
        w.type(w.editor->txt_CustName, QString());
        w.save();
        EXPECT_EQ(w.boxes.texts(), QStringList{QStringLiteral("Value must be filled in")});
        EXPECT_TRUE(w.events.isEmpty());
        EXPECT_EQ(w.editor->txt_ShipAdd->text(), QStringLiteral("Dorpsstraat 1, Hove")) << "the entries stay";
        EXPECT_EQ(snapshot(w.t), before);
        EXPECT_FALSE(w.ended.asked());
    }
    {
        Saving w({QStringLiteral("DELETE FROM Q_ID WHERE ID_Key = 'TRANS_code'")});
        ASSERT_TRUE(w.t.isReady());
        const QString before = snapshot(w.t);
        w.open("Add", 0);
        w.fillNew();
        const QStringList requests = w.save();
        EXPECT_TRUE(w.ended.asked());
        // The new code is fetched before the transaction begins, so this failure leaves nothing to
        // roll back.
        EXPECT_FALSE(requests.contains(QStringLiteral("BEGIN TRANSACTION DC_TRANSACTION")));
        EXPECT_TRUE(w.boxes.texts()
                        .join(QLatin1Char(' '))
                        .contains(QStringLiteral("Missing definition for new ID:TRANS_code")))
            << s(w.boxes.texts().join(QLatin1Char('|')));
        EXPECT_EQ(snapshot(w.t), before);
    }
}

TEST(DCCustomerSave, AQuantityThatIsNoNumberKeepsTheFocusAndTheQuitButtonWritesNothing)
{
    Saving w;
    ASSERT_TRUE(w.t.isReady());
    const QString before = snapshot(w.t);
    w.open("Update", 2002);
    // Made of characters a number may contain, but not a number as a whole, so the value itself
    // has to be checked.
    w.type(w.editor->txt_QuantityWeight, QStringLiteral("1.2.3"));
    w.save();
    EXPECT_EQ(w.focused(), w.editor->txt_QuantityWeight);
    EXPECT_TRUE(w.events.isEmpty());
    // Quitting is still possible with the wrong quantity in the box, and the host is told of the
    // closing alone, with no row event.
    w.click(w.editor->ssp_quit);
    EXPECT_EQ(w.events, QStringList{QStringLiteral("EditorClosed")});
    EXPECT_EQ(snapshot(w.t), before);
    EXPECT_FALSE(w.ended.asked());
}
