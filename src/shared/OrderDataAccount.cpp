/*
 * Turns a small settings file into an account object that tells whether credentials were found,
 * are absent or were refused. read() opens the path, checks the open descriptor, collects the
 * bytes up to a limit and hands them to parse(), which works on the text alone. Failures come back
 * as a Refused object with a reason, and read() puts the path in front of the reasons parse()
 * gives. defaultPath() builds a path from the build setting without looking whether the file
 * exists.
 */
#include "shared/OrderDataAccount.h"

#include "KelConfig.h"
#include "platform/error/ScopeGuard.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString OrderDataAccount::defaultPath()
{
    const QString setting = QString::fromUtf8(KEL_ORDER_DATA_ACCOUNT_FILE);
    // An empty setting goes back as it is, and read() takes that as no account; joined to the
    // folder it would name the configuration folder itself.
    if (setting.isEmpty() || QDir::isAbsolutePath(setting))
        return setting;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           setting;
}

OrderDataAccount OrderDataAccount::refused(const QString& reason)
{
    OrderDataAccount account;
    account.m_state = State::Refused;
    account.m_reason = reason;
    return account;
}

OrderDataAccount OrderDataAccount::parse(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes an error instead of a remainder
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return refused(QStringLiteral("it is not UTF-8 text"));

    QString user;
    QString password;
    bool userSeen = false;
    bool passwordSeen = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The trimmed copy serves to spot blank and comment lines; the value is cut from the
        // untrimmed line, so spaces in a password survive.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // The first "=" splits the line: "Password=a=b" gives the name "Password" and the value
        // "a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString number = QString::number(i + 1);
        if (equals < 0)
            return refused(QStringLiteral("line %1 is not a name=value line").arg(number));
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        bool* seen = nullptr;
        QString* target = nullptr;
        if (name.compare(QLatin1String("User"), Qt::CaseInsensitive) == 0) {
            seen = &userSeen;
            target = &user;
        } else if (name.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            seen = &passwordSeen;
            target = &password;
        } else {
            return refused(QStringLiteral("line %1 names neither User nor Password").arg(number));
        }
        // The flags, not the texts, tell a repeat, so "User=" followed by "User=x" is refused too.
        if (*seen)
            return refused(QStringLiteral("line %1 gives %2 a second time").arg(number, name));
        *seen = true;
        *target = value;
    }
    // An empty user with no password counts as no account, the same result as a missing file.
    if (user.isEmpty()) {
        if (!password.isEmpty())
            return refused(QStringLiteral("it gives a password without a user"));
        return {};
    }
    OrderDataAccount account;
    account.m_state = State::Read;
    account.m_user = user;
    account.m_password = password;
    return account;
}

OrderDataAccount OrderDataAccount::read(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString prefix =
        QStringLiteral("The order-data account file %1 is not used: ").arg(QDir::toNativeSeparators(path));
    // Not blocking, so that a pipe in the file's place cannot hold the screen.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return refused(prefix + qt_error_string(errno));
    }
    ScopeGuard closeFile([fd] { ::close(fd); });

    struct stat facts
    {
    };
    if (::fstat(fd, &facts) != 0)
        return refused(prefix + qt_error_string(errno));
    if (!S_ISREG(facts.st_mode))
        return refused(prefix + QStringLiteral("it is not a regular file"));
    if (facts.st_uid != ::geteuid())
        return refused(prefix + QStringLiteral("it belongs to another user"));
    // Mode 0640 leaves 040 after the mask and is refused; 0600 and 0400 leave 0 and pass.
    if ((facts.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return refused(prefix +
                       QStringLiteral("other users have rights to it; allow only its owner (chmod 600)"));
    if (facts.st_size > MaxFileBytes)
        return refused(prefix + QStringLiteral("it is larger than %1 bytes").arg(MaxFileBytes));

    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(prefix + qt_error_string(errno));
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
        // The size is tested again because the file can grow after fstat. Exactly 65536 bytes
        // still pass, and the excess held is at most one buffer of 4096.
        if (bytes.size() > MaxFileBytes)
            return refused(prefix + QStringLiteral("it is larger than %1 bytes").arg(MaxFileBytes));
    }
    OrderDataAccount account = parse(bytes);
    if (account.m_state == State::Refused)
        account.m_reason = prefix + account.m_reason;
    return account;
}
