// The shipment screens' helpers: queries and statements, the configuration look-up, error texts.

#include "shared/ScreenHelpers.h"

#include "platform/db/KelDb.h"
#include "platform/db/NativeCode.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"

namespace {

const QString SqlSourcePrefix = QStringLiteral("SQL : ");

// Expected count first: 1 expected and 3 found gives "1<>3".
QString countDescription(qint64 expected, qint64 actual)
{
    return QString::number(expected) + QStringLiteral("<>") + QString::number(actual);
}

} // namespace

// The configuration chooses between the retrying form below and the one in Globals. The returned
// cursor belongs to the caller, who has to close it.
int ScreenHelpers::OpenSQLSafe(const QString& query, qint64 expectedRows)
{
    if (m_config.requests == Requests::Reconnecting)
        return openReconnecting(query, expectedRows);
    return Globals::OpenSQLSafe(database(), query, expectedRows);
}

void ScreenHelpers::ExecuteSQLSafe(const QString& statement, qint64 expectedRows, bool countFlag)
{
    if (m_config.requests == Requests::Reconnecting)
        executeReconnecting(statement, expectedRows, countFlag);
    else
        Globals::ExecuteSQLSafe(database(), statement, expectedRows, countFlag);
}

// Tries once and then again after each successful reconnection, up to RetryPasses times: a limit
// of 2 would mean at most three attempts. Each failed attempt shows a message box and waits for
// the user.
int ScreenHelpers::openReconnecting(const QString& query, qint64 expectedRows)
{
    try {
        ::KelDb& db = database();
        int cursor = db.OpenSQL(query, 0, true);
        for (int pass = 0; cursor == 0; ++pass) {
            MessageBox::show(QStringLiteral("Execution failed"), MessageBox::vbOKOnly);
            // Read before the reconnection, which replaces the error lists.
            const QString description = QStringLiteral("SQL Error: ") + Globals::GetDbError(db);
            // The pass limit is tested first, so no reconnection is made after the last permitted
            // attempt.
            if (pass >= RetryPasses || !ReconnectSafe())
                throw KelError(RequestFailed, description,
                               QStringLiteral("ao_Db.OpenSQL - ") + SqlSourcePrefix + query);
            // The reference db is used again after ReconnectSafe, so a reconnection has to keep
            // the same KelDb object alive.
            cursor = db.OpenSQL(query, 0, true);
        }
        // An expected count of -1 switches the check off; 0 is a real expectation and demands an
        // empty result.
        if (expectedRows != -1) {
            const qint64 rows = db.RowCount(cursor);
            if (rows != expectedRows) {
                // The caller never sees this cursor.
                db.Close(cursor);
                throw KelError(WrongRowCount, countDescription(expectedRows, rows), SqlSourcePrefix + query);
            }
        }
        return cursor;
    } catch (...) {
        Globals::RaiseGlobalError(m_config.screenName + QStringLiteral(".OpenSQLSafe"));
    }
}

// Follows the same retry pattern as openReconnecting. countFlag does not affect the check itself,
// just which error number a wrong count raises.
void ScreenHelpers::executeReconnecting(const QString& statement, qint64 expectedRows, bool countFlag)
{
    try {
        ::KelDb& db = database();
        bool done = db.ExecuteSQL(statement);
        for (int pass = 0; !done; ++pass) {
            MessageBox::show(QStringLiteral("Execution failed"), MessageBox::vbOKOnly);
            // The description and the native code below are both read before ReconnectSafe, which
            // replaces the error lists.
            const QString description = Globals::errorListText(db);
            // A refused constraint fails again on any connection.
            if (SafeArrayItem(db.SQLErrorCodes(), 0).toLong() == NativeCode::ConstraintConflict)
                throw KelError(ConstraintFailed, description, SqlSourcePrefix + statement);
            if (pass >= RetryPasses || !ReconnectSafe())
                throw KelError(RequestFailed, description, SqlSourcePrefix + statement);
            done = db.ExecuteSQL(statement);
        }
        if (expectedRows == -1)
            return;
        // The count is compared after the statement has run, and nothing here undoes it. A caller
        // that must not keep a wrong count needs a transaction to roll back.
        const qint64 affected = db.SQLRowsAffected();
        if (affected != expectedRows)
            throw KelError(countFlag ? WrongCountFlagged : WrongCount,
                           countDescription(expectedRows, affected), SqlSourcePrefix + statement);
    } catch (...) {
        Globals::RaiseGlobalError(m_config.screenName + QStringLiteral(".ExecuteSQLSafe"));
    }
}

// Gives 0 for a value that is no array, an empty array or an index outside the array's own bounds:
// index 0 of an array starting at 1 yields 0. The constraint test above can therefore read the
// first code without checking that there is one.
Value ScreenHelpers::SafeArrayItem(const Value& array, int index)
{
    if (!array.isArray() || array.count() == 0 || index < array.lowerBound() || index > array.upperBound())
        return Value(0);
    return array.at(index);
}

// The key is upper-cased before the look-up and one row is expected. In the reconnecting form a
// missing or duplicated key therefore raises WrongRowCount instead of returning an empty value.
QString ScreenHelpers::Get_Q_Config(const QString& as_Key)
{
    int cursor = 0;
    try {
        const QString key = as_Key.toUpper();
        cursor = OpenSQLSafe(QStringLiteral("select cfg_value from Q_config where cfg_Key =") +
                                 Globals::SQLString(key, int(key.size())),
                             1);
        const QString value = database().GetFields(cursor, Value(0)).toText();
        database().Close(cursor);
        return value;
    } catch (...) {
        // m_db can be null, as it is after transactionFatalExit, so it is tested before the cursor
        // is closed.
        if (cursor != 0 && m_db)
            m_db->Close(cursor);
        RaiseError(QStringLiteral("Get_Q_Config()"));
    }
}

QString ScreenHelpers::GetDbError()
{
    try {
        return Globals::GetDbError(database());
    } catch (...) {
        RaiseError(QStringLiteral("GetDbError()"));
    }
}
