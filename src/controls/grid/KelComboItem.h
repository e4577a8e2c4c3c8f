#pragma once

#include "platform/value/Value.h"

#include <QPersistentModelIndex>
#include <QString>

class KelCombobox;
class QComboBox;

// One entry of a KelCombobox: the whole row of its request as a 0-based array. Element 0 is the
// key; elements 1 to the owner's DisplayColumnsCount, joined by its DisplayColumnSeparator, are
// the visible text; with an image list on the owner's list, element 2 is also the picture index.
// Made only by KelCombobox::AddItem, which keeps the item and its inner entry in step.
class KelComboItem
{
public:
    KelComboItem() = default;

    // Above 0: a new array of that many Empty values (earlier values are dropped).
    void SetDataSize(int ai_Size);
    int GetDataSize() const;
    // An index past the end is ignored, one below 0 raises; a shown item's entry follows the change.
    void SetData(int ai_index, const Value& av_Data);
    // Empty past the end or without an array; an index below 0 raises.
    Value GetData(int ai_index) const;

    Value Key() const { return GetData(0); }
    // Empty and Null elements read as empty text; missing ones still get their separators.
    QString DisplayText() const;
    void setDisplayText(const QString& as_Text) { SetData(1, Value(as_Text)); }
    // Element 2 as a whole number, 0 when missing; a text that is no number raises.
    int Image() const;
    void setImage(int al_Image) { SetData(2, Value(al_Image)); }

    // The owner, read for its display settings whenever the visible text is made.
    KelCombobox* Combo = nullptr;
    // The owner's inner list, asked whether an image list is attached.
    QComboBox* ImageCombo = nullptr;
    // The inner entry that shows this item; invalid until the item is added.
    QPersistentModelIndex mo_ComboItem;

    // The leading number of a text, as the picture index of element 2 is read (0 when none).
    static int leadingNumber(const QString& text);

private:
    Value m_data;
};
