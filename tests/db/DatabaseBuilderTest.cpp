#include "DatabaseBuilder.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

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
    const QString source = dir.filePath(QStringLiteral("db"));
    for (const char* folder : {"schema", "procedures", "demo"}) {
        const QDir from(TestDatabase::sourceFolder() + QLatin1Char('/') + QLatin1String(folder));
        QDir().mkpath(source + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name),
                        source + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name);
    }
    writeFile(source + QLatin1Char('/') + relativePath, text);
    return source;
}

int runTool(const QStringList& args, const QByteArray& input = QByteArray(), QString* errors = nullptr,
            QString* output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(KELDB_PROGRAM), args);
    tool.write(input);
    tool.closeWriteChannel();
    tool.waitForFinished(60000);
    if (errors)
        *errors = QString::fromLocal8Bit(tool.readAllStandardError());
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST(DatabaseBuilder, BrokenSourcesFailTheBuildAndLeaveNoFile)
{
    struct BrokenCase
    {
        const char* file;
        const char* text;
        const char* reason;
    };
    const BrokenCase cases[] = {
        {"schema/90_bad.sql", "CREATE TABLE T_Bad (", "90_bad.sql"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad @a AS SELECT * FROM T_Missing WHERE x = @a;",
         "T_Missing"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad @a = 1, @b AS SELECT @a, @b;", "@b"},
        {"procedures/T_bad.sql", "CREATE PROCEDURE T_bad AS BEGIN TRAN; SELECT 1;", "transactions"},
        {"procedures/T_bad.sql", "SELECT 1;", "CREATE PROCEDURE"},
        {"demo/90_bad.sql", "INSERT INTO Error_Message VALUES ('X', 1, 'no such language');", "FOREIGN KEY"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        DatabaseBuilder builder(sourceWith(dir, QString::fromUtf8(c.file), c.text));
        builder.setDemo(true);
        const QString file = dir.filePath(QStringLiteral("broken.db"));
        EXPECT_FALSE(builder.create(file, false));
        EXPECT_THAT(builder.errorText().toStdString(), HasSubstr(c.reason));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
}

TEST(DatabaseBuilder, AnExistingFileIsReplacedOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("samples.db"));
    writeFile(file, "keep me");
    DatabaseBuilder builder(TestDatabase::sourceFolder());
    EXPECT_FALSE(builder.create(file, false));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    kept.close();
    EXPECT_TRUE(builder.create(file, true)) << builder.errorText().toStdString();
}

TEST(DatabaseBuilder, DemoDataComesInEveryLanguage)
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
        EXPECT_EQ(db.GetFields(page, QStringLiteral("CODE_PAGE")).toInt(), 1252);
    }
    TestDatabase::Options bare;
    bare.demo = false;
    TestDatabase empty(bare);
    const int users = empty.db().OpenSQL(QStringLiteral("SELECT COUNT(*) FROM GEN_Systems_Users"));
    EXPECT_EQ(empty.db().GetFields(users, 0).toInt(), 0);
}

TEST(KeldbTool, CreatesTheDatabaseAndSetsLoginsWithoutPasswordArguments)
{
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
    EXPECT_NE(
        runTool({QStringLiteral("login"), file, QStringLiteral("demo"), QStringLiteral("--password-stdin")},
                ""),
        0);

    KelDb db;
    EXPECT_FALSE(db.Connect(dir.path(), QStringLiteral("samples"), QStringLiteral("demo"),
                            QStringLiteral("first pass"), QStringLiteral("tests")));
    EXPECT_TRUE(db.Connect(dir.path(), QStringLiteral("samples"), QStringLiteral("demo"),
                           QStringLiteral("second pass"), QStringLiteral("tests")))
        << db.LastErrorMessage().toStdString();
    // Only the salted hash is stored.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("second pass"));
}

// Help goes to standard output with success; a command line that makes no call is refused with
// exit code 2 and the reason, and nothing is created.
TEST(KeldbTool, CommandLineErrorsAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("samples.db"));
    struct HelpCase
    {
        QStringList args;
        const char* shown;
    };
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
    };
    for (const RefusedCase& c : refused) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QString errors;
        EXPECT_EQ(runTool(c.args, QByteArray(), &errors), 2);
        EXPECT_THAT(errors.toStdString(), HasSubstr(c.reason));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
