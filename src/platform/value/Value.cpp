#include "platform/value/Value.h"

#include "platform/error/KelError.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {

KelError typeMismatch()
{
    return KelError::runtime(KelErrors::TypeMismatch);
}
KelError invalidNull()
{
    return KelError::runtime(KelErrors::InvalidUseOfNull);
}
KelError outOfRange()
{
    return KelError::runtime(KelErrors::SubscriptOutOfRange);
}

qint64 roundHalfEven(double d)
{
    // The upper bound is 2 to the 63rd, one past the largest qint64, so it is refused; the lower
    // bound is the smallest qint64 and passes. The test must precede the cast, which is undefined
    // for a double out of range.
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
        throw KelError::runtime(KelErrors::Overflow);
    return static_cast<qint64>(std::nearbyint(d)); // the default rounding mode is to nearest, ties to even
}

QString formatDouble(double d)
{
    // Up to 15 significant digits, no grouping, the locale's decimal separator.
    QString text = QString::number(d, 'g', 15);
    // An exponent is written with a capital: 1e+20 becomes 1E+20.
    if (text.contains(QLatin1Char('e'))) {
        text = text.toUpper();
    }
    const QChar sep = QLocale().decimalPoint().at(0);
    if (sep != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

QString formatDate(const QDate& date, const QTime& t)
{
    // A time on the zero date reads as a bare time, 14:05:00. The zero date at midnight still
    // shows its day, 30/12/1899.
    if (date == QDate(1899, 12, 30) && t != QTime(0, 0))
        return t.toString(QStringLiteral("HH:mm:ss"));
    QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (t != QTime(0, 0))
        text += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

// The first pattern that fits the whole trimmed text wins. The slashed patterns put the day first,
// so 03/04/2024 is 3 April.
std::optional<QDateTime> parseDate(const QString& text)
{
    const QString s = text.trimmed();
    static const char* const patterns[] = {"dd/MM/yyyy HH:mm:ss",
                                           "dd/MM/yyyy HH:mm",
                                           "dd/MM/yyyy",
                                           "d/M/yyyy",
                                           "yyyy-MM-dd HH:mm:ss",
                                           "yyyy-MM-ddTHH:mm:ss",
                                           "yyyy-MM-dd HH:mm:ss.zzz",
                                           "yyyy-MM-dd",
                                           "yyyyMMdd HH:mm:ss",
                                           "HH:mm:ss",
                                           "HH:mm"};
    for (const char* p : patterns) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(p));
        if (dt.isValid()) {
            // Qt fills a missing date with 1 January 1900, so a bare time is moved to the zero
            // date, where its serial is only the fraction. The test for a year in the pattern
            // keeps a written 01/01/1900 as it is.
            if (dt.date() == QDate(1900, 1, 1) && !QString::fromLatin1(p).contains(QLatin1Char('y')))
                dt.setDate(QDate(1899, 12, 30));
            return QDateTime(dt.date(), dt.time());
        }
        const QTime t = QTime::fromString(s, QString::fromLatin1(p));
        if (t.isValid() && !QString::fromLatin1(p).contains(QLatin1Char('y')))
            return QDateTime(QDate(1899, 12, 30), t);
    }
    return std::nullopt;
}

} // namespace

// The current locale is asked first and decides when a text has two readings: where points group
// thousands, 1.500 is 1500. The C locale sees only what the current one refused.
std::optional<double> parseNumber(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const QLocale locale;
    double d = locale.toDouble(s, &ok);
    if (ok)
        return d;
    // The runtime also accepts a point and ignores the locale's grouping.
    d = QLocale::c().toDouble(s, &ok);
    if (ok)
        return d;
    const QChar sep = locale.decimalPoint().at(0);
    if (sep != QLatin1Char('.') && s.count(sep) == 1 && !s.contains(QLatin1Char('.'))) {
        s.replace(sep, QLatin1Char('.'));
        d = QLocale::c().toDouble(s, &ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Copies of this value share the block made here until one of them is written.
Value::Value(ValueList items, int lowerBound)
    : m_data(std::make_shared<ArrayData>(ArrayData{lowerBound, std::move(items)}))
{
}

Value Value::null()
{
    Value v;
    v.m_data = NullTag{};
    return v;
}

Value Value::emptyMarkerArray()
{
    // No elements with a lower bound of -1 is the mark that upperBound() and append() look for.
    return Value(ValueList{}, -1);
}

Value::Type Value::type() const
{
    // The variant's alternatives stand in the same order as Type, so the index is the type. Adding
    // or moving one without the other would mislabel values.
    return static_cast<Type>(m_data.index());
}

int Value::varType() const
{
    switch (type()) {
    case Type::Empty:
        return 0;
    case Type::Null:
        return 1;
    case Type::Long:
        return 3;
    case Type::Double:
        return 5;
    case Type::Date:
        return 7;
    case Type::String:
        return 8;
    case Type::Bool:
        return 11;
    case Type::Array:
        return 8204;
    }
    return 0;
}

bool Value::isNumeric() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Long:
    case Type::Double:
    case Type::Bool:
        return true;
    case Type::String:
        return parseNumber(std::get<QString>(m_data)).has_value();
    default:
        return false;
    }
}

bool Value::isBlank() const
{
    // Text is not trimmed, so a text of spaces is not blank.
    return isEmpty() || isNull() || (isString() && std::get<QString>(m_data).isEmpty());
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Empty:
        return QString();
    case Type::Null:
        throw invalidNull();
    case Type::Long:
        return QString::number(std::get<qint64>(m_data));
    case Type::Double:
        return formatDouble(std::get<double>(m_data));
    case Type::Date: {
        const DateBox& d = std::get<DateBox>(m_data);
        return formatDate(d.date, d.time);
    }
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::String:
        return std::get<QString>(m_data);
    case Type::Array:
        throw typeMismatch();
    }
    return QString();
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Empty:
        return 0.0;
    case Type::Null:
        throw invalidNull();
    case Type::Long:
        return double(std::get<qint64>(m_data));
    case Type::Double:
        return std::get<double>(m_data);
    case Type::Date:
        return toOleDate();
    case Type::Bool:
        // True counts as -1, not 1, here and in toLong().
        return std::get<bool>(m_data) ? -1.0 : 0.0;
    case Type::String: {
        const QString& s = std::get<QString>(m_data);
        if (auto d = parseNumber(s))
            return *d;
        // Text that is no number may still be a date: 01/01/1900 gives 2. The word True is neither
        // and raises a type mismatch, though toBool() reads it.
        if (auto dt = parseDate(s))
            return Value(*dt).toOleDate();
        throw typeMismatch();
    }
    case Type::Array:
        throw typeMismatch();
    }
    return 0.0;
}

qint64 Value::toLong() const
{
    // Whole numbers skip the trip through double, which would lose digits above 2 to the 53rd:
    // 9007199254740993 would come back as 9007199254740992.
    switch (type()) {
    case Type::Long:
        return std::get<qint64>(m_data);
    case Type::Bool:
        return std::get<bool>(m_data) ? -1 : 0;
    default:
        return roundHalfEven(toDouble());
    }
}

int Value::toInt() const
{
    const qint64 v = toLong();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw KelError::runtime(KelErrors::Overflow);
    return int(v);
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Empty:
        return false;
    case Type::Null:
        throw invalidNull();
    case Type::Bool:
        return std::get<bool>(m_data);
    case Type::String: {
        const QString s = std::get<QString>(m_data).trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Blank text is not a number and raises a type mismatch, whereas an Empty value is false.
        if (auto d = parseNumber(s))
            return *d != 0.0;
        throw typeMismatch();
    }
    case Type::Array:
        throw typeMismatch();
    default:
        // A date is false only when its serial is 0, which is the zero date at midnight.
        return toDouble() != 0.0;
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::Empty:
        return zeroDate();
    case Type::Null:
        throw invalidNull();
    case Type::Date: {
        const DateBox& d = std::get<DateBox>(m_data);
        return QDateTime(d.date, d.time);
    }
    case Type::Long:
    case Type::Double:
    case Type::Bool:
        // Numbers are read as serials: 2 is 01/01/1900, and True, being -1, is 29/12/1899.
        return fromOleDate(toDouble());
    case Type::String: {
        if (auto dt = parseDate(std::get<QString>(m_data)))
            return *dt;
        if (auto d = parseNumber(std::get<QString>(m_data)))
            return fromOleDate(*d);
        throw typeMismatch();
    }
    case Type::Array:
        throw typeMismatch();
    }
    return zeroDate();
}

QDate Value::datePart() const
{
    if (type() == Type::Date)
        return std::get<DateBox>(m_data).date;
    return toDateTime().date();
}

QTime Value::timePart() const
{
    if (type() == Type::Date)
        return std::get<DateBox>(m_data).time;
    return toDateTime().time();
}

QDateTime Value::zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

double Value::toOleDate() const
{
    if (type() != Type::Date)
        return toDouble();
    const DateBox& d = std::get<DateBox>(m_data);
    const qint64 days = QDate(1899, 12, 30).daysTo(d.date);
    // 18:00 on 31/12/1899 is 1 + 0.75 = 1.75; 18:00 on 29/12/1899 is -1 - 0.75 = -1.75.
    // fromOleDate() undoes both, so the two must change together.
    const double fraction = d.time.msecsSinceStartOfDay() / 86400000.0;
    // Before the zero date the fraction counts away from zero, as the classic serial does.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime Value::fromOleDate(double serial)
{
    // Far beyond any calendar Qt keeps (about two billion years either way), and no cast of a
    // huge double to a whole number.
    if (!std::isfinite(serial) || std::fabs(serial) >= 1e12)
        throw KelError::runtime(KelErrors::Overflow);
    // The fraction is a time of day whatever the sign: -1.75 splits into day -1 and 0.75, which is
    // 18:00 on 29/12/1899. Serials between -1 and 0 fall on the zero date itself, so -0.5 and 0.5
    // are the same noon.
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    qint64 days = qint64(whole);
    // Rounding to milliseconds can fill a whole day, which QTime cannot hold. 1.9999999999 becomes
    // day 2 at midnight, and -1.9999999999 becomes day -2, away from zero like the fraction.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += serial >= 0 ? 1 : -1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    if (!date.isValid())
        throw KelError::runtime(KelErrors::Overflow);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

const Value::ArrayData& Value::array() const
{
    if (type() != Type::Array)
        throw typeMismatch();
    return *std::get<ArrayPtr>(m_data);
}

// Every change to the elements or the lower bound goes through here, so that it does not show in
// other values sharing the block.
Value::ArrayData& Value::detachedArray()
{
    if (type() != Type::Array)
        throw typeMismatch();
    ArrayPtr& p = std::get<ArrayPtr>(m_data);
    // The copy is one level deep: arrays nested in the elements stay shared until they are written
    // themselves.
    if (p.use_count() > 1)
        p = std::make_shared<ArrayData>(*p);
    return *p;
}

int Value::lowerBound() const
{
    return array().lowerBound;
}

int Value::upperBound() const
{
    const ArrayData& a = array();
    // The general formula would give -2 for the marker. Other empty arrays end one below their
    // lower bound: 0 for a lower bound of 1.
    if (a.items.empty() && a.lowerBound == -1)
        return -1;
    return a.lowerBound + int(a.items.size()) - 1;
}

int Value::count() const
{
    return int(array().items.size());
}

const Value& Value::at(int index) const
{
    const ArrayData& a = array();
    const int i = index - a.lowerBound;
    if (i < 0 || i >= int(a.items.size()))
        throw outOfRange();
    return a.items[size_t(i)];
}

// Write through the reference before copying this value or changing its size: a copy shares the
// block, and resizing can move the elements.
Value& Value::operator[](int index)
{
    ArrayData& a = detachedArray();
    const int i = index - a.lowerBound;
    if (i < 0 || i >= int(a.items.size()))
        throw outOfRange();
    return a.items[size_t(i)];
}

const ValueList& Value::items() const
{
    return array().items;
}

void Value::redimPreserve(int lowerBound, int upperBound)
{
    // The former content of a non-array is dropped, not kept as an element.
    if (type() != Type::Array)
        m_data = std::make_shared<ArrayData>();
    ArrayData& a = detachedArray();
    if (upperBound < lowerBound) {
        a.items.clear();
        a.lowerBound = lowerBound;
        return;
    }
    ValueList items(size_t(upperBound - lowerBound + 1));
    // Elements keep their index, not their position. Going from 0..2 to 1..4 drops element 0,
    // keeps 1 and 2, and leaves 3 and 4 Empty. Moving them out is allowed because the block is no
    // longer shared.
    for (int i = std::max(lowerBound, a.lowerBound); i <= upperBound; ++i) {
        const int from = i - a.lowerBound;
        if (from >= 0 && from < int(a.items.size()))
            items[size_t(i - lowerBound)] = std::move(a.items[size_t(from)]);
    }
    a.items = std::move(items);
    a.lowerBound = lowerBound;
}

void Value::append(const Value& v)
{
    if (type() != Type::Array)
        m_data = std::make_shared<ArrayData>();
    ArrayData& a = detachedArray();
    // The first element added to the marker array gets index 0 instead of -1.
    if (a.items.empty() && a.lowerBound == -1)
        a.lowerBound = 0;
    a.items.push_back(v);
}

bool Value::operator==(const Value& other) const
{
    // There is no conversion: the whole number 1 and the double 1.0 differ, while two Nulls are
    // equal.
    if (type() != other.type())
        return false;
    // The variant would compare the pointers of two arrays, so equal arrays in separate blocks
    // would differ. Nested arrays come back through this operator.
    if (type() == Type::Array) {
        const ArrayData& a = array();
        const ArrayData& b = other.array();
        return a.lowerBound == b.lowerBound && a.items == b.items;
    }
    return m_data == other.m_data;
}
