#pragma once

#include <QFont>
#include <QHash>
#include <QPalette>
#include <QRect>

class FlexGridAxis;
class FlexGridStore;
class QPainter;
class QPixmap;
struct FlexCellFormat;
struct FlexGridLook;

// Draws the cells of the surface that are on screen: back colours, pictures, texts aligned by
// cell or column, grid lines (fixed cells raised), the selection highlight, the focus rectangle,
// and equal neighbours of a merging column as one cell. It only reads what it is given.
class FlexGridPainter
{
public:
    // What the painter needs of the widget at the moment of painting.
    struct Frame
    {
        int row = 0; // the current cell
        int col = 0;
        int rowSel = 0; // the anchor
        int colSel = 0;
        bool hasFocus = false;
        QFont font;
        QPalette palette;
    };

    FlexGridPainter(const FlexGridStore& store, const FlexGridLook& look, const FlexGridAxis& rows,
                    const FlexGridAxis& cols);

    // Paints the part `dirty` of the viewport.
    void paint(QPainter& painter, const QRect& dirty, const Frame& frame) const;

private:
    bool isFixedCell(int row, int col) const;
    bool isSelected(const Frame& frame, int row, int col) const;
    void paintCell(QPainter& painter, const QRect& rect, int row, int col, bool selected, const Frame& frame,
                   QHash<quint32, QFont>& fonts) const;
    void paintGridLines(QPainter& painter, const QRect& rect, bool fixed) const;
    static void paintPicture(QPainter& painter, const QRect& rect, const QPixmap& picture, int alignment);

    const FlexGridStore& m_store;
    const FlexGridLook& m_look;
    const FlexGridAxis& m_rows;
    const FlexGridAxis& m_cols;
};
