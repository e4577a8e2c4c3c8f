#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/NativeCode.h"
#include "platform/value/Value.h"

#include <QString>
#include <memory>
#include <vector>

class CursorStore;
class DbEngine;
class FaultInjectingEngine;

// The database component: the only road from the screens to the database. One connected object
// per run, shared by reference. Queries are held in numbered cursors (positive; 0 means failure);
// every row operation takes the cursor first. Statements are written in the server's dialect
// (EXEC, TOP, N'...', named and nested transactions, ISNULL, getdate()) and run unchanged on the
// embedded engine behind this class.
//
// Accessors never throw: a failure shows in the result (false, 0, an empty value) and in the
// error lists, which the next successful call clears.
class KelDb
{
public:
    // Native codes the screens act on (the names of platform/db/NativeCode.h).
    static constexpr int ConnectionLost = NativeCode::ConnectionLost;
    static constexpr int ConstraintConflict = NativeCode::ConstraintConflict;
    static constexpr int NoTransaction = NativeCode::NoTransaction;

    KelDb();
    ~KelDb();
    KelDb(const KelDb&) = delete;
    KelDb& operator=(const KelDb&) = delete;

    // The server names a data folder (an absolute path, or a name under the data root), the
    // database a file "<database>.db" in it; the user and password are checked against the
    // logins kept in that database.
    bool Connect(const QString& server, const QString& database, const QString& user, const QString& password,
                 const QString& application);
    void Disconnect();
    bool IsConnected() const;
    // How long, in seconds, a request on a server waits while the server says nothing before the
    // connection counts as lost: the request then fails with code 11 and IsConnected is false.
    // 60 unless set; a statement that runs longer than this on the server is cut off the same way.
    static constexpr int DefaultRequestTimeout = 60;
    void SetRequestTimeout(int seconds);
    int RequestTimeout() const;

    // rowsToFetch 0 or -1 holds the whole result; n > 0 holds a first block of n rows.
    int OpenSQL(const QString& statement, int rowsToFetch = 0, bool readOnly = true);
    // Replaces the cursor's rows by the next block; returns the number of rows now held. When the
    // read fails part way the rows read before the failure are held and the error lists tell why;
    // a connection lost then shows at once (code 11, IsConnected false).
    int FetchNext(int cursor);
    int RowCount(int cursor) const;
    int FieldCount(int cursor) const;
    bool First(int cursor);
    void Next(int cursor);
    // Named so because EOF is a macro of the C library.
    bool Eof(int cursor) const;
    int CurrentRow(int cursor) const;
    // A field by name (any case) or 0-based index, in the current row.
    Value GetFields(int cursor, const Value& field) const;
    Value GetFieldsAt(int cursor, int row, const Value& field) const;
    // The values of the cursor's current row, FieldCount of them, in field order; valid until the
    // cursor moves or is closed. Null at the end or for a cursor that does not exist. For readers
    // of many rows, which would otherwise look the cursor up for every value.
    const Value* CurrentRowValues(int cursor) const;
    // All values of a row as a 0-based array.
    Value GetRow(int cursor, int row) const;
    QString GetFieldName(int cursor, int index) const;
    int GetFieldIndex(int cursor, const QString& name) const;
    // A code of platform/db/FieldType.h.
    int GetFieldType(int cursor, const Value& field) const;

    // Row of the first match at or after startRow (it becomes the current row), below 0 when none.
    // fields and values are one value each or arrays of the same length; compared as text, exactly,
    // without regard to case.
    int Find(int cursor, const Value& fields, const Value& values, int startRow = 0, int mode = 1);
    // The same on rows sorted ascending by the field(s).
    int FindBinary(int cursor, const Value& fields, const Value& values, int startRow = 0, int mode = 1);
    // New cursor of the rows whose field equals ("=") or begins with ("begin") the value. The
    // options and the flag some callers pass after the value change nothing.
    int Filter(int cursor, int fieldIndex, const QString& op, const Value& value, int options = 0,
               bool flag = false);
    int Filter(int cursor, const QString& fieldName, const QString& op, const Value& value, int options = 0,
               bool flag = false);
    // New cursor of the distinct rows over the given field indexes (all fields when empty).
    int Distinct(int cursor, const Value& fieldIndexes = Value());
    int Copy(int cursor);
    // New cursor with the rows of both (a row held by both appears once).
    int JoinOr(int cursorA, int cursorB, bool distinct = true);
    // Keep only these fields, in this order.
    void Fields(int cursor, const Value& fieldIndexes);
    // Sort the held rows by these fields, ascending, stable.
    void SortFields(int cursor, const Value& fieldIndexes);
    void Close(int cursor);
    // The open cursors whose rows are still read from the engine a block at a time: a Disconnect
    // ends them at the rows they hold, so their holders must open them again on a new connection.
    std::vector<int> ReadingCursors() const;

    bool ExecuteSQL(const QString& statement);
    qint64 SQLRowsAffected() const;
    Value SQLErrorCodes() const;
    Value SQLErrorMessages() const;
    int LastErrorCode() const;
    QString LastErrorMessage() const;

    // Next id of a counter as text, taken in its own step; empty text for an unknown key.
    QString SQLNextID(const QString& key);
    bool BlobToFileSQL(const QString& statement, const QString& path, bool overwrite = true,
                       bool append = false);
    // The statement holds one "?" that is bound to the file's bytes.
    bool FileToBlobSQL(const QString& statement, const QString& path, int mode = 9);

    // The login of this connection (what sUser_sName() returns).
    QString LoginName() const;
    // Test seam: the engine behind this object is put behind a decorator that fails chosen
    // requests (installed on first use, kept for the object's life).
    FaultInjectingEngine& faultSeam();

private:
    std::unique_ptr<DbEngine> m_engine;
    FaultInjectingEngine* m_faultSeam = nullptr;
    std::unique_ptr<CursorStore> m_cursors;
};
