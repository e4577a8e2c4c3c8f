// Checks the one filler of statement templates under each set of rules the controls and screens
// use: whatever the template and the values, the filled statement has the string literals,
// comments, quoted names and statement separators it has with harmless values, in the same order,
// or the filling is refused with a type mismatch. With the tree's own syntax, which placeholders
// are filled depends on the template alone, never on the text written in for an earlier one.
//
// Input (UTF-8): the first character chooses the rules (A values the caller made literals, L the
// tree's literal form, N numbers only, T the tree's "$n$" and "$L@n$" syntax; any other by its
// code), the rest of the first line is the template. Every further line is a placeholder
// "name=value" (the value running to the end of the line), or for T a value of elements 0, 1, ...

#include "controls/tree/RequestTemplate.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/error/KelError.h"
#include "shared/Globals.h"
#include "shared/SqlTemplate.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fault(const char* what, const QString& statement, const QString& filled)
{
    std::fprintf(stderr, "FAULT: %s\n  template: %s\n  filled:   %s\n", what, statement.toUtf8().constData(),
                 filled.toUtf8().constData());
    std::abort();
}

// The pieces that decide what a statement does, and the texts of its comments.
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
            kinds << QStringLiteral("name:") + t.text;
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

struct TreePass
{
    QString result;
    std::vector<std::pair<int, int>> asked;
};

TreePass fillTree(const QString& text, const std::vector<Value>& values)
{
    TreePass pass;
    pass.result = RequestTemplate::fill(text, [&](int level, int index) -> const Value* {
        pass.asked.emplace_back(level, index);
        if (level > 2 || index >= int(values.size()))
            return nullptr;
        return &values[size_t(index)];
    });
    return pass;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.isEmpty())
        return 0;
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString first = lines.takeFirst();
    const QString statement = first.mid(1);
    const char modes[] = {'A', 'L', 'N', 'T'};
    char mode = char(first.at(0).unicode() < 128 ? first.at(0).toLatin1() : 0);
    if (mode != 'A' && mode != 'L' && mode != 'N' && mode != 'T')
        mode = modes[first.at(0).unicode() % 4];

    try {
        if (mode == 'T') {
            std::vector<Value> values;
            std::vector<Value> plain;
            for (const QString& line : lines) {
                values.emplace_back(line);
                plain.emplace_back(QStringLiteral("v"));
            }
            const TreePass withData = fillTree(statement, values);
            const TreePass withPlain = fillTree(statement, plain);
            if (withData.asked != withPlain.asked)
                fault("the values written in changed which placeholders were filled", statement,
                      withData.result);
            if (structure(withData.result) != structure(withPlain.result))
                fault("a value changed the statement's structure", statement, withData.result);
            return 0;
        }

        const SqlTemplate::Bare bare = mode == 'A'   ? SqlTemplate::Bare::AsGiven
                                       : mode == 'L' ? SqlTemplate::Bare::Literal
                                                     : SqlTemplate::Bare::Number;
        std::vector<SqlTemplate::Named> named;
        std::vector<SqlTemplate::Named> harmless;
        for (const QString& line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString name = QLatin1Char('$') + line.left(equals) + QLatin1Char('$');
            const QString value = line.mid(equals + 1);
            // The first placeholders take their first place only and compare in exact case, as
            // the screens' record fillers do; the rest are found everywhere in any case.
            const bool firstOnly = named.size() % 2 == 1;
            const Qt::CaseSensitivity cs = firstOnly ? Qt::CaseSensitive : Qt::CaseInsensitive;
            // A caller that hands values in as given has made them literals.
            named.push_back(
                {name, Value(bare == SqlTemplate::Bare::AsGiven ? Globals::SQLString(value, 8000) : value),
                 cs, firstOnly});
            harmless.push_back({name,
                                Value(bare == SqlTemplate::Bare::AsGiven  ? QStringLiteral("'v'")
                                      : bare == SqlTemplate::Bare::Number ? QStringLiteral("1")
                                                                          : QStringLiteral("v")),
                                cs, firstOnly});
        }
        const SqlTemplate filler({bare, QStringLiteral("Fuzz")});
        const QString filled = filler.fill(statement, named);
        const QString reference = filler.fill(statement, harmless);
        if (structure(filled) != structure(reference))
            fault("a value changed the statement's structure", statement, filled);
    } catch (const KelError& e) {
        if (e.number() != KelErrors::TypeMismatch || mode != 'N')
            fault("refused with an unexpected error", statement, QString::number(e.number()));
    }
    return 0;
}
