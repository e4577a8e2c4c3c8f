// The builder's work on a server: the database made under a name of its own and renamed when
// complete, the logins as roles of the server, and the statements of tests.
#include "DatabaseBuilder.h"

#include "SchemaDialect.h"
#include "platform/db/DialectRewriter.h"
#include "platform/db/PgHandles.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/error/ScopeGuard.h"

#include <QFileInfo>

namespace {

// The role every login of the server's databases is a member of; it holds the rights on the tables.
const QString UsersRole = QStringLiteral("kel_users");

// libpq prints notices to stderr by default; this drops them, such as the one for a DROP ... IF
// EXISTS that finds nothing.
void ignoreNotice(void*, const char*) {}

// Returns an open connection, or null with the reason in error. The caller owns it, and letting it
// go out of scope ends the session, which also rolls back a transaction still open.
PgConnection connectAdmin(const DatabaseBuilder::ServerAdmin& admin, const QString& database, QString* error)
{
    const QByteArray host = admin.host.toUtf8();
    const QByteArray port = QByteArray::number(admin.port);
    const QByteArray name = database.toUtf8();
    const QByteArray user = admin.user.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "client_encoding", "application_name", nullptr};
    // A null value counts as not given, so an empty user falls back to libpq's default role. The
    // two arrays are matched by position and both end with a null.
    const char* values[] = {
        host.constData(), port.constData(), name.constData(), user.isEmpty() ? nullptr : user.constData(),
        "UTF8",           "keldb",          nullptr};
    // The final 0 keeps libpq from expanding the database name, so a name containing an equals
    // sign is taken as a name and not as a connection string.
    PgConnection conn(PQconnectdbParams(keys, values, 0));
    // A null connection means that libpq had no memory even for the object, so there is none to
    // ask for a message.
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        *error = QStringLiteral("cannot connect to the server %1 port %2 as its administrator: %3")
                     .arg(admin.host)
                     .arg(admin.port)
                     .arg(conn ? QString::fromUtf8(PQerrorMessage(conn.get())).trimmed()
                               : QStringLiteral("no memory"));
        return nullptr;
    }
    PQsetNoticeProcessor(conn.get(), ignoreNotice, nullptr);
    return conn;
}

// Runs one command; false with the server's message in error.
bool run(PGconn* conn, const QString& sql, QString* error, int parameters = 0,
         const char* const* values = nullptr)
{
    const QByteArray text = sql.toUtf8();
    // This call accepts a single command per text, which is why files of several statements are
    // split before they get here. Values travel apart from the text, in text format, and the
    // server infers their types.
    PgResult result(PQexecParams(conn, text.constData(), parameters, nullptr, values, nullptr, nullptr, 0));
    // A null result reads as a fatal error here. Commands that return rows count as successes too,
    // as the SELECT that sets a sequence needs.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return true;
    *error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
    // Without a result there is no result message either, for instance after a lost connection;
    // the connection's own message then gives the reason.
    if (error->isEmpty())
        *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    return false;
}

// The return value says whether the query worked, and found holds the answer. After a failure
// found is left as it was, so it must not be read then.
bool exists(PGconn* conn, const char* query, const QString& name, QString* error, bool* found)
{
    const QByteArray value = name.toUtf8();
    const char* values[] = {value.constData()};
    PgResult result(PQexecParams(conn, query, 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        *error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
        return false;
    }
    *found = PQntuples(result.get()) > 0;
    return true;
}

// Quotes a name for use in a command's text, where a bound value is not allowed. Quoting also
// keeps the name's case, so "Stock" and "stock" are two different names. If libpq cannot quote the
// text, the result is empty.
QString identifier(PGconn* conn, const QString& name)
{
    const QByteArray text = name.toUtf8();
    const PgMemory<char> quoted(PQescapeIdentifier(conn, text.constData(), size_t(text.size())));
    return quoted ? QString::fromUtf8(quoted.get()) : QString();
}

// Quotes a value as a string constant, quotation marks included, for commands that take no bound
// parameters. The result is empty if libpq cannot quote the text.
QString literal(PGconn* conn, const QByteArray& text)
{
    const PgMemory<char> quoted(PQescapeLiteral(conn, text.constData(), size_t(text.size())));
    return quoted ? QString::fromUtf8(quoted.get()) : QString();
}

// Cuts a text into single statements by its tokens, so a semicolon inside a string constant does
// not split one.
std::vector<QString> statementsOf(const QString& text)
{
    std::vector<QString> statements;
    for (const SqlTokens& tokens : SqlTokenizer::statements(text))
        statements.push_back(SqlTokenizer::join(tokens));
    return statements;
}

// Statements of the subset on the server: tables in the server's form, the rest through the
// dialect rewrite as KelDb runs it.
bool runSubset(PGconn* conn, const QString& text, QString* error)
{
    // Each statement is run before the next is translated, so an error in a later one does not
    // keep the earlier ones from running. Undoing them is left to a transaction of the caller.
    for (const QString& statement : statementsOf(text)) {
        const QStringList schema = SchemaDialect::forEngine(statement, SchemaDialect::Engine::Server);
        // The schema translation doubles as the test for table statements: if its first piece
        // differs from the input, its pieces are run. If it comes back unchanged or empty, the
        // statement takes the path through the dialect rewrite.
        const bool ddl = !schema.isEmpty() && schema.front() != statement;
        QStringList forms = ddl ? schema : QStringList();
        if (!ddl) {
            QString why;
            // One statement can become several, and all of them are translated before the first is
            // run.
            const SqlStatements rewritten = DialectRewriter::rewrite(statement, &why);
            if (!why.isEmpty()) {
                *error = why;
                return false;
            }
            for (const SqlStatement& s : rewritten) {
                const std::optional<QString> form = PostgresDialect::statementText(s.text, {}, false, &why);
                // Whatever the rewrite marks as something other than SQL is refused here, because
                // this function has nothing that could carry it out.
                if (s.kind != SqlStatement::Kind::Sql || !form) {
                    *error = QStringLiteral("only plain statements belong here: %1").arg(s.text);
                    return false;
                }
                forms << *form;
            }
        }
        for (const QString& form : forms) {
            if (!run(conn, form, error)) {
                *error += QStringLiteral(" in: ") + form.trimmed();
                return false;
            }
        }
    }
    return true;
}

// The role of every login, made when the server has none yet.
bool makeUsersRole(PGconn* conn, QString* error)
{
    bool found = false;
    if (!exists(conn, "SELECT 1 FROM pg_roles WHERE rolname = $1", UsersRole, error, &found))
        return false;
    // Roles belong to the whole server and not to one database, so an earlier build may have made
    // this one already. NOLOGIN makes it a mere holder of rights that logins inherit through
    // membership.
    return found ||
           run(conn, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(identifier(conn, UsersRole)), error);
}

// The grants cover the tables and sequences that exist at this moment, not later ones, so this has
// to run after the last table has been created. Repeating it is harmless, which lets it follow
// each batch of added statements.
bool grantToUsers(PGconn* conn, QString* error)
{
    if (!makeUsersRole(conn, error))
        return false;
    const QString role = identifier(conn, UsersRole);
    return run(conn, QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role), error) &&
           run(conn,
               QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")
                   .arg(role),
               error) &&
           run(conn,
               QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1")
                   .arg(role),
               error);
}

// FORCE ends other sessions still connected to the database, which would otherwise block the drop.
// A database that does not exist counts as success. The command cannot run inside a transaction,
// nor on a connection to the database being dropped.
bool dropDatabase(PGconn* conn, const QString& name, QString* error)
{
    return run(conn, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(identifier(conn, name)),
               error);
}

} // namespace

// Builds under a temporary name and swaps at the end, so an existing database stays in use while
// the new one is being made. Creating, dropping and renaming go through one connection to the
// maintenance database, and the content is loaded over a second one.
bool DatabaseBuilder::createOnServer(const ServerAdmin& admin, const QString& database, bool replace)
{
    m_error.clear();
    if (!QFileInfo(m_source + QStringLiteral("/schema")).isDir())
        return fail(QStringLiteral("%1 has no schema folder").arg(m_source));
    if (database.trimmed().isEmpty())
        return fail(QStringLiteral("a database needs a name"));
    QString why;
    PgConnection conn = connectAdmin(admin, QStringLiteral("postgres"), &why);
    if (!conn)
        return fail(why);
    bool found = false;
    if (!exists(conn.get(), "SELECT 1 FROM pg_database WHERE datname = $1", database, &why, &found))
        return fail(why);
    if (found && !replace)
        return fail(
            QStringLiteral("the database %1 exists already (give --replace to make it anew)").arg(database));

    // For a database named stock this is stock__building. One left over from an interrupted build
    // is dropped before the new one is created.
    const QString building = database + QStringLiteral("__building");
    if (!dropDatabase(conn.get(), building, &why))
        return fail(why);
    // Text compares and folds case by every letter's rules, whatever the server's own locale.
    if (!run(conn.get(),
             QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' "
                            "LC_CTYPE 'C.UTF-8'")
                 .arg(identifier(conn.get(), building)),
             &why))
        return fail(QStringLiteral("cannot create the database %1: %2").arg(building, why));
    // Drops the half-made database on each return below until it is dismissed. The guard is
    // declared after the connection and is therefore destroyed first, while the connection is
    // still open.
    ScopeGuard dropBuilding([&] {
        QString ignored;
        dropDatabase(conn.get(), building, &ignored);
    });
    // The connection used for loading is closed when this returns. That matters for the rename
    // below, which the server refuses while a session is connected to the database.
    if (!buildOnServer(admin, building))
        return false;
    // The old database goes only after the new one has been built and committed, so a failure in
    // the sources leaves it untouched.
    if (found && !dropDatabase(conn.get(), database, &why))
        return fail(why);
    if (!run(conn.get(),
             QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                 .arg(identifier(conn.get(), building), identifier(conn.get(), database)),
             &why))
        return fail(why);
    // The temporary name no longer exists after the rename, so there is nothing left to drop.
    dropBuilding.dismiss();
    return true;
}

// Loads everything in a single transaction. A return before the commit closes the connection,
// which rolls the transaction back, and the caller then drops the database.
bool DatabaseBuilder::buildOnServer(const ServerAdmin& admin, const QString& database)
{
    QString why;
    PgConnection conn = connectAdmin(admin, database, &why);
    if (!conn)
        return fail(why);
    if (!run(conn.get(), QStringLiteral("BEGIN"), &why))
        return fail(why);
    // The identity columns each schema file declares, read with the file: their numbering is set
    // once the rows are loaded.
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> identities;
    // With subset set, a file goes through the dialect translation; without it, its statements run
    // as written, in the server's own SQL. The first failure ends the folder.
    auto applyFolder = [&](const QString& folder, bool subset) {
        for (const QString& path : sqlFiles(m_source + QLatin1Char('/') + folder)) {
            bool read = false;
            const QString text = readText(path, &read);
            if (!read)
                return fail(QStringLiteral("cannot read %1").arg(path));
            if (folder == QLatin1String("schema"))
                identities.emplace_back(path, SchemaDialect::identityColumns(text));
            if (subset && !runSubset(conn.get(), text, &why))
                return fail(QStringLiteral("%1: %2").arg(path, why));
            for (const QString& statement : subset ? std::vector<QString>() : statementsOf(text)) {
                if (!run(conn.get(), statement, &why))
                    return fail(QStringLiteral("%1: %2").arg(path, why));
            }
        }
        return true;
    };
    // The server folder comes first, so that what it defines is in place when the tables are
    // created.
    if (!applyFolder(QStringLiteral("server"), false) || !applyFolder(QStringLiteral("schema"), true))
        return false;

    // Procedures are checked against the tables now, so a broken one fails the build, not a screen.
    for (const QString& path : sqlFiles(m_source + QStringLiteral("/procedures"))) {
        bool read = false;
        const QString source = readText(path, &read);
        std::optional<ProcedureDefinition> definition = ProcedureDefinition::parse(source, &why);
        if (!read || !definition)
            return fail(QStringLiteral("%1: %2").arg(path, read ? why : QStringLiteral("cannot be read")));
        // The names that may appear as parameters in this procedure's statements: the row count's
        // own, then the declared ones. The translation needs them to turn a statement into the
        // server's form.
        QStringList names(DialectRewriter::RowCountParameter);
        for (const ProcedureDefinition::Parameter& p : definition->parameters)
            names << p.name;
        for (const QString& statement : definition->statements) {
            const std::optional<QString> form = PostgresDialect::statementText(statement, names, false, &why);
            if (!form)
                return fail(QStringLiteral("%1: %2").arg(path, why));
            // The names a statement uses are checked; the types of its parameters depend on the
            // call (a number is a number there), so what the server says of them waits for the call.
            // Under a savepoint: a check the server refuses must not end the build's transaction.
            if (!run(conn.get(), QStringLiteral("SAVEPOINT kel_check"), &why))
                return fail(why);
            // Preparing makes the server parse and analyse the statement without running it. The
            // empty name is the unnamed statement, which the next prepare replaces, so nothing has
            // to be released.
            PgResult checked(PQprepare(conn.get(), "", form->toUtf8().constData(), 0, nullptr));
            const bool prepared = PQresultStatus(checked.get()) == PGRES_COMMAND_OK;
            const QByteArray state = PQresultErrorField(checked.get(), PG_DIAG_SQLSTATE);
            // Only an unknown table, an unknown column or a syntax error stops the build, along
            // with an error that has no code, as when libpq itself reports it. Other refusals,
            // such as a parameter whose type cannot be determined, are let through.
            if (!prepared && (state == "42P01" || state == "42703" || state == "42601" || state.isEmpty()))
                return fail(QStringLiteral("%1: %2 in: %3")
                                .arg(path, QString::fromUtf8(PQresultErrorMessage(checked.get())).trimmed(),
                                     statement.trimmed()));
            // After a refused check the server rejects further commands until the rollback to the
            // savepoint, so this is needed even when the refusal is tolerated. The work done
            // before the savepoint survives.
            if (!run(conn.get(),
                     prepared ? QStringLiteral("RELEASE SAVEPOINT kel_check")
                              : QStringLiteral("ROLLBACK TO SAVEPOINT kel_check"),
                     &why))
                return fail(why);
        }
        const QByteArray name = definition->name.toUtf8();
        const QByteArray body = source.toUtf8();
        const char* values[] = {name.constData(), body.constData()};
        // The source is stored as written, not in the server's form produced for the check above.
        if (!run(conn.get(),
                 QStringLiteral("INSERT INTO Q_Procedures (Proc_Name, Proc_Source) VALUES ($1, $2)"), &why, 2,
                 values))
            return fail(QStringLiteral("%1: %2").arg(path, why));
    }
    if (m_demo && !applyFolder(QStringLiteral("demo"), true))
        return false;
    for (const QString& sql : m_extraSql) {
        if (!runSubset(conn.get(), sql, &why))
            return fail(QStringLiteral("extra statements: %1").arg(why));
    }
    // Auto-numbered keys go on after the rows loaded with numbers of their own.
    for (const auto& [path, columns] : identities) {
        for (const auto& [table, column] : columns) {
            // Names written without quotes are folded to lower case by the server. These are
            // quoted, which turns folding off, so they are lowered first to match.
            const QString t = identifier(conn.get(), table.toLower());
            const QString c = identifier(conn.get(), column.toLower());
            // With false as the last argument the next key is the number set here, not the one
            // after it: a highest key of 41 sets 42 and the next row gets 42, while an empty table
            // starts at 1. The sequence lookup reads its table argument as an identifier, so that
            // one is quoted inside the constant, but takes the column name literally.
            if (!run(
                    conn.get(),
                    QStringLiteral(
                        "SELECT setval(pg_get_serial_sequence(%1, %2), COALESCE((SELECT MAX(%3) FROM %4), 0) "
                        "+ 1, false)")
                        .arg(literal(conn.get(), t.toUtf8()), literal(conn.get(), column.toLower().toUtf8()),
                             c, t),
                    &why))
                return fail(QStringLiteral("%1: %2").arg(path, why));
        }
    }
    // The grants belong to the same transaction, so the database is never committed without the
    // rights its users need.
    if (!grantToUsers(conn.get(), &why) || !run(conn.get(), QStringLiteral("COMMIT"), &why))
        return fail(why);
    return true;
}

// Creates the role or changes its password, then makes it a member of the shared role, through
// which it gets its rights on the tables.
bool DatabaseBuilder::setServerLogin(const ServerAdmin& admin, const QString& user, const QString& password,
                                     QString* error)
{
    if (user.trimmed().isEmpty() || password.isEmpty()) {
        *error = QStringLiteral("a login needs a user name and a password");
        return false;
    }
    // Roles are shared by all databases of a server, so the maintenance database serves as the
    // place to connect.
    PgConnection conn = connectAdmin(admin, QStringLiteral("postgres"), error);
    if (!conn)
        return false;
    QByteArray secret = password.toUtf8();
    const ScopeGuard wipe([&] { std::fill(secret.begin(), secret.end(), '\0'); });
    const QByteArray name = user.toUtf8();
    const PgMemory<char> verifier(
        PQencryptPasswordConn(conn.get(), secret.constData(), name.constData(), "scram-sha-256"));
    if (!verifier) {
        *error = QString::fromUtf8(PQerrorMessage(conn.get())).trimmed();
        return false;
    }
    // Role commands take no bound parameters, so the verifier has to stand in the text as a quoted
    // constant.
    const QString hashed = literal(conn.get(), QByteArray(verifier.get()));
    bool found = false;
    if (!exists(conn.get(), "SELECT 1 FROM pg_roles WHERE rolname = $1", user, error, &found))
        return false;
    const QString role = identifier(conn.get(), user);
    if (!makeUsersRole(conn.get(), error))
        return false;
    // Both forms take the same two arguments, filled in together below, so a percent sign in a
    // role's name is not mistaken for a placeholder. LOGIN in the ALTER form also lets a role log
    // in that could not before.
    const QString change = found ? QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD %2")
                                 : QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2");
    // Granting a membership that already exists is not an error, so a change of password passes
    // through here unharmed.
    return run(conn.get(), change.arg(role, hashed), error) &&
           run(conn.get(), QStringLiteral("GRANT %1 TO %2").arg(identifier(conn.get(), UsersRole), role),
               error);
}

// No transaction is opened here, so each statement commits by itself: after a failure the earlier
// ones stay, and the grants at the end are not reached.
bool DatabaseBuilder::runSqlOnServer(const ServerAdmin& admin, const QString& database,
                                     const QStringList& statements, QString* error)
{
    PgConnection conn = connectAdmin(admin, database, error);
    if (!conn)
        return false;
    for (const QString& sql : statements) {
        if (!runSubset(conn.get(), sql, error))
            return false;
    }
    // Tables made here are the users' as the builder's are.
    return grantToUsers(conn.get(), error);
}

// Using the source as the template copies its tables, rows and rights on the server itself,
// without running the build again. The server refuses this while another session is connected to
// the source, and also when the copy's name is taken.
bool DatabaseBuilder::copyOnServer(const ServerAdmin& admin, const QString& source, const QString& copy,
                                   QString* error)
{
    PgConnection conn = connectAdmin(admin, QStringLiteral("postgres"), error);
    return conn && run(conn.get(),
                       QStringLiteral("CREATE DATABASE %1 WITH TEMPLATE %2")
                           .arg(identifier(conn.get(), copy), identifier(conn.get(), source)),
                       error);
}

// A database that is not there counts as dropped; sessions still connected to an existing one are
// ended.
bool DatabaseBuilder::dropOnServer(const ServerAdmin& admin, const QString& database, QString* error)
{
    PgConnection conn = connectAdmin(admin, QStringLiteral("postgres"), error);
    return conn && dropDatabase(conn.get(), database, error);
}

// False means that the question could not be asked, not that the database is missing; the answer
// is in found. The name is compared exactly, including its case.
bool DatabaseBuilder::existsOnServer(const ServerAdmin& admin, const QString& database, bool* found,
                                     QString* error)
{
    PgConnection conn = connectAdmin(admin, QStringLiteral("postgres"), error);
    return conn && exists(conn.get(), "SELECT 1 FROM pg_database WHERE datname = $1", database, error, found);
}
