// Loading rows from the grid's requests: the request list, the block engine that reads them one
// after another as one result, the block size, the row limit, the automatic columns and the
// reload picture.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "controls/grid/KelGridRequestFilter.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/flexgrid/FlexGrid.h"

#include <QLabel>
#include <QStringView>
#include <cmath>
#include <vector>

void KelGrid::setRequests(const Value& av_Requests)
{
    ClearRequests();
    m_requests = av_Requests.isArray() ? av_Requests : Value(ValueList{av_Requests});
    // A list that calls a procedure is read unfiltered, so its boxes take no text.
    m_requestsFilterable = GridContract::orResult(false, [&] {
        for (const Value& request : m_requests.items()) {
            const QString text = request.toString();
            if (!text.isEmpty() && !KelGridRequestFilter::isFilterable(text))
                return false;
        }
        return true;
    });
    PlaceFilterBoxes();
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
    // A host handler that reloads while rows are being copied would pull the cursor away from
    // under the running fetch.
    if (m_fetching)
        return false;
    return GridContract::orResult(false, [&] {
        ClearGrid();
        ShowReloadPicture(false);
        if (m_autoColumns)
            RemoveAllColumns();
        const bool result = FetchNextBlock(m_fetchAll);
        DeselectRow();
        return result;
    });
}

bool KelGrid::Refresh()
{
    if (m_fetching)
        return false;
    ClearGrid();
    return Execute();
}

bool KelGrid::FetchNextBlock(bool all)
{
    // The surface reports a scroll when the first rows arrive, and a host's RowLoaded handler may
    // move the current row: neither may start a second read of the cursor this fetch is reading.
    // Such a scroll is not served; the next scroll applies the rule again.
    if (m_fetching)
        return false;
    m_fetching = true;
    const ScopeGuard done([this] { m_fetching = false; });
    const auto busy = hourglassLevel(*this);
    const bool result = GridContract::orResult(false, [&] { return fetchBlocks(all); });
    UpdateRowCounter();
    return result;
}

bool KelGrid::fetchBlocks(bool all)
{
    if (m_unBound)
        return false;
    ConnectIfNeeded();
    if (!IsConnected() || m_allDataLoaded || m_fetchFailed)
        return false;

    int sum = 0;
    bool cut = false;
    for (;;) {
        if (m_cursor > 0) {
            const int n = m_db->FetchNext(m_cursor);
            if (!m_db->SQLErrorCodes().isEmpty()) {
                // The rest of the result could not be read (a damaged or lost database): the rows
                // so far stay, the fetch fails, and the grid neither reads on nor claims to be
                // complete until it is loaded again.
                m_fetchFailed = true;
                m_db->Close(m_cursor);
                m_cursor = 0;
                return false;
            }
            if (n > 0) {
                cut = !CopyBlockRows();
                m_allDataLoaded = cut;
                sum += n;
            }
            // A cursor the row limit cut stays open, also after its request's last block: it is
            // how the export knows that rows were left unread. A block shorter than the cursor's
            // own size ends its request; a host may have changed BlockRowCount since it was opened.
            if ((m_cursorBlock <= 0 || n < m_cursorBlock) && !cut) {
                m_db->Close(m_cursor);
                m_cursor = 0;
                ++m_requestIndex;
            }
        } else if (m_requests.isArray()) {
            const int index = m_requests.lowerBound() + m_requestIndex;
            if (index > m_requests.upperBound()) {
                m_allDataLoaded = true;
            } else {
                const QString request = m_requests.at(index).toString();
                if (request.isEmpty()) {
                    ++m_requestIndex;
                    continue;
                }
                const QString filtered = ApplyFilters(request);
                ComputeBlockSize();
                m_cursorBlock = all ? -1 : m_blockRowCount;
                const int cursor = m_db->OpenSQL(filtered, m_cursorBlock, true);
                if (cursor <= 0) {
                    m_allDataLoaded = true;
                    return false;
                }
                m_cursor = cursor;
                if (Cols() == 0 && m_autoColumns)
                    CreateAutoColumns();
                ApplyRecordsetTypes();
                const int n = m_db->RowCount(m_cursor);
                cut = !CopyBlockRows();
                m_allDataLoaded = cut;
                sum += n;
            }
        } else {
            m_allDataLoaded = true;
        }

        if ((!all && sum >= m_blockRowCount) || m_allDataLoaded) {
            // Totals come once, with the fetch that finishes the last request, and never after the
            // row limit cut the load short.
            if (m_allDataLoaded && !cut)
                ComputeTotals(m_showGrandTotal, m_removeRepeatValue);
            break;
        }
    }
    emit DataLoaded(m_allDataLoaded);
    return true;
}

bool KelGrid::CopyBlockRows()
{
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    return GridContract::orResult(false, [&] {
        const int cursor = m_cursor;
        if (Cols() == 0 || cursor <= 0)
            return false;
        // New rows arrive unsorted.
        ClearSort();
        const int start = Rows();
        const int n = m_db->RowCount(cursor);
        const bool limit = start + n > m_maxRows;
        SetGridSize(limit ? m_maxRows : start + n, Grid->cols());

        // The fields are found once per block, not once per cell.
        struct Source
        {
            KelColumn* column;
            Value field;
            int index; // the field's index, -1 when the cursor has no field of the name
        };
        std::vector<Source> sources;
        for (int index : m_columnMap) {
            KelColumn* c = m_columnList.at(index - 1).get();
            if (c->FieldName.isEmpty())
                continue;
            const int field = m_db->GetFieldIndex(cursor, c->FieldName);
            sources.push_back({c, field >= 0 ? Value(field) : Value(c->FieldName), field});
        }
        const MasterDetailColumns masterDetail = masterDetailColumns();

        // A row whose columns only take texts is formatted into one buffer and written whole; a
        // row with a picture, a custom format or a value a column refuses goes column by column.
        const KelColumn::FormattingBlock formatting;
        const int surfaceCols = Grid->cols();
        struct Span
        {
            qsizetype start = 0;
            qsizetype end = 0;
        };
        std::vector<Span> spans(static_cast<std::size_t>(surfaceCols));
        // Cells no column writes keep their texts.
        std::vector<char> written(static_cast<std::size_t>(surfaceCols), 0);
        for (const Source& s : sources) {
            written[std::size_t(s.column->ColumnIndex)] = 1;
            if (s.column->SortSystemColumn)
                written[std::size_t(s.column->SortSystemColumn->ColumnIndex)] = 1;
        }
        std::vector<QString> kept(static_cast<std::size_t>(surfaceCols));
        std::vector<QStringView> views(static_cast<std::size_t>(surfaceCols));
        std::vector<Value> values(sources.size());
        QString rowText;
        m_db->First(cursor);
        for (int row = start; row < Rows() && !m_db->Eof(cursor); ++row) {
            bool plain = row + 1 < Grid->rows() && Grid->fixedRows() > 0;
            // The row's values as GetFields gives them, the cursor looked up once per row.
            const Value* current = m_db->CurrentRowValues(cursor);
            for (std::size_t i = 0; i < sources.size(); ++i) {
                const Source& s = sources[i];
                values[i] = current && s.index >= 0 ? current[s.index] : m_db->GetFields(cursor, s.field);
            }
            rowText.resize(0);
            for (std::size_t i = 0; plain && i < sources.size(); ++i) {
                KelColumn* column = sources[i].column;
                const qsizetype begin = rowText.size();
                qsizetype end = begin;
                plain = column->PlainTexts(values[i], rowText, end);
                spans[std::size_t(column->ColumnIndex)] = {begin, end};
                if (column->SortSystemColumn)
                    spans[std::size_t(column->SortSystemColumn->ColumnIndex)] = {end, rowText.size()};
            }
            if (plain) {
                for (int c = 0; c < surfaceCols; ++c) {
                    const std::size_t k = std::size_t(c);
                    if (!written[k]) {
                        kept[k] = Grid->textMatrix(row + 1, c);
                        views[k] = kept[k];
                    } else {
                        views[k] = QStringView(rowText).mid(spans[k].start, spans[k].end - spans[k].start);
                    }
                }
                Grid->setRowTexts(row + 1, views.data(), surfaceCols);
            } else {
                for (std::size_t i = 0; i < sources.size(); ++i)
                    sources[i].column->SetData(row, values[i]);
            }
            if (masterDetail.type)
                MarkMasterDetailRow(row, masterDetail);
            emit RowLoaded(row);
            m_db->Next(cursor);
        }
        if (limit) {
            ShowRowLimitMessage();
            return false;
        }
        return true;
    });
}

void KelGrid::CreateAutoColumns()
{
    const auto freeze = redrawFreeze(*this);
    GridContract::orLog("CreateAutoColumns", [&] {
        RemoveAllColumns();
        const int fields = m_db->FieldCount(m_cursor);
        for (int i = 0; i < fields; ++i) {
            const QString name = m_db->GetFieldName(m_cursor, i);
            const int type = m_db->GetFieldType(m_cursor, Value(i));
            if (!AddColumn(name, m_autoColumnWidth, false, name, name, type, QString(),
                           DefaultAlignment(type), false, false, KelColumn::MeasureNone, nullptr)) {
                // Without all its columns the grid shows nothing rather than a part of the result.
                RemoveAllColumns();
                return;
            }
        }
    });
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
    m_fetchFailed = false;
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
