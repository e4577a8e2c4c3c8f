#include "platform/flexgrid/FlexCellArena.h"

#include <algorithm>

namespace {

// Chunks start small, so that a surface of a few cells stays small, and grow to this size; the
// room left in the last chunk is then at most this much.
constexpr std::size_t FirstChunk = 1024;
constexpr std::size_t LargestChunk = 65536;

} // namespace

void FlexCellArena::reserve(std::size_t bytes)
{
    Chunk chunk;
    chunk.data.reset(new char[bytes]);
    chunk.size = bytes;
    m_chunks.push_back(std::move(chunk));
}

quint32* FlexCellArena::allocate(std::size_t bytes)
{
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < bytes) {
        if (!m_chunks.empty())
            m_waste += m_chunks.back().size - m_chunks.back().used;
        const std::size_t grown =
            m_chunks.empty() ? FirstChunk : std::min(LargestChunk, 2 * m_chunks.back().size);
        reserve(std::max(bytes, grown));
    }
    Chunk& chunk = m_chunks.back();
    char* block = chunk.data.get() + chunk.used;
    chunk.used += bytes;
    m_inUse += bytes;
    return reinterpret_cast<quint32*>(block);
}

bool FlexCellArena::resizeLast(const quint32* block, std::size_t oldBytes, std::size_t newBytes)
{
    if (m_chunks.empty())
        return false;
    Chunk& chunk = m_chunks.back();
    const char* start = reinterpret_cast<const char*>(block);
    if (start + oldBytes != chunk.data.get() + chunk.used || start - chunk.data.get() + newBytes > chunk.size)
        return false;
    chunk.used = std::size_t(start - chunk.data.get()) + newBytes;
    m_inUse = m_inUse - oldBytes + newBytes;
    return true;
}

void FlexCellArena::clear()
{
    m_chunks.clear();
    m_inUse = 0;
    m_waste = 0;
}
