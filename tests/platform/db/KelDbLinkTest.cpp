#include "EngineTest.h"
#include "TcpRelay.h"
#include "platform/db/PostgresDialect.h"

#include <QElapsedTimer>
#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// The connection to a server runs through a relay that the test can silence or break. A file
// has no link to lose, so these cases are the server's.
class KelDbLink : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!onServer())
            GTEST_SKIP() << "a database file has no link to lose";
        m_database = std::make_unique<TestDatabase>();
        QString error;
        const std::optional<PostgresDialect::Address> address =
            PostgresDialect::parseServerName(m_database->server(), &error);
        ASSERT_TRUE(address) << error.toStdString();
        m_relay = std::make_unique<TcpRelay>(address->host, address->port);
        ASSERT_TRUE(m_relay->isListening());
        m_db.SetRequestTimeout(1);
        ASSERT_TRUE(m_db.Connect(m_relay->serverName(), m_database->database(), TestDatabase::user(),
                                 TestDatabase::password(), QStringLiteral("tests")))
            << m_db.LastErrorMessage().toStdString();
    }
    void TearDown() override
    {
        m_db.Disconnect();
        m_relay.reset();
        m_database.reset();
        EngineTest::TearDown();
    }

    // A cursor on a result the server makes slowly (a millisecond a row), so that it is still
    // being sent when the link goes; its first block is read.
    int openSlowRows(int block)
    {
        const int cursor =
            m_db.OpenSQL(QStringLiteral("SELECT g.n FROM generate_series(1, 20000) AS g(n) "
                                        "WHERE (SELECT g.n FROM pg_sleep(0.0002 + g.n * 0)) = g.n"),
                         block);
        EXPECT_GT(cursor, 0) << m_db.LastErrorMessage().toStdString();
        EXPECT_EQ(m_db.RowCount(cursor), block);
        return cursor;
    }

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<TcpRelay> m_relay;
    KelDb m_db;
};

// A request that hears nothing from the server for the request time-out ends with code 11 and
// the connection counts as lost; a new connection works.
TEST_P(KelDbLink, ASilentServerEndsTheRequestWithCode11)
{
    EXPECT_EQ(KelDb().RequestTimeout(), KelDb::DefaultRequestTimeout);
    EXPECT_EQ(m_db.RequestTimeout(), 1);
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION Save")));
    m_relay->stall();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(
        m_db.ExecuteSQL(QStringLiteral("UPDATE Q_Config SET cfg_value = 'x' WHERE cfg_key = 'QELCODE'")));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(m_db.SQLErrorCodes(), Value(ValueList{Value(KelDb::ConnectionLost)}));
    EXPECT_THAT(m_db.LastErrorMessage().toStdString(), HasSubstr("did not answer for 1 seconds"));
    EXPECT_FALSE(m_db.IsConnected());
    clock.restart();
    EXPECT_EQ(m_db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_EQ(m_db.LastErrorCode(), KelDb::ConnectionLost);
    EXPECT_LT(clock.elapsed(), 500);

    ASSERT_TRUE(m_database->connect(m_db));
    const int cursor =
        m_db.OpenSQL(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'QELCODE'"));
    EXPECT_NE(m_db.GetFields(cursor, 0).toString(), QStringLiteral("x"));
}

// The link breaks while a block is read: FetchNext reports it at once, keeping the rows it read.
TEST_P(KelDbLink, ALinkLostDuringABlockReadIsReportedAtOnce)
{
    const int cursor = openSlowRows(10);
    m_relay->cut();
    int held = m_db.FetchNext(cursor);
    for (int blocks = 0; held == 10 && blocks < 10000; ++blocks)
        held = m_db.FetchNext(cursor);
    EXPECT_LT(held, 10);
    EXPECT_EQ(held, m_db.RowCount(cursor));
    EXPECT_EQ(m_db.LastErrorCode(), KelDb::ConnectionLost);
    EXPECT_FALSE(m_db.IsConnected());
    if (held > 0) {
        EXPECT_GT(m_db.GetFieldsAt(cursor, held - 1, 0).toLong(), 10);
    }
    EXPECT_EQ(m_db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_EQ(m_db.LastErrorCode(), KelDb::ConnectionLost);
}

// The link falls silent while a block is read: the read ends with code 11 after the time-out,
// keeping its rows; the close of a cursor whose rows are still coming ends after it too.
TEST_P(KelDbLink, ASilentLinkEndsABlockReadAndTheCloseOfACursor)
{
    const int other = m_db.OpenSQL(QStringLiteral("SELECT 1 AS one"));
    ASSERT_GT(other, 0);
    const int reading = openSlowRows(10);
    m_relay->stall();
    QElapsedTimer clock;
    clock.start();
    int held = m_db.FetchNext(reading);
    for (int blocks = 0; held == 10 && blocks < 10000; ++blocks)
        held = m_db.FetchNext(reading);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(held, m_db.RowCount(reading));
    EXPECT_EQ(m_db.LastErrorCode(), KelDb::ConnectionLost);
    EXPECT_FALSE(m_db.IsConnected());
    // Rows another cursor held stay readable.
    EXPECT_EQ(m_db.GetFields(other, 0).toLong(), 1);

    m_relay->forward();
    ASSERT_TRUE(m_db.Connect(m_relay->serverName(), m_database->database(), TestDatabase::user(),
                             TestDatabase::password(), QStringLiteral("tests")));
    const int cursor = openSlowRows(10);
    m_relay->stall();
    clock.restart();
    m_db.Close(cursor);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(m_db.IsConnected());

    ASSERT_TRUE(m_database->connect(m_db));
    EXPECT_TRUE(m_db.IsConnected());
    EXPECT_GT(m_db.OpenSQL(QStringLiteral("SELECT 1")), 0);
}

KEL_ON_EVERY_ENGINE(KelDbLink);

} // namespace
