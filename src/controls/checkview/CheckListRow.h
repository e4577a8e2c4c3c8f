#pragma once

#include <QTreeWidgetItem>
#include <memory>

class KelItemInfo;

// One row of the check view's list: the first visible field as its text, the others as sub-items,
// and the item behind it as its Tag. The row keeps its mark itself, so the mark survives while the
// list is shown without check boxes.
class CheckListRow : public QTreeWidgetItem
{
public:
    static constexpr int RowType = QTreeWidgetItem::UserType + 1;

    explicit CheckListRow(std::shared_ptr<KelItemInfo> item);

    const std::shared_ptr<KelItemInfo>& Tag() const { return m_item; }
    bool mark() const { return m_mark; }
    // Stores the mark and shows it when the row has a check box.
    void setMark(bool mark, bool showBox);
    void showBox(bool show);

private:
    std::shared_ptr<KelItemInfo> m_item;
    bool m_mark = false;
};
