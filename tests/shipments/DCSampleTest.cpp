// The sample-shipment editor as the shipment list hosts it, against real databases: a new sample
// shipment in a master or without one, the calendar question and its workflow item, its saves and
// their statements, the group order, lost connections and the read-only mode.

#include "CaseLabel.h"
#include "ComboPick.h"
#include "EditorSaveKit.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxList.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/NativeCode.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/Twips.h"
#include "shared/ReconnectPrompt.h"
#include "shipments/DC_Sample.h"
#include "shipments/EditMode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the anonymous one below. A failed comparison then prints the
// text in quotes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Failure messages go through standard streams, which don't take a QString, so texts pass through
// here before `<<`.
std::string s(const QString& text)
{
    return text.toStdString();
}

// Holds all that one opened editor needs, and the order of its members matters. Destruction runs
// backwards: the host goes first and takes the editor with it while the database still stands,
// then the database, then the scripts for message boxes and the program's end. The event list in
// the base class outlives them all, so the connected lambdas never write into a destroyed list.
struct SampleEditor : HostEvents
{
    explicit SampleEditor(QStringList sql = {}, const QString& language = QStringLiteral("E"))
        : t([&] {
              TestDatabase::Options o;
              o.extraSql = std::move(sql);
              // Stands after the case's own statements, so the next code is set last, even when a
              // case inserts 3004 and 3005. The expected rows and calls name 4001 for that reason.
              o.extraSql << NextCode;
              return o;
          }())
    {
        host.resize(Twips::toPixelsX(10365), Twips::toPixelsY(9120));
        // The host is the parent and deletes the editor, so the plain pointer in this struct owns
        // nothing.
        editor = new DC_Sample(&host);
        editor->setVisible(false);
        editor->setKelDb(&t.db());
        editor->setLanguage_Code(language);
        editor->setU_Code(1);
        editor->setLoginName(QStringLiteral("demo"));
        editor->SetReconnectParams(t.server(), t.database(), TestDatabase::user(), QString(),
                                   QStringLiteral("EXT_SMP"));
        editor->setDC_Code(QStringLiteral("BRS"));
        editor->setDC_name(QStringLiteral("Brissonac"));
        editor->setDC_Carrier(QStringLiteral("NORDF"));
        editor->Load_Q_Com();
        host.show();
        watch(editor);
        // save() takes its list of requests from what is kept here, so without this call the
        // statement checks would have nothing to compare.
        t.db().faultSeam().keepRequests(true);
    }

    // The list's opening: presets, mode, day and code, then InitControl.
    void open(const char* mode, qint64 code, bool presets = true)
    {
        editor->setCUSTN1(presets ? QStringLiteral("Studio Noor") : QString());
        editor->setShip_To_CT_Code(presets ? QStringLiteral("BE") : QString());
        editor->setShip_To_Address(presets ? QStringLiteral("Meir 1, Antwerpen") : QString());
        editor->setShip_To_Zip_Code(presets ? QStringLiteral("2000") : QString());
        // The mode is shared by the whole program and outlives one SampleEditor. It is therefore
        // written at each opening, before InitControl runs.
        Shipments::EditMode = QString::fromLatin1(mode);
        editor->setShippingDay(QDate(2024, 6, 3));
        // For "Add" the code names the master the new sample joins, with 0 for none; in the other
        // modes it is the shipment itself.
        editor->setTRANS_Code(code);
        editor->setVisible(true);
        editor->InitControl();
        // Lets events still waiting after the opening run, so a test reads the settled fields and
        // focus.
        QApplication::processEvents();
    }

    // Gives the key of the chosen entry, not its shown text. With nothing chosen it gives an empty
    // string, so a test can compare with QString() and needs no null check.
    static QString key(KelCombobox* combo)
    {
        KelComboItem* item = combo->SelectedItem();
        return item ? item->Key().toText() : QString();
    }
    void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        QApplication::processEvents();
    }
    // Replaces the old content through key events, so the box sees what a user's typing would
    // send. The focus stays in the box: whatever the editor does on leaving it happens only at the
    // next focus change, such as the one before a save.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void pick(KelCombobox* combo, const QString& wanted) { pickComboEntry(combo, wanted); }
    QStringList save()
    {
        // Remembers how many requests were kept before the click, so the returned list starts with
        // the first one of this save and leaves out those of the opening and of earlier saves.
        const int before = int(t.db().faultSeam().requests().size());
        click(editor->spp_save);
        QApplication::processEvents();
        return t.db().faultSeam().requests().mid(before);
    }
    // Asks the host and not the application: a window remembers which child was last given the
    // focus even while it is not the active window, so the answer doesn't depend on the desktop.
    QWidget* focused() { return host.focusWidget(); }
    QString value(const QString& query) { return readRows(t, query); }
    // Condenses the shipments' identity, type, group, order, name, pallets and concurrency count,
    // plus the number of workflow items, into one string. Two equal snapshots show that a save
    // left none of these changed; a change in another column would not show. The rows are read
    // over a connection of their own, not the editor's.
    QString snapshot()
    {
        return value(QStringLiteral(
                   "SELECT TRANS_Code, TT_Code, MASTER_TRANS_code, TRANS_Order, CUSTN1, Palletes, "
                   "iConcurrency FROM DC_Transaction ORDER BY TRANS_Code")) +
               QLatin1Char('|') + value(QStringLiteral("SELECT COUNT(*) FROM DC_Workflow"));
    }

    MessageBox::Script boxes;
    ProgramEnd::Observer ended;
    TestDatabase t;
    QWidget host;
    DC_Sample* editor = nullptr;
};

// The centre takes one shipment on the day: one more goes over the calendar's limit.
const QStringList FullDay = {
    QStringLiteral("DELETE FROM DC_Calendar WHERE DC_Code = 'BRS' AND Cal_Date = '2024-06-03'"),
    QStringLiteral("INSERT INTO DC_Calendar (DC_Code, Cal_Date, Max_Pallets, Max_Shipments) VALUES "
                   "('BRS', '2024-06-03', NULL, 1)")};

// A copy of the demo's 2002 as sample shipment 3004, fourth in group 2001, and 3005, a customer
// shipment alone in its group.
QStringList sampleGroups()
{
    const QString columns = QStringLiteral(
        "TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code, TRANS_Order, "
        "Supplier_Name, "
        "EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code, Ship_To_Address, Order_Number, Shipment_Number, "
        "Delivery_Number, Delivery_Date, Quantity, Quantity_loaded, Palletes, UOM_code, Stand_Trailer, "
        "COS_Contact, "
        "Remark, Haulier_Booking_Number, Load_Planned_Starting_Time, Load_Planned_Ending_Time, "
        "Load_Arrival_Time, "
        "Trailer_Number, Load_Starting_Time, Load_Ending_Time, Load_By, CUST_Freight_Cost, CUST_FC_Currency, "
        "Receiving_DC, Total_Cost, Total_Cost_Manual, iConcurrency, Z_last_upd");
    // Builds the SELECT list from the column list by putting literals in place of names, which
    // leaves the other columns to be copied from 2002. For 3004 the start "TRANS_Code, TT_Code,"
    // becomes "3004, 'S',", and the group columns become "2001, 4,". The arguments need their
    // closing comma, since the replaced text includes one.
    const auto copy = [&](const char* code, const char* group) {
        QString select = columns;
        select.replace(QStringLiteral("TRANS_Code, TT_Code,"), QString::fromLatin1(code))
            .replace(QStringLiteral("MASTER_TRANS_code, TRANS_Order,"), QString::fromLatin1(group));
        return QStringLiteral(
                   "INSERT INTO DC_Transaction (%1) SELECT %2 FROM DC_Transaction WHERE TRANS_Code = 2002")
            .arg(columns, select);
    };
    // 3005 carries its own code as its group, which is what makes a shipment a master.
    return {copy("3004, 'S',", "2001, 4,"), copy("3005, 'C',", "3005, 1,")};
}

} // namespace

// Three sources meet in a new sample: the master gives truck, carrier, contact, trailer and
// booking number, the host's presets give customer and address, and the rest are starting values.
TEST(DCSample, ANewSampleInAMasterStartsFromTheMasterAndThePresets)
{
    SampleEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Add", 2001);
    DC_Sample& d = *e.editor;
    EXPECT_EQ(e.key(d.cbo_masterTran), QStringLiteral("2001"));
    EXPECT_EQ(e.key(d.cbo_carrier), QStringLiteral("TRANSV"));
    EXPECT_EQ(e.key(d.cbo_Equipement), QStringLiteral("TAUT"));
    EXPECT_FALSE(d.cbo_carrier->isVisible()) << "the carrier list stays hidden";
    EXPECT_FALSE(d.cbo_carrier->isEnabled());
    EXPECT_FALSE(d.cbo_Equipement->isEnabled()) << "the master's truck";
    // The proposed place is 2, right behind the master, and not the end of the group, which
    // already holds 2002 and 2007.
    EXPECT_EQ(d.txt_tranOrder->text(), QStringLiteral("2"));
    EXPECT_EQ(d.txt_COSContact->text(), QStringLiteral("Anja"));
    EXPECT_EQ(d.txt_TrailerNb->text(), QStringLiteral("TR-55"));
    EXPECT_EQ(d.txt_HaulierBookNb->text(), QStringLiteral("HB-301"));
    EXPECT_EQ(d.txt_LoadBy->text(), QStringLiteral("Karel"));
    EXPECT_EQ(e.key(d.cbo_UOM), QStringLiteral("PAL"));
    EXPECT_EQ(e.key(d.cbo_currency), QStringLiteral("EUR"));
    EXPECT_EQ(d.txt_CustName->text(), QStringLiteral("Studio Noor"));
    EXPECT_EQ(d.txt_ShipAdd->text(), QStringLiteral("Meir 1, Antwerpen"));
    EXPECT_EQ(e.key(d.cbo_country), QStringLiteral("BE"));
    EXPECT_EQ(d.cbo_postCode->currentText(), QStringLiteral("2000"));
    EXPECT_EQ(d.txt_VeskOrderNb->text(), QStringLiteral("0"));
    EXPECT_EQ(d.txt_RealQuantity->text(), QStringLiteral("0"));
    // Only its presence is checked here. The insert test below shows the value: 2024-06-04 for the
    // shipping day 2024-06-03.
    EXPECT_FALSE(d.txt_DeliveryDate->text().isEmpty()) << "the centre's delivery day";
    EXPECT_TRUE(d.cbo_carrier->Request().endsWith(QStringLiteral(", NULL"))) << s(d.cbo_carrier->Request());
    // The quantity is what master and presets leave open, so the focus starts there; the tests
    // that save a new sample type into this box first.
    EXPECT_EQ(e.focused(), d.txt_QuantityWeight);
    EXPECT_FALSE(e.ended.asked());
}

TEST(DCSample, ItsScreenShowsEveryTextWholeInEachLanguage)
{
    for (const char* language : {"E", "D", "F"}) {
        // The language is given to the editor before it loads its lists, so each language gets an
        // editor and a database of its own.
        SampleEditor e({}, QString::fromLatin1(language));
        ASSERT_TRUE(e.t.isReady());
        e.open("Add", 2001);
        const QStringList clipped =
            saveScreenShot(e.editor, QStringLiteral("DC_Sample_%1.png").arg(QLatin1String(language)));
        // The screenshot helper hands back the texts that were cut off. Joining them puts the
        // names of the failing ones into the message.
        EXPECT_TRUE(clipped.isEmpty()) << language << ": " << s(clipped.join(QStringLiteral(", ")));
        EXPECT_FALSE(e.ended.asked());
    }
}

TEST(DCSample, OpensWithoutTheOrderDataAddressItNeverUses)
{
    SampleEditor e({QStringLiteral("DELETE FROM Q_Config WHERE cfg_key = 'DC_WEBSERVICE_ORDER_DATA'")});
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2003);
    EXPECT_FALSE(e.ended.asked());
    EXPECT_EQ(e.editor->txt_CustName->text(), QStringLiteral("O'Neil Interiors"));
    // With its row gone from Q_Config the address reads as empty, and the opening above neither
    // asked for the program's end nor lost the shipment's data.
    EXPECT_EQ(e.editor->OrderDataURL(), QString());
}

TEST(DCSample, ANewSampleWithoutMasterTakesTheCentresCarrierAndNoPresets)
{
    SampleEditor e;
    ASSERT_TRUE(e.t.isReady());
    // open() still hands over the presets, "Studio Noor" among them. With code 0 the editor leaves
    // them out, so the empty customer name below is the editor's choice and not a missing input.
    e.open("Add", 0);
    // NORDF is the carrier the host set for the centre; with a master it would have been the
    // master's, TRANSV.
    EXPECT_EQ(e.key(e.editor->cbo_carrier), QStringLiteral("NORDF"));
    EXPECT_EQ(e.key(e.editor->cbo_masterTran), QString());
    EXPECT_EQ(e.editor->txt_CustName->text(), QString());
    EXPECT_EQ(e.editor->txt_VeskOrderNb->text(), QStringLiteral("0"));
    EXPECT_FALSE(e.ended.asked());
}

// Over the calendar's limit the user is asked; Yes records a workflow item inside the insert's
// transaction, No writes nothing.
TEST(DCSample, TheCalendarQuestionAnsweredNoWritesNothingAndYesRecordsTheWorkflowWithTheInsert)
{
    SampleEditor e(FullDay);
    ASSERT_TRUE(e.t.isReady());
    const QString before = e.snapshot();
    e.open("Add", 2001);
    e.type(e.editor->txt_QuantityWeight, QStringLiteral("2"));
    // The answer is queued before the save, because the question comes up while the click is still
    // being handled.
    e.boxes.answer(MessageBox::vbNo);
    const QStringList refused = e.save();
    EXPECT_EQ(e.boxes.texts(),
              QStringList{QStringLiteral("Customer Calendar Max quantity exceeded !\nConfirm ?")});
    EXPECT_EQ(e.focused(), e.editor->ssp_quit);
    EXPECT_TRUE(e.events.isEmpty());
    // The refused save must not even have sent the workflow call; an unchanged database alone
    // would also fit a call that was rolled back.
    EXPECT_FALSE(refused.join(QLatin1Char('\n')).contains(QStringLiteral("Workflow_DCLoadPlan")));
    EXPECT_EQ(e.snapshot(), before);
    EXPECT_EQ(e.editor->txt_CustName->text(), QStringLiteral("Studio Noor")) << "the entries stay";

    // The same editor saves a second time with its entries kept. Clearing drops the first question
    // and answer, so the Yes belongs to this save.
    e.boxes.clear();
    e.boxes.answer(MessageBox::vbYes);
    const QStringList inside = inTransaction(e.save());
    // inTransaction returns a single placeholder text when it finds no begin and commit. The size
    // check stops the test there and prints that text, before the entries are indexed.
    ASSERT_GE(inside.size(), 3) << s(inside.join(QStringLiteral("\n")));
    // The workflow item is written first, but after the begin, so a failure of the insert takes it
    // back too.
    EXPECT_EQ(
        inside[0],
        QStringLiteral("EXEC Workflow_DCLoadPlan 'BRS', '2024-06-03', 'Customer', ' Customer. Date : '"));
    // The typed 2 appears twice, once as the quantity and once as the real quantity that follows
    // it. Times nobody entered go as '0000', and the day after the shipping day is the delivery
    // date.
    EXPECT_EQ(
        inside[1],
        QStringLiteral("EXEC DC_Samples_ins 4001,1,'2024-06-03',2001,2,'Brissonac','TAUT','Studio Noor',"
                       "'BE','2000','Meir 1, Antwerpen','0','','','2024-06-04',2,2,'PAL','N','Anja',"
                       "'','HB-301','0000','0000','0000','TR-55','0000','0000','Karel',0,'EUR',NULL"));
    // After the insert the save reads the group's codes and orders, still within the transaction.
    // Only the start of the text is fixed here.
    EXPECT_TRUE(
        inside[2].startsWith(QStringLiteral("SELECT TRANS_Code, TRANS_Order FROM DC_Transaction WHERE "
                                            "Master_TRANS_Code=2001")));
    EXPECT_EQ(e.events, (QStringList{QStringLiteral("RowAdded"), QStringLiteral("EditorClosed")}));
    EXPECT_EQ(e.value(QStringLiteral("SELECT COUNT(*) FROM DC_Workflow")), QStringLiteral("1"));
    EXPECT_EQ(
        e.value(QStringLiteral("SELECT TT_Code, MASTER_TRANS_code, TRANS_Order, Palletes FROM DC_Transaction "
                               "WHERE TRANS_Code = 4001")),
        QStringLiteral("S:2001:2:0"));
    // The count is asserted first, since the checks below read cells up to index 19.
    ASSERT_EQ(e.row.count(), 20);
    EXPECT_EQ(e.row.at(16).toText(), QString());
    EXPECT_EQ(e.row.at(17).toText(), QStringLiteral("S"));
    EXPECT_EQ(e.row.at(18).toText(), QStringLiteral("Sample Shipment"));
    EXPECT_EQ(e.row.at(19).toLong(), 2001);
    EXPECT_FALSE(e.ended.asked());
}

// Works in two passes. The first does a successful save only to learn which statements lie between
// begin and commit. The second repeats the save once for each of them on a fresh database, with
// that statement made to fail, so a statement added to the save later is covered without changing
// this test.
TEST(DCSample, EachStatementOfTheInsertRefusedLeavesNothingNotEvenTheWorkflowItem)
{
    QStringList statements;
    {
        // This editor lives in its own block, so its database and message script are gone before
        // the loop sets up the next ones.
        SampleEditor e(FullDay);
        ASSERT_TRUE(e.t.isReady());
        e.boxes.answer(MessageBox::vbYes);
        e.open("Add", 2001);
        e.type(e.editor->txt_QuantityWeight, QStringLiteral("2"));
        statements = inTransaction(e.save());
    }
    // Guards against an empty proof: without a transaction the list would hold just the
    // placeholder, and the loop would test nothing real.
    ASSERT_GE(statements.size(), 3);
    for (const QString& statement : statements) {
        SampleEditor e(FullDay);
        ASSERT_TRUE(e.t.isReady());
        const QString before = e.snapshot();
        e.boxes.answer(MessageBox::vbYes);
        e.open("Add", 2001);
        e.type(e.editor->txt_QuantityWeight, QStringLiteral("2"));
        // The whole text of the statement serves as the pattern. It matches again because each
        // pass starts from the same data and the same next code, 4001. The fault is set after the
        // opening, so it meets the save.
        e.t.db().faultSeam().failMatching(statement, 50000);
        e.save();
        EXPECT_TRUE(e.ended.asked()) << s(statement);
        EXPECT_EQ(e.snapshot(), before) << s(statement);
        EXPECT_FALSE(e.events.contains(QStringLiteral("RowAdded"))) << s(statement);
    }
}

// A sample is updated through the procedure for customer shipments, which has a place for pallets
// that the sample insert lacks. A value put in the wrong place would land in a neighbouring
// column, so the whole call is compared.
TEST(DCSample, AnUpdateCallsTheCustomersProcedureAtTheSamePositionsWithNoPallets)
{
    SampleEditor e(sampleGroups());
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 3004);
    e.type(e.editor->txt_CustName, QStringLiteral("ONeil Interiors"));
    // Only the name was typed. The other arguments come from the stored row, the copy of 2002,
    // with its group 2001 and its place 4.
    const QStringList inside = inTransaction(e.save());
    ASSERT_GE(inside.size(), 2) << s(inside.join(QStringLiteral("\n")));
    // The pallets go as 0 at the customer editor's place for them, after the unit.
    EXPECT_EQ(inside[0],
              QStringLiteral("EXEC DC_Customer_upd 3004,0,1,'2024-06-03',2001,4,'Brissonac','TAUT',"
                             "'ONeil Interiors','BE','2100','Rue du Port 4, Deurne','SO-44133','SH-9002',"
                             "'DL-7002','2024-06-04',6,6,'PAL',0,'N','Anja','','HB-301','0800','0900',"
                             "'0745','TR-55','0850','0910','Karel',0,'EUR',NULL"));
    EXPECT_EQ(e.events, (QStringList{QStringLiteral("RowUpdated"), QStringLiteral("EditorClosed")}));
    EXPECT_EQ(
        e.value(QStringLiteral("SELECT CUSTN1, UOM_code, Palletes, Stand_Trailer FROM DC_Transaction WHERE "
                               "TRANS_Code = 3004")),
        QStringLiteral("ONeil Interiors:PAL:0:N"));
    EXPECT_FALSE(e.ended.asked());
}

// Covers two users on one shipment: the later save must neither overwrite the earlier one nor
// count as a database failure that ends the program.
TEST(DCSample, AnotherUsersChangeIsToldAndReloadedNotTheProgramsEnd)
{
    SampleEditor e(sampleGroups());
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 3004);
    e.type(e.editor->txt_CustName, QStringLiteral("Mine"));
    {
        // The second user works over another connection, which closes with this block before the
        // editor saves. The update raises iConcurrency along with the name, so the stored count no
        // longer matches the one the editor loaded.
        KelDb other;
        ASSERT_TRUE(e.t.connect(other));
        ASSERT_TRUE(
            other.ExecuteSQL(QStringLiteral("UPDATE DC_Transaction SET CUSTN1 = 'Theirs', iConcurrency = "
                                            "iConcurrency + 1 WHERE TRANS_Code = 3004")));
    }
    e.save();
    // Asserted because last() on an empty list is not allowed.
    ASSERT_FALSE(e.boxes.texts().isEmpty());
    EXPECT_EQ(e.boxes.texts().last(),
              QStringLiteral("Another user changed this shipment. It is shown again as it is "
                             "now stored; make your changes again."));
    // The typed "Mine" is dropped for the stored name, and with no event sent the editor is still
    // open for another try.
    EXPECT_EQ(e.editor->txt_CustName->text(), QStringLiteral("Theirs"));
    EXPECT_TRUE(e.events.isEmpty());
    EXPECT_FALSE(e.ended.asked());
}

// One way of changing a group. An empty master or order means that the field stays as the editor
// opened it.
struct SampleOrderCase
{
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores only.
    const char* name;
    const char* mode;
    // The master for "Add", otherwise the sample to change or delete.
    qint64 code;
    const char* master;
    const char* order;
    // One entry per shipment, sorted by code, in the form code:order:master. "4001:2:2001" is
    // shipment 4001 at place 2 in the group of 2001.
    const char* expected;
};

class DCSampleGroupOrder : public ::testing::TestWithParam<SampleOrderCase>
{
};

TEST_P(DCSampleGroupOrder, TheSampleKeepsItsNumberAndOnlyTheChosenGroupIsNumbered)
{
    const SampleOrderCase c = GetParam();
    SampleEditor e(sampleGroups());
    ASSERT_TRUE(e.t.isReady());
    // Stands ready for a question in any of the modes, so one body serves adding, updating and
    // deleting.
    e.boxes.answer(MessageBox::vbYes);
    e.open(c.mode, c.code);
    // A new sample needs its quantity typed; 3004 already has the one copied from 2002.
    if (QLatin1String(c.mode) == QLatin1String("Add"))
        e.type(e.editor->txt_QuantityWeight, QStringLiteral("1"));
    if (*c.master)
        e.pick(e.editor->cbo_masterTran, QString::fromLatin1(c.master));
    if (*c.order)
        e.type(e.editor->txt_tranOrder, QString::fromLatin1(c.order));
    e.save();
    // A finished save sends its row event and then the closing. Any other count means it stopped
    // halfway, so the message shows the events and the boxes that came up.
    ASSERT_EQ(e.events.size(), 2) << s(e.events.join(QStringLiteral(",")))
                                  << s(e.boxes.texts().join(QStringLiteral("|")));
    // Covers both groups and the code a new sample would get. A shipment that doesn't exist drops
    // out, such as 4001 when nothing is added or 3004 once deleted.
    EXPECT_EQ(s(e.value(QStringLiteral(
                  "SELECT TRANS_Code, TRANS_Order, MASTER_TRANS_code FROM DC_Transaction WHERE "
                  "TRANS_Code IN (2001, 2002, 2007, 4001, 3004, 3005) ORDER BY TRANS_Code"))),
              c.expected);
    EXPECT_FALSE(e.ended.asked());
}

// In the first case 4001 enters at 2, so 2002, 2007 and 3004 move from 2, 3, 4 to 3, 4, 5. In the
// second 3004 moves from 4 to 1 and becomes the master, so all four rows change their group to
// 3004 while it keeps its code. In the last, 3004 leaves the end of its group, which therefore has
// no gap, and takes place 2 behind 3005.
INSTANTIATE_TEST_SUITE_P(Cases, DCSampleGroupOrder,
                         ::testing::Values(
                             SampleOrderCase{
                                 "Order2Added", "Add", 2001, "", "2",
                                 "2001:1:2001 2002:3:2001 2007:4:2001 3004:5:2001 3005:1:3005 4001:2:2001"},
                             SampleOrderCase{"Four_MovedTo1_BecomesMaster", "Update", 3004, "", "1",
                                             "2001:2:3004 2002:3:3004 2007:4:3004 3004:1:3004 3005:1:3005"},
                             SampleOrderCase{"DeletedFromTheGroup", "Delete", 3004, "", "",
                                             "2001:1:2001 2002:2:2001 2007:3:2001 3005:1:3005"},
                             // Only the group it joins is numbered again.
                             SampleOrderCase{"MovedToAnotherMaster", "Update", 3004, "3005", "",
                                             "2001:1:2001 2002:2:2001 2007:3:2001 3004:2:3005 3005:1:3005"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DCSample, ALostConnectionIsRestoredOutsideTheTransactionAndFailsTheSaveInsideIt)
{
    {
        SampleEditor e;
        ASSERT_TRUE(e.t.isReady());
        ReconnectPrompt::Script prompt;
        prompt.answer(TestDatabase::password());
        e.open("Add", 2001);
        e.type(e.editor->txt_QuantityWeight, QStringLiteral("2"));
        // This request comes before the transaction begins, so nothing is lost with the
        // connection: the editor reconnects with the scripted password and the save goes through.
        e.t.db().faultSeam().failMatching(QStringLiteral("EXEC DC_WFCustomer"), NativeCode::ConnectionLost);
        e.save();
        EXPECT_EQ(prompt.requests().size(), 1u) << "reconnected once";
        EXPECT_EQ(e.events, (QStringList{QStringLiteral("RowAdded"), QStringLiteral("EditorClosed")}));
        EXPECT_EQ(e.value(QStringLiteral("SELECT TT_Code FROM DC_Transaction WHERE TRANS_Code = 4001")),
                  QStringLiteral("S"));
        EXPECT_FALSE(e.ended.asked());
    }
    {
        SampleEditor e;
        ASSERT_TRUE(e.t.isReady());
        ReconnectPrompt::Script prompt;
        prompt.answer(TestDatabase::password());
        const QString before = e.snapshot();
        e.open("Add", 2001);
        e.type(e.editor->txt_QuantityWeight, QStringLiteral("2"));
        // Here the connection breaks after the begin. Reconnecting could not bring back the work
        // already done in the transaction, so the save must fail although a password stands ready.
        e.t.db().faultSeam().failMatching(QStringLiteral("EXEC DC_Samples_ins"), NativeCode::ConnectionLost);
        const QStringList requests = e.save();
        EXPECT_TRUE(e.ended.asked()) << "a transaction's work went with the connection";
        // A commit on a new connection would confirm a transaction that is no longer there.
        EXPECT_FALSE(requests.contains(QStringLiteral("COMMIT TRANSACTION DC_TRANSACTION")));
        EXPECT_EQ(e.snapshot(), before);
        EXPECT_TRUE(e.events.isEmpty());
    }
}

TEST(DCSample, MoreInfoShowsEverythingDisabledWithTheFocusOnQuit)
{
    SampleEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("MoreInfo", 2003);
    DC_Sample& d = *e.editor;
    // Text boxes are locked, the other controls disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{d.txt_CustName, d.txt_QuantityWeight, d.cbo_masterTran,
                                                      d.cbo_country, d.txt_tranOrder, d.txt_LoadBy}) {
        // The cast yields null for the combo boxes, which picks the right question for each
        // control: a text box must be read-only, anything else disabled. The expression is true
        // for a control that can still be changed, hence EXPECT_FALSE.
        auto* box = qobject_cast<QLineEdit*>(w);
        EXPECT_FALSE(box ? !box->isReadOnly() : w->isEnabled()) << s(w->objectName());
    }
    EXPECT_FALSE(d.spp_save->isVisible());
    EXPECT_FALSE(d.SSShipDate->isVisible());
    EXPECT_EQ(e.focused(), d.ssp_quit);
    EXPECT_EQ(d.txt_CustName->text(), QStringLiteral("O'Neil Interiors"));
    EXPECT_FALSE(e.ended.asked());
}

TEST(DCSample, TheQuantityFollowsIntoTheRealQuantityAndANonNumberKeepsTheFocus)
{
    SampleEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Add", 2001);
    DC_Sample& d = *e.editor;
    e.type(d.txt_QuantityWeight, QStringLiteral("12.5"));
    // Moving the focus away is what makes the editor take over the quantity; typing alone is not
    // enough for this check.
    d.txt_CustName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.txt_RealQuantity->text(), QStringLiteral("12.5"));
    e.type(d.txt_QuantityWeight, QStringLiteral("1.2.3"));
    d.txt_CustName->setFocus();
    QApplication::processEvents();
    // "1.2.3" is no number, so the focus comes back with the text selected for retyping, and the
    // real quantity keeps the last good value, 12.5.
    EXPECT_EQ(e.focused(), d.txt_QuantityWeight);
    EXPECT_EQ(d.txt_QuantityWeight->selectedText(), d.txt_QuantityWeight->text());
    EXPECT_EQ(d.txt_RealQuantity->text(), QStringLiteral("12.5"));
    // Despite its name it drops more than letters: the hyphen and the blank go too, and the digits
    // 44, 1 and 2 close up to 4412.
    EXPECT_EQ(DC_Sample::ReturnNonAlpha(QStringLiteral("SO-44 1a2")), QStringLiteral("4412"));
}
