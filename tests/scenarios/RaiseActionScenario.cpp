#include "../workspace/TreeClicks.h"
#include "ScenarioFixture.h"
#include "controls/calendar/DateClock.h"
#include "controls/grid/FilterDlg.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/search/Q_SrchTxt.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"
#include "workspace/PictureButton.h"
#include "workspace/Sample_pick.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Customer service raises an action with two samples: the add picture, the customer found through
// the filter dialog and the pop-up, the type the customer's country offers, two samples through
// the picker, and OK. The tester works as DEMO, who raises for himself.
class ScenarioRaiseAction : public ScenarioFixture
{
protected:
    // Everything the save may change, read beside the program.
    QString actions() const
    {
        const char* const queries[] = {
            "SELECT AC_code, CCU_VobKey, AT_Code, as_code, ACT_raisedFor, Z_creator FROM Vob_Action "
            "ORDER BY AC_code",
            "SELECT MEM_Code, AC_code, MEM_Text FROM Vob_Memo ORDER BY MEM_Code",
            "SELECT AC_code, SD_code, ASD_qty, handorfullflag FROM Vob_ActionSampleDoc ORDER BY AC_code, "
            "SD_code",
            "SELECT SD_code, SDP_Code, SD_Qty FROM Vob_SampleDoc_Department ORDER BY SD_code, SDP_Code"};
        QStringList all;
        for (const char* query : queries)
            all << stored->rows(QString::fromLatin1(query)).join(QLatin1Char('\n'));
        return all.join(QStringLiteral("\n--\n"));
    }

    // The user's road up to OK, in the language of the log-in; a screenshot of the editor under
    // `shot` when one is named.
    void raise(const QString& shot = QString(), const QStringList& samples = {"1004", "1008"},
               bool forQel = false)
    {
        qel& w = workspace();
        {
            StepClock::Step step("add an action");
            click(w.add());
        }
        ASSERT_EQ(w.editorMode(), qel::EditorMode::NewAction) << boxes.texts().join('|').toStdString();

        modals.then(filterAnswer(QStringLiteral("bouw"), QStringLiteral("%$val$%")));
        modals.then(inPopup([](const PopupParts& popup) {
            int line = -1;
            for (int row = 0; row < popup.form->grdlst->Rows(); ++row) {
                if (popup.form->grdlst->Data(row, Value(0)).toText() == QLatin1String("NL-0001"))
                    line = row;
            }
            ASSERT_GE(line, 0);
            popup.doubleClickLine(line);
        }));
        {
            StepClock::Step step("find the customer");
            click(w.srch_Customer()->bt_search);
        }
        ASSERT_EQ(w.srch_Customer()->Key1(), QStringLiteral("NL-0001"));
        KelComboItem* type = w.cbo_actionType()->SelectedItem();
        ASSERT_TRUE(type);
        EXPECT_EQ(type->Key().toText(), QStringLiteral("7"))
            << "the type the customer's country offers first";

        for (const QString& sample : samples) {
            modals.then([sample](QWidget* window) {
                auto* pick = as<Sample_pick>(window);
                ASSERT_TRUE(pick);
                doubleClickCell(pick->grd_main, rowOf(pick->grd_main, "SD_code", sample), 1);
            });
            StepClock::Step step(&sample == &samples.first() ? "pick the first sample"
                                                             : "pick another sample");
            click(w.btn_addSample());
        }
        KelGrid* lines = w.grd_DetailLine();
        ASSERT_EQ(lines->Rows(), samples.size());
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(lines->Data(row, Value(9)).toText(), QStringLiteral("A"));
        if (forQel)
            click(w.chk_QEL());
        if (!shot.isEmpty())
            shoot(&w, shot);
    }
    void save()
    {
        StepClock::Step step("save the action");
        click(workspace().valid_upd());
    }
    // After the program ended: the user starts it again, logs in and raises the same action.
    void startAgainAndSave()
    {
        m_window.reset();
        boxes.clear();
        startProgram();
        logInToWorkspace();
        ASSERT_FALSE(HasFatalFailure());
        raise();
        ASSERT_FALSE(HasFatalFailure());
        save();
    }

    // What the save of one action for NL-0001 with samples 1004 and 1008 leaves.
    void expectSaved(const QString& key, int before)
    {
        EXPECT_EQ(workspace().editorMode(), qel::EditorMode::Shown) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(workspace().dtText(0), key);
        EXPECT_EQ(stored->rows("SELECT CCU_VobKey, AT_Code, as_code, ACT_raisedFor, ACT_dueDate, Z_creator "
                               "FROM Vob_Action WHERE AC_code = '" +
                               key + "'"),
                  QStringList{"NL-0001|7|2|DEMO|2024-05-06|TESTER"});
        EXPECT_EQ(stored->value("SELECT count(*) FROM Vob_Memo WHERE AC_code = '" + key + "'"), "1");
        EXPECT_EQ(stored->rows(
                      "SELECT SD_code, ASD_qty, handorfullflag FROM Vob_ActionSampleDoc WHERE AC_code = '" +
                      key + "' ORDER BY SD_code"),
                  (QStringList{"1004|1|H", "1008|1|H"}));
        EXPECT_EQ(stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt(), before + 1);
    }

    DateClock::Fixed today{QDate(2024, 5, 6)};
};

class ScenarioRaiseActionInEachLanguage : public ScenarioRaiseAction,
                                          public ::testing::WithParamInterface<int>
{
};

TEST_P(ScenarioRaiseActionInEachLanguage, TheNewActionIsStoredAndShown)
{
    const char* const languages[] = {"E", "D", "F"};
    const QString language = QString::fromLatin1(languages[GetParam()]);
    const int before = stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt();
    const QString stock = stored
                              ->rows(QStringLiteral("SELECT SD_code, SDP_Code, SD_Qty FROM "
                                                    "Vob_SampleDoc_Department ORDER BY SD_code, SDP_Code"))
                              .join('\n');
    startProgram();
    logInToWorkspace(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(workspace().Language(), language);
    raise(QStringLiteral("scenario-raise-%1.png").arg(language));
    ASSERT_FALSE(HasFatalFailure());
    const int treeNodes = workspace().tw()->Count();
    save();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    expectSaved(QStringLiteral("1023"), before);
    // Raising books no stock: that waits for the stock manager.
    EXPECT_EQ(stored
                  ->rows(QStringLiteral("SELECT SD_code, SDP_Code, SD_Qty FROM Vob_SampleDoc_Department "
                                        "ORDER BY SD_code, SDP_Code"))
                  .join('\n'),
              stock);
    // No node was selected: the tree loads again, closed, and the workspace is free again; the
    // new action is among the outstanding ones of the customer's country.
    EXPECT_LE(workspace().tw()->Count(), treeNodes);
    EXPECT_TRUE(workspace().grd_detail()->isEnabled());
    clickTreeNode(workspace().tw(), QStringLiteral("Benelux"), true);
    clickTreeNode(workspace().tw(), QStringLiteral("Netherlands"));
    KelGrid* actionsShown = workspace().grd_detail();
    QStringList codes;
    for (int row = 0; row < actionsShown->Rows(); ++row)
        codes << actionsShown->Data(row, Value("AC_code")).toText();
    EXPECT_TRUE(codes.contains(QStringLiteral("1023"))) << codes.join(' ').toStdString();
    EXPECT_TRUE(workspace().add()->isVisible());
    const QStringList log = workspaceLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(),
              QStringLiteral("Samples Program Version QEL started by tester Version: 1.9.0|QEL Samples"));
    shoot(&workspace(), QStringLiteral("scenario-raised-%1.png").arg(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScenarioRaiseActionInEachLanguage, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(1, "EDF"[info.param]);
                         });

// Each request of the save failed in turn, through the program's own connection: nothing is
// half-written; a failed begin or line keeps the editor with its message and the same OK then
// saves; any other failure is logged and logs the user out, who starts again, logs in and saves.
TEST_F(ScenarioRaiseAction, ASaveFailedAtEachStatementLeavesNothingAndIsDoneAgain)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    FaultInjectingEngine& seam = window().db()->faultSeam();
    raise();
    ASSERT_FALSE(HasFatalFailure());
    seam.keepRequests(true);
    int count = stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt();
    save();
    ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    QStringList statements = seam.requests();
    const qsizetype commit = statements.indexOf(QStringLiteral("COMMIT TRAN "));
    ASSERT_GT(commit, 0) << statements.join('|').toStdString();
    statements = statements.mid(0, commit + 1);
    seam.keepRequests(false);
    ++count;

    for (int n = 0; n < statements.size(); ++n) {
        SCOPED_TRACE(statements[n].toStdString());
        boxes.clear();
        if (!loggedIn()) {
            startProgram();
            logInToWorkspace();
            ASSERT_FALSE(HasFatalFailure());
        }
        const QString before = actions();
        ProgramEnd::Observer ended;
        raise();
        ASSERT_FALSE(HasFatalFailure());
        window().db()->faultSeam().failRequest(n, 50000);
        save();
        EXPECT_EQ(actions(), before) << "half-written";
        ASSERT_FALSE(boxes.shown().empty());
        const bool keepsEditor = statements[n] == QLatin1String("BEGIN TRAN ") ||
                                 statements[n].contains(QLatin1String("SampleDoc_ins"));
        if (keepsEditor) {
            EXPECT_EQ(boxes.texts(),
                      QStringList{
                          "An error occurred during this manipulation, please contact your IT support.\r\n"});
            EXPECT_EQ(ended.count(), 0);
            EXPECT_EQ(workspace().editorMode(), qel::EditorMode::NewAction);
            boxes.clear();
            save();
        } else {
            EXPECT_EQ(ended.count(), 1);
            EXPECT_FALSE(window().db()->IsConnected());
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(
                QStringLiteral("Following error occured: Unexpected Error 666 ")))
                << boxes.texts().join('|').toStdString();
            EXPECT_EQ(
                workspaceLog().last(),
                QStringLiteral("Samples Program Log out, User wasDEMO 0 action(s) completed|QEL Samples"));
            startAgainAndSave();
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt(), count + 1);
        count = stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt();
    }
}

// The connection lost under the save, at each of its statements: nothing is half-written, the user
// is told, at the latest by the next OK, and the program ends; started again and logged in, the
// user saves the same action.
TEST_F(ScenarioRaiseAction, AConnectionLostUnderTheSaveIsToldAndTheUserGoesOnAfterLoggingIn)
{
    const int statements = 8; // two keys, the begin, the action, the memo, two lines, the commit
    for (int n = 0; n < statements; ++n) {
        SCOPED_TRACE(n);
        boxes.clear();
        ProgramEnd::Observer ended;
        startProgram();
        logInToWorkspace();
        ASSERT_FALSE(HasFatalFailure());
        const QString before = actions();
        const int count = stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt();
        raise();
        ASSERT_FALSE(HasFatalFailure());
        window().db()->faultSeam().failRequest(n, KelDb::ConnectionLost);
        save();
        if (ended.count() == 0) {
            EXPECT_FALSE(boxes.shown().empty());
            EXPECT_EQ(workspace().editorMode(), qel::EditorMode::NewAction);
            save();
        }
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(window().db()->IsConnected());
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_TRUE(boxes.texts().last().contains(QStringLiteral("Not connected to a database")))
            << boxes.texts().join('|').toStdString();
        EXPECT_EQ(actions(), before) << "half-written";
        startAgainAndSave();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(stored->value(QStringLiteral("SELECT count(*) FROM Vob_Action")).toInt(), count + 1);
        m_window.reset();
    }
}

} // namespace
