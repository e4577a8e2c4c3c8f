#pragma once

#include "DatabaseBuilder.h"

#include <QString>
#include <optional>

// A PostgreSQL server of this machine that lives in a folder of its own: made with initdb,
// listening on a free port of 127.0.0.1 (logins by SCRAM) and on a socket in that folder (the
// administrator, trusted), run as an unprivileged user when the caller is root, and removed when
// stopped. No system service takes part. A state file tells other processes where it is. The
// tests run on one (a new one per run), the benchmarks and the server demo too.
class LocalServer
{
public:
    struct State
    {
        QString folder;
        int port = 0;
        QString admin;
    };

    // The administrator role the server is made with.
    static constexpr const char* Admin = "kel_admin";

    // A new server in a new temporary folder; with keep, in folder (made anew when it holds no
    // server, started again when it does).
    static bool start(const QString& stateFile, QString* error, const QString& keepFolder = QString());
    static bool stop(const QString& stateFile, QString* error);
    // Stops the server and starts it again on its data.
    static bool halt(const QString& stateFile, QString* error);
    static bool resume(const QString& stateFile, QString* error);
    static std::optional<State> read(const QString& stateFile, QString* error);

    // The administrator's way in (through the socket) and the server name KelDb takes.
    static DatabaseBuilder::ServerAdmin admin(const State& state);
    static QString serverName(const State& state);
};
