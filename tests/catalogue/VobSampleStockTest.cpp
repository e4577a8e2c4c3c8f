/*
 * Works the stock rows of a sample's detail as a stock manager and compares the screen with what
 * reaches the database. A test opens a sample for update, changes the row of department 1 through
 * the adjustment or the tick, and then calls Item_StockUpdateDB, which carries the change from the
 * controls to the tables. The stock row and its movements are read back with plain SQL, so the
 * write is checked apart from the form.
 */
#include "CatalogueFixture.h"
#include "VobSampleStockProbe.h"
#include "controls/grid/KelCombobox.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/ui/InputBox.h"

#include <QLineEdit>

#include <QCheckBox>
#include <QPushButton>

namespace {

// The stock manager of department 1 (user 2) edits the sample `code` in English, chosen from the
// list of `listedDepartment` (0: every sample).
class CatalogueStock : public CatalogueFixture
{
protected:
    // The list must be filled before rowOf can find the sample, and the row chosen before the
    // switch to the update state. ASSERT_ macros return from the enclosing function, so the helper
    // has to be void, and a failed one ends the helper, not the test.
    void openForUpdate(long code, long listedDepartment = 1, const QStringList& extraSql = {})
    {
        makeDatabase(extraSql);
        ASSERT_TRUE(open(2, QStringLiteral("HKELLER"), QStringLiteral("E")));
        probe().FillSampleGrid(listedDepartment);
        const int row = rowOf(code);
        ASSERT_GE(row, 0);
        chooseRow(row);
        probe().UpdateUI(QStringLiteral("SampleDoc.Upd"));
    }
    VobSampleStockProbe stock() { return VobSampleStockProbe(sample()); }

    // The script has to exist before the click, since the click brings up the prompt that takes
    // its answer. A disabled button ignores mouse clicks, so byHandler calls the handler directly.
    QString clickAdjust(const QString& answer, bool byHandler = false)
    {
        InputBox::Script input({answer});
        if (byHandler)
            stock().adjustHandler(1);
        else
            QTest::mouseClick(stock().adjust(1), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(input.prompts(), QStringList{QStringLiteral("Enter qty to add")});
        return probe().quantity(1)->text();
    }
    // Gives quantity and concurrency token as one text, such as 8/1. The list is empty without a
    // row in department 1, so one comparison also proves the number of rows.
    QStringList stockRow(long code)
    {
        return column(QStringLiteral("SELECT CAST(SD_Qty AS TEXT) || '/' || CAST(iConcurrency AS TEXT) FROM "
                                     "Vob_SampleDoc_Department WHERE SD_code = %1 AND SDP_Code = 1")
                          .arg(code));
    }
    QStringList movements(long code)
    {
        return column(QStringLiteral("SELECT CAST(Tran_Qty AS TEXT) || '/' || CAST(Tran_Total AS TEXT) FROM "
                                     "Vob_SampleDoc_Transaction WHERE SD_code = %1 AND AC_code IS NULL "
                                     "ORDER BY Tran_Code")
                          .arg(code));
    }
};

// Sample 1002 holds 8 in department 1, minimum 10, maximum 200.
TEST_F(CatalogueStock, TheAdjustmentButtonAddsTheAnswerAndWarns)
{
    openForUpdate(1002);
    ASSERT_TRUE(stock().adjust(1)->isEnabled());
    struct Case {
        const char* answer;
        const char* quantity;
        QStringList boxes;
    };
    // Each answer is added to 8: 10 gives 18, and -8 gives 0, below the minimum of 10. With -20
    // the sum would be -12, so the 8 stays, and being below 10 itself it brings the second box.
    // 1.5 and the empty answer leave 8 without that warning.
    const Case cases[] = {
        {"10", "18", {}},
        {"-8", "0", {QStringLiteral("Warning: Quantity is less than Min.")}},
        {"-20", "8",
         {QStringLiteral("Total quantity can\u2019t be less than 0"), QStringLiteral("Warning: Quantity is less than Min.")}},
        {"1.5", "8", {QStringLiteral("Quantity must be between -99999999 and 99999999.")}},
        {"", "8", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        probe().quantity(1)->setText(QStringLiteral("8"));
        m_boxes.clear();
        EXPECT_EQ(clickAdjust(QString::fromUtf8(c.answer)), QString::fromUtf8(c.quantity));
        EXPECT_EQ(m_boxes.texts(), c.boxes);
        EXPECT_TRUE(probe().department(1)->isChecked());
    }
    EXPECT_EQ(stockRow(1002), QStringList{QStringLiteral("8/1")}) << "the stored stock waits for the save";
}

// Sample 1003 here has no stock row in department 1.
TEST_F(CatalogueStock, CancellingOnAnUntickedRowLeavesItUnticked)
{
    openForUpdate(1003, 0,
                  {QStringLiteral("DELETE FROM Vob_SampleDoc_Department WHERE SD_code = 1003 AND SDP_Code = 1")});
    ASSERT_FALSE(probe().department(1)->isChecked());
    probe().department(1)->setChecked(true);
    probe().department(1)->setChecked(false);
    EXPECT_FALSE(stock().adjust(1)->isEnabled());
    // The null answer stands for a cancelled prompt.
    EXPECT_EQ(clickAdjust(QString(), true), QString());
    EXPECT_FALSE(probe().department(1)->isChecked());
    EXPECT_TRUE(probe().minimum(1)->text().isEmpty());
    EXPECT_TRUE(probe().maximum(1)->text().isEmpty());

    // An answer ticks the row and writes a new stock row with a movement of the whole quantity.
    EXPECT_EQ(clickAdjust(QStringLiteral("12"), true), QStringLiteral("12"));
    EXPECT_TRUE(probe().department(1)->isChecked());
    EXPECT_TRUE(stock().Item_StockUpdateDB(1003));
    EXPECT_EQ(stockRow(1003), QStringList{QStringLiteral("12/1")});
    EXPECT_EQ(movements(1003), QStringList{QStringLiteral("12/12")});
}

// The changed row carries its token: written once, the same token no longer matches, and the
// write reports the conflict without booking a movement.
TEST_F(CatalogueStock, TheStockWriteChecksTheRowsToken)
{
    openForUpdate(1002);
    EXPECT_EQ(clickAdjust(QStringLiteral("10")), QStringLiteral("18"));
    EXPECT_TRUE(stock().Item_StockUpdateDB(1002));
    EXPECT_EQ(stockRow(1002), QStringList{QStringLiteral("18/2")});
    EXPECT_EQ(movements(1002), QStringList{QStringLiteral("10/18")});

    // Nothing is reloaded after the first write, so the form still offers token 1 while the row
    // now holds 2.
    EXPECT_FALSE(stock().Item_StockUpdateDB(1002));
    EXPECT_EQ(stockRow(1002), QStringList{QStringLiteral("18/2")});
    EXPECT_EQ(movements(1002), QStringList{QStringLiteral("10/18")});
}

// Taking the tick away removes the row and books minus the stored quantity, leaving 0.
TEST_F(CatalogueStock, ARemovedRowBooksItsStockOutWithATotalOfZero)
{
    openForUpdate(1002);
    QTest::mouseClick(probe().department(1), Qt::LeftButton);
    ASSERT_FALSE(probe().department(1)->isChecked());
    EXPECT_TRUE(stock().Item_StockUpdateDB(1002));
    EXPECT_TRUE(stockRow(1002).isEmpty());
    EXPECT_EQ(movements(1002), QStringList{QStringLiteral("-8/0")});
}

} // namespace
