#pragma once

#include <QString>
#include <QStringList>

// Creates a database from the source folders: schema/*.sql (tables, in file-name order),
// procedures/*.sql (one procedure per file, kept in the database's catalogue, each statement
// checked against the tables), and with demo data demo/*.sql (in file-name order). The sources
// are written once for both engines (db/README.md); the builder gives each engine its form.
//
// As a file of the embedded engine, the database is built beside its place and renamed when
// complete. On a server it is built under a name of its own and renamed when complete, after
// server/*.sql (the server's side of the dialect); its tables are granted to the role kel_users,
// of which every login made by setServerLogin is a member. Either way a failed build leaves no
// half database behind.
class DatabaseBuilder
{
public:
    // How costly a login's password hash is to compute. Fixture is for test databases only.
    enum class HashCost
    {
        Interactive,
        Fixture
    };

    // How the tool reaches a server as its administrator: a host name or address (or the folder of
    // the socket of a server on this machine), a port, and a role (empty: the server library's
    // default). The role's password comes from the library's own sources (PGPASSWORD, ~/.pgpass),
    // never from a command line.
    struct ServerAdmin
    {
        QString host;
        int port = 5432;
        QString user;
    };

    explicit DatabaseBuilder(QString sourceFolder);

    void setDemo(bool demo) { m_demo = demo; }
    // Statements run after everything else, in order.
    void addSql(const QString& sql) { m_extraSql << sql; }

    bool create(const QString& file, bool replace);
    bool createOnServer(const ServerAdmin& admin, const QString& database, bool replace);
    const QString& errorText() const { return m_error; }

    // Adds a login or gives an existing one a new password; the password is kept only as a
    // salted argon2id hash.
    static bool setLogin(const QString& file, const QString& user, const QString& password, HashCost cost,
                         QString* error);
    // Adds a role of the server that may log in, or gives an existing one a new password. The
    // server keeps the password as its SCRAM verifier, computed here: the password itself never
    // travels to the server.
    static bool setServerLogin(const ServerAdmin& admin, const QString& user, const QString& password,
                               QString* error);

    // Statements of the subset (tables of a test's own, rows) run on a database made by the builder.
    static bool runSql(const QString& file, const QStringList& statements, QString* error);
    static bool runSqlOnServer(const ServerAdmin& admin, const QString& database,
                               const QStringList& statements, QString* error);
    // Whether the server holds a database of that name.
    static bool existsOnServer(const ServerAdmin& admin, const QString& database, bool* exists,
                               QString* error);
    // A new database on the server as a copy of one made by the builder; and its removal.
    static bool copyOnServer(const ServerAdmin& admin, const QString& source, const QString& copy,
                             QString* error);
    static bool dropOnServer(const ServerAdmin& admin, const QString& database, QString* error);

private:
    static QStringList sqlFiles(const QString& folder);
    static QString readText(const QString& path, bool* ok);
    bool fail(const QString& text);
    bool buildOnServer(const ServerAdmin& admin, const QString& database);

    QString m_source;
    bool m_demo = false;
    QStringList m_extraSql;
    QString m_error;
};
