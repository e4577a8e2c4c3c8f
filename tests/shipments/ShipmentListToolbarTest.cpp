// The shipment list's toolbar roles and double click on each kind of line, the editors opened
// in its place, and its grid kept in step with the editors' events.

#include "ScreenShot.h"
#include "ShipmentListFixture.h"
#include "shipments/DC_Customer.h"
#include "shipments/DC_Sample.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace {

// Two lines of another transaction type on the demo day: one with a carrier that takes samples,
// one with the carrier that refuses them.
const QStringList ReturnLines{
    "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
    "MASTER_TRANS_code, "
    "TRANS_Order, CUSTN1, Z_last_upd) VALUES (2110, 'R', 'BRS', 1, '2024-06-05', 2110, 1, 'Retour "
    "Verhoeven', "
    "'2024-06-04 19:00:00')",
    "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
    "MASTER_TRANS_code, "
    "TRANS_Order, CUSTN1, Z_last_upd) VALUES (2111, 'R', 'BRS', 5, '2024-06-05', 2111, 1, 'Retour Dubois', "
    "'2024-06-04 19:05:00')",
};

// The row an editor sends after a save.
Value editRow(qint64 code, const QString& truck, int master, const QString& customer, const QString& type,
              qint64 masterCode)
{
    // The row is positional: twenty values without names, so a swap here puts text in the wrong
    // grid column. The first value is the key rowOf finds the line by, the last lands in
    // Master_TRANS_Code. No post code is among them, which the tests of added and updated lines
    // rely on.
    return Value(ValueList{Value(code),
                           Value(truck),
                           Value(""),
                           Value(master),
                           Value(1),
                           Value(1),
                           Value("08:15"),
                           Value(customer),
                           Value("06/06/2024"),
                           Value("BE"),
                           Value("Grote Markt 1, Antwerpen"),
                           Value("4"),
                           Value("SH-9199"),
                           Value("TRANSV"),
                           Value("Transvia Logistics"),
                           Value("Side door"),
                           Value("Waiting time"),
                           Value(type),
                           Value(type == "S" ? "Sample Shipment" : "Customer Shipment"),
                           Value(masterCode)});
}

struct Toolbar : ::testing::Test
{
    void SetUp() override
    {
        ShipmentList::Options o;
        // The return lines must be among the options before the list is built, since the
        // constructor is what takes them.
        o.extraSql << ReturnLines;
        s = std::make_unique<ShipmentList>(o);
        ASSERT_TRUE(s->t.isReady());
        // Eleven rows, the two return lines included. Later tests count on it: an appended line
        // gets index 11 because the existing ones are 0 to 10.
        ASSERT_EQ(s->grid().Rows(), 11);
    }

    // Every opening of both editors, as "editor mode code".
    QStringList openings() const
    {
        QStringList all;
        // The cast gives both elements one pointer type, without which the braced list has no type
        // to deduce. Openings come out by editor, sample first, and not in the order of time; this
        // matters only to a test that opens both.
        for (StandInEditor* e : {static_cast<StandInEditor*>(s->sample), s->customer}) {
            for (const StandInEditor::Opening& o : e->openings)
                all << QStringLiteral("%1 %2 %3")
                           .arg(e == s->customer ? "customer" : "sample", o.mode)
                           .arg(o.code);
        }
        return all;
    }
    void forgetOpenings()
    {
        // The message boxes go too, so that a case in a loop compares just what it caused itself.
        s->sample->openings.clear();
        s->customer->openings.clear();
        s->boxes.clear();
    }
    // The open editor closes without a save.
    void closeEditor()
    {
        for (StandInEditor* e : {static_cast<StandInEditor*>(s->sample), s->customer}) {
            // Asked relative to the list, so the answer does not depend on the window itself being
            // on screen. With no editor open nothing is emitted.
            if (e->isVisibleTo(s->list))
                emit e->EditorClosed();
        }
        // Runs whatever the close has queued, so that the caller looks at a settled list.
        QApplication::processEvents();
    }

    std::unique_ptr<ShipmentList> s;
};

// One toolbar or double click action and what must come of it. The texts are compared whole, so an
// empty one states that nothing opened or that no box was shown.
struct RoleCase
{
    const char* label;
    qint64 line;      // 0: nothing selected
    const char* role; // "dbl" for a double click on the customer cell
    // In the form openings() builds, for example "sample Add 2101"; a second, unwanted opening
    // would add another part after a bar and fail the comparison.
    const char* opened;
    const char* box;
    // Name, address, country and post code handed to the sample editor, joined by bars. Empty
    // stands for four empty presets, "|||", and it is not looked at for the customer editor.
    const char* presets;
};

} // namespace

TEST_F(Toolbar, EveryRoleOnEachKindOfLine)
{
    // The cases run in turn on the same list, so each has to leave it as found. Adding a sample
    // passes the code of the group's master but presets from the selected line: 2102 and 2103 both
    // give "sample Add 2101", the first with Lefèvre's address, the second with De Linde's. The
    // carrier counts as well as the type: 2110 and 2111 are both returns, yet only 2111, whose
    // carrier refuses samples, opens a view on "B".
    const RoleCase cases[] = {
        {"new group", 2102, "A", "customer Add 0", "", ""},
        {"sample into the group of a customer line", 2102, "s", "sample Add 2101", "",
         "Maison Lef\u00E8vre|Rue du Port 4, Deurne|BE|2100"},
        {"sample into the group of a sample line", 2103, "s", "sample Add 2101", "",
         "Tuincentrum De Linde|Kapelstraat 3, Berchem|BE|2600"},
        {"sample into a single sample shipment", 2106, "s", "",
         "#Cannot add sample shipment to single sample shipment.", ""},
        {"sample into a group whose carrier refuses samples", 2105, "s", "",
         "#Carrier for this shipment do not allow sample shipments.", ""},
        {"change a customer shipment", 2101, "B", "customer Update 2101", "", ""},
        {"change a sample shipment", 2103, "B", "sample Update 2103", "", ""},
        {"a refusing carrier's customer shipment is viewed in the sample editor", 2104, "B",
         "sample MoreInfo 2104", "", ""},
        {"delete a customer shipment", 2102, "C", "customer Delete 2102", "", ""},
        {"delete a sample shipment", 2106, "C", "sample Delete 2106", "", ""},
        {"view a customer shipment", 2107, "dbl", "customer MoreInfo 2107", "", ""},
        {"view a refusing carrier's line", 2105, "dbl", "sample MoreInfo 2105", "", ""},
        {"view a sample shipment", 2106, "dbl", "sample MoreInfo 2106", "", ""},
        {"delete another type", 2110, "C", "", "", ""},
        {"change another type of a carrier taking samples", 2110, "B", "", "", ""},
        {"change another type of a refusing carrier", 2111, "B", "sample MoreInfo 2111", "", ""},
        {"view another type of a carrier taking samples", 2110, "dbl", "", "", ""},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.label);
        forgetOpenings();
        s->select(c.line);
        // The roles act on the selection, so a failed select would otherwise show up as a
        // misleading result of the role.
        ASSERT_EQ(s->grid().SelectedCount(), 1);
        if (QString::fromUtf8(c.role) == "dbl")
            s->doubleClick(c.line);
        else
            s->click(QString::fromUtf8(c.role));
        EXPECT_EQ(openings().join('|'), QString::fromUtf8(c.opened));
        EXPECT_EQ(s->boxes.texts().join('|'), QString::fromUtf8(c.box));
        // True when the text has a first character; an empty literal starts with its terminating
        // zero.
        const bool opened = *c.opened;
        if (opened) {
            StandInEditor* editor =
                QString::fromUtf8(c.opened).startsWith("sample") ? s->sample : s->customer;
            const StandInEditor::Opening& o = editor->openings.front();
            EXPECT_TRUE(o.shown);
            EXPECT_EQ(o.day, DemoDay);
            // Editor and list share one place, so the list has to be hidden while an editor is
            // open.
            EXPECT_FALSE(s->listShown());
            if (editor == s->sample)
                EXPECT_EQ(o.presets.join('|'),
                          QString::fromUtf8(c.presets).isEmpty() ? "|||" : QString::fromUtf8(c.presets));
            // Without this the list would stay hidden and the next case would start with an editor
            // still in its place.
            closeEditor();
        }
        // Whenever no editor is open the list is shown and the mode says so.
        EXPECT_TRUE(s->listShown());
        // Checked for refused actions as well: a message such as the one for 2106 must not leave a
        // half-opened editor or a changed mode behind.
        EXPECT_FALSE(s->sample->isVisibleTo(s->list));
        EXPECT_FALSE(s->customer->isVisibleTo(s->list));
        EXPECT_EQ(Shipments::EditMode, "List");
        EXPECT_FALSE(s->list->Busy());
    }
}

TEST_F(Toolbar, WithoutASelectedLineTheRolesAskForOne)
{
    s->grid().DeselectRow();
    ASSERT_EQ(s->grid().SelectedCount(), 0);
    // "A" is left out because it needs no line: it opens with code 0 even when 2102 is selected.
    for (const char* role : {"s", "B", "C"}) {
        SCOPED_TRACE(role);
        forgetOpenings();
        s->click(QString::fromUtf8(role));
        EXPECT_EQ(s->boxes.texts(), QStringList{"#Please select a row."});
        EXPECT_TRUE(openings().isEmpty());
        EXPECT_TRUE(s->listShown());
    }
}

TEST_F(Toolbar, TheMarkerColumnAndABusyListOpenNothing)
{
    // Two double clicks in a row on this column have to leave the row count where it was, and
    // neither may count as a request to view the line.
    s->doubleClick(2101, "MasterDetail");
    s->doubleClick(2101, "MasterDetail");
    EXPECT_TRUE(openings().isEmpty());
    ASSERT_EQ(s->grid().Rows(), 11);

    // A second action while the first opens its editor is ignored.
    s->select(2102);
    s->customer->onInit = [&] {
        emit s->list->tlb_main->Action("C", "E");
        emit s->list->grd_main->DblClick();
    };
    s->click("B");
    EXPECT_EQ(openings(), QStringList{"customer Update 2102"});
}

TEST_F(Toolbar, AddingASampleNeedsTheInsertRight)
{
    ShipmentList::Options o;
    // The user holds the Update right and no Insert right.
    o.extraSql = listRightsOfTester({"Update"});
    ShipmentList u(o);
    EXPECT_FALSE(u.buttonShown("s"));
    u.select(2102);
    // The button is hidden, so the toolbar's signal is emitted directly. This shows that the
    // action itself checks the right and does not lean on the button being out of reach; it ends
    // without an editor and without a message.
    emit u.list->tlb_main->Action("s", "E");
    EXPECT_TRUE(u.sample->openings.empty());
    EXPECT_TRUE(u.boxes.shown().empty());
}

TEST_F(Toolbar, AnotherTableOnlySetsTheModeAndDoesNotPrint)
{
    ShipmentList::Options o;
    // With this table name neither adding role may open an editor, although 2102 would accept both
    // in the usual list.
    o.tableName = QStringLiteral("DC_Other");
    ShipmentList other(o);
    other.select(2102);
    for (const char* role : {"A", "s"}) {
        other.click(QString::fromUtf8(role));
        EXPECT_EQ(Shipments::EditMode, "List") << role;
    }
    EXPECT_TRUE(other.sample->openings.empty());
    EXPECT_TRUE(other.customer->openings.empty());
    other.click("D");
    EXPECT_EQ(other.boxes.texts(), QStringList{"Print not supported"});
}

TEST_F(Toolbar, LeaveAsksTheHostToLogOut)
{
    QSignalSpy exit(s->list, &DC_Sample_lst::ExitRequested);
    s->click("T");
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(Toolbar, AnAddedLineShowsAtOnceAndTheSavedDayWhenTheEditorCloses)
{
    s->click("A");
    ASSERT_EQ(openings(), QStringList{"customer Add 0"});
    // The spy has to exist before the row is reported, or the reload of the totals grid would go
    // unseen.
    QSignalSpy totals(s->list->grd_UOM, &KelGrid::DataLoaded);
    // The editor saved a new group and reports it.
    QString error;
    ASSERT_TRUE(s->t.runSql(
        {"INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
         "MASTER_TRANS_code, TRANS_Order, CUSTN1, Ship_To_Zip_Code, Quantity, UOM_code, Z_last_upd) "
         "VALUES (2120, 'C', 'BRS', 1, '2024-06-05', 2120, 1, 'Stadsbouw Gent', '9000', 4, 'PAL', "
         "'2024-06-05 08:00:00')"},
        &error))
        << error.toStdString();
    emit s->customer->RowAdded(editRow(2120, "2120/1", 1, "Stadsbouw Gent", "C", 2120));
    const int added = s->rowOf(2120);
    // The reported row is appended behind the eleven existing ones, not sorted in.
    ASSERT_EQ(added, 11);
    EXPECT_EQ(s->shown(added, "CUSTN1"), "Stadsbouw Gent");
    EXPECT_EQ(s->shown(added, "TRUCK_ID"), "2120/1");
    EXPECT_EQ(s->shown(added, "Cost_Comment"), "Waiting time");
    EXPECT_EQ(s->grid().Data(added, Value("Master_TRANS_Code")).toLong(), 2120);
    // What the row does not carry stays empty until the grid reads the day again.
    EXPECT_EQ(s->shown(added, "Ship_To_Zip_Code"), "");
    // Set by the reported row and cleared once the grid has read the day again, here on closing.
    EXPECT_TRUE(s->list->Changed());
    EXPECT_GE(totals.count(), 1);

    emit s->customer->EditorClosed();
    EXPECT_FALSE(s->list->Changed());
    EXPECT_TRUE(s->listShown());
    // The index is looked up anew, as reading the day may put the line elsewhere than at the end.
    const int saved = s->rowOf(2120);
    ASSERT_GE(saved, 0);
    EXPECT_EQ(s->shown(saved, "Ship_To_Zip_Code"), "9000");
    ASSERT_EQ(s->grid().SelectedCount(), 1);
    EXPECT_EQ(s->grid().SelectedKey(0).at(0).toLong(), 2120);
}

TEST_F(Toolbar, AnUpdatedLineIsSelectedAgainInItsColumn)
{
    s->select(2102, "Ship_To_Address");
    // Kept to prove that the reload on closing restores the column along with the line.
    const int column = s->grid().Col();
    s->click("B");
    ASSERT_EQ(openings(), QStringList{"customer Update 2102"});
    QString error;
    // Name and post code both change in the database, but the reported row carries just the name.
    // So the grid must show the new name with the old 2100 at first, and 2140 after the editor
    // closes.
    ASSERT_TRUE(
        s->t.runSql({"UPDATE DC_Transaction SET CUSTN1 = 'Maison Lef\u00E8vre et Fils', Ship_To_Zip_Code = "
                     "'2140' WHERE TRANS_Code = 2102"},
                    &error));
    emit s->customer->RowUpdated(editRow(2102, "2101/2", 0, "Maison Lef\u00E8vre et Fils", "C", 2101));
    EXPECT_EQ(s->shown(s->rowOf(2102), "CUSTN1"), "Maison Lef\u00E8vre et Fils");
    EXPECT_EQ(s->shown(s->rowOf(2102), "Ship_To_Zip_Code"), "2100");
    EXPECT_TRUE(s->list->Changed());

    emit s->customer->EditorClosed();
    EXPECT_EQ(s->shown(s->rowOf(2102), "Ship_To_Zip_Code"), "2140");
    ASSERT_EQ(s->grid().SelectedCount(), 1);
    EXPECT_EQ(s->grid().SelectedKey(0).at(0).toLong(), 2102);
    EXPECT_EQ(s->grid().Col(), column);
}

TEST_F(Toolbar, AfterADeleteTheGridShowsTheRenumberedGroup)
{
    s->select(2103);
    s->click("C");
    ASSERT_EQ(openings(), QStringList{"sample Delete 2103"});
    // The editor deleted the group's master; its other shipments form the group again.
    QString error;
    // The editor was opened on 2103 but the master 2101 is removed. The remaining lines move up by
    // one: 2102 goes from order 2 to 1 and becomes master, 2103 goes from 3 to 2.
    ASSERT_TRUE(s->t.runSql(
        {"DELETE FROM DC_Cost WHERE TRANS_Code = 2101", "DELETE FROM DC_Transaction WHERE TRANS_Code = 2101",
         "UPDATE DC_Transaction SET MASTER_TRANS_code = 2102, TRANS_Order = TRANS_Order - 1 "
         "WHERE MASTER_TRANS_code = 2101"},
        &error))
        << error.toStdString();
    // The deleted line is found by its key although another line is selected.
    s->grid().SearchKey(true, Value(ValueList{Value(2104)}));
    emit s->sample->RowDeleted(Value(ValueList{Value(2101)}));
    // rowOf gives -1 for a key the grid does not hold. The selected 2104 must survive, which it
    // would not if the list removed the current line.
    EXPECT_EQ(s->rowOf(2101), -1);
    EXPECT_GE(s->rowOf(2104), 0);
    EXPECT_TRUE(s->list->Changed());

    emit s->sample->EditorClosed();
    EXPECT_FALSE(s->list->Changed());
    const int master = s->rowOf(2102);
    ASSERT_EQ(master, 0);
    // The reference is made of master code and order, so 2102 changes from "2101/2" to "2102/1"
    // once the day is read again.
    EXPECT_EQ(s->shown(master, "TRUCK_ID"), "2102/1");
    EXPECT_EQ(s->grid().Data(master, Value("IsMaster")).toLong(), 1);
    EXPECT_EQ(s->shown(s->rowOf(2103), "TRUCK_ID"), "2102/2");
}

TEST_F(Toolbar, RefreshReadsTheDayAgain)
{
    // Nothing is written to the database, so the line lives in the grid alone and a fresh read has
    // to drop it.
    emit s->customer->RowAdded(editRow(2199, "2199/1", 1, "Never saved", "C", 2199));
    ASSERT_GE(s->rowOf(2199), 0);
    s->click("F");
    EXPECT_EQ(s->rowOf(2199), -1);
    EXPECT_FALSE(s->list->Changed());
}

TEST(ProgramEditors, BothEditorsOpenInTheListsPlaceAndGiveItBack)
{
    ShipmentList::Options o;
    o.programEditors = true;
    ShipmentList s(o);
    ASSERT_TRUE(s.t.isReady());
    ASSERT_NE(s.list->mo_DC_Customer(), nullptr);
    auto* editor = qobject_cast<DC_Customer*>(s.list->mo_DC_Customer()->widget());
    ASSERT_NE(editor, nullptr);
    // The editor is already initialized and knows its centre before it is first shown.
    EXPECT_TRUE(editor->Initialized());
    EXPECT_EQ(editor->DC_Code(), "BRS");
    EXPECT_FALSE(editor->isVisibleTo(s.list));

    s.select(2102);
    s.click("B");
    EXPECT_EQ(Shipments::EditMode, "Update");
    EXPECT_TRUE(editor->isVisibleTo(s.list));
    EXPECT_FALSE(s.listShown());
    EXPECT_EQ(editor->TRANS_Code(), 2102);
    EXPECT_EQ(editor->ShippingDay(), DemoDay);
    // The editor was given a code, so this name shows that it loaded the record itself.
    EXPECT_EQ(editor->txt_CustName->text(), QString::fromUtf8("Maison Lef\u00E8vre"));
    saveScreenShot(&s.window, QStringLiteral("shipment_list_customer_editor.png"));

    // The editor's quit raises its close event.
    emit editor->EditorClosed();
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisibleTo(s.list));
    EXPECT_TRUE(s.listShown());
    EXPECT_EQ(Shipments::EditMode, "List");

    // A sample shipment added to the line's group opens the sample editor on that master.
    ASSERT_NE(s.list->mo_DC_Sample(), nullptr);
    auto* sample = qobject_cast<DC_Sample*>(s.list->mo_DC_Sample()->widget());
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->Initialized());
    s.select(2102);
    const QString master = s.list->grd_main->SelectedLine(0, Value(QStringLiteral("Master_TRANS_Code"))).toText();
    s.click("s");
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
    EXPECT_EQ(Shipments::EditMode, "Add");
    EXPECT_TRUE(sample->isVisibleTo(s.list));
    EXPECT_FALSE(s.listShown());
    KelComboItem* chosen = sample->cbo_masterTran->SelectedItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Key().toText(), master);
    saveScreenShot(&s.window, QStringLiteral("shipment_list_sample_editor.png"));
    emit sample->EditorClosed();
    QApplication::processEvents();
    EXPECT_TRUE(s.listShown());
    EXPECT_EQ(Shipments::EditMode, "List");
}
