#pragma once

#include "platform/value/Value.h"

#include <QString>

class KelCombobox;

// The shared procedures that read or set a combo box's value for the editors of every screen.
// They belong with the shared module but need the combo box, which lives above it; they keep no
// state and only read the box or select on it.
namespace Globals {

// The selected item's key as text; empty text when the box is empty or nothing is selected.
// Never raises.
QString GetComboKey(KelCombobox& combo);
// The selected item's key as text, empty text when none is selected.
QString GetCboKey(KelCombobox& combo);
// The column of the selected item, taken through the box's GetItemData (which may load the
// list); the default when nothing is selected or the value is empty.
QString GetCboValue(KelCombobox& combo, const Value& column, const QString& defaultText);
// The selected item as an SQL value: its key as it is (the flag set; callers put it where a number
// or an already quoted value goes), or its display text as a quoted literal unless it is a plain
// number. The default, as given, when nothing is selected or the key is empty.
QString SQLComboBoxValue(KelCombobox& combo, const QString& defaultText, bool keyWanted);
// Selects the item whose key equals the text in any case; when there is none the list is loaded
// again and searched once more. A search that fails leaves nothing selected.
bool SetComboItemValue(KelCombobox& combo, const QString& text);

} // namespace Globals
