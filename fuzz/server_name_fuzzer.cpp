// Whatever the text, a server name is refused or gives a host made of letters, digits, dots,
// hyphens and colons only and a port from 1 to 65535, which written back as pg:HOST,PORT read the
// same: nothing of the text reaches the server library but a host and a port. A refusal shows no
// more of the name than its leading host and port: after the first character that no host or port
// holds (where a password would stand) the text could be anything else and the refusal would read
// the same.
//
// Input: the server name (UTF-8), as config.ini or the command line holds it.

#include "platform/db/PostgresDialect.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& input)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n", what, input.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<PostgresDialect::Address> address = PostgresDialect::parseServerName(input, &error);
    if (!address) {
        if (error.isEmpty())
            fault("a refusal without a reason", input);
        qsizetype cut = 0;
        while (cut < input.size() &&
               (input[cut].isLetterOrNumber() || QStringLiteral(".:-,").contains(input[cut])))
            ++cut;
        if (cut + 1 < input.size()) {
            const QString masked = input.left(cut + 1) + QString(input.size() - cut - 1, QLatin1Char('#'));
            QString maskedError;
            PostgresDialect::parseServerName(masked, &maskedError);
            if (maskedError != error)
                fault("a refusal that tells of what follows the host and port", input);
        }
        return 0;
    }
    if (!PostgresDialect::isServerName(input))
        fault("a name read as a server's that does not say pg:", input);
    if (address->host.isEmpty() || address->port < 1 || address->port > 65535)
        fault("an empty host or a port out of range", input);
    for (QChar c : address->host) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') ||
              c == QLatin1Char('-') || c == QLatin1Char(':')))
            fault("a host with a character no host name or address has", input);
    }
    const QString again = QStringLiteral("pg:%1,%2").arg(address->host).arg(address->port);
    const std::optional<PostgresDialect::Address> reread = PostgresDialect::parseServerName(again, &error);
    if (!reread || reread->host != address->host || reread->port != address->port)
        fault("the host and port written back read otherwise", input);
    return 0;
}
