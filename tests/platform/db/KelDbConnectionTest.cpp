/*
 * Follows a connection from login through refusal and loss to a new connect on the same object.
 * Every refused Connect here must return false, leave the object disconnected and set a code;
 * several tests also check the message, including that no password shows in it. Where the embedded
 * engine and a server differ, onServer() picks the expected result or skips the test.
 */
#include "EngineTest.h"
#include "platform/db/FaultInjectingEngine.h"

#include <QDir>
#include <gmock/gmock.h>

namespace {

class KelDbConnection : public EngineTest
{
};

TEST_P(KelDbConnection, LoginIsCheckedAgainstTheStoredHash)
{
    // A TestDatabase is connected as soon as it is built, so the login that succeeds has already
    // taken place here.
    TestDatabase database;
    EXPECT_TRUE(database.db().IsConnected());
    EXPECT_EQ(database.db().LoginName(), TestDatabase::user());

    // One refused login with the code it must give. The code tells whether the server, the
    // database or the login was at fault.
    struct RefusedCase
    {
        QString server, database, user, password;
        int code;
    };
    // No server there: a data folder that does not exist, or a port where no server listens.
    const RefusedCase nowhere =
        onServer()
            ? RefusedCase{QStringLiteral("pg:127.0.0.1,1"), database.database(), TestDatabase::user(),
                          TestDatabase::password(), NativeCode::ConnectionLost}
            : RefusedCase{database.server() + QStringLiteral("/nowhere"), database.database(),
                          TestDatabase::user(), TestDatabase::password(), NativeCode::DataFolderMissing};
    // An unknown user gives the same code as a wrong or empty password. A database name with a
    // path in it, such as ../test, counts as missing and is not followed out of the data folder.
    const RefusedCase cases[] = {
        {database.server(), database.database(), TestDatabase::user(), QStringLiteral("wrong"),
         NativeCode::LoginFailed},
        {database.server(), database.database(), TestDatabase::user(), QString(), NativeCode::LoginFailed},
        {database.server(), database.database(), QStringLiteral("nobody"), TestDatabase::password(),
         NativeCode::LoginFailed},
        {database.server(), QStringLiteral("missing"), TestDatabase::user(), TestDatabase::password(),
         NativeCode::DatabaseMissing},
        {database.server(), QStringLiteral("../test"), TestDatabase::user(), TestDatabase::password(),
         NativeCode::DatabaseMissing},
        nowhere,
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE((c.server + QLatin1Char(' ') + c.database + QLatin1Char(' ') + c.user).toStdString());
        // A new object for each case, so no code or message can be left over from the case before.
        KelDb db;
        EXPECT_FALSE(db.Connect(c.server, c.database, c.user, c.password, QStringLiteral("tests")));
        EXPECT_FALSE(db.IsConnected());
        EXPECT_EQ(db.LastErrorCode(), c.code);
        EXPECT_FALSE(db.LastErrorMessage().isEmpty());
        // No password, the right one or the one tried, shows in what the failure says.
        const Value texts = db.SQLErrorMessages();
        // The whole list is searched and not just the last message, because the engine's own text
        // may stand in any entry.
        for (const QString& secret : {TestDatabase::password(), QStringLiteral("wrong")}) {
            for (const Value& text : texts.items())
                EXPECT_FALSE(text.toString().contains(secret));
        }
    }
    // A missing database is never created by a connection attempt.
    KelDb probe;
    // The file is looked for after the attempt, since opening a database file can create it as a
    // side effect. With a server there is no such file to find.
    EXPECT_FALSE(probe.Connect(database.server(), QStringLiteral("missing"), TestDatabase::user(),
                               TestDatabase::password(), QStringLiteral("tests")));
    EXPECT_FALSE(QFileInfo::exists(database.server() + QStringLiteral("/missing.db")));
    // The embedded engine matches the user name in any case; a server's roles are its own, matched
    // as the server matches them.
    KelDb upper;
    // Connect is expected to succeed on the embedded engine and to fail on a server, which is what
    // !onServer() says.
    EXPECT_EQ(upper.Connect(database.server(), database.database(), TestDatabase::user().toUpper(),
                            TestDatabase::password(), QStringLiteral("tests")),
              !onServer());
}

// A database file that cannot serve logins says why: the engine's own reason is the last message.
TEST_P(KelDbConnection, AFailedConnectionEndsWithTheEnginesReason)
{
    if (onServer())
        GTEST_SKIP() << "about the database files of the embedded engine";
    QTemporaryDir dir;
    // Both files exist, so both get the same code as a missing database, and only the last message
    // tells them apart. The first is no database at all; the second opens but has no Q_Logins
    // table to check the login against.
    const struct
    {
        const char* database;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"garbage", QByteArray(4096, 'x'), "not a database"},
        {"empty", QByteArray(), "Q_Logins"}, // an empty file is a database without tables
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        QFile file(dir.filePath(QString::fromUtf8(c.database) + QStringLiteral(".db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes the buffered content out before Connect opens the file.
        file.close();
        KelDb db;
        EXPECT_FALSE(db.Connect(dir.path(), QString::fromUtf8(c.database), TestDatabase::user(),
                                TestDatabase::password(), QStringLiteral("tests")));
        EXPECT_EQ(db.LastErrorCode(), NativeCode::DatabaseMissing);
        EXPECT_THAT(db.LastErrorMessage().toStdString(), ::testing::HasSubstr(c.reason));
    }
}

TEST_P(KelDbConnection, ServerNameIsAFolderUnderTheDataRoot)
{
    if (onServer())
        GTEST_SKIP() << "about the data folders of the embedded engine";
    TestDatabase database;
    // The parent of the database's folder becomes the data root, and Connect is given the bare
    // folder name. The name can then be found only through KEL_DATA_ROOT.
    QDir root(database.server());
    root.cdUp();
    // The variable belongs to the whole process, so it is put back before the result is checked;
    // otherwise later tests would look under this root. An unset variable reads as empty here, so
    // an empty value is restored by unsetting it.
    const QByteArray saved = qgetenv("KEL_DATA_ROOT");
    qputenv("KEL_DATA_ROOT", root.absolutePath().toLocal8Bit());
    KelDb db;
    const bool connected =
        db.Connect(QFileInfo(database.server()).fileName(), database.database(), TestDatabase::user(),
                   TestDatabase::password(), QStringLiteral("tests"));
    if (saved.isEmpty())
        qunsetenv("KEL_DATA_ROOT");
    else
        qputenv("KEL_DATA_ROOT", saved);
    EXPECT_TRUE(connected) << db.LastErrorMessage().toStdString();
}

// A refused server name is named without what follows its host and port, where a password
// written into it would stand; nothing is connected.
TEST_P(KelDbConnection, ARefusedServerNameShowsNoPassword)
{
    TestDatabase database;
    // This object is already connected, so the first case also shows that a refused Connect gives
    // up the connection it had.
    KelDb& db = database.db();
    // The quoted name must end after the host or port, whether a space or a semicolon follows. The
    // prefix is accepted in capitals and shown in lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"pg:127.0.0.1,5432 password=s3cret", "\"pg:127.0.0.1,5432\""},
        {"pg:localhost password=s3cret dbname=x", "\"pg:localhost\""},
        {"PG:127.0.0.1,5432;password=s3cret", "\"pg:127.0.0.1,5432\""},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(db.Connect(QString::fromUtf8(name), database.database(), TestDatabase::user(),
                                TestDatabase::password(), QStringLiteral("tests")));
        EXPECT_FALSE(db.IsConnected());
        EXPECT_EQ(db.LastErrorCode(), KelDb::ConnectionLost);
        std::string texts;
        // All messages are joined into one text, so that the search for the password covers each
        // of them.
        const Value messages = db.SQLErrorMessages();
        for (int i = 0; i < messages.count(); ++i)
            texts += messages.at(i).toString().toStdString() + "\n";
        EXPECT_THAT(texts, ::testing::HasSubstr(shown));
        EXPECT_THAT(texts, ::testing::HasSubstr("other text follows"));
        EXPECT_THAT(texts, ::testing::Not(::testing::HasSubstr("s3cret")));
    }
}

TEST_P(KelDbConnection, LostConnectionShowsAsCode11)
{
    TestDatabase database;
    KelDb& db = database.db();
    // A block size of 1 leaves one row in memory and the rest of the result unread, which the
    // checks after the loss depend on.
    const int cursor =
        db.OpenSQL(QStringLiteral("SELECT Language_Code FROM Language ORDER BY Language_Code"), 1);
    db.faultSeam().failRequest(0, KelDb::ConnectionLost);
    EXPECT_FALSE(
        db.ExecuteSQL(QStringLiteral("UPDATE Q_Config SET cfg_value = 'x' WHERE cfg_key = 'QELCODE'")));
    // The list holds this one code and nothing from earlier requests.
    EXPECT_EQ(db.SQLErrorCodes(), Value(ValueList{Value(KelDb::ConnectionLost)}));
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT 1")), 0);
    EXPECT_EQ(db.LastErrorCode(), KelDb::ConnectionLost);
    // The rows a cursor held stay readable; the rest of its result is gone with the connection.
    EXPECT_EQ(db.GetFields(cursor, 0).toString(), "D");
    // Returns 0 as at the end of a result; the rows not yet read cannot be had after the loss.
    EXPECT_EQ(db.FetchNext(cursor), 0);

    ASSERT_TRUE(database.connect(db));
    EXPECT_TRUE(
        db.ExecuteSQL(QStringLiteral("UPDATE Q_Config SET cfg_value = 'x' WHERE cfg_key = 'QELCODE'")));
    // A request that succeeds empties the error lists, so an old code cannot be taken for a new
    // failure.
    EXPECT_TRUE(db.SQLErrorCodes().isEmpty());
    db.Disconnect();
    // Disconnecting twice must do no harm.
    db.Disconnect();
    EXPECT_FALSE(db.IsConnected());
}

KEL_ON_EVERY_ENGINE(KelDbConnection);

} // namespace
