#include "controls/checkview/CheckViewTemplate.h"

#include "platform/db/SqlTokenizer.h"
#include "platform/error/KelError.h"
#include "shared/Globals.h"

namespace {

enum class Region
{
    Bare,
    Literal,
    Comment
};

struct Span
{
    Region region;
    qsizetype begin;
    qsizetype end;
};

// The template cut into bare text, string literals and comments, by the dialect's own tokenizer.
std::vector<Span> regions(const QString& statement)
{
    std::vector<Span> spans;
    qsizetype at = 0;
    for (const SqlToken& token : SqlTokenizer::tokenize(statement)) {
        Region region = Region::Bare;
        if (token.kind == SqlToken::Kind::String || token.kind == SqlToken::Kind::NString)
            region = Region::Literal;
        else if (token.kind == SqlToken::Kind::Comment)
            region = Region::Comment;
        const qsizetype end = at + token.text.size();
        if (!spans.empty() && spans.back().region == region && region == Region::Bare)
            spans.back().end = end;
        else
            spans.push_back({region, at, end});
        at = end;
    }
    return spans;
}

// The first placeholder of the list that stands at `at` and ends within the region.
const CheckViewTemplate::Placeholder*
placeholderAt(const QString& statement, qsizetype at, qsizetype end,
              const std::vector<CheckViewTemplate::Placeholder>& placeholders)
{
    const QStringView rest = QStringView(statement).mid(at, end - at);
    for (const CheckViewTemplate::Placeholder& p : placeholders) {
        if (p.name.isEmpty())
            continue;
        const qsizetype length = p.name.size() + 2;
        if (rest.size() >= length && rest.at(length - 1) == QLatin1Char('$') &&
            rest.mid(1, p.name.size()).compare(p.name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

QString bareNumber(const CheckViewTemplate::Placeholder& p, const QString& before)
{
    QString number;
    try {
        if (p.value.trimmed().isEmpty())
            throw KelError(KelErrors::TypeMismatch, QString());
        number = Globals::SQLNumber(p.value);
    } catch (const KelError&) {
        throw KelError(
            KelErrors::TypeMismatch,
            QStringLiteral("Type mismatch: $%1$ stands outside quotes and needs a number, not \"%2\"")
                .arg(p.name, p.value),
            QStringLiteral("RequestTemplate"));
    }
    // A minus sign right after a minus would start a comment.
    if (before.endsWith(QLatin1Char('-')) && number.trimmed().startsWith(QLatin1Char('-')))
        number.prepend(QLatin1Char(' '));
    return number;
}

} // namespace

QString CheckViewTemplate::fill(const QString& statement, const std::vector<Placeholder>& placeholders)
{
    QString result;
    result.reserve(statement.size());
    for (const Span& span : regions(statement)) {
        if (span.region == Region::Comment) {
            result += QStringView(statement).mid(span.begin, span.end - span.begin);
            continue;
        }
        qsizetype i = span.begin;
        while (i < span.end) {
            const Placeholder* p = statement.at(i) == QLatin1Char('$')
                                       ? placeholderAt(statement, i, span.end, placeholders)
                                       : nullptr;
            if (!p) {
                result += statement.at(i++);
                continue;
            }
            if (span.region == Region::Literal) {
                QString quoted = p->value;
                quoted.replace(QLatin1Char('\''), QLatin1String("''"));
                result += quoted;
            } else {
                result += bareNumber(*p, result);
            }
            i += p->name.size() + 2;
        }
    }
    return result;
}
