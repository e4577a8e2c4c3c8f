#pragma once

#include "platform/db/EngineRows.h"
#include "platform/db/PgHandles.h"
#include "platform/db/SqlToken.h"

#include <QStringList>

class PostgresEngine;

// Rows of a server result: a whole result already on this side, or a streaming read that the
// server sends one row at a time, so the first block of a huge result comes back as soon as the
// server has its first rows.
class PgRowSource : public EngineRows
{
public:
    // first is the whole result, or with streaming the first result of the stream; statement is
    // the tokens of the text that asked for it, whose spelling of the field names the rows keep.
    PgRowSource(PostgresEngine* engine, PgResult first, bool streaming, const SqlTokens& statement);
    ~PgRowSource() override;

    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }
    int columnType(int column) const override;

    // The value of a field as the server sent it in text form.
    static Value valueOf(const char* text, int length, unsigned type, bool flag);
    // FieldType code of a server type.
    static int typeCodeOf(unsigned type, bool flag);

protected:
    int read(std::vector<Value>& rows, int max, DbError* error) override;
    bool reading() const override;
    bool heldByEngine() const override { return m_streaming && m_live; }
    void stop() override;

private:
    void appendRow(const PGresult* result, int row, std::vector<Value>& rows) const;
    // The stream is over: whatever results are left are read and dropped.
    void endStream();

    PostgresEngine* m_pg;
    PgResult m_result; // the whole result, or the stream's pending one-row result
    bool m_streaming;
    bool m_live;
    int m_next = 0; // the next row of m_result to hand out
    QStringList m_names;
    std::vector<unsigned> m_types;
    std::vector<bool> m_flags;
};
