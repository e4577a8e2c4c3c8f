// Whatever the source, the definition parser either refuses it with a reason or gives a named
// procedure whose parameters are @names, each once, the ones with defaults last, and whose body
// is statements of the engine: never a call, a transaction statement, or a literal left open.
// No parameter takes a name the dialect keeps (@@ names, the bound @@ROWCOUNT), and a parameter
// of a date type binds an empty text as Null, any other parameter as the text.
//
// Input: a procedure source (UTF-8), as kept in db/procedures/.

#include "platform/db/DialectRewriter.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqlTokenizer.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& input, const QString& detail)
{
    std::fprintf(stderr, "FAULT: %s\n  input:  %s\n  detail: %s\n", what, input.toUtf8().constData(),
                 detail.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    const std::optional<ProcedureDefinition> definition = ProcedureDefinition::parse(input, &why);
    if (!definition) {
        if (why.isEmpty())
            fault("a refusal without a reason", input, QString());
        return 0;
    }
    if (definition->name.isEmpty())
        fault("a procedure without a name", input, QString());
    if (definition->statements.isEmpty())
        fault("a procedure without statements", input, definition->name);
    bool defaults = false;
    for (size_t i = 0; i < definition->parameters.size(); ++i) {
        const ProcedureDefinition::Parameter& p = definition->parameters[i];
        if (!p.name.startsWith(QLatin1Char('@')) || p.name.size() < 2)
            fault("a parameter name without @", input, p.name);
        if (definition->parameterIndex(p.name) != int(i))
            fault("a parameter is declared twice", input, p.name);
        if (defaults && !p.defaultValue)
            fault("a parameter without a default follows one with a default", input, p.name);
        defaults = defaults || p.defaultValue.has_value();
        if (p.name.startsWith(QLatin1String("@@")) ||
            p.name.compare(DialectRewriter::RowCountParameter, Qt::CaseInsensitive) == 0)
            fault("a parameter takes a name the dialect keeps", input, p.name);
        if (p.bound(Value(QString())).isNull() != p.takesDate() ||
            !p.bound(Value(QStringLiteral("x"))).isString())
            fault("an empty text is not Null for a date parameter alone", input,
                  p.name + QLatin1Char(' ') + p.type);
    }
    if (definition->requiredCount() > int(definition->parameters.size()))
        fault("more required parameters than parameters", input, definition->name);
    for (const QString& statement : definition->statements) {
        if (SqlTokenizer::incomplete(SqlTokenizer::tokenize(statement)))
            fault("a statement ends inside a literal", input, statement);
        for (const SqlStatement& s : DialectRewriter::rewrite(statement)) {
            if (s.kind != SqlStatement::Kind::Sql)
                fault("a statement of the body is a call or a transaction statement", input, statement);
        }
    }
    return 0;
}
