#pragma once

#include "platform/db/KelDb.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A fresh database made from db/ (found through KEL_DB_SOURCE), with a login, and a KelDb
// connected to it. On the embedded engine it is a file in a temporary folder of its own, with a
// login of cheap hash cost; on the server engine a database of the run's test server, copied from
// a template built once per run. Failures to build or connect are reported as test failures. The
// database goes away with the object.
//
// The engine is the one the options name, else the test's: the parameter of a test of
// EngineTest (EngineTest.h), or the engine a test program runs for (--kel-engine=, which the
// build passes for a suite registered with ENGINES).
class TestDatabase
{
public:
    enum class Engine
    {
        Sqlite,
        Postgres
    };

    struct Options
    {
        bool demo = true;
        // Statements of the subset (db/README.md) run on the new database before the connection is made.
        QStringList extraSql;
        std::optional<Engine> engine;
    };

    TestDatabase();
    explicit TestDatabase(const Options& options);
    ~TestDatabase();

    // The connected database object.
    KelDb& db() { return *m_db; }
    bool isReady() const { return m_ready; }
    Engine engine() const { return m_engine; }
    bool onServer() const { return m_engine == Engine::Postgres; }

    // Connection parts: the folder's absolute path or the test server's name, and the database.
    QString server() const { return m_server; }
    QString database() const { return m_database; }
    // The embedded engine's file (empty on the server).
    QString filePath() const;
    static QString user();
    static QString password();
    // Connects another database object to the same database.
    bool connect(KelDb& other) const;
    // Runs statements of the subset on the database as its administrator (after it is made).
    bool runSql(const QStringList& statements, QString* error) const;

    // The db/ folder the databases are made from.
    static QString sourceFolder();

    // The engine of tests that do not name one, and the engines this build tests on.
    static Engine defaultEngine();
    static void setDefaultEngine(Engine engine);
    static std::vector<Engine> engines();
    static std::string engineName(Engine engine);
    // Reads and removes --kel-engine=sqlite|postgres from a test program's arguments.
    static void takeEngineArgument(int* argc, char** argv);

private:
    bool makeOnServer(const Options& options, QString* error);

    Engine m_engine;
    QTemporaryDir m_dir;
    QString m_server;
    QString m_database;
    std::unique_ptr<KelDb> m_db;
    bool m_ready = false;
};
