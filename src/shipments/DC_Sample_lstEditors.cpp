// The shipment list: the editors' events keep the grid in step with what an editor saved, and
// the list is shown again when the editor closes.

#include "shipments/DC_Sample_lst.h"

#include "controls/grid/KelGrid.h"

namespace {

Value itemAt(const Value& array, int index)
{
    if (!array.isArray())
        return Value();
    const int i = array.lowerBound() + index;
    return i <= array.upperBound() ? array.at(i) : Value();
}

} // namespace

void DC_Sample_lst::PutEditRow(int al_Row, const Value& av_Data)
{
    const QStringList& columns = ShipmentListRules::EditRowColumns();
    for (int i = 0; i < columns.size(); ++i)
        grd_main->setData(al_Row, Value(columns.at(i)), itemAt(av_Data, i));
}

void DC_Sample_lst::RefreshUnitTotals()
{
    if (!ms_SummaryRequest.isEmpty())
        grd_UOM->Refresh();
}

void DC_Sample_lst::mo_DC_Sample_RowAdded(const Value& av_Data)
{
    try {
        if (grd_main->AddLine(Value(ValueList{})))
            PutEditRow(grd_main->Rows() - 1, av_Data);
        RefreshUnitTotals();
        mb_Changed = true;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("mo_DC_Sample_RowAdded"));
    }
}

void DC_Sample_lst::mo_DC_Sample_RowUpdated(const Value& av_Data)
{
    try {
        PutEditRow(grd_main->Row(), av_Data);
        RefreshUnitTotals();
        mb_Changed = true;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("mo_DC_Sample_RowUpdated"));
    }
}

void DC_Sample_lst::mo_DC_Sample_RowDeleted(const Value& av_Key)
{
    try {
        const Value deleted = itemAt(av_Key, 0);
        if (grd_main->SelectedCount() == 0 ||
            itemAt(grd_main->SelectedKey(0), 0).toText() != deleted.toText())
            grd_main->SearchKey(true, av_Key);
        grd_main->DeleteSelectedLines();
        RefreshUnitTotals();
        // A delete renumbers the group and may give it a new master: the grid reads the day again
        // when the editor closes.
        mb_Changed = true;
    } catch (...) {
        m_helpers.ShowFatalError(QStringLiteral("mo_DC_Sample_RowDeleted"));
    }
}

void DC_Sample_lst::mo_DC_Sample_EditorClosed()
{
    Value key;
    int column = -1;
    if (grd_main->SelectedCount() > 0) {
        key = grd_main->SelectedKey(0);
        column = grd_main->Col();
    }
    if (mb_Changed) {
        grd_main->Refresh();
        mb_Changed = false;
        if (key.isArray() && grd_main->SearchKey(true, key))
            grd_main->setCol(column);
    }
    Item_ListInit();
}
