// The workspace's node click on the outstanding tab: 15,000 actions of one country fetched at once
// into the sixteen-column action grid (below its row limit), with the row-colour handler that the
// workspace connects, against the same load with that handler taken away, in one run.
// The action editor's stock column: 2,000 sample lines given the stock of a department of
// 100,000 stock rows by the click on "For Q.E.L.", against reading those rows once into a hash
// and looking the lines up, in one run.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/treeview/TreeViewCodes.h"
#include "platform/ui/MessageBox.h"
#include "workspace/PictureButton.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Actions = 15000;
constexpr int StockRows = 100000;
constexpr int Lines = 2000;

// The workspace's tables with what a set-up reads, and the actions of one user in the Netherlands:
// twenty customers, every third without a second address line.
BenchDatabase& database()
{
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
            "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('CHARSET', '238{\u00AEPL\u00AE}'), "
            "('EXT_SMP_USERS', ''), ('QELCODE', 'BENCH'), ('EXT_SMP_CONFIG', '');"
            "INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Active) VALUES (1, 'BENCH', "
            "'Bench', 1);"
            "INSERT INTO vob_actionstatus (as_code, language_code, as_desc) VALUES (1, 'E', 'Complete'), "
            "(2, 'E', 'Outstanding');"
            "INSERT INTO Vob_TreeRegion (TR_Code, Language_Code, TR_Desc, TR_Order) VALUES ('BNL', 'E', "
            "'Benelux', 1);"
            "INSERT INTO Vob_TreeRegion_Country (CT_Code, TR_Code) VALUES ('NL', 'BNL');"
            "INSERT INTO Gen_Country (CT_Code, Language_Code, CT_Desc) VALUES ('NL', 'E', 'Netherlands');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 20) "
            "INSERT INTO Claim_Customer (CCU_VobKey, CCU_Desc, CCU_Addr1, CCU_Addr2, CCU_Town, CCU_Zip, "
            "CTY_Desc, "
            "CT_Code, CCU_saflag, SR_Name) SELECT 'NL-' || n, 'Customer ' || n, 'Street ' || n, "
            "CASE WHEN n % 3 = 0 THEN NULL ELSE 'Unit ' || n END, 'Town ' || n, '10' || n || ' AB', "
            "'Province', "
            "'NL', '', 'Rep ' || (n % 4) FROM c;"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO Vob_Action (AC_code, CCU_VobKey, as_code, ACT_Bulk, ACT_dueDate, ACT_raisedBy, "
            "ACT_raisedFor, Z_creation, Z_creator, iConcurrency) SELECT printf('%06d', n), 'NL-' || (1 + n % "
            "20), 2, "
            "0, '2024-04-01', 'BENCH', 'STOCK', '2024-03-01 10:00:00', 'BENCH', 1 FROM c;"
            // The bench user and the raised-for user (none: 0) both work from department 1.
            "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('VOB_SAMPLE_STOCKMNGR', "
            "'1\u00AE1\u00AE\u00A90\u00AE1');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %2) "
            "INSERT INTO Vob_SampleDoc (SD_code, SDG_code) SELECT n, 1 FROM c;"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %2) "
            "INSERT INTO Vob_SampleDoc_Department (SD_code, SDP_Code, SD_Qty) SELECT n, 1, n % 997 FROM c;")
            .arg(Actions)
            .arg(StockRows));
    return db;
}

// The host's steps for the bench user, and the set-up.
void setUp(qel& workspace)
{
    workspace.resize(1300, 733);
    workspace.setDB(&database().connected());
    workspace.setLanguage(QStringLiteral("E"));
    workspace.setUse_by_QEL(Value(true));
    workspace.setUser_info(QStringLiteral("bench"));
    workspace.show();
    QApplication::processEvents();
    workspace.Load_Q_Com();
}

// A workspace set up for the bench user with the Netherlands chosen in its tree.
struct ShownWorkspace
{
    MessageBox::Script boxes;
    qel workspace;

    ShownWorkspace()
    {
        setUp(workspace);
        KelTreeView* tree = workspace.tw();
        TreeNode* region = tree->Nodes(1);
        if (!region)
            return;
        TreeView* view = tree->TreeViewCtrl;
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           view->partRect(region, TreeViewCodes::TVHT_ONITEMLABEL).center());
        QApplication::processEvents();
        if (TreeNode* country = region->child())
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->partRect(country, TreeViewCodes::TVHT_ONITEMLABEL).center());
        QApplication::processEvents();
    }

    bool loaded() { return workspace.grd_detail()->Rows() == Actions; }
};

void clickRefresh(benchmark::State& state, ShownWorkspace& shown)
{
    if (!shown.loaded()) {
        state.SkipWithError("the node did not load its actions");
        return;
    }
    for (auto _ : state) {
        QTest::mouseClick(shown.workspace.grd_detail_refresh(), Qt::LeftButton);
        if (!shown.loaded())
            state.SkipWithError("the actions did not load again");
    }
    state.SetItemsProcessed(state.iterations() * Actions);
}

void BM_NodeClick_WithRowColours(benchmark::State& state)
{
    ShownWorkspace shown;
    clickRefresh(state, shown);
    if (shown.workspace.grd_detail()->LineColor(1) == shown.workspace.grd_detail()->LineColor(0))
        state.SkipWithError("the rows were not coloured");
}

void BM_NodeClick_WithoutRowColours(benchmark::State& state)
{
    ShownWorkspace shown;
    QObject::disconnect(shown.workspace.grd_detail(), &KelGrid::RowLoaded, &shown.workspace, nullptr);
    clickRefresh(state, shown);
}

// The line of a sample: every 50th code of the department, and every tenth line a sample the
// department does not hold.
int lineCode(int line)
{
    return line % 10 == 9 ? StockRows + line : 1 + line * 50;
}

// A workspace set up for the bench user whose editor holds 2,000 sample lines without stock.
struct EditorWithLines
{
    MessageBox::Script boxes;
    qel workspace;

    EditorWithLines()
    {
        setUp(workspace);
        KelGrid* lines = workspace.grd_DetailLine();
        lines->setMaxRows(Lines + 1);
        for (int line = 0; line < Lines; ++line)
            lines->AddLine(
                Value(ValueList{Value(lineCode(line)), Value("Group"), Value("Sample"), Value(1), Value("H"),
                                Value(""), Value(""), Value(0), Value(-1), Value("A")}));
    }

    // The stock the lines show is the department's: a held sample's quantity, 0 for the others.
    bool refreshed()
    {
        KelGrid* lines = workspace.grd_DetailLine();
        return lines->Rows() == Lines && lines->Data(1, Value(8)).toInt() == 51 % 997 &&
               lines->Data(9, Value(8)).toInt() == 0;
    }
};

void BM_StockColumn_RefreshCKV_StockSample(benchmark::State& state)
{
    EditorWithLines editor;
    for (auto _ : state) {
        // Ticked and unticked alike, the department is 1.
        editor.workspace.chk_QEL()->click();
        if (!editor.refreshed())
            state.SkipWithError("the stock column was not refreshed");
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_StockColumn_ReadOnceIntoAHash(benchmark::State& state)
{
    KelDb& db = database().connected();
    QStringList codes;
    for (int line = 0; line < Lines; ++line)
        codes << QString::number(lineCode(line));
    std::vector<Value> stock(Lines);
    for (auto _ : state) {
        const int cursor = db.OpenSQL(QStringLiteral("EXEC Vob_SampleDoc_Department_lst2 1"));
        const int code = db.GetFieldIndex(cursor, QStringLiteral("SD_Code"));
        const int qty = db.GetFieldIndex(cursor, QStringLiteral("SD_Qty"));
        QHash<QString, Value> held;
        const int rows = db.RowCount(cursor);
        held.reserve(rows);
        for (int row = 0; row < rows; ++row)
            held.insert(db.GetFieldsAt(cursor, row, Value(code)).toText(),
                        db.GetFieldsAt(cursor, row, Value(qty)));
        db.Close(cursor);
        for (int line = 0; line < Lines; ++line)
            stock[line] = held.value(codes[line], Value(0));
        if (rows != StockRows || stock[1].toInt() != 51 % 997)
            state.SkipWithError("the department's stock was not read");
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

} // namespace

BENCHMARK(BM_NodeClick_WithRowColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeClick_WithoutRowColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockColumn_RefreshCKV_StockSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockColumn_ReadOnceIntoAHash)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    useOffscreenByDefault();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, "workspace_bench", database());
}
