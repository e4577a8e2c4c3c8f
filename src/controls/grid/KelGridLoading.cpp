// The request list and the block sizes. Reading rows from the requests belongs to the block
// engine; until it is in place a fetch reads nothing.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/db/KelDb.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <cmath>

void KelGrid::setRequests(const Value& av_Requests)
{
    ClearRequests();
    m_requests = av_Requests.isArray() ? av_Requests : Value(ValueList{av_Requests});
}

bool KelGrid::Load(const Value& av_Requests, bool ab_FetchAll, int al_BlockRowCount, bool ab_AutoColumns,
                   bool ab_UseReloadIcon)
{
    return GridContract::orResult(false, [&] {
        setRequests(av_Requests);
        m_fetchAll = ab_FetchAll;
        m_autoColumns = ab_AutoColumns;
        setBlockRowCount(al_BlockRowCount);
        if (ab_UseReloadIcon) {
            ClearGrid();
            ShowReloadPicture(true);
            return true;
        }
        return Execute();
    });
}

bool KelGrid::Execute()
{
    ClearGrid();
    ShowReloadPicture(false);
    if (m_autoColumns)
        RemoveAllColumns();
    const bool result = FetchNextBlock(m_fetchAll);
    DeselectRow();
    return result;
}

bool KelGrid::Refresh()
{
    ClearGrid();
    return Execute();
}

bool KelGrid::FetchNextBlock(bool all)
{
    Q_UNUSED(all);
    const auto busy = hourglassLevel(*this);
    bool result = false;
    if (!m_unBound) {
        if (!IsConnected() && !OpenOwnConnection())
            ShowGridMessage(3, QStringLiteral("#Open connection failed."), MessageBox::vbOKOnly);
        // The block loop over the requests fills the rows from here.
    }
    UpdateRowCounter();
    return result;
}

void KelGrid::ShowReloadPicture(bool show)
{
    Grid->setVisible(!show);
    pct_Icon[0]->setVisible(m_allowExcelExport && !show);
    pct_Icon[1]->setVisible(m_allowPrint && !show);
    reload_grid->setVisible(show);
}

void KelGrid::ComputeBlockSize()
{
    if (m_blockRowCountSet || m_cursor > 0)
        return;
    const int header = Grid->rows() > 0 ? Grid->rowHeight(0) : 0;
    if (Grid->rows() > 0 && header > 0)
        m_visibleRows = int(std::floor(Grid->height() / (header / 14.95))) - 1;
    if (m_visibleRows <= 0)
        m_visibleRows = 100;
    m_blockRowCount = 3 * m_visibleRows;
}

void KelGrid::ComputeMaxRows()
{
    const int surfaceCols = Grid->cols();
    if (m_columnList.empty() || surfaceCols <= 0) {
        m_maxRows = 10000;
        return;
    }
    m_maxRows = int(std::nearbyint(350000.0 / surfaceCols - 1));
}

void KelGrid::CloseRecordset()
{
    if (IsConnected() && m_cursor > 0)
        m_db->Close(m_cursor);
    m_cursor = 0;
    m_requestIndex = 0;
    if (!m_unBound)
        m_allDataLoaded = false;
}

void KelGrid::ClearRequests()
{
    GridContract::orLog("ClearRequests", [&] {
        CloseRecordset();
        m_requests = Value();
    });
}

void KelGrid::setFiltersEnabled(bool on)
{
    m_filtersEnabled = on;
    CreateFilterBoxes();
    ArrangeControls();
}

void KelGrid::CreateFilterBoxes()
{
    frm_Like->setVisible(m_filtersEnabled);
}

void KelGrid::PlaceFilterBoxes()
{
    frm_Like->setVisible(m_filtersEnabled);
}

void KelGrid::UnloadFilterBoxes() {}
