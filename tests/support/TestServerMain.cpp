// kel_test_server start|stop [STATEFILE]: the throwaway server of a test run (see TestServer.h).
#include "TestServer.h"

#include <QCoreApplication>
#include <cstdio>

// The exit code tells the caller what happened: 0 for done, 1 when starting or stopping failed,
// with the reason on stderr, and 2 for a wrong call.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so two means a command alone and three a command
    // with its state file.
    if (args.size() < 2 || args.size() > 3 ||
        (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop"))) {
        std::fputs("usage: kel_test_server start|stop [STATEFILE]\n", stderr);
        return 2;
    }
    const QString state = args.size() == 3 ? args[2] : TestServer::stateFile();
    QString error;
    const bool ok = args[1] == QLatin1String("start") ? TestServer::start(state, &error)
                                                      : TestServer::stop(state, &error);
    if (!ok) {
        std::fprintf(stderr, "kel_test_server: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
