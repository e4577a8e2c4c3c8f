/*
 * Paints the visible part of the grid from the spans that the two axes report. paint() goes column
 * by column, gathers runs of equal rows where the column merges, and hands each resulting
 * rectangle to paintCell(). That draws in layers: background, picture, text, grid lines, focus
 * rectangle, each over the one before. Fonts are built once per format index and kept for a single
 * paint() call, so a changed widget font or format table needs no cache to be cleared. The store,
 * look and axes are held by reference and must outlive the painter.
 */
#include "platform/flexgrid/FlexGridPainter.h"

#include "platform/error/ScopeGuard.h"
#include "platform/flexgrid/FlexCellFormat.h"
#include "platform/flexgrid/FlexGridAxis.h"
#include "platform/flexgrid/FlexGridLook.h"
#include "platform/flexgrid/FlexGridStore.h"
#include "platform/flexgrid/FlexGridUnits.h"

#include <QPainter>
#include <QPixmap>
#include <vector>

namespace {

const QColor EmptyAreaColor(0x80, 0x80, 0x80);
const QColor GridLineColor(0xC0, 0xC0, 0xC0);
const QColor FixedLineColor(0x80, 0x80, 0x80);

// Splits a code into its horizontal third and its vertical remainder. Code 5 is below 6 and so
// centred, and 5 % 3 = 2 puts it at the bottom. Codes outside the known range end up left and
// vertically centred.
Qt::Alignment textAlignment(int code, bool number)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (code == Flex::AlignGeneral) {
        h = number ? Qt::AlignRight : Qt::AlignLeft;
    } else if (code >= Flex::AlignLeftTop && code <= Flex::AlignRightBottom) {
        h = code < Flex::AlignCenterTop ? Qt::AlignLeft
                                        : (code < Flex::AlignRightTop ? Qt::AlignHCenter : Qt::AlignRight);
        const int r = code % 3;
        v = r == 0 ? Qt::AlignTop : (r == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
    }
    return h | v;
}

// Shares readNumber() with the row sorting, so the texts that general alignment puts right are the
// ones the generic sort orders as numbers.
bool looksNumeric(QStringView text)
{
    double value = 0;
    return FlexGridStore::readNumber(text, value);
}

} // namespace

FlexGridPainter::FlexGridPainter(const FlexGridStore& store, const FlexGridLook& look,
                                 const FlexGridAxis& rows, const FlexGridAxis& cols)
    : m_store(store), m_look(look), m_rows(rows), m_cols(cols)
{
}

bool FlexGridPainter::isFixedCell(int row, int col) const
{
    return m_rows.isFixed(row) || m_cols.isFixed(col);
}

bool FlexGridPainter::isSelected(const Frame& frame, int row, int col) const
{
    if (isFixedCell(row, col))
        return false;
    // The selection may run up or down from the current cell, so both ends are ordered before
    // comparing.
    if (row < std::min(frame.row, frame.rowSel) || row > std::max(frame.row, frame.rowSel))
        return false;
    return m_look.selectionMode == Flex::SelectionByRow ||
           (col >= std::min(frame.col, frame.colSel) && col <= std::max(frame.col, frame.colSel));
}

void FlexGridPainter::paint(QPainter& painter, const QRect& dirty, const Frame& frame) const
{
    // Grey shows wherever no cell is painted over it, such as the area past the last row or
    // column.
    painter.fillRect(dirty, EmptyAreaColor);
    if (m_rows.count() == 0 || m_cols.count() == 0)
        return;

    const std::vector<FlexGridAxis::Span> rows = m_rows.shownLines();
    const std::vector<FlexGridAxis::Span> cols = m_cols.shownLines();
    QHash<quint32, QFont> fonts;
    for (const FlexGridAxis::Span& col : cols) {
        const int k = col.line;
        // Merging needs both the grid's setting and the column's own flag.
        const bool merging = m_look.mergeCells == Flex::MergeRestrictColumns && m_store.column(k).merge;
        std::size_t i = 0;
        while (i < rows.size()) {
            const FlexGridAxis::Span& row = rows[i];
            int height = row.pixels;
            std::size_t j = i + 1;
            if (merging) {
                // Equal neighbours of one region (fixed or scrolling) are drawn as one cell.
                const bool fixedRegion = m_rows.isFixed(row.line);
                const QStringView text = m_store.text(row.line, k);
                // Only rows on screen take part, so a run that begins above the first scrolled row
                // starts at that row, and hidden rows do not interrupt it. The fixed region is
                // compared as well, because the last fixed row and the first scrolled one are
                // neighbours on screen but not in the grid.
                while (j < rows.size() && m_rows.isFixed(rows[j].line) == fixedRegion &&
                       m_store.text(rows[j].line, k) == text) {
                    // Measured from the top of the run: rows at 20, 40 and 60, each 20 high, give
                    // 60 + 20 - 20 = 60.
                    height = rows[j].position + rows[j].pixels - row.position;
                    ++j;
                }
            }
            bool selected = false;
            // A merged cell counts as selected as soon as one of its rows is.
            for (std::size_t m = i; m < j && !selected; ++m)
                selected = isSelected(frame, rows[m].line, k);
            // The first row of the run supplies the format, picture and text of the whole merged
            // cell.
            paintCell(painter, QRect(col.position, row.position, col.pixels, height), row.line, k, selected,
                      frame, fonts);
            i = j;
        }
    }
}

void FlexGridPainter::paintCell(QPainter& painter, const QRect& rect, int row, int col, bool selected,
                                const Frame& frame, QHash<quint32, QFont>& fonts) const
{
    const quint32 index = m_store.formatIndex(row, col);
    const FlexCellFormat& f = m_store.format(index);
    const bool fixed = isFixedCell(row, col);
    const bool current = row == frame.row && col == frame.col;
    const bool focusShown = m_look.focusRect != Flex::FocusNone && current && frame.hasFocus;
    // The current cell keeps its own colours while it carries the focus rectangle, so it stands
    // out from the rest of the selection.
    const bool highlight = selected && !focusShown &&
                           (m_look.highLight == Flex::HighlightAlways ||
                            (m_look.highLight == Flex::HighlightWithFocus && frame.hasFocus));

    // A negative colour means the format sets none; 0 is black and must not fall back to the
    // grid's colour.
    QColor back = FlexGridUnits::toColor(
        f.backColor >= 0 ? f.backColor : (fixed ? m_look.backColorFixed : m_look.backColor));
    QColor fore = FlexGridUnits::toColor(
        f.foreColor >= 0 ? f.foreColor : (fixed ? m_look.foreColorFixed : m_look.foreColor));
    if (highlight) {
        back = frame.palette.color(QPalette::Highlight);
        fore = frame.palette.color(QPalette::HighlightedText);
    }
    painter.save();
    // Pairs save() with a restore on leaving, so that this cell's clip, font and pen do not carry
    // over to the next one.
    const ScopeGuard restore([&painter] { painter.restore(); });
    // Keeps long texts and pictures larger than the cell from running into its neighbours.
    painter.setClipRect(rect);
    painter.fillRect(rect, back);

    const int lw = m_look.gridLineWidth;
    const bool lined = m_look.gridLines != Flex::LinesNone || fixed;
    // Keeps the contents off the right and bottom lines: a cell of 60 by 20 with lines of 1 leaves
    // 59 by 19. Fixed cells have lines even when the grid lines are switched off.
    const QRect inner = rect.adjusted(0, 0, lined ? -lw : 0, lined ? -lw : 0);
    if (!f.picture.isNull())
        paintPicture(painter, inner, f.picture, f.pictureAlignment);

    const QStringView text = m_store.text(row, col);
    if (!text.isEmpty()) {
        // The format index is enough as a key because the base font stays the same throughout one
        // paint() call.
        auto it = fonts.find(index);
        if (it == fonts.end()) {
            QFont cellFont = frame.font;
            if (!f.fontName.isEmpty())
                cellFont.setFamily(f.fontName);
            if (f.fontSize > 0)
                cellFont.setPointSizeF(f.fontSize);
            // A negative value leaves the weight of the widget's font as it is.
            if (f.bold >= 0)
                cellFont.setBold(f.bold == 1);
            it = fonts.insert(index, cellFont);
        }
        painter.setFont(it.value());
        painter.setPen(fore);
        // The cell's own alignment wins over the column's. Only the general code needs the text
        // tested as a number.
        const int code = f.alignment >= 0 ? f.alignment : m_store.column(col).alignment;
        int flags = int(textAlignment(code, code == Flex::AlignGeneral && looksNumeric(text)));
        flags |= m_look.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        painter.drawText(inner.adjusted(2, 0, -2, 0), flags, text.toString());
    }

    paintGridLines(painter, rect, fixed);
    if (focusShown) {
        QPen pen(fore, m_look.focusRect == Flex::FocusHeavy ? 2 : 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // drawRect() with a thin pen reaches one pixel past the rectangle's width and height,
        // hence 2 taken off at the right and bottom but 1 added at the left and top. The outline
        // then keeps one pixel of distance on each side.
        painter.drawRect(inner.adjusted(1, 1, -2, -2));
    }
}

// Fixed cells look raised, the others flat or inset.
void FlexGridPainter::paintGridLines(QPainter& painter, const QRect& r, bool fixed) const
{
    const int style = fixed ? Flex::LinesRaised : m_look.gridLines;
    if (style == Flex::LinesNone)
        return;
    const int lw = m_look.gridLineWidth;
    const QColor light = Qt::white;
    const QColor dark = fixed ? FixedLineColor : GridLineColor;
    if (style == Flex::LinesFlat) {
        // right() and bottom() are the last pixels inside the rectangle, so a line of width 2 in a
        // cell of 60 starting at 0 begins at 59 - 2 + 1 = 58.
        painter.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), dark);
        painter.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), dark);
        return;
    }
    const QColor topLeft = style == Flex::LinesInset ? dark : light;
    const QColor bottomRight = style == Flex::LinesInset ? light : dark;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), lw), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), lw, r.height()), topLeft);
    // Drawn after the top and left edges, so these two own the corners where the edges cross.
    painter.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), bottomRight);
    painter.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), bottomRight);
}

void FlexGridPainter::paintPicture(QPainter& painter, const QRect& rect, const QPixmap& picture,
                                   int alignment)
{
    // A picture of 64 pixels with a device pixel ratio of 2 counts as 32 here, the unit the cell
    // rectangle uses.
    const QSize size = picture.deviceIndependentSize().toSize();
    if (alignment == Flex::AlignGeneral) {
        painter.drawPixmap(rect, picture); // stretched over the cell
        return;
    }
    // Unknown codes fall back to the top left corner.
    const int code = alignment >= Flex::AlignLeftTop && alignment <= Flex::AlignRightBottom ? alignment : 0;
    const int h = code / 3; // 0 left, 1 centre, 2 right
    const int v = code % 3; // 0 top, 1 centre, 2 bottom
    // The 1 makes up for center() and right() naming pixels inside the cell. In a cell 60 wide
    // from 0, a picture of 16 gets 29 - 8 + 1 = 22, with 22 pixels free on both sides.
    const int x = h == 0
                      ? rect.left()
                      : (h == 1 ? rect.center().x() - size.width() / 2 + 1 : rect.right() - size.width() + 1);
    const int y =
        v == 0 ? rect.top()
               : (v == 1 ? rect.center().y() - size.height() / 2 + 1 : rect.bottom() - size.height() + 1);
    painter.drawPixmap(QPoint(x, y), picture);
}
