#pragma once

#include "platform/db/SqlStatement.h"

// Turns a request written in the server's dialect into statements the embedded engine runs:
// the request is split on ";", transaction statements (BEGIN/COMMIT/ROLLBACK TRAN[SACTION] [name])
// and procedure calls (EXEC, EXECUTE or a bare procedure name) are set apart for the engine to
// handle, and the rest is rewritten token by token: SELECT TOP n becomes a LIMIT, N'...' a plain
// literal, and the owner prefix dbo. is dropped.
class DialectRewriter
{
public:
    static SqlStatements rewrite(const QString& request);
    // The rewrite of one statement's tokens (no splitting, no calls).
    static QString rewriteTokens(const SqlTokens& tokens);
};
