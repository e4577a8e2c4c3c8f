/*
 * Runs the dialect's statements on a SQLite file and reports failures with the server's native
 * codes. Opening a session finds the file, sets up the connection, then checks the login against
 * the hash stored in that same file. Afterwards a statement goes through prepare and bind, and is
 * either stepped to its end here or handed to a SqliteRowSource that reads its rows. Engine
 * failures pass through failureOf, which picks the code and takes the message from the connection,
 * so they must be recorded before another call on the connection replaces it.
 */
#include "platform/db/SqliteEngine.h"

#include "platform/db/DateText.h"
#include "platform/db/NativeCode.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteRowSource.h"
#include "platform/error/ScopeGuard.h"

#include "KelConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include <sqlite3.h>

namespace {

// Tells whether the change count means anything for this statement. SQLite keeps the count of the
// last INSERT, UPDATE or DELETE, so after a CREATE TABLE it would still show an older number. The
// first token that is neither blank nor comment decides; WITH counts because a statement that is
// not read-only can begin with it.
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

// Parameter indexes start at 1. An Array has no column form and is bound as NULL, like Empty and
// Null.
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
        // SQLite has no date type, so a date is stored as text. The byte array dies at the end of
        // this block, and SQLITE_TRANSIENT makes SQLite take its own copy before that.
        const QByteArray text = DateText::text(v.datePart(), v.timePart()).toUtf8();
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
    // Has to happen here: once this destructor is done, the overrides and the connection they need
    // are gone, and the base class could not close the session.
    disconnect();
}

QString SqliteEngine::dataRoot()
{
    // A variable that is set but empty counts as not set.
    const QByteArray env = qgetenv("KEL_DATA_ROOT");
    return env.isEmpty() ? QStringLiteral(KEL_DATA_ROOT) : QString::fromLocal8Bit(env);
}

QString SqliteEngine::dataFolder(const QString& server)
{
    if (QDir::isAbsolutePath(server))
        return QDir::cleanPath(server);
    return QDir::cleanPath(dataRoot() + QLatin1Char('/') + server);
}

int SqliteEngine::nativeCode(int rc, const QString& message)
{
    // The low byte is the primary result code, the bits above it give the detail. A unique
    // violation arrives as 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return NativeCode::ConstraintConflict;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return NativeCode::LockTimeout;
    // SQLite uses this one code for many faults in a statement, so only the message text tells
    // them apart. The comparisons depend on SQLite's English wording.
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

bool SqliteEngine::openSession(const QString& server, const QString& database, const QString& user,
                               const QString& password, const QString& application, QString* login)
{
    Q_UNUSED(application);
    // The names become part of a file path. A relative server name must not contain "..", and a
    // database name must be a plain file name, so neither can lead out of the folder it is looked
    // up in.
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
    // Checked before opening so that a missing file gets the answer a server gives for an unknown
    // database.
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
    // SQLite usually hands out a connection even when opening fails. Taking ownership before the
    // test lets the message be read from it and still closes it on return.
    SqliteConnection db(opened);
    if (rc != SQLITE_OK) {
        fail(NativeCode::DatabaseMissing, QStringLiteral("Cannot open database \"%1\": %2")
                                              .arg(database, QString::fromUtf8(sqlite3_errmsg(db.get()))));
        return false;
    }
    // From here on exec, prepare and failureOf can work, as they all use m_db.
    m_db = std::move(db);
    // Another connection's lock is waited for up to 10 seconds before the engine gives up with
    // SQLITE_BUSY, which nativeCode turns into LockTimeout.
    sqlite3_busy_timeout(m_db.get(), 10000);
    sqlite3_extended_result_codes(m_db.get(), 1);
    // SQLite keeps the foreign key setting per connection, so it has to be switched on for each
    // session.
    if (!exec("PRAGMA foreign_keys = ON") || !m_functions.install(m_db.get()))
        return false;

    // A repeated call returns 1, which is no failure; only a negative result is.
    if (sodium_init() < 0) {
        fail(NativeCode::LoginFailed, QStringLiteral("Login failed: the password library cannot start."));
        return false;
    }
    // SQLite does not read the file's content when opening it, so a file that is not a database
    // may show itself only at this statement.
    SqliteStatement stmt =
        prepare(QStringLiteral("SELECT Login_Name, Login_Hash FROM Q_Logins WHERE Login_Name = ?1"));
    if (!stmt) {
        // The engine's own reason (not a database, no login table, a damaged file) is the last word.
        const QString why = errors().empty() ? QStringLiteral("it holds no logins.") : errors().back().text;
        fail(NativeCode::DatabaseMissing,
             QStringLiteral("Cannot open database \"%1\": %2").arg(database, why));
        return false;
    }
    bindValue(stmt.get(), 1, user);
    bool accepted = false;
    QString loginName;
    if (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        loginName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        // The pointer belongs to the statement's current row, so the hash has to be verified
        // before the statement is reset. A NULL hash column leaves accepted false.
        const char* hash = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        QByteArray secret = password.toUtf8();
        // Overwrites the UTF-8 copy of the password when the block is left, after the verification
        // below has used it.
        const ScopeGuard wipe([&] { sodium_memzero(secret.data(), size_t(secret.size())); });
        accepted = hash && crypto_pwhash_str_verify(hash, secret.constData(), quint64(secret.size())) == 0;
    }
    stmt.reset();
    if (!accepted) {
        // The same answer for an unknown user and a wrong password.
        fail(NativeCode::LoginFailed, QStringLiteral("Login failed for user '%1'.").arg(user));
        return false;
    }
    // The session carries the name as the table holds it, not as the user typed it.
    m_functions.setLogin(loginName);
    *login = loginName;
    return true;
}

void SqliteEngine::closeSession()
{
    m_db.reset();
    m_functions.setLogin(QString());
}

// A code raised through the dialect's functions goes before the mapped one, since SQLite itself
// reports such a failure only in general terms. Without a connection the message is SQLite's
// standard text for rc.
DbError SqliteEngine::failureOf(int rc)
{
    const int raised = m_functions.takeRaisedCode();
    const QString message =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db.get())) : QString::fromLatin1(sqlite3_errstr(rc));
    return {raised ? raised : nativeCode(rc, message), message};
}

// SQLite is in autocommit mode whenever no transaction is open, including after it has rolled one
// back by itself on an error. Without a connection the answer is false.
bool SqliteEngine::transactionEnded() const
{
    return m_db && sqlite3_get_autocommit(m_db.get());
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

bool SqliteEngine::runStep(Step step, const char* savepoint)
{
    switch (step) {
    case Step::Begin:
        // IMMEDIATE takes the write lock at once, so a wait for another writer happens here and
        // not at the first change in the middle of the transaction.
        return exec("BEGIN IMMEDIATE");
    case Step::Commit:
        return exec("COMMIT");
    case Step::Rollback:
        return exec("ROLLBACK");
    case Step::Savepoint:
        // A savepoint name is an identifier and cannot be bound as a parameter, so it is put into
        // the text.
        return exec((QByteArrayLiteral("SAVEPOINT ") + savepoint).constData());
    case Step::Release:
        return exec((QByteArrayLiteral("RELEASE ") + savepoint).constData());
    // ROLLBACK TO undoes the changes made since the savepoint but leaves the savepoint itself in
    // place; it takes a RELEASE to remove it.
    case Step::RollbackTo:
        return exec((QByteArrayLiteral("ROLLBACK TO ") + savepoint).constData());
    }
    return false;
}

// Compiles exactly one statement, or records why not and returns null. SQLite compiles only the
// first statement of a text and points tail behind it, so the remainder is checked here: blanks
// and comments may follow, anything else is refused.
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
    // Text holding only blanks or comments compiles without an error but yields no statement.
    if (!stmt) {
        fail(NativeCode::SyntaxError, QStringLiteral("The statement is empty."));
        return nullptr;
    }
    // The engine stops at a NUL character: a statement it did not read whole would run cut short.
    const qsizetype read = tail ? qsizetype(tail - text.constData()) : text.size();
    // Built with an explicit length, because a conversion that stops at the first NUL would hide
    // the very text being looked for.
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

// Goes by the statement's parameters, not by the binding: each must find a value by name, ignoring
// case, while values the statement does not use are passed over. A nameless placeholder is looked
// up as "?".
bool SqliteEngine::bind(sqlite3_stmt* stmt, const Binding& binding)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        const QString wanted = name ? QString::fromUtf8(name) : QStringLiteral("?");
        auto it = std::find_if(binding.begin(), binding.end(), [&](const auto& b) {
            return b.first.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (it == binding.end()) {
            fail(NativeCode::UndeclaredVariable,
                 !name ? QStringLiteral("The statement has a parameter that no value is given for.")
                       : QStringLiteral("Must declare the scalar variable \"%1\".").arg(wanted));
            return false;
        }
        bindValue(stmt, i, it->second);
    }
    return true;
}

// Rows that come up on the way are thrown away. The change count is read right after the last
// step, before another statement on the connection can replace it.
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
        noteChanges(sqlite3_changes64(m_db.get()));
    return true;
}

bool SqliteEngine::runStatement(const QString& sql, const Binding& binding, Rows rows,
                                std::unique_ptr<EngineRows>* result)
{
    SqliteStatement stmt = prepare(sql);
    if (!stmt || !bind(stmt.get(), binding))
        return false;
    // A statement with columns is not stepped here; the row source takes it over and reads it
    // later. With Discard, or without columns, it runs to its end at once and result stays
    // untouched.
    if (rows != Rows::Discard && sqlite3_column_count(stmt.get()) > 0) {
        *result = std::make_unique<SqliteRowSource>(this, std::move(stmt));
        return true;
    }
    return stepToEnd(std::move(stmt));
}

// Reads the first column of the first row. No row and a NULL value are both a success with found
// set to false, and bytes is then left as it was. The binding is empty, so a statement with
// parameters is refused.
bool SqliteEngine::readBlob(const QString& sql, QByteArray* bytes, bool* found)
{
    SqliteStatement stmt = prepare(sql);
    if (!stmt || !bind(stmt.get(), Binding()))
        return false;
    const int rc = sqlite3_step(stmt.get());
    *found = rc == SQLITE_ROW && sqlite3_column_count(stmt.get()) > 0 &&
             sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL;
    if (*found)
        *bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt.get(), 0)),
                            sqlite3_column_bytes(stmt.get(), 0));
    // A failed step also leaves found false, so only the result code separates an error from a
    // missing value.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        recordFailure(rc);
        return false;
    }
    return true;
}

bool SqliteEngine::storeBlob(const QString& sql, const QByteArray& bytes)
{
    SqliteStatement stmt = prepare(sql);
    if (!stmt)
        return false;
    // SQLite gives no name for a plain "?", while "?1" and "@name" have one. The test therefore
    // lets through a single plain placeholder and nothing else.
    if (sqlite3_bind_parameter_count(stmt.get()) != 1 || sqlite3_bind_parameter_name(stmt.get(), 1)) {
        fail(NativeCode::SyntaxError,
             QStringLiteral("The statement that stores a file must hold exactly one \"?\"."));
        return false;
    }
    sqlite3_bind_blob(stmt.get(), 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return stepToEnd(std::move(stmt));
}
