/*
 * Cuts statement text into tokens in one pass from left to right and offers the helpers that work
 * on the result. The tokens cover the text without gaps or changes, blanks and comments included,
 * so joining them all gives the input back exactly. Broken input does not stop the pass: an
 * unclosed piece becomes a last token marked as not terminated, which incomplete() turns into a
 * message. Splitting into statements runs on tokens, so a ";" inside a literal, quoted name or
 * comment does not separate.
 */
#include "platform/db/SqlTokenizer.h"

// The N prefix goes first, then the quotes, then the doubling: N'it''s' becomes 'it''s', it''s and
// finally it's. An unclosed literal has no closing quote to cut off, so it loses only the opening
// one.
QString SqlToken::stringValue() const
{
    QString body = text;
    if (kind == Kind::NString)
        body = body.mid(1);
    body = terminated ? body.mid(1, body.size() - 2) : body.mid(1);
    body.replace(QLatin1String("''"), QLatin1String("'"));
    return body;
}

namespace {

// Digits and "$" may continue a word but not begin one.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$');
}

// Index just past a literal opened at i and closed by `close`; a doubled closer stays inside.
// -1 when the text ends first.
qsizetype endOfQuoted(const QString& s, qsizetype i, QChar close)
{
    const qsizetype n = s.size();
    // The first increment steps over the opening character. For 'it''s' at 0, the quotes at 3 and
    // 4 are a pair and are skipped, the one at 6 closes, and the result is 7.
    for (++i; i < n; ++i) {
        if (s[i] != close)
            continue;
        if (i + 1 < n && s[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

} // namespace

SqlTokens SqlTokenizer::tokenize(const QString& s)
{
    SqlTokens tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // end < 0: the token runs to the end of the text without being closed.
    auto push = [&](SqlToken::Kind kind, qsizetype end) {
        const bool terminated = end >= 0;
        if (!terminated)
            end = n;
        tokens.push_back({kind, s.mid(i, end - i), terminated});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && s[j].isSpace())
                ++j;
            push(SqlToken::Kind::Space, j);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The line break is left out of the comment and becomes part of the next space token.
            // A line comment that reaches the end of the text is complete, hence n and not -1.
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            push(SqlToken::Kind::Comment, j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            push(SqlToken::Kind::Comment, j < 0 ? -1 : j + 2);
        } else if (c == QLatin1Char('\'')) {
            push(SqlToken::Kind::String, endOfQuoted(s, i, QLatin1Char('\'')));
        } else if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && next == QLatin1Char('\'')) {
            push(SqlToken::Kind::NString, endOfQuoted(s, i + 1, QLatin1Char('\'')));
        } else if (c == QLatin1Char('"')) {
            push(SqlToken::Kind::QuotedIdent, endOfQuoted(s, i, QLatin1Char('"')));
        } else if (c == QLatin1Char('[')) {
            push(SqlToken::Kind::BracketIdent, endOfQuoted(s, i, QLatin1Char(']')));
        } else if (c == QLatin1Char('@')) {
            // "@" is accepted inside the name as well, which keeps @@ROWCOUNT in one token. An "@"
            // with no name behind it is a plain symbol.
            qsizetype j = i + 1;
            while (j < n && (isWordChar(s[j]) || s[j] == QLatin1Char('@')))
                ++j;
            if (j == i + 1)
                push(SqlToken::Kind::Symbol, j);
            else
                push(SqlToken::Kind::Variable, j);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            // A sign is not part of the number: "-1" gives the symbol "-" and the number 1.
            qsizetype j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                // The exponent is taken only when a digit follows: "1e+3" is one number, while
                // "1e" gives the number 1 and the word e.
                qsizetype k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            push(SqlToken::Kind::Number, j);
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j]))
                ++j;
            push(SqlToken::Kind::Word, j);
        } else {
            // Two-character operators stay whole so that a rewrite never splits them.
            static const char* const pairs[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
            // Characters that no other branch knows end up here as symbols of length 1, so each
            // round moves forward and the loop ends.
            qsizetype len = 1;
            for (const char* p : pairs) {
                if (c == QLatin1Char(p[0]) && next == QLatin1Char(p[1]))
                    len = 2;
            }
            push(SqlToken::Kind::Symbol, i + len);
        }
    }
    return tokens;
}

QString SqlTokenizer::join(const SqlTokens& tokens, size_t from, size_t to)
{
    QString text;
    for (size_t i = from; i < tokens.size() && i < to; ++i)
        text += tokens[i].text;
    return text;
}

// The result holds positions in the given list, not copies, so a caller can still reach the blanks
// and comments between two significant tokens.
std::vector<size_t> SqlTokenizer::significant(const SqlTokens& tokens, size_t from, size_t to)
{
    std::vector<size_t> result;
    for (size_t i = from; i < to && i < tokens.size(); ++i) {
        if (!tokens[i].isSpace())
            result.push_back(i);
    }
    return result;
}

std::optional<QString> SqlTokenizer::incomplete(const SqlTokens& tokens)
{
    // An unclosed token runs to the end of the text, so in the output of tokenize() only the last
    // one can be unterminated.
    for (const SqlToken& t : tokens) {
        if (t.terminated)
            continue;
        switch (t.kind) {
        case SqlToken::Kind::String:
        case SqlToken::Kind::NString:
            return QStringLiteral("Unclosed quotation mark after the character string %1.").arg(t.text);
        case SqlToken::Kind::Comment:
            return QStringLiteral("Missing end comment mark '*/'.");
        // The kinds left that can be unclosed are the quoted and the bracketed name.
        default:
            return QStringLiteral("Unclosed quoted name %1.").arg(t.text);
        }
    }
    return std::nullopt;
}

std::vector<SqlTokens> SqlTokenizer::statements(const QString& text)
{
    std::vector<SqlTokens> result;
    SqlTokens current;
    bool significant = false;
    // The list is cleared after the move because a moved-from vector has no defined content, and
    // it is filled again for the next statement.
    auto close = [&] {
        if (significant)
            result.push_back(std::move(current));
        current.clear();
        significant = false;
    };
    for (SqlToken& t : tokenize(text)) {
        if (t.isSymbol(";")) {
            close();
            continue;
        }
        significant = significant || !t.isSpace();
        current.push_back(std::move(t));
    }
    // The last statement needs no ";" behind it.
    close();
    return result;
}
