// Whatever the text, the tokens written back give the text again, every token is one piece of
// its kind, and only a literal, quoted name or comment the text ends inside is left open.
//
// Input: the statement text (UTF-8).

#include "platform/db/SqlTokenizer.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& input, const SqlToken& token)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n  token: [%s]\n", what, input.toUtf8().constData(),
                 token.text.toUtf8().constData());
    std::abort();
}

bool opensWith(const SqlToken& t, const char* open)
{
    return t.text.startsWith(QLatin1String(open));
}

// The first and last characters a token of each kind has.
void checkShape(const QString& input, const SqlToken& t)
{
    using Kind = SqlToken::Kind;
    if (t.text.isEmpty())
        fault("an empty token", input, t);
    bool shaped = true;
    switch (t.kind) {
    case Kind::String:
        shaped = opensWith(t, "'") &&
                 (!t.terminated || (t.text.size() >= 2 && t.text.endsWith(QLatin1Char('\''))));
        break;
    case Kind::NString:
        shaped = (opensWith(t, "N'") || opensWith(t, "n'")) &&
                 (!t.terminated || (t.text.size() >= 3 && t.text.endsWith(QLatin1Char('\''))));
        break;
    case Kind::QuotedIdent:
        shaped = opensWith(t, "\"") &&
                 (!t.terminated || (t.text.size() >= 2 && t.text.endsWith(QLatin1Char('"'))));
        break;
    case Kind::BracketIdent:
        shaped = opensWith(t, "[") && (!t.terminated || t.text.endsWith(QLatin1Char(']')));
        break;
    case Kind::Variable:
        shaped = opensWith(t, "@") && t.text.size() > 1;
        break;
    case Kind::Comment:
        shaped = opensWith(t, "--") ||
                 (opensWith(t, "/*") &&
                  (!t.terminated || (t.text.size() >= 4 && t.text.endsWith(QLatin1String("*/")))));
        break;
    case Kind::Space:
        for (QChar c : t.text)
            shaped = shaped && c.isSpace();
        break;
    default:
        shaped = t.terminated;
        break;
    }
    if (!shaped)
        fault("a token does not have the shape of its kind", input, t);
    if (!t.terminated && t.kind != Kind::String && t.kind != Kind::NString && t.kind != Kind::QuotedIdent &&
        t.kind != Kind::BracketIdent && t.kind != Kind::Comment)
        fault("a token that cannot be left open is", input, t);
    if (t.kind == Kind::String || t.kind == Kind::NString) {
        // Inside a closed literal every quote is doubled.
        const QString body = t.stringValue();
        QString again = body;
        again.replace(QLatin1String("'"), QLatin1String("''"));
        const qsizetype prefix = t.kind == Kind::NString ? 2 : 1;
        if (t.terminated && t.text.mid(prefix, t.text.size() - prefix - 1) != again)
            fault("the value of a literal does not give its text back", input, t);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SqlTokens tokens = SqlTokenizer::tokenize(input);
    if (SqlTokenizer::join(tokens) != input)
        fault("the tokens do not give the text back", input, SqlToken{});
    for (size_t i = 0; i < tokens.size(); ++i) {
        checkShape(input, tokens[i]);
        if (!tokens[i].terminated && i + 1 != tokens.size())
            fault("a token left open is not the last one", input, tokens[i]);
    }
    const bool open = !tokens.empty() && !tokens.back().terminated;
    if (SqlTokenizer::incomplete(tokens).has_value() != open)
        fault("incomplete() disagrees with the tokens", input, tokens.empty() ? SqlToken{} : tokens.back());
    // Tokenizing the text again from any token's start gives the same token there (on short texts:
    // the check costs the square of the length).
    if (input.size() > 512)
        return 0;
    qsizetype at = 0;
    for (const SqlToken& t : tokens) {
        const SqlTokens again = SqlTokenizer::tokenize(input.mid(at));
        if (again.empty() || again.front().text != t.text || again.front().kind != t.kind)
            fault("a token is read otherwise from its own start", input, t);
        at += t.text.size();
    }
    return 0;
}
