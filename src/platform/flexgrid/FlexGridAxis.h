#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// One direction of the cell surface: its rows from the top, or its columns from the left. The
// first `fixed` lines stay in place; the others scroll, `first` being the first of them on screen
// (the top row, the left column). Positions and sizes are pixels of the viewport unless they say
// twips. The axis keeps the start of every line in an unscrolled layout and learns the count, the
// sizes and the room through the functions it is given, so rows and columns share every rule.
class FlexGridAxis
{
public:
    struct Source
    {
        std::function<int()> count;
        std::function<int(int)> storedTwips;   // a line's size as set; below 0 for the default
        std::function<int()> defaultPixels;    // the size of a line without its own
        std::function<double()> twipsPerPixel; // in this direction
        std::function<int()> room;             // pixels the viewport offers in this direction
    };

    // One line as it is drawn.
    struct Span
    {
        int line;
        int position;
        int pixels;
    };

    explicit FlexGridAxis(Source source);

    int count() const { return m_source.count(); }
    bool contains(int line) const { return line >= 0 && line < count(); }

    int fixed() const { return m_fixed; }
    void setFixed(int lines) { m_fixed = lines; }
    bool isFixed(int line) const { return line < m_fixed; }
    int first() const { return m_first; }
    void setFirst(int line) { m_first = line; }
    // After a line's size, the count or the order of lines changed from line `from` on; the lines
    // before it keep their places, so that a list growing at its end is not laid out anew.
    void invalidate(int from = 0) { m_validLines = std::min(m_validLines, std::max(0, from)); }

    int pixels(int line) const; // 0 for a hidden line
    int twips(int line) const;  // the default's size when the line has none of its own
    int toTwips(int pixels) const;
    int toPixels(int twips) const;
    // A pixel position in twips, unrounded, as mouse events report it.
    double twipsAt(int pixel) const { return pixel * m_source.twipsPerPixel(); }

    // Where a line is drawn: fixed lines in place, the others shifted by the scroll position.
    int position(int line) const;
    // On screen at least in part and not hidden.
    bool shown(int line) const;
    // The line drawn at a pixel, or -1.
    int at(int pixel) const;
    // The largest first line that still fills the room down to the last line; it walks only the
    // lines that fit, so that growing a long list line by line stays cheap.
    int maxFirst() const;
    // A first line kept between the fixed lines and maxFirst().
    int clampFirst(int line) const;
    // The next line from `from` in the direction of `step` that is not hidden, among the scrolling
    // lines; `from` itself when there is none.
    int nextShown(int from, int step) const;
    // The first line that shows `line` whole while scrolling as little as possible.
    int firstShowing(int line) const;
    // The lines on screen in drawing order, fixed ones first; hidden lines are left out.
    std::vector<Span> shownLines() const;

private:
    const std::vector<int>& starts() const;
    int fixedPixels() const;
    // Moves `first` back over the lines before it while they fit into `room`.
    int walkBack(int first, int room) const;

    Source m_source;
    int m_fixed = 1;
    int m_first = 1;
    // The start of every line and, last, the end of the last one; the starts of the first
    // m_validLines + 1 entries are right.
    mutable std::vector<int> m_starts;
    mutable int m_validLines = 0;
};
