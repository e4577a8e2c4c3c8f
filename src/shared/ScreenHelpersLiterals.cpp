// The shipment screens' helpers: SQL literals.

#include "shared/ScreenHelpers.h"

QString ScreenHelpers::SqlStr(const Value& value, int maxLength, bool nullIfEmpty) const
{
    // toText raises for a value without a text form (an array): no literal is made of it.
    const QString text = value.toText();
    // A width of 0 (or less) puts no limit on the text.
    return Globals::SQLString(text, maxLength > 0 ? maxLength : int(text.size()), nullIfEmpty);
}

QString ScreenHelpers::SqlDate(const Value& value) const
{
    try {
        return Globals::SqlDate(value);
    } catch (...) {
        RaiseError(QStringLiteral("SqlDate"));
    }
}

QString ScreenHelpers::SqlNum(const QString& text) const
{
    return Globals::SQLNumber(text);
}
