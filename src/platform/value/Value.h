#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Value;
using ValueList = std::vector<Value>;

// The loosely typed value passed between every layer: Empty, Null, whole number, double,
// date-time, flag, text or array. Conversions follow the classic rules: Empty reads as 0, false
// or empty text; Null converts to nothing and raises "Invalid use of Null"; text converts to a
// number by the current locale (then the C locale) and whole numbers round a half to the even
// neighbour. Dates carry no time zone. Arrays are 0-based unless redimensioned otherwise; the
// empty-marker array has bounds -1..-1 and holds no element.
class Value
{
public:
    enum class Type
    {
        Empty,
        Null,
        Long,
        Double,
        Date,
        Bool,
        String,
        Array
    };

    Value() = default;
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(long v) : m_data(qint64(v)) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}
    Value(const QDateTime& v) : m_data(DateBox{v}) {}
    Value(const QDate& v) : m_data(DateBox{v, QTime(0, 0)}) {}
    // A date from its wall-clock fields, kept exactly as given (no time-zone rule touches them).
    Value(const QDate& date, const QTime& time) : m_data(DateBox{date, time}) {}
    Value(ValueList items, int lowerBound = 0);

    static Value null();
    static Value emptyMarkerArray();

    Type type() const;
    // The classic vartype numbers: 0 Empty, 1 Null, 3 Long, 5 Double, 7 Date, 8 String, 11 Boolean, 8204
    // array.
    int varType() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isArray() const { return type() == Type::Array; }
    bool isDate() const { return type() == Type::Date; }
    bool isString() const { return type() == Type::String; }
    // True for numbers, flags, Empty and text that reads as a number (as IsNumeric).
    bool isNumeric() const;
    // Empty, Null or empty text.
    bool isBlank() const;

    QString toString() const;
    // The text of the value with Null read as empty text, as appending it to "" does.
    QString toText() const { return isNull() ? QString() : toString(); }
    qint64 toLong() const;
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    // The day and the time of day of a date, without making a local date-time; other values are
    // converted as by toDateTime().
    QDate datePart() const;
    QTime timePart() const;
    // The date as the classic serial number: days since 30/12/1899, time as the fraction.
    double toOleDate() const;
    static QDateTime fromOleDate(double serial);
    static QDateTime zeroDate();

    // Array access. Indexes outside the bounds raise "Subscript out of range".
    int lowerBound() const;
    int upperBound() const;
    int count() const;
    const Value& at(int index) const;
    Value& operator[](int index);
    const ValueList& items() const;
    // Keeps the elements that still fit; a non-array becomes an array.
    void redimPreserve(int lowerBound, int upperBound);
    void append(const Value& v);

    // Strict comparison: same type and same content (arrays element by element).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    struct NullTag
    {
        bool operator==(const NullTag&) const { return true; }
    };
    // A date is kept as its wall-clock fields: making a local QDateTime consults the time-zone
    // rules, so that is left to toDateTime().
    struct DateBox
    {
        DateBox(const QDateTime& dt) : date(dt.date()), time(dt.time()) {}
        DateBox(const QDate& d, const QTime& t) : date(d), time(t) {}
        QDate date;
        QTime time;
        bool operator==(const DateBox& o) const { return date == o.date && time == o.time; }
    };
    struct ArrayData
    {
        int lowerBound = 0;
        ValueList items;
    };
    using ArrayPtr = std::shared_ptr<ArrayData>;

    ArrayData& detachedArray();
    const ArrayData& array() const;

    std::variant<std::monostate, NullTag, qint64, double, DateBox, bool, QString, ArrayPtr> m_data;
};

// Parses text as a number the way the runtime does: blanks around, a sign, digits with the
// current locale's decimal separator or a point, an exponent; nullopt when it is not a number.
std::optional<double> parseNumber(const QString& text);
