/*
 * Exercises the helpers the workspace's other code leans on: error logging and log-out,
 * configuration look-up, nested screen locks, result codes, transactions, quoting and message
 * texts. Each test starts from a fresh database and workspace, calls a helper directly or through
 * the probe, and compares the result with the boxes shown, the log lines and the log-out count.
 * Requests are made to fail through the database's fault seam, which is armed just before the call
 * under test. A log-out ends a workspace for good, so tests that go on afterwards make a new one.
 */
#include "WorkspaceFixture.h"
#include "platform/db/NativeCode.h"
#include "platform/ui/MousePointer.h"

namespace {

class WorkspaceTools : public WorkspaceFixture
{
protected:
    void SetUp() override
    {
        makeDatabase();
        makeWorkspace();
    }
};

// Shown in place of the usual opening when the log itself cannot be written; the logged text and
// then the database's own error follow it.
const QString InsertFailed =
    QStringLiteral("Error while inserting error into log. Please write down this message and "
                   "contact IT.  Msg to log was: ");

struct LogCase
{
    const char* label;
    bool logOut;
    bool show;
    bool insertFails;
    const char* box; // the box text before the logged text; empty: no box
    bool loggedOut;
    bool programEnd;
};

// Runs the error logger over its flags with a working and a failing log. A failed insert always
// shows a box here; with the log-out flag the program is then asked to end, without it the user is
// logged out instead.
TEST_F(WorkspaceTools, LogErrorWritesShowsAndLogsOut)
{
    const QString text = QStringLiteral("select * from T where name = 'x' -- failed");
    const LogCase cases[] = {
        {"line only", false, false, false, "", false, false},
        {"shown", false, true, false, "Following error occured: ", false, false},
        {"shown, then the log-out", true, true, false, "Following error occured: ", true, false},
        {"unwritten, with the log-out flag: the program ends", true, true, true, "insert", false, true},
        {"unwritten, without the flag: the log-out follows", false, true, true, "insert", true, false},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.label);
        makeDatabase();
        makeWorkspace();
        MessageBox::Script boxes;
        ProgramEnd::Observer end;
        m_loggedOut = 0;
        // The fault strikes the insert of the error text, not the later insert of the log-out
        // line: the last case expects the log-out line in the log although the text is absent.
        if (c.insertFails)
            db().faultSeam().failMatching(QStringLiteral("insert into zlog"), 50000,
                                          QStringLiteral("log is full"));
        probe().LogError(text, c.logOut, c.show);
        const QString box = QString::fromUtf8(c.box);
        if (box.isEmpty())
            EXPECT_TRUE(boxes.shown().empty());
        else if (box == QLatin1String("insert"))
            EXPECT_EQ(boxes.texts().value(0),
                      InsertFailed + text + QStringLiteral(" Current error is 50000  log is full"));
        else
            EXPECT_EQ(boxes.texts().value(0), box + text);
        EXPECT_EQ(m_loggedOut, c.loggedOut ? 1 : 0);
        EXPECT_EQ(end.asked(), c.programEnd);
        // Both ways out leave the workspace terminated, whether the user was logged out or the
        // program was asked to end.
        EXPECT_EQ(workspace().Terminated(), c.loggedOut || c.programEnd);
        const QStringList log = logLines();
        EXPECT_EQ(log.contains(text), !c.insertFails);
        // No name was set and nothing was completed, so the line holds an empty name and a count
        // of 0. The wording is compared exactly, spaces included.
        EXPECT_EQ(log.contains(QStringLiteral("Samples Program Log out, User was 0 action(s) completed")),
                  c.loggedOut);
    }
}

// A log-out goes ahead even when its own log line cannot be written, without a box and without
// ending the program. This differs from LogError, which reports a failed insert.
TEST_F(WorkspaceTools, AnUnwrittenLogOutLineIsPassedOver)
{
    WorkspaceProbe w = probe();
    w.setQelName(QStringLiteral("ABC"));
    w.setCompletedCount(3);
    db().faultSeam().failMatching(QStringLiteral("insert into zlog"), 50000);
    w.LogOut();
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(m_loggedOut, 1);
    EXPECT_FALSE(m_end.asked());
    // A second call on the same workspace must not signal again, so the count stays at 1.
    w.LogOut();
    EXPECT_EQ(m_loggedOut, 1);

    // A new workspace is needed because the first one has already logged out. The log then holds
    // exactly one line, which also shows that neither of the two earlier calls wrote any.
    makeWorkspace();
    probe().setQelName(QStringLiteral("ABC"));
    probe().setCompletedCount(3);
    probe().LogOut();
    EXPECT_EQ(logLines(),
              QStringList{QStringLiteral("Samples Program Log out, User wasABC 3 action(s) completed")});
    const int cursor = db().OpenSQL(QStringLiteral("SELECT application, nb_record FROM zlog"));
    EXPECT_EQ(db().GetFields(cursor, QStringLiteral("application")).toText(), QStringLiteral("QEL Samples"));
    EXPECT_EQ(db().GetFields(cursor, QStringLiteral("nb_record")).toInt(), 1);
    db().Close(cursor);
}

// A look-up yields its value only when one row matches. With 0 or 2 rows it returns an empty text,
// shows a box with the request and the row count, and logs the user out.
TEST_F(WorkspaceTools, ConfigurationValueNeedsExactlyOneRow)
{
    // Without its key the table can hold a key twice.
    makeDatabase({QStringLiteral("DROP TABLE Q_Config"),
                  QStringLiteral("CREATE TABLE Q_Config (cfg_key TEXT COLLATE NOCASE, cfg_value TEXT)"),
                  QStringLiteral("INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('ONE', 'first'), "
                                 "('TWICE', 'a'), ('TWICE', 'b'), ('O''K', 'quoted')")});
    // The key "o'k" finds 'O''K' because the quote is doubled in the request and the column
    // compares without regard to case.
    struct Case
    {
        const char* key;
        const char* value;
        const char* box;
    } cases[] = {
        {"one", "first", ""},
        {"o'k", "quoted", ""},
        {"NONE", "",
         "Following error occured: Executing select cfg_value from Q_config where cfg_Key ='NONE' returned 0 "
         "record(s) while one was expected"},
        {"TWICE", "",
         "Following error occured: Executing select cfg_value from Q_config where cfg_Key ='TWICE' returned "
         "2 "
         "record(s) while one was expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The cases NONE and TWICE log the user out, so each case needs a workspace that is still
        // running and a counter set back to 0.
        makeWorkspace();
        MessageBox::Script boxes;
        m_loggedOut = 0;
        EXPECT_EQ(probe().Get_Q_Config(QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
        const QString box = QString::fromUtf8(c.box);
        EXPECT_EQ(boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
        EXPECT_EQ(m_loggedOut, box.isEmpty() ? 0 : 1);
    }
    makeWorkspace();
    MessageBox::Script boxes;
    // Here the request itself fails instead of returning the wrong number of rows. The box then
    // carries the request followed directly by the native code, 208, and the error's text.
    db().faultSeam().failMatching(QStringLiteral("from Q_config"), NativeCode::UnknownTable,
                                  QStringLiteral("gone"));
    EXPECT_EQ(probe().Get_Q_Config(QStringLiteral("ONE")), QString());
    EXPECT_EQ(boxes.texts().value(0).toStdString(),
              "Following error occured: Error executing select cfg_value from "
              "Q_config where cfg_Key ='ONE'208  gone");
}

// Locks are counted: two locks need two releases before repainting and the pointer come back. A
// release at count 0 is logged and leaves the count at 0; were it to fall to -1, the next lock
// would only bring it back to 0.
TEST_F(WorkspaceTools, NestedScreenLocksRepaintOnceAndAStrayReleaseIsLogged)
{
    MousePointer::set(MousePointer::Default);
    WorkspaceProbe w = probe();
    w.LockScreen(true);
    w.LockScreen(true);
    EXPECT_FALSE(workspace().updatesEnabled());
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    w.LockScreen(false);
    EXPECT_FALSE(workspace().updatesEnabled());
    w.LockScreen(false);
    EXPECT_TRUE(workspace().updatesEnabled());
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);

    w.LockScreen(false);
    EXPECT_EQ(w.lockCount(), 0);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("LockScreen released while the screen was not locked")});
    EXPECT_TRUE(m_boxes.shown().empty());
    // The next lock holds as the first did.
    w.LockScreen(true);
    EXPECT_FALSE(workspace().updatesEnabled());
    w.LockScreen(false);
    EXPECT_TRUE(workspace().updatesEnabled());
}

struct ResultCase
{
    const char* label;
    const char* request;
    bool test;
    bool result;
    const char* code;
};

// With the test on, a code passes only as a number of 0 or more: "0" passes, "-1" and "abc" fail.
// Without the test any code but an empty one passes, so "-1" succeeds.
TEST_F(WorkspaceTools, RecordExecReadsTheResultCode)
{
    const ResultCase cases[] = {
        {"zero passes the test", "SELECT '0' AS rc", true, true, "0"},
        {"negative fails the test", "SELECT '-1' AS rc", true, false, "-1"},
        {"text fails the test", "SELECT 'abc' AS rc", true, false, "abc"},
        {"negative without the test", "SELECT '-1' AS rc", false, true, "-1"},
        {"empty code", "SELECT '' AS rc", false, false, ""},
        {"no row", "SELECT cfg_value FROM Q_Config WHERE cfg_key = 'none'", false, false, ""},
        {"failing request", "SELECT rc FROM T_Missing", false, false, ""},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts with a text no case expects, so that a request without a row, or one that fails,
        // must be seen to empty it.
        QString code = QStringLiteral("old");
        bool test = c.test;
        EXPECT_EQ(workspace().Jex_RecordExec(db(), QString::fromUtf8(c.request), code, test), c.result);
        EXPECT_EQ(code, QString::fromUtf8(c.code));
        // The waiting pointer has to be taken back on every path, the failing ones included.
        EXPECT_EQ(probe().pointerDepth(), 0);
    }
}

TEST_F(WorkspaceTools, TransactionStatementsAndQuoting)
{
    EXPECT_TRUE(workspace().Jex_BeginTransaction(db(), QString()));
    EXPECT_TRUE(workspace().Jex_CommitTransaction(db(), QString()));
    // Nothing to roll back.
    EXPECT_FALSE(workspace().Jex_RollBackTransaction(db(), QString()));
    // The commit has already closed the transaction, so the rollback returns false and leaves this
    // code behind.
    EXPECT_EQ(db().LastErrorCode(), NativeCode::NoTransaction);
    EXPECT_EQ(probe().pointerDepth(), 0);
    // Quotes inside the text are doubled and the whole is enclosed in quotes. A null text becomes
    // an empty literal, not NULL.
    EXPECT_EQ(workspace().FormatSqlStringParameter(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(workspace().FormatSqlStringParameter(QString()), QStringLiteral("''"));
}

TEST_F(WorkspaceTools, MessagesComeFromTheTableOrTheirDefault)
{
    EXPECT_EQ(probe().Jex_MsgText(db(), QStringLiteral("D"), 983, QStringLiteral("#Warning!")),
              QStringLiteral("Waarschuwing!"));
    // Number 4242 has no stored text, so the default comes back with its leading # intact.
    EXPECT_EQ(probe().Jex_MsgText(db(), QStringLiteral("E"), 4242, QStringLiteral("#Nothing stored")),
              QStringLiteral("#Nothing stored"));
    int buttons = MessageBox::vbYesNo;
    m_boxes.answer(MessageBox::vbNo);
    // The stored text replaces the default, the extra line is trimmed and set after a line break,
    // and an empty title gives way to the program's own. The scripted answer is what the call
    // returns.
    EXPECT_EQ(workspace().Jex_SendMessage(&db(), QStringLiteral("E"), 979, QStringLiteral("#Some warnings"),
                                          QStringLiteral("  Line 1  "), buttons, QString()),
              MessageBox::vbNo);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].text,
              QStringLiteral("Some warnings detected! Do you want to send the action back "
                             "to the requestor?\r\nLine 1"));
    EXPECT_EQ(m_boxes.shown()[0].title, QStringLiteral("Trelvin Online"));
    EXPECT_EQ(m_boxes.shown()[0].buttons, MessageBox::vbYesNo);
    // Without a connected object the default shows as it is, and an empty extra line still
    // ends the text with a line break.
    KelDb offline;
    buttons = MessageBox::vbOKOnly;
    workspace().Jex_SendMessage(&offline, QStringLiteral("E"), 983, QStringLiteral("#Warning!"), QString(),
                                buttons, QStringLiteral("Title"));
    EXPECT_EQ(m_boxes.shown()[1].text, QStringLiteral("#Warning!\r\n"));
    EXPECT_EQ(m_boxes.shown()[1].title, QStringLiteral("Title"));
    EXPECT_EQ(probe().pointerDepth(), 0);
}

} // namespace
