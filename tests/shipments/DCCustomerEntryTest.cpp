// The customer-shipment editor's entry checks as a user meets them while filling a new shipment,
// its time fields with real focus and key events, and its date buttons through the real dialog.

#include "DCCustomerFixture.h"
#include "controls/dates/Dates.h"

#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

const QString filled = QStringLiteral("Value must be filled in");
const QString numeric = QStringLiteral("Value must be a numeric");

// The rows of DC_Transaction, to see that a check writes nothing.
int transactions(CustomerEditor& e)
{
    KelDb other;
    if (!e.t.connect(other))
        return -1;
    // COUNT(*) gives one row even for an empty table, so the value is read without testing for a
    // row.
    const int cursor = other.OpenSQL(QStringLiteral("SELECT COUNT(*) FROM DC_Transaction"));
    const int count = other.GetFields(cursor, Value(0)).toInt();
    other.Close(cursor);
    return count;
}

// The widget or one of its inner parts has the focus.
bool hasFocus(QWidget* w)
{
    // Asks the window for its focus widget, which it remembers even while it isn't the active
    // window. A control made of parts may pass the focus to a child, and isAncestorOf doesn't
    // count the widget itself, hence both tests.
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// A customer editor that starts on an empty new shipment; tests that need a stored one open it
// again with "Update". The check helper runs Control and compares the box and the focus, but
// returns the answer separately, because a message can also come with a passed check.
struct Walk : CustomerEditor
{
    Walk() { open("Add", 0); }
    DC_Customer& d() { return *editor; }
    // The check's answer, its one message and where the focus then is.
    bool check(const QString& message, QWidget* focus)
    {
        // Messages of earlier steps would otherwise be counted with those of this check.
        boxes.clear();
        const bool passed = editor->Control();
        // Lets pending focus events arrive before the focus is compared.
        QApplication::processEvents();
        // An empty message demands that no box at all appears, and a null focus leaves the focus
        // unchecked.
        EXPECT_EQ(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (focus)
            EXPECT_TRUE(hasFocus(focus))
                << "focus on " << s(focused() ? focused()->objectName() : QStringLiteral("nothing"))
                << ", not " << s(focus->objectName());
        return passed;
    }
};

TEST(DCCustomerEntry, ANewShipmentIsRefusedRuleByRuleUntilItIsComplete)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    const int before = transactions(w);
    DC_Customer& d = w.d();

    // Each step fills just the field the last refusal pointed to, so the next refusal reveals the
    // order of the rules. A rule added or moved in Control shifts the steps after it.
    EXPECT_FALSE(w.check(filled, d.cbo_carrier));
    w.pick(d.cbo_carrier, QStringLiteral("TRANSV"));
    EXPECT_FALSE(w.check(filled, d.cbo_Equipement));
    w.pick(d.cbo_Equipement, QStringLiteral("TAUT"));
    EXPECT_FALSE(w.check(filled, d.txt_CustName));
    w.type(d.txt_CustName, QStringLiteral("Tuincentrum Vermeulen"));
    EXPECT_FALSE(w.check(filled, d.txt_ShipAdd));
    w.type(d.txt_ShipAdd, QStringLiteral("Dorpsstraat 1, Hove"));
    EXPECT_FALSE(w.check(filled, d.txt_VeskOrderNb));
    w.type(d.txt_VeskOrderNb, QStringLiteral("SO-50001"));
    // The delivery day came from the centre's days; the quantity is the next to give.
    EXPECT_FALSE(w.check(filled, d.txt_QuantityWeight));
    // The box accepts a lone point as typed text, so it is Control that has to refuse it. The text
    // is left selected and the next typing replaces it.
    w.type(d.txt_QuantityWeight, QStringLiteral("."));
    EXPECT_FALSE(w.check(numeric, d.txt_QuantityWeight)) << "a point alone is no number";
    EXPECT_EQ(d.txt_QuantityWeight->selectedText(), QStringLiteral("."));
    w.type(d.txt_QuantityWeight, QStringLiteral("12"));
    EXPECT_FALSE(w.check(filled, d.cbo_UOM));
    w.pick(d.cbo_UOM, QStringLiteral("PAL"));
    EXPECT_FALSE(w.check(filled, d.cbo_country)) << "the carrier works with a price list";
    w.pick(d.cbo_country, QStringLiteral("BE"));
    EXPECT_FALSE(w.check(filled, d.cbo_postCode));
    w.typePostCode(QStringLiteral("2600"));
    EXPECT_TRUE(w.check(QString(), nullptr));
    // Control ran many times, but the engine was asked once: the truck is only checked after all
    // entry rules have passed.
    EXPECT_EQ(s(w.engine->calls.filter(QStringLiteral("Check")).join(",")), "Check 25 Y");

    EXPECT_EQ(transactions(w), before) << "checks write nothing";
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerEntry, HiddenBoxesRefuseWithoutTakingTheFocus)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    DC_Customer& d = w.d();
    // The stored shipment passes as it is, so each later refusal comes from the one field changed
    // before it.
    EXPECT_TRUE(w.check(QString(), nullptr));

    w.type(d.txt_tranOrder, QStringLiteral("."));
    EXPECT_FALSE(w.check(numeric, d.txt_tranOrder));
    EXPECT_EQ(d.txt_tranOrder->selectedText(), QStringLiteral("."));
    w.type(d.txt_tranOrder, QStringLiteral("1"));

    // Typing here puts the focus in a visible box; the refusals of the hidden boxes must then
    // leave it there.
    w.type(d.txt_COSContact, QStringLiteral("Anja"));
    // Set directly, since a box that isn't shown can't be typed into.
    d.txt_RealQuantity->setText(QStringLiteral("."));
    EXPECT_FALSE(w.check(numeric, d.txt_COSContact)) << "the loaded quantity is never shown";
    d.txt_RealQuantity->setText(QStringLiteral("12"));
    d.txt_paidByCustomer->setText(QStringLiteral("-"));
    EXPECT_FALSE(w.check(numeric, d.txt_COSContact));
    d.txt_paidByCustomer->setText(QStringLiteral("12.5"));
    EXPECT_TRUE(w.check(QString(), nullptr)) << "the currency is there";
    // The amount is still 12.5, and it is the amount that makes the currency necessary; with 0
    // below, the same empty currency passes.
    d.cbo_currency->Clear();
    EXPECT_FALSE(w.check(filled, d.cbo_UOM)) << "the currency's refusal sends the user to the unit";
    d.txt_paidByCustomer->setText(QStringLiteral("0"));
    EXPECT_TRUE(w.check(QString(), nullptr)) << "no freight cost needs no currency";
}

TEST(DCCustomerEntry, ADeliveryBeforeTheShippingDayIsWarnedAndThenRefused)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    DC_Customer& d = w.d();
    ModalSteps steps;
    // Queued before the click, because the dialog is modal and the click doesn't return until it
    // is closed.
    steps.then([](QWidget* modal) {
        auto* dates = qobject_cast<Dates*>(modal);
        ASSERT_NE(dates, nullptr);
        // The list opens on the box's month with its day selected.
        EXPECT_EQ(dates->lst_date->item(0)->text(), QStringLiteral("01/06/2024"));
        EXPECT_EQ(dates->lst_date->currentItem()->text(), QStringLiteral("04/06/2024"));
        // Row 0 is 01/06/2024, so row 1 is 02/06, one day before the shipping day 03/06.
        dates->lst_date->setCurrentRow(1);
        QTest::mouseClick(dates->pic_Save, Qt::LeftButton);
    });
    w.click(d.SSDeliveryDate);
    // Nothing pending proves that the dialog did open and the step ran; without this a dialog that
    // never came would go unnoticed.
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), "02/06/2024") << "the chosen date stays";
    EXPECT_EQ(w.boxes.texts(),
              QStringList{QStringLiteral("The delivery date must be greater\nthan the shipping date")});
    QApplication::processEvents();
    EXPECT_EQ(w.focused(), d.txt_DeliveryDate);
    // The warning at the choice leaves the date in place, and it is Control that stops the save
    // with the same text.
    EXPECT_FALSE(w.check(QStringLiteral("The delivery date must be greater\nthan the shipping date"),
                         d.txt_DeliveryDate));

    // Quitting the dialog changes nothing; a delivery on the shipping day passes.
    steps.then(
        [](QWidget* modal) { QTest::mouseClick(qobject_cast<Dates*>(modal)->pic_quit, Qt::LeftButton); });
    w.boxes.clear();
    w.click(d.SSDeliveryDate);
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), "02/06/2024");
    // The early date is still in the box, yet quitting the dialog doesn't repeat the warning.
    EXPECT_TRUE(w.boxes.shown().empty());
    steps.then([](QWidget* modal) {
        auto* dates = qobject_cast<Dates*>(modal);
        // Row 2 is 03/06, the shipping day itself, the earliest delivery that is accepted.
        dates->lst_date->setCurrentRow(2);
        QTest::mouseClick(dates->pic_Save, Qt::LeftButton);
    });
    w.click(d.SSDeliveryDate);
    EXPECT_EQ(s(d.txt_DeliveryDate->text()), "03/06/2024");
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_TRUE(w.check(QString(), nullptr));
    // Three dialogs were opened, two saved and one quit, and each gave its lock back.
    EXPECT_EQ(d.helpers().lock().count(), 0);
}

TEST(DCCustomerEntry, ANewShippingDayReloadsTheMastersKeepingTheChosenOne)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2002);
    DC_Customer& d = w.d();
    ASSERT_TRUE(d.SSShipDate->isVisible());
    ModalSteps steps;
    steps.then([](QWidget* modal) {
        auto* dates = qobject_cast<Dates*>(modal);
        // Row 3 of the month's list is 04/06/2024.
        dates->lst_date->setCurrentRow(3);
        QTest::mouseClick(dates->pic_Save, Qt::LeftButton);
    });
    w.click(d.SSShipDate);
    EXPECT_EQ(s(d.txt_ShipDate->text()), "04/06/2024");
    EXPECT_EQ(d.ShippingDay(), QDate(2024, 6, 4));
    // The list of masters is asked again with the new day in ISO form and with 2001, the chosen
    // master, as last argument, which is how the choice survives the reload.
    EXPECT_EQ(s(d.cbo_masterTran->Request()),
              "EXEC DC_MasterTrans_cbo_SAMPLE 'BRS', 'TRANSV', 'C', '2024-06-04', 2001");
    EXPECT_EQ(s(CustomerEditor::key(d.cbo_masterTran)), "2001");
    EXPECT_TRUE(w.boxes.shown().empty()) << "a new shipping day is checked at the save";

    // A reset hands back no date: the shipment keeps its day.
    steps.then([](QWidget* modal) {
        auto* dates = qobject_cast<Dates*>(modal);
        QTest::mouseClick(dates->opt_Reset, Qt::LeftButton);
        QTest::mouseClick(dates->pic_Save, Qt::LeftButton);
    });
    w.click(d.SSShipDate);
    EXPECT_EQ(s(d.txt_ShipDate->text()), "04/06/2024");
    EXPECT_EQ(d.ShippingDay(), QDate(2024, 6, 4));
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerEntry, ATruckCheckRefusesAnOverloadOrMixedUnitsAndWarnsOfAnOrderOverload)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    DC_Customer& d = w.d();
    // The two quantities differ so that the message tells which one was used: 40 for the loaded
    // truck, 60 for the ordered quantity.
    w.engine->transportQty = 40;
    w.engine->costQty = 60;

    // Both flags are set, and only the overload is reported; the mixed units come up once it is
    // cleared.
    w.engine->answer.IsOverloaded = true;
    w.engine->answer.IsMixedUOM = true;
    EXPECT_FALSE(w.check(QStringLiteral("Truck is overloaded!!! (40 PAL)"), d.txt_QuantityWeight));
    EXPECT_EQ(w.boxes.shown().front().icon, MessageBox::vbCritical);

    w.engine->answer.IsOverloaded = false;
    EXPECT_FALSE(w.check(QStringLiteral("Mixed UOM!"), d.cbo_UOM));

    w.engine->answer.IsMixedUOM = false;
    w.engine->answer.IsOrderOverloaded = true;
    // The order overload only informs: the box appears and the check still passes.
    EXPECT_TRUE(w.check(QStringLiteral("Ordered qty is overloading the truck! (60 PAL)"), nullptr));
    EXPECT_EQ(w.boxes.shown().front().icon, MessageBox::vbInformation);

    // Without a price list the truck is not asked; with the manual box the destination is.
    w.pick(d.cbo_carrier, QStringLiteral("EXPRS"));
    // Cleared after the carrier is picked, so the record holds only what the check itself asks.
    // The engine's answer still says order overload, and a box would show if it were used.
    w.engine->calls.clear();
    EXPECT_TRUE(w.check(QString(), nullptr));
    EXPECT_TRUE(w.engine->calls.filter(QStringLiteral("Check")).isEmpty());
    w.click(d.chk_manualPrice);
    EXPECT_FALSE(w.check(filled, d.cbo_country));
}

// ---- Time fields -----------------------------------------------------------------------------------

struct TimeCase
{
    const char* label;
    // The object name by which the test finds the box in the editor.
    const char* field;
    const char* typed;
    const char* left;    // the text once the user tabbed away
    const char* message; // the refusal, if any
};

// GoogleTest finds this through the namespace of TimeCase and prints the label for a failed case
// in place of the raw bytes.
void PrintTo(const TimeCase& c, std::ostream* out)
{
    *out << c.label;
}

class DCCustomerTime : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(DCCustomerTime, EnteredAsDigitsShownAsHoursAndMinutes)
{
    const TimeCase& c = GetParam();
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    auto* box = w.editor->findChild<QLineEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(box, nullptr);
    // Focus by the tab key selects the whole text of the box, so the keys that follow replace the
    // stored time.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w.focused(), box);
    EXPECT_EQ(box->selectedText(), box->text()) << "entering selects the digits";
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    // Only what leaving the box reports should be counted.
    w.boxes.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    if (*c.message) {
        EXPECT_EQ(w.boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(w.focused(), box) << "a refused entry keeps the focus";
        EXPECT_EQ(s(box->text()), c.left);
        EXPECT_EQ(box->selectedText(), box->text()) << "and shows the entry selected";
    } else {
        EXPECT_TRUE(w.boxes.shown().empty());
        EXPECT_NE(w.focused(), box);
        EXPECT_EQ(s(box->text()), c.left);
    }
    // Holds after a refusal as well as after an accepted time.
    EXPECT_EQ(w.editor->helpers().lock().count(), 0);
}

// Hours run to 23 and minutes to 59, so 2359 passes while 2400 and 1260 fail. A colon may be
// typed, but four digits are needed: 930 is refused and not read as 09:30. A letter gets the
// message about numbers, whereas a point gets past that test and fails on the format.
INSTANTIATE_TEST_SUITE_P(
    Entries, DCCustomerTime,
    ::testing::Values(
        TimeCase{"planned start", "txt_LoadPlanStartTime", "0930", "09:30", ""},
        TimeCase{"planned end typed with a colon", "txt_LoadPlanEndTime", "09:30", "09:30", ""},
        TimeCase{"arrival at the last minute", "txt_ArrivalTime", "2359", "23:59", ""},
        TimeCase{"start at hour 24", "txt_LoadStartTime", "2400", "2400", "Wrong time format !"},
        TimeCase{"end at minute 60", "txt_LoadEndTime", "1260", "1260", "Wrong time format !"},
        TimeCase{"three digits", "txt_ArrivalTime", "930", "930", "Wrong time format !"},
        TimeCase{"a letter", "txt_ArrivalTime", "9h30", "9h30", "Only numeric field is valid !"},
        TimeCase{"a point", "txt_ArrivalTime", "09.3", "09.3", "Wrong time format !"}),
    CaseLabel());

// The cases above run under the suite name Entries/DCCustomerTime, so this plain test can use the
// same name without a clash.
TEST(DCCustomerTime, LeftEmptyTheFieldAsksAgainAndAStoredTimeShowsItsDigitsOnEntering)
{
    Walk w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    QLineEdit* box = w.editor->txt_ArrivalTime;
    EXPECT_EQ(s(box->text()), "0745") << "as stored until the user enters the field";
    box->setFocus(Qt::TabFocusReason);
    // The tab focus selected the whole text, so one Delete empties the box.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    // Once entered, the field can't be left empty with the tab key, even though nothing else was
    // typed.
    EXPECT_EQ(w.boxes.texts(), QStringList{QStringLiteral("Wrong time format !")});
    EXPECT_EQ(w.focused(), box);

    QTest::keyClicks(box, QStringLiteral("0745"));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s(box->text()), "07:45");
    // Entering again takes the colon out, so the user always edits bare digits.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s(box->text()), "0745");
    EXPECT_EQ(box->selectedText(), QStringLiteral("0745"));
    // The statement gets the four digits in quotes, the same form the box showed when the shipment
    // was opened.
    QString sql = QStringLiteral("$Load_Arrival_Time$");
    EXPECT_EQ(s(w.editor->Item_ReplacePlaceholders(sql)), "'0745'");
}

} // namespace
