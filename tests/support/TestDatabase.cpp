#include "TestDatabase.h"

#include "DatabaseBuilder.h"
#include "platform/db/SqliteFunctions.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

// Databases are built once per process for each option set and copied for every test.
QString templateFile(bool demo, QString* error)
{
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
    if (!DatabaseBuilder::setLogin(file, TestDatabase::user(), TestDatabase::password(),
                                   DatabaseBuilder::HashCost::Fixture, error))
        return QString();
    built[demo] = file;
    return file;
}

bool runSql(const QString& file, const QStringList& statements, QString* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    SqliteFunctions functions;
    functions.install(db);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const QString& sql : statements) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            *error = QStringLiteral("%1 in: %2").arg(QString::fromUtf8(message), sql);
            sqlite3_free(message);
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
    return ok;
}

} // namespace

TestDatabase::TestDatabase() : TestDatabase(Options()) {}

TestDatabase::TestDatabase(const Options& options) : m_db(std::make_unique<KelDb>())
{
    QString error;
    const QString source = templateFile(options.demo, &error);
    if (source.isEmpty()) {
        ADD_FAILURE() << "the test database cannot be built: " << error.toStdString();
        return;
    }
    if (!QFile::copy(source, filePath())) {
        ADD_FAILURE() << "the test database cannot be copied to " << filePath().toStdString();
        return;
    }
    QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner);
    if (!options.extraSql.isEmpty() && !runSql(filePath(), options.extraSql, &error)) {
        ADD_FAILURE() << "extra statements of the test database failed: " << error.toStdString();
        return;
    }
    if (!connect(*m_db)) {
        ADD_FAILURE() << "cannot connect to the test database: " << m_db->LastErrorMessage().toStdString();
        return;
    }
    m_ready = true;
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
}

QString TestDatabase::filePath() const
{
    return m_dir.filePath(database() + QStringLiteral(".db"));
}

bool TestDatabase::connect(KelDb& other) const
{
    return other.Connect(server(), database(), user(), password(), QStringLiteral("tests"));
}

QString TestDatabase::sourceFolder()
{
    const QByteArray env = qgetenv("KEL_DB_SOURCE");
    return env.isEmpty() ? QStringLiteral(KEL_DB_SOURCE_DEFAULT) : QString::fromLocal8Bit(env);
}
