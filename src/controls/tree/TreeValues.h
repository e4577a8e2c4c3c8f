#pragma once

#include "platform/value/Value.h"

// Small value rules the tree's loading, find and check-box code share.
namespace TreeValues {

// A request that names a host's cursor: a whole number, or text that reads as a number.
bool IsCursorRequest(const Value& value);
// Empty, Null, the empty text, or a number equal to 0.
bool IsBlankValue(const Value& value);
// a when a <= b (numbers as numbers), else b.
Value MinValue(const Value& a, const Value& b);
// Copies a host's value into a per-level list: nothing when the target is no list, a single
// value to element 0, a list element by element as far as both reach (positions from 0).
void CopyArrayValues(const Value& source, Value& target);
// Equality as the loaders compare IDs: Null equals nothing; Empty equals the empty text and 0;
// numbers (flags and numeric text included) compare as numbers, other values as exact text.
bool SameValue(const Value& a, const Value& b);
// Exact, case-sensitive comparison of the text forms; Null equals nothing.
bool SameText(const Value& a, const Value& b);
// The entry of a per-level list, Empty outside it or when the list does not exist.
Value LevelEntry(const Value& list, int level);
// The value as a 16-bit number (rounded as a whole number); beyond that range it raises 6
// (overflow) with the source given.
short ShortValue(const Value& value, const QString& source = QString());

} // namespace TreeValues
