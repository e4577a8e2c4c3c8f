#pragma once

#include <QString>

// Adds the grid's filter conditions to a request's text. The clauses are found with the database
// layer's tokenizer in the statement that gives the request's rows, outside parentheses, string
// literals and comments, so a subquery, a quoted "order by" or a commented-out clause is never
// taken for the request's own. Only a query's text can take a condition: a procedure call, whose
// rows come from the procedure's own statements, is left as it is.
class KelGridRequestFilter
{
public:
    enum Match
    {
        BeginsWith = 0,
        Contains = 1,
        EndsWith = 2,
    };

    // True when the statement that gives the request's rows is a query (SELECT or WITH) without
    // branches joined at its outer level (UNION, EXCEPT, INTERSECT), whose conditions would reach
    // only its last branch.
    static bool isFilterable(const QString& request);

    // The request with `conditions` added to the WHERE clause of its outer statement, before its
    // GROUP BY, else its ORDER BY, else after its last word. A WHERE clause of its own is kept in
    // parentheses, so that an OR in it cannot take the conditions into one of its branches. A
    // request that is not filterable, or empty conditions, give the request unchanged.
    static QString splice(const QString& request, const QString& conditions);

    // "field LIKE 'pattern' ": the typed text whole, its single quotes doubled, with "%" after it,
    // around it or before it. "%" and "_" typed by the user stay wildcards.
    static QString likeCondition(const QString& fieldName, const QString& text, Match match);
};
