#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <functional>

// The tree's request templates: SQL text with placeholders that name elements of the parent
// record ("$1$") or of an ancestor at a level ("$0@2$": level 0, element 2). Indexes and levels
// are plain decimals (no sign, blank or leading zero); anything else stays as written.
//
// Filling is the one pass of SqlTemplate: text written in for a placeholder is never searched
// again, so a stored value that holds "$2$" stays that value. Outside the template's quotes a
// value goes in as its literal; inside a literal of the template, as its text with quotes doubled.
class RequestTemplate
{
public:
    static constexpr QChar Mark = QLatin1Char('$');
    static constexpr QChar Delimiter = QLatin1Char('@');

    // The value a placeholder stands for: level -1 for an element placeholder. nullptr leaves the
    // placeholder as written (the record has no such element, or no such ancestor).
    using Lookup = std::function<const Value*(int level, int index)>;

    static QString fill(const QString& text, const Lookup& lookup);

    // The value as an SQL literal (SqlTemplate::literal). Null has no literal form and raises 94;
    // an array 13; both with the source "RequestTemplate".
    static QString literal(const Value& value);
};
