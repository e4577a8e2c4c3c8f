#pragma once

#include "platform/db/DialectEngine.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqliteHandles.h"

// The embedded engine: a SQLite database file in a data folder. It keeps only what this engine
// does its own way: the file named by the server and database, logins checked against the
// argon2id hashes kept in the file, the functions of the dialect registered on the connection,
// parameters bound by their @names, and the native codes of its failures.
class SqliteEngine : public DialectEngine
{
public:
    SqliteEngine();
    ~SqliteEngine() override;

    // The folder a server name stands for: an absolute path as it is, another name under the data root.
    static QString dataFolder(const QString& server);
    // The data root: KEL_DATA_ROOT from the environment, else the built-in setting.
    static QString dataRoot();
    // The server's native code for an engine failure (rc and the engine's message).
    static int nativeCode(int rc, const QString& message);

    // The failure the engine reports for rc, as the server would report it.
    DbError failureOf(int rc);

protected:
    bool openSession(const QString& server, const QString& database, const QString& user,
                     const QString& password, const QString& application, QString* login) override;
    void closeSession() override;
    bool sessionOpen() const override { return m_db != nullptr; }
    bool runStatement(const QString& sql, const Binding& binding, Rows rows,
                      std::unique_ptr<EngineRows>* result) override;
    bool runStep(Step step, const char* savepoint) override;
    bool readBlob(const QString& sql, QByteArray* bytes, bool* found) override;
    bool storeBlob(const QString& sql, const QByteArray& bytes) override;
    bool transactionEnded() const override;

private:
    void recordFailure(int rc)
    {
        const DbError e = failureOf(rc);
        fail(e.code, e.text);
    }
    bool exec(const char* sql);
    SqliteStatement prepare(const QString& sql);
    bool bind(sqlite3_stmt* stmt, const Binding& binding);
    // Steps a statement to its end; counts its changes when it changes data.
    bool stepToEnd(SqliteStatement stmt);

    SqliteConnection m_db;
    SqliteFunctions m_functions;
};
