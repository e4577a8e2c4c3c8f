/*
 * Maps line numbers to pixels and back for one direction. Sizes come from the source, starts()
 * sums them lazily into a table of line starts, and position() and at() read that table shifted by
 * the scroll position. The scroll limits step back from a line with walkBack() instead. The fixed
 * count and the first line must not exceed count(), because they index the table.
 */
#include "platform/flexgrid/FlexGridAxis.h"

#include "platform/flexgrid/FlexGridUnits.h"

#include <algorithm>

FlexGridAxis::FlexGridAxis(Source source) : m_source(std::move(source)) {}

int FlexGridAxis::pixels(int line) const
{
    const int twips = m_source.storedTwips(line);
    // A stored size of 0 is a hidden line, distinct from the negative value that asks for the
    // default.
    return twips < 0 ? m_source.defaultPixels() : toPixels(twips);
}

int FlexGridAxis::twips(int line) const
{
    const int twips = m_source.storedTwips(line);
    return twips < 0 ? toTwips(m_source.defaultPixels()) : twips;
}

int FlexGridAxis::toTwips(int pixels) const
{
    return FlexGridUnits::toTwips(pixels, m_source.twipsPerPixel());
}

int FlexGridAxis::toPixels(int twips) const
{
    return FlexGridUnits::toPixels(twips, m_source.twipsPerPixel());
}

const std::vector<int>& FlexGridAxis::starts() const
{
    const int n = count();
    if (m_validLines < n || std::size_t(n) + 1 != m_starts.size()) {
        // The first stale line still has a right start, as that depends only on the sizes before
        // it. Sizes 20, 0 and 30 give 0, 20, 20, 50.
        const int from = std::min(m_validLines, n);
        m_starts.resize(std::size_t(n) + 1);
        int at = from == 0 ? 0 : m_starts[std::size_t(from)];
        for (int line = from; line < n; ++line) {
            m_starts[std::size_t(line)] = at;
            at += pixels(line);
        }
        m_starts[std::size_t(n)] = at;
        m_validLines = n;
    }
    return m_starts;
}

int FlexGridAxis::fixedPixels() const
{
    int total = 0;
    for (int line = 0; line < m_fixed; ++line)
        total += pixels(line);
    return total;
}

int FlexGridAxis::position(int line) const
{
    const std::vector<int>& s = starts();
    if (line < m_fixed)
        return s[std::size_t(line)];
    return s[std::size_t(m_fixed)] + s[std::size_t(line)] - s[std::size_t(m_first)];
}

bool FlexGridAxis::shown(int line) const
{
    if (!contains(line) || pixels(line) <= 0)
        return false;
    // position() gives lines scrolled away a place too, so they must be ruled out here.
    if (line >= m_fixed && line < m_first)
        return false;
    return position(line) < m_source.room();
}

int FlexGridAxis::at(int pixel) const
{
    if (pixel < 0)
        return -1;
    const std::vector<int>& s = starts();
    const int fixedEnd = s[std::size_t(m_fixed)];
    // Fixed lines are looked up where they stand, the others in the unscrolled layout.
    int target;
    std::vector<int>::const_iterator begin;
    std::vector<int>::const_iterator end;
    if (pixel < fixedEnd) {
        target = pixel;
        begin = s.begin();
        end = s.begin() + m_fixed;
    } else {
        target = pixel - fixedEnd + s[std::size_t(m_first)];
        begin = s.begin() + m_first;
        end = s.end() - 1;
    }
    const auto it = std::upper_bound(begin, end, target);
    if (it == begin)
        return -1;
    const int line = int(it - s.begin()) - 1;
    return target < s[std::size_t(line) + 1] ? line : -1;
}

int FlexGridAxis::walkBack(int first, int room) const
{
    while (first > m_fixed && room - pixels(first - 1) >= 0) {
        room -= pixels(first - 1);
        --first;
    }
    return first;
}

int FlexGridAxis::maxFirst() const
{
    const int first = walkBack(count(), m_source.room() - fixedPixels());
    // walkBack() returns count() when even the last line is too tall; the clamp makes that the
    // last line.
    return std::clamp(first, m_fixed, std::max(m_fixed, count() - 1));
}

int FlexGridAxis::clampFirst(int line) const
{
    return std::clamp(line, m_fixed, std::max(m_fixed, maxFirst()));
}

int FlexGridAxis::nextShown(int from, int step) const
{
    for (int line = from + step; line >= m_fixed && line < count(); line += step) {
        if (pixels(line) > 0)
            return line;
    }
    return from;
}

int FlexGridAxis::firstShowing(int line) const
{
    if (line < m_fixed)
        return m_first;
    if (line < m_first)
        return line;
    const int room = m_source.room();
    if (position(line) + pixels(line) <= room)
        return m_first;
    // A line taller than the room leaves a negative rest, so walkBack() stops at once and the line
    // itself comes first.
    return walkBack(line, room - fixedPixels() - pixels(line));
}

std::vector<FlexGridAxis::Span> FlexGridAxis::shownLines() const
{
    std::vector<Span> spans;
    const int n = count();
    const int room = m_source.room();
    for (int line = 0; line < n; ++line) {
        if (line == m_fixed)
            line = m_first;
        // The jump to m_first can land on count() when no line scrolls.
        if (line >= n)
            break;
        const int at = position(line);
        if (at >= room)
            break;
        const int size = pixels(line);
        if (size > 0)
            spans.push_back({line, at, size});
    }
    return spans;
}
