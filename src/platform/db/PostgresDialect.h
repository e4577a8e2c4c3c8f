#pragma once

#include "platform/db/DbError.h"
#include "platform/db/SqlToken.h"

#include <QStringList>
#include <optional>
#include <vector>

struct pg_result;
typedef struct pg_result PGresult;

// What the server engine does to a statement of the dialect before the server reads it, and how
// it reads the server's answers, for the engine and for the tool that builds databases there.
class PostgresDialect
{
public:
    // "pg:HOST" or "pg:HOST,PORT" (the server's own host,port form).
    struct Address
    {
        QString host;
        int port = 5432;
    };

    // True for a server name that picks the server engine.
    static bool isServerName(const QString& server);
    // The host and port of a server name; nullopt, with the reason, for anything but a host name
    // or address and a port.
    static std::optional<Address> parseServerName(const QString& server, QString* error);

    // The statement as the server reads it: each @name of parameters (matched without regard to
    // case) becomes $n, n numbering the names in the order the statement first uses them, which
    // used receives as indexes into parameters; with questionMark, a "?" becomes $1; a bracketed
    // or quoted plain name becomes a bare one. With nulls (which parameters are Null), a Null
    // parameter is written NULL, and "@x IS [NOT] NULL" where a condition begins TRUE or FALSE:
    // the server cannot take a parameter's type from a test for Null ("(@x IS NULL OR c = @x)").
    // nullopt, with the reason, for a @name that is not in parameters.
    static std::optional<QString> statementText(const QString& sql, const QStringList& parameters,
                                                bool questionMark, QString* error,
                                                std::vector<int>* used = nullptr,
                                                const std::vector<bool>* nulls = nullptr);
    // The same for a statement tokenized already.
    static std::optional<QString> statementText(const SqlTokens& tokens, const QStringList& parameters,
                                                bool questionMark, QString* error,
                                                std::vector<int>* used = nullptr,
                                                const std::vector<bool>* nulls = nullptr);

    // The server's failure as the native code and text the screens know: SQLSTATE classes mapped
    // to 547, 11, 208, 207, 102, 195, 1205, 1222, 18456, 4060, raise_error's own code, else 50000.
    static DbError failureOf(const PGresult* result, const QString& fallbackText);
    static int nativeCode(const QString& sqlState);
};
