/*
 * Starts, stops, pauses and resumes a private PostgreSQL server by running initdb and pg_ctl as
 * child processes. No object holds state: start records the folder, port and administrator in an
 * INI state file, and stop, halt and resume read that file to find the server. start must
 * therefore come first. stop removes the state file, while halt leaves it and the data in place
 * for resume. The tools go through runTool, which switches to another user when the caller is
 * root.
 */
#include "LocalServer.h"

#include "platform/error/ScopeGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#ifndef KEL_PG_BINDIR
#define KEL_PG_BINDIR "/usr/lib/postgresql/15/bin"
#endif

namespace {

// The user the server runs as: the caller, or an unprivileged one when the caller is root
// (the server refuses to run as root).
std::optional<passwd> serverUser()
{
    // No value means that the tools start directly as the caller. That holds for an ordinary user,
    // and also for root when neither account below exists.
    if (geteuid() != 0)
        return std::nullopt;
    for (const char* name : {"postgres", "nobody"}) {
        // The copied struct still points to strings that getpwnam owns, so pw_name has to be used
        // before a later lookup overwrites them.
        if (const passwd* user = getpwnam(name))
            return *user;
    }
    return std::nullopt;
}

// True when the user can enter and write the folder, every folder above it included.
bool reachable(const passwd& user, const QString& folder)
{
    // The test runs as that user, because root's own rights say nothing about what the user may
    // do. A probe that cannot start or takes longer than 30 seconds counts as not reachable.
    QProcess probe;
    probe.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), QString::fromLocal8Bit(user.pw_name), QStringLiteral("--"),
                 QStringLiteral("test"), QStringLiteral("-w"), folder, QStringLiteral("-a"),
                 QStringLiteral("-x"), folder});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

bool runTool(const QString& tool, const QStringList& args, const QString& folder, QString* error,
             int timeoutMs = 120000)
{
    QProcess process;
    // The child begins in the server's folder, since the other user may have no right to enter the
    // caller's current one.
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStringLiteral(KEL_PG_BINDIR "/") + tool;
    if (const std::optional<passwd> user = serverUser())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QString::fromLocal8Bit(user->pw_name),
                                  QStringLiteral("--"), program} +
                          args);
    else
        process.start(program, args);
    // The merged channels put both normal and error output into the message. All three texts are
    // filled in at one pass, so a %1 inside the tool's output stays as it is.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2 %3")
                     .arg(tool, process.errorString(), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

// A port of 127.0.0.1 that no one listens on now.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    // The zeroed address asks for port 0, which makes the kernel pick a free one; getsockname then
    // tells which. The number comes in network byte order: 54321 reads as 12756 on a little-endian
    // machine until ntohs turns it round. A failure gives 0.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// Serves both start and resume, so a resumed server gets the port in its state file again. With
// -w, pg_ctl returns only once the server is ready or 60 seconds have passed, which stays below
// runTool's own limit of 120.
bool runServer(const LocalServer::State& state, QString* error)
{
    // Durability is of no use to a throwaway server; without it making databases is quick.
    const QString options =
        QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                       "-c synchronous_commit=off -c full_page_writes=off -c max_connections=300")
            .arg(state.port)
            .arg(state.folder);
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), state.folder + QStringLiteral("/data"), QStringLiteral("-l"),
                    state.folder + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                    QStringLiteral("60"), QStringLiteral("-o"), options, QStringLiteral("start")},
                   state.folder, error);
}

// The mode decides what is left on disk: "fast" drops the clients and shuts down in order,
// "immediate" quits without that and leaves recovery to the next start.
bool stopServer(const LocalServer::State& state, const QString& mode, QString* error)
{
    return runTool(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), state.folder + QStringLiteral("/data"), QStringLiteral("-m"), mode,
                    QStringLiteral("-w"), QStringLiteral("stop")},
                   state.folder, error);
}

} // namespace

DatabaseBuilder::ServerAdmin LocalServer::admin(const State& state)
{
    return {state.folder, state.port, state.admin};
}

QString LocalServer::serverName(const State& state)
{
    return QStringLiteral("pg:127.0.0.1,%1").arg(state.port);
}

std::optional<LocalServer::State> LocalServer::read(const QString& stateFile, QString* error)
{
    if (!QFileInfo::exists(stateFile)) {
        *error = QStringLiteral("no server is running (%1 is missing)").arg(stateFile);
        return std::nullopt;
    }
    const QSettings settings(stateFile, QSettings::IniFormat);
    State state;
    state.folder = settings.value(QStringLiteral("folder")).toString();
    state.port = settings.value(QStringLiteral("port")).toInt();
    state.admin = settings.value(QStringLiteral("admin")).toString();
    // A missing or unreadable port becomes 0 and is refused here. Passing this check does not show
    // that the server is up, only that the file describes one.
    if (state.folder.isEmpty() || state.port <= 0) {
        *error = QStringLiteral("%1 does not describe a server").arg(stateFile);
        return std::nullopt;
    }
    return state;
}

bool LocalServer::start(const QString& stateFile, QString* error, const QString& keepFolder)
{
    QString ignored;
    // An earlier server under the same state file goes first. Its failure to stop is ignored,
    // because it may have died already and must not block the new one.
    if (QFileInfo::exists(stateFile))
        stop(stateFile, &ignored);
    State state{keepFolder, freePort(), QString::fromLatin1(Admin)};
    if (keepFolder.isEmpty()) {
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/kel-pg-XXXXXX"));
        if (!made.isValid()) {
            *error = QStringLiteral("cannot make a folder for the server");
            return false;
        }
        // Without this the folder would vanish at the end of the block, when the QTemporaryDir is
        // destroyed.
        made.setAutoRemove(false);
        state.folder = made.path();
    }
    // The outermost folder this call makes: it goes again, with all inside it, when the server
    // cannot be made or started, so that a failure leaves nothing behind.
    QString made = keepFolder.isEmpty() ? state.folder : QString();
    if (!keepFolder.isEmpty()) {
        // Climbs until a folder exists, keeping the last one that did not. With only /srv present,
        // /srv/a/b sets made to /srv/a/b and then to /srv/a. If the folder exists already, made
        // stays empty and a failure removes nothing.
        for (QString at = QDir::cleanPath(QDir(keepFolder).absolutePath()); !QFileInfo::exists(at);
             at = QFileInfo(at).absolutePath())
            made = at;
        if (!QDir().mkpath(keepFolder)) {
            *error = QStringLiteral("cannot make the folder %1").arg(keepFolder);
            if (!made.isEmpty())
                QDir(made).removeRecursively();
            return false;
        }
    }
    // Covers every return from here to the dismiss below, which comes only after the server has
    // started.
    ScopeGuard removeFolder([&] {
        if (!made.isEmpty())
            QDir(made).removeRecursively();
    });
    const std::optional<passwd> user = serverUser();
    // Must precede initdb, which runs as this user and creates the data folder inside.
    if (user && ::chown(QFile::encodeName(state.folder).constData(), user->pw_uid, user->pw_gid) != 0) {
        *error = QStringLiteral("cannot hand %1 to the server's user").arg(state.folder);
        return false;
    }
    // A folder under a home that only its owner may enter (root's) cannot hold the server.
    if (user && !reachable(*user, state.folder)) {
        *error =
            QStringLiteral("the server runs as the user %1, who cannot enter %2; give a folder that user can "
                           "reach (--folder)")
                .arg(QString::fromLocal8Bit(user->pw_name), state.folder);
        return false;
    }
    const QString data = state.folder + QStringLiteral("/data");
    // Trusted through the socket, which only this machine reaches; SCRAM for logins over TCP.
    if (!QFileInfo::exists(data + QStringLiteral("/PG_VERSION")) &&
        !runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), state.admin,
                  QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--encoding=UTF8"),
                  QStringLiteral("--no-sync")},
                 state.folder, error))
        return false;
    if (!runServer(state, error))
        return false;
    removeFolder.dismiss();
    // Written last, since other processes take this file as the sign of a server. "kept" is not
    // part of State; stop alone reads it, to decide whether the folder survives.
    QSettings settings(stateFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("folder"), state.folder);
    settings.setValue(QStringLiteral("port"), state.port);
    settings.setValue(QStringLiteral("admin"), state.admin);
    settings.setValue(QStringLiteral("kept"), !keepFolder.isEmpty());
    settings.sync();
    return true;
}

bool LocalServer::stop(const QString& stateFile, QString* error)
{
    const std::optional<State> state = read(stateFile, error);
    if (!state)
        return false;
    QString why;
    const QSettings settings(stateFile, QSettings::IniFormat);
    const bool kept = settings.value(QStringLiteral("kept")).toBool();
    // A kept folder needs an orderly shutdown for its next start, while a temporary one is about
    // to be deleted. The reason for a failure waits in why until the folder and the state file
    // have been dealt with.
    const bool stopped =
        stopServer(*state, kept ? QStringLiteral("fast") : QStringLiteral("immediate"), &why);
    if (!kept)
        QDir(state->folder).removeRecursively();
    QFile::remove(stateFile);
    if (!stopped)
        *error = why;
    return stopped;
}

// Uses "fast" whether or not the folder is kept, because resume will start from the same data.
bool LocalServer::halt(const QString& stateFile, QString* error)
{
    const std::optional<State> state = read(stateFile, error);
    return state && stopServer(*state, QStringLiteral("fast"), error);
}

bool LocalServer::resume(const QString& stateFile, QString* error)
{
    const std::optional<State> state = read(stateFile, error);
    return state && runServer(*state, error);
}
