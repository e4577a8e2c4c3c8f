#include "platform/db/PostgresDialect.h"

#include "platform/db/NativeCode.h"
#include "platform/db/SqlTokenizer.h"

#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>

namespace {

const QLatin1String Prefix("pg:");
// What raise_error puts in the detail of its failure, before the code.
const QLatin1String RaisedCodeMark("kel native code ");

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#') ||
           c == QLatin1Char('@');
}

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return plain.match(name).hasMatch();
}

bool isHostName(const QString& host)
{
    // Labels of letters, digits and hyphens, not beginning or ending with a hyphen.
    static const QRegularExpression name(
        QStringLiteral("\\A(?=.{1,253}\\z)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\z"));
    // An IPv6 address: hexadecimal groups and colons (a dotted IPv4 tail allowed).
    static const QRegularExpression v6(QStringLiteral("\\A[0-9A-Fa-f]{0,4}(?::[0-9A-Fa-f.]{0,15}){2,8}\\z"));
    return name.match(host).hasMatch() || v6.match(host).hasMatch();
}

constexpr size_t None = size_t(-1);

size_t significantAfter(const SqlTokens& tokens, size_t i)
{
    for (++i; i < tokens.size() && tokens[i].isSpace(); ++i) {
    }
    return i;
}

// The index of the token that closes what opens at i: the ")" of a "(", the END of a CASE.
size_t closingOf(const SqlTokens& tokens, size_t i)
{
    const bool parenthesis = tokens[i].isSymbol("(");
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        if (parenthesis ? t.isSymbol("(") : t.isWord("CASE"))
            ++depth;
        else if ((parenthesis ? t.isSymbol(")") : t.isWord("END")) && --depth == 0)
            return i;
    }
    return None;
}

// The last token of the pattern after the LIKE at i, None when no pattern is found there. The
// pattern is one operand with what binds tighter than LIKE: signs, ||, arithmetic, names with
// their qualifiers, function calls, parentheses and CASE ... END.
size_t patternEnd(const SqlTokens& tokens, size_t like)
{
    size_t i = significantAfter(tokens, like);
    while (true) {
        while (i < tokens.size() && (tokens[i].isSymbol("-") || tokens[i].isSymbol("+")))
            i = significantAfter(tokens, i);
        if (i >= tokens.size())
            return None;
        const SqlToken& t = tokens[i];
        static const char* const ending[] = {"ESCAPE", "AND",     "OR",    "NOT",   "THEN",  "ELSE",
                                             "END",    "WHEN",    "FROM",  "WHERE", "IS",    "IN",
                                             "LIKE",   "BETWEEN", "ORDER", "GROUP", "UNION", "AS"};
        if (std::any_of(std::begin(ending), std::end(ending),
                        [&](const char* word) { return t.isWord(word); }))
            return None;
        if (t.isSymbol("(") || t.isWord("CASE")) {
            i = closingOf(tokens, i);
        } else if (t.kind == SqlToken::Kind::Word || t.kind == SqlToken::Kind::BracketIdent ||
                   t.kind == SqlToken::Kind::QuotedIdent) {
            for (size_t dot = significantAfter(tokens, i);
                 dot + 1 < tokens.size() && tokens[dot].isSymbol("."); dot = significantAfter(tokens, i))
                i = significantAfter(tokens, dot);
            const size_t call = significantAfter(tokens, i);
            if (call < tokens.size() && tokens[call].isSymbol("("))
                i = closingOf(tokens, call);
        } else if (t.kind != SqlToken::Kind::String && t.kind != SqlToken::Kind::NString &&
                   t.kind != SqlToken::Kind::Number && t.kind != SqlToken::Kind::Variable) {
            return None;
        }
        if (i >= tokens.size())
            return None;
        const size_t after = significantAfter(tokens, i);
        if (after >= tokens.size())
            return i;
        const SqlToken& op = tokens[after];
        if (!(op.isSymbol("||") || op.isSymbol("+") || op.isSymbol("-") || op.isSymbol("*") ||
              op.isSymbol("/") || op.isSymbol("%")))
            return i;
        i = significantAfter(tokens, after);
    }
}

// The tokens after which " ESCAPE ''" goes: the end of every LIKE pattern that names no escape
// character of its own. The server reads a backslash in a pattern as an escape, the embedded
// engine as the character it is; with no escape character both read it as itself.
std::vector<bool> likeEscapes(const SqlTokens& tokens)
{
    std::vector<bool> after;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isWord("LIKE"))
            continue;
        const size_t end = patternEnd(tokens, i);
        if (end == None)
            continue;
        const size_t next = significantAfter(tokens, end);
        if (next < tokens.size() && tokens[next].isWord("ESCAPE"))
            continue;
        after.resize(tokens.size());
        after[end] = true;
    }
    return after;
}

} // namespace

bool PostgresDialect::isServerName(const QString& server)
{
    return server.startsWith(Prefix, Qt::CaseInsensitive);
}

std::optional<PostgresDialect::Address> PostgresDialect::parseServerName(const QString& server,
                                                                         QString* error)
{
    // The text names what it refused and shows no more of the name than the host and port read
    // so far: what follows them may be anything, a password included.
    QString read = Prefix;
    auto refuse = [&](const QString& why) -> std::optional<Address> {
        if (error)
            *error = QStringLiteral("The server name %1is not valid: %2 (write pg:HOST or pg:HOST,PORT).")
                         .arg(read.isEmpty() ? QString() : QStringLiteral("\"%1\" ").arg(read), why);
        return std::nullopt;
    };
    if (!isServerName(server)) {
        read.clear();
        return refuse(QStringLiteral("it does not begin with pg:"));
    }
    const QString rest = server.mid(Prefix.size());
    // The host runs to the first character that cannot be part of a host name or address.
    qsizetype end = 0;
    while (end < rest.size() && (rest[end].isLetterOrNumber() || rest[end] == QLatin1Char('.') ||
                                 rest[end] == QLatin1Char('-') || rest[end] == QLatin1Char(':')))
        ++end;
    Address address;
    address.host = rest.left(end);
    if (address.host.isEmpty())
        return refuse(QStringLiteral("no host name or address follows pg:"));
    if (!isHostName(address.host))
        return refuse(QStringLiteral("the host \"%1\" is no host name or address").arg(address.host));
    read += address.host;
    if (end < rest.size() && rest[end] == QLatin1Char(',')) {
        qsizetype digits = end + 1;
        while (digits < rest.size() && rest[digits] >= QLatin1Char('0') && rest[digits] <= QLatin1Char('9'))
            ++digits;
        const QString port = rest.mid(end + 1, digits - end - 1);
        address.port = port.size() <= 5 ? port.toInt() : 0;
        if (address.port < 1 || address.port > 65535)
            return refuse(port.isEmpty() ? QStringLiteral("no port number follows the comma")
                                         : QStringLiteral("the port is not a number from 1 to 65535"));
        read += QLatin1Char(',') + port;
        end = digits;
    }
    if (end < rest.size())
        return refuse(
            QStringLiteral("other text follows the %1 and is not shown")
                .arg(read.contains(QLatin1Char(',')) ? QStringLiteral("port") : QStringLiteral("host")));
    return address;
}

std::optional<QString> PostgresDialect::statementText(const QString& sql, const QStringList& parameters,
                                                      bool questionMark, QString* error,
                                                      std::vector<int>* used, const std::vector<bool>* nulls)
{
    return statementText(SqlTokenizer::tokenize(sql), parameters, questionMark, error, used, nulls);
}

std::optional<QString> PostgresDialect::statementText(const SqlTokens& tokens, const QStringList& parameters,
                                                      bool questionMark, QString* error,
                                                      std::vector<int>* used, const std::vector<bool>* nulls)
{
    auto significantAfter = [&](size_t i) {
        for (++i; i < tokens.size() && tokens[i].isSpace(); ++i) {
        }
        return i;
    };
    // The token before i that is not a blank or a comment; nullptr at the start.
    auto significantBefore = [&](size_t i) -> const SqlToken* {
        while (i > 0) {
            if (!tokens[--i].isSpace())
                return &tokens[i];
        }
        return nullptr;
    };
    const std::vector<bool> escapeAfter = likeEscapes(tokens);
    std::vector<int> order;
    QString out;
    // A piece put in place of a token stays apart from its neighbours, so that it never reads as
    // one token with them ("x@p" is "x $1", not the name x$1).
    bool replaced = false;
    auto putInPlace = [&](const QString& piece) {
        if (!out.isEmpty() && (isWordCharacter(out.back()) || out.back() == QLatin1Char('"') ||
                               out.back() == QLatin1Char('\'')))
            out += QLatin1Char(' ');
        out += piece;
        replaced = true;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        if (replaced && !t.isSpace() && !t.isSymbol(",") && !t.isSymbol(")") && !t.isSymbol(";") &&
            !(t.isSymbol(".") && !out.back().isDigit()))
            out += QLatin1Char(' ');
        replaced = false;
        // Kept apart from what follows: a literal right after it must not run on from its quotes.
        if (i > 0 && i - 1 < escapeAfter.size() && escapeAfter[i - 1])
            out += t.isSpace() || t.kind == SqlToken::Kind::Symbol ? QStringLiteral(" ESCAPE ''")
                                                                   : QStringLiteral(" ESCAPE '' ");
        switch (t.kind) {
        case SqlToken::Kind::Variable: {
            qsizetype index = -1;
            for (qsizetype p = 0; p < parameters.size() && index < 0; ++p) {
                if (parameters[p].compare(t.text, Qt::CaseInsensitive) == 0)
                    index = p;
            }
            if (index < 0) {
                if (error)
                    *error = QStringLiteral("Must declare the scalar variable \"%1\".").arg(t.text);
                return std::nullopt;
            }
            if (nulls) {
                const bool isNull = (*nulls)[size_t(index)];
                // "@x IS [NOT] NULL" where a condition begins: its answer is known from the value,
                // and the server, which cannot tell a type from a test for Null, is spared it.
                const size_t is = significantAfter(i);
                const size_t next = significantAfter(is);
                const bool negated = next < tokens.size() && tokens[next].isWord("NOT");
                const size_t nullAt = negated ? significantAfter(next) : next;
                const SqlToken* before = significantBefore(i);
                const bool startsCondition = !before || before->isSymbol("(") || before->isWord("AND") ||
                                             before->isWord("OR") || before->isWord("NOT") ||
                                             before->isWord("WHERE") || before->isWord("WHEN") ||
                                             before->isWord("ON") || before->isWord("HAVING");
                if (startsCondition && is < tokens.size() && tokens[is].isWord("IS") &&
                    nullAt < tokens.size() && tokens[nullAt].isWord("NULL")) {
                    putInPlace(isNull != negated ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                    i = nullAt;
                    break;
                }
                // Null is written as the literal it is: nothing of a value goes into the text.
                if (isNull) {
                    putInPlace(QStringLiteral("NULL"));
                    break;
                }
            }
            auto at = std::find(order.begin(), order.end(), int(index));
            if (at == order.end())
                at = order.insert(order.end(), int(index));
            putInPlace(QLatin1Char('$') + QString::number(at - order.begin() + 1));
            break;
        }
        case SqlToken::Kind::BracketIdent:
        case SqlToken::Kind::QuotedIdent: {
            // The server folds bare names to lower case and keeps quoted ones as written: a plain
            // name is left bare so that it finds the column it names in any case.
            const QString name = t.text.mid(1, t.text.size() - 2);
            if (isPlainName(name))
                putInPlace(name);
            else if (t.kind == SqlToken::Kind::BracketIdent)
                putInPlace(QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                           QLatin1Char('"'));
            else
                out += t.text;
            break;
        }
        default:
            if (questionMark && t.isSymbol("?"))
                putInPlace(QStringLiteral("$1"));
            else
                out += t.text;
        }
    }
    if (!escapeAfter.empty() && escapeAfter.back())
        out += QStringLiteral(" ESCAPE ''");
    if (used)
        *used = order;
    return out;
}

int PostgresDialect::nativeCode(const QString& state)
{
    if (state.startsWith(QLatin1String("23")))
        return NativeCode::ConstraintConflict;
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return NativeCode::ConnectionLost;
    static const std::pair<const char*, int> codes[] = {
        {"42P01", NativeCode::UnknownTable}, {"42703", NativeCode::UnknownColumn},
        {"42601", NativeCode::SyntaxError},  {"42883", NativeCode::UnknownFunction},
        {"40P01", NativeCode::Deadlock},     {"55P03", NativeCode::LockTimeout},
        {"57014", NativeCode::LockTimeout},  {"28P01", NativeCode::LoginFailed},
        {"28000", NativeCode::LoginFailed},  {"3D000", NativeCode::DatabaseMissing},
    };
    for (const auto& [sqlState, code] : codes) {
        if (state == QLatin1String(sqlState))
            return code;
    }
    return NativeCode::OtherFailure;
}

DbError PostgresDialect::failureOf(const PGresult* result, const QString& fallbackText)
{
    if (!result)
        return {NativeCode::ConnectionLost, fallbackText};
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    const QString text = primary ? QString::fromUtf8(primary) : fallbackText.trimmed();
    if (!state)
        return {NativeCode::ConnectionLost, text};
    const QString sqlState = QString::fromLatin1(state);
    if (sqlState == QLatin1String("P0001") && detail) {
        const QString mark = QString::fromUtf8(detail);
        if (mark.startsWith(RaisedCodeMark)) {
            bool ok = false;
            const int raised = mark.mid(RaisedCodeMark.size()).toInt(&ok);
            if (ok)
                return {raised, text};
        }
    }
    return {nativeCode(sqlState), text};
}
