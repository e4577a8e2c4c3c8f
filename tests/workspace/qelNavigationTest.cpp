/*
 * Drives the workspace from the log-in window onwards with mouse clicks on its tree, tabs and
 * pictures, then checks the requests sent, the grid's rows and colours, what is visible and what
 * was logged. SetUp builds a fresh database, and logIn must run before a test touches the
 * workspace, because the accessors reach it through the window that logIn makes. The requests of
 * the tree gather in m_treeRequests in the order they are raised, so the last one tells which
 * reload a click caused. The log is read over a connection of its own, which still works once the
 * workspace has closed its connection.
 */
#include "../startup/StartupFixture.h"
#include "TestDatabase.h"
#include "TestOutput.h"
#include "TreeClicks.h"
#include "WorkspaceProbe.h"
#include "catalogue/VobSample.h"
#include "controls/grid/KelGrid.h"
#include "controls/tree/KelTreeView.h"
#include "platform/db/KelDb.h"
#include "platform/treeview/TreeNode.h"
#include "platform/treeview/TreeView.h"
#include "platform/treeview/TreeViewCodes.h"
#include "shipments/DC_Sample_lst.h"
#include "startup/QEL_Mgr.h"
#include "workspace/ActionBands.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Short names, so that an expected list of row colours reads like the grid from top to bottom.
constexpr int G = ActionBands::Green;
constexpr int P = ActionBands::Pink;

// The tester works as DEMO, who has a distribution-centre entry with the bulk mark, and holds
// every right on the workspace. The user logs in through the start-up window, as at a site.
class Navigation : public StartupFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first. The statements below then map the login "tester" to DEMO,
        // which is why the tests find DEMO in requests, in the window title and in the log-out
        // line, while the start line still names tester.
        StartupFixture::SetUp();
        TestDatabase::Options options;
        options.extraSql = {
            QStringLiteral(
                "update Q_Config set cfg_value='tester\u00AESMP_USER_DEMO' where cfg_key='EXT_SMP_USERS'"),
            QStringLiteral(
                "insert into Security_Rights (Object_Name, Login_Name, Action) values "
                "('QEL', 'TESTER', 'Insert'), ('QEL', 'TESTER', 'Update'), ('QEL', 'TESTER', 'Delete'), "
                "('QEL', 'TESTER', 'Print')"),
        };
        // Statements of a derived fixture go last, after the mapping and the rights. They must be
        // in m_extraSql before this SetUp runs; anything added later never reaches the database.
        options.extraSql << m_extraSql;
        m_database = std::make_unique<TestDatabase>(options);
        ASSERT_TRUE(m_database->isReady());
    }
    void TearDown() override
    {
        // The window goes first, while the database it is connected to and everything the base has
        // set up still exist.
        m_window.reset();
        StartupFixture::TearDown();
    }

    // Logs in with the language option of that place (0 English, 1 Dutch, 2 French).
    void logIn(int language = 0)
    {
        // Written before the window is made and loaded, so that the program connects to this
        // test's own database.
        writeConfig("[CONNECTION]\nSERVER=" + m_database->server().toUtf8() +
                    "\nDB=" + m_database->database().toUtf8() + "\n[SETTINGS]\nAUTOUPGRADE=FALSE\n");
        // A second logIn in the same test replaces the window. The new one is built before the old
        // one is destroyed, so both exist for a moment; references taken from w() before the call
        // are invalid after it.
        m_window = std::make_unique<QEL_Mgr>();
        ASSERT_TRUE(m_window->Form_Load());
        m_window->show();
        QApplication::processEvents();
        m_window->lg(language)->click();
        // keyClicks types into whatever the box already holds, so a name filled in beforehand
        // would run together with the typed one.
        m_window->usr()->clear();
        QTest::keyClicks(m_window->usr(), TestDatabase::user());
        QTest::keyClicks(m_window->pwd(), TestDatabase::password());
        // Connected before the log-in click, because logging in already loads the top level of the
        // tree and that first request must be recorded too. The connection ends with its tree, but
        // the list stays: after a second logIn it still holds the requests of the first.
        QObject::connect(w().tw(), &KelTreeView::TreeNodesLoad, w().tw(),
                         [this](int&, NodeInfoPtr, int, Value& request, NodeInfoPtr) {
                             m_treeRequests << request.toText();
                         });
        QTest::mouseClick(m_window->bt_connect(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(w().isVisibleTo(m_window.get()));
    }

    // Valid only after logIn; before it there is no window to reach through.
    qel& w() { return *m_window->QEL1(); }
    KelDb& db() { return *m_window->db(); }

    TreeNode* node(const QString& text) { return treeNode(w().tw(), text); }
    QStringList topNodes()
    {
        QStringList texts;
        // The tree numbers its nodes from 1 and counts loaded children among them, so the missing
        // parent is what marks a region.
        for (int i = 1; i <= w().tw()->Count(); ++i) {
            if (!w().tw()->Nodes(i)->parent())
                texts << w().tw()->Nodes(i)->text();
        }
        return texts;
    }
    void clickNode(const QString& text, bool twice = false) { clickTreeNode(w().tw(), text, twice); }
    // A region's countries load when it is opened with a double click.
    void expand(const QString& text) { clickNode(text, true); }
    void clickTab(TabStrip* tabs, int index)
    {
        // Tabs are counted from 1 here, as key() counts them, while tabRect counts from 0: tab 2
        // is clicked at the centre of tabRect(1).
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index - 1).center());
        QApplication::processEvents();
    }
    void clickMainTab(const QString& key)
    {
        for (int i = 1; i <= w().Main_tab()->count(); ++i) {
            if (w().Main_tab()->key(i) == key)
                return clickTab(w().Main_tab(), i);
        }
        // Reported without stopping the test, so later checks run against the tab that was showing
        // before.
        ADD_FAILURE() << "no tab " << key.toStdString();
    }
    QStringList gridColumn(const char* column)
    {
        QStringList values;
        for (int row = 0; row < w().grd_detail()->Rows(); ++row)
            values << w().grd_detail()->Data(row, Value(column)).toText();
        return values;
    }
    std::vector<int> gridColours()
    {
        std::vector<int> colours;
        for (int row = 0; row < w().grd_detail()->Rows(); ++row)
            colours.push_back(w().grd_detail()->LineColor(row));
        return colours;
    }
    QStringList logLines()
    {
        // A separate connection, since the workspace's own is closed after a log-out, which is
        // when the log matters most. If it can't be opened the list comes back empty, and the size
        // checks of the callers fail.
        KelDb reader;
        QStringList lines;
        if (!m_database->connect(reader))
            return lines;
        const int cursor = reader.OpenSQL(QStringLiteral("SELECT log_txt FROM zlog ORDER BY log_code"));
        // Without a valid cursor the loop is skipped, so a failed query also gives an empty list.
        for (; cursor > 0 && !reader.Eof(cursor); reader.Next(cursor))
            lines << reader.GetFields(cursor, QStringLiteral("log_txt")).toText();
        reader.Close(cursor);
        return lines;
    }
    // Asks whether the widget would show if the workspace did. A hidden frame between the two
    // counts as hidden, but the state of the window around the workspace doesn't matter.
    bool shown(QWidget* widget) { return widget->isVisibleTo(&w()); }

    QStringList m_extraSql;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<QEL_Mgr> m_window;
    QStringList m_treeRequests;
};

// Follows one path down the tree: log-in asks for level 0, opening a region for level 1 with the
// region's key, and a click on a country fills the grid with a request that carries both the
// country and its region.
TEST_F(Navigation, ANodeOfTheOutstandingTreeLoadsItsActionsInBands)
{
    logIn();
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(w().QEL_NANME(), QStringLiteral("DEMO"));
    EXPECT_EQ(m_window->windowTitle().right(8), QStringLiteral(" as DEMO"));
    EXPECT_EQ(m_treeRequests, QStringList{"VobTv_Action_qel_direct_L0 'E',2,'DEMO'"});
    EXPECT_EQ(topNodes(), (QStringList{"Benelux", "Western Europe", "Central Europe"}));
    QStringList keys;
    for (int i = 1; i <= w().Main_tab()->count(); ++i)
        keys << w().Main_tab()->key(i);
    EXPECT_EQ(keys, (QStringList{"K_1", "K_2", "K_3", "K_4"}));

    expand(QStringLiteral("Benelux"));
    // The second request of the list: opening Benelux added one to the single request of the
    // log-in. value() gives an empty text if it is missing, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(m_treeRequests.value(1), QStringLiteral("VobTv_Action_qel_direct_L1 'E',2,'BNL','DEMO'"));
    clickNode(QStringLiteral("Netherlands"));
    KelGrid* grid = w().grd_detail();
    EXPECT_EQ(grid->Requests().at(0).toText(),
              QStringLiteral("Vob_Action_ext_direct 'E',2,'NL','DEMO','BNL'"));
    // The outstanding actions raised by DEMO and the one raised for DEMO.
    EXPECT_EQ(gridColumn("AC_code"), (QStringList{"1001", "1002", "1017"}));
    EXPECT_EQ(gridColumn("CCU_Desc").value(0), QStringLiteral("Bouwmarkt De Vries"));
    EXPECT_EQ(gridColumn("CT_Desc").value(0), QStringLiteral("Netherlands"));
    EXPECT_EQ(gridColumn("CNT_name").value(1), QStringLiteral("van Dijk"));
    // Three different codes, so the colour changes at each row.
    EXPECT_EQ(gridColours(), (std::vector<int>{G, P, G}));
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_TRUE(shown(grid));
    // Twips round to whole pixels.
    EXPECT_NEAR(grid->Height(), 9650, 15);
    for (PictureButton* hidden : {w().upd(), w().del(), w().print_detail()})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    EXPECT_TRUE(shown(w().add()));

    expand(QStringLiteral("Western Europe"));
    clickNode(QStringLiteral("United Kingdom"));
    EXPECT_EQ(gridColumn("AC_code"), QStringList{"1007"});

    // A region holds no actions of its own: the grid keeps its rows.
    w().print_detail()->setVisible(true);
    // The picture was shown by hand just before, so its disappearance must come from this click.
    // The row 1007 is left from the United Kingdom.
    clickNode(QStringLiteral("Benelux"));
    EXPECT_FALSE(shown(w().print_detail()));
    EXPECT_EQ(gridColumn("AC_code"), QStringList{"1007"});
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

TEST_F(Navigation, LeavesAScreenshotInEveryLanguage)
{
    // The tree and the grid always ask for English names; the captions follow the language.
    const char* const languages[] = {"E", "D", "F"};
    // Each pass logs in afresh through a new window; the option's place in the window must match
    // the language's place in the array.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(languages[i]);
        m_treeRequests.clear();
        logIn(i);
        EXPECT_EQ(w().Language(), QString::fromLatin1(languages[i]));
        expand(QStringLiteral("Benelux"));
        clickNode(QStringLiteral("Netherlands"));
        EXPECT_EQ(w().grd_detail()->Rows(), 3);
        const QString screenshot =
            testOutputFile(QStringLiteral("workspace_%1.png").arg(QLatin1String(languages[i])));
        EXPECT_TRUE(w().grab().save(screenshot)) << screenshot.toStdString();
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    }
}

TEST_F(Navigation, RowsOfOneActionShareABand)
{
    logIn();
    KelGrid* grid = w().grd_detail();
    // Loads the grid directly, without the tree, to get neighbouring rows with equal codes. The
    // colour changes only where the code differs from the row above: A, A are green, B turns pink,
    // and C, C turn green again. ORDER BY n fixes the row order this relies on.
    ASSERT_TRUE(grid->Load(Value(QStringLiteral("SELECT 1 AS n, 'A' AS AC_code UNION ALL SELECT 2, 'A' UNION "
                                                "ALL SELECT 3, 'B' UNION ALL SELECT 4, 'C' "
                                                "UNION ALL SELECT 5, 'C' ORDER BY n"))));
    EXPECT_EQ(gridColumn("AC_code"), (QStringList{"A", "A", "B", "C", "C"}));
    EXPECT_EQ(gridColours(), (std::vector<int>{G, G, P, G, G}));
}

// The status tab decides the second argument of each request: tab 1 sends Null, tab 2 sends 2 and
// tab 3 sends 1. The same value is carried to the regions and to the grid.
TEST_F(Navigation, StatusTabsReloadTheTreeAndSetThePictures)
{
    logIn();
    expand(QStringLiteral("Benelux"));
    clickNode(QStringLiteral("Belgium"));
    // Rows must be there first, or the empty grid after the tab click would prove nothing.
    ASSERT_GT(w().grd_detail()->Rows(), 0);
    // Both pictures are shown by hand, so that finding them hidden later shows the tab did it.
    w().upd()->setVisible(true);
    w().del()->setVisible(true);

    clickTab(w().tw_tab(), 1);
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L0 'E',Null,'DEMO'"));
    EXPECT_EQ(w().grd_detail()->Rows(), 0);
    EXPECT_FALSE(shown(w().upd()));
    EXPECT_FALSE(shown(w().del()));
    EXPECT_TRUE(shown(w().print_detail()));
    expand(QStringLiteral("Benelux"));
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L1 'E',Null,'BNL','DEMO'"));
    clickNode(QStringLiteral("Belgium"));
    EXPECT_EQ(w().grd_detail()->Requests().at(0).toText(),
              QStringLiteral("Vob_Action_ext_direct 'E',Null,'BE','DEMO','BNL'"));
    EXPECT_EQ(gridColumn("AC_code"), (QStringList{"1006", "1004", "1005"}));

    clickTab(w().tw_tab(), 3);
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L0 'E',1,'DEMO'"));
    // The outstanding tab leaves the pictures as they are.
    w().upd()->setVisible(true);
    clickTab(w().tw_tab(), 2);
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L0 'E',2,'DEMO'"));
    EXPECT_TRUE(shown(w().upd()));
    // The refresh picture of the tree does what the tab does.
    const int loads = int(m_treeRequests.size());
    // Comparing the count as well as the text matters here: the request is the same as the one
    // before, so last() alone would pass even if nothing had reloaded.
    QTest::mouseClick(w().tw_refresh(), Qt::LeftButton);
    EXPECT_EQ(m_treeRequests.size(), loads + 1);
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L0 'E',2,'DEMO'"));
    // The grid's refresh picture reloads the chosen node.
    expand(QStringLiteral("Central Europe"));
    clickNode(QStringLiteral("Poland"));
    EXPECT_EQ(gridColumn("AC_code"), QStringList{"1012"});
    // Changes the record behind the workspace's back. The outstanding tab asks for status 2, so
    // the action set to 1 drops out, but only once the grid really asks the database again.
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("update Vob_Action set as_code = 1 where AC_code = '1012'")));
    QTest::mouseClick(w().grd_detail_refresh(), Qt::LeftButton);
    EXPECT_EQ(w().grd_detail()->Rows(), 0);
}

// K_1 and K_2 share the tree and the grid and differ in mode, which puts "direct" or "Bulk" into
// the request names. K_3 and K_4 hide that frame and show a hosted screen instead.
TEST_F(Navigation, WorkspaceTabsSwitchModeAndHostedScreens)
{
    logIn();
    const int loads = int(m_treeRequests.size());
    // The direct tab already shows: nothing reloads.
    clickMainTab(QStringLiteral("K_1"));
    // Counted, because a repeated request would have the same text as the first.
    EXPECT_EQ(m_treeRequests.size(), loads);

    clickMainTab(QStringLiteral("K_2"));
    EXPECT_EQ(w().Mode(), QStringLiteral("B"));
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_Bulk_L0 'E',2,'DEMO'"));
    EXPECT_EQ(topNodes(), (QStringList{"Benelux", "Western Europe"}));
    expand(QStringLiteral("Benelux"));
    clickNode(QStringLiteral("Netherlands"));
    EXPECT_EQ(w().grd_detail()->Requests().at(0).toText(),
              QStringLiteral("Vob_Action_ext_Bulk 'E',2,'NL','DEMO','BNL'"));
    EXPECT_EQ(gridColumn("AC_code"), QStringList{"1014"});

    clickMainTab(QStringLiteral("K_3"));
    EXPECT_EQ(w().Mode(), QString());
    EXPECT_FALSE(shown(w().fr_main()));
    EXPECT_TRUE(shown(w().frm_sample()));
    EXPECT_TRUE(shown(w().uc_sample()));
    EXPECT_FALSE(shown(w().uc_DC_Sample_lst()));

    // Back from the catalogue the tree loads again, in the mode of the tab.
    clickMainTab(QStringLiteral("K_1"));
    EXPECT_EQ(w().Mode(), QStringLiteral("D"));
    EXPECT_EQ(m_treeRequests.last(), QStringLiteral("VobTv_Action_qel_direct_L0 'E',2,'DEMO'"));
    EXPECT_TRUE(shown(w().fr_main()));
    EXPECT_FALSE(shown(w().frm_sample()));
    EXPECT_FALSE(shown(w().fr_detail()));
    // The Bulk rows loaded before the catalogue was opened must not reappear under the direct tab.
    EXPECT_EQ(w().grd_detail()->Rows(), 0);

    clickMainTab(QStringLiteral("K_4"));
    DC_Sample_lst* list = w().uc_DC_Sample_lst();
    EXPECT_TRUE(list->Prepared());
    EXPECT_TRUE(shown(list));
    EXPECT_FALSE(shown(w().fr_main()));
    EXPECT_FALSE(shown(w().frm_sample()));
    EXPECT_EQ(list->ReconnectParams(),
              (QStringList{m_database->server(), m_database->database(), "tester", "", "EXT_SMP"}));
    clickMainTab(QStringLiteral("K_1"));
    EXPECT_FALSE(shown(list));
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

TEST_F(Navigation, AShipmentListThatIsNotSetUpRefusesItsTabEachTime)
{
    logIn();
    DC_Sample_lst* list = w().uc_DC_Sample_lst();
    // As a list whose set-up never ran.
    list->Unload_Q_Com();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // The second pass clicks a tab that is already chosen. The refusal must come again, so
        // each visit adds one box and visit 2 looks at the box with index 1.
        clickMainTab(QStringLiteral("K_4"));
        EXPECT_EQ(m_boxes.texts().value(visit - 1),
                  QStringLiteral("You do not have rights to access this application. "
                                 "Please contact your IT support."));
        EXPECT_FALSE(list->Prepared());
        EXPECT_FALSE(shown(list));
        EXPECT_FALSE(shown(w().fr_main()));
    }
}

TEST_F(Navigation, QuitWritesTheLogOutLineAndEndsTheProgram)
{
    logIn();
    // Starts as true, so the check below passes only if the end was really reported and the
    // connection was already closed at that moment.
    bool connectedAtEnd = true;
    m_end.onEnd([&] { connectedAtEnd = db().IsConnected(); });
    QTest::mouseClick(w().quit(), Qt::LeftButton);
    EXPECT_EQ(m_end.count(), 1);
    EXPECT_FALSE(connectedAtEnd);
    EXPECT_TRUE(w().Terminated());
    const QStringList log = logLines();
    // Exactly two lines, one for the start and one for the log-out: a log-out written twice would
    // fail here.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Samples Program Version QEL started by tester Version: ") +
                          ProgramFacts::versionText());
    EXPECT_EQ(log[1], QStringLiteral("Samples Program Log out, User wasDEMO 0 action(s) completed"));
    // The children are released, and nothing answers any more.
    EXPECT_FALSE(w().tw()->IsConnected());
    EXPECT_FALSE(w().uc_DC_Sample_lst()->Initialized());
    // From here on the clicks go to a workspace that has ended. Neither the requests nor the count
    // of program ends may grow, so a second quit doesn't end the program again.
    const int loads = int(m_treeRequests.size());
    clickTab(w().tw_tab(), 1);
    clickMainTab(QStringLiteral("K_2"));
    QTest::mouseClick(w().quit(), Qt::LeftButton);
    EXPECT_EQ(m_treeRequests.size(), loads);
    EXPECT_EQ(m_end.count(), 1);
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(Navigation, TheHostedScreensAskForTheLogOut)
{
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "catalogue" : "shipment list");
        // An observer for each pass, so that its count starts at zero and one log-out gives 1 both
        // times.
        ProgramEnd::Observer end;
        logIn();
        // The signals are emitted directly, in place of the hosted screens, so the test covers
        // only how the workspace answers them.
        if (which == 0)
            emit w().uc_sample()->RowUpdated();
        else
            emit w().uc_DC_Sample_lst()->ExitRequested();
        EXPECT_EQ(end.count(), 1);
        EXPECT_FALSE(db().IsConnected());
        // Both passes write to the same database, so the second finds the lines of the first as
        // well; only the last line belongs to this log-out.
        EXPECT_EQ(logLines().last(),
                  QStringLiteral("Samples Program Log out, User wasDEMO 0 action(s) completed"));
        m_treeRequests.clear();
    }
}

TEST_F(Navigation, ANodeKeyChoosesTheCharacterSetOfTheWorkspace)
{
    logIn();
    // Copied before any node is clicked, as the measure for the catalogue's font afterwards.
    const QFont catalogueFont = w().uc_sample()->font();
    expand(QStringLiteral("Central Europe"));
    clickNode(QStringLiteral("Poland"));
    for (QWidget* control : std::initializer_list<QWidget*>{w().tw(), w().grd_detail(), w().tw_tab(),
                                                            w().Main_tab(), w().fr_main()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->property("FontCharset").toInt(), 238);
    }
    EXPECT_EQ(w().tw_tab()->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(w().tw_tab()->font().pointSize(), 8);
    EXPECT_EQ(w().grd_detail()->Font().family(), QStringLiteral("MS Sans Serif"));
    // The catalogue and the pictures keep theirs.
    EXPECT_EQ(w().uc_sample()->font().family(), catalogueFont.family());
    EXPECT_EQ(w().uc_sample()->font().pointSizeF(), catalogueFont.pointSizeF());
    // A dynamic property that was never set reads as invalid, so this shows the catalogue was
    // passed over, not merely given the value 0.
    EXPECT_FALSE(w().uc_sample()->property("FontCharset").isValid());

    // Going back to a western country must reset the set from 238 to 0: it follows the node
    // clicked last.
    expand(QStringLiteral("Benelux"));
    clickNode(QStringLiteral("Belgium"));
    EXPECT_EQ(w().grd_detail()->property("FontCharset").toInt(), 0);
    EXPECT_EQ(w().grd_detail()->Font().family(), QStringLiteral("MS Sans Serif"));
}

class MalformedCharset : public Navigation
{
protected:
    void SetUp() override
    {
        // Two separators in a row leave an empty part between PL and CZ, which makes the entry
        // malformed. The statement is added before the base SetUp, which hands the list to the
        // database.
        m_extraSql << QStringLiteral("update Q_Config set cfg_value='238\u00AEPL\u00AE\u00AECZ\u00AE' "
                                     "where cfg_key='CHARSET'");
        Navigation::SetUp();
    }
};

TEST_F(MalformedCharset, IsLoggedOnceAndTheWesternSetServes)
{
    logIn();
    expand(QStringLiteral("Central Europe"));
    // Three clicks on countries of the damaged entry, the first of them on Poland. Only that one
    // may write to the log, which is why the line below names PL.
    clickNode(QStringLiteral("Poland"));
    clickNode(QStringLiteral("Czech Republic"));
    clickNode(QStringLiteral("Poland"));
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_FALSE(m_end.asked());
    EXPECT_FALSE(w().Terminated());
    // The bad entry costs only the character set: the actions of the node still load.
    EXPECT_EQ(gridColumn("AC_code"), QStringList{"1012"});
    EXPECT_EQ(w().grd_detail()->property("FontCharset").toInt(), 0);
    const QStringList log = logLines().filter(QStringLiteral("ChangeCharSet"));
    // Stops the test if the line is missing, before log[0] is read.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0],
              QStringLiteral("Unexpected Error 5 Invalid procedure call or argument occured in function "
                             "ChangeCharSet (CHARSET for PL); character set 0 used"));
}

} // namespace
