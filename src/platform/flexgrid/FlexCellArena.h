#pragma once

#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <vector>

// The memory the store's rows keep their cells in: blocks cut one after another from large chunks,
// with no heap block (and no heap overhead) per row. A block is never freed alone: one given up
// counts as waste, and once the waste outgrows what is in use the store copies its rows into a new
// arena and drops the old one.
class FlexCellArena
{
public:
    // A block of `bytes` (a multiple of 4) after the last one.
    quint32* allocate(std::size_t bytes);
    // Grows or shrinks the last block handed out in place, when it is that block and its chunk
    // has the room; false otherwise.
    bool resizeLast(const quint32* block, std::size_t oldBytes, std::size_t newBytes);
    // A block given up.
    void release(std::size_t bytes)
    {
        m_inUse -= bytes;
        m_waste += bytes;
    }

    std::size_t inUse() const { return m_inUse; }
    std::size_t waste() const { return m_waste; }
    // Enough waste that copying what is in use into a new arena pays.
    bool wasteful() const { return m_waste > 65536 && m_waste > m_inUse; }
    // One chunk of `bytes`, for a new arena about to take blocks of that much in all.
    void reserve(std::size_t bytes);
    void clear();

private:
    struct Chunk
    {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    std::vector<Chunk> m_chunks;
    std::size_t m_inUse = 0;
    std::size_t m_waste = 0;
};
