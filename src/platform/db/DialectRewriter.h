#pragma once

#include "platform/db/SqlStatement.h"

// Turns a request written in the server's dialect into statements every engine runs:
// the request is split on ";", transaction statements (BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [name])
// and procedure calls (EXEC, EXECUTE or a bare procedure name) are set apart for the engine to
// handle, and the rest is rewritten token by token: SELECT TOP n becomes a LIMIT, N'...' a plain
// literal, ISNULL( a COALESCE(, @@ROWCOUNT the parameter RowCountParameter that the engine binds,
// and the owner prefix dbo. is dropped. Where it drops or changes a token, the
// tokens on either side stay apart, so the text left never reads as other tokens ("2-dbo.-1" is "2- -1").
class DialectRewriter
{
public:
    // What @@ROWCOUNT becomes: a parameter every statement is given, the rows the previous INSERT,
    // UPDATE or DELETE of the request or procedure touched.
    static constexpr QLatin1String RowCountParameter{"@kel_rowcount"};

    // The statements of the request; none, with the reason in error, when a literal, quoted name
    // or comment is not closed, a transaction statement holds more than its name, or the text
    // holds a NUL character.
    static SqlStatements rewrite(const QString& request, QString* error = nullptr);
    // The rewrite of one statement's tokens (no splitting, no calls).
    static QString rewriteTokens(const SqlTokens& tokens);
};
