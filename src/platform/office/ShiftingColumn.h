#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// The cells of one sheet column by row, sparse, for a sheet that inserts cells and pushes the rest
// of the column down. The column is kept as two sorted halves around a point: the rows above it
// with their own numbers, the rows from it on with numbers relative to a shift. Pushing the rows
// from a row on down by one moves the point there and raises the shift, so that a run of inserts
// at one place (a table growing line by line) costs the same for every line, however many lines
// are already below.
template <typename Cell> class ShiftingColumn
{
public:
    // The cell at the row, or none.
    const Cell* find(int row) const
    {
        if (!m_upper.empty() && row <= m_upper.back().row) {
            const auto it = std::lower_bound(m_upper.begin(), m_upper.end(), row,
                                             [](const Entry& e, int r) { return e.row < r; });
            return it != m_upper.end() && it->row == row ? &it->cell : nullptr;
        }
        const int stored = row - m_shift;
        // The lower half runs from the largest row down to the smallest at its end.
        const auto it = std::lower_bound(m_lower.begin(), m_lower.end(), stored,
                                         [](const Entry& e, int r) { return e.row > r; });
        return it != m_lower.end() && it->row == stored ? &it->cell : nullptr;
    }

    // The cell at the row, made empty when there is none. A new cell moves the point to its row,
    // so that a run of writes upwards or downwards costs the same for every cell.
    Cell& at(int row)
    {
        if (const Cell* found = find(row))
            return const_cast<Cell&>(*found);
        movePoint(row);
        m_upper.push_back(Entry{row, Cell{}});
        return m_upper.back().cell;
    }

    void erase(int row)
    {
        if (!m_upper.empty() && row <= m_upper.back().row) {
            const auto it = std::lower_bound(m_upper.begin(), m_upper.end(), row,
                                             [](const Entry& e, int r) { return e.row < r; });
            if (it != m_upper.end() && it->row == row)
                m_upper.erase(it);
            return;
        }
        const int stored = row - m_shift;
        const auto it = std::lower_bound(m_lower.begin(), m_lower.end(), stored,
                                         [](const Entry& e, int r) { return e.row > r; });
        if (it != m_lower.end() && it->row == stored)
            m_lower.erase(it);
    }

    // Every cell from `row` on moves one row down.
    void pushDown(int row)
    {
        movePoint(row);
        ++m_shift;
    }

    bool empty() const { return m_upper.empty() && m_lower.empty(); }
    int size() const { return int(m_upper.size() + m_lower.size()); }
    int firstRow() const { return !m_upper.empty() ? m_upper.front().row : m_lower.back().row + m_shift; }
    int lastRow() const { return !m_lower.empty() ? m_lower.front().row + m_shift : m_upper.back().row; }

    // Every cell, top to bottom.
    void forEach(const std::function<void(int row, const Cell&)>& visit) const
    {
        for (const Entry& e : m_upper)
            visit(e.row, e.cell);
        for (auto it = m_lower.rbegin(); it != m_lower.rend(); ++it)
            visit(it->row + m_shift, it->cell);
    }

private:
    // The rows above `row` go to the upper half, the others to the lower one.
    void movePoint(int row)
    {
        while (!m_upper.empty() && m_upper.back().row >= row) {
            m_lower.push_back(Entry{m_upper.back().row - m_shift, std::move(m_upper.back().cell)});
            m_upper.pop_back();
        }
        while (!m_lower.empty() && m_lower.back().row + m_shift < row) {
            m_upper.push_back(Entry{m_lower.back().row + m_shift, std::move(m_lower.back().cell)});
            m_lower.pop_back();
        }
    }

    struct Entry
    {
        int row;
        Cell cell;
    };

    std::vector<Entry> m_upper;
    std::vector<Entry> m_lower;
    int m_shift = 0;
};
