#include "platform/db/SqliteEngine.h"

#include "platform/db/DialectRewriter.h"
#include "platform/db/NativeCode.h"
#include "platform/db/ProcedureCallParser.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteRowSource.h"
#include "platform/error/ScopeGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sodium.h>
#include <sqlite3.h>

#ifndef KEL_DATA_ROOT_DEFAULT
#define KEL_DATA_ROOT_DEFAULT "/var/lib/kel_apps/data"
#endif

namespace {

// The result of a request whose last statement returns no rows: no fields, no rows.
class NoRows : public RowSource
{
public:
    int columnCount() const override { return 0; }
    QString columnName(int) const override { return QString(); }
    int columnType(int) const override { return 0; }
    int fetch(std::vector<Value>&, int) override { return 0; }
    bool atEnd() const override { return true; }
};

bool changesData(sqlite3_stmt* stmt)
{
    if (sqlite3_stmt_readonly(stmt))
        return false;
    for (const SqlToken& t : SqlTokenizer::tokenize(QString::fromUtf8(sqlite3_sql(stmt)))) {
        if (t.isSpace())
            continue;
        return t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE") || t.isWord("REPLACE") ||
               t.isWord("WITH");
    }
    return false;
}

void bindValue(sqlite3_stmt* stmt, int index, const Value& v)
{
    switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
    case Value::Type::Array:
        sqlite3_bind_null(stmt, index);
        break;
    case Value::Type::Long:
        sqlite3_bind_int64(stmt, index, v.toLong());
        break;
    case Value::Type::Bool:
        sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
        break;
    case Value::Type::Double:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case Value::Type::Date: {
        const QByteArray text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::String: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace

SqliteEngine::SqliteEngine() = default;

SqliteEngine::~SqliteEngine()
{
    disconnect();
}

QString SqliteEngine::dataRoot()
{
    const QByteArray env = qgetenv("KEL_DATA_ROOT");
    return env.isEmpty() ? QStringLiteral(KEL_DATA_ROOT_DEFAULT) : QString::fromLocal8Bit(env);
}

QString SqliteEngine::dataFolder(const QString& server)
{
    if (QDir::isAbsolutePath(server))
        return QDir::cleanPath(server);
    return QDir::cleanPath(dataRoot() + QLatin1Char('/') + server);
}

int SqliteEngine::nativeCode(int rc, const QString& message)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return NativeCode::ConstraintConflict;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return NativeCode::LockTimeout;
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("no such table")))
            return NativeCode::UnknownTable;
        if (message.startsWith(QLatin1String("no such column")))
            return NativeCode::UnknownColumn;
        if (message.startsWith(QLatin1String("no such function")))
            return NativeCode::UnknownFunction;
        if (message.contains(QLatin1String("syntax error")) ||
            message.contains(QLatin1String("incomplete input")) ||
            message.contains(QLatin1String("unrecognized token")))
            return NativeCode::SyntaxError;
        return NativeCode::OtherFailure;
    default:
        // Other engine failures keep the engine's code, clear of the server's own numbers.
        return NativeCode::EngineBase + rc;
    }
}

bool SqliteEngine::connect(const QString& server, const QString& database, const QString& user,
                           const QString& password, const QString& application)
{
    disconnect();
    clearErrors();
    if (server.trimmed().isEmpty() ||
        (!QDir::isAbsolutePath(server) && server.contains(QLatin1String(".."))) ||
        database.trimmed().isEmpty() || database.contains(QLatin1Char('/')) ||
        database.contains(QLatin1Char('\\')) || database.contains(QLatin1String(".."))) {
        fail(NativeCode::DatabaseMissing,
             QStringLiteral("Cannot open database \"%1\" on server \"%2\": the name is not valid.")
                 .arg(database, server));
        return false;
    }
    const QString folder = dataFolder(server);
    if (!QFileInfo(folder).isDir()) {
        fail(NativeCode::DataFolderMissing,
             QStringLiteral("The server \"%1\" does not exist (no data folder %2).").arg(server, folder));
        return false;
    }
    const QString file = folder + QLatin1Char('/') + database + QStringLiteral(".db");
    if (!QFileInfo(file).isFile()) {
        fail(NativeCode::DatabaseMissing,
             QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.")
                 .arg(database));
        return false;
    }
    sqlite3* opened = nullptr;
    // A connection belongs to the one object that made it and is used from its thread only, so
    // the engine's per-call locking of the connection is left out.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection db(opened);
    if (rc != SQLITE_OK) {
        fail(NativeCode::DatabaseMissing, QStringLiteral("Cannot open database \"%1\": %2")
                                              .arg(database, QString::fromUtf8(sqlite3_errmsg(db.get()))));
        return false;
    }
    m_db = std::move(db);
    sqlite3_busy_timeout(m_db.get(), 10000);
    sqlite3_extended_result_codes(m_db.get(), 1);
    if (!exec("PRAGMA foreign_keys = ON") || !m_functions.install(m_db.get())) {
        disconnect();
        return false;
    }

    if (sodium_init() < 0) {
        disconnect();
        fail(NativeCode::LoginFailed, QStringLiteral("Login failed: the password library cannot start."));
        return false;
    }
    SqliteStatement stmt =
        prepare(QStringLiteral("SELECT Login_Name, Login_Hash FROM Q_Logins WHERE Login_Name = ?1"));
    if (!stmt) {
        // The engine's own reason (not a database, no login table, a damaged file) is the last word.
        const std::vector<DbError> why = m_errors;
        disconnect();
        m_errors = why;
        fail(NativeCode::DatabaseMissing,
             QStringLiteral("Cannot open database \"%1\": %2")
                 .arg(database, why.empty() ? QStringLiteral("it holds no logins.") : why.back().text));
        return false;
    }
    bindValue(stmt.get(), 1, user);
    bool accepted = false;
    QString loginName;
    if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        loginName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        const char* hash = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        QByteArray secret = password.toUtf8();
        const ScopeGuard wipe([&] { sodium_memzero(secret.data(), size_t(secret.size())); });
        accepted = hash && crypto_pwhash_str_verify(hash, secret.constData(), quint64(secret.size())) == 0;
    }
    stmt.reset();
    if (!accepted) {
        disconnect();
        // The same answer for an unknown user and a wrong password.
        fail(NativeCode::LoginFailed, QStringLiteral("Login failed for user '%1'.").arg(user));
        return false;
    }
    m_functions.setLogin(loginName);
    m_application = application;
    return true;
}

void SqliteEngine::disconnect()
{
    for (SqliteRowSource* source : m_sources)
        source->detach();
    m_sources.clear();
    m_db.reset();
    m_tranCount = 0;
    m_procedures.clear();
    m_functions.setLogin(QString());
}

bool SqliteEngine::beginRequest()
{
    clearErrors();
    if (!m_db) {
        fail(NativeCode::ConnectionLost, QStringLiteral("Not connected to a database."));
        return false;
    }
    return true;
}

void SqliteEngine::fail(int code, const QString& text)
{
    m_errors.push_back({code, text});
}

void SqliteEngine::recordFailure(int rc)
{
    const int raised = m_functions.takeRaisedCode();
    const QString message =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db.get())) : QString::fromLatin1(sqlite3_errstr(rc));
    fail(raised ? raised : nativeCode(rc, message), message);
    noteAutoRollback();
}

void SqliteEngine::noteAutoRollback()
{
    // Some failures (a full disk, an interrupt) make the engine roll back by itself.
    if (m_db && m_tranCount > 0 && sqlite3_get_autocommit(m_db.get()))
        m_tranCount = 0;
}

bool SqliteEngine::exec(const char* sql)
{
    const int rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        recordFailure(rc);
        return false;
    }
    return true;
}

SqliteStatement SqliteEngine::prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db.get(), text.constData(), int(text.size()), &prepared, &tail);
    SqliteStatement stmt(prepared);
    if (rc != SQLITE_OK) {
        recordFailure(rc);
        return nullptr;
    }
    if (!stmt) {
        fail(NativeCode::SyntaxError, QStringLiteral("The statement is empty."));
        return nullptr;
    }
    // The engine stops at a NUL character: a statement it did not read whole would run cut short.
    const qsizetype read = tail ? qsizetype(tail - text.constData()) : text.size();
    const QString rest = QString::fromUtf8(text.constData() + read, text.size() - read);
    for (const SqlToken& t : SqlTokenizer::tokenize(rest)) {
        if (!t.isSpace() || t.text.contains(QChar(0))) {
            fail(NativeCode::SyntaxError,
                 QStringLiteral("Incorrect syntax near '%1': the statement holds text after its end (a NUL "
                                "character or a second statement).")
                     .arg(rest.left(20).replace(QChar(0), QLatin1String("\\0"))));
            return nullptr;
        }
    }
    // Rows still being read would see this statement's changes, and a rollback could take rows
    // away from them: open cursors read out what is left first.
    if (!sqlite3_stmt_readonly(stmt.get()))
        drainSources();
    return stmt;
}

bool SqliteEngine::stepToEnd(SqliteStatement stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        recordFailure(rc);
        return false;
    }
    if (changesData(stmt.get()))
        m_rowsAffected = sqlite3_changes64(m_db.get());
    return true;
}

bool SqliteEngine::statementsOf(const QString& request, SqlStatements* statements)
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

std::unique_ptr<RowSource> SqliteEngine::open(const QString& request)
{
    if (!beginRequest())
        return nullptr;
    m_rowsAffected = 0;
    SqlStatements statements;
    if (!statementsOf(request, &statements))
        return nullptr;
    LastResult last;
    if (!runStatements(statements, true, &last))
        return nullptr;
    if (last.source)
        return std::move(last.source);
    if (!last.stmt)
        return std::make_unique<NoRows>();
    return std::make_unique<SqliteRowSource>(this, std::move(last.stmt));
}

bool SqliteEngine::execute(const QString& request)
{
    if (!beginRequest())
        return false;
    m_rowsAffected = 0;
    SqlStatements statements;
    return statementsOf(request, &statements) && runStatements(statements, false, nullptr);
}

bool SqliteEngine::runStatements(const SqlStatements& statements, bool keepLast, LastResult* last)
{
    for (size_t i = 0; i < statements.size(); ++i) {
        const bool isLast = i + 1 == statements.size();
        if (!runStatement(statements[i], keepLast && isLast, isLast ? last : nullptr))
            return false;
    }
    return true;
}

bool SqliteEngine::runStatement(const SqlStatement& statement, bool keepLast, LastResult* last)
{
    switch (statement.kind) {
    case SqlStatement::Kind::Begin:
    case SqlStatement::Kind::Commit:
    case SqlStatement::Kind::Rollback:
        return runTransactionStatement(statement.kind);
    case SqlStatement::Kind::Call:
        return runCall(statement, keepLast, last);
    case SqlStatement::Kind::Sql:
        break;
    }
    SqliteStatement stmt = prepare(statement.text);
    if (!stmt)
        return false;
    if (sqlite3_bind_parameter_count(stmt.get()) > 0) {
        fail(NativeCode::UndeclaredVariable,
             QStringLiteral("The statement has a parameter that no value is given for."));
        return false;
    }
    if (keepLast && sqlite3_column_count(stmt.get()) > 0) {
        last->stmt = std::move(stmt);
        return true;
    }
    return stepToEnd(std::move(stmt));
}

bool SqliteEngine::runTransactionStatement(SqlStatement::Kind kind)
{
    if (kind == SqlStatement::Kind::Begin) {
        // Statements still being read would see the transaction's changes and be aborted by its
        // rollback: open cursors read out what is left before it begins.
        if (m_tranCount == 0)
            drainSources();
        if (m_tranCount == 0 && !exec("BEGIN IMMEDIATE"))
            return false;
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
        if (m_tranCount == 1 && !exec("COMMIT"))
            return false;
        --m_tranCount;
        return true;
    }
    drainSources();
    const bool ok = exec("ROLLBACK");
    m_tranCount = 0;
    return ok;
}

void SqliteEngine::drainSources()
{
    for (SqliteRowSource* source : m_sources)
        source->drain();
}

const ProcedureDefinition* SqliteEngine::procedure(const QString& name)
{
    const QString key = name.toLower();
    auto it = m_procedures.constFind(key);
    if (it != m_procedures.constEnd())
        return &it.value();
    SqliteStatement stmt =
        prepare(QStringLiteral("SELECT Proc_Source FROM Q_Procedures WHERE Proc_Name = ?1"));
    if (!stmt)
        return nullptr;
    bindValue(stmt.get(), 1, name);
    QString source;
    const bool found = sqlite3_step(stmt.get()) == SQLITE_ROW;
    if (found)
        source = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    stmt.reset();
    if (!found) {
        fail(NativeCode::UnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        return nullptr;
    }
    QString why;
    std::optional<ProcedureDefinition> definition = ProcedureDefinition::parse(source, &why);
    if (!definition) {
        fail(NativeCode::UnknownProcedure,
             QStringLiteral("Stored procedure '%1' cannot be read: %2").arg(name, why));
        return nullptr;
    }
    return &m_procedures.insert(key, *definition).value();
}

bool SqliteEngine::bindParameters(sqlite3_stmt* stmt, const ProcedureDefinition& procedure,
                                  const ValueList& arguments)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        const int index = name ? procedure.parameterIndex(QString::fromUtf8(name)) : -1;
        if (index < 0) {
            fail(NativeCode::UndeclaredVariable,
                 QStringLiteral("Procedure %1: must declare the scalar variable \"%2\".")
                     .arg(procedure.name, name ? QString::fromUtf8(name) : QStringLiteral("?")));
            return false;
        }
        bindValue(stmt, i, arguments[size_t(index)]);
    }
    return true;
}

bool SqliteEngine::runCall(const SqlStatement& call, bool keepLast, LastResult* last)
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
    for (size_t i = arguments->size(); i < declared; ++i) {
        const ProcedureDefinition::Parameter& parameter = definition->parameters[i];
        if (!parameter.defaultValue) {
            fail(NativeCode::MissingArgument,
                 QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.")
                     .arg(definition->name, parameter.name));
            return false;
        }
        arguments->push_back(*parameter.defaultValue);
    }

    // The statements of a procedure succeed or fail together: unless the run completes, what it
    // changed is rolled back to the savepoint taken before it, whatever path leaves this scope.
    const int count = int(definition->statements.size());
    const bool guarded = count > 1;
    if (guarded && !exec("SAVEPOINT kel_procedure"))
        return false;
    ScopeGuard undo([&] {
        if (!guarded)
            return;
        const std::vector<DbError> why = m_errors;
        sqlite3_exec(m_db.get(), "ROLLBACK TO kel_procedure; RELEASE kel_procedure", nullptr, nullptr,
                     nullptr);
        m_errors = why;
        noteAutoRollback();
    });
    for (int i = 0; i < count; ++i) {
        SqliteStatement stmt = prepare(definition->statements[i]);
        if (!stmt || !bindParameters(stmt.get(), *definition, *arguments))
            return false;
        if (i + 1 == count && keepLast && sqlite3_column_count(stmt.get()) > 0) {
            if (!guarded) {
                last->stmt = std::move(stmt);
                return true;
            }
            // After changes, the rows are read inside the procedure's step so that a failure
            // while reading them still undoes the changes.
            auto source = std::make_unique<SqliteRowSource>(this, std::move(stmt));
            if (!source->drain() || !exec("RELEASE kel_procedure"))
                return false;
            undo.dismiss();
            last->source = std::move(source);
            return true;
        }
        if (!stepToEnd(std::move(stmt)))
            return false;
    }
    if (guarded && !exec("RELEASE kel_procedure"))
        return false;
    undo.dismiss();
    return true;
}

QString SqliteEngine::nextId(const QString& key)
{
    if (!beginRequest())
        return QString();
    SqliteStatement stmt =
        prepare(QStringLiteral("UPDATE Q_ID SET ID_Last = ID_Last + 1 WHERE ID_Key = ?1 RETURNING ID_Last"));
    if (!stmt)
        return QString();
    bindValue(stmt.get(), 1, key);
    int rc = sqlite3_step(stmt.get());
    QString id;
    if (rc == SQLITE_ROW) {
        id = QString::number(sqlite3_column_int64(stmt.get(), 0));
        rc = sqlite3_step(stmt.get());
    }
    if (rc != SQLITE_DONE) {
        recordFailure(rc);
        return QString();
    }
    if (id.isEmpty())
        fail(NativeCode::OtherFailure, QStringLiteral("There is no id counter \"%1\" in Q_ID.").arg(key));
    return id;
}

bool SqliteEngine::blobToFile(const QString& request, const QString& path, bool overwrite, bool append)
{
    if (!beginRequest())
        return false;
    SqlStatements statements;
    LastResult result;
    if (!statementsOf(request, &statements) || !runStatements(statements, true, &result))
        return false;
    sqlite3_stmt* last = result.stmt.get();
    if (!last) {
        fail(NativeCode::OtherFailure,
             QStringLiteral("The statement selects no value to write to %1.").arg(path));
        return false;
    }
    QByteArray bytes;
    const int rc = sqlite3_step(last);
    const bool found = rc == SQLITE_ROW && sqlite3_column_type(last, 0) != SQLITE_NULL;
    if (found)
        bytes =
            QByteArray(static_cast<const char*>(sqlite3_column_blob(last, 0)), sqlite3_column_bytes(last, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        recordFailure(rc);
    result.stmt.reset();
    if (!found) {
        if (m_errors.empty())
            fail(NativeCode::OtherFailure, QStringLiteral("No data to write to %1.").arg(path));
        return false;
    }
    if (QFileInfo::exists(path) && !overwrite && !append) {
        fail(NativeCode::OtherFailure, QStringLiteral("The file %1 exists already.").arg(path));
        return false;
    }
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(NativeCode::OtherFailure, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool SqliteEngine::fileToBlob(const QString& request, const QString& path)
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
    if (!runStatements(statements, false, nullptr))
        return false;
    SqliteStatement stmt = prepare(store.text);
    if (!stmt)
        return false;
    if (sqlite3_bind_parameter_count(stmt.get()) != 1) {
        fail(NativeCode::SyntaxError,
             QStringLiteral("The statement that stores %1 must hold exactly one \"?\".").arg(path));
        return false;
    }
    sqlite3_bind_blob(stmt.get(), 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return stepToEnd(std::move(stmt));
}
