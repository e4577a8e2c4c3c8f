#pragma once

#include "DatabaseBuilder.h"

#include <QString>
#include <optional>

// A throwaway PostgreSQL server for one test run (or one benchmark run): made with initdb in a
// temporary folder of its own, listening on a free port of 127.0.0.1 and on a socket in that
// folder, run as an unprivileged user when the run is root's, and removed when stopped. No system
// service takes part. Starting it also builds the template databases every test database is
// copied from (with and without the demo data, from db/) and the tests' login.
//
// ctest starts one per run (a FIXTURES_SETUP test) and stops it at the end; the state file tells
// every test process where it is.
class TestServer
{
public:
    struct State
    {
        QString folder;
        int port = 0;
        QString admin;
    };

    static constexpr const char* DemoTemplate = "kel_template_demo";
    static constexpr const char* EmptyTemplate = "kel_template_empty";
    // The tests' login: on the server a role, in a file a row of Q_Logins.
    static constexpr const char* User = "tester";
    static constexpr const char* Password = "Test-pass'1";
    // The administrator's password, for tools that reach the server over TCP as a site's would.
    static constexpr const char* AdminPassword = "Admin-pass'2";

    // The state file of this build's test runs: KEL_TEST_SERVER_STATE, else the build's default.
    static QString stateFile();
    static bool start(const QString& stateFile, QString* error);
    static bool stop(const QString& stateFile, QString* error);
    // Stops the server and starts it again on its data (for tests of a server that goes away).
    static bool halt(const QString& stateFile, QString* error);
    static bool resume(const QString& stateFile, QString* error);
    static std::optional<State> read(const QString& stateFile, QString* error);

    // The administrator's way in (trusted, through the socket) and the server name KelDb takes.
    static DatabaseBuilder::ServerAdmin admin(const State& state);
    static QString serverName(const State& state);
};
