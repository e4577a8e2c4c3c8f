/*
 * Works on a request as a list of tokens instead of raw text. The tokens are split into statements
 * at semicolons, the last statement with content is chosen, and its form decides whether it can
 * take a condition. The splice then looks for clause positions inside that range only and rebuilds
 * the request from runs of tokens, so earlier statements and trailing text are carried over. The
 * helpers share nothing but the token list and half-open index ranges.
 */
#include "controls/grid/KelGridRequestFilter.h"

#include "platform/db/SqlTokenizer.h"

namespace {

struct Range
{
    size_t from = 0;
    size_t to = 0; // one past the statement's last token
};

// The statement whose rows a request gives: the last one with anything but blanks and comments.
Range lastStatement(const SqlTokens& tokens)
{
    // Stays empty when the request holds nothing but blanks and comments; filterable then answers
    // false.
    Range found{0, 0};
    size_t start = 0;
    // Runs one step past the last token, so the end of the request closes a statement that has no
    // semicolon. In "SELECT 1; " the part after the semicolon is blank, so the range found before
    // it stands.
    for (size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && !tokens[i].isSymbol(";"))
            continue;
        for (size_t k = start; k < i; ++k) {
            if (!tokens[k].isSpace()) {
                found = {start, i};
                break;
            }
        }
        start = i + 1;
    }
    return found;
}

size_t firstSignificant(const SqlTokens& tokens, const Range& range)
{
    for (size_t i = range.from; i < range.to; ++i)
        if (!tokens[i].isSpace())
            return i;
    return range.to;
}

size_t nextSignificant(const SqlTokens& tokens, size_t i, size_t to)
{
    for (++i; i < to; ++i)
        if (!tokens[i].isSpace())
            return i;
    return to;
}

bool filterable(const SqlTokens& tokens, const Range& range)
{
    const size_t first = firstSignificant(tokens, range);
    if (first >= range.to)
        return false;
    const SqlToken& t = tokens[first];
    if (!(t.isWord("SELECT") || t.isWord("WITH") || t.isSymbol("(")))
        return false;
    // Branches joined at the outer level: a condition spliced into the last one would filter only
    // that branch, so such a request is read unfiltered.
    int depth = 0;
    // Depth is counted from the statement's first word, so a UNION inside a subquery or a
    // parenthesised WITH body does not rule the request out.
    for (size_t i = first; i < range.to; ++i) {
        const SqlToken& k = tokens[i];
        if (k.isSymbol("("))
            ++depth;
        else if (k.isSymbol(")"))
            --depth;
        else if (depth == 0 && (k.isWord("UNION") || k.isWord("EXCEPT") || k.isWord("INTERSECT")))
            return false;
    }
    return true;
}

} // namespace

bool KelGridRequestFilter::isFilterable(const QString& request)
{
    const SqlTokens tokens = SqlTokenizer::tokenize(request);
    return filterable(tokens, lastStatement(tokens));
}

QString KelGridRequestFilter::splice(const QString& request, const QString& conditions)
{
    if (conditions.trimmed().isEmpty())
        return request;
    const SqlTokens tokens = SqlTokenizer::tokenize(request);
    const Range statement = lastStatement(tokens);
    if (!filterable(tokens, statement))
        return request;

    // The clauses of the outer statement: the first WHERE, GROUP BY and ORDER BY outside parentheses.
    const size_t none = tokens.size();
    size_t where = none;
    size_t group = none;
    size_t order = none;
    // Ends up on the last token that is neither blank nor comment. Inserting right after it keeps
    // the condition ahead of a closing "--" comment, which would otherwise swallow it.
    size_t lastWord = statement.from;
    int depth = 0;
    for (size_t i = statement.from; i < statement.to; ++i) {
        const SqlToken& t = tokens[i];
        if (t.isSpace())
            continue;
        lastWord = i;
        if (t.isSymbol("(")) {
            ++depth;
        } else if (t.isSymbol(")")) {
            --depth;
        } else if (depth == 0) {
            const size_t next = nextSignificant(tokens, i, statement.to);
            // GROUP and ORDER count as clauses only when BY is the next significant token, even
            // with a comment between the two words.
            const bool by = next < statement.to && tokens[next].isWord("BY");
            if (where == none && t.isWord("WHERE"))
                where = i;
            else if (group == none && by && t.isWord("GROUP"))
                group = i;
            else if (order == none && by && t.isWord("ORDER"))
                order = i;
        }
    }
    const size_t insertAt = group != none ? group : (order != none ? order : lastWord + 1);
    // The join below needs the WHERE to lie before the insertion point; one found after it is
    // ignored.
    if (where != none && where > insertAt)
        where = none;

    QString result;
    if (where == none) {
        result = SqlTokenizer::join(tokens, 0, insertAt);
        result += QStringLiteral(" WHERE ") + conditions;
    } else {
        result = SqlTokenizer::join(tokens, 0, where + 1);
        // "WHERE a = 1 OR b = 2" with the condition "c = 3 " becomes "WHERE ( a = 1 OR b = 2) AND
        // c = 3 ". No blank is added after the conditions, so they must end in one when a GROUP BY
        // or ORDER BY follows, as the result of likeCondition does.
        result += QStringLiteral(" (") + SqlTokenizer::join(tokens, where + 1, insertAt);
        result += QStringLiteral(") AND ") + conditions;
    }
    result += SqlTokenizer::join(tokens, insertAt);
    return result;
}

QString KelGridRequestFilter::likeCondition(const QString& fieldName, const QString& text, Match match)
{
    QString pattern = text;
    // Doubled before the outer quotes are added, so that those stay single: "it's" with BeginsWith
    // gives 'it''s%'.
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    switch (match) {
    case BeginsWith:
        pattern = QLatin1Char('\'') + pattern + QStringLiteral("%'");
        break;
    case Contains:
        pattern = QStringLiteral("'%") + pattern + QStringLiteral("%'");
        break;
    default:
        pattern = QStringLiteral("'%") + pattern + QLatin1Char('\'');
        break;
    }
    return fieldName + QStringLiteral(" LIKE ") + pattern + QLatin1Char(' ');
}
