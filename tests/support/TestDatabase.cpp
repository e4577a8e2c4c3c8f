/*
 * Gives each test a database of its own, copied from a prepared template, on SQLite or PostgreSQL.
 * The constructor copies the template, runs the extra statements, connects, and sets m_ready last,
 * so any earlier failure leaves it false. On the file engine the template is built in this
 * process; on the server it exists already and is found through the state file. The default engine
 * is state of the whole process, read when the options name none, so it must be set before the
 * object is made.
 */
#include "TestDatabase.h"

#include "DatabaseBuilder.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

// The static inside a function is set up on first use, so the engine can be asked for even while
// other globals are still being initialised.
TestDatabase::Engine& selectedEngine()
{
    static TestDatabase::Engine engine = TestDatabase::Engine::Sqlite;
    return engine;
}

// Databases are built once per process for each option set and copied for every test.
QString templateFile(bool demo, QString* error)
{
    // The folder lives until the process ends, so the templates outlast each single test.
    static QTemporaryDir folder;
    static std::map<bool, QString> built;
    auto it = built.find(demo);
    if (it != built.end())
        return it->second;
    const QString file = folder.filePath(demo ? QStringLiteral("demo.db") : QStringLiteral("empty.db"));
    DatabaseBuilder builder(TestDatabase::sourceFolder());
    builder.setDemo(demo);
    if (!builder.create(file, true)) {
        *error = builder.errorText();
        return QString();
    }
    // The login goes into the template, so each copied file already has it.
    if (!DatabaseBuilder::setLogin(file, TestDatabase::user(), TestDatabase::password(),
                                   DatabaseBuilder::HashCost::Fixture, error))
        return QString();
    // Only a template whose build and login both succeeded is remembered; after a failure the next
    // test tries the build again.
    built[demo] = file;
    return file;
}

std::optional<TestServer::State> serverState(QString* error)
{
    return TestServer::read(TestServer::stateFile(), error);
}

} // namespace

TestDatabase::TestDatabase() : TestDatabase(Options()) {}

TestDatabase::TestDatabase(const Options& options)
    : m_engine(options.engine.value_or(defaultEngine())), m_db(std::make_unique<KelDb>())
{
    // ASSERT macros cannot be used in a constructor, so each failure is added and the constructor
    // returns. The object then still exists with m_ready false, and tests must check isReady()
    // before they use db().
    QString error;
    if (onServer()) {
        if (!makeOnServer(options, &error)) {
            ADD_FAILURE() << "the test database cannot be made on the test server: " << error.toStdString();
            return;
        }
    } else {
        // On the file engine the folder plays the server and the bare file name the database;
        // filePath() joins them to test.db in that folder.
        m_server = m_dir.path();
        m_database = QStringLiteral("test");
        const QString source = templateFile(options.demo, &error);
        if (source.isEmpty()) {
            ADD_FAILURE() << "the test database cannot be built: " << error.toStdString();
            return;
        }
        if (!QFile::copy(source, filePath())) {
            ADD_FAILURE() << "the test database cannot be copied to " << filePath().toStdString();
            return;
        }
        // The copy takes over the template's permissions; the owner needs write access for the
        // extra statements and for the test itself.
        QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner);
        if (!options.extraSql.isEmpty() && !runSql(options.extraSql, &error)) {
            ADD_FAILURE() << "extra statements of the test database failed: " << error.toStdString();
            return;
        }
    }
    // Connecting comes after the extra statements, so the connection finds their result from the
    // start.
    if (!connect(*m_db)) {
        ADD_FAILURE() << "cannot connect to the test database: " << m_db->LastErrorMessage().toStdString();
        return;
    }
    m_ready = true;
}

bool TestDatabase::makeOnServer(const Options& options, QString* error)
{
    const std::optional<TestServer::State> state = serverState(error);
    if (!state)
        return false;
    static std::atomic<int> made{0};
    m_server = TestServer::serverName(*state);
    // The process id keeps test programs running at once apart, the counter the objects within
    // one: process 4711 makes kel_test_4711_1, then kel_test_4711_2. The name is set before the
    // copy, so the destructor tries to drop the database even when a later step failed; without a
    // readable state it stays empty and nothing is dropped.
    m_database = QStringLiteral("kel_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    const QString source =
        QString::fromLatin1(options.demo ? TestServer::DemoTemplate : TestServer::EmptyTemplate);
    if (!DatabaseBuilder::copyOnServer(TestServer::admin(*state), source, m_database, error))
        return false;
    return options.extraSql.isEmpty() || runSql(options.extraSql, error);
}

TestDatabase::~TestDatabase()
{
    // Our own connection must go first, since PostgreSQL refuses to drop a database that still has
    // sessions. On the file engine m_dir removes the file when the members are destroyed.
    m_db.reset();
    if (onServer() && !m_database.isEmpty()) {
        QString error;
        if (const std::optional<TestServer::State> state = serverState(&error))
            DatabaseBuilder::dropOnServer(TestServer::admin(*state), m_database, &error);
    }
}

QString TestDatabase::filePath() const
{
    return onServer() ? QString() : m_dir.filePath(m_database + QStringLiteral(".db"));
}

QString TestDatabase::user()
{
    return QString::fromLatin1(TestServer::User);
}

QString TestDatabase::password()
{
    return QString::fromLatin1(TestServer::Password);
}

bool TestDatabase::connect(KelDb& other) const
{
    return other.Connect(server(), database(), user(), password(), QStringLiteral("tests"));
}

bool TestDatabase::runSql(const QStringList& statements, QString* error) const
{
    // The file is opened by its path, the server through the administrator of the state file, so
    // neither way goes through the KelDb connection.
    if (!onServer())
        return DatabaseBuilder::runSql(filePath(), statements, error);
    const std::optional<TestServer::State> state = serverState(error);
    return state && DatabaseBuilder::runSqlOnServer(TestServer::admin(*state), m_database, statements, error);
}

QString TestDatabase::sourceFolder()
{
    return TestServer::sourceFolder();
}

TestDatabase::Engine TestDatabase::defaultEngine()
{
    return selectedEngine();
}

void TestDatabase::setDefaultEngine(Engine engine)
{
    selectedEngine() = engine;
}

std::vector<TestDatabase::Engine> TestDatabase::engines()
{
#ifdef KEL_TEST_ON_SERVER
    return {Engine::Sqlite, Engine::Postgres};
#else
    return {Engine::Sqlite};
#endif
}

std::string TestDatabase::engineName(Engine engine)
{
    return engine == Engine::Postgres ? "postgres" : "sqlite";
}

void TestDatabase::takeEngineArgument(int* argc, char** argv)
{
    // Arguments that stay are moved down over the removed ones, starting after the program name:
    // {prog, --kel-engine=postgres, --gtest_list_tests} becomes {prog, --gtest_list_tests} with a
    // count of 2.
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        static const char prefix[] = "--kel-engine=";
        // The size counts the closing null, so 13 of 14 characters are compared and the name
        // starts right behind the equals sign.
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) == 0) {
            const char* name = argv[i] + sizeof prefix - 1;
            if (std::strcmp(name, "postgres") != 0 && std::strcmp(name, "sqlite") != 0) {
                std::fprintf(stderr, "unknown engine \"%s\": --kel-engine= takes sqlite or postgres\n", name);
                // A misspelt or empty name ends the program before a test can run on the wrong
                // engine.
                std::exit(2);
            }
            setDefaultEngine(std::strcmp(name, "postgres") == 0 ? Engine::Postgres : Engine::Sqlite);
            continue;
        }
        argv[kept++] = argv[i];
    }
    *argc = kept;
    // The array keeps its null after the last argument, as main's callers and parsers expect.
    argv[kept] = nullptr;
}
