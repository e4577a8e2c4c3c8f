#include "platform/flexgrid/FlexGrid.h"

#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGridStore.h"
#include "platform/flexgrid/FlexGridUnits.h"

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
constexpr int ResizeGrip = 3;
const QColor GridLineColor(0xC0, 0xC0, 0xC0);
const QColor FixedLineColor(0x80, 0x80, 0x80);

[[noreturn]] void outOfRange()
{
    throw KelError(KelErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
                   QStringLiteral("FlexGrid"));
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Key codes as the hosts know them: the classic virtual-key numbers.
int virtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

Qt::Alignment textAlignment(int code, bool number)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (code == 9) {
        h = number ? Qt::AlignRight : Qt::AlignLeft;
    } else if (code >= 0 && code <= 8) {
        h = code < 3 ? Qt::AlignLeft : (code < 6 ? Qt::AlignHCenter : Qt::AlignRight);
        const int r = code % 3;
        v = r == 0 ? Qt::AlignTop : (r == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
    }
    return h | v;
}

bool looksNumeric(QStringView text)
{
    double value = 0;
    return FlexGridStore::readNumber(text, value);
}

} // namespace

struct FlexGrid::Look
{
    int fillStyle = 0;
    int selectionMode = 0;
    bool allowBigSelection = true;
    int allowUserResizing = 0;
    int focusRect = 1;
    int highLight = 1;
    int scrollBars = 3;
    int gridLines = 1;
    int gridLineWidth = 1;
    int backColor = 0xFFFFFF;
    int backColorFixed = 0xC0C0C0;
    int foreColor = 0;
    int foreColorFixed = 0;
    bool wordWrap = false;
    bool redraw = true;
    int mergeCells = 0;
    int oleDropMode = 0;
};

struct FlexGrid::Cursor
{
    int fixedRows = 1;
    int fixedCols = 1;
    int row = 1;
    int col = 1;
    int rowSel = 1;
    int colSel = 1;
    int topRow = 1;
    int leftCol = 1;
    int mouseRow = -1;
    int mouseCol = -1;
    bool pressed = false;
    bool selecting = false;
    int resizingCol = -1;
    int resizeStartX = 0;
    int resizeStartWidth = 0;
    // Pixel tops of every row and lefts of every column in an unscrolled layout; size n + 1.
    mutable std::vector<int> rowTops;
    mutable std::vector<int> colLefts;
    mutable bool rowTopsValid = false;
    mutable bool colLeftsValid = false;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_store(std::make_unique<FlexGridStore>()),
      m_look(std::make_unique<Look>()), m_cur(std::make_unique<Cursor>())
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    m_look->backColor = FlexGridUnits::fromColor(palette().color(QPalette::Base));
    m_look->backColorFixed = FlexGridUnits::fromColor(palette().color(QPalette::Button));
    m_look->foreColor = FlexGridUnits::fromColor(palette().color(QPalette::Text));
    m_look->foreColorFixed = FlexGridUnits::fromColor(palette().color(QPalette::ButtonText));
    m_store->setRows(2);
    m_store->setCols(2);
    setScrollBars(3);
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
    return m_cur->fixedRows;
}

int FlexGrid::fixedCols() const
{
    return m_cur->fixedCols;
}

void FlexGrid::setRows(int count)
{
    if (count < 0)
        outOfRange();
    m_store->setRows(count);
    m_cur->fixedRows = std::min(m_cur->fixedRows, count);
    shapeChanged();
}

void FlexGrid::setCols(int count)
{
    if (count < 0)
        outOfRange();
    m_store->setCols(count);
    m_cur->fixedCols = std::min(m_cur->fixedCols, count);
    shapeChanged();
}

void FlexGrid::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        outOfRange();
    m_cur->fixedRows = count;
    shapeChanged();
}

void FlexGrid::setFixedCols(int count)
{
    if (count < 0 || count > cols())
        outOfRange();
    m_cur->fixedCols = count;
    shapeChanged();
}

void FlexGrid::addItem(const QString& text, int row)
{
    if (row == -1)
        row = rows();
    if (row < 0 || row > rows())
        outOfRange();
    m_store->insertRow(row, text);
    shapeChanged();
}

void FlexGrid::removeItem(int row)
{
    checkRow(row);
    m_store->removeRow(row);
    if (row < m_cur->fixedRows)
        --m_cur->fixedRows;
    shapeChanged();
}

// Keeps the current cell, the anchor and the scroll position inside a changed matrix.
void FlexGrid::shapeChanged()
{
    Cursor& c = *m_cur;
    c.rowTopsValid = false;
    c.colLeftsValid = false;
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    relayout();
    moveCurrent(std::min(c.row, lastRow), std::min(c.col, lastCol), std::min(c.rowSel, lastRow),
                std::min(c.colSel, lastCol));
}

// ---- cells ----

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows())
        outOfRange();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols())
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
    checkRow(row);
    checkCol(col);
    m_store->setText(row, col, text);
    viewport()->update();
}

QString FlexGrid::textArray(int index) const
{
    if (cols() == 0 || index < 0 || index >= rows() * cols())
        outOfRange();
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
    m_cur->colLeftsValid = false;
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
    const bool cellChanged = row != c.row || col != c.col;
    const bool selChanged = cellChanged || rowSel != c.rowSel || colSel != c.colSel;
    c.row = row;
    c.col = col;
    c.rowSel = rowSel;
    c.colSel = colSel;
    if (selChanged)
        viewport()->update();
    if (cellChanged)
        emit RowColChange();
    if (selChanged)
        emit SelChange();
}

int FlexGrid::topRow() const
{
    return m_cur->topRow;
}

int FlexGrid::leftCol() const
{
    return m_cur->leftCol;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    scrollTo(row, m_cur->leftCol);
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col);
    scrollTo(m_cur->topRow, col);
}

void FlexGrid::scrollTo(int topRow, int leftCol)
{
    Cursor& c = *m_cur;
    topRow = std::clamp(topRow, c.fixedRows, std::max(c.fixedRows, maxTopRow()));
    leftCol = std::clamp(leftCol, c.fixedCols, std::max(c.fixedCols, maxLeftCol()));
    if (topRow == c.topRow && leftCol == c.leftCol)
        return;
    c.topRow = topRow;
    c.leftCol = leftCol;
    {
        const QSignalBlocker vb(verticalScrollBar());
        const QSignalBlocker hb(horizontalScrollBar());
        verticalScrollBar()->setValue(topRow - c.fixedRows);
        horizontalScrollBar()->setValue(leftCol - c.fixedCols);
    }
    viewport()->update();
    emit Scroll();
}

void FlexGrid::scrollContentsBy(int, int)
{
    scrollTo(m_cur->fixedRows + verticalScrollBar()->value(),
             m_cur->fixedCols + horizontalScrollBar()->value());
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

double FlexGrid::tppX() const
{
    return FlexGridUnits::twipsPerPixelX();
}

double FlexGrid::tppY() const
{
    return FlexGridUnits::twipsPerPixelY();
}

int FlexGrid::defaultRowPixels() const
{
    return fontMetrics().height() + 3;
}

int FlexGrid::rowPixels(int row) const
{
    const int twips = m_store->rowHeight(row);
    return twips < 0 ? defaultRowPixels() : FlexGridUnits::toPixels(twips, tppY());
}

int FlexGrid::colPixels(int col) const
{
    const int twips = m_store->column(col).width;
    return twips < 0 ? DefaultColPixels : FlexGridUnits::toPixels(twips, tppX());
}

const std::vector<int>& FlexGrid::rowTops() const
{
    Cursor& c = *m_cur;
    if (!c.rowTopsValid) {
        c.rowTops.resize(std::size_t(rows()) + 1);
        int y = 0;
        for (int r = 0; r < rows(); ++r) {
            c.rowTops[std::size_t(r)] = y;
            y += rowPixels(r);
        }
        c.rowTops[std::size_t(rows())] = y;
        c.rowTopsValid = true;
    }
    return c.rowTops;
}

const std::vector<int>& FlexGrid::colLefts() const
{
    Cursor& c = *m_cur;
    if (!c.colLeftsValid) {
        c.colLefts.resize(std::size_t(cols()) + 1);
        int x = 0;
        for (int k = 0; k < cols(); ++k) {
            c.colLefts[std::size_t(k)] = x;
            x += colPixels(k);
        }
        c.colLefts[std::size_t(cols())] = x;
        c.colLeftsValid = true;
    }
    return c.colLefts;
}

// Pixel position of a row as drawn: fixed rows stay at the top, the others shift with the top row.
int FlexGrid::rowY(int row) const
{
    const std::vector<int>& tops = rowTops();
    if (row < m_cur->fixedRows)
        return tops[std::size_t(row)];
    return tops[std::size_t(m_cur->fixedRows)] + tops[std::size_t(row)] - tops[std::size_t(m_cur->topRow)];
}

int FlexGrid::colX(int col) const
{
    const std::vector<int>& lefts = colLefts();
    if (col < m_cur->fixedCols)
        return lefts[std::size_t(col)];
    return lefts[std::size_t(m_cur->fixedCols)] + lefts[std::size_t(col)] -
           lefts[std::size_t(m_cur->leftCol)];
}

int FlexGrid::rowPos(int row) const
{
    checkRow(row);
    return FlexGridUnits::toTwips(rowY(row), tppY());
}

int FlexGrid::colPos(int col) const
{
    checkCol(col);
    return FlexGridUnits::toTwips(colX(col), tppX());
}

bool FlexGrid::rowShown(int row) const
{
    if (row < 0 || row >= rows() || rowPixels(row) <= 0)
        return false;
    if (row >= m_cur->fixedRows && row < m_cur->topRow)
        return false;
    return rowY(row) < viewport()->height();
}

bool FlexGrid::colShown(int col) const
{
    if (col < 0 || col >= cols() || colPixels(col) <= 0)
        return false;
    if (col >= m_cur->fixedCols && col < m_cur->leftCol)
        return false;
    return colX(col) < viewport()->width();
}

bool FlexGrid::rowIsVisible(int row) const
{
    checkRow(row);
    return rowShown(row);
}

bool FlexGrid::colIsVisible(int col) const
{
    checkCol(col);
    return colShown(col);
}

bool FlexGrid::currentShown() const
{
    return rowShown(m_cur->row) && colShown(m_cur->col);
}

int FlexGrid::cellLeft() const
{
    return currentShown() ? FlexGridUnits::toTwips(colX(m_cur->col), tppX()) : 0;
}

int FlexGrid::cellTop() const
{
    return currentShown() ? FlexGridUnits::toTwips(rowY(m_cur->row), tppY()) : 0;
}

int FlexGrid::cellWidth() const
{
    return currentShown() ? FlexGridUnits::toTwips(colPixels(m_cur->col), tppX()) : 0;
}

int FlexGrid::cellHeight() const
{
    return currentShown() ? FlexGridUnits::toTwips(rowPixels(m_cur->row), tppY()) : 0;
}

int FlexGrid::rowAt(int y) const
{
    const std::vector<int>& tops = rowTops();
    const int fixed = m_cur->fixedRows;
    const int fixedHeight = tops[std::size_t(fixed)];
    if (y < 0)
        return -1;
    int target;
    std::vector<int>::const_iterator begin;
    std::vector<int>::const_iterator end;
    if (y < fixedHeight) {
        target = y;
        begin = tops.begin();
        end = tops.begin() + fixed;
    } else {
        target = y - fixedHeight + tops[std::size_t(m_cur->topRow)];
        begin = tops.begin() + m_cur->topRow;
        end = tops.end() - 1;
    }
    auto it = std::upper_bound(begin, end, target);
    if (it == begin)
        return -1;
    const int r = int(it - tops.begin()) - 1;
    return target < tops[std::size_t(r) + 1] ? r : -1;
}

int FlexGrid::colAt(int x) const
{
    const std::vector<int>& lefts = colLefts();
    const int fixed = m_cur->fixedCols;
    const int fixedWidth = lefts[std::size_t(fixed)];
    if (x < 0)
        return -1;
    int target;
    std::vector<int>::const_iterator begin;
    std::vector<int>::const_iterator end;
    if (x < fixedWidth) {
        target = x;
        begin = lefts.begin();
        end = lefts.begin() + fixed;
    } else {
        target = x - fixedWidth + lefts[std::size_t(m_cur->leftCol)];
        begin = lefts.begin() + m_cur->leftCol;
        end = lefts.end() - 1;
    }
    auto it = std::upper_bound(begin, end, target);
    if (it == begin)
        return -1;
    const int k = int(it - lefts.begin()) - 1;
    return target < lefts[std::size_t(k) + 1] ? k : -1;
}

// The largest top row that still fills the viewport down to the last row; walks only the rows that
// fit, so that growing a long list row by row stays cheap.
int FlexGrid::maxTopRow() const
{
    int room = viewport()->height();
    for (int r = 0; r < m_cur->fixedRows; ++r)
        room -= rowPixels(r);
    int top = rows();
    while (top > m_cur->fixedRows && room - rowPixels(top - 1) >= 0) {
        room -= rowPixels(top - 1);
        --top;
    }
    return std::clamp(top, m_cur->fixedRows, std::max(m_cur->fixedRows, rows() - 1));
}

int FlexGrid::maxLeftCol() const
{
    int room = viewport()->width();
    for (int k = 0; k < m_cur->fixedCols; ++k)
        room -= colPixels(k);
    int left = cols();
    while (left > m_cur->fixedCols && room - colPixels(left - 1) >= 0) {
        room -= colPixels(left - 1);
        --left;
    }
    return std::clamp(left, m_cur->fixedCols, std::max(m_cur->fixedCols, cols() - 1));
}

void FlexGrid::relayout()
{
    Cursor& c = *m_cur;
    const int maxTop = maxTopRow();
    const int maxLeft = maxLeftCol();
    {
        const QSignalBlocker vb(verticalScrollBar());
        const QSignalBlocker hb(horizontalScrollBar());
        verticalScrollBar()->setRange(0, std::max(0, maxTop - c.fixedRows));
        horizontalScrollBar()->setRange(0, std::max(0, maxLeft - c.fixedCols));
        const int page = std::max(1, viewport()->height() / std::max(1, defaultRowPixels()) - c.fixedRows);
        verticalScrollBar()->setPageStep(page);
        horizontalScrollBar()->setPageStep(1);
    }
    const int top = std::clamp(c.topRow, c.fixedRows, std::max(c.fixedRows, maxTop));
    const int left = std::clamp(c.leftCol, c.fixedCols, std::max(c.fixedCols, maxLeft));
    if (top != c.topRow || left != c.leftCol) {
        scrollTo(top, left);
    } else {
        const QSignalBlocker vb(verticalScrollBar());
        const QSignalBlocker hb(horizontalScrollBar());
        verticalScrollBar()->setValue(c.topRow - c.fixedRows);
        horizontalScrollBar()->setValue(c.leftCol - c.fixedCols);
    }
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
        m_cur->rowTopsValid = false;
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
    checkRow(c.row);
    checkCol(c.col);
    int r0 = c.row, r1 = c.row, c0 = c.col, c1 = c.col;
    if (m_look->fillStyle == 1) {
        r0 = std::min(c.row, c.rowSel);
        r1 = std::max(c.row, c.rowSel);
        c0 = std::min(c.col, c.colSel);
        c1 = std::max(c.col, c.colSel);
    }
    m_store->compactFormats();
    // Cells of one look get the same new look: derive it once per old format.
    QHash<quint32, quint32> derived;
    for (int r = r0; r <= r1; ++r) {
        for (int k = c0; k <= c1; ++k) {
            const quint32 old = m_store->formatIndex(r, k);
            auto it = derived.find(old);
            if (it == derived.end()) {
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
    return row < m_cur->fixedRows || col < m_cur->fixedCols;
}

int FlexGrid::cellBackColor() const
{
    const FlexCellFormat& f = currentFormat();
    if (f.backColor >= 0)
        return f.backColor;
    return isFixedCell(m_cur->row, m_cur->col) ? m_look->backColorFixed : m_look->backColor;
}

void FlexGrid::setCellBackColor(int color)
{
    applyFormat([color](FlexCellFormat& f) { f.backColor = color & 0xFFFFFF; });
}

int FlexGrid::cellForeColor() const
{
    const FlexCellFormat& f = currentFormat();
    if (f.foreColor >= 0)
        return f.foreColor;
    return isFixedCell(m_cur->row, m_cur->col) ? m_look->foreColorFixed : m_look->foreColor;
}

void FlexGrid::setCellForeColor(int color)
{
    applyFormat([color](FlexCellFormat& f) { f.foreColor = color & 0xFFFFFF; });
}

bool FlexGrid::cellFontBold() const
{
    const FlexCellFormat& f = currentFormat();
    return f.bold >= 0 ? f.bold == 1 : font().bold();
}

void FlexGrid::setCellFontBold(bool bold)
{
    applyFormat([bold](FlexCellFormat& f) { f.bold = bold ? 1 : 0; });
}

QString FlexGrid::cellFontName() const
{
    const FlexCellFormat& f = currentFormat();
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
    applyFormat([points](FlexCellFormat& f) { f.fontSize = points > 0 ? points : 0; });
}

int FlexGrid::cellAlignment() const
{
    const FlexCellFormat& f = currentFormat();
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
    const int twips = m_store->column(col).width;
    return twips < 0 ? FlexGridUnits::toTwips(DefaultColPixels, tppX()) : twips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    m_store->column(col).width = twips < 0 ? -1 : twips;
    m_cur->colLeftsValid = false;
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
    const int twips = m_store->rowHeight(row);
    return twips < 0 ? FlexGridUnits::toTwips(defaultRowPixels(), tppY()) : twips;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    m_store->setRowHeight(row, twips < 0 ? -1 : twips);
    m_cur->rowTopsValid = false;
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
    if (first == last) {
        first = c.fixedRows;
        last = rows() - 1;
    }
    first = std::max(first, c.fixedRows);
    m_store->sortRows(first, last, std::min(c.col, c.colSel), std::max(c.col, c.colSel), code);
    m_cur->rowTopsValid = false;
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
    setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool FlexGrid::scrollTrack() const
{
    return verticalScrollBar()->hasTracking();
}

void FlexGrid::setScrollTrack(bool track)
{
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
    setFont(f);
}

float FlexGrid::fontSize() const
{
    return float(font().pointSizeF());
}

void FlexGrid::setFontSize(float points)
{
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
    setAcceptDrops(mode != 0);
    viewport()->setAcceptDrops(mode != 0);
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

namespace {

const QColor EmptyAreaColor(0x80, 0x80, 0x80);

struct Span
{
    int first;
    int last;
    int y;
    int height;
};

} // namespace

bool FlexGrid::isSelected(int row, int col) const
{
    const Cursor& c = *m_cur;
    if (isFixedCell(row, col))
        return false;
    if (row < std::min(c.row, c.rowSel) || row > std::max(c.row, c.rowSel))
        return false;
    return m_look->selectionMode == 1 ||
           (col >= std::min(c.col, c.colSel) && col <= std::max(c.col, c.colSel));
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(event->rect(), EmptyAreaColor);
    if (rows() == 0 || cols() == 0)
        return;

    // Rows and columns on screen, fixed ones first, each with its pixel position.
    std::vector<Span> visibleRows;
    for (int r = 0; r < rows(); ++r) {
        if (r == m_cur->fixedRows)
            r = m_cur->topRow;
        if (r >= rows())
            break;
        const int y = rowY(r);
        if (y >= area.height())
            break;
        const int h = rowPixels(r);
        if (h > 0)
            visibleRows.push_back({r, r, y, h});
    }
    std::vector<Span> visibleCols;
    for (int k = 0; k < cols(); ++k) {
        if (k == m_cur->fixedCols)
            k = m_cur->leftCol;
        if (k >= cols())
            break;
        const int x = colX(k);
        if (x >= area.width())
            break;
        const int w = colPixels(k);
        if (w > 0)
            visibleCols.push_back({k, k, x, w});
    }

    QHash<quint32, QFont> fonts;
    for (const Span& colSpan : visibleCols) {
        const int k = colSpan.first;
        const bool merging = m_look->mergeCells == 3 && m_store->column(k).merge;
        std::size_t i = 0;
        while (i < visibleRows.size()) {
            Span rowSpan = visibleRows[i];
            std::size_t j = i + 1;
            if (merging) {
                // Equal neighbours of one region (fixed or scrolling) are drawn as one cell.
                const bool fixedRegion = rowSpan.first < m_cur->fixedRows;
                const QStringView text = m_store->text(rowSpan.first, k);
                while (j < visibleRows.size() && (visibleRows[j].first < m_cur->fixedRows) == fixedRegion &&
                       m_store->text(visibleRows[j].first, k) == text) {
                    rowSpan.last = visibleRows[j].first;
                    rowSpan.height = visibleRows[j].y + visibleRows[j].height - rowSpan.y;
                    ++j;
                }
            }
            const QRect rect(colSpan.y, rowSpan.y, colSpan.height, rowSpan.height);
            bool selected = false;
            for (std::size_t m = i; m < j && !selected; ++m)
                selected = isSelected(visibleRows[m].first, k);
            paintCell(painter, rect, rowSpan.first, k, selected, fonts);
            i = j;
        }
    }
}

void FlexGrid::paintCell(QPainter& painter, const QRect& rect, int row, int col, bool selected,
                         QHash<quint32, QFont>& fonts)
{
    const Look& look = *m_look;
    const quint32 index = m_store->formatIndex(row, col);
    const FlexCellFormat& f = m_store->format(index);
    const bool fixed = isFixedCell(row, col);
    const bool current = row == m_cur->row && col == m_cur->col;
    const bool focusShown = look.focusRect != 0 && current && hasFocus();
    const bool highlight =
        selected && !focusShown && (look.highLight == 1 || (look.highLight == 2 && hasFocus()));

    QColor back = FlexGridUnits::toColor(f.backColor >= 0 ? f.backColor
                                                          : (fixed ? look.backColorFixed : look.backColor));
    QColor fore = FlexGridUnits::toColor(f.foreColor >= 0 ? f.foreColor
                                                          : (fixed ? look.foreColorFixed : look.foreColor));
    if (highlight) {
        back = palette().color(QPalette::Highlight);
        fore = palette().color(QPalette::HighlightedText);
    }
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, back);

    const int lw = look.gridLineWidth;
    const QRect inner =
        rect.adjusted(0, 0, look.gridLines != 0 || fixed ? -lw : 0, look.gridLines != 0 || fixed ? -lw : 0);
    if (!f.picture.isNull())
        paintPicture(painter, inner, f.picture, f.pictureAlignment);

    const QStringView text = m_store->text(row, col);
    if (!text.isEmpty()) {
        auto it = fonts.find(index);
        if (it == fonts.end()) {
            QFont cellFont = font();
            if (!f.fontName.isEmpty())
                cellFont.setFamily(f.fontName);
            if (f.fontSize > 0)
                cellFont.setPointSizeF(f.fontSize);
            if (f.bold >= 0)
                cellFont.setBold(f.bold == 1);
            it = fonts.insert(index, cellFont);
        }
        painter.setFont(it.value());
        painter.setPen(fore);
        const int code = f.alignment >= 0 ? f.alignment : m_store->column(col).alignment;
        int flags = int(textAlignment(code, code == 9 && looksNumeric(text)));
        flags |= look.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        painter.drawText(inner.adjusted(2, 0, -2, 0), flags, text.toString());
    }

    // Grid lines: fixed cells look raised, the others flat or inset.
    const int style = fixed ? 3 : look.gridLines;
    if (style != 0) {
        const QColor light = Qt::white;
        const QColor dark = fixed ? FixedLineColor : GridLineColor;
        const QRect r = rect;
        if (style == 1) {
            painter.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), dark);
            painter.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), dark);
        } else {
            const QColor topLeft = style == 2 ? dark : light;
            const QColor bottomRight = style == 2 ? light : dark;
            painter.fillRect(QRect(r.left(), r.top(), r.width(), lw), topLeft);
            painter.fillRect(QRect(r.left(), r.top(), lw, r.height()), topLeft);
            painter.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), bottomRight);
            painter.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), bottomRight);
        }
    }
    if (focusShown) {
        QPen pen(fore, look.focusRect == 2 ? 2 : 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(1, 1, -2, -2));
    }
    painter.restore();
}

void FlexGrid::paintPicture(QPainter& painter, const QRect& rect, const QPixmap& picture, int alignment)
{
    const QSize size = picture.deviceIndependentSize().toSize();
    if (alignment == 9) {
        painter.drawPixmap(rect, picture);
        return;
    }
    const int code = alignment >= 0 && alignment <= 8 ? alignment : 0;
    const int h = code / 3; // 0 left, 1 centre, 2 right
    const int v = code % 3; // 0 top, 1 centre, 2 bottom
    const int x = h == 0
                      ? rect.left()
                      : (h == 1 ? rect.center().x() - size.width() / 2 + 1 : rect.right() - size.width() + 1);
    const int y =
        v == 0 ? rect.top()
               : (v == 1 ? rect.center().y() - size.height() / 2 + 1 : rect.bottom() - size.height() + 1);
    painter.drawPixmap(QPoint(x, y), picture);
}

// ---- user input ----

void FlexGrid::trackMouse(const QPoint& pos)
{
    m_cur->mouseRow = rowAt(pos.y());
    m_cur->mouseCol = colAt(pos.x());
}

int FlexGrid::resizeBorderAt(const QPoint& pos) const
{
    if ((m_look->allowUserResizing & 1) == 0 || rowAt(pos.y()) < 0 || rowAt(pos.y()) >= m_cur->fixedRows)
        return -1;
    for (int k = cols() - 1; k >= 0; --k) {
        if (!colShown(k))
            continue;
        const int right = colX(k) + colPixels(k);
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
    const int shift = shiftState(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        c.pressed = true;
        const int border = resizeBorderAt(pos);
        if (border >= 0) {
            c.resizingCol = border;
            c.resizeStartX = pos.x();
            c.resizeStartWidth = colPixels(border);
        } else {
            const int r = c.mouseRow;
            const int k = c.mouseCol;
            if (r >= c.fixedRows && k >= c.fixedCols) {
                if (shift & 1)
                    extendSelection(r, k);
                else
                    moveCurrent(r, k, r, k);
                c.selecting = true;
            } else if (m_look->allowBigSelection && r >= 0 && k >= 0) {
                if (r < c.fixedRows && k >= c.fixedCols && rows() > c.fixedRows)
                    moveCurrent(c.fixedRows, k, rows() - 1, k);
                else if (k < c.fixedCols && r >= c.fixedRows && cols() > c.fixedCols)
                    moveCurrent(r, c.fixedCols, r, cols() - 1);
            }
        }
    }
    emit MouseDown(buttonCode(event->button()), shift, float(pos.x() * tppX()), float(pos.y() * tppY()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    Cursor& c = *m_cur;
    if (c.resizingCol >= 0) {
        const int pixels = std::max(0, c.resizeStartWidth + pos.x() - c.resizeStartX);
        setColWidth(c.resizingCol, FlexGridUnits::toTwips(pixels, tppX()));
        return;
    }
    if (c.selecting && (event->buttons() & Qt::LeftButton)) {
        const int r = std::clamp(rowAt(std::clamp(pos.y(), 0, viewport()->height() - 1)), -1, rows() - 1);
        const int k = std::clamp(colAt(std::clamp(pos.x(), 0, viewport()->width() - 1)), -1, cols() - 1);
        extendSelection(r >= c.fixedRows ? r : c.rowSel, k >= c.fixedCols ? k : c.colSel);
        return;
    }
    viewport()->setCursor(resizeBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    Cursor& c = *m_cur;
    const bool click = event->button() == Qt::LeftButton && c.pressed && viewport()->rect().contains(pos);
    if (event->button() == Qt::LeftButton) {
        c.pressed = false;
        c.selecting = false;
        c.resizingCol = -1;
    }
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
    int keyCode = virtualKey(event->key());
    const int shift = shiftState(event->modifiers());
    if (keyCode != 0) {
        emit KeyDown(keyCode, shift);
        navigate(keyCode, shift);
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        int keyAscii = text.at(0).unicode();
        emit KeyPress(keyAscii);
    }
    event->accept();
}

// The user drags or shift-moves the far corner of the selection; whole-row selection keeps its columns.
void FlexGrid::extendSelection(int rowSel, int colSel)
{
    const Cursor& c = *m_cur;
    moveCurrent(c.row, c.col, rowSel, m_look->selectionMode == 1 ? c.colSel : colSel);
}

int FlexGrid::nextShownRow(int from, int step) const
{
    for (int r = from + step; r >= m_cur->fixedRows && r < rows(); r += step) {
        if (rowPixels(r) > 0)
            return r;
    }
    return from;
}

int FlexGrid::nextShownCol(int from, int step) const
{
    for (int k = from + step; k >= m_cur->fixedCols && k < cols(); k += step) {
        if (colPixels(k) > 0)
            return k;
    }
    return from;
}

void FlexGrid::navigate(int keyCode, int shift)
{
    const Cursor& c = *m_cur;
    if (rows() <= c.fixedRows || cols() <= c.fixedCols)
        return;
    const bool extend = shift & 1;
    int r = extend ? c.rowSel : c.row;
    int k = extend ? c.colSel : c.col;
    r = std::max(r, c.fixedRows);
    k = std::max(k, c.fixedCols);
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (keyCode) {
    case 38:
        r = nextShownRow(r, -1);
        break;
    case 40:
        r = nextShownRow(r, 1);
        break;
    case 37:
        k = nextShownCol(k, -1);
        break;
    case 39:
        k = nextShownCol(k, 1);
        break;
    case 33:
        r = std::max(c.fixedRows, r - page);
        break;
    case 34:
        r = std::min(rows() - 1, r + page);
        break;
    case 36:
        k = nextShownCol(c.fixedCols - 1, 1);
        if (shift & 2)
            r = nextShownRow(c.fixedRows - 1, 1);
        break;
    case 35:
        k = nextShownCol(cols(), -1);
        if (shift & 2)
            r = nextShownRow(rows(), -1);
        break;
    default:
        return;
    }
    if (extend)
        extendSelection(r, k);
    else
        moveCurrent(r, k, r, k);
    ensureVisible(r, k);
}

void FlexGrid::ensureVisible(int row, int col)
{
    const Cursor& c = *m_cur;
    int top = c.topRow;
    if (row >= c.fixedRows) {
        if (row < top) {
            top = row;
        } else if (rowY(row) + rowPixels(row) > viewport()->height()) {
            int room = viewport()->height();
            for (int f = 0; f < c.fixedRows; ++f)
                room -= rowPixels(f);
            top = row;
            room -= rowPixels(row);
            while (top > c.fixedRows && room - rowPixels(top - 1) >= 0) {
                room -= rowPixels(top - 1);
                --top;
            }
        }
    }
    int left = c.leftCol;
    if (col >= c.fixedCols) {
        if (col < left) {
            left = col;
        } else if (colX(col) + colPixels(col) > viewport()->width()) {
            int room = viewport()->width();
            for (int f = 0; f < c.fixedCols; ++f)
                room -= colPixels(f);
            left = col;
            room -= colPixels(col);
            while (left > c.fixedCols && room - colPixels(left - 1) >= 0) {
                room -= colPixels(left - 1);
                --left;
            }
        }
    }
    scrollTo(top, left);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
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
    if (m_look->oleDropMode == 1)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_look->oleDropMode == 1)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FlexGrid::dropEvent(QDropEvent* event)
{
    if (m_look->oleDropMode != 1) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int effect =
        event->proposedAction() == Qt::MoveAction ? 2 : (event->proposedAction() == Qt::CopyAction ? 1 : 0);
    int button = 0;
    if (event->buttons() & Qt::LeftButton)
        button |= 1;
    if (event->buttons() & Qt::RightButton)
        button |= 2;
    if (event->buttons() & Qt::MiddleButton)
        button |= 4;
    emit OLEDragDrop(event->mimeData(), effect, button, shiftState(event->modifiers()),
                     float(pos.x() * tppX()), float(pos.y() * tppY()));
    if (effect == 0) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == 2 ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}
