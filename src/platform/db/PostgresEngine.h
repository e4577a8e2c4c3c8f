#pragma once

#include "platform/db/DialectEngine.h"
#include "platform/db/PgHandles.h"

#include <functional>
#include <map>
#include <set>

class PgRowSource;

// The engine on a PostgreSQL server, picked by a server name "pg:HOST" or "pg:HOST,PORT". It keeps
// only what this engine does its own way: the session opened with the server's own login check
// (the user and password are a role of the server), parameters bound as $n, rows read a block at
// a time from a streaming read, the native codes mapped from the server's SQLSTATE, and a
// savepoint around every statement of an open transaction, since the server aborts the whole
// transaction on any failure. The password is handed to the server library only for the
// connection attempt and wiped from our memory after it.
//
// The connection never blocks: every wait for the server is a poll bounded by the request
// time-out, so a link that silently stops carrying bytes ends the request with code 11 and the
// connection counts as lost, in place of a wait without end.
class PostgresEngine : public DialectEngine
{
public:
    PostgresEngine();
    ~PostgresEngine() override;

    // Used by the rows of this engine.
    PGconn* connection() const { return m_conn.get(); }
    bool isFlagColumn(unsigned table, int column) const;
    // A table column's name as its declaration spells it (the server keeps it in lower case);
    // empty when the declaration spells it in lower case too.
    QString declaredName(unsigned table, int column) const;
    // The streaming read of rows has ended: the connection is free again.
    void streamEnded(PgRowSource* rows);
    DbError failureOf(const PGresult* result) const;

    // Sends what is still to be sent and waits until a result of the command in flight can be
    // taken without blocking; false when the server said nothing for a request time-out: the
    // connection is then closed (connection() is nullptr) and silence() tells why.
    bool awaitResult();
    DbError silence() const;
    // Reads and drops what is left of the results of the command in flight; false when the
    // server fell silent meanwhile (the connection is then closed).
    bool dropResults();
    // Asks the server to stop the command in flight, waiting for it no longer than a request
    // time-out; a server that does not take the request in that time closes the connection.
    void cancelCommand();

protected:
    bool openSession(const QString& server, const QString& database, const QString& user,
                     const QString& password, const QString& application, QString* login) override;
    void closeSession() override;
    bool sessionOpen() const override { return m_conn && PQstatus(m_conn.get()) != CONNECTION_BAD; }
    bool runStatement(const QString& sql, const Binding& binding, Rows rows,
                      std::unique_ptr<EngineRows>* result) override;
    bool runStep(Step step, const char* savepoint) override;
    bool readBlob(const QString& sql, QByteArray* bytes, bool* found) override;
    bool storeBlob(const QString& sql, const QByteArray& bytes) override;
    bool transactionEnded() const override;
    bool statementSavepoints() const override { return true; }

private:
    // False, with a lost connection recorded, when the session has closed under a request; else
    // the connection is made free for a new command (finishStream).
    bool readyForCommand();
    // Reads out the rows the connection is still streaming, so that it can take a new command.
    void finishStream();
    // Records a failed command; a connection found broken closes the session.
    void recordFailure(const PGresult* result);
    // Sends a command with send (a PQsendQuery... call) and waits for its result: the first one,
    // or a failure among them. nullptr, with the failure recorded, when it cannot be sent or the
    // server stays silent (the connection then counts as lost).
    PgResult roundTrip(const std::function<int(PGconn*)>& send);
    // The server said nothing for a request time-out: the failure is recorded, the connection lost.
    void loseSilentConnection();
    // The rows of a query the session runs for itself; nullptr, the failure recorded, on error.
    PgResult query(const char* sql);
    // Runs a command that returns no rows; status receives the server's command tag.
    bool exec(const QByteArray& sql, QByteArray* status = nullptr);
    void noteCount(const PGresult* result);

    PgConnection m_conn;
    std::set<std::pair<unsigned, int>> m_flagColumns;
    std::map<std::pair<unsigned, int>, QString> m_declaredNames;
    PgRowSource* m_streaming = nullptr;
};
