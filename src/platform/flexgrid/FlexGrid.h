#pragma once

#include "platform/flexgrid/FlexGridAxis.h"
#include "platform/flexgrid/FlexGridCodes.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class FlexGridStore;
struct FlexCellFormat;
struct FlexGridLook;

// The cell surface under the data grid: a matrix of text cells with fixed header rows and columns,
// a current cell with an anchor, per-cell formats, per-row and per-column data words, merging and a
// stable row sort. Rows and columns count from 0; sizes are in twips, colours are 24-bit numbers with
// red in the low byte. Cells are kept in a compact store of our own (one packed text per row), never
// one object per cell, so that a list of 350,000 cells fills quickly and stays small.
//
// An index outside the matrix raises KelError 9 ("Subscript out of range"), as the grid expects of
// its surface. A change of the current cell raises RowColChange, then any change of the selection
// SelChange, before the call that made it returns, whether a program or the user moved it.
// Settings and modes are the classic numbers named in FlexGridCodes.h; keys, buttons and the shift
// state those of InputCodes.
class FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Changing a count keeps the existing cells and drops those beyond it.
    int rows() const;
    void setRows(int count);
    int cols() const;
    void setCols(int count);
    int fixedRows() const;
    void setFixedRows(int count);
    int fixedCols() const;
    void setFixedCols(int count);
    // Inserts a row at `row` (appends when -1) whose cells take the tab-separated parts of `text`.
    void addItem(const QString& text, int row = -1);
    void removeItem(int row);

    // Cells and data words.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Cells 0 to count - 1 of the row take the texts at once, as that many setTextMatrix calls would.
    void setRowTexts(int row, const QStringView* texts, int count);
    QString textArray(int index) const; // index = row * cols() + col
    qint32 rowData(int row) const;
    void setRowData(int row, qint32 value);
    qint32 colData(int col) const;
    void setColData(int col, qint32 value);
    // Moves column `col` with its cells, width, alignment, data word and merge switch to `newIndex`.
    void setColPosition(int col, int newIndex);

    // Current cell and anchor. Setting row or col collapses the anchor onto the new current cell.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    int rowSel() const;
    void setRowSel(int row);
    int colSel() const;
    void setColSel(int col);
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);
    int mouseRow() const;
    int mouseCol() const;
    bool rowIsVisible(int row) const;
    bool colIsVisible(int col) const;
    int rowPos(int row) const; // twips from the surface's top, as the row is drawn
    int colPos(int col) const; // twips from the surface's left, as the column is drawn
    // Geometry of the current cell in twips; all 0 while the cell is not shown.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;

    // Formats of the current cell; with fillStyle() Flex::FillSelection a set applies to every
    // selected cell.
    int fillStyle() const;
    void setFillStyle(int style);
    int cellBackColor() const;
    void setCellBackColor(int color);
    int cellForeColor() const;
    void setCellForeColor(int color);
    bool cellFontBold() const;
    void setCellFontBold(bool bold);
    QString cellFontName() const;
    void setCellFontName(const QString& name);
    float cellFontSize() const;
    void setCellFontSize(float points);
    int cellAlignment() const;
    void setCellAlignment(int alignment);
    QPixmap cellPicture() const;
    void setCellPicture(const QPixmap& picture); // a null pixmap clears the picture
    int cellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);

    // Columns and rows. Widths and heights in twips; -1 restores the default, 0 hides.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int colAlignment(int col) const; // a Flex::Alignment
    void setColAlignment(int col, int alignment);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int mergeCells() const; // a Flex::MergeCells
    void setMergeCells(int mode);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool allow);

    // Sorts rows row()..rowSel() (every scrollable row when equal) keyed on columns col()..colSel()
    // by a Flex::SortCode. Stable; formats and row data travel with their rows.
    void sort(int code);

    // Look.
    int selectionMode() const; // a Flex::SelectionMode
    void setSelectionMode(int mode);
    bool allowBigSelection() const; // a header click selects the whole row or column
    void setAllowBigSelection(bool allow);
    int allowUserResizing() const; // a Flex::UserResizing
    void setAllowUserResizing(int mode);
    int focusRect() const; // a Flex::FocusRect
    void setFocusRect(int style);
    int highLight() const; // a Flex::HighLight
    void setHighLight(int mode);
    int scrollBars() const; // Flex::ScrollBars
    void setScrollBars(int bars);
    bool scrollTrack() const; // scroll while the scroll box is dragged
    void setScrollTrack(bool track);
    int gridLines() const; // Flex::LinesNone, LinesFlat or LinesInset
    void setGridLines(int style);
    int gridLineWidth() const; // pixels
    void setGridLineWidth(int pixels);
    int backColor() const;
    void setBackColor(int color);
    int backColorFixed() const;
    void setBackColorFixed(int color);
    bool wordWrap() const;
    void setWordWrap(bool wrap);
    bool redraw() const;
    void setRedraw(bool on);
    QString fontName() const;
    void setFontName(const QString& name);
    float fontSize() const;
    void setFontSize(float points);
    int oleDropMode() const; // a Flex::DropMode
    void setOleDropMode(int mode);

    // Placement in the parent's pixels.
    int left() const { return x(); }
    void setLeft(int pixels);
    int top() const { return y(); }
    void setTop(int pixels);
    void setWidth(int pixels);
    void setHeight(int pixels);

signals:
    void Click();
    void DblClick();
    // Both values may be changed by a handler on a direct connection, and the surface goes on with
    // them; a key code of 0 swallows the key.
    void KeyDown(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    // x and y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void SelChange();
    void RowColChange();
    void Scroll();
    void LostFocus();
    // effect: a Flex::DropEffect, which a handler may change.
    void OLEDragDrop(const QMimeData* data, int& effect, int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Cursor;

    void checkRow(int row) const;
    void checkCol(int col) const;
    void shapeChanged(int firstRow = 0, int firstCol = 0);
    void textsChanged();
    void moveCurrent(int row, int col, int rowSel, int colSel);
    void scrollTo(int topRow, int leftCol);
    void syncScrollBars();
    void relayout();
    void ensureVisible(int row, int col);
    void navigate(int keyCode, int shift);
    void extendSelection(int rowSel, int colSel);
    void trackMouse(const QPoint& pos);
    int resizeBorderAt(const QPoint& pos) const;

    int defaultRowPixels() const;
    bool currentShown() const;
    bool isFixedCell(int row, int col) const;
    int currentColor(int own, int fixedColor, int color) const;
    const FlexCellFormat& currentFormat() const;
    void applyFormat(const std::function<void(FlexCellFormat&)>& change);

    std::unique_ptr<FlexGridStore> m_store;
    std::unique_ptr<FlexGridLook> m_look;
    std::unique_ptr<Cursor> m_cur;
    FlexGridAxis m_rows;
    FlexGridAxis m_cols;
    // A repaint of the whole view was asked for and has not been painted yet.
    bool m_repaintAsked = false;
};
