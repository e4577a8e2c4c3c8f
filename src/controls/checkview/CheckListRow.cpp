#include "controls/checkview/CheckListRow.h"

#include "controls/checkview/KelItemInfo.h"

CheckListRow::CheckListRow(std::shared_ptr<KelItemInfo> item)
    : QTreeWidgetItem(RowType), m_item(std::move(item))
{
    // The check view decides every change of a mark, so the box never toggles by itself.
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void CheckListRow::setMark(bool mark, bool show)
{
    m_mark = mark;
    showBox(show);
}

void CheckListRow::showBox(bool show)
{
    if (show)
        setCheckState(0, m_mark ? Qt::Checked : Qt::Unchecked);
    else
        setData(0, Qt::CheckStateRole, QVariant());
}
