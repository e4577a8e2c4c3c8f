#include "controls/tree/RequestTemplate.h"

#include "shared/SqlTemplate.h"

namespace {

const QString ErrorSource = QStringLiteral("RequestTemplate");

// A decimal without sign or leading zero at `pos`; -1 when there is none. Nine digits at most,
// which keeps the number inside 32 bits.
int readNumber(QStringView text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128)
        ++pos;
    const qsizetype length = pos - start;
    if (length == 0 || length > 9 || (length > 1 && text.at(start) == QLatin1Char('0')))
        return -1;
    return text.mid(start, length).toInt();
}

} // namespace

QString RequestTemplate::fill(const QString& text, const Lookup& lookup)
{
    if (!text.contains(Mark))
        return text;
    // "$n$" or "$L@n$" at a mark; anything else leaves the mark as text, and the next character
    // may open a placeholder of its own.
    const auto finder = [&](QStringView rest) -> std::optional<SqlTemplate::Found> {
        qsizetype pos = 1;
        int level = -1;
        int index = readNumber(rest, pos);
        if (index >= 0 && pos < rest.size() && rest.at(pos) == Delimiter) {
            level = index;
            ++pos;
            index = readNumber(rest, pos);
        }
        if (index < 0 || pos >= rest.size() || rest.at(pos) != Mark)
            return std::nullopt;
        const Value* value = lookup(level, index);
        if (!value)
            return std::nullopt;
        return SqlTemplate::Found{pos + 1, *value};
    };
    return SqlTemplate({SqlTemplate::Bare::Literal, ErrorSource}).fill(text, Mark, finder);
}

QString RequestTemplate::literal(const Value& value)
{
    return SqlTemplate::literal(value, ErrorSource);
}
