/*
 * Runs a request written in the server's dialect on whatever engine a subclass supplies: the text
 * is split and rewritten into statements, and each runs as a transaction step, a procedure call or
 * plain SQL. Requests start with beginRequest(), and their text passes statementsOf() before a
 * statement runs, so malformed text changes nothing. From there runStatements() leads through
 * runOne() to runCall() or runGuarded(), and on to the subclass's runStatement() and runStep().
 * These steps share the error list, the transaction depth, the affected-row count and the set of
 * open row sources; disconnect() resets the depth and cuts the sources off.
 */
#include "platform/db/DialectEngine.h"

#include "platform/db/DialectRewriter.h"
#include "platform/db/EngineRows.h"
#include "platform/db/NativeCode.h"
#include "platform/db/ProcedureCallParser.h"
#include "platform/error/ScopeGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The result of a request whose last statement returns no rows: no fields, no rows.
class NoRows : public RowSource
{
public:
    int columnCount() const override { return 0; }
    QString columnName(int) const override { return QString(); }
    int columnType(int) const override { return 0; }
    // Gives 0 and not a negative count, which readers take for a failed fetch.
    int fetch(std::vector<Value>&, int) override { return 0; }
    bool atEnd() const override { return true; }
};

} // namespace

// Walks a copy of the set, because a source that calls release() while it is being cut off would
// erase from m_sources under the loop.
DialectEngine::~DialectEngine()
{
    // The engine's own destructor has closed the session; rows still held keep what they read.
    for (EngineRows* rows : std::set<EngineRows*>(m_sources))
        rows->detach();
}

bool DialectEngine::connect(const QString& server, const QString& database, const QString& user,
                            const QString& password, const QString& application)
{
    disconnect();
    clearErrors();
    QString login;
    if (!openSession(server, database, user, password, application, &login)) {
        // The reason is copied before closeSession() and put back after it, so the caller reads
        // why the session did not open, whatever closing adds or clears.
        const std::vector<DbError> why = m_errors;
        closeSession();
        m_errors = why;
        return false;
    }
    m_login = login;
    return true;
}

// Row sources are cut off before the session closes, while it still exists for them. The procedure
// cache goes too, since the next session may be on another database with other definitions. The
// error list is left alone, which connectionLost() relies on as a caller in the middle of a
// failure.
void DialectEngine::disconnect()
{
    for (EngineRows* rows : std::set<EngineRows*>(m_sources))
        rows->detach();
    m_sources.clear();
    closeSession();
    m_tranCount = 0;
    m_procedures.clear();
    m_login.clear();
}

void DialectEngine::connectionLost()
{
    const std::vector<DbError> why = m_errors;
    disconnect();
    m_errors = why;
}

void DialectEngine::readFailed(int code)
{
    // Other codes leave the session open: the failed read then costs only its own rows, and the
    // transaction depth stays as it is.
    if (code == NativeCode::ConnectionLost || !sessionOpen())
        connectionLost();
}

void DialectEngine::drainSources()
{
    for (EngineRows* rows : std::set<EngineRows*>(m_sources))
        rows->drain();
}

// Without this the depth would outlive the transaction: a count of 2 after such a failure would
// let the next COMMIT pass as a mere step down to 1, though nothing is left to commit.
void DialectEngine::noteAutoRollback()
{
    // Some failures (a full disk, an interrupt, a lost session) end the transaction by themselves.
    if (m_tranCount > 0 && (!sessionOpen() || transactionEnded()))
        m_tranCount = 0;
}

bool DialectEngine::beginRequest()
{
    clearErrors();
    if (!sessionOpen()) {
        fail(NativeCode::ConnectionLost, QStringLiteral("Not connected to a database."));
        return false;
    }
    return true;
}

// On success the list holds at least one statement, so callers take back() without a check. A
// request of blanks or a lone ";" counts as a syntax error.
bool DialectEngine::statementsOf(const QString& request, SqlStatements* statements)
{
    QString why;
    *statements = DialectRewriter::rewrite(request, &why);
    if (!why.isEmpty()) {
        fail(NativeCode::SyntaxError, why);
        return false;
    }
    if (statements->empty()) {
        fail(NativeCode::SyntaxError, QStringLiteral("The request is empty."));
        return false;
    }
    return true;
}

std::unique_ptr<RowSource> DialectEngine::open(const QString& request, int blockSize)
{
    if (!beginRequest())
        return nullptr;
    // A first statement that reads @@ROWCOUNT gets 0, not the count of the previous request.
    m_rowsAffected = 0;
    SqlStatements statements;
    if (!statementsOf(request, &statements))
        return nullptr;
    std::unique_ptr<EngineRows> last;
    if (!runStatements(statements, blockSize > 0 ? Rows::Blocks : Rows::Whole, &last))
        return nullptr;
    // A null pointer tells the caller that the request failed, so success without rows needs an
    // object of its own.
    if (!last)
        return std::make_unique<NoRows>();
    return last;
}

bool DialectEngine::execute(const QString& request)
{
    if (!beginRequest())
        return false;
    m_rowsAffected = 0;
    SqlStatements statements;
    return statementsOf(request, &statements) && runStatements(statements, Rows::Discard, nullptr);
}

// Stops at the first failure and undoes nothing itself: the changes of earlier statements stay
// unless a transaction around them is rolled back. Of three statements the first two run with
// Rows::Discard, and the third alone gets lastRows and may fill *last.
bool DialectEngine::runStatements(const SqlStatements& statements, Rows lastRows,
                                  std::unique_ptr<EngineRows>* last)
{
    for (size_t i = 0; i < statements.size(); ++i) {
        const bool isLast = i + 1 == statements.size();
        if (!runOne(statements[i], isLast ? lastRows : Rows::Discard, isLast ? last : nullptr)) {
            noteAutoRollback();
            return false;
        }
    }
    return true;
}

bool DialectEngine::runOne(const SqlStatement& statement, Rows rows, std::unique_ptr<EngineRows>* last)
{
    switch (statement.kind) {
    case SqlStatement::Kind::Begin:
    case SqlStatement::Kind::Commit:
    case SqlStatement::Kind::Rollback:
        return runTransactionStatement(statement.kind);
    case SqlStatement::Kind::Call:
        return runCall(statement, rows, last);
    case SqlStatement::Kind::Sql:
        break;
    }
    // The count is taken at this moment, so each statement sees what the one before it noted:
    // after an UPDATE of 3 rows the parameter is 3.
    return runGuarded(statement.text, {{DialectRewriter::RowCountParameter, Value(m_rowsAffected)}}, rows,
                      last);
}

bool DialectEngine::runGuarded(const QString& sql, const Binding& binding, Rows rows,
                               std::unique_ptr<EngineRows>* result)
{
    if (!statementUnits())
        return runStatement(sql, binding, rows, result);
    // Rows are read out before the savepoint is released: a failure while reading them belongs
    // to the statement, which then leaves the transaction as it was.
    return asUnit("kel_statement", [&] {
        // Blocks becomes Whole here, since rows left to be read later would outlive the savepoint.
        if (!runStatement(sql, binding, rows == Rows::Discard ? Rows::Discard : Rows::Whole, result))
            return false;
        return !result || !*result || (*result)->readAll();
    });
}

// The unit's own transaction does not raise m_tranCount, so work must not start another unit: at
// depth 0 that would run Begin a second time. This is why runCall() hands its statements to
// runStatement() directly and looks the procedure up beforehand.
bool DialectEngine::asUnit(const char* savepoint, const std::function<bool()>& work)
{
    const bool nested = m_tranCount > 0;
    if (!nested)
        drainSources();
    if (!runStep(nested ? Step::Savepoint : Step::Begin, savepoint))
        return false;
    // Set up only once the first step has succeeded, so a failed Begin or Savepoint is not undone.
    // It covers a failed work() and a failed closing step alike. Rolling back to a savepoint
    // leaves that savepoint in place, hence the Release after it. Errors from the undo steps are
    // dropped in favour of the one that caused them.
    ScopeGuard undo([&] {
        const std::vector<DbError> why = m_errors;
        if (nested) {
            runStep(Step::RollbackTo, savepoint);
            runStep(Step::Release, savepoint);
        } else {
            runStep(Step::Rollback);
        }
        m_errors = why;
    });
    if (!work())
        return false;
    if (!runStep(nested ? Step::Release : Step::Commit, savepoint))
        return false;
    undo.dismiss();
    return true;
}

bool DialectEngine::asStatement(const std::function<bool()>& work)
{
    return statementUnits() ? asUnit("kel_statement", work) : work();
}

// Only the outermost pair reaches the engine: BEGIN, BEGIN, COMMIT, COMMIT takes the depth through
// 1, 2, 1, 0, with Step::Begin run at the first and Step::Commit at the last. A ROLLBACK ends
// every level at once.
bool DialectEngine::runTransactionStatement(SqlStatement::Kind kind)
{
    if (kind == SqlStatement::Kind::Begin) {
        // Statements still being read would see the transaction's changes and be aborted by its
        // rollback: open cursors read out what is left before it begins.
        if (m_tranCount == 0) {
            drainSources();
            if (!runStep(Step::Begin))
                return false;
        }
        ++m_tranCount;
        return true;
    }
    const bool commit = kind == SqlStatement::Kind::Commit;
    if (m_tranCount == 0) {
        fail(NativeCode::NoTransaction,
             commit ? QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.")
                    : QStringLiteral(
                          "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
        return false;
    }
    if (commit) {
        // When the engine refuses the commit the depth stays at 1, so the caller can still roll
        // back, unless noteAutoRollback() then finds the transaction gone.
        if (m_tranCount == 1 && !runStep(Step::Commit))
            return false;
        --m_tranCount;
        return true;
    }
    drainSources();
    const bool ok = runStep(Step::Rollback);
    // Cleared even when the step failed, so a depth of 3 becomes 0 either way and the next BEGIN
    // starts a new transaction.
    m_tranCount = 0;
    return ok;
}

// A definition that was read once is kept until disconnect(), under its name in lower case, so a
// later change to Q_Procedures is not seen by this session. Failed lookups are not kept and query
// the table again. The lookup goes through runGuarded(), so that its failure does not abort an
// open transaction on an engine that needs savepoints.
const ProcedureDefinition* DialectEngine::procedure(const QString& name)
{
    const QString key = name.toLower();
    auto it = m_procedures.constFind(key);
    if (it != m_procedures.constEnd())
        return &it.value();
    std::unique_ptr<EngineRows> rows;
    if (!runGuarded(QStringLiteral("SELECT Proc_Source FROM Q_Procedures WHERE Proc_Name = @name"),
                    {{QStringLiteral("@name"), Value(name)}}, Rows::Whole, &rows))
        return nullptr;
    std::vector<Value> found;
    if (!rows || rows->fetch(found, 1) < 0)
        return nullptr;
    rows.reset();
    if (found.empty()) {
        fail(NativeCode::UnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        return nullptr;
    }
    QString why;
    std::optional<ProcedureDefinition> definition =
        ProcedureDefinition::parse(found.front().toString(), &why);
    if (!definition) {
        fail(NativeCode::UnknownProcedure,
             QStringLiteral("Stored procedure '%1' cannot be read: %2").arg(name, why));
        return nullptr;
    }
    // The pointer leads into the hash: it holds until another procedure is inserted or
    // disconnect() clears the cache.
    return &m_procedures.insert(key, *definition).value();
}

// Arguments are matched to parameters by position, and each check is made before the first
// statement of the body runs, so a wrong call changes nothing. With 3 parameters declared and 1
// argument given, the second and third take their defaults, and one without a default fails the
// call.
bool DialectEngine::runCall(const SqlStatement& call, Rows rows, std::unique_ptr<EngineRows>* last)
{
    if (call.procedure.isEmpty()) {
        fail(NativeCode::SyntaxError,
             QStringLiteral("Incorrect syntax: a procedure name is expected in \"%1\".").arg(call.text));
        return false;
    }
    const ProcedureDefinition* definition = procedure(call.procedure);
    if (!definition)
        return false;
    QString why;
    std::optional<ValueList> arguments = ProcedureCallParser::parseArguments(call.arguments, &why);
    if (!arguments) {
        fail(NativeCode::SyntaxError, QStringLiteral("Procedure %1: %2.").arg(definition->name, why));
        return false;
    }
    const size_t declared = definition->parameters.size();
    if (arguments->size() > declared) {
        fail(NativeCode::TooManyArguments,
             QStringLiteral(
                 "Procedure or function %1 has too many arguments specified (%2 given, %3 declared).")
                 .arg(definition->name)
                 .arg(arguments->size())
                 .arg(declared));
        return false;
    }
    Binding binding;
    binding.reserve(declared + 1);
    for (size_t i = 0; i < declared; ++i) {
        const ProcedureDefinition::Parameter& parameter = definition->parameters[i];
        if (i < arguments->size()) {
            binding.emplace_back(parameter.name, parameter.bound((*arguments)[i]));
        } else if (parameter.defaultValue) {
            binding.emplace_back(parameter.name, parameter.bound(*parameter.defaultValue));
        } else {
            fail(NativeCode::MissingArgument,
                 QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                     .arg(definition->name, parameter.name));
            return false;
        }
    }

    // @@ROWCOUNT, renewed before each statement.
    binding.emplace_back(DialectRewriter::RowCountParameter, Value(m_rowsAffected));

    const int count = int(definition->statements.size());
    auto runBody = [&](bool readOut) {
        for (int i = 0; i < count; ++i) {
            const bool isLast = i + 1 == count;
            // The row count was added last, after the declared parameters, so back() is its slot.
            binding.back().second = Value(m_rowsAffected);
            // Rows of earlier statements are dropped; the caller gets those of the last one alone.
            // With readOut a request for Blocks turns into Whole.
            const Rows wanted =
                isLast && rows != Rows::Discard ? (readOut ? Rows::Whole : rows) : Rows::Discard;
            if (!runStatement(definition->statements[i], binding, wanted, isLast ? last : nullptr))
                return false;
        }
        // After changes, the rows are read inside the procedure's unit so that a failure while
        // reading them still undoes the changes.
        return !readOut || !last || !*last || (*last)->readAll();
    };
    // The statements of a procedure succeed or fail together.
    if (count == 1 && !statementUnits())
        return runBody(false);
    return asUnit("kel_procedure", [&] { return runBody(true); });
}

// Raising and reading the counter is one statement, so no other session can take the same id in
// between: a stored 41 becomes 42, and "42" is returned. An empty string means failure, with the
// reason in the error list.
QString DialectEngine::nextId(const QString& key)
{
    if (!beginRequest())
        return QString();
    std::unique_ptr<EngineRows> rows;
    std::vector<Value> id;
    const bool ok =
        runGuarded(
            QStringLiteral("UPDATE Q_ID SET ID_Last = ID_Last + 1 WHERE ID_Key = @key RETURNING ID_Last"),
            {{QStringLiteral("@key"), Value(key)}}, Rows::Whole, &rows) &&
        rows && rows->fetch(id, -1) >= 0;
    // The rows are let go before the transaction state is looked at and before the next request.
    rows.reset();
    noteAutoRollback();
    if (!ok)
        return QString();
    if (id.empty()) {
        fail(NativeCode::OtherFailure, QStringLiteral("There is no id counter \"%1\" in Q_ID.").arg(key));
        return QString();
    }
    return id.front().toString();
}

bool DialectEngine::blobToFile(const QString& request, const QString& path, bool overwrite, bool append)
{
    if (!beginRequest())
        return false;
    SqlStatements statements;
    if (!statementsOf(request, &statements))
        return false;
    // The last statement supplies the value and those before it only prepare it. Its kind is
    // checked first, so a request that ends in a call or a COMMIT runs nothing at all.
    const SqlStatement select = statements.back();
    statements.pop_back();
    if (select.kind != SqlStatement::Kind::Sql) {
        fail(NativeCode::OtherFailure,
             QStringLiteral("The statement selects no value to write to %1.").arg(path));
        return false;
    }
    if (!runStatements(statements, Rows::Discard, nullptr))
        return false;
    QByteArray bytes;
    bool found = false;
    const bool read = asStatement([&] { return readBlob(select.text, &bytes, &found); });
    noteAutoRollback();
    if (!read)
        return false;
    if (!found) {
        fail(NativeCode::OtherFailure, QStringLiteral("No data to write to %1.").arg(path));
        return false;
    }
    if (QFileInfo::exists(path) && !overwrite && !append) {
        fail(NativeCode::OtherFailure, QStringLiteral("The file %1 exists already.").arg(path));
        return false;
    }
    // Append wins when both flags are set. It writes to the file directly, as the existing content
    // has to stay.
    if (append) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size()) {
            fail(NativeCode::OtherFailure,
                 QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
            return false;
        }
        return true;
    }
    // Written beside and renamed when complete, so a failed write leaves no half file.
    QSaveFile file(path);
    // Only commit() puts the new content in place of the old file; returning before it discards
    // the temporary one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(NativeCode::OtherFailure, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The file is read whole into memory before a statement runs, so an unreadable file leaves the
// database untouched. As in blobToFile(), the last statement does the work and the ones before it
// run first.
bool DialectEngine::fileToBlob(const QString& request, const QString& path)
{
    if (!beginRequest())
        return false;
    m_rowsAffected = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(NativeCode::OtherFailure, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    SqlStatements statements;
    if (!statementsOf(request, &statements))
        return false;
    if (statements.back().kind != SqlStatement::Kind::Sql) {
        fail(NativeCode::SyntaxError,
             QStringLiteral("The statement that stores %1 must be one statement with one \"?\".").arg(path));
        return false;
    }
    const SqlStatement store = statements.back();
    statements.pop_back();
    if (!runStatements(statements, Rows::Discard, nullptr))
        return false;
    const bool stored = asStatement([&] { return storeBlob(store.text, bytes); });
    noteAutoRollback();
    return stored;
}
