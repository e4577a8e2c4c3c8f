/*
 * Arms the fault seam of a KelDb and checks that an injected failure comes out like a real one:
 * false, 0 or an empty id, with its code in the error lists. A fault is picked by request number,
 * counted from 0 at the moment it is set, or by a piece of the request's text. It is spent on the
 * first request it hits, so later requests on the same object go through. Each test starts from a
 * database with an empty T_Part table.
 */
#include "platform/db/FaultInjectingEngine.h"

#include "EngineTest.h"

#include <gmock/gmock.h>

namespace {

class FaultSeam : public EngineTest
{
};

// The table starts empty, so a row count after a save tells directly how much of it was kept.
TestDatabase::Options itemTable()
{
    TestDatabase::Options options;
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Part (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)")};
    return options;
}

// The count is a request too, so an armed fault has to be spent or cleared before this is called,
// or it would hit the count instead.
int partCount(KelDb& db)
{
    const int cursor = db.OpenSQL(QStringLiteral("SELECT COUNT(*) AS n FROM T_Part"));
    const int count = db.GetFields(cursor, Value(0)).toInt();
    db.Close(cursor);
    return count;
}

// A save of three statements in one transaction, rolled back when any of its requests fails.
bool saveThreeParts(KelDb& db)
{
    const QStringList statements = {
        QStringLiteral("BEGIN TRANSACTION Parts"),
        QStringLiteral("INSERT INTO T_Part VALUES (1, 'bolt')"),
        QStringLiteral("INSERT INTO T_Part VALUES (2, 'nut')"),
        QStringLiteral("INSERT INTO T_Part VALUES (3, 'washer')"),
        QStringLiteral("COMMIT TRANSACTION Parts"),
    };
    for (int i = 0; i < statements.size(); ++i) {
        if (!db.ExecuteSQL(statements[i])) {
            // When BEGIN itself failed, no transaction is open and there is nothing to roll back.
            // After any later failure, a failed COMMIT included, the transaction is still open and
            // the rollback has to succeed.
            if (i > 0) {
                EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION Parts")));
            }
            return false;
        }
    }
    return true;
}

// Failing each request of the save in turn leaves nothing half-written; without a fault it saves.
TEST_P(FaultSeam, FailingEachRequestOfASaveLeavesNothingBehind)
{
    // Request 0 is the BEGIN, 1 to 3 are the inserts and 4 is the COMMIT. A new database in each
    // round keeps one round's rows and faults out of the next.
    for (int failing = 0; failing < 5; ++failing) {
        SCOPED_TRACE(failing);
        TestDatabase database(itemTable());
        KelDb& db = database.db();
        db.faultSeam().failRequest(failing, KelDb::ConstraintConflict);
        EXPECT_FALSE(saveThreeParts(db));
        EXPECT_EQ(partCount(db), 0);
    }
    TestDatabase database(itemTable());
    EXPECT_TRUE(saveThreeParts(database.db()));
    EXPECT_EQ(partCount(database.db()), 3);
}

TEST_P(FaultSeam, InjectedCodeAndTextReachTheErrorLists)
{
    TestDatabase database(itemTable());
    KelDb& db = database.db();
    // The pattern is in capitals and the request has 'nut', so matching ignores case. The 'bolt'
    // insert lacks the text and passes without using up the fault.
    db.faultSeam().failMatching(QStringLiteral("'NUT'"), NativeCode::Deadlock,
                                QStringLiteral("chosen as the victim"));
    EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Part VALUES (1, 'bolt')")));
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Part VALUES (2, 'nut')")));
    EXPECT_EQ(db.LastErrorCode(), NativeCode::Deadlock);
    EXPECT_EQ(db.LastErrorMessage(), QStringLiteral("chosen as the victim"));
    // A deadlock code fails the request but does not count as a lost connection.
    EXPECT_TRUE(db.IsConnected());
    // One fault only: the same request goes through the second time.
    EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Part VALUES (2, 'nut')")));
    // The failed request is counted as well: bolt, nut refused, nut accepted.
    EXPECT_EQ(db.faultSeam().requestsSeen(), 3);
}

TEST_P(FaultSeam, QueriesIdsAndALostConnectionFailToo)
{
    TestDatabase database(itemTable());
    KelDb& db = database.db();
    db.faultSeam().failRequest(0, NativeCode::UnknownTable);
    // A failed query gives cursor 0, and a failed id request below gives an empty string.
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT * FROM T_Part")), 0);
    EXPECT_EQ(db.LastErrorCode(), NativeCode::UnknownTable);

    db.faultSeam().failRequest(0, NativeCode::LockTimeout);
    EXPECT_EQ(db.SQLNextID(QStringLiteral("EML_Mail")), QString());
    EXPECT_EQ(db.LastErrorCode(), NativeCode::LockTimeout);

    // The fault is meant for the second request from here. Two requests have to succeed after
    // clear() to show that it was dropped and not merely still waiting.
    db.faultSeam().failRequest(1, KelDb::ConnectionLost);
    db.faultSeam().clear();
    EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE FROM T_Part")));
    EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE FROM T_Part")));

    db.faultSeam().failRequest(0, KelDb::ConnectionLost);
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("DELETE FROM T_Part")));
    // This code also ends the connection, so the object has to be connected again before it can
    // count rows.
    EXPECT_FALSE(db.IsConnected());
    EXPECT_TRUE(database.connect(db));
    EXPECT_EQ(partCount(db), 0);
}

KEL_ON_EVERY_ENGINE(FaultSeam);

} // namespace
