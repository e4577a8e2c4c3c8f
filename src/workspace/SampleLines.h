#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <optional>
#include <vector>

// The action editor's sample lines as rules, without widgets: the ten columns of the line grid,
// the column a click on the grid edits, the check of an answer typed into a cell, the mark a
// change leaves on a line, and a user's stock department in the stock managers' list.
class SampleLines
{
public:
    // The columns in grid order.
    enum Column
    {
        SD_Code,
        SDG_Desc,
        SD_Desc,
        ASD_qty,
        handorfullflag,
        PE_Desc,
        ASD_comment,
        ASD_qty_sent,
        SD_Qty,
        MTNC,
        ColumnCount
    };

    static QString name(int column);
    // The ten column definitions, packed ("®©" between name, width, key flag, field, an empty
    // title, type word, an empty format and "Left").
    static Value definitions();
    // The keys of the column titles in the workspace's screen texts, in column order: a number
    // picks a row by its place, a text by its field name; Empty keeps a title empty.
    static std::vector<Value> titleKeys();

    // The column that a click on `clicked` edits: on a saved action the comment, or else the
    // quantity sent; on a new action the quantity, the flag or the comment. -1 for none.
    static int editedColumn(bool savedAction, int clicked);

    // The value a cell of the column takes for the answer: quantities are whole numbers of 0 or
    // more, written without blanks or leading zeros; the flag is "H" or "F" in either case,
    // stored in upper case; the comment takes any text. Nothing for a refused answer, and for
    // every answer in another column.
    static std::optional<QString> accepted(const QString& columnName, const QString& answer);

    // A line loaded untouched becomes changed; added and changed lines keep their mark.
    static QString markAfterChange(const QString& mark);
    static const QString Added;
    static const QString Changed;

    // The department that the stock managers' list (entries of user code, "®" and department,
    // each entry between "®©") gives the user; 0 when the user heads no entry. A department that
    // is no whole number counts as none and is reported through `malformed`.
    struct Department
    {
        int code = 0;
        bool malformed = false;
    };
    static Department stockDepartment(const QString& managers, int userCode);
};
