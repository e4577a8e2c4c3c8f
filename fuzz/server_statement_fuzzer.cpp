// Whatever the statement, the server's form of it keeps its tokens: every @name becomes $n, a
// bracketed or quoted plain name a bare one, and the only tokens added are ESCAPE '' after a
// LIKE pattern, at most one per LIKE and never beside an ESCAPE already there. An addition that
// glued itself to the next token (a literal running on from its quotes) fails the check.
//
// Input: the statement text (UTF-8), rewritten from the dialect already; every @name in it is
// taken as a parameter.

#include "FuzzTokens.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

using FuzzTokens::sameToken;
using FuzzTokens::significant;

[[noreturn]] void fault(const char* what, const QString& input, const QString& output)
{
    std::fprintf(stderr, "FAULT: %s\n  input:  %s\n  output: %s\n", what, input.toUtf8().constData(),
                 output.toUtf8().constData());
    std::abort();
}

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return plain.match(name).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SqlTokens tokens = SqlTokenizer::tokenize(input);
    // The dialect rewrite refuses both before a statement gets here.
    if (SqlTokenizer::incomplete(tokens) || input.contains(QChar(0)))
        return 0;
    QStringList parameters;
    for (const SqlToken& t : tokens) {
        if (t.kind == SqlToken::Kind::Variable && !parameters.contains(t.text, Qt::CaseInsensitive))
            parameters << t.text;
    }
    QString error;
    std::vector<int> used;
    const std::optional<QString> output =
        PostgresDialect::statementText(input, parameters, false, &error, &used);
    if (!output)
        fault("a statement whose every name is a parameter is refused", input, error);

    SqlTokens expected;
    int likes = 0;
    for (const SqlToken& t : significant(tokens)) {
        if (t.kind == SqlToken::Kind::Variable) {
            int index = 0;
            while (parameters[index].compare(t.text, Qt::CaseInsensitive) != 0)
                ++index;
            const auto at = std::find(used.begin(), used.end(), index);
            expected.push_back({SqlToken::Kind::Symbol, QStringLiteral("$")});
            expected.push_back({SqlToken::Kind::Number, QString::number(at - used.begin() + 1)});
            continue;
        }
        if ((t.kind == SqlToken::Kind::BracketIdent || t.kind == SqlToken::Kind::QuotedIdent) &&
            isPlainName(t.text.mid(1, t.text.size() - 2))) {
            expected.push_back({SqlToken::Kind::Word, t.text.mid(1, t.text.size() - 2)});
            continue;
        }
        if (t.kind == SqlToken::Kind::BracketIdent) {
            const QString name = t.text.mid(1, t.text.size() - 2);
            expected.push_back({SqlToken::Kind::QuotedIdent,
                                QLatin1Char('"') +
                                    QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                    QLatin1Char('"')});
            continue;
        }
        likes += t.isWord("LIKE") ? 1 : 0;
        expected.push_back(t);
    }
    const SqlTokens got = significant(SqlTokenizer::tokenize(*output));
    size_t e = 0;
    int added = 0;
    for (size_t g = 0; g < got.size(); ++g) {
        if (e < expected.size() && sameToken(got[g], expected[e])) {
            ++e;
            continue;
        }
        const bool escape =
            got[g].isWord("ESCAPE") && g + 1 < got.size() && got[g + 1].text == QLatin1String("''");
        if (!escape)
            fault("the server's form made a token that was not there", input, *output);
        if ((g + 2 < got.size() && got[g + 2].isWord("ESCAPE")) || (g > 0 && got[g - 1].isWord("ESCAPE")))
            fault("an ESCAPE beside another", input, *output);
        ++added;
        ++g;
    }
    if (e != expected.size())
        fault("the server's form lost a token", input, *output);
    if (added > likes)
        fault("more ESCAPEs added than there are LIKEs", input, *output);
    return 0;
}
