#include "../workspace/TreeClicks.h"
#include "RaiseStep.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"

#include <QComboBox>
#include <functional>

namespace {

// The stock manager completes what customer service raised for him: DEMO raises an action for
// Q.E.L., which makes it HKELLER's; HKELLER, head of stock department 1, opens it, types what was
// sent and completes it.
class ScenarioCompleteAction : public RaisingScenario
{
protected:
    // The site maps the tester to `login` from the next log-in on.
    void workAs(const QString& login)
    {
        QString error;
        ASSERT_TRUE(m_database->runSql(
            {QStringLiteral(
                 "update Q_Config set cfg_value='tester\u00AESMP_USER_%1' where cfg_key='EXT_SMP_USERS'")
                 .arg(login)},
            &error))
            << error.toStdString();
    }
    void quit()
    {
        click(workspace().quit());
        m_window.reset();
    }

    // Customer service raises `count` actions for the stock manager, each with `samples`, and
    // quits; the actions' keys.
    QStringList raiseForStockManager(int count, const QStringList& samples = {"1004", "1008"})
    {
        QStringList keys;
        workAs(QStringLiteral("DEMO"));
        startProgram();
        logInToWorkspace();
        for (int i = 0; i < count && !HasFailure(); ++i) {
            raise(QString(), samples, true);
            save();
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
            keys << workspace().dtText(0);
        }
        quit();
        workAs(QStringLiteral("HKELLER"));
        return keys;
    }

    // The stock manager's road from the start-up window to OK: the outstanding actions of the
    // Netherlands, the action opened for update, one sent of each line typed into the input box,
    // the completed status chosen with the keyboard. OK is left to the caller.
    void startAndComplete(const QString& key, const QString& shot = QString())
    {
        startProgram();
        qel& w = logInToWorkspace();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(w.QEL_NANME(), QStringLiteral("HKELLER"));
        clickTreeNode(w.tw(), QStringLiteral("Benelux"), true);
        clickTreeNode(w.tw(), QStringLiteral("Netherlands"));
        KelGrid* actions = w.grd_detail();
        clickCell(actions, rowOf(actions, "AC_code", key), 4);
        ASSERT_EQ(w.dtText(0), key);
        click(w.upd());
        ASSERT_EQ(w.editorMode(), qel::EditorMode::Update) << boxes.texts().join('|').toStdString();

        KelGrid* lines = w.grd_DetailLine();
        for (int row = 0; row < lines->Rows(); ++row) {
            inputs.answer(QStringLiteral("1"));
            clickCell(lines, row, 7);
        }
        QComboBox* status = w.cb_status();
        status->setFocus();
        const int completed = status->findData(QStringLiteral("\u00AE\u00A91"));
        ASSERT_GE(completed, 0);
        for (int step = 0; step < status->count() && status->currentIndex() != completed; ++step)
            QTest::keyClick(status, status->currentIndex() < completed ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(status->currentIndex(), completed);
        if (!shot.isEmpty())
            shoot(&w, shot);
    }

    // Everything completing `key` may change, read beside the program.
    QString completion(const QString& key) const
    {
        const QString queries[] = {
            "SELECT as_code, ACT_raisedFor, iConcurrency FROM Vob_Action WHERE AC_code = '" + key + "'",
            "SELECT MEM_Text FROM Vob_Memo WHERE AC_code = '" + key + "'",
            "SELECT SD_code, ASD_qty_sent FROM Vob_ActionSampleDoc WHERE AC_code = '" + key +
                "' ORDER BY SD_code",
            "SELECT SD_code, SDP_Code, Tran_Qty, Tran_Total FROM Vob_SampleDoc_Transaction ORDER BY "
            "Tran_Code",
            QStringLiteral("SELECT SD_code, SDP_Code, SD_Qty, iConcurrency FROM Vob_SampleDoc_Department "
                           "ORDER BY SD_code, SDP_Code")};
        QStringList all;
        for (const QString& query : queries)
            all << stored->rows(query).join(QLatin1Char('\n'));
        return all.join(QStringLiteral("\n--\n"));
    }
    // Department 1's stock of the samples 1004 and 1008.
    QStringList stock() const
    {
        return stored->rows(QStringLiteral("SELECT SD_code, SD_Qty FROM Vob_SampleDoc_Department WHERE "
                                           "SDP_Code = 1 AND SD_code IN (1004, 1008) ORDER BY SD_code"));
    }
    // What completing `key`, one sent of 1004 and of 1008, leaves when department 1 held `before`
    // ("1004|600", "1008|75"): one less of each, a movement row per line with the stock after it,
    // the sent quantities and the completed status; the editor closed.
    void expectCompleted(const QString& key, const QStringList& before)
    {
        EXPECT_EQ(workspace().editorMode(), qel::EditorMode::Shown) << boxes.texts().join('|').toStdString();
        QStringList after;
        QStringList movements;
        for (const QString& line : before) {
            const QStringList parts = line.split(QLatin1Char('|'));
            const int left = parts[1].toInt() - 1;
            after << parts[0] + QLatin1Char('|') + QString::number(left);
            movements << parts[0] + QStringLiteral("|1|-1|") + QString::number(left);
        }
        EXPECT_EQ(stock(), after);
        EXPECT_EQ(
            stored->rows("SELECT SD_code, SDP_Code, Tran_Qty, Tran_Total FROM Vob_SampleDoc_Transaction "
                         "WHERE AC_code = '" +
                         key + "' ORDER BY SD_code"),
            movements);
        EXPECT_EQ(stored->rows("SELECT SD_code, ASD_qty_sent FROM Vob_ActionSampleDoc WHERE AC_code = '" +
                               key + "' ORDER BY SD_code"),
                  (QStringList{"1004|1", "1008|1"}));
        EXPECT_EQ(stored->value("SELECT as_code FROM Vob_Action WHERE AC_code = '" + key + "'"),
                  QStringLiteral("1"));
    }
    // The stock of the lines as the editor shows it, in the form of stock().
    QStringList stockShown()
    {
        KelGrid* lines = workspace().grd_DetailLine();
        QStringList shown;
        for (int row = 0; row < lines->Rows(); ++row)
            shown << lines->Data(row, Value("SD_code")).toText() + QLatin1Char('|') +
                         lines->Data(row, Value("SD_Qty")).toText();
        shown.sort();
        return shown;
    }

    // The requests of one completion up to its commit, seen on an action raised for it.
    QStringList completionRequests()
    {
        const QStringList keys = raiseForStockManager(1);
        if (keys.size() != 1)
            return {};
        startAndComplete(keys[0]);
        FaultInjectingEngine& seam = window().db()->faultSeam();
        seam.keepRequests(true);
        save();
        QStringList requests = seam.requests();
        seam.keepRequests(false);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(workspace().editorMode(), qel::EditorMode::Shown);
        quit();
        const qsizetype commit = requests.indexOf(QStringLiteral("COMMIT TRAN "));
        EXPECT_GT(commit, 0) << requests.join('|').toStdString();
        return requests.mid(0, commit + 1);
    }

    // Each request of one completion failed in turn with `code`, on an action raised for each: the
    // stock manager opens it and presses OK, `told` checks what the screen said (and may press OK
    // again). Nothing is half-written; if the program ended, the connection is gone and the user
    // starts it again and logs in; the same completion then succeeds, and its log-out counts it.
    using Told = std::function<void(const QString& request, const ProgramEnd::Observer& ended,
                                    const QStringList& stock)>;
    void failEachRequest(int code, const Told& told)
    {
        const QStringList requests = completionRequests();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList keys = raiseForStockManager(int(requests.size()));
        ASSERT_EQ(keys.size(), requests.size());

        for (int n = 0; n < requests.size(); ++n) {
            SCOPED_TRACE(requests[n].toStdString());
            boxes.clear();
            const QString key = keys[n];
            const QString before = completion(key);
            const QStringList stockBefore = stock();
            ProgramEnd::Observer ended;
            startAndComplete(key);
            ASSERT_FALSE(HasFatalFailure());
            window().db()->faultSeam().failRequest(n, code);
            save();
            told(requests[n], ended, stockBefore);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(completion(key), before) << "half-written";
            boxes.clear();
            if (ended.count() > 0) {
                EXPECT_FALSE(window().db()->IsConnected());
                m_window.reset();
                startAndComplete(key);
                ASSERT_FALSE(HasFatalFailure());
            }
            save();
            EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
            expectCompleted(key, stockBefore);
            quit();
            EXPECT_EQ(
                workspaceLog().last(),
                QStringLiteral("Samples Program Log out, User wasHKELLER 1 action(s) completed|QEL Samples"));
        }
    }
};

// The department's stock goes down by what was sent, a movement row is written per line, the
// sample that falls below its minimum is warned of, and the log-out counts the completed action.
TEST_F(ScenarioCompleteAction, TheStockManagerCompletesTheRaisedAction)
{
    const QString stockOf = QStringLiteral(
        "SELECT SD_code, SD_Qty FROM Vob_SampleDoc_Department WHERE SDP_Code = 1 AND SD_code IN (1002, 1008) "
        "ORDER BY SD_code");
    ASSERT_EQ(stored->rows(stockOf), (QStringList{"1002|8", "1008|75"}));
    const QStringList keys = raiseForStockManager(1, {QStringLiteral("1002"), QStringLiteral("1008")});
    ASSERT_EQ(keys.size(), 1);
    const QString key = keys[0];
    EXPECT_EQ(stored->value("SELECT ACT_raisedFor FROM Vob_Action WHERE AC_code = '" + key + "'"),
              QStringLiteral("HKELLER"));

    startAndComplete(key, QStringLiteral("scenario-complete.png"));
    ASSERT_FALSE(HasFatalFailure());
    save();

    qel& w = workspace();
    EXPECT_EQ(boxes.texts(),
              QStringList{"Warning!\r\nStock (Central stock Harlund) quantity (7) of item Clay tile, "
                          "anthracite is less than Min (10)."});
    EXPECT_EQ(w.editorMode(), qel::EditorMode::Shown);
    EXPECT_EQ(stored->rows(stockOf), (QStringList{"1002|7", "1008|74"}));
    EXPECT_EQ(stored->rows("SELECT SD_code, SDP_Code, Tran_Qty, Tran_Total FROM Vob_SampleDoc_Transaction "
                           "WHERE AC_code = '" +
                           key + "' ORDER BY SD_code"),
              (QStringList{"1002|1|-1|7", "1008|1|-1|74"}));
    EXPECT_EQ(stored->rows("SELECT SD_code, ASD_qty_sent FROM Vob_ActionSampleDoc WHERE AC_code = '" + key +
                           "' ORDER BY SD_code"),
              (QStringList{"1002|1", "1008|1"}));
    EXPECT_EQ(stored->value("SELECT as_code FROM Vob_Action WHERE AC_code = '" + key + "'"),
              QStringLiteral("1"));
    boxes.clear();
    click(w.quit());
    EXPECT_EQ(workspaceLog().last(),
              QStringLiteral("Samples Program Log out, User wasHKELLER 1 action(s) completed|QEL Samples"));
}

// The screen's answer to a failed request of the completion: its message, and whether the editor
// stays for the same OK or the failure logs the user out.
struct Answer
{
    const char* request;
    const char* message;
    bool keepsEditor;
};

const Answer& answerTo(const QString& request)
{
    static const Answer answers[] = {
        {"Vob_SampleDoc_Transaction_lst", "#Failed to execute the transaction list", true},
        {"update vob_action ", "Following error occured: Error while updating record with key: ", false},
        {"COMMIT TRAN", "Following error occured: Unexpected Error 666 ", false},
        // The begin, the comment, the lines, the stock and its movements.
        {"", "An error occurred during this manipulation, please contact your IT support.", true}};
    for (const Answer& answer : answers) {
        if (request.contains(QString::fromUtf8(answer.request), Qt::CaseInsensitive))
            return answer;
    }
    return answers[std::size(answers) - 1];
}

// Each request of the completion failed in turn, through the program's own connection: nothing
// is half-written and the user is told; a failure the editor survives keeps it, showing what is
// stored, and the same OK then completes; any other logs the user out, who starts again, logs in
// and completes.
TEST_F(ScenarioCompleteAction, ACompletionFailedAtEachStatementLeavesNothingAndIsDoneAgain)
{
    failEachRequest(50000, [&](const QString& request, const ProgramEnd::Observer& ended,
                               const QStringList& stockBefore) {
        const Answer& answer = answerTo(request);
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(boxes.texts()[0].startsWith(QString::fromUtf8(answer.message)))
            << boxes.texts()[0].toStdString();
        EXPECT_EQ(ended.count(), answer.keepsEditor ? 0 : 1);
        if (ended.count() == 0) {
            EXPECT_EQ(workspace().editorMode(), qel::EditorMode::Update);
            EXPECT_EQ(stockShown(), stockBefore) << "the editor shows stock that was not booked";
        } else {
            EXPECT_EQ(
                workspaceLog().last(),
                QStringLiteral("Samples Program Log out, User wasHKELLER 0 action(s) completed|QEL Samples"));
        }
    });
}

// The connection lost under the completion, at each of its requests: nothing is half-written,
// the user is told, at the latest by the next OK, and the program ends; started again and logged
// in, the user completes the same action.
TEST_F(ScenarioCompleteAction, AConnectionLostUnderTheCompletionIsToldAndTheUserGoesOnAfterLoggingIn)
{
    failEachRequest(
        KelDb::ConnectionLost, [&](const QString&, const ProgramEnd::Observer& ended, const QStringList&) {
            if (ended.count() == 0) {
                EXPECT_FALSE(boxes.shown().empty());
                EXPECT_EQ(workspace().editorMode(), qel::EditorMode::Update);
                save();
            }
            EXPECT_EQ(ended.count(), 1);
            ASSERT_FALSE(boxes.shown().empty());
            EXPECT_TRUE(boxes.texts().last().contains(QStringLiteral("Not connected to a database")))
                << boxes.texts().join('|').toStdString();
        });
}

} // namespace
