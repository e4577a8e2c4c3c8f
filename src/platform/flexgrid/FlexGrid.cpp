/*
 * Shows a scrolling matrix of text cells with fixed rows and columns, and reports mouse, keyboard
 * and drop input as signals. Texts, formats and line sizes live in the store, surface settings in
 * the look, the current cell and mouse state in Cursor, and fixed counts and scroll position in
 * two axes that ask the store for sizes. Changes of shape go through shapeChanged, which marks
 * changed lines, lays out again and clamps the cursor. Moves of the current cell meet in
 * moveCurrent and scrolling in scrollTo; both store the new state before they emit. paintEvent
 * hands that state to the painter.
 */
#include "platform/flexgrid/FlexGrid.h"

#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGridLook.h"
#include "platform/flexgrid/FlexGridPainter.h"
#include "platform/flexgrid/FlexGridStore.h"
#include "platform/flexgrid/FlexGridUnits.h"
#include "platform/ui/InputCodes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int DefaultColPixels = 64;
// Pixels on either side of a column's right border that still catch it: a border at 200 is grabbed
// from 197 to 203.
constexpr int ResizeGrip = 3;

[[noreturn]] void outOfRange()
{
    // Raises error 9 with the grid as its source. As it does not return, the callers go on below
    // their check without an else.
    throw KelError::runtime(KelErrors::SubscriptOutOfRange, QStringLiteral("FlexGrid"));
}

} // namespace

// The current cell, its anchor and what the mouse is doing; the scroll position is the axes'.
struct FlexGrid::Cursor
{
    // row and col are the current cell, rowSel and colSel the opposite corner of the selection.
    // The corner may lie above or to the left, so users of the range take the minimum and maximum;
    // equal pairs mean a single cell.
    int row = 1;
    int col = 1;
    int rowSel = 1;
    int colSel = 1;
    int mouseRow = -1;
    int mouseCol = -1;
    bool pressed = false;
    bool selecting = false;
    // The column whose border is being dragged, or -1. The two fields after it hold the mouse
    // position and the width in pixels at the press.
    int resizingCol = -1;
    int resizeStartX = 0;
    int resizeStartWidth = 0;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_store(std::make_unique<FlexGridStore>()),
      m_look(std::make_unique<FlexGridLook>()), m_cur(std::make_unique<Cursor>()),
      m_rows({[this] { return m_store->rows(); }, [this](int row) { return m_store->rowHeight(row); },
              [this] { return defaultRowPixels(); }, [] { return FlexGridUnits::twipsPerPixelY(); },
              [this] { return viewport()->height(); }}),
      m_cols({[this] { return m_store->cols(); }, [this](int col) { return m_store->column(col).width; },
              [] { return DefaultColPixels; }, [] { return FlexGridUnits::twipsPerPixelX(); },
              [this] { return viewport()->width(); }})
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_look->backColor = FlexGridUnits::fromColor(palette().color(QPalette::Base));
    m_look->backColorFixed = FlexGridUnits::fromColor(palette().color(QPalette::Button));
    m_look->foreColor = FlexGridUnits::fromColor(palette().color(QPalette::Text));
    m_look->foreColorFixed = FlexGridUnits::fromColor(palette().color(QPalette::ButtonText));
    // The store is filled directly, without setRows and its events. Two rows and two columns make
    // the cursor's starting cell (1, 1) a real one.
    m_store->setRows(2);
    m_store->setCols(2);
    setScrollBars(Flex::ScrollBoth);
    relayout();
}

FlexGrid::~FlexGrid() = default;

// ---- shape ----

int FlexGrid::rows() const
{
    return m_store->rows();
}

int FlexGrid::cols() const
{
    return m_store->cols();
}

int FlexGrid::fixedRows() const
{
    return m_rows.fixed();
}

int FlexGrid::fixedCols() const
{
    return m_cols.fixed();
}

void FlexGrid::setRows(int count)
{
    if (count < 0)
        outOfRange();
    // Lines below the smaller of the two counts are untouched: going from 10 rows to 15, or from
    // 15 to 10, marks sizes as changed from row 10 on.
    const int kept = std::min(rows(), count);
    m_store->setRows(count);
    // The fixed rows may not outnumber the rows, so a shrinking matrix takes them down with it.
    m_rows.setFixed(std::min(m_rows.fixed(), count));
    shapeChanged(kept, cols());
}

void FlexGrid::setCols(int count)
{
    if (count < 0)
        outOfRange();
    const int kept = std::min(cols(), count);
    m_store->setCols(count);
    m_cols.setFixed(std::min(m_cols.fixed(), count));
    shapeChanged(rows(), kept);
}

void FlexGrid::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        outOfRange();
    m_rows.setFixed(count);
    // Which lines stay in place changes nothing of the lines' sizes.
    shapeChanged(rows(), cols());
}

void FlexGrid::setFixedCols(int count)
{
    if (count < 0 || count > cols())
        outOfRange();
    m_cols.setFixed(count);
    shapeChanged(rows(), cols());
}

void FlexGrid::addItem(const QString& text, int row)
{
    // -1 appends. A row equal to the count is accepted as well and means the same, which is why
    // the test below is not the one of checkRow.
    if (row == -1)
        row = rows();
    if (row < 0 || row > rows())
        outOfRange();
    m_store->insertRow(row, text);
    shapeChanged(row, cols());
}

void FlexGrid::removeItem(int row)
{
    checkRow(row);
    m_store->removeRow(row);
    // Taking out a fixed row leaves one fixed row fewer; otherwise the first scrolling row would
    // slide into the fixed part.
    if (m_rows.isFixed(row))
        m_rows.setFixed(m_rows.fixed() - 1);
    shapeChanged(row, cols());
}

// Keeps the current cell, the anchor and the scroll position inside a changed matrix whose rows
// from firstRow on and columns from firstCol on changed.
void FlexGrid::shapeChanged(int firstRow, int firstCol)
{
    // A reference and not a copy: relayout may emit Scroll, and a handler that moves the current
    // cell must not have its move undone by old values.
    const Cursor& c = *m_cur;
    m_rows.invalidate(firstRow);
    m_cols.invalidate(firstCol);
    // With no rows this is 0, so the current row becomes 0 although no such row exists;
    // currentFormat and applyFormat therefore check the cell before they use it. With the current
    // row at 9 and 5 rows left, it moves to 4.
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    relayout();
    moveCurrent(std::min(c.row, lastRow), std::min(c.col, lastCol), std::min(c.rowSel, lastRow),
                std::min(c.colSel, lastCol));
}

// ---- cells ----

// Every cell access passes here, so the counts are read from the store directly.
void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= m_store->rows())
        outOfRange();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= m_store->cols())
        outOfRange();
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return m_store->text(row, col).toString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    // The checks of checkRow and checkCol, in line: a list is filled through here cell by cell.
    FlexGridStore& store = *m_store;
    // One comparison covers both ends: -1 as unsigned is 4294967295, which is beyond the count.
    if (unsigned(row) >= unsigned(store.rows()) || unsigned(col) >= unsigned(store.cols()))
        outOfRange();
    store.setText(row, col, text);
    if (!m_repaintAsked)
        textsChanged();
}

void FlexGrid::setRowTexts(int row, const QStringView* texts, int count)
{
    checkRow(row);
    if (count < 0 || count > cols())
        outOfRange();
    m_store->setRowTexts(row, texts, count);
    textsChanged();
}

// A list is filled cell by cell: the whole view is asked for once, until it has been painted.
void FlexGrid::textsChanged()
{
    if (m_repaintAsked)
        return;
    m_repaintAsked = true;
    viewport()->update();
}

QString FlexGrid::textArray(int index) const
{
    if (cols() == 0 || index < 0 || index >= rows() * cols())
        outOfRange();
    // The index runs along the rows: with 5 columns, 12 is row 2, column 2. The check above has
    // ruled out a division by 0 columns.
    return m_store->text(index / cols(), index % cols()).toString();
}

qint32 FlexGrid::rowData(int row) const
{
    checkRow(row);
    return m_store->rowData(row);
}

void FlexGrid::setRowData(int row, qint32 value)
{
    checkRow(row);
    m_store->setRowData(row, value);
}

qint32 FlexGrid::colData(int col) const
{
    checkCol(col);
    return m_store->column(col).data;
}

void FlexGrid::setColData(int col, qint32 value)
{
    checkCol(col);
    m_store->column(col).data = value;
}

void FlexGrid::setColPosition(int col, int newIndex)
{
    checkCol(col);
    checkCol(newIndex);
    m_store->moveColumn(col, newIndex);
    // Columns between the two places shift as well, so all positions are marked as changed. The
    // current cell keeps its indexes and may now stand on another column.
    m_cols.invalidate();
    relayout();
}

// ---- current cell ----

int FlexGrid::row() const
{
    return m_cur->row;
}

int FlexGrid::col() const
{
    return m_cur->col;
}

int FlexGrid::rowSel() const
{
    return m_cur->rowSel;
}

int FlexGrid::colSel() const
{
    return m_cur->colSel;
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    // Setting the row or the column shrinks the selection to the current cell. To select a range,
    // set row and col first and then rowSel and colSel; the other order loses the range.
    moveCurrent(row, m_cur->col, row, m_cur->col);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    moveCurrent(m_cur->row, col, m_cur->row, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    moveCurrent(m_cur->row, m_cur->col, row, m_cur->colSel);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    moveCurrent(m_cur->row, m_cur->col, m_cur->rowSel, col);
}

// The grid counts on these events arriving before the setter returns (its mute counter is open
// only for the duration of its own call).
void FlexGrid::moveCurrent(int row, int col, int rowSel, int colSel)
{
    Cursor& c = *m_cur;
    // Both answers are worked out before the cursor is overwritten. No range is checked here, so
    // callers pass indexes they have checked or clamped.
    const bool cellChanged = row != c.row || col != c.col;
    const bool selChanged = cellChanged || rowSel != c.rowSel || colSel != c.colSel;
    c.row = row;
    c.col = col;
    c.rowSel = rowSel;
    c.colSel = colSel;
    if (selChanged)
        viewport()->update();
    // The cursor is complete before the first signal, so a handler sees the new cell and may move
    // it again. A changed cell counts as a changed selection, so RowColChange is followed by
    // SelChange; moving just the far corner emits SelChange alone, and setting the same values
    // emits nothing.
    if (cellChanged)
        emit RowColChange();
    if (selChanged)
        emit SelChange();
}

int FlexGrid::topRow() const
{
    return m_rows.first();
}

int FlexGrid::leftCol() const
{
    return m_cols.first();
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    scrollTo(row, m_cols.first());
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col);
    scrollTo(m_rows.first(), col);
}

void FlexGrid::scrollTo(int topRow, int leftCol)
{
    // A wish beyond what can be the first line is clamped and not refused, so topRow and leftCol
    // may read back differently from what was set.
    topRow = m_rows.clampFirst(topRow);
    leftCol = m_cols.clampFirst(leftCol);
    // Leaving when nothing changes keeps Scroll from being emitted for a scroll bar move or a
    // layout that ends at the same place.
    if (topRow == m_rows.first() && leftCol == m_cols.first())
        return;
    m_rows.setFirst(topRow);
    m_cols.setFirst(leftCol);
    syncScrollBars();
    viewport()->update();
    emit Scroll();
}

// The scroll bars count the scrolling lines; moving them here reports nothing.
void FlexGrid::syncScrollBars()
{
    const QSignalBlocker vb(verticalScrollBar());
    const QSignalBlocker hb(horizontalScrollBar());
    // A bar at 0 stands for the first scrolling line: with 1 fixed row, top row 6 puts the bar at
    // 5. scrollContentsBy adds the fixed count back.
    verticalScrollBar()->setValue(m_rows.first() - m_rows.fixed());
    horizontalScrollBar()->setValue(m_cols.first() - m_cols.fixed());
}

void FlexGrid::scrollContentsBy(int, int)
{
    scrollTo(m_rows.fixed() + verticalScrollBar()->value(), m_cols.fixed() + horizontalScrollBar()->value());
}

int FlexGrid::mouseRow() const
{
    return m_cur->mouseRow;
}

int FlexGrid::mouseCol() const
{
    return m_cur->mouseCol;
}

// ---- geometry ----

int FlexGrid::defaultRowPixels() const
{
    return fontMetrics().height() + 3;
}

int FlexGrid::rowPos(int row) const
{
    checkRow(row);
    return m_rows.toTwips(m_rows.position(row));
}

int FlexGrid::colPos(int col) const
{
    checkCol(col);
    return m_cols.toTwips(m_cols.position(col));
}

bool FlexGrid::rowIsVisible(int row) const
{
    checkRow(row);
    return m_rows.shown(row);
}

bool FlexGrid::colIsVisible(int col) const
{
    checkCol(col);
    return m_cols.shown(col);
}

bool FlexGrid::currentShown() const
{
    // Both the row and the column must be shown. Otherwise the four cell measures below are 0,
    // which callers can take as a cell that is out of view.
    return m_rows.shown(m_cur->row) && m_cols.shown(m_cur->col);
}

int FlexGrid::cellLeft() const
{
    return currentShown() ? m_cols.toTwips(m_cols.position(m_cur->col)) : 0;
}

int FlexGrid::cellTop() const
{
    return currentShown() ? m_rows.toTwips(m_rows.position(m_cur->row)) : 0;
}

int FlexGrid::cellWidth() const
{
    return currentShown() ? m_cols.toTwips(m_cols.pixels(m_cur->col)) : 0;
}

int FlexGrid::cellHeight() const
{
    return currentShown() ? m_rows.toTwips(m_rows.pixels(m_cur->row)) : 0;
}

void FlexGrid::relayout()
{
    const int maxTop = m_rows.maxFirst();
    const int maxLeft = m_cols.maxFirst();
    {
        const QSignalBlocker vb(verticalScrollBar());
        const QSignalBlocker hb(horizontalScrollBar());
        // The range leaves out the fixed lines: with 1 fixed row and 41 as the greatest top row it
        // is 0 to 40.
        verticalScrollBar()->setRange(0, std::max(0, maxTop - m_rows.fixed()));
        horizontalScrollBar()->setRange(0, std::max(0, maxLeft - m_cols.fixed()));
        // A page is the number of default-height rows that fit, less the fixed ones: 200 pixels at
        // 20 each with 1 fixed row gives 9. It is at least 1, and navigate uses it for the page
        // keys.
        const int page = std::max(1, viewport()->height() / std::max(1, defaultRowPixels()) - m_rows.fixed());
        verticalScrollBar()->setPageStep(page);
        horizontalScrollBar()->setPageStep(1);
    }
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    const int top = std::clamp(m_rows.first(), m_rows.fixed(), std::max(m_rows.fixed(), maxTop));
    const int left = std::clamp(m_cols.first(), m_cols.fixed(), std::max(m_cols.fixed(), maxLeft));
    if (top != m_rows.first() || left != m_cols.first())
        scrollTo(top, left);
    else
        syncScrollBars();
    viewport()->update();
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Default row heights come from the font, so they must be asked for again. The default
        // column width is a constant and needs nothing.
        m_rows.invalidate();
        relayout();
    }
}

// ---- formats ----

int FlexGrid::fillStyle() const
{
    return m_look->fillStyle;
}

void FlexGrid::setFillStyle(int style)
{
    m_look->fillStyle = style;
}

const FlexCellFormat& FlexGrid::currentFormat() const
{
    checkRow(m_cur->row);
    checkCol(m_cur->col);
    return m_store->format(m_store->formatIndex(m_cur->row, m_cur->col));
}

// Gives the current cell, or with fill style 1 every selected cell, the format made by `change`.
void FlexGrid::applyFormat(const std::function<void(FlexCellFormat&)>& change)
{
    const Cursor& c = *m_cur;
    // The current cell can be (0, 0) in an empty matrix; the checks raise an error before the
    // store is touched.
    checkRow(c.row);
    checkCol(c.col);
    int r0 = c.row, r1 = c.row, c0 = c.col, c1 = c.col;
    if (m_look->fillStyle == Flex::FillSelection) {
        // The far corner may be above or left of the current cell, so the bounds are put in order:
        // current row 7 with rowSel 3 covers rows 3 to 7.
        r0 = std::min(c.row, c.rowSel);
        r1 = std::max(c.row, c.rowSel);
        c0 = std::min(c.col, c.colSel);
        c1 = std::max(c.col, c.colSel);
    }
    // Done before the first index is read, so the indexes kept in derived all come from after this
    // step.
    m_store->compactFormats();
    // Cells of one look get the same new look: derive it once per old format.
    QHash<quint32, quint32> derived;
    for (int r = r0; r <= r1; ++r) {
        for (int k = c0; k <= c1; ++k) {
            const quint32 old = m_store->formatIndex(r, k);
            auto it = derived.find(old);
            if (it == derived.end()) {
                // The format is copied before the change because other cells may share the old
                // one. A selection of 1000 cells with two looks runs change twice and then just
                // assigns indexes.
                FlexCellFormat f = m_store->format(old);
                change(f);
                it = derived.insert(old, m_store->intern(f));
            }
            m_store->setFormatIndex(r, k, it.value());
        }
    }
    viewport()->update();
}

bool FlexGrid::isFixedCell(int row, int col) const
{
    return m_rows.isFixed(row) || m_cols.isFixed(col);
}

// A colour of the current cell: its own, else the surface's for a fixed or a scrolling cell.
int FlexGrid::currentColor(int own, int fixedColor, int color) const
{
    if (own >= 0)
        return own;
    return isFixedCell(m_cur->row, m_cur->col) ? fixedColor : color;
}

int FlexGrid::cellBackColor() const
{
    return currentColor(currentFormat().backColor, m_look->backColorFixed, m_look->backColor);
}

void FlexGrid::setCellBackColor(int color)
{
    // The mask keeps the colour from being negative, since a negative one means that the cell has
    // none of its own: -1 is stored as 16777215. A cell coloured once therefore does not go back
    // to the surface colour through this setter.
    applyFormat([color](FlexCellFormat& f) { f.backColor = color & 0xFFFFFF; });
}

int FlexGrid::cellForeColor() const
{
    return currentColor(currentFormat().foreColor, m_look->foreColorFixed, m_look->foreColor);
}

void FlexGrid::setCellForeColor(int color)
{
    applyFormat([color](FlexCellFormat& f) { f.foreColor = color & 0xFFFFFF; });
}

bool FlexGrid::cellFontBold() const
{
    const FlexCellFormat& f = currentFormat();
    // A cell that was never set holds -1 and follows the surface font, also after that font
    // changes; 0 is an explicit normal weight.
    return f.bold >= 0 ? f.bold == 1 : font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    applyFormat([bold](FlexCellFormat& f) { f.bold = bold ? 1 : 0; });
}

QString FlexGrid::cellFontName() const
{
    const FlexCellFormat& f = currentFormat();
    // An empty name means the surface font's family, so setting an empty name gives the cell back
    // to it.
    return f.fontName.isEmpty() ? font().family() : f.fontName;
}

void FlexGrid::setCellFontName(const QString& name)
{
    applyFormat([&name](FlexCellFormat& f) { f.fontName = name; });
}

float FlexGrid::cellFontSize() const
{
    const FlexCellFormat& f = currentFormat();
    return f.fontSize > 0 ? f.fontSize : float(font().pointSizeF());
}

void FlexGrid::setCellFontSize(float points)
{
    // Sizes of 0 or less are all stored as 0, which makes cellFontSize answer with the surface
    // font's size again.
    applyFormat([points](FlexCellFormat& f) { f.fontSize = points > 0 ? points : 0; });
}

int FlexGrid::cellAlignment() const
{
    const FlexCellFormat& f = currentFormat();
    // A negative alignment means the cell follows its column, so setting a negative one undoes the
    // cell's own.
    return f.alignment >= 0 ? f.alignment : m_store->column(m_cur->col).alignment;
}

void FlexGrid::setCellAlignment(int alignment)
{
    applyFormat([alignment](FlexCellFormat& f) { f.alignment = alignment; });
}

QPixmap FlexGrid::cellPicture() const
{
    return currentFormat().picture;
}

void FlexGrid::setCellPicture(const QPixmap& picture)
{
    applyFormat([&picture](FlexCellFormat& f) { f.picture = picture; });
}

int FlexGrid::cellPictureAlignment() const
{
    return currentFormat().pictureAlignment;
}

void FlexGrid::setCellPictureAlignment(int alignment)
{
    applyFormat([alignment](FlexCellFormat& f) { f.pictureAlignment = alignment; });
}

// ---- columns and rows ----

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    return m_cols.twips(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // Negative widths are stored as the single value -1, while 0 is kept as a width of its own.
    m_store->column(col).width = twips < 0 ? -1 : twips;
    // The columns after this one move with its border, so positions are marked as changed from
    // here on, before relayout works out the scroll range.
    m_cols.invalidate(col);
    relayout();
}

int FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return m_store->column(col).alignment;
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    m_store->column(col).alignment = alignment;
    viewport()->update();
}

int FlexGrid::rowHeight(int row) const
{
    checkRow(row);
    return m_rows.twips(row);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    // As with column widths, any negative height is stored as -1.
    m_store->setRowHeight(row, twips < 0 ? -1 : twips);
    m_rows.invalidate(row);
    relayout();
}

int FlexGrid::mergeCells() const
{
    return m_look->mergeCells;
}

void FlexGrid::setMergeCells(int mode)
{
    m_look->mergeCells = mode;
    viewport()->update();
}

bool FlexGrid::mergeCol(int col) const
{
    checkCol(col);
    return m_store->column(col).merge;
}

void FlexGrid::setMergeCol(int col, bool allow)
{
    checkCol(col);
    m_store->column(col).merge = allow;
    viewport()->update();
}

void FlexGrid::sort(int code)
{
    const Cursor& c = *m_cur;
    if (rows() == 0 || cols() == 0)
        return;
    int first = std::min(c.row, c.rowSel);
    int last = std::max(c.row, c.rowSel);
    // A selection within one row means all scrolling rows: with 1 fixed row, 10 rows and the
    // current row 4, rows 1 to 9 are sorted. A selection over several rows limits the sort to
    // them.
    if (first == last) {
        first = m_rows.fixed();
        last = rows() - 1;
    }
    // Fixed rows are kept out even when the selection reaches into them. The selected columns, in
    // left to right order, are passed as the range to sort by.
    first = std::max(first, m_rows.fixed());
    m_store->sortRows(first, last, std::min(c.col, c.colSel), std::max(c.col, c.colSel), code);
    // Sizes are asked for again for all rows after the sort. The current cell keeps its indexes,
    // so it may show another row's text, and no signal tells of that.
    m_rows.invalidate();
    viewport()->update();
}

// ---- look ----

int FlexGrid::selectionMode() const
{
    return m_look->selectionMode;
}

void FlexGrid::setSelectionMode(int mode)
{
    m_look->selectionMode = mode;
    viewport()->update();
}

bool FlexGrid::allowBigSelection() const
{
    return m_look->allowBigSelection;
}

void FlexGrid::setAllowBigSelection(bool allow)
{
    m_look->allowBigSelection = allow;
}

int FlexGrid::allowUserResizing() const
{
    return m_look->allowUserResizing;
}

void FlexGrid::setAllowUserResizing(int mode)
{
    m_look->allowUserResizing = mode;
}

int FlexGrid::focusRect() const
{
    return m_look->focusRect;
}

void FlexGrid::setFocusRect(int style)
{
    m_look->focusRect = style;
    viewport()->update();
}

int FlexGrid::highLight() const
{
    return m_look->highLight;
}

void FlexGrid::setHighLight(int mode)
{
    m_look->highLight = mode;
    viewport()->update();
}

int FlexGrid::scrollBars() const
{
    return m_look->scrollBars;
}

void FlexGrid::setScrollBars(int bars)
{
    m_look->scrollBars = bars;
    // The value is a set of bits, one for each direction. Turning a bar off hides it, but
    // setTopRow, setLeftCol and the keys still scroll.
    setHorizontalScrollBarPolicy((bars & Flex::ScrollHorizontal) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & Flex::ScrollVertical) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
}

bool FlexGrid::scrollTrack() const
{
    return verticalScrollBar()->hasTracking();
}

void FlexGrid::setScrollTrack(bool track)
{
    // Without tracking a dragged bar reports its value on release, so the view follows only then.
    verticalScrollBar()->setTracking(track);
    horizontalScrollBar()->setTracking(track);
}

int FlexGrid::gridLines() const
{
    return m_look->gridLines;
}

void FlexGrid::setGridLines(int style)
{
    m_look->gridLines = style;
    viewport()->update();
}

int FlexGrid::gridLineWidth() const
{
    return m_look->gridLineWidth;
}

void FlexGrid::setGridLineWidth(int pixels)
{
    // A line is at least one pixel wide; 0 and negative widths become 1.
    m_look->gridLineWidth = std::max(1, pixels);
    viewport()->update();
}

int FlexGrid::backColor() const
{
    return m_look->backColor;
}

void FlexGrid::setBackColor(int color)
{
    m_look->backColor = color & 0xFFFFFF;
    viewport()->update();
}

int FlexGrid::backColorFixed() const
{
    return m_look->backColorFixed;
}

void FlexGrid::setBackColorFixed(int color)
{
    m_look->backColorFixed = color & 0xFFFFFF;
    viewport()->update();
}

bool FlexGrid::wordWrap() const
{
    return m_look->wordWrap;
}

void FlexGrid::setWordWrap(bool wrap)
{
    m_look->wordWrap = wrap;
    viewport()->update();
}

bool FlexGrid::redraw() const
{
    return m_look->redraw;
}

void FlexGrid::setRedraw(bool on)
{
    m_look->redraw = on;
    // While updates are disabled Qt drops requests to repaint, yet textsChanged may already have
    // noted one as asked. The update below does not look at that note, so texts set in the
    // meantime are painted.
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

QString FlexGrid::fontName() const
{
    return font().family();
}

void FlexGrid::setFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    // setFont leads to changeEvent, which measures the rows again; nothing more is needed here.
    setFont(f);
}

float FlexGrid::fontSize() const
{
    return float(font().pointSizeF());
}

void FlexGrid::setFontSize(float points)
{
    // A font size must be above 0, so other values leave the font as it is. For a single cell such
    // a value instead means the surface size.
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

int FlexGrid::oleDropMode() const
{
    return m_look->oleDropMode;
}

void FlexGrid::setOleDropMode(int mode)
{
    m_look->oleDropMode = mode;
    setAcceptDrops(mode != Flex::DropNone);
    // Drops over a scroll area arrive at its viewport, so that has to accept them as well as the
    // widget.
    viewport()->setAcceptDrops(mode != Flex::DropNone);
}

void FlexGrid::setLeft(int pixels)
{
    move(pixels, y());
}

void FlexGrid::setTop(int pixels)
{
    move(x(), pixels);
}

void FlexGrid::setWidth(int pixels)
{
    resize(std::max(0, pixels), height());
}

void FlexGrid::setHeight(int pixels)
{
    resize(width(), std::max(0, pixels));
}

// ---- painting ----

void FlexGrid::paintEvent(QPaintEvent* event)
{
    // Cleared before painting, so that a text changed from here on asks for a repaint of its own.
    m_repaintAsked = false;
    QPainter painter(viewport());
    FlexGridPainter::Frame frame;
    frame.row = m_cur->row;
    frame.col = m_cur->col;
    frame.rowSel = m_cur->rowSel;
    frame.colSel = m_cur->colSel;
    frame.hasFocus = hasFocus();
    frame.font = font();
    frame.palette = palette();
    FlexGridPainter(*m_store, *m_look, m_rows, m_cols).paint(painter, event->rect(), frame);
}

// ---- user input ----

void FlexGrid::trackMouse(const QPoint& pos)
{
    // The mouse handlers call this first, so slots that read mouseRow and mouseCol during a signal
    // get the place of that event.
    m_cur->mouseRow = m_rows.at(pos.y());
    m_cur->mouseCol = m_cols.at(pos.x());
}

int FlexGrid::resizeBorderAt(const QPoint& pos) const
{
    const int row = m_rows.at(pos.y());
    // Borders can be grabbed only in the fixed rows, and only when column resizing is allowed.
    if ((m_look->allowUserResizing & Flex::ResizeColumns) == 0 || row < 0 || !m_rows.isFixed(row))
        return -1;
    // Goes from right to left, so where two borders lie close together the later column wins: with
    // borders at 150 and 152, position 151 takes the one at 152.
    for (int k = cols() - 1; k >= 0; --k) {
        if (!m_cols.shown(k))
            continue;
        const int right = m_cols.position(k) + m_cols.pixels(k);
        if (std::abs(pos.x() - right) <= ResizeGrip)
            return k;
    }
    return -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    Cursor& c = *m_cur;
    const int shift = InputCodes::shiftState(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        c.pressed = true;
        const int border = resizeBorderAt(pos);
        if (border >= 0) {
            c.resizingCol = border;
            c.resizeStartX = pos.x();
            c.resizeStartWidth = m_cols.pixels(border);
        } else {
            // Copied out of the cursor because moveCurrent emits signals, whose handlers may
            // change the state that c refers to.
            const int r = c.mouseRow;
            const int k = c.mouseCol;
            const int fixedRows = m_rows.fixed();
            const int fixedCols = m_cols.fixed();
            if (r >= fixedRows && k >= fixedCols) {
                // With Shift the current cell stays and the far corner moves to the pressed cell;
                // without it the selection starts anew there.
                if (shift & InputCodes::vbShiftMask)
                    extendSelection(r, k);
                else
                    moveCurrent(r, k, r, k);
                c.selecting = true;
            } else if (m_look->allowBigSelection && r >= 0 && k >= 0) {
                // A press on a fixed row selects the whole scrolling column: column 3 with 1 fixed
                // row and 10 rows gives (1, 3) to (9, 3). A fixed column selects the row in the
                // same way. The corner where both are fixed selects nothing.
                if (r < fixedRows && k >= fixedCols && rows() > fixedRows)
                    moveCurrent(fixedRows, k, rows() - 1, k);
                else if (k < fixedCols && r >= fixedRows && cols() > fixedCols)
                    moveCurrent(r, fixedCols, r, cols() - 1);
            }
        }
    }
    // Emitted for any button, and after the current cell has moved, so a handler already finds the
    // pressed cell as the current one.
    emit MouseDown(InputCodes::button(event->button()), shift, float(m_cols.twipsAt(pos.x())),
                   float(m_rows.twipsAt(pos.y())));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    Cursor& c = *m_cur;
    if (c.resizingCol >= 0) {
        // Measured from the press and not from the last move, so rounding to twips does not add
        // up. A column 64 wide, pressed at 200 and now at 230, becomes 94; dragging too far left
        // stops at 0.
        const int pixels = std::max(0, c.resizeStartWidth + pos.x() - c.resizeStartX);
        setColWidth(c.resizingCol, m_cols.toTwips(pixels));
        return;
    }
    if (c.selecting && (event->buttons() & Qt::LeftButton)) {
        // A mouse outside the viewport counts as on its nearest edge, so the selection reaches the
        // last line in view. Dragging does not scroll by itself.
        const int r = std::clamp(m_rows.at(std::clamp(pos.y(), 0, viewport()->height() - 1)), -1, rows() - 1);
        const int k = std::clamp(m_cols.at(std::clamp(pos.x(), 0, viewport()->width() - 1)), -1, cols() - 1);
        // Over a fixed line or beyond the last one, that direction keeps its old corner while the
        // other still follows the mouse.
        extendSelection(r >= m_rows.fixed() ? r : c.rowSel, k >= m_cols.fixed() ? k : c.colSel);
        return;
    }
    viewport()->setCursor(resizeBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    Cursor& c = *m_cur;
    // Decided before pressed is cleared below. A release outside the viewport, or one whose press
    // was not seen, makes no click.
    const bool click = event->button() == Qt::LeftButton && c.pressed && viewport()->rect().contains(pos);
    if (event->button() == Qt::LeftButton) {
        c.pressed = false;
        c.selecting = false;
        c.resizingCol = -1;
    }
    // Emitted last, when the drag state is already back to rest, so a handler may open a window or
    // change the grid.
    if (click)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    trackMouse(event->position().toPoint());
    // The press that makes a double click raises DblClick alone; its release raises no Click.
    m_cur->pressed = false;
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    int keyCode = InputCodes::keyCode(event->key(), event->modifiers());
    int shift = InputCodes::shiftState(event->modifiers());
    if (keyCode != 0) {
        // KeyDown comes before the move, so its handlers still see the cell that is about to be
        // left.
        emit KeyDown(keyCode, shift);
        navigate(keyCode, shift);
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        // The first character of the text alone is reported. Keys that make no text, such as the
        // arrows, raise no KeyPress.
        int keyAscii = text.at(0).unicode();
        emit KeyPress(keyAscii);
    }
    event->accept();
}

// The user drags or shift-moves the far corner of the selection; whole-row selection keeps its columns.
void FlexGrid::extendSelection(int rowSel, int colSel)
{
    const Cursor& c = *m_cur;
    moveCurrent(c.row, c.col, rowSel, m_look->selectionMode == Flex::SelectionByRow ? c.colSel : colSel);
}

void FlexGrid::navigate(int keyCode, int shift)
{
    const Cursor& c = *m_cur;
    const int fixedRows = m_rows.fixed();
    const int fixedCols = m_cols.fixed();
    // Without a scrolling cell there is nowhere to go, and the bounds used below would cross.
    if (rows() <= fixedRows || cols() <= fixedCols)
        return;
    const bool extend = shift & InputCodes::vbShiftMask;
    // With Shift the far corner moves, otherwise the current cell. A start inside the fixed part
    // is first brought to the first scrolling line.
    int r = std::max(extend ? c.rowSel : c.row, fixedRows);
    int k = std::max(extend ? c.colSel : c.col, fixedCols);
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (keyCode) {
    case InputCodes::vbKeyUp:
        r = m_rows.nextShown(r, -1);
        break;
    case InputCodes::vbKeyDown:
        r = m_rows.nextShown(r, 1);
        break;
    case InputCodes::vbKeyLeft:
        k = m_cols.nextShown(k, -1);
        break;
    case InputCodes::vbKeyRight:
        k = m_cols.nextShown(k, 1);
        break;
    case InputCodes::vbKeyPageUp:
        // The page keys count rows whether shown or not and stop at the ends: from row 5 with a
        // page of 9 and 12 rows, Page Down goes to row 11.
        r = std::max(fixedRows, r - page);
        break;
    case InputCodes::vbKeyPageDown:
        r = std::min(rows() - 1, r + page);
        break;
    case InputCodes::vbKeyHome:
        // The search starts one place outside the range, so that the first scrolling column itself
        // can be found; End does the same from cols(). Ctrl adds the same step for the rows.
        k = m_cols.nextShown(fixedCols - 1, 1);
        if (shift & InputCodes::vbCtrlMask)
            r = m_rows.nextShown(fixedRows - 1, 1);
        break;
    case InputCodes::vbKeyEnd:
        k = m_cols.nextShown(cols(), -1);
        if (shift & InputCodes::vbCtrlMask)
            r = m_rows.nextShown(rows(), -1);
        break;
    default:
        // Other keys leave the cell and the scroll position alone.
        return;
    }
    if (extend)
        extendSelection(r, k);
    else
        moveCurrent(r, k, r, k);
    // Scrolling follows the move, so Scroll is emitted after RowColChange and SelChange; when the
    // cell is already in view scrollTo emits nothing.
    ensureVisible(r, k);
}

void FlexGrid::ensureVisible(int row, int col)
{
    scrollTo(m_rows.firstShowing(row), m_cols.firstShowing(col));
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The painter is told whether the grid has the focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    // Another window or a menu taking the focus leaves this control the focused one of its window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

void FlexGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_look->oleDropMode == Flex::DropManual)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_look->oleDropMode == Flex::DropManual)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FlexGrid::dropEvent(QDropEvent* event)
{
    // The widget accepts drops in any mode but DropNone, while only the manual mode is handled, so
    // the mode is tested again here as in the two drag handlers.
    if (m_look->oleDropMode != Flex::DropManual) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int effect = event->proposedAction() == Qt::MoveAction
                     ? Flex::EffectMove
                     : (event->proposedAction() == Qt::CopyAction ? Flex::EffectCopy : Flex::EffectNone);
    emit OLEDragDrop(event->mimeData(), effect, InputCodes::buttons(event->buttons()),
                     InputCodes::shiftState(event->modifiers()), float(m_cols.twipsAt(pos.x())),
                     float(m_rows.twipsAt(pos.y())));
    // What effect holds after the signal decides the outcome: none leaves the drop ignored,
    // otherwise move or copy is set as the drop action. A proposed action that is neither move nor
    // copy starts as none.
    if (effect == Flex::EffectNone) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == Flex::EffectMove ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}
