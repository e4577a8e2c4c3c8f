/*
 * Checks the start-up steps that come before any log-in: splitting the command line, reading
 * config.ini, the rule about the program folder, removing an old updater, comparing versions and
 * checking signatures. The pure functions are called directly with case tables. The others run
 * through Form_Load, which starts from the built-in settings, lets config.ini replace them and
 * then the command line, and refuses to start from a foreign folder. Those tests use a temporary
 * installation folder and need no database.
 */
#include "StartupFixture.h"
#include "startup/QEL_Mgr.h"
#include "startup/UpdaterSignature.h"
#include "startup/VersionNumber.h"
#include "shared/ReconnectPrompt.h"

#include <QLineEdit>
#include <QStringList>

namespace {

// Walks the array by its own bounds, both inclusive, so a wrong lower bound shows up as a
// different list rather than being hidden.
QStringList wordsOf(const Value& words)
{
    QStringList list;
    for (int i = words.lowerBound(); i <= words.upperBound(); ++i)
        list << words.at(i).toString();
    return list;
}

struct SplitCase
{
    QString line;
    QStringList words;
};

TEST(SplitCommandLine, WordsFollowAnEmptyFirstElement)
{
    // A run of blanks separates only once, and blanks at either end add no word. Quotes are
    // dropped and merely protect the blanks inside them, so x"y z"w stays one word, "xy zw". An
    // empty pair of quotes still makes a word, an empty one.
    const SplitCase cases[] = {
        {QString(), {QString()}},
        {QStringLiteral("DB=srv"), {QString(), QStringLiteral("DB=srv")}},
        {QStringLiteral("  a   b "), {QString(), QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\"DB=my server:prod\""), {QString(), QStringLiteral("DB=my server:prod")}},
        {QStringLiteral("x\"y z\"w v"), {QString(), QStringLiteral("xy zw"), QStringLiteral("v")}},
        {QStringLiteral("a\tb"), {QString(), QStringLiteral("a\tb")}}, // only the blank separates
        {QStringLiteral("\"\" b"), {QString(), QString(), QStringLiteral("b")}},
    };
    for (const SplitCase& c : cases) {
        const Value words = QEL_Mgr::SplitCommandLine(c.line);
        EXPECT_EQ(words.lowerBound(), 0);
        EXPECT_EQ(wordsOf(words), c.words) << c.line.toStdString();
    }
}

TEST(GetCommandValue, FirstWordWithTheKeyCounts)
{
    // Only the first "=" parts key and value, so DB=a=b yields "a=b", and the later DB=second is
    // ignored. A word without "=" is its own value, and keys are compared with case: "Db" finds
    // nothing and gives an empty string.
    const Value words = QEL_Mgr::SplitCommandLine(QStringLiteral("x=1 DB=a=b DB=second db=lower BARE"));
    EXPECT_EQ(QEL_Mgr::GetCommandValue(words, QStringLiteral("DB")), QStringLiteral("a=b"));
    EXPECT_EQ(QEL_Mgr::GetCommandValue(words, QStringLiteral("db")), QStringLiteral("lower"));
    EXPECT_EQ(QEL_Mgr::GetCommandValue(words, QStringLiteral("BARE")), QStringLiteral("BARE"));
    EXPECT_EQ(QEL_Mgr::GetCommandValue(words, QStringLiteral("Db")), QString());
}

// Adds nothing to the base; it gives these tests a suite name of their own.
class FormLoad : public StartupFixture
{
};

// The command line, and the server and database that should hold after loading.
struct CommandCase
{
    QString line;
    QString server;
    QString database;
};

TEST_F(FormLoad, CommandLineOverridesServerAndDatabase)
{
    // No config.ini is written in this test, so these are the values left when the command line
    // says nothing.
    const QString server = StartupSettings::builtInServer();
    const QString database = StartupSettings::builtInDatabase();
    // A missing colon leaves the database alone, while "srv:" sets it to empty. With more than one
    // colon the part after the last counts: a:b:c gives "a" and "c", and b is dropped. The colon
    // of a leading pg: belongs to the server, in either case, so "PG:db1" names no database.
    const CommandCase cases[] = {
        {QString(), server, database},
        {QStringLiteral("DB=srv"), QStringLiteral("srv"), database},
        {QStringLiteral("DB=srv:"), QStringLiteral("srv"), QString()},
        {QStringLiteral("DB=:base"), QString(), QStringLiteral("base")},
        {QStringLiteral("DB=a:b:c"), QStringLiteral("a"), QStringLiteral("c")},
        {QStringLiteral("db=srv:x"), server, database},
        {QStringLiteral("DB=one:1 DB=two:2"), QStringLiteral("one"), QStringLiteral("1")},
        {QStringLiteral("DB"), QStringLiteral("DB"), database},
        {QStringLiteral("\"DB=my server:prod\""), QStringLiteral("my server"), QStringLiteral("prod")},
        // A server of the server engine keeps its pg: part.
        {QStringLiteral("DB=pg:db1.example.com,5433:samples"), QStringLiteral("pg:db1.example.com,5433"),
         QStringLiteral("samples")},
        {QStringLiteral("DB=PG:db1"), QStringLiteral("PG:db1"), database},
        {QStringLiteral("DB=pg:db1:"), QStringLiteral("pg:db1"), QString()},
    };
    // The settings are shared by all passes. The case db=srv:x follows one that set "a" and "c"
    // and yet expects the built-in values, so Form_Load has to start afresh each time.
    for (const CommandCase& c : cases) {
        ProgramFacts::setCommandLine(c.line);
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load()) << c.line.toStdString();
        EXPECT_EQ(StartupSettings::server(), c.server) << c.line.toStdString();
        EXPECT_EQ(StartupSettings::database(), c.database) << c.line.toStdString();
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

// The bytes of config.ini and the settings they should produce; an empty user means that none is
// configured.
struct ConfigCase
{
    QByteArray content;
    QString server;
    QString database;
    QString user;
    bool autoUpdate;
};

TEST_F(FormLoad, ConfigurationFileSetsTheStartupSettings)
{
    const QString server = StartupSettings::builtInServer();
    const QString database = StartupSettings::builtInDatabase();
    // AUTOUPGRADE is on for the exact word TRUE, for an empty value and when the key is missing;
    // "True" and "true" turn it off. An empty SERVER or DB falls back to the built-in value,
    // unlike "DB=srv:" on the command line, which empties the database.
    const ConfigCase cases[] = {
        {"[CONNECTION]\r\nSERVER=prod\r\nDB=sales\r\nUSER=jsmith\r\n[SETTINGS]\r\nAUTOUPGRADE=TRUE\r\n",
         QStringLiteral("prod"), QStringLiteral("sales"), QStringLiteral("jsmith"), true},
        // Written on Linux: LF line ends.
        {"[CONNECTION]\nSERVER=prod\nDB=sales\n[SETTINGS]\nAUTOUPGRADE=FALSE\n", QStringLiteral("prod"),
         QStringLiteral("sales"), QString(), false},
        {"[SETTINGS]\nAUTOUPGRADE=True\n", server, database, QString(), false},
        {"[SETTINGS]\nAUTOUPGRADE=true\n", server, database, QString(), false},
        {"[SETTINGS]\nAUTOUPGRADE=\n", server, database, QString(), true},
        {"[connection]\nserver=\nDB=\"\"\n", server, database, QString(), true},
        // A server of the server engine, as the key holds it.
        {"[CONNECTION]\nSERVER=pg:db1.example.com,5433\nDB=samples\n",
         QStringLiteral("pg:db1.example.com,5433"), QStringLiteral("samples"), QString(), true},
    };
    for (const ConfigCase& c : cases) {
        writeConfig(c.content);
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        EXPECT_EQ(StartupSettings::server(), c.server) << c.content.constData();
        EXPECT_EQ(StartupSettings::database(), c.database) << c.content.constData();
        EXPECT_EQ(StartupSettings::defaultUser(), c.user) << c.content.constData();
        EXPECT_EQ(StartupSettings::autoUpdate(), c.autoUpdate) << c.content.constData();
        // The configured user is offered in the name box; the password box always starts empty.
        EXPECT_EQ(window.usr()->text(), c.user);
        EXPECT_EQ(window.pwd()->text(), QString());
    }
}

TEST_F(FormLoad, CommandLineWinsOverTheConfigurationFile)
{
    writeConfig("[CONNECTION]\nSERVER=prod\nDB=sales\n");
    ProgramFacts::setCommandLine(QStringLiteral("DB=test"));
    ProgramFacts::setVersion(1, 9, 0);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    // The command line wins part by part: "DB=test" replaces only the server, and the database
    // "sales" from the file remains.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QEL Trelvin Interface ver. 1.9.0 (test.sales)"));
}

struct FolderCase
{
    QString programFolder;
    bool starts;
};

TEST_F(FormLoad, RunsOnlyFromTheInstallationFolder)
{
    // Only a closing slash is forgiven. The last two cases hold the right path at the beginning or
    // at the end of a longer one, so neither a prefix nor a suffix is enough.
    const FolderCase cases[] = {
        {m_installFolder, true},
        {m_installFolder + QLatin1Char('/'), true},
        {m_installFolder.toUpper(), false}, // Linux paths are case-sensitive
        {m_installFolder + QStringLiteral("/bin"), false},
        {QStringLiteral("/mnt") + m_installFolder, false},
    };
    for (const FolderCase& c : cases) {
        ProgramFacts::setProgramFolder(c.programFolder);
        MessageBox::Script boxes;
        ProgramEnd::Observer end;
        QEL_Mgr window;
        // The result and the program end go together: a refused start returns false and also asks
        // for the end.
        EXPECT_EQ(window.Form_Load(), c.starts) << c.programFolder.toStdString();
        EXPECT_EQ(end.asked(), !c.starts) << c.programFolder.toStdString();
        if (c.starts) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("QEL Trelvin Interface ver. ")));
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text,
                      QStringLiteral("Application cannot start if not running from ") + m_installFolder);
            EXPECT_EQ(boxes.shown()[0].buttons, MessageBox::vbOKOnly);
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("qelmgr"));
            // The refusal comes before the version, server and database are added to the title.
            EXPECT_EQ(window.windowTitle(), QStringLiteral("QEL Trelvin Interface"));
        }
    }
}

TEST_F(FormLoad, LeftOverUpdaterIsDeleted)
{
    QFile updater(StartupSettings::updaterPath());
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("old updater");
    updater.close();
    // Read-only, yet it has to go without a box: on Linux, deleting depends on the rights of the
    // folder, not on those of the file.
    ASSERT_TRUE(QFile::setPermissions(updater.fileName(), QFileDevice::ReadOwner));
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_FALSE(QFile::exists(updater.fileName()));
    EXPECT_TRUE(m_boxes.shown().empty());
}

// DeleteFile returns false both for a missing file and for a failed deletion, so the box is the
// only thing that tells them apart.
TEST_F(FormLoad, DeleteFileTellsMissingFilesApartFromFailures)
{
    QEL_Mgr window;
    EXPECT_FALSE(window.DeleteFile(m_installFolder + QStringLiteral("/absent")));
    EXPECT_TRUE(m_boxes.shown().empty());

    // A folder serves as something that exists but cannot be removed as a file, whatever rights
    // the user running the test has.
    const QString folder = m_installFolder + QStringLiteral("/a folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(window.DeleteFile(folder));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("Process was unable to delete file ") + folder);
    EXPECT_TRUE(QDir(folder).exists());
}

struct VersionCase
{
    const char* published;
    const char* program;
    bool newer;
};

TEST(VersionNumber, ComparesPartByPartAsNumbers)
{
    const VersionCase cases[] = {
        {"1.9.1", "1.9.0", true},  {"1.9.0", "1.9.0", false},  {"1.8.9", "1.9.0", false},
        {"1.10.0", "1.9.0", true}, {"1.9.5", "1.10.0", false}, {"2", "1.99.99", true},
        {"1.9", "1.9.0", false},   {"1.9.0.1", "1.9.0", true}, {"", "1.0.0", false},
        {"1.x.0", "1.0.0", false},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(VersionNumber::isNewer(QString::fromLatin1(c.published), QString::fromLatin1(c.program)),
                  c.newer)
            << c.published << " vs " << c.program;
}

TEST(UpdaterSignature, OnlyTheSignedBytesUnderTheRightKeyCheck)
{
    const auto [publicKey, secretKey] = UpdaterSignature::generateKeyPair();
    // A second complete pair, so the mismatch can be tried from both sides: the wrong public key,
    // and a signature made with the wrong secret.
    const auto [otherPublic, otherSecret] = UpdaterSignature::generateKeyPair();
    const QByteArray data("#!/bin/sh\necho updating\n");
    const QString signature = UpdaterSignature::sign(data, secretKey);
    // An Ed25519 signature has 64 bytes, written as two hex digits each.
    ASSERT_EQ(signature.size(), 128);

    EXPECT_TRUE(UpdaterSignature::verify(data, signature, publicKey));
    EXPECT_TRUE(UpdaterSignature::verify(data, signature.toUpper(), publicKey));
    // A single added byte is enough to break the signature.
    EXPECT_FALSE(UpdaterSignature::verify(data + ' ', signature, publicKey));
    EXPECT_FALSE(UpdaterSignature::verify(data, signature, otherPublic));
    EXPECT_FALSE(UpdaterSignature::verify(data, UpdaterSignature::sign(data, otherSecret), publicKey));
    // Two digits fewer leave 63 bytes, one short of a signature.
    EXPECT_FALSE(UpdaterSignature::verify(data, signature.left(126), publicKey));
    EXPECT_FALSE(UpdaterSignature::verify(data, QString(), publicKey));
    EXPECT_FALSE(UpdaterSignature::verify(data, signature, QString()));
    // The key keeps its length, but "zz" is not hex, so this tests the digits and not the size.
    EXPECT_FALSE(UpdaterSignature::verify(data, signature, QStringLiteral("zz") + publicKey.mid(2)));
    // A malformed secret key gives an empty signature, which verify refuses as shown above.
    EXPECT_EQ(UpdaterSignature::sign(data, QStringLiteral("abc")), QString());
}

TEST(ReconnectPromptRegistration, TheStartUpWindowRegistersThePasswordPrompt)
{
    // The asker is shared by the whole process, and other tests build this window too. Clearing it
    // first proves that the constructor below registers it.
    ReconnectPrompt::setAsker({});
    {
        QEL_Mgr window;
        EXPECT_TRUE(ReconnectPrompt::installed());
    }
    // Clears it again so that no prompt of a window already gone is left for later tests.
    ReconnectPrompt::setAsker({});
}

} // namespace
