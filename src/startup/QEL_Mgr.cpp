/*
 * Carries one run from start-up to the open workspace. Form_Load settles the settings in layers
 * and must run before the log-in, because Connect, the captions and the updater path all read
 * StartupSettings. A log-in then goes through login, CheckVersion when automatic update is on, and
 * handOver, which passes the window's one KelDb object to the hosted workspace. The window keeps
 * ownership of that object, and its ways out disconnect it if it exists. Exceptions raised during
 * a log-in end in bt_connect_Click, which closes the program rather than leave it half set up.
 */
#include "startup/QEL_Mgr.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "shared/IniFiles.h"
#include "shared/ReconnectPrompt.h"
#include "startup/StartupSettings.h"
#include "startup/UpdaterSignature.h"
#include "startup/VersionNumber.h"
#include "workspace/qel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

Q_LOGGING_CATEGORY(startupLog, "kel.startup")

const QString WindowCaption = QStringLiteral("QEL Trelvin Interface");
const QString UpdaterQuery = QStringLiteral("select F_Data_file from Q_Files where F_File_key ='QEL'");
const QString SignatureQuery = QStringLiteral("select F_Signature from Q_Files where F_File_key ='QEL'");

// A function-local static, so the starter exists from its first use and is shared by all windows.
// It begins empty, which RunUpdater takes as the sign to start a real process.
QEL_Mgr::ProgramStarter& programStarter()
{
    static QEL_Mgr::ProgramStarter starter;
    return starter;
}

// The parent given here owns the widget and deletes it, so callers may keep or drop the returned
// pointer. Positions are twips relative to that parent: the log-in controls are measured from the
// frame, not from the window.
template <typename T>
T* placed(QWidget* parent, const char* name, double left, double top, double width, double height)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    Twips::place(widget, left, top, width, height);
    return widget;
}
} // namespace

QEL_Mgr::QEL_Mgr(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QEL_Mgr"));
    setWindowTitle(WindowCaption);
    resize(Twips::toPixelsX(17220), Twips::toPixelsY(11115));

    // The workspace is built hidden at once, so its signal is connected before any log-in;
    // handOver gives it its final size and shows it.
    m_qel = new qel(this);
    m_qel->setObjectName(QStringLiteral("QEL1"));
    Twips::place(m_qel, 1140, 285, 12585, 6450);
    m_qel->setVisible(false);
    connect(m_qel, &qel::LoggedOut, this, &QEL_Mgr::QEL1_LoggedOut);

    m_frame = placed<QGroupBox>(this, "Fr_user", 5160, 4560, 3375, 2055);
    m_frame->setTitle(QStringLiteral("Log In "));
    placed<QLabel>(m_frame, "lbl_user", 120, 360, 1095, 255)->setText(QStringLiteral("Username"));
    m_usr = placed<QLineEdit>(m_frame, "usr", 1200, 360, 1695, 375);
    placed<QLabel>(m_frame, "lbl_pwd", 120, 840, 1095, 255)->setText(QStringLiteral("Password"));
    m_pwd = placed<QLineEdit>(m_frame, "pwd", 1200, 840, 1695, 375);
    m_pwd->setEchoMode(QLineEdit::Password);

    struct Option
    {
        const char* caption;
        const char* tag;
        double left;
        double width;
    };
    // One entry for each element of m_lg, in the same order: the loop below indexes both with i,
    // so a new language needs a longer array in the header as well.
    const Option options[] = {
        {"English", "E", 120, 1095}, {"Dutch", "D", 1245, 930}, {"French", "F", 2355, 930}};
    for (std::size_t i = 0; i < m_lg.size(); ++i) {
        m_lg[i] = placed<QRadioButton>(m_frame, "lg", options[i].left, 1320, options[i].width, 255);
        m_lg[i]->setText(QLatin1String(options[i].caption));
        // The three buttons share the object name "lg"; the Index property tells them apart.
        m_lg[i]->setProperty("Index", int(i));
        ControlType::setTag(m_lg[i], QLatin1String(options[i].tag));
    }
    // One button is checked from the start, so chosenLanguage has an answer even if the user never
    // touches the choice.
    m_lg[0]->setChecked(true);

    m_exit = placed<QPushButton>(m_frame, "Bt_exit", 1560, 1680, 735, 255);
    m_exit->setText(QStringLiteral("Exit"));
    m_connect = placed<QPushButton>(m_frame, "bt_connect", 2400, 1680, 735, 255);
    m_connect->setText(QStringLiteral("OK"));
    // Enter in the password box logs in; the buttons do not take Enter as default buttons.
    m_connect->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    connect(m_connect, &QPushButton::clicked, this, &QEL_Mgr::bt_connect_Click);
    connect(m_exit, &QPushButton::clicked, this, &QEL_Mgr::Bt_exit_Click);
    connect(m_pwd, &QLineEdit::returnPressed, this, &QEL_Mgr::bt_connect_Click);

    // No screen keeps the password: a screen that must reconnect asks the user again, over this window.
    ReconnectPrompt::install(this);
}

// Defined here and not in the header, because the unique_ptr needs the complete KelDb type to
// delete it and the header only declares that class.
QEL_Mgr::~QEL_Mgr() = default;

// Creates the database object on first use and returns the same one afterwards. Until the first
// log-in attempt m_db is null, which is why the ways out test it before they disconnect.
KelDb& QEL_Mgr::database()
{
    if (!m_db)
        m_db = std::make_unique<KelDb>();
    return *m_db;
}

// Reads the settings at the moment of the call, so a caption made before Form_Load has applied
// config.ini and the command line would show the built-in server and database.
QString QEL_Mgr::baseCaption()
{
    return WindowCaption + QStringLiteral(" ver. ") + ProgramFacts::versionText() + QStringLiteral(" (") +
           StartupSettings::server() + QLatin1Char('.') + StartupSettings::database() + QLatin1Char(')');
}

// The order gives the priority: built-in values first, config.ini over them, the command line
// last. The result of DeleteFile is not used, since a missing updater is no obstacle and a failed
// deletion has already shown its box.
bool QEL_Mgr::Form_Load()
{
    StartupSettings::setInitialValues();
    readConfiguration();
    applyCommandLine();
    DeleteFile(StartupSettings::updaterPath());

    // Linux paths are case-sensitive: the folder must be the configured one exactly.
    const QString folder = QDir::cleanPath(ProgramFacts::programFolder());
    // Both sides have gone through cleanPath, so a trailing separator or a ".." step makes no
    // difference: "/opt/a/../b/" equals "/opt/b". Symbolic links are not resolved, so a link to
    // the folder counts as another folder.
    if (folder != StartupSettings::installFolder()) {
        MessageBox::show(QStringLiteral("Application cannot start if not running from ") +
                         StartupSettings::installFolder());
        ProgramEnd::now();
        return false;
    }

    setWindowTitle(baseCaption());
    m_usr->setText(StartupSettings::defaultUser());
    m_pwd->clear();
    return true;
}

// Each key replaces its setting only when it has a value, so a missing file, key or value leaves
// what setInitialValues put there.
void QEL_Mgr::readConfiguration()
{
    IniFiles ini;
    ini.setFileName(ProgramFacts::programFolder() + QStringLiteral("/config.ini"));
    if (!ini.OpenFile())
        return;
    const QString server = ini.GetValue(QStringLiteral("CONNECTION"), QStringLiteral("SERVER"));
    if (!server.isEmpty())
        StartupSettings::setServer(server);
    const QString database = ini.GetValue(QStringLiteral("CONNECTION"), QStringLiteral("DB"));
    if (!database.isEmpty())
        StartupSettings::setDatabase(database);
    const QString user = ini.GetValue(QStringLiteral("CONNECTION"), QStringLiteral("USER"));
    if (!user.isEmpty())
        StartupSettings::setDefaultUser(user);
    const QString upgrade = ini.GetValue(QStringLiteral("SETTINGS"), QStringLiteral("AUTOUPGRADE"));
    // The comparison is exact: "TRUE" switches automatic update on, while "true", "1" or any other
    // non-empty text switches it off.
    if (!upgrade.isEmpty())
        StartupSettings::setAutoUpdate(upgrade == QLatin1String("TRUE"));
    ini.CloseFile();
}

// Runs after readConfiguration so that a DB word wins over config.ini. A word that names only a
// server keeps the database chosen before.
void QEL_Mgr::applyCommandLine()
{
    const QString value =
        GetCommandValue(SplitCommandLine(ProgramFacts::commandLine()), QStringLiteral("DB"));
    if (!value.isEmpty())
        StartupSettings::applyDatabaseWord(value);
}

// A small state machine over the characters: a space ends a word unless quotes are open, and the
// quotes themselves are dropped. For example, run "DB=srv:my data" gives an empty element 0, then
// run, then DB=srv:my data as one word.
Value QEL_Mgr::SplitCommandLine(const QString& text)
{
    ValueList words{Value(QString())};
    bool inQuotes = false;
    bool inWord = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        if (c == QLatin1Char(' ') && !inQuotes) {
            inWord = false;
            continue;
        }
        // A quote starts a word too, before it is dropped, so a pair of quotes with nothing
        // between them yields an empty word. GetCommandValue skips those as it skips element 0.
        if (!inWord) {
            words.push_back(Value(QString()));
            inWord = true;
        }
        if (c != QLatin1Char('"'))
            words.back() = Value(words.back().toString() + c);
    }
    return Value(std::move(words));
}

QString QEL_Mgr::GetCommandValue(const Value& words, const QString& key)
{
    if (!words.isArray())
        return {};
    for (int i = words.lowerBound(); i <= words.upperBound(); ++i) {
        const QString word = words.at(i).toString();
        if (word.isEmpty())
            continue;
        // Only the first "=" separates, so DB=a=b gives a=b. A word without "=" is its own key and
        // its own value: a bare DB returns DB. Keys are compared with case.
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString first = equals < 0 ? word : word.left(equals);
        const QString last = equals < 0 ? word : word.mid(equals + 1);
        if (first == key)
            return last;
    }
    return {};
}

bool QEL_Mgr::DeleteFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false for one whose target is gone; the second test still
    // finds such a link, so that it is removed as well.
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile file(path);
    // Forced: a read-only file goes too.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    // A folder fails this test and falls through to the message, as does a file that remove()
    // could not delete.
    if (info.isFile() || info.isSymLink()) {
        if (file.remove())
            return true;
    }
    MessageBox::show(QStringLiteral("Process was unable to delete file ") + path);
    return false;
}

// The handler is a slot, and Qt does not support exceptions leaving one, so everything is caught
// here. A refused log-in is no exception: failedLogin handles it and the window stays open for
// another try.
void QEL_Mgr::bt_connect_Click()
{
    try {
        login();
    } catch (...) {
        // Whatever went wrong between the connection and the workspace's set-up: no half state.
        if (m_db)
            m_db->Disconnect();
        ProgramEnd::now();
    }
}

void QEL_Mgr::login()
{
    KelDb& db = database();
    if (!db.Connect(StartupSettings::server(), StartupSettings::database(), m_usr->text(), m_pwd->text(),
                    QString())) {
        failedLogin(db.LastErrorMessage());
        return;
    }
    // Taken only after Connect succeeded, so these names tell what the run is really connected to;
    // handOver passes them on.
    m_connectedServer = StartupSettings::server();
    m_connectedDatabase = StartupSettings::database();
    // With automatic update off the version check is skipped and the workspace follows at once.
    if (StartupSettings::autoUpdate() && !CheckVersion()) {
        ProgramEnd::now();
        return;
    }
    handOver();
}

void QEL_Mgr::failedLogin(const QString& cause)
{
    // One box for every cause, as users know it; the cause itself (a missing data folder, a
    // refused server name, a wrong password) goes beside it and to the log. The database's
    // messages never hold the password.
    const QString why = cause.isEmpty() ? QStringLiteral("The database gave no reason.") : cause;
    // Logged before the boxes are reset below, because the user name that was typed is read from
    // m_usr.
    qCWarning(startupLog).noquote() << "Log-in of" << m_usr->text() << "to"
                                    << StartupSettings::server() + QLatin1Char('.') +
                                           StartupSettings::database()
                                    << "failed:" << why;
    MessageBox::showWithDetail(
        QStringLiteral("Cannot connect to server. Ensure network is available or that you use a valid "
                       "username and password"),
        why);
    m_pwd->clear();
    m_usr->setText(StartupSettings::defaultUser());
    // The focus goes to the first box the user must fill: the name when there is no default user,
    // otherwise the password.
    if (StartupSettings::defaultUser().isEmpty())
        m_usr->setFocus();
    else
        m_pwd->setFocus();
}

// Without a newer version the answer is true, also when the table has no matching row. Once a
// newer one is found, each return is false, whether the updater was started or not, so login ends
// the program instead of opening the workspace with an old version.
bool QEL_Mgr::CheckVersion()
{
    KelDb& db = database();
    // Every published version is read and compared as numbers: a text comparison would take
    // 1.9.5 for newer than 1.10.0.
    const QString query = QStringLiteral("select cfg_value from q_config where cfg_key='QELVER'");
    const int cursor = db.OpenSQL(query, 0, true);
    if (cursor <= 0) {
        MousePointer::mouseOn();
        MessageBox::show(QStringLiteral("Error executing ") + query);
        return false;
    }
    bool newer = false;
    const QString current = ProgramFacts::versionText();
    for (int row = 0; row < db.RowCount(cursor); ++row) {
        if (VersionNumber::isNewer(db.GetFieldsAt(cursor, row, Value(0)).toString(), current))
            newer = true;
    }
    db.Close(cursor);
    MousePointer::mouseOn();
    if (!newer)
        return true;

    MessageBox::show(QStringLiteral("Your program will now be automatically updated with a newer version"));
    MousePointer::mouseOff();
    const QString updater = StartupSettings::updaterPath();
    bool fetched = false;
    // Up to three tries at fetching the file, ending with the first that succeeds.
    for (int attempt = 0; attempt < 3 && !fetched; ++attempt)
        fetched = db.BlobToFileSQL(UpdaterQuery, updater, true, false);

    if (fetched) {
        // Code from a database row runs only when its signature checks against the build's key.
        QString signature;
        // If this query fails or has no row, signature stays empty; verify refuses an empty text,
        // so the updater is not started.
        const int signatureCursor = db.OpenSQL(SignatureQuery, 0, true);
        if (signatureCursor > 0) {
            if (db.RowCount(signatureCursor) > 0)
                signature = db.GetFieldsAt(signatureCursor, 0, Value(0)).toString();
            db.Close(signatureCursor);
        }
        QFile file(updater);
        // A file that cannot be opened gives no bytes and is handled like one that fails the
        // check.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        if (!bytes.isEmpty() &&
            UpdaterSignature::verify(bytes, signature, StartupSettings::updaterPublicKey())) {
            RunUpdater(updater);
            MousePointer::mouseOn();
            ProgramEnd::now();
            return false;
        }
        // A file that did not pass is removed from the installation folder. From here on, a failed
        // fetch and a failed check share the same message.
        QFile::remove(updater);
    }
    MousePointer::mouseOn();
    MessageBox::show(QStringLiteral("This programm version ") + StartupSettings::installFolder() +
                     QLatin1Char('/') + ProgramFacts::executableName() +
                     QStringLiteral(" is out of date. Please contact IT"));
    return false;
}

// Applies to the whole process, not to one window; passing an empty function brings back the real
// process start.
void QEL_Mgr::setProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

void QEL_Mgr::RunUpdater(const QString& path)
{
    if (programStarter()) {
        programStarter()(path);
        return;
    }
    // On Linux a file needs the execute permission to be started; the bits are added to those the
    // fetched file already has. It then runs detached, so it survives the end of this program,
    // with its own folder as working directory.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

// Returns the tag, not the caption: Dutch gives "D".
QString QEL_Mgr::chosenLanguage() const
{
    for (QRadioButton* option : m_lg) {
        if (option->isChecked())
            return ControlType::tag(option);
    }
    return ControlType::tag(m_lg[0]);
}

// The connection, its names, the language and the user are all set before Load_Q_Com runs. The
// workspace becomes visible last, so if one of these steps throws, bt_connect_Click ends the
// program with the workspace still hidden.
void QEL_Mgr::handOver()
{
    m_frame->setVisible(false);
    setWindowState(windowState() | Qt::WindowMaximized);
    Twips::place(m_qel, 0, 0, 19500, 11000);
    m_qel->setDB(m_db.get());
    m_qel->setConnectionNames(m_connectedServer, m_connectedDatabase);
    m_qel->setLanguage(chosenLanguage());
    m_qel->setUse_by_QEL(Value(true));
    // Copied before m_usr is cleared below, since both captions depend on it.
    const QString typed = m_usr->text();
    m_qel->setUser_info(typed);
    const QString caption = baseCaption() + QStringLiteral(" [") + typed.toUpper() + QLatin1Char(']');
    setWindowTitle(caption);
    m_usr->clear();
    m_pwd->clear();
    m_qel->Load_Q_Com();
    // Asked after Load_Q_Com, because the name the workspace works under may differ from the one
    // typed. The typed name is raised to upper case for the comparison, so typing anna for ANNA
    // adds no "as" part to the caption.
    const QString effective = m_qel->QEL_NANME();
    if (effective != typed.toUpper())
        setWindowTitle(baseCaption() + QStringLiteral(" [") + m_qel->user_info().toUpper() +
                       QStringLiteral("] as ") + effective);
    m_qel->setVisible(true);
}

void QEL_Mgr::QEL1_LoggedOut()
{
    if (m_db)
        m_db->Disconnect();
    ProgramEnd::now();
}

// After a refused log-in m_db exists without a connection, so Disconnect is called in that state
// too.
void QEL_Mgr::Bt_exit_Click()
{
    if (m_db)
        m_db->Disconnect();
    ProgramEnd::now();
}

// Closing the window by its frame passes through neither Exit nor the workspace's log-out, so the
// connection is dropped here as well.
void QEL_Mgr::closeEvent(QCloseEvent* event)
{
    if (m_db)
        m_db->Disconnect();
    event->accept();
}
