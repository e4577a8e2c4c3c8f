#pragma once

#include "platform/db/SqlToken.h"

// What the targets that compare a statement's tokens before and after a rewrite share.
namespace FuzzTokens {

// The tokens that are neither blanks nor comments.
inline SqlTokens significant(const SqlTokens& tokens)
{
    SqlTokens result;
    for (const SqlToken& t : tokens) {
        if (!t.isSpace())
            result.push_back(t);
    }
    return result;
}

inline bool sameToken(const SqlToken& a, const SqlToken& b)
{
    return a.kind == b.kind && a.text == b.text && a.terminated == b.terminated;
}

} // namespace FuzzTokens
