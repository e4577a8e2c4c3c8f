#pragma once

#include "platform/db/DbCursor.h"

#include <map>

// The open cursors of one database object, by number. Numbers start at 1 and are not reused
// while the object lives, so a stale number never reaches another query's rows.
class CursorStore
{
public:
    int add(std::unique_ptr<DbCursor> cursor);
    DbCursor* get(int id) const;
    void close(int id) { m_cursors.erase(id); }
    void clear() { m_cursors.clear(); }
    // The numbers of the cursors still reading from the engine, in order.
    std::vector<int> reading() const;

private:
    std::map<int, std::unique_ptr<DbCursor>> m_cursors;
    int m_next = 1;
};
