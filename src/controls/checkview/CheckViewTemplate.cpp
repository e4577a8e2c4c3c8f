/*
 * Wraps each non-empty name in dollar signs, so an entry named id stands for $id$, and hands the
 * pairs to SqlTemplate in their given order.
 */
#include "controls/checkview/CheckViewTemplate.h"

#include "shared/SqlTemplate.h"

QString CheckViewTemplate::fill(const QString& statement, const std::vector<Placeholder>& placeholders)
{
    std::vector<SqlTemplate::Named> named;
    named.reserve(placeholders.size());
    for (const Placeholder& p : placeholders) {
        if (!p.name.isEmpty())
            named.push_back({QLatin1Char('$') + p.name + QLatin1Char('$'), Value(p.value)});
    }
    return SqlTemplate({SqlTemplate::Bare::Number, QStringLiteral("RequestTemplate")}).fill(statement, named);
}
