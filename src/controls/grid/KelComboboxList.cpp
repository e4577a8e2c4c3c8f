#include "controls/grid/KelComboboxList.h"

#include <QAbstractItemView>

KelComboboxList::KelComboboxList(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Entries come from the owner only: typing never adds one, nor completes a text on its own.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void KelComboboxList::showPopup()
{
    emit aboutToDropDown();
    QComboBox::showPopup();
}

bool KelComboboxList::isDroppedDown() const
{
    return view() && view()->isVisible();
}
