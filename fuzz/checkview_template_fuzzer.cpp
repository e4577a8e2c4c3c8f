// Checks that the check view's request templates never let a value change a statement: whatever
// the template and the values, the filled statement has the string literals, comments, quoted
// names and statement separators of the template, in the same order, or the filling is refused.
//
// Input (UTF-8): the first line is the template; every further line is one placeholder,
// "name=value", the value running to the end of the line.

#include "controls/checkview/CheckViewTemplate.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/error/KelError.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& statement, const QString& filled)
{
    std::fprintf(stderr, "FAULT: %s\n  template: %s\n  filled:   %s\n", what, statement.toUtf8().constData(),
                 filled.toUtf8().constData());
    std::abort();
}

// The kinds of the tokens that decide what a statement does, and the texts of its comments.
QStringList structure(const QString& statement)
{
    QStringList kinds;
    for (const SqlToken& t : SqlTokenizer::tokenize(statement)) {
        switch (t.kind) {
        case SqlToken::Kind::String:
        case SqlToken::Kind::NString:
            kinds << QStringLiteral("literal");
            break;
        case SqlToken::Kind::QuotedIdent:
        case SqlToken::Kind::BracketIdent:
            kinds << QStringLiteral("name");
            break;
        case SqlToken::Kind::Comment:
            kinds << QStringLiteral("comment:") + t.text;
            break;
        case SqlToken::Kind::Symbol:
            if (t.text == QLatin1String(";"))
                kinds << QStringLiteral(";");
            break;
        default:
            break;
        }
    }
    return kinds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = text.split(QLatin1Char('\n'));
    const QString statement = lines.takeFirst();
    std::vector<CheckViewTemplate::Placeholder> placeholders;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0)
            placeholders.push_back({line.left(equals), line.mid(equals + 1)});
    }
    QString filled;
    try {
        filled = CheckViewTemplate::fill(statement, placeholders);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::TypeMismatch)
            fault("refused with an unexpected error", statement, QString::number(e.number()));
        return 0;
    }
    if (structure(filled) != structure(statement))
        fault("a value changed the statement's structure", statement, filled);
    return 0;
}
