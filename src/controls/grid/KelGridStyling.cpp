// Bold text, colours, heights and merging of rows and cells. The surface formats through its
// current cell, so each member moves the current cell onto its target and back, with painting
// frozen and the grid's own event handling muted.
#include "controls/grid/KelGrid.h"

#include "platform/flexgrid/FlexGrid.h"

namespace {

// The surface's current cell and anchor, put back exactly after styling so that the user's
// selection survives a colouring of some other row.
struct SavedSelection
{
    int row, col, rowSel, colSel;

    explicit SavedSelection(const FlexGrid* g)
        : row(g->row()), col(g->col()), rowSel(g->rowSel()), colSel(g->colSel())
    {
    }

    void restore(FlexGrid* g) const
    {
        g->setRow(row);
        g->setCol(col);
        g->setColSel(colSel);
        g->setRowSel(rowSel);
    }
};

} // namespace

template <typename Fn> void KelGrid::styleWholeRow(int al_row, Fn apply)
{
    NestRedraw(false);
    NestInternalUpdate(true);
    try {
        const SavedSelection saved(Grid);
        Grid->setFillStyle(1);
        Grid->setRow(al_row + 1);
        Grid->setCol(0);
        Grid->setColSel(Grid->cols() - 1);
        apply();
        Grid->setFillStyle(0);
        saved.restore(Grid);
    } catch (...) {
        Grid->setFillStyle(0);
    }
    NestInternalUpdate(false);
    NestRedraw(true);
}

template <typename Fn> auto KelGrid::readRowCell(int al_row, Fn read) const
{
    auto* self = const_cast<KelGrid*>(this);
    self->NestRedraw(false);
    self->NestInternalUpdate(true);
    decltype(read()) value{};
    try {
        const SavedSelection saved(Grid);
        Grid->setRow(al_row + 1);
        Grid->setCol(0);
        Grid->setColSel(0);
        value = read();
        saved.restore(Grid);
    } catch (...) {
    }
    self->NestInternalUpdate(false);
    self->NestRedraw(true);
    return value;
}

bool KelGrid::MergeCol(const Value& av_Column)
{
    KelColumn* column = Columns(av_Column);
    if (!column)
        return false;
    column->Merge();
    return true;
}

bool KelGrid::BoldLine(int al_row)
{
    if (!IsValidRow(al_row))
        return false;
    styleWholeRow(al_row, [this] { Grid->setCellFontBold(true); });
    return true;
}

bool KelGrid::TextBold(int al_row) const
{
    if (!IsValidRow(al_row))
        return false;
    return readRowCell(al_row, [this] { return Grid->cellFontBold(); });
}

void KelGrid::setTextBold(int al_row, bool ab_IsBold)
{
    if (IsValidRow(al_row))
        styleWholeRow(al_row, [this, ab_IsBold] { Grid->setCellFontBold(ab_IsBold); });
}

int KelGrid::RowHeight(int al_row) const
{
    if (!IsValidRow(al_row))
        return -1;
    try {
        return Grid->rowHeight(al_row + 1);
    } catch (...) {
        return -1;
    }
}

void KelGrid::setRowHeight(int al_row, int al_height)
{
    if (!IsValidRow(al_row))
        return;
    try {
        Grid->setRowHeight(al_row + 1, al_height);
    } catch (...) {
    }
}

int KelGrid::LineColor(int al_row) const
{
    if (!IsValidRow(al_row))
        return 0;
    return readRowCell(al_row, [this] { return Grid->cellBackColor(); });
}

void KelGrid::setLineColor(int al_row, int al_Color)
{
    if (IsValidRow(al_row))
        styleWholeRow(al_row, [this, al_Color] { Grid->setCellBackColor(al_Color); });
}

int KelGrid::TextColor(int al_row) const
{
    if (!IsValidRow(al_row))
        return 0;
    return readRowCell(al_row, [this] { return Grid->cellForeColor(); });
}

void KelGrid::setTextColor(int al_row, int al_Color)
{
    if (IsValidRow(al_row))
        styleWholeRow(al_row, [this, al_Color] { Grid->setCellForeColor(al_Color); });
}

int KelGrid::CellColor(int al_row, const Value& av_Column) const
{
    if (!IsValidRow(al_row))
        return 0;
    const KelColumn* column = Columns(av_Column);
    if (!column)
        return 0;
    auto* self = const_cast<KelGrid*>(this);
    self->NestRedraw(false);
    self->NestInternalUpdate(true);
    int color = 0;
    try {
        const SavedSelection saved(Grid);
        Grid->setRow(al_row + 1);
        Grid->setCol(column->ColumnIndex);
        color = Grid->cellBackColor();
        saved.restore(Grid);
    } catch (...) {
    }
    self->NestInternalUpdate(false);
    self->NestRedraw(true);
    return color;
}

void KelGrid::setCellColor(int al_row, const Value& av_Column, int al_Color)
{
    int target = -1;
    if (IsValidRow(al_row))
        target = al_row + 1;
    else if (al_row == -1)
        target = 0;
    else
        return;
    const KelColumn* column = Columns(av_Column);
    if (!column)
        return;
    NestRedraw(false);
    NestInternalUpdate(true);
    try {
        const SavedSelection saved(Grid);
        Grid->setFillStyle(0);
        Grid->setRow(target);
        Grid->setCol(column->ColumnIndex);
        Grid->setCellBackColor(al_Color);
        Grid->setFillStyle(0);
        saved.restore(Grid);
    } catch (...) {
        Grid->setFillStyle(0);
    }
    NestInternalUpdate(false);
    NestRedraw(true);
}
