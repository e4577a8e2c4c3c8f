// The completion of an action of 1,000 sample lines by a stock department, against a movement list
// of 1,000 rows already booked for it: the OK click of the action editor in update mode, against
// the same statements sent by a bare ExecuteSQL loop, in one run. Between iterations the action,
// its lines, the stock and the movements are put back as they were, untimed.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/treeview/TreeViewCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "workspace/PictureButton.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Seeds one database, drives a real workspace window through simulated mouse clicks until an
// action is ready to complete, and times the confirming click. The second benchmark first performs
// one such completion with request recording on, then replays the recorded transaction as plain
// statements, so both sides send the same writes. Both work on the same rows of the same static
// database, so each iteration has to begin with putBack(). Setup, checks and teardown run with the
// timer paused, and a setup that stops halfway shows up in ready() or in the statement count.
constexpr int Lines = 1000;

// One country with one customer, the stock user of department 1 with every right, and his
// outstanding action of 1,000 lines, each of which has a movement of -2 booked already.
BenchDatabase& database()
{
    // Built on the first call and shared by both benchmarks. The single arg() call replaces every
    // %1, so n runs from 1 to 1000 in all four generated tables and line n, document n, its stock
    // row and its movement belong together. Each line requests 5 and has 0 sent; the stock is
    // 1000. putBack() and completed() repeat these values, so a change here has to be made there
    // too.
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
            "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('CHARSET', '238{\u00AEPL\u00AE}'), "
            "('EXT_SMP_USERS', 'bench\u00AESMP_USER_STOCK'), ('QELCODE', 'BENCH'), ('EXT_SMP_CONFIG', ''), "
            "('VOB_SAMPLE_STOCKMNGR', '1\u00AE1'), ('SMP_USER_STOCK', 'STOCK');"
            "INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Active) VALUES (1, 'STOCK', "
            "'Stock', 1);"
            "INSERT INTO Security_Rights (Object_Name, Login_Name, Action) VALUES ('QEL', 'BENCH', 'Update');"
            "INSERT INTO vob_actionstatus (as_code, language_code, as_desc) VALUES (1, 'E', 'Complete'), "
            "(2, 'E', 'Outstanding');"
            "INSERT INTO Vob_TreeRegion (TR_Code, Language_Code, TR_Desc, TR_Order) VALUES ('BNL', 'E', "
            "'Benelux', 1);"
            "INSERT INTO Vob_TreeRegion_Country (CT_Code, TR_Code) VALUES ('NL', 'BNL');"
            "INSERT INTO Gen_Country (CT_Code, Language_Code, CT_Desc) VALUES ('NL', 'E', 'Netherlands');"
            "INSERT INTO Claim_Customer (CCU_VobKey, CCU_Desc, CCU_Addr1, CCU_Town, CCU_Zip, CTY_Desc, "
            "CT_Code, "
            "CCU_saflag, SR_Name) VALUES ('NL-1', 'Customer', 'Street', 'Town', '1000 AB', 'Province', 'NL', "
            "'', "
            "'Rep');"
            "INSERT INTO Vob_ActionTypeGroup (ATG_Code, ATG_Desc) VALUES (1, 'Dispatch');"
            "INSERT INTO Vob_ActionType (AT_Code, ATG_Code, AT_Sample) VALUES (1, 1, 1);"
            "INSERT INTO Vob_ActionType_Text (AT_Code, Language_Code, AT_Desc) VALUES (1, 'E', 'Samples');"
            "INSERT INTO Vob_Action (AC_code, CCU_VobKey, AT_Code, as_code, ACT_Bulk, ACT_dueDate, "
            "ACT_raisedBy, "
            "ACT_raisedFor, Z_creation, Z_creator, iConcurrency) VALUES ('1', 'NL-1', 1, 2, 0, '2024-04-01', "
            "'BENCH', 'STOCK', '2024-03-01 10:00:00', 'BENCH', 1);"
            "INSERT INTO Vob_Memo (MEM_Code, AC_code, Language_Code, MEM_Desc, MEM_Text, Z_creation, "
            "Z_creator) "
            "VALUES ('1', '1', 'E', 'Samples', 'Samples', '2024-03-01 10:00:00', 'BENCH');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO Vob_SampleDoc (SD_code, SDG_code) SELECT n, 1 FROM c;"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO Vob_SampleDoc_Department (SD_code, SDP_Code, SD_Qty, SD_Min) SELECT n, 1, 1000, 0 "
            "FROM c;"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO Vob_ActionSampleDoc (AC_code, SD_code, CCU_VobKey, ASD_qty, handorfullflag, "
            "ASD_qty_sent) "
            "SELECT '1', n, 'NL-1', 5, 'H', 0 FROM c;"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO Vob_SampleDoc_Transaction (AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, "
            "U_Code, "
            "Tran_Date) SELECT '1', n, 1, -2, 1000, 1, '2024-03-02 10:00:00' FROM c;")
            .arg(Lines));
    return db;
}

// The action, its lines, the stock and the movements as they were made.
bool putBack(KelDb& db)
{
    // The && chain stops at the first statement that fails and reports it. The seeded movements
    // are recognised only by their quantity of -2; every other movement is deleted, so a
    // completion must book a quantity other than -2 for its rows to be removed here.
    return db.ExecuteSQL(QStringLiteral("UPDATE Vob_Action SET as_code = 2, iConcurrency = 1, "
                                        "ACT_raisedFor = 'STOCK' WHERE AC_code = '1'")) &&
           db.ExecuteSQL(
               QStringLiteral("UPDATE Vob_ActionSampleDoc SET ASD_qty_sent = 0 WHERE AC_code = '1'")) &&
           db.ExecuteSQL(QStringLiteral("UPDATE Vob_SampleDoc_Department SET SD_Qty = 1000")) &&
           db.ExecuteSQL(QStringLiteral("DELETE FROM Vob_SampleDoc_Transaction WHERE Tran_Qty <> -2"));
}

// True when the action has status 1 and the movement table holds 2000 rows: the 1000 seeded ones
// plus one new one for each line. The count covers the whole table, so movements left over from an
// earlier round would make it fail.
bool completed(KelDb& db)
{
    const int cursor =
        db.OpenSQL(QStringLiteral("SELECT as_code, (SELECT COUNT(*) FROM Vob_SampleDoc_Transaction) "
                                  "FROM Vob_Action WHERE AC_code = '1'"));
    // The cursor is tested first, so no field is read from a query that did not open.
    const bool done = cursor > 0 && db.GetFields(cursor, Value(0)).toInt() == 1 &&
                      db.GetFields(cursor, Value(1)).toInt() == 2 * Lines;
    if (cursor > 0)
        db.Close(cursor);
    return done;
}

// Clicks the middle of the node's label, in viewport coordinates, as a user would.
void clickLabel(TreeView* view, TreeNode* node, bool twice)
{
    const QPoint at = view->partRect(node, TreeViewCodes::TVHT_ONITEMLABEL).center();
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Lets the view react before the caller looks at the tree or grid again; the constructor asks
    // for the region's child right after its double click.
    QApplication::processEvents();
}

// The stock user's workspace with the action shown and in update mode, every line's quantity
// sent taken from the requested one and the status set to complete: ready for the OK click.
struct ActionInUpdate
{
    // Declared before the workspace, so it is constructed first and destroyed last and covers the
    // workspace's whole life. The benchmarks add its texts to their error messages.
    MessageBox::Script boxes;
    qel workspace;

    // Each step needs the result of the one before: region, country, action, update mode,
    // quantities, status. An early return leaves the window partly set up without an error, so
    // callers find out through ready() or through the requests recorded.
    ActionInUpdate()
    {
        workspace.resize(1300, 733);
        workspace.setDB(&database().connected());
        workspace.setLanguage(QStringLiteral("E"));
        workspace.setUse_by_QEL(Value(true));
        workspace.setUser_info(QStringLiteral("bench"));
        workspace.show();
        QApplication::processEvents();
        workspace.Load_Q_Com();
        // Set before any action is opened, and one above the 1000 lines that ready() expects to
        // find in this grid.
        workspace.grd_DetailLine()->setMaxRows(Lines + 1);
        KelTreeView* tree = workspace.tw();
        TreeNode* region = tree->Nodes(1);
        if (!region)
            return;
        clickLabel(tree->TreeViewCtrl, region, true);
        if (TreeNode* country = region->child())
            clickLabel(tree->TreeViewCtrl, country, false);
        KelGrid* grid = workspace.grd_detail();
        // Exactly the one seeded action must be listed, or the click below would not be sure to
        // hit it.
        if (grid->Rows() != 1)
            return;
        FlexGrid* g = grid->Grid;
        // Positions and sizes come in twips, so the middle of the cell is worked out in twips and
        // converted to pixels once, as the mouse event needs it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          QPoint(Twips::toPixelsX(g->colPos(1) + g->colWidth(1) / 2),
                                 Twips::toPixelsY(g->rowPos(1) + g->rowHeight(1) / 2)));
        QApplication::processEvents();
        QTest::mouseClick(workspace.upd(), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(workspace.cmd_Update_QTY(), Qt::LeftButton);
        QApplication::processEvents();
        QComboBox* status = workspace.cb_status();
        // The escape takes exactly four hex digits, so the key is the two signs followed by the
        // digit 1, the code seeded as Complete.
        status->setCurrentIndex(status->findData(QStringLiteral("\u00AE\u00A91")));
    }

    // The row count is checked before the last row, index 999, is read. Its quantity sent was
    // seeded as 0, so a 5 there shows that the requested quantities were taken over.
    bool ready()
    {
        KelGrid* lines = workspace.grd_DetailLine();
        return workspace.editorMode() == qel::EditorMode::Update && lines->Rows() == Lines &&
               lines->Data(Lines - 1, Value("ASD_qty_sent")).toInt() == 5;
    }
};

void BM_Completion_OkClick(benchmark::State& state)
{
    // Completing changes the rows, so every iteration restores them and builds a new workspace,
    // both untimed.
    KelDb& db = database().connected();
    for (auto _ : state) {
        state.PauseTiming();
        if (!putBack(db)) {
            state.SkipWithError("the action could not be put back");
            break;
        }
        auto action = std::make_unique<ActionInUpdate>();
        if (!action->ready()) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the action is not in update mode with its lines: ") +
                           action->boxes.texts().join('|')));
            break;
        }
        state.ResumeTiming();
        // The only timed step. QTest delivers the press and release synchronously, and no event
        // processing follows before the timer is paused, so later repaints are not counted here.
        QTest::mouseClick(action->workspace.valid_upd(), Qt::LeftButton);
        state.PauseTiming();
        if (!completed(db))
            state.SkipWithError(qPrintable(QStringLiteral("the action was not completed: ") +
                                           action->boxes.texts().join('|')));
        // Destroys the window while the timer is still paused; left to the end of the scope, it
        // would be timed.
        action.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The requests of one completion through the OK click, as the database saw them.
QStringList completionRequests()
{
    KelDb& db = database().connected();
    putBack(db);
    ActionInUpdate action;
    // Switched on only after the setup, so the requests that load the workspace are not kept.
    db.faultSeam().keepRequests(true);
    QTest::mouseClick(action.workspace.valid_upd(), Qt::LeftButton);
    QStringList sent = db.faultSeam().requests();
    db.faultSeam().keepRequests(false);
    // The whole text must match, trailing space included.
    const qsizetype begin = sent.indexOf(QStringLiteral("BEGIN TRAN "));
    const qsizetype commit = sent.indexOf(QStringLiteral("COMMIT TRAN "));
    // Keeps both ends: with BEGIN at index 1 and COMMIT at 3004, 3004 statements are returned. A
    // COMMIT that was not found gives -1, which is below any valid begin and so yields an empty
    // list. Reads outside the transaction are dropped; the replay issues its own.
    return begin < 0 || commit < begin ? QStringList() : sent.mid(begin, commit - begin + 1);
}

void BM_Completion_BareExecuteSqlLoop(benchmark::State& state)
{
    // Recorded once, before the timed loop. It leaves the action completed, which the first
    // putBack() undoes.
    const QStringList statements = completionRequests();
    KelDb& db = database().connected();
    // 3004 statements: BEGIN, COMMIT, two more, and three for each of the 1000 lines. Any other
    // number means the replay would not be the same work.
    if (statements.size() != 3 * Lines + 4) {
        state.SkipWithError("the completion's statements were not recorded");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        putBack(db);
        state.ResumeTiming();
        // The movement list read before the transaction, then every statement of it.
        const int movements = db.OpenSQL(QStringLiteral("EXEC Vob_SampleDoc_Transaction_lst '1'"));
        const int rows = db.RowCount(movements);
        db.Close(movements);
        // After putBack() only the 1000 seeded movements are left to be listed.
        bool ok = rows == Lines;
        // ExecuteSQL stands before the && so that every statement is still sent after one has
        // failed, up to and including the COMMIT.
        for (const QString& statement : statements)
            ok = db.ExecuteSQL(statement) && ok;
        // And the samples below their minimum, read after the commit.
        const int below = db.OpenSQL(QStringLiteral("EXEC Vob_SampleDoc_Department_lst3 '1','E'"));
        ok = below > 0 && ok;
        db.Close(below);
        if (!ok)
            state.SkipWithError("a statement failed");
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

} // namespace

// Without manual time, the figures depend on the pauses inside the loops. Both are reported per
// completion, so they can be compared directly.
BENCHMARK(BM_Completion_OkClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Completion_BareExecuteSqlLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is constructed.
    useOffscreenByDefault();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, "action_save_bench", database());
}
