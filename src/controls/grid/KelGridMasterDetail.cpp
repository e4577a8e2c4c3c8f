// Master rows with their detail rows, like one level of a tree inside the grid: a type column
// tells them apart, a marker column shows whether a master is expanded, collapsed or has no
// details, and a double click on the marker loads or removes the details.
#include "controls/grid/KelGrid.h"

#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/flexgrid/FlexGrid.h"
#include "shared/SqlTemplate.h"

#include <cmath>

namespace {

// A colour part: the number it starts with, rounded; 0 when it starts with none.
int colourOf(const QString& part)
{
    const QString t = part.trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < t.size() && (t.at(end).isDigit() || (t.at(end) == QLatin1Char('.') && !point))) {
        point = point || t.at(end) == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double d = t.left(end).toDouble(&ok);
    return ok ? int(std::nearbyint(d)) : 0;
}

bool sameText(const Value& value, const QString& text)
{
    return value.toText().compare(text, Qt::CaseInsensitive) == 0;
}

// A detail count; a value that is no number counts as none.
bool hasDetails(const KelColumn* count, int row)
{
    const Value v = count->GetData(row);
    return v.isNumeric() && !v.isNull() && v.toDouble() > 0;
}

} // namespace

KelColumn* KelGrid::columnNamed(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (int index : m_columnMap) {
        KelColumn* c = m_columnList.at(index - 1).get();
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

void KelGrid::setMasterDetailSetting(const QString& setting)
{
    if (setting.isEmpty())
        return;
    const QStringList parts = setting.split(ColumnDefinition::Separator);
    if (parts.size() < 10)
        return;
    ms_MDTypeColumn = parts.at(0);
    ms_MDMarkerColumn = parts.at(1);
    ms_MDCountColumn = parts.at(2);
    ms_MDMasterValue = parts.at(3);
    ms_MDDetailValue = parts.at(4);
    m_masterRowColor = colourOf(parts.at(5));
    m_detailRowColor = colourOf(parts.at(6));
    ms_MarkerExpanded = parts.at(7);
    ms_MarkerCollapsed = parts.at(8);
    ms_MarkerNone = parts.at(9);
}

KelGrid::MasterDetailColumns KelGrid::masterDetailColumns() const
{
    return {columnNamed(ms_MDTypeColumn), columnNamed(ms_MDMarkerColumn), columnNamed(ms_MDCountColumn)};
}

void KelGrid::MarkMasterDetailRow(int row, const MasterDetailColumns& columns)
{
    if (!columns.type)
        return;
    const Value value = columns.type->GetData(row);
    if (sameText(value, ms_MDMasterValue)) {
        if (columns.marker) {
            QString marker = m_requestLoadDetails ? ms_MarkerExpanded : ms_MarkerCollapsed;
            if (columns.count && !hasDetails(columns.count, row))
                marker = ms_MarkerNone;
            columns.marker->SetData(row, Value(marker));
        }
        SetMasterDetailStyle(row, true);
    } else if (sameText(value, ms_MDDetailValue)) {
        SetMasterDetailStyle(row, false);
    }
}

bool KelGrid::SetMasterDetailStyle(int row, bool master)
{
    if (!IsValidRow(row))
        return false;
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    setTextBold(row, master);
    setLineColor(row, master ? m_masterRowColor : m_detailRowColor);
    return true;
}

void KelGrid::SetMarker(int row, const QString& marker)
{
    if (!columnNamed(ms_MDTypeColumn))
        return;
    if (KelColumn* column = columnNamed(ms_MDMarkerColumn))
        column->SetData(row, Value(marker));
}

QString KelGrid::FillDetailRequest(int row, const QString& requestTemplate) const
{
    // One pass over the template: a value that holds another column's placeholder is never filled
    // again. The first column of a field name gives its value.
    std::vector<SqlTemplate::Named> placeholders;
    for (int index : m_columnMap) {
        const KelColumn* c = m_columnList.at(index - 1).get();
        if (!c->FieldName.isEmpty())
            placeholders.push_back(
                {QLatin1Char('$') + c->FieldName + QLatin1Char('$'), Value(c->GetData(row).toText())});
    }
    return SqlTemplate({SqlTemplate::Bare::Number, QStringLiteral("FillDetailRequest")})
        .fill(requestTemplate, placeholders);
}

bool KelGrid::ExpandMaster(int row)
{
    const auto busy = hourglassLevel(*this);
    const auto freeze = redrawFreeze(*this);
    int cursor = 0;
    const ScopeGuard closeCursor([&] {
        if (cursor > 0 && m_db)
            m_db->Close(cursor);
    });
    return GridContract::orResult(false, [&] {
        const KelColumn* type = columnNamed(ms_MDTypeColumn);
        if (!IsValidRow(row) || !type || !columnNamed(ms_MDMarkerColumn) || m_mdRequest.isEmpty())
            return false;
        if (!sameText(type->GetData(row), ms_MDMasterValue))
            return false;
        if (columnNamed(ms_MDMarkerColumn)->GetData(row).toText() != ms_MarkerCollapsed)
            return true;

        // A master value that cannot stand where the template puts it (text outside quotes) makes
        // a request that cannot open: the master has no details.
        QString request;
        try {
            request = FillDetailRequest(row, m_mdRequest);
        } catch (const KelError&) {
        }
        cursor = IsConnected() && !request.isEmpty() ? m_db->OpenSQL(request, 0, true) : 0;
        int r = row + 1;
        if (cursor > 0) {
            const int fields = m_db->FieldCount(cursor);
            std::vector<KelColumn*> targets;
            for (int i = 0; i < fields; ++i)
                targets.push_back(columnNamed(m_db->GetFieldName(cursor, i)));
            m_db->First(cursor);
            while (!m_db->Eof(cursor)) {
                // An empty row (no values) always goes in; a refusal means the grid is full, and the
                // details must not be written over the row that follows.
                if (!InsertLine(r, Value(ValueList{})))
                    return false;
                for (int i = 0; i < fields; ++i) {
                    if (KelColumn* target = targets[size_t(i)]) {
                        const auto mute = internalUpdate(*this);
                        target->SetData(r, m_db->GetFields(cursor, Value(i)));
                    }
                }
                SetMasterDetailStyle(r, false);
                m_db->Next(cursor);
                emit RowLoaded(r);
                ++r;
            }
        }
        SetMarker(row, r > row + 1 ? ms_MarkerExpanded : ms_MarkerNone);
        return true;
    });
}

bool KelGrid::CollapseMaster(int row)
{
    return GridContract::orResult(false, [&] {
        const KelColumn* type = columnNamed(ms_MDTypeColumn);
        const KelColumn* marker = columnNamed(ms_MDMarkerColumn);
        if (!IsValidRow(row) || !type || !marker)
            return false;
        if (!sameText(type->GetData(row), ms_MDMasterValue) ||
            marker->GetData(row).toText() != ms_MarkerExpanded)
            return false;
        while (IsValidRow(row + 1) && sameText(type->GetData(row + 1), ms_MDDetailValue))
            RemoveRow(row + 1);
        SetMarker(row, ms_MarkerCollapsed);
        return true;
    });
}

Value KelGrid::CollapseMasterAll()
{
    GridContract::orLog("CollapseMasterAll", [&] {
        const MasterDetailColumns columns = masterDetailColumns();
        if (!columns.type || !columns.marker)
            return;
        for (int r = Rows() - 1; r >= 0; --r) {
            const Value value = columns.type->GetData(r);
            if (sameText(value, ms_MDDetailValue))
                RemoveRow(r);
            else if (sameText(value, ms_MDMasterValue))
                columns.marker->SetData(r, Value(!columns.count || hasDetails(columns.count, r)
                                                     ? ms_MarkerCollapsed
                                                     : ms_MarkerNone));
        }
    });
    return Value();
}

Value KelGrid::ExpandMasterAll()
{
    GridContract::orLog("ExpandMasterAll", [&] {
        const KelColumn* type = columnNamed(ms_MDTypeColumn);
        if (!type)
            return;
        for (int r = Rows() - 1; r >= 0; --r)
            if (sameText(type->GetData(r), ms_MDMasterValue))
                ExpandMaster(r);
    });
    return Value();
}

bool KelGrid::MasterDetailDblClick()
{
    // The column under the pointer: with whole rows selected the current column is always the
    // first, which would make every double click a click on the marker.
    const KelColumn* marker = columnNamed(ms_MDMarkerColumn);
    if (!marker || Grid->mouseCol() != marker->ColumnIndex)
        return false;
    const int row = Row();
    const QString current = marker->GetData(row).toText();
    if (IsValidRow(row) && current == ms_MarkerCollapsed) {
        ExpandMaster(row);
        emit DataLoaded(false);
    } else if (IsValidRow(row) && current == ms_MarkerExpanded) {
        CollapseMaster(row);
    }
    return true;
}
