#pragma once

#include <QComboBox>

// The inner list of a KelCombobox: a combo box with an editable text field that tells its owner
// when its list is about to open, however it is opened (the owner's button, the arrow, the
// keyboard), so that the owner can load the entries first.
class KelComboboxList : public QComboBox
{
    Q_OBJECT

public:
    explicit KelComboboxList(QWidget* parent = nullptr);

    void showPopup() override;
    bool isDroppedDown() const;

signals:
    void aboutToDropDown();
};
