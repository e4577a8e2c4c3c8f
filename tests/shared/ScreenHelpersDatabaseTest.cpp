/*
 * Runs the screens' database helpers against a demo database and injects failures into its
 * connection. Each test builds a Screen, arms its fault seam, and puts scripts in place of the
 * message box, the password prompt and the program's end, so that it can check what the user would
 * have seen. What was really written is read back over a second connection. The scripts must exist
 * before the helper is called, and a lost connection shows only after a request has run into the
 * armed failure. Small tables of cases compare the screens' configurations, whose error numbers
 * and texts differ.
 */
#include "CaseLabel.h"
#include "EngineTest.h"
#include "TestHelpers.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/CursorHolders.h"
#include "shared/ReconnectPrompt.h"
#include "shared/ScreenHelpers.h"

#include <QObject>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The four fixtures add nothing to EngineTest; they only split the tests into suites by subject,
// and each is instantiated at the end.
class ScreenTransactions : public EngineTest
{
};
class ScreenReconnect : public EngineTest
{
};
class ScreenRequests : public EngineTest
{
};
class ScreenReports : public EngineTest
{
};

const QString Tran = QStringLiteral("DC_TRANSACTION");

// A screen's helpers on a fresh demo database, with the host's reconnect parameters; the password
// handed over is a wrong one, which the helpers must not keep or use.
struct Screen
{
    // The options are filled in a lambda called on the spot, since t must be complete when the
    // member list is done. Callers check t.isReady() before they use the screen.
    explicit Screen(const ScreenHelpers::Config& config, QStringList extraSql = {})
        : t([&] {
              TestDatabase::Options options;
              options.extraSql = std::move(extraSql);
              return options;
          }()),
          helpers(config)
    {
        helpers.setKelDb(&t.db());
        helpers.SetReconnectParams(t.server(), t.database(), TestDatabase::user(),
                                   QStringLiteral("handed over"), QStringLiteral("EXT_SMP"));
        // The user code the tests later look for, in the rows of Q_Log and in the list of
        // DC_PRINT_USERS.
        helpers.setU_Code(7);
        t.db().faultSeam();
    }

    // A running count, so tests take it before and after a call and compare the difference.
    int seen() { return t.db().faultSeam().requestsSeen(); }
    // The connection is lost at the next request.
    void loseConnection() { t.db().faultSeam().failRequest(0, NativeCode::ConnectionLost); }
    // Reads the first column over a connection of its own, so it works while the tested connection
    // is lost and shows what another client sees. A failure comes back as a marker text, which
    // makes the comparison in the test fail with a readable value.
    QString value(const QString& query)
    {
        KelDb other;
        if (!t.connect(other))
            return QStringLiteral("<no connection>");
        const int cursor = other.OpenSQL(query);
        const QString text = cursor ? other.GetFields(cursor, Value(0)).toText() : QStringLiteral("<failed>");
        other.Close(cursor);
        return text;
    }

    // Declared before helpers, which are given the address of its connection, so the helpers are
    // destroyed first.
    TestDatabase t;
    ScreenHelpers helpers;
};

// The program's title and version are shared by the whole process. The destructor resets them,
// also when an ASSERT leaves the test early.
class FactsScope
{
public:
    FactsScope()
    {
        ProgramFacts::setTitle(QStringLiteral("qelmgr"));
        ProgramFacts::setVersion(2, 3, 14);
    }
    ~FactsScope() { ProgramFacts::reset(); }
};

// What the title and version set by FactsScope give together; tests that compare a title need that
// scope.
const QString FatalTitle = QStringLiteral("qelmgr 2.3.14");

// ---- Named transactions ------------------------------------------------------------------------

struct TranCase
{
    const char* label;
    // Whether DC_TRANSACTION is begun before the call under test; that request is not part of
    // sent.
    bool beginFirst;
    const char* member; // "Begin", "Commit", "Rollback"
    const char* name;
    const char* failing; // fragment of the statement the server refuses, or empty
    bool answer;
    // The full texts of the boxes, in the order in which they are shown.
    QStringList boxes;
    // Requests that reach the connection during the call. One that the server refuses counts too.
    int sent;
    // The name the helpers still hold after the call, empty for none.
    const char* heldAfter;
    bool programEnds;
};

// A wrong name on commit or rollback only warns: the request still goes out and the held name is
// cleared. A second begin sends nothing and keeps the first name. Only a refusal by the server
// drops the connection and ends the program.
TEST_P(ScreenTransactions, HoldOneNameWarnAndEndTheProgramOnAFailure)
{
    FactsScope facts;
    // The placeholder takes the name of the failing member, such as CommitTran.
    const QString fatal =
        QStringLiteral("A Fatal error occured in DC_Customer.%1, your application will be close. "
                       "Please contact your IT support");
    const TranCase cases[] = {
        {"begin and commit", true, "Commit", "DC_TRANSACTION", "", true, {}, 1, "", false},
        {"begin while one is held",
         true,
         "Begin",
         "DC_TRANSACTION",
         "",
         false,
         {QStringLiteral("Already in transaction!!!!! DC_TRANSACTION")},
         0,
         "DC_TRANSACTION",
         false},
        {"commit of another name",
         true,
         "Commit",
         "OTHER",
         "",
         true,
         {QStringLiteral("Warning!!! Commit transaction name does not match!!! OTHER<>DC_TRANSACTION")},
         1,
         "",
         false},
        {"rollback of another name",
         true,
         "Rollback",
         "OTHER",
         "",
         true,
         {QStringLiteral("Warning!!! Rollback transaction name does not match!!! OTHER<>DC_TRANSACTION")},
         1,
         "",
         false},
        // The server refuses a commit without a transaction: the program ends.
        {"commit with nothing held",
         false,
         "Commit",
         "DC_TRANSACTION",
         "",
         false,
         {QStringLiteral("Warning!!! Commit transaction name does not match!!! DC_TRANSACTION<>"),
          fatal.arg(QStringLiteral("CommitTran"))},
         1,
         "",
         true},
        {"refused begin",
         false,
         "Begin",
         "DC_TRANSACTION",
         "BEGIN",
         false,
         {fatal.arg(QStringLiteral("BeginTran"))},
         1,
         "",
         true},
        {"refused rollback",
         true,
         "Rollback",
         "DC_TRANSACTION",
         "ROLLBACK",
         false,
         {fatal.arg(QStringLiteral("RollbackTran"))},
         1,
         "",
         true},
    };
    // A new Screen for each case, because a case that ends the program leaves its helpers without
    // a connection.
    for (const TranCase& c : cases) {
        Screen s(ScreenHelpers::customerEditor());
        ASSERT_TRUE(s.t.isReady());
        if (c.beginFirst) {
            ASSERT_TRUE(s.helpers.BeginTran(Tran)) << c.label;
        }
        // Armed only after the first begin, so the setup cannot run into the failure. An empty
        // fragment injects nothing.
        if (*c.failing)
            s.t.db().faultSeam().failMatching(QString::fromUtf8(c.failing), 50000);
        MessageBox::Script boxes;
        ProgramEnd::Observer end;
        // Taken after the setup: a commit following a begin then counts 1, not 2.
        const int before = s.seen();
        const QString member = QString::fromUtf8(c.member);
        const QString name = QString::fromUtf8(c.name);
        // A member that is neither Begin nor Commit runs as a rollback, so a misspelt name in the
        // table would not be noticed here.
        const bool answer = member == QLatin1String("Begin")    ? s.helpers.BeginTran(name)
                            : member == QLatin1String("Commit") ? s.helpers.CommitTran(name)
                                                                : s.helpers.RollbackTran(name);
        EXPECT_EQ(answer, c.answer) << c.label;
        EXPECT_EQ(boxes.texts(), c.boxes) << c.label;
        EXPECT_EQ(s.seen() - before, c.sent) << c.label;
        EXPECT_EQ(s.helpers.TransactionName(), QString::fromUtf8(c.heldAfter)) << c.label;
        EXPECT_EQ(end.asked(), c.programEnds) << c.label;
        if (c.programEnds) {
            EXPECT_EQ(s.helpers.KelDb(), nullptr) << c.label << ": the screen drops the connection";
            EXPECT_FALSE(s.t.db().IsConnected()) << c.label;
            // The fatal box is the last one. A commit with nothing held shows the name warning
            // before it, so looking at the first box would be wrong.
            EXPECT_EQ(boxes.shown().back().title, FatalTitle) << c.label;
        }
    }
}

TEST_P(ScreenTransactions, ARollbackAfterALostConnectionSendsNothingAndKeepsTheHandledError)
{
    Screen s(ScreenHelpers::sampleEditor());
    ASSERT_TRUE(s.t.isReady());
    ReconnectPrompt::Script prompt;
    // A right password is ready, so an unwanted reconnection would succeed and show up in
    // prompt.requests() below.
    prompt.answer(TestDatabase::password());
    MessageBox::Script boxes;
    ProgramEnd::Observer end;
    ASSERT_TRUE(s.helpers.BeginTran(Tran));
    // This update succeeds inside the transaction. The check at the end, that QELCODE is still
    // "demo", shows that it went with the connection.
    s.helpers.ExecuteSQLSafe(
        QStringLiteral("UPDATE Q_Config SET cfg_value = 'changed' WHERE cfg_key = 'QELCODE'"));
    s.loseConnection();
    try {
        s.helpers.ExecuteSQLSafe(
            QStringLiteral("UPDATE Q_Config SET cfg_value = 'half' WHERE cfg_key = 'CHARSET'"));
        FAIL() << "a statement on a lost connection inside a transaction must fail";
    } catch (const KelError&) {
        // The rollback runs inside the handler, as a screen's save would do it. It must answer
        // true without a request, since there is no transaction left to roll back on the server.
        const int before = s.seen();
        EXPECT_TRUE(s.helpers.RollbackTran(Tran));
        EXPECT_EQ(s.seen(), before) << "the transaction went with the connection";
        try {
            // Throws the handled error again to look at its number. This needs an exception in
            // flight, so the block must stay inside the outer handler.
            throw;
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), ScreenHelpers::RequestFailed) << "the handled error is still the save's";
        }
    }
    EXPECT_TRUE(prompt.requests().empty()) << "no reconnection inside the transaction";
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Execution failed")});
    EXPECT_EQ(s.helpers.TransactionName(), QString());
    EXPECT_FALSE(end.asked());
    EXPECT_EQ(s.value(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'QELCODE'")),
              QStringLiteral("demo"))
        << "nothing of the transaction was written";
}

// ---- Lost connection and reconnection ------------------------------------------------------------

TEST_P(ScreenReconnect, ALostConnectionIsNoConnectionOrCode11)
{
    Screen s(ScreenHelpers::costPanel());
    ASSERT_TRUE(s.t.isReady());
    KelDb& db = s.t.db();
    EXPECT_FALSE(ScreenHelpers::IsLostConnection(db));
    // The server answers this request with an error. The cursor is 0, just as after a lost
    // connection, so the result alone does not tell the two apart.
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT x FROM No_Such_Table")), 0);
    EXPECT_FALSE(ScreenHelpers::IsLostConnection(db)) << "a failed request on a live connection";
    MessageBox::Script boxes;
    ReconnectPrompt::Script prompt;
    // On a live connection there is nothing to restore: the answer is false and the user is not
    // asked.
    EXPECT_FALSE(s.helpers.ReconnectSafe());
    EXPECT_TRUE(db.IsConnected()) << "a live connection is not dropped";
    EXPECT_TRUE(prompt.requests().empty());

    s.loseConnection();
    // The armed failure takes effect only when a request is made, so this one has to come before
    // the check.
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_TRUE(ScreenHelpers::IsLostConnection(db));
    // Connects again first, so that the next check is about a closed connection and not about the
    // failure just seen.
    db.Connect(s.t.server(), s.t.database(), TestDatabase::user(), TestDatabase::password(), QString());
    db.Disconnect();
    EXPECT_TRUE(ScreenHelpers::IsLostConnection(db)) << "no connection at all";
}

struct ReconnectCase
{
    const char* label;
    // What the user answers, in order; an empty optional stands for giving up. The list may be
    // longer than what is asked for.
    std::vector<std::optional<QString>> answers;
    // Whether other helpers on the same connection hold a transaction, which rules out a
    // reconnection.
    bool transactionElsewhere;
    bool reconnected;
    int prompts;
    // Whether the callback for a failed reconnection runs, and then just once. It stays silent
    // when no attempt was made because of a transaction elsewhere.
    bool connectFailed;
};

TEST_P(ScreenReconnect, AsksForThePasswordAtMostThreeTimes)
{
    const QString right = TestDatabase::password();
    const QString wrong = QStringLiteral("not the password");
    // Spare right answers prove the limits. After three wrong passwords the fourth, right one is
    // not asked for, and after giving up the right one behind it is not used either.
    const ReconnectCase cases[] = {
        {"the first password is right", {right}, false, true, 1, false},
        {"a wrong one, then the right one", {wrong, right}, false, true, 2, false},
        {"three wrong ones", {wrong, wrong, wrong, right}, false, false, 3, true},
        {"the user gives up", {std::nullopt, right}, false, false, 1, true},
        {"another screen holds a transaction", {right}, true, false, 0, false},
    };
    for (const ReconnectCase& c : cases) {
        Screen s(ScreenHelpers::costPanel());
        ASSERT_TRUE(s.t.isReady());
        // A second set of helpers sharing the connection of s. Its transaction is unknown to
        // s.helpers by name, yet must still stop them from reconnecting.
        ScreenHelpers editor(ScreenHelpers::customerEditor());
        editor.setKelDb(&s.t.db());
        if (c.transactionElsewhere) {
            ASSERT_TRUE(editor.BeginTran(Tran));
        }
        int failedReports = 0;
        s.helpers.setConnectFailed([&] { ++failedReports; });
        ReconnectPrompt::Script prompt;
        for (const auto& answer : c.answers) {
            if (answer)
                prompt.answer(*answer);
            else
                prompt.giveUp();
        }
        MessageBox::Script boxes;
        s.loseConnection();
        // Uses up the armed failure. Without it the connection would still count as live and
        // ReconnectSafe would answer false for the wrong reason.
        EXPECT_EQ(s.t.db().OpenSQL(QStringLiteral("SELECT 1")), 0);
        EXPECT_EQ(s.helpers.ReconnectSafe(), c.reconnected) << c.label;
        EXPECT_EQ(s.t.db().IsConnected(), c.reconnected) << c.label;
        // An ASSERT, since the loop below reads one entry for each prompt.
        ASSERT_EQ(int(prompt.requests().size()), c.prompts) << c.label;
        EXPECT_EQ(failedReports, c.connectFailed ? 1 : 0) << c.label;
        for (std::size_t i = 0; i < prompt.requests().size(); ++i) {
            const ReconnectPrompt::Request& r = prompt.requests()[i];
            EXPECT_EQ(r.server, s.t.server()) << c.label;
            EXPECT_EQ(r.database, s.t.database()) << c.label;
            EXPECT_EQ(r.user, TestDatabase::user()) << c.label;
            EXPECT_EQ(r.attempt, int(i) + 1) << c.label;
            // The first prompt has no note. With answers wrong, then right, there are two
            // requests: attempt 1 without a note and attempt 2 with one.
            EXPECT_EQ(r.note.isEmpty(), i == 0) << c.label << ": a retry says why the last attempt failed";
        }
        EXPECT_TRUE(boxes.shown().empty()) << c.label;
    }
}

// The holder of a cursor read in blocks opens it again on the new connection; a cursor nobody
// opens again is named by the reconnection.
TEST_P(ScreenReconnect, HoldersOfBlockCursorsReopenThemOrTheReconnectionSaysSo)
{
    Screen s(ScreenHelpers::costPanel());
    ASSERT_TRUE(s.t.isReady());
    KelDb& db = s.t.db();
    const QString texts =
        QStringLiteral("SELECT FIELD_NAME FROM Screen_Constants ORDER BY Screen_Name, FIELD_NAME");
    // Not const, because the holder's callback stores the new cursor here. The 2 is the block
    // size, which FetchNext gives back below.
    int held = db.OpenSQL(texts, 2);
    // The same query, but without a registered holder, so nobody will open it again.
    const int stray = db.OpenSQL(texts, 2);
    ASSERT_GT(held, 0);
    ASSERT_GT(stray, 0);
    QObject owner;
    int reopened = 0;
    // The callback runs during the reconnection and tells by its result whether the rows are open
    // again. It captures locals by reference, so it must be removed before they go.
    CursorHolders::add(db, &owner, QStringLiteral("screen texts"), [&] {
        db.Close(held);
        held = db.OpenSQL(texts, 2);
        ++reopened;
        return held > 0;
    });
    ReconnectPrompt::Script prompt;
    prompt.answer(TestDatabase::password());
    MessageBox::Script boxes;
    s.loseConnection();
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_TRUE(s.helpers.ReconnectSafe());
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(db.FetchNext(held), 2) << "the reopened cursor reads on the new connection";
    // One box for the one cursor that was lost. The holder that reopened its rows is neither
    // counted nor named.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("could not be kept")));
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("1 list(s) read in blocks")))
        << "the stray cursor is not kept";
    EXPECT_FALSE(boxes.texts().front().contains(QStringLiteral("screen texts")));

    // A holder that cannot open its rows again is named.
    CursorHolders::add(db, &owner, QStringLiteral("screen texts"), [] { return false; });
    // Closed, so that the next message is about the failing holder alone.
    db.Close(stray);
    prompt.answer(TestDatabase::password());
    // Forgets the first reconnection's box; the count of 1 below is for the second.
    boxes.clear();
    s.loseConnection();
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_TRUE(s.helpers.ReconnectSafe());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral(": screen texts.")));
    // Takes the callbacks out while owner, held and reopened still exist.
    CursorHolders::remove(&owner);
}

// The load runs once, then once more after each reconnection. With three passes that makes four
// loads and three prompts, and the text for the failed load is shown a single time at the end.
TEST_P(ScreenReconnect, LoadGridStopsAfterThreePasses)
{
    Screen s(ScreenHelpers::costPanel());
    ASSERT_TRUE(s.t.isReady());
    KelDb& db = s.t.db();
    ReconnectPrompt::Script prompt;
    // A server that takes every connection and loses every request.
    prompt.onAsk([&](const ReconnectPrompt::Request&) {
        prompt.answer(TestDatabase::password());
        db.faultSeam().failRequest(0, NativeCode::ConnectionLost);
    });
    MessageBox::Script boxes;
    int loads = 0;
    s.loseConnection();
    const bool loaded = s.helpers.LoadGrid(
        [&] {
            ++loads;
            // The cursor is 0 when the request fails, and the callback then answers false, which
            // makes LoadGrid look at the connection.
            const int cursor = db.OpenSQL(QStringLiteral("EXEC DC_Cost_t_lst 2001, 'E'"));
            db.Close(cursor);
            return cursor > 0;
        },
        QStringLiteral("Grid not loaded (DC_Cost_t_lst)!"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loads, 1 + ScreenHelpers::RetryPasses);
    EXPECT_EQ(int(prompt.requests().size()), ScreenHelpers::RetryPasses);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Grid not loaded (DC_Cost_t_lst)!")});

    // One loss: one reconnection, then the load succeeds.
    ReconnectPrompt::Script once;
    // This script has no hook that arms another loss, so the connection it restores stays up.
    once.answer(TestDatabase::password());
    boxes.clear();
    loads = 0;
    // Back to a live connection with nothing armed, so that the one loss below is the only one.
    db.faultSeam().clear();
    db.Disconnect();
    s.t.connect(db);
    s.loseConnection();
    EXPECT_TRUE(s.helpers.LoadGrid(
        [&] {
            ++loads;
            const int cursor = db.OpenSQL(QStringLiteral("EXEC DC_Cost_t_lst 2001, 'E'"));
            db.Close(cursor);
            return cursor > 0;
        },
        QStringLiteral("Grid not loaded (DC_Cost_t_lst)!")));
    // The first load meets the loss, the second runs on the new connection. As it succeeds, the
    // user sees no box.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(boxes.shown().empty());
}

// ---- The request wrappers ----------------------------------------------------------------------

struct WrapperCase
{
    const char* label;
    // True goes through OpenSQLSafe, false through ExecuteSQLSafe, which alone takes countFlag.
    bool query;
    const char* text;
    // The row count asked for. A mismatch is described as expected<>found: 2 asked for and one row
    // updated gives "2<>1". In the rows with -1 the request itself fails.
    qint64 expected;
    // Changes only the number raised for a wrong count: 4 or 667 when set, 5 or 668 when clear.
    bool countFlag;
    int injected;  // native code of an injected failure, 0 for none
    int ownNumber; // the sample editor's
    int sharedNumber;
    // Compared for the sample editor only, and only as a beginning, because the server's own text
    // follows and differs between engines. An empty one matches anything.
    const char* description; // its start
    // Expected from the sample editor alone; the shared wrappers raise without a box. A wrong row
    // count shows none either, as the request itself went through.
    bool executionFailedBox;
};

TEST_P(ScreenRequests, TheSampleEditorRaises1To5WhereTheSharedWrappersRaise666To669)
{
    const WrapperCase cases[] = {
        {"query that fails", true, "SELECT x FROM No_Such_Table", -1, false, 0, 1, 666, "SQL Error: ", true},
        {"query with another row count", true, "SELECT cfg_value FROM Q_Config WHERE cfg_key = 'NONE'", 1,
         false, 0, 2, 669, "1<>0", false},
        {"statement refused by a constraint", false,
         "UPDATE Q_Config SET cfg_value = 'x' WHERE cfg_key = 'QELCODE'", -1, false, 547, 3, 666, "547\u00AE",
         true},
        {"statement that fails", false, "UPDATE No_Such_Table SET x = 1", -1, false, 0, 1, 666, "", true},
        {"other count, flag set", false,
         "UPDATE Q_Config SET cfg_value = cfg_value WHERE cfg_key = 'QELCODE'", 2, true, 0, 4, 667, "2<>1",
         false},
        {"other count, flag clear", false,
         "UPDATE Q_Config SET cfg_value = cfg_value WHERE cfg_key = 'QELCODE'", 2, false, 0, 5, 668, "2<>1",
         false},
    };
    for (const WrapperCase& c : cases) {
        // Each case runs twice, on a new database each time, so an update made by one run is not
        // seen by the next.
        for (const bool own : {true, false}) {
            Screen s(own ? ScreenHelpers::sampleEditor() : ScreenHelpers::customerEditor());
            ASSERT_TRUE(s.t.isReady());
            const QString text = QString::fromUtf8(c.text);
            // The whole statement serves as the fragment to match, so only this request fails.
            if (c.injected)
                s.t.db().faultSeam().failMatching(text, c.injected);
            MessageBox::Script boxes;
            ReconnectPrompt::Script prompt;
            const KelError e = raised([&] {
                if (c.query)
                    s.helpers.OpenSQLSafe(text, c.expected);
                else
                    s.helpers.ExecuteSQLSafe(text, c.expected, c.countFlag);
            });
            const std::string label = std::string(c.label) + (own ? " (sample editor)" : " (shared)");
            EXPECT_EQ(e.number(), own ? c.ownNumber : c.sharedNumber) << label;
            if (own) {
                EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(c.description))) << label;
            }
            const QString wrapper =
                c.query ? QStringLiteral("OpenSQLSafe") : QStringLiteral("ExecuteSQLSafe");
            // The source is a chain with the outermost part first, each part closed by U+00AE. For
            // the shared wrappers it reads "Global::OpenSQLSafe", the sign, then "SQL : " and the
            // statement.
            const QString head =
                own ? QStringLiteral("Global::DC_Sample.") + wrapper + QStringLiteral("\u00AE")
                    : QStringLiteral("Global::") + wrapper + QStringLiteral("\u00AE");
            // Only a query that fails in the sample editor names ao_Db.OpenSQL as well; with a
            // wrong row count that part is left out.
            const QString origin = own && c.query && c.ownNumber == 1
                                       ? QStringLiteral("ao_Db.OpenSQL - SQL : ")
                                       : QStringLiteral("SQL : ");
            EXPECT_EQ(e.source(), head + origin + text) << label;
            EXPECT_EQ(!boxes.shown().empty(), own && c.executionFailedBox) << label;
            EXPECT_TRUE(prompt.requests().empty()) << label << ": no lost connection, no reconnection";
        }
    }
}

// First one loss, after which the statement is run again and succeeds; then a loss at each
// attempt, which ends in an error. Outside a transaction running again is allowed, unlike in the
// rollback test above.
TEST_P(ScreenRequests, TheSampleEditorRunsAgainAfterALostConnectionAtMostThreeTimes)
{
    Screen s(ScreenHelpers::sampleEditor());
    ASSERT_TRUE(s.t.isReady());
    KelDb& db = s.t.db();
    const QString statement =
        QStringLiteral("UPDATE Q_Config SET cfg_value = 'again' WHERE cfg_key = 'QELCODE'");
    {
        ReconnectPrompt::Script prompt;
        prompt.answer(TestDatabase::password());
        MessageBox::Script boxes;
        s.loseConnection();
        // No exception may come out, although the first run failed: the second run updates the one
        // row asked for.
        s.helpers.ExecuteSQLSafe(statement, 1, true);
        EXPECT_EQ(prompt.requests().size(), 1u);
        // The box for the failed run appears even though the statement then succeeds.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Execution failed")});
        EXPECT_EQ(s.value(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'QELCODE'")),
                  QStringLiteral("again"));
    }
    {
        ReconnectPrompt::Script prompt;
        prompt.onAsk([&](const ReconnectPrompt::Request&) {
            prompt.answer(TestDatabase::password());
            db.faultSeam().failRequest(0, NativeCode::ConnectionLost);
        });
        MessageBox::Script boxes;
        s.loseConnection();
        const KelError e =
            raised([&] { s.helpers.OpenSQLSafe(QStringLiteral("SELECT cfg_value FROM Q_Config")); });
        EXPECT_EQ(e.number(), ScreenHelpers::RequestFailed);
        EXPECT_EQ(int(prompt.requests().size()), ScreenHelpers::RetryPasses);
        // One box for the first run and one for each pass after it.
        EXPECT_EQ(boxes.texts().size(), ScreenHelpers::RetryPasses + 1);
    }
}

struct ConfigCase
{
    const char* label;
    // A pointer to the function that makes the configuration, called anew for each case.
    ScreenHelpers::Config (*config)();
    int missingNumber;
    const char* missingSource;
};

TEST_P(ScreenRequests, GetQConfigAsksForTheKeyInUpperCaseAndOneRow)
{
    // The key was asked for in lower case but appears here in upper case, which shows the
    // conversion. The rest must match the helper's statement letter by letter.
    const QString missing =
        QStringLiteral("SQL : select cfg_value from Q_config where cfg_Key ='NO_SUCH_KEY'");
    const ConfigCase cases[] = {
        {"shipment list", &ScreenHelpers::sampleList, 669,
         "DC_Sample_lst::Get_Q_Config()\u00AEGlobal::OpenSQLSafe\u00AE"},
        {"sample editor", &ScreenHelpers::sampleEditor, 2,
         "Global::Get_Q_Config()\u00AEGlobal::DC_Sample.OpenSQLSafe\u00AE"},
        {"customer editor", &ScreenHelpers::customerEditor, 669,
         "Global::Get_Q_Config()\u00AEGlobal::OpenSQLSafe\u00AE"},
    };
    for (const ConfigCase& c : cases) {
        // The demo holds the key with the price-list centres; here it holds a quote.
        Screen s(
            c.config(),
            {QStringLiteral("DELETE FROM Q_Config WHERE cfg_key = 'DC_PL_STYLE'"),
             QStringLiteral("INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('DC_PL_STYLE', 'it''s')")});
        // The setup deletes the demo's row before inserting its own, because Get_Q_Config wants
        // exactly one row and a second would be an error.
        ASSERT_TRUE(s.t.isReady());
        MessageBox::Script boxes;
        EXPECT_EQ(s.helpers.Get_Q_Config(QStringLiteral("dc_mailbox")), QStringLiteral("DC Brussels"))
            << c.label;
        EXPECT_EQ(s.helpers.Get_Q_Config(QStringLiteral("DC_PL_Style")), QStringLiteral("it's")) << c.label;
        const KelError e = raised([&] { s.helpers.Get_Q_Config(QStringLiteral("no_such_key")); });
        EXPECT_EQ(e.number(), c.missingNumber) << c.label;
        // One row expected, none found.
        EXPECT_EQ(e.description(), QStringLiteral("1<>0")) << c.label;
        // The helper puts its own name in front of the wrapper's source. The shipment list names
        // itself DC_Sample_lst there, the two editors say Global.
        EXPECT_EQ(e.source(), QString::fromUtf8(c.missingSource) + missing) << c.label;
    }
}

// ---- Reports and messages ----------------------------------------------------------------------

TEST_P(ScreenReports, FatalReportLogsShowsAndEndsTheProgram)
{
    FactsScope facts;
    Screen s(ScreenHelpers::sampleList());
    ASSERT_TRUE(s.t.isReady());
    MessageBox::Script boxes;
    ProgramEnd::Observer end;
    try {
        // ShowFatalError gets only the caller's name and takes the error from the exception being
        // handled, so it has to be called inside a handler.
        throw KelError(42, QStringLiteral("it's broken"), QStringLiteral("Global::Item_load"));
    } catch (...) {
        s.helpers.ShowFatalError(QStringLiteral("tlb_Action"));
    }
    EXPECT_TRUE(end.asked());
    // The caller's name goes in front of the error's source, joined by U+00AE. The box and the log
    // line both carry this chain.
    const QString chain = QStringLiteral("tlb_Action\u00AEGlobal::Item_load");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Error occured, please contact IT. Application will now "
                                                    "shutdown.\r\n") +
                                         chain + QStringLiteral("\r\nDescription: it's broken"));
    EXPECT_EQ(boxes.shown()[0].icon, MessageBox::vbCritical);
    EXPECT_EQ(boxes.shown()[0].title, FatalTitle);
    // The apostrophe in the description must survive the insert into Q_Log. The row is found by
    // the user code 7 that Screen sets.
    EXPECT_EQ(s.value(QStringLiteral("SELECT Log_Message FROM Q_Log WHERE U_Code = 7")),
              QStringLiteral("DC_Sample_list exception. Nr:42,Desc: it's broken,Src:") + chain +
                  QLatin1Char('@'));
    EXPECT_EQ(s.value(QStringLiteral("SELECT Log_App FROM Q_Log WHERE U_Code = 7")),
              QStringLiteral("DC_Sample_list qelmgr 2.3.14"));
}

// A save whose connection is lost inside its transaction fails whole; the report reconnects to
// write its log line.
TEST_P(ScreenReports, ASaveThatLostItsConnectionIsReportedAfterItsRollback)
{
    FactsScope facts;
    Screen s(ScreenHelpers::sampleEditor());
    ASSERT_TRUE(s.t.isReady());
    ReconnectPrompt::Script prompt;
    // A single answer is enough, as the save itself must not ask.
    prompt.answer(TestDatabase::password());
    MessageBox::Script boxes;
    ProgramEnd::Observer end;
    try {
        s.helpers.BeginTran(Tran);
        s.helpers.ExecuteSQLSafe(
            QStringLiteral("UPDATE Q_Config SET cfg_value = 'x' WHERE cfg_key = 'QELCODE'"));
        s.loseConnection();
        s.helpers.ExecuteSQLSafe(
            QStringLiteral("UPDATE Q_Config SET cfg_value = 'y' WHERE cfg_key = 'CHARSET'"));
        s.helpers.CommitTran(Tran);
    } catch (...) {
        // The rollback has to come first. It clears the held transaction, and while one is held
        // there is no reconnection, so the report could not write its log line.
        s.helpers.RollbackTran(Tran);
        s.helpers.ShowFatalError(QStringLiteral("cmd_Save_Click"));
    }
    EXPECT_TRUE(end.asked());
    EXPECT_EQ(prompt.requests().size(), 1u) << "one reconnection, for the log line";
    // The number in the log is that of the lost statement, not one from the rollback or the
    // reconnection.
    EXPECT_TRUE(s.value(QStringLiteral("SELECT Log_Message FROM Q_Log WHERE U_Code = 7"))
                    .startsWith(QStringLiteral("DC_Sample exception. Nr:1,")));
    // The first update had succeeded, but the new connection does not bring it back.
    EXPECT_EQ(s.value(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'QELCODE'")),
              QStringLiteral("demo"));
}

struct MessageCase
{
    const char* label;
    int number;
    const char* language;
    // Used when no text is stored for the number and language. Its placeholders are filled in the
    // same way.
    const char* defaultText;
    const char* expected;
};

TEST_P(ScreenReports, MessageTextsFillTheirPlaceholdersStoredOrDefault)
{
    // The demo's own texts of 5090 give way to one English text of this test.
    Screen s(ScreenHelpers::costPanel(),
             {QStringLiteral("DELETE FROM Error_Message WHERE MsgID = 5090"),
              QStringLiteral("INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES "
                             "('E', 5090, 'Still linked: $tran_count$ of $TRAN_COUNT$')")});
    ASSERT_TRUE(s.t.isReady());
    // The first row finds the stored text and fills $tran_count$ and $TRAN_COUNT$ alike, so case
    // does not matter. The second has no German text left and falls back to the default, keeping
    // its leading #.
    const MessageCase cases[] = {
        {"stored text, placeholder of another case", 5090, "E", "#unused $TRAN_COUNT$",
         "Still linked: 2 of 2"},
        {"no stored text: the default, # included", 5090, "D",
         "#Master transaction cannot be deleted when linked transaction exists : $TRAN_COUNT$",
         "#Master transaction cannot be deleted when linked transaction exists : 2"},
        {"a language with a quote finds no row", 5090, "E'", "#d $TRAN_COUNT$", "#d 2"},
        {"a value holding a placeholder is not expanded", 5160, "E", "",
         "The link was not added: $TRAN_COUNT$"},
    };
    for (const MessageCase& c : cases) {
        MessageBox::Script boxes;
        // For 5160 the value of $FILE$ is itself a placeholder, and $TRAN_COUNT$ has a value too.
        // Replacing one after the other would turn it into 2; the expected text keeps it, so an
        // inserted value must not be searched again.
        const QString file = c.number == 5160 ? QStringLiteral("$TRAN_COUNT$") : QStringLiteral("2");
        EXPECT_EQ(s.helpers.GetMsgTextEx(c.number, QString::fromUtf8(c.language),
                                         QString::fromUtf8(c.defaultText),
                                         {{QStringLiteral("$FILE$"), file},
                                          {QStringLiteral("$TRAN_COUNT$"), QStringLiteral("2")}}),
                  QString::fromUtf8(c.expected))
            << c.label;
        EXPECT_TRUE(boxes.shown().empty()) << c.label;
    }
    // Without a connection: the box, and the default as it is.
    s.t.db().Disconnect();
    MessageBox::Script boxes;
    // Unlike the default used for a missing row, this one comes back with its placeholder
    // unfilled.
    EXPECT_EQ(s.helpers.GetMsgTextEx(5090, QStringLiteral("E"), QStringLiteral("#d $TRAN_COUNT$"),
                                     {{QStringLiteral("$TRAN_COUNT$"), QStringLiteral("2")}}),
              QStringLiteral("#d $TRAN_COUNT$"));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Connection failure accessing message information.")});
}

// The list holds user codes, each followed by U+00AE and U+00A9: here 3 and 7. The screen's code 7
// is found; after the change to 5 it is not.
TEST_P(ScreenReports, UserInAConfigurationList)
{
    Screen s(ScreenHelpers::sampleList(),
             {QStringLiteral("INSERT INTO Q_Config (cfg_key, cfg_value) VALUES "
                             "('DC_PRINT_USERS', '3\u00AE\u00A97\u00AE\u00A9')")});
    ASSERT_TRUE(s.t.isReady());
    EXPECT_TRUE(s.helpers.IsUserInConfigList(QStringLiteral("DC_PRINT_USERS")));
    s.helpers.setU_Code(5);
    EXPECT_FALSE(s.helpers.IsUserInConfigList(QStringLiteral("DC_PRINT_USERS")));
    // A missing key answers false, where Get_Q_Config would raise an error. The apostrophe must
    // not break the query.
    EXPECT_FALSE(s.helpers.IsUserInConfigList(QStringLiteral("NO'KEY")));
}

// GoogleTest runs a TEST_P only for suites that are instantiated, so a new fixture needs its own
// line here.
KEL_ON_EVERY_ENGINE(ScreenTransactions);
KEL_ON_EVERY_ENGINE(ScreenReconnect);
KEL_ON_EVERY_ENGINE(ScreenRequests);
KEL_ON_EVERY_ENGINE(ScreenReports);

} // namespace
