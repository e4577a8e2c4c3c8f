// The mail-store client's own literals, safe statements, transactions, error chain, log and
// fatal report, and the small steps the members share.

#include "shared/MailClient.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/text/LocaleText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Supplies what the other members lean on: values turned into SQL literals, statements that raise
// an error on failure, transactions, logging and file steps. Most members that catch an error pass
// it to RaiseMailHelperError, which adds their name to its source. ExecuteSQLSafe carries the
// begin, commit and rollback statements as well as the log lines. A failed begin or commit goes to
// EndOnTransactionFailure, which logs, disconnects, clears m_db and ends the program; after that
// LogMessage does nothing and database() throws.
const QString SqlSourcePrefix = QStringLiteral("SQL : ");
const QString ClassName = QStringLiteral("MailClient");

} // namespace

// A limit of 0 or less takes the text whole and untrimmed. A positive one trims blanks and passes
// the limit on: with 3, the text abcdef is logged as trimmed to abc. The N prefix is not added
// here; callers put it in front.
QString MailClient::SqlStr(const Value& as_str, int al_MaxLen, bool ab_LogError)
{
    // Kept outside the try so that the handler can name the text. It is still empty when the
    // conversion itself failed.
    QString text;
    try {
        // Only a real Null is NULL: a user's text "NULL" is text like any other.
        if (as_str.isNull())
            return QStringLiteral("NULL");
        text = as_str.toString();
        if (al_MaxLen <= 0)
            return Globals::SQLString(text, int(text.size()));
        text = Globals::trimBlanks(text);
        QString literal = Globals::SQLString(text, al_MaxLen);
        if (text.size() > al_MaxLen && ab_LogError)
            LogMessage(QStringLiteral("Value trimmed (%1) '%2' to '%3'")
                           .arg(QString::number(al_MaxLen), text, text.left(al_MaxLen)),
                       QStringLiteral("E"), nullptr);
        return literal;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("SQLStr as_Str=") + text);
    }
}

// Null and blank values give NULL. A number that is not negative gets a leading blank in the place
// of the sign: 42 becomes " 42", while -3.5 stays "-3.5". Infinity and NaN raise Overflow.
QString MailClient::SqlDbl(const Value& av_Value) const
{
    try {
        if (av_Value.isNull() || av_Value.toString().trimmed().isEmpty())
            return QStringLiteral("NULL");
        const double number = av_Value.toDouble();
        if (!std::isfinite(number))
            throw KelError::runtime(KelErrors::Overflow);
        QString digits;
        // Below 9.0e15 a double holds whole numbers exactly, so they are written digit by digit.
        // 1234567890123456 stays as it is, where the 15-digit format would round it into exponent
        // form.
        if (number == std::trunc(number) && std::fabs(number) < 9.0e15)
            digits = QString::number(qint64(number));
        else
            digits = QString::number(number, 'g', 15);
        return number < 0 ? digits : QLatin1Char(' ') + digits;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("SqlDbl"));
    }
}

// Null, blank text and the text 0 give NULL. Anything else must convert to a date or TypeMismatch
// is raised, and years outside 100 to 9999 raise Overflow. Seconds are kept, fractions of a second
// are dropped.
QString MailClient::SqlDate(const Value& av_Value) const
{
    try {
        if (av_Value.isNull() || av_Value.isEmpty())
            return QStringLiteral("NULL");
        if (!av_Value.isDate()) {
            const QString text = av_Value.toString();
            if (text.trimmed().isEmpty() || text == QLatin1String("0"))
                return QStringLiteral("NULL");
        }
        const std::optional<QDateTime> date = LocaleText::toDate(av_Value);
        if (!date)
            throw KelError::runtime(KelErrors::TypeMismatch);
        if (date->date().year() < 100 || date->date().year() > 9999)
            throw KelError::runtime(KelErrors::Overflow);
        // The time of day is kept: a mail is to be sent at an hour, not on a day.
        return QLatin1Char('\'') + date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
               date->time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("SqlDate"));
    }
}

// A cursor of 0 means failure and becomes an error carrying the query text, so callers receive
// only nonzero cursors.
int MailClient::OpenSQLSafe(KelDb& ao_Db, const QString& as_Query)
{
    try {
        const int cursor = ao_Db.OpenSQL(as_Query);
        if (cursor == 0)
            throw KelError(SqlFailure, Globals::errorListText(ao_Db), SqlSourcePrefix + as_Query);
        return cursor;
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("OpenSQLSafe"));
    }
}

// al_Expected is the exact number of rows to be affected, -1 for no check. Expecting 1 and getting
// 0 raises WrongCount with the text 1<>0. The statement has already run by then, so undoing it is
// left to the caller's transaction.
void MailClient::ExecuteSQLSafe(KelDb& ao_Db, const QString& as_Statement, qint64 al_Expected)
{
    try {
        if (!ao_Db.ExecuteSQL(as_Statement))
            throw KelError(SqlFailure, Globals::errorListText(ao_Db), SqlSourcePrefix + as_Statement);
        if (al_Expected == -1)
            return;
        const qint64 affected = ao_Db.SQLRowsAffected();
        if (affected != al_Expected)
            throw KelError(WrongCount,
                           QString::number(al_Expected) + QStringLiteral("<>") + QString::number(affected),
                           SqlSourcePrefix + as_Statement);
    } catch (...) {
        RaiseMailHelperError(QStringLiteral("ExecuteSQLSafe"));
    }
}

// Returns true or not at all: a failure goes to EndOnTransactionFailure, which runs beforeEnd
// while the connection is still there.
bool MailClient::BeginTran(const QString& as_Name, const std::function<void()>& beforeEnd)
{
    try {
        ExecuteSQLSafe(database(), QStringLiteral("BEGIN TRANSACTION ") + as_Name, -1);
        return true;
    } catch (...) {
        EndOnTransactionFailure(QStringLiteral(".BeginTran"), beforeEnd);
    }
}

bool MailClient::CommitTran(const QString& as_Name, const std::function<void()>& beforeEnd)
{
    try {
        ExecuteSQLSafe(database(), QStringLiteral("COMMIT TRANSACTION ") + as_Name, -1);
        return true;
    } catch (...) {
        EndOnTransactionFailure(QStringLiteral(".CommitTran"), beforeEnd);
    }
}

// An error may already have made the server end the transaction, so NoTransaction counts as
// success. Any other failure is fatal.
bool MailClient::RollbackTran(const QString& as_Name)
{
    try {
        ExecuteSQLSafe(database(), QStringLiteral("ROLLBACK TRANSACTION ") + as_Name, -1);
        return true;
    } catch (...) {
        // Nothing to roll back: the database has undone the work already.
        if (m_db && m_db->LastErrorCode() == KelDb::NoTransaction)
            return true;
        EndOnTransactionFailure(QStringLiteral(".RollbackTran"), {});
    }
}

// Call it only from a catch block, since currentError needs an active exception. beforeEnd and the
// log line both use the connection and so must come before Disconnect.
void MailClient::EndOnTransactionFailure(const QString& as_Procedure, const std::function<void()>& beforeEnd)
{
    const KelError error = currentError();
    if (beforeEnd && m_db) {
        try {
            beforeEnd();
        } catch (...) {
            // The program ends anyway; what could not be cleaned stays for the log to tell.
        }
    }
    LogMessage(QStringLiteral("A Fatal error occured in ") + ClassName + as_Procedure +
                   QStringLiteral(", your application will be close. Please contact your IT support"),
               QStringLiteral("E"), &error);
    if (m_db)
        m_db->Disconnect();
    // Must be cleared before the throw below: SendEmail's handler takes a null m_db as the sign
    // that no clean-up is left to do.
    m_db = nullptr;
    ProgramEnd::now();
    // as_Procedure begins with a dot, which suits the log text MailClient.BeginTran. Here mid(1)
    // drops it, giving MailHelper::BeginTran.
    throw error.chained(QStringLiteral("MailHelper::") + as_Procedure.mid(1));
}

// Valid only inside a catch block. Callers with a result have no return after it, so it must
// always leave by throwing.
void MailClient::RaiseMailHelperError(const QString& as_Procedure)
{
    KelError::rethrowChained(QStringLiteral("MailHelper::") + as_Procedure);
}

// The log line is written before the box waits for the user. Without a database the box is the
// only report.
void MailClient::ReportFatalError(const QString& as_Procedure, const KelError& error)
{
    const QString chain = error.chained(as_Procedure).source();
    LogMessage(ClassName + QStringLiteral(" exception raised. Err.Number:") +
                   QString::number(error.number()) + QStringLiteral(", Err.Source:") + chain +
                   QStringLiteral(", Err.Description ") + error.description() + QLatin1Char('.'),
               QStringLiteral("E"), &error);
    MessageBox::show(QStringLiteral("Error occured, please contact IT. Application will now shutdown.") +
                         Globals::CrLf + chain + Globals::CrLf + QStringLiteral("Description: ") +
                         error.description(),
                     MessageBox::vbOKOnly, QStringLiteral("Error message: ") + as_Procedure);
    ProgramEnd::now();
}

// Without an error the number is 0 and description and source are empty. No exception leaves this
// method, so handlers can call it while another error is being dealt with.
void MailClient::LogMessage(const QString& as_Text, const QString& as_LogType, const KelError* current)
{
    try {
        if (!m_db)
            return;
        const QString message = as_Text + QStringLiteral("\u00AE") +
                                QString::number(current ? current->number() : 0) + QStringLiteral(" : ") +
                                (current ? current->description() : QString()) + QStringLiteral(" - ") +
                                (current ? current->source() : QString());
        ExecuteSQLSafe(*m_db, Globals::LogStatement(ml_UCode, ClassName, message, as_LogType), -1);
    } catch (...) {
        // A log line that cannot be written is not reported: the error being handled goes on.
    }
}

// Rethrows the active exception to learn its type. With none active, the bare throw would
// terminate the program.
KelError MailClient::currentError()
{
    try {
        throw;
    } catch (const KelError& e) {
        return e;
    } catch (const std::exception& e) {
        return KelError(KelErrors::ApplicationError, QString::fromUtf8(e.what()));
    } catch (...) {
        return KelError(KelErrors::ApplicationError, QStringLiteral("Unknown error"));
    }
}

const QString& MailClient::noMailBoxText()
{
    static const QString text = QStringLiteral("MailBox is not initialized!");
    return text;
}

void MailClient::requireLoaded() const
{
    if (!mb_Loaded)
        throw KelError(NotLoaded, QStringLiteral("MailClient is not loaded"));
}

// Turns a missing connection into an ObjectNotSet error instead of a null dereference.
KelDb& MailClient::database() const
{
    if (!m_db)
        throw KelError::runtime(ObjectNotSet);
    return *m_db;
}

// The reference points into m_mails and may dangle once the list is appended to or cleared.
MailClient::MailEntry& MailClient::entry(int index)
{
    if (!CheckMailIndex(index))
        throw KelError::runtime(KelErrors::SubscriptOutOfRange);
    return m_mails[index];
}

QString MailClient::nextId(KelDb& db, const QString& key)
{
    QString id = db.SQLNextID(key);
    // A missing id would make every statement after it wrong; it is reported here instead.
    if (id.isEmpty())
        throw KelError(SqlFailure, Globals::errorListText(db), QStringLiteral("SQLNextID ") + key);
    return id;
}

// There is no default label, so a compiler can warn when a new address type lacks its letter.
QString MailClient::addressLetter(MailAddressType type)
{
    switch (type) {
    case To:
        return QStringLiteral("T");
    case Cc:
        return QStringLiteral("C");
    case Bcc:
        return QStringLiteral("B");
    case From:
        return QStringLiteral("F");
    }
    return QString();
}

KelError MailClient::invalidCall(const QString& member, const QString& text)
{
    return KelError(InvalidCall, text, member);
}

QString MailClient::indexText(int index)
{
    return QStringLiteral("Used Mail index is incorrect. (Out of range) MailIndex = ") +
           QString::number(index);
}

// A missing source is reported before a scratch folder is made. QFile::copy refuses to write over
// an existing file, so it gets a fresh name and replaceFile does the replacing.
void MailClient::copyFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw KelError(FileNotFound, QStringLiteral("File not found: ") + source);
    // A copy overwrites what is there, as the file-system object's copy does.
    replaceFile(target, [&](const QString& fresh) {
        if (!QFile::copy(source, fresh))
            throw KelError(PermissionDenied, QStringLiteral("Permission denied: ") + target);
    });
}

// The callback must create the file at the path it is given and throw if it cannot. The old target
// stays untouched until the rename, so a failed write costs nothing.
void MailClient::replaceFile(const QString& target, const std::function<void(const QString&)>& write)
{
    const QFileInfo targetInfo(target);
    if (!targetInfo.absoluteDir().exists())
        throw KelError(PathNotFound, QStringLiteral("Path not found: ") + targetInfo.absolutePath());
    // The new file is made in a folder of its own that nobody else can put a link into, then
    // renamed over the name: a link standing there is replaced, never written through.
    QTemporaryDir scratch(targetInfo.absolutePath() + QStringLiteral("/.kel-XXXXXX"));
    if (!scratch.isValid())
        throw KelError(PermissionDenied, QStringLiteral("Permission denied: ") + target);
    // For the target /out/C120-1 this is C120-1 in a folder such as /out/.kel-Ab12Cd. Lying below
    // the target's own folder keeps both names on one file system, as rename needs. QTemporaryDir
    // removes the folder and any leftovers at the end.
    const QString fresh = scratch.filePath(targetInfo.fileName());
    write(fresh);
    // QFile::rename would refuse an existing target, whereas the POSIX rename replaces it in one
    // step. The C function needs the names in the file system's encoding.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) != 0)
        throw KelError(PermissionDenied, QStringLiteral("Permission denied: ") + target);
}

// A file that is not there counts as deleted, so a clean-up can be repeated. Permissions are
// changed only when a plain removal failed and the file still exists.
void MailClient::deleteFile(const QString& path)
{
    QFile file(path);
    if (file.remove() || !QFileInfo::exists(path))
        return;
    // Forced, read-only files included.
    if (file.setPermissions(file.permissions() | QFileDevice::WriteOwner) && file.remove())
        return;
    throw KelError(PermissionDenied, QStringLiteral("Permission denied: ") + path);
}
