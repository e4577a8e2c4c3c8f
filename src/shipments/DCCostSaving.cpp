// The cost panel's save: each pending change written by its stored procedure, inside the
// transaction of the host.

#include "shipments/DCCost.h"

#include "controls/grid/KelGrid.h"
#include "shared/Globals.h"

int DCCost::GridSave()
{
    try {
        // Deletions first, so that a line deleted and added again in one save finds its place free.
        for (int row = 0; row < grd_link->Rows(); ++row)
            Item_UpdateValueDB(row, CostLines::Deleted);
        for (int row = 0; row < grd_link->Rows(); ++row)
            Item_UpdateValueDB(row, CostLines::Added + CostLines::Updated);
        return 1;
    } catch (...) {
        // The host holds the transaction: it rolls back first and reports afterwards.
        Globals::RaiseGlobalError(QStringLiteral("GridSave"));
    }
}

void DCCost::GridDelete()
{
    // Lines never saved get the deletion too, which removes nothing.
    for (int row = 0; row < grd_link->Rows(); ++row)
        setMark(row, CostLines::Deleted, CostLines::DeletedColour);
    GridSave();
}

void DCCost::Item_UpdateValueDB(int al_row, const QString& as_Marks)
{
    try {
        const QString rowMark = mark(al_row);
        if (rowMark.isEmpty() || !as_Marks.contains(rowMark))
            return;
        const QString statement = CostLines::statementTemplate(rowMark);
        if (statement.isEmpty())
            return;
        m_helpers.ExecuteSQLSafe(ItemLine_ReplacePlaceholders(statement, al_row));
        if (rowMark == CostLines::Added && cellText(al_row, "DCC_type") == CostLines::Manual)
            storeCachedLinks();
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".Item_UpdateValueDB"));
    }
}

QString DCCost::ItemLine_ReplacePlaceholders(const QString& as_SQL, int al_row)
{
    try {
        QHash<QString, QString> cells;
        for (const CostLines::Column& column : CostLines::columns())
            cells.insert(QString::fromUtf8(column.name), cellText(al_row, column.name));
        return CostLines::fillStatement(as_SQL, cells, ml_TransCode, ms_dcUser);
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".ItemLine_ReplacePlaceholders"));
    }
}
