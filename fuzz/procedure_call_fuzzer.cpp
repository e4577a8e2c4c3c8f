// Whatever the argument text, the call parser either refuses it or gives values that, written
// back as literals and read again, are the same values: no argument is ever read as anything but
// a literal, and a literal is never read as two.
//
// Input: the argument list of a call (UTF-8), as it follows the procedure name.

#include "platform/db/ProcedureCallParser.h"
#include "platform/db/SqlTokenizer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& input, const QString& again)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n  again: %s\n", what, input.toUtf8().constData(),
                 again.toUtf8().constData());
    std::abort();
}

QString literal(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null:
        return QStringLiteral("NULL");
    case Value::Type::Long:
        return QString::number(v.toLong());
    case Value::Type::Double: {
        // A decimal stays a decimal: "100" would read back as a whole number.
        const QString text = QString::number(v.toDouble(), 'g', 17);
        return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))
                   ? text
                   : text + QStringLiteral("e0");
    }
    default: {
        QString text = v.toString();
        text.replace(QLatin1String("'"), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

bool same(const Value& a, const Value& b)
{
    if (a.type() != b.type())
        return false;
    if (a.type() == Value::Type::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a.isNull() || a.toString() == b.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const SqlTokens tokens = SqlTokenizer::tokenize(input);
    QString why;
    const std::optional<ValueList> values = ProcedureCallParser::parseArguments(tokens, &why);
    if (!values) {
        if (why.isEmpty())
            fault("a refusal without a reason", input, QString());
        return 0;
    }
    if (SqlTokenizer::incomplete(tokens))
        fault("arguments ending inside a literal were read", input, QString());
    QStringList written;
    for (const Value& v : *values) {
        if (v.type() == Value::Type::Double && !std::isfinite(v.toDouble()))
            return 0; // an overflowing number has no literal to write it back as
        written << literal(v);
    }
    const QString again = written.join(QStringLiteral(", "));
    const std::optional<ValueList> reread =
        ProcedureCallParser::parseArguments(SqlTokenizer::tokenize(again), &why);
    if (!reread || reread->size() != values->size())
        fault("the values written back do not read as many values", input, again);
    for (size_t i = 0; i < values->size(); ++i) {
        if (!same((*values)[i], (*reread)[i]))
            fault("a value written back reads as another", input, again);
    }
    return 0;
}
