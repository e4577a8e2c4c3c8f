/*
 * Makes a scratch database in the constructor, as a file or on a local server started for it, and
 * keeps the place in m_server for later logins. The outcome is left in m_ready and m_error.
 * connect logs in any KelDb with the login set up there, while connected keeps one shared object,
 * which the destructor drops before stopping the server.
 */
#include "BenchDatabase.h"

#include "DatabaseBuilder.h"
#include "LocalServer.h"
#include "platform/db/KelDb.h"

BenchDatabase::BenchDatabase(Place place, const QString& sql)
{
    DatabaseBuilder builder(QStringLiteral(KEL_DB_SOURCE_DIR));
    builder.addSql(sql);
    const QString user = QString::fromLatin1(User);
    const QString password = QString::fromLatin1(Password);
    if (place == Place::File) {
        m_server = m_dir.path();
        // The login is set only once the database exists. setLogin reports into m_error itself; a
        // failure of create is fetched from the builder at the end.
        m_ready =
            builder.create(file(), true) &&
            DatabaseBuilder::setLogin(file(), user, password, DatabaseBuilder::HashCost::Fixture, &m_error);
    } else {
        // Set before the start is tried, so the destructor calls stop even after a start that
        // failed. For a file database it stays empty and no server is stopped.
        m_stateFile = m_dir.filePath(QStringLiteral("state.ini"));
        if (!LocalServer::start(m_stateFile, &m_error))
            return;
        const std::optional<LocalServer::State> read = LocalServer::read(m_stateFile, &m_error);
        if (!read)
            return;
        m_server = LocalServer::serverName(*read);
        m_port = read->port;
        m_ready = builder.createOnServer(LocalServer::admin(*read), QString::fromLatin1(Name), true) &&
                  DatabaseBuilder::setServerLogin(LocalServer::admin(*read), user, password, &m_error);
    }
    if (!m_ready && m_error.isEmpty())
        m_error = builder.errorText();
}

BenchDatabase::~BenchDatabase()
{
    // The run's connection goes before its server.
    m_db.reset();
    if (!m_stateFile.isEmpty()) {
        QString ignored;
        LocalServer::stop(m_stateFile, &ignored);
    }
}

QString BenchDatabase::file() const
{
    return m_dir.filePath(QString::fromLatin1(Name) + QStringLiteral(".db"));
}

bool BenchDatabase::connect(KelDb& db) const
{
    return db.Connect(m_server, QString::fromLatin1(Name), QString::fromLatin1(User),
                      QString::fromLatin1(Password), QStringLiteral("bench"));
}

KelDb& BenchDatabase::connected()
{
    if (!m_db)
        m_db = std::make_unique<KelDb>();
    if (!m_db->IsConnected())
        connect(*m_db);
    return *m_db;
}
