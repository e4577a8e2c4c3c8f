/*
 * Stateless rules for judging, comparing and copying values. SameValue is the loose equality: it
 * settles Null and arrays first, then Empty, then dates, and only then chooses between number and
 * text. SameValueIndex files values under keys built to agree with it, so a change to SameValue
 * needs the matching change in keysOf there.
 */
#include "controls/tree/TreeValues.h"

#include "platform/error/KelError.h"

#include <algorithm>
#include <limits>

namespace TreeValues {

namespace {

// Goes by type alone: numeric text is no number here, so callers that want it test parseNumber
// themselves.
bool isNumber(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Long:
    case Value::Type::Double:
    case Value::Type::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsCursorRequest(const Value& value)
{
    // A Double does not count, even a whole one.
    if (value.type() == Value::Type::Long)
        return true;
    if (value.isString())
        return parseNumber(value.toString()).has_value();
    return false;
}

bool IsBlankValue(const Value& value)
{
    if (value.isEmpty() || value.isNull())
        return true;
    if (value.isString())
        return value.toString().isEmpty();
    if (value.isArray())
        return false;
    return value.toDouble() == 0.0;
}

Value MinValue(const Value& a, const Value& b)
{
    // Only two real numbers compare by size. The texts "10" and "9" compare as text, so "10" is
    // the smaller.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() <= b.toDouble() ? a : b;
    return a.toString() <= b.toString() ? a : b;
}

void CopyArrayValues(const Value& source, Value& target)
{
    if (!target.isArray() || target.count() == 0)
        return;
    if (!source.isArray()) {
        target[target.lowerBound()] = source;
        return;
    }
    // Both lists are matched by position, whatever the target's lower bound. Two values copied
    // into three elements leave the third as it was.
    const ValueList& from = source.items();
    const int n = std::min(int(from.size()), target.count());
    for (int i = 0; i < n; ++i)
        target[target.lowerBound() + i] = from[size_t(i)];
}

bool SameValue(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull() || a.isArray() || b.isArray())
        return false;
    if (a.isEmpty() && b.isEmpty())
        return true;
    const bool aNumeric = isNumber(a) || (a.isString() && parseNumber(a.toString()));
    const bool bNumeric = isNumber(b) || (b.isString() && parseNumber(b.toString()));
    // Empty stands for 0 beside a number and for the empty text beside a text.
    if (a.isEmpty())
        return bNumeric && !b.isString() ? b.toDouble() == 0.0 : b.toString().isEmpty();
    if (b.isEmpty())
        return aNumeric && !a.isString() ? a.toDouble() == 0.0 : a.toString().isEmpty();
    if (a.isDate() || b.isDate())
        return a.isDate() && b.isDate() && a == b;
    // One side must be a real number: 1 equals both "1" and "1.0", but those two texts differ from
    // each other.
    if (aNumeric && bNumeric && (isNumber(a) || isNumber(b)))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

bool SameText(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull() || a.isArray() || b.isArray())
        return false;
    return a.toString() == b.toString();
}

Value LevelEntry(const Value& list, int level)
{
    if (!list.isArray() || level < 0 || level >= list.count())
        return Value();
    return list.items()[size_t(level)];
}

short ShortValue(const Value& value, const QString& source)
{
    // Held in 64 bits so that the range is checked before narrowing: 32768 raises instead of
    // wrapping to a negative number.
    const qint64 n = value.toLong();
    if (n > std::numeric_limits<short>::max() || n < std::numeric_limits<short>::min())
        throw KelError::runtime(KelErrors::Overflow, source);
    return short(n);
}

} // namespace TreeValues
