// The customer-shipment editor's set-up, screen texts and edit modes, opened from a test host.

#include "DCCustomerFixture.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// As a std::string a screen text can be compared with a plain literal, and gtest prints it
// readably when the two differ.
std::string s(const QString& text)
{
    return text.toStdString();
}

// A text box the user can type into: not locked.
bool open(const QLineEdit* box)
{
    // Read-only is not the same as disabled: a locked box can still take the focus and have its
    // text copied. Tests on enabling therefore ask isEnabled() instead.
    return !box->isReadOnly();
}

// One row of the table of modes: how the editor is opened, then what the user must find open,
// shown or enabled.
struct ModeCase
{
    const char* label;
    const char* mode;
    // Empty for the ordinary editor. DC_Cust_End turns an update into the entry of schedule and
    // actual quantities.
    const char* table;
    qint64 code;
    const char* caption;
    bool fieldsOpen;   // customer name, order number, carrier
    bool scheduleOpen; // haulier booking, arrival time
    bool realQtyOpen;
    bool shipDateButton;
    bool save;
    bool panelEnabled;
};

// gtest finds this function through the type's namespace and prints the label instead of the bytes
// of the struct.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerMode : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(DCCustomerMode, EnablesShowsAndCaptionsAsTheModeSays)
{
    const ModeCase& c = GetParam();
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    // Must come before open(), because the table name takes part in deciding which fields the mode
    // unlocks.
    e.editor->setTableName(QString::fromLatin1(c.table));
    e.open(c.mode, c.code);
    DC_Customer& d = *e.editor;
    EXPECT_FALSE(e.ended.asked());
    EXPECT_EQ(s(d.lbl_caption->text()), c.caption);

    EXPECT_EQ(open(d.txt_CustName), c.fieldsOpen);
    EXPECT_EQ(open(d.txt_VeskOrderNb), c.fieldsOpen);
    EXPECT_EQ(d.txt_RSRequire->isReadOnly(), !c.fieldsOpen);
    // The truck needs both conditions: in the plain update it is open for 2001, which leads its
    // group, and closed for 2002, which belongs to the group of 2001.
    EXPECT_EQ(d.cbo_Equipement->isEnabled(), c.fieldsOpen && c.code != 2002)
        << "a member of another's group keeps its truck";
    EXPECT_EQ(d.chk_isReturn->isEnabled(), c.fieldsOpen);
    EXPECT_EQ(open(d.txt_HaulierBookNb), c.scheduleOpen);
    EXPECT_EQ(open(d.txt_ArrivalTime), c.scheduleOpen);
    EXPECT_EQ(d.Opt_Yes->isEnabled(), c.scheduleOpen);
    EXPECT_EQ(open(d.txt_RealQuantity), c.realQtyOpen);
    EXPECT_FALSE(open(d.txt_ShipFromDC));
    EXPECT_FALSE(open(d.txt_totalCost));
    EXPECT_FALSE(open(d.txt_totalQty));
    EXPECT_FALSE(open(d.txt_ShipDate)) << "dates change through their buttons only";
    EXPECT_FALSE(open(d.txt_DeliveryDate));
    // isVisibleTo() tells whether the control would show if the editor did, so the answer does not
    // depend on the editor's window being on screen.
    EXPECT_EQ(d.SSShipDate->isVisibleTo(&d), c.shipDateButton);
    EXPECT_EQ(d.spp_save->isVisibleTo(&d), c.save);
    EXPECT_TRUE(d.ssp_quit->isEnabled());
    EXPECT_EQ(d.DCCost1->Enabled(), c.panelEnabled);
    EXPECT_FALSE(d.DCCost1->isVisibleTo(&d)) << "the panel is never shown";
    EXPECT_FALSE(d.txt_RealQuantity->isVisibleTo(&d));
    EXPECT_FALSE(d.txt_paidByCustomer->isVisibleTo(&d));
}

// The two updates of 2001 differ in two flags only: with DC_Cust_End the customer fields close and
// the real quantity opens. Delete closes the fields but keeps the save button, which carries out
// the deletion, while MoreInfo hides that as well.
INSTANTIATE_TEST_SUITE_P(
    Modes, DCCustomerMode,
    ::testing::Values(ModeCase{"Add", "Add", "", 0, "DC transaction - New shipment", true, true, false, false,
                               true, true},
                      ModeCase{"Update", "Update", "", 2001, "DC transaction - Change shipment", true, true,
                               false, true, true, true},
                      ModeCase{"Update of a group member", "Update", "", 2002,
                               "DC transaction - Change shipment", true, true, false, true, true, true},
                      ModeCase{"Update of schedule and actuals", "Update", "DC_Cust_End", 2001,
                               "DC transaction - Change shipment", false, true, true, true, true, true},
                      ModeCase{"Delete", "Delete", "", 2001, "DC transaction - Delete shipment", false, false,
                               false, false, true, false},
                      ModeCase{"MoreInfo", "MoreInfo", "", 2001, "DC transaction", false, false, false, false,
                               false, false}),
    CaseLabel());

// The same editor is taken through three modes in a row, so whatever one mode disables or hides
// has to be set back by the next.
TEST(DCCustomerSetUp, OnlyQuitAndSaveServeADeletionAndOnlyQuitMoreInfo)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Delete", 2001);
    DC_Customer& d = *e.editor;
    EXPECT_TRUE(d.spp_save->isEnabled());
    EXPECT_FALSE(d.cbo_carrier->isEnabled());
    EXPECT_FALSE(d.cbo_masterTran->isEnabled());
    EXPECT_FALSE(d.SSDeliveryDate->isEnabled());
    EXPECT_FALSE(d.chk_manualPrice->isEnabled());
    EXPECT_FALSE(d.Fr_Schedule->isEnabled());
    // Activation places the focus, and each mode has its own target: save for a deletion, quit for
    // MoreInfo.
    d.Form_Activate();
    QApplication::processEvents();
    EXPECT_EQ(e.focused(), d.spp_save);

    e.open("MoreInfo", 2001);
    EXPECT_FALSE(d.spp_save->isVisibleTo(&d));
    EXPECT_TRUE(d.ssp_quit->isEnabled());
    // For viewing, the carrier request ends in NULL, while the update below sends 1 in that place.
    EXPECT_TRUE(d.cbo_carrier->Request().endsWith(QStringLiteral(", NULL"))) << s(d.cbo_carrier->Request());
    d.Form_Activate();
    QApplication::processEvents();
    EXPECT_EQ(e.focused(), d.ssp_quit);

    e.open("Update", 2001);
    EXPECT_EQ(s(d.cbo_carrier->Request()), "EXEC DC_Carrier_lst2 'BRS', 'C','2024-06-03', 1");
    EXPECT_TRUE(d.cbo_carrier->isEnabled()) << "a new mode enables again what the last one disabled";
    // The table name is changed without opening again, so activation has to look at it at that
    // moment to choose the haulier booking as first field.
    d.setTableName(QStringLiteral("DC_Cust_End"));
    d.Form_Activate();
    QApplication::processEvents();
    EXPECT_EQ(e.focused(), d.txt_HaulierBookNb);
}

struct StyleCase
{
    const char* label;
    // Stored as the configuration value: a list whose entries are separated by the two signs ®©.
    const char* value;
    const char* dc;
    bool priceLists;
};

void PrintTo(const StyleCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerPriceListStyle : public ::testing::TestWithParam<StyleCase>
{
};

// The centre must equal a whole entry, upper and lower case included. With the list A1®©B2 the
// centre B2 matches, but b2 and B do not, so neither a search for part of the text nor one that
// ignores case would do.
TEST_P(DCCustomerPriceListStyle, ACentreInTheListWorksWithPriceLists)
{
    const StyleCase& c = GetParam();
    CustomerEditor::Options options;
    options.dcCode = QString::fromLatin1(c.dc);
    // The separator lies outside ASCII, so the value is read as UTF-8; read as Latin-1, each sign
    // would turn into two characters.
    options.extraSql = {QStringLiteral("UPDATE Q_Config SET cfg_value = '%1' WHERE cfg_key = 'DC_PL_STYLE'")
                            .arg(QString::fromUtf8(c.value))};
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    e.open("Add", 0);
    EXPECT_EQ(e.editor->PriceListDC(), c.priceLists);
    EXPECT_EQ(s(e.editor->OrderDataURL()), "https://orders.example.com/orderdata");
}

// The first and the second entry are both tried because one has the separator behind it and the
// other before it. An empty list matches no centre.
INSTANTIATE_TEST_SUITE_P(Entries, DCCustomerPriceListStyle,
                         ::testing::Values(StyleCase{"the second entry", "A1®©B2", "B2", true},
                                           StyleCase{"the first entry", "A1®©B2", "A1", true},
                                           StyleCase{"another case", "A1®©B2", "b2", false},
                                           StyleCase{"part of an entry", "A1®©B2", "B", false},
                                           StyleCase{"one entry of two joined", "A1®©B2", "A1®©B2", false},
                                           StyleCase{"an empty list", "", "B2", false}),
                         CaseLabel());

// The key is removed before the editor opens, and opening has to end in the report and not go on
// with an empty setting. The report's text names the path of calls that led to the failure.
TEST(DCCustomerSetUp, AMissingConfigurationKeyEndsTheOpeningInTheFatalReport)
{
    CustomerEditor::Options options;
    options.extraSql = {QStringLiteral("DELETE FROM Q_Config WHERE cfg_key = 'DC_WEBSERVICE_ORDER_DATA'")};
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    e.open("Add", 0);
    EXPECT_TRUE(e.ended.asked());
    // last() needs at least one text, so an empty list must stop the test here.
    ASSERT_FALSE(e.boxes.texts().isEmpty());
    EXPECT_TRUE(e.boxes.texts().last().contains(QStringLiteral("InitControl®Global::Get_Q_Config()")))
        << s(e.boxes.texts().last());
    EXPECT_FALSE(e.editor->Busy()) << "the opening clears its busy flag first";
}

// The row for the planned start is stored under a name one letter shorter than its control,
// lbl_LoadPlanStartTim. The test changes that row and adds a second under the full name, so the
// label shows which of the two is used.
TEST(DCCustomerSetUp, TheScreenTextsNameTheControlsWithOneRowACharacterShort)
{
    CustomerEditor::Options options;
    options.extraSql = {
        QStringLiteral("UPDATE Screen_Constants SET LOCAL_TEXT = 'Planned start' WHERE Screen_Name = "
                       "'mtnc_DC_Customer' AND Language_Code = 'E' AND FIELD_NAME = 'lbl_LoadPlanStartTim'"),
        QStringLiteral(
            "INSERT INTO Screen_Constants (Screen_Name, Language_Code, FIELD_NAME, LOCAL_TEXT, "
            "Csts_Order) VALUES ('mtnc_DC_Customer', 'E', 'lbl_LoadPlanStartTime', 'Not this one', 99)")};
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    // The texts are read without calling open(), so they must be in place once the fixture has
    // been built.
    DC_Customer& d = *e.editor;
    EXPECT_EQ(s(d.lbl_LoadPlanStartTime->text()), "Planned start");
    EXPECT_EQ(s(d.lbl_UOM->text()), "UOM");
    EXPECT_EQ(s(d.Fr_Schedule->title()), "Schedule");
    EXPECT_EQ(s(d.chk_manualPrice->text()), "Manual country/zip");
    EXPECT_EQ(s(d.chk_isReturn->text()), "#Is return") << "not translated";
    EXPECT_EQ(s(d.lbl_totalCost->text()), "Total cost");
    EXPECT_EQ(s(d.Title()), "DC transaction");
}

TEST(DCCustomerSetUp, ASecondSetUpDoesNothingAndTheReleaseEndsTheInitialisedState)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2001);
    DC_Customer& d = *e.editor;
    const QString unitRequest = d.cbo_UOM->Request();
    // Makes sure the remembered request is a real one; two empty texts would also be equal and
    // prove nothing.
    ASSERT_TRUE(unitRequest.startsWith(QStringLiteral("EXEC DC_PriceListUOM_cbo ")));
    EXPECT_TRUE(d.Initialized());
    d.Load_Q_Com();
    EXPECT_EQ(d.cbo_UOM->Request(), unitRequest) << "the set-up did not run again";
    EXPECT_NE(d.Sys(), nullptr);
    EXPECT_NE(d.XmlDoc(), nullptr);
    // The release has to drop the system object as well as the flag, so that a released editor no
    // longer reports itself as ready.
    d.Unload_Q_Com();
    EXPECT_FALSE(d.Initialized());
    EXPECT_EQ(d.Sys(), nullptr);
    EXPECT_FALSE(e.ended.asked());
}

// This test builds the editor by hand because the factory must be in place before the first set-up
// runs.
TEST(DCCustomerSetUp, TheSetUpMakesTheFormulaEvaluatorItIsGiven)
{
    struct Counting : FormulaEvaluator
    {
        void Reset() override {}
        void AddCode(const QString&) override {}
        // A fixed 2 for any formula shows that the answer came from this evaluator.
        double Eval(const QString&) override { return 2; }
    };
    // Locals are destroyed in reverse order, so the boxes and the database outlive the editor,
    // which is given a pointer to the database's connection.
    MessageBox::Script boxes;
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    DC_Customer editor;
    int made = 0;
    editor.setEvaluatorFactory([&] {
        ++made;
        return std::make_unique<Counting>();
    });
    editor.setKelDb(&t.db());
    editor.Load_Q_Com();
    // The second call must not ask the factory again, which the count of 1 confirms.
    editor.Load_Q_Com();
    EXPECT_EQ(made, 1);
    ASSERT_NE(editor.evaluator(), nullptr);
    EXPECT_DOUBLE_EQ(editor.evaluator()->Eval(QStringLiteral("Price")), 2);
    editor.Unload_Q_Com();
    EXPECT_EQ(editor.evaluator(), nullptr);
}

// ---- Screenshots ---------------------------------------------------------------------------------

class DCCustomerScreenshot : public ::testing::TestWithParam<const char*>
{
};

// Each language gets its own pair of pictures, with the language letter in the file name. An empty
// list from screenshot() is the expected result.
TEST_P(DCCustomerScreenshot, AddAndUpdateInTheUsersLanguage)
{
    CustomerEditor::Options options;
    options.language = QString::fromLatin1(GetParam());
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    // The date is fixed, so the picture does not change with the day the test runs.
    e.open("Add", 0, QDate(2024, 6, 4));
    e.pick(e.editor->cbo_carrier, QStringLiteral("NORDF"));
    EXPECT_EQ(e.screenshot(QStringLiteral("DC_Customer_Add_%1.png").arg(options.language)), QStringList());
    // A shipment to Germany with its surcharge, after the user entered the loading times.
    e.open("Update", 2004);
    e.type(e.editor->txt_LoadStartTime, QStringLiteral("1015"));
    // Tab leaves the box as a user would, so the picture is taken after the loading time has been
    // entered and left.
    QTest::keyClick(e.editor->txt_LoadStartTime, Qt::Key_Tab);
    EXPECT_EQ(e.screenshot(QStringLiteral("DC_Customer_Update_%1.png").arg(options.language)), QStringList());
    // A message box during these steps would mean the pictures show an interrupted entry.
    EXPECT_TRUE(e.boxes.shown().empty());
    EXPECT_FALSE(e.ended.asked());
}

INSTANTIATE_TEST_SUITE_P(Languages, DCCustomerScreenshot, ::testing::Values("E", "D", "F"));

} // namespace
