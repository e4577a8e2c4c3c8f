#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <functional>
#include <vector>

// One DC transaction row as the shipment editors hold it in their controls: which control holds
// each field, how its value becomes an SQL literal of the save statements, where a load takes it
// from and what a new transaction starts with. The editors walk this table both ways (controls to
// statement text, detail row to controls); the sample editor uses the same table without the
// fields it lacks. Nothing here touches a widget or the database.
namespace ShipmentRecord {

// Where a field's raw text comes from.
enum class Source
{
    Text,        // the text of a text box
    TrimmedText, // the text of a plain combo box, without blanks at its ends
    ComboText,   // the text of a plain combo box as it is
    Key,         // the key of the selected entry of a database combo box
    Shown,       // the shown text of a database combo box
    Column,      // a column of the selected entry of a database combo box
    Options,     // the Yes/No option buttons: "Y" when Yes is chosen, else "N"
    Check,       // a check box: "1" when checked, else ""
    Fixed,       // no control: the literal is fixed or made from other fields
};

// How the raw text becomes an SQL literal.
enum class Literal
{
    Text,         // 'text' cut to the width, '' for empty text
    TextOrNull,   // the same, NULL for empty text
    Number,       // the text with a decimal comma made a point, NULL for empty text
    Date,         // 'yyyy-mm-dd' of a dd/mm/yyyy text
    Time,         // the four digits of a time (08:30 gives '0830'), '' for empty text
    Pallets,      // the quantity's number when the unit shows "PAL", else 0
    StandTrailer, // 'Y' or 'N'
    Return,       // the editor's own centre when the return box is checked, else NULL
    One,          // always 1
};

struct Field
{
    // The placeholder's name, between dollar signs in a template.
    QString name;
    // The control that holds the field, empty for none.
    QString control;
    Source source = Source::Text;
    // The entry's column read for Source::Column.
    QString column;
    Literal literal = Literal::Text;
    int width = 0;
    // Replaced wherever it occurs and in any case; the others only where they first stand, spelled
    // exactly so.
    bool everywhere = false;
    // The detail request's column a load puts into a plain box; empty where a load rule of the
    // editor fills the control.
    QString loadColumn;
    // What a plain box of a new transaction holds; empty text for an emptied box.
    QString newValue;
};

// The 35 fields of a customer shipment, in the order of the insert statement (the surcharge row's
// three last). The transaction's code is not among them: the saves fill it themselves.
const std::vector<Field>& customerFields();
// The field of that name, or nullptr.
const Field* field(const QString& name);

// What a literal needs besides the field's own raw text.
struct Context
{
    QString dcCode;       // the editor's centre (the return rule)
    QString unitShown;    // the unit box's shown text (the pallet rule)
    QString quantityText; // the ordered quantity (the pallet rule)
};

// The field's literal. A date that is no dd/mm/yyyy text, or a number that is none, raises.
QString literal(const Field& f, const QString& raw, const Context& context);

// 08:30 gives 0830; any text that is not five characters long comes back as it is.
QString UnformatTime(const QString& as_Text);
// 0830 gives 08:30; any text that is not four characters long comes back as it is.
QString FormatTime(const QString& as_Text);

// The text a plain box shows for a loaded column: numbers with a point whatever the locale (the
// checks and the literals read a point), dates as dd/mm/yyyy, Null as empty text.
QString loadedText(const Field& f, const Value& value);
QString numberText(const Value& value);

// Fills the placeholders of the list in one pass over the template's own text (SqlTemplate): a
// literal put in is never searched for another placeholder. A literal is made only for a
// placeholder the template holds, so a field the template does not name can neither fail nor
// cost anything.
struct Replacement
{
    QString name;
    std::function<QString()> literal;
    bool everywhere = false;
};
QString fill(const QString& sqlTemplate, const std::vector<Replacement>& replacements);
// Fills the placeholders of the named record fields with the literals of the raw texts given.
QString fillFields(const QString& sqlTemplate, const std::vector<std::pair<QString, QString>>& rawByName,
                   const Context& context);

} // namespace ShipmentRecord
