#pragma once

#include "platform/db/RowSource.h"
#include "platform/db/SqliteHandles.h"

class SqliteEngine;

// Rows of a prepared statement that is still being stepped. The engine can read out what is left
// (before a rollback, which would abort the statement) or detach it (on disconnect); the rows read
// out are served before anything else.
class SqliteRowSource : public RowSource
{
public:
    // stmt has not been stepped yet.
    SqliteRowSource(SqliteEngine* engine, SqliteStatement stmt);
    ~SqliteRowSource() override;

    int columnCount() const override { return m_columns; }
    QString columnName(int column) const override { return m_names.value(column); }
    int columnType(int column) const override;
    int fetch(std::vector<Value>& rows, int max) override;
    bool atEnd() const override { return !m_stmt && m_bufferPos >= m_buffer.size(); }

    // Reads every remaining row into the buffer and finalizes the statement.
    bool drain();
    // Forgets the statement without reading further (the connection is going away).
    void detach();

    // Type code of a declared column type.
    static int typeCodeOf(const char* declaredType);

private:
    int step(std::vector<Value>& rows, int max);

    SqliteEngine* m_engine;
    SqliteStatement m_stmt;
    int m_columns;
    QStringList m_names;
    std::vector<int> m_types; // 0 while unknown: taken from the first value that is not Null
    std::vector<Value> m_buffer;
    size_t m_bufferPos = 0;
};
