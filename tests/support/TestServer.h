#pragma once

#include "LocalServer.h"

// The throwaway server of one test run (a LocalServer): ctest starts it before the first case
// that needs it (a FIXTURES_SETUP test running kel_test_server) and stops it after the last.
// Starting it also makes the template databases every test database is copied from (with and
// without the demo data, from db/) and the tests' logins. The state file tells every test process
// where it is.
class TestServer
{
public:
    using State = LocalServer::State;

    static constexpr const char* DemoTemplate = "kel_template_demo";
    static constexpr const char* EmptyTemplate = "kel_template_empty";
    // The tests' login: on the server a role, in a file a row of Q_Logins.
    static constexpr const char* User = "tester";
    static constexpr const char* Password = "Test-pass'1";
    // The administrator's password, for tools that reach the server over TCP as a site's would.
    static constexpr const char* AdminPassword = "Admin-pass'2";

    // The state file of this build's test runs: KEL_TEST_SERVER_STATE, else the build's default.
    static QString stateFile();
    // The db/ folder the databases are made from: KEL_DB_SOURCE, else the build's own.
    static QString sourceFolder();
    static bool start(const QString& stateFile, QString* error);
    static bool stop(const QString& stateFile, QString* error) { return LocalServer::stop(stateFile, error); }
    static bool halt(const QString& stateFile, QString* error) { return LocalServer::halt(stateFile, error); }
    static bool resume(const QString& stateFile, QString* error)
    {
        return LocalServer::resume(stateFile, error);
    }
    static std::optional<State> read(const QString& stateFile, QString* error);

    static DatabaseBuilder::ServerAdmin admin(const State& state) { return LocalServer::admin(state); }
    static QString serverName(const State& state) { return LocalServer::serverName(state); }
};
