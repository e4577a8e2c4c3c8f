#pragma once

#include <QString>

// The statements of the action saves, built from the values the editor holds, without widgets:
// the new action with its memo, the sample lines, the update of an action guarded by its token,
// its comment, the stock movements and the requests around them, and the deletion. Every text
// goes in as an SQL literal with its quotes doubled; a value that is no literal of its kind
// raises, so it never reaches a statement.
class ActionStatements
{
public:
    // A new action as the editor gives it.
    struct NewAction
    {
        QString customer;
        QString contact;
        QString typeKey;
        QString raisedFor;
        // dd/mm/yyyy, or empty for none.
        QString dueDate;
        QString actionKey;
    };
    // "Exec Vob_Action_ins " and two blanks, then the 20 values joined by ", ".
    static QString actionInsert(const NewAction& action);
    static QString memoInsert(const QString& comment, const QString& actionKey, const QString& memoKey);

    // One sample line as the line grid holds it.
    struct Line
    {
        QString code;
        QString qty;
        QString flag;
        QString comment;
        QString qtySent;
    };
    static QString lineInsert(const QString& actionKey, const QString& customer, const Line& line);
    // The comment and the quantity sent of a loaded line. The quantity sent is a whole number of 0
    // or more, an empty text counting as 0; any other raises 13.
    static QString lineUpdate(const QString& actionKey, const Line& line);

    // The stock movements already booked for the action.
    static QString movementList(const QString& actionKey);
    // The change added to the department's stock of the sample, and its movement line.
    static QString stockChange(int sampleCode, int department, int change, int userCode);
    static QString movementInsert(const QString& actionKey, int sampleCode, int department, int change,
                                  int total, int userCode);
    // The samples of the action below their minimum, named in the language.
    static QString minimumStockList(const QString& actionKey, const QString& language);

    // The action's status, last change and, when it differs from the user, the user it is raised
    // for, guarded by the token read with the action; the token grows by one.
    static QString actionUpdate(const QString& userName, const QString& status, int token,
                                const QString& raisedFor, const QString& actionKey);
    // The comment, already an SQL literal, changed by the log-in in capitals.
    static QString commentUpdate(const QString& actionKey, const QString& commentLiteral,
                                 const QString& login);

    // The deletion of the action of the customer, guarded by the token the action grid holds.
    static QString actionDelete(const QString& actionKey, const QString& customer, const QString& token);

    // The text between single quotes, its quotes doubled.
    static QString quoted(const QString& text);
};
