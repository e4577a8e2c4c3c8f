/*
 * Turns the source text of a stored procedure into a definition that can be matched against a
 * call. One index moves forward over the token list: through the CREATE header, then parameter by
 * parameter up to AS, and the text after AS goes through DialectRewriter to become the statement
 * list. The first problem ends the parse with nullopt and a reason, so no half-filled definition
 * is handed out. The parse keeps parameters with defaults behind those without and names unique
 * regardless of case, and the lookups below it build on both rules.
 */
#include "platform/db/ProcedureDefinition.h"

#include "platform/db/DialectRewriter.h"
#include "platform/db/ProcedureCallParser.h"
#include "platform/db/SqlTokenizer.h"

std::optional<ProcedureDefinition> ProcedureDefinition::parse(const QString& source, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<ProcedureDefinition> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // An unclosed literal or comment runs to the end of the text and would swallow AS and the
    // body, so it is reported first, before the header checks could give a misleading reason.
    const SqlTokens tokens = SqlTokenizer::tokenize(source);
    if (const std::optional<QString> why = SqlTokenizer::incomplete(tokens))
        return fail(*why);
    size_t i = 0;
    // Comments count as space here, so they may stand before CREATE and between the parts of the
    // header.
    auto skipSpace = [&]() {
        while (i < tokens.size() && tokens[i].isSpace())
            ++i;
    };
    skipSpace();
    if (i >= tokens.size() || !tokens[i].isWord("CREATE"))
        return fail(QStringLiteral("a procedure must begin with CREATE PROCEDURE"));
    ++i;
    skipSpace();
    if (i >= tokens.size() || !(tokens[i].isWord("PROCEDURE") || tokens[i].isWord("PROC")))
        return fail(QStringLiteral("a procedure must begin with CREATE PROCEDURE"));
    ++i;
    skipSpace();
    // Only a bare word is taken as the name: [name] and "name" are other token kinds and are
    // refused. AS is refused too, otherwise "CREATE PROC AS ..." would give a procedure called AS.
    if (i >= tokens.size() || tokens[i].kind != SqlToken::Kind::Word || tokens[i].isWord("AS"))
        return fail(QStringLiteral("the procedure has no name"));
    ProcedureDefinition definition;
    definition.name = tokens[i].text;
    ++i;

    bool seenAs = false;
    while (!seenAs) {
        skipSpace();
        if (i >= tokens.size())
            return fail(QStringLiteral("procedure %1: AS is missing").arg(definition.name));
        if (tokens[i].isWord("AS")) {
            seenAs = true;
            ++i;
            break;
        }
        // Commas are only stepped over, not counted, so the end of a parameter is decided by the
        // reading of its type and default below.
        if (tokens[i].isSymbol(",")) {
            ++i;
            continue;
        }
        if (tokens[i].kind != SqlToken::Kind::Variable)
            return fail(QStringLiteral("procedure %1: a parameter name with @ is expected near '%2'")
                            .arg(definition.name, tokens[i].text));
        Parameter parameter{tokens[i].text, std::nullopt, QString()};
        // @@ names are the dialect's own values, and @@ROWCOUNT is bound under this name.
        if (parameter.name.startsWith(QLatin1String("@@")) ||
            parameter.name.compare(DialectRewriter::RowCountParameter, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("procedure %1: %2 is a name the dialect keeps for itself")
                            .arg(definition.name, parameter.name));
        ++i;
        // An optional type, e.g. "int", "datetime" or "varchar(50)".
        while (true) {
            skipSpace();
            if (i < tokens.size() && tokens[i].kind == SqlToken::Kind::Word && !tokens[i].isWord("AS")) {
                // Only the first word is kept as the type: for "@a varchar(50) NOT NULL" it is
                // "varchar", and the rest is read past.
                if (parameter.type.isEmpty())
                    parameter.type = tokens[i].text;
                ++i;
            } else if (i < tokens.size() && tokens[i].isSymbol("(")) {
                // Skipping to the closing parenthesis keeps the comma of "decimal(10, 2)" from
                // ending the parameter. Without a ")" the index ends up one past the token count,
                // which is why the tests here compare with < or >= and not for equality.
                while (i < tokens.size() && !tokens[i].isSymbol(")"))
                    ++i;
                ++i;
            } else {
                break;
            }
        }
        if (i < tokens.size() && tokens[i].isSymbol("=")) {
            ++i;
            // The default is the run of tokens up to the next comma or AS. A literal is a single
            // token, so in "@a = 'x, AS y'" neither the comma nor the AS inside the quotes ends
            // it.
            const size_t from = i;
            while (i < tokens.size() && !tokens[i].isSymbol(",") && !tokens[i].isWord("AS"))
                ++i;
            QString why;
            std::optional<Value> value =
                ProcedureCallParser::parseLiteral(SqlTokens(tokens.begin() + from, tokens.begin() + i), &why);
            if (!value)
                return fail(QStringLiteral("procedure %1, default of %2: %3")
                                .arg(definition.name, parameter.name, why));
            parameter.defaultValue = *value;
        } else if (!definition.parameters.empty() && definition.parameters.back().defaultValue) {
            // Looking at the previous parameter alone is enough, because that one passed the same
            // test. "@a, @b = 1, @c" fails at @c.
            return fail(
                QStringLiteral("procedure %1: %2 follows a parameter with a default and needs one too")
                    .arg(definition.name, parameter.name));
        }
        // Tested before the parameter is added, so it cannot match itself. The comparison ignores
        // case: @Code and @code are duplicates.
        if (definition.parameterIndex(parameter.name) >= 0)
            return fail(QStringLiteral("procedure %1: parameter %2 is declared twice")
                            .arg(definition.name, parameter.name));
        definition.parameters.push_back(parameter);
    }

    // The index stands just past AS, so the body is rebuilt from there with its blanks and
    // comments as written.
    const SqlStatements body = DialectRewriter::rewrite(SqlTokenizer::join(tokens, i));
    for (const SqlStatement& statement : body) {
        // A definition stores plain statement texts and has no place for the other kinds, so a
        // call or a transaction step refuses the whole procedure.
        if (statement.kind != SqlStatement::Kind::Sql)
            return fail(QStringLiteral("procedure %1: a procedure neither calls procedures nor opens or ends "
                                       "transactions: %2")
                            .arg(definition.name, statement.text));
        definition.statements.push_back(statement.text);
    }
    if (definition.statements.isEmpty())
        return fail(QStringLiteral("procedure %1 has no statement").arg(definition.name));
    return definition;
}

// The whole type word must match, in any case: "DateTime" counts, "datetime2" does not.
bool ProcedureDefinition::Parameter::takesDate() const
{
    return type.compare(QLatin1String("datetime"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("smalldatetime"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0;
}

// Only text is looked at. For a date parameter "  " becomes Null, while for a varchar parameter it
// stays "  "; numbers, dates and Null pass through unchanged.
Value ProcedureDefinition::Parameter::bound(const Value& argument) const
{
    if (takesDate() && argument.isString() && argument.toString().trimmed().isEmpty())
        return Value::null();
    return argument;
}

// Stored names carry their "@", so "ucode" is looked up as "@ucode". An empty name becomes "@",
// which matches nothing, as the tokenizer does not make a variable of a lone "@".
int ProcedureDefinition::parameterIndex(const QString& name) const
{
    const QString wanted = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Since parameters with defaults come last, this is also the index of the first one a call may
// leave out: 3 for "@ucode, @logtype, @msg, @app = NULL".
int ProcedureDefinition::requiredCount() const
{
    int count = 0;
    for (const Parameter& p : parameters) {
        if (!p.defaultValue)
            ++count;
    }
    return count;
}
