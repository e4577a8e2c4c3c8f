#pragma once

// The type codes GetFieldType gives for a field, by the declared type of its column. The classic
// API keeps plain integers; these are their names, one each.
namespace FieldType {

// No such field.
inline constexpr int None = 0;
inline constexpr int Whole = 3;
// Decimal, money or floating point.
inline constexpr int Real = 5;
// A date, or a date and time.
inline constexpr int Date = 7;
// BIT.
inline constexpr int Flag = 11;
inline constexpr int Text = 129;
// BLOB.
inline constexpr int Binary = 205;

} // namespace FieldType
