#pragma once

#include "platform/db/EngineRows.h"
#include "platform/db/SqliteHandles.h"

#include <QStringList>

class SqliteEngine;

// Rows of a prepared statement that is still being stepped.
class SqliteRowSource : public EngineRows
{
public:
    // stmt has not been stepped yet.
    SqliteRowSource(SqliteEngine* engine, SqliteStatement stmt);
    ~SqliteRowSource() override;

    int columnCount() const override { return m_columns; }
    QString columnName(int column) const override { return m_names.value(column); }
    int columnType(int column) const override;

    // Type code of a declared column type.
    static int typeCodeOf(const char* declaredType);

protected:
    int read(std::vector<Value>& rows, int max, DbError* error) override;
    bool reading() const override { return m_stmt != nullptr; }
    void stop() override { m_stmt.reset(); }

private:
    SqliteEngine* m_sqlite;
    SqliteStatement m_stmt;
    int m_columns;
    QStringList m_names;
    std::vector<int> m_types; // 0 while unknown: taken from the first value that is not Null
};
