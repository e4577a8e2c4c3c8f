#pragma once

#include "platform/db/SqlToken.h"

// Splits statement text into tokens. It knows string literals ('' doubling, N'...'), quoted and
// bracketed identifiers and both comment forms, so that nothing inside them is ever taken for a
// keyword or a statement separator. An unterminated literal or comment runs to the end of the text.
class SqlTokenizer
{
public:
    static SqlTokens tokenize(const QString& text);
    // The tokens written back as text.
    static QString join(const SqlTokens& tokens, size_t from = 0, size_t to = size_t(-1));
};
