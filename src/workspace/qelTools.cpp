// The workspace's toolbox: one configuration value, the workspace log with its box and forced
// log-out, the transaction statements, a request's result code, message texts and boxes, the
// hourglass nesting, the quoting of text for SQL and the screen lock.
#include "workspace/qel.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramEnd.h"
#include "shared/Globals.h"

namespace {

// LogError treats a text that begins like this apart: it shows no box for it, and a failed insert
// returns without logging out again.
const QString LogOutLine = QStringLiteral("Samples Program Log out, User was");

// Turns a thrown error into false, so that callers have one kind of failure to handle and their
// code after the call still runs.
bool runStatement(KelDb& db, const QString& statement)
{
    try {
        return db.ExecuteSQL(statement);
    } catch (...) {
        return false;
    }
}

} // namespace

// Expects exactly one row for the upper-cased key. A failed query, no row or several rows are
// logged with a box and a log-out, and the empty text returned then is no valid value. Callers
// therefore read mb_Terminated before they use the result.
QString qel::Get_Q_Config(const QString& as_Key)
{
    try {
        const QString key = as_Key.toUpper();
        const QString statement = QStringLiteral("select cfg_value from Q_config where cfg_Key =") +
                                  Globals::SQLString(key, int(key.size()));
        if (!m_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        const int cursor = m_db->OpenSQL(statement);
        if (cursor <= 0) {
            LogError(QStringLiteral("Error executing ") + statement + QString::number(m_db->LastErrorCode()) +
                         QStringLiteral("  ") + m_db->LastErrorMessage(),
                     true, true);
            return {};
        }
        const int rows = m_db->RowCount(cursor);
        if (rows != 1) {
            // Closed before LogError, which logs out here; the row count is already held in a
            // variable.
            m_db->Close(cursor);
            LogError(QStringLiteral("Executing ") + statement + QStringLiteral(" returned ") +
                         QString::number(rows) + QStringLiteral(" record(s) while one was expected"),
                     true, true);
            return {};
        }
        const QString value = m_db->GetFields(cursor, Value(0)).toText();
        m_db->Close(cursor);
        return value;
    } catch (...) {
        ReportUnexpected(QStringLiteral("Get_Q_Config"));
        return {};
    }
}

// Writes the text to zlog, then shows the box and logs out as asked. A failed insert overrides
// both flags: the box appears even without ab_Show, and the session ends even without ab_LogOut.
// Only a log-out line is exempt, so calling this with two false flags can still end the session.
void qel::LogError(const QString& as_Text, bool ab_LogOut, bool ab_Show)
{
    const MousePointer::Kind pointer = MousePointer::current();
    MousePointer::mouseOn();
    const bool logOutLine = as_Text.startsWith(LogOutLine, Qt::CaseInsensitive);
    QString text = as_Text;
    // The text goes between single quotes in the statement, so each quote in it is doubled: can't
    // becomes can''t. The boxes use as_Text, which stays undoubled.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString statement =
        QStringLiteral("insert into zlog (log_date,log_txt,nb_record,application) values(getdate(),'") +
        text + QStringLiteral("',1,'QEL Samples')");
    if (!m_db || !runStatement(*m_db, statement)) {
        // A log-out line that cannot be written is passed over: the log-out goes on.
        if (logOutLine) {
            MousePointer::set(pointer);
            return;
        }
        MessageBox::show(
            QStringLiteral("Error while inserting error into log. Please write down this message and "
                           "contact IT. ") +
            QStringLiteral(" Msg to log was: ") + as_Text + QStringLiteral(" Current error is ") +
            (m_db ? QString::number(m_db->LastErrorCode()) + QStringLiteral("  ") + m_db->LastErrorMessage()
                  : QString()));
        // With a log-out asked for, the program is ended directly; otherwise the ordinary LogOut
        // is taken.
        if (ab_LogOut) {
            // The run ends here; should the end be only observed, nothing runs any more either.
            mb_Terminated = true;
            ProgramEnd::now();
        } else {
            LogOut();
        }
        return;
    }
    if (ab_Show && !logOutLine)
        MessageBox::show(QStringLiteral("Following error occured: ") + as_Text);
    if (ab_LogOut)
        LogOut();
    MousePointer::set(pointer);
}

// Call only from inside a catch block: the bare throw below raises the error being handled again
// to learn its type, and with no such error it would terminate the program. A KelError keeps its
// own number; other errors get ApplicationError.
void qel::ReportUnexpected(const QString& as_Function, bool ab_LogOut)
{
    int number = KelErrors::ApplicationError;
    QString description;
    try {
        throw;
    } catch (const KelError& error) {
        number = error.number();
        description = error.description();
    } catch (const std::exception& error) {
        description = QString::fromLocal8Bit(error.what());
    } catch (...) {
        description = QStringLiteral("Application-defined or object-defined error");
    }
    MousePointer::mouseOn();
    LogError(QStringLiteral("Unexpected Error ") + QString::number(number) + QLatin1Char(' ') + description +
                 QStringLiteral(" occured in function ") + as_Function,
             ab_LogOut, true);
}

// The hourglass calls must stay paired. runStatement does not let an error through, so the second
// call is reached after a failure as well. The name goes into the statement unquoted.
bool qel::Jex_BeginTransaction(KelDb& ao_Keldb, const QString& as_name)
{
    VobMouseOff();
    const bool done = runStatement(ao_Keldb, QStringLiteral("BEGIN TRAN ") + as_name);
    VobMouseOn();
    return done;
}

bool qel::Jex_CommitTransaction(KelDb& ao_Keldb, const QString& as_name)
{
    VobMouseOff();
    const bool done = runStatement(ao_Keldb, QStringLiteral("COMMIT TRAN ") + as_name);
    VobMouseOn();
    return done;
}

bool qel::Jex_RollBackTransaction(KelDb& ao_Keldb, const QString& as_name)
{
    VobMouseOff();
    const bool done = runStatement(ao_Keldb, QStringLiteral("ROLLBACK TRAN ") + as_name);
    VobMouseOn();
    return done;
}

// Runs a request whose first field is its result code. Success needs a code that is not empty and,
// with ab_TestResult, a number of at least 0. So "0" succeeds, while "-6" fails under the test but
// is still handed back in as_ResultCode, where the caller can read it.
bool qel::Jex_RecordExec(KelDb& ao_Keldb, const QString& as_Request, QString& as_ResultCode,
                         bool& ab_TestResult)
{
    VobMouseOff();
    bool result = false;
    as_ResultCode.clear();
    int cursor = 0;
    try {
        cursor = ao_Keldb.OpenSQL(as_Request);
        if (cursor > 0) {
            const QString code = ao_Keldb.GetFields(cursor, Value(0)).toText();
            if (!code.isEmpty()) {
                as_ResultCode = code;
                result = true;
                if (ab_TestResult) {
                    const Value number(code);
                    result = number.isNumeric() && number.toDouble() >= 0;
                }
            }
        }
    } catch (...) {
        result = false;
    }
    // Stands outside the try, so the cursor is closed after a failed read too.
    if (cursor > 0)
        ao_Keldb.Close(cursor);
    VobMouseOn();
    return result;
}

QString qel::Jex_MsgText(KelDb& ao_Keldb, const QString& as_LG_Code, short ai_MsgCode,
                         const QString& as_MsgDefault)
{
    VobMouseOff();
    const QString text = Globals::GetMsgText(ao_Keldb, as_LG_Code, ai_MsgCode, as_MsgDefault);
    VobMouseOn();
    return text;
}

// Buttons is passed on by reference, so the caller needs a variable for it and cannot give a
// constant, as WarnMinimumStock shows.
int qel::Jex_SendMessage(KelDb* ao_Keldb, const QString& as_LG_Code, short ai_MsgCode,
                         const QString& as_MsgDefault, const QString& as_MsgCxt, int& Buttons,
                         const QString& Title)
{
    VobMouseOff();
    const int answer =
        Globals::ShowDbMsg(ao_Keldb, as_LG_Code, ai_MsgCode, as_MsgDefault, as_MsgCxt, Buttons, Title);
    VobMouseOn();
    return answer;
}

// Each call needs a matching VobMouseOn, since m_pointer is shared by the whole workspace.
void qel::VobMouseOff(bool ab_Restore)
{
    m_pointer.off(ab_Restore);
}

void qel::VobMouseOn(bool ab_Saved)
{
    m_pointer.on(ab_Saved);
}

QString qel::FormatSqlStringParameter(const QString& as_str)
{
    return Globals::SQLString(as_str, int(as_str.size()));
}

void qel::LockScreen(bool ab_Lock)
{
    // The lock keeps no error of its own: a caller's pending error is left as it was.
    m_lock.lock(ab_Lock);
}
