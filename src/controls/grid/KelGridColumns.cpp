// Columns of the grid: definitions, look-up, hidden sort columns and header cells.
#include "controls/grid/ColumnDefinition.h"
#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "controls/grid/KelGrid.h"

#include "platform/db/KelDb.h"
#include "platform/flexgrid/FlexGrid.h"

#include <cmath>
#include <limits>

// Builds the grid's columns from an array of definition strings and finds them again by position
// or name. m_columnList owns the KelColumn objects, hidden sort columns included, while
// m_columnMap holds the 1-based list positions of the columns added without an owner, so logical
// numbers skip the hidden ones. SetColumns empties the grid and passes each parsed definition to
// AddColumn, which calls EnsureSortColumn, which may call AddColumn once more for a hidden
// partner. ApplyRecordsetTypes fills in unknown types from the cursor and can add such partners
// too.
bool KelGrid::SetColumns(const Value& av_columns)
{
    // Declared outside the lambda so that it also spans the clean-up after a refused list.
    const auto freeze = redrawFreeze(*this);
    const bool built = GridContract::orResult(false, [&] {
        ClearGrid();
        RemoveAllColumns();
        if (!m_hasColumnList || !av_columns.isArray())
            return false;
        for (int i = av_columns.lowerBound(); i <= av_columns.upperBound(); ++i) {
            const std::optional<ColumnDefinition> d = ColumnDefinition::parse(av_columns.at(i).toString());
            if (!d || !AddColumn(d->Name, d->Width, d->Key, d->FieldName, d->Title, d->FieldType,
                                 d->FormatString, d->Alignment, d->Group, d->Subtotal, d->Measure, nullptr))
                return false;
        }
        CreateFilterBoxes();
        AlignHeaderCells();
        return true;
    });
    // A list refused in part leaves no columns at all.
    if (!built)
        RemoveAllColumns();
    return built;
}

// A null owner makes a logical column; otherwise the new column becomes the owner's hidden sort
// column. The nesting ends there, as a column with an owner is neither mapped nor given a partner.
bool KelGrid::AddColumn(const QString& name, int width, bool key, const QString& fieldName,
                        const QString& title, int fieldType, const QString& format, int alignment, bool group,
                        bool subtotal, int measure, KelColumn* owner)
{
    if (!m_hasColumnList)
        return false;
    return GridContract::orResult(false, [&] {
        // The surface grows first, so its last column, cols() - 1, is the new one.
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
        {
            const auto mute = internalUpdate(*this);
            column->setSortDirection(KelColumn::SortNone);
            column->SortOrder = -1;
        }

        // The move below empties the unique_ptr, so the raw pointer is taken beforehand; it stays
        // valid when the list grows.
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
            // This must precede EnsureSortColumn, which may lengthen the list. With a plain A, a
            // date B and a plain C, the list is A, B, B's sort column, C and the map is 1, 2, 4.
            m_columnMap.push_back(int(m_columnList.size()));
            EnsureSortColumn(c);
        }
        ShowSelection(false);
        ComputeMaxRows();
        return true;
    });
}

int KelGrid::DefaultAlignment(int fieldType)
{
    return ColumnDefinition::DefaultAlignment(fieldType);
}

// Can be called repeatedly: an existing partner is kept and only its type is brought up to date.
void KelGrid::EnsureSortColumn(KelColumn* column)
{
    if (!column)
        return;
    GridContract::orLog("EnsureSortColumn", [&] {
        const bool date = column->FieldType == KelColumn::TypeDate;
        if ((!column->FormatString.isEmpty() || date) && !column->SortSystemColumn) {
            if (!AddColumn(QString(), 0, false, QString(), QString(),
                           date ? KelColumn::TypeDate : KelColumn::TypeFloat,
                           date ? KelColumn::SortDateFormat : QString(), Flex::AlignGeneral, false, false,
                           KelColumn::MeasureNone, column))
                return;
        }
        // A date sorts by the text of its sort column, which runs in time order.
        if (column->SortSystemColumn)
            column->SortSystemColumn->FieldType = date ? KelColumn::TypeString : column->FieldType;
    });
}

void KelGrid::ApplyRecordsetTypes()
{
    if (m_columnList.empty() || m_cursor <= 0 || !m_db)
        return;
    GridContract::orLog("ApplyRecordsetTypes", [&] {
        // EnsureSortColumn may append to m_columnList but leaves m_columnMap alone, so this loop's
        // iterators stay valid.
        for (int index : m_columnMap) {
            KelColumn* c = m_columnList.at(index - 1).get();
            if (!c->FieldName.isEmpty() && c->FieldType == KelColumn::TypeUnknown) {
                const int type = m_db->GetFieldType(m_cursor, Value(c->FieldName));
                c->FieldType = type;
                // AlignGeneral counts as no choice made; an explicit alignment survives the type
                // look-up.
                if (c->Alignment == Flex::AlignGeneral) {
                    c->Alignment = DefaultAlignment(type);
                    Grid->setColAlignment(c->ColumnIndex, c->Alignment);
                }
            }
            EnsureSortColumn(c);
        }
        // Sort columns added in the loop bring new header cells, so alignment comes last.
        AlignHeaderCells();
    });
}

void KelGrid::AlignHeaderCells()
{
    // Without columns there is no header cell to align, nor a current column to put back.
    if (Grid->cols() == 0)
        return;
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    const int savedRow = Grid->row();
    const int savedCol = Grid->col();
    GridContract::orLog("AlignHeaderCells", [&] {
        for (int c = 0; c < Grid->cols(); ++c) {
            // The alignment applies to the current cell, hence the walk along row 0 and the return
            // to the saved cell.
            Grid->setRow(0);
            Grid->setCol(c);
            Grid->setCellAlignment(Flex::AlignLeftCenter);
        }
        Grid->setRow(savedRow);
        Grid->setCol(savedCol);
    });
}

// Destroys the KelColumn objects, so pointers obtained from Columns must not be used afterwards.
void KelGrid::RemoveAllColumns()
{
    GridContract::orLog("RemoveAllColumns", [&] {
        UnloadFilterBoxes();
        m_columnList.clear();
        m_columnMap.clear();
        m_keyCount = 0;
        SetGridSize(0, 0);
    });
}

// Takes a zero-based logical number or a name, matched without regard to case; the first match
// wins. With the map 1, 2, 4, number 2 gives list position 4, the element at index 3. Unknown
// columns give null.
KelColumn* KelGrid::Columns(const Value& av_Column) const
{
    if (m_columnMap.empty())
        return nullptr;
    return GridContract::orResult<KelColumn*>(nullptr, [&]() -> KelColumn* {
        if (av_Column.isNumeric() && !av_Column.isNull()) {
            const double d = std::nearbyint(av_Column.toDouble());
            // The range is tested while the number is still a double, since converting one too
            // large for int is undefined.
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
        return nullptr;
    });
}

QString KelGrid::GetCustomFormat(const Value& av_Value, KelColumn* ao_Column)
{
    // A value that is no text (null) raises here, so the calling SetData fails.
    QString result = av_Value.toString();
    Value value = av_Value;
    KelColumn* column = ao_Column;
    // Only result is read back; with no handler connected, the plain text is returned.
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

// Counts logical columns only, so it can be less than Grid->cols(); AddLine and InsertLine limit
// their values by it.
int KelGrid::Cols() const
{
    return int(m_columnMap.size());
}

int KelGrid::surfaceColumnOf(const Value& av_Column) const
{
    const KelColumn* c = Columns(av_Column);
    return c ? c->ColumnIndex : -1;
}

// The reverse of surfaceColumnOf; a hidden sort column has no logical number and gives -1.
int KelGrid::logicalColumnOfSurface(int surfaceCol) const
{
    for (int i = 0; i < int(m_columnMap.size()); ++i)
        if (m_columnList.at(m_columnMap.at(i) - 1)->ColumnIndex == surfaceCol)
            return i;
    return -1;
}
