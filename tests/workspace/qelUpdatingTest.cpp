/*
 * Drives the editing of outstanding actions through the real controls and compares the database,
 * the boxes and the screen afterwards. A test logs a user in, shows an action, enters the update
 * mode, types quantities, status or comment, and clicks save, cancel or delete. A save by the
 * stock department first checks stock and earlier movements, may ask a question, then writes
 * within one transaction and warns of low stock after the commit. Tokens read with the action
 * guard against changes by others, and a save that does not go through has to leave the data
 * untouched and the screen unlocked.
 */
#include "SaveFixture.h"

#include "controls/tree/KelTreeView.h"
#include "shared/Globals.h"
#include "workspace/TabStrip.h"

namespace {

using UpdateSave = SaveFixture;

const QString CrLf = QStringLiteral("\r\n");
// The line break at the end belongs to the text: a message sent with an empty extra line still
// gets one.
const QString SaveFailed =
    QStringLiteral("An error occurred during this manipulation, please contact your IT support.\r\n");

// ---- The update mode ------------------------------------------------------------------------------

// The update picture offers only the shown outstanding action raised for the user; the mode lets
// the status be chosen, and its cancel brings back the comment and the token of the grid's row
// while the lines keep what was typed.
TEST_F(UpdateSave, UpdateModeAndItsCancel)
{
    setUpAs("HKELLER");
    // The handler is called directly, because its own refusals are under test here; further down
    // the picture itself is clicked.
    probe().upd_Click();
    EXPECT_EQ(m_boxes.texts(), QStringList{"#Please select a row."}) << "no row is selected yet";
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);

    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    m_boxes.clear();
    // Only the grid's row is changed, not the database, so the refusal shows that the check reads
    // the row on screen. The right name is put back before the mode is entered.
    w().grd_detail()->setSelectedLine(0, Value("ACT_raisedFor"), Value("MDUBOIS"));
    probe().upd_Click();
    EXPECT_EQ(m_boxes.texts(), QStringList{"#Action is not raised for logged user."});
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    w().grd_detail()->setSelectedLine(0, Value("ACT_raisedFor"), Value("HKELLER"));

    // Kept from before the mode is entered, as the text that the cancel must bring back.
    const QString shownComment = comment()->toPlainText();
    m_boxes.clear();
    click(w().upd());
    ASSERT_EQ(w().editorMode(), qel::EditorMode::Update);
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(w().cb_status()->isEnabled());
    // Status 2 is the outstanding one, and the mode starts with it chosen. A save without another
    // choice therefore keeps the action outstanding.
    EXPECT_EQ(w().cb_status()->currentData().toString(), QStringLiteral("\u00AE\u00A92"));
    EXPECT_EQ(commentColour(), QColor(192, 255, 255));
    EXPECT_FALSE(shown(w().chk_QEL())) << "raised by DEMO, not by the user";
    EXPECT_TRUE(shown(w().cmd_Update_QTY()));
    EXPECT_FALSE(shown(w().btn_addSample()));
    EXPECT_FALSE(w().cbo_actionType()->isEnabled());
    // With the grid disabled the selected row cannot change during the edit. The cancel depends on
    // that, since it reads the token back from this row.
    EXPECT_FALSE(w().grd_detail()->isEnabled());

    setComment(QStringLiteral("typed and thrown away"));
    typeSent(rowOf(QStringLiteral("1004")), QStringLiteral("4"));
    // 7 is put into the grid alone and differs from the token the action was loaded with, so
    // finding it after the cancel proves where the cancel reads from.
    w().grd_detail()->setCurrentLine(Value("iConcurrency"), Value(7));
    click(w().quit_upd());
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_EQ(comment()->toPlainText(), shownComment);
    EXPECT_EQ(commentColour(), windowColour());
    EXPECT_EQ(w().Concurrency(), 7) << "the token is read again from the grid";
    EXPECT_EQ(lines()->Data(rowOf(QStringLiteral("1004")), Value("ASD_qty_sent")).toText(),
              QStringLiteral("4"));
    // The line also keeps its U in MTNC together with the typed quantity; the cancel resets
    // neither.
    EXPECT_EQ(lines()->Data(rowOf(QStringLiteral("1004")), Value("MTNC")).toText(), QStringLiteral("U"));
    EXPECT_EQ(w().dtText(0), QStringLiteral("1001"));
    // Outside the update mode no status is chosen at all.
    EXPECT_EQ(w().cb_status()->currentIndex(), -1);
    EXPECT_TRUE(shown(w().upd()));

    // On the tab of all actions nothing happens.
    QTest::mouseClick(w().tw_tab(), Qt::LeftButton, {}, w().tw_tab()->tabRect(0).center());
    // The tab change has to be handled before the action is looked up, otherwise the look-up could
    // still work on the former tab.
    QApplication::processEvents();
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    ASSERT_EQ(w().dtText(0), QStringLiteral("1001"));
    m_boxes.clear();
    probe().upd_Click();
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// ---- Completing without and with the stock --------------------------------------------------------

// A user without a stock department completes an action: no movement list, stock check or
// movement; the action is counted and leaves the outstanding list.
TEST_F(UpdateSave, WithoutStockDepartmentTheActionIsJustCompleted)
{
    setUpAs("DEMO");
    // The whole stock table is kept as text, so a change to any sample or department would show,
    // not just to those of this action.
    const QString stockBefore =
        rows(QStringLiteral("SELECT SD_code, SDP_Code, SD_Qty FROM Vob_SampleDoc_Department "
                            "ORDER BY SD_code, SDP_Code"))
            .join('|');
    updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1017"));
    chooseStatus(1);
    setComment(QStringLiteral("Sent by courier"));
    // Recording starts after the action is on screen and the fields are filled, so the requests
    // looked at below are those of the save.
    record();
    click(w().valid_upd());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    // Status 1 is the completed one. The action stays raised for DEMO, and its token goes from 1
    // to 2 with the save.
    EXPECT_EQ(
        first(QStringLiteral("SELECT as_code, ACT_raisedFor, z_last_upd_user, iConcurrency FROM Vob_Action "
                             "WHERE AC_code = '1017'")),
        QStringLiteral("1|DEMO|DEMO|2"));
    EXPECT_EQ(first(QStringLiteral("SELECT MEM_Text FROM Vob_Memo WHERE AC_code = '1017'")),
              QStringLiteral("Sent by courier"));
    const QStringList sent = requests();
    // The names of the movement list, the stock table and the movement table all hold this text,
    // so one filter covers the check, the booking and the list.
    EXPECT_TRUE(sent.filter(QStringLiteral("Vob_SampleDoc_")).isEmpty()) << sent.join('|').toStdString();
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_SampleDoc_Transaction")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SD_code, SDP_Code, SD_Qty FROM Vob_SampleDoc_Department "
                                  "ORDER BY SD_code, SDP_Code"))
                  .join('|'),
              stockBefore);
    EXPECT_EQ(w().CompletedCount(), 1);
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_FALSE(gridColumn("AC_code").contains(QStringLiteral("1017")));
    EXPECT_GT(w().grd_detail()->Rows(), 0);
    EXPECT_EQ(probe().lockCount(), 0);
    EXPECT_EQ(m_loggedOut, 0);
}

// The last outstanding action of a node takes the node along: the editor is emptied and hidden,
// the grid takes the whole height and the tree is read again.
TEST_F(UpdateSave, TheLastActionOfANodeTakesTheNodeAlong)
{
    setUpAs("HKELLER");
    updateAction(QStringLiteral("Central Europe"), QStringLiteral("Poland"), QStringLiteral("1012"));
    typeSent(0, QStringLiteral("1"));
    chooseStatus(1);
    // The number of tree requests so far; it must have grown after the save, since the node is to
    // disappear.
    const qsizetype loads = m_treeRequests.size();
    click(w().valid_upd());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(w().CompletedCount(), 1);
    EXPECT_EQ(w().grd_detail()->Rows(), 0);
    EXPECT_EQ(w().dtText(0), QString());
    // The editor's lines are emptied as well as hidden, so nothing of the completed action is left
    // behind the enlarged grid.
    EXPECT_EQ(lines()->Rows(), 0);
    EXPECT_FALSE(shown(w().fr_detail()));
    EXPECT_NEAR(w().grd_detail()->Height(), 9650, 15);
    EXPECT_TRUE(shown(w().grd_detail()));
    EXPECT_GT(m_treeRequests.size(), loads) << "the tree is read again";
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_EQ(probe().lockCount(), 0);
}

// The stock department's completion of action 1001 (lines 1001: 2 asked, 1004: 5 asked,
// 1008: 1 asked; department 1 holds 120, 600 and 75): the checks, the question, and what the
// answer writes.
struct StockCase
{
    const char* label;
    QStringList extraSql;
    // The quantities sent of the lines 1001, 1004 and 1008.
    const char* sent[3];
    // Queued in order for the boxes that ask. The low stock warning needs none: "short stock
    // completed" queues one answer and expects two boxes.
    std::vector<int> answers;
    QStringList boxes;
    // Movements of the action after the save: sample, change, total.
    QStringList movements;
    // Status and raised-for of the action after the save.
    const char* action;
    int completed;
    // Shown after a completion or a sending back; Update when the save was refused or given up, so
    // that the user can go on editing.
    qel::EditorMode mode;
    // Makes the request for the action's earlier movements fail during the save.
    bool failList = false;
};

TEST_F(UpdateSave, TheStockDepartmentChecksAndBooksEveryLine)
{
    const QString leaflet = QStringLiteral("Leaflet: pitched roofs");
    const QString clips = QStringLiteral("Storm clips (box of 50)");
    const QString question =
        QStringLiteral("Some warnings detected! Do you want to send the action back to the "
                       "requestor?\r\n");
    const QString notOnStock = CrLf + QStringLiteral("Requested qty is not on the stock. (") + leaflet + ")";
    // The leading # belongs to a default text, which is shown when the message table holds none
    // for that number.
    const QString notAllSent =
        CrLf + QStringLiteral("#Requested qty is not equal to qty sent. (") + leaflet + ")";
    // 5 leaflets are asked and 3 are left. Sending 3 is possible, but the request is not covered,
    // so the user is asked.
    const QString fewLeaflets =
        QStringLiteral("UPDATE Vob_SampleDoc_Department SET SD_Qty = 3 WHERE SD_code = 1004 "
                       "AND SDP_Code = 1");
    // Books 5 of the 600 leaflets beforehand but leaves the stock row at 600. A save with 7 sent
    // therefore books only the missing 2, and its total is 600 - 2 = 598, not 593.
    const QString postedFive = QStringLiteral(
        "INSERT INTO Vob_SampleDoc_Transaction (AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, U_Code, "
        "Tran_Date) VALUES ('1001', 1004, 1, -5, 595, 2, '2024-04-01 10:00:00')");
    // The quantity named is the one after the booking: 3 in stock less 3 sent leaves 0.
    const QString lowLeaflets =
        QStringLiteral("Stock (Central stock Harlund) quantity (0) of item Leaflet: pitched "
                       "roofs is less than Min (100).");
    const QString warning = QStringLiteral("Warning!\r\n");
    // Each total is the department's stock less the quantity sent: 120 - 2 = 118, 3 - 3 = 0 and 75
    // - 1 = 74.
    const QStringList completedLines{"1001|-2|118", "1004|-3|0", "1008|-1|74"};
    // Yes sends the action back to DEMO with status 2, No completes it, and Cancel or a failed box
    // keeps the mode with nothing written. Some findings refuse the save without asking: with 7
    // sent, 5 posted and 1 in stock, the remaining 2 exceed the stock. A line with 0 sent gives
    // two warning lines and, once completed, no movement.
    const StockCase cases[] = {
        {"everything sent",
         {},
         {"2", "5", "1"},
         {},
         {},
         {"1001|-2|118", "1004|-5|595", "1008|-1|74"},
         "1|HKELLER",
         1,
         qel::EditorMode::Shown},
        {"short stock sent back",
         {fewLeaflets},
         {"2", "3", "1"},
         {MessageBox::vbYes},
         {question + notOnStock + notAllSent},
         {},
         "2|DEMO",
         0,
         qel::EditorMode::Shown},
        {"short stock completed",
         {fewLeaflets},
         {"2", "3", "1"},
         {MessageBox::vbNo},
         {question + notOnStock + notAllSent, warning + lowLeaflets},
         completedLines,
         "1|HKELLER",
         1,
         qel::EditorMode::Shown},
        {"short stock cancelled",
         {fewLeaflets},
         {"2", "3", "1"},
         {MessageBox::vbCancel},
         {question + notOnStock + notAllSent},
         {},
         "2|HKELLER",
         0,
         qel::EditorMode::Update},
        {"a question that could not be shown",
         {fewLeaflets},
         {"2", "3", "1"},
         {MessageBox::vbAbort},
         {question + notOnStock + notAllSent},
         {},
         "2|HKELLER",
         0,
         qel::EditorMode::Update},
        {"five posted, seven sent",
         {postedFive},
         {"2", "7", "1"},
         {MessageBox::vbNo},
         {question + CrLf + "#Requested qty is not equal to qty sent. (" + leaflet + ")"},
         {"1001|-2|118", "1004|-5|595", "1004|-2|598", "1008|-1|74"},
         "1|HKELLER",
         1,
         qel::EditorMode::Shown},
        {"five posted, seven sent, one in stock",
         {postedFive,
          QStringLiteral("UPDATE Vob_SampleDoc_Department SET SD_Qty = 1 WHERE SD_code = 1004 AND "
                         "SDP_Code = 1")},
         {"2", "7", "1"},
         {},
         {"Qty to send is more than qty on stock!\r\n" + leaflet},
         {"1004|-5|595"},
         "2|HKELLER",
         0,
         qel::EditorMode::Update},
        {"nothing sent on a line",
         {},
         {"2", "5", "0"},
         {MessageBox::vbNo},
         {question + CrLf + "#Requested qty is not equal to qty sent. (" + clips + ")" + CrLf +
          "#Qty to sent is zero. (" + clips + ")"},
         {"1001|-2|118", "1004|-5|595"},
         "1|HKELLER",
         1,
         qel::EditorMode::Shown},
        {"a movement of another department",
         {QStringLiteral(
             "INSERT INTO Vob_SampleDoc_Transaction (AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, "
             "U_Code, Tran_Date) VALUES ('1001', 1001, 2, -2, 38, 3, '2024-04-01 10:00:00')")},
         {"2", "5", "1"},
         {},
         {"#This action was completed by different Stock department!\r\n"},
         {"1001|-2|38"},
         "2|HKELLER",
         0,
         qel::EditorMode::Update},
        {"no movement list",
         {},
         {"2", "5", "1"},
         {},
         {"#Failed to execute the transaction list\r\n"},
         {},
         "2|HKELLER",
         0,
         qel::EditorMode::Update,
         true},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The workspace of the previous case goes first, and the boxes and the log-out count are
        // cleared, so that each case is judged on its own.
        m_workspace.reset();
        m_boxes.clear();
        m_loggedOut = 0;
        setUpAs("HKELLER", c.extraSql);
        // A fatal assertion inside a helper only leaves that helper. Without this check the case
        // would run on with a workspace that was not set up.
        if (HasFatalFailure())
            return;
        updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        if (HasFatalFailure())
            return;
        const char* codes[] = {"1001", "1004", "1008"};
        for (int i = 0; i < 3; ++i) {
            // A line left as it was loaded is not typed into.
            const int row = rowOf(QString::fromLatin1(codes[i]));
            if (lines()->Data(row, Value("ASD_qty_sent")).toText() != QLatin1String(c.sent[i]))
                typeSent(row, QString::fromLatin1(c.sent[i]));
        }
        // Status 1 starts the completion with its stock checks; whether the action ends with it
        // depends on the checks and the answer.
        chooseStatus(1);
        setComment(QStringLiteral("Packed"));
        m_boxes.clear();
        for (int answer : c.answers)
            m_boxes.answer(answer);
        // Armed only after the action has been shown, so that the fault meets the save and not the
        // set-up.
        if (c.failList)
            db().faultSeam().failMatching(QStringLiteral("Vob_SampleDoc_Transaction_lst"), 50000);
        click(w().valid_upd());

        EXPECT_EQ(m_boxes.texts(), c.boxes) << m_boxes.texts().join("\n|").toStdString();
        // Ordering by Tran_Code within a sample puts a movement posted beforehand ahead of the one
        // the save adds, as in "1004|-5|595" and then "1004|-2|598".
        const QStringList movements = rows(QStringLiteral("SELECT SD_code, Tran_Qty, Tran_Total FROM "
                                                          "Vob_SampleDoc_Transaction WHERE AC_code = '1001' "
                                                          "ORDER BY SD_code, Tran_Code"));
        EXPECT_EQ(movements, c.movements) << movements.join(' ').toStdString();
        EXPECT_EQ(
            first(QStringLiteral("SELECT as_code, ACT_raisedFor FROM Vob_Action WHERE AC_code = '1001'")),
            QString::fromLatin1(c.action));
        EXPECT_EQ(w().CompletedCount(), c.completed);
        EXPECT_EQ(w().editorMode(), c.mode);
        EXPECT_EQ(probe().lockCount(), 0);
        EXPECT_EQ(m_loggedOut, 0);
        const QString memo = first(QStringLiteral("SELECT MEM_Text FROM Vob_Memo WHERE AC_code = '1001'"));
        // The comment shows which way the save went. It is unwritten when the mode stays, closed
        // by the warnings when the action is sent back, and stored as typed when it is completed.
        if (c.mode == qel::EditorMode::Update)
            EXPECT_NE(memo, QStringLiteral("Packed")) << "nothing is written";
        else if (QString::fromLatin1(c.action).startsWith('2'))
            // The comment box keeps its line breaks as single ones.
            EXPECT_EQ(memo,
                      QString(QStringLiteral("Packed") + CrLf + notOnStock + notAllSent).replace(CrLf, "\n"))
                << "the warnings close it";
        else
            EXPECT_EQ(memo, QStringLiteral("Packed"));
        if (c.completed == 1) {
            // The stock follows the movements, each row's token one up; the lines show it.
            const QStringList stock =
                rows(QStringLiteral("SELECT SD_code, SD_Qty, iConcurrency FROM Vob_SampleDoc_Department "
                                    "WHERE SDP_Code = 1 AND SD_code "
                                    "IN (1001, 1004, 1008) ORDER BY SD_code"));
            for (const QString& movement : c.movements) {
                // In the one completed case with four movements this one was posted beforehand, so
                // the stock row does not carry its total. In the shorter lists the same text is a
                // booking of the save and is checked.
                if (movement == QLatin1String("1004|-5|595") && c.movements.size() > 3)
                    continue;
                // Takes the sample and the total and adds the token expected after one update:
                // "1001|-2|118" must be found in the stock as "1001|118|2".
                const QStringList m = movement.split('|');
                EXPECT_TRUE(stock.contains(m[0] + '|' + m[2] + "|2")) << stock.join(' ').toStdString();
            }
            // A completed action is no longer outstanding, so its row has to leave the grid.
            EXPECT_FALSE(gridColumn("AC_code").contains(QStringLiteral("1001")));
        }
    }
}

// Two samples that fall below their minimum give one warning of two lines after the commit.
TEST_F(UpdateSave, SamplesBelowTheirMinimumAreWarnedOfInOneBox)
{
    setUpAs("HKELLER");
    updateAction(QStringLiteral("Western Europe"), QStringLiteral("France"), QStringLiteral("1022"));
    typeSent(rowOf(QStringLiteral("1002")), QStringLiteral("2"));
    typeSent(rowOf(QStringLiteral("1012")), QStringLiteral("1"));
    chooseStatus(1);
    click(w().valid_upd());
    // The quantities 6 and 4 are the stock after the booking, each set against a minimum of 10.
    // Both lines share one heading, so the user closes a single box.
    EXPECT_EQ(
        m_boxes.texts(),
        QStringList{"Warning!\r\n"
                    "Stock (Central stock Harlund) quantity (6) of item Clay tile, anthracite is less than "
                    "Min (10).\r\n"
                    "Stock (Central stock Harlund) quantity (4) of item Sound insulation mat is less than "
                    "Min (10)."});
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    // The warning only informs: the action is already completed and committed when it appears.
    EXPECT_EQ(m_boxes.shown()[0].icon, MessageBox::vbInformation);
    EXPECT_EQ(w().CompletedCount(), 1);
}

// On an action the user raised himself the box "For Q.E.L." is offered; ticked, the action is
// raised for the raised-for login.
TEST_F(UpdateSave, TickedForQelTheActionIsRaisedForTheRaisedForLogin)
{
    // The box is offered only to the one who raised the action, so the action is given to DEMO
    // before the workspace reads it.
    setUpAs("DEMO", {QStringLiteral("UPDATE Vob_Action SET ACT_raisedBy = 'DEMO' WHERE AC_code = '1017'")});
    updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1017"));
    ASSERT_TRUE(shown(w().chk_QEL()));
    click(w().chk_QEL());
    ASSERT_TRUE(w().chk_QEL()->isChecked());
    record();
    click(w().valid_upd());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    // The tick changes who the action is raised for but not its status, which stays 2. The request
    // sets token 2 and asks for token 1 in its condition, so it matches only if nobody else has
    // saved in between.
    EXPECT_EQ(
        requests().filter(QStringLiteral("update vob_action")),
        QStringList{"update vob_action set z_last_upd= getdate(), z_last_upd_user= 'DEMO',  as_code=2, "
                    "iconcurrency= 2, ACT_raisedFor='HKELLER'  where ac_code='1017' and iconcurrency=1"});
    EXPECT_EQ(first(QStringLiteral("SELECT as_code, ACT_raisedFor FROM Vob_Action WHERE AC_code = '1017'")),
              QStringLiteral("2|HKELLER"));
}

// ---- What stops the save ------------------------------------------------------------------------

// The action changed by another user since it was read: the update touches no row, everything is
// taken back, the user is told to refresh and the mode stays.
TEST_F(UpdateSave, AStaleTokenTakesTheSaveBack)
{
    setUpAs("HKELLER");
    updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    // A second connection plays the other user. It raises the stored token to 2 while the
    // workspace still holds 1.
    KelDb other;
    ASSERT_TRUE(m_database->connect(other));
    ASSERT_TRUE(
        other.ExecuteSQL(QStringLiteral("UPDATE Vob_Action SET iConcurrency = 2 WHERE AC_code = '1001'")));
    // Taken after the other user's change, so the comparison below concerns only what the save
    // does.
    const QString before = stored();
    setComment(QStringLiteral("Packed"));
    // The update looks for token 1 and finds no row. That counts as a conflict, not as a failed
    // statement, so the user stays logged in.
    click(w().valid_upd());
    EXPECT_EQ(m_boxes.texts(),
              QStringList{"Somebody else change the data during you editing it. Please refresh the "
                          "record and retry"});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Update);
    EXPECT_EQ(w().CompletedCount(), 0);
    EXPECT_EQ(probe().lockCount(), 0);
    EXPECT_EQ(m_loggedOut, 0);
}

// The comment procedure must answer with a code of 0 or more; anything else takes the save back
// with message 891.
TEST_F(UpdateSave, TheCommentMustBeConfirmed)
{
    // Each body replaces that of the comment procedure. Its quotes are doubled because the body is
    // placed inside a string literal of the update statement below.
    const struct
    {
        const char* label;
        const char* body;
    } cases[] = {
        {"no row", "UPDATE Vob_Memo SET MEM_Text = @MEM_Text WHERE AC_code = ''''"},
        {"a text", "SELECT ''done'' AS rc"},
        {"a negative code", "SELECT -1 AS rc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_workspace.reset();
        m_boxes.clear();
        m_loggedOut = 0;
        // The procedure is changed as part of the set-up, so the save meets the altered answer
        // while the rest of the database stays as usual.
        setUpAs("HKELLER",
                {QStringLiteral("UPDATE Q_Procedures SET Proc_Source = 'CREATE PROCEDURE "
                                "Vob_Memo_Comment_upd @AC_code, @MEM_Text, @Private, @ReminderDate, "
                                "@Kind, @U_Login AS %1' WHERE Proc_Name = 'Vob_Memo_Comment_upd'")
                     .arg(QString::fromLatin1(c.body))});
        if (HasFatalFailure())
            return;
        updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        const QString before = stored();
        setComment(QStringLiteral("Packed"));
        click(w().valid_upd());
        EXPECT_EQ(m_boxes.texts(), QStringList{SaveFailed});
        // The comment procedure is free to write before it answers, as the first body attempts;
        // the rollback has to take back whatever the save has done by then.
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(w().editorMode(), qel::EditorMode::Update);
        EXPECT_EQ(probe().lockCount(), 0);
        EXPECT_EQ(m_loggedOut, 0);
    }
}

// Kept outstanding, the action stays in the grid, whose row carries the next token, so that a
// second save and a cancel read the right one.
TEST_F(UpdateSave, KeptOutstandingTheGridRowFollows)
{
    // The status is left at its preselected 2, so this save by the stock department runs without a
    // question and books nothing as completed.
    setUpAs("HKELLER");
    updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    const QString text = QString(1200, QLatin1Char('x'));
    setComment(text);
    click(w().valid_upd());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(first(QStringLiteral("SELECT as_code, iConcurrency FROM Vob_Action WHERE AC_code = '1001'")),
              QStringLiteral("2|2"));
    EXPECT_EQ(w().CompletedCount(), 0);
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_EQ(commentColour(), windowColour());
    // The grid is not only shown again but its row carries the new token 2, the same as the
    // editor's. Were the row left at 1, the next save would be taken for a conflict.
    EXPECT_EQ(w().grd_detail()->CurrentLine(Value("iConcurrency")).toInt(), 2);
    EXPECT_EQ(w().Concurrency(), 2);

    // The mode is entered again without selecting the action anew, so the second save relies on
    // the token left by the first.
    click(w().upd());
    // Sending exactly what was asked avoids the question about differing quantities, so no answer
    // has to be queued.
    for (const char* code : {"1001", "1004", "1008"})
        typeSent(rowOf(QString::fromLatin1(code)),
                 lines()->Data(rowOf(QString::fromLatin1(code)), Value("ASD_qty")).toText());
    chooseStatus(1);
    click(w().valid_upd());
    // Two saves have raised the token from 1 to 3; a stale one would have left the action at 2|2.
    EXPECT_EQ(first(QStringLiteral("SELECT as_code, iConcurrency FROM Vob_Action WHERE AC_code = '1001'")),
              QStringLiteral("1|3"))
        << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(w().CompletedCount(), 1);
}

// Each request of a completion by the stock failed in turn leaves the database as it was. Only a
// failed update statement or commit logs the user out; the others keep the update mode.
TEST_F(UpdateSave, AFailureAtEachStatementLeavesNothingChanged)
{
    // The same steps serve the first, undisturbed run and every failing one, so that both send the
    // same requests in the same order.
    const auto begin = [this] {
        updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        typeSent(rowOf(QStringLiteral("1001")), QStringLiteral("2"));
        typeSent(rowOf(QStringLiteral("1004")), QStringLiteral("5"));
        typeSent(rowOf(QStringLiteral("1008")), QStringLiteral("1"));
        chooseStatus(1);
    };
    setUpAs("HKELLER");
    const QString before = stored();
    begin();
    // Recording begins directly before the click. The fault below is armed at the same point, so a
    // position in this list is also the number of the request to fail.
    record();
    click(w().valid_upd());
    ASSERT_EQ(w().CompletedCount(), 1) << m_boxes.texts().join('|').toStdString();
    const QStringList statements = untilCommit();
    ASSERT_EQ(statements.last(), QStringLiteral("COMMIT TRAN "));
    const qsizetype beginAt = statements.indexOf(QStringLiteral("BEGIN TRAN "));
    ASSERT_GE(beginAt, 0);
    // From BEGIN TRAN to COMMIT TRAN, both included, the save sends 13 requests. Adding or
    // dropping one inside the transaction breaks this line and calls for a look at the rollback.
    ASSERT_EQ(statements.size() - beginAt, 13) << statements.join('|').toStdString();

    // Starts at the first request of the save, so the checks made before the transaction are
    // failed in turn as well.
    for (qsizetype n = 0; n < statements.size(); ++n) {
        const QString& failed = statements[n];
        SCOPED_TRACE(failed.toStdString());
        m_workspace.reset();
        m_boxes.clear();
        m_loggedOut = 0;
        setUpAs("HKELLER");
        // The comparison with the first run holds only if each set-up gives identical data, so
        // that is confirmed before the fault is armed.
        ASSERT_EQ(stored(), before);
        begin();
        db().faultSeam().failRequest(int(n), 50000);
        click(w().valid_upd());
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(w().CompletedCount(), 0);
        EXPECT_EQ(probe().lockCount(), 0);
        // A failure of these two requests logs the user out; the other requests from BEGIN TRAN on
        // lead to one box and leave the editor open.
        const bool logsOut =
            failed.startsWith(QLatin1String("update vob_action")) || failed == "COMMIT TRAN ";
        // For requests ahead of BEGIN TRAN only the unchanged data, the count and the lock are
        // checked, as their outcome on screen varies with the check that failed.
        if (n >= beginAt) {
            EXPECT_EQ(m_loggedOut, logsOut ? 1 : 0) << m_boxes.texts().join('|').toStdString();
            EXPECT_EQ(w().editorMode(), qel::EditorMode::Update);
            if (!logsOut)
                EXPECT_EQ(m_boxes.texts(), QStringList{SaveFailed});
        }
    }
}

// An error raised before the transaction began still sends the rollback, which then finds none;
// the error reported is the one that was raised, and the user is logged out.
TEST_F(UpdateSave, AnErrorBeforeTheTransactionIsTheOneReported)
{
    // The replaced procedure answers with a row that lacks the expected columns. The request
    // succeeds, and the error is raised only while its row is read.
    setUpAs("HKELLER", {QStringLiteral("UPDATE Q_Procedures SET Proc_Source = 'CREATE PROCEDURE "
                                       "Vob_SampleDoc_Transaction_lst @AC_code AS SELECT 1 AS other' WHERE "
                                       "Proc_Name = 'Vob_SampleDoc_Transaction_lst'")});
    updateAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    const QString before = stored();
    chooseStatus(1);
    record();
    click(w().valid_upd());
    // No BEGIN TRAN is among them, so the rollback has nothing to undo and fails in its turn. Its
    // own error must not replace the first one.
    const QStringList transactions = requests().filter(QStringLiteral("TRAN "));
    EXPECT_EQ(transactions, QStringList{"ROLLBACK TRAN "});
    ASSERT_FALSE(m_boxes.shown().empty());
    EXPECT_TRUE(
        m_boxes.shown()[0].text.startsWith(QStringLiteral("Following error occured: Unexpected Error 5 ")))
        << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.shown()[0].text.endsWith(QStringLiteral(" occured in function valid_upd_Click")))
        << m_boxes.texts().join('|').toStdString();
    // An error raised in the handler logs the user out, unlike a movement list whose request
    // fails, which only gives a message and keeps the update mode.
    EXPECT_EQ(m_loggedOut, 1);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(probe().lockCount(), 0);
}

// ---- Deleting ---------------------------------------------------------------------------------------

// Only the creator deletes, in any capitals, after a question; the procedure's answer decides what
// follows: the grid read again, or the reason why not.
TEST_F(UpdateSave, DeletionByTheCreator)
{
    // The creator is checked before the question, so "by somebody else" sees one box and is never
    // asked. The changes made meanwhile are found only by the procedure, after a Yes.
    const struct
    {
        const char* label;
        const char* creator;
        // Run by another user after the action was shown.
        const char* meanwhile;
        std::vector<int> answers;
        QStringList boxes;
        bool deleted;
    } cases[] = {
        {"by somebody else", "DEMO", nullptr, {}, {"To delete the action you have to be creator!"}, false},
        {"not confirmed",
         "Tester",
         nullptr,
         {MessageBox::vbNo},
         {"Do you want to delete selected line?"},
         false},
        {"the creator in other capitals",
         "Tester",
         nullptr,
         {MessageBox::vbYes},
         {"Do you want to delete selected line?"},
         true},
        {"changed meanwhile",
         "TESTER",
         "UPDATE Vob_Action SET iConcurrency = 2 WHERE AC_code = '1001'",
         {MessageBox::vbYes},
         {"Do you want to delete selected line?", "Deletition was not sucessfull! Another user has updated "
                                                  "the action. Please refresh the grid and try "
                                                  "again."},
         false},
        {"given to another creator meanwhile",
         "TESTER",
         "UPDATE Vob_Action SET Z_creator = 'DEMO' WHERE AC_code = '1001'",
         {MessageBox::vbYes},
         {"Do you want to delete selected line?", "Deletition was not sucessfull! return code:-7"},
         false},
        {"completed meanwhile",
         "TESTER",
         "UPDATE Vob_Action SET as_code = 1 WHERE AC_code = '1001'",
         {MessageBox::vbYes},
         {"Do you want to delete selected line?", "Deletition was not sucessfull! return code:-3"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_workspace.reset();
        m_boxes.clear();
        m_loggedOut = 0;
        // The creator is matched against TESTER while the action is raised for HKELLER, so
        // deleting goes by another name of the user than updating does.
        setUpAs("HKELLER", {QStringLiteral("UPDATE Vob_Action SET Z_creator = '%1' WHERE AC_code = '1001'")
                                .arg(QString::fromLatin1(c.creator))});
        if (HasFatalFailure())
            return;
        showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
        if (c.meanwhile) {
            // The change is made over a second connection, so the grid goes on showing the row as
            // it was read. The creator check on screen still passes and the procedure has to
            // refuse.
            KelDb other;
            ASSERT_TRUE(m_database->connect(other));
            ASSERT_TRUE(other.ExecuteSQL(QString::fromLatin1(c.meanwhile)));
        }
        for (int answer : c.answers)
            m_boxes.answer(answer);
        record();
        const qsizetype loads = m_treeRequests.size();
        click(w().del());
        EXPECT_EQ(m_boxes.texts(), c.boxes);
        // The deletion is requested only after a Yes; a refusal or a No must not reach the
        // database.
        EXPECT_EQ(requests().filter(QStringLiteral("Vob_Action_del")).size(),
                  c.answers == std::vector<int>{MessageBox::vbYes} ? 1 : 0);
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_Action WHERE AC_code = '1001'")),
                  c.deleted ? QStringLiteral("0") : QStringLiteral("1"));
        // After a refused deletion the row is still listed, even for the action completed
        // meanwhile, which no longer counts as outstanding.
        EXPECT_EQ(gridColumn("AC_code").contains(QStringLiteral("1001")), !c.deleted)
            << "the grid is read again";
        EXPECT_EQ(m_treeRequests.size(), loads) << "the tree is not";
        EXPECT_EQ(m_loggedOut, 0);
    }
}

// A deletion whose request fails is reported as unexpected, without a log-out, and the action
// stays.
TEST_F(UpdateSave, AFailedDeletionIsReportedAndKeepsTheUserLoggedIn)
{
    setUpAs("HKELLER", {QStringLiteral("UPDATE Vob_Action SET Z_creator = 'TESTER' WHERE AC_code = '1001'")});
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    m_boxes.answer(MessageBox::vbYes);
    // The fault matches by the procedure's name, so it strikes the deletion itself and leaves
    // other requests alone.
    db().faultSeam().failMatching(QStringLiteral("Vob_Action_del"), 50000);
    click(w().del());
    // The first box is the question and the second the error. The size is asserted because the
    // second box is read next.
    ASSERT_EQ(m_boxes.shown().size(), 2u) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.shown()[1].text.endsWith(QStringLiteral(" occured in function del_Click")))
        << m_boxes.shown()[1].text.toStdString();
    EXPECT_EQ(m_loggedOut, 0);
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_Action WHERE AC_code = '1001'")),
              QStringLiteral("1"));
}

} // namespace
