/*
 * Holds query rows as one flat vector, field f of row r at r * m_fieldCount + f, and searches,
 * sorts and narrows them. start() reads the first block and keeps the source only while more may
 * follow; fetchNext() then replaces the held rows with the next block. Searching, sorting and the
 * derived cursors see just the rows held at that moment. Whatever changes m_fieldCount must
 * reshape m_rows with it, since row positions are computed from that width.
 */
#include "platform/db/DbCursor.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Text of a value for the comparisons of Find and Filter; Null reads as empty text.
QString textOf(const Value& v)
{
    if (v.isNull() || v.isArray())
        return QString();
    return v.toString();
}

// A key that tells values apart exactly (type and content), for Distinct and JoinOr.
void appendKey(QString& key, const Value& v)
{
    // The type leads the key, so the number 1 and the text "1" stay different.
    key += QChar(u'0' + int(v.type()));
    switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
    case Value::Type::Array:
        break;
    case Value::Type::Double:
        // 17 significant digits are enough to tell any two different doubles apart.
        key += QString::number(v.toDouble(), 'g', 17);
        break;
    case Value::Type::Date:
        key += QString::number(v.toOleDate(), 'g', 17);
        break;
    default:
        key += v.toString();
    }
    key += QChar(0x1f);
}

// The serial number of a date, made to grow with the date before the zero date too (where the
// time of day counts away from zero); no local date-time is made.
double dateOrder(const Value& v)
{
    // For example -1.25 is 06:00 and -1.75 is 18:00 of the same day. They become -0.75 and -0.25,
    // so the later time is the greater.
    const double serial = v.toOleDate();
    const double whole = std::trunc(serial);
    return whole + std::fabs(serial - whole);
}

bool isNumber(const Value& v)
{
    return v.type() == Value::Type::Long || v.type() == Value::Type::Double || v.type() == Value::Type::Bool;
}

// Ascending order: Null first, then numbers, dates, and text without regard to case.
int compareValues(const Value& a, const Value& b)
{
    // Empty ranks with Null, and two such values tie.
    const bool aNull = a.isNull() || a.isEmpty();
    const bool bNull = b.isNull() || b.isEmpty();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isDate() && b.isDate()) {
        const double x = dateOrder(a), y = dateOrder(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number comes before a date or a text, whatever its size.
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    return QString::compare(textOf(a), textOf(b), Qt::CaseInsensitive);
}

// How a sought value compares with a held one in a sorted search: numerically against numbers.
int compareSought(const Value& held, const Value& sought)
{
    // The sign is that of held against sought. A held 5 against the text "10" gives -1, while as
    // text "5" would come after "10". Sought text that is no number falls through to the text
    // comparison.
    if (isNumber(held)) {
        const std::optional<double> n = sought.isString() ? parseNumber(sought.toString()) : std::nullopt;
        if (n || isNumber(sought)) {
            const double x = held.toDouble(), y = n ? *n : sought.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    // A Null equals a sought value without text and comes before the others, in line with the
    // Null-first order of sortFields.
    if (held.isNull())
        return textOf(sought).isEmpty() ? 0 : -1;
    return QString::compare(textOf(held), textOf(sought), Qt::CaseInsensitive);
}

} // namespace

// The rows must come as whole rows, names.size() values each, with one type per name. Members are
// initialised in declaration order, so m_names has to be declared before m_fieldCount, which reads
// its size. Such a cursor has no source, and fetchNext() finds nothing more.
DbCursor::DbCursor(QStringList names, std::vector<int> types, std::vector<Value> rows)
    : m_names(std::move(names)), m_types(std::move(types)), m_fieldCount(int(m_names.size())),
      m_rows(std::move(rows))
{
}

bool DbCursor::start(std::unique_ptr<RowSource> source, int blockSize)
{
    // A size of zero or less becomes -1, and then the source is not kept after the first fetch.
    m_blockSize = blockSize > 0 ? blockSize : -1;
    m_fieldCount = source->columnCount();
    // Remembered apart from m_fieldCount, which keepFields lowers while the source goes on
    // delivering full rows.
    m_sourceWidth = m_fieldCount;
    m_names.clear();
    for (int i = 0; i < m_fieldCount; ++i)
        m_names << source->columnName(i);
    if (m_fieldCount > 0 && source->fetch(m_rows, m_blockSize) < 0)
        return false;
    m_types.clear();
    for (int i = 0; i < m_fieldCount; ++i)
        m_types.push_back(source->columnType(i));
    // Only a block-wise read with rows left keeps the source; otherwise it is destroyed on return.
    if (m_blockSize > 0 && !source->atEnd())
        m_source = std::move(source);
    return true;
}

int DbCursor::fetchNext()
{
    // The old block goes before the source is checked, so a call after the last block leaves the
    // cursor empty and returns 0.
    m_rows.clear();
    m_current = 0;
    if (!m_source)
        return 0;
    // The rows arrive m_sourceWidth values wide. After keepFields they must be projected before
    // rowCount() is taken, or the width would not fit.
    const int n = m_source->fetch(m_rows, m_blockSize);
    // After a failure or the last block the source is released, so the next call returns 0.
    if (n < 0 || m_source->atEnd())
        m_source.reset();
    // Rows read before a failure stay held; the failure is in the engine's error lists.
    if (!m_projection.empty())
        project(m_rows, m_projection, m_sourceWidth);
    return n < 0 ? -1 : rowCount();
}

bool DbCursor::first()
{
    m_current = 0;
    return rowCount() > 0;
}

void DbCursor::next()
{
    // The position may go one past the last row, which marks the end, and stays there.
    if (m_current < rowCount())
        ++m_current;
}

// Takes a name or a number counted from 0 and gives -1 for anything else. With duplicate names the
// first wins, so a later one is reached only by number.
int DbCursor::fieldIndex(const Value& field) const
{
    if (field.isString()) {
        const QString name = field.toString();
        for (int i = 0; i < m_fieldCount; ++i) {
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    if (field.type() == Value::Type::Double) {
        // Checked before the conversion, which raises Overflow for a number no index can be.
        const double d = field.toDouble();
        // Written as a negated range so that NaN, which fails both comparisons, is turned away
        // too.
        if (!(d > -0.5 && d < m_fieldCount + 0.5))
            return -1;
    } else if (field.type() != Value::Type::Long) {
        return -1;
    }
    const qint64 i = field.toLong();
    // The earlier test is only a rough one: with 3 fields, 3.2 passes it and is refused here as
    // index 3.
    return i >= 0 && i < m_fieldCount ? int(i) : -1;
}

QString DbCursor::fieldName(int index) const
{
    return index >= 0 && index < m_fieldCount ? m_names[index] : QString();
}

int DbCursor::fieldType(const Value& field) const
{
    const int i = fieldIndex(field);
    // 0 is the answer for an unknown field.
    return i < 0 ? 0 : m_types[i];
}

Value DbCursor::value(int row, const Value& field) const
{
    // A list of fields gives a list of values in the same order. One unknown field, or a row out
    // of range, makes the whole result Empty instead of a shorter list.
    if (field.isArray()) {
        ValueList values;
        for (const Value& f : field.items()) {
            const int i = fieldIndex(f);
            if (i < 0 || row < 0 || row >= rowCount())
                return Value();
            values.push_back(at(row, i));
        }
        return Value(values);
    }
    const int i = fieldIndex(field);
    if (i < 0 || row < 0 || row >= rowCount())
        return Value();
    return at(row, i);
}

Value DbCursor::row(int row) const
{
    if (row < 0 || row >= rowCount())
        return Value();
    // The row number is widened before multiplying, so the offset of a large result does not
    // overflow int.
    return Value(ValueList(m_rows.begin() + size_t(row) * m_fieldCount,
                           m_rows.begin() + size_t(row + 1) * m_fieldCount));
}

// All or nothing: one unknown field gives an empty list, which find takes as a failure.
std::vector<int> DbCursor::fieldList(const Value& fields) const
{
    std::vector<int> result;
    if (fields.isArray()) {
        for (const Value& f : fields.items()) {
            const int i = fieldIndex(f);
            if (i < 0)
                return {};
            result.push_back(i);
        }
    } else {
        const int i = fieldIndex(fields);
        if (i >= 0)
            result.push_back(i);
    }
    return result;
}

int DbCursor::find(const Value& fields, const Value& values, int startRow, bool sorted)
{
    const std::vector<int> columns = fieldList(fields);
    // A single value is treated as a list of one; the number of values must then equal the number
    // of fields.
    ValueList sought = values.isArray() ? values.items() : ValueList{values};
    if (columns.empty() || columns.size() != sought.size())
        return -1;
    std::vector<QString> texts;
    // Converted once here, not again for each row compared.
    for (const Value& v : sought)
        texts.push_back(textOf(v));
    auto matches = [&](int r) {
        for (size_t k = 0; k < columns.size(); ++k) {
            if (QString::compare(textOf(at(r, columns[k])), texts[k], Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    };
    const int from = std::max(0, startRow);
    int found = -1;
    if (sorted) {
        // Lower bound over the sorted rows, then the exact test of Find.
        int lo = from, hi = rowCount();
        // Rows before lo compare below the sought values, rows from hi on do not. This needs rows
        // already in ascending order by these same fields, and ends on the first of several equal
        // rows.
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            int c = 0;
            for (size_t k = 0; k < columns.size() && c == 0; ++k)
                c = compareSought(at(mid, columns[k]), sought[k]);
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        // The search stops at the first row not below the sought values, which may be a greater
        // one. Equality here is that of compareSought, so a held 1 matches the text "1.0"; the
        // unsorted search compares text forms only.
        if (lo < rowCount()) {
            int c = 0;
            for (size_t k = 0; k < columns.size() && c == 0; ++k)
                c = compareSought(at(lo, columns[k]), sought[k]);
            if (c == 0)
                found = lo;
        }
    } else {
        for (int r = from; r < rowCount(); ++r) {
            if (matches(r)) {
                found = r;
                break;
            }
        }
    }
    // A miss leaves the current row where it was.
    if (found >= 0)
        m_current = found;
    return found;
}

std::unique_ptr<DbCursor> DbCursor::withRows(std::vector<Value> rows) const
{
    // The rows must be m_fieldCount values wide. The new cursor gets no source, so it never reads
    // further blocks.
    return std::make_unique<DbCursor>(m_names, m_types, std::move(rows));
}

std::unique_ptr<DbCursor> DbCursor::filter(int field, const QString& op, const Value& value) const
{
    if (field < 0 || field >= m_fieldCount)
        return nullptr;
    // "begin" is accepted in any case, and the only other operator is "="; the rest give nullptr.
    // An empty sought text with "begin" keeps every row, as every text starts with it.
    const bool begins = op.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0;
    if (!begins && op != QLatin1String("="))
        return nullptr;
    const QString sought = textOf(value);
    std::vector<Value> rows;
    for (int r = 0; r < rowCount(); ++r) {
        const QString text = textOf(at(r, field));
        const bool keep = begins ? text.startsWith(sought, Qt::CaseInsensitive)
                                 : QString::compare(text, sought, Qt::CaseInsensitive) == 0;
        if (keep)
            rows.insert(rows.end(), m_rows.begin() + size_t(r) * m_fieldCount,
                        m_rows.begin() + size_t(r + 1) * m_fieldCount);
    }
    return withRows(std::move(rows));
}

std::unique_ptr<DbCursor> DbCursor::distinct(const std::vector<int>& fieldsIn) const
{
    std::vector<int> fields = fieldsIn;
    // No fields given means all of them.
    if (fields.empty()) {
        for (int i = 0; i < m_fieldCount; ++i)
            fields.push_back(i);
    }
    QStringList names;
    std::vector<int> types;
    for (int f : fields) {
        if (f < 0 || f >= m_fieldCount)
            return nullptr;
        names << m_names[f];
        types.push_back(m_types[f]);
    }
    QSet<QString> seen;
    std::vector<Value> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QString key;
        for (int f : fields)
            appendKey(key, at(r, f));
        // The first row with a key is kept, so the result follows the order of the held rows. Keys
        // respect case, unlike find and filter: "a" and "A" both stay.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        for (int f : fields)
            rows.push_back(at(r, f));
    }
    return std::make_unique<DbCursor>(names, types, std::move(rows));
}

std::unique_ptr<DbCursor> DbCursor::copy() const
{
    // Duplicates the held rows only; blocks still to come remain with this cursor.
    return withRows(m_rows);
}

std::unique_ptr<DbCursor> DbCursor::joinOr(const DbCursor& other, bool distinct) const
{
    // Only the number of fields has to agree. Names and types of the result are taken from this
    // cursor.
    if (other.m_fieldCount != m_fieldCount)
        return nullptr;
    std::vector<Value> rows;
    QSet<QString> seen;
    // Both calls share `seen`, so with distinct a row is dropped whether it repeats within one
    // cursor or across the two.
    auto add = [&](const DbCursor& c) {
        for (int r = 0; r < c.rowCount(); ++r) {
            if (distinct) {
                QString key;
                for (int f = 0; f < m_fieldCount; ++f)
                    appendKey(key, c.at(r, f));
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            rows.insert(rows.end(), c.m_rows.begin() + size_t(r) * m_fieldCount,
                        c.m_rows.begin() + size_t(r + 1) * m_fieldCount);
        }
    };
    add(*this);
    add(other);
    return withRows(std::move(rows));
}

// Keeps the given fields of rows that are `width` values wide.
void DbCursor::project(std::vector<Value>& rows, const std::vector<int>& fields, int width)
{
    std::vector<Value> kept;
    // A width of 0 counts as no rows, which avoids a division by zero.
    const size_t count = width ? rows.size() / size_t(width) : 0;
    kept.reserve(count * fields.size());
    for (size_t r = 0; r < count; ++r) {
        // Values are moved out of the old rows, so a field should be listed only once.
        for (int f : fields)
            kept.push_back(std::move(rows[r * size_t(width) + f]));
    }
    rows = std::move(kept);
}

void DbCursor::keepFields(const std::vector<int>& fields)
{
    // Every field is checked before anything changes, so a bad list leaves the cursor as it was.
    for (int f : fields) {
        if (f < 0 || f >= m_fieldCount)
            return;
    }
    // Must run while m_fieldCount still holds the old width, by which the rows are cut.
    project(m_rows, fields, m_fieldCount);
    QStringList names;
    std::vector<int> types;
    std::vector<int> projection;
    for (int f : fields) {
        names << m_names[f];
        types.push_back(m_types[f]);
        // m_projection refers to the source's columns, not to the current ones, so a second call
        // is translated through the first. Keeping {2, 0, 3} and then {1} leaves {0}, the source's
        // first column.
        projection.push_back(m_projection.empty() ? f : m_projection[f]);
    }
    m_names = names;
    m_types = types;
    m_projection = projection;
    m_fieldCount = int(fields.size());
    if (m_fieldCount == 0)
        m_rows.clear();
    m_current = std::min(m_current, rowCount());
}

void DbCursor::sortFields(const std::vector<int>& fields)
{
    for (int f : fields) {
        if (f < 0 || f >= m_fieldCount)
            return;
    }
    // Row numbers are sorted instead of the rows, so the values are moved just once, at the end.
    std::vector<int> order(static_cast<size_t>(rowCount()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Stable, so rows equal in all the given fields keep their earlier order. Fields decide in the
    // order listed, a later one only when those before it tie.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int f : fields) {
            const int c = compareValues(at(a, f), at(b, f));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<Value> sorted;
    sorted.reserve(m_rows.size());
    for (int r : order) {
        // Moving is possible because each row number occurs exactly once in `order`.
        for (int f = 0; f < m_fieldCount; ++f)
            sorted.push_back(std::move(m_rows[size_t(r) * m_fieldCount + f]));
    }
    m_rows = std::move(sorted);
    // The old position would now point to some other row, so the cursor returns to the first.
    m_current = 0;
}
