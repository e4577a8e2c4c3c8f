/*
 * Turns the literal arguments of a procedure call into values: strings, NULL and numbers with an
 * optional sign. Both entry points refuse incomplete tokens, drop the spaces and let literalAt
 * read a literal and move the index past it. A failure gives nullopt, with the reason in error
 * when the caller passed one.
 */
#include "platform/db/ProcedureCallParser.h"

#include "platform/db/SqlTokenizer.h"

namespace {

// Text with a point or an exponent, or too large for 64 bits, becomes a double. The sign comes
// last, so -9223372036854775808 is a double too: its digits alone overflow.
Value numberValue(const QString& text, bool negative)
{
    bool ok = false;
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return Value(negative ? -whole : whole);
    }
    const double d = text.toDouble(&ok);
    return Value(negative ? -d : d);
}

// Parses one literal from tokens[i..end) (spaces already removed); advances i.
std::optional<Value> literalAt(const SqlTokens& sig, size_t& i, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Value> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (i >= sig.size())
        return fail(QStringLiteral("an argument is missing"));
    const SqlToken& t = sig[i];
    if (t.kind == SqlToken::Kind::String || t.kind == SqlToken::Kind::NString) {
        if (!t.terminated)
            return fail(QStringLiteral("unclosed quotation mark after the character string %1").arg(t.text));
        ++i;
        return Value(t.stringValue());
    }
    if (t.isWord("NULL")) {
        ++i;
        return Value::null();
    }
    bool negative = false;
    // i moves only once a number is found, so a sign without one is itself named in the error:
    // "-x" fails near '-'.
    size_t j = i;
    if (sig[j].isSymbol("-") || sig[j].isSymbol("+")) {
        negative = sig[j].isSymbol("-");
        ++j;
    }
    if (j < sig.size() && sig[j].kind == SqlToken::Kind::Number) {
        i = j + 1;
        return numberValue(sig[j].text, negative);
    }
    return fail(QStringLiteral("incorrect syntax near '%1'").arg(t.text));
}

SqlTokens withoutSpaces(const SqlTokens& tokens)
{
    SqlTokens sig;
    for (const SqlToken& t : tokens) {
        if (!t.isSpace())
            sig.push_back(t);
    }
    return sig;
}

} // namespace

std::optional<ValueList> ProcedureCallParser::parseArguments(const SqlTokens& tokens, QString* error)
{
    if (const std::optional<QString> why = SqlTokenizer::incomplete(tokens)) {
        if (error)
            *error = *why;
        return std::nullopt;
    }
    const SqlTokens sig = withoutSpaces(tokens);
    ValueList values;
    // No tokens means no arguments, which is valid here; parseLiteral fails on the same input.
    if (sig.empty())
        return values;
    size_t i = 0;
    while (true) {
        std::optional<Value> v = literalAt(sig, i, error);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
        if (i == sig.size())
            return values;
        if (!sig[i].isSymbol(",")) {
            if (error)
                *error = QStringLiteral("incorrect syntax near '%1'").arg(sig[i].text);
            return std::nullopt;
        }
        // A literal must follow the comma: "1," fails with a missing argument.
        ++i;
    }
}

std::optional<Value> ProcedureCallParser::parseLiteral(const SqlTokens& tokens, QString* error)
{
    if (const std::optional<QString> why = SqlTokenizer::incomplete(tokens)) {
        if (error)
            *error = *why;
        return std::nullopt;
    }
    const SqlTokens sig = withoutSpaces(tokens);
    size_t i = 0;
    std::optional<Value> v = literalAt(sig, i, error);
    // Exactly one literal is allowed: "1 2" fails near '2'.
    if (v && i != sig.size()) {
        if (error)
            *error = QStringLiteral("incorrect syntax near '%1'").arg(sig[i].text);
        return std::nullopt;
    }
    return v;
}
