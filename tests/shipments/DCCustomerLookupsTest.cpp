// The customer-shipment editor's dependent lists as the user drives them: carrier, manual
// country/zip, country, post code, master transaction, surcharge, return; the delivery-day default
// and the pallet-calendar check.

#include "DCCustomerFixture.h"
#include "TestHelpers.h"
#include "platform/db/FaultInjectingEngine.h"

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char(',')).toStdString();
}

// A new shipment of the Brissonac centre on 3 June, as the user starts it.
struct NewShipment : CustomerEditor
{
    NewShipment() { open("Add", 0); }
    DC_Customer& d() { return *editor; }
    bool destinationShown()
    {
        return editor->cbo_country->isVisibleTo(editor) && editor->cbo_postCode->isVisibleTo(editor);
    }
};

TEST(DCCustomerLookups, ACarrierWithPriceListsBringsItsCountriesUnitsAndMasters)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    EXPECT_FALSE(e.destinationShown()) << "no carrier yet";
    EXPECT_EQ(e.d().txt_CustName->width(), e.d().txt_ShipAdd->width());

    e.pick(e.d().cbo_carrier, QStringLiteral("TRANSV"));
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_carrier)), "TRANSV");
    EXPECT_TRUE(e.destinationShown());
    EXPECT_EQ(e.d().txt_CustName->width(), e.d().cbo_carrier->width());
    EXPECT_FALSE(e.d().cbo_surcharges->isVisibleTo(e.editor)) << "Transvia offers no surcharges";
    e.d().cbo_country->Load();
    EXPECT_EQ(joined(CustomerEditor::keys(e.d().cbo_country)), "BE,FR,NL");
    e.d().cbo_UOM->Load();
    EXPECT_EQ(joined(CustomerEditor::keys(e.d().cbo_UOM)), "PAL,BOX");
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_UOM)), "") << "two units: the user chooses";
    EXPECT_EQ(s(e.d().cbo_masterTran->Request()),
              "EXEC DC_MasterTrans_cbo_SAMPLE 'BRS', 'TRANSV', 'C', '2024-06-03', NULL");
    e.d().cbo_masterTran->Load();
    EXPECT_EQ(joined(CustomerEditor::keys(e.d().cbo_masterTran)), ",2001");

    // Nordfret has one unit, which is chosen for the user, and surcharges.
    e.pick(e.d().cbo_carrier, QStringLiteral("NORDF"));
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_UOM)), "PAL");
    EXPECT_TRUE(e.d().cbo_surcharges->isVisibleTo(e.editor));
    ASSERT_FALSE(e.engine->ma_TransportLines.empty());
    EXPECT_EQ(e.engine->ma_TransportLines[0].DCPL_Code, 21) << "the new unit's price list prices the line";
    EXPECT_EQ(s(e.engine->ma_TransportLines[0].UOM_code), "PAL");
    EXPECT_EQ(joined(e.engine->calls), "Transport,Surcharge,Total");
    EXPECT_FALSE(e.d().Busy());
    EXPECT_FALSE(e.ended.asked());
}

TEST(DCCustomerLookups, ACarrierWithoutPriceListsOffersEveryUnitAndNoDestination)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("NORDF"));
    e.pick(e.d().cbo_country, QStringLiteral("DE"));
    e.engine->calls.clear();

    e.pick(e.d().cbo_carrier, QStringLiteral("EXPRS"));
    EXPECT_FALSE(e.destinationShown());
    EXPECT_EQ(e.d().cbo_country->Count(), 0);
    EXPECT_EQ(s(e.d().cbo_country->Request()), "");
    EXPECT_EQ(e.d().cbo_postCode->count(), 0);
    EXPECT_EQ(s(e.d().cbo_surcharges->Request()), "");
    EXPECT_EQ(s(e.d().cbo_UOM->Request()), "EXEC DC_UOM_cbo2");
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_UOM)), "PAL") << "the chosen unit stays";
    e.d().cbo_UOM->Load();
    EXPECT_EQ(joined(CustomerEditor::keys(e.d().cbo_UOM)), "PAL,BOX,KG");
    EXPECT_EQ(joined(e.engine->calls), "Transport,Surcharge,Total") << "the unit lost its price list";

    // Ticking the manual box asks every country of the user's language.
    e.click(e.d().chk_manualPrice);
    EXPECT_TRUE(e.d().chk_manualPrice->isChecked());
    EXPECT_TRUE(e.destinationShown());
    EXPECT_EQ(s(e.d().cbo_country->Request()), "EXEC countries_cbo 'E'");
    e.pick(e.d().cbo_country, QStringLiteral("ES"));
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_country)), "ES");
    EXPECT_EQ(e.d().cbo_postCode->count(), 0) << "no price list, no post codes to offer";
}

TEST(DCCustomerLookups, ManualWithPriceListsOffersEveryCountryAndEveryUnit)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("NORDF"));
    e.click(e.d().chk_manualPrice);
    EXPECT_EQ(s(e.d().cbo_country->Request()), "EXEC countries_cbo 'E'");
    EXPECT_EQ(s(e.d().cbo_UOM->Request()), "EXEC DC_PriceListUOM_cbo_all 2, 'C', '2024-06-03','E'");
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_UOM)), "PAL") << "the unit chosen before stays";
}

TEST(DCCustomerLookups, ACountryBringsItsPostCodesAndKeepsATypedOne)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("TRANSV"));
    e.engine->calls.clear();
    e.pick(e.d().cbo_country, QStringLiteral("BE"));
    EXPECT_EQ(joined(CustomerEditor::entries(e.d().cbo_postCode)), "1,2");
    EXPECT_EQ(s(e.d().cbo_postCode->currentText()), "");
    EXPECT_EQ(joined(e.engine->calls), "Transport,Surcharge,Total");

    e.typePostCode(QStringLiteral("2600"));
    e.pick(e.d().cbo_country, QStringLiteral("FR"));
    EXPECT_EQ(joined(CustomerEditor::entries(e.d().cbo_postCode)), "59");
    EXPECT_EQ(s(e.d().cbo_postCode->currentText()), "2600") << "a typed post code stays for the new country";

    // A post code chosen from the list belongs to its country.
    e.d().cbo_postCode->setCurrentIndex(0);
    ASSERT_EQ(s(e.d().cbo_postCode->currentText()), "59");
    e.pick(e.d().cbo_country, QStringLiteral("NL"));
    EXPECT_EQ(joined(CustomerEditor::entries(e.d().cbo_postCode)), "10");
    EXPECT_EQ(s(e.d().cbo_postCode->currentText()), "");
}

TEST(DCCustomerLookups, ADestinationWithAPostCodeProposesItsDefaultSurcharge)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("NORDF"));
    e.pick(e.d().cbo_country, QStringLiteral("BE"));
    EXPECT_EQ(e.d().cbo_surcharges->Count(), 0) << "without a post code the surcharge list stays empty";

    e.typePostCode(QStringLiteral("50667"));
    e.pick(e.d().cbo_country, QStringLiteral("DE"));
    EXPECT_EQ(s(e.d().cbo_postCode->currentText()), "50667");
    EXPECT_EQ(s(e.d().cbo_surcharges->Request()),
              "EXEC DC_PriceListSurcharge_cbo 2, 'C', '2024-06-03', 'DE', '50667', 'E'");
    EXPECT_EQ(s(CustomerEditor::key(e.d().cbo_surcharges)), "TAIL");
    EXPECT_EQ(joined(CustomerEditor::keys(e.d().cbo_surcharges)), ",ADR,TAIL");

    e.engine->calls.clear();
    e.pick(e.d().cbo_surcharges, QStringLiteral("ADR"));
    EXPECT_EQ(joined(e.engine->calls), "Surcharge,Total");
    QString sql = QStringLiteral("$DCS_Code$,$DCS_DCPLL_Code$,$DCS_quantity$");
    EXPECT_EQ(s(e.d().Item_ReplacePlaceholders(sql)), "'ADR',210,1");
}

TEST(DCCustomerLookups, AMasterGivesItsGroupsFieldsAndLocksCarrierAndTruck)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("TRANSV"));
    e.engine->calls.clear();
    e.pick(e.d().cbo_masterTran, QStringLiteral("2001"));
    DC_Customer& d = e.d();
    EXPECT_EQ(s(d.txt_tranOrder->text()), "2") << "after the master";
    EXPECT_EQ(s(d.txt_COSContact->text()), "Anja");
    EXPECT_EQ(s(d.txt_TrailerNb->text()), "TR-55");
    EXPECT_EQ(s(d.txt_HaulierBookNb->text()), "HB-301");
    EXPECT_EQ(s(d.txt_LoadBy->text()), "Karel");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_carrier)), "TRANSV");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_Equipement)), "TAUT");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_UOM)), "PAL");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_currency)), "EUR");
    EXPECT_TRUE(d.Opt_No->isChecked());
    EXPECT_FALSE(d.cbo_carrier->isEnabled());
    EXPECT_FALSE(d.cbo_Equipement->isEnabled());
    EXPECT_EQ(joined(e.engine->calls), "Init 0 2001 11,Transport,Surcharge,Total");
    ASSERT_FALSE(e.engine->ma_TransportLines.empty());
    EXPECT_EQ(e.engine->ma_TransportLines[0].DCPL_Code, 11);

    // Leaving the group: the order starts again and the carrier is the user's.
    e.pick(d.cbo_masterTran, QString());
    EXPECT_EQ(s(d.txt_tranOrder->text()), "1");
    EXPECT_TRUE(d.cbo_carrier->isEnabled());
    EXPECT_TRUE(d.cbo_Equipement->isEnabled());
    EXPECT_FALSE(d.Busy());
}

TEST(DCCustomerLookups, TheReturnBoxPricesAgainWithoutTheLock)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.click(e.d().chk_isReturn);
    EXPECT_TRUE(e.d().chk_isReturn->isChecked());
    EXPECT_EQ(joined(e.engine->calls), "Transport,Surcharge,Total");
    EXPECT_EQ(e.d().helpers().lock().count(), 0);
}

TEST(DCCustomerLookups, AFailingListRequestEndsTheChainInTheFatalReport)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("TRANSV"));
    e.t.db().faultSeam().failMatching(QStringLiteral("DC_PriceListZipCode_cbo"), 50000);
    e.pick(e.d().cbo_country, QStringLiteral("BE"));
    EXPECT_TRUE(e.ended.asked());
    ASSERT_FALSE(e.boxes.texts().isEmpty());
    EXPECT_TRUE(e.boxes.texts().last().contains(
        QStringLiteral("cbo_country_ComboItemSelected®Global::RefreshZIPInfo®Global::FillPostCombo®")))
        << s(e.boxes.texts().last());
    EXPECT_FALSE(e.d().Busy());
    EXPECT_EQ(e.d().helpers().lock().count(), 0);
}

TEST(DCCustomerLookups, PostCodesFillInTheOrderReturnedWithTheGivenText)
{
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.d().FillPostCombo(2, QDate(2024, 6, 3), QStringLiteral("BE"), QStringLiteral("2 600"));
    EXPECT_EQ(joined(CustomerEditor::entries(e.d().cbo_postCode)), "2,20");
    EXPECT_EQ(s(e.d().cbo_postCode->currentText()), "2 600");
    e.d().FillPostCombo(2, QDate(2023, 6, 3), QStringLiteral("BE"), QString());
    EXPECT_EQ(e.d().cbo_postCode->count(), 0) << "no price list on that day";
}

TEST(DCCustomerLookups, TheDeliveryDayOfACentreWithAQuoteInItsCode)
{
    CustomerEditor::Options options;
    options.dcCode = QStringLiteral("B'R");
    options.extraSql = {
        QStringLiteral("INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES ('B''R', 'Quoted')"),
        QStringLiteral("INSERT INTO DC_AddDay (DC_Code, AddDay_Type, DaysToAdd) VALUES ('B''R', "
                       "'Customer', 3)")};
    CustomerEditor e(options);
    ASSERT_TRUE(e.t.isReady());
    e.open("Add", 0, QDate(2024, 12, 30));
    EXPECT_FALSE(e.ended.asked());
    EXPECT_EQ(s(e.editor->txt_DeliveryDate->text()), "02/01/2025");
}

// ---- The pallet-calendar check -------------------------------------------------------------------

struct CalendarCase
{
    const char* label;
    const char* unit;
    const char* quantity;
    int answer;
    bool asked;
    bool result;
};

void PrintTo(const CalendarCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerCalendar : public ::testing::TestWithParam<CalendarCase>
{
};

// The centre's 3 June holds 26 pallets of a limit of 40.
TEST_P(DCCustomerCalendar, TooManyPalletsAskForConfirmation)
{
    const CalendarCase& c = GetParam();
    // The day is read as day, month and year in any locale.
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    NewShipment e;
    ASSERT_TRUE(e.t.isReady());
    e.pick(e.d().cbo_carrier, QStringLiteral("TRANSV"));
    e.pick(e.d().cbo_UOM, QString::fromLatin1(c.unit));
    e.d().txt_QuantityWeight->setText(QString::fromLatin1(c.quantity));
    e.boxes.clear();
    e.boxes.answer(c.answer);
    e.d().spp_save->setFocus();
    EXPECT_EQ(e.d().ControlOver(), c.result);
    if (c.asked) {
        ASSERT_EQ(e.boxes.shown().size(), 1u);
        const MessageBox::Shown& box = e.boxes.shown().front();
        EXPECT_EQ(s(box.text), "Customer Calendar Max pallets exceeded !\nConfirm ?");
        EXPECT_EQ(s(box.title), "Over Load");
        EXPECT_EQ(box.buttons, MessageBox::vbYesNo);
        EXPECT_EQ(box.icon, MessageBox::vbQuestion);
    } else {
        EXPECT_TRUE(e.boxes.shown().empty());
    }
    QApplication::processEvents();
    EXPECT_EQ(e.focused(), c.result ? static_cast<QWidget*>(e.d().spp_save) : e.d().ssp_quit);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, DCCustomerCalendar,
    ::testing::Values(CalendarCase{"30 pallets refused", "PAL", "30", MessageBox::vbNo, true, false},
                      CalendarCase{"30 pallets confirmed", "PAL", "30", MessageBox::vbYes, true, true},
                      CalendarCase{"14 pallets fit", "PAL", "14", MessageBox::vbNo, false, true},
                      CalendarCase{"boxes are no pallets", "BOX", "300", MessageBox::vbNo, false, true}),
    CaseLabel());

} // namespace
