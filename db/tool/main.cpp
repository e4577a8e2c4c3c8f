// keldb: creates a database file from the db/ folders and sets logins.
//   keldb create --source DIR [--demo] [--replace] FILE
//   keldb login FILE USER (--password-stdin | --password-file F)
//   keldb keygen SECRETKEYFILE
//   keldb publish-updater FILE UPDATERFILE --key-file SECRETKEYFILE
// A password is never taken from the command line, where other users could read it.
#include "DatabaseBuilder.h"
#include "PublishUpdaterCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: keldb create --source DIR [--demo] [--replace] FILE\n"
               "       keldb login FILE USER (--password-stdin | --password-file F)\n"
               "       keldb keygen SECRETKEYFILE\n"
               "       keldb publish-updater FILE UPDATERFILE --key-file SECRETKEYFILE\n",
               stderr);
    return 2;
}

int failWith(const QString& text)
{
    std::fprintf(stderr, "keldb: %s\n", text.toLocal8Bit().constData());
    return 1;
}

// The first line of a password source, without its line end.
QString firstLine(QIODevice& device)
{
    QByteArray line = device.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

int create(const QStringList& args)
{
    QString source, file;
    bool demo = false, replace = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--source") && i + 1 < args.size())
            source = args[++i];
        else if (args[i] == QLatin1String("--demo"))
            demo = true;
        else if (args[i] == QLatin1String("--replace"))
            replace = true;
        else if (!args[i].startsWith(QLatin1String("--")) && file.isEmpty())
            file = args[i];
        else
            return usage();
    }
    if (source.isEmpty() || file.isEmpty())
        return usage();
    DatabaseBuilder builder(source);
    builder.setDemo(demo);
    if (!builder.create(file, replace))
        return failWith(builder.errorText());
    return 0;
}

int login(const QStringList& args)
{
    QString file, user, passwordFile;
    bool fromStdin = false;
    DatabaseBuilder::HashCost cost = DatabaseBuilder::HashCost::Interactive;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--password-stdin"))
            fromStdin = true;
        else if (args[i] == QLatin1String("--password-file") && i + 1 < args.size())
            passwordFile = args[++i];
        else if (args[i] == QLatin1String("--fixture-cost")) // cheap hashes for test databases only
            cost = DatabaseBuilder::HashCost::Fixture;
        else if (args[i].startsWith(QLatin1String("--")))
            return usage();
        else if (file.isEmpty())
            file = args[i];
        else if (user.isEmpty())
            user = args[i];
        else
            return usage();
    }
    if (file.isEmpty() || user.isEmpty() || fromStdin == !passwordFile.isEmpty())
        return usage();
    QString password;
    if (fromStdin) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read the password from standard input"));
        password = firstLine(in);
    } else {
        QFile in(passwordFile);
        if (!in.open(QIODevice::ReadOnly))
            return failWith(QStringLiteral("cannot read %1").arg(passwordFile));
        password = firstLine(in);
    }
    QString error;
    if (!DatabaseBuilder::setLogin(file, user, password, cost, &error))
        return failWith(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("create"))
        return create(args);
    if (command == QLatin1String("login"))
        return login(args);
    if (command == QLatin1String("publish-updater"))
        return publishUpdaterCommand(args);
    if (command == QLatin1String("keygen"))
        return keygenCommand(args);
    return usage();
}
