#pragma once

#include "platform/db/DbEngine.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/SqliteFunctions.h"

#include "platform/db/SqliteHandles.h"
#include "platform/db/SqliteRowSource.h"

#include <QHash>
#include <set>

// The engine on an embedded SQLite database file that speaks the server's dialect: nested
// transactions counted as the server counts them, stored procedures kept in the database,
// logins checked against argon2id hashes, and the server's native error codes.
class SqliteEngine : public DbEngine
{
public:
    SqliteEngine();
    ~SqliteEngine() override;

    bool connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application) override;
    void disconnect() override;
    bool isConnected() const override { return m_db != nullptr; }

    std::unique_ptr<RowSource> open(const QString& request) override;
    bool execute(const QString& request) override;
    qint64 rowsAffected() const override { return m_rowsAffected; }
    QString nextId(const QString& key) override;
    bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) override;
    bool fileToBlob(const QString& request, const QString& path) override;

    const std::vector<DbError>& errors() const override { return m_errors; }
    void clearErrors() override { m_errors.clear(); }
    void addError(int code, const QString& text) override { m_errors.push_back({code, text}); }

    QString loginName() const override { return m_functions.login(); }

    // The transaction depth as the server counts it.
    int transactionCount() const { return m_tranCount; }

    // The folder a server name stands for: an absolute path as it is, another name under the data root.
    static QString dataFolder(const QString& server);
    // The data root: KEL_DATA_ROOT from the environment, else the built-in setting.
    static QString dataRoot();
    // The server's native code for an engine failure on db (after rc).
    static int nativeCode(int rc, const QString& message);

    // Used by the row sources of this engine.
    void attach(SqliteRowSource* source) { m_sources.insert(source); }
    void release(SqliteRowSource* source) { m_sources.erase(source); }
    void recordFailure(int rc);

private:
    bool beginRequest();
    // The statements of a request after the rewrite; false (with a syntax error) when there are none.
    bool statementsOf(const QString& request, SqlStatements* statements);
    void fail(int code, const QString& text);
    // The rows of a request's last statement: still to be stepped, or already read out.
    struct LastResult
    {
        SqliteStatement stmt;
        std::unique_ptr<SqliteRowSource> source;
    };
    // Runs the statements; with keepLast the last one, when it returns rows, is left in *last.
    bool runStatements(const SqlStatements& statements, bool keepLast, LastResult* last);
    bool runStatement(const SqlStatement& statement, bool keepLast, LastResult* last);
    bool runCall(const SqlStatement& call, bool keepLast, LastResult* last);
    bool runTransactionStatement(SqlStatement::Kind kind);
    SqliteStatement prepare(const QString& sql);
    bool bindParameters(sqlite3_stmt* stmt, const ProcedureDefinition& procedure, const ValueList& arguments);
    // Steps a statement to its end; counts its changes when it changes data.
    bool stepToEnd(SqliteStatement stmt);
    bool exec(const char* sql);
    const ProcedureDefinition* procedure(const QString& name);
    void drainSources();
    void noteAutoRollback();

    SqliteConnection m_db;
    SqliteFunctions m_functions;
    std::vector<DbError> m_errors;
    qint64 m_rowsAffected = 0;
    int m_tranCount = 0;
    QString m_application;
    std::set<SqliteRowSource*> m_sources;
    QHash<QString, ProcedureDefinition> m_procedures;
};
