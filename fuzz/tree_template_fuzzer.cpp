// Checks that filling a request template is one pass over the template: which placeholders are
// filled depends on the template alone, never on the text written in for an earlier one, and
// every written value appears in the result as its literal, whole.
//
// Input: the template up to the first line feed, then one value per line (UTF-8); values are the
// parent's elements 0, 1, ... and, the same list again, the elements of ancestors at levels 0 to 2.

#include "controls/tree/RequestTemplate.h"
#include "platform/error/KelError.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fault(const char* what, const QString& text)
{
    std::fprintf(stderr, "FAULT: %s\n  template: %s\n", what, text.toUtf8().constData());
    std::abort();
}

struct Pass
{
    QString result;
    std::vector<std::pair<int, int>> asked;
    QStringList written;
};

Pass fillWith(const QString& text, const std::vector<Value>& values)
{
    Pass pass;
    pass.result = RequestTemplate::fill(text, [&](int level, int index) -> const Value* {
        pass.asked.emplace_back(level, index);
        if (level > 2 || index >= int(values.size()))
            return nullptr;
        pass.written << RequestTemplate::literal(values[size_t(index)]);
        return &values[size_t(index)];
    });
    return pass;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString text = lines.takeFirst();
    std::vector<Value> values;
    std::vector<Value> plain;
    for (const QString& line : lines) {
        values.emplace_back(line);
        plain.emplace_back(QStringLiteral("v"));
    }

    const Pass withData = fillWith(text, values);
    const Pass withPlain = fillWith(text, plain);
    if (withData.asked != withPlain.asked)
        fault("the values written in changed which placeholders were filled", text);
    if (!text.contains(RequestTemplate::Mark) && withData.result != text)
        fault("a template without placeholders changed", text);
    // Every literal stands in the result, in order, as it was written.
    qsizetype from = 0;
    for (const QString& literal : withData.written) {
        const qsizetype at = withData.result.indexOf(literal, from);
        if (at < 0)
            fault("a written value is not whole in the result", text);
        from = at + literal.size();
    }
    return 0;
}
