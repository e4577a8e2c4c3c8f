/*
 * Adds to LocalServer what the tests need: the places from the environment, the logins and the
 * template databases. start runs in a fixed order, as the logins and templates are made through
 * the administrator described in the state that the started server leaves behind. Test processes
 * later call read to find that same server.
 */
#include "TestServer.h"

#include <QFileInfo>

#ifndef KEL_TEST_SERVER_STATE_DEFAULT
#define KEL_TEST_SERVER_STATE_DEFAULT "/tmp/kel-test-server.ini"
#endif

QString TestServer::sourceFolder()
{
    // A variable that is set but empty counts as not set.
    const QByteArray env = qgetenv("KEL_DB_SOURCE");
    return env.isEmpty() ? QStringLiteral(KEL_DB_SOURCE_DEFAULT) : QString::fromLocal8Bit(env);
}

QString TestServer::stateFile()
{
    const QByteArray env = qgetenv("KEL_TEST_SERVER_STATE");
    return env.isEmpty() ? QStringLiteral(KEL_TEST_SERVER_STATE_DEFAULT) : QString::fromLocal8Bit(env);
}

std::optional<TestServer::State> TestServer::read(const QString& stateFile, QString* error)
{
    std::optional<State> state = LocalServer::read(stateFile, error);
    // The hint is added to the reason already in error, so error must not be null.
    if (!state)
        *error += QStringLiteral(": run the tests through ctest, or start one with kel_test_server start");
    return state;
}

bool TestServer::start(const QString& stateFile, QString* error)
{
    if (!LocalServer::start(stateFile, error))
        return false;
    // This calls LocalServer's read directly, as the hint about starting a server would make no
    // sense here.
    const std::optional<State> state = LocalServer::read(stateFile, error);
    if (!state)
        return false;
    if (!DatabaseBuilder::setServerLogin(admin(*state), QString::fromLatin1(User),
                                         QString::fromLatin1(Password), error) ||
        !DatabaseBuilder::setServerLogin(admin(*state), state->admin, QString::fromLatin1(AdminPassword),
                                         error))
        return false;
    // TestDatabase copies from these two names, so both must exist before the first server test
    // runs.
    for (const auto& [name, demo] : {std::pair{DemoTemplate, true}, std::pair{EmptyTemplate, false}}) {
        DatabaseBuilder builder(sourceFolder());
        builder.setDemo(demo);
        if (!builder.createOnServer(admin(*state), QString::fromLatin1(name), true)) {
            *error = QStringLiteral("the template %1 cannot be built: %2")
                         .arg(QLatin1String(name), builder.errorText());
            return false;
        }
    }
    return true;
}
