// Bold text, colours, heights and merging of rows and cells. The surface formats through its
// current cell, so each member moves the current cell onto its target and back, with painting
// frozen and the grid's own event handling muted.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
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

    // Row and column go first, because setting either on a FlexGrid collapses the selection onto
    // the new current cell; a far corner set before them would be lost.
    void restore(FlexGrid* g) const
    {
        g->setRow(row);
        g->setCol(col);
        g->setColSel(colSel);
        g->setRowSel(rowSel);
    }
};

} // namespace

// Selects the row from column 0 to the last column; apply then writes one cell property, which the
// fill style spreads over that selection. al_row counts data rows from 0 below the surface's
// header row, so row 3 of a five-column grid is surface row 4, columns 0 to 4. The callers check
// al_row beforehand; nothing here does.
template <typename Fn> void KelGrid::styleWholeRow(int al_row, Fn apply)
{
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    // The surface is left formatting the current cell only, whatever happens; the selection is put
    // back only after a complete styling.
    const ScopeGuard fillCurrent([this] { Grid->setFillStyle(Flex::FillCurrentCell); });
    GridContract::orLog("row styling", [&] {
        const SavedSelection saved(Grid);
        Grid->setFillStyle(Flex::FillSelection);
        Grid->setRow(al_row + 1);
        Grid->setCol(0);
        Grid->setColSel(Grid->cols() - 1);
        apply();
        saved.restore(Grid);
    });
}

// Reads one property from column 0, which stands for the row because styleWholeRow writes its
// cells alike; a colour that setCellColor gave to another column does not show here. Even a read
// moves the current cell, hence the const_cast and the same freeze and mute as for a write.
template <typename Fn> auto KelGrid::readRowCell(int al_row, Fn read) const
{
    auto* self = const_cast<KelGrid*>(this);
    const auto freeze = redrawFreeze(*self);
    const auto mute = internalUpdate(*self);
    // The fallback is the default of whatever type read returns: false for bold, 0 for a colour.
    return GridContract::orResult(decltype(read()){}, [&] {
        const SavedSelection saved(Grid);
        Grid->setRow(al_row + 1);
        Grid->setCol(0);
        Grid->setColSel(0);
        const auto value = read();
        saved.restore(Grid);
        return value;
    });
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

// The surface takes the row as an argument here, so the current cell stays put and no freeze, mute
// or saved selection is needed. A bad row gives -1.
int KelGrid::RowHeight(int al_row) const
{
    if (!IsValidRow(al_row))
        return -1;
    return GridContract::orResult(-1, [&] { return Grid->rowHeight(al_row + 1); });
}

void KelGrid::setRowHeight(int al_row, int al_height)
{
    if (!IsValidRow(al_row))
        return;
    GridContract::orLog("RowHeight", [&] { Grid->setRowHeight(al_row + 1, al_height); });
}

int KelGrid::LineColor(int al_row) const
{
    if (!IsValidRow(al_row))
        return 0;
    return readRowCell(al_row, [this] { return Grid->cellBackColor(); });
}

// Writes every cell of the row, so colours set earlier with setCellColor are replaced; colour
// single cells afterwards. ComputeTotals marks its total rows through this member.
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
    const auto freeze = redrawFreeze(*self);
    const auto mute = internalUpdate(*self);
    return GridContract::orResult(0, [&] {
        const SavedSelection saved(Grid);
        Grid->setRow(al_row + 1);
        // ColumnIndex is a surface column already and takes no shift, unlike the row.
        Grid->setCol(column->ColumnIndex);
        const int color = Grid->cellBackColor();
        saved.restore(Grid);
        return color;
    });
}

void KelGrid::setCellColor(int al_row, const Value& av_Column, int al_Color)
{
    // The surface row to colour: data row 0 gives 1, and -1 addresses the header, surface row 0.
    // Other invalid rows leave the grid untouched.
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
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    const ScopeGuard fillCurrent([this] { Grid->setFillStyle(Flex::FillCurrentCell); });
    GridContract::orLog("CellColor", [&] {
        const SavedSelection saved(Grid);
        // Only the target cell may take the colour, so the fill style is set explicitly before the
        // write and no selection is spanned.
        Grid->setFillStyle(Flex::FillCurrentCell);
        Grid->setRow(target);
        Grid->setCol(column->ColumnIndex);
        Grid->setCellBackColor(al_Color);
        saved.restore(Grid);
    });
}
