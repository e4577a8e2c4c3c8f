#pragma once

#include "platform/db/SqlToken.h"

// One statement of a request after the dialect rewrite.
struct SqlStatement
{
    enum class Kind
    {
        Sql,
        Begin,
        Commit,
        Rollback,
        Call
    };

    Kind kind = Kind::Sql;
    // Sql: the statement as the engine runs it. Call: the call as written.
    QString text;
    // Call: the procedure name and the tokens of its argument list.
    QString procedure;
    SqlTokens arguments;
};

using SqlStatements = std::vector<SqlStatement>;
