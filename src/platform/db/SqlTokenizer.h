#pragma once

#include "platform/db/SqlToken.h"

#include <optional>

// Splits statement text into tokens. It knows string literals ('' doubling, N'...'), quoted and
// bracketed identifiers and both comment forms, so that nothing inside them is ever taken for a
// keyword or a statement separator. A literal, quoted name or block comment that is not closed
// runs to the end of the text and is marked as not terminated.
class SqlTokenizer
{
public:
    static SqlTokens tokenize(const QString& text);
    // The tokens written back as text.
    static QString join(const SqlTokens& tokens, size_t from = 0, size_t to = size_t(-1));
    // The tokens of each statement, split at every ";" outside literals and comments; statements
    // of spaces and comments only are left out.
    static std::vector<SqlTokens> statements(const QString& text);
    // Indexes of the tokens in [from, to) that are neither blanks nor comments.
    static std::vector<size_t> significant(const SqlTokens& tokens, size_t from = 0, size_t to = size_t(-1));
    // Why the tokens cannot make a statement (a literal, name or comment not closed); nullopt when they can.
    static std::optional<QString> incomplete(const SqlTokens& tokens);
};
