/*
 * Turns a libpq result into rows of Value, either from one whole result or from a stream of
 * one-row results. The constructor takes names, types and flags from the first result, and later
 * rows are decoded with them. read() hands rows out in blocks: a whole result is walked with
 * m_next, while a stream keeps at most one pending row in m_result and fetches the next from the
 * engine's connection. A live stream occupies that connection until endStream() drains it and
 * tells the engine, which happens at the last row, on a failure or through stop().
 */
#include "platform/db/PgRowSource.h"

#include "platform/db/DateText.h"
#include "platform/db/FieldType.h"
#include "platform/db/PostgresEngine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// Type ids of the server's built-in types (fixed, pg_type.dat).
enum : unsigned
{
    BoolType = 16,
    ByteaType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    Float4Type = 700,
    Float8Type = 701,
    MoneyType = 790,
    DateType = 1082,
    TimestampType = 1114,
    TimestampTzType = 1184,
    NumericType = 1700,
};

QByteArray unescapedBytes(const char* text)
{
    size_t length = 0;
    const PgMemory<unsigned char> bytes(
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length));
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(length)) : QByteArray();
}

// The server folds a name that is not quoted to lower case; as on the embedded engine, a table's
// column keeps the spelling of its declaration and any other field the statement's.
QString spelledName(const QString& name, const SqlTokens& statement, const QString& declared)
{
    // An upper-case letter shows that the server did not fold the name, so it already has its
    // spelling.
    if (name != name.toLower())
        return name;
    // A name given after AS first: the server reports an aliased column's table too.
    for (size_t i = 0; i < statement.size(); ++i) {
        if (!statement[i].isWord("AS"))
            continue;
        size_t next = i + 1;
        while (next < statement.size() && statement[next].isSpace())
            ++next;
        // For "SELECT Total AS GrandTotal" the server reports "grandtotal", and the word after AS
        // gives back "GrandTotal".
        if (next < statement.size() && statement[next].kind == SqlToken::Kind::Word &&
            statement[next].text.compare(name, Qt::CaseInsensitive) == 0)
            return statement[next].text;
    }
    if (declared.compare(name, Qt::CaseInsensitive) == 0)
        return declared;
    // The first matching word anywhere in the statement decides, so of two spellings the earlier
    // one wins.
    for (const SqlToken& t : statement) {
        if (t.kind == SqlToken::Kind::Word && t.text.compare(name, Qt::CaseInsensitive) == 0)
            return t.text;
    }
    return name;
}

} // namespace

// The flag matters for integer columns only: it makes them Flag instead of Whole.
int PgRowSource::typeCodeOf(unsigned type, bool flag)
{
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type:
        return flag ? FieldType::Flag : FieldType::Whole;
    case Float4Type:
    case Float8Type:
    case NumericType:
    case MoneyType:
        return FieldType::Real;
    case DateType:
    case TimestampType:
    case TimestampTzType:
        return FieldType::Date;
    case BoolType:
        return FieldType::Flag;
    case ByteaType:
        return FieldType::Binary;
    default:
        return FieldType::Text;
    }
}

Value PgRowSource::valueOf(const char* text, int length, unsigned type, bool flag)
{
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type: {
        const qint64 v = std::strtoll(text, nullptr, 10);
        return flag ? Value(v != 0) : Value(v);
    }
    case Float4Type:
    case Float8Type:
    case NumericType: {
        // A plain number is read in place; what is not ("NaN", "Infinity") goes the way the
        // byte array reads it.
        double d = 0;
        // A minus sign is skipped only when something follows it: "-5" is tested at the "5", a
        // lone "-" at itself. The digit test keeps "-Infinity" from std::from_chars, which would
        // accept it.
        const int first = length > 1 && text[0] == '-' ? 1 : 0;
        const bool plain = length > first && text[first] >= '0' && text[first] <= '9';
        if (plain) {
            const auto [end, error] = std::from_chars(text, text + length, d);
            // The number counts only if the whole text was consumed and it fits a double.
            if (error == std::errc() && end == text + length)
                return Value(d);
        }
        return Value(QByteArray::fromRawData(text, length).toDouble());
    }
    case BoolType:
        return Value(text[0] == 't');
    case DateType:
    case TimestampType:
    case TimestampTzType: {
        QDate date;
        QTime time;
        // A date that cannot be parsed is not lost: it leaves the switch and is returned as text.
        if (DateText::parse(text, length, &date, &time))
            return Value(date, time);
        break;
    }
    case ByteaType:
        return Value(QString::fromUtf8(unescapedBytes(text)));
    default:
        break;
    }
    return Value(QString::fromUtf8(text, length));
}

PgRowSource::PgRowSource(PostgresEngine* engine, PgResult first, bool streaming, const SqlTokens& statement)
    : EngineRows(engine), m_pg(engine), m_result(std::move(first)), m_streaming(streaming), m_live(streaming)
{
    const int fields = PQnfields(m_result.get());
    for (int i = 0; i < fields; ++i) {
        m_names << spelledName(
            QString::fromUtf8(PQfname(m_result.get(), i)), statement,
            m_pg->declaredName(PQftable(m_result.get(), i), PQftablecol(m_result.get(), i)));
        m_types.push_back(PQftype(m_result.get(), i));
        m_flags.push_back(m_pg->isFlagColumn(PQftable(m_result.get(), i), PQftablecol(m_result.get(), i)));
    }
    // A stream whose first result holds no row is over already.
    if (m_streaming && PQresultStatus(m_result.get()) != PGRES_SINGLE_TUPLE)
        endStream();
}

// A live stream still calls the engine from here, so the engine must outlive its rows.
PgRowSource::~PgRowSource()
{
    stop();
}

int PgRowSource::columnType(int column) const
{
    if (column < 0 || column >= columnCount())
        return FieldType::None;
    return typeCodeOf(m_types[size_t(column)], m_flags[size_t(column)]);
}

// True for a live stream even with no row pending, so a following read() may still return 0.
bool PgRowSource::reading() const
{
    return m_live || (m_result && m_next < PQntuples(m_result.get()));
}

// Values go in flat, columnCount() of them per row, with Null taking its place like any other
// value.
void PgRowSource::appendRow(const PGresult* result, int row, std::vector<Value>& rows) const
{
    const int fields = columnCount();
    for (int c = 0; c < fields; ++c) {
        if (PQgetisnull(result, row, c))
            rows.push_back(Value::null());
        else
            rows.push_back(valueOf(PQgetvalue(result, row, c), PQgetlength(result, row, c),
                                   m_types[size_t(c)], m_flags[size_t(c)]));
    }
}

// Returns the number of rows added, or -1 with error set; a negative max means no limit. Rows
// added before a stream fails stay in the vector.
int PgRowSource::read(std::vector<Value>& rows, int max, DbError* error)
{
    int count = 0;
    if (!m_streaming) {
        const int total = m_result ? PQntuples(m_result.get()) : 0;
        const int end = max < 0 ? total : std::min(total, m_next + max);
        rows.reserve(rows.size() + size_t(end - m_next) * size_t(columnCount()));
        for (; m_next < end; ++m_next, ++count)
            appendRow(m_result.get(), m_next, rows);
        if (m_next >= total)
            m_result.reset();
        return count;
    }
    while (max < 0 || count < max) {
        // The first pass takes the row the constructor was given, later passes the one fetched at
        // the bottom of the loop.
        if (m_result && PQresultStatus(m_result.get()) == PGRES_SINGLE_TUPLE) {
            appendRow(m_result.get(), 0, rows);
            ++count;
            m_result.reset();
        }
        // Tested before waiting, so a full block is returned at once: with max 2 the second row
        // ends the loop without asking the server for a third.
        if (!m_live || (max >= 0 && count >= max))
            break;
        if (!m_pg->awaitResult()) {
            *error = m_pg->silence();
            endStream();
            return -1;
        }
        m_result.reset(PQgetResult(m_pg->connection()));
        // No result at all before the closing one counts as a failure.
        const ExecStatusType status = m_result ? PQresultStatus(m_result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE)
            continue;
        // libpq closes a single-row stream with an empty PGRES_TUPLES_OK result; anything else
        // here is an error.
        if (status != PGRES_TUPLES_OK) {
            *error = m_pg->failureOf(m_result.get());
            // Comes after the failure is read, because it releases m_result.
            endStream();
            return -1;
        }
        endStream();
    }
    return count;
}

void PgRowSource::endStream()
{
    if (!m_live)
        return;
    // Cleared before the engine is called, so that a repeated call returns at the guard above.
    m_live = false;
    if (m_result && PQresultStatus(m_result.get()) != PGRES_SINGLE_TUPLE)
        m_result.reset();
    // libpq accepts no new command until the results of the last one are read to the end.
    m_pg->dropResults();
    m_pg->streamEnded(this);
}

void PgRowSource::stop()
{
    if (m_live) {
        // Rows no one reads any more: the server stops sending them, the connection is free again.
        m_pg->cancelCommand();
        // Follows the cancel, as draining first would mean reading every row still to come.
        endStream();
    }
    m_result.reset();
}
