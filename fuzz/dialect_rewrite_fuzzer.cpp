// Whatever the text, the rewrite keeps its tokens: tokenize, rewrite, tokenize again gives the
// same significant tokens, less the ones the rewrite drops (an owner prefix "dbo.", TOP and its
// count), with N'..' read as '..', ISNULL as COALESCE, @@ROWCOUNT as its bound parameter, and only the words
// and symbols that carry a TOP as a LIMIT added (on a member of a UNION an aliased subquery). A rewrite that
// glued two tokens into another token
// ("2-dbo.-1" into a comment, N'a'N'b' into one literal) fails the check.
//
// Input: the statement text (UTF-8).

#include "FuzzTokens.h"
#include "platform/db/DialectRewriter.h"
#include "platform/db/SqlTokenizer.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

using FuzzTokens::sameToken;
using FuzzTokens::significant;

[[noreturn]] void fault(const char* what, const QString& input, const QString& output, const QString& at)
{
    std::fprintf(stderr, "FAULT: %s\n  input:  %s\n  output: %s\n  at:     [%s]\n", what,
                 input.toUtf8().constData(), output.toUtf8().constData(), at.toUtf8().constData());
    std::abort();
}

// The tokens the rewrite must keep, in order, as they read after it; counts collects the TOP counts.
// The owner prefix goes where "dbo" and "." follow each other with nothing between them; the
// look-ahead for TOP and for ISNULL's parenthesis still sees it.
SqlTokens expectedTokens(const SqlTokens& tokens, QStringList* counts)
{
    SqlTokens sig;
    std::vector<bool> owner;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSpace())
            continue;
        const bool prefix = tokens[i].isWord("dbo") && i + 1 < tokens.size() && tokens[i + 1].isSymbol(".");
        sig.push_back(tokens[i]);
        owner.push_back(prefix);
        if (prefix) {
            sig.push_back(tokens[++i]);
            owner.push_back(true);
        }
    }
    SqlTokens kept;
    auto keep = [&](size_t i) {
        if (!owner[i])
            kept.push_back(sig[i]);
    };
    for (size_t i = 0; i < sig.size(); ++i) {
        const SqlToken& t = sig[i];
        if (owner[i])
            continue;
        if (t.kind == SqlToken::Kind::NString) {
            kept.push_back({SqlToken::Kind::String, t.text.mid(1)});
            continue;
        }
        if (t.kind == SqlToken::Kind::Variable &&
            t.text.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0) {
            kept.push_back({SqlToken::Kind::Variable, DialectRewriter::RowCountParameter});
            continue;
        }
        if (t.isWord("ISNULL") && i + 1 < sig.size() && sig[i + 1].isSymbol("(")) {
            kept.push_back({SqlToken::Kind::Word, QStringLiteral("COALESCE")});
            continue;
        }
        keep(i);
        if (!t.isWord("SELECT"))
            continue;
        size_t j = i + 1;
        if (j < sig.size() && (sig[j].isWord("DISTINCT") || sig[j].isWord("ALL")))
            ++j;
        if (j >= sig.size() || !sig[j].isWord("TOP"))
            continue;
        size_t last = 0;
        if (j + 1 < sig.size() && sig[j + 1].kind == SqlToken::Kind::Number) {
            counts->push_back(sig[j + 1].text);
            last = j + 1;
        } else if (j + 3 < sig.size() && sig[j + 1].isSymbol("(") &&
                   sig[j + 2].kind == SqlToken::Kind::Number && sig[j + 3].isSymbol(")")) {
            counts->push_back(sig[j + 2].text);
            last = j + 3;
        } else {
            continue;
        }
        if (j == i + 2)
            keep(i + 1);
        i = last;
    }
    return kept;
}

bool mayBeAdded(const SqlToken& t, const QStringList& counts)
{
    return t.isWord("LIMIT") || t.isWord("SELECT") || t.isWord("FROM") || t.isWord("AS") ||
           t.isWord("kel_top") || t.isSymbol("*") || t.isSymbol("(") || t.isSymbol(")") ||
           (t.kind == SqlToken::Kind::Number && counts.contains(t.text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SqlTokens tokens = SqlTokenizer::tokenize(input);
    // The whole request: open literals refuse it, anything else gives statements.
    QString error;
    const SqlStatements statements = DialectRewriter::rewrite(input, &error);
    if (SqlTokenizer::incomplete(tokens) && (!statements.empty() || error.isEmpty()))
        fault("a request ending inside a literal is not refused", input, QString(), error);
    if (!error.isEmpty())
        return 0;

    const QString output = DialectRewriter::rewriteTokens(tokens);
    QStringList counts;
    const SqlTokens expected = expectedTokens(tokens, &counts);
    const SqlTokens got = significant(SqlTokenizer::tokenize(output));
    size_t e = 0;
    for (const SqlToken& t : got) {
        if (e < expected.size() && sameToken(t, expected[e])) {
            ++e;
            continue;
        }
        if (!mayBeAdded(t, counts))
            fault("the rewrite made a token that was not there", input, output, t.text);
    }
    if (e != expected.size())
        fault("the rewrite lost a token", input, output, expected[e].text);
    return 0;
}
