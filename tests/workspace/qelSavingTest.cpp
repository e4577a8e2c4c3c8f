#include "SaveFixture.h"
#include "ScreenShot.h"

namespace {

using NewActionSave = SaveFixture;

// ---- The add mode -------------------------------------------------------------------------------

// The add picture makes the editor a blank new action and locks the rest of the workspace; the
// status is fixed to outstanding. Cancel brings back the comment and the action of the grid.
TEST_F(NewActionSave, AddModeAndItsCancel)
{
    setUpAs("DEMO");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    const QString shownComment = comment()->toPlainText();
    ASSERT_FALSE(shownComment.isEmpty());
    click(w().add());
    EXPECT_EQ(w().editorMode(), qel::EditorMode::NewAction);
    EXPECT_EQ(w().dtText(0), QString());
    EXPECT_EQ(w().dt_bck()->text(), shownComment);
    EXPECT_EQ(commentColour(), QColor(192, 255, 255));
    for (QWidget* locked :
         std::initializer_list<QWidget*>{w().Main_tab(), w().grd_detail(), w().fr_tw(), w().tw_tab(),
                                         w().tw_refresh(), w().grd_detail_refresh(), w().quit()})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (QWidget* hidden : std::initializer_list<QWidget*>{w().upd(), w().del(), w().print_detail(),
                                                           w().add(), w().cmd_Update_QTY()})
        EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
    for (QWidget* offered :
         std::initializer_list<QWidget*>{w().l_upd(), w().cb_status(), w().tb_upd(), w().chk_QEL(),
                                         w().btn_addSample(), w().btn_delSample()})
        EXPECT_TRUE(shown(offered)) << offered->objectName().toStdString();
    EXPECT_FALSE(w().cb_status()->isEnabled());
    EXPECT_EQ(w().cb_status()->currentData().toString(), QStringLiteral("\u00AE\u00A92"));

    setComment(QStringLiteral("typed and thrown away"));
    click(w().quit_upd());
    EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
    EXPECT_EQ(comment()->toPlainText(), shownComment);
    EXPECT_EQ(commentColour(), windowColour());
    EXPECT_EQ(w().dtText(0), QStringLiteral("1001")) << "the action of the grid is shown again";
    EXPECT_EQ(lines()->Rows(), 3);
    EXPECT_TRUE(w().grd_detail()->isEnabled());
    EXPECT_TRUE(shown(w().add()));
    EXPECT_FALSE(shown(w().tb_upd()));
    EXPECT_EQ(w().cb_status()->currentIndex(), -1);
}

// A missing customer, type or line: message 266, the focus on what is missing, nothing sent and
// the mode kept.
TEST_F(NewActionSave, CompulsoryFieldsAreCheckedFirst)
{
    setUpAs("DEMO");
    w().activateWindow();
    struct
    {
        const char* label;
        std::function<void()> fill;
        std::function<QWidget*()> focus;
    } cases[] = {
        {"no customer", [] {}, [this] { return (QWidget*)w().srch_Customer(); }},
        {"no action type",
         [this] {
             pickCustomer(QStringLiteral("NL-0001"));
             w().cbo_actionType()->Clear();
         },
         [this] { return (QWidget*)w().cbo_actionType(); }},
        {"no sample line", [this] { pickCustomer(QStringLiteral("NL-0001")); },
         [this] { return (QWidget*)w().grd_DetailLine(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        click(w().add());
        c.fill();
        m_boxes.clear();
        record();
        click(w().valid_upd());
        EXPECT_EQ(m_boxes.texts(), QStringList{"Missing data in compulsory field.\r\n"});
        EXPECT_TRUE(focused(c.focus()));
        // Only the message's text is read.
        for (const QString& request : requests())
            EXPECT_TRUE(request.contains(QLatin1String("Error_Message"))) << request.toStdString();
        EXPECT_EQ(w().editorMode(), qel::EditorMode::NewAction);
        EXPECT_EQ(probe().lockCount(), 0);
        click(w().quit_upd());
    }
}

struct InsertCase
{
    const char* label;
    QStringList extraSql;
    const char* contact;
    bool forQel;
    QString comment;
    const char* raisedFor;  // as written in the insert
    const char* memoValues; // the memo's description and comment as written
};

// The statements of a new action, exactly: its two keys first, then one transaction with the
// action, its memo and its lines; and what the database then holds.
TEST_F(NewActionSave, ANewActionIsSavedInOneTransaction)
{
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString longComment = QStringLiteral("It's ") + QString(1995, QLatin1Char('x'));
    const QString quoted = QStringLiteral("'It''s ") + QString(1995, QLatin1Char('x')) + QLatin1Char('\'');
    const QString quotedDesc = QStringLiteral("'It''s ") + QString(75, QLatin1Char('x')) + QLatin1Char('\'');
    const InsertCase cases[] = {
        {"no contact", {}, "", false, QString(), "'DEMO'", "'', ''"},
        {"a contact, for Q.E.L.",
         {},
         "CN-0005",
         true,
         QStringLiteral("Call first"),
         "'HKELLER'",
         "'Call first', 'Call first'"},
        {"a raised-for login of 36 characters",
         {QStringLiteral("UPDATE Q_Config SET cfg_value = "
                         "'DEMO\u00AEBRS\u00AEBrissonac\u00AETRANSV\u00AEBULK_YES\u00AE%1"
                         "\u00AE2' WHERE cfg_key = 'EXT_SMP_CONFIG'")
              .arg(longName)},
         "",
         true,
         QString(),
         "'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123'",
         "'', ''"},
        {"a comment of 2000 characters with a quote", {}, "", false, longComment, "'DEMO'", nullptr},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.label);
        m_workspace.reset();
        setUpAs("DEMO", c.extraSql);
        if (HasFatalFailure())
            return;
        newAction(QStringLiteral("NL-0001"), {1004, 1008});
        w().srch_contact()->setKey1(QString::fromUtf8(c.contact));
        w().chk_QEL()->setChecked(c.forQel);
        setComment(c.comment);
        record();
        click(w().valid_upd());
        const QString memo =
            c.memoValues ? QString::fromUtf8(c.memoValues) : quotedDesc + QStringLiteral(", ") + quoted;
        const QString contact =
            *c.contact ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.contact)) : QStringLiteral("NULL");
        EXPECT_EQ(
            untilCommit(),
            (QStringList{
                "Vob_Action", "Vob_Memo", "BEGIN TRAN ",
                QStringLiteral("Exec Vob_Action_ins   'NL-0001', ") + contact +
                    QStringLiteral(", NULL, 7, 2, NULL, ") + QString::fromUtf8(c.raisedFor) +
                    QStringLiteral(
                        ", 1, '2024-05-06', NULL, 'M2', NULL, '', '', NULL, NULL, NULL, NULL, NULL, '1023'"),
                QStringLiteral("EXEC Vob_Memo_ins 'E', ") + memo +
                    QStringLiteral(", 'N', 'N', Null, '1023', '', 2, 0, '6'"),
                "EXEC Vob_ActionSampleDoc_ins '1023', 'NL-0001', 1004, NULL, 1, 'H', '', 0",
                "EXEC Vob_ActionSampleDoc_ins '1023', 'NL-0001', 1008, NULL, 1, 'H', '', 0",
                "COMMIT TRAN "}));
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
        EXPECT_EQ(w().editorMode(), qel::EditorMode::Shown);
        EXPECT_EQ(w().dtText(0), QStringLiteral("1023"));
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT CNT_Code, as_code, ACT_raisedFor, ACT_dueDate, Z_creator FROM Vob_Action "
                      "WHERE AC_code = '1023'")),
                  QStringList{(*c.contact ? QString::fromUtf8(c.contact) : QStringLiteral("<null>")) +
                              QStringLiteral("|2|") +
                              QString::fromUtf8(c.raisedFor).remove(QLatin1Char('\'')) +
                              QStringLiteral("|2024-05-06|TESTER")});
        EXPECT_EQ(first(QStringLiteral("SELECT MEM_Text FROM Vob_Memo WHERE AC_code = '1023'")), c.comment);
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_ActionSampleDoc WHERE AC_code = '1023'")),
                  QStringLiteral("2"));
    }
}

// After the commit the editor leaves the add mode and gives the comment its window colour back;
// the tree reloads unless its selected node is the new action's country, whose grid then
// refreshes.
TEST_F(NewActionSave, TheTreeOrTheGridShowsTheNewAction)
{
    setUpAs("DEMO");
    struct
    {
        const char* label;
        std::function<void()> select;
        bool treeReloads;
    } cases[] = {
        {"no node selected", [] {}, true},
        {"the customer's country selected",
         [this] { showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands")); }, false},
        {"another country selected", [this] { clickNode(QStringLiteral("Belgium")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.select();
        newAction(QStringLiteral("NL-0001"), {1004});
        const qsizetype loads = m_treeRequests.size();
        record();
        click(w().valid_upd());
        ASSERT_EQ(w().editorMode(), qel::EditorMode::Shown) << m_boxes.texts().join('|').toStdString();
        EXPECT_EQ(commentColour(), windowColour());
        EXPECT_EQ(m_treeRequests.size() > loads, c.treeReloads);
        const bool gridReloaded = requests().filter(QStringLiteral("Vob_Action_ext_direct")).size() == 1;
        EXPECT_EQ(gridReloaded, !c.treeReloads);
        if (!c.treeReloads)
            EXPECT_TRUE(gridColumn("AC_code").contains(w().dtText(0)));
        EXPECT_EQ(probe().lockCount(), 0);
    }
}

// A line that cannot be written takes the whole action back: message 891, the add mode with an
// empty key, and the next OK saves it anew under two new keys.
TEST_F(NewActionSave, AFailedLineTakesTheActionBack)
{
    setUpAs("DEMO");
    const QString before = stored();
    newAction(QStringLiteral("NL-0001"), {1004, 1008});
    record();
    db().faultSeam().failMatching(QStringLiteral("ActionSampleDoc_ins '1023', 'NL-0001', 1008"), 547);
    click(w().valid_upd());
    EXPECT_EQ(untilCommit().filter(QStringLiteral("Vob_ActionSampleDoc_ins")).size(), 2)
        << "the first line was written before the second failed";
    EXPECT_EQ(requests().filter(QStringLiteral("TRAN ")), (QStringList{"BEGIN TRAN ", "ROLLBACK TRAN "}));
    EXPECT_EQ(m_boxes.texts(),
              QStringList{"An error occurred during this manipulation, please contact your IT support.\r\n"});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(w().editorMode(), qel::EditorMode::NewAction);
    EXPECT_EQ(w().dtText(0), QString());
    EXPECT_EQ(m_loggedOut, 0);
    EXPECT_TRUE(logLines().filter(QStringLiteral("Unexpected")).isEmpty());

    m_boxes.clear();
    click(w().valid_upd());
    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(w().dtText(0), QStringLiteral("1024"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AC_code, MEM_Code FROM Vob_Memo WHERE AC_code >= '1023'")),
              QStringList{"1024|7"});
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_ActionSampleDoc WHERE AC_code = '1024'")),
              QStringLiteral("2"));
}

// Each request of the save failed in turn leaves the database as it was. A failed key, action or
// memo, and a failed commit, are unexpected: logged, shown, and the user logged out without the
// action counted; a failed begin or line keeps the add mode with message 891.
TEST_F(NewActionSave, AFailureAtEachStatementLeavesNothingChanged)
{
    setUpAs("DEMO");
    const QString before = stored();
    newAction(QStringLiteral("NL-0001"), {1004, 1008});
    record();
    click(w().valid_upd());
    const QStringList statements = untilCommit();
    ASSERT_EQ(statements.size(), 8) << statements.join('|').toStdString();
    ASSERT_EQ(statements.last(), QStringLiteral("COMMIT TRAN "));
    // The save as it succeeds is taken away again, so that every run starts from the same data.
    QString error;
    ASSERT_TRUE(m_database->runSql({QStringLiteral("DELETE FROM Vob_ActionSampleDoc WHERE AC_code = '1023'"),
                                    QStringLiteral("DELETE FROM Vob_Memo WHERE AC_code = '1023'"),
                                    QStringLiteral("DELETE FROM Vob_Action WHERE AC_code = '1023'")},
                                   &error))
        << error.toStdString();
    ASSERT_EQ(stored(), before);

    for (int n = 0; n < statements.size(); ++n) {
        const QString& failed = statements[n];
        SCOPED_TRACE(failed.toStdString());
        reopen();
        newAction(QStringLiteral("NL-0001"), {1004, 1008});
        db().faultSeam().failRequest(n, 50000);
        click(w().valid_upd());
        EXPECT_EQ(stored(), before);
        const bool keepsMode =
            failed == QLatin1String("BEGIN TRAN ") || failed.contains(QLatin1String("SampleDoc_ins"));
        if (keepsMode) {
            EXPECT_EQ(m_loggedOut, 0);
            EXPECT_EQ(m_boxes.texts(),
                      QStringList{
                          "An error occurred during this manipulation, please contact your IT support.\r\n"});
            EXPECT_EQ(w().editorMode(), qel::EditorMode::NewAction);
            EXPECT_EQ(w().dtText(0), QString());
        } else {
            EXPECT_EQ(m_loggedOut, 1);
            EXPECT_EQ(w().CompletedCount(), 0);
            EXPECT_EQ(w().editorMode(), qel::EditorMode::NewAction);
            ASSERT_FALSE(m_boxes.shown().empty());
            EXPECT_TRUE(m_boxes.shown()[0].text.startsWith(
                QStringLiteral("Following error occured: Unexpected Error 666 ")))
                << m_boxes.texts().join('|').toStdString();
            EXPECT_TRUE(m_boxes.shown()[0].text.endsWith(QStringLiteral(" occured in function Add_db")));
        }
        EXPECT_EQ(probe().lockCount(), 0);
    }
    // The keys are taken before the transaction and named when they fail.
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("Unexpected Error 666 SQL Error: mo_Db.SQLNextID(\"Vob_Memo\") "
                                           "return nothing. occured in function Add_db")))
        << logLines().join('|').toStdString();
}

// The editor in add mode with a customer, a type and a line, in each language: the status fixed
// to outstanding, the box "For Q.E.L." and the line buttons offered.
TEST_F(NewActionSave, ScreenshotsOfAnActionBeingAdded)
{
    for (const char* language : {"E", "D", "F"}) {
        SCOPED_TRACE(language);
        m_workspace.reset();
        setUpAs("DEMO", {}, QString::fromLatin1(language));
        if (HasFatalFailure())
            return;
        newAction(QStringLiteral("NL-0001"), {1004});
        setComment(QStringLiteral("Leaflets for the fair"));
        ASSERT_EQ(w().editorMode(), qel::EditorMode::NewAction);
        const QStringList cut = saveScreenShot(
            w().fr_detail(), QStringLiteral("action_editor_add_%1.png").arg(QLatin1String(language)));
        EXPECT_TRUE(cut.isEmpty()) << cut.join('|').toStdString();
    }
}

} // namespace
