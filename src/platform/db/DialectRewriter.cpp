/*
 * Turns the text of a request into a list of statements an engine can run. rewrite() tokenizes the
 * text, cuts it at each ";" and has classify() sort every piece into a transaction step, a
 * procedure call or SQL. Only SQL goes through rewriteTokens(), which replaces the server's own
 * forms; a call keeps its argument tokens to be parsed when it runs. Errors are gathered along the
 * way and empty the whole list, so a request is run entirely or not at all as far as its syntax is
 * checked here.
 */
#include "platform/db/DialectRewriter.h"

#include "platform/db/SqlTokenizer.h"

#include <QSet>

namespace {

// Words that open a statement of the engine; any other leading word names a procedure.
bool isStatementKeyword(const QString& word)
{
    // Held in upper case to match the toUpper() below. A statement word absent from this set makes
    // classify() take the statement for a procedure call, so a new kind of statement has to be
    // added here.
    static const QSet<QString> keywords = {
        QStringLiteral("SELECT"),   QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),   QStringLiteral("WITH"),    QStringLiteral("CREATE"),
        QStringLiteral("DROP"),     QStringLiteral("ALTER"),   QStringLiteral("PRAGMA"),
        QStringLiteral("REPLACE"),  QStringLiteral("VALUES"),  QStringLiteral("EXPLAIN"),
        QStringLiteral("ANALYZE"),  QStringLiteral("VACUUM"),  QStringLiteral("ATTACH"),
        QStringLiteral("DETACH"),   QStringLiteral("REINDEX"), QStringLiteral("SAVEPOINT"),
        QStringLiteral("RELEASE"),  QStringLiteral("BEGIN"),   QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("END"),     QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"),  QStringLiteral("SET"),     QStringLiteral("DECLARE"),
        QStringLiteral("IF"),       QStringLiteral("PRINT"),   QStringLiteral("TRUNCATE"),
        QStringLiteral("MERGE"),    QStringLiteral("USE"),
    };
    return keywords.contains(word.toUpper());
}

// Cuts one delimiter off each end: [Order Items] has 13 characters, and the 11 from position 1
// give Order Items.
QString identifierText(const SqlToken& token)
{
    if (token.kind == SqlToken::Kind::BracketIdent || token.kind == SqlToken::Kind::QuotedIdent)
        return token.text.mid(1, token.text.size() - 2);
    return token.text;
}

// BEGIN [DISTRIBUTED] TRAN[SACTION] [name], COMMIT or ROLLBACK [TRAN[SACTION] [name] | WORK]:
// the token that makes it anything more, or nullptr when it is that.
const SqlToken* beyondTransactionStatement(const SqlTokens& tokens, const std::vector<size_t>& sig)
{
    // k moves past each accepted part, and whatever it then points at is too much. For BEGIN TRAN
    // t1 extra it goes from 1 past TRAN to 2, past t1 to 3, and the token returned is extra. A
    // bare COMMIT ends with k at 1, past its only token, and gives nullptr.
    size_t k = 1;
    auto at = [&](const char* word) { return k < sig.size() && tokens[sig[k]].isWord(word); };
    const bool begin = tokens[sig[0]].isWord("BEGIN");
    if (begin && at("DISTRIBUTED"))
        ++k;
    if (at("TRAN") || at("TRANSACTION")) {
        ++k;
        if (k < sig.size()) {
            const SqlToken& name = tokens[sig[k]];
            if (name.kind == SqlToken::Kind::Word || name.kind == SqlToken::Kind::BracketIdent ||
                name.kind == SqlToken::Kind::QuotedIdent || name.kind == SqlToken::Kind::Variable)
                ++k;
        }
    } else if (begin) {
        // BEGIN DISTRIBUTED without TRAN is incomplete: the token in the way is reported, or BEGIN
        // itself when nothing follows.
        return k < sig.size() ? &tokens[sig[k]] : &tokens[sig[0]];
    } else if (at("WORK")) {
        ++k;
    }
    return k < sig.size() ? &tokens[sig[k]] : nullptr;
}

// The range must hold a significant token, since the first one is read unchecked; rewrite() skips
// ranges without one. The error pointer may be null.
SqlStatement classify(const SqlTokens& tokens, size_t from, size_t to, QString* error)
{
    SqlStatement statement;
    const std::vector<size_t> sig = SqlTokenizer::significant(tokens, from, to);
    const SqlToken& first = tokens[sig[0]];
    auto sigIs = [&](size_t k, const char* word) { return k < sig.size() && tokens[sig[k]].isWord(word); };

    // BEGIN counts as a transaction only with one of these words after it; otherwise it stays SQL
    // and goes to the engine.
    if (first.isWord("BEGIN") && (sigIs(1, "TRAN") || sigIs(1, "TRANSACTION") || sigIs(1, "DISTRIBUTED"))) {
        statement.kind = SqlStatement::Kind::Begin;
    } else if (first.isWord("COMMIT")) {
        statement.kind = SqlStatement::Kind::Commit;
    } else if (first.isWord("ROLLBACK")) {
        statement.kind = SqlStatement::Kind::Rollback;
    } else if (first.isWord("EXEC") || first.isWord("EXECUTE") ||
               (first.kind == SqlToken::Kind::Word && !isStatementKeyword(first.text)) ||
               first.kind == SqlToken::Kind::BracketIdent) {
        // k is the place of the name. In EXEC dbo.GetOrder 5 it starts at 1, on dbo, and moves by
        // 2 over the dot to GetOrder; without EXEC it starts at 0.
        size_t k = (first.isWord("EXEC") || first.isWord("EXECUTE")) ? 1 : 0;
        // An owner prefix (dbo.name, [dbo].[name]) does not take part in the name.
        if (k + 2 < sig.size() && tokens[sig[k + 1]].isSymbol(".") &&
            identifierText(tokens[sig[k]]).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
            k += 2;
        statement.kind = SqlStatement::Kind::Call;
        statement.text = SqlTokenizer::join(tokens, from, to).trimmed();
        // EXEC with nothing after it leaves the procedure name empty, which
        // DialectEngine::runCall() reports as a syntax error.
        if (k < sig.size()) {
            statement.procedure = identifierText(tokens[sig[k]]);
            statement.arguments.assign(tokens.begin() + sig[k] + 1, tokens.begin() + to);
        }
        return statement;
    }
    if (statement.kind != SqlStatement::Kind::Sql) {
        statement.text = SqlTokenizer::join(tokens, from, to).trimmed();
        // Text after the name would otherwise be dropped unread.
        const SqlToken* beyond = beyondTransactionStatement(tokens, sig);
        if (beyond && error)
            *error =
                QStringLiteral("Incorrect syntax near '%1' in \"%2\".").arg(beyond->text, statement.text);
        return statement;
    }
    statement.text = DialectRewriter::rewriteTokens(SqlTokens(tokens.begin() + from, tokens.begin() + to));
    return statement;
}

} // namespace

// An empty list with *error set means the request was refused; an empty list without it means
// there was nothing to run. A literal left open takes precedence over a malformed transaction
// statement.
SqlStatements DialectRewriter::rewrite(const QString& request, QString* error)
{
    SqlStatements statements;
    // No engine keeps a NUL character: one would cut the statement there, another refuse the text.
    if (const qsizetype nul = request.indexOf(QChar(0)); nul >= 0) {
        if (error)
            *error = QStringLiteral("Incorrect syntax: the request holds a NUL character after \"%1\".")
                         .arg(request.left(nul).right(30));
        return statements;
    }
    const SqlTokens tokens = SqlTokenizer::tokenize(request);
    QString malformed;
    size_t start = 0;
    // Runs one step past the last token, so that a final statement without ";" is closed too.
    // Pieces with nothing significant in them, as between two semicolons, are skipped.
    for (size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && !tokens[i].isSymbol(";"))
            continue;
        // Once a message is there null is passed instead, so the first malformed statement is the
        // one reported.
        if (!SqlTokenizer::significant(tokens, start, i).empty())
            statements.push_back(classify(tokens, start, i, malformed.isEmpty() ? &malformed : nullptr));
        start = i + 1;
    }
    // Nothing of a request runs when its text ends inside a literal: that is always its last statement.
    if (const std::optional<QString> why = SqlTokenizer::incomplete(tokens)) {
        if (error) {
            const bool inCall = !statements.empty() && statements.back().kind == SqlStatement::Kind::Call &&
                                !statements.back().procedure.isEmpty();
            *error =
                inCall ? QStringLiteral("Procedure %1: %2").arg(statements.back().procedure, *why) : *why;
        }
        statements.clear();
    } else if (!malformed.isEmpty()) {
        if (error)
            *error = malformed;
        statements.clear();
    }
    return statements;
}

// Output is built as a list of pieces, so that a LIMIT can be placed after the fact. SELECT TOP 5
// Name FROM dbo.T loses its TOP 5 and its dbo. on the way, the 5 waits in pending, and the result
// is SELECT Name FROM T LIMIT 5. The stack in pending follows the nesting of parentheses, with the
// innermost SELECT on top.
QString DialectRewriter::rewriteTokens(const SqlTokens& tokens)
{
    struct PendingLimit
    {
        int depth;
        QString count;
        size_t selectAt; // index in out of the SELECT that carried the TOP
    };
    std::vector<QString> out;
    std::vector<PendingLimit> pending;
    // Index in out just behind the last piece that is not blank, where a closing LIMIT belongs.
    size_t endOfLastSignificant = 0;
    int depth = 0;
    // Set where a token was dropped or changed: the next piece must not touch the one before it.
    bool gap = false;

    // Adds a space only where a change brought two pieces together. 'a'N'b' would otherwise become
    // 'a''b', which is one literal with a quote in it; SELECT TOP 5[Name] would lose the gap after
    // SELECT.
    auto put = [&](const QString& piece) {
        if (gap && !out.empty() && !piece.isEmpty() && !piece.front().isSpace() && !out.back().isEmpty() &&
            !out.back().back().isSpace())
            out.push_back(QStringLiteral(" "));
        gap = false;
        out.push_back(piece);
    };
    // Gives tokens.size() when nothing but blanks follows, so callers compare with the size before
    // they index.
    auto nextSignificant = [&](size_t i) {
        ++i;
        while (i < tokens.size() && tokens[i].isSpace())
            ++i;
        return i;
    };
    auto closeCompoundMember = [&]() {
        // A TOP on one member of a UNION limits that member only: it becomes a subquery.
        const PendingLimit p = pending.back();
        pending.pop_back();
        // The piece is extended in place and not inserted before, which keeps the selectAt of
        // outer entries valid. SELECT TOP 2 a FROM t UNION becomes, spacing aside, SELECT * FROM
        // (SELECT a FROM t LIMIT 2) AS kel_top UNION.
        out[p.selectAt] = QStringLiteral("SELECT * FROM (") + out[p.selectAt];
        out.push_back(QStringLiteral(" LIMIT ") + p.count + QStringLiteral(") AS kel_top "));
    };

    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        if (t.kind == SqlToken::Kind::NString) {
            gap = true;
            put(t.text.mid(1));
        } else if (t.kind == SqlToken::Kind::Variable &&
                   t.text.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0) {
            // The parameter gets its value from DialectEngine, which binds the current row count
            // for every statement it runs.
            put(RowCountParameter);
        } else if (t.isWord("dbo") && i + 1 < tokens.size() && tokens[i + 1].isSymbol(".")) {
            ++i;
            gap = true;
            continue;
        } else if (t.isWord("ISNULL") && nextSignificant(i) < tokens.size() &&
                   tokens[nextSignificant(i)].isSymbol("(")) {
            // Both engines read ISNULL as a postfix operator; COALESCE of two is the server's ISNULL.
            put(QStringLiteral("COALESCE"));
        } else if (t.isSymbol("(")) {
            ++depth;
            put(t.text);
        } else if (t.isSymbol(")")) {
            // Compared before depth goes down, so the LIMIT lands inside the parenthesis that
            // holds its SELECT. In (SELECT TOP 1 MAX(x) FROM t) the TOP waits at depth 1; the ")"
            // of MAX comes at depth 2 and passes, and the last one gets LIMIT 1 ahead of it.
            if (!pending.empty() && pending.back().depth == depth) {
                put(QStringLiteral(" LIMIT ") + pending.back().count);
                pending.pop_back();
            }
            --depth;
            put(t.text);
        } else if ((t.isWord("UNION") || t.isWord("EXCEPT") || t.isWord("INTERSECT")) && !pending.empty() &&
                   pending.back().depth == depth) {
            closeCompoundMember();
            put(t.text);
        } else if (t.isWord("SELECT")) {
            put(t.text);
            size_t j = nextSignificant(i);
            // Stays at the SELECT when there is no DISTINCT or ALL, and the copying loop below
            // then has nothing to do.
            size_t afterQuantifier = i;
            if (j < tokens.size() && (tokens[j].isWord("DISTINCT") || tokens[j].isWord("ALL"))) {
                afterQuantifier = j;
                j = nextSignificant(j);
            }
            if (j < tokens.size() && tokens[j].isWord("TOP")) {
                size_t k = nextSignificant(j);
                QString count;
                size_t last = k;
                // A count is taken as a plain number or as a number in parentheses. With anything
                // else count stays empty and the tokens are passed on as written.
                if (k < tokens.size() && tokens[k].kind == SqlToken::Kind::Number) {
                    count = tokens[k].text;
                } else if (k < tokens.size() && tokens[k].isSymbol("(")) {
                    const size_t n = nextSignificant(k);
                    const size_t close = nextSignificant(n);
                    if (close < tokens.size() && tokens[n].kind == SqlToken::Kind::Number &&
                        tokens[close].isSymbol(")")) {
                        count = tokens[n].text;
                        last = close;
                    }
                }
                if (!count.isEmpty()) {
                    // Taken right after SELECT was put, since put() may have added a space before
                    // it, and before the quantifier follows. SELECT DISTINCT TOP 3 a keeps its
                    // DISTINCT and loses only TOP 3.
                    const size_t selectAt = out.size() - 1;
                    for (size_t q = i + 1; q <= afterQuantifier; ++q)
                        put(tokens[q].text);
                    pending.push_back({depth, count, selectAt});
                    i = last;
                    endOfLastSignificant = out.size();
                    gap = true;
                    continue;
                }
            }
        } else {
            put(t.text);
        }
        if (!t.isSpace())
            endOfLastSignificant = out.size();
    }
    // A TOP outside parentheses meets no ")" to close it, so its LIMIT goes in here, ahead of
    // blanks at the end of the text. Inserting shifts later pieces, which no longer matters as
    // selectAt is not used after this point.
    while (!pending.empty()) {
        out.insert(out.begin() + qsizetype(endOfLastSignificant),
                   QStringLiteral(" LIMIT ") + pending.back().count);
        ++endOfLastSignificant;
        pending.pop_back();
    }
    QString text;
    for (const QString& piece : out)
        text += piece;
    return text;
}
