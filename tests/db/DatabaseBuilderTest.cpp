/*
 * Tests the building of a database from the SQL source folders, both through DatabaseBuilder and
 * through the keldb program run as a child process. Each suite runs once per engine, and
 * onServer() picks between a database on a PostgreSQL server and a file in a temporary folder. On
 * a server the fixture first reads how to reach it, and the tests drop the databases they built
 * themselves; files vanish with their folder. The helpers copy the sources with one file added,
 * list the server's databases and run the program.
 */
#include "DatabaseBuilder.h"
#include "EngineTest.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// The server fields are filled by SetUp only when the engine is a server; in a file run they keep
// their defaults, so they may be used only behind onServer().
class DatabaseBuilderTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (onServer()) {
            QString error;
            const std::optional<TestServer::State> state = TestServer::read(TestServer::stateFile(), &error);
            // A fatal failure in SetUp keeps the test body from running, so no test goes on with
            // empty connection data.
            ASSERT_TRUE(state) << error.toStdString();
            m_admin = TestServer::admin(*state);
            m_serverName = TestServer::serverName(*state);
            m_port = state->port;
        }
    }
    // A database name of this test's own on the server.
    QString serverDatabase(const char* name) const
    {
        // The process id keeps test runs on the same server apart, for example kel_broken_4711 for
        // process 4711. Within one run the same argument gives the same name again, which lets a
        // test build a database and then look for it.
        return QStringLiteral("kel_%1_%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid());
    }
    // The names of the server's databases that begin with prefix.
    QStringList serverDatabases(const QString& prefix) const
    {
        // Any database of the server would do for the connection, because pg_database lists those
        // of the whole server. A failed connection returns its message as the only name: an empty
        // list would look like proof that nothing was left behind.
        KelDb db;
        QStringList names;
        if (!db.Connect(m_serverName, QString::fromLatin1(TestServer::DemoTemplate), TestDatabase::user(),
                        TestDatabase::password(), QStringLiteral("tests")))
            return {QStringLiteral("cannot look: ") + db.LastErrorMessage()};
        // Here %1 is Qt's placeholder and the % after it is the SQL wildcard, so the pattern
        // becomes 'kel_broken_4711%' and also finds names with something appended.
        const int cursor = db.OpenSQL(
            QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE '%1%'").arg(prefix));
        for (int r = 0; r < db.RowCount(cursor); ++r)
            names << db.GetFieldsAt(cursor, r, 0).toString();
        return names;
    }

    DatabaseBuilder::ServerAdmin m_admin;
    QString m_serverName;
    int m_port = 0;
};
using KeldbTool = DatabaseBuilderTest;

// Creates missing folders and replaces an existing file. The bytes go out unchanged, without
// line-end translation, which the password files ending in \r\n depend on. A failed open ends only
// this function; the caller runs on with the failure recorded.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A copy of db/ with one more file, to see how the builder treats it.
QString sourceWith(const QTemporaryDir& dir, const QString& relativePath, const QByteArray& text)
{
    // The copy lies inside dir, so the returned path is good only as long as the caller keeps dir
    // alive.
    const QString source = dir.filePath(QStringLiteral("db"));
    for (const char* folder : {"server", "schema", "procedures", "demo"}) {
        const QDir from(TestDatabase::sourceFolder() + QLatin1Char('/') + QLatin1String(folder));
        QDir().mkpath(source + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name),
                        source + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name);
    }
    // Written after the copying, so the added file would also replace a copied one of the same
    // name.
    writeFile(source + QLatin1Char('/') + relativePath, text);
    return source;
}

// Runs keldb with the arguments and the input, and returns its exit code, or -1 if it crashed. The
// arguments go over as a list without a shell, so one that contains a blank stays a single
// argument.
int runTool(const QStringList& args, const QByteArray& input = QByteArray(), QString* errors = nullptr,
            QString* output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(KELDB_PROGRAM), args);
    tool.write(input);
    // Closing the channel gives the program the end of its input; without it, a read to the end of
    // standard input would wait on.
    tool.closeWriteChannel();
    tool.waitForFinished(60000);
    if (errors)
        *errors = QString::fromLocal8Bit(tool.readAllStandardError());
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST_P(DatabaseBuilderTest, BrokenSourcesFailTheBuildAndLeaveNoFile)
{
    struct BrokenCase
    {
        const char* file;
        const char* text;
        const char* reason;
    };
    // Each reason is a part of the expected message in lower case, because the message is lowered
    // before the search. The cases cover a syntax error, an unknown table, a parameter without a
    // default after one that has it, a transaction inside a procedure, a file that holds no
    // procedure, and a demo row whose language does not exist.
    const BrokenCase cases[] = {
        {"schema/90_bad.sql", "CREATE TABLE T_Bad (", "90_bad.sql"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad @a AS SELECT * FROM T_Missing WHERE x = @a;",
         "t_missing"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad @a = 1, @b AS SELECT @a, @b;", "@b"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad AS BEGIN TRAN; SELECT 1;", "transactions"},
        {"procedures/T_bad.sql", "SELECT 1;", "create procedure"},
        {"demo/90_bad.sql",
         "INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES ('X', 1, 'no such "
         "language');",
         "foreign key"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        DatabaseBuilder builder(sourceWith(dir, QString::fromUtf8(c.file), c.text));
        // The last case breaks a file in the demo folder, which matters only if the demo data is
        // loaded.
        builder.setDemo(true);
        if (onServer()) {
            EXPECT_FALSE(builder.createOnServer(m_admin, serverDatabase("broken"), false));
            EXPECT_EQ(serverDatabases(serverDatabase("broken")), QStringList());
        } else {
            EXPECT_FALSE(builder.create(dir.filePath(QStringLiteral("broken.db")), false));
            // Lists files directly in dir only. The copied sources lie in its db subfolder and do
            // not count, so a leftover under whatever name would show up here.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
        }
        EXPECT_THAT(builder.errorText().toLower().toStdString(), HasSubstr(c.reason));
    }
}

TEST_P(DatabaseBuilderTest, AnExistingDatabaseIsReplacedOnlyWhenAsked)
{
    // The server branch goes through three builds of one name: the first succeeds, the second is
    // refused because the database exists, and the third replaces it, this time with demo data.
    if (onServer()) {
        const QString name = serverDatabase("replaced");
        DatabaseBuilder builder(TestDatabase::sourceFolder());
        ASSERT_TRUE(builder.createOnServer(m_admin, name, false)) << builder.errorText().toStdString();
        EXPECT_FALSE(builder.createOnServer(m_admin, name, false));
        EXPECT_THAT(builder.errorText().toStdString(), HasSubstr("exists already"));
        builder.setDemo(true);
        EXPECT_TRUE(builder.createOnServer(m_admin, name, true)) << builder.errorText().toStdString();
        // Exactly one name may begin with this prefix, so the replacement must not leave a second
        // database with a longer name beside it.
        EXPECT_EQ(serverDatabases(name), QStringList{name});
        QString error;
        EXPECT_TRUE(DatabaseBuilder::dropOnServer(m_admin, name, &error)) << error.toStdString();
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("samples.db"));
    // The file is no database at all: its mere existence must stop the build, and its content must
    // come through the refusal unchanged.
    writeFile(file, "keep me");
    DatabaseBuilder builder(TestDatabase::sourceFolder());
    EXPECT_FALSE(builder.create(file, false));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    // Windows can refuse to replace a file that is still open, so the handle is given up before
    // the build that overwrites it.
    kept.close();
    EXPECT_TRUE(builder.create(file, true)) << builder.errorText().toStdString();
}

TEST_P(DatabaseBuilderTest, DemoDataComesInEveryLanguage)
{
    TestDatabase database;
    KelDb& db = database.db();
    for (const char* language : {"E", "D", "F"}) {
        SCOPED_TRACE(language);
        const int texts =
            db.OpenSQL(QStringLiteral("exec Screen_Csts 'QEL','%1'").arg(QLatin1String(language)));
        EXPECT_GT(db.RowCount(texts), 0);
        const int messages =
            db.OpenSQL(QStringLiteral("SELECT Message_Text FROM Error_Message WHERE Language_Code = '%1'")
                           .arg(QLatin1String(language)));
        EXPECT_GT(db.RowCount(messages), 0);
        const int page =
            db.OpenSQL(QStringLiteral("SELECT Code_Page FROM Language WHERE Language_Code = '%1'")
                           .arg(QLatin1String(language)));
        // The field is asked for in capitals although the SELECT writes Code_Page, so this also
        // needs a lookup that ignores case.
        EXPECT_EQ(db.GetFields(page, QStringLiteral("CODE_PAGE")).toInt(), 1252);
    }
    // The counterpart without demo data: the tables are there, but no user is in them.
    TestDatabase::Options bare;
    bare.demo = false;
    TestDatabase empty(bare);
    const int users = empty.db().OpenSQL(QStringLiteral("SELECT COUNT(*) FROM GEN_Systems_Users"));
    EXPECT_EQ(empty.db().GetFields(users, 0).toInt(), 0);
}

TEST_P(KeldbTool, CreatesTheDatabaseAndSetsLoginsWithoutPasswordArguments)
{
    // The child process inherits this environment, so the command line names only the
    // administrator's user and never the password.
    if (onServer()) {
        // The administrator's password comes from the server library's own sources, here PGPASSWORD.
        qputenv("PGPASSWORD", TestServer::AdminPassword);
        const QString name = serverDatabase("tool");
        // A role belongs to the whole server and not to one database, so its name carries the
        // process id too.
        const QString role = QStringLiteral("kel_role_%1").arg(QCoreApplication::applicationPid());
        const QStringList server = {QStringLiteral("--server"), QStringLiteral("pg:127.0.0.1,%1").arg(m_port),
                                    QStringLiteral("--admin"), m_admin.user};
        QString errors;
        ASSERT_EQ(runTool(QStringList{QStringLiteral("create"), QStringLiteral("--source"),
                                      TestDatabase::sourceFolder(), QStringLiteral("--demo"),
                                      QStringLiteral("--database"), name} +
                              server,
                          QByteArray(), &errors),
                  0)
            << errors.toStdString();
        // The same create without a request to replace must fail, as the database is there by now.
        EXPECT_NE(runTool(QStringList{QStringLiteral("create"), QStringLiteral("--source"),
                                      TestDatabase::sourceFolder(), QStringLiteral("--database"), name} +
                          server),
                  0);
        ASSERT_EQ(
            runTool(QStringList{QStringLiteral("login"), role, QStringLiteral("--password-stdin")} + server,
                    "first pass\n", &errors),
            0)
            << errors.toStdString();
        // The temporary folder is deleted again at the end of this statement. Only its unique path
        // is used, for a file beside it, and therefore the file has to be removed by hand below.
        const QString passwordFile = QTemporaryDir().path() + QStringLiteral("-password");
        // This second login call changes the password of the existing role. The line end \r\n must
        // be cut off completely, or the connection with the bare password below would fail.
        writeFile(passwordFile, "second pass\r\n");
        EXPECT_EQ(runTool(QStringList{QStringLiteral("login"), role, QStringLiteral("--password-file"),
                                      passwordFile} +
                          server),
                  0);
        QFile::remove(passwordFile);
        // A password given as a plain argument is refused, even though it is the one now in force.
        EXPECT_NE(runTool(QStringList{QStringLiteral("login"), role, QStringLiteral("second pass")} + server),
                  0);
        KelDb db;
        // The first password must no longer work. The error code then shows that the login was
        // turned down, and not that the server could not be reached.
        EXPECT_FALSE(
            db.Connect(m_serverName, name, role, QStringLiteral("first pass"), QStringLiteral("tests")));
        EXPECT_EQ(db.LastErrorCode(), NativeCode::LoginFailed);
        ASSERT_TRUE(
            db.Connect(m_serverName, name, role, QStringLiteral("second pass"), QStringLiteral("tests")))
            << db.LastErrorMessage().toStdString();
        EXPECT_EQ(db.LoginName(), role);
        // The new role reads and writes the tables as every login of the database does.
        EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("EXEC Q_log_ins 1, 'I', 'the tool''s login'")))
            << db.LastErrorMessage().toStdString();
        // PostgreSQL by default refuses to drop a database that still has open sessions, so the
        // connection ends first.
        db.Disconnect();
        QString error;
        EXPECT_TRUE(DatabaseBuilder::dropOnServer(m_admin, name, &error)) << error.toStdString();
        return;
    }
    // The same course for a database file: create, refuse a second create, set the password from
    // standard input, change it from a file, then connect.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("samples.db"));
    QString errors;
    ASSERT_EQ(runTool({QStringLiteral("create"), QStringLiteral("--source"), TestDatabase::sourceFolder(),
                       QStringLiteral("--demo"), file},
                      QByteArray(), &errors),
              0)
        << errors.toStdString();
    EXPECT_NE(
        runTool({QStringLiteral("create"), QStringLiteral("--source"), TestDatabase::sourceFolder(), file}),
        0);

    // The password comes from standard input or a file; there is no way to give it as an argument.
    EXPECT_EQ(runTool({QStringLiteral("login"), file, QStringLiteral("demo"),
                       QStringLiteral("--password-stdin"), QStringLiteral("--fixture-cost")},
                      "first pass\n"),
              0);
    const QString passwordFile = dir.filePath(QStringLiteral("password"));
    writeFile(passwordFile, "second pass\r\n");
    EXPECT_EQ(runTool({QStringLiteral("login"), file, QStringLiteral("demo"),
                       QStringLiteral("--password-file"), passwordFile, QStringLiteral("--fixture-cost")}),
              0);
    EXPECT_NE(runTool({QStringLiteral("login"), file, QStringLiteral("demo"), QStringLiteral("second pass")}),
              0);
    // Empty input is not taken as an empty password. The call fails and the password set before
    // stays in force, as the last connection shows.
    EXPECT_NE(
        runTool({QStringLiteral("login"), file, QStringLiteral("demo"), QStringLiteral("--password-stdin")},
                ""),
        0);

    KelDb db;
    // For a file database the folder stands in for the server and the file name without .db for
    // the database.
    EXPECT_FALSE(db.Connect(dir.path(), QStringLiteral("samples"), QStringLiteral("demo"),
                            QStringLiteral("first pass"), QStringLiteral("tests")));
    EXPECT_TRUE(db.Connect(dir.path(), QStringLiteral("samples"), QStringLiteral("demo"),
                           QStringLiteral("second pass"), QStringLiteral("tests")))
        << db.LastErrorMessage().toStdString();
    // Only the salted hash is stored.
    QFile raw(file);
    // Searches the bytes of the whole file, not just one table, for the password in plain form.
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("second pass"));
}

// Help goes to standard output with success; a command line that makes no call is refused with
// exit code 2 and the reason, and nothing is created.
TEST_P(KeldbTool, CommandLineErrorsAreRefusedWithTheReason)
{
    if (onServer())
        GTEST_SKIP() << "the command line is the same whatever the engine";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("samples.db"));
    struct HelpCase
    {
        QStringList args;
        const char* shown;
    };
    // Help is asked for in three ways: for the program as a whole, and for a single command with
    // the long and the short option. Each text must mention something particular to what was
    // asked.
    const HelpCase helps[] = {
        {{QStringLiteral("--help")}, "publish-updater"},
        {{QStringLiteral("create"), QStringLiteral("--help")}, "--source"},
        {{QStringLiteral("login"), QStringLiteral("-h")}, "--password-stdin"},
    };
    for (const HelpCase& c : helps) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QString output;
        EXPECT_EQ(runTool(c.args, QByteArray(), nullptr, &output), 0);
        EXPECT_THAT(output.toStdString(), HasSubstr(c.shown));
    }

    struct RefusedCase
    {
        QStringList args;
        const char* reason;
    };
    const QString source = TestDatabase::sourceFolder();
    // The rows cover a missing or unknown command, an unknown option, an option without its value,
    // too few or too many files, and a missing password source or key file. With --server the
    // database is named by --database, so a file argument is one too many, and an address with
    // extra settings or a socket path is not valid.
    const RefusedCase refused[] = {
        {{}, "Usage"},
        {{QStringLiteral("drop")}, "unknown command"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source, QStringLiteral("--bogus"), file},
         "bogus"},
        {{QStringLiteral("create"), QStringLiteral("--source")}, "source"},
        {{QStringLiteral("create"), file}, "--source"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source}, "FILE"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source, file, file}, "FILE"},
        {{QStringLiteral("login"), file, QStringLiteral("demo")}, "--password-stdin"},
        {{QStringLiteral("publish-updater"), file, file}, "--key-file"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source, QStringLiteral("--server"),
          QStringLiteral("pg:db1")},
         "--database"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source, QStringLiteral("--server"),
          QStringLiteral("pg:db1,5432;sslmode=disable"), QStringLiteral("--database"), QStringLiteral("x")},
         "not valid"},
        {{QStringLiteral("create"), QStringLiteral("--source"), source, QStringLiteral("--server"),
          QStringLiteral("pg:db1"), QStringLiteral("--database"), QStringLiteral("x"), file},
         "0 argument"},
        {{QStringLiteral("login"), QStringLiteral("--server"), QStringLiteral("pg:/tmp/socket"),
          QStringLiteral("demo"), QStringLiteral("--password-stdin")},
         "not valid"},
    };
    for (const RefusedCase& c : refused) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QString errors;
        // Exactly 2 is expected, not just a failure: a crash would give -1.
        EXPECT_EQ(runTool(c.args, QByteArray(), &errors), 2);
        EXPECT_THAT(errors.toStdString(), HasSubstr(c.reason));
    }
    // Checked once after the whole list, since several of the refused lines name this file.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Parameterised tests do not run until their suite is instantiated.
KEL_ON_EVERY_ENGINE(DatabaseBuilderTest);
// KeldbTool is only another name for the same fixture, but TEST_P registers tests under the name
// written there, so it counts as a suite of its own and needs its own line.
KEL_ON_EVERY_ENGINE(KeldbTool);

} // namespace
