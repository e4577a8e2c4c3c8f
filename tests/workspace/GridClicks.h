#pragma once

#include "controls/grid/KelColumn.h"
#include "controls/grid/KelGrid.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <tuple>
#include <utility>

// A grid's data cells as a user clicks them: by data row and column, at the centre of the shown
// part of the cell, where mouse events arrive; a column out of sight is scrolled to first.
inline QPoint gridCellPoint(KelGrid* grid, int row, int col)
{
    FlexGrid* g = grid->Grid;
    const int surfaceCol = grid->Columns(Value(col))->ColumnIndex;
    const int viewWidth = g->viewport()->width();
    const auto shownPart = [&] {
        const int left = std::max(0, Twips::toPixelsX(g->colPos(surfaceCol)));
        const int right =
            std::min(viewWidth, Twips::toPixelsX(g->colPos(surfaceCol) + g->colWidth(surfaceCol)));
        return std::pair{left, right};
    };
    auto [left, right] = shownPart();
    if (right - left < 4) {
        g->setLeftCol(surfaceCol);
        QApplication::processEvents();
        std::tie(left, right) = shownPart();
    }
    const int y = Twips::toPixelsY(g->rowPos(row + 1) + g->rowHeight(row + 1) / 2);
    return QPoint((left + right) / 2, y);
}

inline void clickGridCell(KelGrid* grid, int row, int col)
{
    QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, {}, gridCellPoint(grid, row, col));
    QApplication::processEvents();
}

// As a user double-clicks: the first press makes the cell current (QTest's double click sends
// the double-click event alone).
inline void doubleClickGridCell(KelGrid* grid, int row, int col)
{
    clickGridCell(grid, row, col);
    QTest::mouseDClick(grid->Grid->viewport(), Qt::LeftButton, {}, gridCellPoint(grid, row, col));
    QApplication::processEvents();
}
