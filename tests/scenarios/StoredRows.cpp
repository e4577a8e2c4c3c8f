/*
 * Runs one query per call against the scenario's database and flattens the result into strings.
 * rows() picks the engine, and value() and sessions() build on it, so both readers must format
 * their fields alike. Each call opens its own connection and closes it before returning; a
 * repeated call therefore sees what the program has committed in between. Failures are recorded
 * without throwing, so the calling test runs on.
 */
#include "StoredRows.h"

#include "TestServer.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

QStringList StoredRows::rows(const QString& select) const
{
    return m_database.onServer() ? fromServer(select) : fromFile(select);
}

QString StoredRows::value(const QString& select) const
{
    const QStringList found = rows(select);
    // A second row fails the test, though the first is still returned. value(0) gives an empty
    // string for an empty list, and a query with several columns comes back as one joined string.
    EXPECT_LE(found.size(), 1) << select.toStdString();
    return found.value(0);
}

int StoredRows::sessions() const
{
    if (!m_database.onServer())
        return -1;
    // rows() connects anew for this query, so the excluded pid is that of the connection asking. A
    // failed query gives an empty text, which toInt() turns into 0.
    return value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                "AND pid <> pg_backend_pid()"))
        .toInt();
}

QStringList StoredRows::fromFile(const QString& select) const
{
    sqlite3* raw = nullptr;
    const QByteArray path = m_database.filePath().toUtf8();
    const int opened = sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, because SQLite usually hands back a handle even when
    // opening fails; that handle carries the error text and must be closed.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> file(raw, sqlite3_close);
    if (opened != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.constData() << ": " << sqlite3_errmsg(raw);
        return {};
    }
    // The program may be writing at the same moment; a busy file is waited for.
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_stmt* rawStatement = nullptr;
    const QByteArray sql = select.toUtf8();
    if (sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &rawStatement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << select.toStdString() << ": " << sqlite3_errmsg(raw);
        return {};
    }
    // Declared after the file so that it is finalized first: sqlite3_close refuses to close a
    // connection with live statements.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement, sqlite3_finalize);
    QStringList found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rawStatement)) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(rawStatement); ++i) {
            // SQLite returns a null pointer for an SQL NULL and converts numbers to text, so a row
            // of 5, NULL and an empty text becomes "5|NULL|".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rawStatement, i));
            fields << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        found << fields.join(QLatin1Char('|'));
    }
    // The loop stops at any code other than a row; only SQLITE_DONE means the result was read to
    // its end.
    if (step != SQLITE_DONE)
        ADD_FAILURE() << select.toStdString() << ": " << sqlite3_errmsg(raw);
    return found;
}

QStringList StoredRows::fromServer(const QString& select) const
{
    QString error;
    const std::optional<TestServer::State> state = TestServer::read(TestServer::stateFile(), &error);
    if (!state) {
        ADD_FAILURE() << "no test server: " << error.toStdString();
        return {};
    }
    const DatabaseBuilder::ServerAdmin admin = TestServer::admin(*state);
    // These byte arrays are named because the values array below keeps bare pointers into them.
    const QByteArray host = admin.host.toUtf8();
    const QByteArray port = QByteArray::number(admin.port);
    const QByteArray database = m_database.database().toUtf8();
    // Keys and values are matched by position, and the null entry ends both lists.
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.constData(), port.constData(),     database.constData(),
                            TestServer::User, TestServer::Password, nullptr};
    const std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdbParams(keys, values, 0), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect: " << PQerrorMessage(connection.get());
        return {};
    }
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexec(connection.get(), select.toUtf8().constData()), PQclear);
    // A SELECT without rows still counts as PGRES_TUPLES_OK; a statement that returns no result
    // set does not.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << select.toStdString() << ": " << PQerrorMessage(connection.get());
        return {};
    }
    QStringList found;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        QStringList fields;
        for (int i = 0; i < PQnfields(result.get()); ++i) {
            // PQgetvalue gives an empty string for a null, so PQgetisnull has to be asked first.
            fields << (PQgetisnull(result.get(), row, i)
                           ? QStringLiteral("NULL")
                           : QString::fromUtf8(PQgetvalue(result.get(), row, i)));
        }
        found << fields.join(QLatin1Char('|'));
    }
    return found;
}
