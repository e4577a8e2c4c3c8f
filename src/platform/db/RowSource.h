#pragma once

#include "platform/value/Value.h"

// The rows of one result still held by the engine, handed out a block at a time.
class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // FieldType code of a column; known after the first fetch.
    virtual int columnType(int column) const = 0;
    // Appends up to max rows (all that are left when max < 0), columnCount() values per row, to
    // rows; the number appended, or -1 when the engine failed (the reason is in its error lists).
    virtual int fetch(std::vector<Value>& rows, int max) = 0;
    virtual bool atEnd() const = 0;
};
