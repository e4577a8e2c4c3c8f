#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <vector>

// The sample record as the catalogue's detail frame holds it: which control shows each field of
// the record (the control's Tag names the field), how a loaded value is shown, what a blank
// detail holds, and how the control's content becomes an SQL value of the save statements (its
// placeholder and literal kind). The detail is filled from this table and the saves read it back
// through the same table. Nothing here touches a widget or the database.
namespace SampleFields {

enum class Kind
{
    Text,  // a text box showing the value as text
    Date,  // a text box showing a date as d/m/yyyy ("/" the locale's date separator)
    Flag,  // a check box, ticked when the value is exactly "X"
    Combo, // a combo box: the entry whose key is the key field, added with the display field
};

enum class Literal
{
    Quoted,   // the text quoted, its single quotes doubled (cut at 8000 characters)
    AsText,   // the text put in as it is (numbers of hidden boxes, keys)
    Number,   // the text as a number with "." (SQLDouble), "0" for an empty box
    FlagText, // "X" for a ticked box, "" otherwise; a grey box gives the record's stored value
    Empty,    // always an empty text
};

struct Field
{
    // The record's field: the control's Tag (for a combo box, its key field).
    QString field;
    // The combo box's display field; empty for the other kinds.
    QString display;
    // The control's name.
    QString control;
    Kind kind = Kind::Text;
    // The placeholder of the save statements, between dollar signs.
    QString placeholder;
    Literal literal = Literal::Quoted;
    // What a blank detail shows: a text, "" for an unticked box, an entry's key for a combo box
    // (empty: no entry).
    QString blank;
    // The longest text the box takes, 0 for no limit.
    int maxLength = 0;
};

// In the order the detail is filled: the text boxes and check boxes first, then the group,
// category and currency.
const std::vector<Field>& fields();
// The field shown by the control of that name, or nullptr.
const Field* byControl(const QString& control);
// The unit of the stock rows: one per sample, shown on every department row's unit box.
const Field& unit();

// The text a text box shows for a loaded value: empty for Null; for a date, empty for an empty
// value or 0 and else d/m/yyyy; the value's own text otherwise (numbers with the locale's
// decimal separator).
QString shownText(const Field& f, const Value& value);
// True for exactly "X".
bool ticked(const Value& value);
// The SQL value of the control's raw content (the text, the flag text or the key).
QString literal(const Field& f, const QString& raw);

} // namespace SampleFields
