/*
 * Puts several clients on one database and checks what they may see of each other: distinct ids, a
 * stale save that changes nothing, and reads beside an open transaction. A last test halts a
 * server under a running request. Each client has its own KelDb, and where threads are used it is
 * made and connected inside its thread. Threads hand results back through captured variables,
 * which the test reads after join().
 */
#include "EngineTest.h"
#include "TestServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gmock/gmock.h>
#include <set>
#include <thread>

namespace {

using ::testing::HasSubstr;

// Several clients on one database at once, each with its own KelDb in its own thread, as the
// staff on their own machines are.
class KelDbClients : public EngineTest
{
};

// A record saved with a concurrency token: the save changes it only while the token is the one
// the client read, and says with its result code whether it did.
TestDatabase::Options itemWithToken()
{
    TestDatabase::Options options;
    // The procedure is stored as a row of text and reports on its own effect. Saving with token 0
    // raises the row's token to 1, and the SELECT finds token 0 + 1 with the saved name, so rc is
    // 0. A second save with token 0 updates no row. The token is then 1 as well, and only the
    // differing name turns rc into 1; without the name test the stale client would take the
    // other's save for its own.
    options.extraSql = {
        QStringLiteral(
            "CREATE TABLE T_Item (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, token INT NOT NULL)"),
        QStringLiteral("INSERT INTO T_Item VALUES (1, 'first', 0)"),
        QStringLiteral(
            "INSERT INTO Q_Procedures VALUES ('T_Item_save', 'CREATE PROCEDURE T_Item_save @id, @name, "
            "@token AS UPDATE T_Item SET name = @name, token = token + 1 WHERE id = @id AND token = @token; "
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM T_Item WHERE id = @id AND token = @token + 1 AND "
            "name = @name) THEN 0 ELSE 1 END AS rc')"),
        QStringLiteral("INSERT INTO Q_ID (ID_Key, ID_Last) VALUES ('T_CLIENT', 0)"),
    };
    return options;
}

// Reads the first field of the first row as text and closes the cursor, so that checks leave no
// cursors open.
QString text(KelDb& db, const QString& statement)
{
    const int cursor = db.OpenSQL(statement);
    const QString value = db.GetFields(cursor, Value(0)).toString();
    db.Close(cursor);
    return value;
}

TEST_P(KelDbClients, EightClientsTakingIdsAtOnceNeverGetTheSameOne)
{
    TestDatabase database(itemWithToken());
    constexpr int Clients = 8;
    constexpr int Each = 1000;
    // The outer vector has its full size before the threads start and each thread appends to its
    // own inner one, so no lock is needed. The failure count is shared by all of them and
    // therefore atomic.
    std::vector<std::vector<qint64>> taken(Clients);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        // The client number is captured by value, because the loop goes on changing c while the
        // thread runs.
        threads.emplace_back([&, c] {
            KelDb db;
            if (!database.connect(db)) {
                ++failures;
                return;
            }
            for (int i = 0; i < Each; ++i) {
                const QString id = db.SQLNextID(QStringLiteral("T_CLIENT"));
                // An empty id is how SQLNextID reports failure. It is counted here, as a thread's
                // failed request would otherwise show up only as a missing id.
                if (id.isEmpty())
                    ++failures;
                else
                    taken[size_t(c)].push_back(id.toLongLong());
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    std::set<qint64> all;
    for (const std::vector<qint64>& ids : taken)
        all.insert(ids.begin(), ids.end());
    // The set drops duplicates, so it reaches 8 * 1000 entries only if no id was given twice. With
    // 1 as the lowest and 8000 as the highest, there are no gaps either. The counter starts at 0,
    // which makes 1 the first id.
    EXPECT_EQ(all.size(), size_t(Clients * Each));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), Clients * Each);
}

TEST_P(KelDbClients, AStaleSaveChangesNothingAndSaysSoWhileAnotherSaveHolds)
{
    TestDatabase database(itemWithToken());
    KelDb& first = database.db();
    // Both clients read token 0; the first saves and holds its transaction open a moment.
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION Save")));
    // The call goes through OpenSQL because the procedure answers with a row. The transaction
    // stays open after it, so the new token is not yet committed.
    const int saved = first.OpenSQL(QStringLiteral("EXEC T_Item_save 1, 'by the first', 0"));
    ASSERT_GT(saved, 0) << first.LastErrorMessage().toStdString();
    EXPECT_EQ(first.GetFields(saved, QStringLiteral("rc")).toInt(), 0);

    // These start with values the checks below do not accept, so a second client that fails to
    // connect fails the test.
    QString staleCode, staleError;
    qint64 staleRows = -1;
    std::thread second([&] {
        KelDb db;
        if (!database.connect(db))
            return;
        const int cursor = db.OpenSQL(QStringLiteral("EXEC T_Item_save 1, 'by the second', 0"));
        staleCode = db.GetFields(cursor, QStringLiteral("rc")).toString();
        staleRows = db.SQLRowsAffected();
        staleError = db.LastErrorMessage();
    });
    // Gives the second client time to reach its save while the first still holds the row. The
    // expected results are the same if it comes later, since it then meets the committed token 1.
    QThread::msleep(300);
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION Save")));
    // The captured results may be read only once the thread has ended.
    second.join();
    EXPECT_EQ(staleCode, QStringLiteral("1")) << staleError.toStdString();
    EXPECT_EQ(staleRows, 0);
    EXPECT_EQ(text(first, QStringLiteral("SELECT name FROM T_Item WHERE id = 1")),
              QStringLiteral("by the first"));
    // Two saves were tried and the token rose by one, so exactly one took effect.
    EXPECT_EQ(text(first, QStringLiteral("SELECT token FROM T_Item WHERE id = 1")), QStringLiteral("1"));
}

TEST_P(KelDbClients, AnOpenSaveDoesNotFailAnotherClientsRead)
{
    TestDatabase database(itemWithToken());
    KelDb& first = database.db();
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION Save")));
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("UPDATE T_Item SET name = 'not yet' WHERE id = 1")));
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("INSERT INTO T_Item VALUES (2, 'new', 0)")));

    KelDb second;
    ASSERT_TRUE(database.connect(second));
    QElapsedTimer clock;
    clock.start();
    // Both clients run on this one thread. A read that waited for the save could not be released
    // by the COMMIT further down, so it would end only by a timeout or an error.
    const int cursor = second.OpenSQL(QStringLiteral("SELECT name FROM T_Item ORDER BY id"));
    ASSERT_GT(cursor, 0) << second.LastErrorMessage().toStdString();
    EXPECT_LT(clock.elapsed(), 5000) << "the read waited for the save";
    // The uncommitted insert and the uncommitted new name are both invisible: one row, still
    // called 'first'.
    EXPECT_EQ(second.RowCount(cursor), 1);
    EXPECT_EQ(second.GetFields(cursor, Value(0)).toString(), QStringLiteral("first"));
    ASSERT_TRUE(first.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION Save")));
    EXPECT_EQ(text(second, QStringLiteral("SELECT COUNT(*) FROM T_Item")), QStringLiteral("2"));
}

// The server of its own that this test stops under a running request.
TEST_P(KelDbClients, AServerStoppedUnderARequestGivesCode11AndConnectWorksAgain)
{
    if (!onServer())
        GTEST_SKIP() << "about a server that goes away";
    // The test starts a server with its own state file, so halting it does not touch the server
    // the other tests use.
    QTemporaryDir folder;
    const QString state = folder.filePath(QStringLiteral("state.ini"));
    QString error;
    ASSERT_TRUE(TestServer::start(state, &error)) << error.toStdString();
    const std::optional<TestServer::State> server = TestServer::read(state, &error);
    ASSERT_TRUE(server);
    const QString name = TestServer::serverName(*server);
    const QString database = QString::fromLatin1(TestServer::DemoTemplate);

    KelDb db;
    ASSERT_TRUE(
        db.Connect(name, database, TestDatabase::user(), TestDatabase::password(), QStringLiteral("tests")))
        << db.LastErrorMessage().toStdString();
    // Starts at -1 so that the 0 checked later can only have come from OpenSQL.
    int cursor = -1;
    std::thread request([&] { cursor = db.OpenSQL(QStringLiteral("SELECT pg_sleep(30)")); });
    // Lets the long request reach the server, so that the halt falls in the middle of it and not
    // before it.
    QThread::msleep(500);
    ASSERT_TRUE(TestServer::halt(state, &error)) << error.toStdString();
    request.join();
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(db.LastErrorCode(), NativeCode::ConnectionLost);
    EXPECT_FALSE(db.IsConnected());
    // The object does not reconnect by itself: until Connect is called, further requests fail with
    // the same code.
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_EQ(db.LastErrorCode(), NativeCode::ConnectionLost);

    ASSERT_TRUE(TestServer::resume(state, &error)) << error.toStdString();
    // The same object connects again under the same server name, which therefore has to stay valid
    // across halt and resume.
    ASSERT_TRUE(
        db.Connect(name, database, TestDatabase::user(), TestDatabase::password(), QStringLiteral("tests")))
        << db.LastErrorMessage().toStdString();
    // The rows are still there, so the halt stopped the server without discarding its database.
    EXPECT_EQ(text(db, QStringLiteral("SELECT COUNT(*) FROM Language")), QStringLiteral("3"));
    db.Disconnect();
    EXPECT_TRUE(TestServer::stop(state, &error)) << error.toStdString();
}

KEL_ON_EVERY_ENGINE(KelDbClients);

} // namespace
