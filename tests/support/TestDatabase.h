#pragma once

#include "platform/db/KelDb.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh database made from db/ (found through KEL_DB_SOURCE) in a temporary folder of its own,
// with a login of cheap hash cost, and a KelDb connected to it. Failures to build or connect are
// reported as test failures. The folder goes away with the object.
class TestDatabase
{
public:
    struct Options
    {
        bool demo = true;
        // Statements run on the new database before the connection is made.
        QStringList extraSql;
    };

    TestDatabase();
    explicit TestDatabase(const Options& options);
    ~TestDatabase();

    // The connected database object.
    KelDb& db() { return *m_db; }
    bool isReady() const { return m_ready; }

    // Connection parts: the server is the folder's absolute path.
    QString server() const { return m_dir.path(); }
    QString database() const { return QStringLiteral("test"); }
    QString filePath() const;
    static QString user() { return QStringLiteral("tester"); }
    static QString password() { return QStringLiteral("Test-pass'1"); }
    // Connects another database object to the same file.
    bool connect(KelDb& other) const;

    // The db/ folder the databases are made from.
    static QString sourceFolder();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KelDb> m_db;
    bool m_ready = false;
};
