// The customer-shipment editor's record: stored and new transactions loaded into the controls, and
// the controls written into statement templates.

#include "DCCustomerFixture.h"
#include "TestHelpers.h"

namespace {

// Turns Qt text into std::string, so EXPECT_EQ against a literal compares contents rather than
// addresses and a failure prints readable text.
std::string s(const QString& text)
{
    return text.toStdString();
}

// Transaction 2001 is the master of a group of three on the Brissonac centre's 3 June, carried by
// Transvia, whose price lists serve Belgium.
TEST(DCCustomerRecord, AStoredMasterLoadsItsFieldsAndKeepsItsGroup)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    // The host passes 10 June while the row is stored under 3 June, so the day checked below can
    // only be right if the load overrides what the host gave.
    e.open("Update", 2001, QDate(2024, 6, 10));
    DC_Customer& d = *e.editor;
    EXPECT_TRUE(e.boxes.shown().empty()) << s(e.boxes.texts().join(" / "));
    EXPECT_FALSE(e.ended.asked());

    EXPECT_EQ(d.ShippingDay(), QDate(2024, 6, 3)) << "the stored day replaces the host's";
    EXPECT_EQ(s(d.txt_ShipDate->text()), "03/06/2024");
    EXPECT_EQ(s(d.txt_ShipFromDC->text()), "Brissonac");
    EXPECT_EQ(s(d.DC_Code()), "BRS");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_carrier)), "TRANSV");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_Equipement)), "TAUT");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_country)), "BE");
    EXPECT_FALSE(d.chk_manualPrice->isChecked()) << "the carrier's price lists serve Belgium";
    EXPECT_EQ(s(d.cbo_postCode->currentText()), "2000");
    // The list offers 1 and 2 while the edit text is 2000, so the stored post code is checked as
    // free text and the offered entries apart from it.
    EXPECT_EQ(s(CustomerEditor::entries(d.cbo_postCode).join(",")), "1,2");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_UOM)), "PAL");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_currency)), "EUR");
    // A group's master carries its own code as master code, so both the box and MasterTransCode
    // give 2001 here; a member such as 2007 shows 2001 in the same box.
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_masterTran)), "2001");
    EXPECT_EQ(s(d.txt_CustName->text()), "Bouwmarkt Verhoeven");
    EXPECT_EQ(s(d.txt_ShipAdd->text()), "Industrieweg 12, Antwerpen");
    EXPECT_EQ(s(d.txt_VeskOrderNb->text()), "SO-44120");
    EXPECT_EQ(s(d.txt_VeskShipNb->text()), "SH-9001");
    EXPECT_EQ(s(d.cbo_delivery->currentText()), "DL-7001");
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), "04/06/2024");
    EXPECT_EQ(s(d.txt_QuantityWeight->text()), "12");
    EXPECT_EQ(s(d.txt_RealQuantity->text()), "12");
    EXPECT_EQ(s(d.txt_COSContact->text()), "Anja");
    EXPECT_EQ(s(d.txt_RSRequire->toPlainText()), "Unload at gate 3");
    EXPECT_EQ(s(d.txt_HaulierBookNb->text()), "HB-301");
    EXPECT_EQ(s(d.txt_LoadPlanStartTime->text()), "0800");
    EXPECT_EQ(s(d.txt_LoadEndTime->text()), "0850");
    EXPECT_EQ(s(d.txt_TrailerNb->text()), "TR-55");
    EXPECT_EQ(s(d.txt_LoadBy->text()), "Karel");
    EXPECT_EQ(s(d.txt_tranOrder->text()), "1");
    EXPECT_EQ(s(d.txt_paidByCustomer->text()), "0");
    EXPECT_EQ(s(d.txt_totalCost->text()), "415.50");
    // The manual part is held as a number apart from the text box: 40 here, against the 415.50
    // shown as the total.
    EXPECT_DOUBLE_EQ(d.TotalCostManual(), 40);
    EXPECT_EQ(d.Concurrency(), 2);
    EXPECT_EQ(d.MasterTransCode(), 2001);
    EXPECT_TRUE(d.Opt_No->isChecked());
    EXPECT_FALSE(d.chk_isReturn->isChecked());
    // Quantity and real quantity are both stored as 12, so the real one goes on following the
    // other; transaction 2007 below, with 8 and 7.5, is the opposite case.
    EXPECT_TRUE(d.RealQtyFollows());

    EXPECT_FALSE(d.cbo_masterTran->isEnabled()) << "two shipments travel with this master";
    EXPECT_TRUE(d.cbo_carrier->isEnabled()) << "its own master: the carrier stays the user's";
    EXPECT_EQ(d.DCCost1->TransCode(), 2001);
    EXPECT_EQ(d.DCCost1->grd_link->Rows(), 2) << "the panel shows the transaction's cost lines";
}

// Takes the editor through the start-up steps one by one instead of through open, then reads the
// calls the cost engine recorded.
TEST(DCCustomerRecord, ALoadStartsTheGroupsCostsAndPropagatesTheLoadedTotal)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    // The edit mode lives outside the editor and is shared, so it is set here together with the
    // day and the code, all before InitControl starts the load.
    Shipments::EditMode = QStringLiteral("Update");
    e.editor->setShippingDay(QDate(2024, 6, 3));
    e.editor->setTRANS_Code(2001);
    e.editor->setVisible(true);
    // The recorded calls are joined and compared as one string, so a call that is missing,
    // repeated, added or out of order fails the test, as does a changed argument.
    e.editor->InitControl();
    // Group master 2001, price list 11 of the pallets; the stored total has a manual part of 40.
    EXPECT_EQ(s(e.engine->calls.join(" / ")),
              "Init 2001 2001 11 / Check 25 Y / TotalCost / Propagate 0 0 0 40");
}

// One stored transaction, optionally altered by SQL, with the country, manual-price state, unit
// and message boxes that loading it must give.
struct StoredCase
{
    const char* label;
    qint64 code;
    QStringList extraSql;
    // The key expected in the country box; an empty string means that no country could be
    // selected. The unit below works the same way.
    const char* country;
    bool manual;
    const char* unit;
    // Compared as a whole list, so an empty one demands that no box appears and a filled one fixes
    // the texts, their number and their order.
    QStringList messages;
    // Last and defaulted, so that rows can leave it out; only the row for the centre GNT names
    // another one.
    const char* dc = "BRS";
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const StoredCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerFallback : public ::testing::TestWithParam<StoredCase>
{
};

TEST_P(DCCustomerFallback, CountryAndUnitOutsideThePriceLists)
{
    const StoredCase& c = GetParam();
    CustomerEditor::Options options;
    options.extraSql = c.extraSql;
    options.dcCode = QString::fromLatin1(c.dc);
    // The options go in through the constructor, so the extra SQL and the centre must be filled in
    // before this line.
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", c.code);
    EXPECT_EQ(s(CustomerEditor::key(e.editor->cbo_country)), c.country);
    EXPECT_EQ(e.editor->chk_manualPrice->isChecked(), c.manual);
    EXPECT_EQ(s(CustomerEditor::key(e.editor->cbo_UOM)), c.unit);
    EXPECT_EQ(e.boxes.texts(), c.messages);
    EXPECT_FALSE(e.ended.asked());
}

// The argument fills the SET list, for example Ship_To_CT_Code = 'ES'. Unaltered, 2002 loads as BE
// and PAL with the manual price off, so any difference in a row comes from its own update.
const QString update2002 = QStringLiteral("UPDATE DC_Transaction SET %1 WHERE TRANS_Code = 2002");

// The manual price goes on when the price lists lack the country or the unit. A known value they
// lack, ES or KG, stays selected without a message; an unknown one, XX or LTR, leaves the box
// empty and is reported. The exception is ES with LTR: the country has already turned the manual
// price on, so the unknown unit leaves its box empty but raises no message. At GNT, which has no
// price lists, FR and PAL load with the manual price on and no message.
INSTANTIATE_TEST_SUITE_P(
    Loads, DCCustomerFallback,
    ::testing::Values(StoredCase{"a served country", 2002, {}, "BE", false, "PAL", {}},
                      StoredCase{"a country the price lists do not serve",
                                 2002,
                                 {update2002.arg(QStringLiteral("Ship_To_CT_Code = 'ES'"))},
                                 "ES",
                                 true,
                                 "PAL",
                                 {}},
                      StoredCase{"an unknown country",
                                 2002,
                                 {update2002.arg(QStringLiteral("Ship_To_CT_Code = 'XX'"))},
                                 "",
                                 true,
                                 "PAL",
                                 {QStringLiteral("Difficulties to load the country!")}},
                      StoredCase{"a unit the price lists lack",
                                 2002,
                                 {update2002.arg(QStringLiteral("UOM_code = 'KG'"))},
                                 "BE",
                                 true,
                                 "KG",
                                 {}},
                      StoredCase{"an unknown unit",
                                 2002,
                                 {update2002.arg(QStringLiteral("UOM_code = 'LTR'"))},
                                 "BE",
                                 true,
                                 "",
                                 {QStringLiteral("Difficulties to load the UOM!")}},
                      StoredCase{"an unknown unit once manual is checked",
                                 2002,
                                 {update2002.arg(QStringLiteral("Ship_To_CT_Code = 'ES', UOM_code = 'LTR'"))},
                                 "ES",
                                 true,
                                 "",
                                 {}},
                      StoredCase{"a centre without price lists", 2005, {}, "FR", true, "PAL", {}, "GNT"}),
    CaseLabel());

TEST(DCCustomerRecord, AGroupMemberKeepsItsMastersCarrierAndItsOwnRealQuantity)
{
    // Stored decimals come back with a point whatever the user's locale.
    LocaleScope german(QLocale::German, QLocale::Germany);
    // Built after the locale is set, so the load runs under it. German writes 7.5 as 7,5, so
    // formatting by locale would fail the quantity and paid-by-customer checks below.
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2007);
    DC_Customer& d = *e.editor;
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_masterTran)), "2001");
    // The locks are the reverse of the master's: carrier and equipment come from the group and are
    // closed, while the master box stays open so that the member can be moved.
    EXPECT_FALSE(d.cbo_carrier->isEnabled());
    EXPECT_FALSE(d.cbo_Equipement->isEnabled());
    EXPECT_TRUE(d.cbo_masterTran->isEnabled()) << "not the master of its group";
    EXPECT_EQ(s(d.txt_QuantityWeight->text()), "8");
    EXPECT_EQ(s(d.txt_RealQuantity->text()), "7.5");
    EXPECT_FALSE(d.RealQtyFollows()) << "the real quantity was typed apart";
    EXPECT_EQ(s(d.txt_paidByCustomer->text()), "12.5");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_currency)), "USD");
    EXPECT_EQ(s(d.txt_tranOrder->text()), "3");
}

TEST(DCCustomerRecord, AReturnAStandTrailerAndASurchargeLoad)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2004);
    DC_Customer& d = *e.editor;
    EXPECT_TRUE(d.Opt_Yes->isChecked());
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_surcharges)), "TAIL");
    // isVisibleTo asks whether the box would show if the editor did, so the answer does not depend
    // on a window being on screen.
    EXPECT_TRUE(d.cbo_surcharges->isVisibleTo(&d));
    EXPECT_FALSE(d.RealQtyFollows());

    // The same editor is opened again on purpose: the surcharge and the stand trailer left by 2004
    // must give way to the values of 2005, and the surcharge box must hide again.
    e.open("Update", 2005);
    EXPECT_TRUE(d.chk_isReturn->isChecked()) << "Gent receives its own return";
    EXPECT_TRUE(d.Opt_No->isChecked());
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_surcharges)), "");
    EXPECT_FALSE(d.cbo_surcharges->isVisibleTo(&d));
}

// A centre and a login, with the delivery date and currency that a new shipment opened for 4 June
// must start with.
struct NewCase
{
    const char* label;
    const char* dc;
    const char* login;
    const char* delivery;
    const char* currency;
};

void PrintTo(const NewCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerNew : public ::testing::TestWithParam<NewCase>
{
};

TEST_P(DCCustomerNew, StartsWithTheHostsCentreDayAndDefaults)
{
    const NewCase& c = GetParam();
    CustomerEditor::Options options;
    options.dcCode = QString::fromLatin1(c.dc);
    // Made up from the code, for example Centre BRS, so the check on the ship-from box proves that
    // a new shipment shows the name the host gave.
    options.dcName = QStringLiteral("Centre %1").arg(options.dcCode);
    options.login = QString::fromUtf8(c.login);
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    // A new shipment has no code yet, so 0 is passed, and TRANS_Code, the master code and the cost
    // panel's code must all remain 0.
    e.open("Add", 0, QDate(2024, 6, 4));
    DC_Customer& d = *e.editor;
    EXPECT_TRUE(e.boxes.shown().empty()) << s(e.boxes.texts().join(" / "));
    EXPECT_EQ(d.TRANS_Code(), 0);
    EXPECT_EQ(d.txt_ShipFromDC->text(), options.dcName);
    EXPECT_EQ(s(d.txt_ShipDate->text()), "04/06/2024");
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), c.delivery);
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_currency)), c.currency);
    // The five times share one default; the object name in the message tells which box failed.
    for (QLineEdit* time : {d.txt_LoadPlanStartTime, d.txt_LoadPlanEndTime, d.txt_ArrivalTime,
                            d.txt_LoadStartTime, d.txt_LoadEndTime})
        EXPECT_EQ(s(time->text()), "0000") << s(time->objectName());
    EXPECT_EQ(s(d.txt_tranOrder->text()), "1");
    EXPECT_EQ(s(d.txt_paidByCustomer->text()), "0");
    // The real quantity starts as 0 while the quantity starts empty, yet the real one still counts
    // as following, as checked further down.
    EXPECT_EQ(s(d.txt_RealQuantity->text()), "0");
    EXPECT_EQ(s(d.txt_QuantityWeight->text()), "");
    EXPECT_EQ(s(d.txt_CustName->text()), "");
    EXPECT_EQ(s(d.txt_totalCost->text()), "");
    EXPECT_TRUE(d.Opt_No->isChecked());
    EXPECT_FALSE(d.chk_isReturn->isChecked());
    EXPECT_FALSE(d.chk_manualPrice->isChecked());
    EXPECT_EQ(d.cbo_carrier->SelectedItem(), nullptr);
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_masterTran)), "");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_surcharges)), "");
    EXPECT_EQ(d.MasterTransCode(), 0);
    EXPECT_DOUBLE_EQ(d.TotalCostManual(), 0);
    EXPECT_TRUE(d.RealQtyFollows());
    EXPECT_EQ(d.DCCost1->TransCode(), 0);
    EXPECT_EQ(d.DCCost1->grd_link->Rows(), 0);
    EXPECT_TRUE(d.cbo_carrier->isEnabled());
    EXPECT_FALSE(e.ended.asked());
}

// The delivery date is the shipping day plus what the centre adds: 4 June gives 5 June for BRS and
// 4 June for GNT. The currency depends on the login, GBP for jsmith and EUR for the others. The
// last row puts an apostrophe in both names, which would end an SQL literal early unless doubled;
// it expects the same day and EUR.
INSTANTIATE_TEST_SUITE_P(
    Centres, DCCustomerNew,
    ::testing::Values(NewCase{"a centre that adds a day", "BRS", "demo", "05/06/2024", "EUR"},
                      NewCase{"a centre that adds none", "GNT", "demo", "04/06/2024", "EUR"},
                      NewCase{"a login with a default of its own", "BRS", "jsmith", "05/06/2024", "GBP"},
                      NewCase{"quotes in the centre and the login", "O'K", "o'hara", "04/06/2024", "EUR"}),
    CaseLabel());

// Opens 2004 first because it fills boxes that a new shipment leaves empty or at a default, among
// them the surcharge and the stand trailer, then reuses the same editor for the new one.
TEST(DCCustomerRecord, NothingOfTheShipmentOpenedBeforeStaysInANewOne)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2004);
    e.open("Add", 0, QDate(2024, 6, 4));
    DC_Customer& d = *e.editor;
    EXPECT_EQ(s(d.txt_ShipFromDC->text()), "Brissonac");
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), "05/06/2024");
    EXPECT_EQ(d.cbo_carrier->SelectedItem(), nullptr);
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_country)), "");
    EXPECT_EQ(s(d.cbo_postCode->currentText()), "");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_surcharges)), "");
    EXPECT_TRUE(d.Opt_No->isChecked());
    EXPECT_EQ(s(d.txt_LoadPlanStartTime->text()), "0000");
    EXPECT_EQ(s(d.txt_paidByCustomer->text()), "0");
    EXPECT_EQ(s(d.txt_CustName->text()), "");
    EXPECT_EQ(s(d.txt_totalCost->text()), "");
    EXPECT_TRUE(d.RealQtyFollows());
    EXPECT_EQ(d.DCCost1->grd_link->Rows(), 0);
}

// ---- Statement text ------------------------------------------------------------------------------

struct TemplateCase
{
    const char* label;
    // Edits the loaded controls before the replacement; nullptr makes an empty function, which the
    // test skips, leaving transaction 2001 as stored.
    std::function<void(DC_Customer&)> change;
    const char* sql;
    const char* expected;
};

void PrintTo(const TemplateCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerPlaceholders : public ::testing::TestWithParam<TemplateCase>
{
};

TEST_P(DCCustomerPlaceholders, TheControlsBecomeLiterals)
{
    const TemplateCase& c = GetParam();
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2001);
    // The busy state covers only the edits made by the case and is taken off again before the
    // template is filled.
    e.editor->setBusy(true);
    if (c.change)
        c.change(*e.editor);
    e.editor->setBusy(false);
    QString sql = QString::fromUtf8(c.sql);
    // The template is passed by reference and rewritten in place, and the same text is also
    // returned; both results are checked, since a caller may use either.
    const QString returned = e.editor->Item_ReplacePlaceholders(sql);
    EXPECT_EQ(s(sql), c.expected);
    EXPECT_EQ(returned, sql);
}

// The carrier, transaction date and customer freight cost placeholders are replaced wherever they
// occur and in any case; the others only at their first occurrence and in their exact case, so a
// second $CUSTN1$ stays as it is. The carrier becomes its number, 1, not the key TRANSV. Pallets
// equal the quantity when the unit is PAL and are 0 otherwise, as the BOX row shows. The receiving
// centre is NULL unless the shipment is a return, and then it is the editor's own centre.
INSTANTIATE_TEST_SUITE_P(
    Templates, DCCustomerPlaceholders,
    ::testing::Values(
        TemplateCase{
            "the stored transaction", nullptr,
            "EXEC x $DC_CARRIER_Code$,$TRANS_Date$,$MASTER_TRANS_code$,$TRANS_Order$,$Supplier_Name$,"
            "$EQ_code$,$CUSTN1$,$Ship_To_CT_Code$,$Ship_To_Zip_Code$,$Delivery_Date$,$Quantity$,"
            "$Quantity_loaded$,$Palletes$,$UOM_code$,$Stand_Trailer$,$Load_Arrival_Time$,"
            "$CUST_Freight_Cost$,$CUST_FC_Currency$,$Receiving_DC$,$DCS_Code$,$DCS_DCPLL_Code$,"
            "$DCS_quantity$",
            "EXEC x 1,'2024-06-03',2001,1,'Brissonac','TAUT','Bouwmarkt Verhoeven','BE','2000',"
            "'2024-06-04',12,12,12,'PAL','N','0745',0,'EUR',NULL,NULL,NULL,1"},
        TemplateCase{
            "three placeholders everywhere in any case", nullptr,
            "$dc_carrier_code$ $DC_CARRIER_Code$ $trans_date$ $CUST_FREIGHT_COST$ $Cust_Freight_Cost$",
            "1 1 '2024-06-03' 0 0"},
        TemplateCase{"the others once and in their own case", nullptr, "$CUSTN1$ $CUSTN1$ $custn1$",
                     "'Bouwmarkt Verhoeven' $CUSTN1$ $custn1$"},
        TemplateCase{"a name holding a placeholder",
                     [](DC_Customer& d) {
                         // The name itself holds $Remark$. Filling in the name first and then
                         // searching for the remark would hit the copy inside the name, so
                         // inserted text must not be taken for template text. The apostrophe is
                         // doubled to stay inside the literal.
                         d.txt_CustName->setText(QStringLiteral("O'Neil $Remark$"));
                         d.txt_RSRequire->setPlainText(QStringLiteral("rear door"));
                     },
                     "$CUSTN1$,$Remark$", "'O''Neil $Remark$','rear door'"},
        TemplateCase{"times typed with a colon or as digits",
                     [](DC_Customer& d) {
                         // The colon is dropped, so 08:30 and a time typed as 0830 give the same
                         // literal. An emptied time becomes an empty string, unlike a blank post
                         // code, which becomes NULL.
                         d.txt_ArrivalTime->setText(QStringLiteral("08:30"));
                         d.txt_LoadStartTime->setText(QStringLiteral("0915"));
                         d.txt_LoadEndTime->setText(QString());
                     },
                     "$Load_Arrival_Time$,$Load_Starting_Time$,$Load_Ending_Time$", "'0830','0915',''"},
        TemplateCase{"a post code with blanks",
                     [](DC_Customer& d) { d.cbo_postCode->setEditText(QStringLiteral("  4000 ")); },
                     "$Ship_To_Zip_Code$", "'4000'"},
        TemplateCase{"a blank post code",
                     [](DC_Customer& d) { d.cbo_postCode->setEditText(QStringLiteral("   ")); },
                     "$Ship_To_Zip_Code$", "NULL"},
        TemplateCase{"quantities with a comma and empty",
                     [](DC_Customer& d) {
                         // A decimal comma is written with a point, since in SQL a comma would
                         // split the number into two arguments.
                         d.txt_QuantityWeight->setText(QStringLiteral("12,5"));
                         // An empty real quantity gives NULL rather than 0, while the pallets
                         // still come out as 12.5 because they are taken from the quantity above.
                         d.txt_RealQuantity->setText(QString());
                     },
                     "$Quantity$,$Quantity_loaded$,$Palletes$", "12.5,NULL,12.5"},
        TemplateCase{"pallets of another unit",
                     [](DC_Customer& d) { d.SetComboItemValue(d.cbo_UOM, QStringLiteral("BOX")); },
                     "$UOM_code$,$Palletes$", "'BOX',0"},
        TemplateCase{"a return to the own centre", [](DC_Customer& d) { d.chk_isReturn->setChecked(true); },
                     "$Receiving_DC$", "'BRS'"},
        TemplateCase{"a stand trailer", [](DC_Customer& d) { d.Opt_Yes->setChecked(true); },
                     "$Stand_Trailer$", "'Y'"}),
    CaseLabel());

TEST(DCCustomerPlaceholders, AnUnreadableDateFailsTheReplacementWithTheEditorsName)
{
    CustomerEditor e;
    ASSERT_TRUE(e.t.isReady());
    e.open("Update", 2001);
    e.editor->setBusy(true);
    e.editor->txt_DeliveryDate->setText(QStringLiteral("soon"));
    QString sql = QStringLiteral("$Delivery_Date$");
    // The lambda runs inside raised, which hands back the error for inspection. Only the start of
    // its source is compared, so whatever follows the method name may vary.
    const KelError error = raised([&] { e.editor->Item_ReplacePlaceholders(sql); });
    EXPECT_TRUE(error.source().startsWith(QStringLiteral("Global::DC_Customer.Item_ReplacePlaceholders")))
        << s(error.source());
    // The unreadable date is still in its box here, so this passes only if a control is converted
    // when the template asks for it.
    QString other = QStringLiteral("$CUSTN1$");
    EXPECT_EQ(s(e.editor->Item_ReplacePlaceholders(other)), "'Bouwmarkt Verhoeven'")
        << "a template without the date is not touched by it";
}

} // namespace
