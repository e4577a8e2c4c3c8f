// The customer-shipment editor priced by its own transport-cost engine, driven as the user drives
// it: leaving the quantity boxes (real focus changes), choosing a unit, typing or choosing a post
// code, and a cost line changed in the panel; on the demo database.

#include "DCCustomerFixture.h"
#include "TransportTestText.h"

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

std::string s(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

// The editor with the engine it makes itself.
struct Priced : CustomerEditor
{
    Priced()
        : CustomerEditor([] {
              Options o;
              o.engine = false;
              return o;
          }())
    {
    }

    // The user enters the box with the tab key and leaves it with the tab key after typing.
    void enterAndLeave(QLineEdit* box, const char* typed = nullptr)
    {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (typed) {
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QString::fromLatin1(typed));
        }
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QString totalCost() const { return editor->txt_totalCost->text(); }
    QString totalQty() const { return editor->txt_totalQty->text(); }
    QStringList lines() { return panelLines(*editor->DCCost1); }
};

// Transaction 2007 of the demo group 2001: 8 pallets ordered, 7.5 loaded, towards 2600; with 2001
// (12) and 2002 (6) the group is one Transvia truck, which 2001 pays.
TEST(DCCustomerQuantity, LeavingTheBoxUnchangedPricesNothingAgain)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2007);
    EXPECT_EQ(s(w.totalCost()), "250.00") << "the stored total";
    EXPECT_EQ(s(w.totalQty()), "25.5");
    const QStringList before = w.lines();
    w.enterAndLeave(w.editor->txt_QuantityWeight);
    EXPECT_NE(w.focused(), w.editor->txt_QuantityWeight);
    EXPECT_EQ(s(w.totalCost()), "250.00");
    EXPECT_EQ(s(w.lines()), s(before));
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerQuantity, ANewOrderedQuantityPricesTheGroupAndTheRealOneStaysWhenItDiffered)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2007);
    w.enterAndLeave(w.editor->txt_QuantityWeight, "10");
    EXPECT_NE(w.focused(), w.editor->txt_QuantityWeight);
    EXPECT_EQ(s(w.editor->txt_RealQuantity->text()), "7.5");
    // 2001 pays the truck; 2002 and 2007 drop off.
    EXPECT_EQ(s(w.totalCost()), "990.00");
    EXPECT_EQ(s(w.totalQty()), "25.5");
    EXPECT_EQ(s(w.lines()), "T|1101|250|EUR|D\nD|1101|25|EUR|A");
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerQuantity, AnInvalidQuantityKeepsTheFocusWithItsTextSelected)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2007);
    QLineEdit* box = w.editor->txt_QuantityWeight;
    w.enterAndLeave(box, "1.2.3");
    EXPECT_EQ(w.focused(), box);
    EXPECT_EQ(s(box->selectedText()), "1.2.3");
    EXPECT_EQ(s(w.totalCost()), "250.00");
    EXPECT_TRUE(w.boxes.shown().empty());
    // The quit button leaves without validating.
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::mouseClick(w.editor->ssp_quit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(w.focused(), box);
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerQuantity, AnOverloadedTruckKeepsTheFocusInTheBox)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    // 2001 was loaded as ordered: its real quantity follows the ordered one.
    w.open("Update", 2001);
    QLineEdit* box = w.editor->txt_QuantityWeight;
    w.enterAndLeave(box, "40");
    EXPECT_EQ(s(w.editor->txt_RealQuantity->text()), "40");
    EXPECT_EQ(s(w.boxes.texts()), "Truck is overloaded!!! (53.5 PAL)");
    EXPECT_EQ(w.focused(), box);
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerQuantity, TheRealQuantityFollowsTheOrderedOneEvenAfterItWasTyped)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Add", 0);
    QLineEdit* real = w.editor->txt_RealQuantity;
    // The form keeps the real quantity hidden and locked; opened here so the user can type into it.
    real->setVisible(true);
    real->setReadOnly(false);
    w.enterAndLeave(w.editor->txt_QuantityWeight, "5");
    EXPECT_EQ(s(real->text()), "5");
    w.enterAndLeave(real, "3");
    EXPECT_EQ(s(real->text()), "3");
    EXPECT_EQ(s(w.totalQty()), "3");
    w.enterAndLeave(w.editor->txt_QuantityWeight, "7");
    EXPECT_EQ(s(real->text()), "7");
    EXPECT_EQ(s(w.totalQty()), "7");
    EXPECT_TRUE(w.boxes.shown().empty());
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerUnit, AnotherUnitPricesTheGroupAgain)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2001);
    w.pick(w.editor->cbo_UOM, QStringLiteral("BOX"));
    EXPECT_EQ(s(w.boxes.texts()), "Mixed UOM!");
    w.boxes.clear();
    w.pick(w.editor->cbo_UOM, QStringLiteral("PAL"));
    EXPECT_TRUE(w.boxes.shown().empty());
    // 2001 pays the truck of the group.
    EXPECT_EQ(s(w.totalCost()), "990.00");
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerPostCode, ATypedPostCodePricesWhenTheListIsLeftAChosenOneAtOnce)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2007);
    QComboBox* list = w.cbo_postCode();
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(list, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s(w.totalCost()), "250.00") << "left unchanged";

    // Towards 1000 the dearer truck of prefix 1 is the group's: 2007 pays it.
    w.typePostCode(QStringLiteral("1000"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s(w.totalCost()), "1040.00");
    EXPECT_EQ(s(w.lines()), "T|1111|950|EUR|U");

    // Chosen from the list: prefix 2 again, and 2001 pays.
    list->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = list->view();
    const int row = list->findText(QStringLiteral("2"));
    ASSERT_GE(row, 0) << s(CustomerEditor::entries(list).join(","));
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(s(list->currentText()), "2");
    EXPECT_EQ(s(w.totalCost()), "990.00");
    EXPECT_EQ(s(w.lines()), "T|1111|950|EUR|D\nD|1101|25|EUR|A");
    EXPECT_FALSE(w.editor->Busy());
    EXPECT_FALSE(w.ended.asked());
}

TEST(DCCustomerCostLine, AChangedCostLineTotalsTheGroupAgain)
{
    Priced w;
    ASSERT_TRUE(w.t.isReady());
    w.open("Update", 2007);
    emit w.editor->DCCost1->RowUpdated(QStringLiteral("Add"), QStringLiteral("M"), 100);
    EXPECT_EQ(s(w.totalCost()), "1090.00");
    EXPECT_DOUBLE_EQ(w.editor->TotalCostManual(), 140);
    emit w.editor->DCCost1->RowUpdated(QStringLiteral("Delete"), QStringLiteral("M"), 0);
    EXPECT_EQ(s(w.totalCost()), "990.00");
    EXPECT_DOUBLE_EQ(w.editor->TotalCostManual(), 40);
    EXPECT_FALSE(w.ended.asked());
}

} // namespace
