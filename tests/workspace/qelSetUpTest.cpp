/*
 * Checks the state that setting up the workspace leaves behind: who the user works as, which tabs
 * and pictures are offered, which texts appear and which requests are sent. Apart from the test of
 * a single setter, the tests write configuration rows into a test database, make the workspace and
 * run its set-up, either through load() or through makeWorkspace() followed by Load_Q_Com(). They
 * then compare the controls with the boxes, log lines, log-outs and tree requests that the fixture
 * recorded. Rows and injected faults have to be in place before the set-up runs. The table-driven
 * tests rebuild the database for each case, so that no case sees the rows of another.
 */
#include "WorkspaceFixture.h"
#include "catalogue/VobSample.h"
#include "controls/calendar/DateClock.h"
#include "controls/grid/KelColumn.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "shipments/DC_Sample_lst.h"
#include "workspace/PictureButton.h"

#include <QComboBox>
#include <QGroupBox>

namespace {

// Stands between two entries of a configuration value, before the code in a status key, and
// between the parts of a column description. It begins with the character that separates the
// fields of an entry, so cutting a value at that character first would also cut through this mark.
const QString Entries = QStringLiteral("\u00AE\u00A9");
const QString Fields = QStringLiteral("\u00AE");

// Adds a fixed program version and the statements that give the tester another working name.
class Workspace : public WorkspaceFixture
{
protected:
    // The start line in the log ends with the version, so it has to be pinned for the comparison
    // with "Version: 1.9.0" to hold.
    void SetUp() override { ProgramFacts::setVersion(1, 9, 0); }
    // The version is program-wide state; without the reset it would carry over into tests that run
    // later in the same process.
    void TearDown() override { ProgramFacts::reset(); }

    // Makes the tester work under the name given, in the configuration the statements leave.
    static QStringList testerWorksAs(const QString& name)
    {
        // Two steps lead from the log-in to the name: the users' entry points "tester" to the key
        // K_TESTER, and the row of that key holds the name. Quotes are doubled for the SQL
        // literal, on a copy because replace() changes the string in place: O'HARA is written as
        // 'O''HARA' and stored as O'HARA.
        return {QStringLiteral(
                    "update Q_Config set cfg_value='tester\u00AEK_TESTER' where cfg_key='EXT_SMP_USERS'"),
                QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('K_TESTER', '%1')")
                    .arg(QString(name).replace('\'', QStringLiteral("''")))};
    }
};

// One configuration of the users' list with either the name it must lead to or the box it must
// fail with.
struct NameCase
{
    const char* label;
    // The value of EXT_SMP_USERS: entries of a log-in and the configuration key under which its
    // working name is stored.
    const char* users;
    bool qelMode;
    const char* typed;
    const char* effective; // empty: the set-up fails, shows the text and logs out
    // The whole text of the expected box; it is compared just when the effective name is empty.
    const char* failure;
};

// In QEL mode the name comes from the first entry that matches the log-in, and from QELCODE when
// no entry matches or the name found is empty. Outside QEL mode the typed name is taken as it
// stands, letter case included.
TEST_F(Workspace, EffectiveUserNameFollowsTheConfiguration)
{
    // The box expected when an entry lacks the field that is looked up, as an empty entry or a
    // log-in without a key does.
    const char* const subscript =
        "Following error occured: Unexpected Error 9 Subscript out of range occured in "
        "function load_Q_com";
    // The search ends at the first match, so what follows it does no harm: "tester®K_TESTER®©"
    // gives Hanna. "other®K_OTHER®©" has no match, so the search reaches the empty entry after the
    // separator and fails with error 9. An empty entry before the match fails the same way, while
    // a wholly empty value falls back to QELCODE. An entry "tester®" does have a key field, but an
    // empty one, and so fails later, when no row is found for that key.
    const NameCase cases[] = {
        {"no entry: QELCODE", "other\u00AEK_OTHER", true, "Tester", "shared", ""},
        {"entry matched without regard to case", "other\u00AEK_OTHER\u00AE\u00A9TESTER\u00AEK_TESTER", true,
         "tester", "Hanna", ""},
        {"first of two matching entries", "tester\u00AEK_OTHER\u00AE\u00A9tester\u00AEK_TESTER", true,
         "tester", "Otto", ""},
        {"entry naming an empty value: QELCODE", "tester\u00AEK_EMPTY", true, "tester", "shared", ""},
        {"empty value: QELCODE", "", true, "tester", "shared", ""},
        {"separator after the match", "tester\u00AEK_TESTER\u00AE\u00A9", true, "tester", "Hanna", ""},
        {"outside QEL mode: the typed name", "tester\u00AEK_TESTER", false, "teSter", "teSter", ""},
        {"separator after the entries, no match", "other\u00AEK_OTHER\u00AE\u00A9", true, "tester", "",
         subscript},
        {"empty entry before the match", "other\u00AEK_OTHER\u00AE\u00A9\u00AE\u00A9tester\u00AEK_TESTER",
         true, "tester", "", subscript},
        {"matching entry without its key", "tester", true, "tester", "", subscript},
        {"matching entry naming no key", "tester\u00AE", true, "tester", "",
         "Following error occured: Executing select cfg_value from Q_config where cfg_Key ='' returned 0 "
         "record(s) while one was expected"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        // "shared" marks the fallback, "Hanna" the tester's own entry and "Otto" the other one, so
        // the resulting name tells which path was taken.
        makeDatabase({
            QStringLiteral("update Q_Config set cfg_value='shared' where cfg_key='QELCODE'"),
            QStringLiteral("update Q_Config set cfg_value='%1' where cfg_key='EXT_SMP_USERS'")
                .arg(QString::fromUtf8(c.users)),
            QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('K_TESTER', 'Hanna'), "
                           "('K_OTHER', 'Otto'), ('K_EMPTY', '')"),
        });
        // A script made inside the loop holds the boxes of this case alone.
        MessageBox::Script boxes;
        // These records belong to the fixture and outlive a case, so they are cleared before the
        // next set-up.
        m_loggedOut = 0;
        m_treeRequests.clear();
        const QString typed = QString::fromUtf8(c.typed);
        const bool loaded = load(typed, c.qelMode);
        const QString effective = QString::fromUtf8(c.effective);
        EXPECT_EQ(loaded, !effective.isEmpty());
        const QStringList log = logLines();
        ASSERT_FALSE(log.isEmpty());
        // The start line carries the typed log-in, not the effective name, and it is expected for
        // the failing cases too: it is written before the name is resolved.
        EXPECT_EQ(log.first(), (c.qelMode ? QStringLiteral("Samples Program Version QEL started by ")
                                          : QStringLiteral("Samples Program started at Quarnel by ")) +
                                   typed + QStringLiteral(" Version: 1.9.0"));
        if (loaded) {
            EXPECT_EQ(workspace().QEL_NANME(), effective);
            // These names have no user row: the only box is the catalogue's refusal of user code 0.
            ASSERT_EQ(workspace().UCode(), 0);
            // Stops the test here if the count differs, since the next check reads the first box
            // by index.
            ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Error message: UCode(Let)"));
            EXPECT_EQ(m_loggedOut, 0);
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.failure)});
            EXPECT_EQ(m_loggedOut, 1);
            EXPECT_TRUE(workspace().Terminated());
            // A failed set-up must end before the tree is asked for.
            EXPECT_TRUE(m_treeRequests.isEmpty());
        }
    }
}

// The setter accepts the textual forms of a truth value: "True" and "-1" are true, "0" is false.
// The false value stands between the two true ones, so the last two checks each need the setter to
// change the flag.
TEST_F(Workspace, UseByQelTakesTheClassicTexts)
{
    // A bare workspace is enough here; the property needs neither a database nor a set-up.
    qel workspace;
    workspace.setUse_by_QEL(Value("True"));
    EXPECT_TRUE(workspace.Use_by_QEL());
    workspace.setUse_by_QEL(Value("0"));
    EXPECT_FALSE(workspace.Use_by_QEL());
    workspace.setUse_by_QEL(Value("-1"));
    EXPECT_TRUE(workspace.Use_by_QEL());
}

// The reference for a set-up without special rows: "tester" logs in, the working name is demo with
// user code 1, and no box appears. The other tests vary one part of this picture.
TEST_F(Workspace, SetUpLeavesTheOutstandingTreeOfTheEffectiveUser)
{
    makeDatabase();
    ASSERT_TRUE(load());
    qel& w = workspace();
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.QEL_NANME(), QStringLiteral("demo"));
    EXPECT_EQ(w.UCode(), 1);
    EXPECT_EQ(w.Mode(), QStringLiteral("D"));
    EXPECT_EQ(w.CompletedCount(), 0);
    EXPECT_EQ(w.tw_tab()->selectedIndex(), 2);
    EXPECT_EQ(w.Main_tab()->selectedKey(), QStringLiteral("K_1"));
    // Exactly one request is expected: selecting the outstanding tab during the set-up must not
    // load the tree a second time.
    EXPECT_EQ(m_treeRequests, QStringList{QStringLiteral("VobTv_Action_qel_direct_L0 'E',2,'demo'")});
    EXPECT_EQ(w.tw()->Count(), 3);
    // Neither a distribution-centre entry nor rights for the tester.
    EXPECT_EQ(tabKeys(), (QStringList{"K_1", "K_3"}));
    EXPECT_EQ(w.RaisedForLogin(), QString());
    EXPECT_EQ(w.RaisedForUCode(), 0);
    // isVisibleTo() tells whether a control would show if the workspace did, so the check works
    // without a window on the screen.
    for (PictureButton* hidden : {w.upd(), w.add(), w.del(), w.print_detail()})
        EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();
    EXPECT_TRUE(w.quit()->isVisibleTo(&w));
    EXPECT_FALSE(w.fr_detail()->isVisibleTo(&w));
    EXPECT_TRUE(w.fr_main()->isVisibleTo(&w));
    EXPECT_FALSE(w.frm_sample()->isVisibleTo(&w));
    EXPECT_EQ(w.fr_main()->geometry(), Twips::toPixels(0, 0, 16200, 10495));
    // The catalogue's frame is hidden but already lies exactly over the main frame, so the two can
    // take each other's place.
    EXPECT_EQ(w.frm_sample()->geometry(), w.fr_main()->geometry());

    // The statuses in the workspace's language, keyed by "®©" and the code.
    ASSERT_EQ(w.cb_status()->count(), 2);
    EXPECT_EQ(w.cb_status()->itemData(0).toString(), Entries + "1");
    EXPECT_EQ(w.cb_status()->itemText(0), QStringLiteral("Complete"));
    EXPECT_EQ(w.cb_status()->itemData(1).toString(), Entries + "2");

    // Sixteen columns keyed by the action, titled from the screen texts, two hidden.
    KelGrid* grid = w.grd_detail();
    ASSERT_EQ(grid->Cols(), 16);
    EXPECT_EQ(grid->Columns(Value(0))->Name, QStringLiteral("AC_code"));
    EXPECT_TRUE(grid->Columns(Value(0))->Key());
    EXPECT_EQ(grid->Columns(Value(0))->Title(), QStringLiteral("Action Ref."));
    EXPECT_EQ(grid->Columns(Value(11))->Title(), QStringLiteral("Creator"));
    EXPECT_EQ(grid->Columns(Value(13))->Title(), QStringLiteral("Customer Rep"));
    EXPECT_EQ(grid->Columns(Value(15))->Name, QStringLiteral("iConcurrency"));
    EXPECT_EQ(grid->Columns(Value(15))->Title(), QString());
    EXPECT_FALSE(grid->MultiSelect());
    EXPECT_FALSE(grid->AllowSort());
    // Twips round to whole pixels.
    EXPECT_NEAR(grid->Height(), 9650, 15);

    // The catalogue is set up with the effective user; the shipment list only told who works.
    VobSample* catalogue = w.uc_sample();
    EXPECT_TRUE(catalogue->Initialized());
    EXPECT_EQ(catalogue->Ucode(), 1);
    EXPECT_EQ(catalogue->Login(), QStringLiteral("demo"));
    EXPECT_EQ(catalogue->Language_Code(), QStringLiteral("E"));
    DC_Sample_lst* list = w.uc_DC_Sample_lst();
    EXPECT_FALSE(list->Initialized());
    EXPECT_FALSE(list->isVisibleTo(&w));
    EXPECT_EQ(list->KelDb(), &db());
    // Reconnecting uses the typed log-in "tester", whereas LoginName() below is the effective user
    // "demo". Mixing up the two would reconnect under a name that is not the log-in.
    EXPECT_EQ(list->ReconnectParams(),
              (QStringList{m_database->server(), m_database->database(), "tester", "", "EXT_SMP"}));
    EXPECT_EQ(list->LoginName(), QStringLiteral("demo"));
    EXPECT_EQ(list->U_Code(), 1);
}

// One set of granted actions with the pictures that must appear for it.
struct RightsCase
{
    const char* label;
    // As typed at the log-in; the rights rows are written with its upper-case form.
    const char* login;
    const char* actions; // joined by ","
    const char* shown;   // the pictures shown of upd, add, del, print_detail
};

// Each picture depends on its own action: Update on upd, Insert on add, Delete on del and Print on
// print_detail. The rights are looked up under the typed log-in, not under the effective name.
// Actions stored as "update" and "INSERT" grant nothing, because their letter case has to match.
TEST_F(Workspace, RightsOfTheTypedLogInShowTheirPictures)
{
    const RightsCase cases[] = {
        {"all four", "tester", "Insert,Update,Delete,Print", "upd add del print_detail"},
        {"insert and print only", "tester", "Insert,Print", "add print_detail"},
        {"letter case of the action counts", "tester", "update,INSERT", ""},
        {"quote in the log-in", "o'brien", "Update,Delete", "upd del"},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows hold the log-in in capitals. For o'brien the literal reads O''BRIEN, which is
        // stored as O'BRIEN.
        const QString login = QString::fromUtf8(c.login).toUpper().replace('\'', QStringLiteral("''"));
        QStringList statements;
        for (const QString& action : QString::fromUtf8(c.actions).split(',', Qt::SkipEmptyParts))
            statements << QStringLiteral(
                              "insert into Security_Rights (Object_Name, Login_Name, Action) values "
                              "('QEL', '%1', '%2')")
                              .arg(login, action);
        makeDatabase(statements);
        ASSERT_TRUE(load(QString::fromUtf8(c.login)));
        QStringList shown;
        // The pictures are visited in the order in which the expected text names them, so one
        // comparison covers both the shown and the hidden ones.
        for (PictureButton* picture :
             {workspace().upd(), workspace().add(), workspace().del(), workspace().print_detail()}) {
            if (picture->isVisibleTo(&workspace()))
                shown << picture->objectName();
        }
        EXPECT_EQ(shown.join(' '), QString::fromUtf8(c.shown));
    }
}

TEST_F(Workspace, AFailingRightsRequestGrantsNothingAndSetUpGoesOn)
{
    // The right really is granted in the database, so a missing picture can come only from the
    // failed request and not from missing data.
    makeDatabase({QStringLiteral("insert into Security_Rights (Object_Name, Login_Name, Action) values "
                                 "('QEL', 'TESTER', 'Insert')")});
    // Makes the rights request fail while the other requests go through; the set-up must then
    // treat the rights as absent, without a box.
    db().faultSeam().failMatching(QStringLiteral("Check_Security"), 50000);
    ASSERT_TRUE(load());
    EXPECT_FALSE(workspace().RightInsert());
    EXPECT_FALSE(workspace().add()->isVisibleTo(&workspace()));
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(m_treeRequests.size(), 1);
}

// Runs outside QEL mode, so that the typed name with its quote becomes the effective one and goes
// into the tree request.
TEST_F(Workspace, QuotesInTheUserNameReachTheRequestsDoubled)
{
    // The user row gives the name a user code; with code 0 the catalogue would show its refusal
    // and the check for no boxes would fail.
    makeDatabase(
        {QStringLiteral("insert into GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Active) values "
                        "(9, 'o''brien', 'Ann O''Brien', 1)")});
    ASSERT_TRUE(load(QStringLiteral("o'brien"), false));
    EXPECT_EQ(workspace().QEL_NANME(), QStringLiteral("o'brien"));
    EXPECT_EQ(workspace().UCode(), 9);
    EXPECT_EQ(m_treeRequests, QStringList{QStringLiteral("VobTv_Action_qel_direct_L0 'E',2,'o''brien'")});
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
}

// An undoubled quote would end the SQL literal early and make the request fail with a box.
// Doubled, the language merely matches no rows, so the status list stays empty and the tab keeps
// its built-in caption.
TEST_F(Workspace, AQuoteInTheLanguageReachesTheRequestsDoubled)
{
    makeDatabase();
    makeWorkspace(QStringLiteral("tester"), true, QStringLiteral("D'"));
    // Screen texts and statuses of a language that does not exist: none, and no failing request.
    ASSERT_TRUE(workspace().Load_Q_Com());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(workspace().cb_status()->count(), 0);
    EXPECT_EQ(workspace().Main_tab()->caption(1), QStringLiteral("Direct to Customers"));
}

// One value of EXT_SMP_CONFIG with the tabs and the raised-for user that must follow from it.
struct HostedCase
{
    const char* label;
    const char* effective;
    // The fields of an entry are, in order: user, centre code, centre name, carrier, bulk mark,
    // raised-for log-in and raised-for code.
    const char* config;
    // The keys of the tabs that remain, in their order and joined by blanks.
    const char* tabs;
    const char* raisedFor;
    int raisedForCode;
    const char* failure; // non-empty: the set-up fails with this box
};

// K_1 and K_3 do not depend on the entry. A centre code adds K_4, the bulk mark adds K_2, and each
// works without the other.
TEST_F(Workspace, DistributionCentreEntryDecidesTheHostedTabs)
{
    // In the first case the entry of OTHER is passed over and DEMO's own gives centre BRU, the
    // bulk mark and user HKELLER with code 2, hence all four tabs. The mark and the user name are
    // compared with their letter case: "bulk_yes" adds no K_2, and "demo" does not find the entry
    // of DEMO. A code such as "two" ends the set-up with error 13, and an empty entry before the
    // user's ends it with error 9.
    const HostedCase cases[] = {
        {"centre and bulk mark", "DEMO",
         "OTHER\u00AE\u00AE\u00AE\u00AE\u00AE\u00AE0\u00AE\u00A9DEMO\u00AEBRU\u00AEDC "
         "Brussels\u00AEDHL\u00AEBULK_YES"
         "\u00AEHKELLER\u00AE2",
         "K_1 K_2 K_3 K_4", "HKELLER", 2, ""},
        {"centre, bulk mark in lower case", "DEMO",
         "DEMO\u00AEBRU\u00AEDC Brussels\u00AEDHL\u00AEbulk_yes\u00AEHK\u00AE3", "K_1 K_3 K_4", "HK", 3, ""},
        {"bulk mark without a centre", "DEMO", "DEMO\u00AE\u00AE\u00AE\u00AEBULK_YES\u00AEHK\u00AE4",
         "K_1 K_2 K_3", "HK", 4, ""},
        {"no entry", "DEMO", "OTHER\u00AEBRU\u00AE\u00AE\u00AEBULK_YES\u00AE\u00AE0", "K_1 K_3", "", 0, ""},
        {"empty value", "DEMO", "", "K_1 K_3", "", 0, ""},
        {"effective name in lower case", "demo", "DEMO\u00AEBRU\u00AE\u00AE\u00AEBULK_YES\u00AEHK\u00AE2",
         "K_1 K_3", "", 0, ""},
        {"raised-for code that is no number", "DEMO",
         "DEMO\u00AEBRU\u00AE\u00AE\u00AEBULK_YES\u00AEHK\u00AEtwo", "", "", 0,
         "Following error occured: Unexpected Error 13 Type mismatch occured in function load_Q_com"},
        {"empty entry before the user's", "DEMO", "\u00AE\u00A9DEMO\u00AEBRU\u00AE\u00AE\u00AE\u00AE\u00AE2",
         "", "", 0,
         "Following error occured: Unexpected Error 9 Subscript out of range occured in function load_Q_com"},
    };
    for (const HostedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The entry is sought by the effective name, so the log-in "tester" is first made to work
        // under the name of the case.
        QStringList statements = testerWorksAs(QString::fromUtf8(c.effective));
        statements << QStringLiteral("update Q_Config set cfg_value='%1' where cfg_key='EXT_SMP_CONFIG'")
                          .arg(QString::fromUtf8(c.config));
        makeDatabase(statements);
        MessageBox::Script boxes;
        const bool loaded = load();
        const QString failure = QString::fromUtf8(c.failure);
        if (!failure.isEmpty()) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(boxes.texts(), QStringList{failure});
            EXPECT_TRUE(workspace().Terminated());
            // The checks below hold for a completed set-up; after a failure there are no tabs to
            // compare.
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(tabKeys().join(' '), QString::fromUtf8(c.tabs));
        EXPECT_EQ(workspace().RaisedForLogin(), QString::fromUtf8(c.raisedFor));
        EXPECT_EQ(workspace().RaisedForUCode(), c.raisedForCode);
        // The shipment list is set up exactly when its tab K_4 is there.
        EXPECT_EQ(workspace().uc_DC_Sample_lst()->Initialized(), tabKeys().contains("K_4"));
        EXPECT_EQ(workspace().Main_tab()->selectedKey(), QStringLiteral("K_1"));
    }
}

// Follows the fields of the user's entry into the shipment list. The user name and the centre code
// both contain a quote, which must be plain in the properties and doubled in the request texts.
TEST_F(Workspace, TheShipmentListGetsTheCentresRequestsAndTomorrow)
{
    QStringList statements = testerWorksAs(QStringLiteral("O'HARA"));
    // In SQL the quotes are doubled, so the stored entry names O'HARA and the centre B'RU.
    statements << QStringLiteral(
        "update Q_Config set cfg_value='O''HARA\u00AEB''RU\u00AEDC Brussels\u00AEDHL\u00AE"
        "\u00AEHK\u00AE2' where cfg_key='EXT_SMP_CONFIG'");
    // The list's mail-store client is set up for the user's code.
    statements << QStringLiteral(
        "insert into GEN_Systems_Users (U_Code, U_Login_name, U_Language) values (7, 'O''HARA', 'F')");
    makeDatabase(statements);
    // Late in the evening the day after is still tomorrow.
    DateClock::Fixed today(QDate(2024, 12, 31));
    makeWorkspace(QStringLiteral("tester"), true, QStringLiteral("F"));
    ASSERT_TRUE(workspace().Load_Q_Com());
    DC_Sample_lst* list = workspace().uc_DC_Sample_lst();
    ASSERT_TRUE(list->Initialized());
    EXPECT_FALSE(list->Prepared());
    EXPECT_EQ(list->DC_Code(), QStringLiteral("B'RU"));
    EXPECT_EQ(list->DC_name(), QStringLiteral("DC Brussels"));
    EXPECT_EQ(list->DC_Carrier(), QStringLiteral("DHL"));
    EXPECT_EQ(list->ShippingDay(), QDate(2025, 1, 1));
    EXPECT_EQ(list->Language_Code(), QStringLiteral("F"));
    // The set-up fills in the centre and the language; the marks between dollar signs must remain,
    // because their values depend on what is chosen later.
    EXPECT_EQ(list->GridRequestTexts(),
              (QStringList{"EXEC DC_Samples_t_lst 'B''RU', $DATE$, 'F', $TT_CODE$",
                           "EXEC DC_Samples_t_lst2 $TRANS_Code$,'F'",
                           "EXEC DC_Transaction_lst_sample 'B''RU', $TT_CODE$, $DATE$"}));
    EXPECT_EQ(list->ScreenConstantRequest(), QStringLiteral("EXEC Screen_Csts 'main_DC_Customer', 'F'"));
    // The list asks for rights under the effective name, unlike the workspace, which asks for
    // those of the typed log-in.
    EXPECT_EQ(list->SecurityRequest(), QStringLiteral("EXEC Check_Security 'DC_Transaction', 'O''HARA'"));
    EXPECT_EQ(list->TableName(), QStringLiteral("DC_Sample"));
    const Value columns = list->GridColumns();
    ASSERT_EQ(columns.items().size(), 23u);
    EXPECT_EQ(columns.at(0).toText(), "TRANS_Code" + Entries + "0" + Entries + "1" + Entries + "TRANS_Code" +
                                          Entries + "#TRANS_Code");
    // The fifth part is empty, which gives two separators in a row. They must be kept so that
    // BITMAP stays the sixth part, in the same place as INT in the last column.
    EXPECT_EQ(columns.at(2).toText(), "MasterDetail" + Entries + "250" + Entries + "0" + Entries +
                                          "MasterDetail" + Entries + Entries + "BITMAP");
    EXPECT_EQ(columns.at(22).toText(), "IsSampleCarrier" + Entries + "0" + Entries + "0" + Entries +
                                           "IsSampleCarrier" + Entries + "IsSampleCarrier" + Entries + "INT");
    EXPECT_EQ(list->geometry(), workspace().fr_main()->geometry());
    EXPECT_FALSE(list->isVisibleTo(&workspace()));
}

// A catalogue that fails takes only its own tab with it: the set-up as a whole still succeeds, and
// the one box is the catalogue's.
TEST_F(Workspace, ACatalogueThatCannotBeSetUpLosesItsTab)
{
    // Without its administrators' key the catalogue's set-up fails after its error box.
    QStringList statements = testerWorksAs(QStringLiteral("DEMO"));
    statements << QStringLiteral("delete from Q_Config where cfg_key='VOB_SAMPLE_ADMIN'");
    makeDatabase(statements);
    ASSERT_TRUE(load());
    EXPECT_FALSE(workspace().uc_sample()->Initialized());
    EXPECT_FALSE(tabKeys().contains(QStringLiteral("K_3"))) << tabKeys().join(',').toStdString();
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: Load_Q_Com()"));
}

// The counterpart of the test before: a box from the catalogue does not by itself cost the tab, as
// long as the catalogue ends up initialized.
TEST_F(Workspace, AUserWithoutCodeKeepsTheCatalogueAfterItsRefusal)
{
    // A name without a user row has no user code: the catalogue refuses it and is set up all the same.
    makeDatabase(testerWorksAs(QStringLiteral("NOBODY")));
    ASSERT_TRUE(load());
    EXPECT_EQ(workspace().UCode(), 0);
    EXPECT_TRUE(workspace().uc_sample()->Initialized());
    EXPECT_EQ(tabKeys(), (QStringList{"K_1", "K_3"}));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Error message: UCode(Let)"));
}

// A failing status request must end the set-up with one box and one log-out, before the tree is
// connected.
TEST_F(Workspace, AFailedStepEndsTheSetUpOnceAndTouchesNothingAfterIt)
{
    makeDatabase();
    makeWorkspace();
    // The fault is armed after the workspace is made and before its set-up, so the set-up is what
    // meets it.
    db().faultSeam().failMatching(QStringLiteral("vob_actionstatus"), 208, QStringLiteral("no such table"));
    EXPECT_FALSE(workspace().Load_Q_Com());
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(
        m_boxes.shown()[0].text.startsWith(QStringLiteral("Following error occured: Unexpected Error 666 ")));
    EXPECT_TRUE(m_boxes.shown()[0].text.endsWith(QStringLiteral(" occured in function load_Q_com")));
    EXPECT_EQ(m_loggedOut, 1);
    EXPECT_TRUE(workspace().Terminated());
    EXPECT_TRUE(m_treeRequests.isEmpty());
    EXPECT_FALSE(workspace().tw()->IsConnected());
    const QStringList log = logLines();
    // Guards the access to the third line, which must be the log-out with the effective name and
    // no completed action.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[2], QStringLiteral("Samples Program Log out, User wasdemo 0 action(s) completed"));
    // Nothing runs any more: a click on a tab, a second set-up.
    const int seen = db().faultSeam().requestsSeen();
    workspace().tw_tab()->select(1);
    EXPECT_FALSE(workspace().Load_Q_Com());
    EXPECT_EQ(db().faultSeam().requestsSeen(), seen);
    EXPECT_EQ(m_loggedOut, 1);
}

// A text is found by its number, given as a number or as digits in a string, or by its tag without
// regard to letter case: "qel32" finds the text that also captions the second main tab. An empty,
// unknown or too high key gives an empty string rather than an error.
TEST_F(Workspace, TextsComeFromTheScreenRowsByNumberAndByTag)
{
    makeDatabase();
    makeWorkspace(QStringLiteral("tester"), true, QStringLiteral("D"));
    ASSERT_TRUE(workspace().Load_Q_Com());
    WorkspaceProbe w = probe();
    EXPECT_EQ(w.GetText(Value(25)), QStringLiteral("Actieref."));
    EXPECT_EQ(w.GetText(Value("26")), QStringLiteral("Vervaldatum"));
    EXPECT_EQ(w.GetText(Value("QEL40")), QStringLiteral("Monster"));
    EXPECT_EQ(w.GetText(Value("qel32")), QStringLiteral("Monsterbeheer"));
    EXPECT_EQ(w.GetText(Value("")), QString());
    EXPECT_EQ(w.GetText(Value("QEL99")), QString());
    EXPECT_EQ(w.GetText(Value(500)), QString());
    EXPECT_EQ(workspace().Main_tab()->caption(1), QStringLiteral("Direct naar klanten"));
    EXPECT_EQ(workspace().Main_tab()->caption(2), QStringLiteral("Monsterbeheer"));
    EXPECT_EQ(workspace().tw_tab()->caption(2), QStringLiteral("Openstaand"));
    EXPECT_EQ(workspace().grd_detail()->Columns(Value(1))->Title(), QStringLiteral("Vervaldatum"));
}

// Releasing is not a log-out: the screen texts and the controls are closed, but the log-out count
// stays at 0.
TEST_F(Workspace, ReleaseClosesTheScreenTextsAndTheControls)
{
    makeDatabase();
    ASSERT_TRUE(load());
    // Without an open cursor at this point, the check for 0 after the release would prove nothing.
    ASSERT_GT(probe().textCursor(), 0);
    workspace().Unload_Q_Com();
    EXPECT_EQ(probe().textCursor(), 0);
    // Number 25 has a text while the workspace is set up, so the empty result shows that lookups
    // after the release are harmless and find nothing.
    EXPECT_EQ(probe().GetText(Value(25)), QString());
    EXPECT_FALSE(workspace().tw()->IsConnected());
    EXPECT_FALSE(workspace().grd_detail()->IsConnected());
    EXPECT_EQ(m_loggedOut, 0);
}

// The two kinds of text fall back differently: a column title without its row becomes empty, while
// a tab caption keeps its built-in English text.
TEST_F(Workspace, MissingScreenTextsLeaveTitlesEmpty)
{
    makeDatabase(
        {QStringLiteral("delete from Screen_Constants where Screen_Name = 'QEL' and Csts_Order >= 40")});
    ASSERT_TRUE(load());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    // Columns 10 and 11 lie on either side of the cut at order 40: the first still finds its row,
    // the second does not.
    EXPECT_EQ(workspace().grd_detail()->Columns(Value(10))->Title(), QStringLiteral("Country"));
    EXPECT_EQ(workspace().grd_detail()->Columns(Value(11))->Title(), QString());
    // Tags without a row keep the built-in captions.
    EXPECT_EQ(workspace().Main_tab()->caption(2), QStringLiteral("Samples management"));
    EXPECT_EQ(workspace().tw_tab()->caption(2), QStringLiteral("Outstanding"));
}

} // namespace
