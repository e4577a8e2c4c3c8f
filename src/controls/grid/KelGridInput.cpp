// What the grid does with the surface's clicks, keys, mouse presses, drops and cell changes, and
// which events reach the host. Handlers marked muted do nothing while an internal update is open,
// so the grid's own changes to the surface never reach the host.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/InputCodes.h"

void KelGrid::onSurfaceClick()
{
    if (Grid->mouseRow() > 0 && Rows() >= 1 && Cols() >= 1)
        emit Click();
}

void KelGrid::onSurfaceDblClick()
{
    if (Grid->mouseRow() < 1 || Rows() < 1 || Cols() < 1)
        return;
    emit DblClick();
    if (!MasterDetailDblClick())
        emit ItemSelected();
}

void KelGrid::onSurfaceKeyDown(short& keyCode, short& shift)
{
    if (keyCode == InputCodes::vbKeyReturn && Row() >= 0)
        emit ItemSelected();
    emit KeyDown(keyCode, shift);
}

void KelGrid::onSurfaceKeyPress(short& keyAscii)
{
    emit KeyPress(keyAscii);
}

void KelGrid::onSurfaceLostFocus()
{
    PlaceFilterBoxes();
}

// A failure on the way ends the handler: the host then gets no MouseDown.
void KelGrid::onSurfaceMouseDown(short button, short shift, float x, float y)
{
    GridContract::orLog("MouseDown", [&] {
        if (m_allowSort && y < Grid->rowHeight(0) && Rows() >= 1)
            HeaderClickSort(x, (shift & InputCodes::vbCtrlMask) && m_allowMultiSort);

        int row = -1;
        for (int r = 0; r < Grid->rows(); ++r) {
            if (Grid->rowPos(r) + Grid->rowHeight(r) > y) {
                row = r - 1;
                break;
            }
        }
        int col = -1;
        if (Cols() > 0) {
            for (int c = 0; c < Grid->cols(); ++c) {
                if (Grid->colPos(c) + Grid->colWidth(c) > x) {
                    col = logicalColumnOfSurface(c);
                    break;
                }
            }
        }
        emit MouseDown(button, shift, x, y, row, col);
    });
}

void KelGrid::onSurfaceDrop(const QMimeData* data, int& effect, short button, short shift, float x, float y)
{
    if (m_internalUpdate)
        return;
    const QMimeData* d = data;
    short b = button;
    short s = shift;
    float fx = x;
    float fy = y;
    emit OLEDragDrop(d, effect, b, s, fx, fy);
}

void KelGrid::onSurfaceRowColChange()
{
    if (m_internalUpdate)
        return;
    UpdateRowCounter();
    ShowSelection(true);
    emit RowColChange();
}

void KelGrid::onSurfaceSelChange()
{
    if (m_internalUpdate)
        return;
    PlaceFilterBoxes();
    UpdateRowCounter();
    ShowSelection(true);
    emit SelChange();
}

void KelGrid::onSurfaceScroll()
{
    // Half a block before the end of what is loaded, the next block is read.
    if (Rows() >= 1 && m_blockRowCount / 2.0 + Grid->topRow() >= double(Grid->rows()))
        FetchNextBlock(m_fetchAll);
    PlaceFilterBoxes();
    emit Scroll();
}
