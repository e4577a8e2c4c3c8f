#pragma once

#include "platform/db/RowSource.h"

#include <QStringList>
#include <memory>

// The rows a cursor holds - the whole result, or the current block of a result the engine still
// holds - with the current-row position and the row operations that make new cursors.
class DbCursor
{
public:
    DbCursor(QStringList names, std::vector<int> types, std::vector<Value> rows);
    // Takes the first block (all rows when blockSize <= 0) from source; false when the fetch failed.
    bool start(std::unique_ptr<RowSource> source, int blockSize);

    int rowCount() const { return m_fieldCount ? int(m_rows.size() / m_fieldCount) : 0; }
    int fieldCount() const { return m_fieldCount; }
    // Replaces the rows by the next block; the rows now held, -1 when the fetch failed (the rows
    // read before the failure are held then).
    int fetchNext();
    // True while rows are still to be read from the engine a block at a time.
    bool reading() const { return m_source != nullptr; }

    bool first();
    void next();
    bool eof() const { return m_current >= rowCount(); }
    int currentRow() const { return m_current; }

    // A field by name (any case) or 0-based index; -1 when there is none.
    int fieldIndex(const Value& field) const;
    QString fieldName(int index) const;
    int fieldType(const Value& field) const;
    // Empty when the row or field does not exist. An array of fields gives an array of values.
    Value value(int row, const Value& field) const;
    Value row(int row) const;
    // The fieldCount() values of a row in place; null outside the rows.
    const Value* rowValues(int row) const
    {
        return row >= 0 && row < rowCount() ? m_rows.data() + size_t(row) * m_fieldCount : nullptr;
    }

    int find(const Value& fields, const Value& values, int startRow, bool sorted);
    std::unique_ptr<DbCursor> filter(int field, const QString& op, const Value& value) const;
    std::unique_ptr<DbCursor> distinct(const std::vector<int>& fields) const;
    std::unique_ptr<DbCursor> copy() const;
    // Rows of this cursor, then those of other; with distinct a row held by both appears once.
    std::unique_ptr<DbCursor> joinOr(const DbCursor& other, bool distinct) const;
    void keepFields(const std::vector<int>& fields);
    void sortFields(const std::vector<int>& fields);

    // Field indexes from one index or name, or an array of them; empty when one does not exist.
    std::vector<int> fieldList(const Value& fields) const;

private:
    const Value& at(int row, int field) const { return m_rows[size_t(row) * m_fieldCount + field]; }
    std::unique_ptr<DbCursor> withRows(std::vector<Value> rows) const;
    static void project(std::vector<Value>& rows, const std::vector<int>& fields, int width);

    QStringList m_names;
    std::vector<int> m_types;
    int m_fieldCount = 0;
    int m_sourceWidth = 0;
    std::vector<Value> m_rows;
    int m_current = 0;
    int m_blockSize = 0;
    std::unique_ptr<RowSource> m_source;
    // Fields kept by keepFields, applied to every later block as well.
    std::vector<int> m_projection;
};
