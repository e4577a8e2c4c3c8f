#pragma once

#include "platform/db/DbEngine.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqlStatement.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <set>

class EngineRows;

// The server's dialect over an engine, the same for every engine: requests split into statements
// and rewritten (TOP, N'..', ISNULL, dbo.), the transaction count with its 3903, procedure calls
// with their defaults and their all-or-nothing run, statement batches, id counters, blobs and the
// rows of open cursors kept as they were when the cursor opened. An engine adds only what it does
// differently: opening a session and checking the login, running one statement with its
// parameters bound by name, the transaction steps, and its native error codes.
class DialectEngine : public DbEngine
{
public:
    ~DialectEngine() override;

    bool connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application) final;
    void disconnect() final;
    bool isConnected() const final { return sessionOpen(); }

    std::unique_ptr<RowSource> open(const QString& request, int blockSize) final;
    bool execute(const QString& request) final;
    qint64 rowsAffected() const final { return m_rowsAffected; }
    QString nextId(const QString& key) final;
    bool blobToFile(const QString& request, const QString& path, bool overwrite, bool append) final;
    bool fileToBlob(const QString& request, const QString& path) final;

    const std::vector<DbError>& errors() const final { return m_errors; }
    void clearErrors() final { m_errors.clear(); }
    void addError(int code, const QString& text) final { m_errors.push_back({code, text}); }

    QString loginName() const final { return m_login; }
    void setRequestTimeout(int milliseconds) final { m_requestTimeoutMs = std::max(milliseconds, 1); }
    int requestTimeout() const final { return m_requestTimeoutMs; }

    // A read of held rows failed with this code: when the session went with it (a lost
    // connection), the loss is taken now, not at the next request.
    void readFailed(int code);

    // The transaction depth as the server counts it.
    int transactionCount() const { return m_tranCount; }

    // Held rows of this engine register themselves, so they can be read out or cut off.
    void attach(EngineRows* rows) { m_sources.insert(rows); }
    void release(EngineRows* rows) { m_sources.erase(rows); }

protected:
    // Parameter values by name ("@name"), matched without regard to case.
    using Binding = std::vector<std::pair<QString, Value>>;
    // What to do with the rows of a statement that returns some.
    enum class Rows
    {
        Discard, // run it to its end
        Whole,   // hand them back, to be read at once
        Blocks   // hand them back, to be read a block at a time
    };
    enum class Step
    {
        Begin,
        Commit,
        Rollback,
        Savepoint,
        Release,
        RollbackTo
    };

    // Opens the session and checks the login; on failure the reason is in the error lists. login
    // receives the name the session runs as.
    virtual bool openSession(const QString& server, const QString& database, const QString& user,
                             const QString& password, const QString& application, QString* login) = 0;
    virtual void closeSession() = 0;
    virtual bool sessionOpen() const = 0;
    // Runs one statement of the dialect (rewritten already) with its parameters bound by name. A
    // statement that returns rows hands them back in *rows unless rows is Discard; one that
    // changes data notes its count with noteChanges. False, with the failure recorded, on error.
    virtual bool runStatement(const QString& sql, const Binding& binding, Rows rows,
                              std::unique_ptr<EngineRows>* result) = 0;
    // A transaction step; Savepoint, Release and RollbackTo take the savepoint's name.
    virtual bool runStep(Step step, const char* savepoint = nullptr) = 0;
    // The first field of the first row a statement selects, as bytes; *found false when there is
    // none or it is Null.
    virtual bool readBlob(const QString& sql, QByteArray* bytes, bool* found) = 0;
    // Runs a statement holding one "?" bound to the bytes.
    virtual bool storeBlob(const QString& sql, const QByteArray& bytes) = 0;
    // True when the engine ended the open transaction by itself (after a failure).
    virtual bool transactionEnded() const = 0;
    // True for an engine whose failed statement aborts the whole transaction: inside an open
    // transaction every statement then runs under a savepoint of its own.
    virtual bool statementSavepoints() const { return false; }

    void fail(int code, const QString& text) { m_errors.push_back({code, text}); }
    void noteChanges(qint64 rows) { m_rowsAffected = rows; }
    // Open cursors read out what is left of their results.
    void drainSources();
    // The connection is gone: the session closes, open cursors keep what they hold.
    void connectionLost();

private:
    bool beginRequest();
    bool statementsOf(const QString& request, SqlStatements* statements);
    bool runStatements(const SqlStatements& statements, Rows lastRows, std::unique_ptr<EngineRows>* last);
    bool runOne(const SqlStatement& statement, Rows rows, std::unique_ptr<EngineRows>* last);
    bool runTransactionStatement(SqlStatement::Kind kind);
    bool runCall(const SqlStatement& call, Rows rows, std::unique_ptr<EngineRows>* last);
    // Runs work as one unit: inside an open transaction under a savepoint, else in a transaction
    // of its own; what it changed is undone when it fails.
    bool asUnit(const char* savepoint, const std::function<bool()>& work);
    // True where a statement runs as a unit of its own: inside a transaction, on an engine whose
    // failed statement aborts the whole transaction.
    bool statementUnits() const { return statementSavepoints() && m_tranCount > 0; }
    // The work of one statement, as a unit of its own where statementUnits() says so.
    bool asStatement(const std::function<bool()>& work);
    // One statement, under a savepoint of its own when the engine needs that inside a transaction.
    bool runGuarded(const QString& sql, const Binding& binding, Rows rows,
                    std::unique_ptr<EngineRows>* result);
    const ProcedureDefinition* procedure(const QString& name);
    void noteAutoRollback();

    std::vector<DbError> m_errors;
    qint64 m_rowsAffected = 0;
    int m_tranCount = 0;
    QString m_login;
    std::set<EngineRows*> m_sources;
    QHash<QString, ProcedureDefinition> m_procedures;
    int m_requestTimeoutMs = DefaultRequestTimeoutMs;
};
