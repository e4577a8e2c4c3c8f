// Columns of the grid: definitions, look-up, hidden sort columns and header cells.
#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/KelGrid.h"

#include "platform/db/KelDb.h"
#include "platform/flexgrid/FlexGrid.h"

#include <cmath>
#include <limits>

bool KelGrid::SetColumns(const Value& av_columns)
{
    NestRedraw(false);
    try {
        ClearGrid();
        RemoveAllColumns();
        if (!av_columns.isArray())
            throw std::invalid_argument("not an array");
        for (int i = av_columns.lowerBound(); i <= av_columns.upperBound(); ++i) {
            const std::optional<ColumnDefinition> d = ColumnDefinition::parse(av_columns.at(i).toString());
            if (!d)
                throw std::invalid_argument("bad definition");
            if (!AddColumn(d->Name, d->Width, d->Key, d->FieldName, d->Title, d->FieldType, d->FormatString,
                           d->Alignment, d->Group, d->Subtotal, d->Measure, nullptr)) {
                RemoveAllColumns();
                NestRedraw(true);
                return false;
            }
        }
        CreateFilterBoxes();
        AlignHeaderCells();
        NestRedraw(true);
        return true;
    } catch (...) {
        RemoveAllColumns();
        NestRedraw(true);
        return false;
    }
}

bool KelGrid::AddColumn(const QString& name, int width, bool key, const QString& fieldName,
                        const QString& title, int fieldType, const QString& format, int alignment, bool group,
                        bool subtotal, int measure, KelColumn* owner)
{
    try {
        SetGridSize(Rows(), Grid->cols() + 1);
        auto column = std::make_unique<KelColumn>();
        column->FlexGrid = Grid;
        column->Grid = this;
        column->mo_Trace = m_trace;
        column->ColumnIndex = short(Grid->cols() - 1);
        Grid->setColData(column->ColumnIndex, column->ColumnIndex);
        Grid->setColAlignment(column->ColumnIndex, alignment);
        if (owner) {
            owner->SortSystemColumn = column.get();
            owner->IsSortSystemColumn = false;
            column->IsSortSystemColumn = true;
        } else {
            column->IsSortSystemColumn = false;
        }
        NestInternalUpdate(true);
        try {
            column->setSortDirection(0);
            column->SortOrder = -1;
        } catch (...) {
            NestInternalUpdate(false);
            throw;
        }
        NestInternalUpdate(false);

        KelColumn* c = column.get();
        m_columnList.push_back(std::move(column));
        c->Name = name;
        c->setWidth(width);
        c->setKey(key);
        c->FieldName = fieldName;
        c->setTitle(title);
        c->FieldType = fieldType;
        c->FormatString = format;
        c->Alignment = alignment;
        c->Group = group;
        c->Subtotal = subtotal;
        c->Measure = measure;
        if (!owner) {
            m_columnMap.push_back(int(m_columnList.size()));
            EnsureSortColumn(c);
        }
        ShowSelection(false);
        ComputeMaxRows();
        return true;
    } catch (...) {
        return false;
    }
}

int KelGrid::DefaultAlignment(int fieldType)
{
    return ColumnDefinition::DefaultAlignment(fieldType);
}

void KelGrid::EnsureSortColumn(KelColumn* column)
{
    try {
        if (!column)
            return;
        if ((!column->FormatString.isEmpty() || column->FieldType == 7) && !column->SortSystemColumn) {
            const bool date = column->FieldType == 7;
            if (!AddColumn(QString(), 0, false, QString(), QString(), date ? 7 : 4,
                           date ? QStringLiteral("yyyymmdd Hh:Nn:Ss") : QString(), 9, false, false, 0,
                           column))
                return;
        }
        if (column->SortSystemColumn)
            column->SortSystemColumn->FieldType = column->FieldType == 7 ? 129 : column->FieldType;
    } catch (...) {
    }
}

void KelGrid::ApplyRecordsetTypes()
{
    if (m_columnList.empty() || m_cursor <= 0 || !m_db)
        return;
    try {
        for (int index : m_columnMap) {
            KelColumn* c = m_columnList.at(index - 1).get();
            if (!c->FieldName.isEmpty() && c->FieldType == 0) {
                const int type = m_db->GetFieldType(m_cursor, Value(c->FieldName));
                c->FieldType = type;
                if (c->Alignment == 9) {
                    c->Alignment = DefaultAlignment(type);
                    Grid->setColAlignment(c->ColumnIndex, c->Alignment);
                }
            }
            EnsureSortColumn(c);
        }
        AlignHeaderCells();
    } catch (...) {
    }
}

void KelGrid::AlignHeaderCells()
{
    NestRedraw(false);
    NestInternalUpdate(true);
    const int savedRow = Grid->row();
    const int savedCol = Grid->col();
    try {
        for (int c = 0; c < Grid->cols(); ++c) {
            Grid->setRow(0);
            Grid->setCol(c);
            Grid->setCellAlignment(1);
        }
        Grid->setRow(savedRow);
        Grid->setCol(savedCol);
    } catch (...) {
    }
    NestInternalUpdate(false);
    NestRedraw(true);
}

void KelGrid::RemoveAllColumns()
{
    try {
        UnloadFilterBoxes();
        m_columnList.clear();
        m_columnMap.clear();
        m_keyCount = 0;
        SetGridSize(0, 0);
    } catch (...) {
    }
}

KelColumn* KelGrid::Columns(const Value& av_Column) const
{
    if (m_columnMap.empty())
        return nullptr;
    try {
        if (av_Column.isNumeric() && !av_Column.isNull()) {
            const double d = std::nearbyint(av_Column.toDouble());
            if (d < std::numeric_limits<qint16>::min() || d > std::numeric_limits<qint16>::max())
                return nullptr;
            const int index = int(d);
            if (index < 0 || index >= int(m_columnMap.size()))
                return nullptr;
            return m_columnList.at(m_columnMap.at(index) - 1).get();
        }
        const QString name = av_Column.toString();
        for (int index : m_columnMap) {
            KelColumn* c = m_columnList.at(index - 1).get();
            if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
    } catch (...) {
    }
    return nullptr;
}

QString KelGrid::GetCustomFormat(const Value& av_Value, KelColumn* ao_Column)
{
    // A value that is no text (null) raises here, so the calling SetData fails.
    QString result = av_Value.toString();
    Value value = av_Value;
    KelColumn* column = ao_Column;
    emit CustomFormatValue(value, column, result);
    return result;
}

void KelGrid::UpdateKeyCount()
{
    int count = 0;
    for (const auto& c : m_columnList)
        if (c->Key())
            ++count;
    m_keyCount = count;
}

int KelGrid::Cols() const
{
    return int(m_columnMap.size());
}

int KelGrid::surfaceColumnOf(const Value& av_Column) const
{
    const KelColumn* c = Columns(av_Column);
    return c ? c->ColumnIndex : -1;
}

int KelGrid::logicalColumnOfSurface(int surfaceCol) const
{
    for (int i = 0; i < int(m_columnMap.size()); ++i)
        if (m_columnList.at(m_columnMap.at(i) - 1)->ColumnIndex == surfaceCol)
            return i;
    return -1;
}
