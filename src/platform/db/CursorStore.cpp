/*
 * Owns cursors under rising numbers; the map keeps them sorted, so reading() lists them in
 * ascending order.
 */
#include "platform/db/CursorStore.h"

int CursorStore::add(std::unique_ptr<DbCursor> cursor)
{
    // 0 stands for no cursor, as real numbers start at 1.
    if (!cursor)
        return 0;
    const int id = m_next++;
    m_cursors.emplace(id, std::move(cursor));
    return id;
}

DbCursor* CursorStore::get(int id) const
{
    auto it = m_cursors.find(id);
    return it == m_cursors.end() ? nullptr : it->second.get();
}

std::vector<int> CursorStore::reading() const
{
    std::vector<int> ids;
    for (const auto& [id, cursor] : m_cursors) {
        if (cursor->reading())
            ids.push_back(id);
    }
    return ids;
}
