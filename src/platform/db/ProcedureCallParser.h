#pragma once

#include "platform/db/SqlToken.h"
#include "platform/value/Value.h"

#include <optional>

// Reads the argument list of a procedure call: T-SQL literals separated by commas ('text' with
// '' doubling, N'text', whole and decimal numbers with an optional sign, NULL in any case).
// Anything else - a column, an expression, a variable, a literal or comment left open - is
// refused, so no argument is ever executed as SQL.
class ProcedureCallParser
{
public:
    // The arguments in order, or nullopt with the reason in error.
    static std::optional<ValueList> parseArguments(const SqlTokens& tokens, QString* error = nullptr);
    // One literal as written in a procedure declaration's default ("NULL", "'E'", "-1").
    static std::optional<Value> parseLiteral(const SqlTokens& tokens, QString* error = nullptr);
};
