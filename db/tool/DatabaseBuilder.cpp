/*
 * Builds a database file from folders of SQL sources and later changes such a file, by adding
 * logins or running further statements. A build runs schema, procedures, demo rows and extra
 * statements in that order on a temporary file inside one transaction, and the file takes its
 * final name only after the commit succeeded. The demo switch and the extra statements are read
 * during the build, so they must be set before it. A failed build leaves its reason in the
 * object's error text, while the static functions open the file afresh and report through their
 * error argument.
 */
#include "DatabaseBuilder.h"

#include "SchemaDialect.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/SqliteHandles.h"
#include "platform/error/ScopeGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include <sqlite3.h>

namespace {

// SQLite keeps only the message of the connection's latest call, so this must be asked before
// anything else uses the same connection.
QString engineText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs every statement in the text and stops at the first that fails. Statements before it keep
// their effect unless the caller has opened a transaction around them.
bool run(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        // SQLite allocated the message, so SQLite's own free must release it; a null message is
        // accepted.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Every statement of a schema text in the embedded engine's form, one request.
QString embeddedForm(const QString& text)
{
    return SchemaDialect::forEngine(text, SchemaDialect::Engine::Embedded).join(QStringLiteral(";\n"));
}

void removeDatabaseFiles(const QString& file)
{
    // The empty suffix is the database itself. The side files must go with it: a journal or WAL
    // left behind could be replayed into a new database of the same name.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

} // namespace

DatabaseBuilder::DatabaseBuilder(QString sourceFolder) : m_source(std::move(sourceFolder)) {}

// The names sort as text, not as numbers, and that is the order in which the files run: "10-b.sql"
// comes before "2-a.sql", so numbered files need leading zeros. A folder that does not exist gives
// an empty list, not an error.
QStringList DatabaseBuilder::sqlFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// An empty file and an unreadable one both give empty text; only the flag tells them apart.
QString DatabaseBuilder::readText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns false so that a caller can record the reason and leave in one statement.
bool DatabaseBuilder::fail(const QString& text)
{
    m_error = text;
    return false;
}

bool DatabaseBuilder::create(const QString& file, bool replace)
{
    m_error.clear();
    if (!QFileInfo(m_source + QStringLiteral("/schema")).isDir())
        return fail(QStringLiteral("%1 has no schema folder").arg(m_source));
    if (QFileInfo::exists(file) && !replace)
        return fail(QStringLiteral("%1 exists already (give --replace to make it anew)").arg(file));
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return fail(QStringLiteral("the folder of %1 does not exist").arg(file));

    // Built in the folder of the target, so the final rename stays within one file system and does
    // not have to copy the content.
    const QString building = file + QStringLiteral(".building");
    removeDatabaseFiles(building);
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(building).constData(), &opened,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Owning it before the result
    // is checked lets the error text be read from it and closes it on the early return as well.
    SqliteConnection connection(opened);
    sqlite3* db = connection.get();
    if (rc != SQLITE_OK)
        return fail(QStringLiteral("cannot create %1: %2").arg(building, engineText(db)));
    SqliteFunctions functions;
    functions.setLogin(QStringLiteral("dbo"));
    functions.install(db);

    QString why;
    // The foreign key setting has no effect inside a transaction, so it has to come before BEGIN.
    bool ok = run(db, QStringLiteral("PRAGMA foreign_keys = ON; BEGIN"), &why);
    // Once a step has failed, the later ones run nothing and leave the recorded error alone. That
    // is why the calls below can follow each other without checks in between.
    auto step = [&](const QString& what, const QString& sql) {
        if (ok && !run(db, sql, &why)) {
            ok = false;
            m_error = QStringLiteral("%1: %2").arg(what, why);
        }
    };
    // Schema files are put into the embedded engine's form first; the others run exactly as they
    // are written.
    auto applyFolder = [&](const QString& folder, bool schema) {
        for (const QString& path : sqlFiles(m_source + QLatin1Char('/') + folder)) {
            bool read = false;
            const QString text = readText(path, &read);
            if (!read) {
                ok = false;
                m_error = QStringLiteral("cannot read %1").arg(path);
            }
            step(path, schema ? embeddedForm(text) : text);
        }
    };
    if (!ok)
        m_error = why;
    applyFolder(QStringLiteral("schema"), true);

    // Procedures are checked against the tables now, so a broken one fails the build, not a screen.
    for (const QString& path : sqlFiles(m_source + QStringLiteral("/procedures"))) {
        if (!ok)
            break;
        bool read = false;
        const QString source = readText(path, &read);
        // Parsing also runs on the empty text of an unreadable file; the message below asks about
        // the reading first, so the parser's complaint is not shown for such a file.
        std::optional<ProcedureDefinition> definition = ProcedureDefinition::parse(source, &why);
        if (!read || !definition) {
            ok = false;
            m_error = QStringLiteral("%1: %2").arg(path, read ? why : QStringLiteral("cannot be read"));
            break;
        }
        // Preparing compiles a statement against the tables created above without running it, so a
        // wrong table or column name shows up here while no data changes.
        for (const QString& statement : definition->statements) {
            sqlite3_stmt* prepared = nullptr;
            const QByteArray text = statement.toUtf8();
            const int checked =
                sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr);
            const SqliteStatement stmt(prepared);
            if (checked != SQLITE_OK) {
                ok = false;
                m_error = QStringLiteral("%1: %2 in: %3").arg(path, engineText(db), statement);
            }
        }
        if (!ok)
            break;
        // The catalogue receives the whole source text as read from the file, not the statements
        // parsed out of it.
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Q_Procedures (Proc_Name, Proc_Source) VALUES (?1, ?2)", -1,
                           &prepared, nullptr);
        const SqliteStatement insert(prepared);
        const QByteArray name = definition->name.toUtf8();
        const QByteArray body = source.toUtf8();
        sqlite3_bind_text(insert.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 2, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) {
            ok = false;
            m_error = QStringLiteral("%1: %2").arg(path, engineText(db));
        }
    }
    // Demo rows and extra statements come after the procedure check, which needs only the tables.
    if (m_demo)
        applyFolder(QStringLiteral("demo"), false);
    for (const QString& sql : m_extraSql)
        step(QStringLiteral("extra statements"), embeddedForm(sql));
    step(QStringLiteral("commit"), QStringLiteral("COMMIT"));
    // SQLite cannot change to WAL inside a transaction, so this waits for the commit. The mode is
    // stored in the file and holds for later connections.
    step(QStringLiteral("journal"), QStringLiteral("PRAGMA journal_mode = WAL"));
    // Closing the last connection writes the WAL back into the main file and removes the side
    // files, so the rename below has a single file to move.
    connection.reset();
    if (!ok) {
        removeDatabaseFiles(building);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old database and its side files make
    // room first. This point is reached only with a complete new database.
    removeDatabaseFiles(file);
    if (!QFile::rename(building, file)) {
        removeDatabaseFiles(building);
        return fail(QStringLiteral("cannot move the new database to %1").arg(file));
    }
    return true;
}

// Hashes the password and stores only the resulting string under the login's name. The file must
// already hold the Q_Logins table.
bool DatabaseBuilder::setLogin(const QString& file, const QString& user, const QString& password,
                               HashCost cost, QString* error)
{
    if (user.trimmed().isEmpty() || password.isEmpty()) {
        *error = QStringLiteral("a login needs a user name and a password");
        return false;
    }
    if (!QFileInfo(file).isFile()) {
        *error = QStringLiteral("%1 does not exist").arg(file);
        return false;
    }
    // A negative result is the only failure; a positive one means that the library was initialised
    // before.
    if (sodium_init() < 0) {
        *error = QStringLiteral("the password library cannot start");
        return false;
    }
    // The limits and the salt become part of the hash string, so logins of either cost can be
    // checked without knowing which one was used.
    const unsigned long long ops =
        cost == HashCost::Fixture ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem =
        cost == HashCost::Fixture ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    const ScopeGuard wipeHash([&] { sodium_memzero(hash, sizeof hash); });
    QByteArray secret = password.toUtf8();
    const int hashed = crypto_pwhash_str_alg(hash, secret.constData(), quint64(secret.size()), ops, mem,
                                             crypto_pwhash_ALG_ARGON2ID13);
    // Cleared before the result is looked at, so the failure path below does not skip it.
    sodium_memzero(secret.data(), size_t(secret.size()));
    if (hashed != 0) {
        *error = QStringLiteral("the password cannot be hashed (out of memory)");
        return false;
    }

    // Without the create flag, a file that has vanished since the check above is an error instead
    // of a new empty database.
    sqlite3* opened = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr) ==
              SQLITE_OK;
    const SqliteConnection db(opened);
    sqlite3_stmt* prepared = nullptr;
    // A name already present keeps its row and only gets the new hash.
    ok = ok && sqlite3_prepare_v2(db.get(),
                                  "INSERT INTO Q_Logins (Login_Name, Login_Hash) VALUES (?1, ?2) "
                                  "ON CONFLICT (Login_Name) DO UPDATE SET Login_Hash = excluded.Login_Hash",
                                  -1, &prepared, nullptr) == SQLITE_OK;
    const SqliteStatement stmt(prepared);
    if (ok) {
        const QByteArray name = user.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 2, hash, -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt.get()) == SQLITE_DONE;
    }
    // Opening, preparing and stepping all report on the same connection, so one message covers
    // whichever of them failed.
    if (!ok)
        *error = QStringLiteral("%1: %2").arg(file, engineText(db.get()));
    return ok;
}

// The statements share no transaction: if the third of five fails, the first two stay in effect
// and the last two are not run.
bool DatabaseBuilder::runSql(const QString& file, const QStringList& statements, QString* error)
{
    sqlite3* opened = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteConnection db(opened);
    if (rc != SQLITE_OK) {
        *error = engineText(db.get());
        return false;
    }
    SqliteFunctions functions;
    functions.install(db.get());
    // SQLite keeps this setting per connection and not in the file, so the value used during the
    // build does not carry over.
    sqlite3_exec(db.get(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    for (const QString& sql : statements) {
        QString why;
        if (!run(db.get(), embeddedForm(sql), &why)) {
            *error = QStringLiteral("%1 in: %2").arg(why, sql);
            return false;
        }
    }
    return true;
}
