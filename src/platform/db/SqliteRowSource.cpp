/*
 * Steps a prepared SQLite statement and turns its rows into a flat vector of Value, one after
 * another, column by column. The constructor takes names and declared types from the statement;
 * read then steps it, and readColumn uses the column's type to choose the kind of Value. A column
 * without a declared type takes the type of its first value that is not Null, which then steers
 * the rows after it. The statement is dropped at the last row or at an error, and that is how
 * reading() turns false.
 */
#include "platform/db/SqliteRowSource.h"

#include "platform/db/DateText.h"
#include "platform/db/FieldType.h"
#include "platform/db/SqliteEngine.h"

#include <QStringList>
#include <cstring>
#include <sqlite3.h>

namespace {

// The connection is used from one thread only, so the column's value is read through the
// handle sqlite3_column_value gives, one call to the statement per field.
// Each value is made in its place at the end of rows.
void readColumn(sqlite3_stmt* stmt, int col, int type, std::vector<Value>& rows)
{
    sqlite3_value* value = sqlite3_column_value(stmt, col);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        rows.push_back(Value::null());
        break;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        // SQLite has no boolean of its own, so a flag column arrives as a number and anything but
        // 0 is true. Whole numbers in a real column become doubles, so that 3 beside 2.5 has the
        // same kind.
        if (type == FieldType::Flag)
            rows.emplace_back(v != 0);
        else if (type == FieldType::Real)
            rows.emplace_back(double(v));
        else
            rows.emplace_back(v);
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(value);
        if (type == FieldType::Flag)
            rows.emplace_back(d != 0);
        else
            rows.emplace_back(d);
        break;
    }
    case SQLITE_TEXT: {
        const char* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int n = sqlite3_value_bytes(value);
        QDate date;
        QTime time;
        // A date column whose text does not parse keeps it as plain text instead of losing it.
        if (type == FieldType::Date && DateText::parse(s, n, &date, &time)) {
            // The stored wall-clock fields are kept as they are, even a time that a change of the
            // local offset skips.
            rows.emplace_back(date, time);
        } else {
            rows.emplace_back(QString::fromUtf8(s, n));
        }
        break;
    }
    default: {
        const char* s = static_cast<const char*>(sqlite3_value_blob(value));
        rows.emplace_back(QString::fromUtf8(s, sqlite3_value_bytes(value)));
        break;
    }
    }
}

int typeOfValue(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Long:
        return FieldType::Whole;
    case Value::Type::Double:
        return FieldType::Real;
    case Value::Type::Bool:
        return FieldType::Flag;
    case Value::Type::Date:
        return FieldType::Date;
    default:
        return FieldType::Text;
    }
}

} // namespace

int SqliteRowSource::typeCodeOf(const char* declared)
{
    // An expression has no declared type, so the column starts as None and read learns its type
    // from the values.
    if (!declared || !*declared)
        return FieldType::None;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.startsWith("BIT") || t.startsWith("BOOL"))
        return FieldType::Flag;
    // The order of the tests decides for names that match more than one: "DATETIME" ends here, and
    // "BIGINT" at the next test. Anything unmatched, such as "VARCHAR(20)", is text.
    if (t.contains("DATE") || t.contains("TIME"))
        return FieldType::Date;
    if (t.contains("INT"))
        return FieldType::Whole;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("MONEY") ||
        t.contains("DEC") || t.contains("NUMERIC"))
        return FieldType::Real;
    if (t.contains("BLOB") || t.contains("BINARY") || t.contains("IMAGE"))
        return FieldType::Binary;
    return FieldType::Text;
}

SqliteRowSource::SqliteRowSource(SqliteEngine* engine, SqliteStatement stmt)
    : EngineRows(engine), m_sqlite(engine), m_stmt(std::move(stmt)),
      m_columns(sqlite3_column_count(m_stmt.get()))
{
    // m_columns is read from m_stmt in the initializer list, which works because m_stmt is
    // declared before it and so already owns the statement.
    for (int i = 0; i < m_columns; ++i) {
        m_names << QString::fromUtf8(sqlite3_column_name(m_stmt.get(), i));
        m_types.push_back(typeCodeOf(sqlite3_column_decltype(m_stmt.get(), i)));
    }
}

SqliteRowSource::~SqliteRowSource()
{
    // Finalized before the engine may close its connection.
    m_stmt.reset();
}

int SqliteRowSource::columnType(int column) const
{
    if (column < 0 || column >= m_columns)
        return FieldType::None;
    // Until a value has settled the type, the column is reported as text.
    return m_types[column] ? m_types[column] : FieldType::Text;
}

int SqliteRowSource::read(std::vector<Value>& rows, int max, DbError* error)
{
    int count = 0;
    if (m_stmt && m_columns > 0) {
        // Whole reads grow by doubling from a first share big enough to skip the small steps.
        const size_t wanted = size_t(max < 0 ? 1024 : max) * size_t(m_columns);
        if (rows.capacity() - rows.size() < wanted)
            rows.reserve(rows.size() + wanted);
    }
    while (m_stmt && (max < 0 || count < max)) {
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_ROW) {
            for (int c = 0; c < m_columns; ++c) {
                readColumn(m_stmt.get(), c, m_types[c], rows);
                // The type is learned once per column. If the first value is 2.5, a later 3 is
                // read as a double too; a Null leaves the question open for the next row.
                if (m_types[c] == 0 && !rows.back().isNull())
                    m_types[c] = typeOfValue(rows.back());
            }
            ++count;
        } else if (rc == SQLITE_DONE) {
            m_stmt.reset();
        } else {
            *error = m_sqlite->failureOf(rc);
            // The failure is fetched before the statement is finalized. Rows read earlier in this
            // call stay in the vector although the result is -1.
            m_stmt.reset();
            return -1;
        }
    }
    return count;
}
