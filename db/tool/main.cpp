// keldb: creates a database from the db/ folders, as a file or on a server, and sets logins.
//   keldb create --source DIR [--demo] [--replace] FILE
//   keldb create --source DIR [--demo] [--replace] --server pg:HOST[,PORT] --database NAME [--admin ROLE]
//   keldb login FILE USER (--password-stdin | --password-file F)
//   keldb login --server pg:HOST[,PORT] [--admin ROLE] USER (--password-stdin | --password-file F)
//   keldb demo-server --source DIR [--folder DIR] [--reset] [-- PROGRAM [ARGUMENTS]]
//   keldb keygen SECRETKEYFILE
//   keldb publish-updater FILE UPDATERFILE --key-file SECRETKEYFILE
// A password is never taken from the command line, where other users could read it; the server
// administrator's comes from the server library's own sources (PGPASSWORD, ~/.pgpass).
#include "DatabaseBuilder.h"
#include "PublishUpdaterCommand.h"
#include "platform/db/PostgresDialect.h"

#include "KelConfig.h"
#include "LocalServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// Exit codes: what failed is the work, or the command line.
constexpr int Failed = 1;
constexpr int BadArguments = 2;

void print(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

int failWith(const QString& text)
{
    print(stderr, QStringLiteral("keldb: %1\n").arg(text));
    return Failed;
}

// The first line of a password source, without its line end.
QString firstLine(QIODevice& device)
{
    QByteArray line = device.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// One command: its options and positional arguments are declared on the parser, then run reads them.
struct Command
{
    const char* name;
    const char* summary;
    std::function<void(QCommandLineParser&)> declare;
    // The positional arguments the command takes, in order, as the help names them.
    QStringList positional;
    // How many it takes with the options given (with --server: no FILE).
    std::function<int(const QCommandLineParser&)> count;
    // The exit code; -1 with the reason in problem when the options do not make a call.
    std::function<int(const QCommandLineParser&, const QStringList&, QString* problem)> run;
};

const QCommandLineOption sourceOption(QStringLiteral("source"),
                                      QStringLiteral("The db/ folder to build from."), QStringLiteral("DIR"));
const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Add the demo data."));
const QCommandLineOption replaceOption(QStringLiteral("replace"),
                                       QStringLiteral("Replace an existing file."));
const QCommandLineOption
    stdinOption(QStringLiteral("password-stdin"),
                QStringLiteral("Read the password from the first line of standard input."));
const QCommandLineOption passwordFileOption(QStringLiteral("password-file"),
                                            QStringLiteral("Read the password from the first line of FILE."),
                                            QStringLiteral("FILE"));
// Cheap hashes, for test databases only; kept out of the help text.
const QCommandLineOption fixtureCostOption(QStringLiteral("fixture-cost"), QString());
const QCommandLineOption
    serverOption(QStringLiteral("server"),
                 QStringLiteral("On the server pg:HOST or pg:HOST,PORT in place of a file."),
                 QStringLiteral("SERVER"));
const QCommandLineOption databaseOption(QStringLiteral("database"),
                                        QStringLiteral("The name of the database on the server."),
                                        QStringLiteral("NAME"));
const QCommandLineOption
    adminOption(QStringLiteral("admin"),
                QStringLiteral("The server role to work as (its password from PGPASSWORD or "
                               "~/.pgpass); the server library's default when not given."),
                QStringLiteral("ROLE"));
const QCommandLineOption folderOption(QStringLiteral("folder"),
                                      QStringLiteral("The folder the demo server keeps its data in."),
                                      QStringLiteral("DIR"));
const QCommandLineOption resetOption(QStringLiteral("reset"),
                                     QStringLiteral("Make the demo database anew, losing what was entered."));
const QCommandLineOption keyFileOption(QStringLiteral("key-file"),
                                       QStringLiteral("The secret key (hex) that signs the updater."),
                                       QStringLiteral("SECRETKEYFILE"));

int takes(const QCommandLineParser& parser, int withFile)
{
    return parser.isSet(serverOption) ? withFile - 1 : withFile;
}

// The administrator's way into the server --server names; nullopt, with the reason, for a name
// that is not a host name or address and a port.
std::optional<DatabaseBuilder::ServerAdmin> serverAdmin(const QCommandLineParser& parser, QString* problem)
{
    const std::optional<PostgresDialect::Address> address =
        PostgresDialect::parseServerName(parser.value(serverOption), problem);
    if (!address)
        return std::nullopt;
    return DatabaseBuilder::ServerAdmin{address->host, address->port, parser.value(adminOption)};
}

int create(const QCommandLineParser& parser, const QStringList& args, QString* problem)
{
    if (!parser.isSet(sourceOption)) {
        *problem = QStringLiteral("create needs --source DIR");
        return -1;
    }
    DatabaseBuilder builder(parser.value(sourceOption));
    builder.setDemo(parser.isSet(demoOption));
    if (!parser.isSet(serverOption)) {
        if (!builder.create(args[0], parser.isSet(replaceOption)))
            return failWith(builder.errorText());
        return 0;
    }
    if (!parser.isSet(databaseOption)) {
        *problem = QStringLiteral("create on a server needs --database NAME");
        return -1;
    }
    const std::optional<DatabaseBuilder::ServerAdmin> admin = serverAdmin(parser, problem);
    if (!admin)
        return -1;
    if (!builder.createOnServer(*admin, parser.value(databaseOption), parser.isSet(replaceOption)))
        return failWith(builder.errorText());
    return 0;
}

int login(const QCommandLineParser& parser, const QStringList& args, QString* problem)
{
    const bool fromStdin = parser.isSet(stdinOption);
    if (fromStdin == parser.isSet(passwordFileOption)) {
        *problem =
            QStringLiteral("login takes the password from --password-stdin or --password-file, one of them");
        return -1;
    }
    QString password;
    if (fromStdin) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read the password from standard input"));
        password = firstLine(in);
    } else {
        QFile in(parser.value(passwordFileOption));
        if (!in.open(QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read %1").arg(in.fileName()));
        password = firstLine(in);
    }
    const DatabaseBuilder::HashCost cost = parser.isSet(fixtureCostOption)
                                               ? DatabaseBuilder::HashCost::Fixture
                                               : DatabaseBuilder::HashCost::Interactive;
    QString error;
    if (parser.isSet(serverOption)) {
        const std::optional<DatabaseBuilder::ServerAdmin> admin = serverAdmin(parser, problem);
        if (!admin)
            return -1;
        if (!DatabaseBuilder::setServerLogin(*admin, args[0], password, &error))
            return failWith(error);
        return 0;
    }
    if (!DatabaseBuilder::setLogin(args[0], args[1], password, cost, &error))
        return failWith(error);
    return 0;
}

// Where the demo server keeps its data: the user's own data folder, or for root, whose home the
// server's unprivileged user cannot enter, a folder beside the embedded engine's data root.
QString defaultDemoFolder()
{
    if (geteuid() == 0)
        return QFileInfo(QStringLiteral(KEL_DATA_ROOT)).absolutePath() + QStringLiteral("/pg-demo");
    return QDir::homePath() + QStringLiteral("/.local/share/kel_apps/pg-demo");
}

// The demo on a server of its own: the server started in a folder that keeps its data, the demo
// database made there when it is missing (or with --reset), the program connected to it, and the
// server stopped when the program ends (or, without a program, when Enter is pressed).
int demoServer(const QCommandLineParser& parser, const QStringList& program, QString* problem)
{
    if (!parser.isSet(sourceOption)) {
        *problem = QStringLiteral("demo-server needs --source DIR");
        return -1;
    }
    const QString folder =
        parser.isSet(folderOption) ? QDir(parser.value(folderOption)).absolutePath() : defaultDemoFolder();
    const QString stateFile = folder + QStringLiteral(".state.ini");
    // A demo made by this run goes again whole when it cannot be finished; one kept from an
    // earlier run keeps its data.
    const bool kept = QFileInfo::exists(folder + QStringLiteral("/data/PG_VERSION"));
    QString made;
    for (QString at = folder; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath())
        made = at;
    QString error;
    if (!LocalServer::start(stateFile, &error, folder))
        return failWith(error);
    const auto giveUp = [&](const QString& why) {
        QString ignored;
        LocalServer::stop(stateFile, &ignored);
        if (!made.isEmpty()) {
            QDir(made).removeRecursively();
        } else if (!kept) {
            QDir(folder + QStringLiteral("/data")).removeRecursively();
            QFile::remove(folder + QStringLiteral("/server.log"));
        }
        return failWith(why);
    };
    const std::optional<LocalServer::State> state = LocalServer::read(stateFile, &error);
    if (!state)
        return giveUp(error);
    const QString database = QStringLiteral("samples");
    bool exists = false;
    if (!DatabaseBuilder::existsOnServer(LocalServer::admin(*state), database, &exists, &error))
        return giveUp(error);
    if (!exists || parser.isSet(resetOption)) {
        DatabaseBuilder builder(parser.value(sourceOption));
        builder.setDemo(true);
        if (!builder.createOnServer(LocalServer::admin(*state), database, true) ||
            !DatabaseBuilder::setServerLogin(LocalServer::admin(*state), QStringLiteral("demo"),
                                             QStringLiteral("demo"), &error))
            return giveUp(error.isEmpty() ? builder.errorText() : error);
    }
    const QString word = QStringLiteral("DB=%1:%2").arg(LocalServer::serverName(*state), database);
    QTextStream out(stdout);
    out << "Demo server in " << folder
        << (exists && !parser.isSet(resetOption) ? " (its database kept)" : " (a new database)")
        << "\nServer " << LocalServer::serverName(*state) << ", database " << database
        << ", login demo, password demo\nCommand line word: " << word << Qt::endl;
    int result = 0;
    if (program.isEmpty()) {
        out << "Press Enter to stop the server." << Qt::endl;
        QTextStream(stdin).readLine();
    } else {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(program.first(), program.mid(1) + QStringList{word});
        if (!run.waitForStarted())
            error = QStringLiteral("cannot start %1: %2").arg(program.first(), run.errorString());
        else
            run.waitForFinished(-1);
        result = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
    }
    QString stopped;
    if (!LocalServer::stop(stateFile, &stopped))
        return failWith(stopped);
    return error.isEmpty() ? result : failWith(error);
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> list = {
        {"create",
         "Create a database from the db/ folders: a file, or with --server a database on a server.",
         [](QCommandLineParser& p) {
             p.addOptions(
                 {sourceOption, demoOption, replaceOption, serverOption, databaseOption, adminOption});
         },
         {QStringLiteral("[FILE]")},
         [](const QCommandLineParser& p) { return takes(p, 1); },
         create},
        {"login",
         "Add a login to a database file, or give one a new password; with --server a role of the server.",
         [](QCommandLineParser& p) {
             QCommandLineOption hidden = fixtureCostOption;
             hidden.setFlags(QCommandLineOption::HiddenFromHelp);
             p.addOptions({stdinOption, passwordFileOption, serverOption, adminOption, hidden});
         },
         {QStringLiteral("[FILE]"), QStringLiteral("USER")},
         [](const QCommandLineParser& p) { return takes(p, 2); },
         login},
        {"demo-server",
         "Start a local server with the demo database, then the program connected to it.",
         [](QCommandLineParser& p) {
             p.addOptions({sourceOption, folderOption, resetOption});
         },
         {QStringLiteral("[-- PROGRAM [ARGUMENTS]]")},
         [](const QCommandLineParser& p) { return int(p.positionalArguments().size()); },
         demoServer},
        {"keygen",
         "Make a key pair for signing updaters; prints the public key.",
         [](QCommandLineParser&) {},
         {QStringLiteral("SECRETKEYFILE")},
         [](const QCommandLineParser&) { return 1; },
         [](const QCommandLineParser&, const QStringList& args, QString*) { return keygenCommand(args[0]); }},
        {"publish-updater",
         "Store a signed updater in a database file.",
         [](QCommandLineParser& p) { p.addOption(keyFileOption); },
         {QStringLiteral("FILE"), QStringLiteral("UPDATERFILE")},
         [](const QCommandLineParser&) { return 2; },
         [](const QCommandLineParser& p, const QStringList& args, QString* problem) {
             if (p.isSet(keyFileOption))
                 return publishUpdaterCommand(args[0], args[1], p.value(keyFileOption));
             *problem = QStringLiteral("publish-updater needs --key-file SECRETKEYFILE");
             return -1;
         }},
    };
    return list;
}

QString overview()
{
    QString text = QStringLiteral("Usage: keldb COMMAND [options] [arguments]\n\nCommands:\n");
    for (const Command& c : commands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(c.name), -16)
                    .arg(QString::fromLatin1(c.summary));
    text +=
        QStringLiteral("\n\"keldb COMMAND --help\" tells a command's options. A password is never taken from "
                       "the command line.\n");
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("keldb"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        print(stderr, overview());
        return BadArguments;
    }
    if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h") ||
        args[1] == QLatin1String("help")) {
        print(stdout, overview());
        return 0;
    }
    const auto command = std::find_if(commands().begin(), commands().end(),
                                      [&](const Command& c) { return args[1] == QLatin1String(c.name); });
    if (command == commands().end()) {
        print(stderr, QStringLiteral("keldb: unknown command \"%1\"\n\n").arg(args[1]) + overview());
        return BadArguments;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->summary));
    const QCommandLineOption help = parser.addHelpOption();
    command->declare(parser);
    for (const QString& name : command->positional)
        parser.addPositionalArgument(name, QString());
    // The command name stands where the parser expects the program name.
    const bool parsed = parser.parse(args.mid(1));
    // The usage line names the program and the command.
    QString helpText = parser.helpText();
    if (const qsizetype at = helpText.indexOf(args[0]); at >= 0)
        helpText.replace(at, args[0].size(), QStringLiteral("keldb ") + args[1]);
    if (parsed && parser.isSet(help)) {
        print(stdout, helpText);
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    QString problem = parsed ? QString() : parser.errorText();
    if (problem.isEmpty() && positional.size() != command->count(parser))
        problem = QStringLiteral("%1 takes %2 argument(s) here: %3")
                      .arg(QString::fromLatin1(command->name))
                      .arg(command->count(parser))
                      .arg(command->positional.join(QLatin1Char(' ')));
    const int result = problem.isEmpty() ? command->run(parser, positional, &problem) : -1;
    if (result >= 0)
        return result;
    print(stderr, QStringLiteral("keldb: %1\n\n").arg(problem) + helpText);
    return BadArguments;
}
