/*
 * Drives the cost panel against a test database with clicks, typed text and row selection, and
 * checks grid marks, colours, totals, message boxes and the signal sent for an accepted change.
 * Tests build their panel from the options made by transaction, and the cases that need other
 * rights or data pass their own SQL there. The panel expects an order: a row is selected before
 * pic_Upd or pic_Del, which open the edit frame, and pic_Valid then applies it or refuses. Boxes
 * and signals pile up over a test, so a check on the whole list needs a clear before it.
 */
#include "DCCostFixture.h"
#include "TestOutput.h"
#include "controls/grid/KelComboItem.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramEnd.h"
#include "shared/ScreenHelpers.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

// Column key of the amount in the grid. Data under this key gives the number, while the cell text
// can be empty for a line saved without an amount.
const QString Amount = QStringLiteral("DC_Cost");

// The default grants all three rights, because a button without its right is hidden and could not
// be clicked. An extraSql passed by a test replaces these grants instead of adding to them, so it
// has to bring the rights that test needs.
CostPanel::Options transaction(qint64 code,
                               QStringList extraSql = rightsOfTester({"INSERT", "UPDATE", "DELETE"}))
{
    CostPanel::Options options;
    options.transCode = code;
    options.extraSql = std::move(extraSql);
    return options;
}

// Transaction 2004 has a transport, a drop-off and a surcharge line, and no manual line.
TEST(DCCostPanel, TheManualLineIsAddedChangedAndDeletedWithItsMarksAndColours)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    ASSERT_EQ(p.grid().Rows(), 3);
    EXPECT_FALSE(p.panel->frame->isVisible());

    p.click(p.panel->pic_Add);
    EXPECT_TRUE(p.panel->frame->isVisible());
    EXPECT_EQ(p.panel->Mode(), QStringLiteral("Add"));
    EXPECT_FALSE(p.panel->cbo_costType->isEnabled()) << "the cost type is never the user's to choose";
    EXPECT_EQ(p.panel->cbo_costType->SelectedItem()->Key().toText(), QStringLiteral("M"));
    EXPECT_EQ(p.panel->cbo_currency->SelectedItem()->Key().toText(), QStringLiteral("EUR"));
    p.type(p.panel->txt_Amount, QStringLiteral("12.5"));
    p.type(p.panel->txt_comment, QStringLiteral("Waiting time"));
    p.click(p.panel->pic_Valid);
    EXPECT_TRUE(p.boxes.shown().empty());
    EXPECT_FALSE(p.panel->frame->isVisible());
    ASSERT_GE(p.rowOf(QStringLiteral("M")), 0);
    // "A" marks a line added but not stored, "U" a changed stored line and "D" a stored line to be
    // deleted; a row without a pending change has an empty mark.
    EXPECT_EQ(p.mark(QStringLiteral("M")), QStringLiteral("A"));
    EXPECT_EQ(p.colour(QStringLiteral("M")), CostLines::AddedColour);
    EXPECT_EQ(p.cell(p.rowOf(QStringLiteral("M")), "DCC_Desc"), QStringLiteral("Manual cost"));
    // A line that has not been stored yet starts with concurrency 0.
    EXPECT_EQ(p.cell(p.rowOf(QStringLiteral("M")), "iConcurrency"), QStringLiteral("0"));
    // One accepted frame sends one signal, carrying the frame's mode, the cost type key and the
    // amount as a number. The spy is not cleared in this test, so the later steps are found at
    // index 1 and 2.
    ASSERT_EQ(p.spy->count(), 1);
    EXPECT_EQ(p.spy->at(0), (QVariantList{QStringLiteral("Add"), QStringLiteral("M"), 12.5}));
    EXPECT_DOUBLE_EQ(p.panel->ManualCost(), 12.5);

    // Changing a new line keeps it new.
    p.select(QStringLiteral("M"));
    p.click(p.panel->pic_Upd);
    EXPECT_EQ(p.panel->Mode(), QStringLiteral("Update"));
    EXPECT_EQ(p.panel->txt_comment->text(), QStringLiteral("Waiting time"));
    p.type(p.panel->txt_Amount, QStringLiteral("20"));
    p.click(p.panel->pic_Valid);
    EXPECT_EQ(p.mark(QStringLiteral("M")), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(p.grid().Data(p.rowOf(QStringLiteral("M")), Value(Amount)).toDouble(), 20);
    // The signal follows the frame's mode and the mark follows the row's state, so an update of a
    // new line sends "Update" while the row keeps "A".
    EXPECT_EQ(p.spy->at(1), (QVariantList{QStringLiteral("Update"), QStringLiteral("M"), 20.0}));

    // Deleting a new line takes its row away at once.
    p.select(QStringLiteral("M"));
    p.click(p.panel->pic_Del);
    // In delete mode the amount is locked but the comment can still be written.
    EXPECT_FALSE(p.panel->txt_Amount->isEnabled());
    EXPECT_TRUE(p.panel->txt_comment->isEnabled());
    p.click(p.panel->pic_Valid);
    // rowOf gives -1 when the grid has no line of the type.
    EXPECT_EQ(p.rowOf(QStringLiteral("M")), -1);
    EXPECT_EQ(p.spy->at(2).at(0), QVariant(QStringLiteral("Delete")));

    // A loaded line of any type may be deleted, and only marked.
    p.select(QStringLiteral("T"));
    p.click(p.panel->pic_Del);
    p.click(p.panel->pic_Valid);
    EXPECT_EQ(p.mark(QStringLiteral("T")), QStringLiteral("D"));
    EXPECT_EQ(p.colour(QStringLiteral("T")), CostLines::DeletedColour);
    EXPECT_DOUBLE_EQ(p.panel->TransportCost(), 25) << "the deleted transport line counts no more";

    p.select(QStringLiteral("S"));
    p.click(p.panel->pic_Upd);
    // No box was cleared since the panel opened, so the first text being this one also shows that
    // the earlier steps raised none. value(0) gives an empty string for an empty list, which fails
    // the check without a crash.
    EXPECT_EQ(p.boxes.texts().value(0),
              QStringLiteral("Only Manual cost can be updated,\r\n Please, first select "
                             "a record with manual cost."));
    EXPECT_FALSE(p.panel->frame->isVisible());
    // The refusal leaves the handler early, and the pointer must be back to the default on that
    // way too.
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// Transaction 2001 has a stored manual line.
TEST(DCCostPanel, AStoredManualLineIsChangedNotAddedTwice)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    const QString exists = QStringLiteral("Manual cost already exists. Pleasee update existing line.");
    p.click(p.panel->pic_Add);
    EXPECT_EQ(p.boxes.texts(), QStringList{exists});
    EXPECT_FALSE(p.panel->frame->isVisible());

    p.select(QStringLiteral("M"));
    p.click(p.panel->pic_Del);
    p.click(p.panel->pic_Valid);
    EXPECT_EQ(p.mark(QStringLiteral("M")), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(p.panel->ManualCost(), 0);
    EXPECT_EQ(p.panel->Cost_Comment(), QString()) << "the comment of a deleted line is gone too";
    // The next check compares the whole list of texts, which would still hold the box of the first
    // refusal.
    p.boxes.clear();
    p.click(p.panel->pic_Add);
    EXPECT_EQ(p.boxes.texts(), QStringList{exists}) << "a manual line marked for deletion still exists";

    p.select(QStringLiteral("M"));
    p.click(p.panel->pic_Upd);
    // The marked row kept its values: ManualCost fell to 0 because deleted lines are not counted,
    // yet the frame opens with 40.
    EXPECT_EQ(p.panel->txt_Amount->text(), QStringLiteral("40"));
    p.click(p.panel->pic_Valid);
    // Validating an update takes the deletion back. The mark goes from "D" to "U" although no
    // field was altered, and the comment counts again.
    EXPECT_EQ(p.mark(QStringLiteral("M")), QStringLiteral("U"));
    EXPECT_EQ(p.colour(QStringLiteral("M")), CostLines::UpdatedColour);
    EXPECT_EQ(p.panel->Cost_Comment(), QStringLiteral("Waiting time at the customer"));
}

// One amount typed into the frame and its outcome. A case with a box text is refused and its sent
// value is not read; an accepted case gives in sent the amount the signal must carry.
struct FrameCase
{
    const char* label;
    const char* amount;
    const char* box; // empty: accepted
    double sent;
};

// One panel serves all cases, so each must end with the frame closed and no manual line left, as
// pic_Add refuses while one exists.
TEST(DCCostPanel, TheFrameChecksTheAmount)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    // Two rules are tried: the size, where 555555 itself is still allowed, and the form, which
    // takes a minus only in front, a single point and no comma. An empty amount is valid.
    const FrameCase cases[] = {
        {"the limit passes", "555555", "", 555555},
        {"above the limit", "555555.01", "Amount too big", 0},
        {"a minus alone", "-", "Only numeric field is valid ", 0},
        {"a point alone", ".", "Only numeric field is valid ", 0},
        {"a decimal comma", "12,5", "Only numeric field is valid ", 0},
        {"two points", "1.2.3", "Only numeric field is valid ", 0},
        {"a minus after a digit", "12-", "Only numeric field is valid ", 0},
        {"negative with a point", "-12.5", "", -12.5},
        {"empty", "", "", 0},
    };
    for (const FrameCase& c : cases) {
        p.boxes.clear();
        p.spy->clear();
        p.click(p.panel->pic_Add);
        ASSERT_TRUE(p.panel->frame->isVisible()) << c.label;
        p.type(p.panel->txt_Amount, QString::fromUtf8(c.amount));
        p.click(p.panel->pic_Valid);
        if (*c.box) {
            EXPECT_EQ(p.boxes.texts(), QStringList{QString::fromUtf8(c.box)}) << c.label;
            // A refused amount keeps the frame open with the focus in its field, and no row is
            // added.
            EXPECT_TRUE(p.panel->frame->isVisible()) << c.label;
            EXPECT_EQ(p.rowOf(QStringLiteral("M")), -1) << c.label;
            EXPECT_TRUE(p.panel->txt_Amount->hasFocus()) << c.label;
            // Leaves the refused frame without adding a line, so the next case can open it afresh.
            p.click(p.panel->pic_quit);
        } else {
            EXPECT_TRUE(p.boxes.shown().empty()) << c.label;
            ASSERT_EQ(p.spy->count(), 1) << c.label;
            EXPECT_DOUBLE_EQ(p.spy->at(0).at(2).toDouble(), c.sent) << c.label;
            // An empty amount is sent as 0 but stays empty in the grid. For "" both sides are
            // true, for "555555" both are false, so an empty amount is not turned into a stored
            // zero.
            EXPECT_EQ(p.cell(p.rowOf(QStringLiteral("M")), "DC_Cost").isEmpty(), !*c.amount) << c.label;
            // Takes the new line away again; otherwise the next pic_Add would meet an existing
            // manual line.
            p.panel->DeleteCostLine(QStringLiteral("M"));
        }
        EXPECT_EQ(MousePointer::current(), MousePointer::Default) << c.label;
    }
}

// The login's own row in Currencies_Users wins over the shipments' default. With neither, nothing
// is proposed and the line cannot be validated.
TEST(DCCostPanel, TheLoginsDefaultCurrencyIsProposed)
{
    const struct
    {
        const char* label;
        const char* sql;
        const char* proposed; // empty: none
    } cases[] = {
        {"the shipments' default", "", "EUR"},
        {"the login's own", "INSERT INTO Currencies_Users (Login_Name, CURR_Code) VALUES ('%1', 'USD')",
         "USD"},
        {"none at all", "UPDATE Currencies SET CURR_DC_Default = 0", ""},
    };
    for (const auto& c : cases) {
        // The list replaces the default grants of transaction, so the right to insert comes first
        // and the case's statement is added to it.
        QStringList sql = rightsOfTester({"INSERT"});
        if (*c.sql)
            sql << QString::fromUtf8(c.sql).arg(TestDatabase::user());
        CostPanel p(transaction(2004, sql));
        ASSERT_TRUE(p.t.isReady());
        p.click(p.panel->pic_Add);
        // SelectedItem is null when no currency is chosen, so it is tested before its key is read.
        KelComboItem* chosen = p.panel->cbo_currency->SelectedItem();
        EXPECT_EQ(chosen ? chosen->Key().toText() : QString(), QString::fromUtf8(c.proposed)) << c.label;
        if (chosen)
            continue;
        // The amount is left empty, which the frame accepts, so the refusal can only come from the
        // missing currency.
        p.click(p.panel->pic_Valid);
        EXPECT_EQ(p.boxes.texts(),
                  QStringList{QStringLiteral("No currency is selected, select one before validation.")})
            << c.label;
        EXPECT_EQ(p.rowOf(QStringLiteral("M")), -1) << c.label;
    }
}

TEST(DCCostPanel, DeletingALineWithLinksAsksFirst)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    // No comes first because it leaves the line unmarked, and the second round can then use the
    // same line.
    for (const int answer : {MessageBox::vbNo, MessageBox::vbYes}) {
        p.boxes.clear();
        p.select(QStringLiteral("T"));
        p.click(p.panel->pic_Del);
        // An entry put straight into the list, once the frame is open, is enough to raise the
        // question.
        p.panel->lv_emails->addItem(QStringLiteral("4711.EML"));
        // The answer has to be waiting before the click, since the box is raised and answered
        // while the click is handled.
        p.boxes.answer(answer);
        p.click(p.panel->pic_Valid);
        EXPECT_EQ(p.boxes.texts(),
                  QStringList{QStringLiteral("Are you sure to remove the Cost including the links?")});
        EXPECT_EQ(p.mark(QStringLiteral("T")), answer == MessageBox::vbYes ? QStringLiteral("D") : QString());
        EXPECT_EQ(MousePointer::current(), MousePointer::Default);
        // After a No the frame is closed by hand so that the next round starts from the grid.
        if (answer == MessageBox::vbNo)
            p.click(p.panel->pic_quit);
    }
}

// The rights are the SQL statements that grant them; the three flags tell which buttons must then
// be visible.
struct RightsCase
{
    const char* label;
    QStringList rights;
    bool add, update, remove;
};

// Each case opens a panel of its own, because the grants are part of the options it is built from.
TEST(DCCostPanel, TheButtonsFollowTheRights)
{
    const RightsCase cases[] = {
        {"no right", {}, false, false, false},
        {"insert only", rightsOfTester({"INSERT"}), true, false, false},
        {"every right, stored in any case", rightsOfTester({"insert", "Update", "DELETE"}), true, true, true},
    };
    for (const RightsCase& c : cases) {
        CostPanel p(transaction(2004, c.rights));
        ASSERT_TRUE(p.t.isReady());
        EXPECT_EQ(p.panel->pic_Add->isVisible(), c.add) << c.label;
        EXPECT_EQ(p.panel->pic_Upd->isVisible(), c.update) << c.label;
        EXPECT_EQ(p.panel->pic_Del->isVisible(), c.remove) << c.label;
    }
}

TEST(DCCostPanel, NothingSelectedNothingToChange)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    // No row is selected when the panel opens, so both buttons meet the same refusal before any
    // frame is shown.
    for (QPushButton* button : {p.panel->pic_Upd, p.panel->pic_Del}) {
        p.boxes.clear();
        p.click(button);
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Please, first select a record.")});
        EXPECT_FALSE(p.panel->frame->isVisible());
    }
}

// The host enables the panel as one control: its buttons follow, the grid stays readable.
TEST(DCCostPanel, EnablingThePanelEnablesItsButtons)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    const ScreenHelpers editor(ScreenHelpers::customerEditor());
    editor.EnableControl(p.panel, false);
    EXPECT_FALSE(p.panel->Enabled());
    EXPECT_FALSE(p.panel->pic_Add->isEnabled() || p.panel->pic_Upd->isEnabled() ||
                 p.panel->pic_Del->isEnabled());
    // Qt disables the children of a disabled widget, which would lock the grid too. The panel
    // therefore keeps its own Enabled state, now false, while isEnabled of the widget stays true.
    EXPECT_TRUE(p.panel->isEnabled());
    EXPECT_TRUE(p.grid().isEnabled());
    editor.EnableControl(p.panel, true);
    EXPECT_TRUE(p.panel->Enabled());
}

// Language codes reach the panel's requests as quoted literals.
TEST(DCCostPanel, ALanguageWithAQuoteFindsNoTextsAndBreaksNothing)
{
    CostPanel::Options options = transaction(2004);
    // Inside an SQL literal the quote must be doubled, so E' has to arrive as 'E'''. Unescaped, it
    // would end the literal early and the request would fail with a box.
    options.language = QStringLiteral("E'");
    CostPanel p(options);
    ASSERT_TRUE(p.t.isReady());
    EXPECT_TRUE(p.boxes.shown().empty()) << p.boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(p.grid().Rows(), 3);
    EXPECT_EQ(p.cell(p.rowOf(QStringLiteral("T")), "DCC_Desc"), QStringLiteral("Transport cost"))
        << "the cost type's own name stands in";
    EXPECT_EQ(p.panel->lbl_Amount->text(), QStringLiteral("Amount"));
    p.click(p.panel->pic_Add);
    EXPECT_EQ(p.panel->cbo_currency->Count(), 3) << "the currencies under their own names";
    EXPECT_EQ(p.panel->cbo_currency->Text(), QStringLiteral("Euro"));
}

// A failure inside a handler ends in the fatal report: the log line under "DC_Cost", the box, the end.
TEST(DCCostPanel, AFailingHandlerMakesTheFatalReport)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    // Set after the panel has loaded, so the opening succeeds and the failure strikes the request
    // made by the click on pic_Add.
    p.t.db().faultSeam().failMatching(QStringLiteral("currencies_sel1"), 50000, QStringLiteral("refused"));
    // Must exist before the click: it records that the program's end was asked for, and the test
    // can go on to check the report.
    ProgramEnd::Observer end;
    p.click(p.panel->pic_Add);
    EXPECT_TRUE(end.asked());
    ASSERT_EQ(p.boxes.shown().size(), 1u);
    // After the message comes the path of the failure, from the click handler inwards to the SQL
    // that failed, its parts joined by the sign U+00AE.
    EXPECT_TRUE(p.boxes.texts().front().startsWith(QStringLiteral(
        "Error occured, please contact IT. Application will now shutdown.\r\npic_add_Click\u00AEGlobal::"
        "Maintenance_Init\u00AEGlobal::OpenSQLSafe\u00AESQL : EXEC currencies_sel1 ")))
        << p.boxes.texts().front().toStdString();
    // The log is read on a second connection, apart from the one that carries the injected fault.
    KelDb other;
    ASSERT_TRUE(p.t.connect(other));
    const int cursor = other.OpenSQL(QStringLiteral("SELECT Log_Message, Log_App FROM Q_Log"));
    ASSERT_EQ(other.RowCount(cursor), 1);
    // The log line carries 666 as its number, not the 50000 given to the injected fault.
    EXPECT_TRUE(
        other.GetFields(cursor, Value(0)).toText().startsWith(QStringLiteral("DC_Cost exception. Nr:666,")));
    EXPECT_TRUE(other.GetFields(cursor, Value(1)).toText().startsWith(QStringLiteral("DC_Cost ")));
    other.Close(cursor);
}

// The combo box events the shipment screens rely on: a search that selects raises
// ComboItemSelected as a user's choice does; clearing and loading the list raise none.
TEST(DCCostPanel, ComboBoxEventsAreThoseTheScreensRelyOn)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    KelCombobox& combo = *p.panel->cbo_currency;
    // The count runs on through the whole test: 0 after the first Load, 1 after SearchItem, and
    // still 1 after the second Load and Clear.
    QSignalSpy selected(&combo, &KelCombobox::ComboItemSelected);
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(selected.count(), 0) << "Load";
    // The search ignores case: "usd" selects the item whose key is USD.
    EXPECT_TRUE(combo.SearchItem(Value(QStringLiteral("usd")), Value(0), -1, true));
    EXPECT_EQ(selected.count(), 1) << "SearchItem";
    EXPECT_EQ(combo.SelectedItem()->Key().toText(), QStringLiteral("USD"));
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(combo.SelectedItem()->Key().toText(), QStringLiteral("USD")) << "a load selects the key again";
    combo.Clear();
    EXPECT_EQ(selected.count(), 1) << "Load and Clear";
}

// The panel shown on its own, with its three kinds of pending change, and with its edit frame open.
TEST(DCCostPanel, Screenshots)
{
    for (const char* language : {"E", "D", "F"}) {
        CostPanel::Options options = transaction(2001);
        options.language = QString::fromUtf8(language);
        CostPanel p(options);
        ASSERT_TRUE(p.t.isReady());
        p.panel->setPartialCost(375.5);
        // The panel's own methods change lines without the frame. UpdateCostLine reaches the
        // surcharge line, which pic_Upd refuses to a user.
        p.panel->DeleteCostLine(QStringLiteral("T"));
        p.panel->UpdateCostLine(QStringLiteral("S"), 1290, 30, QStringLiteral("EUR"));
        p.select(QStringLiteral("M"));
        p.click(p.panel->pic_Upd);
        p.type(p.panel->txt_Amount, QStringLiteral("45.5"));
        p.click(p.panel->pic_Valid);
        p.grid().DeselectRow();
        QApplication::processEvents();
        const QString suffix = QStringLiteral("_%1.png").arg(QString::fromUtf8(language));
        ASSERT_TRUE(p.window.grab().save(testOutputFile(QStringLiteral("dccost_lines") + suffix)));

        // Selected again because DeselectRow left no row, and pic_Upd would only answer with a
        // box.
        p.select(QStringLiteral("M"));
        p.click(p.panel->pic_Upd);
        ASSERT_TRUE(p.window.grab().save(testOutputFile(QStringLiteral("dccost_frame") + suffix)));
        // Nothing clears the boxes in this round, so the check covers each step since the panel
        // opened.
        EXPECT_TRUE(p.boxes.shown().empty()) << language;
    }
}

} // namespace
