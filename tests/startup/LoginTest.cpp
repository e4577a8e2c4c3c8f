/*
 * Drives the start-up window through whole log-ins against a demo database and checks what the
 * user sees, what is started and whether the program ends. A test first prepares the database rows
 * and config.ini, then builds the window, calls Form_Load, which reads the settings, and types the
 * log-in. The version check comes next, and only when it lets the program through does the
 * workspace appear. Program starts are recorded in m_started instead of being carried out, and
 * boxes and program ends are caught by the observers of the base fixture. Several tests loop over
 * case tables with a new window for each case.
 */
#include "PublishUpdaterCommand.h"
#include "ScreenShot.h"
#include "StartupFixture.h"
#include "TestDatabase.h"
#include "platform/db/KelDb.h"
#include "platform/ui/Twips.h"
#include "startup/QEL_Mgr.h"
#include "startup/UpdaterSignature.h"
#include "workspace/PictureButton.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

// The start-up window against a fresh demo database, configured through config.ini as a site would.
class Login : public StartupFixture
{
protected:
    // The base set-up comes first because it resets ProgramFacts: a version set before it would be
    // lost.
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(m_database.isReady());
        // Takes the place of launching a program: the path is noted and true reports a successful
        // start. The lambda holds this fixture, so it must not outlive the test.
        QEL_Mgr::setProgramStarter([this](const QString& path) {
            m_started << path;
            return true;
        });
        // Each test gets its own key pair. The program learns only the public half; the secret
        // half stays in the fixture for signing the updaters that should be accepted.
        const auto keys = UpdaterSignature::generateKeyPair();
        m_publicKey = keys.first;
        m_secretKey = keys.second;
        StartupSettings::setUpdaterPublicKey(m_publicKey);
        // The expected captions contain 1.9.0, and most cases measure a published version against
        // it.
        ProgramFacts::setVersion(1, 9, 0);
    }
    void TearDown() override
    {
        // Dropped before the fixture goes, as the starter still points to it.
        QEL_Mgr::setProgramStarter({});
        StartupFixture::TearDown();
    }

    // Has to run before Form_Load, which reads the file. The file is written anew each time, so
    // nothing from an earlier call in the same test remains. The user given here ends up in the
    // name box.
    void configure(bool autoUpdate, const QString& user = QString())
    {
        writeConfig("[CONNECTION]\nSERVER=" + m_database.server().toUtf8() +
                    "\nDB=" + m_database.database().toUtf8() + "\nUSER=" + user.toUtf8() +
                    "\n[SETTINGS]\nAUTOUPGRADE=" + (autoUpdate ? "TRUE" : "FALSE") + "\n");
    }
    void sql(const QString& statement)
    {
        // A failed ASSERT leaves only this helper: the test is marked as failed but goes on after
        // the call.
        ASSERT_TRUE(m_database.db().ExecuteSQL(statement)) << statement.toStdString();
    }
    // Sets the version that the log-in compares with the program's own. It is an update, so the
    // QELVER row has to exist already.
    void publish(const QString& version)
    {
        sql("update Q_Config set cfg_value='" + version + "' where cfg_key='QELVER'");
    }
    // Stores an updater with the signature of the given secret key.
    void storeUpdater(const QByteArray& bytes, const QString& secretKey)
    {
        // FileToBlobSQL fills the ? from a file, so the bytes take a detour through the test
        // folder. The file is closed first, because bytes still buffered in QFile would be missing
        // from the blob. The signature is made from the bytes in memory and so matches only if the
        // file holds exactly the same.
        const QString source = m_folder.filePath(QStringLiteral("updater.src"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(m_database.db().FileToBlobSQL(
            "insert into Q_Files (F_File_key, F_Data_file, F_Signature) values ('QEL', ?, '" +
                UpdaterSignature::sign(bytes, secretKey) + "')",
            source));
    }
    // Types the log-in and presses OK, as the user does.
    void logIn(QEL_Mgr& window, const QString& user, const QString& password)
    {
        // Form_Load may have put the default user into the box, and keyClicks adds to what is
        // there: "jsmith" would become "jsmith" followed by the typed name. The password box is
        // empty after loading and needs no clearing.
        window.usr()->clear();
        QTest::keyClicks(window.usr(), user);
        QTest::keyClicks(window.pwd(), password);
        QTest::mouseClick(window.bt_connect(), Qt::LeftButton);
    }
    // Builds the expected title from the server and database that configure() writes, so it fits
    // whichever database the tests run on. The rest is the user part, with its leading blank.
    QString caption(const QString& rest) const
    {
        return QStringLiteral("QEL Trelvin Interface ver. 1.9.0 (") + m_database.server() + QLatin1Char('.') +
               m_database.database() + QLatin1Char(')') + rest;
    }

    // The test framework builds a new fixture for each test, so changed or dropped tables do not
    // reach the next one.
    TestDatabase m_database;
    QString m_publicKey;
    QString m_secretKey;
    // Paths handed to the program starter, in order. Tests that loop clear it for each case.
    QStringList m_started;
};

TEST_F(Login, GoodLoginShowsTheWorkspaceWithTheEffectiveName)
{
    configure(true);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    window.show();
    // The language is chosen before the log-in, as the workspace takes it over then; the check for
    // "F" below depends on this click.
    window.lg(2)->click();
    logIn(window, TestDatabase::user(), TestDatabase::password());

    EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m_end.asked());
    // isVisibleTo asks whether the workspace would show if the window did, so the same check also
    // serves the tests that never call show().
    EXPECT_TRUE(window.QEL1()->isVisibleTo(&window));
    EXPECT_FALSE(window.Fr_user()->isVisible());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(window.db()->IsConnected());
    EXPECT_EQ(window.QEL1()->DB(), window.db());
    EXPECT_EQ(window.QEL1()->Language(), QStringLiteral("F"));
    EXPECT_TRUE(window.QEL1()->Use_by_QEL());
    EXPECT_EQ(window.QEL1()->user_info(), TestDatabase::user());
    // No entry of EXT_SMP_USERS for the tester: the shared code of QELCODE.
    EXPECT_EQ(window.QEL1()->QEL_NANME(), QStringLiteral("demo"));
    EXPECT_EQ(window.windowTitle(), caption(QStringLiteral(" [TESTER] as demo")));
    // Neither the name nor the password stays behind in the hidden log-in frame.
    EXPECT_EQ(window.usr()->text(), QString());
    EXPECT_EQ(window.pwd()->text(), QString());
}

// For review: the log-in frame as a user first meets it (its texts are English whatever language
// is chosen in it), and the workspace it hands over to; none of their texts is cut.
TEST_F(Login, ScreenShotsOfTheLogInAndTheWorkspace)
{
    configure(true, QStringLiteral("jsmith"));
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    // A fixed size makes the pictures comparable and decides how much room the texts have.
    window.resize(Twips::toPixelsX(17220), Twips::toPixelsY(11115));
    window.show();
    // The frame is grabbed only once the window is on the screen, when its layout has its final
    // sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList cut = saveScreenShot(window.Fr_user(), QStringLiteral("login.png"));
    window.lg(1)->click();
    logIn(window, TestDatabase::user(), TestDatabase::password());
    ASSERT_TRUE(window.QEL1()->isVisibleTo(&window));
    // Lets the layout and paint events caused by the switch to the workspace run before the
    // picture is taken.
    QApplication::processEvents();
    // The findings of both pictures are gathered, so one failure names all the cut texts together.
    cut += saveScreenShot(window.QEL1(), QStringLiteral("workspace.png"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

// The stored QELCODE and EXT_SMP_USERS values, and the user part of the caption they should lead
// to.
struct CaptionCase
{
    const char* qelCode;
    const char* users;
    const char* expected;
};

TEST_F(Login, CaptionNamesTheEffectiveUserOnlyWhenItDiffers)
{
    const CaptionCase cases[] = {
        {"TESTER", "", " [TESTER]"},
        {"tester", "", " [TESTER] as tester"},
        {"demo", "nobody\u00AEX\u00AE\u00A9TESTER\u00AESMP_USER_TESTER", " [TESTER] as hkeller"},
        {"TESTER", "Tester\u00AEEMPTY_NAME", " [TESTER]"}, // an empty mapped name falls back to QELCODE
    };
    for (const CaptionCase& c : cases) {
        sql(QStringLiteral("update Q_Config set cfg_value='%1' where cfg_key='QELCODE'")
                .arg(QString::fromUtf8(c.qelCode)));
        sql(QStringLiteral("update Q_Config set cfg_value='%1' where cfg_key='EXT_SMP_USERS'")
                .arg(QString::fromUtf8(c.users)));
        // Unlike the two keys above, this one is inserted on the first pass and already exists on
        // the later ones, hence the conflict clause. The same goes for EMPTY_NAME below.
        sql(QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('SMP_USER_TESTER', 'hkeller') "
                           "on conflict (cfg_key) do update set cfg_value = excluded.cfg_value"));
        sql(QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('EMPTY_NAME', '') "
                           "on conflict (cfg_key) do update set cfg_value = excluded.cfg_value"));
        configure(false);
        // An observer for this pass alone, so that a program end is blamed on the case that caused
        // it.
        ProgramEnd::Observer end;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        logIn(window, TestDatabase::user(), TestDatabase::password());
        EXPECT_EQ(window.windowTitle(), caption(QString::fromUtf8(c.expected))) << c.users;
        EXPECT_FALSE(end.asked());
    }
    // Every effective name but hkeller lacks a user row: the catalogue refuses its user code 0.
    EXPECT_EQ(m_boxes.shown().size(), 3u) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    for (const MessageBox::Shown& shown : m_boxes.shown())
        EXPECT_EQ(shown.title, QStringLiteral("Error message: UCode(Let)"));
}

struct FailureCase
{
    QString defaultUser;
    bool passwordGetsFocus;
};

// After a refused log-in the name box returns to the configured user, not to the name just typed,
// and the password box is emptied. The focus goes to the box the user has to fill next.
TEST_F(Login, FailedLoginRestoresTheBoxesAndMovesTheFocus)
{
    // With a default user only the password is missing, so it gets the focus; without one the name
    // comes first.
    const FailureCase cases[] = {{QStringLiteral("jsmith"), true}, {QString(), false}};
    for (const FailureCase& c : cases) {
        configure(true, c.defaultUser);
        // Collects the boxes of this pass only, so exactly one can be demanded each time.
        MessageBox::Script boxes;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        window.show();
        window.activateWindow();
        // A widget has the focus only while its window is active; without this wait the hasFocus
        // checks below could fail for no fault of the log-in.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.usr()->clear();
        QTest::keyClicks(window.usr(), TestDatabase::user());
        QTest::keyClicks(window.pwd(), QStringLiteral("wrong"));
        // Return in the password box has to do the same as a click on OK, which the other tests
        // use.
        QTest::keyClick(window.pwd(), Qt::Key_Return);

        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Cannot connect to server. Ensure network is available or "
                                 "that you use a valid username and password"));
        EXPECT_EQ(boxes.shown()[0].buttons, MessageBox::vbOKOnly);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("qelmgr"));
        EXPECT_EQ(window.usr()->text(), c.defaultUser);
        EXPECT_EQ(window.pwd()->text(), QString());
        EXPECT_EQ(window.pwd()->hasFocus(), c.passwordGetsFocus);
        EXPECT_EQ(window.usr()->hasFocus(), !c.passwordGetsFocus);
        EXPECT_TRUE(window.Fr_user()->isVisible());
        EXPECT_FALSE(window.QEL1()->isVisibleTo(&window));
        EXPECT_FALSE(m_end.asked());
    }
}

// Messages of the run's log while it lives.
class LogCapture
{
public:
    // The message handler belongs to the whole process. Installing one returns its predecessor,
    // which is kept so that the destructor can put it back. The list outlives each capture and is
    // therefore emptied here.
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::record)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        // Static because the handler is a plain function without an object to write to. Captures
        // alive at the same time would share this list.
        static QStringList recorded;
        return recorded;
    }

private:
    // Messages are only recorded, not passed on to the previous handler, so they do not reach the
    // usual output while a capture lives.
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        // The category goes in front, as in "kel.startup: ...", which lets a test filter the lines
        // of one part of the program.
        lines() << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
    }
    QtMessageHandler m_previous;
};

struct CauseCase
{
    const char* label;
    // The server name from the test database's own; empty keeps it.
    std::function<QString(const TestDatabase&)> server;
    // The typed password, a wrong one or (when empty) the right one.
    const char* password;
    // The database's reason (a pattern, as the engines word it), which the box's detail and the
    // log show.
    const char* cause;
    // True for causes that arise only with the embedded database; the case is skipped when the
    // tests run on a server.
    bool embeddedOnly;
};

// Every failed log-in shows the one box users know; beside it, in the box's detail and in the
// log, stands the real cause, and never the password typed.
TEST_F(Login, AFailedLogInShowsItsCauseBesideTheBoxAndNeverThePassword)
{
    // The causes are regular expressions. The first offers two wordings, one for each engine, and
    // the second escapes its bracket, which would otherwise open a group.
    const CauseCase cases[] = {
        {"wrong_password",
         {},
         "Typed-s3cret",
         "Login failed for user|password authentication failed for user",
         false},
        {"missing_data_folder", [](const TestDatabase& d) { return d.server() + QStringLiteral("/missing"); },
         "", "does not exist \\(no data folder", true},
        {"missing_database", {}, "", "Cannot open database", true},
        {"refused_server_name",
         [](const TestDatabase&) { return QStringLiteral("pg:127.0.0.1,5432 sslmode=disable"); }, "",
         "pg:", false},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.embeddedOnly && m_database.onServer())
            continue;
        // A default-made std::function tests as false, so {} in the table means the database's own
        // server name.
        const QString server = c.server ? c.server(m_database) : m_database.server();
        // The case is picked by its label: renaming "missing_database" in the table would quietly
        // turn it into a good log-in.
        const QString database = QString::fromLatin1(c.label) == QLatin1String("missing_database")
                                     ? QStringLiteral("nothing_here")
                                     : m_database.database();
        writeConfig("[CONNECTION]\nSERVER=" + server.toUtf8() + "\nDB=" + database.toUtf8() +
                    "\n[SETTINGS]\nAUTOUPGRADE=TRUE\n");
        MessageBox::Script boxes;
        LogCapture log;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        // Looks at the first character of the C string, which is the closing zero for "" and
        // selects the right password.
        const QString password = *c.password ? QString::fromLatin1(c.password) : TestDatabase::password();
        logIn(window, TestDatabase::user(), password);

        ASSERT_EQ(boxes.shown().size(), 1u);
        const MessageBox::Shown& box = boxes.shown()[0];
        EXPECT_EQ(box.text, QStringLiteral("Cannot connect to server. Ensure network is available or "
                                           "that you use a valid username and password"));
        const QRegularExpression cause(QString::fromLatin1(c.cause));
        EXPECT_TRUE(box.detail.contains(cause)) << box.detail.toStdString();
        // One line per failed log-in: the start-up category must neither keep silent nor repeat
        // itself.
        const QStringList startup = log.lines().filter(QStringLiteral("kel.startup: "));
        ASSERT_EQ(startup.size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(startup[0].contains(cause)) << startup[0].toStdString();
        EXPECT_TRUE(startup[0].contains(TestDatabase::user()));
        // Goes through the log lines of every category, not just the start-up one, since a
        // password could also slip out through a database message.
        for (const QString& text : log.lines() + QStringList{box.text, box.detail})
            EXPECT_FALSE(text.contains(password)) << text.toStdString();
        // The window is never shown here, so isVisible() would be false in any case; isHidden()
        // tells whether the frame itself was hidden.
        EXPECT_FALSE(window.Fr_user()->isHidden());
        EXPECT_FALSE(m_end.asked());
    }
}

// The program's own version in three numbers, the published one as text, and whether an update
// should follow.
struct VersionCase
{
    int major, minor, revision;
    const char* published;
    bool updates;
};

TEST_F(Login, VersionCheckComparesNumbers)
{
    // Stored once for all passes, with a valid signature. In the passes without an update it is
    // thus the version alone that keeps it from being started.
    storeUpdater("#!/bin/sh\n", m_secretKey);
    // The last two cases tell numbers from text: as text "1.10.0" sorts before "1.9.5", but as
    // numbers 10 is above 9.
    const VersionCase cases[] = {
        {1, 9, 0, "1.9.1", true},   {1, 9, 0, "1.9.0", false}, {1, 9, 0, "1.8.7", false},
        {1, 10, 0, "1.9.5", false}, {1, 9, 0, "1.10.0", true},
    };
    for (const VersionCase& c : cases) {
        ProgramFacts::setVersion(c.major, c.minor, c.revision);
        publish(QString::fromLatin1(c.published));
        configure(true);
        m_started.clear();
        MessageBox::Script boxes;
        ProgramEnd::Observer end;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        logIn(window, TestDatabase::user(), TestDatabase::password());
        const std::string label =
            std::string(c.published) + " over " + ProgramFacts::versionText().toStdString();
        // The two outcomes exclude each other: either the updater is started and the program ends,
        // or the workspace appears.
        EXPECT_EQ(end.asked(), c.updates) << label;
        EXPECT_EQ(window.QEL1()->isVisibleTo(&window), !c.updates) << label;
        if (c.updates) {
            EXPECT_EQ(boxes.texts(),
                      QStringList{QStringLiteral(
                          "Your program will now be automatically updated with a newer version")});
            EXPECT_EQ(m_started, QStringList{StartupSettings::updaterPath()}) << label;
            // The starter only notes the path, so the file is still there and can be compared byte
            // for byte with what was stored.
            QFile written(StartupSettings::updaterPath());
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), QByteArray("#!/bin/sh\n"));
        } else {
            EXPECT_TRUE(boxes.shown().empty()) << label;
            EXPECT_TRUE(m_started.isEmpty());
        }
        // Each pass begins without an updater on disk, so the file read above was written in that
        // very pass.
        QFile::remove(StartupSettings::updaterPath());
    }
}

TEST_F(Login, WithoutAutomaticUpdateTheWorkspaceFollowsAtOnce)
{
    // Far above 1.9.0, so only the switched-off update can explain that no box appears.
    publish(QStringLiteral("9.0.0"));
    configure(false);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    logIn(window, TestDatabase::user(), TestDatabase::password());
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_FALSE(m_end.asked());
    EXPECT_TRUE(window.QEL1()->isVisibleTo(&window));
}

struct RefusedUpdaterCase
{
    const char* label;
    bool stored;
    bool signedByOtherKey;
};

// An update is due in both cases but cannot be carried out. The program then has to end without
// starting anything, and an out-of-date program must not go on to the workspace.
TEST_F(Login, UpdaterThatCannotBeFetchedOrCheckedIsNotStarted)
{
    const RefusedUpdaterCase cases[] = {
        {"no updater in the database", false, false},
        {"signed by another key", true, true},
    };
    for (const RefusedUpdaterCase& c : cases) {
        // Clears what the previous pass stored, so that each case alone decides whether there is
        // an updater.
        sql(QStringLiteral("delete from Q_Files"));
        // Signed with the secret half of a throw-away pair, while the program still holds
        // m_publicKey: the signature is well formed but does not match.
        if (c.stored)
            storeUpdater("#!/bin/sh\nrm -rf /\n", UpdaterSignature::generateKeyPair().second);
        publish(QStringLiteral("1.9.1"));
        configure(true);
        m_started.clear();
        MessageBox::Script boxes;
        ProgramEnd::Observer end;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        logIn(window, TestDatabase::user(), TestDatabase::password());
        EXPECT_TRUE(m_started.isEmpty()) << c.label;
        // The refused bytes must not be left on disk under the path from which an updater is
        // started.
        EXPECT_FALSE(QFile::exists(StartupSettings::updaterPath())) << c.label;
        // The announcement comes first and the refusal second. The path in the second text is made
        // of the program folder and the executable name set by the base fixture.
        EXPECT_EQ(boxes.texts(),
                  (QStringList{
                      QStringLiteral("Your program will now be automatically updated with a newer version"),
                      QStringLiteral("This programm version ") + m_installFolder +
                          QStringLiteral("/qelmgr is out of date. Please contact IT")}))
            << c.label;
        EXPECT_TRUE(end.asked()) << c.label;
        EXPECT_FALSE(window.QEL1()->isVisibleTo(&window)) << c.label;
    }
}

TEST_F(Login, FailedVersionQueryEndsTheProgram)
{
    QString error;
    // Without the table the version query itself fails, which is a different path from finding no
    // newer version.
    ASSERT_TRUE(m_database.runSql({QStringLiteral("drop table Q_Config")}, &error)) << error.toStdString();
    configure(true);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    logIn(window, TestDatabase::user(), TestDatabase::password());
    // The only box: the log-in stops at this query and does not go on to read QELCODE from the
    // same missing table.
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral(
                                   "Error executing select cfg_value from q_config where cfg_key='QELVER'")});
    EXPECT_TRUE(m_end.asked());
    EXPECT_FALSE(window.QEL1()->isVisibleTo(&window));
}

// Follows the whole route of a release: make a key file, sign and store the updater with it, then
// log in with an older program and see the updater started.
TEST_F(Login, PublishedUpdaterIsStartedAfterItsSignatureChecks)
{
    const QString keyFile = m_folder.filePath(QStringLiteral("updater.key"));
    ASSERT_EQ(keygenCommand(keyFile), 0);
    QFile key(keyFile);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    // Trimming removes white space such as a line end, which would otherwise shift the digits
    // counted from the right below.
    const QString secret = QString::fromLatin1(key.readAll()).trimmed();
    // An Ed25519 secret key carries its public key in its last 32 bytes.
    StartupSettings::setUpdaterPublicKey(secret.right(64));
    // Overwriting would destroy the secret key that belongs to a public key already in use.
    EXPECT_NE(keygenCommand(keyFile), 0) << "an existing key file is not overwritten";

    const QString updater = m_folder.filePath(QStringLiteral("qel_upd.new"));
    QFile file(updater);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    if (m_database.onServer()) {
        // The command writes database files; on a server the updater goes in through KelDb.
        storeUpdater("#!/bin/sh\nexit 0\n", secret);
    } else {
        ASSERT_EQ(publishUpdaterCommand(m_database.filePath(), updater, keyFile), 0);
        // Publishing again replaces the row.
        ASSERT_EQ(publishUpdaterCommand(m_database.filePath(), updater, keyFile), 0);
        // The updater stands in for the key file here. The log-in below still starts the updater,
        // so this refused call has to leave the stored row as it was.
        EXPECT_NE(publishUpdaterCommand(m_database.filePath(), updater, updater), 0)
            << "no secret key in that file";
    }

    publish(QStringLiteral("1.9.1"));
    configure(true);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    logIn(window, TestDatabase::user(), TestDatabase::password());
    EXPECT_EQ(m_started, QStringList{StartupSettings::updaterPath()});
    EXPECT_TRUE(m_end.asked());
}

// Covers both ways out: from the workspace, where a connection has to be closed first, and from
// the log-in frame, where there was no log-in.
TEST_F(Login, WorkspaceLogOutAndExitDisconnectAndEnd)
{
    configure(false);
    {
        ProgramEnd::Observer end;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        logIn(window, TestDatabase::user(), TestDatabase::password());
        ASSERT_TRUE(window.QEL1()->isVisibleTo(&window));
        // Begins as true, so the check below also fails if the callback never runs.
        bool connectedAtEnd = true;
        // Looks at the connection at the moment the end is asked for. Checking after the click
        // could not tell whether the disconnect came before the end or after it.
        end.onEnd([&] { connectedAtEnd = window.db()->IsConnected(); });
        QTest::mouseClick(window.QEL1()->quit(), Qt::LeftButton);
        EXPECT_EQ(end.count(), 1);
        EXPECT_FALSE(connectedAtEnd);
    }
    {
        // A new observer counts from zero, so the end asked for in the first block does not count
        // here.
        ProgramEnd::Observer end;
        QEL_Mgr window;
        ASSERT_TRUE(window.Form_Load());
        QTest::mouseClick(window.Bt_exit(), Qt::LeftButton);
        EXPECT_EQ(end.count(), 1);
    }
}

TEST_F(Login, MissingConfigurationKeyLogsOutDuringSetUp)
{
    // The row is removed rather than emptied, so the query returns no record at all. The name and
    // password are still right: the failure comes only after connecting.
    sql(QStringLiteral("delete from Q_Config where cfg_key='QELCODE'"));
    configure(false);
    QEL_Mgr window;
    ASSERT_TRUE(window.Form_Load());
    logIn(window, TestDatabase::user(), TestDatabase::password());
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(
        m_boxes.shown()[0].text,
        QStringLiteral("Following error occured: Executing select cfg_value from Q_config where cfg_Key "
                       "='QELCODE' returned 0 record(s) while one was expected"));
    EXPECT_TRUE(m_end.asked());
    // A set-up that breaks off must not leave the connection open behind it.
    EXPECT_FALSE(window.db()->IsConnected());
}

} // namespace
